#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "FitFields.h"
#include "LocTestEnv.h"
#include "game/localization/fit/FastTextFit.h"
#include "game/localization/LanguageTable.h"
#include "game/localization/fit/LiteralTextFit.h"
#include "game/localization/LocORVALO.h"
#include "game/localization/LocalizationGAMETITLE.h"
#include "engine/text/TextLayout.h"
#include "game/localization/fit/FitText.h"
#include "game/localization/fit/MeasureGlyphs.h"
#include "game/localization/fit/TextMeasure.h"

using namespace game::loc;

namespace {

// What a user sees of a fitted field.
struct Fitted {
    std::string text;
    double size;
    double y;
    int lines;
    bool operator==(const Fitted&) const = default;
};

Fitted seen(const engine::TextField& tf) {
    return {tf.text(), tf.getTextFormat().size.value_or(-1), tf.y(), tf.numLines()};
}

void PrintTo(const Fitted& f, std::ostream* os) {
    *os << "{\"" << f.text << "\", size " << f.size << ", y " << f.y << ", " << f.lines << " lines}";
}

// Two engines of each table, one measuring the plain way, both in the same language.
struct EnginePair {
    LocalizationGAMETITLE game, gameLiteral;
    LocORVALO orv, orvLiteral;
    explicit EnginePair(std::size_t entry) {
        gameLiteral.setTextFit(std::make_unique<LiteralTextFit>());
        orvLiteral.setTextFit(std::make_unique<LiteralTextFit>());
        for (Localization* loc : std::initializer_list<Localization*>{&game, &gameLiteral, &orv, &orvLiteral})
            loc->changeLang(*loc->languages()[entry]);
    }
};

class FitIdentity : public testing::TestWithParam<std::size_t> {
protected:
    LocTestEnv env;
};

TEST_P(FitIdentity, FastFitShowsWhatTheLiteralFitShows) {
    EnginePair engines(GetParam());
    std::vector<fitfields::FitField> fields = fitfields::designedForEnglish();
    fields.insert(fields.end(), fitfields::artBoxes().begin(), fitfields::artBoxes().begin() + 7);
    for (const fitfields::FitField& f : fields) {
        auto fast = fitfields::fill(f.crossPromotion ? static_cast<Localization&>(engines.orv) : engines.game, f);
        auto literal =
            fitfields::fill(f.crossPromotion ? static_cast<Localization&>(engines.orvLiteral) : engines.gameLiteral, f);
        EXPECT_EQ(seen(*fast), seen(*literal)) << f.key << " " << f.width;
    }
}

TEST_P(FitIdentity, SentencesWrapAlikeAtEveryWidth) {
    EnginePair engines(GetParam());
    for (double width = 120; width <= 420; width += 60) {
        for (const char* key : {"IDS_TR_RATE_AND_COMMENT", "IDS_TR_RESUME_THE_GAME", "IDS_TR_STORY_3"}) {
            fitfields::FitField f{false, key, 3, "caseNo", width, 100, 28};
            EXPECT_EQ(seen(*fitfields::fill(engines.game, f)), seen(*fitfields::fill(engines.gameLiteral, f)))
                << key << " " << width;
        }
    }
}

// The fitting guesses where to lay a text out from what it saw before (the characters' own
// advances, the last language's size correction): a change of language must not carry a wrong
// guess into a result, nor must a first use of every character.
TEST(FitIdentityLanguageChanges, EveryFieldRefitsAlikeAcrossChanges) {
    LocTestEnv env;
    EnginePair engines(0);
    std::vector<std::pair<std::shared_ptr<engine::TextField>, std::shared_ptr<engine::TextField>>> fields;
    for (const fitfields::FitField& f : fitfields::designedForEnglish()) {
        if (f.crossPromotion) continue;
        fields.emplace_back(fitfields::fill(engines.game, f), fitfields::fill(engines.gameLiteral, f));
    }
    // Swedish, French and Polish correct their sizes; Arabic (from an empty glyph cache), Hindi
    // and Thai shape far from their characters' own advances.
    for (const char* suffix : {"SV", "FR", "ARA", "HI", "TH", "EN", "PL"}) {
        std::size_t entry = 0;
        while (std::string(LanguageTable::entries()[entry].suffix) != suffix) ++entry;
        if (std::string(suffix) == "ARA") MeasureGlyphs::clearAll();
        engines.game.changeLang(*engines.game.languages()[entry]);
        engines.gameLiteral.changeLang(*engines.gameLiteral.languages()[entry]);
        for (const auto& [fast, literal] : fields)
            EXPECT_EQ(seen(*fast), seen(*literal)) << suffix << " " << literal->text();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FitIdentity, testing::Range<std::size_t>(0, LanguageTable::COUNT),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return std::string(LanguageTable::entries()[info.param].suffix);
                         });

// Field heights a pixel apart: a size is given up on without wrapping where any two lines are too
// tall, so the bound that says so is off wherever a fit here differs.
struct HeightSweep {
    const char* name;
    std::string text;
    double width, size;
};

class FitHeights : public testing::TestWithParam<HeightSweep> {
protected:
    LocTestEnv env;
};

TEST_P(FitHeights, FastFitShowsWhatTheLiteralFitShows) {
    const HeightSweep& sweep = GetParam();
    Localization fast, literal;
    literal.setTextFit(std::make_unique<LiteralTextFit>());
    for (Localization* loc : {&fast, &literal}) {
        loc->addLanguage("/nonexistent", "en_us", "EN", "english");
        loc->loadCookiesOrUseOSlangOrSetDefault();
    }
    for (double height = 20; height <= 140; ++height) {
        for (int maxLine : {1, 3}) {
            fitfields::FitField f{false, "", maxLine, "caseNo", sweep.width, height, sweep.size};
            auto a = fitfields::make(f), b = fitfields::make(f);
            fast.writeInArea(a, sweep.text, maxLine, sweep.size);
            literal.writeInArea(b, sweep.text, maxLine, sweep.size);
            ASSERT_EQ(seen(*a), seen(*b)) << height << " " << maxLine;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, FitHeights,
                         testing::Values(HeightSweep{"OneFont", "MORE GAMES TO PLAY", 400, 40},
                                         HeightSweep{"FontsOfThreeScripts", "OK ไทย हिन्दी", 400, 40},
                                         HeightSweep{"LineWithoutLetters", "ไทย ?", 70, 40}),
                         [](const testing::TestParamInfo<HeightSweep>& info) { return info.param.name; });

// The measure that the fast fit decides on answers as the field itself would, for any piece of
// a text at any size, on either side of each limit: a margin or a bound that is off shows here
// even where the fitting's result would hide it.
struct MeasureCase {
    const char* name;
    std::string text;
};

class MeasureAnswers : public testing::TestWithParam<MeasureCase> {
protected:
    static constexpr double REFERENCE = 30;

    MeasureAnswers() : text(GetParam().text) {
        format = engine::TextFormat::defaults();
        format.size = REFERENCE;
        format.bold = true;
        field.setWidth(2000);
        field.setText(text.text);
        field.setTextFormat(format);
    }

    // The characters [begin, end) laid out on their own, as the field lays out a line.
    std::pair<double, double> laidOut(int begin, int end, double size) const {
        std::string line;
        for (int i = begin; i < end; ++i) line += text.chars[std::size_t(i)];
        engine::TextFormat f = format;
        f.size = size;
        engine::TextLayout layout;
        layout.update(engine::StyledText(line, f), f, 1, -1, false);
        return {layout.width(), layout.height()};
    }

    engine::TextField field;
    FitText text;
    engine::TextFormat format;
};

TEST_P(MeasureAnswers, PiecesAreTooWideExactlyWhenTheFieldSaysSo) {
    const int length = int(text.chars.size());
    for (double size : {REFERENCE, 23.0, 41.0}) {
        for (double dSclX : {1.0, 1.1}) {
            for (int begin = 0; begin < length; ++begin) {
                for (int end = begin + 1; end <= length; ++end) {
                    const double width = std::trunc(laidOut(begin, end, size).first * dSclX);
                    for (double limit : {width - 1, width}) {
                        TextMeasure measure(field, text, REFERENCE, {limit, limit, 1000, dSclX});
                        EXPECT_EQ(measure.tooWide(begin, end, size), width > limit)
                            << begin << ".." << end << " at " << size << " x" << dSclX;
                    }
                }
            }
        }
    }
}

TEST_P(MeasureAnswers, WrappedLinesAreTooTallExactlyWhenTheFieldSaysSo) {
    // Every wrapping of the text at its spaces.
    std::vector<int> spaces;
    for (int i = 0; i < int(text.chars.size()); ++i)
        if (text.chars[std::size_t(i)] == " ") spaces.push_back(i);
    for (double size : {REFERENCE, 23.0, 41.0}) {
        for (unsigned breaks = 0; breaks < (1u << spaces.size()); ++breaks) {
            std::vector<TextLine> lines;
            int begin = 0;
            for (std::size_t k = 0; k < spaces.size(); ++k) {
                if (!(breaks & (1u << k))) continue;
                lines.push_back({begin, spaces[k]});
                begin = spaces[k] + 1;
            }
            lines.push_back({begin, int(text.chars.size())});
            double height = 0;
            for (const TextLine& l : lines) height += laidOut(l.begin, l.end, size).second;
            for (double box : {std::floor(height + 5), std::floor(height + 5) + 1}) {
                TextMeasure measure(field, text, REFERENCE, {1000, 1000, box, 1});
                EXPECT_EQ(*measure.tallerThanBox(lines, size, true), height + 5 > box) << breaks << " at " << size;
                // Said of every wrapping, it must hold of this one.
                if (lines.size() >= 2 && measure.twoLinesTooTall(size)) {
                    EXPECT_GT(height + 5, box) << breaks << " at " << size;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, MeasureAnswers,
                         testing::Values(MeasureCase{"Kerning", "WAVY AVATAR TAVERN"},
                                         MeasureCase{"Ligatures", "office affluent fjord"},
                                         MeasureCase{"Cyrillic", "ПРОДОЛЖИТЬ ИГРУ"},
                                         MeasureCase{"Arabic", "المزيد من الألعاب"},
                                         MeasureCase{"Hindi", "फिर से खेलें"},
                                         MeasureCase{"Thai", "เล่นเกม ต่อ ?"},
                                         MeasureCase{"Korean", "더 많은 게임"},
                                         MeasureCase{"MixedFonts", "OK ไทย हिन्दी ?"}),
                         [](const testing::TestParamInfo<MeasureCase>& info) { return info.param.name; });

struct HardCase {
    const char* name;
    std::string text;
    double width;
};

class HardText : public testing::TestWithParam<HardCase> {
protected:
    LocTestEnv env;
};

// Texts that make the wrapping take its odd turns: a word wider than the field after a wrapped
// line, breaks written into the text, a space at the very end, a lone long word.
TEST_P(HardText, FastFitShowsWhatTheLiteralFitShows) {
    Localization fast, literal;
    literal.setTextFit(std::make_unique<LiteralTextFit>());
    for (Localization* loc : {&fast, &literal}) {
        loc->addLanguage("/nonexistent", "en_us", "EN", "english");
        loc->loadCookiesOrUseOSlangOrSetDefault();
    }
    for (int maxLine : {1, 2, 3}) {
        fitfields::FitField f{false, "", maxLine, "caseNo", GetParam().width, 120, 30};
        auto a = fitfields::make(f), b = fitfields::make(f);
        fast.writeInArea(a, GetParam().text, maxLine, 30);
        literal.writeInArea(b, GetParam().text, maxLine, 30);
        EXPECT_EQ(seen(*a), seen(*b)) << maxLine;
    }
}

// The line count alone, at one size, as the engine's claclLen gives it.
TEST_P(HardText, LineCountsAndBreaksAreTheLiteralOnes) {
    FastTextFit fast;
    LiteralTextFit literal;
    for (double dSclX : {1.0, 1.1}) {
        fitfields::FitField f{false, "", 3, "caseNo", GetParam().width, 120, 30};
        auto a = fitfields::make(f), b = fitfields::make(f);
        engine::TextFormat format;
        format.size = 24;
        format.bold = true;
        for (auto& tf : {a, b}) {
            tf->setText(GetParam().text);
            tf->setTextFormat(format);
        }
        const int all = std::numeric_limits<int>::max();
        int lines = fast.claclLen(*a, format, dSclX, all);
        EXPECT_EQ(lines, literal.claclLen(*b, format, dSclX, all)) << dSclX;
        EXPECT_EQ(a->text(), b->text()) << dSclX;
    }
}

// Fields that wrap by themselves (the art's labels) are fitted the literal way, squashed or not.
TEST_P(HardText, SelfWrappingFieldsFitAlike) {
    Localization fast, literal;
    literal.setTextFit(std::make_unique<LiteralTextFit>());
    for (Localization* loc : {&fast, &literal}) {
        loc->addLanguage("/nonexistent", "en_us", "EN", "english");
        loc->loadCookiesOrUseOSlangOrSetDefault();
    }
    for (double scaleX : {1.0, 0.8}) {
        fitfields::FitField f{false, "", 3, "caseNo", GetParam().width, 120, 30, scaleX};
        auto a = fitfields::make(f), b = fitfields::make(f);
        a->setWordWrap(true);
        b->setWordWrap(true);
        fast.writeInArea(a, GetParam().text, 3, 30);
        literal.writeInArea(b, GetParam().text, 3, 30);
        EXPECT_EQ(seen(*a), seen(*b)) << scaleX;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HardText,
    testing::Values(HardCase{"ShortThenLongWord", "ab cd Unbelievablyextraordinary ef", 160},
                    HardCase{"WrittenBreaks", "one\ntwo three four\n\nfive six", 110},
                    HardCase{"TrailingSpace", "hello world ", 100},
                    HardCase{"LoneLongWord", "Supercalifragilistic", 90},
                    HardCase{"ManySpaces", "a  b   c    d     e", 40},
                    HardCase{"Kerning", "AVATAR TOWER WAVY VALLEY", 150},
                    HardCase{"Arabic", "هل تريد الخروج من اللعبة؟", 150},
                    HardCase{"Hindi", "क्या आपको यह गेम पसंद है?", 150},
                    HardCase{"Thai", "ชอบเกมนี้ไหม? ให้คะแนนเลย!", 120},
                    HardCase{"Mixed", "OK مرحبا 123 नमस्ते 你好", 130}),
    [](const testing::TestParamInfo<HardCase>& info) { return info.param.name; });

}  // namespace
