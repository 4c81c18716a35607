#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace Torvane::DevServer {

// Absolute links to the server's own pictures (/static/NAME.png at the server's origin), which
// records such as avatars and miner cards carry.
class PictureLinks {
public:
    // Once the server listens; from any thread.
    void SetOrigin(std::string origin);
    // "https://127.0.0.1:PORT/static/card-picture-2.png" for "card-picture-2".
    std::string UrlOf(std::string_view pictureKey) const;

private:
    mutable std::mutex _mutex;
    std::string _origin;
};

}  // namespace Torvane::DevServer
