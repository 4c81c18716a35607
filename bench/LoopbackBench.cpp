#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Settings.h"
#include "engine/net/CurlWebClient.h"
#include "server/DevServer.h"
#include "src/data/DataManager.h"
#include "src/data/GameConfig.h"
#include "src/utils/UtilsHttpClient.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace Torvane::Utils {
namespace {

namespace fs = std::filesystem;

// The value below which `share` of the sorted samples lie.
double Percentile(const std::vector<double>& sorted, double share) {
    const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[index];
}

// One "app_config" call as a release build makes it: the envelope, the libcurl transport pumped by
// the loop, TLS to the dev server running in the same process, the connection kept between calls.
// The loop runs on the virtual clock, whose frames wait on the sockets while a request is out.
void BM_LoopbackRoundTrip(benchmark::State& state) {
    const fs::path directory = fs::temp_directory_path() / ("torvane-bench-loopback-" + std::to_string(::getpid()));
    Engine::Log::SetEnabled(false);
    {
        Engine::Loop loop;
        DevServer::DevServer::Options options;
        options.dataDirectory = directory / "server";
        options.requestKey = "Tv9kQ";
        options.settingsFile = fs::path(TORVANE_ASSETS_DIR) / "devserver" / "settings.json";
        options.clock = [&loop] { return loop.GetClock().UnixMicros(); };
        DevServer::DevServer server(std::move(options));
        server.Start();
        Engine::Settings settings(fs::path(TORVANE_ASSETS_DIR) / "settings.json");
        settings.Set("debug", "false");
        settings.Set("prod_origin", server.Origin());
        settings.Set("ca_file", server.CaFile().string());
        Engine::Device device(directory / "client", settings.GetString("version"), "en-US");
        Engine::CurlWebClient web(loop);
        Data::GameConfig::ResetForTests();
        Data::DataManager::ResetForTests();

        std::vector<double> milliseconds;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            auto call = UtilsHttpClient::DoRequest("/api/v1/config/app_config");
            loop.RunUntil([&] { return call.IsDone(); }, 10);
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (!call.IsDone() || call.Result()["error"] != 0) {
                state.SkipWithError("the configuration call failed");
                break;
            }
        }
        if (!milliseconds.empty()) {
            std::sort(milliseconds.begin(), milliseconds.end());
            state.counters["median_ms"] = Percentile(milliseconds, 0.5);
            state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
        }
        Data::DataManager::ResetForTests();
        Data::GameConfig::ResetForTests();
    }
    Engine::Log::SetEnabled(true);
    fs::remove_all(directory);
}
BENCHMARK(BM_LoopbackRoundTrip)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Torvane::Utils
