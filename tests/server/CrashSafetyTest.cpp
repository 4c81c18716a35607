#include "engine/core/Clock.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Settings.h"
#include "engine/net/CurlWebClient.h"
#include "server/http/Envelope.h"
#include "server/store/Database.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TemporaryDirectory.h"
#include "tools/month/BooksAudit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace Torvane::Testing {
namespace {

using Json = nlohmann::ordered_json;

// A program of the project run as its own process, its standard output read line by line. The
// test waits only for the process: for a line it prints, or for its end.
class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
        int out[2];
        if (pipe(out) != 0) {
            throw std::runtime_error("no pipe for the child's output");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        for (char** variable = environ; *variable != nullptr; ++variable) {
            environment.emplace_back(*variable);
        }
        std::vector<char*> envp;
        for (auto& variable : environment) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        const int failed = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        _output = out[0];
        if (failed != 0) {
            close(_output);
            throw std::runtime_error("cannot start " + arguments[0]);
        }
    }
    ~ChildProcess() {
        Kill();
        close(_output);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line the child prints; nothing once it has ended.
    std::optional<std::string> ReadLine() {
        std::string line;
        char c = 0;
        while (read(_output, &c, 1) == 1) {
            if (c == '\n') {
                return line;
            }
            line += c;
        }
        return std::nullopt;
    }
    // SIGKILL, then waits for the end.
    void Kill() {
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
            _pid = 0;
        }
    }

private:
    pid_t _pid = 0;
    int _output = -1;
};

// The program built beside this test executable.
std::string DevServerProgram() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "torvane-devserver").string();
}

// The real torvane-devserver on a free port and the data directory given.
class DevServerProcess {
public:
    explicit DevServerProcess(const std::filesystem::path& data)
        : _process({DevServerProgram(), "--port", "0", "--data-dir", data.string()}) {
        while (const auto line = _process.ReadLine()) {
            if (line->starts_with("origin: ")) {
                origin = line->substr(8);
            } else if (line->starts_with("CA file: ")) {
                caFile = line->substr(9);
                return;
            }
        }
        throw std::runtime_error("torvane-devserver ended before it listened");
    }
    void Kill() { _process.Kill(); }

    std::string origin;
    std::string caFile;

private:
    ChildProcess _process;
};

// What the server acknowledged to one guest: the login and the games it started.
struct Guest {
    std::string token;
    int startsAcknowledged = 0;
    bool startInFlight = false;  // at the kill: it may or may not have been kept
};

// Guests sign in and start games against the real server program; the server is killed with
// SIGKILL while requests are in flight, started again on its data, and must hold every change it
// acknowledged: the login works, the energy shows every game it said it started, and every
// balance is the sum of its ledger rows.
class CrashSafetyTest : public EngineTest {
protected:
    static constexpr int kWorkers = 8;
    static constexpr int kRounds = 4;
    static constexpr int kFullEnergy = 10;
    static constexpr int kStartsPerGuest = 3;

    CrashSafetyTest()
        : settings(std::filesystem::path(TORVANE_ASSETS_DIR) / "settings.json"),
          envelope(settings.GetString("request_key")) {}

    struct Answer {
        int error = -1;
        Json data;
    };

    // The reply's error and data; nothing when no reply came.
    Engine::Task<std::optional<Answer>> Call(const DevServerProcess& server, const std::string& path, Json parameters,
                                             const std::string& deviceId) {
        constexpr std::int64_t kTicksEpochOffsetSeconds = 62'135'596'800;
        parameters["ts"] = Engine::SystemUnixMicros() / 1'000'000 + kTicksEpochOffsetSeconds;
        parameters["platform"] = "linuxplayer";
        parameters["version"] = settings.GetString("version");
        parameters["deviceID"] = deviceId;
        parameters["lang"] = "en";
        Json body = Json::object();
        body["enc"] = envelope.Encrypt(parameters.dump(2));
        auto request = Engine::WebRequest::Post(server.origin + path, body.dump(2), "application/json");
        request.extraCaFile = server.caFile;
        request.timeoutSeconds = 30;
        const Engine::WebResponse response = co_await web.Send(std::move(request));
        if (!response.HasReply() || !response.IsSuccessStatus()) {
            co_return std::nullopt;
        }
        const Json reply = Json::parse(response.body);
        co_return Answer{reply["error"].get<int>(),
                         Json::parse(envelope.Decrypt(reply["data"]["enc"].get<std::string>()))};
    }

