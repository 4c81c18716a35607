/*
 * Declares the parsed form of the command line, which the application reads to decide what to
 * start and how to drive it.
 */
#pragma once

#include "engine/core/UsageError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Torvane::App {

using Engine::UsageError;

struct Options {
    bool help = false;
    bool headless = false;
    bool noDevServer = false;
    // For this and the other optional members, empty means the option was not given, which differs
    // from a given value such as 0 frames.
    std::optional<std::filesystem::path> script;
    bool driverOnStdio = false;
    std::optional<long> frames;
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<std::filesystem::path> assetsDirectory;
    std::vector<std::string> settings;    // name=value, in order
    std::optional<std::string> deepLink;  // the link the app was opened through
};

Options ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();

// $XDG_DATA_HOME/torvane, else ~/.local/share/torvane.
std::filesystem::path DefaultDataDirectory();

}  // namespace Torvane::App
