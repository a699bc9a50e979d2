#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/Clip.h"
#include "engine/display/Container.h"

namespace game {

// The decorated hand: keeps the working design record (handObj) and redraws the hand clip from
// it. One shared instance for the whole run; the stages bind it to the hand clip with init.
//
// The hand clip holds shMc (s1, s2), jzMc (j1..j10), zjMc (z1..z10, each with the paint layer
// t.t1), fsMc (f1) and iconContainer. A part the art lacks is logged and skipped.
class Hand {
public:
    static Hand& getInstance();
    // For tests: drops the shared instance, so that the next getInstance starts from the defaults.
    static void discardInstance();

    // The working record (fields in GameData), read and written directly by the stages.
    nlohmann::json handObj;

    // Binds the hand clip and draws it from the record.
    void init(std::shared_ptr<engine::Container> handMc);
    // The bound hand clip, or null.
    std::shared_ptr<engine::Container> handMc() const { return handMc_.lock(); }

    // Bracelets, rings, then nails.
    void refresh();
    void refreshSh();
    void refreshJz();
    // Every nail shows frame zjLength, then its paint on t.t1.
    void refreshZj();
    void refreshFs();
    // Replaces the decorations in iconContainer by those of zs; pressing one drags it off again.
    void refreshZs();

    // Back to the defaults, redrawing bracelets, rings and nails.
    void handReset();
    // Back to the defaults without redrawing (the next init redraws).
    void handResetData();

private:
    Hand();
    // Slot `prefix` + (i + 1) of `holder` shows frame values[i], or turns transparent for 0.
    void showSlots(const std::string& field, const std::string& holder, const std::string& prefix);
    void showNail(const engine::Container& nails, int number, int length);
    void addDecoration(engine::Container& icons, const nlohmann::json& entry,
                       const std::shared_ptr<engine::DisplayObject>& dropTarget);
    // A child clip of the hand by dotted path; null (and logged) when the art has none.
    std::shared_ptr<engine::Clip> clipAt(const engine::Container& from, const std::string& path) const;
    std::shared_ptr<engine::Container> part(const std::string& name) const;

    // The root scene owns the clip: a screen that has gone is not kept alive by the hand.
    std::weak_ptr<engine::Container> handMc_;
};

}  // namespace game
