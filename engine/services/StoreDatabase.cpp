/*
 * Keeps the entries of the key-value stores in one SQLite file and decides at construction what to
 * do when that file cannot be used. open reports a file as usable, damaged or unavailable; damage
 * leads to setAside and a second open, and whatever still fails ends in an in-memory database.
 * load and commit then work on the same handle in either case. Statements are prepared per call
 * and finalized by their owner, and commit wraps writeChanges in a transaction so that a failure
 * can be rolled back.
 */
#include "engine/services/StoreDatabase.h"

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <system_error>

#include "engine/util/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare gives an empty Statement, which callers test before use.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
    return Statement(stmt, &sqlite3_finalize);
}

bool bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as a dumped JSON value may
    // die before the statement runs.
    return sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// "ok", the first problem found, or nothing when the check could not run at all.
std::optional<std::string> quickCheck(sqlite3* db) {
    auto stmt = prepare(db, "PRAGMA quick_check");
    if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW) return std::nullopt;
    auto result = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    return std::string(result ? result : "");
}

// Errors that say the file itself is damaged; every other one (a lock, a full disk, no write
// access, an I/O error) may pass, and the file holds the player's values.
bool isDamage(sqlite3* db) {
    // The low byte is the primary code: the extended code 267 (256 + 11) reduces to 11,
    // SQLITE_CORRUPT. Without a handle the cause is lack of memory, which is not damage.
    int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

}  // namespace

StoreDatabase::StoreDatabase(fs::path file, int busyTimeoutMs) : file_(std::move(file)), busyTimeoutMs_(busyTimeoutMs) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    // A folder in the file's place counts as damaged without being opened, so it is moved aside
    // like a broken file.
    Opened opened = fs::is_directory(file_, ec) ? Opened::Damaged : open(file_.string());
    // The conditions below do the recovery as they are tested: setAside runs only after damage,
    // and the second open only once the old file is out of the way. If why stays null, one of the
    // opens succeeded.
    const char* why = nullptr;
    if (opened == Opened::Unavailable)
        why = "it is kept as it is";
    else if (opened == Opened::Damaged && !setAside())
        why = "it could not be set aside";
    else if (opened == Opened::Damaged && open(file_.string()) != Opened::Ok)
        why = "a fresh one cannot be created";
    persistent_ = !why;
    if (why) runInMemory(why);
}

StoreDatabase::~StoreDatabase() { close(); }

void StoreDatabase::close() {
    // SQLite can hand back a handle even when opening fails, so a failed open has to be closed
    // too.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void StoreDatabase::runInMemory(const std::string& why) {
    Log::write("[Storage] cannot use " + file_.string() + " (" + why + "); stores are kept in memory only for this run");
    open(":memory:");
}

StoreDatabase::Opened StoreDatabase::open(const std::string& target) {
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db_, busyTimeoutMs_);
    // Reading the journal mode and the integrity check touch the file: a garbage file fails here.
    bool ok = rc == SQLITE_OK && exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=FULL");
    std::optional<std::string> check = ok ? quickCheck(db_) : std::nullopt;
    bool damaged = check ? *check != "ok" : isDamage(db_);
    ok = check == "ok" &&
         exec("CREATE TABLE IF NOT EXISTS entries (store TEXT NOT NULL, key TEXT NOT NULL, "
              "value TEXT NOT NULL, PRIMARY KEY (store, key))");
    // A file opened for reading only would fail every flush: not usable for this run.
    if (ok && sqlite3_db_readonly(db_, "main") == 1) {
        // This is no damage, so the file must not be set aside; the handle is closed so that the
        // in-memory database can take its place.
        Log::write("[Storage] cannot open " + target + ": the file is read-only");
        close();
        return Opened::Unavailable;
    }
    if (ok) return Opened::Ok;
    if (check && damaged)
        Log::write("[Storage] cannot open " + target + ": it fails its check: " + *check);
    else
        logError("cannot open " + target);
    // Asked again because creating the table may be the first step to meet damage, and before
    // close because the error code lives in the handle.
    damaged = damaged || isDamage(db_);
    close();
    return damaged ? Opened::Damaged : Opened::Unavailable;
}

