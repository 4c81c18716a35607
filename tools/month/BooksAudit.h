#pragma once

#include <string>
#include <vector>

namespace Torvane::DevServer {
class Database;
}

namespace Torvane::Month {

// The economy's books on a dev server's store, one line for each fault found; all empty while
// the economy is whole.
struct BooksAudit {
    // Balances that differ from the sum of their movements (the query of docs/devserver.md):
    // "user 2 ticket: 40 held, 30 moved".
    std::vector<std::string> unbalanced;
    // Movements whose cause is not in the store as their reason says: a game log of the player's,
    // an impression it claimed, a claimed commission record, an opened box...
    std::vector<std::string> uncaused;
    // What was credited or charged more than once: a once-only cause with two movements of one
    // balance, an impression paid by both exchanges, a settlement or receipt that differs from
    // what its row holds.
    std::vector<std::string> twice;
    // Balances below 0.
    std::vector<std::string> negative;
    // What PRAGMA integrity_check and foreign_key_check report.
    std::vector<std::string> damaged;

    static BooksAudit Of(DevServer::Database& database);
    static std::vector<std::string> Unbalanced(DevServer::Database& database);
    bool Whole() const;
};

}  // namespace Torvane::Month
