#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/events/EventDispatcher.h"

namespace engine {
class Library;
class Stage;
}  // namespace engine

namespace game::orvalo {

// The grown-up gate in front of the store links of the promotion screens (privacy.parentalGate):
// a tinted backdrop over the whole stage with a card that asks the parental task's kind of sum
// (McParentsTask: "7 x 8 = " and six answers) and a close button. A right answer lets the link
// open; a wrong answer, the close button or the back key take the gate down and leave the player
// where they were. Presses on the gate go no further, so the screen below neither scrolls nor
// chooses. The sums come from the gate's own random stream, seeded with the device's randomSeed
// when it has one, so that a scripted run asks the same sums every time.
class ParentalGate {
public:
    static constexpr int BUTTONS = 6;
    // Above the promotion client's back key (which would close the panel below the gate).
    static constexpr int KEY_PRIORITY = 110;
    static constexpr double DESIGN_WIDTH = 1280;
    static constexpr double DESIGN_HEIGHT = 768;

    // Told once per question: true for a right answer, false for a wrong one or a close.
    using Done = std::function<void(bool right)>;

    ParentalGate(const engine::Library& library, std::optional<std::uint64_t> seed);
    ~ParentalGate();
    ParentalGate(const ParentalGate&) = delete;
    ParentalGate& operator=(const ParentalGate&) = delete;

    // Puts the gate on top of `stage` with a new sum. False, and nothing asked, while it is up.
    bool ask(engine::Stage& stage, Done done);
    // Takes the gate down as a refusal (nothing happens when it is not up).
    void close();
    bool isOpen() const;

    // The sum asked and its answer, as shown.
    const std::string& task() const { return task_; }
    int result() const { return result_; }
    std::vector<std::string> answers() const;
    const std::shared_ptr<engine::Clip>& clip() const { return clip_; }

private:
    void draw();
    int randomInt(int from, int to);
    void answered(engine::DisplayObject& button);
    void finish(bool right, const std::string& how);
    void listenTo(engine::Stage* stage);

    std::shared_ptr<engine::Clip> clip_;
    std::shared_ptr<engine::Clip> taskClip_;
    std::mt19937_64 random_;
    std::string task_;
    int result_ = 0;
    Done done_;
    engine::Stage* stage_ = nullptr;
    engine::ListenerId keyListener_ = 0;
};

}  // namespace game::orvalo
