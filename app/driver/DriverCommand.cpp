/*
 * Turns text into DriverCommand values. ParseScript cuts a script into lines and gives each to
 * ParseLine, which splits it into arguments, looks the first one up in a constant table and lets
 * Build check and convert the rest. Argument 0 is therefore the command name throughout, and the
 * command's own arguments start at 1. Helpers report bad input by throwing DriverSyntaxError
 * without a position; ParseLine catches it and adds the line number, so that prefix is added in
 * one place.
 */
#include "app/driver/DriverCommand.h"

#include "app/driver/DriverSyntaxError.h"
#include "app/driver/TextPattern.h"
#include "engine/core/NumberText.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace Torvane::App::Driver {
namespace {

using Kind = DriverCommand::Kind;

// One entry of the command table. The usage text goes into the "expected ..." message when the
// number of arguments is wrong, so it has to agree with the limits Build passes for the same kind.
struct Spec {
    Kind kind;
    const char* usage;
};

// The table is built on the first call and shared afterwards. A new command needs an entry here
// and a case in Build. The map keeps its keys sorted, which puts the list of known commands in
// alphabetical order.
const std::map<std::string, Spec, std::less<>>& Commands() {
    static const std::map<std::string, Spec, std::less<>> commands = {
        {"wait", {Kind::Wait, "wait SECONDS"}},
        {"wait-for", {Kind::WaitFor, "wait-for SELECTOR [CONDITION] [all] [timeout=S]"}},
        {"wait-idle", {Kind::WaitIdle, "wait-idle [timeout=S]"}},
        {"wait-scene", {Kind::WaitScene, "wait-scene NAME [timeout=S]"}},
        {"tap", {Kind::Tap, "tap SELECTOR"}},
        {"tap-at", {Kind::TapAt, "tap-at X Y"}},
        {"drag", {Kind::Drag, "drag SELECTOR DX DY"}},
        {"type", {Kind::Type, "type SELECTOR TEXT"}},
        {"select", {Kind::Select, "select SELECTOR VALUE"}},
        {"expect", {Kind::Expect, "expect SELECTOR CONDITION [all]"}},
        {"dump", {Kind::Dump, "dump [SELECTOR] [--visible]"}},
        {"scene", {Kind::Scene, "scene"}},
        {"clipboard", {Kind::Clipboard, "clipboard"}},
        {"log", {Kind::Log, "log [N]"}},
        {"requests", {Kind::Requests, "requests [N]"}},
        {"screenshot", {Kind::Screenshot, "screenshot FILE [SELECTOR]"}},
        {"deep-link", {Kind::DeepLink, "deep-link URL"}},
        {"language", {Kind::Language, "language LOCALE"}},
        {"quit", {Kind::Quit, "quit [CODE]"}},
    };
    return commands;
}

// Accepts the text only if strtod consumes all of it: "1.5" passes, while "1.5s" leaves the end
// pointer on the "s" and throws. The sign is not checked here, because drag distances may be
// negative.
double ParseNumber(const std::string& text, const char* what) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test: strtod then stops at the start, which is also the end, and
    // would pass as 0.
    if (text.empty() || end != text.c_str() + text.size()) {
        throw DriverSyntaxError(std::string(what) + " must be a number, not '" + text + "'");
    }
    return value;
}

int ParseCount(const std::string& text, const char* what) {
    const auto value = Engine::ParseNumber<int>(text);
    if (!value || *value < 0) {
        throw DriverSyntaxError(std::string(what) + " must be a whole number 0 or more, not '" + text + "'");
    }
    return *value;
}

// Reads a condition word, or says it is none.
std::optional<Condition> ParseCondition(const std::string& word) {
    // The kind starts as Exists and is set in each branch that returns a condition. The source
    // keeps the whole word, prefix included, while the value holds only what follows the "=".
    Condition condition;
    condition.source = word;
    if (word == "exists") {
        condition.kind = Condition::Kind::Exists;
    } else if (word == "gone") {
        condition.kind = Condition::Kind::Gone;
    } else if (word == "visible") {
        condition.kind = Condition::Kind::Visible;
    } else if (word == "hidden") {
        condition.kind = Condition::Kind::Hidden;
    } else if (word.starts_with("text=")) {
        condition.kind = Condition::Kind::Text;
        // The number is the length of the prefix: "text=OK" gives "OK". A bare "text=" is accepted
        // and leaves the value empty.
        condition.value = word.substr(5);
    } else if (word.starts_with("text~=")) {
        condition.kind = Condition::Kind::TextMatches;
        condition.value = word.substr(6);
        // The pattern is checked while parsing, so a bad one is reported with its line number and
        // not later when the condition is evaluated.
        if (const auto problem = PatternProblem(condition.value)) {
            throw DriverSyntaxError(*problem);
        }
    } else if (word.starts_with("class=")) {
        condition.kind = Condition::Kind::HasClass;
        condition.value = word.substr(6);
    } else {
        return std::nullopt;
    }
    return condition;
}

