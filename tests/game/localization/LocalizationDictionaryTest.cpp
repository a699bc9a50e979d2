/*
 * Pins the format of the string files and the lookup in LocalizationDictionary. The tests pass
 * whole files as strings to parseAndFillDic, some also to reserveDictionary, and then read single
 * keys through getTxt. The main texts are searched first and the reserve answers when a text is
 * absent or empty. Where a log line is expected, a LogCapture must exist before the call that
 * writes it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/util/Log.h"
#include "game/localization/LocalizationDictionary.h"

using game::loc::LocalizationDictionary;

namespace {

const std::string BOM = "\xEF\xBB\xBF";
// The parser takes the last character off every line, normally the CR. This line has none and
// loses a letter instead, which does no harm because its leading slash makes it a comment.
const std::string END = "// end of document DO NOT REMOVE THAT LINE";

struct ParseCase {
    const char* name;
    std::string file;
    std::string key;
    std::optional<std::string> text;  // nothing: the key is absent
};

class ParseLine : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseLine, GivesTheTextOfItsKey) {
    LocalizationDictionary dic;
    dic.parseAndFillDic(GetParam().file);
    EXPECT_EQ(dic.getTxt(GetParam().key), GetParam().text);
}

// The CR counts towards the length of a line: "A=b" with its CR has four characters and is
// skipped, "A=bc" has five and is read. Without a break at the end the dropped character belongs
// to the text, so "A=text" gives "tex", and a Cyrillic letter of two bytes goes as a whole.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseLine,
    testing::Values(
        ParseCase{"SecondEqualSignBelongsToText", "A=b=c\r\n" + END, "A", "b=c"},
        ParseCase{"FourCharactersAreTooShort", "A=b\r\n" + END, "A", std::nullopt},
        ParseCase{"FiveCharactersAreALine", "A=bc\r\n" + END, "A", "bc"},
        ParseCase{"LeadingSpaceIsAComment", " KEY=text\r\n" + END, " KEY", std::nullopt},
        ParseCase{"LeadingSlashIsAComment", "/KEY=text\r\n" + END, "/KEY", std::nullopt},
        ParseCase{"SpaceInsideKeyIsKept", "MY KEY=text\r\n" + END, "MY KEY", "text"},
        ParseCase{"SpaceInKeyIsNotUnderscore", "MY KEY=text\r\n" + END, "MY_KEY", std::nullopt},
        ParseCase{"BackslashIsALineBreak", "A=one\\two\r\n" + END, "A", "one\ntwo"},
        ParseCase{"LaterDefinitionWins", "A=first\r\nA=second\r\n" + END, "A", "second"},
        ParseCase{"ByteOrderMarkIsDropped", BOM + "FIRST=text\r\n" + END, "FIRST", "text"},
        ParseCase{"LastLineWithoutBreakLosesItsLastLetter", "A=text", "A", "tex"},
        ParseCase{"EndLineKeepsTheLastDataLineWhole", "A=text\r\n" + END, "A", "text"},
        ParseCase{"KeysAreCaseSensitive", "Key=text\r\n" + END, "KEY", std::nullopt},
        ParseCase{"LastCharacterIsACodePoint", "A=ёжик", "A", "ёжи"}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(ParseAndFillDic, LogsALineWithoutEqualSignWithItsNumber) {
    engine::LogCapture log;
    std::string file;
    // Eleven good lines put the bad one at 12, counted from 1. K13 behind it shows that parsing
    // goes on after the error.
    for (int i = 1; i <= 11; ++i) file += "K" + std::to_string(i) + "=text\r\n";
    file += "no sign here\r\nK13=text\r\n" + END;
    LocalizationDictionary dic;
    dic.parseAndFillDic(file);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "[!!!LOCALISATION ERROR!!!] sign '=' not exist in line:12");
    EXPECT_EQ(dic.getTxt("K13"), "text");
}

TEST(ParseAndFillDic, SkipsShortAndCommentLinesSilently) {
    engine::LogCapture log;
    LocalizationDictionary dic;
    // None of these lines has an equal sign, yet nothing is logged, because the length and the
    // first character are checked before the sign is looked for.
    dic.parseAndFillDic("\r\n\r\nab\r\n// a comment without sign\r\n  indented no sign\r\n" + END);
    EXPECT_TRUE(log.lines().empty());
}

TEST(ParseAndFillDic, ForgetsThePreviousFile) {
    LocalizationDictionary dic;
    // The reserve is filled first to show that parsing replaces the main texts only. After the
    // second parse "first file" is gone and the reserve answers.
    dic.reserveDictionary("ONLY_FIRST=reserve text\r\n" + END);
    dic.parseAndFillDic("ONLY_FIRST=first file\r\n" + END);
    dic.parseAndFillDic("OTHER=second file\r\n" + END);
    EXPECT_EQ(dic.getTxt("ONLY_FIRST"), "reserve text");
}

TEST(GetTxt, EmptyTextFallsBackToTheReserveAndIsLogged) {
    LocalizationDictionary dic;
    dic.parseAndFillDic("EMPTY=\r\n" + END);
    {
        engine::LogCapture log;
        EXPECT_EQ(dic.getTxt("EMPTY"), "");  // no reserve yet: the empty text itself
        EXPECT_TRUE(log.contains("[!!!LOCALISATION ERROR!!!] ::getTxt text is absent: EMPTY"));
    }
    dic.reserveDictionary("EMPTY=from reserve\r\n" + END);
    // The fresh capture starts empty, so the comparison below proves a single line: the main
    // dictionary reports the empty text and the reserve, which has one, reports nothing.
    engine::LogCapture log;
    EXPECT_EQ(dic.getTxt("EMPTY"), "from reserve");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[!!!LOCALISATION ERROR!!!] ::getTxt text is absent: EMPTY"});
}

TEST(GetTxt, KeyMissingEverywhereIsLoggedByBothDictionaries) {
    LocalizationDictionary dic;
    dic.parseAndFillDic("A=text\r\n" + END);
    dic.reserveDictionary("B=text\r\n" + END);
    engine::LogCapture log;
    EXPECT_EQ(dic.getTxt("MISSING"), std::nullopt);
    EXPECT_EQ(log.lines().size(), 2u);
}

// Each broken byte becomes one U+FFFD, the bytes EF BF BD. The C3 opens a two-byte character, but
// the CR after it is not swallowed as the second byte and still ends the line.
TEST(ParseAndFillDic, SurvivesBrokenBytes) {
    LocalizationDictionary dic;
    dic.parseAndFillDic(std::string("A=b\xC3\r\nB=\xFF\xFEzz\r\n", 15) + END);
    EXPECT_EQ(dic.getTxt("A"), "b\xEF\xBF\xBD");
    EXPECT_EQ(dic.getTxt("B"), "\xEF\xBF\xBD\xEF\xBF\xBDzz");
}

}  // namespace
