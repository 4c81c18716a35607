/*
 * Splits the text at its dots into unsigned 32-bit numbers, held in a form that the defaulted
 * comparison can use directly.
 */
#include "server/Version.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

#include <stdexcept>
#include <string>

namespace Torvane::DevServer {

Version::Version(std::string_view text) {
    std::string_view rest = text;
    for (;;) {
        // Without a further dot, find gives npos and the part is all that is left, which ends the
        // loop below.
        const std::string_view part = rest.substr(0, rest.find('.'));
        const auto number = Engine::ParseNumber<std::uint32_t>(part);
        if (!number) {
            // The text comes from outside and goes into a reply and the log.
            constexpr std::size_t kShownBytes = 32;
            throw std::invalid_argument("\"" + Engine::Log::Printable(text, kShownBytes) +
                                        "\" is not a version such as 1.0.2");
        }
        _parts.push_back(*number);
        if (part.size() == rest.size()) {
            break;
        }
        rest.remove_prefix(part.size() + 1);
    }
    // 1.2.0 becomes {1, 2}, and 0.0 becomes an empty list, which sorts before every other version.
    while (!_parts.empty() && _parts.back() == 0) {
        _parts.pop_back();
    }
}

}  // namespace Torvane::DevServer
