#include "tools/loadbots/CommandLine.h"

namespace Torvane::LoadBots {

int WholeArgument(const std::string& text, const std::string& flag, int min) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
    }
    if (used != text.size() || value < min) {
        throw UsageError(flag + " takes a whole number of at least " + std::to_string(min) + ", not '" + text + "'");
    }
    return value;
}

double SecondsArgument(const std::string& text, const std::string& flag) {
    std::size_t used = 0;
    double value = -1;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
    }
    if (used != text.size() || value < 0) {
        throw UsageError(flag + " takes seconds (0 or more), not '" + text + "'");
    }
    return value;
}

}  // namespace Torvane::LoadBots
