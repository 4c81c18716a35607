/*
 * Builds short display texts by plain character and number handling that consults no locale.
 * Composite copies the format piece by piece and swaps in arguments, Shortest leaves the digits to
 * std::to_chars, and Upper and Quantity edit a copy of their input.
 */
#include "src/utils/TextFormat.h"

#include "engine/core/NumberText.h"

#include <iterator>
#include <string>

namespace Torvane::Utils {

std::string TextFormat::Composite(std::string_view format, const std::vector<std::string>& arguments) {
    std::string text;
    text.reserve(format.size());
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t open = format.find('{', at);
        // A missing "{" carries npos into `close`, so the one check below covers both a format
        // with no more placeholders and a brace that is never closed.
        const std::size_t close = open == std::string_view::npos ? open : format.find('}', open);
        if (close == std::string_view::npos) {
            text.append(format.substr(at));
            break;
        }
        text.append(format.substr(at, open - at));
        const std::string_view inside = format.substr(open + 1, close - open - 1);
        const auto index = Engine::ParseNumber<std::size_t>(inside);
        if (index && *index < arguments.size()) {
            text.append(arguments[*index]);
        } else {
            text.append(format.substr(open, close - open + 1));
        }
        // Scanning resumes after the placeholder in the format, so braces inside an inserted
        // argument are never expanded.
        at = close + 1;
    }
    return text;
}

std::string TextFormat::Shortest(float value) {
    // Fixed notation: a player reads 0.0001 WBTC, not 1e-04. The longest text is the smallest
    // subnormal's, 48 characters with its sign.
    char text[64];
    const auto end = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

std::string TextFormat::Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        // Bytes outside a-z pass through, so multi-byte UTF-8 letters stay intact.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

std::string TextFormat::Quantity(std::int64_t count, std::string_view noun) {
    std::string text = std::to_string(count);
    text += ' ';
    text += noun;
    // Compares with exactly 1, so -1 also takes the "s".
    if (count != 1) {
        text += 's';
    }
    return text;
}

}  // namespace Torvane::Utils
