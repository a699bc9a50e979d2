#pragma once

#include <memory>

#include "engine/display/Clip.h"

namespace game::privacy {

// The corner settings control (the symbol BtnConfigMc): its first child is the menu `menu`
// (eight frames, two per screen quarter, without and with the consent button, holding the
// holders `btnPrv` and `btnCns`), its second the toggle button `btnConfig`. Set up when it comes
// on the stage, it pushes itself into the nearest corner, carries the consent package's privacy
// and consent buttons, and leaves with its host clip when the host's container changes frame.
class BtnConfig : public engine::Clip {
public:
    // Makes a control (from the library's BtnConfigMc when there is one) in the host clip.
    static std::shared_ptr<BtnConfig> addTo(engine::Container& host);

    void initialize() override;

    // 1 top left, 2 top right, 3 bottom right, 4 bottom left.
    int quarter() const { return quarter_; }
    engine::Clip* menu() const { return menu_.get(); }
    engine::Clip* toggle() const { return btnConfig_.get(); }

    // The quarter of a stage point (1 on a centre line).
    static int quarterOf(double x, double y, double stageWidth, double stageHeight);

private:
    void buildPlain();
    void onAddedToStage(engine::Event&);
    void onToggleDown(engine::Event&);
    void onCheckTick(engine::Event&);
    void place();
    void showToggleFrame();

    std::shared_ptr<engine::Clip> menu_;
    std::shared_ptr<engine::Clip> btnConfig_;
    bool toggleIsMenu_ = false;
    int quarter_ = 1;
    std::weak_ptr<engine::DisplayObject> host_;
    std::weak_ptr<engine::Clip> container_;
    int containerFrame_ = 0;
    bool setUp_ = false;
};

}  // namespace game::privacy
