#pragma once

namespace Torvane::DevServer {

class Database;

// One transaction on a database: every change made within it lands together at Commit, or not
// at all when it goes without one (a refused request, an exception). A writing transaction takes
// the write lock at once (BEGIN IMMEDIATE), so it never fails half way on a lock. Inside a group
// of the StoreThread it is a savepoint of the group's transaction instead: its changes land with
// the group's one commit, and a rollback undoes its own changes only.
class Transaction {
public:
    enum class Kind { Read, Write };

    // Throws StoreError; std::logic_error inside another transaction.
    Transaction(Database& database, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Durable when it returns, or, in a group, once the group's commit has returned. Throws
    // StoreError, after which nothing of it is kept.
    void Commit();

private:
    Database& _database;
    bool _inGroup;
    bool _open = true;
};

}  // namespace Torvane::DevServer
