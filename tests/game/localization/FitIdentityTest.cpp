#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "FitFields.h"
#include "LocTestEnv.h"
#include "game/localization/FastTextFit.h"
#include "game/localization/LanguageTable.h"
#include "game/localization/LiteralTextFit.h"
#include "game/localization/LocORVALO.h"
#include "game/localization/LocalizationGAMETITLE.h"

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

INSTANTIATE_TEST_SUITE_P(Languages, FitIdentity, testing::Range<std::size_t>(0, LanguageTable::COUNT),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return std::string(LanguageTable::entries()[info.param].suffix);
                         });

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