bool StoreDatabase::setAside() {
    std::error_code ec;
    fs::path base = file_;
    // Takes the first free number: with ".broken-1" present the file becomes ".broken-2", so
    // earlier copies survive.
    int n = 1;
    while (fs::exists(base.string() + ".broken-" + std::to_string(n), ec)) ++n;
    std::string aside = base.string() + ".broken-" + std::to_string(n);
    fs::rename(base, aside, ec);
    if (ec) {
        Log::write("[Storage] cannot set aside the unusable database " + base.string() + ": " + ec.message());
        return false;
    }
    // The journal files belong to the set-aside copy; a stale one must not meet a fresh file.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = base.string() + suffix;
        if (fs::exists(from, ec)) fs::rename(from, aside + suffix, ec);
        // A journal file that could not be moved is deleted, since SQLite would otherwise pair it
        // with the new database of the same name.
        if (ec) fs::remove(from, ec);
    }
    Log::write("[Storage] set aside the unusable database as " + aside);
    return true;
}

bool StoreDatabase::exec(const char* sql) {
    auto stmt = prepare(db_, sql);
    if (!stmt) return false;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {}
    return rc == SQLITE_DONE;
}

void StoreDatabase::logError(const std::string& what) const {
    Log::write("[Storage] " + what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
}

std::map<std::string, nlohmann::json> StoreDatabase::load(const std::string& store) {
    std::map<std::string, nlohmann::json> values;
    auto stmt = prepare(db_, "SELECT key, value FROM entries WHERE store = ?1");
    if (!stmt || !bindText(stmt.get(), 1, store)) {
        logError("cannot read store " + store);
        return values;
    }
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
        // Parsing without exceptions marks bad text as discarded, so one bad value costs only its
        // own key.
        auto value = nlohmann::json::parse(text ? text : "", nullptr, false);
        if (value.is_discarded())
            Log::write("[Storage] skipped unreadable value " + store + "/" + (key ? key : ""));
        else
            values[key ? key : ""] = std::move(value);
    }
    // A read that breaks off is logged, and the values read up to then are still returned.
    if (rc != SQLITE_DONE) logError("cannot read store " + store);
    return values;
}

bool StoreDatabase::commit(const std::string& store, const StoreChanges& changes, bool retry) {
    if (changes.empty()) return true;
    // A retry must not stall a tick, so it does not wait for the lock; the normal timeout is
    // restored right after BEGIN.
    sqlite3_busy_timeout(db_, retry ? 0 : busyTimeoutMs_);
    // IMMEDIATE takes the write lock here, so a lock held elsewhere shows before anything is
    // written.
    bool begun = exec("BEGIN IMMEDIATE");
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    if (begun && writeChanges(store, changes) && exec("COMMIT")) return true;
    // Logged before the rollback, which would replace SQLite's last error message.
    if (!retry) logError("cannot flush store " + store);
    if (begun) exec("ROLLBACK");
    return false;
}

bool StoreDatabase::writeChanges(const std::string& store, const StoreChanges& changes) {
    auto upsert = prepare(db_, "INSERT OR REPLACE INTO entries (store, key, value) VALUES (?1, ?2, ?3)");
    auto erase = prepare(db_, "DELETE FROM entries WHERE store = ?1 AND key = ?2");
    if (!upsert || !erase) return false;
    for (const auto& [key, value] : changes) {
        sqlite3_stmt* stmt = value ? upsert.get() : erase.get();
        // A statement that has been stepped must be reset before it can be bound again for the
        // next key.
        sqlite3_reset(stmt);
        // Both statements take the store and key as parameters 1 and 2; only the upsert has a
        // third. Invalid UTF-8 in a value is replaced, as dump would otherwise throw.
        bool bound = bindText(stmt, 1, store) && bindText(stmt, 2, key) &&
                     (!value || bindText(stmt, 3, value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
        if (!bound || sqlite3_step(stmt) != SQLITE_DONE) return false;
    }
    return true;
}

}  // namespace engine
