// torvane-devserver: the development game server on its own, until SIGINT or SIGTERM.
#include "engine/core/Clock.h"
#include "engine/core/Settings.h"
#include "server/DevServer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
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

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    bool help = false;
    std::uint16_t port = kDefaultPort;
    std::optional<fs::path> dataDirectory;
    fs::path assetsDirectory = TORVANE_ASSETS_DIR;
    bool demoPlayers = false;
};

const char* kUsage =
    "usage: torvane-devserver [options]\n"
    "  --port P        the port on 127.0.0.1, 0 for a free one (default 8443)\n"
    "  --data-dir DIR  certificates and data (default $XDG_DATA_HOME/torvane-devserver)\n"
    "  --assets DIR    the assets directory: settings.json and devserver/settings.json\n"
    "                  (default: the one of the source tree)\n"
    "  --demo-players  also start with the demo players of devserver/settings.json\n"
    "  --help          this text\n"
    "The request key and the OAuth client id are the client's settings \"request_key\" and\n"
    "\"oauth_client_id\" (also TORVANE_REQUEST_KEY and TORVANE_OAUTH_CLIENT_ID).\n";

std::uint16_t ParsePort(const std::string& text) {
    unsigned port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || port > 65535) {
        throw UsageError("--port needs a port number from 0 to 65535, not '" + text + "'");
    }
    return static_cast<std::uint16_t>(port);
}

Options ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const auto value = [&](const char* what) {
            if (i + 1 >= arguments.size()) {
                throw UsageError(argument + " needs " + what);
            }
            return arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--port") {
            options.port = ParsePort(value("a port number"));
        } else if (argument == "--data-dir") {
            options.dataDirectory = value("a directory");
        } else if (argument == "--assets") {
            options.assetsDirectory = value("a directory");
        } else if (argument == "--demo-players") {
            options.demoPlayers = true;
        } else {
            throw UsageError("unknown option '" + argument + "'");
        }
    }
    return options;
}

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
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

int Run(const Options& options) {
    Engine::Settings settings(options.assetsDirectory / "settings.json");
    settings.ApplyEnvironment(environ);

    // Blocked before the server's thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    RaiseDescriptorLimit();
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
    std::cout << "origin: " << server.Origin() << "\nCA file: " << server.CaFile().string() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    std::cout << "stopping on " << (received == SIGINT ? "SIGINT" : "SIGTERM") << std::endl;
    server.Stop();
    return 0;
}

}  // namespace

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
        return Run(options);
    } catch (const std::exception& error) {
        std::cerr << "torvane-devserver: " << error.what() << "\n";
        return 1;
    }
}
