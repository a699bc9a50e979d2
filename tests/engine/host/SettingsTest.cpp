/*
 * Checks how Settings layers its sources: JSON defaults first, then config files through mergeFile
 * and KEY=VALUE texts through assign, with later ones winning. The defaults also act as the
 * schema, since a key must exist there and a new value must match the type found there. Limits
 * added with limit narrow numbers further. Every refusal is a Settings::Error that names the key,
 * and a refused change leaves the values alone. The last test reads the shipped settings file
 * instead of the small defaults used by the others.
 */
#include <gtest/gtest.h>

#include <regex>

#include "TempFolder.h"
#include "engine/host/Settings.h"

using namespace engine;
using nlohmann::json;

namespace {

// The types matter here as much as the values. randomSeed is null, so it has no type to hold a new
// value to, and testDevices is empty, so it has no item to compare new items with; screen does,
// and refuses text among its numbers.
const json kDefaults = json::parse(R"({
  "frameRate": 30,
  "services": {"gameKey": "abc"},
  "admob": {"testDevices": []},
  "device": {"language": "en", "screen": [1280, 768], "tablet": false, "ads": {"fill": true, "loadMs": 1500},
             "randomSeed": null}
})");

// The error a change raises, or "" when it goes through.
template <class F>
std::string errorOf(F&& change) {
    // Key and message are joined by " | " so that one search can check both. Only Settings::Error
    // is caught: an exception of another type, such as one straight from the JSON library, escapes
    // and fails the test.
    try {
        change();
    } catch (const Settings::Error& e) {
        return e.key() + " | " + e.what();
    }
    return "";
}

TEST(Settings, LaterSourcesWinKeyByKey) {
    TempFolder temp;
    Settings settings(kDefaults);
    // The file's nested objects are merged, not swapped in whole: it sets language and ads.fill,
    // while tablet, screen and ads.loadMs stay as they were.
    settings.mergeFile(temp.write("config.json", R"({"frameRate": 24, "device": {"language": "sv", "ads": {"fill": false}}})"));
    settings.assign("device.language=ko");
    settings.assign("device.language=de");  // in order: the last one holds
    settings.assign("device.ads.loadMs=10");

    EXPECT_EQ(settings.get<int>("frameRate"), 24);
    EXPECT_EQ(settings.get<std::string>("device.language"), "de");
    EXPECT_FALSE(settings.get<bool>("device.ads.fill"));
    EXPECT_EQ(settings.get<int>("device.ads.loadMs"), 10);
    // Keys that nobody overrode keep their defaults, also beside overridden ones.
    EXPECT_FALSE(settings.get<bool>("device.tablet"));
    EXPECT_EQ(settings.at("device.screen"), json({1280, 768}));
    EXPECT_EQ(settings.get<std::string>("services.gameKey"), "abc");
}

TEST(Settings, SetValuesAreJsonWhenTheyParseElseText) {
    Settings settings(kDefaults);
    settings.assign("device.tablet=true");
    // The default 30 is a whole number, yet 12.5 is accepted: the type check asks for a number,
    // not for an integer.
    settings.assign("frameRate=12.5");
    settings.assign("device.screen=[800,480]");
    settings.assign("admob.testDevices=[\"A1\",\"B2\"]");
    // A leading zero followed by more digits is not a JSON number, so the whole value is kept as
    // text and needs no quotes.
    settings.assign("services.gameKey=0123abc");     // not JSON: text
    // The quotes are needed: a bare 12 would parse as a number, and a string setting refuses
    // numbers.
    settings.assign("device.language=\"12\"");        // JSON text
    settings.assign("device.ads={\"loadMs\": 5}");    // an object merges over the one there
    settings.assign("device.randomSeed=7");           // optional: any value
    EXPECT_TRUE(settings.get<bool>("device.tablet"));
    EXPECT_DOUBLE_EQ(settings.get<double>("frameRate"), 12.5);
    EXPECT_EQ(settings.at("device.screen"), json({800, 480}));
    EXPECT_EQ(settings.at("admob.testDevices"), json({"A1", "B2"}));
    EXPECT_EQ(settings.get<std::string>("services.gameKey"), "0123abc");
    EXPECT_EQ(settings.get<std::string>("device.language"), "12");
    EXPECT_EQ(settings.get<int>("device.ads.loadMs"), 5);
    // Still true from the defaults, because the object assigned to device.ads named only loadMs.
    EXPECT_TRUE(settings.get<bool>("device.ads.fill"));
    EXPECT_EQ(settings.get<int>("device.randomSeed"), 7);
    settings.assign("services.gameKey=");
    EXPECT_EQ(settings.get<std::string>("services.gameKey"), "");
}

