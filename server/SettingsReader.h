#pragma once

#include "server/IntegerLimits.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::DevServer {

// Reads the members of one object of the server's settings file, and refuses a wrong one with a
// ServerSettingsError naming it by its whole path ("economy.guns[2].price") and what it expects.
class SettingsReader {
public:
    struct Range {
        double min;
        double max = std::numeric_limits<double>::infinity();
        bool aboveMin = false;  // min itself is refused
    };

    // `object` and `origin` must outlive the reader.
    SettingsReader(const nlohmann::ordered_json& object, std::string path, const std::string& origin);

    bool Has(std::string_view name) const { return _object.contains(name); }
    std::string Text(std::string_view name, bool mayBeEmpty = false) const;
    std::int64_t Whole(std::string_view name, std::int64_t min, std::int64_t max = kInt32Max) const;
    // A whole number in the range of an int, which `max` must not exceed.
    int Small(std::string_view name, std::int64_t min, std::int64_t max = kInt32Max) const {
        return static_cast<int>(Whole(name, min, max));
    }
    double Number(std::string_view name, Range range) const;
    SettingsReader Object(std::string_view name) const;
    // Each element of the array `name`, which must be an object.
    std::vector<SettingsReader> Objects(std::string_view name) const;
    const nlohmann::ordered_json& Array(std::string_view name) const;

    [[noreturn]] void Refuse(std::string_view name, std::string_view expects) const;

private:
    std::string PathOf(std::string_view name) const;
    const nlohmann::ordered_json& Member(std::string_view name, std::string_view expects) const;

    const nlohmann::ordered_json& _object;
    std::string _path;
    const std::string& _origin;
};

}  // namespace Torvane::DevServer
