/*
 * Filters a signal one sample at a time. A setter turns frequency and q into coefficients, and
 * process combines them with the last two inputs and outputs. Until a setter runs, the defaults
 * pass the input through unchanged.
 */
#pragma once

#include <cmath>
#include <numbers>

#include "Signal.h"

namespace soundgen {

// Second-order filter from the well-known audio cookbook formulas. Coefficients may be changed
// while running (swept filters); the state carries over.
class Biquad {
public:
    static Biquad lowpass(double hz, double q = 0.7071) { Biquad f; f.setLowpass(hz, q); return f; }
    static Biquad highpass(double hz, double q = 0.7071) { Biquad f; f.setHighpass(hz, q); return f; }
    static Biquad bandpass(double hz, double q) { Biquad f; f.setBandpass(hz, q); return f; }

    void setLowpass(double hz, double q) {
        Shape s(hz, q);
        set((1 - s.cosw) / 2, 1 - s.cosw, (1 - s.cosw) / 2, s);
    }
    void setHighpass(double hz, double q) {
        Shape s(hz, q);
        set((1 + s.cosw) / 2, -(1 + s.cosw), (1 + s.cosw) / 2, s);
    }
    // Unity gain at the centre.
    void setBandpass(double hz, double q) {
        Shape s(hz, q);
        set(s.alpha, 0, -s.alpha, s);
    }

    float process(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
        return static_cast<float>(y);
    }

private:
    struct Shape {
        // Needs a non-zero q; with positive q, hz between 0 and kRate / 2 keeps alpha positive. At
        // kRate / 4, w is pi / 2, so cosw is 0 and alpha is 1 / (2q).
        Shape(double hz, double q) {
            const double w = 2 * std::numbers::pi * hz / kRate;
            cosw = std::cos(w);
            alpha = std::sin(w) / (2 * q);
        }
        double cosw, alpha;
    };

    void set(double b0, double b1, double b2, const Shape& s) {
        // Dividing by a0 here spares process a division per sample.
        const double a0 = 1 + s.alpha;
        b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0;
        a1_ = -2 * s.cosw / a0; a2_ = (1 - s.alpha) / a0;
    }

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace soundgen
