/*
 * Pins down the text NumberText::format gives a double: the fewest digits that read back as the
 * same value, in plain or exponent form by size. A table fixes exact texts, and a second test
 * parses the text with std::stod and compares the numbers exactly.
 */
#include "engine/util/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

struct NumberCase {
    double value;
    const char* text;
};

TEST(NumberTextTest, WritesTheShortestFormThatReadsBack) {
    const double inf = std::numeric_limits<double>::infinity();
    // The form changes at both ends: 1e20 is written out in full but 1e21 becomes "1e+21", and
    // 1e-6 is "0.000001" but 1e-7 becomes "1e-7". Negative zero loses its sign.
    const NumberCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1, "-1"},
        {1.5, "1.5"},
        {12.34, "12.34"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1000.0 / 30, "33.333333333333336"},
        {100, "100"},
        {-250, "-250"},
        {123456789012, "123456789012"},
        {9007199254740992, "9007199254740992"},
        {1e20, "100000000000000000000"},
        {1.23e20, "123000000000000000000"},
        {1e21, "1e+21"},
        {1.5e21, "1.5e+21"},
        {-1e22, "-1e+22"},
        {1e-6, "0.000001"},
        {0.000123, "0.000123"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {-2.5e-10, "-2.5e-10"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::nan(""), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::format(c.value), c.text) << "for " << c.text;
}

TEST(NumberTextTest, EveryFiniteTextReadsBackAsTheSameNumber) {
    const double values[] = {0.7, 1.0 / 3, 2.0 / 3 * 1e15, 6.02214076e23, 1e-300, 0.1 * 3, 4.35, 1e21 - 65536};
    for (double v : values) {
        const std::string text = NumberText::format(v);
        EXPECT_EQ(std::stod(text), v) << text;
        // A one-digit mantissa takes no fraction, so 1e-300 must not read as "1.0e-300".
        EXPECT_EQ(text.find(".0e"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace engine
