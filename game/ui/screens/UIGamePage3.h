#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/events/PointerEvent.h"

namespace game {

// The accessory stage: rings are dragged onto the fingers and bracelets onto the wrists of the
// root scene's hand, each drop written into the design record; the next button fades to "show".
//
// Children: bsMc (frame 1 rings, frame 2 bracelets; its grid child g_2_1 holds the items g_1_n or
// g_2_n, three a page), the tabs bs_1 and bs_2, selectBtn (next grid page), the dragged tools
// jzTool and shTool (frame n: jewel n; shTool.hitMc is its hit area), moreBtn and nextBtn.
class UIGamePage3 : public engine::Clip {
public:
    static constexpr double PARKED_X = -111111;
    static constexpr int RING_SLOTS = 10;
    static constexpr int BRACELET_SLOTS = 2;
    static constexpr double GLOW_BLUR = 6;
    static constexpr double GLOW_STRENGTH = 10;

    ~UIGamePage3() override;
    void initialize() override;

    // The number of the ring or bracelet being dragged (0: none).
    int dragged() const { return dragged_; }

private:
    enum class Drag { None, Ring, Bracelet };

    void onAdded(engine::Event&);
    void bindHand();
    void onRemoved(engine::Event&);
    void onPress(engine::PointerEvent&);
    void onOver(engine::PointerEvent&);
    void onOut(engine::PointerEvent&);
    void onRelease(engine::PointerEvent&);

    // An item of the grid shown now; false for anything else (the grid itself included).
    bool pressItem(const engine::DisplayObject& target, const engine::PointerEvent& e);
    void startDrag(Drag kind, int number, const engine::PointerEvent& e);
    void dropRing(const engine::PointerEvent& e);
    void dropBracelet();
    void stopDrag();
    // The hand's bracelet slots are tested against a dropped bracelet: their rasters at the
    // test's accuracy are made while the bracelet is dragged.
    void holdDropArt();
    void releaseDropArt();
    void showCategory(int frame);
    void nextGridPage();
    void leave();

    std::shared_ptr<engine::Clip> clip(const std::string& path) const;
    std::shared_ptr<engine::Container> hand() const;
    std::shared_ptr<engine::Clip> toolOf(Drag kind) const;
    void showHint(Drag kind, bool show) const;

    Drag drag_ = Drag::None;
    int dragged_ = 0;
    bool leaving_ = false;
    // The stage heard for the release while a jewel is dragged.
    std::weak_ptr<engine::Stage> releaseOn_;
    std::vector<int> dropArt_;  // the art cache's holds from holdDropArt()
};

}  // namespace game
