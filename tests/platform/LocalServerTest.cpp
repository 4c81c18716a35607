/*
 * Brings a dev server up for a test and points the engine's settings at it. The server gets its
 * own copy of the shipped settings and a data directory inside the fixture's temporary one, so the
 * shipped file stays as it was. It reads the loop's clock, so server time follows engine time.
 */
#include "tests/platform/LocalServerTest.h"

#include "engine/core/AtomicFile.h"
#include "engine/ui/UIDocument.h"
#include "tests/support/server/DevServerJson.h"

#include <fstream>

namespace Torvane::Testing {
namespace {

std::filesystem::path ServerSettingsFile(const TemporaryDirectory& directory, int idTokenSeconds) {
    std::ifstream shipped(std::filesystem::path(TORVANE_ASSETS_DIR) / "devserver" / "settings.json");
    auto serverSettings = nlohmann::ordered_json::parse(shipped);
    serverSettings["accounts"]["id_token_seconds"] = idTokenSeconds;
    const auto file = directory / "devserver-settings.json";
    Engine::AtomicFile::Write(file, serverSettings.dump(2));
    return file;
}

}  // namespace

// Members are built in the order the header declares them. The server's options read `directory`
// and `settings`, so both must stay declared before `server`.
LocalServerTest::LocalServerTest(int idTokenSeconds)
    : settings(std::filesystem::path(TORVANE_ASSETS_DIR) / "settings.json"),
      web(loop()),
      server({.port = 0,
              .dataDirectory = directory / "server",
              .requestKey = settings.GetString("request_key"),
              .settingsFile = ServerSettingsFile(directory, idTokenSeconds),
              .clock = [this] { return loop().GetClock().UnixMicros(); },
              .limits = {},
              .oauthClientId = settings.GetString("oauth_client_id")}) {
    server.Start();
    // Port 0 lets the system pick a free port, so the origin can be read only after Start.
    settings.Set("dev_origin", server.Origin());
    settings.Set("ca_file", server.CaFile().string());
}

void LocalServerTest::Tap(const Engine::UI::Element& element) {
    auto panel = Engine::UI::UIDocument::PanelOf(scenes.CurrentScene());
    panel->Refresh();
    const Engine::UI::Point centre = panel->PanelToScreen(Engine::UI::Centre(element.WorldBound()));
    panel->PointerDown(centre);
    panel->PointerUp(centre);
}

LocalServerTest::Json LocalServerTest::PostJson(const std::string& path, const Json& body) {
    return PostDevServerJson(server, path, body);
}

}  // namespace Torvane::Testing
