/*
 * Checks how Localization fills text fields: case mapping, refilling after a change of language,
 * the English fallback, vertical centring and the fitting of the font size. A fixture test starts
 * a LocTestEnv first and a TestEngine on top of it. It then fills a field through locText, which
 * looks up a key, or through writeInArea, which takes the text itself, and reads back the text,
 * size or position. Both calls record the field, and later calls and language changes work from
 * that record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "LocTestEnv.h"
#include "TempFolder.h"
#include "engine/util/Log.h"
#include "engine/display/Container.h"
#include "engine/display/TextField.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationDictionary.h"

using game::loc::Localization;

namespace {

std::string fixture(const char* name) { return std::string(GLINTORA_TEST_DATA) + "/localization/" + name; }

// An engine over two small string files: "first" for the codes EN, FR, PL and DE, "second" for SV.
class TestEngine : public Localization {
public:
    // The order of registration matters: EN comes first, so languages().front() gives the "first"
    // file to the reserve dictionary, which answers for texts that are empty in "second". The
    // starting language is settled before that, from the cookies, the device language or the
    // default.
    TestEngine() {
        addLanguage(fixture("first"), "en_us", "EN", "english");
        addLanguage(fixture("second"), "sv", "SV", "svenska");
        addLanguage(fixture("first"), "fr", "FR", "français");
        addLanguage(fixture("first"), "pl", "PL", "język polsk");
        addLanguage(fixture("first"), "de", "DE", "deutsch");
        loadCookiesOrUseOSlangOrSetDefault();
        reserveDictionary(languages().front()->strFile);
    }
    // A code that was not registered falls out of the loop and leaves the current language as it
    // was, without an error.
    void use(const std::string& code) {
        for (const auto& l : languages())
            if (l->short_ == code) return changeLang(*l);
    }
};

// The field stands outside any display tree and holds the placeholder "designed", by which a test
// can tell an untouched field from a filled one.
std::shared_ptr<engine::TextField> field(double w = 1000, double h = 200, double size = 20) {
    auto tf = std::make_shared<engine::TextField>();
    tf->setWidth(w);
    tf->setHeight(h);
    engine::TextFormat f;
    f.size = size;
    tf->setDefaultTextFormat(f);
    tf->setText("designed");
    return tf;
}

// A format without a size gives -1, which equals none of the sizes expected here, so the
// comparison fails instead of the access throwing.
double sizeOf(const engine::TextField& tf) { return tf.getTextFormat().size.value_or(-1); }

class LocText : public testing::Test {
protected:
    // Members are built in the order of declaration and destroyed in reverse, so the platform
    // services are installed before the engine's constructor runs and outlive the engine.
    LocTestEnv env;
    TestEngine loc;
};

struct CaseModeCase {
    const char* name;
    const char* key;
    const char* mode;
    std::string expected;
};

class CaseMode : public LocText, public testing::WithParamInterface<CaseModeCase> {};

TEST_P(CaseMode, MapsTheText) {
    auto tf = field();
    loc.locText(tf, GetParam().key, 3, true, GetParam().mode);
    EXPECT_EQ(tf->text(), GetParam().expected);
}

// The cases also pin the order of the steps. A missing key is wrapped in its marks before the case
// mapping, so "no_such_key" under caseUp ends as "!!!NO_SUCH_KEY!!!". For caseUpFirstAll a word
// starts after a space but not after a line break, and an unknown mode acts like caseNo.
INSTANTIATE_TEST_SUITE_P(
    Modes, CaseMode,
    testing::Values(CaseModeCase{"UpFirstSkipsLeadingSpaces", "SPACES", "caseUpFirst", "  Hello world"},
                    CaseModeCase{"UpFirstAllTakesEveryWord", "SPACES", "caseUpFirstAll", "  Hello World"},
                    CaseModeCase{"UpFirstAllNotAfterLineBreak", "BROKEN_LINE", "caseUpFirstAll", "Hello\nworld"},
                    CaseModeCase{"UpRussian", "RUSSIAN", "caseUp", "ЕЩЁ ИГРЫ"},
                    CaseModeCase{"UpTurkish", "TURKISH", "caseUp", "ÇILGIN ŞEKER ĞÜZEL"},
                    CaseModeCase{"LowRussian", "RUSSIAN_UP", "caseLow", "загрузка"},
                    CaseModeCase{"NoLeavesText", "SPACES", "caseNo", "  hello world"},
                    CaseModeCase{"UnknownLeavesText", "SPACES", "shout", "  hello world"},
                    CaseModeCase{"MissingKeyMarked", "NO_SUCH_KEY", "caseNo", "!!!NO_SUCH_KEY!!!"},
                    CaseModeCase{"MissingKeyMarkedUpper", "no_such_key", "caseUp", "!!!NO_SUCH_KEY!!!"}),
    [](const testing::TestParamInfo<CaseModeCase>& info) { return info.param.name; });

// The second call names another key and another mode, and neither has an effect: the field keeps
// showing GREETING in upper case from its first record.
TEST_F(LocText, FirstRegistrationFixesTheKey) {
    auto tf = field();
    loc.locText(tf, "GREETING", 1, true, Localization::CASE_UP);
    loc.locText(tf, "FAREWELL", 3, true, Localization::CASE_NO);
    EXPECT_EQ(tf->text(), "HELLO");
}

TEST_F(LocText, ChangeOfLanguageRefillsEveryField) {
    auto shown = field();
    auto left = field();  // on a screen already left: still refilled
    loc.locText(left, "FAREWELL", 1, true, Localization::CASE_UP_FIRST);
    loc.locText(shown, "GREETING", 1, true, Localization::CASE_UP);
    auto area = field();
    // An area has no key to look up again, so a change of language leaves its text alone and only
    // fits the size anew.
    loc.writeInArea(area, "area text", 1, 20);
    int events = 0;
    // Set after the three fields are registered, the handler counts only what use() causes: one
    // event for the whole change, not one for each field.
    loc.changeLangEvent = [&] { ++events; };
    loc.use("SV");
    EXPECT_EQ(shown->text(), "HEJ");
    EXPECT_EQ(left->text(), "Hej då");
    EXPECT_EQ(area->text(), "area text");
    EXPECT_EQ(sizeOf(*area), 20 - 2);  // refitted from its start size, Swedish-corrected once
    EXPECT_EQ(events, 1);
}

// The language is switched before the field is registered, so the lookup meets the empty Swedish
// text at once and goes on to the reserve.
TEST_F(LocText, EmptyTextIsAnsweredByTheEnglishFile) {
    auto tf = field();
    loc.use("SV");
    loc.locText(tf, "EMPTY_ELSEWHERE");
    EXPECT_EQ(tf->text(), "english fallback");
}

TEST_F(LocText, CentresOnTheDesignedCentre) {
    auto tf = field(400, 60);
    // The position must be set before the first locText, which stores the centre. Here that is
    // trunc(100.6 + 30) = 130, so a text 24 high would put the field at 130 - 2 - 12 = 116.
    tf->setY(100.6);
    loc.locText(tf, "GREETING");
    double centre = std::trunc(100.6 + 60 / 2.0);
    EXPECT_DOUBLE_EQ(tf->y(), centre - 2 - tf->textHeight() / 2);
    loc.use("SV");  // the stored centre, not the moved field, decides
    EXPECT_DOUBLE_EQ(tf->y(), centre - 2 - tf->textHeight() / 2);
}

struct SizeCase {
    const char* code;
    double expected;
};

class LanguageSize : public LocText, public testing::WithParamInterface<SizeCase> {};

// The size fitted from 21 is corrected after the fit: EN and DE keep 21, FR and PL lose one and
// end at 20, SV loses two and ends at 19.
TEST_P(LanguageSize, CorrectsTheFittedSize) {
    loc.use(GetParam().code);
    auto tf = field(1000, 200, 20);
    loc.locText(tf, "WORD");
    // The text call starts one above the designed size, and the text fits there at once.
    EXPECT_EQ(sizeOf(*tf), GetParam().expected);
    // field() sets no weight, so the bold comes from the text call.
    EXPECT_EQ(tf->getTextFormat().bold, true);
}

INSTANTIATE_TEST_SUITE_P(Codes, LanguageSize,
                         testing::Values(SizeCase{"EN", 21}, SizeCase{"DE", 21}, SizeCase{"SV", 19},
                                         SizeCase{"FR", 20}, SizeCase{"PL", 20}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return info.param.code; });

// Without a space the word cannot wrap, although three lines are allowed, so only a smaller size
// helps. The fit keeps 5 px of the width free, which leaves 145 of the 150 for the text. English
// has no size correction, so the final size is also the largest one that fits.
TEST_F(LocText, LongWordShrinksUntilItFitsOneLine) {
    auto tf = field(150, 200, 30);
    loc.locText(tf, "LONG_WORD", 3);
    EXPECT_EQ(tf->text(), "Unbelievablyextraordinary");
    EXPECT_LT(sizeOf(*tf), 30);
    EXPECT_LE(tf->textWidth() + 5, 150);
    // One pixel larger would not have fitted.
    engine::TextField probe;
    engine::TextFormat f = tf->getTextFormat();
    f.size = *f.size + 1;
    probe.setText(tf->text());
    probe.setTextFormat(f);
    EXPECT_GT(probe.textWidth() + 5, 150);
}

TEST_F(LocText, WrapsAtSpacesBeforeShrinking) {
    auto tf = field(120, 200, 20);
    loc.writeInArea(tf, "one two three four", 3, 20);
    EXPECT_EQ(sizeOf(*tf), 20);
    EXPECT_GT(tf->numLines(), 1);
    EXPECT_LE(tf->numLines(), 3);
    // Turning the breaks back into spaces restores the input only if each break replaced a space;
    // a break inside a word would leave an extra space.
    std::string joined = tf->text();
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    EXPECT_EQ(joined, "one two three four");  // only spaces became line breaks
}

struct ScaleCase {
    const char* name;
    double scaleX;
    double dSclX;
};

class WidthFactor : public LocText, public testing::WithParamInterface<ScaleCase> {};

// If the probe measures 100, the field is 105 + 5 = 110 wide. Counted plainly the text needs 100 +
// 5 and stays at 20; counted 10 % wider it needs at least 115 and must shrink.
TEST_P(WidthFactor, WidensTheMeasureOfSquashedFields) {
    // A field just wide enough for the text at 20 px, unless the text counts 10 % wider.
    engine::TextField probe;
    engine::TextFormat f;
    f.size = 20;
    f.bold = true;
    probe.setText("Glintora");
    probe.setTextFormat(f);
    double w = std::ceil(probe.textWidth() * 1.05) + 5;
    auto parent = std::make_shared<engine::Container>();
    parent->setScaleX(GetParam().scaleX);
    auto tf = field(w, 100, 20);
    // The scale sits on the parent, so the field must be its child before writeInArea works out
    // the factor.
    parent->addChild(tf);
    loc.writeInArea(tf, "Glintora", 1, 20, false);
    EXPECT_DOUBLE_EQ(loc.dSclX(), GetParam().dSclX);
    EXPECT_EQ(sizeOf(*tf) < 20, GetParam().dSclX > 1);
}

// The factor applies at the ratios 0.75 and 0.8 only, after rounding: 0.746 counts as 0.75, while
// 0.77 lies between the two and gets 1, as does the much narrower 0.5.
INSTANTIATE_TEST_SUITE_P(Ratios, WidthFactor,
                         testing::Values(ScaleCase{"Three4", 0.75, 1.1}, ScaleCase{"Four5", 0.8, 1.1},
                                         ScaleCase{"RoundsTo75", 0.746, 1.1}, ScaleCase{"Between", 0.77, 1},
                                         ScaleCase{"Unscaled", 1, 1}, ScaleCase{"Half", 0.5, 1}),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

TEST_F(LocText, WriteInAreaKeepsItsFirstRecord) {
    auto tf = field(300, 100, 20);
    // The start size 24 differs from the field's designed 20, so the result shows that the size
    // passed here was recorded, not the one in the field's format.
    loc.writeInArea(tf, "first text", 1, 24);
    loc.writeInArea(tf, "second", 1, 10);  // a known area: size comes from its record
    EXPECT_EQ(tf->text(), "second");
    EXPECT_EQ(sizeOf(*tf), 24);
}

TEST_F(LocText, NothingHappensBeforeALanguageIsChosen) {
    // No language is added and none is loaded, so there is no current language, and locText must
    // leave the placeholder in place.
    class Unset : public Localization {} bare;
    auto tf = field();
    bare.locText(tf, "GREETING");
    EXPECT_EQ(tf->text(), "designed");
}

TEST(StringFileRead, AStringFileThatIsAFolderOrMissingIsNamedInTheLog) {
    LocTestEnv env;
    TempFolder temp;
    struct Case {
        std::filesystem::path file;
        std::string line;
    };
    for (const Case& c : {Case{temp.path(), "string file not readable: " + temp.path().string() + " is a folder"},
                          Case{temp / "missing.str", "string file not readable: " + (temp / "missing.str").string()}}) {
        // A new capture for each case keeps the message of the folder from answering for the
        // missing file. Adding the language is enough to bring the message; no text has to be
        // asked for.
        engine::LogCapture log;
        Localization loc;
        loc.addLanguage(c.file, "sv", "SV", "svenska");
        EXPECT_TRUE(log.contains(std::string(game::loc::LocalizationDictionary::ERROR_PREFIX) + c.line)) << c.file;
    }
}

}  // namespace
