#include "server/store/Transaction.h"

#include "engine/core/Log.h"
#include "server/store/Database.h"
#include "server/store/StoreError.h"

#include <stdexcept>

namespace Torvane::DevServer {

Transaction::Transaction(Database& database, Kind kind) : _database(database) {
    if (_database.InTransaction()) {
        throw std::logic_error("a transaction cannot begin inside another one");
    }
    _database.Execute(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
    if (!_open) {
        return;
    }
    try {
        _database.Execute("ROLLBACK");
    } catch (const StoreError& error) {
        // Some failures (a full disk, a failed commit) roll back by themselves.
        if (_database.InTransaction()) {
            Engine::Log::Error(error.what());
        }
    }
}

void Transaction::Commit() {
    _database.Execute("COMMIT");
    _open = false;
}

}  // namespace Torvane::DevServer
