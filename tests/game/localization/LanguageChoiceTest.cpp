/*
 * Checks which entry of the language table an engine starts in, what it stores of that choice, and
 * what the tables themselves hold. An engine chooses its language while it is being constructed,
 * so each test first prepares the platform, device language and stored code, and only then creates
 * the engine. What is stored is a language code, not an entry number, and two codes belong to two
 * entries each, which is why many cases compare the entry as well as the code. Both engines read
 * the same stored code, so a choice made in one can reach the other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "LocTestEnv.h"
#include "engine/util/Log.h"
#include "game/localization/LocORVALO.h"
#include "game/localization/LocalizationGAMETITLE.h"

using game::loc::Localization;
using game::loc::LocalizationGAMETITLE;
using game::loc::LocORVALO;

namespace {

// The entry (1-based, as in the language table) that an engine shows.
int entryOf(const Localization& loc) {
    // Entries are compared by address, since the code alone cannot tell entry 1 from entry 2: both
    // are EN. An engine whose language is not in its own table gives 0, which is no valid entry
    // number.
    for (std::size_t i = 0; i < loc.languages().size(); ++i)
        if (loc.languages()[i].get() == loc.langNow()) return int(i) + 1;
    return 0;
}

std::string stored(LocTestEnv& env) {
    return env.services().storage().store("localization").get("loc", "").get<std::string>();
}

// What one device language must lead to: the 1-based entry shown and the code written to storage.
// Both are needed, as en-GB and an unknown language both store EN but show entries 2 and 1.
struct DeviceCase {
    const char* name;
    const char* device;
    int entry;
    const char* code;
};

class FirstStart : public testing::TestWithParam<DeviceCase> {};

TEST_P(FirstStart, ChoosesByDeviceLanguageAndStoresTheCode) {
    LocTestEnv env(GetParam().device);
    LocalizationGAMETITLE loc;
    EXPECT_EQ(entryOf(loc), GetParam().entry);
    EXPECT_EQ(stored(env), GetParam().code);
    // No engine is created after the reopening, so the code read back can only be the one that the
    // first engine stored.
    env.reopen("xx");  // the stored entry is on disk, not just in memory
    EXPECT_EQ(stored(env), GetParam().code);
}

// A region is dropped before matching: es-MX gives entry 12, plain Spanish, and not the Mexican
// entry 6, whose code is MX. Where two entries share a code the later one wins, so ar gives 19
// although entry 5 also has the code AR.
INSTANTIATE_TEST_SUITE_P(
    Devices, FirstStart,
    testing::Values(DeviceCase{"EnglishUkIsTheLaterEnglish", "en-GB", 2, "EN"},
                    DeviceCase{"ArabicIsNotArgentineSpanish", "ar", 19, "AR"},
                    DeviceCase{"UnknownGivesTheFirstEntry", "nn", 1, "EN"},
                    DeviceCase{"EmptyGivesTheFirstEntry", "", 1, "EN"},
                    DeviceCase{"SwedishLowerCase", "sv", 16, "SV"},
                    DeviceCase{"Portuguese", "pt", 8, "PT"},
                    DeviceCase{"SpanishWithRegion", "es-MX", 12, "ES"},
                    DeviceCase{"ChineseWithRegion", "zh-CN", 10, "ZH"}),
    [](const testing::TestParamInfo<DeviceCase>& info) { return info.param.name; });

// The code is written before the engine exists, because the choice is made in its constructor. The
// device language alone would have given DE, entry 11.
TEST(LanguageChoice, StoredCodeBeatsTheDevice) {
    LocTestEnv env("de");
    env.services().storage().store("localization").set("loc", "FR");
    env.services().storage().flushAll();
    LocalizationGAMETITLE loc;
    EXPECT_EQ(loc.langNow()->short_, "FR");
    EXPECT_EQ(entryOf(loc), 4);
}

// Both numbers are 1-based: the entry picked in the first run and the one that the next run shows.
struct PickCase {
    const char* name;
    int picked;
    int restored;
};

class NextStart : public testing::TestWithParam<PickCase> {};

TEST_P(NextStart, RestoresTheLastEntryWithThePickedCode) {
    LocTestEnv env("de");
    {
        // The inner block destroys this engine before the storage is reopened, so only the stored
        // code can carry the pick over. The device language de would give entry 11, which no case
        // expects, so a lost code cannot pass unnoticed.
        LocalizationGAMETITLE loc;
        loc.changeLang(*loc.languages()[std::size_t(GetParam().picked - 1)]);
    }
    env.reopen("de");
    LocalizationGAMETITLE next;
    EXPECT_EQ(entryOf(next), GetParam().restored);
}

// Picking entry 5 stores AR, which entries 5 and 19 share, and the later one comes back; likewise
// entry 1 stores EN and comes back as 2. MX, BR and CS each belong to a single entry, so those
// picks return unchanged.
INSTANTIATE_TEST_SUITE_P(Picks, NextStart,
                         testing::Values(PickCase{"ArgentineGivesArabic", 5, 19}, PickCase{"UsGivesUk", 1, 2},
                                         PickCase{"MexicanStays", 6, 6}, PickCase{"BrazilianStays", 7, 7},
                                         PickCase{"CzechStays", 27, 27}),
                         [](const testing::TestParamInfo<PickCase>& info) { return info.param.name; });

TEST(LanguageChoice, CrossPromotionFollowsTheGamesChoice) {
    LocTestEnv env("en");
    LocalizationGAMETITLE game;
    LocORVALO orv;
    game.changeLang(*game.languages()[10]);  // DE
    EXPECT_EQ(orv.langNow()->short_, "EN");
    // An engine that already exists keeps its language when another one changes; it takes over the
    // stored code only when told to load again.
    orv.loadCookiesOrUseOSlangOrSetDefault();
    EXPECT_EQ(orv.langNow()->short_, "DE");
    EXPECT_EQ(orv.getTxt(LocORVALO::IDS_TR_INSTALL), "Installieren");
}

TEST(LanguageChoice, WithoutStorageStillStartsInTheFirstLanguage) {
    game::Platform::install(nullptr);
    // Capturing starts before the engine is built, since the error is logged during construction.
    // With no platform there is neither a stored code nor a device language, so the first entry is
    // used, not the later English one.
    engine::LogCapture log;
    LocalizationGAMETITLE loc;
    EXPECT_EQ(entryOf(loc), 1);
    EXPECT_EQ(loc.getTxt(LocalizationGAMETITLE::IDS_TR_PLAY), "Play");
    EXPECT_TRUE(log.contains("[!!!LOCALISATION ERROR!!!] "));
}

TEST(LanguageTables, RegisterTheSameEntriesInOrderAndLogTheirVersion) {
    LocTestEnv env("en");
    // Must come before the two engines, which log their version lines as they are constructed.
    engine::LogCapture log;
    LocalizationGAMETITLE game;
    LocORVALO orv;
    EXPECT_TRUE(log.contains("[Localization v1.73]"));
    EXPECT_TRUE(log.contains("[LocalizationOrv v1.73]"));
    EXPECT_EQ(game.flagColumns(), 2);
    EXPECT_EQ(game.alignment(), "menuAlignmentLeft");
    EXPECT_EQ(orv.flagColumns(), 3);
    EXPECT_EQ(orv.alignment(), "menuAlignmentCenter");
    EXPECT_EQ(orv.mcComboBox(), nullptr);
    // The entries as they ship, in their order: string file suffix, flag label, code, name.
    struct Row {
        const char* suffix;
        const char* flag;
        const char* code;
        const char* name;
    };
    // The order is part of the contract: the cases above name entries by position, so a row
    // inserted in the middle shifts their numbers. The suffix is unique to a row while the code is
    // not: Argentine Spanish has the suffix AR and Arabic ARA, yet both have the code AR.
    const std::vector<Row> expected = {
        {"EN", "en_us", "EN", "english"},
        {"UK", "en_uk", "EN", "english"},
        {"RU", "ru", "RU", "русский"},
        {"FR", "fr", "FR", "français"},
        {"AR", "es_ar", "AR", "español"},
        {"MX", "es_mx", "MX", "español"},
        {"BR", "br", "BR", "português"},
        {"PT", "pt", "PT", "português"},
        {"NL", "nl", "NL", "nederlands"},
        {"ZH", "zh", "ZH", "中文"},
        {"DE", "de", "DE", "deutsch"},
        {"ES", "es", "ES", "español"},
        {"IT", "it", "IT", "italiano"},
        {"JA", "ja", "JA", "日本語"},
        {"PL", "pl", "PL", "język polsk"},
        {"SV", "sv", "SV", "svenska"},
        {"TR", "tr", "TR", "türkçe"},
        {"KO", "ko", "KO", "한국어"},
        {"ARA", "ar", "AR", "العربية"},
        {"MS", "ms", "MS", "bahasa Melayu"},
        {"TH", "th", "TH", "ไทย"},
        {"DA", "da", "DA", "dansk"},
        {"FI", "fi", "FI", "suomi"},
        {"HU", "hu", "HU", "magyar"},
        {"NB", "nb", "NB", "norsk bokmål"},
        {"HI", "hi", "HI", "हिन्दी, हिंदी"},
        {"CS", "cs", "CS", "čeština"},
    };
    ASSERT_EQ(expected.size(), 27u);
    for (const auto& [loc, prefix] : {std::pair<const Localization*, const char*>{&game, LocalizationGAMETITLE::FILE_PREFIX},
                                      std::pair<const Localization*, const char*>{&orv, LocORVALO::FILE_PREFIX}}) {
        SCOPED_TRACE(prefix);
        // This has to stop the test on a mismatch, because the loop below indexes the engine's
        // table by the length of the expected one.
        ASSERT_EQ(loc->languages().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Row& row = expected[i];
            const auto& lang = *loc->languages()[i];
            SCOPED_TRACE(row.suffix);
            EXPECT_EQ(lang.iconLabel, row.flag);
            EXPECT_EQ(lang.short_, row.code);
            EXPECT_EQ(lang.long_, row.name);
            // The entry carries its own string file, read whole.
            std::ifstream in(std::filesystem::path(GLINTORA_ASSETS_DIR) / "strings" / (std::string(prefix) + "_" + row.suffix),
                             std::ios::binary);
            ASSERT_TRUE(in) << "no string file for " << row.suffix;
            std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // Without this, an empty file and an entry with no text would compare equal and pass.
            EXPECT_FALSE(file.empty());
            // The file was opened in binary mode, so line endings must match byte for byte too.
            EXPECT_EQ(lang.strFile, file);
        }
    }
}

TEST(LanguageTables, KeyMissingInALanguageShowsTheEnglishText) {
    LocTestEnv env("en");
    LocalizationGAMETITLE loc;
    // The text parsed here defines only the play key, so the next key has to find its text
    // elsewhere.
    loc.parseAndFillDic("IDS_TR_PLAY=Spielen\r\n// end of document DO NOT REMOVE THAT LINE\r\n");
    EXPECT_EQ(loc.getTxt(LocalizationGAMETITLE::IDS_TR_NEXT), "Next");
}

TEST(LanguageTables, SharedInstancesAreOneEngineEach) {
    LocTestEnv env("en");
    // Addresses are compared, not contents, since two separate engines in the same language could
    // look alike.
    EXPECT_EQ(&LocalizationGAMETITLE::instance(), &LocalizationGAMETITLE::INS());
    EXPECT_EQ(&LocORVALO::INS(), &LocORVALO::instance());
    EXPECT_STREQ(LocalizationGAMETITLE::INS().IDS_TR_PLAY, "IDS_TR_PLAY");
}

}  // namespace
