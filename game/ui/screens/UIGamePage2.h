#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/events/PointerEvent.h"
#include "engine/geom/Point.h"
#include "game/ui/widgets/UIToolBar.h"

namespace game {

// The nail-art stage at the root label "game3", an overlay above the root scene's hand `handMc`.
// The panel `bsMc` offers nail lengths (g_1_n), designs (g_2_n, taken up with the pen) and
// decorations (g_3_n, dragged onto the hand); `selectBtn` turns its pages. The pen paints and the
// eraser `clearMc` clears a nail as the pointer enters it. The knob of `pBar` zooms the hand, a
// drag on the zoomed hand pans it, and `nextBtn` leads behind the curtain (game id 3, badge 3) to
// "game4" with the hand back home and its decorations fixed.
class UIGamePage2 : public engine::Clip {
public:
    static constexpr double HOME_X = 665, HOME_Y = 395;
    // The knob's range on the bar: the right end is zoom 1, the left end 1 + 200 / 250 = 1.8.
    static constexpr double SLIDER_MIN = 55, SLIDER_MAX = 255, ZOOM_SPAN = 250;
    // Zoomed this little, the hand goes back to its home position.
    static constexpr double HOME_ZOOM_MAX = 1.1;

    void initialize() override;

private:
    enum class Drag { None, Zoom, Pan };
    struct Item {
        int group;
        int number;
    };
    // g_<group>_<n>, or nothing for another name.
    static std::optional<Item> itemOf(const std::string& name);

    void onAdded(engine::Event& e);
    // The idle nudge (the root scene's `nailNudge`) points at nudgeSpot.
    void watchIdle(engine::Container& root);
    // The nail the tool in hand would change, or the panel's first choice with no tool.
    std::shared_ptr<engine::DisplayObject> nudgeSpot() const;
    static std::shared_ptr<engine::DisplayObject> firstItem(const engine::Container& holder);
    void onRemoved(engine::Event& e);
    void bindHand(engine::Clip& hand);
    void bindNails(engine::Clip& hand);
    void bindControls();

    void onDown(engine::PointerEvent& e);
    void select(engine::DisplayObject& pressed, engine::PointerEvent& e);
    void selectItem(engine::DisplayObject& pressed, Item item);
    void turnPanel();
    void markChoices();
    void onOver(engine::PointerEvent& e);
    void onOut(engine::PointerEvent& e);

    void onNailOver(engine::PointerEvent& e);
    void paint(int nail, int frame);

    void onBackgroundDown(engine::PointerEvent& e);
    void onKnobDown(engine::PointerEvent& e);
    void onHandDown(engine::PointerEvent& e);
    void follow(Drag drag);
    void stopFollowing();
    void onStageMove(engine::PointerEvent& e);
    void onStageUp(engine::PointerEvent& e);
    void zoomTo(double barX);
    void panTo();
    engine::Point marker(const char* name) const;

    void leave();
    void hideToolBar();

    std::shared_ptr<engine::Clip> hand() const { return hand_.lock(); }
    std::shared_ptr<UIToolBar> toolBar() const { return getChild<UIToolBar>("toolBar"); }
    std::shared_ptr<engine::DisplayObject> handPart(const char* name) const;

    // The root scene owns the hand; it outlives this screen.
    std::weak_ptr<engine::Clip> hand_;
    std::weak_ptr<engine::Stage> following_;
    Drag drag_ = Drag::None;
    engine::Point panOffset_;
    // Where the pan markers are with the hand at home at scale 1: the limits of a pan.
    engine::Point s1Home_, s2Home_;
};

}  // namespace game
