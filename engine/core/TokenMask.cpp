#include "engine/core/TokenMask.h"

#include <regex>

namespace Torvane::Engine {
namespace {

bool IsCredential(const std::string& name) { return name == "token" || name == "id_token"; }

void MaskInPlace(nlohmann::ordered_json& value) {
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if (IsCredential(key)) {
                member = kTokenMask;
            } else {
                MaskInPlace(member);
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) {
            MaskInPlace(element);
        }
    }
}

}  // namespace

nlohmann::ordered_json MaskTokens(nlohmann::ordered_json value) {
    MaskInPlace(value);
    return value;
}

std::string MaskTokensInText(std::string_view text, int indent) {
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!parsed.is_discarded()) {
        return MaskTokens(std::move(parsed)).dump(indent);
    }
    static const std::regex pair(R"re(("(?:id_)?token"\s*:\s*)"(?:[^"\\]|\\.)*")re");
    return std::regex_replace(std::string(text), pair, "$1\"" + std::string(kTokenMask) + "\"");
}

}  // namespace Torvane::Engine
