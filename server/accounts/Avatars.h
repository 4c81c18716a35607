#pragma once

#include "server/PictureLinks.h"

#include <cstdint>
#include <string>

namespace Torvane::DevServer {

// The avatar a record shows: the account's own picture, or else one of the dev server's own
// pictures (/static/avatar-N.png), N picked by the user id.
class Avatars {
public:
    Avatars(const PictureLinks& links, int pictures) : _links(links), _pictures(pictures) {}

    std::string UrlOf(std::int64_t userId, const std::string& ownPicture) const;

private:
    const PictureLinks& _links;
    int _pictures;
};

}  // namespace Torvane::DevServer
