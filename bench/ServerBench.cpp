#include "engine/core/Log.h"
#include "server/CertificateAuthority.h"
#include "server/DevServer.h"
#include "server/Envelope.h"
#include "server/HttpsServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>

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
    Client(const fs::path& caFile, const std::string& url, const std::string& body) : _curl(curl_easy_init()) {
        _headers = curl_slist_append(nullptr, "Content-Type: application/json");
        curl_easy_setopt(_curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(_curl, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, _headers);
        curl_easy_setopt(_curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
        curl_easy_setopt(_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(
            _curl, CURLOPT_WRITEFUNCTION,
            +[](char*, std::size_t size, std::size_t count, void*) { return size * count; });
    }
    ~Client() {
        curl_slist_free_all(_headers);
        curl_easy_cleanup(_curl);
    }

    void Post() {
        long status = 0;
        if (curl_easy_perform(_curl) != CURLE_OK ||
            (curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &status), status != 200)) {
            throw std::runtime_error("the benchmark request failed");
        }
    }

private:
    CURL* _curl;
    curl_slist* _headers;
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
void BM_LoopbackRoundTrip(benchmark::State& state) {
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
BENCHMARK(BM_LoopbackRoundTrip)->UseRealTime();

// The same round trip through the dev server: envelope opened, endpoint run, reply sealed.
void BM_DevServerAppConfig(benchmark::State& state) {
    Engine::Log::SetEchoToStderr(false);  // a line per request
    ScratchDirectory directory;
    DevServer server({.port = 0,
                      .dataDirectory = directory.Path(),
                      .requestKey = kKey,
                      .settingsFile = fs::path(TORVANE_ASSETS_DIR) / "devserver" / "settings.json",
                      .clock = [] { return std::int64_t{1'700'000'000'000'000}; },
                      .limits = {}});
    server.Start();
    Client client(server.CaFile(), server.Origin() + "/api/v1/config/app_config", ReleaseBody(Envelope(kKey)));
    for (auto _ : state) {
        client.Post();
    }
    Engine::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_DevServerAppConfig)->UseRealTime();

}  // namespace
}  // namespace Torvane::DevServer
