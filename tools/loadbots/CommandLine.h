#pragma once

#include "engine/core/UsageError.h"

#include <string>

namespace Torvane::LoadBots {

using Engine::UsageError;

// The value of `flag` as a whole number of at least `min`, or a UsageError naming both.
int WholeArgument(const std::string& text, const std::string& flag, int min);
// The value of `flag` as seconds, 0 or more.
double SecondsArgument(const std::string& text, const std::string& flag);

}  // namespace Torvane::LoadBots
