/*
 * Holds one tween as a list of channels, one for each given property with its start and end value,
 * and sets the object to where it belongs at a given time. Tweens drives it: begin reads the
 * object's current values into one end of the channels, and render then interpolates between the
 * two ends. Render must not come before begin, because until then both ends hold the given value.
 * The static functions pass their work to the motion's Tweens.
 */
#include "engine/motion/Tween.h"

#include <algorithm>

#include "engine/motion/Motion.h"
#include "engine/motion/Tweens.h"

namespace engine {

namespace {

double get(const DisplayObject& o, TweenProperty p) {
    switch (p) {
        case TweenProperty::X: return o.x();
        case TweenProperty::Y: return o.y();
        case TweenProperty::ScaleX: return o.scaleX();
        case TweenProperty::ScaleY: return o.scaleY();
        case TweenProperty::Alpha: return o.alpha();
        case TweenProperty::Rotation: return o.rotation();
    }
    // Reached only by a value outside the enumerators.
    return 0;
}

void set(DisplayObject& o, TweenProperty p, double v) {
    switch (p) {
        case TweenProperty::X: o.setX(v); break;
        case TweenProperty::Y: o.setY(v); break;
        case TweenProperty::ScaleX: o.setScaleX(v); break;
        case TweenProperty::ScaleY: o.setScaleY(v); break;
        case TweenProperty::Alpha: o.setAlpha(v); break;
        case TweenProperty::Rotation: o.setRotation(v); break;
    }
}

}  // namespace

TweenPtr Tween::to(Motion& motion, const DisplayObjectPtr& target, double seconds, TweenVars vars) {
    return motion.tweens().to(target, seconds, std::move(vars));
}

TweenPtr Tween::from(Motion& motion, const DisplayObjectPtr& target, double seconds, TweenVars vars) {
    return motion.tweens().from(target, seconds, std::move(vars));
}

void Tween::killTweensOf(Motion& motion, const DisplayObject* target) { motion.tweens().killTweensOf(target); }

bool Tween::isTweening(Motion& motion, const DisplayObject* target) { return motion.tweens().isTweening(target); }

Tween::Tween(const DisplayObjectPtr& target, double startMs, double durationMs, TweenVars vars, bool from)
    : target_(target), startMs_(startMs), durationMs_(durationMs),
      ease_(vars.ease ? std::move(vars.ease) : Ease::Function(Ease::quadOut)),
      onComplete_(std::move(vars.onComplete)), from_(from) {
    // A scale of its own wins over the shared one: scale 2 with scaleX 1 gives 1 across and 2
    // down. The order must match the properties below, since the two arrays are paired by index.
    const std::optional<double> given[] = {vars.x, vars.y, vars.scaleX ? vars.scaleX : vars.scale,
                                           vars.scaleY ? vars.scaleY : vars.scale, vars.alpha, vars.rotation};
    const TweenProperty properties[] = {TweenProperty::X, TweenProperty::Y, TweenProperty::ScaleX,
                                        TweenProperty::ScaleY, TweenProperty::Alpha, TweenProperty::Rotation};
    // The given value fills both ends for now; begin overwrites the one that comes from the
    // object.
    for (int i = 0; i < 6; ++i)
        if (given[i]) channels_.push_back({properties[i], *given[i], *given[i]});
    // Without an object the tween is born ended, and Tweens does not start it.
    if (!target) active_ = false;
}

void Tween::kill() {
    active_ = false;
    onComplete_ = nullptr;  // lets go of whatever the callback holds
}

void Tween::begin(DisplayObject& object) {
    begun_ = true;
    // With x at 10 and 50 given, a to-tween runs from 10 to 50 and a from-tween from 50 to 10.
    for (auto& c : channels_) (from_ ? c.to : c.from) = get(object, c.property);
}

void Tween::showStart(DisplayObject& object) const {
    for (const auto& c : channels_) set(object, c.property, c.from);
}

bool Tween::render(DisplayObject& object, double nowMs) const {
    const double elapsed = nowMs - startMs_;
    // A duration of 0 is at its end at once, so the division below never sees it. The caller makes
    // sure that nowMs is not before startMs_.
    const bool end = elapsed >= durationMs_;
    const double eased = end ? 1 : ease_(elapsed / durationMs_);
    // From 0 to 100 over 1000 ms with quadOut, 500 ms give an eased 0.75 and so the value 75. At
    // the end the target is set directly, free of rounding and of whatever the curve gives at 1.
    for (const auto& c : channels_) set(object, c.property, end ? c.to : c.from + (c.to - c.from) * eased);
    return end;
}

bool Tween::tweens(TweenProperty p) const {
    return std::ranges::any_of(channels_, [p](const Channel& c) { return c.property == p; });
}

bool Tween::yieldTo(const Tween& newer) {
    const auto before = channels_.size();
    std::erase_if(channels_, [&](const Channel& c) { return newer.tweens(c.property); });
    // The size comparison spares a tween that had no properties to begin with, one used just for
    // its onComplete: it lost nothing, so it runs on.
    return channels_.size() < before && channels_.empty();
}

}  // namespace engine
