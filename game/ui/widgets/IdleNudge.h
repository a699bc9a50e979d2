#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/display/Clip.h"
#include "engine/geom/Point.h"
#include "engine/motion/Timer.h"

namespace engine {
class Stage;
}

namespace game {

// The hint pointer that shows a child who has stopped where to rub or tap: after IDLE_MS of the
// runtime clock without a press, a move or a key, it asks its screen where the work is and shows
// the pointer there, swinging (rub) or pressing (tap), until the next input. It never takes the
// pointer itself. Children from its symbol: `rub` and `tap`, the two moving pointers.
class IdleNudge : public engine::Clip {
public:
    static constexpr double IDLE_MS = 8000;

    enum class Gesture { Rub, Tap };
    struct Target {
        engine::Point at;  // in the nudge's parent's coordinates
        Gesture gesture;
    };
    // Where the work is now; nothing when there is nothing to do (an animation plays).
    using Finder = std::function<std::optional<Target>()>;

    void initialize() override;

    // Starts counting idle time on the stage; the finder is asked each time the count runs out.
    void watch(Finder finder);
    bool showing() const { return visible(); }

private:
    void onAdded(engine::Event&);
    void onRemoved(engine::Event&);
    void listenToInput(bool on);
    void onInput(engine::Event&);
    void onIdle(engine::Event&);
    void show(const Target& target);
    void hide();
    void restart();
    void stopWatching();

    Finder finder_;
    std::unique_ptr<engine::Timer> idle_;
    engine::Stage* stage_ = nullptr;  // the stage listened to, while the nudge is on it
};

}  // namespace game
