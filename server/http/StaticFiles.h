#pragma once

#include "server/http/HttpHandler.h"

#include <filesystem>
#include <string_view>

namespace Torvane::DevServer {

class Router;

// The pictures that the server's records point at, GET /static/avatar-N.png and
// /static/card-picture-N.png, read from the client's sprites directory. Nothing else there is
// served: a name is taken only when it is one of those, so no request can reach another file.
class StaticFiles {
public:
    static constexpr std::string_view kPrefix = "/static/";

    explicit StaticFiles(std::filesystem::path picturesDirectory);

    HttpReply Handle(const HttpRequest& request) const;

    // "/static/avatar-3.png" for "avatar-3".
    static std::string PathOf(std::string_view pictureKey);

private:
    std::filesystem::path _directory;
};

// Routes GET requests under /static/ to the pictures of `picturesDirectory`.
void AddStaticFiles(Router& router, std::filesystem::path picturesDirectory);

}  // namespace Torvane::DevServer
