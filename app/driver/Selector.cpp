/*
 * Turns text such as Menu/row@class=big[2] into an object name and a list of steps, without
 * looking anything up in a scene. The text is first cut at its bare slashes; the first piece
 * becomes the object name, and each later piece is parsed from its end inwards: index, then name,
 * then filters. The first malformed piece throws DriverSyntaxError quoting the whole selector, so
 * a caller never gets a partial result.
 */
#include "app/driver/Selector.h"

#include "app/driver/DriverSyntaxError.h"
#include "app/driver/TextPattern.h"
#include "engine/core/NumberText.h"

namespace Torvane::App::Driver {
namespace {

// The result holds at least one piece, even for empty text, so the caller may take front()
// unchecked. Empty pieces are kept for the caller to reject: "A/" gives "A" and "".
std::vector<std::string> SplitSteps(std::string_view text) {
    // "\/" is a slash inside a step (in a text filter); a bare '/' ends the step.
    std::vector<std::string> steps;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a backslash before a slash is dropped; others stay, so a pattern's \d arrives
        // intact.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '/') {
            current.push_back(text[++i]);
        } else if (text[i] == '/') {
            steps.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(text[i]);
        }
    }
    steps.push_back(std::move(current));
    return steps;
}

int ParseIndex(std::string_view text, std::string_view selector) {
    const auto index = Engine::ParseNumber<int>(text);
    if (!index || *index < 0) {
        throw DriverSyntaxError("selector '" + std::string(selector) +
                                "': an index needs a whole number 0 or more, not '" + std::string(text) + "'");
    }
    return *index;
}

SelectorStep ParseStep(std::string step, std::string_view selector) {
    SelectorStep parsed;
    // The index comes off before the filters are read, or it would end up in the last filter's
    // value. For "row[2]", open is 3, the digits are substr(4, 1), and "row" remains.
    if (step.size() >= 3 && step.back() == ']') {
        const auto open = step.rfind('[');
        if (open != std::string::npos) {
            parsed.childIndex = ParseIndex(std::string_view(step).substr(open + 1, step.size() - open - 2), selector);
            step.erase(open);
        }
    }
    const auto firstFilter = step.find('@');
    parsed.name = step.substr(0, firstFilter);
    if (parsed.name == "*") {
        parsed.name.clear();
    }
    // "*" and a step of filters alone may leave the name empty; "" and "[2]" may not.
    if (parsed.name.empty() && firstFilter == std::string::npos && step != "*") {
        throw DriverSyntaxError("selector '" + std::string(selector) + "' has an empty step");
    }
    std::size_t at = firstFilter;
    while (at != std::string::npos) {
        const auto next = step.find('@', at + 1);
        const std::string filter = step.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        const auto equals = filter.find('=');
        if (equals == std::string::npos) {
            throw DriverSyntaxError("selector '" + std::string(selector) + "': filter '@" + filter +
                                    "' needs @type=, @class=, @text= or @text~=");
        }
        // Splitting at the first '=' leaves the '~' in the key "text~" and lets the value contain
        // further '=' signs. A repeated filter replaces the earlier one.
        const std::string key = filter.substr(0, equals);
        std::string value = filter.substr(equals + 1);
        if (key == "type") {
            parsed.type = value;
        } else if (key == "class") {
            parsed.styleClass = value;
        } else if (key == "text") {
            parsed.text = value;
        } else if (key == "text~") {
            parsed.textPattern = value;
        } else {
            throw DriverSyntaxError("selector '" + std::string(selector) + "': unknown filter '@" + key +
                                    "'; the filters are @type=, @class=, @text= and @text~=");
        }
        // A text filter takes the rest of the step, '@' included.
        if (key == "text" || key == "text~") {
            // For "@text=a@b" the value so far is "a" and rest is "@b".
            const std::string rest = next == std::string::npos ? "" : step.substr(next);
            (key == "text" ? *parsed.text : *parsed.textPattern) += rest;
            break;
        }
        at = next;
    }
    // Checked only after the loop, when the pattern has its '@' parts back.
    if (const auto problem = parsed.textPattern ? PatternProblem(*parsed.textPattern) : std::nullopt) {
        throw DriverSyntaxError("selector '" + std::string(selector) + "': " + *problem);
    }
    return parsed;
}

}  // namespace

Selector ParseSelector(std::string_view text) {
    Selector selector;
    selector.source = std::string(text);
    auto steps = SplitSteps(text);
    selector.objectName = steps.front();
    if (selector.objectName.empty() || selector.objectName.find('@') != std::string::npos ||
        selector.objectName.find('[') != std::string::npos) {
        throw DriverSyntaxError("selector '" + std::string(text) +
                                "' must start with the name of a scene object, such as UIDocument");
    }
    // A selector with only an object name is valid and has no steps.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        selector.steps.push_back(ParseStep(steps[i], text));
    }
    return selector;
}

}  // namespace Torvane::App::Driver
