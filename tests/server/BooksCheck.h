#pragma once

#include <string>
#include <vector>

namespace Torvane::DevServer {
class Database;
}

namespace Torvane::Testing {

// The books check of docs/devserver.md on a dev server's store: one line for each balance that
// differs from the sum of its movements ("user 2 ticket: 40 held, 30 moved"); none when whole.
std::vector<std::string> UnbalancedBooks(DevServer::Database& database);

}  // namespace Torvane::Testing
