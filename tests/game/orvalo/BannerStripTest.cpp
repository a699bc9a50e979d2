/*
 * Starts a client against the loopback server and checks what the banner strip shows, how it
 * turns, what it reports and what a tap opens. A test calls start(), which queues the service's
 * answers, makes a new host clip and waits for the pictures. It then calls showStrip(), which asks
 * for the strip and waits until its delayed appearance is over. The order matters, because
 * showStrip() draws into the clip that start() made. Results are read from the strip itself, from
 * the log, from the requests the server received, and from the links and events collected on the
 * way.
 */
#include "PromoFixture.h"

#include <cmath>

#include "engine/display/Bitmap.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/events/PointerEvent.h"
#include "engine/util/Trace.h"
#include "game/app/GameEntry.h"
#include "game/orvalo/Background.h"
#include "game/orvalo/BannerStrip.h"
#include "game/orvalo/Frame1.h"
#include "game/orvalo/construct/Orvalo.h"
#include "game/orvalo/ParentalGate.h"
#include "game/privacy/PrivacySettings.h"

using game::orvalo::BannerStrip;
using game::orvalo::Frame1;
using game::orvalo::OrValo;
using nlohmann::json;

namespace {

// The banner strip of a started client, shown in a host clip on a 1280 x 768 stage, with the
// game's symbols. Banner games are 10_1, 10_2 ... named "Banner game 1" ..., their icons 8 x 8.
class Banner : public PromoFixture {
protected:
    void SetUp() override {
        game::registerClasses();
        library = std::make_unique<engine::Library>(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
        // The reply is a success with an image type, so the download goes through and the failure
        // comes when the bytes are decoded.
        server.route("/promo/images/uploads/broken.png", [](const LoopbackServer::Request&) {
            return LoopbackServer::Reply{200, "not a picture", "image/png"};
        });
        // Records of the kind "link" stand for opened store pages, so a test can check them
        // without leaving the process. The sink keeps a pointer to this fixture.
        engine::Trace::setSink([this](const json& line) {
            if (line["kind"] == "link") links.push_back(line["url"]);
        });
    }
    // The sink outlives the test unless it is taken off, and it would then write into a destroyed
    // fixture.
    void TearDown() override { engine::Trace::setSink(nullptr); }

    // A negative total means "as many as listed". Any other value goes out as given, so the two
    // can disagree: bannerData(5, 2) lists five games and claims two.
    static json bannerData(int count, int total = -1) {
        json games = json::array();
        for (int i = 1; i <= count; ++i)
            games.push_back({{"game_id", i}, {"icon", "icon.png"}, {"campaign_id", 10},
                             {"market_url", "market://details?id=banner" + std::to_string(i)},
                             {"name", "Banner game " + std::to_string(i)}});
        return {{"total", total < 0 ? count : total}, {"games", games}};
    }
    // Starts the client with these banners (and version) in its authentication answer.
    void start(const json& banners, int version = 2, const json& moreapps = json{{"total", 0}, {"games", json::array()}}) {
        // The same banners go into the authentication answer and the campaign answer, so a later
        // campaign request does not change the list under a test.
        answer("getAuth/index", auth(moreapps, {{"banners", banners}, {"banner_version", version}, {"image_h", "icon.png"},
                                                {"image_v", "icon.png"}}));
        answer("campaign/view", banners);
        startRun();
        // Some tests call start() several times, so the strip gets a new clip each time and
        // children left from the former pass are not counted.
        strip = std::make_shared<engine::Container>();
        root->addChild(strip);
        startClient(allowed());
        settle();
        advance(300);  // the icons and backgrounds
        // These listeners are added on each start. The tap test expects exactly one event after
        // its second start, so those of the former run must be gone by then.
        OrValo::DISPACHER.addEventListener(OrValo::BANNER_CLICKED, [this](engine::Event& e) { events.push_back(e.type()); });
        OrValo::DISPACHER.addEventListener(OrValo::MOREAPPS_DISMISSED, [this](engine::Event& e) { events.push_back(e.type()); });
    }
    // The strip in a 780 x 300 box, as a placed banner area of that size asks for it.
    void showStrip(const std::string& type = "horizontal", double thumb = 242) {
        bool vertical = type == "vertical";
        // The two shapes mirror each other: 780 x 300 with a 742 x 264 icons box at 20, 20, or 300
        // x 780 with a 264 x 742 box at 18, 28. A type other than "vertical" gets the horizontal
        // numbers.
        OrValo::show(type, 0, 0, vertical ? 300 : 780, vertical ? 780 : 300, *strip, vertical ? 18 : 20, vertical ? 28 : 20,
                     vertical ? 264 : 742, vertical ? 742 : 264, thumb);
        // A show takes effect after 100 ms, so a check made straight after OrValo::show() would
        // still find the former state.
        advance(200);
    }
    BannerStrip& banner() { return OrValo::banner(); }
    // The pointer is followed unchecked, so this and the helpers built on it need a strip that has
    // already made its carousel.
    engine::Clip& carousel() { return *banner().carousel(); }
    std::string name() { return carousel().getChild<engine::TextField>("txt")->text(); }
    // The icon frame shown in the carousel, if any.
    std::shared_ptr<Frame1> shownIcon() {
        for (auto& child : carousel().getChild<engine::Container>("icoCont")->children())
            if (auto frame = std::dynamic_pointer_cast<Frame1>(child)) return frame;
        return nullptr;
    }
    // The version-2 impressions sent for one game.
    size_t impressionsOf(int game) const {
        size_t n = 0;
        for (const auto& url : sent("sendData/impression"))
            if (url.find("&id_campaign=10&") != std::string::npos && url.ends_with("&game_id=" + std::to_string(game))) ++n;
        return n;
    }
    // The event goes straight to the button with no hit test, so the result does not depend on
    // where the button lies or what covers it.
    void press(const char* button) {
        engine::PointerEvent down(engine::PointerEvent::MOUSE_DOWN, 0, 0);
        carousel().getChild<engine::DisplayObject>(button)->dispatchEvent(down);
    }
    // One step is one frame. The tests count 140 steps as 4.7 s, which is 30 a second, so the five
    // seconds of the carousel are about 150 steps.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) host.step();
    }

