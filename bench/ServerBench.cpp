#include "engine/core/AtomicFile.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "server/CertificateAuthority.h"
#include "server/DevServer.h"
#include "server/http/Envelope.h"
#include "server/http/HttpsServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Torvane::DevServer {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* kKey = "Tv9kQ";

// The request every client call carries: the envelope members and a login token.
Json ClientParameters() {
    return {{"token", std::string(64, 't')},
            {"ts", 63'900'000'000},
            {"platform", "linuxplayer"},
            {"version", "1.0.0"},
            {"deviceID", "0f8fad5b-d9cb-469f-a165-70867728950e"},
            {"lang", "en"}};
}

std::string ReleaseBody(const Envelope& envelope) {
    return Json{{"enc", envelope.Encrypt(ClientParameters().dump(2))}}.dump(2);
}

class ScratchDirectory {
public:
    ScratchDirectory() : _path(fs::temp_directory_path() / ("torvane-bench-" + std::to_string(::getpid()))) {}
    ~ScratchDirectory() { fs::remove_all(_path); }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// A keep-alive client, as the game's transport is.
class Client {
public:
    Client(const fs::path& caFile, const std::string& url, const std::string& body = "{}") : _curl(curl_easy_init()) {
        _headers = curl_slist_append(nullptr, "Content-Type: application/json");
        curl_easy_setopt(_curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(_curl, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, _headers);
        curl_easy_setopt(_curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
        curl_easy_setopt(_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_curl, CURLOPT_WRITEDATA, &_reply);
        curl_easy_setopt(
            _curl, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t count, void* reply) {
                static_cast<std::string*>(reply)->append(data, size * count);
                return size * count;
            });
    }
    ~Client() {
        curl_slist_free_all(_headers);
        curl_easy_cleanup(_curl);
    }

    // The reply's body.
    const std::string& Post() {
        _reply.clear();
        const CURLcode result = curl_easy_perform(_curl);
        if (result != CURLE_OK) {
            throw std::runtime_error(std::string("the benchmark request failed: ") + curl_easy_strerror(result));
        }
        long status = 0;
        curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &status);
        if (status != 200) {
            throw std::runtime_error("the benchmark request got HTTP status " + std::to_string(status) + ", not 200");
        }
        return _reply;
    }
    const std::string& Post(const std::string& url, const std::string& body) {
        curl_easy_setopt(_curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(_curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
        return Post();
    }

private:
    CURL* _curl;
    curl_slist* _headers;
    std::string _reply;
};

// Opening a request and sealing the configuration reply: the envelope's whole cost on the server.
void BM_EnvelopeOpenAndSeal(benchmark::State& state) {
    const Envelope envelope(kKey);
    const std::string body = ReleaseBody(envelope);
    const Json reply = {{"config", {{"game-param", std::string(1200, 'g')}, {"share_uri", "https://x/"}}}};
    for (auto _ : state) {
        const Json parameters = envelope.Open(body);
        benchmark::DoNotOptimize(envelope.Seal(0, "", reply));
        benchmark::DoNotOptimize(parameters);
    }
}
BENCHMARK(BM_EnvelopeOpenAndSeal);

// A loopback round trip to a handler that answers at once with a reply of the same size as the
// configuration: the baseline the envelope adds to.
void BM_CannedHandlerRoundTrip(benchmark::State& state) {
    ScratchDirectory directory;
    const CertificateAuthority authority(directory.Path());
    const Envelope envelope(kKey);
    const std::string canned = envelope.Seal(0, "", {{"config", {{"game-param", std::string(1200, 'g')}}}});
    HttpsServer::Options options;
    options.certificateFile = authority.CertificateFile();
    options.privateKeyFile = authority.PrivateKeyFile();
    HttpsServer server(options, [&canned](const HttpRequest&) {
        HttpReply reply;
        reply.body = canned;
        return reply;
    });
    Client client(authority.CaFile(),
                  "https://127.0.0.1:" + std::to_string(server.Port()) + "/api/v1/config/app_config",
                  ReleaseBody(envelope));
    for (auto _ : state) {
        client.Post();
    }
}
BENCHMARK(BM_CannedHandlerRoundTrip)->UseRealTime();

// The same round trip through the dev server: envelope opened, endpoint run, reply sealed.
void BM_DevServerAppConfig(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);  // a line per request
    ScratchDirectory directory;
    DevServer server({.port = 0,
                      .dataDirectory = directory.Path(),
                      .requestKey = kKey,
                      .settingsFile = fs::path(TORVANE_ASSETS_DIR) / "devserver" / "settings.json",
                      .clock = [] { return std::int64_t{1'700'000'000'000'000}; },
                      .limits = {},
                      .oauthClientId = "bench-client",
                      .demoPlayers = false});
    server.Start();
    Client client(server.CaFile(), server.Origin() + "/api/v1/config/app_config", ReleaseBody(Envelope(kKey)));
    for (auto _ : state) {
        client.Post();
    }
    Engine::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_DevServerAppConfig)->UseRealTime();

constexpr int kConnections = 8;
constexpr auto kRunFor = std::chrono::seconds(3);

// A dev server of its own on the wall clock, with the shipped settings changed by `change`.
class EconomyServer {
public:
    explicit EconomyServer(const std::function<void(Json&)>& change = {}) {
        std::ifstream in(fs::path(TORVANE_ASSETS_DIR) / "devserver" / "settings.json");
        Json settings = Json::parse(in);
        if (change) {
            change(settings);
        }
        Engine::AtomicFile::MakePrivateDirectory(_directory.Path());
        Engine::AtomicFile::Write(_directory.Path() / "settings.json", settings.dump());
        _server = std::make_unique<DevServer>(
            DevServer::Options{.port = 0,
                               .dataDirectory = _directory.Path() / "data",
                               .requestKey = kKey,
                               .settingsFile = _directory.Path() / "settings.json",
                               .clock = [this] { return Engine::SystemUnixMicros() + _shiftMicros.load(); },
                               .limits = {},
                               .oauthClientId = "bench-client",
                               .demoPlayers = false});
        _server->Start();
    }

    const DevServer& Server() const { return *_server; }
    // Sets the server's clock `seconds` behind the wall clock.
    void SetClockBack(std::int64_t seconds) { _shiftMicros = -seconds * 1'000'000; }

    // The decrypted "data" of an endpoint's reply, which must be a success.
    Json Call(Client& client, const std::string& path, const Json& parameters) const {
        Json request = ClientParameters();
        request.update(parameters);
        const Json reply = Json::parse(client.Post(_server->Origin() + path, ReleaseBody(request)));
        if (reply["error"] != 0) {
            throw std::runtime_error(path + " failed: " + reply["message"].get<std::string>());
        }
        return Json::parse(_envelope.Decrypt(reply["data"]["enc"].get<std::string>()));
    }
    std::string ReleaseBody(const Json& parameters) const {
        return Json{{"enc", _envelope.Encrypt(parameters.dump(2))}}.dump(2);
    }
    // A guest of its own for each connection.
    std::string Login(Client& client, int connection) const {
        Json parameters = ClientParameters();
        parameters["deviceID"] = "bench-device-" + std::to_string(connection);
        const Json reply =
            Json::parse(client.Post(_server->Origin() + "/api/v1/login/anonymous", ReleaseBody(parameters)));
        return Json::parse(_envelope.Decrypt(reply["data"]["enc"].get<std::string>()))["token"];
    }

private:
    ScratchDirectory _directory;
    std::atomic<std::int64_t> _shiftMicros{0};
    Envelope _envelope{kKey};
    std::unique_ptr<DevServer> _server;
};

// Runs `request` (given its connection's client and login, it returns how many milliseconds its
// measured call took) on every connection at once for a few seconds; reports those calls a
// second as `rateName`, and their 99th percentile latency.
void RunConnections(benchmark::State& state, const EconomyServer& server, const char* rateName,
                    const std::function<double(Client&, const std::string&)>& request) {
    std::vector<std::vector<double>> latencies(kConnections);
    std::mutex failureMutex;
    std::string failure;
    for (auto _ : state) {
        const auto until = std::chrono::steady_clock::now() + kRunFor;
        std::vector<std::thread> threads;
        for (int connection = 0; connection < kConnections; ++connection) {
            threads.emplace_back([&, connection] {
                try {
                    Client client(server.Server().CaFile(), server.Server().Origin());
                    const std::string token = server.Login(client, connection);
                    while (std::chrono::steady_clock::now() < until) {
                        const auto start = std::chrono::steady_clock::now();
                        request(client, token);
                        latencies[connection].push_back(
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                                .count());
                    }
                } catch (const std::exception& error) {
                    const std::lock_guard lock(failureMutex);
                    failure = error.what();
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
    }
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    std::vector<double> all;
    for (const auto& connection : latencies) {
        all.insert(all.end(), connection.begin(), connection.end());
    }
    std::sort(all.begin(), all.end());
    state.counters[rateName] = benchmark::Counter(static_cast<double>(all.size()), benchmark::Counter::kIsRate);
    state.counters["p99_ms"] = all.empty() ? 0 : all[all.size() * 99 / 100];
}

// The milliseconds `call` takes.
double Timed(const std::function<void()>& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// "player_info" from 8 keep-alive TLS connections at once.
void BM_ServerPlayerInfo(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    const EconomyServer server;
    RunConnections(state, server, "requests/s", [&server](Client& client, const std::string& token) {
        return Timed([&] { server.Call(client, "/api/v1/game/player_info", {{"token", token}}); });
    });
    Engine::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_ServerPlayerInfo)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// A game started and settled on each of 8 connections at once, over and over: each settlement
// is a durable transaction. Games cost no energy here, so the players never run dry.
void BM_ServerSettle(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    const EconomyServer server([](Json& settings) { settings["economy"]["energy"]["game_cost"] = 0; });
    RunConnections(state, server, "settlements/s", [&server](Client& client, const std::string& token) {
        const Json game = server.Call(client, "/api/v1/game/game_start", {{"token", token}});
        return Timed([&] {
            server.Call(client, "/api/v1/game/game_settle",
                        {{"coin", 0}, {"game_log_id", game["log_id"]}, {"tokens", Json::array()}, {"token", token}});
        });
    });
    Engine::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_ServerSettle)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// Players who hold plenty of tickets for luck boxes.
void GiveTickets(Json& settings) { settings["economy"]["start"]["ticket"] = 2'000'000'000; }

// "info" and "card_slots" in turn, from 8 connections, each for a player whose 6 cards were
// mounted a year ago and left alone since: reading a year's mining costs what an hour's does.
void BM_ServerMinerInfo(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    EconomyServer server(GiveTickets);
    server.SetClockBack(365 * 86400);
    for (int connection = 0; connection < kConnections; ++connection) {
        Client client(server.Server().CaFile(), server.Server().Origin());
        const std::string token = server.Login(client, connection);
        const Json cards = server.Call(client, "/api/v1/miner/draw", {{"index", 3}, {"token", token}})["cards"];
        for (int slot = 1; slot <= 6; ++slot) {
            server.Call(client, "/api/v1/miner/mount",
                        {{"card_id", cards[slot - 1]["id"]}, {"slot", slot}, {"token", token}});
        }
    }
    server.SetClockBack(0);
    RunConnections(state, server, "requests/s", [&server](Client& client, const std::string& token) {
        thread_local bool slots = false;
        slots = !slots;
        return Timed([&] {
            server.Call(client, slots ? "/api/v1/miner/card_slots" : "/api/v1/miner/info", {{"token", token}});
        });
    });
    Engine::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_ServerMinerInfo)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// Luck boxes of 10 cards drawn on 8 connections at once: each a durable transaction that takes
// the tickets, draws ten qualities from the cryptographic generator and makes the cards.
void BM_ServerDraw(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);
    const EconomyServer server(GiveTickets);
    RunConnections(state, server, "draws/s", [&server](Client& client, const std::string& token) {
        return Timed([&] { server.Call(client, "/api/v1/miner/draw", {{"index", 3}, {"token", token}}); });
    });
    Engine::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_ServerDraw)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace Torvane::DevServer
