#include "server/accounts/Avatars.h"

#include "server/http/StaticFiles.h"

namespace Torvane::DevServer {

void Avatars::SetOrigin(std::string origin) {
    const std::lock_guard lock(_mutex);
    _origin = std::move(origin);
}

std::string Avatars::UrlOf(std::int64_t userId, const std::string& ownPicture) const {
    if (!ownPicture.empty()) {
        return ownPicture;
    }
    const std::lock_guard lock(_mutex);
    return _origin + StaticFiles::PathOf("avatar-" + std::to_string(1 + (userId - 1) % _pictures));
}

}  // namespace Torvane::DevServer