TEST(Settings, UnknownKeysAndWrongTypesAreErrorsNamingTheKey) {
    TempFolder temp;
    struct Case {
        const char* assignment;
        const char* error;
    };
    // Nothing is converted to fit: 1 is not accepted for true, nor 5 for a string. "fast" is not
    // JSON, so it becomes text and fails as a string where a number belongs. A mistake inside an
    // object is reported under its full key, device.ads.fil. In the last row the bytes are not
    // valid UTF-8, which makes nlohmann's dump() throw by default, so the error has to name the
    // type without printing the value that way.
    for (const Case& c : std::vector<Case>{
             {"device.langauge=sv", "device.langauge | unknown setting 'device.langauge'"},
             {"nothing=1", "nothing | unknown setting 'nothing'"},
             {"device..language=sv", "unknown setting"},
             {"device.language.more=1", "unknown setting 'device.language.more'"},
             {"frameRate=fast", "frameRate | setting 'frameRate' must be a number, not a string"},
             {"device.tablet=1", "device.tablet | setting 'device.tablet' must be true or false"},
             {"device.language=5", "device.language | setting 'device.language' must be a string, not a number"},
             {"device.screen=1280", "device.screen | setting 'device.screen' must be an array"},
             {"device.screen=[\"wide\",768]", "device.screen | setting 'device.screen' must hold only items like 1280, not \"wide\""},
             {"device.ads={\"fil\":true}", "device.ads.fil | unknown setting 'device.ads.fil'"},
             {"device=3", "device | setting 'device' must be an object"},
             {"frameRate", "--set needs KEY=VALUE"},
             {"device.screen=\xC0\xAF-not-utf8", "device.screen | setting 'device.screen' must be an array, not a string"},
         }) {
        // Each row starts from fresh defaults, so a change that wrongly went through cannot affect
        // the rows after it.
        Settings settings(kDefaults);
        auto change = [&] { settings.assign(c.assignment); };
        // The text after << is evaluated only when the check fails, and errorOf then runs the
        // change a second time to show its message.
        EXPECT_NE(errorOf(change).find(c.error), std::string::npos) << c.assignment << " -> " << errorOf(change);
    }

    // This one object takes every failed merge and read below, so the final look at device.tablet
    // shows that the refused "yes" left nothing behind.
    Settings settings(kDefaults);
    EXPECT_NE(errorOf([&] { settings.mergeFile(temp.write("a.json", R"({"device": {"tablet": "yes"}})")); })
                  .find("device.tablet | setting 'device.tablet' must be true or false"),
              std::string::npos);
    EXPECT_NE(errorOf([&] { settings.mergeFile(temp.write("b.json", R"({"devices": {}})")); }).find("devices"),
              std::string::npos);
    EXPECT_NE(errorOf([&] { settings.mergeFile(temp.write("c.json", "{ not json")); }).find("not valid JSON"),
              std::string::npos);
    EXPECT_NE(errorOf([&] { settings.mergeFile(temp.write("d.json", "[1, 2]")); }).find("not a JSON object"),
              std::string::npos);
    EXPECT_NE(errorOf([&] { settings.mergeFile(temp / "missing.json"); }).find("cannot read"), std::string::npos);
    // Reading is checked as well as writing: asking for a string setting as an int raises the same
    // error type with the key in it.
    EXPECT_NE(errorOf([&] { settings.get<int>("device.language"); }).find("device.language"), std::string::npos);
    EXPECT_NE(errorOf([&] { settings.at("device.nope"); }).find("unknown setting 'device.nope'"), std::string::npos);
    // A failed change leaves the settings as they were.
    EXPECT_FALSE(settings.get<bool>("device.tablet"));
}

TEST(Settings, LimitedNumbersOutsideTheirRangeAreErrorsNamingTheKey) {
    TempFolder temp;
    // Limits are a lowest value, a highest value and, when the third field is true, whole numbers
    // only. Both ends are allowed, so 1000 passes for frameRate, and 12.5 passes because that
    // limit has no whole-number flag.
    auto limited = [] {
        Settings settings(kDefaults);
        settings.limit("frameRate", {1, 1000});
        settings.limit("device.screen", {1, 16384, true});
        settings.limit("device.randomSeed", {0, 1e15, true});
        return settings;
    };
    struct Case {
        const char* assignment;
        const char* error;  // "" when it goes through
    };
    // A limit on a list holds for its items: 800.5 fails because it is not whole, and -5 and 1e12
    // are out of range. A null randomSeed passes although it has a limit, so the seed can stay
    // unset. 1e-300 is above zero but still below the minimum of 1.
    for (const Case& c : std::vector<Case>{
             {"frameRate=60", ""},
             {"frameRate=1000", ""},
             {"frameRate=12.5", ""},
             {"frameRate=0", "frameRate | setting 'frameRate' must be numbers from 1 to 1000, not 0"},
             {"frameRate=1e308", "frameRate | setting 'frameRate' must be numbers from 1 to 1000, not 1e+308"},
             {"frameRate=1e-300", "frameRate |"},
             {"frameRate=-30", "frameRate |"},
             {"device.screen=[800,480]", ""},
             {"device.screen=[-5,1e12]", "device.screen | setting 'device.screen' must be a list of whole numbers from 1 to 16384"},
             {"device.screen=[800.5,480]", "device.screen |"},
             {"device.randomSeed=null", ""},
             {"device.randomSeed=42", ""},
             {"device.randomSeed=1e30", "device.randomSeed |"},
             {"device.randomSeed=-1", "device.randomSeed |"},
         }) {
        Settings settings = limited();
        auto change = [&] { settings.assign(c.assignment); };
        // Rows without an expected error need their own branch, because searching for an empty
        // text succeeds in any string and would hide an unexpected error.
        if (*c.error)
            EXPECT_NE(errorOf(change).find(c.error), std::string::npos) << c.assignment << " -> " << errorOf(change);
        else
            EXPECT_EQ(errorOf(change), "") << c.assignment;
    }
    // A config file is held to the limits too, and a refused one changes nothing.
    Settings settings = limited();
    EXPECT_NE(errorOf([&] { settings.mergeFile(temp.write("a.json", R"({"device": {"screen": [0, 768]}})")); })
                  .find("device.screen |"),
              std::string::npos);
    // Only the 0 broke the limit, but the list is refused as a whole, so the valid 768 beside it
    // is not taken over either.
    EXPECT_EQ(settings.at("device.screen"), json({1280, 768}));
    // A limit that the current value breaks is refused at once; an unknown key cannot be limited.
    EXPECT_NE(errorOf([&] { settings.limit("device.ads.loadMs", {0, 100}); }).find("device.ads.loadMs |"),
              std::string::npos);
    EXPECT_NE(errorOf([&] { settings.limit("device.nope", {0, 1}); }).find("unknown setting"), std::string::npos);
}

