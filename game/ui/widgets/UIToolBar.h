#pragma once

#include <memory>

#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/events/PointerEvent.h"
#include "game/utils/DragToolbar.h"

namespace game {

// The tool bar of a placed decoration: a ring `con` round it with the handle `ctrlBtn`, which
// turns and sizes the decoration about the bar's origin, and `closeBtn`, which deletes it.
//
// The handle's angle is measured so that rotation 0 lies up-left of the origin at 45 degrees (where
// the handle is drawn); its distance from the origin over the drawn distance is the scale.
class UIToolBar : public engine::Clip, public DragToolbar {
public:
    static constexpr double MIN_SCALE = 0.2;
    static constexpr double MAX_SCALE = 2;

    void initialize() override;

    void init(std::shared_ptr<engine::DisplayObject> icon) override;
    void hide() override;
    engine::DisplayObject& view() override { return *this; }
    std::vector<engine::ArtCache::Ahead> artWhenAttached(double iconScale, const engine::Matrix& bar) const override;

    // The decoration the bar is attached to, or null.
    std::shared_ptr<engine::DisplayObject> decoration() const { return icon_.lock(); }
    // The handle's distance from the origin as drawn (scale 1).
    double baseRadius() const { return baseRadius_; }

private:
    std::shared_ptr<engine::Container> con() const { return getChild<engine::Container>("con"); }
    void ctrlDown(engine::PointerEvent& e);
    void ctrlMove(engine::PointerEvent& e);
    void ctrlUp(engine::PointerEvent& e);
    void closeDown(engine::PointerEvent& e);
    void stopFollowing();
    void onRemoved(engine::Event& e);
    // Turns and sizes the ring (and the decoration) for a handle at (x, y) of the bar's space.
    void handleAt(double x, double y);

    std::weak_ptr<engine::DisplayObject> icon_;
    std::weak_ptr<engine::Stage> following_;
    double baseRadius_ = 0;
};

}  // namespace game
