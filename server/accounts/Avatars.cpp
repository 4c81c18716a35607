/*
 * Without an own picture, users take the numbered ones in turn: of 4, user 5 gets avatar-1 again.
 */
#include "server/accounts/Avatars.h"

namespace Torvane::DevServer {

std::string Avatars::UrlOf(std::int64_t userId, const std::string& ownPicture) const {
    if (!ownPicture.empty()) {
        return ownPicture;
    }
    return _links.UrlOf("avatar-" + std::to_string(1 + (userId - 1) % _pictures));
}

}  // namespace Torvane::DevServer
