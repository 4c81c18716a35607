#pragma once

#include "app/driver/Selector.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::App::Driver {

// What a wait-for or expect asks of the elements a selector finds.
struct Condition {
    enum class Kind { Exists, Gone, Visible, Hidden, Text, TextMatches, HasClass };

    Kind kind = Kind::Exists;
    std::string value;  // the text, pattern or class
    bool all = false;   // every match must hold it, not any
    std::string source;
};

struct DriverCommand {
    enum class Kind {
        Wait,
        WaitFor,
        WaitIdle,
        WaitScene,
        Tap,
        TapAt,
        Drag,
        Type,
        Select,
        Expect,
        Dump,
        Scene,
        Clipboard,
        Log,
        Requests,
        Screenshot,
        DeepLink,
        Language,
        Quit
    };

    Kind kind = Kind::Wait;
    int line = 0;
    std::string source;
    std::optional<Selector> selector;
    Condition condition;
    double seconds = 0;        // wait
    double timeout = 10;       // the waits
    double x = 0;              // tap-at X, drag DX
    double y = 0;              // tap-at Y, drag DY
    std::string text;          // type TEXT, select VALUE, wait-scene NAME, screenshot FILE, deep-link URL,
                               // language LOCALE
    int count = 0;             // log N, requests N, quit CODE
    bool visibleOnly = false;  // dump --visible
};

// The arguments of a line: separated by spaces, double quotes keep spaces together.
std::vector<std::string> SplitArguments(std::string_view line);

// Nothing for an empty line or a comment. Throws DriverSyntaxError naming what was expected.
std::optional<DriverCommand> ParseLine(std::string_view line, int lineNumber);

// Every command of a script; the first malformed line throws with "line N: ..." before any runs.
std::vector<DriverCommand> ParseScript(std::string_view script);

}  // namespace Torvane::App::Driver
