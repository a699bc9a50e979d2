/*
 * Short texts in tables pin how command scripts are cut up, first into named brace objects and
 * quoted parameters, then into single statements. Each row makes one static call and compares the
 * whole result, so order, empty names and kept blanks count as much as the values. A reading that
 * breaks off gives back the complete pairs and describes the open one through the optional string.
 */
#include <gtest/gtest.h>

#include "game/privacy/CommandText.h"
#include "game/privacy/ScriptReader.h"

using game::privacy::CommandText;
using game::privacy::ScriptReader;
using Pairs = ScriptReader::Pairs;

TEST(ScriptReader, ReadsObjectsByTheirNamesAndKeepsInnerBracesUnread) {
    struct Case { const char* text; Pairs expected; };
    const Case cases[] = {
        {"popup_a:{x}", {{"popup_a", "x"}}},
        {"popup_a :{x}", {{"", "x"}}},                    // a blank before the colon: no name
        {"popup_a:  {x}", {{"popup_a", "x"}}},            // blanks after the colon are fine
        {"a:{b:{c}} d:{e}", {{"a", "b:{c}"}, {"d", "e"}}},
        {"x,a:{1}\tb:{2}", {{"a", "1"}, {"b", "2"}}},
        {"a:{1}\nb:{2}", {{"a", "1"}, {"\nb", "2"}}},     // a line break does not separate names
        {"{x}", {{"", "x"}}},
        {"} a:{1} }", {{"a", "1"}}},                      // stray closers are text outside objects
        {"no objects here", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ScriptReader::objects(c.text), c.expected) << c.text;
}

TEST(ScriptReader, AnUnclosedBraceEndsTheReadingWithAProblem) {
    std::string problem;
    // Positions count from 0, so the brace after "b:" is at 8. The "}" at the end closes the inner
    // "c:{", which leaves the outer one open; the pair read before it is still returned.
    Pairs read = ScriptReader::objects("a:{1} b:{2 c:{3}", &problem);
    EXPECT_EQ(read, (Pairs{{"a", "1"}}));
    EXPECT_EQ(problem, "the brace at character 8 is never closed");
}

TEST(ScriptReader, ReadsParametersAsLiteralTexts) {
    struct Case { const char* text; Pairs expected; };
    const Case cases[] = {
        {"x:'1' y:'2'", {{"x", "1"}, {"y", "2"}}},
        {"x :'1'", {{"", "1"}}},
        {"x:'1',y:'a b; c'", {{"x", "1"}, {"y", "a b; c"}}},
        {"text:'say \"hi\"' y:'2'", {{"text", "say \"hi\""}, {"y", "2"}}},   // double quotes inside
        {"x:'it''s'", {{"x", "it"}, {"", "s"}}},                               // no escapes
        {"onPress:'if(a==1)[b=2;]' mc.frameS:'3'", {{"onPress", "if(a==1)[b=2;]"}, {"mc.frameS", "3"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ScriptReader::params(c.text), c.expected) << c.text;
    std::string problem;
    // The same counting holds for quotes: the one opening y is character 8, and x survives.
    EXPECT_EQ(ScriptReader::params("x:'1' y:'2", &problem), (Pairs{{"x", "1"}}));
    EXPECT_EQ(problem, "the quote at character 8 is never closed");
}

// A statement keeps its closing semicolon and its leading blanks, and semicolons within brackets
// do not end it.
TEST(CommandText, SplitsStatementsAtSemicolonsAndAfterBracketGroups) {
    using V = std::vector<std::string_view>;
    struct Case { const char* text; V expected; };
    const Case cases[] = {
        {"a=1;b=2;", {"a=1;", "b=2;"}},
        {"a=1; b=2;", {"a=1;", " b=2;"}},
        {"a=1;b=2", {"a=1;"}},                                       // the last one without ";" is no statement
        {"goto=game", {}},
        {"if(x==1)[a=1;];b=2;", {"if(x==1)[a=1;];", "b=2;"}},        // the character after "]" belongs to it
        {"if(x==1)[if(y==1)[a=1;];]; b=2;", {"if(x==1)[if(y==1)[a=1;];];", " b=2;"}},
        {"a=1;[b=2", {"a=1;"}},                                      // an unmatched "[" ends the split
        {"if(a)[b=1;]", {"if(a)[b=1;]"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandText::split(c.text), c.expected) << c.text;
}

TEST(CommandText, FindsWordsAroundAPosition) {
    std::string_view s = "  tr ; = \tvalue;rest";
    size_t eq = s.find('=');
    // The search back from "=" at 7 passes the blanks and the semicolon at 5 to reach "tr"; the
    // search forward passes the blank and the tab and stops at the next semicolon.
    EXPECT_EQ(CommandText::wordBefore(s, eq), "tr");
    EXPECT_EQ(CommandText::wordAfter(s, eq + 1), "value");
    EXPECT_EQ(CommandText::wordAfter("a=", 2), "");
    // The inner pair at 2 and 4 is counted as nested, so the partner of the first bracket is at 6.
    EXPECT_EQ(CommandText::match("[a[b]c]d]", 0, '[', ']'), 6u);
    EXPECT_EQ(CommandText::match("[a[b]c", 0, '[', ']'), CommandText::npos);
}
