#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3_stmt;

namespace Torvane::DevServer {

// The rows of one run of a prepared statement, read in order. The statement is reset when the
// rows go, so it can run again; a statement runs once at a time.
class Rows {
public:
    Rows(sqlite3_stmt* statement, bool& inUse);
    ~Rows();
    Rows(Rows&& other) noexcept;
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    Rows& operator=(Rows&&) = delete;

    // Steps to the next row; false when there is none. Throws StoreError.
    bool Next();

    // Columns of the current row, from 0.
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;
    std::optional<std::int64_t> OptionalInt(int column) const;

private:
    sqlite3_stmt* _statement;
    bool* _inUse;
};

}  // namespace Torvane::DevServer
