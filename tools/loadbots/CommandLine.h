#pragma once

#include <stdexcept>
#include <string>

namespace Torvane::LoadBots {

// A command line the tools cannot run with; they print it with their usage.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The value of `flag` as a whole number of at least `min`, or a UsageError naming both.
int WholeArgument(const std::string& text, const std::string& flag, int min);
// The value of `flag` as seconds, 0 or more.
double SecondsArgument(const std::string& text, const std::string& flag);

}  // namespace Torvane::LoadBots
