/*
 * Wraps one run of an SQLite statement: Next steps it, the column methods read the row it stands
 * on, and the destructor makes the statement ready for another run.
 */
#include "server/store/Rows.h"

#include "server/store/StoreError.h"

#include <sqlite3.h>

namespace Torvane::DevServer {

Rows::Rows(sqlite3_stmt* statement, bool& inUse) : _statement(statement), _inUse(&inUse) {}

Rows::~Rows() {
    // Null after a move, so only the last owner resets the statement and clears the in-use flag.
    if (_statement != nullptr) {
        sqlite3_reset(_statement);
        // A reset alone keeps the bound values, which would carry over into the next run.
        sqlite3_clear_bindings(_statement);
        *_inUse = false;
    }
}

Rows::Rows(Rows&& other) noexcept : _statement(other._statement), _inUse(other._inUse) { other._statement = nullptr; }

bool Rows::Next() {
    switch (sqlite3_step(_statement)) {
        case SQLITE_ROW: return true;
        case SQLITE_DONE: return false;
        default:
            throw StoreError(std::string("the store cannot run \"") + sqlite3_sql(_statement) +
                             "\": " + sqlite3_errmsg(sqlite3_db_handle(_statement)));
    }
}

std::int64_t Rows::Int(int column) const { return sqlite3_column_int64(_statement, column); }

double Rows::Real(int column) const { return sqlite3_column_double(_statement, column); }

std::string Rows::Text(int column) const {
    const auto* text = sqlite3_column_text(_statement, column);
    // Asked after sqlite3_column_text, so the size is that of the UTF-8 text; passing it on keeps
    // embedded zero bytes.
    const int size = sqlite3_column_bytes(_statement, column);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), size);
}

bool Rows::IsNull(int column) const { return sqlite3_column_type(_statement, column) == SQLITE_NULL; }

std::optional<std::int64_t> Rows::OptionalInt(int column) const {
    // SQLite reads NULL as 0 through Int, so the check must come first to tell the two apart.
    if (IsNull(column)) {
        return std::nullopt;
    }
    return Int(column);
}

}  // namespace Torvane::DevServer
