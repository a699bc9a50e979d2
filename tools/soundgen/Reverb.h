#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace soundgen {

// A small room: four damped feedback combs in parallel, then two allpass diffusers
// (the classic Schroeder layout). Returns the wet signal only.
class Reverb {
public:
    Reverb() {
        for (std::size_t i = 0; i < combs_.size(); ++i) combs_[i].buffer.assign(kCombLengths[i], 0.0f);
        for (std::size_t i = 0; i < allpasses_.size(); ++i) allpasses_[i].buffer.assign(kAllpassLengths[i], 0.0f);
    }

    float process(float x) {
        float wet = 0;
        for (Comb& c : combs_) wet += c.process(x * 0.25f);
        for (Allpass& a : allpasses_) wet = a.process(wet);
        return wet;
    }

private:
    static constexpr std::array<std::size_t, 4> kCombLengths{1557, 1617, 1491, 1422};
    static constexpr std::array<std::size_t, 2> kAllpassLengths{556, 225};

    struct Comb {
        std::vector<float> buffer;
        std::size_t at = 0;
        float damped = 0;
        float process(float x) {
            const float out = buffer[at];
            damped = out * 0.7f + damped * 0.3f;  // highs die sooner, as in a real room
            buffer[at] = x + damped * 0.8f;
            at = (at + 1) % buffer.size();
            return out;
        }
    };
    struct Allpass {
        std::vector<float> buffer;
        std::size_t at = 0;
        float process(float x) {
            const float delayed = buffer[at];
            buffer[at] = x + delayed * 0.5f;
            at = (at + 1) % buffer.size();
            return delayed - x * 0.5f;
        }
    };

    std::array<Comb, 4> combs_;
    std::array<Allpass, 2> allpasses_;
};

}  // namespace soundgen
