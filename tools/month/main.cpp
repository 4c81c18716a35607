// torvane-month: a month of play against one dev server (docs/devserver.md, "A month of play").
// A few dozen headless players play thirty days of the server's clock through the game's API over
// HTTPS; then the economy's books are checked on the store. Exits 0 only when every request was
// taken and the books are whole.

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tools/loadbots/CommandLine.h"
#include "tools/month/MonthOfPlay.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>

// The process's environment as POSIX provides it; main hands it to the settings.
extern char** environ;

namespace {

using Torvane::LoadBots::SecondsArgument;
using Torvane::LoadBots::UsageError;
using Torvane::LoadBots::WholeArgument;
using Torvane::Month::MonthOfPlay;

constexpr const char* kUsage =
    "usage: torvane-month [--players N] [--days N] [--game-seconds S] [--repeat-every N]\n"
    "                     [--time-limit S] [--assets DIR] [--data-dir DIR] [--keep-store]\n"
    "                     [--server-log FILE]\n"
    "Plays N players for N days of the server's clock against a dev server of its own, then checks\n"
    "the economy's books on its store; prints a line a day, the requests per second, the latency,\n"
    "the store's size and every fault found.\n";

// Caps each list of findings on its own, so a long one can't bury those after it.
constexpr std::size_t kLinesShown = 20;

struct CommandLine {
    MonthOfPlay::Options month;
    bool keepStore = false;
    std::filesystem::path serverLog;  // empty: the server's log lines are dropped
    bool help = false;
};

// Reads the flags from left to right over the defaults set first, so a flag given twice keeps its
// last value. `--players 12 --keep-store` takes 12 as the value of the first flag and nothing for
// the second. Throws UsageError itself on a flag it can't place.
CommandLine Parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    line.month.assetsDirectory = TORVANE_ASSETS_DIR;
    // The process id in the name keeps the default stores of runs going on at the same time apart.
    line.month.dataDirectory = std::filesystem::temp_directory_path() / ("torvane-month-" + std::to_string(::getpid()));
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Flags without a value must be handled before the check below, which demands a following
        // argument. Parsing goes on after --help, so a wrong flag later in the line still ends in
        // the usage error.
        if (flag == "--help" || flag == "-h") {
            line.help = true;
            continue;
        }
        if (flag == "--keep-store") {
            line.keepStore = true;
            continue;
        }
        // Reached before the flag's name is looked at, so an unknown flag at the end of the line
        // fails here too; hence the message names both causes.
        if (i + 1 >= arguments.size()) {
            throw UsageError("unknown option or missing value: " + flag);
        }
        const std::string& value = arguments[++i];
        if (flag == "--players") {
            line.month.players = WholeArgument(value, flag, 1);
        } else if (flag == "--days") {
            line.month.days = WholeArgument(value, flag, 1);
        } else if (flag == "--game-seconds") {
            line.month.gameSeconds = SecondsArgument(value, flag);
        } else if (flag == "--repeat-every") {
            line.month.repeatEvery = WholeArgument(value, flag, 1);
        } else if (flag == "--time-limit") {
            line.month.timeLimitSeconds = SecondsArgument(value, flag);
        } else if (flag == "--assets") {
            line.month.assetsDirectory = value;
        } else if (flag == "--server-log") {
            line.serverLog = value;
        } else if (flag == "--data-dir") {
            line.month.dataDirectory = value;
        } else {
            throw UsageError("unknown option: " + flag);
        }
    }
    return line;
}

// Prints nothing for an empty list. The heading carries the full count even when the list is cut:
// 25 lines give "25", the first 20 of them and "... and 5 more".
void PrintLines(const char* heading, const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return;
    }
    std::printf("%s: %zu\n", heading, lines.size());
    for (std::size_t i = 0; i < lines.size() && i < kLinesShown; ++i) {
        std::printf("  %s\n", lines[i].c_str());
    }
    if (lines.size() > kLinesShown) {
        std::printf("  ... and %zu more\n", lines.size() - kLinesShown);
    }
}

