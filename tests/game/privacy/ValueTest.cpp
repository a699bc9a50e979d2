/*
 * One table sets each value beside its text, number, truth and integer forms, so that a change to
 * one conversion shows up against the others.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/privacy/Value.h"

using game::privacy::Value;

TEST(Value, TextFormsAndConversions) {
    struct Case { Value v; const char* text; double number; bool truth; int integer; };
    // Integers drop the fraction towards zero, so -2.75 gives -2, and a text that is no number
    // gives 0. The wrapped row is 99999999999 - 23 x 4294967296 = 1215752191.
    const Case cases[] = {
        {Value(), "null", NAN, false, 0},
        {Value(true), "true", 1, true, 1},
        {Value(false), "false", 0, false, 0},
        {Value(1.0), "1", 1, true, 1},
        {Value(-2.75), "-2.75", -2.75, true, -2},
        {Value(7), "7", 7, true, 7},
        {Value(""), "", 0, false, 0},
        {Value("0x1F"), "0x1F", 31, true, 31},
        {Value(" 12 "), " 12 ", 12, true, 12},
        {Value("false"), "false", NAN, true, 0},      // a non-empty text is true, even this one
        {Value("1e3"), "1e3", 1000, true, 1000},
        {Value("12abc"), "12abc", NAN, true, 0},
        {Value("inf"), "inf", NAN, true, 0},
        {Value("99999999999"), "99999999999", 99999999999.0, true, 1215752191},   // wraps to 32 bits
        {Value("-1"), "-1", -1, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.v.text(), c.text);
        // NaN is unequal even to itself, so it needs its own check.
        if (std::isnan(c.number)) EXPECT_TRUE(std::isnan(c.v.number()));
        else EXPECT_DOUBLE_EQ(c.v.number(), c.number);
        EXPECT_EQ(c.v.truth(), c.truth);
        EXPECT_EQ(c.v.integer(), c.integer);
    }
    EXPECT_EQ(Value(std::nan("")).text(), "NaN");
}
