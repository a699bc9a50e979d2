#include "game/ui/screens/UIGamePage1.h"

#include <map>

#include "engine/display/Filter.h"
#include "engine/motion/Tween.h"
#include "engine/util/Log.h"
#include "game/app/GameEntry.h"
#include "game/app/Platform.h"
#include "game/events/StepCompleteEvent.h"
#include "game/ui/care/CoverageStep.h"
#include "game/ui/care/UIGame1_Quba.h"
#include "game/ui/care/UIGame1_Spa.h"
#include "game/ui/care/UIGame1_Zhijia.h"
#include "game/ui/screens/Passage.h"
#include "game/ui/widgets/Celebration.h"
#include "game/ui/widgets/IdleNudge.h"
#include "game/utils/SoundPlayControl.h"

namespace game {

namespace {

constexpr int kEndOfStage = 0;
constexpr int kNotInTable = -1;
// The last care step: while it is played the nail-art screen's art is made ahead.
constexpr int kLastStep = 12;
constexpr int kSpaStep = 8;

// What each step's button starts: a rubbing step (the clip and how it rubs), or a step of its own.
struct Step {
    const char* clip;
    const char* coverage = nullptr;  // "draw" or "erase" for a rubbing step
};
const std::map<int, Step> kSteps = {
    {1, {"quhui", "draw"}}, {2, {"quhui", "erase"}}, {3, {"cagan", "erase"}}, {4, {"quba"}},
    {5, {"zhijia"}},        {6, {"zhijia"}},         {7, {"zhijia"}},         {kSpaStep, {"spa"}},
    {9, {"cagan1", "erase"}}, {10, {"shoumo", "draw"}}, {11, {"shoumo", "erase"}}, {kLastStep, {"shuangfushui", "draw"}}};

const engine::GlowFilter kMenuGlow{0xFFFF00, 1, 6, 6, 10, 1};
constexpr double kMenuEnlarge = 1.08;
// The middle of the left palm in the stage hand's coordinates, where the idle nudge shows rubbing.
constexpr engine::Point kPalm{-180, 20};

}  // namespace

void UIGamePage1::initialize() {
    addEventListener(engine::Event::ADDED_TO_STAGE, this, &UIGamePage1::onAdded);
}

std::shared_ptr<engine::DisplayObject> UIGamePage1::tool(int n) const {
    return getChildByName("tool" + std::to_string(n));
}

std::shared_ptr<engine::Clip> UIGamePage1::activity(const std::string& name) const {
    auto hand = handMc();
    return hand ? hand->getChild<engine::Clip>(name) : nullptr;
}

void UIGamePage1::onAdded(engine::Event& e) {
    if (e.target() != this) return;
    removeEventListener(engine::Event::ADDED_TO_STAGE, this, &UIGamePage1::onAdded);
    // The art is laid out about the home point, where the zoom comes back to.
    setPosition(HOME_X, HOME_Y);
    setScale(HOME_SCALE);
    if (auto bar = tsMc()) bar->finish();
    showMenu(1);
    wireMenu();
    addEventListener(StepCompleteEvent::COMPLETE, this, &UIGamePage1::onStepComplete);
    restClipper();
    if (auto nudge = getChild<IdleNudge>("nudge")) nudge->watch([this] { return nudgeTarget(); });
}

void UIGamePage1::restClipper() {
    // The clipper's jaws rest open on frame 1; a snap played from frame 2 comes back there.
    auto jaws = std::dynamic_pointer_cast<engine::Clip>(getChildByPath("tool5.t"));
    if (!jaws) return;
    std::weak_ptr<engine::Clip> weak = jaws;
    jaws->addFrameScript(1, [weak] {
        if (auto j = weak.lock()) j->stop();
    });
    jaws->gotoAndStop(1);
}

void UIGamePage1::wireMenu() {
    auto menu = bsMc();
    if (!menu) return;
    menu->addEventListener(engine::PointerEvent::MOUSE_DOWN, this, &UIGamePage1::menuDown);
    menu->addEventListener(engine::PointerEvent::MOUSE_OVER, this, &UIGamePage1::menuOver);
    menu->addEventListener(engine::PointerEvent::MOUSE_OUT, this, &UIGamePage1::menuOut);
    menu->setButtonMode(true);
}

void UIGamePage1::menuOver(engine::PointerEvent&) {
    auto menu = bsMc();
    if (!menu || menu->currentFrame() > LAST_BUTTON_FRAME) return;
    menu->setFilters({kMenuGlow});
    menu->setScale(kMenuEnlarge);
}

void UIGamePage1::menuOut(engine::PointerEvent&) {
    auto menu = bsMc();
    if (!menu) return;
    menu->setFilters({});
    menu->setScale(1);
}

void UIGamePage1::menuDown(engine::PointerEvent&) {
    auto menu = bsMc();
    // Only a shown button starts a step: a running step cannot be started twice.
    if (!menu || menu->currentFrame() > LAST_BUTTON_FRAME) return;
    SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "ClickSound", 1);
    stepNum = menu->currentFrame();
    showMenu(RUNNING_FRAME);
    startStep(stepNum);
}

