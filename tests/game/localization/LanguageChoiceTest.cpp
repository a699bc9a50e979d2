#include <gtest/gtest.h>

#include <string>

#include "LocTestEnv.h"
#include "engine/util/Log.h"
#include "game/localization/LanguageTable.h"
#include "game/localization/LocORVALO.h"
#include "game/localization/LocalizationGAMETITLE.h"

using game::loc::LanguageTable;
using game::loc::Localization;
using game::loc::LocalizationGAMETITLE;
using game::loc::LocORVALO;

namespace {

// The entry (1-based, as in the language table) that an engine shows.
int entryOf(const Localization& loc) {
    for (std::size_t i = 0; i < loc.languages().size(); ++i)
        if (loc.languages()[i].get() == loc.langNow()) return int(i) + 1;
    return 0;
}

std::string stored(LocTestEnv& env) {
    return env.services().storage().store("localization").get("loc", "").get<std::string>();
}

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
    env.reopen("xx");  // the stored entry is on disk, not just in memory
    EXPECT_EQ(stored(env), GetParam().code);
}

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

TEST(LanguageChoice, StoredCodeBeatsTheDevice) {
    LocTestEnv env("de");
    env.services().storage().store("localization").set("loc", "FR");
    env.services().storage().flushAll();
    LocalizationGAMETITLE loc;
    EXPECT_EQ(loc.langNow()->short_, "FR");
    EXPECT_EQ(entryOf(loc), 4);
}

struct PickCase {
    const char* name;
    int picked;
    int restored;
};

class NextStart : public testing::TestWithParam<PickCase> {};

TEST_P(NextStart, RestoresTheLastEntryWithThePickedCode) {
    LocTestEnv env("de");
    {
        LocalizationGAMETITLE loc;
        loc.changeLang(*loc.languages()[std::size_t(GetParam().picked - 1)]);
    }
    env.reopen("de");
    LocalizationGAMETITLE next;
    EXPECT_EQ(entryOf(next), GetParam().restored);
}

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
    orv.loadCookiesOrUseOSlangOrSetDefault();
    EXPECT_EQ(orv.langNow()->short_, "DE");
    EXPECT_EQ(orv.getTxt(LocORVALO::IDS_TR_INSTALL), "Installieren");
}

TEST(LanguageChoice, WithoutStorageStillStartsInTheFirstLanguage) {
    game::Platform::install(nullptr);
    engine::LogCapture log;
    LocalizationGAMETITLE loc;
    EXPECT_EQ(entryOf(loc), 1);
    EXPECT_EQ(loc.getTxt(LocalizationGAMETITLE::IDS_TR_PLAY), "Play");
    EXPECT_TRUE(log.contains("[!!!LOCALISATION ERROR!!!] "));
}

TEST(LanguageTables, RegisterTheSameEntriesInOrderAndLogTheirVersion) {
    LocTestEnv env("en");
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
    ASSERT_EQ(game.languages().size(), LanguageTable::COUNT);
    ASSERT_EQ(orv.languages().size(), LanguageTable::COUNT);
    for (std::size_t i = 0; i < LanguageTable::COUNT; ++i) {
        const auto& e = LanguageTable::entries()[i];
        for (const Localization* loc : {static_cast<const Localization*>(&game), static_cast<const Localization*>(&orv)}) {
            EXPECT_EQ(loc->languages()[i]->iconLabel, e.iconLabel);
            EXPECT_EQ(loc->languages()[i]->short_, e.code);
            EXPECT_EQ(loc->languages()[i]->long_, e.name);
            EXPECT_FALSE(loc->languages()[i]->strFile.empty()) << e.suffix;
        }
    }
    EXPECT_EQ(game.languages()[14]->long_, "język polsk");
}

TEST(LanguageTables, KeyMissingInALanguageShowsTheEnglishText) {
    LocTestEnv env("en");
    LocalizationGAMETITLE loc;
    loc.parseAndFillDic("IDS_TR_PLAY=Spielen\r\n// end of document DO NOT REMOVE THAT LINE\r\n");
    EXPECT_EQ(loc.getTxt(LocalizationGAMETITLE::IDS_TR_NEXT), "Next");
}

TEST(LanguageTables, SharedInstancesAreOneEngineEach) {
    LocTestEnv env("en");
    EXPECT_EQ(&LocalizationGAMETITLE::instance(), &LocalizationGAMETITLE::INS());
    EXPECT_EQ(&LocORVALO::INS(), &LocORVALO::instance());
    EXPECT_STREQ(LocalizationGAMETITLE::INS().IDS_TR_PLAY, "IDS_TR_PLAY");
}

}  // namespace
