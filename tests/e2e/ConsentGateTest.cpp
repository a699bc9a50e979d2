/*
 * Checks the consent gate at the start of the game, end to end, against a development server. One
 * fixture plays two starts on a shared data folder: the first answers the popups as a child, the
 * second goes on from the stored answer and opens the privacy window. Both runs happen in the
 * suite setup, and the tests then compare the game's trace with the requests the server logged. A
 * separate test gives the game a server that is down, slow or sending something other than a
 * script, and expects the start screen all the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "DevServer.h"
#include "PlayThrough.h"

namespace fs = std::filesystem;

namespace {

// A second start on the same device may ask for a rating; these runs are about the gate.
std::vector<std::string> against(const DevServer& server) {
    return {"--set", "services.consentBaseUrl=" + server.baseUrl() + "/consent/", "--set", "device.rater.supported=false"};
}

// Looks for the text anywhere inside a log line, so a caller can pass just the telling part, such
// as "is no popup script (empty answer)", and leave out what surrounds it.
bool logged(const PlayThrough& p, const std::string& part) {
    auto lines = p.of("log");
    return std::any_of(lines.begin(), lines.end(), [&](const nlohmann::json& l) {
        return l["line"].get<std::string>().find(part) != std::string::npos;
    });
}

long long frameOfLog(const PlayThrough& p, const std::string& line) { return p.frameOf("log", {{"line", line}}); }

// The script requests and the reports the server saw.
std::vector<nlohmann::json> scriptRequests(const DevServer& server) {
    // Script requests and reports share one path. They are told apart by content: a script request
    // carries an application_id parameter, a report has a "report" entry in its log line.
    auto all = server.requests("/consent/consent.php");
    std::erase_if(all, [](const nlohmann::json& r) { return !r["params"].contains("application_id"); });
    return all;
}
std::vector<nlohmann::json> reports(const DevServer& server) {
    auto all = server.requests("/consent/consent.php");
    std::erase_if(all, [](const nlohmann::json& r) { return !r.contains("report"); });
    return all;
}

// A copy of the server's sample data with one file of the consent folder replaced.
fs::path dataWith(const std::string& file, const std::string& content, const std::string& tag) {
    // The process id keeps test processes running side by side apart; the tag keeps the folders of
    // one process apart, as the fault cases build several before the first one is played.
    fs::path root = fs::temp_directory_path() / ("glintora-e2e-consent-data-" + tag + "-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(GLINTORA_DEVSERVER_DATA, root, fs::copy_options::recursive);
    // Opening for output empties the copied file first, so empty content leaves an empty file
    // rather than the sample. The temporary stream closes at the end of the statement, so the
    // content is on disk before a server is started on this folder.
    std::ofstream(root / "consent" / file, std::ios::binary) << content;
    return root;
}

}  // namespace

// Two starts on one data folder against the development server: a child answers the popups,
// then the stored answer passes the gate at once.
class ConsentGate : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The server stays up until the suite is torn down, because the tests read its log, and
        // its destructor deletes that log.
        server = new DevServer();
        data = new fs::path(fs::temp_directory_path() / ("glintora-e2e-gate-" + std::to_string(getpid())));
        fs::remove_all(*data);
        first = new PlayThrough(PlayThrough::run("consent_child.txt", against(*server), *data));
        // Counted between the two starts. The server's log runs on through both, so an unchanged
        // total afterwards shows that the second start asked for no script.
        firstScripts = scriptRequests(*server).size();
        privacy = new PlayThrough(PlayThrough::run("consent_privacy.txt", against(*server), *data));
    }
    static void TearDownTestSuite() {
        for (PlayThrough* p : {first, privacy}) {
            fs::remove_all(p->folder);
            delete p;
        }
        fs::remove_all(*data);
        delete data;
        delete server;
    }
    static DevServer* server;
    static fs::path* data;
    static PlayThrough* first;
    static PlayThrough* privacy;
    static size_t firstScripts;
};

DevServer* ConsentGate::server = nullptr;
fs::path* ConsentGate::data = nullptr;
PlayThrough* ConsentGate::first = nullptr;
PlayThrough* ConsentGate::privacy = nullptr;
size_t ConsentGate::firstScripts = 0;

TEST_F(ConsentGate, TheFirstStartAsksTheAgeAndAChildGoesOnToTheGame) {
    ASSERT_EQ(first->exitCode, 0) << first->stderrText;
    EXPECT_EQ(firstScripts, 1u);
    EXPECT_TRUE(fs::exists(first->folder / "shots" / "popup_age.png"));
    EXPECT_TRUE(fs::exists(first->folder / "shots" / "popup_child.png"));
    // The popups hold the gate: consent is acquired only after the answers.
    long long acquired = frameOfLog(*first, " +++[CONSENT_ACQUIRE]:!!!!");
    // A missing log line gives frame -1, so this also fails when consent was not acquired at all.
    EXPECT_GT(acquired, 20);
    EXPECT_GT(first->frameOf("label", {{"label", "start"}}), acquired);
    EXPECT_TRUE(logged(*first, "int_coppa: 1"));
    EXPECT_TRUE(logged(*first, "int_iba: 0"));
    auto sent = reports(*server);
    // Both starts are over by now and share the server's log, so one report here also means that
    // the second start sent none.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["report"]["int_coppa"], "1");
    EXPECT_EQ(sent[0]["report"]["int_iba"], "0");
    EXPECT_EQ(sent[0]["report"]["int_age"], "7");
    EXPECT_FALSE(sent[0]["report"].contains("int_from_menu"));
}

// Within 10 ticks of the advertising identifier the first popup is up.
TEST_F(ConsentGate, TheFirstPopupComesSoonAfterTheIdentifier) {
    long long id = first->frameOf("log", {{"line", "identifier: 38400000-8cf0-11bd-b23e-10b96e40000d"}});
    long long loaded = frameOfLog(*first, " -------[SEVER_STRING_LOADED]:!!!!");
    // Both lines must exist before the difference counts: two missing ones would give -1 - -1 = 0
    // and pass the limit of 10.
    ASSERT_GT(id, 0);
    ASSERT_GT(loaded, 0);
    EXPECT_LE(loaded - id, 10);
}

TEST_F(ConsentGate, TheSecondStartPassesTheGateFromTheStore) {
    ASSERT_EQ(privacy->exitCode, 0) << privacy->stderrText;
    EXPECT_EQ(scriptRequests(*server).size(), firstScripts) << "agreed: the consent server is not asked";
    EXPECT_TRUE(logged(*privacy, "[ccccccccccccccccccccc LOADPOPUPSETTINGS]:"));
    long long init = frameOfLog(*privacy, "initRoot");
    // The gate is passed in the very frame in which initRoot is logged, with no frames spent on a
    // popup.
    EXPECT_EQ(frameOfLog(*privacy, " +++[CONSENT_ACQUIRE]:!!!!"), init);
}

TEST_F(ConsentGate, ThePrivacyWindowOpensFromTheSettingsControlAndScrolls) {
    auto events = privacy->of("privacy");
    // One drag may log several scroll events, so only the first two and the last are pinned down.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0]["action"], "show");
    EXPECT_EQ(events[1]["action"], "scroll");
    EXPECT_LT(events[1]["textY"].get<double>(), events[0]["textY"].get<double>()) << "dragged up: the text moved up";
    EXPECT_EQ(events.back()["action"], "hide");
    for (const char* shot : {"settings_menu", "privacy_window", "privacy_scrolled"})
        EXPECT_TRUE(fs::exists(privacy->folder / "shots" / (std::string(shot) + ".png"))) << shot;
    EXPECT_FALSE(server->requests("/consent/privacy.mobile.html").empty());
}

// The consent server down, slow or answering no script: the default script, one line saying
// why, and the start screen as usual.
TEST(ConsentGateFaults, TheDefaultScriptCarriesTheStart) {
    struct Case {
        std::string name;
        fs::path data;  // empty: no server at all
        std::string why;
    };
    // Each case pairs a data folder with the log text expected for it. The "slow" server holds the
    // script back for 8000 ms, "portal" answers with a web page in its place, and "empty" answers
    // with nothing.
    std::vector<Case> cases = {
        {"down", {}, "ERROR [PrivacyPolice] loadPopupData"},
        {"slow", dataWith("delays.json", R"({"scriptMs": 8000})", "slow"), "no popup script from the consent server"},
        {"portal", dataWith("popups.txt", "<html><body>Log in to the hotel Wi-Fi</body></html>", "portal"),
         "is no popup script (an HTML page)"},
        {"empty", dataWith("popups.txt", "", "empty"), "is no popup script (empty answer)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so each case with data gets a fresh server and "down"
        // gets none.
        std::optional<DevServer> server;
        // Loopback port 1 stands for a server that is down. The other cases replace the whole list
        // with the address of their own server.
        std::vector<std::string> args = {"--set", "services.consentBaseUrl=http://127.0.0.1:1/consent/"};
        if (!c.data.empty()) {
            server.emplace(c.data);
            args = against(*server);
        }
        PlayThrough run = PlayThrough::run("boot.txt", args);
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_EQ(run.labels(), (std::vector<std::string>{"start"}));
        EXPECT_TRUE(logged(run, c.why));
        EXPECT_TRUE(logged(run, "[PrivacyPolicy] loadDefaultGlobVar()"));
        fs::remove_all(run.folder);
        if (!c.data.empty()) fs::remove_all(c.data);
    }
}
