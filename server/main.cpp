// torvane-devserver: the development game server on its own, until SIGINT or SIGTERM.
#include "engine/core/Clock.h"
#include "engine/core/NumberText.h"
#include "engine/core/Settings.h"
#include "engine/core/UsageError.h"
#include "server/DevServer.h"
#include "server/ServerSettings.h"
#include "server/wallet/DepositSimulator.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Torvane;

constexpr std::uint16_t kDefaultPort = 8443;

using Engine::UsageError;

// What the command line asks for. An absent dataDirectory means the default, which is looked up
// only when needed. A depositAddress selects the deposit mode, and depositAmount has a meaning
// only along with it.
struct Options {
    bool help = false;
    std::uint16_t port = kDefaultPort;
    std::optional<fs::path> dataDirectory;
    fs::path assetsDirectory = TORVANE_ASSETS_DIR;
    bool demoPlayers = false;
    // --simulate-deposit: credit a deposit to the store and exit instead of serving.
    std::optional<std::string> depositAddress;
    double depositAmount = 0;
};

const char* kUsage =
    "usage: torvane-devserver [options]\n"
    "  --port P        the port on 127.0.0.1, 0 for a free one (default 8443)\n"
    "  --data-dir DIR  certificates and data (default $XDG_DATA_HOME/torvane-devserver)\n"
    "  --assets DIR    the assets directory: settings.json and devserver/settings.json\n"
    "                  (default: the one of the source tree)\n"
    "  --demo-players  also start with the demo players of devserver/settings.json\n"
    "  --simulate-deposit ADDRESS AMOUNT\n"
    "                  development only: credit AMOUNT usdt arriving at one of the server's\n"
    "                  deposit addresses to the store in --data-dir, then exit\n"
    "  --help          this text\n"
    "The request key and the OAuth client id are the client's settings \"request_key\" and\n"
    "\"oauth_client_id\" (also TORVANE_REQUEST_KEY and TORVANE_OAUTH_CLIENT_ID).\n";

double ParseAmount(const std::string& text) {
    const auto amount = Engine::ParseNumber<double>(text);
    // Written as "not above 0" rather than "0 or less" so that a NaN, for which every such
    // comparison is false, is refused too.
    if (!amount || !(*amount > 0)) {
        throw UsageError("--simulate-deposit needs an amount of usdt above 0, not '" + text + "'");
    }
    return *amount;
}

// 0 is let through, as it asks for a free port.
std::uint16_t ParsePort(const std::string& text) {
    const auto port = Engine::ParseNumber<std::uint16_t>(text);
    if (!port) {
        throw UsageError("--port needs a port number from 0 to 65535, not '" + text + "'");
    }
    return *port;
}

// Options are applied in order, so the last of a repeated one wins: "--port 1 --port 2" gives 2.
Options ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument and moves `i` past it, so the loop does not read a value as an
        // option. `argument` was bound before `i` moves, so the error still names the option.
        const auto value = [&](const char* what) {
            if (i + 1 >= arguments.size()) {
                throw UsageError(argument + " needs " + what);
            }
            return arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on after this, so "--help --bogus" is still a usage error.
            options.help = true;
        } else if (argument == "--port") {
            options.port = ParsePort(value("a port number"));
        } else if (argument == "--data-dir") {
            options.dataDirectory = value("a directory");
        } else if (argument == "--assets") {
            options.assetsDirectory = value("a directory");
        } else if (argument == "--demo-players") {
            options.demoPlayers = true;
        } else if (argument == "--simulate-deposit") {
            // Two calls take two arguments: with the option at index 0, the address is read at 1
            // and the amount at 2, and the loop goes on at 3.
            options.depositAddress = value("an address and an amount");
            options.depositAmount = ParseAmount(value("an amount"));
        } else {
            throw UsageError("unknown option '" + argument + "'");
        }
    }
    return options;
}

// Tries XDG_DATA_HOME, then HOME, then the working directory. A variable that is set but empty
// counts as unset; otherwise the path would come out relative.
fs::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return fs::path(xdg) / "torvane-devserver";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "torvane-devserver";
    }
    return fs::current_path() / ".torvane-devserver";
}

// A server holds a descriptor per connection: it may use all the system lets it, not only the
// default soft limit (often 1,024).
void RaiseDescriptorLimit() {
    rlimit limit{};
    // A process may raise its soft limit up to the hard one without privileges. A failure is
    // ignored, and the server runs with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Works on the store in the data directory itself and starts no server. main calls it only with a
// depositAddress, which is what allows the dereference below.
int SimulateDeposit(const Options& options) {
    const auto settings = DevServer::ServerSettings::Load(options.assetsDirectory / "devserver" / "settings.json");
    DevServer::DepositSimulator simulator(options.dataDirectory.value_or(DefaultDataDirectory()), settings);
    const auto credit =
        simulator.Deposit(*options.depositAddress, options.depositAmount, Engine::RealClock().UnixMicros() / 1'000'000);
    std::cout << "deposit " << credit.depositId << ": user " << credit.userId << " got " << credit.ticket
              << " tickets, now " << credit.balance << std::endl;
    return 0;
}

int Run(const Options& options) {
    Engine::Settings settings(options.assetsDirectory / "settings.json");
    // Applied after the file is read, so that the environment can override it.
    settings.ApplyEnvironment(environ);

    // Blocked before the server's thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask of the thread that starts them, so this has to come before
    // server.Start().
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    RaiseDescriptorLimit();
    // The server's clock callback holds a reference to this object. Declared first, it is
    // destroyed last and outlives the server.
    const Engine::RealClock clock;
    DevServer::DevServer server({
        .port = options.port,
        .dataDirectory = options.dataDirectory.value_or(DefaultDataDirectory()),
        .requestKey = settings.GetString("request_key"),
        .settingsFile = options.assetsDirectory / "devserver" / "settings.json",
        .clock = [&clock] { return clock.UnixMicros(); },
        .limits = {},
        .oauthClientId = settings.GetString("oauth_client_id"),
        .demoPlayers = options.demoPlayers,
    });
    server.Start();
    // std::endl flushes, so a script reading this through a pipe gets the lines at once and not
    // when the server ends.
    std::cout << "origin: " << server.Origin() << "\nCA file: " << server.CaFile().string() << std::endl;

    int received = 0;
    // A signal that came while the server was starting is blocked but still pending, so sigwait
    // returns at once and the stop is not lost. The set holds two signals, hence the plain
    // either-or in the message below.
    sigwait(&stopSignals, &received);
    std::cout << "stopping on " << (received == SIGINT ? "SIGINT" : "SIGTERM") << std::endl;
    server.Stop();
    return 0;
}

}  // namespace

// Exit status 2 means a wrong command line and comes with the usage text, 1 a failure while
// running, 0 success or help.
int main(int argc, char** argv) {
    Options options;
    try {
        options = ParseCommandLine({argv + 1, argv + argc});
    } catch (const UsageError& error) {
        std::cerr << "torvane-devserver: " << error.what() << "\n" << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    try {
        return options.depositAddress ? SimulateDeposit(options) : Run(options);
    } catch (const std::exception& error) {
        std::cerr << "torvane-devserver: " << error.what() << "\n";
        return 1;
    }
}
