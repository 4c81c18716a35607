/*
 * Replaces credential values in JSON with a mask. Text that parses is masked member by member in
 * its tree and written out again. Text that ParseJson refuses is scanned quote by quote instead,
 * and everything outside the masked values is copied through unchanged. Both paths take the names
 * they look for from kCredentialNames.
 */
#include "engine/core/TokenMask.h"

#include "engine/core/JsonText.h"

#include <algorithm>
#include <array>

namespace Torvane::Engine {
namespace {

constexpr std::array<std::string_view, 2> kCredentialNames = {"token", "id_token"};

bool IsCredential(const std::string& name) {
    return std::find(kCredentialNames.begin(), kCredentialNames.end(), name) != kCredentialNames.end();
}

void MaskInPlace(nlohmann::ordered_json& value) {
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if (IsCredential(key)) {
                // The value is replaced whole whatever its type, so an object or array under a
                // credential name is not descended into.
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
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) {
        ++at;
    }
    return at;
}

// Where the text value of a credential pair begins when the quote at `at` opens its name, else npos.
std::size_t CredentialValueAt(std::string_view text, std::size_t at) {
    for (const std::string_view name : kCredentialNames) {
        const std::size_t nameEnd = at + name.size() + 2;
        // The name must be followed directly by its closing quote, so "token_type" does not match.
        // For "token" nameEnd is at + 7, the position just past that quote.
        if (text.substr(at + 1).starts_with(name) && nameEnd <= text.size() && text[nameEnd - 1] == '"') {
            std::size_t value = SkipSpace(text, nameEnd);
            if (value < text.size() && text[value] == ':') {
                value = SkipSpace(text, value + 1);
                if (value < text.size() && text[value] == '"') {
                    return value + 1;
                }
            }
        }
    }
    return std::string_view::npos;
}

// Masks every credential pair where it stands, up to its closing quote or the end of the text:
// for a text that cannot be read as JSON.
std::string MaskPairsInText(std::string_view text) {
    std::string masked;
    std::size_t copied = 0;
    for (std::size_t at = text.find('"'); at != std::string_view::npos; at = text.find('"', at + 1)) {
        const std::size_t value = CredentialValueAt(text, at);
        if (value == std::string_view::npos) {
            continue;
        }
        std::size_t end = value;
        while (end < text.size() && text[end] != '"') {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // value. A backslash at the very end steps one past the text, which the min below
            // brings back.
            end += text[end] == '\\' ? 2 : 1;
        }
        masked.append(text.substr(copied, value - copied));
        masked.append(kTokenMask);
        copied = std::min(end, text.size());
        // The next search starts one past the closing quote, so that quote is not mistaken for the
        // start of a name. The quote itself is copied with the following piece.
        at = copied;
        if (at >= text.size()) {
            break;
        }
    }
    masked.append(text.substr(copied));
    return masked;
}

}  // namespace

nlohmann::ordered_json MaskTokens(nlohmann::ordered_json value) {
    MaskInPlace(value);
    return value;
}

std::string MaskTokensInText(std::string_view text, int indent) {
    try {
        // With the replace handler, invalid UTF-8 inside a string is written as the replacement
        // character, where the default handler would throw.
        return MaskTokens(ParseJson(text)).dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const JsonTextError&) {
        return MaskPairsInText(text);
    }
}

}  // namespace Torvane::Engine
