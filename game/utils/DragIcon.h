#pragma once

#include <memory>
#include <random>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Stage.h"
#include "engine/events/PointerEvent.h"
#include "game/utils/DragToolbar.h"

namespace game {

// Drags decorations from a palette onto the hand, and placed ones again. A copy made from the
// decoration's class follows the pointer on top of the stage; released over the drop target it
// becomes a new decoration in the container with the tool bar attached, anywhere else it is gone.
class DragIcon {
public:
    static constexpr double DROP_ACCURACY = 20;
    static constexpr double NAME_RANGE = 100000;
    static constexpr const char* NAME_PREFIX = "icon_";

    static DragIcon& getInstance();

    // The container that receives placed decorations and the tool bar (its stage is the one used).
    void init(std::shared_ptr<engine::Container> container, std::shared_ptr<DragToolbar> toolbar);
    // Starts dragging a copy of a palette `icon`; `dropTarget`'s parent is the hand clip.
    void startDrag(const engine::DisplayObject& icon, std::shared_ptr<engine::DisplayObject> dropTarget);
    // The release that ends a drag (listened to on the stage while a drag runs).
    void upHd(engine::PointerEvent& e);

    // The class a decoration was made from.
    static const std::string& classNameOf(const engine::DisplayObject& icon) { return icon.symbolName(); }
    // The copy being dragged now, or null.
    std::shared_ptr<engine::DisplayObject> dragged() const { return copy_.lock(); }

private:
    friend class GameContext;  // makes the one instance
    DragIcon();
    void beginDrag(const std::string& className, double scaleX, double scaleY, double rotation);
    void endDrag();
    void stopWaiting();
    void place(const engine::DisplayObject& copy);
    // Has the art cache make, while the drag runs, the decoration and the bar at the scales a drop
    // shows them at (a drop would otherwise make them on its frame), and lets them go.
    void holdDropArt(const engine::DisplayObject& copy);
    void releaseDropArt();
    void pressPlaced(engine::PointerEvent& e);
    double handScale() const;
    std::shared_ptr<engine::Stage> stage() const;
    std::string randomName();
    static std::shared_ptr<engine::DisplayObject> make(const std::string& className);

    std::weak_ptr<engine::Container> container_;
    std::weak_ptr<DragToolbar> toolbar_;
    std::weak_ptr<engine::Stage> stage_;
    std::weak_ptr<engine::DisplayObject> dropTarget_;
    std::weak_ptr<engine::DisplayObject> hand_;
    std::weak_ptr<engine::DisplayObject> copy_;  // the stage holds it
    std::string className_;
    engine::ListenerId follow_ = 0;
    int dropArt_ = 0;  // the art cache's hold of what a drop shows
    std::weak_ptr<engine::Stage> waitingOn_;
    std::mt19937 random_;
};

}  // namespace game
