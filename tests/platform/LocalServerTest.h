#pragma once

#include "engine/core/Settings.h"
#include "engine/net/CurlWebClient.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Element.h"
#include "engine/ui/ViewLibrary.h"
#include "server/DevServer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Torvane::Testing {

// The platform's local services against a real dev server of their own over TLS, on the loop's
// clock: the build settings pointed at the server, the web client, scenes and the shipped views.
class LocalServerTest : public EngineTest {
public:
    using Json = nlohmann::ordered_json;

protected:
    // The provider's ID tokens last `idTokenSeconds`.
    explicit LocalServerTest(int idTokenSeconds = 3600);

    // Runs the loop until `done` holds; false when `seconds` of engine time passed first.
    bool RunUntil(const std::function<bool()>& done, double seconds = 60) { return loop().RunUntil(done, seconds); }

    // Lays the current scene's panel out, then presses and releases at the element's centre.
    void Tap(const Engine::UI::Element& element);
    // A plain JSON request to the server; the reply's JSON (null when it is none).
    Json PostJson(const std::string& path, const Json& body);

    TemporaryDirectory directory;
    Engine::Settings settings;
    Engine::CurlWebClient web;
    Engine::SceneManager scenes;
    Engine::UI::ViewLibrary views;
    DevServer::DevServer server;
};

}  // namespace Torvane::Testing
