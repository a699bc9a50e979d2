/*
 * Fits a banner strip into an area laid out on a screen and lets other code look that area up.
 * Arrival on the stage runs show, which measures the area, picks the orientation and hands the
 * scaled sizes to OrValo::show; then the clip is entered in a map under its parent's name. Leaving
 * the stage hides the strip, but the map entry stays. The map belongs to the current game context
 * and holds weak pointers, so it keeps no clip alive.
 */
#include "game/orvalo/construct/Orvalo.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/util/Log.h"
#include "game/app/GameContext.h"
#include "game/orvalo/OrValo.h"

namespace game::orvalo {

namespace {

// The placed banner areas of this game context, by their parent's name.
struct PlacedAreas {
    std::map<std::string, std::weak_ptr<Orvalo>> byParent;
};

PlacedAreas& placed() { return GameContext::current().single<PlacedAreas>(); }

}  // namespace

double Orvalo::designSize(const std::string& field) {
    static const std::map<std::string, double> sizes = {
        {"h_b_w", h_b_w}, {"h_b_h", h_b_h}, {"h_c_x", h_c_x}, {"h_c_y", h_c_y}, {"h_c_w", h_c_w}, {"h_c_h", h_c_h},
        {"h_t_s", h_t_s}, {"v_b_w", v_b_w}, {"v_b_h", v_b_h}, {"v_c_x", v_c_x}, {"v_c_y", v_c_y}, {"v_c_w", v_c_w},
        {"v_c_h", v_c_h}, {"v_t_s", v_t_s}};
    auto it = sizes.find(field);
    return it == sizes.end() ? 0 : it->second;
}

void Orvalo::initialize() {
    engine::Clip::initialize();
    stop();
    addEventListener(engine::Event::ADDED_TO_STAGE, this, &Orvalo::onAdded);
    addEventListener(engine::Event::REMOVED_FROM_STAGE, this, &Orvalo::onRemoved);
}

void Orvalo::show() {
    auto button = getChild<engine::DisplayObject>("orvalo_btn");
    // The size reference is measured in the parent's space, so that the strip added since the
    // last measure does not count.
    const engine::DisplayObject* space = parent();
    // Measured before the scales are reset, because the placed scale carries the wanted size;
    // without the child or a parent, the clip's own width and height serve.
    engine::Rectangle box = button && space ? button->getBounds(space) : engine::Rectangle{0, 0, width(), height()};
    double w = box.width, h = box.height;
    setScale(1);
    if (button) {
        button->setScale(1);
        double bw = button->width(), bh = button->height();
        // Stretches the child back to the measured size now that the clip is at scale 1, so a
        // later show starts from the same box; a zero side is left alone to avoid dividing by it.
        if (bw > 0) button->setScaleX(w / bw);
        if (bh > 0) button->setScaleY(h / bh);
        button->setVisible(false);
    }
    // A square area counts as vertical.
    type_ = w > h ? "horizontal" : "vertical";
    std::string prefix = type_.substr(0, 1);
    auto size = [&prefix](const char* key) { return designSize(prefix + key); };
    // An area of 390 by 150 is horizontal and gives 390 / 780 = 0.5 and 150 / 300 = 0.5, so the
    // icons' box starts at 10, 10 and measures 371 by 132, with 121 as the last size.
    double rw = w / size("_b_w"), rh = h / size("_b_h");
    OrValo::show(type_, 0, 0, w, h, *this, std::floor(size("_c_x") * rw), std::floor(size("_c_y") * rh),
                 std::floor(size("_c_w") * rw), std::floor(size("_c_h") * rh), std::floor(size("_t_s") * rh));
}

void Orvalo::setVisible(bool visible) {
    engine::Log::write(std::string("[orvalo] set visible ") + (visible ? "true" : "false"));
    engine::Clip::setVisible(visible);
}

void Orvalo::hide() {
    try {
        OrValo::hide();
    } catch (const std::exception& e) {
        engine::Log::write(std::string("[orvalo] hide: ") + e.what());
    }
}

std::shared_ptr<Orvalo> Orvalo::getInstance(const engine::DisplayObject& clip) {
    auto& areas = placed().byParent;
    auto it = areas.find(clip.name());
    // Null covers both a name never entered and a clip already destroyed.
    return it == areas.end() ? nullptr : it->second.lock();
}

void Orvalo::registerUnderParent() {
    if (!parent()) return;
    // A later clip whose parent has the same name replaces the earlier one.
    placed().byParent[parent()->name()] = std::static_pointer_cast<Orvalo>(shared_from_this());
}

void Orvalo::onAdded(engine::Event&) {
    show();
    registerUnderParent();
}

void Orvalo::onRemoved(engine::Event&) { hide(); }

}  // namespace game::orvalo
