#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TemplateContainer.h"
#include "engine/ui/ViewLibrary.h"
#include "tests/client/ClientTest.h"

#include <memory>
#include <string>

namespace Torvane::Testing {

// The client's UI on the virtual clock: the shipped templates and style sheets (with the test
// views of tests/client/ui/fixtures/views), the custom controls registered, scenes, and audio
// that records what it plays,. "HomeScene" and "LoginScene" are registered empty.
class ClientUiTest : public ClientTest {
protected:
    ClientUiTest();
    ~ClientUiTest() override;

    // Loads "HomeScene" and gives it a page: the object "UIDocument" with an empty UI document.
    std::shared_ptr<Engine::UI::TemplateContainer> OpenHomePage();
    // Adds an object with a UI document of the view (none: empty) to the current scene and returns
    // the document's root.
    std::shared_ptr<Engine::UI::TemplateContainer> AddPage(const std::string& objectName,
                                                           const std::string& viewKey = {});
    // The panel of the current scene.
    Engine::UI::Panel& ScenePanel();

    // Lays the panel out, then presses and releases at the centre of the element.
    void Tap(const Engine::UI::Element& element);

    // Makes the sound `key` exist (the recording backend plays any bytes).
    void AddSound(const std::string& key);
    const Engine::NullAudioBackend& AudioPlayed() const { return *_backend; }

    Engine::UI::ViewLibrary library;
    Engine::SceneManager scenes;

private:
    Engine::NullAudioBackend* _backend;
    std::unique_ptr<Engine::Audio> _audio;
};

}  // namespace Torvane::Testing