// Prints the speed, the store's size and then each kind of finding. A kind without findings leaves
// no line, so the closing line on the books is what tells that they were checked.
void Report(const MonthOfPlay::Figures& figures) {
    const auto& requests = figures.requests;
    std::printf("month: %d players, %d days: %d requests in %.1f s, %.0f per second; p50 %.2f ms, p99 %.2f ms\n",
                figures.players, figures.days, requests.Requests(), requests.Seconds(), requests.RequestsPerSecond(),
                requests.Percentile(0.50) * 1000, requests.Percentile(0.99) * 1000);
    std::printf("repeats: %d keyed calls sent again with their request id\n", figures.repeats);
    // Scales the store to one player and 30 days: 3,000,000 bytes from 10 players over 15 days are
    // 300,000 a player, times 2 makes 600,000, printed as 586 KB. A run of 0 days counts as 1, so
    // days never divide by zero.
    const double perPlayerMonth =
        static_cast<double>(figures.storeBytes) / figures.players * 30.0 / std::max(figures.days, 1);
    std::printf("store: %.2f MB, %.0f KB a player a month\n", static_cast<double>(figures.storeBytes) / 1048576.0,
                perPlayerMonth / 1024.0);
    if (figures.stoppedAtTimeLimit) {
        std::printf("stopped at the time limit\n");
    }
    PrintLines("faults of the play", figures.faults);
    const auto& books = figures.books;
    PrintLines("balances that differ from their movements", books.unbalanced);
    PrintLines("movements without their cause", books.uncaused);
    PrintLines("moved more than once", books.twice);
    PrintLines("balances below 0", books.negative);
    PrintLines("store damage", books.damaged);
    std::printf("books: %s\n", books.Whole() ? "whole (every balance the sum of its movements, every movement "
                                               "caused, nothing moved twice, nothing below 0, integrity ok)"
                                             : "NOT whole");
}

}  // namespace

// Exits 2 on a wrong command line and 1 when the run fails or finds a fault, so a script can tell
// the two apart.
int main(int argc, char** argv) {
    CommandLine line;
    try {
        line = Parse({argv + 1, argv + argc});
    } catch (const UsageError& error) {
        std::cerr << "torvane-month: " << error.what() << "\n" << kUsage;
        return 2;
    }
    if (line.help) {
        std::cout << kUsage;
        return 0;
    }
    try {
        // The environment is applied before the two values are read, so what it sets takes part in
        // them.
        Torvane::Engine::Settings settings(line.month.assetsDirectory / "settings.json");
        settings.ApplyEnvironment(environ);
        line.month.requestKey = settings.GetString("request_key");
        line.month.oauthClientId = settings.GetString("oauth_client_id");
        line.month.progress = stdout;
        // The server runs in this process: its lines go to their own file, not between the progress lines.
        Torvane::Engine::Log::SetEchoToStderr(false);
        // The sink below holds this stream by reference, so it must be declared outside the `if`
        // and nothing may be logged once this block is left.
        std::ofstream serverLog;
        if (!line.serverLog.empty()) {
            serverLog.open(line.serverLog);
            Torvane::Engine::Log::AddSink([&serverLog](const Torvane::Engine::LogLine& logged) {
                serverLog << Torvane::Engine::Log::LevelName(logged.level) << ": " << logged.text << "\n";
            });
        }
        const MonthOfPlay::Figures figures = MonthOfPlay::Run(line.month);
        Report(figures);
        // The directory goes even when faults were found, and also when it was named with
        // --data-dir; --keep-store is the way to look into a bad run's store. If the run throws,
        // this is skipped and the directory stays.
        if (!line.keepStore) {
            std::filesystem::remove_all(line.month.dataDirectory);
        } else {
            std::printf("store kept in %s\n", line.month.dataDirectory.c_str());
        }
        return figures.Sound() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "torvane-month: " << error.what() << "\n";
        return 1;
    }
}
