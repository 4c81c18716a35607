/*
 * Opens a transaction or, in a StoreThread group, a savepoint, and undoes it on destruction unless
 * Commit succeeded.
 */
#include "server/store/Transaction.h"

#include "engine/core/Log.h"
#include "server/store/Database.h"
#include "server/store/StoreError.h"

#include <stdexcept>

namespace Torvane::DevServer {

Transaction::Transaction(Database& database, Kind kind) : _database(database), _inGroup(database._inCommitGroup) {
    // In a group, SQLite is already in the group's transaction, so a separate flag shows whether a
    // call has its own open.
    if (_inGroup ? _database._inGroupTransaction : _database.InTransaction()) {
        throw std::logic_error("a transaction cannot begin inside another one");
    }
    if (_inGroup) {
        _database.Execute("SAVEPOINT call");
        _database._inGroupTransaction = true;
    } else {
        _database.Execute(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
    }
}

Transaction::~Transaction() {
    if (!_open) {
        return;
    }
    try {
        if (_inGroup) {
            // Cleared before the statements that may throw, so the group's next call can begin.
            _database._inGroupTransaction = false;
            _database.Execute("ROLLBACK TO call");
            // ROLLBACK TO undoes the changes but leaves the savepoint in place; RELEASE removes
            // it.
            _database.Execute("RELEASE call");
        } else {
            _database.Execute("ROLLBACK");
        }
    } catch (const StoreError& error) {
        // Some failures (a full disk, a failed commit) roll back by themselves, a group's whole
        // transaction too: the StoreThread sees it gone.
        if (_database.InTransaction()) {
            Engine::Log::Error(error.what());
        }
    }
}

void Transaction::Commit() {
    if (_inGroup) {
        _database.Execute("RELEASE call");
        _database._inGroupTransaction = false;
    } else {
        _database.Execute("COMMIT");
    }
    // Reached only on success; if the statement above throws, the destructor still rolls back.
    _open = false;
}

}  // namespace Torvane::DevServer
