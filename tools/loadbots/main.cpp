// torvane-load: N headless bots against one dev server (docs/devserver.md, "Load"). Each bot signs
// in as a guest, plays and settles games, spends diamonds and reads its records; the tool reports
// requests per second, p50 and p99 latency per phase and the server's memory, for each N given.

#include "engine/core/Settings.h"
#include "tools/loadbots/Bot.h"
#include "tools/loadbots/CommandLine.h"
#include "tools/loadbots/LoadRun.h"
#include "tools/loadbots/LoadServer.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// The process environment, which main hands to the settings; POSIX leaves its declaration to the
// program.
extern char** environ;

namespace {

using namespace Torvane::LoadBots;

constexpr const char* kUsage =
    "usage: torvane-load [--bots N,N,...] [--games N] [--game-seconds S] [--spends N] [--reads N]\n"
    "                    [--time-limit S] [--assets DIR] [--data-dir DIR] [--start-diamonds N]\n"
    "                    [--server-log FILE] [--threads N]\n"
    "                    [--origin URL --ca-file FILE [--server-pid PID]]\n"
    "Runs each number of bots against a fresh dev server of its own (in a child process), or against\n"
    "the server at --origin; prints requests per second, p50 and p99 per phase and the server's RSS.\n";

// The command line with its defaults. `outside` stays empty unless an origin is given, and that
// decides whether RunRound starts a server of its own.
struct Options {
    std::vector<int> bots = {8, 64, 256};
    BotPlan plan;
    double timeLimitSeconds = 120;
    std::filesystem::path assetsDirectory = TORVANE_ASSETS_DIR;
    // The process id keeps two tools running at once out of each other's directory, which
    // LoadServer empties at each start.
    std::filesystem::path dataDirectory =
        std::filesystem::temp_directory_path() / ("torvane-load-" + std::to_string(::getpid()));
    int startDiamonds = 100'000;
    int threads = 4;  // the tool's own, so that it is not the bound
    // The child's own error text goes here too, so the cause of a failed start can be read only
    // when --server-log names a real file.
    std::filesystem::path serverLog = "/dev/null";
    std::optional<LoadServer::Outside> outside;
    bool help = false;
};

// Reads flags in pairs, a flag and its value, except --help, which stands alone. A bad value
// throws a UsageError even after --help, as the loop does not stop there. A flag given twice takes
// its last value.
Options ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    std::optional<std::string> origin;
    std::optional<std::filesystem::path> caFile;
    std::optional<pid_t> serverPid;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        // The other flags need a value. An unknown flag at the very end is caught here as well,
        // which is why the message names both cases.
        if (i + 1 >= arguments.size()) {
            throw UsageError(flag == "" ? "an empty argument" : "unknown option or missing value: " + flag);
        }
        const std::string& value = arguments[++i];
        if (flag == "--bots") {
            // The list replaces the default counts: `8,64` gives a round of 8 bots and then one of
            // 64, and a 0 is refused.
            options.bots.clear();
            std::istringstream list(value);
            for (std::string item; std::getline(list, item, ',');) {
                options.bots.push_back(WholeArgument(item, flag, 1));
            }
        } else if (flag == "--games") {
            options.plan.games = WholeArgument(value, flag, 0);
        } else if (flag == "--game-seconds") {
            options.plan.gameSeconds = SecondsArgument(value, flag);
        } else if (flag == "--spends") {
            options.plan.spends = WholeArgument(value, flag, 0);
        } else if (flag == "--reads") {
            options.plan.reads = WholeArgument(value, flag, 0);
        } else if (flag == "--threads") {
            options.threads = WholeArgument(value, flag, 1);
        } else if (flag == "--time-limit") {
            options.timeLimitSeconds = SecondsArgument(value, flag);
        } else if (flag == "--assets") {
            options.assetsDirectory = value;
        } else if (flag == "--data-dir") {
            options.dataDirectory = value;
        } else if (flag == "--server-log") {
            options.serverLog = value;
        } else if (flag == "--start-diamonds") {
            options.startDiamonds = WholeArgument(value, flag, 0);
        } else if (flag == "--origin") {
            origin = value;
        } else if (flag == "--ca-file") {
            caFile = value;
        } else if (flag == "--server-pid") {
            serverPid = WholeArgument(value, flag, 1);
        } else {
            throw UsageError("unknown option: " + flag);
        }
    }
    // Compares presence, not content: this throws when exactly one of the two was given.
    if (origin.has_value() != caFile.has_value()) {
        throw UsageError("--origin and --ca-file go together");
    }
    // The process id is used only with an origin; without one, an outside server's memory columns
    // show `-`.
    if (origin) {
        options.outside = LoadServer::Outside{.origin = *origin, .caFile = *caFile, .pid = serverPid};
    }
    return options;
}

