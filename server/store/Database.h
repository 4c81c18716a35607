#pragma once

#include "server/store/Rows.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Torvane::DevServer {

// One SQLite file opened for durable use: write-ahead log, synchronous=FULL, foreign keys, a busy
// time-out. SQL runs only as prepared statements, each made once and kept; parameters are bound,
// never written into the text. Used from one thread at a time: the server's StoreThread.
class Database {
public:
    // Creates the file when missing. Throws StoreError.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs `sql` with `parameters` bound in order (?1, ?2, ...): integers, reals, texts,
    // nullptr, or an optional of them. Throws StoreError.
    template <class... Parameters>
    Rows Select(std::string_view sql, const Parameters&... parameters);
    // Runs a statement that returns no rows; the number of rows it changed.
    template <class... Parameters>
    int Execute(std::string_view sql, const Parameters&... parameters);
    // The first column of the first row, or nothing without a row or with NULL there.
    template <class... Parameters>
    std::optional<std::int64_t> SelectInt(std::string_view sql, const Parameters&... parameters);

    // Several statements without parameters, such as a schema.
    void ExecuteScript(std::string_view script);
    // Holds the page cache to `kibibytes` instead of SQLite's default of 2000.
    void LimitPageCache(int kibibytes);

    std::int64_t LastInsertId() const;
    bool InTransaction() const;

private:
    friend class Transaction;
    friend class StoreThread;

    struct Prepared {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };

    void Close();
    Prepared& Prepare(std::string_view sql);
    int Changes() const;
    void BindInt(sqlite3_stmt* statement, int index, std::int64_t value);
    void BindReal(sqlite3_stmt* statement, int index, double value);
    void BindText(sqlite3_stmt* statement, int index, std::string_view value);
    void BindNull(sqlite3_stmt* statement, int index);
    [[noreturn]] void Fail(std::string_view what) const;

    template <class T>
    void Bind(sqlite3_stmt* statement, int index, const T& value);

    sqlite3* _db = nullptr;
    std::filesystem::path _file;
    // While a StoreThread's group is open, transactions are savepoints of the group's own one.
    bool _inCommitGroup = false;
    bool _inGroupTransaction = false;
    std::unordered_map<std::string, Prepared> _statements;  // nodes stay put, so Rows may point into them
};

template <class T>
void Database::Bind(sqlite3_stmt* statement, int index, const T& value) {
    if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::nullopt_t>) {
        BindNull(statement, index);
    } else if constexpr (std::is_same_v<T, bool>) {
        BindInt(statement, index, value ? 1 : 0);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        BindInt(statement, index, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        BindReal(statement, index, value);
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        if (value.has_value()) {
            Bind(statement, index, *value);
        } else {
            BindNull(statement, index);
        }
    } else {
        BindText(statement, index, std::string_view(value));
    }
}

template <class... Parameters>
Rows Database::Select(std::string_view sql, const Parameters&... parameters) {
    Prepared& prepared = Prepare(sql);
    Rows rows(prepared.statement, prepared.inUse);
    int index = 0;
    (Bind(prepared.statement, ++index, parameters), ...);
    return rows;
}

template <class... Parameters>
int Database::Execute(std::string_view sql, const Parameters&... parameters) {
    auto rows = Select(sql, parameters...);
    while (rows.Next()) {
    }
    return Changes();
}

template <class... Parameters>
std::optional<std::int64_t> Database::SelectInt(std::string_view sql, const Parameters&... parameters) {
    auto rows = Select(sql, parameters...);
    if (!rows.Next()) {
        return std::nullopt;
    }
    return rows.OptionalInt(0);
}

}  // namespace Torvane::DevServer
