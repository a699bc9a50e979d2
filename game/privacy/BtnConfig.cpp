/*
 * Puts a small settings control with a button menu into a host clip and keeps it inside the stage
 * edges. addTo makes and adds it, initialize finds its parts by child order, and the first arrival
 * on the stage does the rest. That step works out the screen quarter, which the menu frame and the
 * placing both need, and then fills the menu with buttons from PrivacyPolicy. Afterwards a
 * per-frame check compares the container's frame with the one noted at set-up, and removes the
 * host when they differ or the stage is gone.
 */
#include "game/privacy/BtnConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Stage.h"
#include "engine/display/Timeline.h"
#include "engine/events/PointerEvent.h"
#include "engine/library/Library.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/privacy/PrivacySettings.h"

namespace game::privacy {

using engine::Event;

namespace {

// Swaps the first child of a holder clip for a button.
void holdButton(engine::Container* holder, const std::shared_ptr<engine::DisplayObject>& button) {
    if (!holder || !button) return;
    // A holder made by buildPlain starts empty, hence the count check before anything is removed.
    if (holder->numChildren() > 0) holder->removeChildAt(0);
    holder->addChildAt(button, 0);
}

}  // namespace

std::shared_ptr<BtnConfig> BtnConfig::addTo(engine::Container& host) {
    std::shared_ptr<BtnConfig> control;
    const auto* library = PrivacySettings::INS().library;
    if (library && library->has("BtnConfigMc")) control = library->create<BtnConfig>("BtnConfigMc");
    if (!control) {
        control = std::make_shared<BtnConfig>();
        // Has to come before addChild: initialize registers the listener that does the set-up on
        // reaching the stage.
        control->initialize();
    }
    host.addChild(control);
    return control;
}

void BtnConfig::initialize() {
    stop();
    setName("btnConfigMc");
    // The parts are fetched by position below, so with fewer than two children both are made anew.
    if (numChildren() < 2) buildPlain();
    // Only older symbol files name a child btnConfig; it stays hidden where there is one.
    if (auto named = getChildByName("btnConfig")) named->setVisible(false);
    menu_ = std::dynamic_pointer_cast<engine::Clip>(getChildAt(0));
    btnConfig_ = std::dynamic_pointer_cast<engine::Clip>(getChildAt(1));
    // With the named child in second place the toggle stays hidden and the menu always shows.
    toggleIsMenu_ = btnConfig_ && btnConfig_->name() == "btnConfig" ? false : true;
    if (menu_) menu_->stop();
    if (btnConfig_) btnConfig_->stop();
    addEventListener(Event::ADDED_TO_STAGE, this, &BtnConfig::onAddedToStage);
}

void BtnConfig::buildPlain() {
    removeChildren();
    // A timeline that only has a length, so that gotoAndStop has frames to go to in a drawn clip.
    auto frames = [](int count) {
        auto timeline = std::make_shared<engine::Timeline>();
        timeline->totalFrames = count;
        return timeline;
    };
    auto menu = std::make_shared<engine::Clip>(frames(8));
    menu->setName("menu");
    for (const char* name : {"btnPrv", "btnCns"}) {
        auto holder = std::make_shared<engine::Clip>();
        holder->setName(name);
        menu->addChild(holder);
    }
    addChild(menu);
    auto toggle = std::make_shared<engine::Clip>(frames(2));
    toggle->setName("btnToggle");
    toggle->graphics().beginFill(0xC9A7E8);
    toggle->graphics().drawCircle(0, 0, 50);
    addChild(toggle);
}

int BtnConfig::quarterOf(double x, double y, double stageWidth, double stageHeight) {
    double midX = stageWidth / 2, midY = stageHeight / 2;
    // The comparisons are strict: on a 1000 by 600 stage (700, 200) gives 2, while (500, 200) lies
    // on the centre line and falls through to the last return.
    if (x < midX && y < midY) return 1;
    if (x > midX && y < midY) return 2;
    if (x > midX && y > midY) return 3;
    if (x < midX && y > midY) return 4;
    return 1;
}

void BtnConfig::onAddedToStage(Event&) {
    if (setUp_) return;
    // Set before the work starts, so a second arrival on the stage, even one caused by moving the
    // host below, adds no listeners twice.
    setUp_ = true;
    engine::Stage* stage = this->stage();
    engine::Point origin = localToGlobal({0, 0});
    quarter_ = stage ? quarterOf(origin.x, origin.y, stage->stageWidth(), stage->stageHeight()) : 1;
    if (toggleIsMenu_ && btnConfig_) {
        btnConfig_->setVisible(true);
        btnConfig_->setButtonMode(true);
        btnConfig_->addEventListener(engine::PointerEvent::MOUSE_DOWN, this, &BtnConfig::onToggleDown);
        if (menu_) menu_->setVisible(false);
    }
    showToggleFrame();
    // Each quarter owns two frames: quarter 3 starts at frame 5, and the nextFrame at the end
    // moves on to 6 when the consent button has a width.
    if (menu_) menu_->gotoAndStop(1 + 2 * (quarter_ - 1));
    place();
    PrivacyPolicy& loader = PrivacyPolicy::INS();
    auto consent = loader.btnMainConsent();
    if (menu_) {
        holdButton(menu_->getChild<engine::Container>("btnPrv").get(), loader.btnMainPrivacy());
        holdButton(menu_->getChild<engine::Container>("btnCns").get(), consent);
    }
    if (auto* hostClip = parent()) {
        // Kept weakly, because the host already owns this control as its child and a strong
        // pointer back would keep both alive for good.
        host_ = hostClip->shared_from_this();
        if (auto* container = hostClip->parent()) {
            auto hostPtr = hostClip->shared_from_this();
            container->addChild(hostPtr);  // above the container's other children
            if (auto clip = std::dynamic_pointer_cast<engine::Clip>(container->shared_from_this())) {
                container_ = clip;
                containerFrame_ = clip->currentFrame();
            }
        }
    }
    addEventListener(Event::ENTER_FRAME, this, &BtnConfig::onCheckTick);
    if (menu_ && consent && consent->scaleX() > 0) menu_->nextFrame();
}

void BtnConfig::place() {
    auto* host = parent();
    if (!host) return;
    const PrivacyPolicy& loader = PrivacyPolicy::INS();
    if (loader.btnConfigMagnetCorner) {
        // Far outside any usual stage, so the clamping below brings the control back to the edges
        // of its corner.
        static constexpr double far = 5000;
        const double corners[4][2] = {{-far, -far}, {far, -far}, {far, far}, {-far, far}};
        host->setPosition(corners[quarter_ - 1][0], corners[quarter_ - 1][1]);
    }
    host->setScale(loader.btnConfigSize);
    // For a toggle 100 wide and a border of 30, m is 20 and bw 50, so x stays at least 70 from the
    // left and right edges.
    double m = loader.btnConfigBorder - 10;
    double bw = btnConfig_ ? std::trunc(btnConfig_->width() / 2) : 0;
    double bh = btnConfig_ ? std::trunc(btnConfig_->height() / 2) : 0;
    engine::Stage* stage = this->stage();
    if (!stage) return;
    engine::Point origin = localToGlobal({0, 0});
    double x = std::min(std::max(origin.x, bw + m), stage->stageWidth() - (bw + m));
    double y = std::min(std::max(origin.y, bh + m), stage->stageHeight() - (bh + m));
    engine::Point local = host->globalToLocal({x, y});
    setPosition(local.x, local.y);
}

void BtnConfig::onToggleDown(Event& e) {
    e.stopPropagation();
    if (menu_) menu_->setVisible(!menu_->visible());
    showToggleFrame();
}

void BtnConfig::showToggleFrame() {
    if (btnConfig_ && toggleIsMenu_) btnConfig_->gotoAndStop(menu_ && menu_->visible() ? 2 : 1);
}

void BtnConfig::onCheckTick(Event&) {
    // Empty when the container is not a clip or no longer exists; then only leaving the stage
    // counts.
    auto container = container_.lock();
    bool gone = !stage() || (container && container->currentFrame() != containerFrame_);
    if (!gone) return;
    removeEventListener(Event::ENTER_FRAME, this, &BtnConfig::onCheckTick);
    if (auto host = host_.lock()) host->removeFromParent();
}

}  // namespace game::privacy
