#include "engine/core/TokenMask.h"

#include <cctype>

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

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    return at;
}

// Past the closing quote of the JSON string whose opening quote is at `open`; npos when unclosed.
std::size_t StringEnd(std::string_view text, std::size_t open) {
    for (std::size_t at = open + 1; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

// Where the string value of a credential pair whose name opens at `quote` starts; npos when the
// text there is no such pair.
std::size_t CredentialValue(std::string_view text, std::size_t quote) {
    std::string_view rest = text.substr(quote + 1);
    if (rest.starts_with("id_")) {
        rest.remove_prefix(3);
    }
    if (!rest.starts_with("token\"")) {
        return std::string_view::npos;
    }
    std::size_t at = SkipSpace(text, text.size() - rest.size() + 6);
    if (at >= text.size() || text[at] != ':') {
        return std::string_view::npos;
    }
    at = SkipSpace(text, at + 1);
    return at < text.size() && text[at] == '"' ? at : std::string_view::npos;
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
    std::string masked;
    std::size_t copied = 0;
    for (std::size_t quote = text.find('"'); quote != std::string_view::npos; quote = text.find('"', quote + 1)) {
        const std::size_t value = CredentialValue(text, quote);
        const std::size_t end = value == std::string_view::npos ? value : StringEnd(text, value);
        if (end == std::string_view::npos) {
            continue;
        }
        masked.append(text.substr(copied, value - copied)).append("\"").append(kTokenMask).append("\"");
        copied = end;
        quote = end - 1;
    }
    return masked.append(text.substr(copied));
}

}  // namespace Torvane::Engine
