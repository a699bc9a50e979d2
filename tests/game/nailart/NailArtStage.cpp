/*
 * Gives the nail art tests their opened page and the gestures of a player. SetUp starts the game,
 * shows game3 and keeps the page and the hand; the other methods find parts by path and act on
 * them through pointer input. The larger gestures are built from the smaller: placeDecoration
 * opens a panel and then drags. The host is stepped after each pointer action, so the game handles
 * one before the next arrives.
 */
#include "NailArtStage.h"

#include "game/data/Hand.h"

void NailArtStage::SetUp() {
    // A fatal assertion only leaves the function it stands in, so the macro is needed to stop here
    // as well.
    ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(startGame());
    root->showScreen("game3");
    host.step();
    page = root->getChild<game::UIGamePage2>("gamePage2");
    ASSERT_NE(page, nullptr) << "the game3 screen is not a UIGamePage2";
    hand = root->getChild<engine::Clip>("handMc");
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(toolBar(), nullptr);
    lines.clear();
}

std::shared_ptr<engine::Clip> NailArtStage::clip(const std::string& path) const {
    return std::dynamic_pointer_cast<engine::Clip>(child(path));
}

std::shared_ptr<engine::Clip> NailArtStage::nail(int i) const {
    return std::dynamic_pointer_cast<engine::Clip>(handPart("zjMc.z" + std::to_string(i)));
}

std::shared_ptr<engine::Clip> NailArtStage::paint(int i) const {
    return std::dynamic_pointer_cast<engine::Clip>(handPart("zjMc.z" + std::to_string(i) + ".t.t1"));
}

nlohmann::json& NailArtStage::record() const { return game::Hand::getInstance().handObj; }

engine::Point NailArtStage::centre(const engine::DisplayObject& o) const {
    // The cast only serves to name the stage as the coordinate space in a const method.
    return o.getBounds(&const_cast<engine::TestHost&>(host).stage()).center();
}

engine::Point NailArtStage::centreOf(const std::string& pagePath) const {
    auto o = child(pagePath);
    // A missing part records a failure and gives the point 0, 0, so the test runs on to its other
    // checks.
    EXPECT_NE(o, nullptr) << "no " << pagePath << " on the screen";
    return o ? centre(*o) : engine::Point{};
}

engine::Point NailArtStage::palm(bool right) const {
    // Between the thumb and the little finger, above the wrist; the hands mirror about x -315.
    return hand->localToGlobal({right ? -160.0 : -470.0, -80});
}

void NailArtStage::drag(engine::Point from, engine::Point to, int steps) {
    host.down(from.x, from.y);
    host.step();
    // The last move lands on the target before the release. From 0, 0 to 80, 40 in four steps it
    // passes 20, 10, then 40, 20 and 60, 30.
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps;
        host.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        host.step();
    }
    host.up(to.x, to.y);
    host.step();
}

void NailArtStage::enterNail(int i) {
    // Leaving the hand first makes the next move a real entry, even if the pointer already lay
    // over the nail.
    host.move(kOffHand.x, kOffHand.y);
    host.step();
    auto p = centre(*nail(i));
    host.move(p.x, p.y);
    host.step();
}

void NailArtStage::showPanel(int frame) {
    // The button is pressed until the wanted panel shows, five times at most, so a frame that
    // never comes ends in a failure and not in an endless loop.
    for (int i = 0; i < 5 && clip("bsMc")->currentFrame() != frame; ++i) tapChild("selectBtn");
    ASSERT_EQ(clip("bsMc")->currentFrame(), frame);
}

void NailArtStage::takeDesign(int d) {
    // Each panel holds 20 designs, from frame 2 on: 20 gives 2 + 19 / 20 = 2 and 21 gives 3.
    showPanel(2 + (d - 1) / 20);
    tapChild("bsMc.designs.g_2_" + std::to_string(d));
}

void NailArtStage::zoomTo(double barX) {
    auto bar = child("pBar");
    // barX is measured in the bar's own coordinates and taken to the stage for the drag.
    drag(centreOf("pBar.slideMc"), bar->localToGlobal({barX, 0}));
}

std::shared_ptr<engine::DisplayObject> NailArtStage::placeDecoration(int n, engine::Point at) {
    showPanel(5);
    int before = icons().numChildren();
    drag(centreOf("bsMc.decorations.g_3_" + std::to_string(n)), at);
    // Anything but exactly one new icon counts as not placed and gives null. The new one is the
    // last child.
    if (icons().numChildren() != before + 1) return nullptr;
    return icons().getChildAt(icons().numChildren() - 1);
}

std::vector<std::string> NailArtStage::soundLog(size_t from) const {
    std::vector<std::string> log;
    auto sounds = traced("sound");
    for (size_t i = from; i < sounds.size(); ++i) {
        auto& l = sounds[i];
        // An empty id is written as "-", so a line reads "play GoodSound on games" or has the dash
        // in the place of the name.
        std::string id = l["id"];
        log.push_back(std::string(l["action"]) + " " + (id.empty() ? "-" : id) + " on " + std::string(l["channel"]));
    }
    return log;
}
