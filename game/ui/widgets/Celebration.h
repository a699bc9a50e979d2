#pragma once

#include <array>
#include <string>

#include "engine/display/Clip.h"

namespace game {

// The reward when a piece of work ends: stars and sparkles burst from a point and a praise word
// pops up on a ribbon, then all of it fades; about a second. It never takes the pointer, so the
// next tap goes through it to whatever lies under it.
//
// Children from its symbol: the burst pieces `p1` ... (spread round the centre), `ribbon`, and one
// text field per praise word, `word1` ... `word5` (a field keeps the key it was first filled with).
class Celebration : public engine::Clip {
public:
    static constexpr double SECONDS = 1.0;
    static constexpr double LARGE_SECONDS = 1.2;
    static constexpr double LARGE_SCALE = 1.25;
    // How far the burst pieces fly at scale 1, in the celebration's units.
    static constexpr double BURST_RADIUS = 290;
    static constexpr std::array<const char*, 5> PRAISE = {"IDS_TR_WELL_DONE", "IDS_TR_GREAT_JOB", "IDS_TR_FANTASTIC",
                                                          "IDS_TR_AMAZING", "IDS_TR_EXCELLENT"};

    void initialize() override;

    // Bursts at (x, y) of its parent with praise word `word` (any number; it picks the word at that
    // place in PRAISE, round and round), larger for the end of a stage.
    void play(double x, double y, int word, bool large = false);
    // Gone at once (a picture is about to be taken).
    void finish();
    bool playing() const { return visible(); }
    // The praise key shown by the last play.
    const std::string& praiseKey() const { return praiseKey_; }

private:
    void burst(double seconds);
    void showWord(int index);

    std::string praiseKey_;
};

}  // namespace game
