/*
 * Puts the real game on its hand-care screen and gives tests the means to press, rub and listen
 * there. SetUp has to finish first, since the other helpers work on the screen it finds. Labels
 * collect in a list through a listener, which rubUntilReported watches to know when a step has
 * ended.
 */
#include "CareStage.h"

#include <algorithm>

#include "engine/library/ClassRegistry.h"
#include "game/events/StepCompleteEvent.h"
#include "game/ui/care/UIGame1_Cagan.h"
#include "game/ui/care/UIGame1_Quhui.h"
#include "game/ui/care/UIGame1_Shoumo.h"
#include "game/ui/care/UIGame1_Shuangfushui.h"
#include "game/ui/widgets/ProgressBar.h"

void CareStage::adjustClasses() {
    // The tool steps are left out: their labels are sent by hand, so these tests see this half alone.
    for (const char* tool : {"UIGame1_Quba", "UIGame1_Zhijia", "UIGame1_Spa"}) engine::ClassRegistry::remove(tool);
}

void CareStage::SetUp() {
    ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(startGame());
    root->showScreen("game2");
    host.step();
    screen = root->getChild<game::UIGamePage1>("gamePage1");
    ASSERT_NE(screen, nullptr) << "the game2 screen is not a UIGamePage1";
    screen->addEventListener(game::StepCompleteEvent::COMPLETE, [this](engine::Event& e) {
        labels.push_back(static_cast<game::StepCompleteEvent&>(e).label);
    });
    // Drops what the start wrote, so soundLog begins with the test's own actions.
    lines.clear();
}

std::shared_ptr<engine::DisplayObject> CareStage::child(const std::string& path) const {
    return screen->getChildByPath(path);
}

std::shared_ptr<engine::Clip> CareStage::clip(const std::string& path) const {
    return std::dynamic_pointer_cast<engine::Clip>(child(path));
}

void CareStage::tapChild(const std::string& path) {
    auto o = child(path);
    ASSERT_NE(o, nullptr) << "no " << path;
    auto c = o->getBounds(&host.stage()).center();
    host.tap(c.x, c.y);
}

void CareStage::report(const std::string& label) {
    game::StepCompleteEvent done(label);
    screen->dispatchEvent(done);
}

// A missing layer gives -1 just as a sweep without a report does.
int CareStage::rubUntilReported(const std::string& path, int maxChecks) {
    auto layer = child(path);
    if (!layer) return -1;
    engine::Rectangle b = layer->getBounds(&host.stage());
    size_t heard = labels.size();
    // Rows 50 apart, 40 units a tick: erase lines of width 80 and draw circles of radius 80
    // leave no gap.
    std::vector<engine::Point> path_;
    bool right = true;
    // Runs one row below the layer and up to 40 units past its side, so the edges are rubbed too.
    // A width of 400 gives 12 points a row, at 0 to 440.
    for (double y = b.y; y <= b.bottom() + 50; y += 50, right = !right)
        for (double t = 0; t <= b.width + 40; t += 40) path_.push_back({right ? b.x + t : b.right() - t, y});
    // The 40 spare ticks leave room for a label sent some time after its measurement: four checks
    // allow 4 * 114 + 40 = 496 ticks. The path starts over when it runs out.
    for (int tick = 1; tick <= maxChecks * kTicksPerCheck + 40; ++tick) {
        engine::Point p = path_[size_t(tick) % path_.size()];
        host.move(p.x, p.y);
        host.step();
        if (labels.size() > heard) return tick;
    }
    return -1;
}

std::vector<std::string> CareStage::soundLog() const {
    std::vector<std::string> log;
    for (auto& l : lines)
        if (l["kind"] == "sound") log.push_back(std::string(l["action"]) + " " + std::string(l["id"]));
    return log;
}
