/*
 * Reads outside JSON text under a depth limit and writes JSON values back as indented text.
 * ParseJson tries the plain reader first; only what that declines is scanned for depth and given
 * to the library's parser, whose errors are turned into JsonTextError. DumpIndented lets
 * IndentedWriter build the text and falls back to the library's own dump when the writer meets a
 * value it does not handle.
 */
#include "engine/core/JsonText.h"

#include "engine/core/PlainJsonReader.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Torvane::Engine {

namespace {

using Json = nlohmann::ordered_json;

// Writes as dump(2) does; leaves a binary value, which dump() spreads over lines of its own, to
// the library, along with a discarded one.
class IndentedWriter {
public:
    explicit IndentedWriter(std::string& out) : _out(out) {}

    // Returns false once a binary or discarded value turns up at any depth; _out then holds an
    // unfinished text that must be dropped.
    bool Write(const Json& value, std::size_t level) {
        switch (value.type()) {
            case Json::value_t::object:
            case Json::value_t::array: return WriteContainer(value, level);
            case Json::value_t::string: WriteString(value.get_ref<const std::string&>()); return true;
            case Json::value_t::number_integer: _out += std::to_string(value.get<std::int64_t>()); return true;
            // Kept apart from the signed case, so values above the int64 maximum, such as
            // 18446744073709551615, keep their digits.
            case Json::value_t::number_unsigned: _out += std::to_string(value.get<std::uint64_t>()); return true;
            case Json::value_t::boolean: _out += value.get<bool>() ? "true" : "false"; return true;
            case Json::value_t::null: _out += "null"; return true;
            case Json::value_t::number_float: _out += value.dump(); return true;
            case Json::value_t::binary:
            case Json::value_t::discarded: return false;
        }
        return false;
    }

private:
    bool WriteContainer(const Json& value, std::size_t level) {
        const bool object = value.is_object();
        // Without this early return an empty container would be spread over two lines.
        if (value.empty()) {
            _out += object ? "{}" : "[]";
            return true;
        }
        _out += object ? '{' : '[';
        // The first element follows a bare line break and later ones a comma as well, so no comma
        // trails: [1,2] at level 0 gives "[", "  1,", "  2" and "]" on four lines.
        const char* separator = "\n";
        for (auto element = value.begin(); element != value.end(); ++element) {
            _out.append(separator).append(kIndent * (level + 1), ' ');
            separator = ",\n";
            if (object) {
                WriteString(element.key());
                _out += ": ";
            }
            if (!Write(*element, level + 1)) {
                return false;
            }
        }
        _out.append(1, '\n').append(kIndent * level, ' ').append(1, object ? '}' : ']');
        return true;
    }

    void WriteString(const std::string& text) {
        // Printable ASCII other than the quote and the backslash stands as it is.
        const bool plain =
            std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; });
        if (plain) {
            _out.append(1, '"').append(text).append(1, '"');
        } else {
            // The library escapes quotes, backslashes and control characters, and throws for text
            // that is not UTF-8.
            _out += Json(text).dump();
        }
    }

    static constexpr std::size_t kIndent = 2;
    std::string& _out;
};

}  // namespace

bool NestsDeeperThan(std::string_view text, int depth) {
    int open = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so the quote in \" does not end the string and
                // brackets after it are not counted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a depth of 2, "[[1]]" reaches 2 and passes, while the third bracket of "[[["
            // returns true at once.
            if (++open > depth) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            // A stray closer can take the count below zero, but such a text is no longer valid
            // JSON and the parser refuses it at that point.
            --open;
        }
    }
    return false;
}

nlohmann::ordered_json ParseJson(std::string_view text) {
    if (auto value = ReadPlainJson(text, kMaxJsonDepth)) {
        return std::move(*value);
    }
    // Must come before the parse, which would otherwise build the nested values before their depth
    // was known.
    if (NestsDeeperThan(text, kMaxJsonDepth)) {
        throw JsonTextError("the JSON text nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::parse_error& error) {
        // The parser's message ends by quoting the text where it stopped.
        std::string message = error.what();
        // When the marker is absent, find gives npos; min turns that into the message's length,
        // and erase then removes nothing.
        message.erase(std::min(message.find("; last read:"), message.size()));
        throw JsonTextError(message);
    } catch (const nlohmann::ordered_json::out_of_range&) {
        // A number beyond a double's range; the text is not quoted, it may hold a credential.
        throw JsonTextError("the JSON text holds a number too large to read");
    }
}

std::string DumpIndented(const nlohmann::ordered_json& value) {
    std::string text;
    return IndentedWriter(text).Write(value, 0) ? text : value.dump(2);
}

}  // namespace Torvane::Engine
