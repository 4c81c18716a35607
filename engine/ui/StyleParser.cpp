#include "engine/ui/StyleParser.h"

#include "engine/core/Log.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace Torvane::Engine::UI {
namespace {

using P = StyleProperty;

class SyntaxError {
public:
    explicit SyntaxError(std::string message) : _message(std::move(message)) {}
    const std::string& Message() const { return _message; }

private:
    std::string _message;
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// Splits a value at blanks (or at commas when `separator` is ','), keeping parentheses whole.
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

struct Number {
    float value;
    std::string_view unit;
};

std::optional<Number> ReadNumber(std::string_view token) {
    float value = 0;
    const char* begin = token.data();
    if (!token.empty() && token.front() == '+') {
        ++begin;
    }
    const auto [end, error] = std::from_chars(begin, token.data() + token.size(), value);
    if (error != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return Number{value, token.substr(static_cast<std::size_t>(end - token.data()))};
}

std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

float ExpectNumber(std::string_view token, std::string_view what) {
    auto number = ReadNumber(token);
    if (!number || !number->unit.empty()) {
        throw SyntaxError("expected " + std::string(what) + " (a number) but found " + Quote(token));
    }
    return number->value;
}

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

// "name(a, b)" gives the arguments when the token is a call of `name`.
std::optional<std::vector<std::string_view>> Arguments(std::string_view token, std::string_view name) {
    if (token.size() < name.size() + 2 || token.substr(0, name.size()) != name || token[name.size()] != '(' ||
        token.back() != ')') {
        return std::nullopt;
    }
    return Split(token.substr(name.size() + 1, token.size() - name.size() - 2), ',');
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

Color ExpectColor(std::string_view token) {
    const auto fail = [&] {
        return SyntaxError("expected a colour (#rgb, #rrggbb, #rrggbbaa, rgb(), rgba() or a colour name) but found " +
                           Quote(token));
    };
    if (!token.empty() && token.front() == '#') {
        const auto hex = token.substr(1);
        std::vector<float> channels;
        const bool shortForm = hex.size() == 3 || hex.size() == 4;
        if (!shortForm && hex.size() != 6 && hex.size() != 8) {
            throw fail();
        }
        const std::size_t step = shortForm ? 1 : 2;
        for (std::size_t i = 0; i < hex.size(); i += step) {
            const int high = HexDigit(hex[i]);
            const int low = shortForm ? high : HexDigit(hex[i + 1]);
            if (high < 0 || low < 0) {
                throw fail();
            }
            channels.push_back(static_cast<float>(high * 16 + low) / 255.0f);
        }
        return {channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1.0f};
    }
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

std::string Unquote(std::string_view text) {
    text = Trim(text);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return std::string(text);
}

BackgroundImage ExpectImage(std::string_view token) {
    if (token == "none") {
        return {};
    }
    for (std::string_view call : {"url", "resource"}) {
        if (token.substr(0, call.size()) == call && token.size() > call.size() + 1 && token[call.size()] == '(' &&
            token.back() == ')') {
            auto key = Unquote(token.substr(call.size() + 1, token.size() - call.size() - 2));
            if (!key.empty()) {
                return {nullptr, std::move(key)};
            }
        }
    }
    throw SyntaxError("expected none, url(\"sprite\") or resource(\"sprite\") but found " + Quote(token));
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
        return {true, P::Display};
    }
    auto property = FindStyleProperty(token);
    if (!property || !PropertyInfo(*property).animatable) {
        throw SyntaxError("expected all or an animatable property but found " + Quote(token));
    }
    return {false, *property};
}

std::string_view Single(const std::vector<std::string_view>& parts, std::string_view property) {
    if (parts.size() != 1) {
        throw SyntaxError("expected one value for " + std::string(property));
    }
    return parts.front();
}

StyleValue ParseValue(StyleProperty property, std::string_view text) {
    const auto& info = PropertyInfo(property);
    const auto parts = Split(text, ' ');
    if (parts.empty()) {
        throw SyntaxError("expected a value for " + std::string(info.name));
    }
    const std::string what = "a value for " + std::string(info.name);
    switch (info.kind) {
        case ValueKind::Keyword: {
            const auto word = Single(parts, info.name);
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
        case ValueKind::Length: return ExpectLength(Single(parts, info.name), what);
        case ValueKind::Number: {
            const auto token = Single(parts, info.name);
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
            return Scale{x, parts.size() == 2 ? ExpectNumber(parts[1], "a scale factor") : x};
        }
        case ValueKind::Translate: {
            if (parts.size() > 2) {
                throw SyntaxError("expected one or two lengths for translate");
            }
            return Translate{ExpectLength(parts[0], "a translation"),
                             parts.size() == 2 ? ExpectLength(parts[1], "a translation") : Length::Pixels(0)};
        }
        case ValueKind::Times: {
            std::vector<float> times;
            for (auto part : Split(text, ',')) {
                times.push_back(ExpectSeconds(part));
            }
            return times;
        }
        case ValueKind::Properties: {
            std::vector<TransitionTarget> targets;
            if (Trim(text) == "none") {
                return targets;
            }
            for (auto part : Split(text, ',')) {
                targets.push_back(ExpectTransitionTarget(part));
            }
            return targets;
        }
        case ValueKind::Timings: {
            std::vector<TimingFunction> timings;
            for (auto part : Split(text, ',')) {
                timings.push_back(ExpectTiming(part));
            }
            return timings;
        }
    }
    throw SyntaxError("unreadable value for " + std::string(info.name));
}

// Left, top, right, bottom from one to four values, as CSS box shorthands read them.
template <class Read>
void ParseBox(std::string_view text, std::string_view name, const std::array<P, 4>& sides, Read read,
              std::vector<StyleDeclaration>& out) {
    const auto parts = Split(text, ' ');
    if (parts.empty() || parts.size() > 4) {
        throw SyntaxError("expected one to four values for " + std::string(name));
    }
    // CSS order is top, right, bottom, left.
    const std::size_t n = parts.size();
    const std::string_view top = parts[0];
    const std::string_view right = n > 1 ? parts[1] : top;
    const std::string_view bottom = n > 2 ? parts[2] : top;
    const std::string_view left = n > 3 ? parts[3] : right;
    const std::string_view ordered[] = {left, top, right, bottom};
    for (int i = 0; i < 4; ++i) {
        out.push_back({sides[i], read(ordered[i])});
    }
}

void ParseFlex(std::string_view text, std::vector<StyleDeclaration>& out) {
    const auto parts = Split(text, ' ');
    if (parts.size() == 1 && parts[0] == "none") {
        out.push_back({P::FlexGrow, 0.0f});
        out.push_back({P::FlexShrink, 0.0f});
        out.push_back({P::FlexBasis, Length::Auto()});
        return;
    }
    if (parts.empty() || parts.size() > 3) {
        throw SyntaxError("expected flex: grow [shrink] [basis]");
    }
    out.push_back({P::FlexGrow, ExpectNumber(parts[0], "a flex grow")});
    out.push_back({P::FlexShrink, parts.size() > 1 ? ExpectNumber(parts[1], "a flex shrink") : 1.0f});
    out.push_back({P::FlexBasis, parts.size() > 2 ? ExpectLength(parts[2], "a flex basis") : Length::Percent(0)});
}

// transition: property duration [timing] [delay], ...
void ParseTransition(std::string_view text, std::vector<StyleDeclaration>& out) {
    std::vector<TransitionTarget> targets;
    std::vector<float> durations;
    std::vector<TimingFunction> timings;
    std::vector<float> delays;
    for (auto item : Split(text, ',')) {
        const auto parts = Split(item, ' ');
        if (parts.size() < 2 || parts.size() > 4) {
            throw SyntaxError("expected transition: property duration [timing-function] [delay] but found " +
                              Quote(item));
        }
        targets.push_back(ExpectTransitionTarget(parts[0]));
        durations.push_back(ExpectSeconds(parts[1]));
        timings.push_back(parts.size() > 2 ? ExpectTiming(parts[2]) : TimingFunction::Ease());
        delays.push_back(parts.size() > 3 ? ExpectSeconds(parts[3]) : 0.0f);
    }
    out.push_back({P::TransitionProperty, std::move(targets)});
    out.push_back({P::TransitionDuration, std::move(durations)});
    out.push_back({P::TransitionTimingFunction, std::move(timings)});
    out.push_back({P::TransitionDelay, std::move(delays)});
}

void ParseDeclaration(std::string_view name, std::string_view value, std::vector<StyleDeclaration>& out) {
    if (name == "margin") {
        ParseBox(
            value, name, {P::MarginLeft, P::MarginTop, P::MarginRight, P::MarginBottom},
            [](std::string_view t) { return StyleValue(ExpectLength(t, "a margin")); }, out);
    } else if (name == "padding") {
        ParseBox(
            value, name, {P::PaddingLeft, P::PaddingTop, P::PaddingRight, P::PaddingBottom},
            [](std::string_view t) { return StyleValue(ExpectLength(t, "a padding")); }, out);
    } else if (name == "border-width") {
        ParseBox(
            value, name, {P::BorderLeftWidth, P::BorderTopWidth, P::BorderRightWidth, P::BorderBottomWidth},
            [](std::string_view t) { return StyleValue(ExpectPixels(t, "a border width")); }, out);
    } else if (name == "flex") {
        ParseFlex(value, out);
    } else if (name == "transition") {
        ParseTransition(value, out);
    } else if (auto property = FindStyleProperty(name)) {
        out.push_back({*property, ParseValue(*property, value)});
    } else {
        throw SyntaxError("unknown property " + Quote(name));
    }
}

// Walks the text keeping the line number for messages.
class Reader {
public:
    Reader(std::string_view text, std::string origin, int line)
        : _text(text), _origin(std::move(origin)), _line(line) {}

    bool AtEnd() {
        SkipBlanks();
        return _position >= _text.size();
    }
    int Line() const { return _line; }
    char Peek() const { return _text[_position]; }

    void SkipBlanks() {
        while (_position < _text.size()) {
            if (_text.compare(_position, 2, "/*") == 0) {
                const auto end = _text.find("*/", _position + 2);
                Advance(end == std::string_view::npos ? _text.size() : end + 2);
            } else if (std::isspace(static_cast<unsigned char>(_text[_position]))) {
                Advance(_position + 1);
            } else {
                break;
            }
        }
    }

    // Text up to (not including) the first of `stops` outside comments; the stop is consumed.
    std::string_view Until(std::string_view stops, char& stop) {
        const std::size_t start = _position;
        std::string text;
        while (_position < _text.size()) {
            if (_text.compare(_position, 2, "/*") == 0) {
                SkipBlanks();
                continue;
            }
            const char c = _text[_position];
            if (stops.find(c) != std::string_view::npos) {
                stop = c;
                const auto result = _text.substr(start, _position - start);
                Advance(_position + 1);
                return result;
            }
            Advance(_position + 1);
        }
        stop = '\0';
        return _text.substr(start);
    }

    void Report(int line, const std::string& message) const {
        Log::Error(_origin + ":" + std::to_string(line) + ": " + message);
    }

private:
    void Advance(std::size_t to) {
        for (; _position < to; ++_position) {
            if (_text[_position] == '\n') {
                ++_line;
            }
        }
    }

    std::string_view _text;
    std::string _origin;
    int _line;
    std::size_t _position = 0;
};

// Comments inside a selector or value are dropped before reading it.
std::string WithoutComments(std::string_view text) {
    std::string clean;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "/*") == 0) {
            const auto end = text.find("*/", i + 2);
            if (end == std::string_view::npos) {
                break;
            }
            i = end + 1;
            clean += ' ';
        } else {
            clean += text[i];
        }
    }
    return clean;
}

Selector ParseSelector(std::string_view text) {
    Selector selector;
    auto combinator = Selector::Combinator::Descendant;
    std::size_t i = 0;
    const auto fail = [&](std::string_view found) {
        return SyntaxError("expected a type, .class or #name in selector " + Quote(Trim(text)) + " but found " +
                           Quote(found));
    };
    while (i < text.size()) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '>') {
            if (selector.IsEmpty() || combinator == Selector::Combinator::Child) {
                throw fail(">");
            }
            combinator = Selector::Combinator::Child;
            ++i;
            continue;
        }
        SimpleSelector step;
        const std::size_t start = i;
        if (c == '*') {
            step.type = "*";
            ++i;
        }
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '>') {
            const char mark = text[i];
            const bool marked = mark == '.' || mark == '#';
            const std::size_t nameStart = marked ? i + 1 : i;
            std::size_t end = nameStart;
            while (end < text.size() && IsNameChar(text[end])) {
                ++end;
            }
            if (end == nameStart || (!marked && (!step.type.empty() || i != start))) {
                throw fail(text.substr(i, 1));
            }
            const std::string name(text.substr(nameStart, end - nameStart));
            if (mark == '.') {
                step.classes.push_back(name);
            } else if (mark == '#') {
                step.name = name;
            } else {
                step.type = name;
            }
            i = end;
        }
        selector.AddStep(std::move(step), combinator);
        combinator = Selector::Combinator::Descendant;
    }
    if (selector.IsEmpty() || combinator == Selector::Combinator::Child) {
        throw fail(text.empty() ? std::string_view("nothing") : Trim(text));
    }
    return selector;
}

