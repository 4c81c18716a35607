/*
 * Turns the text of one property value into a typed StyleValue. ParseValue looks up the property's
 * kind and hands the blank-separated parts, or the whole text for comma lists, to the matching
 * reader. The numeric readers share ReadNumber, which separates a number from its unit, and each
 * decides which units it accepts. A reader that cannot use its token throws SyntaxError quoting
 * it, so no partly read value is returned.
 */
#include "engine/ui/StyleValues.h"

#include "engine/ui/StyleTokens.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace Torvane::Engine::UI::StyleSyntax {
namespace {

using P = StyleProperty;

struct Number {
    float value;
    std::string_view unit;
};

// Reads the longest leading number and leaves the rest as the unit: "12px" gives 12 and "px",
// "50%" gives 50 and "%". An empty token or one that does not start with a number gives nullopt.
// The unit is a view into the token's text, so it must not outlive that text.
std::optional<Number> ReadNumber(std::string_view token) {
    float value = 0;
    const char* begin = token.data();
    // from_chars does not accept a leading plus sign, so it is stepped over here.
    if (!token.empty() && token.front() == '+') {
        ++begin;
    }
    const auto [end, error] = std::from_chars(begin, token.data() + token.size(), value);
    // from_chars also reads "inf" and "nan", and these must not get into style values.
    if (error != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    // The offset counts from the token's start, not from `begin`, so a skipped plus sign is
    // included.
    return Number{value, token.substr(static_cast<std::size_t>(end - token.data()))};
}

// Converts to degrees, a bare number already being degrees: "0.25turn" gives 90.
float ExpectDegrees(std::string_view token) {
    auto number = ReadNumber(token);
    if (number && (number->unit.empty() || number->unit == "deg")) {
        return number->value;
    }
    if (number && number->unit == "turn") {
        return number->value * 360.0f;
    }
    if (number && number->unit == "rad") {
        return number->value * 180.0f / 3.14159265358979f;
    }
    throw SyntaxError("expected an angle in deg, turn or rad but found " + Quote(token));
}

// Gives -1 for a character that is not a hex digit, which ExpectColor checks for before using the
// result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Tries the forms in turn: hex, then rgba() or rgb(), then the named colours. Channels come out as
// 0 to 1 fractions of 255. Names are matched in lower case only, while hex digits may be in either
// case.
Color ExpectColor(std::string_view token) {
    const auto fail = [&] {
        return SyntaxError("expected a colour (#rgb, #rrggbb, #rrggbbaa, rgb(), rgba() or a colour name) but found " +
                           Quote(token));
    };
    if (!token.empty() && token.front() == '#') {
        const auto hex = token.substr(1);
        std::vector<float> channels;
        const bool shortForm = hex.size() == 3 || hex.size() == 4;
        // Checking the length first guarantees at least three channels and, in the long form, a
        // second digit at i + 1.
        if (!shortForm && hex.size() != 6 && hex.size() != 8) {
            throw fail();
        }
        const std::size_t step = shortForm ? 1 : 2;
        for (std::size_t i = 0; i < hex.size(); i += step) {
            const int high = HexDigit(hex[i]);
            // A short digit stands for itself doubled: in "#f80" the 8 becomes 8 * 16 + 8 = 136,
            // the same as "88".
            const int low = shortForm ? high : HexDigit(hex[i + 1]);
            if (high < 0 || low < 0) {
                throw fail();
            }
            channels.push_back(static_cast<float>(high * 16 + low) / 255.0f);
        }
        // Three channels mean no alpha was written, so the colour is opaque.
        return {channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1.0f};
    }
    // Both names take three or four arguments, so an alpha is accepted in rgb() and may be left
    // out of rgba().
    for (std::string_view call : {"rgba", "rgb"}) {
        if (auto args = Arguments(token, call)) {
            if (args->size() != 3 && args->size() != 4) {
                throw fail();
            }
            Color color{};
            float* channels[] = {&color.r, &color.g, &color.b};
            for (int i = 0; i < 3; ++i) {
                *channels[i] = ExpectNumber((*args)[i], "a colour channel 0 to 255") / 255.0f;
            }
            // Alpha is already a fraction, so unlike the colour channels it is not divided by 255.
            color.a = args->size() == 4 ? ExpectNumber((*args)[3], "an alpha 0 to 1") : 1.0f;
            return color;
        }
    }
    static const std::pair<std::string_view, Color> kNamed[] = {
        {"transparent", Color::Clear()}, {"black", Color::Black()},       {"white", Color::White()},
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},        {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& [name, color] : kNamed) {
        if (token == name) {
            return color;
        }
    }
    throw fail();
}

// Fills in only the sprite key and leaves the picture null; "none" gives a BackgroundImage with
// neither.
BackgroundImage ExpectImage(std::string_view token) {
    if (token == "none") {
        return {};
    }
    for (std::string_view call : {"url", "resource"}) {
        // The size check comes before the index and keeps the length below from wrapping around:
        // "url(" has 4 characters, not more than 3 + 1, and is refused here.
        if (token.substr(0, call.size()) == call && token.size() > call.size() + 1 && token[call.size()] == '(' &&
            token.back() == ')') {
            auto key = Unquote(token.substr(call.size() + 1, token.size() - call.size() - 2));
            // "url()" gets this far with an empty key and falls through to the error, because an
            // empty key would read as no image.
            if (!key.empty()) {
                return {nullptr, std::move(key)};
            }
        }
    }
    throw SyntaxError("expected none, url(\"sprite\") or resource(\"sprite\") but found " + Quote(token));
}

// Guards properties that take exactly one token, so "10px 20px" is an error rather than having its
// second part ignored.
std::string_view Single(const std::vector<std::string_view>& parts, std::string_view property) {
    if (parts.size() != 1) {
        throw SyntaxError("expected one value for " + std::string(property));
    }
    return parts.front();
}

// The keyword's position in info.keywords becomes the stored value, so reordering that table
// changes what every keyword of the property means.
Keyword ExpectKeyword(std::string_view word, const StylePropertyInfo& info) {
    for (std::size_t i = 0; i < info.keywords.size(); ++i) {
        if (info.keywords[i] == word) {
            return Keyword{static_cast<std::uint8_t>(i)};
        }
    }
    std::string expected;
    for (auto keyword : info.keywords) {
        expected += (expected.empty() ? "" : ", ") + std::string(keyword);
    }
    throw SyntaxError("expected " + expected + " for " + std::string(info.name) + " but found " + Quote(word));
}

// The values of a comma-separated list, each read by `expect`.
template <class Expect>
auto ExpectEach(std::string_view text, Expect expect) {
    // The element type follows the reader: ExpectSeconds gives a vector of float, ExpectTiming a
    // vector of TimingFunction.
    std::vector<decltype(expect(text))> values;
    for (auto part : Split(text, ',')) {
        values.push_back(expect(part));
    }
    return values;
}

}  // namespace

// Takes bare numbers only: "5" is read, while "5px" and "5%" throw.
float ExpectNumber(std::string_view token, std::string_view what) {
    auto number = ReadNumber(token);
    if (!number || !number->unit.empty()) {
        throw SyntaxError("expected " + std::string(what) + " (a number) but found " + Quote(token));
    }
    return number->value;
}

// The px unit is optional, so "12" and "12px" both give 12.
float ExpectPixels(std::string_view token, std::string_view what) {
    auto number = ReadNumber(token);
    if (!number || !(number->unit.empty() || number->unit == "px")) {
        throw SyntaxError("expected " + std::string(what) + " in px but found " + Quote(token));
    }
    return number->value;
}

Length ExpectLength(std::string_view token, std::string_view what) {
    if (token == "auto") {
        return Length::Auto();
    }
    auto number = ReadNumber(token);
    if (number && (number->unit.empty() || number->unit == "px")) {
        return Length::Pixels(number->value);
    }
    if (number && number->unit == "%") {
        return Length::Percent(number->value);
    }
    throw SyntaxError("expected " + std::string(what) + " (px, % or auto) but found " + Quote(token));
}

// A unit is required, even for zero: "0" throws, "0s" gives 0 and "250ms" gives 0.25.
float ExpectSeconds(std::string_view token) {
    auto number = ReadNumber(token);
    if (number && number->unit == "s") {
        return number->value;
    }
    if (number && number->unit == "ms") {
        return number->value / 1000.0f;
    }
    throw SyntaxError("expected a time in s or ms but found " + Quote(token));
}

TimingFunction ExpectTiming(std::string_view token) {
    static const std::pair<std::string_view, TimingFunction> kNamed[] = {
        {"ease", TimingFunction::Ease()},
        {"linear", TimingFunction::Linear()},
        {"ease-in", TimingFunction::EaseIn()},
        {"ease-out", TimingFunction::EaseOut()},
        {"ease-in-out", TimingFunction::EaseInOut()},
    };
    for (const auto& [name, timing] : kNamed) {
        if (token == name) {
            return timing;
        }
    }
    // A cubic-bezier() with other than four arguments skips this branch and ends in the error
    // below.
    if (auto args = Arguments(token, "cubic-bezier"); args && args->size() == 4) {
        return {ExpectNumber((*args)[0], "x1"), ExpectNumber((*args)[1], "y1"), ExpectNumber((*args)[2], "x2"),
                ExpectNumber((*args)[3], "y2")};
    }
    throw SyntaxError(
        "expected a timing function (ease, linear, ease-in, ease-out, ease-in-out or cubic-bezier()) "
        "but found " +
        Quote(token));
}

TransitionTarget ExpectTransitionTarget(std::string_view token) {
    if (token == "all") {
        // With the flag set the property is only a filler; the transition lookup tests `all`
        // first.
        return {true, P::Display};
    }
    auto property = FindStyleProperty(token);
    if (!property || !PropertyInfo(*property).animatable) {
        throw SyntaxError("expected all or an animatable property but found " + Quote(token));
    }
    return {false, *property};
}

// Which reader runs depends on the property's ValueKind; the Number kind is divided further by
// property.
StyleValue ParseValue(StyleProperty property, std::string_view text) {
    const auto& info = PropertyInfo(property);
    const auto parts = Split(text, ' ');
    // Rejecting blank text here lets the Scale and Translate cases read parts[0] without a check.
    if (parts.empty()) {
        throw SyntaxError("expected a value for " + std::string(info.name));
    }
    const std::string what = "a value for " + std::string(info.name);
    switch (info.kind) {
        case ValueKind::Keyword: return ExpectKeyword(Single(parts, info.name), info);
        case ValueKind::Length: return ExpectLength(Single(parts, info.name), what);
        case ValueKind::Number: {
            const auto token = Single(parts, info.name);
            // Number covers three readings: an angle for rotate, a plain factor for grow, shrink
            // and opacity, and pixels for the rest. A new unitless property must be added to the
            // test below, or it will accept px.
            if (property == P::Rotate) {
                return ExpectDegrees(token);
            }
            if (property == P::FlexGrow || property == P::FlexShrink || property == P::Opacity) {
                return ExpectNumber(token, what);
            }
            return ExpectPixels(token, what);
        }
        case ValueKind::Color: return ExpectColor(Single(parts, info.name));
        case ValueKind::Image: return ExpectImage(Single(parts, info.name));
        case ValueKind::Scale: {
            if (parts.size() > 2) {
                throw SyntaxError("expected one or two numbers for scale");
            }
            const float x = ExpectNumber(parts[0], "a scale factor");
            // One factor applies to both axes: "2" gives (2, 2), and "2 1" gives (2, 1).
            return Scale{x, parts.size() == 2 ? ExpectNumber(parts[1], "a scale factor") : x};
        }
        case ValueKind::Translate: {
            if (parts.size() > 2) {
                throw SyntaxError("expected one or two lengths for translate");
            }
            // Unlike scale, a missing second part is not copied from the first: "10px" moves x by
            // 10 and y by 0.
            return Translate{ExpectLength(parts[0], "a translation"),
                             parts.size() == 2 ? ExpectLength(parts[1], "a translation") : Length::Pixels(0)};
        }
        // The list kinds split the original text again at commas, as `parts` was cut at blanks.
        case ValueKind::Times: return ExpectEach(text, ExpectSeconds);
        case ValueKind::Properties:
            // "none" becomes an empty list, in which the transition lookup finds no entry.
            return Trim(text) == "none" ? std::vector<TransitionTarget>{} : ExpectEach(text, ExpectTransitionTarget);
        case ValueKind::Timings: return ExpectEach(text, ExpectTiming);
    }
    throw SyntaxError("unreadable value for " + std::string(info.name));
}

}  // namespace Torvane::Engine::UI::StyleSyntax
