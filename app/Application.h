#pragma once

#include "app/CommandLine.h"

#include <ostream>

namespace Torvane::App {

// Sets up the engine's services from the options and runs the loop until it is told to stop.
// Returns the process exit code.
int RunApplication(const Options& options);

// The usage text followed by every setting with its value and purpose.
void PrintHelp(const Options& options, std::ostream& out);

}  // namespace Torvane::App
