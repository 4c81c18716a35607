/*
 * Turns the command-line arguments into an Options value, and supplies the usage text and the
 * default data directory. Parsing is one pass from left to right in which an option that takes a
 * value also consumes the argument after it. Anything unknown, incomplete or contradictory throws
 * UsageError, so a caller receives either complete options or none.
 */
#include "app/CommandLine.h"

#include "engine/core/NumberText.h"

#include <cstdlib>

namespace Torvane::App {
namespace {

// Moves the caller's index onto the value, so the loop's own increment then steps past it. With
// "--frames 60" the index goes from 0 to 1 here and to 2 in the loop. The next argument is taken
// whatever it looks like, even if it begins with dashes; only a missing one throws.
std::string ValueOf(const std::vector<std::string>& arguments, std::size_t& i, const std::string& option,
                    const char* what) {
    if (i + 1 >= arguments.size()) {
        throw UsageError(option + " needs " + what);
    }
    return arguments[++i];
}

long ParseFrames(const std::string& text) {
    const auto frames = Engine::ParseNumber<long>(text);
    // Text that is not a number and negative numbers are refused alike: "abc" and "-1" throw, "0"
    // passes.
    if (!frames || *frames < 0) {
        throw UsageError("--frames needs a whole number of frames, 0 or more, not '" + text + "'");
    }
    return *frames;
}

}  // namespace

Options ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // Only a flag is set and parsing goes on, so a bad option after --help still throws.
            options.help = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--script") {
            options.script = ValueOf(arguments, i, argument, "a driver script file");
        } else if (argument == "--driver") {
            if (ValueOf(arguments, i, argument, "stdio") != "stdio") {
                // ValueOf has already advanced the index, so arguments[i] is now the rejected
                // value, while argument still refers to the option.
                throw UsageError("--driver takes stdio, not '" + arguments[i] + "'");
            }
            options.driverOnStdio = true;
        } else if (argument == "--no-devserver") {
            options.noDevServer = true;
        } else if (argument == "--frames") {
            options.frames = ParseFrames(ValueOf(arguments, i, argument, "a number of frames"));
        } else if (argument == "--data-dir") {
            options.dataDirectory = ValueOf(arguments, i, argument, "a directory");
        } else if (argument == "--assets") {
            options.assetsDirectory = ValueOf(arguments, i, argument, "a directory");
        } else if (argument == "--set") {
            // Assignments pile up in order, whereas a repeated single-value option such as
            // --data-dir keeps its last value.
            options.settings.push_back(ValueOf(arguments, i, argument, "name=value"));
        } else if (argument == "--deep-link") {
            options.deepLink = ValueOf(arguments, i, argument, "a URL");
        } else {
            throw UsageError("unknown option '" + argument + "'");
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (options.script && options.driverOnStdio) {
        throw UsageError("--script and --driver stdio cannot be used together");
    }
    return options;
}

std::string UsageText() {
    return "usage: torvane [options]\n"
           "  --headless          run without a window (driven by --script, --driver or --frames, on a\n"
           "                      virtual clock at 60 frames a second)\n"
           "  --frames N          run N frames, then exit\n"
           "  --script FILE       run the driver commands of FILE, then exit (docs/driver.md)\n"
           "  --driver stdio      read driver commands from standard input, answer on standard output\n"
           "  --data-dir DIR      the player's data: preferences, device identifier, signed-in account and\n"
           "                      the embedded dev server's store (default $XDG_DATA_HOME/torvane)\n"
           "  --assets DIR        the assets directory (default: the one of the source tree)\n"
           "  --set NAME=VALUE    override a setting; may be repeated\n"
           "  --deep-link URL     open the app through the deep link URL (an invitation link)\n"
           "  --no-devserver      do not start the development game server inside the process\n"
           "                      (it is not started either when dev_origin is set)\n"
           "  --help              this text and the settings\n"
           "Settings are also read from TORVANE_<NAME> environment variables.\n";
}

// A variable that is set but empty counts as unset. With neither variable usable, the result lies
// under the current directory and so depends on where the program is started.
std::filesystem::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "torvane";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "torvane";
    }
    return std::filesystem::current_path() / ".torvane";
}

}  // namespace Torvane::App
