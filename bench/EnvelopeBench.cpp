#include "engine/core/Cipher.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Settings.h"
#include "src/data/DataManager.h"
#include "src/data/GameConfig.h"
#include "src/utils/UtilsHttpClient.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

namespace Torvane::Utils {
namespace {

using Json = UtilsHttpClient::Json;

// A release build's client identity: the services the envelope reads, with the log off.
class ReleaseClient {
public:
    ReleaseClient()
        : _directory(std::filesystem::temp_directory_path() / ("torvane-bench-" + std::to_string(::getpid()))),
          _settings(std::filesystem::path(TORVANE_ASSETS_DIR) / "settings.json"),
          _device(_directory, _settings.GetString("version"), "en-US") {
        _settings.Set("debug", "false");
        Data::GameConfig::ResetForTests();
        Data::DataManager::ResetForTests();
        Engine::Log::SetEnabled(false);
    }
    ~ReleaseClient() {
        Data::DataManager::ResetForTests();
        Data::GameConfig::ResetForTests();
        Engine::Log::SetEnabled(true);
        std::filesystem::remove_all(_directory);
    }

private:
    std::filesystem::path _directory;
    Engine::Loop _loop;
    Engine::Settings _settings;
    Engine::Device _device;
};

// The player's records as the player-info endpoint returns them: about 700 bytes of JSON.
Json TypicalReplyData() {
    Json data = {{"coin", 152340}, {"diamond", 87},     {"coupon", 12},
                 {"energy", 4},    {"energy_max", 10},  {"next_energy_at", 1700000600},
                 {"equip_id", 2},  {"is_chest", false}, {"notices", {1, 3}}};
    data["skill"] = {{"damage", 7}, {"damage_next_fee", 1200}, {"rate", 5}, {"rate_next_fee", 900}};
    for (int i = 1; i <= 4; ++i) {
        data["equipments"].push_back(
            {{"equip", i}, {"expire_at", 1700086400 + i}, {"hook_id", 10 + i}, {"persistence", 100 - i}});
    }
    return data;
}

// A typical request: two endpoint members and the login token, wrapped and encrypted.
void BM_EnvelopeEncode(benchmark::State& state) {
    ReleaseClient client;
    const Json parameters = {{"equipment_id", 3}, {"token", "3f9a1c2e-77b4-4d2a-9a51-0c3e8b6d5f21"}};
    for (auto _ : state) {
        Json data = parameters;
        benchmark::DoNotOptimize(UtilsHttpClient::BuildEnvelope(data));
    }
}
BENCHMARK(BM_EnvelopeEncode)->Unit(benchmark::kMicrosecond);

// A typical reply as the game server sends it (compact JSON in "data.enc"): parsed, its data
// decrypted and parsed back into the reply.
void BM_ReplyDecode(benchmark::State& state) {
    ReleaseClient client;
    const auto& key = UtilsHttpClient::Key();
    const std::string enc =
        Engine::Cipher::Base64Encode(Engine::Cipher::Aes128CbcEncrypt(TypicalReplyData().dump(), key, key));
    const std::string text = Json{{"error", 0}, {"message", ""}, {"data", {{"enc", enc}}}}.dump();
    for (auto _ : state) {
        benchmark::DoNotOptimize(UtilsHttpClient::OpenReply(text, "200"));
    }
    state.counters["reply_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReplyDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Torvane::Utils
