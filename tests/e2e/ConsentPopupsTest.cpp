#include <gtest/gtest.h>

#include <algorithm>

#include "PlayThrough.h"

namespace fs = std::filesystem;

namespace {

// No consent server listens on the discard port: every report fails, as offline.
const std::string kConsent = "http://127.0.0.1:9/consent/";

std::vector<std::string> popupArgs(const std::string& script) {
    return {"--set", "privacy.popupScriptFile=" + std::string(GLINTORA_E2E_SCRIPTS) + "/popups/" + script,
            "--set", "device.randomSeed=7", "--set", "device.year=2026", "--set", "services.consentBaseUrl=" + kConsent};
}

bool logged(const PlayThrough& p, const std::string& line) {
    auto lines = p.of("log");
    return std::any_of(lines.begin(), lines.end(), [&](const nlohmann::json& l) { return l["line"] == line; });
}

// The reports to the consent server (the privacy page is asked for as well).
std::vector<std::string> requested(const PlayThrough& p) {
    std::vector<std::string> urls;
    for (auto& h : p.of("http"))
        if (h["url"].get<std::string>().find("/consent.php") != std::string::npos) urls.push_back(h["url"]);
    return urls;
}

}  // namespace

// Two starts of the game on one data folder: the first answers the age popup, the parental task
// and the consent popup; the second finds the answers stored.
class ConsentPopups : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data = new fs::path(fs::temp_directory_path() / ("glintora-e2e-consent-" + std::to_string(getpid())));
        fs::remove_all(*data);
        first = new PlayThrough(PlayThrough::run("consent_age.txt", popupArgs("consent_age.popups"), *data));
        second = new PlayThrough(PlayThrough::run("consent_again.txt", popupArgs("consent_age.popups"), *data));
        year = new PlayThrough(PlayThrough::run("consent_year.txt", popupArgs("consent_year.popups")));
    }
    static void TearDownTestSuite() {
        for (PlayThrough* p : {first, second, year}) {
            fs::remove_all(p->folder);
            delete p;
        }
        fs::remove_all(*data);
        delete data;
    }
    static fs::path* data;
    static PlayThrough* first;
    static PlayThrough* second;
    static PlayThrough* year;
};

fs::path* ConsentPopups::data = nullptr;
PlayThrough* ConsentPopups::first = nullptr;
PlayThrough* ConsentPopups::second = nullptr;
PlayThrough* ConsentPopups::year = nullptr;

TEST_F(ConsentPopups, TheAnswersEndTheGateAndAreStoredAndReported) {
    ASSERT_EQ(first->exitCode, 0) << first->stderrText;
    EXPECT_EQ(first->labels(), (std::vector<std::string>{"start"}));
    EXPECT_TRUE(logged(*first, "\tint_agree = null"));
    EXPECT_GE(first->frameOf("store", {{"store", "orvEU"}, {"key", "level"}}), 0);
    EXPECT_EQ(requested(*first), (std::vector<std::string>{
        kConsent + "consent.php?int_age=7&int_agree=1&int_callback=1&int_coppa=1&int_coppa_eu=1"
        "&int_iba=1&int_parental_check=1"}));
    // The gate passes only after the popups: the start screen comes after the store is written.
    EXPECT_GT(first->frameOf("label", {{"label", "start"}}), first->frameOf("store", {{"key", "level"}}));
    for (const char* shot : {"popup_age", "age_invalid", "age_seven", "parents_task", "parents_wrong", "consent", "start"})
        EXPECT_TRUE(fs::exists(first->folder / "shots" / (std::string(shot) + ".png"))) << shot;
}

TEST_F(ConsentPopups, TheNextStartReadsTheStoredValuesAndShowsNoPopup) {
    ASSERT_EQ(second->exitCode, 0) << second->stderrText;
    EXPECT_TRUE(logged(*second, "int_age: 7"));
    EXPECT_TRUE(logged(*second, "\tint_agree = 1"));
    EXPECT_TRUE(logged(*second, "\tint_age = 7"));
    // The answered script is not stored again, and the report that failed is sent again.
    EXPECT_LT(second->frameOf("store", {{"key", "defaultSettingsData"}}), 0);
    EXPECT_EQ(requested(*second).size(), 1u);
    EXPECT_EQ(second->labels(), (std::vector<std::string>{"start"}));
}

TEST_F(ConsentPopups, TheYearPickerAndTheAgeKeypadGiveTheAge) {
    ASSERT_EQ(year->exitCode, 0) << year->stderrText;
    EXPECT_EQ(requested(*year), (std::vector<std::string>{
        kConsent + "consent.php?int_age=18&int_agree=1&int_callback=1&int_iba=0"}));
    for (const char* shot : {"popup_year", "year_moved", "popup_age20", "age20_adult"})
        EXPECT_TRUE(fs::exists(year->folder / "shots" / (std::string(shot) + ".png"))) << shot;
}
