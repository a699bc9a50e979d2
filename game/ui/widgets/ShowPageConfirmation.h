#pragma once

#include <memory>
#include <string>

#include "engine/display/Clip.h"
#include "engine/geom/Rectangle.h"

namespace engine {
class Raster;
}

namespace game {

// What the show page answers after a save or a print, readable without words: the saved picture
// flies into a small album that gets a tick ("saved successfully"); a printer with a tick; or, for a
// save that failed, a greyed picture with a cross and a warm card ("not enough free space on disk"
// when the disk is full, "try again" otherwise). Stays SHOW_SECONDS, then fades. Takes no pointer.
//
// Children from its symbol: the icons `album`, `albumSaved`, `printed`, `failed`; the cards `card`
// and `cardFailed`; the fields `savedTxt`, `printedTxt`, `noSpaceTxt`, `failedTxt`.
class ShowPageConfirmation : public engine::Clip {
public:
    // The picture first holds where it was taken, like a photo just shot, then flies.
    static constexpr double HOLD_SECONDS = 0.3;
    static constexpr double FLY_SECONDS = 0.6;
    static constexpr double SHOW_SECONDS = 2.5;
    static constexpr double FADE_SECONDS = 0.4;
    // The picture's size when it lands in the album, as a share of its own.
    static constexpr double LANDED_SCALE = 0.12;

    enum class Look { None, Saved, Printed, SaveFailed };

    void initialize() override;

    // The picture that was saved flies from `from` (its area in the confirmation's parent's
    // coordinates) into the album.
    void saved(std::shared_ptr<engine::Raster> picture, const engine::Rectangle& from);
    void printed();
    void saveFailed(bool noSpace);

    // What shows now (None once it has faded).
    Look look() const { return visible() ? look_ : Look::None; }
    // The string key of the words that show now; empty for none.
    const std::string& words() const { return words_; }

private:
    void present(Look look, const char* icon, const char* card, const char* field, const char* key);
    void fadeLater(double delay);
    void dropFlyer();

    Look look_ = Look::None;
    std::string words_;
    std::shared_ptr<engine::DisplayObject> flyer_;
};

}  // namespace game
