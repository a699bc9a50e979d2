#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "TraceCapture.h"
#include "engine/services/Storage.h"
#include "engine/util/Log.h"

using namespace engine;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

class StorageTest : public ::testing::Test {
protected:
    fs::path file() const { return temp.path() / "app" / Storage::DATABASE_NAME; }

    TempFolder temp;
    LogCapture log;
};

TEST_F(StorageTest, FlushedValuesOfEveryTypeComeBackInANewRun) {
    const std::vector<std::pair<std::string, json>> values = {
        {"loc", "sv"},
        {"UDID", "12ab-ÿ-中文"},
        {"count", 42},
        {"ratio", 0.25},
        {"enabled", true},
        {"nothing", nullptr},
        {"list", json::array({"k1", 2, false})},
        {"defaultSettingsData", {{"int_iba", 1}, {"str_country", "SE"}, {"nested", {{"a", json::array()}}}}},
    };
    {
        Storage storage(file());
        auto& store = storage.store("orvEU");
        for (const auto& [key, value] : values) store.set(key, value);
        ASSERT_TRUE(store.flush());
    }
    Storage storage(file());
    auto& store = storage.store("orvEU");
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(store.get(key).has_value());
        EXPECT_EQ(*store.get(key), value);
    }
    EXPECT_TRUE(store.has("nothing"));
    EXPECT_FALSE(store.has("absent"));
    EXPECT_EQ(store.get("absent"), std::nullopt);
    EXPECT_EQ(store.get("absent", "fallback"), "fallback");
}

TEST_F(StorageTest, OnlyFlushedChangesReachTheDisk) {
    {
        Storage storage(file());
        auto& store = storage.store("localization");
        store.set("loc", "de");
        store.set("gone", 1);
        store.flush();
        store.set("loc", "fr");      // not flushed
        store.set("pending", true);  // not flushed
        EXPECT_EQ(store.get("loc"), "fr");
        store.remove("gone");        // not flushed
    }
    Storage storage(file());
    auto& store = storage.store("localization");
    EXPECT_EQ(store.get("loc"), "de");
    EXPECT_FALSE(store.has("pending"));
    EXPECT_EQ(store.get("gone"), 1);
}

TEST_F(StorageTest, RemoveAndClearPersistOnlyForTheirStore) {
    {
        Storage storage(file());
        auto& orvalo = storage.store("OrValo_data");
        auto& installed = storage.store("orvaloinstalledList");
        orvalo.set("UDID", "u1");
        orvalo.set("other", 2);
        installed.set("list", "k1,k2");
        installed.set("UDID", "same key, other store");
        ASSERT_TRUE(storage.flushAll());
        orvalo.remove("other");
        installed.clear();
        EXPECT_TRUE(installed.keys().empty());
        ASSERT_TRUE(storage.flushAll());
    }
    Storage storage(file());
    EXPECT_EQ(storage.store("OrValo_data").keys(), std::vector<std::string>{"UDID"});
    EXPECT_EQ(storage.store("OrValo_data").get("UDID"), "u1");
    EXPECT_TRUE(storage.store("orvaloinstalledList").keys().empty());
}

TEST_F(StorageTest, FlushTracesEachChangedKeyOnce) {
    TraceCapture trace;
    Storage storage(file());
    auto& store = storage.store("orvEU");
    store.set("level", 1);
    store.set("level", 2);
    store.set("defaultSettingsData", json::object());
    store.flush();
    store.flush();  // nothing changed since
    store.remove("level");
    store.flush();
    EXPECT_EQ(trace.fieldsOf("store"), (std::vector<json>{{{"store", "orvEU"}, {"key", "defaultSettingsData"}},
                                                    {{"store", "orvEU"}, {"key", "level"}},
                                                    {{"store", "orvEU"}, {"key", "level"}}}));
}

TEST_F(StorageTest, KeysAndValuesAreDataNotSql) {
    const std::string key = "k'); DROP TABLE entries; --";
    const std::string value = "v' OR '1'='1";
    {
        Storage storage(file());
        storage.store("a\"; DELETE FROM entries; --").set(key, value);
        storage.store("other").set("safe", 1);
        ASSERT_TRUE(storage.flushAll());
    }
    Storage storage(file());
    EXPECT_EQ(storage.store("a\"; DELETE FROM entries; --").get(key), value);
    EXPECT_EQ(storage.store("other").get("safe"), 1);
}

