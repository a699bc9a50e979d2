#pragma once

#include <functional>

namespace engine {

// Easing curves: progress 0..1 in, eased progress out (0 at 0 and 1 at 1; back curves overshoot).
class Ease {
public:
    using Function = std::function<double(double)>;

    // How far the back curves overshoot, the classic value (about 10 % past the target).
    static constexpr double kBackOvershoot = 1.70158;

    static double linear(double t) { return t; }
    static double quadIn(double t) { return t * t; }
    static double quadOut(double t) { return t * (2 - t); }
    static double quadInOut(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double backIn(double t) { return backInWith(t, kBackOvershoot); }
    static double backOut(double t) { return backOutWith(t, kBackOvershoot); }
    static double backInWith(double t, double overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }
    static double backOutWith(double t, double overshoot) {
        const double u = t - 1;
        return u * u * ((overshoot + 1) * u + overshoot) + 1;
    }
    // A back-out curve with its own overshoot.
    static Function backOutBy(double overshoot) {
        return [overshoot](double t) { return backOutWith(t, overshoot); };
    }
};

}  // namespace engine
