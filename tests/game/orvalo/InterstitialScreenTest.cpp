/*
 * Runs whole interstitials against a loopback server: authentication delivers the advert data, the
 * loader fetches and caches the pictures, the view is shown and tapped, and the tests watch
 * events, links, requests, log lines and the display tree. Order matters: start comes before
 * showAndOpen, because the creative has to be loaded by then, and taps follow once the advert has
 * come to rest. The close button ends an advert through an animation, while the creative ends it
 * at once. A second fixture adds a served frame and close button to the first one's routes.
 */
#include "PromoFixture.h"

#include <filesystem>

#include "engine/display/Bitmap.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/util/Trace.h"
#include "game/orvalo/InterstitialAdsView.h"
#include "game/orvalo/ParentalGate.h"
#include "game/orvalo/PicLoader.h"
#include "game/privacy/PrivacySettings.h"

using game::orvalo::InterstitialAdsView;
using game::orvalo::OrValo;
using game::orvalo::PicLoader;
using nlohmann::json;

namespace {

// The interstitial as the show page brings it up, on a 1280 x 768 stage of a 16:9 device
// (ratio 133): the design space of 1280 x 960 is squeezed to 0.8 on the stage.
class InterstitialScreen : public PromoFixture {
protected:
    // The four creatives share the same 64 x 48 picture, so tests tell them apart by address and
    // not by content. The route handlers read creativeBytes from the fixture when a request comes
    // in. The trace sink collects opened links, which is how a test sees the store being called.
    void SetUp() override {
        library = std::make_unique<engine::Library>(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
        engine::Raster creative(64, 48, false, 0xFF88CCAA);
        creativeBytes = engine::PictureCodec::encodePng(creative);
        for (const char* name : {"c100.png", "c133.png", "c177.png", "c2_133.png"})
            server.route(std::string("/promo/images/uploads/") + name, [this](const LoopbackServer::Request&) {
                return LoopbackServer::Reply{200, creativeBytes, "image/png"};
            });
        engine::Trace::setSink([this](const json& line) {
            if (line["kind"] == "link") links.push_back(line["url"]);
        });
    }
    // The sink holds a pointer to this fixture and is set globally, so it has to go before the
    // fixture does.
    void TearDown() override { engine::Trace::setSink(nullptr); }

    std::string upload(const std::string& name) const { return server.url("/promo/images/uploads/" + name); }
    // The numbers expected in the tests come from here: 80 % of 1280 x 960, centred, puts a 1024 x
    // 768 frame at (128, 96), and the close button's place is a percentage of that frame.
    static json sampleTemplate() {
        return {{"fill_width", 80},    {"fill_height", 80},     {"x_offset", 0},        {"y_offset", 0},
                {"x_align", "center"}, {"y_align", "center"},   {"bg_color", 0x2B1033}, {"bg_alpha", 70},
                {"btn_close_x", 96},   {"btn_close_y", 4},      {"btn_close_scale", 100}, {"pic_frame", "default"},
                {"pic_btn_close", "default"}, {"additional_elements", json::array()}};
    }
    // With the default name, each ratio gets its own picture, so the address shows which entry was
    // chosen. With another name, the three entries share one address, and a test knows what will
    // be requested whichever ratio wins.
    json adData(json tpl = sampleTemplate(), const std::string& creative = "c133.png") const {
        json sets = json::array();
        for (const char* r : {"100", "133", "177"})
            sets.push_back({{"ratio", std::stoi(r)}, {"creative_url", creative == "c133.png" ? upload(std::string("c") + r + ".png") : upload(creative)}});
        return {{"frame_template", tpl},
                {"games", {{{"campaign_id", "12"}, {"game_id", "103"}, {"interstitial_creative_id", "503"},
                            {"market_url", "market://details?id=promoted"}, {"creative_set", sets}}}}};
    }

    // A run whose authentication brings `interstitials`, with its pictures loaded.
    void start(const json& interstitials) {
        // The answers have to be in place before the run starts and asks for them. The impression
        // is answered with "fail" on purpose of the setup: the advert is expected to show all the
        // same.
        answer("getAuth/index", auth(gamesList(1), {{"interstitials", interstitials}}));
        answer("sendData/interstitialImpression", json{{"result", "fail"}});
        startRun();
        startClient(allowed());
        settle();
        advance(200);
        // Listening starts after the pictures have had time to load, so events holds what a later
        // show brings about, in order.
        for (const char* type : {OrValo::INTERSTITIAL_DISPLAYED, OrValo::INTERSTITIAL_CLICKED, OrValo::INTERSTITIAL_DISMISSED})
            OrValo::DISPACHER.addEventListener(type, [this](engine::Event& e) { events.push_back(e.type()); });
    }
    // The show page's call, then the time the advert takes to come to rest.
    void showAndOpen() {
        OrValo::showInterstitialAds(*root);
        advance(200);
        // The advert slides in along y, and less than 3 from 0 counts as arrived. The limit of 60
        // steps keeps an advert that never arrives from hanging the test; the checks that follow
        // then fail instead.
        for (int i = 0; i < 60 && std::abs(view().advertLayer()->y()) >= 3; ++i) host.step();
    }
    InterstitialAdsView& view() { return OrValo::interstitialAds()->view(); }
    // Bounds against nullptr are in stage coordinates, the ones a tap needs, so the vertical
    // squeeze is already in them. A creative of 1020 x 764 at (130, 98) has its middle at (640,
    // 480) in the design space and about (640, 384) on the stage.
    static engine::Point middle(const engine::DisplayObject& o) {
        engine::Rectangle b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tapOn(const engine::DisplayObject& o) {
        engine::Point p = middle(o);
        host.tap(p.x, p.y);
    }
    // Counts lines, not occurrences: a line that holds the text twice adds 1.
    int logged(const std::string& part) const {
        int n = 0;
        for (const auto& line : log.lines()) n += line.find(part) != std::string::npos;
        return n;
    }
    // Counts requests whatever their answer was, so failed attempts and repeats show up too. The
    // target must match exactly.
    int requestsFor(const std::string& path) const {
        int n = 0;
        for (const auto& r : server.received()) n += r.target == path;
        return n;
    }

    std::string creativeBytes;
    std::vector<std::string> links;
    std::vector<std::string> events;
};

// The order on the stage from the top down is advert, backdrop, frozen picture. The live scene is
// hidden meanwhile, and an opaque still of the full stage size stands in for it.
TEST_F(InterstitialScreen, ShowsTheCreativeForTheScreenInsideTheFrameOverTheFrozenScene) {
    start(adData());
    showAndOpen();
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialDisplayed"}));
    ASSERT_EQ(sent("sendData/interstitialImpression").size(), 1u);

    auto& stage = host.stage();
    ASSERT_GE(stage.numChildren(), 4);
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), view().advertLayer());
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 2), view().backdropLayer());
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 3), view().frozen());
    EXPECT_FALSE(root->visible());
    EXPECT_EQ(view().frozen()->raster()->width(), 1280);
    EXPECT_EQ(view().frozen()->raster()->height(), 768);
    EXPECT_FALSE(view().frozen()->raster()->transparent());

    // The 80 % template: the frame 1024 x 768 at (128, 96), the creative 1020 x 764 at (130, 98).
    EXPECT_EQ(view().creativeUrl(), upload("c133.png"));
    // The creative is inset by 2 on each side of the frame, hence 128 + 2 across, 96 + 2 down, and
    // 4 less in both sizes.
    EXPECT_DOUBLE_EQ(view().creativeHolder()->x(), 130);
    EXPECT_DOUBLE_EQ(view().creativeHolder()->y(), 98);
    EXPECT_DOUBLE_EQ(view().creative()->width(), 1020);
    EXPECT_DOUBLE_EQ(view().creative()->height(), 764);
    EXPECT_DOUBLE_EQ(view().frame()->x(), 128);
    EXPECT_DOUBLE_EQ(view().frame()->y(), 96);
    EXPECT_NEAR(view().frame()->width(), 1024, 1e-9);
    EXPECT_NEAR(view().frame()->height(), 768, 1e-9);
    ASSERT_TRUE(view().frame()->raster());
    ASSERT_TRUE(view().closeHolder()->width() > 0);
    // The close button's centre at 96 % across and 4 % down the frame.
    EXPECT_NEAR(view().closeHolder()->x() + view().closeHolder()->width() / 2, 128 + 1024 * 0.96, 1e-9);
    // Places in the template refer to the button's centre, not its corner: 96 + 30.72 = 126.72
    // down, in design units.
    EXPECT_NEAR(view().closeHolder()->y() + view().closeHolder()->height() / 2, 96 + 768 * 0.04, 1e-9);
    EXPECT_DOUBLE_EQ(view().advertLayer()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(view().advertLayer()->scaleY(), 0.8);
    // At rest: the backdrop within 0.1 of its 70 %, the advert less than 3 from its place.
    EXPECT_LE(0.7 - view().backdropAlpha(), 0.1);
    EXPECT_LT(std::abs(view().advertLayer()->y()), 3);
    EXPECT_EQ(view().phase(), InterstitialAdsView::Phase::Shown);
}

