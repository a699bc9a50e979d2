#pragma once

#include <string>

namespace engine {

// Numbers as text, the way the game's scripts always showed them: the shortest decimal form that
// reads back as the same number ("1", "0.1", "123.456"), plain digits up to 1e21, exponents beyond
// ("1e+21", "1.5e-7"), and "NaN", "Infinity", "-Infinity"; -0 is "0".
class NumberText {
public:
    static std::string format(double value);
};

}  // namespace engine
