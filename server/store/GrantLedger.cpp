/*
 * Reads and writes the grants table, keeping content and reply as JSON text that Find parses back.
 * Scope, user and key form its primary key, so Find has at most one row to read and returns
 * nullopt for a first request.
 */
#include "server/store/GrantLedger.h"

#include "server/store/Database.h"

namespace Torvane::DevServer {

using Json = nlohmann::ordered_json;

std::optional<GrantLedger::Grant> GrantLedger::Find(std::string_view scope, std::int64_t userId,
                                                    std::string_view key) const {
    auto rows = _database.Select("SELECT content, reply FROM grants WHERE scope = ?1 AND user_id = ?2 AND key = ?3",
                                 scope, userId, key);
    if (!rows.Next()) {
        return std::nullopt;
    }
    return Grant{Json::parse(rows.Text(0)), Json::parse(rows.Text(1))};
}

void GrantLedger::Record(std::string_view scope, std::int64_t userId, std::string_view key, const Grant& grant,
                         std::int64_t grantedAt) {
    // A plain INSERT, so a second grant under the same key fails instead of replacing the first
    // reply.
    _database.Execute(
        "INSERT INTO grants (scope, user_id, key, content, reply, granted_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)", scope,
        userId, key, grant.content.dump(), grant.reply.dump(), grantedAt);
}

}  // namespace Torvane::DevServer
