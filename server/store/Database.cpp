/*
 * Wraps one SQLite connection: opening and set-up, a cache of prepared statements, parameter
 * binding and errors. The header's Select asks Prepare for the statement, binds the parameters
 * through the Bind functions and hands the result out as Rows; Execute and SelectInt build on
 * that. SQLite's failures become StoreError with its own message, while running a statement that
 * is still being read is a std::logic_error.
 */
#include "server/store/Database.h"

#include "server/store/StoreError.h"

#include <sqlite3.h>

#include <stdexcept>

namespace Torvane::DevServer {
namespace {

// A writer waits this long for another connection's transaction before it gives up.
constexpr int kBusyTimeoutMs = 5000;

}  // namespace

Database::Database(const std::filesystem::path& file) : _file(file) {
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's lock on the connection, so two threads must never
    // use this object at the same time.
    const int opened =
        sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        // A failed open usually still gives a handle, which holds the message and has to be
        // closed. The reason is copied first, as closing frees it.
        const std::string reason = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(opened);
        sqlite3_close(_db);
        throw StoreError("the store cannot open " + file.string() + ": " + reason);
    }
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(_db, 1);
    // The destructor does not run for an object whose constructor throws, so the connection is
    // closed here.
    try {
        // journal_mode answers with a row; the mode it reports is the one in force.
        bool logged = false;
        {
            auto mode = Select("PRAGMA journal_mode=WAL");
            // SQLite reports a refused change by answering with the mode it kept rather than with
            // an error; an in-memory database, for one, answers "memory".
            logged = mode.Next() && mode.Text(0) == "wal";
        }
        if (!logged) {
            throw StoreError("the store cannot use a write-ahead log in " + file.string());
        }
        // Both settings belong to the connection and not to the file, so each open has to make
        // them again.
        ExecuteScript("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    } catch (...) {
        Close();
        throw;
    }
}

Database::~Database() { Close(); }

// Finalizes the statements before closing the connection they belong to. Closing a null handle
// does nothing, so a second call is harmless.
void Database::Close() {
    for (auto& [sql, prepared] : _statements) {
        sqlite3_finalize(prepared.statement);
    }
    _statements.clear();
    sqlite3_close_v2(_db);
    _db = nullptr;
}

// The copy adds the terminating zero that sqlite3_exec needs and a string_view lacks. Statements
// before a failing one stay in effect unless the script opens a transaction of its own.
void Database::ExecuteScript(std::string_view script) {
    char* message = nullptr;
    if (sqlite3_exec(_db, std::string(script).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message != nullptr ? message : sqlite3_errmsg(_db);
        sqlite3_free(message);
        throw StoreError("the store cannot run a script on " + _file.string() + ": " + reason);
    }
}

void Database::LimitPageCache(int kibibytes) {
    // A negative size counts kibibytes rather than pages.
    ExecuteScript("PRAGMA cache_size=" + std::to_string(-kibibytes));
}

std::int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(_db); }

// SQLite turns autocommit off from BEGIN until the commit or rollback.
bool Database::InTransaction() const { return sqlite3_get_autocommit(_db) == 0; }

int Database::Changes() const { return sqlite3_changes(_db); }

// The cache key is the exact text, so the same query spelled in two ways is prepared twice.
// Callers with the same text share one statement, and the first must be done with its rows before
// the next one asks.
Database::Prepared& Database::Prepare(std::string_view sql) {
    auto found = _statements.find(std::string(sql));
    if (found == _statements.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr) != SQLITE_OK) {
            Fail("prepare \"" + std::string(sql) + "\"");
        }
        found = _statements.emplace(std::string(sql), Prepared{statement, false}).first;
    }
    if (found->second.inUse) {
        // Its rows are still being read; running it again would reset them under the reader.
        throw std::logic_error("the statement \"" + std::string(sql) + "\" runs already");
    }
    found->second.inUse = true;
    return found->second;
}

void Database::BindInt(sqlite3_stmt* statement, int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement, index, value) != SQLITE_OK) {
        Fail("bind parameter " + std::to_string(index));
    }
}

void Database::BindReal(sqlite3_stmt* statement, int index, double value) {
    if (sqlite3_bind_double(statement, index, value) != SQLITE_OK) {
        Fail("bind parameter " + std::to_string(index));
    }
}

void Database::BindText(sqlite3_stmt* statement, int index, std::string_view value) {
    // An empty view may have a null data(), which SQLite would store as NULL instead of an empty
    // text. SQLITE_TRANSIENT makes it copy the bytes, as the caller's text may be gone before the
    // rows are read.
    if (sqlite3_bind_text64(statement, index, value.empty() ? "" : value.data(), value.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK) {
        Fail("bind parameter " + std::to_string(index));
    }
}

void Database::BindNull(sqlite3_stmt* statement, int index) {
    if (sqlite3_bind_null(statement, index) != SQLITE_OK) {
        Fail("bind parameter " + std::to_string(index));
    }
}

// Reads the connection's latest error, so it must be called before any other SQLite call replaces
// that.
void Database::Fail(std::string_view what) const {
    throw StoreError("the store cannot " + std::string(what) + ": " + sqlite3_errmsg(_db));
}

}  // namespace Torvane::DevServer