    std::shared_ptr<engine::Container> strip;
    std::vector<std::string> links;
    std::vector<std::string> events;
};

TEST_F(Banner, APlacedBannerAreaMeasuresItselfAndScalesTheIconsBox) {
    struct Case {
        double scaleX, scaleY;
        std::string type;
        double width, height, cx, cy, cw, ch, thumb;
    };
    start(bannerData(3));
    // The unscaled area is 780 x 300. At half scale each number halves: 20 becomes 10, 742 becomes
    // 371, 242 becomes 121. The last two cases are taller than wide, 300 x 780 and 150 x 390, so
    // the type turns to vertical and the box starts from 18, 28, 264 x 742 instead.
    for (Case c : {Case{1, 1, "horizontal", 780, 300, 20, 20, 742, 264, 242},
                   Case{0.5, 0.5, "horizontal", 390, 150, 10, 10, 371, 132, 121},
                   Case{300.0 / 780, 780.0 / 300, "vertical", 300, 780, 18, 28, 264, 742, 242},
                   Case{150.0 / 780, 390.0 / 300, "vertical", 150, 390, 9, 14, 132, 371, 121}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto screen = std::make_shared<engine::Container>();
        screen->setName("screenA");
        auto area = library->create<game::orvalo::Orvalo>("Orvalo");
        ASSERT_NE(area, nullptr);
        area->setScaleX(c.scaleX);
        area->setScaleY(c.scaleY);
        screen->addChild(area);
        // Joining the stage is what makes the area measure itself and ask for the strip; no show()
        // is called before the checks below. The name, position and scale must therefore be set
        // first.
        root->addChild(screen);
        const auto& p = banner().placement();
        EXPECT_EQ(p.type, c.type);
        EXPECT_NEAR(p.width, c.width, 1e-9);
        EXPECT_NEAR(p.height, c.height, 1e-9);
        // Compared exactly, unlike the width and height: the box may not carry the rounding error
        // that a scale such as 150.0 / 780 can leave behind.
        EXPECT_EQ(std::vector<double>({p.containerX, p.containerY, p.containerWidth, p.containerHeight, p.thumbSize}),
                  std::vector<double>({c.cx, c.cy, c.cw, c.ch, c.thumb}));
        EXPECT_EQ(p.host.lock(), area);
        // The measured size already contains the scale. Were it left on the area, the strip inside
        // would be scaled a second time.
        EXPECT_DOUBLE_EQ(area->scaleX(), 1);
        EXPECT_FALSE(area->getChild<engine::DisplayObject>("orvalo_btn")->visible());
        EXPECT_EQ(game::orvalo::Orvalo::getInstance(*screen), area);
        advance(200);
        EXPECT_TRUE(banner().shown());
        // Measured again with the strip inside it, it asks for the same box.
        area->show();
        EXPECT_NEAR(banner().placement().width, c.width, 1e-9);
        EXPECT_DOUBLE_EQ(banner().placement().containerHeight, c.ch);
        area->setVisible(false);
        EXPECT_TRUE(log.contains("[orvalo] set visible false"));
        root->removeChild(*screen);
        EXPECT_FALSE(banner().shown()) << "leaving the stage hides the strip";
        // The next placement shows what the campaign request brought.
        advance(100);
    }
}

TEST_F(Banner, VersionOnePutsThreeIconsOverTheBackground) {
    struct Case {
        std::string type;
        double thumb, size;
        std::vector<std::pair<double, double>> at;  // frames 0, 1, 2
    };
    // Without a size, or with one too big for three, the three share the width less 5 units.
    double t = (742 - 5) / 3.0, s = (742 - 3 * t) / 4, o = (742 - 3 * (t + s) + s) / 2, y = (264 - t) / 2;
    std::vector<std::pair<double, double>> shared = {{o, y}, {o + t + s, y}, {o + 2 * (t + s), y}};
    // With 242 the three icons leave 742 - 726 = 16 units, four gaps of 4, hence 4, 250 and 496,
    // and (264 - 242) / 2 = 11 across. A size of 400 would need 1200 units, so it falls back to
    // the shared size just as 0 does.
    for (Case c : {Case{"horizontal", 242, 242, {{4, 11}, {250, 11}, {496, 11}}},
                   Case{"vertical", 242, 242, {{11, 4}, {11, 250}, {11, 496}}}, Case{"horizontal", 0, t, shared},
                   Case{"horizontal", 400, t, shared}}) {
        SCOPED_TRACE(c.type + " " + std::to_string(c.thumb));
        start(bannerData(3), 1);
        // The server keeps its requests through all four passes, so the new report is checked
        // against the count before this show.
        size_t reported = sent("sendData/impression").size();
        showStrip(c.type, c.thumb);
        ASSERT_TRUE(banner().shown());
        auto hit = banner().hitArea();
        ASSERT_EQ(hit->numChildren(), 3);
        for (size_t i = 0; i < 3; ++i) {
            auto& frame = banner().currentFrames()[i];
            EXPECT_EQ(frame->parent(), hit.get());
            EXPECT_NEAR(frame->x(), c.at[i].first, 0.01) << i;
            EXPECT_NEAR(frame->y(), c.at[i].second, 0.01) << i;
            EXPECT_NEAR(frame->size(), c.size, 0.01);
            ASSERT_TRUE(frame->loaded());
        }
        bool vertical = c.type == "vertical";
        // The frame positions above are relative to this clip, which itself stands at the corner
        // of the icons box.
        EXPECT_DOUBLE_EQ(hit->x(), vertical ? 18 : 20);
        EXPECT_DOUBLE_EQ(hit->y(), vertical ? 28 : 20);
        auto* background = banner().background(!vertical);
        EXPECT_EQ(background->parent(), banner().container().get());
        EXPECT_TRUE(background->loaded());
        EXPECT_NEAR(background->width(), vertical ? 300 : 780, 1e-9) << "the picture fills the strip";
        EXPECT_NEAR(background->height(), vertical ? 780 : 300, 1e-9);
        EXPECT_EQ(banner().container()->getChildIndex(*background), 0) << "the icons are over the background";
        auto impressions = sent("sendData/impression");
        // Version 1 reports its three games in one request, with the ids joined by encoded commas,
        // where the version 2 carousel sends one request for each game.
        ASSERT_EQ(impressions.size(), reported + 1);
        EXPECT_NE(impressions.back().find("&id_campaigns=10_1%2C10_2%2C10_3&master_id=77"), std::string::npos);
    }
}

TEST_F(Banner, AnotherTypeShowsNothingAndSaysWhy) {
    // The box passed on is the ordinary horizontal one, so the type is the only thing that can
    // stop this show.
    start(bannerData(3), 1);
    showStrip("diagonal");
    EXPECT_FALSE(banner().shown());
    EXPECT_EQ(strip->numChildren(), 0);
    EXPECT_TRUE(log.contains(BannerStrip::TYPE_ERROR));
    EXPECT_TRUE(sent("sendData/impression").empty()) << "nothing shown, nothing reported";
}

TEST_F(Banner, TheCarouselChangesEveryFiveSecondsAndReportsEachGameOncePerBuild) {
    start(bannerData(5));
    showStrip();
    ASSERT_TRUE(banner().carousel());
    EXPECT_EQ(carousel().parent(), banner().container().get());
    EXPECT_EQ(name(), "BANNER GAME 1");
    ASSERT_TRUE(shownIcon());
    EXPECT_EQ(shownIcon()->game_id(), "1");
    // The thumb size of 242 passed to show() is not the icon's size here; the carousel has its
    // own, in its own unscaled units.
    EXPECT_DOUBLE_EQ(shownIcon()->size(), 140);
    ticks(140);  // 4.7 s
    EXPECT_EQ(banner().index(), 0);
    ticks(12);   // past 5 s
    EXPECT_EQ(banner().index(), 1);
    EXPECT_EQ(name(), "BANNER GAME 2");
    // Each lot of 152 steps is a little over five seconds, so three of them bring three changes,
    // from index 1 to 4, with the surplus steps too few to cause a fourth.
    ticks(152 * 3);
    EXPECT_EQ(banner().index(), 4);
    EXPECT_EQ(name(), "BANNER GAME 5");
    EXPECT_FALSE(shownIcon()) << "games past the first three show their name only";
    // By now 1520 steps have gone by, a little over ten changes, and ten changes over five games
    // end at index 0 again.
    ticks(152 * 6);  // round again, past the start
    EXPECT_EQ(banner().index(), 0);
    settle();
    // Two full rounds have shown the first game three times and the others twice, yet each has one
    // impression, so repeats within one build must not be sent.
    for (int game = 1; game <= 5; ++game) EXPECT_EQ(impressionsOf(game), 1u) << game;

    // A new show builds the carousel again: the games are reported again, once.
    showStrip();
    settle();
    EXPECT_EQ(banner().index(), 0);
    // The first game is on view as soon as the carousel is rebuilt, so it counts again. The second
    // has not had its turn yet and stays at one.
    EXPECT_EQ(impressionsOf(1), 2u);
    EXPECT_EQ(impressionsOf(2), 1u);
}

TEST_F(Banner, TheButtonsTurnAtOnceAndHoldTheChangeForFiveSeconds) {
    start(bannerData(5));
    showStrip();
    press("btnLeft");
    EXPECT_EQ(banner().index(), 4) << "left from the first wraps to the last";
    // The first press wraps from 4 back to 0 and the second goes on to 1.
    press("btnRight");
    press("btnRight");
    EXPECT_EQ(banner().index(), 1);
    EXPECT_EQ(shownIcon()->game_id(), "2");
    // A press first holds the carousel for five seconds, and then a full five-second turn follows.
    // So 152 and even 292 steps change nothing, and the change comes by step 304.
    ticks(152);  // the pause
    EXPECT_EQ(banner().index(), 1);
    ticks(140);
    EXPECT_EQ(banner().index(), 1);
    ticks(12);
    EXPECT_EQ(banner().index(), 2);
}

TEST_F(Banner, TheCarouselIsSizedByTheIconsBoxAndAlignedAsTheServiceSays) {
    struct Case {
        std::string type;
        int align;
        double x, y, scale;
    };
    // The carousel is 290 x 240 in its own units. Lying, it is fitted to the box height and
    // enlarged by 15 percent: 303.6 / 240 = 1.265. Standing, it is fitted to the box width: 264 /
    // 290, about 0.91.
    double hs = 264 * 1.15 / 240, vs = 264.0 / 290;
    // The carousel's origin is the middle of its top edge. Aligned left, it therefore stands half
    // its width in, 145 * 1.265 = 183.4, and aligned right the same distance from 780. In the
    // vertical strip the alignment moves y instead, from 0 through the middle to 780 less the
    // scaled height of 240.
    for (Case c : {Case{"horizontal", -1, 145 * hs, 0, hs}, Case{"horizontal", 0, 390, 0, hs},
                   Case{"horizontal", 1, 780 - 145 * hs, 0, hs}, Case{"vertical", -1, 150, 0, vs},
                   Case{"vertical", 0, 150, 390 - 120 * vs, vs}, Case{"vertical", 1, 150, 780 - 240 * vs, vs}}) {
        SCOPED_TRACE(c.type + " " + std::to_string(c.align));
        // Done by hand because start() has no parameter for banner_align. The steps keep the same
        // order.
        answer("getAuth/index", auth(json{{"total", 0}, {"games", json::array()}},
                                     {{"banners", bannerData(3)}, {"banner_align", c.align}}));
        startRun();
        strip = std::make_shared<engine::Container>();
        root->addChild(strip);
        startClient(allowed());
        settle();
        showStrip(c.type);
        ASSERT_TRUE(banner().carousel());
        EXPECT_NEAR(carousel().x(), c.x, 1e-9);
        EXPECT_NEAR(carousel().y(), c.y, 1e-9);
        EXPECT_NEAR(carousel().scaleX(), c.scale, 1e-9);
        EXPECT_NEAR(carousel().scaleY(), c.scale, 1e-9);
    }
}

TEST_F(Banner, TheArrowsAreBigEnoughForSmallFingersInTheLeavePanel) {
    start(bannerData(3));
    // The leave panel's placement in a 1216 x 729 dialog.
    double w = 1216.0 / 800, h = 729.0 / 480, a = 386.0 / 780, b = 148.0 / 300;
    OrValo::show("horizontal", 206 * w, 300 * h, 386 * w, 148 * h, *strip, 20 * a * w, 20 * b * h, 742 * a * w, 264 * b * h,
                 242 * a * w);
    advance(200);
    for (const char* name : {"btnLeft", "btnRight"}) {
        // Measured in stage coordinates, so the carousel's own scale counts and the 80 units are
        // what a finger really gets.
        auto box = carousel().getChild<engine::DisplayObject>(name)->getBounds(&host.stage());
        EXPECT_GE(box.width, 80) << name;
        EXPECT_GE(box.height, 80) << name;
    }
    auto card = carousel().getBounds(&host.stage());
    // The area ends at 448 * h, about 680. The 15 percent enlargement lets the carousel reach a
    // few units below that, to about 683 by its height of 240, so the limit has some room.
    EXPECT_LE(card.bottom(), (300 + 148) * h + 20) << "the carousel stays in the panel's tray";
}

TEST_F(Banner, TheCarouselWaitsWhileTheGameIsInTheBackground) {
    start(bannerData(3));
    showStrip();
    host.deactivate();
    // That is well over five seconds, enough for a change if the carousel were still counting.
    ticks(200);
    EXPECT_EQ(banner().index(), 0);
    host.activate();
    ticks(160);
    EXPECT_EQ(banner().index(), 1);
}

TEST_F(Banner, HideTakesTheStripAwayAndAPendingShowWithIt) {
    start(bannerData(3));
    showStrip();
    ASSERT_TRUE(banner().shown());
    // This copies the list. Hiding empties the strip's own one, and the copy is needed to see that
    // the frames have lost their parent.
    auto frames = banner().currentFrames();
    // The result is false although a strip was taken away, so it must not be read as a sign of
    // failure.
    EXPECT_FALSE(OrValo::hide());
    EXPECT_FALSE(banner().shown());
    EXPECT_EQ(strip->numChildren(), 0);
    EXPECT_TRUE(banner().current().is_null());
    EXPECT_TRUE(banner().currentFrames().empty());
    for (auto& frame : frames) EXPECT_EQ(frame->parent(), nullptr);
    EXPECT_EQ(banner().index(), 0);
    ticks(200);
    EXPECT_EQ(banner().index(), 0) << "a hidden carousel stands still";

    // Hidden before its 100 ms were up: nothing appears.
    OrValo::show("horizontal", 0, 0, 780, 300, *strip, 20, 20, 742, 264, 242);
    // No time passes between the two calls, so the show is still pending and hide() has to cancel
    // it. The wait below is three times the delay.
    OrValo::hide();
    advance(300);
    EXPECT_FALSE(banner().shown());
    EXPECT_EQ(strip->numChildren(), 0);
}

TEST_F(Banner, ShowingTheStripAgainClosesTheMoreGamesPanel) {
    start(bannerData(3), 2, gamesList(3));
    showStrip();
    OrValo::showMoreGamesApp(*root);
    ASSERT_TRUE(OrValo::moreGames()->isOpen());
    // The show itself closes the panel and tells the game so once; nothing else here asks for the
    // panel to close.
    showStrip();
    EXPECT_FALSE(OrValo::moreGames()->isOpen());
    EXPECT_EQ(events, (std::vector<std::string>{OrValo::MOREAPPS_DISMISSED}));
    EXPECT_TRUE(banner().shown());
}

TEST_F(Banner, ATappedIconReportsTheClickAndOpensItsStore) {
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        links.clear();
        start(bannerData(3), version);
        // Requests from the former pass and from this start are already recorded, so the click is
        // looked for from this position on.
        size_t before = server.received().size();
        events.clear();
        showStrip();
        // Version 1 shows three icons at once, so the second is tapped to prove that the right
        // game is reported. In version 2 just the first game's icon is on view.
        auto& frame = version == 1 ? banner().currentFrames()[1] : banner().currentFrames()[0];
        // The size is in the frame's own units, and the strip may scale the frame, so its centre
        // has to be converted before the tap.
        auto centre = frame->localToGlobal({frame->size() / 2, frame->size() / 2});
        host.tap(centre.x, centre.y);
        settle();
        EXPECT_EQ(events, (std::vector<std::string>{OrValo::BANNER_CLICKED}));
        int game = version == 1 ? 2 : 1;
        EXPECT_EQ(links, (std::vector<std::string>{"market://details?id=banner" + std::to_string(game)}));
        std::vector<LoopbackServer::Request> posts;
        auto received = server.received();
        for (size_t i = before; i < received.size(); ++i)
            if (received[i].method == "POST") posts.push_back(received[i]);
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(routeOf(posts[0].target), "sendData/click");
        for (std::string field : {"id_game=" + std::to_string(game), std::string("device_id=ad-id-1"),
                                  std::string("creative_id=10"), std::string("master_id=77")})
            EXPECT_NE(posts[0].body.find(field), std::string::npos) << field << " in " << posts[0].body;
    }
}

// With the grown-up gate on, a tapped icon tells the game nothing, reports nothing and opens
// nothing until the right answer; a closed gate leaves it so.
TEST_F(Banner, ATappedIconWaitsForTheGrownUpGate) {
    start(bannerData(3), 2);
    game::privacy::PrivacySettings::INS().parentalGate = true;
    showStrip();
    auto tapIcon = [this] {
        auto& frame = banner().currentFrames()[0];
        auto centre = frame->localToGlobal({frame->size() / 2, frame->size() / 2});
        host.tap(centre.x, centre.y);
        settle();
    };
    // Counts over the whole run; the loop below compares two counts to find the clicks of one
    // pass.
    auto clicks = [this] {
        size_t n = 0;
        for (const auto& r : server.received()) n += r.method == "POST" && routeOf(r.target) == "sendData/click";
        return n;
    };
    auto tapGate = [this](const std::string& path) {
        auto button = OrValo::parentalGate()->clip()->getChildByPath(path);
        // A failed assertion leaves this lambda only, and the test goes on after the call.
        ASSERT_TRUE(button);
        auto box = button->getBounds(nullptr);
        host.tap(box.x + box.width / 2, box.y + box.height / 2);
        settle();
    };
    // Both passes use the same started client. The closed gate comes first, so a link it had kept
    // waiting would show up in the second pass as an extra click or link.
    for (bool right : {false, true}) {
        SCOPED_TRACE(right);
        events.clear();
        links.clear();
        size_t before = clicks();
        tapIcon();
        ASSERT_NE(OrValo::parentalGate(), nullptr);
        ASSERT_TRUE(OrValo::parentalGate()->isOpen());
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(links.empty());
        if (!right) {
            tapGate("btnClose");
        } else {
            auto& gate = *OrValo::parentalGate();
            // The right button is found by comparing each answer's text with the result the gate
            // holds, so the test works for any task the gate sets.
            for (int i = 0; i < game::orvalo::ParentalGate::BUTTONS; ++i)
                if (gate.answers()[size_t(i)] == std::to_string(gate.result())) tapGate("task.b" + std::to_string(i));
        }
        EXPECT_FALSE(OrValo::parentalGate()->isOpen());
        EXPECT_EQ(events, right ? std::vector<std::string>{OrValo::BANNER_CLICKED} : std::vector<std::string>{});
        EXPECT_EQ(links, right ? std::vector<std::string>{"market://details?id=banner1"} : std::vector<std::string>{});
        EXPECT_EQ(clicks() - before, right ? 1u : 0u);
    }
}

TEST_F(Banner, BadBannerDataKeepsTheStripClean) {
    struct Case {
        const char* what;
        json banners;
        bool shown;
        size_t frames;
    };
    json broken = bannerData(3);
    broken["games"][1]["icon"] = "broken.png";
    broken["games"][2]["icon"] = "missing.png";
    json noIcon = bannerData(2);
    noIcon["games"][0].erase("icon");
    // The inner list becomes a JSON array because its items are not name and value pairs. The
    // total of 3 fits its length, so just the kind of the items is wrong.
    json notObjects = {{"total", 3}, {"games", {"x", 4, nullptr}}};
    // The smaller of total and list length decides: 2 of 5 and 9 over 2 both give two frames. A
    // game whose icon is broken, missing or not named keeps its frame, while entries that are not
    // records give none.
    for (const Case& c : {Case{"no games", bannerData(0), false, 0}, Case{"one game", bannerData(1), true, 1},
                          Case{"total below the list", bannerData(5, 2), true, 2},
                          Case{"total above the list", bannerData(2, 9), true, 2},
                          Case{"broken and missing icons", broken, true, 3}, Case{"a game without an icon", noIcon, true, 2},
                          Case{"games that are not records", notObjects, false, 0},
                          Case{"no banner part", json(), false, 0}}) {
        SCOPED_TRACE(c.what);
        // Cleared before the start, since icon errors are logged while the client starts and
        // messages of the former case would satisfy the checks.
        log.clear();
        start(c.banners);
        // Each broken icon says so once; the strip shows the rest.
        if (c.banners == broken) EXPECT_TRUE(log.contains("[OrValo] Error: "));
        showStrip();
        // Long enough for one change, so the strip also has to cope with the second record, or
        // with a single game following itself.
        ticks(160);
        EXPECT_EQ(banner().shown(), c.shown);
        EXPECT_EQ(banner().currentFrames().size(), c.frames);
        if (!c.shown) EXPECT_TRUE(log.contains("no banner data with games yet"));
        if (c.shown) {
            EXPECT_FALSE(name().empty());
            press("btnRight");
            press("btnRight");
        }
    }
}

TEST_F(Banner, ALongOrMarkedUpNameIsShownAsPlainTextOnOneLine) {
    json odd = bannerData(2);
    odd["games"][0]["name"] = std::string(200, 'w');
    odd["games"][1]["name"] = "<b>Bold</b> & <font color=\"#ff0000\">co</font>";
    start(odd);
    showStrip();
    auto txt = carousel().getChild<engine::TextField>("txt");
    // All 200 letters are kept, in capitals. A long name is made smaller and is not cut.
    EXPECT_EQ(txt->text(), std::string(200, 'W'));
    EXPECT_LE(txt->textWidth(), txt->width()) << "shrunk to fit its field";
    EXPECT_EQ(txt->numLines(), 1);
    // The same text field is filled again on a change, so the pointer taken above still shows the
    // current name.
    press("btnRight");
    EXPECT_EQ(txt->text(), "<B>BOLD</B> & <FONT COLOR=\"#FF0000\">CO</FONT>");
    EXPECT_EQ(txt->numLines(), 1);
}

TEST_F(Banner, ABrokenIconLeavesItsPlaceholderAndLogsOnce) {
    json broken = bannerData(3);
    broken["games"][0]["icon"] = "broken.png";
    log.clear();
    start(broken);
    size_t errors = 0;
    for (const auto& line : log.lines())
        if (line.find("[OrValo] Error: ") != std::string::npos) ++errors;
    // The banners arrive in both the authentication and the campaign answer, yet the failed
    // picture may be logged once only.
    EXPECT_EQ(errors, 1u);
    showStrip();
    auto icon = shownIcon();
    ASSERT_TRUE(icon);
    // A failed icon differs from a game without one: the frame is there and in place, with its
    // placeholder still visible.
    EXPECT_FALSE(icon->loaded());
    EXPECT_TRUE(icon->holder()->getChild<engine::DisplayObject>("skeleton")->visible());
}

TEST_F(Banner, AnOfflineRunShowsNothingAndSaysSoOnce) {
    startRun();
    strip = std::make_shared<engine::Container>();
    root->addChild(strip);
    // The address must be set after startRun() and before startClient(), which sends the first
    // request. Nothing is expected to listen on that port, so requests fail at once.
    game::orvalo::OrValo::configure("http://127.0.0.1:1/promo/", library.get());
    startClient(allowed());
    settle();
    // Messages from the failed start are dropped, so the count below covers the show alone.
    log.clear();
    showStrip();
    settle();
    EXPECT_FALSE(banner().shown());
    EXPECT_EQ(strip->numChildren(), 0);
    size_t lines = 0;
    for (const auto& line : log.lines())
        if (line.find("banner") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);
}

}  // namespace
