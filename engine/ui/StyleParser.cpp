/*
 * Turns style text into rules or declarations in one forward pass. A Reader moves over the text,
 * counts lines and hands out views cut at stop characters. ParseSheet alternates between the text
 * before a { and the block behind it, while ParseDeclarations reads a bare list; both rely on
 * ReadDeclarations, which passes each name and value to ParseDeclaration. A SyntaxError is caught
 * per selector list or per declaration and logged, so reading goes on behind the fault.
 */
#include "engine/ui/StyleParser.h"

#include "engine/core/Log.h"
#include "engine/ui/SelectorParser.h"
#include "engine/ui/StyleShorthands.h"
#include "engine/ui/StyleTokens.h"

#include <cctype>

namespace Torvane::Engine::UI {
namespace StyleSyntax {
namespace {

// Walks the text keeping the line number for messages.
class Reader {
public:
    Reader(std::string_view text, std::string origin, int line)
        : _text(text), _origin(std::move(origin)), _line(line) {}

    // Skips blanks and comments first, so after a false result the position is on real text. Peek
    // has no range check and relies on this call.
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
                // An unclosed comment runs to the end of the text. Without the test, npos + 2
                // would wrap round to 1 and the loop could stand still.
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
                // Jumps over the whole comment, so a ; or } inside it does not end the search. The
                // returned view still contains the comment, which is why callers pass it through
                // WithoutComments.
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
    // Position changes go through here so that the line count stays right. `to` must not pass the
    // end of the text.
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

std::vector<StyleDeclaration> ReadDeclarations(Reader& reader, bool inBlock) {
    std::vector<StyleDeclaration> declarations;
    while (!reader.AtEnd()) {
        if (inBlock && reader.Peek() == '}') {
            char stop = 0;
            reader.Until("}", stop);
            return declarations;
        }
        // Taken before Until moves on, so a declaration spread over several lines is reported
        // where it starts.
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
            // A shorthand can throw halfway: when the bottom value of a margin is bad, left, top
            // and right are already stored. The separate list keeps such a partial result out of
            // `declarations`.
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
}  // namespace StyleSyntax

std::shared_ptr<StyleSheet> StyleParser::ParseSheet(std::string_view text, const std::string& origin) {
    using namespace StyleSyntax;
    auto sheet = std::make_shared<StyleSheet>(origin);
    Reader reader(text, origin, 1);
    while (!reader.AtEnd()) {
        const int line = reader.Line();
        char stop = 0;
        const auto selectorText = WithoutComments(reader.Until("{}", stop));
        if (stop != '{') {
            reader.Report(line, stop == '}' ? "expected a selector before } but found " + Quote(Trim(selectorText))
                                            : "expected { after selector " + Quote(Trim(selectorText)));
            // The stop is already consumed, so a stray } cannot hold up the loop.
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
        // Read even when the selectors were rejected, since this is what moves the reader past the
        // block.
        auto declarations = std::make_shared<const std::vector<StyleDeclaration>>(ReadDeclarations(reader, true));
        for (auto& selector : selectors) {
            sheet->AddRule(std::move(selector), declarations);
        }
    }
    return sheet;
}

std::vector<StyleDeclaration> StyleParser::ParseDeclarations(std::string_view text, const std::string& origin,
                                                             int line) {
    // Outside a block only ; ends a declaration, } is an ordinary character, and the last
    // declaration needs no ; behind it.
    StyleSyntax::Reader reader(text, origin, line);
    return StyleSyntax::ReadDeclarations(reader, false);
}

}  // namespace Torvane::Engine::UI