void UIGamePage1::showMenu(int frame) {
    if (auto menu = bsMc()) {
        menu->gotoAndStop(frame);
        // A button that appears under a resting pointer has not been hovered yet.
        menu->setFilters({});
        menu->setScale(1);
    }
}

void UIGamePage1::startStep(int frame) {
    // Made when the care screen opened, that art would hold the budget for the whole care.
    if (frame == kLastStep) warmScreen("game3");
    // The drying after the spa shows its drops as the spa ends. (Warming every next step kept
    // the budget from the screen's own art: the care frames got slower.)
    if (frame == kSpaStep) warmStep(kSpaStep + 1);
    auto step = kSteps.find(frame);
    if (step == kSteps.end()) return;
    if (step->second.coverage) return startCoverage(step->second.clip, step->second.coverage);
    if (frame >= 5 && frame <= 7) return startNailStep(frame);
    startTool(step->second.clip);
}

void UIGamePage1::warmStep(int frame) {
    // The care screen's warming made every step's art minutes ago; the budget has dropped what
    // was not drawn since.
    auto step = kSteps.find(frame);
    auto clip = step == kSteps.end() ? nullptr : activity(step->second.clip);
    if (clip && !clip->symbolName().empty()) warmSymbolUnder(clip->symbolName(), 1, *clip->parent());
}

void UIGamePage1::startCoverage(const std::string& clip, const std::string& mode) {
    auto step = std::dynamic_pointer_cast<CoverageStep>(activity(clip));
    if (!step) return engine::Log::write("[UIGamePage1] no care step handMc." + clip);
    step->workInit(*this, mode);
}

void UIGamePage1::startNailStep(int frame) {
    zoom(ZOOM_X, ZOOM_Y, ZOOM_SCALE);
    auto nails = std::dynamic_pointer_cast<UIGame1_Zhijia>(activity("zhijia"));
    if (!nails) return engine::Log::write("[UIGamePage1] no care step handMc.zhijia");
    if (frame == 5) nails->jianzhijiaWorkInit(*this);
    else if (frame == 6) nails->mozhijiaWorkInit(*this);
    else nails->dalaWorkInit(*this);
}

void UIGamePage1::startTool(const std::string& clip) {
    if (clip == "quba") {
        if (auto spots = std::dynamic_pointer_cast<UIGame1_Quba>(activity(clip))) return spots->workInit(*this);
    } else if (auto spa = std::dynamic_pointer_cast<UIGame1_Spa>(activity(clip))) {
        return spa->workInit(*this);
    }
    engine::Log::write("[UIGamePage1] no care step handMc." + clip);
}

int UIGamePage1::nextFrame(const std::string& label) const {
    static const std::map<std::string, int> next = {
        {"quhui", 2}, {"quhuiChongxi", 3}, {"quba", 5},    {"jianzhijia", 6},    {"mozhijia", 7},
        {"dala", 8},  {"spa", 9},          {"shoumo", 11}, {"shoumoChongxi", 12}, {"shuangfushui", kEndOfStage}};
    // Both drying clips report "cagan": the step that was started tells them apart.
    if (label == "cagan") return stepNum == 3 ? 4 : 10;
    auto it = next.find(label);
    return it == next.end() ? kNotInTable : it->second;
}

