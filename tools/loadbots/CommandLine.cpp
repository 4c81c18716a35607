/*
 * Turns command-line values into checked numbers, with a UsageError that quotes the flag and the
 * text when one does not parse or is too small.
 */
#include "tools/loadbots/CommandLine.h"

#include "engine/core/NumberText.h"

namespace Torvane::LoadBots {

int WholeArgument(const std::string& text, const std::string& flag, int min) {
    const auto value = Engine::ParseNumber<int>(text);
    // The empty result is tested first, as `*value` may only be read when there is one.
    if (!value || *value < min) {
        throw UsageError(flag + " takes a whole number of at least " + std::to_string(min) + ", not '" + text + "'");
    }
    return *value;
}

double SecondsArgument(const std::string& text, const std::string& flag) {
    const auto value = Engine::ParseNumber<double>(text);
    if (!value || *value < 0) {
        throw UsageError(flag + " takes seconds (0 or more), not '" + text + "'");
    }
    return *value;
}

}  // namespace Torvane::LoadBots
