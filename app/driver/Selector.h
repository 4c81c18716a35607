#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::App::Driver {

// One step of a selector: the descendants that carry the name and pass every filter, then
// optionally the child at an index of each.
struct SelectorStep {
    std::string name;  // empty: any element
    std::optional<std::string> type;
    std::optional<std::string> styleClass;
    std::optional<std::string> text;
    std::optional<std::string> textPattern;
    std::optional<int> childIndex;
};

// A scene object's name, then steps looked up each inside what the previous one found.
struct Selector {
    std::string objectName;
    std::vector<SelectorStep> steps;
    std::string source;  // as written, for messages
};

// Throws DriverSyntaxError saying what is wrong.
Selector ParseSelector(std::string_view text);

// Why `pattern` cannot serve as a text~= pattern of a selector or a condition, or nothing.
std::optional<std::string> PatternProblem(const std::string& pattern);

}  // namespace Torvane::App::Driver
