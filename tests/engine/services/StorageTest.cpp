/*
 * Exercises Storage against a real SQLite file in a folder made for each test. Several tests write
 * through one Storage in an inner scope, let it close, then open a second one on the same path, so
 * what they read back must have come from disk. Damaged files are expected to be moved aside and
 * replaced, while healthy files that cannot be used must stay untouched as the stores fall back to
 * memory. Changes of user or file-size limit happen in a forked child that reports through a pipe.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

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
    // TempFolder creates only the outer folder, so a test that opens Storage first also relies on
    // it to create "app".
    fs::path file() const { return temp.path() / "app" / Storage::DATABASE_NAME; }

    // The fixture outlives the test body, so Storage objects local to a test are closed before
    // this folder is deleted.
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
        // The scope destroys this Storage before the next one opens, so no value can be handed
        // over in memory.
        Storage storage(file());
        auto& store = storage.store("orvEU");
        for (const auto& [key, value] : values) store.set(key, value);
        ASSERT_TRUE(store.flush());
    }
    Storage storage(file());
    auto& store = storage.store("orvEU");
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        // The check must stop the test here, because the next line dereferences the optional.
        ASSERT_TRUE(store.get(key).has_value());
        EXPECT_EQ(*store.get(key), value);
    }
    // A stored null counts as a value: has() is true for it, whereas a key that was never set
    // gives false and an empty optional.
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
        // Reads see an unflushed change at once; only the disk lags behind.
        EXPECT_EQ(store.get("loc"), "fr");
        store.remove("gone");        // not flushed
    }
    Storage storage(file());
    auto& store = storage.store("localization");
    EXPECT_EQ(store.get("loc"), "de");
    EXPECT_FALSE(store.has("pending"));
    // The removal stayed in memory, so the value 1 from the only flush is back.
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
        // Sharing the key "UDID" between both stores shows that clearing one does not delete the
        // other's row of the same name.
        installed.set("UDID", "same key, other store");
        ASSERT_TRUE(storage.flushAll());
        orvalo.remove("other");
        installed.clear();
        // clear() empties the store in memory at once, before the flush carries it to disk.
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
    // Overwriting before the flush must still give one trace line for "level", not two.
    store.set("level", 2);
    store.set("defaultSettingsData", json::object());
    store.flush();
    store.flush();  // nothing changed since
    store.remove("level");
    store.flush();
    // The first flush names its two keys in alphabetical order, not in the order they were set.
    // The second adds nothing, and the third adds "level" again, because a removal is traced with
    // the same fields as a write.
    EXPECT_EQ(trace.fieldsOf("store"), (std::vector<json>{{{"store", "orvEU"}, {"key", "defaultSettingsData"}},
                                                    {{"store", "orvEU"}, {"key", "level"}},
                                                    {{"store", "orvEU"}, {"key", "level"}}}));
}

TEST_F(StorageTest, KeysAndValuesAreDataNotSql) {
    // Pasted into a quoted SQL literal, the quote in this key would end the literal and run the
    // rest as a statement. The value and the store name below try the same with other quoting.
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
        // With this copy of the read end closed, a parent that goes away breaks the pipe, which
        // ends the endless loop instead of leaving the child blocked on a full pipe.
        close(pipeFds[0]);
        Storage storage(file());
        auto& store = storage.store("OrValo_data");
        for (int64_t step = 1;; ++step) {
            store.set("counter", step);
            store.set("k" + std::to_string(step), "v" + std::to_string(step));
            store.set("mirror", step);
            // _exit leaves without running destructors or the rest of the test in the child. Codes
            // 2 and 3 tell a failed flush from a failed report.
            if (!store.flush()) _exit(2);
            if (write(pipeFds[1], &step, sizeof step) != sizeof step) _exit(3);
        }
    }
    // While the parent held a write end, read() could never report end of file, and a child that
    // died early would hang the test.
    close(pipeFds[1]);
    int64_t acknowledged = 0, step = 0;
    while (acknowledged < kAcknowledged && read(pipeFds[0], &step, sizeof step) == sizeof step) acknowledged = step;
    // The child does not wait for the parent, so by now it may be many steps past the last one
    // read, at any point of a flush.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_EQ(acknowledged, kAcknowledged) << "the writer stopped on its own";
    // Death by signal proves the writer was still running when it was killed, rather than having
    // left through one of its _exit calls.
    ASSERT_TRUE(WIFSIGNALED(status));

    Storage storage(file());
    EXPECT_TRUE(storage.database().persistent());
    EXPECT_FALSE(fs::exists(file().string() + ".broken-1"));
    auto& store = storage.store("OrValo_data");
    int64_t counter = store.get("counter", 0).get<int64_t>();
    // Steps flushed but not yet read from the pipe may be on disk too: after 200 acknowledged
    // steps a counter of 230 is fine, while 199 would be a lost flush.
    EXPECT_GE(counter, acknowledged);
    // "counter" is set first and "mirror" last in each step, so they differ if only part of a
    // flush was kept.
    EXPECT_EQ(store.get("mirror"), counter);
    std::vector<int64_t> missing;
    for (int64_t i = 1; i <= counter; ++i)
        if (store.get("k" + std::to_string(i)) != "v" + std::to_string(i)) missing.push_back(i);
    EXPECT_TRUE(missing.empty()) << missing.size() << " flushed keys are missing";
    // A key from the following step would be the other sign of a half flush: with the counter at
    // 230, "k231" must not exist.
    EXPECT_FALSE(store.has("k" + std::to_string(counter + 1)));

    // A separate plain connection lets SQLite judge the file itself; integrity_check returns a
    // single row "ok" when it finds no damage.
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
    // A plain function pointer, so the lambdas in the table below must capture nothing.
    void (*make)(const fs::path& file);
};

// Replaces whatever content the file had. The temporary stream is closed at the end of its
// statement, so the bytes are written before a caller opens Storage.
void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// The explicit length 16 keeps the zero byte that ends the SQLite header, which a plain C string
// would drop; with 4080 filler bytes the file is 4096 long. The folder case is given a subfolder
// so that it is not empty.
const BrokenDatabase kBrokenDatabases[] = {
    {"garbage", [](const fs::path& f) { writeBytes(f, std::string(5000, 'x') + "not a database"); }},
    {"sqlite header over garbage",
     [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f')); }},
    {"a folder in its place", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
};

class BrokenDatabaseTest : public StorageTest, public ::testing::WithParamInterface<BrokenDatabase> {};

// The first run must move the broken file away and start empty; the second must find the
// replacement healthy and keep it.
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
    // Forgets the first run's message, so the last check speaks only for the second run.
    log.clear();
    Storage storage(file());
    EXPECT_EQ(storage.store("localization").get("loc"), "ja");
    EXPECT_FALSE(log.contains("set aside"));
}

INSTANTIATE_TEST_SUITE_P(Storage, BrokenDatabaseTest, ::testing::ValuesIn(kBrokenDatabases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so "a
                             // folder in its place" becomes "a_folder_in_its_place". The cast is
                             // needed because isalnum is undefined for negative char values.
                             std::string name = info.param.name;
                             for (auto& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(StorageTest, SetAsideNeverReplacesAnEarlierBrokenCopy) {
    writeBytes(file(), "first garbage");
    { Storage storage(file()); }
    // By now the first garbage should be in ".broken-1" with a new database in its place;
    // overwriting that one forces a second move, which has to pick the next free number.
    writeBytes(file(), "second garbage");
    { Storage storage(file()); }
    std::ifstream first(file().string() + ".broken-1"), second(file().string() + ".broken-2");
    std::string a, b;
    // The garbage has no newline, so getline reads the whole file.
    std::getline(first, a);
    std::getline(second, b);
    EXPECT_EQ(a, "first garbage");
    EXPECT_EQ(b, "second garbage");
}

TEST_F(StorageTest, WithNoWritableFolderTheStoresLiveInMemory) {
    // A plain file named "app" keeps the folder from being created even for root, whom file modes
    // would not stop.
    writeBytes(temp.path() / "app", "a file where the folder should be");
    Storage storage(file());
    EXPECT_FALSE(storage.database().persistent());
    EXPECT_TRUE(log.contains("stores are kept in memory only"));
    auto& store = storage.store("OrValo_data");
    store.set("UDID", "u");
    // In memory a flush still reports success, so callers need no special case for this mode.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.get("UDID"), "u");
}

// Runs `scenario` in a child process (so that a changed user or file-size limit stays there) and
// returns what it wrote, or why it did not finish.
std::string inChild(const std::function<std::string()>& scenario) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string report = scenario();
        (void)!write(fds[1], report.data(), report.size());
        // Skips the destructors of objects copied by the fork; the fixture's TempFolder would
        // otherwise delete the folder the parent still uses.
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buffer[4096];
    // Reads to end of file before waiting for the child, since a report larger than the pipe's
    // buffer would otherwise block both sides.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The prefix makes a crashed child fail the callers' starts_with checks while still showing
    // what it had written.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? report : "the child failed: " + report;
}

// What a run of the stores makes of the file: whether it is used, and the log.
std::string openReport(const fs::path& file) {
    // Must exist before Storage, because the lines of interest are logged while the database is
    // being opened.
    LogCapture log;
    Storage storage(file, 20);
    std::string report = storage.database().persistent() ? "persistent\n" : "in memory\n";
    for (const auto& line : log.lines()) report += line + "\n";
    return report;
}

// Takes away the right to write: root ignores file modes, so a root child becomes nobody.
void loseWriteAccess(const fs::path& file) {
    // Meant to be called inside inChild, as a root process cannot take its rights back. The group
    // changes first, because after setuid the process may no longer change it.
    if (getuid() == 0) {
        (void)!setgid(65534);
        (void)!setuid(65534);
    } else {
        // These modes are set on disk and outlast the child. Without write permission on the
        // folder, no file in it can be created, renamed or deleted, though the database can still
        // be found and read.
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    }
}

struct Unusable {
    const char* name;
    std::function<std::string(const fs::path&)> open;  // opens the stores under the condition
    const char* why;                                    // a part of the log saying why
};

const Unusable kUnusableHealthyFiles[] = {
    {"locked by another connection",
     [](const fs::path& file) {
         sqlite3* other = nullptr;
         sqlite3_open(file.c_str(), &other);
         // An exclusive lock that even readers cannot pass.
         sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM entries;", nullptr, nullptr, nullptr);
         // The report is taken while the other connection still holds its lock; the rollback comes
         // only afterwards.
         std::string report = openReport(file);
         sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
         sqlite3_close(other);
         return report;
     },
     "database is locked"},
    {"read-only",
     [](const fs::path& file) {
         loseWriteAccess(file);
         return openReport(file);
     },
     "cannot open"},
    {"on a full disk",
     [](const fs::path& file) {
         // A file-size limit makes every write past it fail as a full disk does.
         signal(SIGXFSZ, SIG_IGN);
         // By default SIGXFSZ would end the process; with it ignored, a write beyond 1024 bytes
         // returns an error that SQLite can report.
         rlimit limit{1024, 1024};
         setrlimit(RLIMIT_FSIZE, &limit);
         return openReport(file);
     },
     "cannot open"},
};

class UnusableHealthyFileTest : public StorageTest, public ::testing::WithParamInterface<Unusable> {};

// Unlike a broken file, a healthy one must not be moved aside just because this run cannot use it:
// the next run has to find its data again.
TEST_P(UnusableHealthyFileTest, IsKeptAsItIsWhileTheRunLivesInMemory) {
    {
        Storage storage(file());
        storage.store("localization").set("loc", "sv");
        ASSERT_TRUE(storage.store("localization").flush());
    }
    std::string report = inChild([&] { return GetParam().open(file()); });
    EXPECT_TRUE(report.starts_with("in memory\n")) << report;
    EXPECT_NE(report.find(GetParam().why), std::string::npos) << report;
    EXPECT_NE(report.find("(it is kept as it is); stores are kept in memory only for this run"), std::string::npos) << report;
    EXPECT_EQ(report.find("set aside"), std::string::npos) << report;

    // Undoes loseWriteAccess, whose mode changes would otherwise keep the parent from opening the
    // database for writing.
    fs::permissions(file().parent_path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(fs::exists(file().string() + ".broken-1"));
    Storage storage(file());
    EXPECT_TRUE(storage.database().persistent());
    EXPECT_EQ(storage.store("localization").get("loc"), "sv");
}

INSTANTIATE_TEST_SUITE_P(Storage, UnusableHealthyFileTest, ::testing::ValuesIn(kUnusableHealthyFiles),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (auto& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(StorageTest, ABrokenFileThatCannotBeSetAsideIsNotSaidToBe) {
    // The content calls for setting the file aside, but the rename needs write access to the
    // folder, which the child gives up before opening.
    writeBytes(file(), std::string(5000, 'x'));
    std::string report = inChild([&] {
        loseWriteAccess(file());
        return openReport(file());
    });
    EXPECT_TRUE(report.starts_with("in memory\n")) << report;
    EXPECT_NE(report.find("[Storage] cannot set aside the unusable database " + file().string()), std::string::npos) << report;
    EXPECT_NE(report.find("(it could not be set aside)"), std::string::npos) << report;
    // The trailing "as" matters: the failure message also contains "set aside the unusable
    // database", but is followed by the path.
    EXPECT_EQ(report.find("set aside the unusable database as"), std::string::npos) << report;
}

TEST_F(StorageTest, AFlushRefusedByALockIsRetriedOnLaterTicksUntilItLands) {
    TraceCapture trace;
    Storage storage(file(), 20);
    auto& store = storage.store("localization");
    store.set("loc", "ko");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once and holds it until the rollback, so the flush
    // can be refused without any timing games.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("[Storage] cannot flush store localization: database is locked"));
    EXPECT_TRUE(store.owesFlush());
    // Emptied so that the check below proves the failed retry logged nothing.
    log.clear();
    storage.retryFailedFlushes();  // still locked: quietly owed
    EXPECT_TRUE(store.owesFlush());
    EXPECT_TRUE(log.lines().empty());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    storage.retryFailedFlushes();
    EXPECT_FALSE(store.owesFlush());
    EXPECT_TRUE(log.contains("[Storage] flushed store localization on a later try"));
    // Three attempts leave one trace line: the two refused ones must not claim that the key was
    // stored.
    EXPECT_EQ(trace.fieldsOf("store"), (std::vector<json>{{{"store", "localization"}, {"key", "loc"}}}));

    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM entries WHERE store = 'localization' AND key = 'loc'", -1,
                                 &read, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    // Values are kept as JSON text, so the string ko is stored with its quotes. Reading through
    // the other connection shows the retry really committed.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), "\"ko\"");
    sqlite3_finalize(read);
    sqlite3_close(other);
}

}  // namespace
