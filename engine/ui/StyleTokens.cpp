/*
 * Small text helpers that cut style text into trimmed pieces. Trim, Split and Arguments return
 * views into the text they were given, so that text must outlive the pieces; Quote, Unquote and
 * WithoutComments return strings of their own.
 */
#include "engine/ui/StyleTokens.h"

#include <cctype>

namespace Torvane::Engine::UI::StyleSyntax {

std::string_view Trim(std::string_view text) {
    // The cast matters: std::isspace is undefined for a negative char, which a non-ASCII byte can
    // be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// Any separator other than a comma means any white space. Empty pieces are dropped, so "a,,b"
// gives two parts, and separators inside parentheses do not count: "a f(1, 2)" split at blanks
// gives "a" and "f(1, 2)".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    auto flush = [&](std::size_t end) {
        auto part = Trim(text.substr(start, end - start));
        if (!part.empty()) {
            parts.push_back(part);
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && (separator == ',' ? c == ',' : std::isspace(static_cast<unsigned char>(c)))) {
            flush(i);
            start = i + 1;
        }
    }
    flush(text.size());
    return parts;
}

std::optional<std::vector<std::string_view>> Arguments(std::string_view token, std::string_view name) {
    // The size test leaves room for both parentheses and keeps token[name.size()] in range. "f(1,
    // 2)" with name "f" gives "1" and "2"; "f()" gives an empty list, not nullopt.
    if (token.size() < name.size() + 2 || token.substr(0, name.size()) != name || token[name.size()] != '(' ||
        token.back() != ')') {
        return std::nullopt;
    }
    return Split(token.substr(name.size() + 1, token.size() - name.size() - 2), ',');
}

std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string Unquote(std::string_view text) {
    text = Trim(text);
    // A lone quote character is too short to be a pair and is kept, as are quotes that differ.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return std::string(text);
}

std::string WithoutComments(std::string_view text) {
    std::string clean;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "/*") == 0) {
            const auto end = text.find("*/", i + 2);
            if (end == std::string_view::npos) {
                break;
            }
            // Stops on the closing slash; the loop's ++i then steps past it.
            i = end + 1;
            clean += ' ';
        } else {
            clean += text[i];
        }
    }
    return clean;
}

}  // namespace Torvane::Engine::UI::StyleSyntax
