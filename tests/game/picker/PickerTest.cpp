/*
 * Drives the language picker through a simulated pointer and clock and checks its layout, fade,
 * highlighting, picking, name fitting and drawing. Two fixtures install a symbol library and the
 * runtime first, because the picker builds its clips from them while the localization engine is
 * being constructed. One uses the game's own symbols and puts the picker on the stage; the other
 * uses a small library to try other column counts, alignments and missing flags. Pointer moves
 * take effect on the next tick, so most checks follow a host.step(). The last test does without a
 * library.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Raster.h"
#include "engine/display/TextField.h"
#include "TestHost.h"
#include "engine/library/Library.h"
#include "engine/services/PictureCodec.h"
#include "engine/text/Utf8.h"
#include "engine/util/Log.h"
#include "game/localization/LanguageTable.h"
#include "game/localization/LocalizationGAMETITLE.h"
#include "game/localization/McComboBox.h"
#include "game/localization/LocTestEnv.h"

using game::loc::LanguageTable;
using game::loc::Localization;
using game::loc::LocalizationGAMETITLE;
using game::loc::McComboBox;

namespace {

const std::filesystem::path kArt = GLINTORA_ASSETS_DIR "/art";
// From the tests' data folder, not __FILE__: a relative source path would be read from the
// folder the test runs in.
const std::filesystem::path kFixture =
    std::filesystem::path(GLINTORA_TEST_DATA).parent_path() / "game" / "picker" / "fixture" / "symbols";

// Every debug-log line written while it lives.
class LogLines {
public:
    // The sink writes into `lines`, which is declared before handle_ and therefore exists by the
    // time the sink is registered. The destructor takes the sink away while `lines` is still
    // alive, so no later log line reaches a dead object.
    LogLines() : handle_(engine::Log::addSink([this](std::string_view l) { lines.emplace_back(l); })) {}
    ~LogLines() { engine::Log::removeSink(handle_); }
    int startingWith(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 can match at the very start only, so a prefix found further along
        // a line does not count.
        for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }
    std::vector<std::string> lines;

private:
    int handle_;
};

// The reference does not keep the picker alive: the local pointer ends with the call, so the
// localization object has to outlive every use of the result.
McComboBox& pickerOf(Localization& loc) {
    auto picker = std::dynamic_pointer_cast<McComboBox>(loc.mcComboBox());
    if (!picker) throw std::runtime_error("the engine has no picker");
    return *picker;
}

// An owner without a flag gives a text no label equals, so a comparison fails with a readable
// message instead of following a null pointer.
std::string flagLabel(const engine::Container& owner) {
    auto flag = owner.getChild<engine::Clip>("flag");
    return flag ? flag->currentFrameLabel() : "(no flag)";
}

// The game's engine and its picker on the stage, made from the game's own symbols and art.
class GamePicker : public testing::Test {
protected:
    // The library and the runtime have to be in place before the engine is made, because its
    // picker creates the body and the buttons at once. The position (500, 600) is the base of the
    // pixel rows checked in the drawn picture.
    void SetUp() override {
        host.runtime().setLibrary(&library);
        game::Platform::installRuntime(&host.runtime());
        loc = std::make_unique<LocalizationGAMETITLE>();
        picker = std::dynamic_pointer_cast<McComboBox>(loc->mcComboBox());
        ASSERT_NE(picker, nullptr);
        picker->setPosition(500, 600);
        host.stage().addChild(picker);
    }
    // Empties the stage while the picker and its engine still exist; the members are destroyed
    // only after this.
    void TearDown() override { host.stage().removeChildren(); }

    // The centre of an object's bounds on the stage.
    engine::Point centreOf(const engine::DisplayObject& o) { return o.getBounds(&host.stage()).center(); }
    void pointAt(const engine::DisplayObject& o) {
        engine::Point c = centreOf(o);
        host.move(c.x, c.y);
    }
    // Points at the body's text and runs two ticks, which is just what the fade needs: 0 to 0.5,
    // then 0.5 to 1.
    void open() {
        pointAt(*picker->getChildByName("txt"));
        host.step(2);
    }
    // Finds a button by the label of its flag. An unknown label throws, which ends the test there
    // rather than handing back a wrong button.
    const McComboBox::Button& buttonOf(const std::string& iconLabel) {
        for (const auto& b : picker->buttons())
            if (b.lang->iconLabel == iconLabel) return b;
        throw std::runtime_error("no button " + iconLabel);
    }

    // The order of these members matters: the services in env and the library come before the
    // engine that uses them, and are destroyed after it.
    LocTestEnv env{"en"};
    engine::Library library{GLINTORA_ASSETS_DIR "/symbols", kArt};
    engine::TestHost host;
    std::unique_ptr<LocalizationGAMETITLE> loc;
    std::shared_ptr<McComboBox> picker;
};

TEST_F(GamePicker, LaysTheButtonsOutInTwoColumnsStackedUpwards) {
    ASSERT_EQ(picker->buttons().size(), LanguageTable::COUNT);
    const double w = picker->buttons()[0].clip->width();
    ASSERT_GT(w, 0);
    struct Case { std::size_t index; double x, y; };
    // Column is index % 2 and row is index / 2; x is the column times the button width and y is
    // -26 - 23 * row. Button index 25 is in row 12, column 1: -26 - 276 = -302. Index 26 starts
    // row 13 alone: -26 - 299 = -325.
    for (Case c : {Case{0, 0, -26}, Case{1, w, -26}, Case{2, 0, -49}, Case{3, w, -49}, Case{25, w, -302},
                   Case{26, 0, -325}}) {
        const auto& b = *picker->buttons()[c.index].clip;
        EXPECT_DOUBLE_EQ(b.x(), c.x) << "button " << c.index + 1;
        EXPECT_DOUBLE_EQ(b.y(), c.y) << "button " << c.index + 1;
    }
    // Each button goes beneath those added before: the last language is the bottom child.
    EXPECT_EQ(picker->popUp()->getChildAt(0), picker->buttons().back().clip);
    // With 27 buttons, index 26 is the top child, so the first language is drawn over its
    // neighbours where they overlap.
    EXPECT_EQ(picker->popUp()->getChildAt(26), picker->buttons().front().clip);
}

TEST_F(GamePicker, EveryLanguageHasItsOwnFlagAndName) {
    // Opening comes first because the names are not fitted to their buttons before that, and the
    // width check below would measure unfitted text.
    open();
    for (const auto& b : picker->buttons()) {
        EXPECT_EQ(flagLabel(*b.clip), b.lang->iconLabel);
        auto txt = b.clip->getChild<engine::TextField>("txt");
        ASSERT_NE(txt, nullptr);
        EXPECT_EQ(txt->text(), b.lang->long_) << b.lang->iconLabel;
        EXPECT_LE(txt->textWidth(), txt->width()) << b.lang->iconLabel;
    }
}

TEST_F(GamePicker, ShowsTheChosenLanguageClosed) {
    EXPECT_EQ(flagLabel(*picker), "en_uk");  // a device in English gets the later English entry
    EXPECT_EQ(picker->getChild<engine::TextField>("txt")->text(), "ENGLISH");
    EXPECT_EQ(picker->currentFrame(), 1);
    EXPECT_FALSE(picker->popUp()->visible());
    EXPECT_DOUBLE_EQ(picker->popUp()->alpha(), 0);
}

// The fade, tick by tick: the pointer arrives over the picker, stays, then leaves.
TEST_F(GamePicker, FadesInAndOutOverTwoTicks) {
    struct Tick { const char* pointer; double alpha; bool visible; int frame; };
    // The fade moves by 0.5 a tick. On the way out alpha reaches 0 at the fifth tick while the
    // pop-up is still visible and the body still on frame 2; both change one tick later, at the
    // sixth. A further tick away changes nothing.
    const std::vector<Tick> ticks{
        {"over", 0.5, true, 2}, {"over", 1, true, 2}, {"over", 1, true, 2},
        {"away", 0.5, true, 2}, {"away", 0, true, 2}, {"away", 0, false, 1}, {"away", 0, false, 1},
    };
    const engine::Point over = centreOf(*picker->getChildByName("txt"));
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        const Tick& t = ticks[k];
        if (std::string(t.pointer) == "over") host.move(over.x, over.y);
        else host.move(50, 50);
        host.step();
        EXPECT_DOUBLE_EQ(picker->popUp()->alpha(), t.alpha) << "tick " << k + 1;
        EXPECT_EQ(picker->popUp()->visible(), t.visible) << "tick " << k + 1;
        EXPECT_EQ(picker->currentFrame(), t.frame) << "tick " << k + 1;
    }
}

TEST_F(GamePicker, StaysOpenWhileThePointerMovesOntoTheButtons) {
    open();
    // Once the pointer is off the body, the grid itself has to count as part of the picker. If it
    // did not, a single tick would already bring alpha down to 0.5.
    for (const char* label : {"en_us", "cs", "hi"}) {
        pointAt(*buttonOf(label).clip);
        host.step();
        EXPECT_TRUE(picker->isOpen()) << label;
        EXPECT_DOUBLE_EQ(picker->popUp()->alpha(), 1) << label;
    }
}

// Frame 2 is the lit state of a button and frame 1 the plain one. Moving from one button to the
// other has to light the new one and put the old one out within the same tick.
TEST_F(GamePicker, HighlightsTheButtonUnderThePointer) {
    open();
    const auto& de = *buttonOf("de").clip;
    const auto& it = *buttonOf("it").clip;
    pointAt(de);
    host.step();
    EXPECT_EQ(de.currentFrame(), 2);
    EXPECT_EQ(it.currentFrame(), 1);
    pointAt(it);
    host.step();
    EXPECT_EQ(de.currentFrame(), 1);
    EXPECT_EQ(it.currentFrame(), 2);
}

TEST_F(GamePicker, APickChangesTheLanguageEverywhereAndClosesAtOnce) {
    auto label = std::make_shared<engine::TextField>();
    label->setWidth(300);
    label->setHeight(60);
    // The label is handed to the engine together with its text id and its case rule, which lets a
    // later change of language rewrite it without the test touching it.
    loc->locText(label, LocalizationGAMETITLE::IDS_TR_PLAY, 2, true, Localization::CASE_UP);
    const std::string englishPlay = label->text();

    open();
    const auto& de = buttonOf("de");
    // The centre is taken while the grid is open, then used for the tap that will close it.
    engine::Point c = centreOf(*de.clip);
    host.tap(c.x, c.y);

    // The test runs no tick of its own between the tap and these checks: a pick closes the grid
    // outright, where leaving it with the pointer would fade it over several ticks. The choice is
    // also stored, so the next start can find "DE".
    EXPECT_EQ(loc->langNow(), de.lang);
    EXPECT_EQ(env.services().storage().store("localization").get("loc", "").get<std::string>(), "DE");
    EXPECT_FALSE(picker->isOpen());
    EXPECT_FALSE(picker->popUp()->visible());
    EXPECT_DOUBLE_EQ(picker->popUp()->alpha(), 0);
    EXPECT_EQ(picker->currentFrame(), 1);
    EXPECT_EQ(flagLabel(*picker), "de");
    EXPECT_EQ(picker->getChild<engine::TextField>("txt")->text(), "DEUTSCH");
    EXPECT_EQ(label->text(), engine::Utf8::upper(*loc->getTxt(LocalizationGAMETITLE::IDS_TR_PLAY)));
    // Guards the check above: it shows that the text really changed and did not merely match an
    // English one.
    EXPECT_NE(label->text(), englishPlay);
}

TEST_F(GamePicker, PausesTheFadeWhileOffTheStage) {
    pointAt(*picker->getChildByName("txt"));
    host.step();
    ASSERT_DOUBLE_EQ(picker->popUp()->alpha(), 0.5);
    host.stage().removeChild(*picker);
    // These ticks would be enough to finish the fade, but off the stage they do not reach the
    // picker. Back on it, the fade goes on from 0.5 rather than from the start.
    host.step(3);
    EXPECT_DOUBLE_EQ(picker->popUp()->alpha(), 0.5);
    host.stage().addChild(picker);
    host.step();
    EXPECT_DOUBLE_EQ(picker->popUp()->alpha(), 1);
}

// The names are fitted when the grid first opens, exactly as a fit of each name on its own
// button under the language of that moment; they are refitted with the language from then on.
TEST_F(GamePicker, FitsTheNamesWhenTheGridFirstOpens) {
    // Compares exactly, without a tolerance: the two fits have to go through the same calculation,
    // not just look alike. A format without a size counts as -1.
    struct Fitted {
        std::string text;
        double size, y, textWidth;
        bool operator==(const Fitted&) const = default;
    };
    auto fittedOf = [](const engine::TextField& t) {
        return Fitted{t.text(), t.getTextFormat().size.value_or(-1), t.y(), t.textWidth()};
    };
    // The same name fitted on a button of its own, beside the picker on the stage.
    auto reference = [&](const McComboBox::Button& b) {
        // Only the text field is returned; the button around it stays alive because the stage
        // holds it.
        auto button = library.create<engine::Clip>(McComboBox::BUTTON_SYMBOL);
        host.stage().addChild(button);
        auto txt = button->getChild<engine::TextField>("txt");
        loc->writeInArea(txt, b.lang->long_, 1, 12);
        return txt;
    };
    // A new button that never went through a fit gives the y to compare with. A grid name that had
    // been fitted too early would show up by a shifted y.
    const double unfittedY = library.create<engine::Clip>(McComboBox::BUTTON_SYMBOL)->getChild<engine::TextField>("txt")->y();
    for (const auto& b : picker->buttons())
        ASSERT_DOUBLE_EQ(b.clip->getChild<engine::TextField>("txt")->y(), unfittedY) << "fitted before opening";

    // The language changes after the picker was built and before it opens, so names fitted at
    // construction, under English, would not match the references.
    loc->changeLang(*buttonOf("sv").lang);  // a language with its own size correction
    open();
    std::vector<std::shared_ptr<engine::TextField>> references;
    for (const auto& b : picker->buttons()) {
        references.push_back(reference(b));
        EXPECT_EQ(fittedOf(*b.clip->getChild<engine::TextField>("txt")), fittedOf(*references.back()))
            << b.lang->iconLabel;
    }
    // The references are not made anew for French. They and the grid's names both have to follow
    // the change, and to arrive at the same size, place and width.
    loc->changeLang(*buttonOf("fr").lang);
    for (std::size_t k = 0; k < references.size(); ++k)
        EXPECT_EQ(fittedOf(*picker->buttons()[k].clip->getChild<engine::TextField>("txt")), fittedOf(*references[k]))
            << "after the change to French, " << picker->buttons()[k].lang->iconLabel;
}

TEST_F(GamePicker, RefitsTheNamesWhenShown) {
    open();
    host.stage().removeChild(*picker);
    auto txt = buttonOf("fi").clip->getChild<engine::TextField>("txt");
    // Set while the picker is off the stage, so nothing fits it yet. Adding the picker back has to
    // do that at once, since no tick runs before the check, and it has to shrink the text without
    // altering it.
    txt->setText("suomi suomi suomi suomi");  // wider than the button at the size it has now
    ASSERT_GT(txt->textWidth(), txt->width());
    host.stage().addChild(picker);
    EXPECT_EQ(txt->text(), "suomi suomi suomi suomi");
    EXPECT_LE(txt->textWidth(), txt->width());
}

// The headless shot: the open picker drawn as the screen draws it, written to the build folder.
TEST_F(GamePicker, DrawsTheOpenGridAboveTheBody) {
    open();
    // The raster starts fully transparent, so any pixel with some alpha was painted by the stage.
    // That is what the search for painted bounds below relies on.
    engine::Raster shot(1280, 768, true, 0);
    shot.draw(host.stage(), engine::Matrix{});
    const std::string png = engine::PictureCodec::encodePng(shot);
    ASSERT_FALSE(png.empty());
    std::ofstream(std::filesystem::path(GLINTORA_BINARY_DIR) / "picker-open.png", std::ios::binary) << png;

    // Painted from the top of the fourteenth row (y 600 - 325) down to the body's foot (600 + 24).
    engine::Rectangle painted = shot.getColorBoundsRect(0xFF000000, 0, false);
    // The top row is expected at 275 and the foot at 624; the 2 pixels of slack allow for soft
    // edges.
    EXPECT_NEAR(painted.y, 600 - 325, 2);
    EXPECT_NEAR(painted.y + painted.height, 600 + 24, 2);
    // The flag of the last language (Czech: white over red) is drawn in its button.
    const auto& cs = *buttonOf("cs").clip;
    engine::Rectangle flag = cs.getChildByName("flag")->getBounds(&host.stage());
    // Samples at 80% of the flag's width and height: low enough to be in the red half and far
    // enough right to miss the blue wedge, which ends at the middle. The channels are then
    // compared one by one, each within 3 steps.
    const std::uint32_t red = shot.getPixel32(int(flag.x + flag.width * 0.8), int(flag.y + flag.height * 0.8));
    EXPECT_NEAR(int(red >> 16 & 0xFF), 0xD9, 3);
    EXPECT_NEAR(int(red >> 8 & 0xFF), 0x33, 3);
    EXPECT_NEAR(int(red & 0xFF), 0x2F, 3);
}

// Pickers built on the small fixture library: buttons 40 wide, flags for en_us and gg only.
class FixturePicker : public testing::Test {
protected:
    void SetUp() override {
        host.runtime().setLibrary(&library);
        game::Platform::installRuntime(&host.runtime());
    }
    // Builds an engine with the first `languages` entries of the table, which must not exceed its
    // length. The languages are added before the current one is chosen, because the choice is made
    // among those already there. With an English device and at least two entries that is en_uk,
    // the second.
    std::unique_ptr<Localization> engineWith(int columns, const std::string& alignment, int languages) {
        auto loc = std::make_unique<Localization>(columns, alignment);
        for (int k = 0; k < languages; ++k) {
            const auto& e = LanguageTable::entries()[k];
            loc->addLanguage(LanguageTable::fileOf(LocalizationGAMETITLE::FILE_PREFIX, e), e.iconLabel, e.code, e.name);
        }
        loc->loadCookiesOrUseOSlangOrSetDefault();
        return loc;
    }

    LocTestEnv env{"en"};
    engine::Library library{kFixture, kArt};
    engine::TestHost host;
};

TEST_F(FixturePicker, CentresTheColumnsInTheBodyWidth) {
    auto loc = engineWith(3, Localization::MENU_ALIGNMENT_CENTER, 4);
    const auto& buttons = pickerOf(*loc).buttons();
    ASSERT_DOUBLE_EQ(buttons[0].clip->width(), 40);
    struct Case { std::size_t index; double x, y; };
    // Three columns of 40 take 120, and a left margin of 15 fits a body 150 wide: (150 - 120) / 2
    // = 15. The fourth button wraps to the next row, 23 higher, and starts at the same margin.
    for (Case c : {Case{0, 15, -26}, Case{1, 55, -26}, Case{2, 95, -26}, Case{3, 15, -49}}) {
        EXPECT_DOUBLE_EQ(buttons[c.index].clip->x(), c.x) << "button " << c.index + 1;
        EXPECT_DOUBLE_EQ(buttons[c.index].clip->y(), c.y) << "button " << c.index + 1;
    }
}

TEST_F(FixturePicker, AButtonWithoutItsFlagShowsTheFallbackAndLogsIt) {
    // Made before the engine, because the missing flags are logged while the buttons are being
    // built.
    LogLines log;
    auto loc = engineWith(2, Localization::MENU_ALIGNMENT_LEFT, 3);  // en_us, en_uk, ru
    const auto& buttons = pickerOf(*loc).buttons();
    EXPECT_EQ(flagLabel(*buttons[0].clip), "en_us");
    EXPECT_EQ(flagLabel(*buttons[1].clip), "gg");
    EXPECT_EQ(flagLabel(*buttons[2].clip), "gg");
    // Two lines for en_uk and ru, one per button. The body shows en_uk as well and lacks its flag
    // too, yet adds no third line.
    EXPECT_EQ(log.startingWith("!!!ERROR!!! "), 2);
}

TEST_F(FixturePicker, AChosenLanguageWithoutItsFlagKeepsTheFlagSilently) {
    auto loc = engineWith(2, Localization::MENU_ALIGNMENT_LEFT, 3);
    McComboBox& picker = pickerOf(*loc);
    loc->changeLang(*loc->languages()[0]);
    ASSERT_EQ(flagLabel(picker), "en_us");
    // Starts listening only now, so the lines logged while the buttons were built do not count.
    // The change to Russian then has to update the name while leaving the flag at en_us.
    LogLines log;
    loc->changeLang(*loc->languages()[2]);  // ru: not in the fixture's flags
    EXPECT_EQ(flagLabel(picker), "en_us");
    EXPECT_EQ(picker.getChild<engine::TextField>("txt")->text(), "РУССКИЙ");
    EXPECT_EQ(log.startingWith("!!!ERROR!!! "), 0);
}

TEST(PickerWithoutArt, KeepsItsButtonsAndChangesNothingElse) {
    LocTestEnv env("de");
    LocalizationGAMETITLE loc;  // no library: the picker and its buttons are empty clips
    McComboBox& picker = pickerOf(loc);
    // Missing art must not cost a language: the list of buttons stays complete, and the engine
    // still picks German from the device.
    EXPECT_EQ(picker.buttons().size(), LanguageTable::COUNT);
    EXPECT_EQ(loc.langNow()->short_, "DE");
}

}  // namespace