std::vector<StyleDeclaration> ReadDeclarations(Reader& reader, bool inBlock) {
    std::vector<StyleDeclaration> declarations;
    while (!reader.AtEnd()) {
        if (inBlock && reader.Peek() == '}') {
            char stop = 0;
            reader.Until("}", stop);
            return declarations;
        }
        const int line = reader.Line();
        char stop = 0;
        const auto declaration = reader.Until(inBlock ? ";}" : ";", stop);
        const auto colon = declaration.find(':');
        try {
            if (colon == std::string_view::npos) {
                const std::string text = WithoutComments(declaration);
                throw SyntaxError("expected property: value but found " + Quote(Trim(text)));
            }
            const std::string name = WithoutComments(declaration.substr(0, colon));
            const std::string value = WithoutComments(declaration.substr(colon + 1));
            std::vector<StyleDeclaration> parsed;
            ParseDeclaration(Trim(name), Trim(value), parsed);
            for (auto& entry : parsed) {
                declarations.push_back(std::move(entry));
            }
        } catch (const SyntaxError& error) {
            reader.Report(line, error.Message());
        }
        if (stop == '}') {
            return declarations;
        }
        if (stop == '\0' && inBlock) {
            reader.Report(reader.Line(), "expected } to close the rule");
        }
    }
    return declarations;
}

}  // namespace