// The child flushes three keys per step and reports each step whose flush returned; the test kills
// it without warning in the middle of later flushes.
TEST_F(StorageTest, AKilledWriterLosesNoFlushedValueAndNoHalfFlush) {
    constexpr int64_t kAcknowledged = 200;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        Storage storage(file());
        auto& store = storage.store("OrValo_data");
        for (int64_t step = 1;; ++step) {
            store.set("counter", step);
            store.set("k" + std::to_string(step), "v" + std::to_string(step));
            store.set("mirror", step);
            if (!store.flush()) _exit(2);
            if (write(pipeFds[1], &step, sizeof step) != sizeof step) _exit(3);
        }
    }
    close(pipeFds[1]);
    int64_t acknowledged = 0, step = 0;
    while (acknowledged < kAcknowledged && read(pipeFds[0], &step, sizeof step) == sizeof step) acknowledged = step;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_EQ(acknowledged, kAcknowledged) << "the writer stopped on its own";
    ASSERT_TRUE(WIFSIGNALED(status));

    Storage storage(file());
    EXPECT_TRUE(storage.database().persistent());
    EXPECT_FALSE(fs::exists(file().string() + ".broken-1"));
    auto& store = storage.store("OrValo_data");
    int64_t counter = store.get("counter", 0).get<int64_t>();
    EXPECT_GE(counter, acknowledged);
    EXPECT_EQ(store.get("mirror"), counter);
    std::vector<int64_t> missing;
    for (int64_t i = 1; i <= counter; ++i)
        if (store.get("k" + std::to_string(i)) != "v" + std::to_string(i)) missing.push_back(i);
    EXPECT_TRUE(missing.empty()) << missing.size() << " flushed keys are missing";
    EXPECT_FALSE(store.has("k" + std::to_string(counter + 1)));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
}

struct BrokenDatabase {
    const char* name;
    void (*make)(const fs::path& file);
};

void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

const BrokenDatabase kBrokenDatabases[] = {
    {"garbage", [](const fs::path& f) { writeBytes(f, std::string(5000, 'x') + "not a database"); }},
    {"sqlite header over garbage",
     [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f')); }},
    {"a folder in its place", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
};

class BrokenDatabaseTest : public StorageTest, public ::testing::WithParamInterface<BrokenDatabase> {};

TEST_P(BrokenDatabaseTest, IsSetAsideAndAFreshDatabaseWorks) {
    GetParam().make(file());
    {
        Storage storage(file());
        EXPECT_TRUE(storage.database().persistent());
        EXPECT_TRUE(log.contains("[Storage] set aside the unusable database as " + file().string() + ".broken-1"));
        EXPECT_TRUE(storage.store("localization").keys().empty());
        storage.store("localization").set("loc", "ja");
        ASSERT_TRUE(storage.store("localization").flush());
    }
    EXPECT_TRUE(fs::exists(file().string() + ".broken-1"));
    log.clear();
    Storage storage(file());
    EXPECT_EQ(storage.store("localization").get("loc"), "ja");
    EXPECT_FALSE(log.contains("set aside"));
}

INSTANTIATE_TEST_SUITE_P(Storage, BrokenDatabaseTest, ::testing::ValuesIn(kBrokenDatabases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (auto& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(StorageTest, SetAsideNeverReplacesAnEarlierBrokenCopy) {
    writeBytes(file(), "first garbage");
    { Storage storage(file()); }
    writeBytes(file(), "second garbage");
    { Storage storage(file()); }
    std::ifstream first(file().string() + ".broken-1"), second(file().string() + ".broken-2");
    std::string a, b;
    std::getline(first, a);
    std::getline(second, b);
    EXPECT_EQ(a, "first garbage");
    EXPECT_EQ(b, "second garbage");
}

TEST_F(StorageTest, WithNoWritableFolderTheStoresLiveInMemory) {
    writeBytes(temp.path() / "app", "a file where the folder should be");
    Storage storage(file());
    EXPECT_FALSE(storage.database().persistent());
    EXPECT_TRUE(log.contains("stores are kept in memory only"));
    auto& store = storage.store("OrValo_data");
    store.set("UDID", "u");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.get("UDID"), "u");
}

}  // namespace
