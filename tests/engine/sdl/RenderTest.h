#pragma once

#include "engine/core/Picture.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/render/Pixels.h"
#include "engine/sdl/render/Renderer.h"
#include "engine/ui/ViewLibrary.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Torvane::Testing {

// A renderer on the test loop, with the fixture views of tests/engine/sdl/fixtures and sprites
// drawn into a temporary assets folder. Without a Device the screen is the panel, 1080 × 1920.
class RenderTest : public EngineTest {
protected:
    static constexpr Engine::Sdl::Pixel kIconColour = Engine::Sdl::Pixels::Pack(250, 200, 0, 255);
    static constexpr Engine::Sdl::Pixel kCardColour = Engine::Sdl::Pixels::Pack(0xe0, 0x40, 0x40, 255);

    RenderTest();

    // A sprite of one colour, `size` pixels square, as assets/sprites/KEY.png.
    void WriteSprite(const std::string& key, Engine::Sdl::Pixel colour, int size = 64);
    // A picture of one straight colour.
    static std::shared_ptr<const Engine::Picture> Solid(Engine::Sdl::Pixel colour, int width = 16, int height = 16);
    // Loads a scene built by `builder` and lets it start.
    void Load(Engine::SceneManager::SceneBuilder builder);
    // The fixture page (fixtures/ui/views/RenderPage.xml) under a second document whose cover
    // lies over the page's card.
    void LoadFixturePage();
    // An element of the fixture page or its cover.
    std::shared_ptr<Engine::UI::Element> Element(const std::string& name);
    // The element's rectangle less `inset` pixels on each side, clear of antialiased edges.
    Engine::Rect Inside(const std::string& name, float inset = 4);

    static Engine::Sdl::Pixel At(const Engine::Picture& picture, int x, int y);
    // Every channel within `tolerance` of `expected`.
    static bool Near(Engine::Sdl::Pixel actual, Engine::Sdl::Pixel expected, int tolerance = 3);
    // The share of the pixels inside the rectangle that are near `colour`.
    static double ShareOf(const Engine::Picture& picture, const Engine::Rect& rect, Engine::Sdl::Pixel colour,
                          int tolerance = 3);
    // Writes a picture for a person to look at when a test fails: into TEST_OUTPUT_DIR, else
    // torvane-render in the temporary directory.
    static std::filesystem::path Keep(const Engine::Picture& picture, const std::string& name);

    TemporaryDirectory assets;
    Engine::SceneManager scenes;
    Engine::UI::ViewLibrary views;
    Engine::Sdl::Renderer renderer;
};

}  // namespace Torvane::Testing
