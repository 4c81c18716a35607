#pragma once

#include <compare>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Torvane::DevServer {

// A dotted version number such as 1.0.12, compared part by part as numbers; missing parts count
// as 0, so 1.2 equals 1.2.0.
class Version {
public:
    // Throws std::invalid_argument for anything but whole numbers joined by dots.
    explicit Version(std::string_view text);

    auto operator<=>(const Version&) const = default;

private:
    std::vector<std::uint32_t> _parts;  // without trailing zeros
};

}  // namespace Torvane::DevServer
