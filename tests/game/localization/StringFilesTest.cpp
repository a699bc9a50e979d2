/*
 * Checks the shipped string files of every language against the tables in the code. For each entry
 * of LanguageTable the tests read the game's file and the cross-promotion file, first as raw bytes
 * for the format and the order of keys, then through LocalizationDictionary for the texts. SHOWN
 * lists the game keys with their case modes and drives the checks of texts, capitals and glyphs.
 * Some tests pick a language by its position in the table, so they depend on the order of its
 * entries.
 */
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/text/Utf8.h"
#include "game/localization/LanguageTable.h"
#include "game/localization/LocORVALO.h"
#include "game/localization/LocalizationDictionary.h"
#include "game/localization/LocalizationGAMETITLE.h"

using namespace game::loc;

namespace {

const std::string BOM = "\xEF\xBB\xBF";
const std::string END_LINE = "// end of document DO NOT REMOVE THAT LINE";

// The keys that the game shows, with their case modes; the rating prompt upper-cases a first letter.
const std::vector<std::pair<std::string, std::string>> SHOWN = {
    {"IDS_TR_PLAY", "caseUp"},          {"IDS_TR_NEXT", "caseUp"},
    {"IDS_TR_SHOW", "caseUp"},          {"IDS_TR_REPLAY", "caseUp"},
    {"IDS_TR_MORE_GAMES", "caseUp"},    {"IDS_TR_LOADING", "caseUp"},
    {"IDS_TR_PLEASE_WAIT", "caseNo"},   {"IDS_TR_EXIT_THE_GAME", "caseUpFirst"},
    {"IDS_TR_YES", "caseUp"},           {"IDS_TR_NO", "caseUp"},
    {"IDS_TR_RESUME_THE_GAME", "caseUpFirst"}, {"IDS_TR_OK", "caseUp"},
    {"IDS_TR_RATE_US", "caseUpFirst"},  {"IDS_TR_RATE_AND_COMMENT", "caseUpFirst"},
    {"IDS_TR_RATE_NOW", "caseUpFirst"}, {"IDS_TR_NOT_NOW", "caseUpFirst"},
    {"IDS_TR_DO_NOT_ASK_AGAIN", "caseUpFirst"},
};

// Binary mode keeps the CR bytes that the format check counts. A file that cannot be opened gives
// an empty string, which then fails the check for the byte-order mark.
std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a file between its byte-order mark and its closing line, CR LF removed.
std::vector<std::string> dataLines(const std::string& file) {
    std::vector<std::string> out;
    // substr throws when the file is shorter than the mark, so the caller asserts the mark before
    // it asks for the lines.
    std::string body = file.substr(BOM.size());
    for (std::size_t at = 0; at < body.size();) {
        std::size_t lf = body.find("\r\n", at);
        std::string line = body.substr(at, lf - at);
        at = lf + 2;
        // Any line starting with "//" is left out, not just the closing one. An empty line stays
        // in and turns up as an empty key in the comparison.
        if (line.starts_with("//")) continue;
        out.push_back(line);
    }
    return out;
}

// Without an equal sign, find gives npos and the whole line is returned, so a stray line shows up
// as a wrong key.
std::string keyOf(const std::string& line) { return line.substr(0, line.find('=')); }

struct TableCase {
    const char* table;
    std::vector<std::string> keys;
};

class StringFile : public testing::TestWithParam<std::size_t> {};

TEST_P(StringFile, HasTheFormatAndEveryKeyInOrder) {
    const LanguageTable::Entry& entry = LanguageTable::entries()[GetParam()];
    // Both files of the language go through the same checks; only the name prefix and the expected
    // keys differ.
    for (const TableCase& t : {TableCase{LocalizationGAMETITLE::FILE_PREFIX, LocalizationGAMETITLE::KEYS()},
                               TableCase{LocORVALO::FILE_PREFIX, LocORVALO::KEYS()}}) {
        std::string file = read(LanguageTable::fileOf(t.table, entry));
        SCOPED_TRACE(std::string(t.table) + "_" + entry.suffix);
        ASSERT_TRUE(file.starts_with(BOM));
        EXPECT_TRUE(file.ends_with(END_LINE + "\r\n"));
        EXPECT_TRUE(engine::Utf8::isValid(file));
        std::size_t lf = 0, crlf = 0;
        // The comma puts both counts under the one condition: each LF is counted, and counted
        // again in crlf if a CR stands before it. The test on i keeps the first byte from looking
        // at the one before the file.
        for (std::size_t i = 0; i < file.size(); ++i)
            if (file[i] == '\n') ++lf, crlf += i > 0 && file[i - 1] == '\r';
        EXPECT_EQ(lf, crlf) << "every line ends in CR LF";
        std::vector<std::string> keys;
        for (const std::string& line : dataLines(file)) keys.push_back(keyOf(line));
        // Comparing whole lists catches a missing, extra, repeated or misplaced key alike.
        EXPECT_EQ(keys, t.keys);
    }
}

TEST_P(StringFile, ShowsARealTextForEveryShownKey) {
    const LanguageTable::Entry& entry = LanguageTable::entries()[GetParam()];
    LocalizationDictionary english, game, orv;
    // Entry 0 is the English one and serves as the reference for the other languages.
    english.parseAndFillDic(read(LanguageTable::fileOf(LocalizationGAMETITLE::FILE_PREFIX, LanguageTable::entries()[0])));
    game.parseAndFillDic(read(LanguageTable::fileOf(LocalizationGAMETITLE::FILE_PREFIX, entry)));
    orv.parseAndFillDic(read(LanguageTable::fileOf(LocORVALO::FILE_PREFIX, entry)));
    bool englishEntry = std::string(entry.code) == "EN";
    // A text equal to the English one counts as untranslated. OK and NO are exempt because other
    // languages write them the same way, as Spanish does with "No".
    for (const auto& [key, mode] : SHOWN) {
        std::optional<std::string> text = game.getTxt(key);
        ASSERT_TRUE(text && !text->empty()) << key;
        // Words that no language shares with English.
        if (!englishEntry && key != "IDS_TR_OK" && key != "IDS_TR_NO")
            EXPECT_NE(*text, *english.getTxt(key)) << entry.suffix << " " << key;
    }
    // value_or turns an absent key into an empty text, so both cases fail the same check.
    for (const std::string& key : LocORVALO::KEYS()) EXPECT_FALSE(orv.getTxt(key).value_or("").empty()) << key;
}

INSTANTIATE_TEST_SUITE_P(Languages, StringFile, testing::Range<std::size_t>(0, LanguageTable::COUNT),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             // The suffix becomes part of the test name, so it must be unique and
                             // hold only letters, digits and underscores, as GoogleTest demands.
                             return std::string(LanguageTable::entries()[info.param].suffix);
                         });