std::string Megabytes(std::int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

// Latencies are kept in seconds and printed in milliseconds. Refusals by code follow the last
// column: code 3 twice and code 7 once give ` (3: 2, 7: 1)`.
void PrintRow(int bots, const PhaseFigures& figures, const std::optional<ProcessMemory>& memory) {
    std::string refusals;
    for (const auto& [code, count] : figures.refusedByCode) {
        refusals += (refusals.empty() ? " (" : ", ") + std::to_string(code) + ": " + std::to_string(count);
    }
    refusals += refusals.empty() ? "" : ")";
    // The strings from Megabytes are temporaries that live until the whole call ends, so their
    // c_str() stays valid.
    std::printf("%5d  %-8s %9d %8d %7d %8.2f %9.0f %8.2f %8.2f %9s %9s%s\n", bots, figures.phase.c_str(),
                figures.Requests(), figures.Refused(), figures.failed, figures.Seconds(), figures.RequestsPerSecond(),
                figures.Percentile(0.50) * 1000, figures.Percentile(0.99) * 1000,
                memory ? Megabytes(memory->residentBytes).c_str() : "-",
                memory ? Megabytes(memory->peakResidentBytes).c_str() : "-", refusals.c_str());
    // Shows the row as soon as its phase is done, even when stdout is a file or a pipe.
    std::fflush(stdout);
}

// Takes one number of bots through all phases, with lanes and bots made anew, and a new server
// unless one was given. The server is declared first and so destroyed last, after the run that
// talks to it.
void RunRound(const Options& options, const Torvane::Engine::Settings& settings, int bots) {
    const std::string requestKey = settings.GetString("request_key");
    std::unique_ptr<LoadServer> server =
        options.outside
            ? std::make_unique<LoadServer>(*options.outside)
            : std::make_unique<LoadServer>(LoadServer::Own{.assetsDirectory = options.assetsDirectory,
                                                           .dataDirectory = options.dataDirectory,
                                                           .requestKey = requestKey,
                                                           .oauthClientId = settings.GetString("oauth_client_id"),
                                                           .startDiamonds = options.startDiamonds,
                                                           .logFile = options.serverLog});
    // Counted from here, so the server's start does not use up the limit, which all four phases
    // share.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(options.timeLimitSeconds));
    // No more lanes than bots, or some would have no agent: 4 threads make 2 lanes for 2 bots and
    // 4 lanes for 64.
    LoadRun run({.origin = server->Origin(),
                 .caFile = server->CaFile(),
                 .requestKey = requestKey,
                 .deadline = deadline,
                 .pace = std::nullopt,
                 .lanes = std::min(options.threads, bots)});
    std::vector<std::unique_ptr<Bot>> players;
    for (int i = 0; i < bots; ++i) {
        players.push_back(std::make_unique<Bot>("load-bot-" + std::to_string(i), options.plan));
        run.Add(*players.back());
    }
    for (const Phase phase : {Phase::SignIn, Phase::Play, Phase::Spend, Phase::Read}) {
        // All bots enter the phase before Run drives them, and Run returns only when its lanes are
        // done, so no bot is in the next phase while another is still in this one.
        for (auto& bot : players) {
            bot->BeginPhase(phase);
        }
        PrintRow(bots, run.Run(NameOf(phase)), server->Memory());
    }
    if (std::chrono::steady_clock::now() >= deadline) {
        std::printf("%5d  stopped at the time limit of %.0f s\n", bots, options.timeLimitSeconds);
    }
}

}  // namespace

// Exits with 2 for a bad command line, 1 when the settings or a round throw, and 0 otherwise, also
// when requests failed or the time limit cut a round short.
int main(int argc, char** argv) {
    Options options;
    try {
        options = ParseCommandLine({argv + 1, argv + argc});
    } catch (const UsageError& error) {
        std::cerr << "torvane-load: " << error.what() << "\n" << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    try {
        // Read from the assets even with --origin, as the request key the bots encrypt with comes
        // from here.
        Torvane::Engine::Settings settings(options.assetsDirectory / "settings.json");
        settings.ApplyEnvironment(environ);
        std::printf(
            " bots  phase     requests  refused  failed  seconds     req/s   p50 ms   p99 ms    RSS MB   peak MB\n");
        for (const int bots : options.bots) {
            RunRound(options, settings, bots);
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "torvane-load: " << error.what() << "\n";
        return 1;
    }
}