void UIGamePage1::onStepComplete(engine::Event& e) {
    const std::string& label = static_cast<StepCompleteEvent&>(e).label;
    int frame = nextFrame(label);
    if (frame == kNotInTable) return;
    celebrate(frame == kEndOfStage);
    if (frame == kEndOfStage) return endStage();
    showMenu(frame);
    if (label == "jianzhijia" || label == "mozhijia" || label == "dala") zoom(HOME_X, HOME_Y, HOME_SCALE);
    if (label == "spa") {
        if (auto nails = activity("zhijia")) nails->setVisible(true);
        // The spa hid the hand's own picture; the steps after it work on the hand again.
        if (auto body = activity("handMc")) body->setVisible(true);
    }
}

void UIGamePage1::celebrate(bool large) {
    auto celebration = getChild<Celebration>("celebration");
    auto hand = handMc();
    if (!celebration || !hand) return;
    engine::Rectangle box = hand->getBounds(this);
    // The step just ended names the praise word, so a play runs through all of them.
    celebration->play(box.x + box.width / 2, box.y + box.height / 2, stepNum - 1, large);
}

std::optional<IdleNudge::Target> UIGamePage1::nudgeTarget() const {
    auto menu = bsMc();
    if (!menu) return std::nullopt;
    auto centre = [this](const engine::DisplayObject& o) {
        engine::Rectangle box = o.getBounds(this);
        return engine::Point{box.x + box.width / 2, box.y + box.height / 2};
    };
    using G = IdleNudge::Gesture;
    // Waiting for the next step's button.
    if (menu->visible() && menu->currentFrame() <= LAST_BUTTON_FRAME) return IdleNudge::Target{centre(*menu), G::Tap};
    if (menu->currentFrame() != RUNNING_FRAME) return std::nullopt;
    // The first piece of the running step that is not done yet.
    auto firstOpen = [this](const char* clip, const char* prefix, int count, auto open) -> engine::DisplayObjectPtr {
        auto holder = activity(clip);
        for (int i = 1; holder && i <= count; ++i)
            if (auto piece = holder->getChild<engine::Clip>(prefix + std::to_string(i)); piece && open(*piece))
                return piece;
        return nullptr;
    };
    // A nail is open until it shows the frame the running nail step leaves it on.
    auto nailShort = [](int done) { return [done](const engine::Clip& t) { return t.currentFrame() < done; }; };
    engine::DisplayObjectPtr piece;
    G gesture = G::Rub;
    switch (stepNum) {
        case 4:
            piece = firstOpen("quba", "b", 8, [](const engine::Clip& b) { return b.currentFrame() < b.totalFrames(); });
            break;
        case 5:
            piece = firstOpen("zhijia", "t", 10, nailShort(2));
            gesture = G::Tap;
            break;
        case 6: piece = firstOpen("zhijia", "t", 10, nailShort(3)); break;
        case 7: piece = firstOpen("zhijia", "t", 10, nailShort(4)); break;
        case 8: return std::nullopt;  // the spa plays by itself
        default: {
            // A coverage step: rub the left palm (the art's hands lie either side of the hand's origin).
            auto hand = handMc();
            if (!hand) return std::nullopt;
            return IdleNudge::Target{globalToLocal(hand->localToGlobal(kPalm)), G::Rub};
        }
    }
    if (!piece) return std::nullopt;
    return IdleNudge::Target{centre(*piece), gesture};
}

void UIGamePage1::zoom(double x, double y, double scale) {
    engine::Tween::to(Platform::motion(), shared_from_this(), ZOOM_SECONDS, {.x = x, .y = y, .scale = scale});
}

void UIGamePage1::endStage() {
    removeEventListener(StepCompleteEvent::COMPLETE, this, &UIGamePage1::onStepComplete);
    if (auto menu = bsMc()) menu->setVisible(false);
    Passage::curtain(2, 2, "game3");
}

}  // namespace game