// The options after the fixed arguments of the waits and expect.
void ParseWaitOptions(DriverCommand& command, const std::vector<std::string>& arguments, std::size_t first,
                      bool conditionAllowed) {
    // Options may come in any order, starting at index `first`. Without conditionAllowed, only
    // timeout= gets through and other words end in the "unexpected" error. A repeated timeout=
    // overwrites the earlier one.
    bool haveCondition = false;
    for (std::size_t i = first; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word.starts_with("timeout=")) {
            command.timeout = ParseNumber(word.substr(8), "timeout");
            if (command.timeout < 0) {
                throw DriverSyntaxError("timeout must be 0 or more seconds");
            }
        } else if (word == "all" && conditionAllowed) {
            // The flag goes straight into the command's condition, which may still be the default
            // one, since "all" can stand before the condition word.
            command.condition.all = true;
        } else if (auto condition = conditionAllowed && !haveCondition ? ParseCondition(word) : std::nullopt) {
            // The assignment below replaces the whole condition, so an "all" read earlier has to
            // be carried over. In "all visible" it would otherwise be lost, while "visible all"
            // would work.
            condition->all = command.condition.all;
            command.condition = *condition;
            haveCondition = true;
        } else {
            throw DriverSyntaxError("unexpected '" + word + "'");
        }
    }
    // Only expect insists on a condition; wait-for without one keeps the default, Exists.
    if (command.kind == Kind::Expect && !haveCondition) {
        throw DriverSyntaxError("expect needs a condition: exists, gone, visible, hidden, text=, text~= or class=");
    }
}

// Checks the number of arguments, not counting the command name. The list must hold at least that
// name, or the subtraction wraps around; ParseLine returns before Build for an empty list.
void NeedArguments(const std::vector<std::string>& arguments, std::size_t minimum, std::size_t maximum,
                   const char* usage) {
    const std::size_t given = arguments.size() - 1;
    if (given < minimum || given > maximum) {
        throw DriverSyntaxError(std::string("expected ") + usage);
    }
}

// Fills only the fields the kind uses and leaves the others at their defaults. In each case the
// count check must come before the arguments are indexed, since indexing itself is unchecked.
DriverCommand Build(const Spec& spec, const std::vector<std::string>& arguments) {
    DriverCommand command;
    command.kind = spec.kind;
    const auto many = arguments.size();
    switch (spec.kind) {
        case Kind::Wait:
            NeedArguments(arguments, 1, 1, spec.usage);
            command.seconds = ParseNumber(arguments[1], "SECONDS");
            break;
        case Kind::WaitFor:
        case Kind::Expect:
            // Four is the selector plus a condition, "all" and a timeout.
            NeedArguments(arguments, 1, 4, spec.usage);
            command.selector = ParseSelector(arguments[1]);
            ParseWaitOptions(command, arguments, 2, true);
            break;
        // No count check is needed: no argument is indexed directly, and ParseWaitOptions rejects
        // everything but timeout=.
        case Kind::WaitIdle: ParseWaitOptions(command, arguments, 1, false); break;
        case Kind::WaitScene:
            NeedArguments(arguments, 1, 2, spec.usage);
            command.text = arguments[1];
            ParseWaitOptions(command, arguments, 2, false);
            break;
        case Kind::Tap:
            NeedArguments(arguments, 1, 1, spec.usage);
            command.selector = ParseSelector(arguments[1]);
            break;
        case Kind::TapAt:
            NeedArguments(arguments, 2, 2, spec.usage);
            command.x = ParseNumber(arguments[1], "X");
            command.y = ParseNumber(arguments[2], "Y");
            break;
        case Kind::Drag:
            NeedArguments(arguments, 3, 3, spec.usage);
            command.selector = ParseSelector(arguments[1]);
            command.x = ParseNumber(arguments[2], "DX");
            command.y = ParseNumber(arguments[3], "DY");
            break;
        case Kind::Type:
        case Kind::Select:
            NeedArguments(arguments, 2, 2, spec.usage);
            command.selector = ParseSelector(arguments[1]);
            command.text = arguments[2];
            break;
        case Kind::Dump:
            NeedArguments(arguments, 0, 2, spec.usage);
            // The flag and the selector may come in either order. The first word that is not the
            // flag becomes the selector, and a second such word is an error.
            for (std::size_t i = 1; i < many; ++i) {
                if (arguments[i] == "--visible") {
                    command.visibleOnly = true;
                } else if (!command.selector) {
                    command.selector = ParseSelector(arguments[i]);
                } else {
                    throw DriverSyntaxError(std::string("expected ") + spec.usage);
                }
            }
            break;
        case Kind::Scene:
        case Kind::Clipboard: NeedArguments(arguments, 0, 0, spec.usage); break;
        case Kind::Log:
        case Kind::Requests:
            NeedArguments(arguments, 0, 1, spec.usage);
            // `many` includes the command name, so more than 1 means that N was given; plain "log"
            // asks for 20.
            command.count = many > 1 ? ParseCount(arguments[1], "N") : 20;
            break;
        case Kind::Screenshot:
            NeedArguments(arguments, 1, 2, spec.usage);
            command.text = arguments[1];
            if (many > 2) {
                command.selector = ParseSelector(arguments[2]);
            }
            break;
        case Kind::DeepLink:
        case Kind::Language:
            NeedArguments(arguments, 1, 1, spec.usage);
            command.text = arguments[1];
            break;
        case Kind::Quit:
            NeedArguments(arguments, 0, 1, spec.usage);
            command.count = many > 1 ? ParseCount(arguments[1], "CODE") : 0;
            break;
    }
    return command;
}

}  // namespace

