#include "engine/services/StoreDatabase.h"

#include <sqlite3.h>

#include <memory>
#include <system_error>

#include "engine/util/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
    return Statement(stmt, &sqlite3_finalize);
}

bool bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool quickCheckPasses(sqlite3* db) {
    auto stmt = prepare(db, "PRAGMA quick_check");
    if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW) return false;
    auto result = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    return result && std::string(result) == "ok";
}

}  // namespace

StoreDatabase::StoreDatabase(fs::path file) : file_(std::move(file)) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    if (open(file_.string())) {
        persistent_ = true;
        return;
    }
    setAside();
    if (open(file_.string())) {
        persistent_ = true;
        return;
    }
    Log::write("[Storage] cannot create " + file_.string() + "; stores are kept in memory only");
    open(":memory:");
}

StoreDatabase::~StoreDatabase() { close(); }

void StoreDatabase::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool StoreDatabase::open(const std::string& target) {
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Reading the journal mode and the integrity check touch the file: a garbage file fails here.
    bool ok = rc == SQLITE_OK && exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=FULL") &&
              quickCheckPasses(db_) &&
              exec("CREATE TABLE IF NOT EXISTS entries (store TEXT NOT NULL, key TEXT NOT NULL, "
                   "value TEXT NOT NULL, PRIMARY KEY (store, key))");
    if (!ok) {
        logError("cannot open " + target);
        close();
    }
    return ok;
}

void StoreDatabase::setAside() {
    std::error_code ec;
    fs::path base = file_;
    int n = 1;
    while (fs::exists(base.string() + ".broken-" + std::to_string(n), ec)) ++n;
    std::string aside = base.string() + ".broken-" + std::to_string(n);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from = base.string() + suffix;
        if (fs::exists(from, ec)) fs::rename(from, aside + suffix, ec);
    }
    Log::write("[Storage] set aside the unusable database as " + aside);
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
        auto value = nlohmann::json::parse(text ? text : "", nullptr, false);
        if (value.is_discarded())
            Log::write("[Storage] skipped unreadable value " + store + "/" + (key ? key : ""));
        else
            values[key ? key : ""] = std::move(value);
    }
    if (rc != SQLITE_DONE) logError("cannot read store " + store);
    return values;
}

bool StoreDatabase::commit(const std::string& store, const StoreChanges& changes) {
    if (changes.empty()) return true;
    if (!exec("BEGIN IMMEDIATE")) {
        logError("cannot flush store " + store);
        return false;
    }
    if (writeChanges(store, changes) && exec("COMMIT")) return true;
    logError("cannot flush store " + store);
    exec("ROLLBACK");
    return false;
}

bool StoreDatabase::writeChanges(const std::string& store, const StoreChanges& changes) {
    auto upsert = prepare(db_, "INSERT OR REPLACE INTO entries (store, key, value) VALUES (?1, ?2, ?3)");
    auto erase = prepare(db_, "DELETE FROM entries WHERE store = ?1 AND key = ?2");
    if (!upsert || !erase) return false;
    for (const auto& [key, value] : changes) {
        sqlite3_stmt* stmt = value ? upsert.get() : erase.get();
        sqlite3_reset(stmt);
        bool bound = bindText(stmt, 1, store) && bindText(stmt, 2, key) &&
                     (!value || bindText(stmt, 3, value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
        if (!bound || sqlite3_step(stmt) != SQLITE_DONE) return false;
    }
    return true;
}

}  // namespace engine
