#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace Torvane::DevServer {

// The avatar a record shows: the account's own picture, or else one of the dev server's own
// pictures (/static/avatar-N.png), N picked by the user id, at the server's origin.
class Avatars {
public:
    explicit Avatars(int pictures) : _pictures(pictures) {}

    // Once the server listens; from any thread.
    void SetOrigin(std::string origin);
    std::string UrlOf(std::int64_t userId, const std::string& ownPicture) const;

private:
    int _pictures;
    mutable std::mutex _mutex;
    std::string _origin;
};

}  // namespace Torvane::DevServer
