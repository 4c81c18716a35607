/*
 * Joins the server's origin to a picture's path; a mutex guards the origin, which one thread may
 * set while others build links.
 */
#include "server/PictureLinks.h"

#include "server/StaticFiles.h"

namespace Torvane::DevServer {

void PictureLinks::SetOrigin(std::string origin) {
    const std::lock_guard lock(_mutex);
    _origin = std::move(origin);
}

std::string PictureLinks::UrlOf(std::string_view pictureKey) const {
    const std::lock_guard lock(_mutex);
    return _origin + StaticFiles::PathOf(pictureKey);
}

}  // namespace Torvane::DevServer
