#include "src/utils/ReplyScan.h"

#include <algorithm>
#include <array>

namespace Torvane::Utils {
namespace {

// A table rather than comparisons: the Base64 runs to a thousand characters and more.
constexpr auto kBase64Bytes = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=")) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}();

bool IsBase64Text(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return kBase64Bytes[static_cast<unsigned char>(c)]; });
}

// The index of the quote that closes the string whose content starts at `begin` (the text's size
// when none does): the first quote after an even run of backslashes.
std::size_t StringEnd(std::string_view text, std::size_t begin) {
    for (std::size_t from = begin;;) {
        const std::size_t quote = text.find('"', from);
        if (quote == std::string_view::npos) {
            return text.size();
        }
        std::size_t backslashes = 0;
        while (quote - backslashes > begin && text[quote - backslashes - 1] == '\\') {
            ++backslashes;
        }
        if (backslashes % 2 == 0) {
            return quote;
        }
        from = quote + 1;
    }
}

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// Walks the text as the parser's lexer does (strings with their escapes, containers by depth) and
// looks only at the two outer levels. As in the parsed value, the last "data" and its last "enc"
// count. A text that is not JSON may give a span: reading it the fast way fails as well, and the
// caller then reads the whole text for the parser's own message.
std::optional<EncSpan> FindEncSpan(std::string_view text) {
    std::optional<EncSpan> found;
    int depth = 0;
    bool objectAt[3] = {false, false, false};  // whether the container at depth 1 and 2 is an object
    bool expectKey = false;
    bool inData = false;  // inside the object that is the outer "data"
    bool topKeyIsData = false;
    bool afterEncKey = false;  // the next value is that of "data"."enc"
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t begin = i + 1;
            i = StringEnd(text, begin);
            const std::string_view content = text.substr(begin, i - begin);
            const bool escaped = content.find('\\') != std::string_view::npos;
            const bool outerKey = expectKey && (depth == 1 || (depth == 2 && inData));
            if (outerKey && escaped) {
                return std::nullopt;  // a key spelt with escapes may be "data" or "enc"
            }
            if (outerKey && depth == 1) {
                topKeyIsData = content == "data";
            } else if (outerKey) {
                afterEncKey = content == "enc";
                if (afterEncKey) {
                    found.reset();
                }
            } else if (afterEncKey) {
                afterEncKey = false;
                if (i < text.size() && IsBase64Text(content)) {
                    found = EncSpan{begin, i};
                }
            }
            expectKey = false;
        } else if (IsJsonSpace(c) || c == ':') {
            continue;
        } else if (c == '{' || c == '[') {
            afterEncKey = false;
            ++depth;
            if (depth >= 1 && depth <= 2) {
                objectAt[depth] = c == '{';
            }
            if (depth == 2) {
                inData = c == '{' && topKeyIsData;
                if (inData) {
                    found.reset();
                }
            }
            expectKey = c == '{';
        } else if (c == '}' || c == ']') {
            afterEncKey = false;
            if (depth == 2) {
                inData = false;
            }
            --depth;
            expectKey = false;
        } else if (c == ',') {
            afterEncKey = false;
            expectKey = depth >= 1 && depth <= 2 && objectAt[depth];
        } else {
            afterEncKey = false;
        }
    }
    return found;
}

}  // namespace Torvane::Utils
