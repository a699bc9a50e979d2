#pragma once

#include <memory>
#include <string>

#include "engine/display/Clip.h"

namespace game::orvalo {

// The banner area a designer places on a screen (symbol "Orvalo"): its child `orvalo_btn` only
// gives the size, and is hidden at run time. On arriving on the stage, and on show(), the clip
// measures itself, sets its scale to 1, and has the promotion client show the banner strip in
// it, horizontal when wider than high, with the icons' box scaled from the design sizes below.
// Leaving the stage hides the strip. Each placed instance is known by its parent clip's name.
class Orvalo : public engine::Clip {
public:
    // The design sizes, by type prefix ("h" horizontal, "v" vertical) and key.
    static constexpr double h_b_w = 780, h_b_h = 300, h_c_x = 20, h_c_y = 20, h_c_w = 742, h_c_h = 264, h_t_s = 242;
    static constexpr double v_b_w = 300, v_b_h = 780, v_c_x = 18, v_c_y = 28, v_c_w = 264, v_c_h = 742, v_t_s = 242;
    // One design size by its field name, prefix + key ("h_b_w" ... "v_t_s"); 0 for another name.
    static double designSize(const std::string& field);

    void initialize() override;

    // Measures again and places the strip again.
    void show();
    // Logs "[orvalo] set visible true|false".
    void setVisible(bool visible);

    // OrValo.hide, failures ignored.
    static void hide();
    // The placed banner area whose parent has the name of `clip`, or none.
    static std::shared_ptr<Orvalo> getInstance(const engine::DisplayObject& clip);

    // The type of the last measure ("horizontal" or "vertical").
    const std::string& type() const { return type_; }

private:
    void onAdded(engine::Event&);
    void onRemoved(engine::Event&);
    void registerUnderParent();

    std::string type_;
};

}  // namespace game::orvalo
