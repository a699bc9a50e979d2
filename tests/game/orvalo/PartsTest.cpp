/*
 * Checks small parts of the promotion client on their own: picture limits, version and key
 * parsing, address encoding, the stored list of installed games and the bridge to the native
 * extension. The first four tests work on plain values and need no platform. The others build on a
 * fixture whose open() puts new services over one temporary folder, and it has to run before a
 * list or a bridge is made. List objects made one after another in a test share nothing but what
 * is stored there, which is how a restart of the game is played. The bridge tests add a simulated
 * plugin whose notices come back as events.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

#include "TempFolder.h"
#include "engine/display/Raster.h"
#include "engine/ext/SimulatedPromoPlugin.h"
#include "engine/services/PictureCodec.h"
#include "engine/services/Services.h"
#include "engine/util/Log.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"
#include "game/orvalo/GameInfo.h"
#include "game/orvalo/StorageInstalledGames.h"
#include "game/orvalo/extension/ExtensionErrorEvent.h"
#include "game/orvalo/extension/Orvalo.h"
#include "game/orvalo/extension/PackageManagerEvent.h"
#include "game/orvalo/utils/BoundedPicture.h"
#include "game/orvalo/utils/Path.h"
#include "game/privacy/PrefixedTextFile.h"

using namespace game::orvalo;
using nlohmann::json;

namespace {

TEST(BoundedPicture, DecodesOnlyPngAndJpegWithinTheLimits) {
    engine::Raster small(4, 3, true, 0xFF00FF00);
    std::string png = engine::PictureCodec::encodePng(small), jpeg = engine::PictureCodec::encodeJpeg(small);
    ASSERT_TRUE(BoundedPicture::decode(png));
    ASSERT_TRUE(BoundedPicture::decode(jpeg));
    EXPECT_EQ(BoundedPicture::declaredSize(png)->width, 4);

    // A PNG keeps its width in bytes 16 to 19 and its height in bytes 20 to 23, highest byte
    // first. 20000 is 0x4E20, so each field becomes 0, 0, 0x4E, 0x20. The pixel data stays that of
    // the 4 x 3 picture: the refusal has to come from the size the header declares, before
    // anything that large is allocated.
    std::string huge = png;  // the same file claiming 20000 x 20000 pixels
    for (int i : {16, 20}) {
        huge[i] = 0;
        huge[i + 1] = 0;
        huge[i + 2] = char(20000 >> 8);
        huge[i + 3] = char(20000 & 0xFF);
    }
    EXPECT_FALSE(BoundedPicture::acceptable(huge));
    // The header still declares 4 x 3 here, so the refusal rests on the byte count alone: 50 MiB
    // of padding plus the picture itself.
    std::string big = png + std::string(50 * 1024 * 1024, '\0');
    EXPECT_FALSE(BoundedPicture::acceptable(big));
    EXPECT_FALSE(BoundedPicture::decode("GIF89a...."));
    EXPECT_FALSE(BoundedPicture::decode(png.substr(0, png.size() / 2)));
    EXPECT_FALSE(BoundedPicture::decode(""));
}

// The first position where the two texts differ decides, so length does not count: "2" beats
// "1999" because 2 > 1, and "12" loses to "2" because 1 < 2. When one text runs out, the table
// fits a missing digit read as 0: "21" is newer than "2", but "10" is not newer than "1". A
// character that is no digit never makes a version newer in these cases. Dates written as year,
// month, day have equal lengths and compare as expected.
TEST(GameInfo, IsNewVersionComparesDigitByDigit) {
    struct Case {
        const char* newer;
        const char* older;
        bool result;
    };
    for (const auto& c : std::vector<Case>{{"2", "1", true},     {"1", "2", false},   {"5", "5", false},
                                           {"12", "2", false},   {"21", "2", true},   {"10", "1", false},
                                           {"1a", "10", false},  {"", "1", false},    {"20261202", "20261201", true},
                                           {"2", "1999", true},  {"x", "0", false}})
        EXPECT_EQ(GameInfo::isNewVersion(c.newer, c.older), c.result) << c.newer << " vs " << c.older;
}

// The two halves of a key become folder names, so anything but digits, one underscore and digits
// again gives no path; "1_.." or ".._.." would otherwise climb out of the folder.
TEST(GameInfo, KeysLeadToInfoFilesOnlyForWholeNumbers) {
    EXPECT_EQ(GameInfo::infoPathOfKey("12_34"), "12/34/info.jsn");
    for (const char* bad : {"12", "_34", "12_", "a_1", "1_..", "1_2_3", "-1_2", ".._.."}) EXPECT_FALSE(GameInfo::infoPathOfKey(bad)) << bad;
    // An id may come as text or as a whole number, and both forms end up in the same key: "7" and
    // 8 give "7_8". A fraction, a missing id or an answer that is no object gives no record at
    // all, not one with a default id.
    auto record = GameInfo::fromJson(json{{"campaign_id", "7"}, {"id_game", 8}, {"title", "T"}, {"icon_loaded", true}});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->key(), "7_8");
    EXPECT_TRUE(record->icon_loaded);
    EXPECT_FALSE(GameInfo::fromJson(json{{"campaign_id", 1.5}, {"id_game", 8}}));
    EXPECT_FALSE(GameInfo::fromJson(json{{"campaign_id", 1}}));
    EXPECT_FALSE(GameInfo::fromJson(json::array()));
}

TEST(Path, EncodesEveryValueThatCouldChangeTheAddress) {
    EXPECT_EQ(Path::encode("abc-XYZ_0.9~"), "abc-XYZ_0.9~");
    // Encoding works on UTF-8 bytes, so the one letter é becomes two escapes, %C3%A9. The slash is
    // escaped too, which makes encode() fit for a single value and not for a whole path.
    EXPECT_EQ(Path::encode("a&b=c d/é#?"), "a%26b%3Dc%20d%2F%C3%A9%23%3F");
    // A value that is absent is still sent, as the word null, so the parameter does not vanish
    // from the address.
    EXPECT_EQ(Path::param("udid", std::nullopt), "&udid=null");
    Path p("http://h/promo/");
    EXPECT_EQ(p.api("getAuth/index"), "http://h/promo/index.php?r=getAuth/index");
    EXPECT_EQ(p.upload("icon_1.png"), "http://h/promo/images/uploads/icon_1.png");
}

// The platform services over one folder, for the parts that need files and stores.
class WithPlatform : public ::testing::Test {
protected:
    // Takes the platform's pointer away before the services it points to are destroyed, then
    // installs the new ones. The folder is kept, so a second call would find the files of the
    // first. With documentsWritable false the device refuses external writing.
    void open(bool documentsWritable = true) {
        game::Platform::install(nullptr);
        services.reset();
        engine::Services::Options o;
        o.dataDir = data.path();
        o.device = {{"documentsWritable", documentsWritable}};
        services.emplace(o);
        game::Platform::install(&*services);
    }
    void TearDown() override { game::Platform::install(nullptr); }
    // Puts a list on disk in the encoded form the game reads, as if an earlier run had left it.
    // The result of encode() is dereferenced unchecked, so the text has to be one it can encode.
    void writeList(engine::Folder folder, const std::string& joined) {
        services->folders().write(folder, "orvaloinstalledList/installedGames.str", *game::privacy::PrefixedTextFile::encode(joined));
    }

    // Declared before the services so that it is destroyed after them: the folder outlives
    // whatever still has files in it.
    TempFolder data;
    std::optional<engine::Services> services;
    game::GameContext context;
    engine::LogCapture log;
};

using InstalledGames = WithPlatform;

// The sources are read as App, Documents, Home and then the shared store. "ab", "k3", "x" and the
// empty entry are too short and drop out, the second "key1" is a duplicate, and the game's own key
// goes last.
TEST_F(InstalledGames, LoadsEveryCopyInOrderSkippingShortEntries) {
    open();
    writeList(engine::Folder::App, "ab,key1");
    writeList(engine::Folder::Documents, "key2,key1");
    writeList(engine::Folder::Home, "k3,key3");
    services->storage().store("orvaloinstalledList").set("list", "key4,,x");
    StorageInstalledGames games("mine");
    EXPECT_EQ(games.istalledGames(), "key1,key2,key3,key4,mine");
}

// Each object stands for one start of the game. The second leaves "key1,key2", which the third
// reads as "key2,key1" before adding its own key. The fourth reads that list reversed again and
// adds nothing, because "key3" is already in it.
TEST_F(InstalledGames, ComesBackReversedAtTheNextStart) {
    open();
    { StorageInstalledGames first("key1"); }
    { StorageInstalledGames second("key2"); }
    StorageInstalledGames third("key3");
    EXPECT_EQ(third.istalledGames(), "key2,key1,key3");
    StorageInstalledGames fourth("key3");
    EXPECT_EQ(fourth.istalledGames(), "key3,key1,key2");
}

TEST_F(InstalledGames, WritesAllCopiesAndRemovesAKey) {
    open();
    StorageInstalledGames games("key1");
    // Removing a key that is not listed has to leave the list as it was: the next object still
    // finds "key1" and can remove it.
    games.installedGamesRemoveThis("absent");
    StorageInstalledGames again("key2");
    again.installedGamesRemoveThis("key1");
    for (auto folder : {engine::Folder::App, engine::Folder::Documents, engine::Folder::Home}) {
        auto bytes = services->folders().read(folder, "orvaloinstalledList/installedGames.str");
        ASSERT_TRUE(bytes);
        EXPECT_EQ(game::privacy::PrefixedTextFile::decode(*bytes), "key2");
    }
    EXPECT_EQ(services->storage().store("orvaloinstalledList").get("list"), json("key2"));
}

TEST_F(InstalledGames, WithoutExternalWriteKeepsTwoCopies) {
    open(false);
    writeList(engine::Folder::Home, "homekey");  // not read without external write
    StorageInstalledGames games("key1");
    EXPECT_EQ(games.istalledGames(), "key1");
    EXPECT_TRUE(services->folders().exists(engine::Folder::App, "orvaloinstalledList/installedGames.str"));
    EXPECT_FALSE(services->folders().exists(engine::Folder::Documents, "orvaloinstalledList/installedGames.str"));
}

TEST_F(InstalledGames, AFailedFileWriteIsLoggedAndTheOtherCopiesStillWritten) {
    open();
    // A folder standing where the App file belongs makes that one write fail, while the other
    // places stay writable.
    std::filesystem::create_directories(data.path() / "app" / "orvaloinstalledList" / "installedGames.str" / "blocked");
    StorageInstalledGames games("key1");
    EXPECT_TRUE(log.contains("[OrValo] ERROR in StorageInstalledGames function saveStringFile"));
    EXPECT_EQ(services->storage().store("orvaloinstalledList").get("list"), json("key1"));
    EXPECT_TRUE(services->folders().exists(engine::Folder::Documents, "orvaloinstalledList/installedGames.str"));
}

class Bridge : public WithPlatform {
protected:
    // The plugin has to be provided before the bridge is first asked for, since making the bridge
    // without one throws. The profile decides what the simulated device answers.
    void withPlugin(json profile = {{"supported", true}, {"uniqueId", "u-1"}}) {
        open();
        plugin = std::make_shared<engine::SimulatedPromoPlugin>(profile);
        services->extensions().provide<engine::PromoPlugin>(plugin);
    }
    std::shared_ptr<engine::SimulatedPromoPlugin> plugin;
};

TEST_F(Bridge, IsOneInstanceMadeOnlyByItsClass) {
    withPlugin();
    auto& a = extension::Orvalo::service();
    EXPECT_EQ(&a, &extension::Orvalo::service());
    try {
        // The class counts on a single instance, so even code that can reach the constructor is
        // turned away with an exception; service() is the way in.
        extension::Orvalo direct;
        FAIL() << "a direct construction must be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), extension::Orvalo::SINGLETON_ERROR);
    }
    EXPECT_EQ(a.version(), "1.1.129");
    EXPECT_EQ(a.nativeVersion(), "1.1.129");
    EXPECT_EQ(a.implementation(), "simulated");
    EXPECT_EQ(a.uniqueId(), "u-1");
    EXPECT_TRUE(extension::Orvalo::isSupported());
    extension::Orvalo::dispose();
    EXPECT_NE(&extension::Orvalo::service(), nullptr);
}

TEST_F(Bridge, ADeviceWithoutTheExtensionCannotMakeIt) {
    open();
    try {
        extension::Orvalo::init();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), extension::Orvalo::CREATION_ERROR);
    }
}

TEST_F(Bridge, AnUnsupportedPluginAnswersWithTheDefaults) {
    withPlugin({{"supported", false}});
    auto& bridge = extension::Orvalo::service();
    EXPECT_FALSE(extension::Orvalo::isSupported());
    EXPECT_EQ(bridge.nativeVersion(), "0");
    EXPECT_EQ(bridge.implementation(), "unknown");
    // A version or a name has a harmless default, but an id has none, so asking for it throws.
    EXPECT_THROW(bridge.uniqueId(), std::runtime_error);
}

TEST_F(Bridge, StatusNoticesBecomeEvents) {
    withPlugin();
    auto& bridge = extension::Orvalo::service();
    std::vector<std::string> heard;
    bridge.addEventListener(extension::PackageManagerEvent::PACKAGE_REMOVED, [&](engine::Event& e) {
        heard.push_back("removed " + static_cast<extension::PackageManagerEvent&>(e).packageName.value_or("?"));
    });
    bridge.addEventListener(extension::ExtensionErrorEvent::ERROR, [&](engine::Event& e) {
        heard.push_back("error " + static_cast<extension::ExtensionErrorEvent&>(e).text);
    });
    struct Case {
        const char* code;
        const char* level;
    };
    // A removal notice whose level is no JSON, or whose name is no text, raises no event; had one
    // come without a name, "removed ?" would be in the list. An error's level is passed on as
    // plain text, and an unknown code is dropped.
    for (const auto& c : std::vector<Case>{{"packagemanager:packageremoved", R"({"packageName":"com.a"})"},
                                           {"packagemanager:packageremoved", "not json"},
                                           {"packagemanager:packageremoved", R"({"packageName":3})"},
                                           {"extension:error", "boom"},
                                           {"something:else", R"({"packageName":"com.b"})"}})
        bridge.onStatus(c.code, c.level);
    EXPECT_EQ(heard, (std::vector<std::string>{"removed com.a", "error boom"}));

    EXPECT_EQ(plugin->removePackage("com.c"), "");
    // The notice travels from the plugin through the bridge within the call itself, so the event
    // has been heard by the time removePackage() returns.
    EXPECT_EQ(heard.back(), "removed com.c");
    auto copy = extension::PackageManagerEvent(extension::PackageManagerEvent::PACKAGE_REMOVED, "com.d").clone();
    EXPECT_EQ(copy.packageName, "com.d");
    EXPECT_EQ(copy.type(), "packagemanager:packageremoved");
}

TEST_F(Bridge, OnlyThePackageRemovedListenerAsksTheNativeSide) {
    withPlugin();
    auto& bridge = extension::Orvalo::service();
    bridge.addEventListener("other", [](engine::Event&) {});
    int heard = 0;
    bridge.addEventListener(extension::ExtensionErrorEvent::ERROR, [&](engine::Event&) { ++heard; });
    // Nothing subscribed removals: the native side reports none.
    plugin->removePackage("com.x");
    EXPECT_EQ(heard, 0);
    // Adding this listener is what makes the native side start reporting. The earlier removal is
    // not delivered late: the count goes from 0 to 1 with the next one.
    bridge.addEventListener(extension::PackageManagerEvent::PACKAGE_REMOVED, [&](engine::Event&) { ++heard; });
    plugin->removePackage("com.x");
    EXPECT_EQ(heard, 1);
}

}  // namespace
