/*
 * Answers GET requests for numbered PNG pictures from one directory. Handle cuts the query, the
 * prefix and the extension off the target and reads a file only if the remaining key has a known
 * kind and a short number. AddStaticFiles hands a StaticFiles object to the router, which then
 * calls it for each path under the prefix.
 */
#include "server/http/StaticFiles.h"

#include "engine/core/FileBytes.h"
#include "server/http/Router.h"

#include <algorithm>
#include <cctype>

namespace Torvane::DevServer {
namespace {

constexpr std::string_view kExtension = ".png";
constexpr std::string_view kPictureKinds[] = {"avatar-", "card-picture-"};
constexpr std::size_t kLongestNumber = 4;

HttpReply Text(int status, std::string text) {
    return {.status = status, .body = std::move(text) + "\n", .contentType = "text/plain"};
}

// A picture key the records can point at: a kind followed by a number, nothing more.
bool IsPictureKey(std::string_view key) {
    // "avatar-12" leaves the number "12" and passes; "avatar-" leaves nothing and "avatar-12345"
    // has five digits, so both fail.
    for (const std::string_view kind : kPictureKinds) {
        if (key.starts_with(kind)) {
            const std::string_view number = key.substr(kind.size());
            // The cast is needed because isdigit is undefined for negative values, which a plain
            // char can hold.
            return !number.empty() && number.size() <= kLongestNumber &&
                   std::all_of(number.begin(), number.end(),
                               [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        }
    }
    return false;
}

}  // namespace

StaticFiles::StaticFiles(std::filesystem::path picturesDirectory) : _directory(std::move(picturesDirectory)) {}

std::string StaticFiles::PathOf(std::string_view pictureKey) {
    return std::string(kPrefix) + std::string(pictureKey) + std::string(kExtension);
}

HttpReply StaticFiles::Handle(const HttpRequest& request) const {
    const std::string_view target = request.target;
    const std::string_view path = target.substr(0, target.find('?'));
    // The method is tested before the name, so a POST gets 405 even for a picture that does not
    // exist.
    if (request.method != "GET") {
        return Text(405, std::string(path) + " takes GET, not " + request.method);
    }
    // The min keeps substr from throwing on a path shorter than the prefix: "/" gives an empty
    // name, which is refused below.
    const std::string_view name = path.substr(std::min(kPrefix.size(), path.size()));
    // The order matters: only once the extension is known to be there can its size be subtracted
    // without wrapping. "/static/avatar-3.png" gives the name "avatar-3.png" and the key
    // "avatar-3".
    const bool isPicture = path.starts_with(kPrefix) && name.ends_with(kExtension) &&
                           IsPictureKey(name.substr(0, name.size() - kExtension.size()));
    if (!isPicture) {
        return Text(404, "there is no picture " + std::string(path) + " (expected /static/avatar-N.png or " +
                             "/static/card-picture-N.png)");
    }
    auto bytes = Engine::ReadFileBytes(_directory / name);
    // A well-formed name may still have no readable file behind it.
    if (!bytes) {
        return Text(404, "there is no picture " + std::string(path));
    }
    return {.status = 200, .body = std::move(*bytes), .contentType = "image/png"};
}

void AddStaticFiles(Router& router, std::filesystem::path picturesDirectory) {
    router.AddFiles(std::string(StaticFiles::kPrefix),
                    [files = StaticFiles(std::move(picturesDirectory))](const HttpRequest& request) {
                        return files.Handle(request);
                    });
}

}  // namespace Torvane::DevServer
