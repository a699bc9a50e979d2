/*
 * Checks the notice the show page gives after saving or printing, and the celebration that greets
 * the player there. Each test presses a real button and then reads the confirmation's look, words
 * and visible parts while stepping through its timing. Printer and disk conditions are varied by
 * installing other services in game::Platform, a global setting that must be put back afterwards.
 * The save tests also look at the files in the pictures folder, not just at the screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/events/PointerEvent.h"
#include "engine/services/Services.h"
#include "game/app/Platform.h"
#include "game/jewels/LateScreens.h"
#include "game/ui/screens/UIShowPage.h"
#include "game/ui/widgets/Celebration.h"
#include "game/ui/widgets/ShowPageConfirmation.h"

using game::ShowPageConfirmation;
using Look = game::ShowPageConfirmation::Look;

namespace {

// Past the slide-in: 1 s of delay and 0.6 s of tween.
constexpr int kTicksToSlideIn = 50;
// Rounds to the nearest tick at 30 a second: the 1.6 s of the slide-in give int(48.5) = 48, and
// kTicksToSlideIn adds two to spare.
constexpr int ticks(double seconds) { return int(seconds * 30 + 0.5); }

// Counts the object itself as within, and answers false for null, which covers a point where
// nothing takes the pointer.
bool within(const engine::DisplayObject* o, const engine::DisplayObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

class ShowConfirmation : public LateScreens {
protected:
    void SetUp() override {
        LateScreens::SetUp();
        showScreen("show");
        page = root->getChild<game::UIShowPage>("showPage");
        ASSERT_NE(page, nullptr);
        confirmation = page->getChild<ShowPageConfirmation>("confirmation");
        ASSERT_NE(confirmation, nullptr);
    }
    // Runs the show page on other services (another printer, a broken pictures folder).
    engine::Services& servicesWith(const std::filesystem::path& data, nlohmann::json device) {
        engine::Services::Options options;
        options.dataDir = data;
        options.soundsDir = std::filesystem::path(GLINTORA_ASSETS_DIR) / "sounds";
        options.device = std::move(device);
        // The assignment destroys the services of an earlier round. The loops install the
        // fixture's own again at the end of each round, so the platform does not point at the
        // destroyed ones meanwhile.
        other = std::make_unique<engine::Services>(options);
        game::Platform::install(other.get());
        return *other;
    }
    void TearDown() override {
        // Also needed when a failed ASSERT leaves a test in mid-round: the platform would still
        // point at `other`, which is destroyed with the fixture.
        game::Platform::install(&platform.services());
        LateScreens::TearDown();
    }
    // For parts that are present: an absent name gives a null child, as the flyer does after its
    // landing.
    bool showing(const char* part) const { return confirmation->getChildByName(part)->visible(); }
    std::string text(const char* field) const {
        auto f = confirmation->getChild<engine::TextField>(field);
        // A missing field reads as empty text, so the comparison fails instead of the test
        // crashing.
        return f ? f->text() : "";
    }
    std::vector<std::string> pictures(engine::Services& services) const {
        return services.folders().list(engine::Folder::Pictures);
    }

    std::shared_ptr<game::UIShowPage> page;
    std::shared_ptr<ShowPageConfirmation> confirmation;
    std::unique_ptr<engine::Services> other;
};

TEST_F(ShowConfirmation, TheSavedPictureFliesIntoTheAlbumThatGetsATick) {
    host.step(kTicksToSlideIn);
    EXPECT_EQ(confirmation->look(), Look::None);
    tap("showPage.saveBtn");
    ASSERT_EQ(traced("saved").size(), 1u);
    EXPECT_EQ(confirmation->look(), Look::Saved);
    EXPECT_EQ(confirmation->words(), "IDS_TR_SAVED_SUCCESSFULLY");
    EXPECT_EQ(text("savedTxt"), "Saved successfully");
    EXPECT_TRUE(showing("card"));
    EXPECT_FALSE(showing("cardFailed"));
    // The picture first lies where it was taken, the size it was taken.
    auto flyer = confirmation->getChildByName("flyer");
    ASSERT_NE(flyer, nullptr);
    engine::Rectangle taken = flyer->getBounds(&host.stage());
    EXPECT_NEAR(taken.x, 0, 1);
    EXPECT_NEAR(taken.y, 0, 1);
    EXPECT_NEAR(taken.width, game::UIShowPage::PICTURE_WIDTH, 1);
    // Then it lands in the album, which shows its tick.
    engine::Point album = confirmation->getChildByName("album")->getBounds(&host.stage()).center();
    // Stops one tick short of hold plus flight, while the flyer still exists and is almost at its
    // goal.
    host.step(ticks(ShowPageConfirmation::HOLD_SECONDS + ShowPageConfirmation::FLY_SECONDS) - 1);
    engine::Rectangle landing = flyer->getBounds(&host.stage());
    EXPECT_LT(landing.width, 120);
    EXPECT_NEAR(landing.center().x, album.x, 20);
    EXPECT_NEAR(landing.center().y, album.y, 20);
    // Crosses the end of the flight: the flyer is removed and the ticked album takes the plain
    // one's place.
    host.step(2);
    EXPECT_EQ(confirmation->getChildByName("flyer"), nullptr);
    EXPECT_TRUE(showing("albumSaved"));
    EXPECT_FALSE(showing("album"));
    // It takes no pointer, and goes after a while.
    EXPECT_FALSE(within(host.stage().targetAt(confirmation->getBounds(&host.stage()).center()), *confirmation));
    host.step(ticks(ShowPageConfirmation::SHOW_SECONDS + ShowPageConfirmation::FADE_SECONDS) + 2);
    EXPECT_EQ(confirmation->look(), Look::None);
}

TEST_F(ShowConfirmation, APrintedPageShowsThePrinterWithItsTickAndACancelledOneShowsNothing) {
    struct Case { const char* printer; Look look; };
    for (Case c : {Case{"file", Look::Printed}, Case{"none", Look::None}}) {
        SCOPED_TRACE(c.printer);
        TempFolder data;
        engine::Services& services = servicesWith(data.path(), {{"randomSeed", 1}, {"printer", c.printer}});
        // Covers the slide-in of the buttons and, in the second round, the time the first round's
        // printed look needs to go away.
        host.step(kTicksToSlideIn + ticks(ShowPageConfirmation::SHOW_SECONDS + 1));
        ASSERT_EQ(confirmation->look(), Look::None);
        tap("showPage.printBtn");
        // The page is built off the frame: the printer shows once the job is handed off.
        services.prints().finish();
        host.step();
        EXPECT_EQ(confirmation->look(), c.look);
        // The cancelled job has no look, so there are no parts to check for it.
        if (c.look == Look::Printed) {
            EXPECT_TRUE(showing("printed"));
            EXPECT_FALSE(showing("failed"));
            EXPECT_EQ(confirmation->words(), "IDS_TR_DONE");
        }
        game::Platform::install(&platform.services());
    }
}

TEST_F(ShowConfirmation, AFailedSaveShowsTheFailureLookAndKeepsTheEarlierPicture) {
    struct Case { const char* name; bool fullDisk; const char* words; const char* field; const char* text; };
    // The two failures share the failed look and the failed card but differ in their words and in
    // the text field that shows them.
    for (Case c : {Case{"full disk", true, "IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK", "noSpaceTxt", "Not enough free space on disk"},
                   Case{"folder not writable", false, "IDS_TR_TRY_AGAIN", "failedTxt", "Try again"}}) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        engine::Services& services = servicesWith(data.path(), {{"randomSeed", 1}});
        host.step(kTicksToSlideIn + ticks(ShowPageConfirmation::SHOW_SECONDS + 2));
        // From here the trace holds this round alone: one "saved" from the good save, and still
        // one after the failed attempt.
        lines.clear();
        tap("showPage.saveBtn");
        ASSERT_EQ(confirmation->look(), Look::Saved);
        auto earlier = pictures(services);
        ASSERT_EQ(earlier.size(), 1u);
        // Name and bytes of a good picture are kept to compare with after the failure.
        std::string earlierBytes = TempFolder::read(services.folders().path(engine::Folder::Pictures) / earlier[0]);
        // Lets the Saved look run out, so the look seen next belongs to the second save.
        host.step(ticks(ShowPageConfirmation::SHOW_SECONDS + 2));

        if (c.fullDisk) {
            services.folders().setFreeBytes(1000);  // far less than a picture
        } else {
            // The pictures folder can no longer take a file: a plain file stands where it was.
            std::filesystem::path folder = services.folders().path(engine::Folder::Pictures);
            // The rename takes the earlier picture along, which is why the comparison below reads
            // from "kept" in this case.
            std::filesystem::rename(folder, data.path() / "kept");
            std::ofstream(folder) << "not a folder";
        }
        tap("showPage.saveBtn");
        EXPECT_EQ(traced("saved").size(), 1u) << "the failed save was traced as saved";
        EXPECT_EQ(confirmation->look(), Look::SaveFailed);
        EXPECT_EQ(confirmation->words(), c.words);
        EXPECT_EQ(text(c.field), c.text);
        EXPECT_TRUE(showing("failed"));
        EXPECT_TRUE(showing("cardFailed"));
        EXPECT_FALSE(showing("albumSaved"));
        EXPECT_FALSE(showing("card"));
        EXPECT_TRUE(page->visible());

        // The earlier picture is whole, and nothing half-written lies beside it.
        std::filesystem::path keptFolder =
            c.fullDisk ? services.folders().path(engine::Folder::Pictures) : data.path() / "kept";
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(keptFolder)) names.push_back(entry.path().filename());
        // Equality with the one earlier name also rules out a leftover partial file.
        EXPECT_EQ(names, earlier);
        EXPECT_EQ(TempFolder::read(keptFolder / earlier[0]), earlierBytes);
        game::Platform::install(&platform.services());
    }
}

TEST_F(ShowConfirmation, TheArrivalCelebratesLargeOverTheHandAndIsGoneBeforeAnyPicture) {
    auto celebration = root->getChild<game::Celebration>("showCelebration");
    ASSERT_NE(celebration, nullptr);
    EXPECT_FALSE(celebration->playing());
    host.step(ticks(game::UIShowPage::CELEBRATION_DELAY) + 2);
    ASSERT_TRUE(celebration->playing());
    EXPECT_EQ(celebration->scaleX(), game::Celebration::LARGE_SCALE);
    engine::Point at = celebration->getBounds(&host.stage()).center();
    engine::Rectangle hand = root->getChildByName("handMc")->getBounds(&host.stage());
    // Tests the celebration's own x and y; the centre of its bounds serves only as the failure
    // message.
    EXPECT_TRUE(hand.contains(celebration->x(), celebration->y())) << at.x << "," << at.y;
    // Over by the time the buttons are in.
    host.step(kTicksToSlideIn - ticks(game::UIShowPage::CELEBRATION_DELAY) - 2);
    EXPECT_FALSE(celebration->playing());

    // And a save while it plays leaves it out of the picture.
    showScreen("start");
    showScreen("show");
    celebration = root->getChild<game::Celebration>("showCelebration");
    host.step(ticks(game::UIShowPage::CELEBRATION_DELAY) + 4);
    ASSERT_TRUE(celebration->playing());
    engine::PointerEvent click(engine::PointerEvent::CLICK, 0, 0);
    // The click goes straight to the button, since a tap would have to wait for the slide-in, and
    // the celebration is over by then.
    root->getChild<game::UIShowPage>("showPage")->getChildByName("saveBtn")->dispatchEvent(click);
    // No step lies between the click and this check, so the celebration has to stop while the
    // click is being handled.
    EXPECT_FALSE(celebration->playing());
}
