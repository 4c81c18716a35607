#include "engine/core/JsonText.h"
#include "engine/core/PlainJsonReader.h"
#include "fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Every text from outside goes through ParseJson, whose contract is nlohmann's parse: the same
// value, node types and member order included, or the same error and message (the parser's
// without the quoted text). The fast reader, when it reads a text at all, must read that value.
// Texts nested deeper than the limit are refused before the parser sees them.
namespace {

using Json = nlohmann::ordered_json;
using Torvane::Fuzz::Require;

// == does not tell 1u, 1 and 1.0 apart, nor 0.0 and -0.0.
bool Same(const Json& a, const Json& b) {
    if (a.type() != b.type() || a.size() != b.size()) {
        return false;
    }
    switch (a.type()) {
        case Json::value_t::object:
        case Json::value_t::array:
            for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
                if ((a.is_object() && x.key() != y.key()) || !Same(*x, *y)) {
                    return false;
                }
            }
            return true;
        case Json::value_t::number_float:
            return std::bit_cast<std::uint64_t>(a.get<double>()) == std::bit_cast<std::uint64_t>(b.get<double>());
        default: return a == b;
    }
}

struct Outcome {
    std::optional<Json> value;
    std::string error;
};

// What the parser makes of the text, its message cut as ParseJson cuts it.
Outcome Parse(std::string_view text) {
    try {
        return {Json::parse(text), {}};
    } catch (const Json::parse_error& error) {
        std::string message = error.what();
        message.erase(std::min(message.find("; last read:"), message.size()));
        return {std::nullopt, message};
    } catch (const Json::out_of_range&) {
        return {std::nullopt, "the JSON text holds a number too large to read"};
    }
}

Outcome ParseFromOutside(std::string_view text) {
    try {
        return {Torvane::Engine::ParseJson(text), {}};
    } catch (const Torvane::Engine::JsonTextError& error) {
        return {std::nullopt, error.what()};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Torvane::Engine::kMaxJsonDepth;
    const std::string_view text = Torvane::Fuzz::AsText(data, size);
    const auto fast = Torvane::Engine::ReadPlainJson(text, kMaxJsonDepth);
    const Outcome outside = ParseFromOutside(text);
    if (Torvane::Engine::NestsDeeperThan(text, kMaxJsonDepth)) {
        Require(!fast && !outside.value, "a text nested deeper than the limit is refused");
        return 0;
    }
    const Outcome parsed = Parse(text);
    Require(!fast || (parsed.value && Same(*fast, *parsed.value)), "the fast reader reads the parser's value");
    Require(outside.value.has_value() == parsed.value.has_value(), "ParseJson reads what the parser reads");
    Require(!outside.value || Same(*outside.value, *parsed.value), "ParseJson reads the parser's value");
    Require(outside.error == parsed.error, "ParseJson refuses with the parser's message");
    return 0;
}