// The dismissed event must wait for the end of the animation, so right after the tap the list of
// events is unchanged and just the phase has moved on.
TEST_F(InterstitialScreen, TheCloseButtonSlidesTheAdvertAwayFadesTheBackdropAndOnlyThenDismisses) {
    start(adData());
    showAndOpen();
    tapOn(*view().closeHolder());
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialDisplayed"}));
    EXPECT_EQ(view().phase(), InterstitialAdsView::Phase::Closing);
    double lastY = view().advertLayer()->y();
    int ticks = 0;
    while (events.size() < 2 && ticks++ < 200) {
        host.step();
        // The step that dismisses is left out, so lastY keeps the last position seen while the
        // advert was still closing.
        if (events.size() < 2) {
            EXPECT_LE(view().advertLayer()->y(), lastY);  // it only moves up
            lastY = view().advertLayer()->y();
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialDisplayed", "interstitialDismissed"}));
    EXPECT_GT(ticks, 10);  // the slide and the fade take their time
    // The advert's 960 design units are 768 high on the stage, so beyond -770 it has left the
    // screen at the top.
    EXPECT_LT(lastY, -770);
    EXPECT_LE(view().backdropAlpha(), 0);
    EXPECT_TRUE(root->visible());
    EXPECT_FALSE(view().advertLayer()->stage());
    EXPECT_FALSE(view().backdropLayer()->stage());
    EXPECT_FALSE(view().frozen()->stage());
    EXPECT_TRUE(links.empty());
    // Lets outstanding requests reach the server first; otherwise a click report still on its way
    // would go unnoticed.
    settle();
    EXPECT_TRUE(sent("sendData/interstitialClick").empty());
}

TEST_F(InterstitialScreen, TheCreativeReportsTheClickOpensTheStoreAndDismissesAtOnce) {
    start(adData());
    showAndOpen();
    tapOn(*view().creativeHolder());
    // No step is run between the tap and this check: a click skips the slide and fade, and clicked
    // is sent before dismissed.
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialDisplayed", "interstitialClicked", "interstitialDismissed"}));
    EXPECT_EQ(links, (std::vector<std::string>{"market://details?id=promoted"}));
    EXPECT_TRUE(root->visible());
    EXPECT_FALSE(view().advertLayer()->stage());
    settle();
    auto clicks = sent("sendData/interstitialClick");
    ASSERT_EQ(clicks.size(), 1u);
    // The campaign, creative and game ids are those of the advert data, and their order in the
    // request is part of the check.
    EXPECT_NE(clicks[0].find("&id_campaign=12&master_id=77&interstitial_creative_id=503&game_id=103&"), std::string::npos);
    // Gone is gone: a second tap there reaches the scene, not the advert.
    tapOn(*view().creativeHolder());
    EXPECT_EQ(events.size(), 3u);
}

// With the grown-up gate on, the click waits for a right answer; the advert goes at once either way.
TEST_F(InterstitialScreen, TheCreativeClickWaitsForTheGrownUpGate) {
    start(adData());
    game::privacy::PrivacySettings::INS().parentalGate = true;
    showAndOpen();
    tapOn(*view().creativeHolder());
    // Here dismissed comes without clicked. The click is held back by the gate although the advert
    // itself has already gone.
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialDisplayed", "interstitialDismissed"}));
    ASSERT_NE(OrValo::parentalGate(), nullptr);
    auto& gate = *OrValo::parentalGate();
    ASSERT_TRUE(gate.isOpen());
    EXPECT_TRUE(links.empty());
    settle();
    EXPECT_TRUE(sent("sendData/interstitialClick").empty());
    // The answers are matched to the buttons by index, so the button tapped is the one showing the
    // right result. That releases the held click, which therefore arrives after dismissed, the
    // reverse of the order without the gate.
    for (int i = 0; i < game::orvalo::ParentalGate::BUTTONS; ++i)
        if (gate.answers()[size_t(i)] == std::to_string(gate.result()))
            tapOn(*gate.clip()->getChildByPath("task.b" + std::to_string(i)));
    EXPECT_FALSE(gate.isOpen());
    EXPECT_EQ(events.back(), "interstitialClicked");
    EXPECT_EQ(links, (std::vector<std::string>{"market://details?id=promoted"}));
    settle();
    EXPECT_EQ(sent("sendData/interstitialClick").size(), 1u);
}

// Showing an advert hides the stage's children, and closing must give each its former state back.
// Making them all visible at the end would wrongly reveal the one that was hidden before.
TEST_F(InterstitialScreen, ChildrenOfTheStageThatWereHiddenStayHiddenAfterwards) {
    auto hidden = std::make_shared<engine::Container>();
    hidden->setVisible(false);
    auto shown = std::make_shared<engine::Container>();
    start(adData());
    host.stage().addChild(hidden);
    host.stage().addChild(shown);
    showAndOpen();
    EXPECT_FALSE(shown->visible());
    EXPECT_FALSE(hidden->visible());
    tapOn(*view().creativeHolder());
    EXPECT_TRUE(shown->visible());
    EXPECT_FALSE(hidden->visible());
    EXPECT_TRUE(root->visible());
    // And the same after a second advert, closed with its button.
    showAndOpen();
    tapOn(*view().closeHolder());
    host.step(80);
    EXPECT_EQ(events.back(), "interstitialDismissed");
    EXPECT_TRUE(shown->visible());
    EXPECT_FALSE(hidden->visible());
    host.stage().removeChild(*hidden);
    host.stage().removeChild(*shown);
}

// The template's values put the button's centre far outside: 300 % across is 128 + 3072 = 3200 in
// a space 1280 wide, and 500 % down is 96 + 3840 = 3936 in one 960 high. The last case is in place
// but nine times as large.
TEST_F(InterstitialScreen, ACloseButtonPlacedOffScreenIsMovedOnScreenAndStillCloses) {
    struct Case {
        double x, y, scale;
    } cases[] = {{300, 4, 100}, {-60, -40, 100}, {50, 500, 100}, {96, 4, 900}};
    for (const auto& c : cases) {
        json tpl = sampleTemplate();
        tpl["btn_close_x"] = c.x;
        tpl["btn_close_y"] = c.y;
        tpl["btn_close_scale"] = c.scale;
        // A sound advert is loaded first and the log cleared, so the single line counted below
        // belongs to the altered template.
        start(adData());
        events.clear();
        log.clear();
        OrValo::interstitialAds()->newGamesListFromServer(adData(tpl), true);
        EXPECT_EQ(logged("[InterstitialAds] the close button was off screen"), 1) << c.x << "," << c.y;
        showAndOpen();
        // Measured in the advert layer's own units, where the space is 1280 x 960 whatever the
        // stage's squeeze or the layer's position.
        engine::Rectangle b = view().closeHolder()->getBounds(view().advertLayer().get());
        EXPECT_GE(b.x, 0) << c.x;
        EXPECT_GE(b.y, 0) << c.y;
        // For the enlarged button just the left and top edges are checked; the far edges are not
        // held to the space.
        if (c.scale <= 100) {
            EXPECT_LE(b.x + b.width, 1280 + 1e-6) << c.x;
            EXPECT_LE(b.y + b.height, 960 + 1e-6) << c.y;
        }
        tapOn(*view().closeHolder());
        host.step(80);
        EXPECT_EQ(events, (std::vector<std::string>{"interstitialDisplayed", "interstitialDismissed"})) << c.x << "," << c.y;
    }
}

TEST_F(InterstitialScreen, ACloseButtonScaledTooSmallToPressIsEnlarged) {
    json tpl = sampleTemplate();
    tpl["btn_close_scale"] = 10;
    start(adData());
    log.clear();
    OrValo::interstitialAds()->newGamesListFromServer(adData(tpl), true);
    EXPECT_EQ(logged("[InterstitialAds] the close button was too small to press"), 1);
    showAndOpen();
    engine::Rectangle onStage = view().closeHolder()->getBounds(nullptr);
    EXPECT_GE(onStage.width, 80 - 1e-6);
    EXPECT_GE(onStage.height, 80 - 1e-6);
    EXPECT_LT(std::min(onStage.width - 80, onStage.height - 80), 1e-6);  // no bigger than it has to be
}

TEST_F(InterstitialScreen, ABrokenTemplateStillGivesAnAdvertThatFitsAndCloses) {
    json broken = {{"fill_width", -5}, {"fill_height", 0}, {"btn_close_x", "far"}, {"bg_alpha", 50}};
    start(adData(broken));
    // The unusable and the missing keys are reported together in one line, and both fill values
    // fall back to 80 %, which gives the frame size checked below.
    EXPECT_EQ(logged("[InterstitialAds] frame template: "), 1);
    showAndOpen();
    EXPECT_NEAR(view().frame()->width(), 1024, 1e-9);
    EXPECT_NEAR(view().frame()->height(), 768, 1e-9);
    ASSERT_GT(view().closeHolder()->width(), 0);
    tapOn(*view().closeHolder());
    host.step(80);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialDisplayed", "interstitialDismissed"}));
}

TEST_F(InterstitialScreen, ACreativeThatDoesNotLoadMeansNoInterstitialAndIsTriedFiveTimes) {
    start(adData(sampleTemplate(), "missing.png"));
    int seen = requestsFor("/promo/images/uploads/missing.png");
    std::vector<int> at;
    for (int tick = 0; tick < 1000; ++tick) {
        settle();  // one tick, every answer in
        // Requests are compared from tick to tick, so each entry in at is the tick of a new
        // attempt. The wait grows by 60 ticks each time; the gap before the first retry is not
        // checked, as it began inside start.
        int now = requestsFor("/promo/images/uploads/missing.png");
        if (now > seen) at.push_back(tick);
        seen = now;
    }
    ASSERT_EQ(seen, 5);
    ASSERT_EQ(at.size(), 4u);  // the first attempt went before the loop
    EXPECT_EQ(at[1] - at[0], 120);
    EXPECT_EQ(at[2] - at[1], 180);
    EXPECT_EQ(at[3] - at[2], 240);
    EXPECT_EQ(logged(PicLoader::NETWORK_ERROR), 5);
    // After the fifth failure the loader gives the picture up, so nothing stays queued.
    EXPECT_EQ(OrValo::interstitialAds()->loader().queued(), 0u);

    int children = host.stage().numChildren();
    log.clear();
    // Asking for an advert without its creative must leave no trace but the log line: no event, no
    // layer on the stage, no impression sent.
    OrValo::showInterstitialAds(*root);
    advance(300);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(logged("[InterstitialAds] the creative is not loaded, no interstitial"), 1);
    EXPECT_EQ(host.stage().numChildren(), children);
    EXPECT_TRUE(root->visible());
    EXPECT_TRUE(sent("sendData/interstitialImpression").empty());
}

TEST_F(InterstitialScreen, ExtraPicturesAndTextsSitOnTheFrameAsTheirDescriptionsSay) {
    json tpl = sampleTemplate();
    tpl["additional_elements"] = {
        {{"type", "bmp"}, {"bmd", "ads_default"}, {"xi", 10}, {"yi", 50}, {"width", 200}, {"height", 150}, {"alpha", 0.5},
         {"filtersArr", {{{"type", "glow"}, {"color", 0xFFFF00}}, {{"type", "blur"}}}}},
        {{"type", "txt"}, {"text", "<b>Play</b> now"}, {"xi", 50}, {"yi", 90}, {"x", -100}, {"size", 40}, {"color", 0xFFFFFF},
         {"bold", true}, {"align", "center"}, {"rotation", "nope"}, {"filtersArr", {{{"type", "shadow"}}}}},
        {{"type", "video"}, {"xi", 0}},
        // A picture over the close button does not keep it from closing the advert.
        {{"type", "bmp"}, {"bmd", "ads_default"}, {"xi", 85}, {"yi", -10}, {"width", 300}, {"height", 300}},
    };
    start(adData(tpl));
    showAndOpen();
    // Four descriptions give three elements, because the type "video" is skipped.
    ASSERT_EQ(view().elements().size(), 3u);
    auto picture = std::dynamic_pointer_cast<engine::Bitmap>(view().elements()[0]);
    ASSERT_TRUE(picture && picture->raster());
    // The values xi and yi are percentages of the frame, counted from its corner: 128 + 102.4 =
    // 230.4 and 96 + 384 = 480. Width and height are taken as plain units.
    EXPECT_DOUBLE_EQ(picture->x(), 128 + 1024 * 0.1);
    EXPECT_DOUBLE_EQ(picture->y(), 96 + 768 * 0.5);
    EXPECT_NEAR(picture->width(), 200, 1e-9);
    EXPECT_NEAR(picture->height(), 150, 1e-9);
    EXPECT_DOUBLE_EQ(picture->alpha(), 0.5);
    // The blur is dropped and the glow kept. Its description gives a colour alone, so blur and
    // strength are defaults.
    ASSERT_EQ(picture->filters().size(), 1u);
    auto glow = std::get<engine::GlowFilter>(picture->filters()[0]);
    EXPECT_EQ(glow.color, 0xFFFF00u);
    EXPECT_DOUBLE_EQ(glow.blurX, 6);
    EXPECT_DOUBLE_EQ(glow.strength, 2);

    auto text = std::dynamic_pointer_cast<engine::TextField>(view().elements()[1]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "<b>Play</b> now");  // plain text, markup and all
    EXPECT_FALSE(text->mouseEnabled());
    // The plain x is added to the percentage: -100 + 128 + 512 = 540. The unusable rotation
    // becomes 0.
    EXPECT_DOUBLE_EQ(text->x(), -100 + 128 + 1024 * 0.5);
    EXPECT_DOUBLE_EQ(text->rotation(), 0);
    EXPECT_EQ(text->textColor(), 0xFFFFFFu);
    ASSERT_EQ(text->filters().size(), 1u);
    EXPECT_DOUBLE_EQ(std::get<engine::DropShadowFilter>(text->filters()[0]).distance, 4);
    // The elements lie in the topmost layer, above the close button. The last picture starts at
    // (998.4, 19.2) and is 300 x 300, so it covers the button's centre near (1111, 127), and the
    // tap below has to get through it.
    EXPECT_EQ(view().advertLayer()->getChildAt(view().advertLayer()->numChildren() - 1).get(), text->parent());
    tapOn(*view().closeHolder());
    host.step(80);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialDisplayed", "interstitialDismissed"}));
}

TEST_F(InterstitialScreen, DataThatArrivesWhileTheAdvertIsUpIsDrawnWhenItCloses) {
    start(adData());
    showAndOpen();
    json next = adData(sampleTemplate(), "c2_133.png");
    // An advert on screen must not change under the player, so the new data is kept undrawn and
    // the old creative stays until the close has finished.
    OrValo::interstitialAds()->newGamesListFromServer(next, true);
    EXPECT_FALSE(OrValo::interstitialAds()->drawn());
    EXPECT_EQ(view().creativeUrl(), upload("c133.png"));
    tapOn(*view().closeHolder());
    host.step(80);
    EXPECT_TRUE(OrValo::interstitialAds()->drawn());
    EXPECT_EQ(view().creativeUrl(), upload("c2_133.png"));
}

TEST_F(InterstitialScreen, ASecondRunWithoutTheServiceShowsTheAdvertFromTheCaches) {
    start(adData());
    stopRun();
    // The second run gets no usable authentication, and the creative's address now answers 404, so
    // both the advert data and the picture have to come from what the first run stored.
    answer("getAuth/index", [](const LoopbackServer::Request&) { return std::string("<html>down</html>"); });
    server.route("/promo/images/uploads/c133.png", [](const LoopbackServer::Request&) { return LoopbackServer::Reply{404, ""}; });
    int before = requestsFor("/promo/images/uploads/c133.png");
    startRun();
    startClient(allowed());
    settle();
    ASSERT_TRUE(OrValo::interstitialAds()->DATA());
    std::filesystem::path cached = data.path() / "documents" / "orvalo/interstitialAds/images" / PicLoader::cacheName(upload("c133.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(cached)) << cached;
    // The first run's listeners no longer count after stopRun, so they are added again; the single
    // displayed event below would be doubled if both sets were heard.
    for (const char* type : {OrValo::INTERSTITIAL_DISPLAYED, OrValo::INTERSTITIAL_DISMISSED})
        OrValo::DISPACHER.addEventListener(type, [this](engine::Event& e) { events.push_back(e.type()); });
    showAndOpen();
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialDisplayed"}));
    ASSERT_TRUE(view().creative()->raster());
    // 64 is the width of the picture served in the first run. With the request count unchanged, it
    // can only have come from the cache.
    EXPECT_EQ(view().creative()->raster()->width(), 64);
    EXPECT_EQ(requestsFor("/promo/images/uploads/c133.png"), before);
    tapOn(*view().closeHolder());
    host.step(80);
    EXPECT_EQ(events.back(), "interstitialDismissed");
}

}  // namespace

namespace {

// Adds pictures of the template's own, a 100 x 75 frame and a 120 x 120 close button, both at
// ratio 177. Other names, such as frame_200.png, have no route here.
class InterstitialPictures : public InterstitialScreen {
protected:
    void SetUp() override {
        // The base setup comes first, for the creatives' routes and the link sink that these tests
        // rely on as well.
        InterstitialScreen::SetUp();
        // A frame with a clear window, and a close button of 120 x 120.
        engine::Raster frame(100, 75, true, 0xFFFF99CC);
        frame.fillRect({10, 10, 80, 55}, 0x00000000);
        frameBytes = engine::PictureCodec::encodePng(frame);
        closeBytes = engine::PictureCodec::encodePng(engine::Raster(120, 120, false, 0xFFEE79A6));
        server.route("/promo/images/uploads/frame_177.png", [this](const LoopbackServer::Request&) {
            return LoopbackServer::Reply{200, frameBytes, "image/png"};
        });
        server.route("/promo/images/uploads/close_177.png", [this](const LoopbackServer::Request&) {
            return LoopbackServer::Reply{200, closeBytes, "image/png"};
        });
    }
    // Returns the raw file, so a test can tell the format it was stored in by its first bytes.
    std::string cachedBytes(const std::string& url) const {
        return TempFolder::read(data.path() / "documents" / PicLoader::FOLDER / PicLoader::cacheName(url));
    }
    // Relies on the picture being the first child of the holder; the result is null if that child
    // is not a bitmap.
    std::shared_ptr<engine::Bitmap> closePicture() {
        return std::dynamic_pointer_cast<engine::Bitmap>(view().closeHolder()->getChildAt(0));
    }
    std::string frameBytes, closeBytes;
};

}  // namespace

TEST_F(InterstitialPictures, TheTemplatesOwnPicturesReplaceTheBuiltInOnesAndAClearFrameIsCachedClear) {
    json tpl = sampleTemplate();
    tpl["pic_frame"] = {upload("frame_200.png"), upload("frame_177.png")};  // 67 and 44 from 133
    tpl["pic_btn_close"] = {upload("close_177.png")};
    tpl["btn_close_x"] = 50;
    tpl["btn_close_y"] = 50;
    start(adData(tpl));
    showAndOpen();
    ASSERT_TRUE(view().frame()->raster());
    EXPECT_EQ(view().frame()->raster()->width(), 100);
    // The 100 x 75 picture is stretched to the frame's size from the template, not shown at its
    // own.
    EXPECT_NEAR(view().frame()->width(), 1024, 1e-9);
    EXPECT_NEAR(view().frame()->height(), 768, 1e-9);
    ASSERT_TRUE(closePicture()->raster());
    EXPECT_EQ(closePicture()->raster()->width(), 120);
    // Placed again for its own size: still centred in the frame.
    EXPECT_NEAR(view().closeHolder()->x(), 128 + 512 - 60, 1e-9);
    EXPECT_NEAR(view().closeHolder()->y(), 96 + 384 - 60, 1e-9);

    std::string frame = cachedBytes(upload("frame_177.png")), creative = cachedBytes(upload("c133.png"));
    EXPECT_EQ(frame.substr(0, 4), "\x89PNG");  // its window stays clear offline
    // The creative was served as PNG but is stored as JPEG, which begins with these two bytes. It
    // is opaque, so it loses nothing by a format without transparency; the frame would lose its
    // window.
    EXPECT_EQ(creative.substr(0, 2), "\xFF\xD8");
    auto reread = engine::PictureCodec::decode(frame);
    ASSERT_TRUE(reread);
    // The point lies inside the cleared area, which runs from (10, 10) to (89, 64), and the top
    // byte is its alpha.
    EXPECT_EQ(reread->getPixel32(50, 37) >> 24, 0u);
    // The built-in close picture is not written to the cache. The folder is checked as well, so
    // that the file's absence means something.
    EXPECT_TRUE(std::filesystem::exists(data.path() / "documents" / PicLoader::FOLDER) &&
                !std::filesystem::exists(data.path() / "documents" / PicLoader::FOLDER / PicLoader::cacheName("close_default_177")));
}

TEST_F(InterstitialPictures, PicturesOfTheTemplateThatNeverComeLeaveTheBuiltInFrameAndCloseButton) {
    json tpl = sampleTemplate();
    tpl["pic_frame"] = {upload("nothing_177.png")};
    tpl["pic_btn_close"] = {upload("nothing_177.png")};
    start(adData(tpl));
    advance(30000);  // every attempt made and failed
    EXPECT_EQ(OrValo::interstitialAds()->loader().queued(), 0u);
    showAndOpen();
    // At ratio 133 the built-in pictures are the 177 ones. The view must go on showing them after
    // the loader has given up on the template's own.
    EXPECT_EQ(view().frame()->raster(), OrValo::interstitialAds()->loader().picture("frame_default_177"));
    EXPECT_EQ(closePicture()->raster(), OrValo::interstitialAds()->loader().picture("close_default_177"));
    tapOn(*view().closeHolder());
    host.step(80);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialDisplayed", "interstitialDismissed"}));
}
