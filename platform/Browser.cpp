/*
 * Checks that an address is a plain http or https one before handing it to Show; other addresses
 * are logged and refused.
 */
#include "platform/Browser.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace Torvane::Platform {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values other than EOF, which a plain char above
               // 0x7F can be, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool Browser::IsWebAddress(std::string_view address) {
    const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses control characters and spaces anywhere in the address, but lets bytes from 0x80
        // up through.
        return byte <= ' ' || byte == 0x7f;
    });
    if (!clean) {
        return false;
    }
    for (std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithNoCase(address, scheme)) {
            const auto rest = address.substr(scheme.size());
            return !rest.empty() && rest.find_first_of("/?#") != 0;  // a host comes first
        }
    }
    return false;
}

bool Browser::Open(std::string_view address) {
    if (!IsWebAddress(address)) {
        Engine::Log::Warning("not opened in the browser: '" + std::string(address) + "' is no http or https address");
        return false;
    }
    return Show(std::string(address));
}

}  // namespace Torvane::Platform
