#include "game/GameFixture.h"
#include "game/data/Hand.h"
#include "game/utils/Cursor.h"

#include <cairo.h>

#include "engine/ext/SimulatedAdvertising.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Renderer.h"
#include "game/app/AdMobAsV3.h"
#include "game/ui/screens/Passage.h"
#include "game/ui/screens/UITransitionPage.h"
#include "game/utils/SoundPlayControl.h"

using game::AdMobAsV3;

// The real game through to the start screen on a device whose simulated AdMob follows `profile`:
// the start screen's play button and the badge tap after the hand-care stage with their adverts.
class AdvertPassage : public GameFixture {
protected:
    explicit AdvertPassage(nlohmann::json profile = nlohmann::json::object()) : profile_(std::move(profile)) {}

    void adjustClasses() override {
        sim = engine::SimulatedAdvertising::create(profile_, host.runtime(), 1280, 768);
        platform.services().extensions().provide<engine::Advertising>(sim);
        game::RootScene::configure({"ca-app-pub-0000000000000001/0000000001", "", {},
                                    [this](const std::string& name) { return library->create<engine::Clip>(name); }});
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(startGame());
    }
    void TearDown() override {
        GameFixture::TearDown();
        game::RootScene::configure({});
    }

    void tapObject(const std::string& path) {
        auto o = root->getChildByPath(path);
        ASSERT_NE(o, nullptr) << path;
        auto c = o->getBounds(&host.stage()).center();
        host.tap(c.x, c.y);
    }
    void pressPlay() {
        host.step(70);  // the play button slides in
        tapObject("startPage.playBtn");
    }
    // "play BGM" lines of the sound trace after tick `from`.
    int musicStartsSince(long long from) const {
        int n = 0;
        for (auto& s : traced("sound"))
            if (s["frame"] >= from && s["action"] == "play" && s["id"] == "BGM") ++n;
        return n;
    }
    bool blackOverStage() const {
        auto& stage = const_cast<engine::TestHost&>(host).stage();
        for (int i = 0; i < stage.numChildren(); ++i) {
            auto s = std::dynamic_pointer_cast<engine::Shape>(stage.getChildAt(i));
            if (s && s->width() == 1280 && s->height() == 768) return true;
        }
        return false;
    }

    std::shared_ptr<engine::SimulatedAdvertising> sim;

private:
    nlohmann::json profile_;
};

TEST_F(AdvertPassage, PlayShowsTheAdvertWithTheSoundOffThenGoesOnToHandCare) {
    ASSERT_TRUE(root->adMob->isSupported());
    ASSERT_NE(root->rateBox, nullptr);  // the rating prompt exists where adverts do
    pressPlay();
    EXPECT_EQ(root->preloaderActive, 1);
    EXPECT_EQ(game::SoundPlayControl::music(), "");
    EXPECT_NE(root->adMob->hasEventListener(AdMobAsV3::FAILED_LOAD), false);
    host.step(91);
    ASSERT_TRUE(sim->advertUp());
    EXPECT_EQ(root->currentLabel(), "start");
    host.step(150);
    long long closed = host.runtime().frame();
    ASSERT_EQ(sim->close(), "");
    host.step();
    EXPECT_EQ(root->currentLabel(), "game2");
    EXPECT_EQ(root->preloaderActive, 0);
    EXPECT_EQ(musicStartsSince(closed), 1);
    EXPECT_FALSE(root->adMob->hasEventListener(AdMobAsV3::SCREEN_DISMISSED));
    EXPECT_TRUE(blackOverStage());
    host.step(70);
    EXPECT_FALSE(blackOverStage());
}

TEST_F(AdvertPassage, TheBadgeTapAfterHandCareShowsAnAdvertWhileTheCurtainLeaves) {
    pressPlay();
    host.step(241);
    ASSERT_EQ(sim->close(), "");
    host.step(80);
    game::Passage::curtain(2, 2, "game3");
    for (int i = 0; i < 120 && root->currentLabel() != "game3"; ++i) host.step();
    host.step(75);
    tapObject("transMc.ba2");
    EXPECT_EQ(root->preloaderActive, 1);
    EXPECT_EQ(game::SoundPlayControl::music(), "");
    host.step(92);
    ASSERT_TRUE(sim->advertUp());
    EXPECT_EQ(root->currentLabel(), "game3");  // the curtain's advert changes no label
    host.step(150);
    long long closed = host.runtime().frame();
    ASSERT_EQ(sim->close(), "");
    host.step();
    EXPECT_EQ(root->preloaderActive, 0);
    EXPECT_EQ(musicStartsSince(closed), 1);
    EXPECT_EQ(root->currentLabel(), "game3");
}

