/*
 * Starts the game twice on one data folder with different device languages and reads the stored
 * choice straight from the SQLite file after each start. The first start must store the device's
 * language, and the second must leave it alone. The runs have to stay in this order and share the
 * folder.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "PlayThrough.h"

namespace fs = std::filesystem;

namespace {

// The persisted language choice (store "localization", key "loc") of a data folder.
std::string storedLanguage(const fs::path& dataDir) {
    sqlite3* db = nullptr;
    std::string value;
    // Opened read-only, so a database that isn't there is an error and not a newly created empty
    // file. Any failure along the way, or no matching row, leaves the result empty. Finalizing or
    // closing a null handle does nothing, so the cleanup needs no checks.
    if (sqlite3_open_v2((dataDir / "app/stores.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE store = 'localization' AND key = 'loc'", -1, &st,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

}  // namespace

TEST(LanguageChoice, TheFirstStartPersistsTheDeviceLanguageAndLaterStartsKeepIt) {
    fs::path data = fs::temp_directory_path() / ("glintora-e2e-language-" + std::to_string(getpid()));
    fs::remove_all(data);
    PlayThrough first = PlayThrough::run("boot.txt", {"--set", "device.language=sv"}, data);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    // The stored value carries its own double quotes, so the expected text has them too.
    EXPECT_EQ(storedLanguage(data), "\"SV\"");
    EXPECT_NE(first.frameOf("store", {{"store", "localization"}, {"key", "loc"}}), -1);

    PlayThrough second = PlayThrough::run("boot.txt", {"--set", "device.language=de"}, data);
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_EQ(storedLanguage(data), "\"SV\"");
    // The data folder was passed in and lies outside the runs' own folders, so it is removed
    // separately.
    for (auto* run : {&first, &second}) fs::remove_all(run->folder);
    fs::remove_all(data);
}
