#pragma once

#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/motion/TweenVars.h"

namespace engine {

class Motion;
class Tween;
using TweenPtr = std::shared_ptr<Tween>;

enum class TweenProperty { X, Y, ScaleX, ScaleY, Alpha, Rotation };

// One running tween: moves some properties of a display object from their start values to the
// targets over a duration of the runtime clock, after a delay. It holds its object weakly: when
// the object dies the tween ends silently. At its end the properties are exactly the targets.
//
// When a tween starts, it takes its properties away from older running tweens of the same object
// (a tween left with none of its properties ends without its onComplete), so a newer tween is
// never fought by an older one.
class Tween {
public:
    // On the motion's tweens (see Tweens).
    static TweenPtr to(Motion& motion, const DisplayObjectPtr& target, double seconds, TweenVars vars);
    // The given values are where the object starts (set at once); it tweens to where it is now.
    static TweenPtr from(Motion& motion, const DisplayObjectPtr& target, double seconds, TweenVars vars);
    static void killTweensOf(Motion& motion, const DisplayObject* target);
    static bool isTweening(Motion& motion, const DisplayObject* target);

    // Made by Tweens; `startMs` is when the delay ends.
    Tween(const DisplayObjectPtr& target, double startMs, double durationMs, TweenVars vars, bool from);

    // Ends the tween where it is, without its onComplete.
    void kill();
    // False once the tween ended, was killed or lost its object.
    bool active() const { return active_; }
    DisplayObjectPtr target() const { return target_.lock(); }
    bool isFrom() const { return from_; }
    double durationMs() const { return durationMs_; }

private:
    friend class Tweens;
    struct Channel {
        TweenProperty property;
        double from;
        double to;
    };

    // Reads the values the tween starts from (for a from-tween: the values it ends at).
    void begin(DisplayObject& object);
    // Sets the object where the tween is at `nowMs`; true when that is its end.
    bool render(DisplayObject& object, double nowMs) const;
    void showStart(DisplayObject& object) const;
    // Gives up the properties that `newer` tweens; true when that was all of them.
    bool yieldTo(const Tween& newer);
    bool tweens(TweenProperty p) const;

    std::weak_ptr<DisplayObject> target_;
    double startMs_;
    double durationMs_;
    Ease::Function ease_;
    std::function<void()> onComplete_;
    std::vector<Channel> channels_;
    bool from_;
    bool begun_ = false;
    bool active_ = true;
};

}  // namespace engine
