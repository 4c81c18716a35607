#pragma once

namespace Torvane::DevServer {

class Database;

// The store's tables. A file is brought up to the newest version at start, one step after the
// other, each in a transaction of its own; the version lives in the file (PRAGMA user_version).
class Schema {
public:
    // Throws StoreError, also for a file made by a newer server.
    static void Apply(Database& database);
    static int LatestVersion();
};

}  // namespace Torvane::DevServer
