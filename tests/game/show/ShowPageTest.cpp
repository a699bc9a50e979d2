/*
 * Drives the show screen through its buttons and compares what it writes, JPEG files and PDF
 * pages, with pictures and pages made by another route. The fixture fills the record, arrives on
 * the screen and offers helpers that print or save once and return the file's contents. Many tests
 * turn on work done ahead of a tap: they let the delay pass or start that work themselves, change
 * or forget the result, and then compare outputs byte for byte. Printing finishes off the frame,
 * so those tests call finish() on the print service before they read a page.
 */
#include <gtest/gtest.h>

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/display/Raster.h"
#include "engine/render/ArtCache.h"
#include "engine/events/PointerEvent.h"
#include "engine/services/PictureCodec.h"
#include "engine/services/Services.h"
#include "TempFolder.h"
#include "game/app/Platform.h"
#include "game/data/GameData.h"
#include "game/jewels/LateScreens.h"
#include "game/ui/screens/UIShowPage.h"

using game::UIShowPage;

namespace {

// Past the slide-in: 1 s of delay and 0.6 s of tween.
constexpr int kTicksToSlideIn = 50;

// The markers of a JPEG up to its first scan: code and segment body.
std::vector<std::pair<int, std::string>> jpegSegments(const std::string& jpeg) {
    std::vector<std::pair<int, std::string>> segments;
    // Starts after the two-byte start marker and ends at the first byte that is not a marker, or
    // when fewer than four bytes are left for a marker and its length.
    for (size_t i = 2; i + 4 <= jpeg.size() && uint8_t(jpeg[i]) == 0xFF;) {
        int code = uint8_t(jpeg[i + 1]);
        // The length is big-endian and counts its own two bytes but not the marker. For FF DB 00
        // 43 it is 67: the body has 65 bytes and the next marker is 69 bytes after this one.
        size_t length = uint8_t(jpeg[i + 2]) * 256 + uint8_t(jpeg[i + 3]);
        segments.push_back({code, jpeg.substr(i + 4, length - 2)});
        // Compressed data follows the scan header and has no length to jump by.
        if (code == 0xDA) break;
        i += 2 + length;
    }
    return segments;
}

// The standard luminance table scaled as encoders do for quality 80 (scale 200 - 2 * 80 percent).
std::vector<int> luminanceTableAt80() {
    const int base[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                          14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                          18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                          49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    std::vector<int> table;
    // Rounds to the nearest whole number: 16 gives (640 + 50) / 100 = 6 and 121 gives 4890 / 100 =
    // 48.
    for (int v : base) table.push_back(std::clamp((v * 40 + 50) / 100, 1, 255));
    // A JPEG stores its table in zigzag order and this one is in rows, so both sides are sorted
    // before they are compared. The check covers the values, not their places.
    std::sort(table.begin(), table.end());
    return table;
}

// Mean difference of the colour channels over a box of two pictures of the same size.
double meanDifference(const engine::Raster& a, const engine::Raster& b, const engine::Rectangle& box) {
    double sum = 0;
    int n = 0;
    // The right and bottom edges are left out, so two boxes that touch share no pixel.
    for (int y = int(box.y); y < int(box.bottom()); ++y)
        for (int x = int(box.x); x < int(box.right()); ++x, ++n) {
            uint32_t p = a.getPixel(x, y), q = b.getPixel(x, y);
            // Takes the three low bytes and leaves out the top one, alpha.
            for (int shift = 0; shift < 24; shift += 8) sum += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        }
    // An empty box gives 0, the same as two equal pictures, so a caller must know that its box has
    // pixels.
    return n ? sum / (3.0 * n) : 0;
}

// The printed page as the PDF holds it, without the dates it was written at.
std::string pageWithoutDates(const std::string& path) {
    // Two prints of one scene differ in these two entries, which would spoil a comparison byte by
    // byte.
    static const std::regex dates("/(CreationDate|ModDate) \\([^)]*\\)");
    return std::regex_replace(TempFolder::read(path), dates, "");
}

int pageCount(const std::string& pdf) {
    // The character after the word must not be an s, or the /Pages node that groups the pages
    // would be counted as a page.
    std::regex page("/Type\\s*/Page[^s]");
    return int(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

}  // namespace

class ShowPage : public LateScreens {
protected:
    void SetUp() override {
        LateScreens::SetUp();
        // Emptied before the arrival, so that what the arrival itself logs is counted from zero.
        lines.clear();
        log.clear();
        // The record has to be filled before arrive(), as the screen shows the hand from it. Slot
        // 2 of jz is clip j3.
        record()["jz"][2] = 1;
        record()["sh"][0] = 3;
        arrive();
    }
    // A test that leaves and comes back calls this again, since the page of the earlier visit is
    // no longer the one on the root.
    void arrive() {
        showScreen("show");
        page = root->getChild<UIShowPage>("showPage");
        ASSERT_NE(page, nullptr) << "the show screen is not a UIShowPage";
    }
    // The stage's top-left 700 x 550 drawn as the saved picture is, with or without the page.
    std::unique_ptr<engine::Raster> picture(bool withPage) {
        // Shown again after the drawing whatever `withPage` was, so the next tap finds its button.
        page->setVisible(withPage);
        auto r = std::make_unique<engine::Raster>(UIShowPage::PICTURE_WIDTH, UIShowPage::PICTURE_HEIGHT, false);
        r->draw(*root);
        page->setVisible(true);
        return r;
    }

    // Taps print and writes the page: the PDF without its dates.
    std::string printOnce() {
        tap("showPage.printBtn");
        // The tap only starts the job. Without this wait there might be no "printed" entry to
        // read.
        platform.services().prints().finish();
        host.step();
        // The newest entry is the one of this tap, so a test can print several times and compare
        // the results.
        return pageWithoutDates(traced("printed").back()["path"]);
    }
    // Taps save: the JPEG written.
    std::string saveOnce() {
        tap("showPage.saveBtn");
        // Nothing to wait for here: the file is written by the time the tap returns.
        return TempFolder::read(traced("saved").back()["path"]);
    }
    // Ticks until a whole page is taken ahead: how many it took, 0 when it was not within `maxTicks`.
    int stepUntilTakenAhead(int maxTicks) {
        // Counts from 1, which leaves 0 free to mean that the ticks ran out.
        for (int i = 1; i <= maxTicks; ++i) {
            host.step();
            if (page->pageTakenAhead()) return i;
        }
        return 0;
    }

    // This reference keeps the object alive after the screen has gone, so a test must ask the root
    // whether the page is still shown.
    std::shared_ptr<UIShowPage> page;
};

TEST_F(ShowPage, SlidesInFromBelowAfterASecondOverTheHandThatTakesNoPointer) {
    EXPECT_EQ(page->y(), UIShowPage::START_Y);
    // At 30 ticks a second the delay lasts 30 ticks, so after 29 the page has not moved. Delay and
    // tween together take 48, and the next step goes on to 50.
    host.step(29);
    EXPECT_EQ(page->y(), UIShowPage::START_Y);
    host.step(kTicksToSlideIn - 29);
    EXPECT_EQ(page->y(), 0);
    auto hand = root->getChild<engine::Container>("handMc");
    EXPECT_FALSE(hand->mouseEnabled());
    EXPECT_FALSE(hand->mouseChildren());
    for (const char* button : {"replayBtn", "saveBtn", "printBtn", "moreBtn"}) {
        SCOPED_TRACE(button);
        engine::Rectangle box = stageBounds(std::string("showPage.") + button);
        // Lying wholly to the right of the picture or wholly below it is enough; a button need not
        // be both.
        bool clearOfThePicture = box.x >= UIShowPage::PICTURE_WIDTH || box.y >= UIShowPage::PICTURE_HEIGHT;
        EXPECT_TRUE(clearOfThePicture) << box.x << "," << box.y;
        EXPECT_LE(box.right(), host.stage().stageWidth());
        EXPECT_LE(box.bottom(), host.stage().stageHeight());
    }
}

TEST_F(ShowPage, EachArrivalHidesTheBannerAndAsksForTheInterstitialOnce) {
    // This one comes from the arrival in SetUp.
    EXPECT_EQ(logged("showInterstitialAds"), 1);
    EXPECT_FALSE(root->adMob->bannerVisible());
    showScreen("start");
    root->adMob->setVisibility(true);  // as the dismissed interstitial brings it back
    arrive();
    host.step(kTicksToSlideIn);
    // Still one for each arrival: the ticks of the slide-in add none.
    EXPECT_EQ(logged("showInterstitialAds"), 2);
    EXPECT_FALSE(root->adMob->bannerVisible());
}

TEST_F(ShowPage, SavesABaselineJpegOfThePictureAreaWithoutTheButtons) {
    host.step(kTicksToSlideIn);
    // Put a button over the picture, so that leaving the page in it would show.
    auto print = page->getChildByName("printBtn");
    print->setPosition(350, 275);
    auto reference = picture(false);
    // Cut to the picture, so that the comparison reads no pixel outside the two rasters.
    engine::Rectangle buttonBox = print->getBounds(root.get()).intersection({0, 0, 700, 550});
    // Proves that the check can fail: with the button in the picture the box differs by more than
    // 20, while the saved file is allowed less than 5.
    ASSERT_GT(meanDifference(*reference, *picture(true), buttonBox), 20) << "the button does not show in the area";

    tap("showPage.saveBtn");
    auto saved = traced("saved");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["width"], 700);
    EXPECT_EQ(saved[0]["height"], 550);
    std::string path = saved[0]["path"];
    EXPECT_EQ(path.substr(path.size() - 13), "glintora .jpg");
    // The page is left out of the picture, and has to be back when the tap is over.
    EXPECT_TRUE(page->visible());
    EXPECT_EQ(clicks(), 1);

    std::string jpeg = TempFolder::read(path);
    tjhandle tj = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colours = 0;
    ASSERT_EQ(tjDecompressHeader3(tj, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), &width,
                                  &height, &subsampling, &colours), 0);
    tjDestroy(tj);
    EXPECT_EQ(width, 700);
    EXPECT_EQ(height, 550);
    auto segments = jpegSegments(jpeg);
    auto has = [&](int code) {
        return std::any_of(segments.begin(), segments.end(), [&](auto& s) { return s.first == code; });
    };
    EXPECT_TRUE(has(0xC0)) << "no baseline frame";
    EXPECT_FALSE(has(0xC2)) << "progressive";
    auto dqt = std::find_if(segments.begin(), segments.end(), [](auto& s) { return s.first == 0xDB; });
    ASSERT_NE(dqt, segments.end());
    // One byte for precision and table number, then 64 values of one byte each.
    ASSERT_GE(dqt->second.size(), 65u);
    ASSERT_EQ(dqt->second[0], 0);  // 8-bit table 0: luminance
    std::vector<int> luminance(dqt->second.begin() + 1, dqt->second.begin() + 65);
    std::sort(luminance.begin(), luminance.end());
    EXPECT_EQ(luminance, luminanceTableAt80());

    auto decoded = engine::PictureCodec::decode(jpeg);
    ASSERT_TRUE(decoded);
    // Looks at the button's box by itself first, as a small button would hardly move the mean of
    // the whole picture.
    EXPECT_LT(meanDifference(*decoded, *reference, buttonBox), 5);
    EXPECT_LT(meanDifference(*decoded, *reference, reference->rect()), 5);  // what q80 loses on line art
}

TEST_F(ShowPage, ThePictureHoldsTheFramedHandOnlyWithNoCurtainAtItsEdges) {
    host.step(kTicksToSlideIn);
    auto backdrop = root->getChildByName("showBackdrop");
    ASSERT_NE(backdrop, nullptr);
    auto framed = picture(false);
    // The same picture with and without the backdrop: any difference between the two is backdrop
    // showing through.
    backdrop->setVisible(false);
    auto alone = picture(false);
    backdrop->setVisible(true);
    // The curtain and the stage behind the frame show nowhere: not along any edge, not in a corner.
    const int w = UIShowPage::PICTURE_WIDTH, h = UIShowPage::PICTURE_HEIGHT, edge = 4;
    // Each edge is measured alone because the whole picture would hide it: a top strip of 4 rows
    // in 550 that is off by 60 levels adds only 0.44 to the overall mean, under the limit of 0.5.
    for (const engine::Rectangle& strip : {engine::Rectangle{0, 0, double(w), edge}, {0, double(h - edge), double(w), edge},
                                           {0, 0, edge, double(h)}, {double(w - edge), 0, edge, double(h)}})
        EXPECT_LT(meanDifference(*framed, *alone, strip), 0.5)
            << "the backdrop shows in the strip at (" << strip.x << ", " << strip.y << ")";
    EXPECT_LT(meanDifference(*framed, *alone, framed->rect()), 0.5) << "the backdrop shows inside the picture";
}

TEST_F(ShowPage, PrintingAlwaysLeavesTheSceneAtScaleOneWithTheButtonsShown) {
    std::vector<std::string> endings;
    // Added once for both passes, so the list is emptied before each tap.
    for (const char* type : {UIShowPage::PRINT_DONE, UIShowPage::PRINT_FAILED})
        page->addEventListener(type, [&endings](engine::Event& e) { endings.push_back(e.type()); });
    struct Case { const char* printer; int pdfPages; };
    // With no printer the job fails at once; with the file printer it writes one page.
    for (Case c : {Case{"none", 0}, Case{"file", 1}}) {
        SCOPED_TRACE(c.printer);
        // Declared before the services that write into it, so it is destroyed after them.
        TempFolder data;
        engine::Services::Options options;
        options.dataDir = data.path();
        options.soundsDir = std::filesystem::path(GLINTORA_ASSETS_DIR) / "sounds";
        options.device = {{"randomSeed", 1}, {"printer", c.printer}};
        engine::Services services(options);
        // The page reaches its services through the platform, so these take the place of the
        // fixture's for one pass.
        game::Platform::install(&services);
        lines.clear();
        log.clear();
        host.step(kTicksToSlideIn);
        endings.clear();
        tap("showPage.printBtn");
        EXPECT_EQ(root->scaleX(), 1);
        EXPECT_EQ(root->scaleY(), 1);
        EXPECT_TRUE(page->visible());
        // A failure is told within the tap, a success only when the job has finished.
        if (c.pdfPages == 0) {
            EXPECT_EQ(logged("the print job did not start"), 1);
            EXPECT_EQ(endings, std::vector<std::string>{UIShowPage::PRINT_FAILED}) << "told on the tap's frame";
        } else {
            EXPECT_TRUE(traced("printed").empty()) << "the pages are built off the frame";
            EXPECT_TRUE(endings.empty());
        }
        services.prints().finish();
        auto printed = traced("printed");
        if (c.pdfPages == 0) {
            EXPECT_TRUE(printed.empty());
        } else {
            ASSERT_EQ(printed.size(), 1u);
            EXPECT_EQ(printed[0]["pages"], 1);
            EXPECT_EQ(pageCount(TempFolder::read(printed[0]["path"].get<std::string>())), 1);
            // Expected with no tick in between, so finish() also has to bring the event and not
            // just the file.
            EXPECT_EQ(endings, std::vector<std::string>{UIShowPage::PRINT_DONE});
        }
        // The services of this pass end with the loop body, so the platform must point to the
        // fixture's again before that.
        game::Platform::install(&platform.services());
    }
}

TEST_F(ShowPage, APrintTappedJustBeforeLeavingIsStillWritten) {
    host.step(kTicksToSlideIn);
    tap("showPage.printBtn");
    tap("showPage.replayBtn");
    ASSERT_TRUE(stepUntilLabel("start", 25));
    // The page is off the root while its job may still be running, so the job has to end well
    // without the screen.
    EXPECT_EQ(root->getChild<UIShowPage>("showPage"), nullptr);
    platform.services().prints().finish();
    auto printed = traced("printed");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(pageCount(TempFolder::read(printed[0]["path"].get<std::string>())), 1);
    EXPECT_EQ(logged("the print job could not be sent"), 0);
}

TEST_F(ShowPage, ThePrintTapFindsItsArtMadeAheadKeptOverTheBudgetAndPrintsTheSamePage) {
    engine::ArtCache& cache = host.stage().artCache();
    // Waits for the art that is being made in the background, or the count below would depend on
    // timing.
    cache.finishWarming();
    size_t held = cache.heldPixels();
    ASSERT_GT(held, 1000000u) << "the page's art at the print's scale is made while the page is up";
    // Kept however small the budget and however long the player looks at the page.
    cache.setMaxPixels(1);
    host.step(kTicksToSlideIn + 60);
    EXPECT_EQ(cache.heldPixels(), held);
    cache.setMaxPixels(engine::ArtCache::kDefaultBudget);

    // Press and release are sent apart instead of with tap(), so that the raster made by the press
    // stays out of the count for the release.
    auto print = find("showPage.printBtn")->getBounds(&host.stage()).center();
    host.down(print.x, print.y);  // the press hit-tests the button on a raster of its own
    host.step();
    size_t made = cache.rasterisations();
    host.up(print.x, print.y);
    host.step();
    EXPECT_EQ(cache.rasterisations(), made) << "the tap's release only copies rasters";
    platform.services().prints().finish();
    host.step();
    // The same page drawn with everything made on the tap.
    page->forgetPageTakenAhead();
    // Both are needed: with the page forgotten but the art kept, the second print would still copy
    // rasters made earlier.
    cache.clear();
    tap("showPage.printBtn");
    EXPECT_GT(cache.rasterisations(), made);
    platform.services().prints().finish();
    host.step();
    auto printed = traced("printed");
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(pageWithoutDates(printed[0]["path"]), pageWithoutDates(printed[1]["path"]));
}

TEST_F(ShowPage, APageTakenAheadIsPrintedWhileTheSceneStillShowsItAndNotAfterItChanged) {
    // The delay in ticks, and 30 more in which the parts of the page are taken.
    host.step(int(UIShowPage::PRINT_AHEAD_DELAY * 30) + 30);
    ASSERT_TRUE(page->pageTakenAhead());
    std::string ahead = printOnce();
    // With nothing taken ahead the next tap has to take the page itself, which gives the output to
    // compare with.
    page->forgetPageTakenAhead();
    EXPECT_EQ(printOnce(), ahead) << "the page taken ahead is the page the tap would take";

    // The hand moved after the page was taken ahead: the tap takes the page anew.
    page->takePageAhead();
    // Started by hand, so no delay comes first, and one tick for each part must be enough.
    ASSERT_TRUE(stepUntilTakenAhead(UIShowPage::PRINT_AHEAD_PARTS));
    auto hand = root->getChild<engine::Container>("handMc");
    ASSERT_NE(hand, nullptr);
    hand->setX(hand->x() + 20);
    std::string moved = printOnce();
    EXPECT_NE(moved, ahead);
    hand->setX(hand->x() - 20);
    page->forgetPageTakenAhead();
    // Equal again, so the difference came from the hand's place and not from printing once more.
    EXPECT_EQ(printOnce(), ahead);
}

TEST_F(ShowPage, APictureTakenAheadIsSavedWhileTheSceneStillShowsItAndNotAfterItChanged) {
    host.step(int(UIShowPage::PICTURE_AHEAD_DELAY * 30) + 2);
    ASSERT_TRUE(page->pictureTakenAhead());
    std::string ahead = saveOnce();
    page->forgetPictureTakenAhead();
    EXPECT_EQ(saveOnce(), ahead) << "the picture taken ahead is the picture the tap would take";

    // The hand moved after the picture was taken ahead: the tap takes it anew.
    page->takePictureAhead();
    EXPECT_FALSE(page->pictureTakenAhead()) << "encoded on the next tick";
    host.step();
    ASSERT_TRUE(page->pictureTakenAhead());
    auto hand = root->getChild<engine::Container>("handMc");
    ASSERT_NE(hand, nullptr);
    hand->setX(hand->x() + 20);
    EXPECT_NE(saveOnce(), ahead);
    hand->setX(hand->x() - 20);
    // Nothing is forgotten first this time: the picture of the moved hand must not be saved for
    // the scene as it is now.
    EXPECT_EQ(saveOnce(), ahead);
}

TEST_F(ShowPage, ThePictureIsTakenAheadFromArtMadeOnTheWorker) {
    engine::ArtCache& cache = host.stage().artCache();
    cache.finishWarming();
    // Read after the warming has ended, so a later rise would mean art that the warming had not
    // made.
    size_t made = cache.rasterisations();
    host.step(int(UIShowPage::PICTURE_AHEAD_DELAY * 30) + 2);
    ASSERT_TRUE(page->pictureTakenAhead());
    EXPECT_EQ(cache.rasterisations(), made) << "no raster of the picture was made on a tick";
}

TEST_F(ShowPage, APageTakenAheadPartByPartHasNoPartOfASceneThatChangedOnTheWay) {
    host.step(int(UIShowPage::PRINT_AHEAD_DELAY * 30) + 30);
    std::string still = printOnce();
    auto hand = root->getChild<engine::Container>("handMc");
    ASSERT_NE(hand, nullptr);

    // Two parts, one tick with the hand moved, then the hand back where it was: the scene at the
    // tap is the one the first parts show, but not the one of every part.
    page->forgetPageTakenAhead();
    page->takePageAhead();
    // The first part shows the hand in its old place; the tick after the move is the one that must
    // spoil the page.
    host.step();
    hand->setX(hand->x() + 20);
    host.step();
    hand->setX(hand->x() - 20);
    int ticks = stepUntilTakenAhead(100);
    ASSERT_GT(ticks, 0) << "the page is taken anew once the scene rests";
    // The wait starts again after the change, so a page ready sooner would hold parts from before
    // it.
    EXPECT_GE(ticks, int(UIShowPage::RETAKE_DELAY * 30));
    EXPECT_EQ(printOnce(), still);

    // A tap while the page is being taken takes the rest of it on the tap.
    page->forgetPageTakenAhead();
    page->takePageAhead();
    // No tick has passed since the start, so the tap below meets an unfinished page.
    ASSERT_FALSE(page->pageTakenAhead());
    EXPECT_EQ(printOnce(), still);
    EXPECT_TRUE(page->pageTakenAhead());
}

TEST_F(ShowPage, LeavingLetsThePrintArtGoUnderTheBudget) {
    engine::ArtCache& cache = host.stage().artCache();
    cache.finishWarming();
    // Read while the page is up; the number is used after it has gone to ask for that hold alone.
    int hold = page->printArtHold();
    ASSERT_GT(cache.heldPixels(hold), 0u);
    host.step(kTicksToSlideIn);
    tap("showPage.replayBtn");
    ASSERT_TRUE(stepUntilLabel("start", 25));
    EXPECT_EQ(cache.heldPixels(hold), 0u);
}

TEST_F(ShowPage, ReplayResetsTheRecordOnceAndFadesToTheStart) {
    host.step(kTicksToSlideIn);
    tap("showPage.replayBtn");
    // The record is reset on the tap itself, before the fade has begun to run.
    EXPECT_EQ(record(), game::GameData::recordObj);
    EXPECT_EQ(clipAt("handMc.jzMc.j3")->alpha(), 1) << "the hand is redrawn only by the next stage";
    // The fade covers the stage, so a second click can only come the way the button hears it.
    record()["jz"][2] = 6;
    engine::PointerEvent again(engine::PointerEvent::CLICK, 0, 0);
    // Sent straight to the button, past the hit test that the fade would win.
    page->getChildByName("replayBtn")->dispatchEvent(again);
    EXPECT_EQ(record()["jz"][2], 6);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(stepUntilLabel("start", 25));
}

TEST_F(ShowPage, TheMoreGamesButtonOpensThePanelOnce) {
    host.step(kTicksToSlideIn);
    tap("showPage.moreBtn");
    // One tap gives one call and one click.
    EXPECT_EQ(logged("btnLinkHandler called"), 1);
    EXPECT_EQ(clicks(), 1);
}