// A small state machine: `quoted` says whether spaces are kept, `inArgument` whether an argument
// has begun. Quotes may open in the middle of a word, so text="Play now" becomes the single
// argument text=Play now.
std::vector<std::string> SplitArguments(std::string_view line) {
    std::vector<std::string> arguments;
    std::string current;
    bool quoted = false;
    bool inArgument = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a backslash escapes only a quote or another backslash; before any
            // other character it stays as written. Outside quotes it is an ordinary character.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                current.push_back(line[++i]);
            } else if (c == '"') {
                quoted = false;
            } else {
                current.push_back(c);
            }
        } else if (c == '"') {
            quoted = true;
            // Marks the argument as begun even if nothing follows, so "" yields an empty argument
            // instead of vanishing.
            inArgument = true;
        } else if (c == ' ' || c == '\t') {
            // Runs of spaces and tabs produce no empty arguments, because only the first one after
            // an argument finds this set.
            if (inArgument) {
                arguments.push_back(std::move(current));
                current.clear();
                inArgument = false;
            }
        } else {
            current.push_back(c);
            inArgument = true;
        }
    }
    if (quoted) {
        throw DriverSyntaxError("a quote is not closed");
    }
    // The last argument has no separator after it and is still waiting in `current`.
    if (inArgument) {
        arguments.push_back(std::move(current));
    }
    return arguments;
}

std::optional<DriverCommand> ParseLine(std::string_view line, int lineNumber) {
    // Scripts with CRLF line ends leave a "\r" here, which is no separator for SplitArguments and
    // would stick to the last argument.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
        line.remove_suffix(1);
    }
    try {
        const auto arguments = SplitArguments(line);
        // Only a "#" that begins the first argument makes a comment; later in the line it is part
        // of an ordinary argument.
        if (arguments.empty() || arguments.front().starts_with("#")) {
            return std::nullopt;
        }
        const auto found = Commands().find(arguments.front());
        if (found == Commands().end()) {
            std::string known;
            for (const auto& [name, spec] : Commands()) {
                known += (known.empty() ? "" : ", ") + name;
            }
            throw DriverSyntaxError("unknown command '" + arguments.front() + "'; the commands are " + known);
        }
        auto command = Build(found->second, arguments);
        command.line = lineNumber;
        // Keeps the trimmed line as written, with its quotes and escapes, not the split arguments.
        command.source = std::string(line);
        return command;
    } catch (const DriverSyntaxError& error) {
        // Covers errors from splitting, the lookup and Build alike. Callers should not add the
        // line number again.
        throw DriverSyntaxError("line " + std::to_string(lineNumber) + ": " + error.what());
    }
}

std::vector<DriverCommand> ParseScript(std::string_view script) {
    std::vector<DriverCommand> commands;
    std::istringstream lines{std::string(script)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (auto command = ParseLine(line, number)) {
            commands.push_back(std::move(*command));
        }
    }
    return commands;
}

}  // namespace Torvane::App::Driver