    // Signs guests in and starts their games until the server stops answering.
    Engine::Task<void> Worker(const DevServerProcess& server, int round, int worker) {
        const std::string loginPath = "/api/v1/login/anonymous";
        const std::string startPath = "/api/v1/game/game_start";
        for (int i = 0;; ++i) {
            const std::string device =
                "kill-" + std::to_string(round) + "-" + std::to_string(worker) + "-" + std::to_string(i);
            const auto login = co_await Call(server, loginPath, Json::object(), device);
            if (!login) {
                co_return;
            }
            if (login->error != 0) {
                ADD_FAILURE() << "guest login refused with " << login->error;
                co_return;
            }
            Guest& guest = guests[device];
            guest.token = login->data["token"];
            ++acknowledged;
            for (int start = 0; start < kStartsPerGuest; ++start) {
                guest.startInFlight = true;
                Json signedIn = Json::object();
                signedIn["token"] = guest.token;
                const auto started = co_await Call(server, startPath, std::move(signedIn), device);
                if (!started) {
                    co_return;
                }
                if (started->error != 0) {
                    ADD_FAILURE() << "game start refused with " << started->error;
                    co_return;
                }
                guest.startInFlight = false;
                ++guest.startsAcknowledged;
                ++acknowledged;
            }
        }
    }

    Engine::Settings settings;
    DevServer::Envelope envelope;
    Engine::CurlWebClient web{loop()};
    TemporaryDirectory directory;
    std::map<std::string, Guest> guests;  // by device
    int acknowledged = 0;
};

TEST_F(CrashSafetyTest, AServerKilledDuringChangesKeepsEveryChangeItAcknowledged) {
    const auto data = directory / "devserver";
    for (int round = 0; round < kRounds; ++round) {
        DevServerProcess server(data);
        const int killAt = acknowledged + 40 + 13 * round;
        std::vector<Engine::Task<void>> workers;
        for (int worker = 0; worker < kWorkers; ++worker) {
            workers.push_back(Worker(server, round, worker));
        }
        ASSERT_TRUE(loop().RunUntil([&] { return acknowledged >= killAt; }, 120)) << "round " << round;
        server.Kill();
        ASSERT_TRUE(loop().RunUntil(
            [&] { return std::all_of(workers.begin(), workers.end(), [](const auto& w) { return w.IsDone(); }); }, 60));
    }

    DevServerProcess server(data);
    int kept = 0;
    for (const auto& [device, guest] : guests) {
        auto player = Call(server, "/api/v1/game/player_info", {{"token", guest.token}}, device);
        const auto answer = Await(player);
        ASSERT_TRUE(answer.has_value()) << device;
        ASSERT_EQ(answer->error, 0) << device << ": the acknowledged login was lost";
        const int energy = answer->data["asset"]["energy"];
        const int lowest = kFullEnergy - guest.startsAcknowledged - (guest.startInFlight ? 1 : 0);
        EXPECT_LE(energy, kFullEnergy - guest.startsAcknowledged) << device << ": an acknowledged game was lost";
        EXPECT_GE(energy, lowest) << device << ": energy was taken for a game nobody started";
        kept += 1 + guest.startsAcknowledged;
    }
    DevServer::Database store(data / "devserver.db");
    EXPECT_THAT(Month::BooksAudit::Unbalanced(store), ::testing::IsEmpty());
    std::cout << "kept " << kept << " acknowledged changes of " << guests.size() << " guests over " << kRounds
              << " kills\n";
}

// The real preference store of the client, written over and over by a process of its own that is
// killed at whatever point of a write it has reached. The file left holds the old preferences or
// the new, never less than what was written; the next start removes the unfinished write.
TEST(PreferenceKillTest, AKillWhileThePreferencesAreWrittenLeavesTheOldOrTheNewFile) {
    if (const char* file = std::getenv("TORVANE_PREFERENCE_WRITER")) {
        // The writer: each value big enough that a kill lands inside a write, each write told.
        Engine::PreferenceStore store(file);
        const std::string padding(256 * 1024, 'x');
        for (int written = 1;; ++written) {
            store.SetString("padding", padding);
            store.SetString("written", std::to_string(written));
            const std::string line = std::to_string(written) + "\n";
            if (write(STDOUT_FILENO, line.data(), line.size()) < 0) {
                std::_Exit(1);
            }
        }
    }
    TemporaryDirectory directory;
    const auto file = directory / "prefs.json";
    constexpr int kKills = 20;
    for (int kill = 0; kill < kKills; ++kill) {
        int told = 0;
        {
            ChildProcess writer({"/proc/self/exe", "--gtest_filter=PreferenceKillTest.*"},
                                {"TORVANE_PREFERENCE_WRITER=" + file.string()});
            // After a varying number of writes, so the kill finds the writer at varying steps.
            while (told < 1 + kill % 4) {
                const auto line = writer.ReadLine();
                ASSERT_TRUE(line.has_value()) << "the writer ended";
                // The test framework's own lines come first.
                if (!line->empty() && line->find_first_not_of("0123456789") == std::string::npos) {
                    told = std::stoi(*line);
                }
            }
        }  // killed here
        Engine::PreferenceStore reopened(file);
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp")) << "kill " << kill;
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".unreadable")) << "kill " << kill;
        EXPECT_GE(std::stoi(reopened.GetString("written")), told) << "kill " << kill << ": a told write was lost";
        std::filesystem::remove(file);
    }
}

}  // namespace
}  // namespace Torvane::Testing
