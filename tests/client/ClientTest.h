#pragma once

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Device.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Settings.h"
#include "engine/net/FakeWebClient.h"
#include "platform/AssetStringTables.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Torvane::Engine::UI {
class Element;
}

namespace Torvane::Testing {

// The client's services on the virtual clock: the build settings, a device and preferences in a
// temporary data directory, a scripted web client, the shipped string tables, and a fresh
// DataManager.
class ClientTest : public EngineTest {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kDevOrigin = "https://dev.torvane.test";

protected:
    ClientTest();
    ~ClientTest() override;

    // Chooses the build the client behaves as (the `debug` setting, fixed at first use).
    void UseBuild(bool debug);
    // A device of another culture, with the same identifier.
    void UseCulture(const std::string& culture);

    // A server reply as the game server sends it, with `data` encrypted into "data.enc".
    static Engine::WebResponse EncryptedReply(const Json& data, int error = 0, const std::string& message = "");
    // The plain parameters a request carried in "enc".
    static Json PlainParameters(const Engine::WebRequest& request);
    // An audio backend that records what it is asked to play, for an Audio to own; `backend`
    // points at it.
    static std::unique_ptr<Engine::NullAudioBackend> RecordingBackend(Engine::NullAudioBackend*& backend);
    // Displayed here and in every ancestor, in a panel (after the panel's passes).
    static bool Shown(const Engine::UI::Element& element);

    TemporaryDirectory directory;
    Engine::Settings settings;
    std::unique_ptr<Engine::Device> device;
    Engine::PreferenceStore preferences;
    Engine::FakeWebClient web;
    // The shipped screen texts, in English; a test may put other tables in their place.
    std::unique_ptr<Platform::StringTables> strings =
        std::make_unique<Platform::AssetStringTables>(std::filesystem::path(TORVANE_ASSETS_DIR) / "strings");
};

}  // namespace Torvane::Testing