TEST(StringFiles, EnglishUkCrossPromotionTexts) {
    LocalizationDictionary uk;
    // Entry 1 must stay the UK English one; another order of the table would make this test read a
    // different file.
    uk.parseAndFillDic(read(LanguageTable::fileOf(LocORVALO::FILE_PREFIX, LanguageTable::entries()[1])));
    EXPECT_EQ(uk.getTxt("IDS_TR_MORE_GAMES"), "more games");
    EXPECT_EQ(uk.getTxt("IDS_TR_NEW"), "New");
    EXPECT_EQ(uk.getTxt("IDS_TR_INSTALL"), "Install");
}

TEST(StringFiles, TurkishUpperCaseTextsKeepTheDottedCapital) {
    // Upper-casing maps i to I whatever the language: Turkish texts shown upper-cased are written so.
    LocalizationDictionary tr;
    tr.parseAndFillDic(read(LanguageTable::fileOf(LocalizationGAMETITLE::FILE_PREFIX, LanguageTable::entries()[16])));
    for (const auto& [key, mode] : SHOWN)
        if (mode == "caseUp") EXPECT_EQ(*tr.getTxt(key), engine::Utf8::upper(*tr.getTxt(key))) << key;
}

// Every text that the game shows, as it shows it, has a glyph for each character in the game's font
// (with the fallback fonts of the machine).
TEST(StringFiles, EveryShownTextHasItsGlyphs) {
    // The new context belongs to the caller and is released by the pointer; the default font map
    // belongs to Pango and must not be released.
    std::unique_ptr<PangoContext, decltype(&g_object_unref)> context(
        pango_font_map_create_context(pango_cairo_font_map_get_default()), g_object_unref);
    // The px unit makes the size absolute, independent of the resolution of the font map.
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> font(
        pango_font_description_from_string("Noto Sans Bold 20px"), pango_font_description_free);
    for (const LanguageTable::Entry& entry : LanguageTable::entries()) {
        LocalizationDictionary game, orv;
        game.parseAndFillDic(read(LanguageTable::fileOf(LocalizationGAMETITLE::FILE_PREFIX, entry)));
        orv.parseAndFillDic(read(LanguageTable::fileOf(LocORVALO::FILE_PREFIX, entry)));
        // The language's own name is checked as written and in capitals, along with the texts of
        // the files.
        std::vector<std::string> texts{entry.name, engine::Utf8::upper(entry.name)};
        for (const auto& [key, mode] : SHOWN) {
            std::string text = *game.getTxt(key);
            // Keys with caseNo are tested with a capital first letter too, which covers the rating
            // prompt.
            texts.push_back(mode == "caseUp" ? engine::Utf8::upper(text) : engine::Utf8::firstUpper(text));
        }
        for (const std::string& key : LocORVALO::KEYS()) texts.push_back(engine::Utf8::upper(*orv.getTxt(key)));
        for (const std::string& text : texts) {
            std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(pango_layout_new(context.get()), g_object_unref);
            pango_layout_set_font_description(layout.get(), font.get());
            // Pango takes the length in bytes, which is what size() gives for UTF-8.
            pango_layout_set_text(layout.get(), text.data(), int(text.size()));
            EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.get()), 0) << entry.suffix << ": " << text;
        }
    }
}

}  // namespace
