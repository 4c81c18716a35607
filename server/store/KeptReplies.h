#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

class Database;

// The replies of changing calls by player and request id, so that a call repeated after its
// reply was lost is answered with that reply instead of changing anything again. A reply is found
// by the hash of its request id and kept sealed under a key made from the id itself: the store
// holds no login token or other reply readable without the id, which only the caller knows.
// Used inside the transaction of the call it keeps.
class KeptReplies {
public:
    struct Kept {
        std::string contentDigest;  // what the call asked, to tell a repeat from other content
        nlohmann::ordered_json reply;
    };

    // Replies are forgotten `keepSeconds` after they were kept.
    KeptReplies(Database& database, std::int64_t keepSeconds) : _database(database), _keepSeconds(keepSeconds) {}

    // The reply kept at `now` or less than the keeping time before.
    std::optional<Kept> Find(std::int64_t userId, std::string_view requestId, std::int64_t now) const;
    // Also forgets the player's replies that are older than the keeping time. Throws StoreError
    // when the request id has a reply already.
    void Keep(std::int64_t userId, std::string_view requestId, const Kept& kept, std::int64_t now);

private:
    Database& _database;
    std::int64_t _keepSeconds;
};

}  // namespace Torvane::DevServer
