#pragma once

#include "engine/core/Device.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Settings.h"
#include "engine/net/CurlWebClient.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace Torvane::Testing {

// The client's services on the virtual clock with its real transport: the build settings, a
// device and preferences in a temporary data directory, and the libcurl web client the loop
// pumps. Point it at a server with UseServer.
class TlsClientTest : public EngineTest {
public:
    using Json = nlohmann::ordered_json;

protected:
    TlsClientTest();
    ~TlsClientTest() override;

    // Chooses the build the client behaves as (the `debug` setting, fixed at first use).
    void UseBuild(bool debug);
    // Both origins become `origin`, and its CA is trusted.
    void UseServer(const std::string& origin, const std::filesystem::path& caFile);

    TemporaryDirectory directory;
    Engine::Settings settings;
    Engine::Device device;
    Engine::PreferenceStore preferences;
    Engine::CurlWebClient web;
};

}  // namespace Torvane::Testing
