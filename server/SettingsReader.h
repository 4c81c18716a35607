#pragma once

#include "server/IntegerLimits.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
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
    // The member `name`, a text that names one of `choices`; their value.
    template <class T, std::size_t N>
    T OneOf(std::string_view name, const std::array<std::pair<std::string_view, T>, N>& choices) const {
        const std::string text = Text(name);
        std::string expects = "one of ";
        for (std::size_t i = 0; i < N; ++i) {
            if (text == choices[i].first) {
                return choices[i].second;
            }
            expects += (i == 0 ? "" : ", ") + std::string(choices[i].first);
        }
        Refuse(name, expects);
    }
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