// The cover an advert opens with, and the curtain between the stages, fill the screen on the
// frame of a tap: their art, made then, cost that frame tens of milliseconds. It is made on the
// worker while the preloader runs and kept made, whatever the screens in between drew.
TEST_F(AdvertPassage, TheCoverAndTheCurtainAreDrawnFromArtKeptMade) {
    host.step(70);  // the play button slides in
    auto& cache = host.stage().artCache();
    cache.finishWarming();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 768);
    auto frame = [&] {
        cache.beginFrame(host.now());
        cairo_t* cr = cairo_create(surface);
        engine::Renderer::render(cr, host.stage());
        cairo_destroy(cr);
    };
    host.step(40);
    for (int i = 0; i < 3; ++i) frame();
    cache.setMaxPixels(0);  // all but what was drawn in the last second goes
    size_t before = cache.rasterisations();
    auto play = root->getChildByPath("startPage.playBtn")->getBounds(&host.stage()).center();
    host.down(play.x, play.y);
    host.step();
    host.up(play.x, play.y);
    host.step();
    ASSERT_NE(host.stage().getChildByName(AdMobAsV3::LOADING_NAME), nullptr) << "the cover is up";
    for (int i = 0; i < 3; ++i) {
        frame();
        host.step();
    }
    EXPECT_EQ(cache.rasterisations() - before, 0u) << "the cover";

    host.step(241);
    ASSERT_EQ(sim->close(), "");
    host.step(80);
    for (int i = 0; i < 3; ++i) frame();
    cache.setMaxPixels(0);
    auto curtain = root->getChild<game::UITransitionPage>("transMc");
    ASSERT_NE(curtain, nullptr);
    before = cache.rasterisations();
    game::Passage::curtain(2, 2, "game3");
    for (int i = 0; i < 20; ++i) {
        host.step();
        frame();
    }
    ASSERT_EQ(root->currentLabel(), "game2") << "the curtain is still coming down";
    ASSERT_GT(curtain->y(), game::UITransitionPage::START_Y + 100) << "and on the screen";
    EXPECT_EQ(cache.rasterisations() - before, 0u) << "the curtain";
    cairo_surface_destroy(surface);
}

class AdvertPassageNoFill : public AdvertPassage {
protected:
    AdvertPassageNoFill() : AdvertPassage({{"fill", false}}) {}
};

TEST_F(AdvertPassageNoFill, PlayGoesOnWhenTheCoverEndsWithoutAnAdvert) {
    pressPlay();
    long long pressed = host.runtime().frame();
    host.step(86);  // the cover counts from the press: 90 ticks in all
    EXPECT_EQ(root->currentLabel(), "start");
    EXPECT_EQ(root->preloaderActive, 1);
    host.step(3);
    EXPECT_EQ(root->currentLabel(), "game2");
    EXPECT_EQ(root->preloaderActive, 0);
    EXPECT_FALSE(sim->advertUp());
    EXPECT_EQ(musicStartsSince(pressed), 1);
}

class NoAdverts : public AdvertPassage {
protected:
    NoAdverts() : AdvertPassage({{"supported", false}}) {}
};

TEST_F(NoAdverts, PlayGoesStraightOnWithNoListenerAndNoFlag) {
    EXPECT_FALSE(root->adMob->isSupported());
    EXPECT_EQ(root->rateBox, nullptr);
    pressPlay();
    EXPECT_EQ(root->currentLabel(), "game2");
    EXPECT_EQ(root->preloaderActive, 0);
    EXPECT_FALSE(root->adMob->hasEventListener(AdMobAsV3::FAILED_LOAD));
    EXPECT_FALSE(root->adMob->hasEventListener(AdMobAsV3::SCREEN_DISMISSED));
}
