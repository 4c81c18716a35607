/*
 * Sets up a renderer over a temporary assets folder and supplies the helpers with which tests make
 * sprites, load scenes, find elements and measure colours in pictures. A test loads a scene first,
 * through Load or LoadFixturePage, then takes a picture and asks ShareOf, Near or At about it.
 * Sprites go through real PNG files, so drawing them also exercises the decoder.
 */
#include "tests/engine/sdl/RenderTest.h"

#include "engine/core/AtomicFile.h"
#include "engine/scene/GameObject.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/ui/UIDocument.h"

#include <cstdlib>

namespace Torvane::Testing {

using namespace Engine;
using Sdl::Pixel;

namespace {

// Called while the renderer's arguments are evaluated, so the sprites folder and the picture
// decoder are in place before the renderer is constructed.
std::filesystem::path MakeAssets(const TemporaryDirectory& directory) {
    std::filesystem::create_directories(directory / "sprites");
    Sdl::InstallPictureDecoder();
    return directory.Path();
}

}  // namespace

RenderTest::RenderTest()
    : views(std::filesystem::path(TORVANE_ASSETS_DIR) / "../tests/engine/sdl/fixtures/ui"),
      renderer(MakeAssets(assets), loop()) {}

void RenderTest::WriteSprite(const std::string& key, Pixel colour, int size) {
    AtomicFile::Write(assets / "sprites" / (key + ".png"), Sdl::EncodePng(*Solid(colour, size, size)));
}

std::shared_ptr<const Picture> RenderTest::Solid(Pixel colour, int width, int height) {
    auto picture = std::make_shared<Picture>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = picture->Pixel(x, y);
            pixel[0] = static_cast<std::uint8_t>(Sdl::Pixels::Red(colour));
            pixel[1] = static_cast<std::uint8_t>(Sdl::Pixels::Green(colour));
            pixel[2] = static_cast<std::uint8_t>(Sdl::Pixels::Blue(colour));
            pixel[3] = static_cast<std::uint8_t>(Sdl::Pixels::Alpha(colour));
        }
    }
    return picture;
}

void RenderTest::Load(SceneManager::SceneBuilder builder) {
    scenes.RegisterScene("RenderScene", std::move(builder));
    scenes.LoadScene("RenderScene");
    // Frames are run here so that callers can look up objects and take pictures as soon as Load
    // returns.
    loop().RunFrames(3);
}

// The sprite is written before the scene loads, so it is on disk when the page first asks for it.
void RenderTest::LoadFixturePage() {
    WriteSprite("fixture-icon", kIconColour);
    Load([](Scene& scene) {
        scene.CreateObject("UIDocument")->AddComponent<UI::UIDocument>("RenderPage");
        scene.CreateObject("Overlay")->AddComponent<UI::UIDocument>("RenderOverlay");
    });
}

// Needs both documents of LoadFixturePage in the current scene, as they are used without a null
// check. The page is searched first, so it wins if both have the name.
std::shared_ptr<UI::Element> RenderTest::Element(const std::string& name) {
    for (const char* document : {"UIDocument", "Overlay"}) {
        if (auto found = scenes.CurrentScene().Find(document)->GetComponent<UI::UIDocument>()->Root().Q(name)) {
            return found;
        }
    }
    ADD_FAILURE() << "no element " << name;
    // The failure above does not end the test; an empty element lets the caller go on without a
    // null pointer.
    return std::make_shared<UI::Element>();
}

// A box of 400 × 300 at (100, 300) with inset 4 gives 392 × 292 at (104, 304).
Rect RenderTest::Inside(const std::string& name, float inset) {
    const Rect bound = Element(name)->WorldBound();
    return {bound.x + inset, bound.y + inset, bound.width - 2 * inset, bound.height - 2 * inset};
}

Pixel RenderTest::At(const Picture& picture, int x, int y) {
    const std::uint8_t* p = picture.Pixel(x, y);
    return Sdl::Pixels::Pack(p[0], p[1], p[2], p[3]);
}

bool RenderTest::Near(Pixel actual, Pixel expected, int tolerance) {
    using namespace Sdl::Pixels;
    const auto close = [&](std::uint32_t a, std::uint32_t b) {
        // Signed, since an unsigned 3 − 5 would wrap to a huge difference.
        return std::abs(static_cast<int>(a) - static_cast<int>(b)) <= tolerance;
    };
    return close(Red(actual), Red(expected)) && close(Green(actual), Green(expected)) &&
           close(Blue(actual), Blue(expected)) && close(Alpha(actual), Alpha(expected));
}

double RenderTest::ShareOf(const Picture& picture, const Rect& rect, Pixel colour, int tolerance) {
    int matching = 0;
    int total = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
            // Pixels off the picture count neither as matching nor in the total.
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
                continue;
            }
            ++total;
            matching += Near(At(picture, x, y), colour, tolerance) ? 1 : 0;
        }
    }
    // An area with no pixels gives 0, so a check for a least share fails on it instead of dividing
    // by zero.
    return total == 0 ? 0 : static_cast<double>(matching) / total;
}

// A later picture of the same name replaces the earlier one. The path is returned for the failure
// message.
std::filesystem::path RenderTest::Keep(const Picture& picture, const std::string& name) {
    const char* directory = std::getenv("TEST_OUTPUT_DIR");
    const std::filesystem::path folder = directory != nullptr
                                             ? std::filesystem::path(directory)
                                             : std::filesystem::temp_directory_path() / "torvane-render";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / (name + ".png");
    AtomicFile::Write(path, Sdl::EncodePng(picture));
    return path;
}

}  // namespace Torvane::Testing
