/*
 * Looks the account up once and builds its JSON record, with the stored avatar turned into a URL.
 */
#include "server/endpoints/UserRecord.h"

namespace Torvane::DevServer {

nlohmann::ordered_json UserRecord(const GameServices& services, std::int64_t userId) {
    const auto user = services.accounts.Find(userId);
    return {{"avatar", services.avatars.UrlOf(user.id, user.avatar)}, {"nickname", user.nickname}, {"id", user.id}};
}

}  // namespace Torvane::DevServer