TEST(Settings, FilesThatAreFoldersDevicesOrHoldHugeNumbersAreErrors) {
    TempFolder temp;
    Settings settings(kDefaults);
    struct Case {
        std::filesystem::path file;
        const char* error;
    };
    // The three files fail at different stages. The folder cannot be read as a file, and /dev/zero
    // never ends, so reading must give up at some size. The third is well-formed, but 1e999 does
    // not fit a double; nlohmann reports that as out_of_range rather than as a parse error, and
    // mergeFile must turn both into a Settings::Error.
    for (const Case& c : std::vector<Case>{
             {temp.path(), "is a folder"},
             {"/dev/zero", "is too large"},
             {temp.write("big.json", R"({"frameRate": 1e999})"), "not valid JSON"},
         }) {
        auto change = [&] { settings.mergeFile(c.file); };
        EXPECT_NE(errorOf(change).find(c.error), std::string::npos) << c.file << " -> " << errorOf(change);
    }
}

// at and get throw for an unknown key, so each line below also proves that the setting exists.
// Renaming or removing one in settings.json fails this test.
TEST(Settings, TheShippedDefaultsHaveEveryDocumentedSetting) {
    auto settings = Settings::fromFile(std::filesystem::path(GLINTORA_ASSETS_DIR) / "settings.json");
    EXPECT_EQ(settings.get<int>("frameRate"), 30);
    // Both service URLs must point at the local machine with an explicit port, so the shipped
    // defaults do not reach out to a remote host.
    for (const char* key : {"services.consentBaseUrl", "services.promoBaseUrl"})
        EXPECT_TRUE(settings.get<std::string>(key).starts_with("http://127.0.0.1:")) << key;
    // regex_match has to cover the whole string: exactly 32 lowercase hex digits, with nothing
    // before or after them.
    EXPECT_TRUE(std::regex_match(settings.get<std::string>("services.gameKey"), std::regex("[0-9a-f]{32}")));
    EXPECT_TRUE(std::regex_match(settings.get<std::string>("admob.androidInterstitial"),
                                 std::regex("ca-app-pub-[0-9]{16}/[0-9]{10}")));
    EXPECT_TRUE(settings.at("admob.testDevices").is_array());
    EXPECT_EQ(settings.get<std::string>("device.platformVersion").substr(0, 3), "AND");
    EXPECT_EQ(settings.get<std::string>("device.language"), "en");
    EXPECT_EQ(settings.at("device.screen"), json({1280, 768}));
    EXPECT_TRUE(settings.get<bool>("device.documentsWritable"));
    EXPECT_EQ(settings.get<std::string>("device.printer"), "file");
    // From here on only the types are checked, so these defaults can change freely as long as a
    // string stays a string, a flag a flag and a number a number.
    for (const char* key : {"device.manufacturer", "device.applicationId", "device.rater.store", "device.adId.id",
                            "device.promoPlugin.uniqueId"})
        EXPECT_TRUE(settings.at(key).is_string()) << key;
    for (const char* key : {"device.tablet", "device.ads.supported", "device.ads.fill", "device.adId.supported",
                            "device.adId.limitTracking", "device.rater.supported", "device.promoPlugin.supported"})
        EXPECT_TRUE(settings.at(key).is_boolean()) << key;
    for (const char* key : {"device.screenInches", "device.ads.loadMs", "device.adId.delayMs", "http.timeoutMs",
                            "http.connectTimeoutMs"})
        EXPECT_TRUE(settings.at(key).is_number()) << key;
}

}  // namespace
