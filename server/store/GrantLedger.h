#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace Torvane::DevServer {

class Database;

// The once-only grants: for each scope (an endpoint, a kind of reward) and player, the key of a
// grant (a game log, an impression, a box), the content it was asked with and the reply it got.
// A repeat with the same content gets that reply again; other content under the key is refused
// by the caller. Used inside the transaction that grants.
class GrantLedger {
public:
    struct Grant {
        nlohmann::ordered_json content;
        nlohmann::ordered_json reply;
    };

    explicit GrantLedger(Database& database) : _database(database) {}

    std::optional<Grant> Find(std::string_view scope, std::int64_t userId, std::string_view key) const;
    // Throws StoreError when the key has a grant already.
    void Record(std::string_view scope, std::int64_t userId, std::string_view key, const Grant& grant,
                std::int64_t grantedAt);

private:
    Database& _database;
};

}  // namespace Torvane::DevServer