std::shared_ptr<StyleSheet> StyleParser::ParseSheet(std::string_view text, const std::string& origin) {
    auto sheet = std::make_shared<StyleSheet>(origin);
    Reader reader(text, origin, 1);
    while (!reader.AtEnd()) {
        const int line = reader.Line();
        char stop = 0;
        const auto selectorText = WithoutComments(reader.Until("{}", stop));
        if (stop != '{') {
            reader.Report(line, stop == '}' ? "expected a selector before } but found " + Quote(Trim(selectorText))
                                            : "expected { after selector " + Quote(Trim(selectorText)));
            continue;
        }
        std::vector<Selector> selectors;
        try {
            for (auto part : Split(selectorText, ',')) {
                selectors.push_back(ParseSelector(part));
            }
            if (selectors.empty()) {
                throw SyntaxError("expected a selector before {");
            }
        } catch (const SyntaxError& error) {
            reader.Report(line, error.Message());
            selectors.clear();  // the rule is skipped, the sheet goes on after its block
        }
        auto declarations = std::make_shared<const std::vector<StyleDeclaration>>(ReadDeclarations(reader, true));
        for (auto& selector : selectors) {
            sheet->AddRule(std::move(selector), declarations);
        }
    }
    return sheet;
}

std::vector<StyleDeclaration> StyleParser::ParseDeclarations(std::string_view text, const std::string& origin,
                                                             int line) {
    Reader reader(text, origin, line);
    return ReadDeclarations(reader, false);
}

}  // namespace Torvane::Engine::UI
