#include "engine/core/JsonText.h"

#include "engine/core/PlainJsonReader.h"

#include <algorithm>
#include <string>

namespace Torvane::Engine {

bool NestsDeeperThan(std::string_view text, int depth) {
    int open = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++open > depth) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --open;
        }
    }
    return false;
}

nlohmann::ordered_json ParseJson(std::string_view text) {
    if (auto value = ReadPlainJson(text, kMaxJsonDepth)) {
        return std::move(*value);
    }
    if (NestsDeeperThan(text, kMaxJsonDepth)) {
        throw JsonTextError("the JSON text nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::parse_error& error) {
        // The parser's message ends by quoting the text where it stopped.
        std::string message = error.what();
        message.erase(std::min(message.find("; last read:"), message.size()));
        throw JsonTextError(message);
    } catch (const nlohmann::ordered_json::out_of_range&) {
        // A number beyond a double's range; the text is not quoted, it may hold a credential.
        throw JsonTextError("the JSON text holds a number too large to read");
    }
}

void AppendJsonString(std::string& out, std::string_view text) {
    // Printable ASCII other than the quote and the backslash stands as it is.
    const bool plain =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; });
    if (plain) {
        out.append(1, '"').append(text).append(1, '"');
    } else {
        out.append(nlohmann::ordered_json(std::string(text)).dump());
    }
}

}  // namespace Torvane::Engine
