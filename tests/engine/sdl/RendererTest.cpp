/*
 * Checks the renderer's outputs against each other and against known colours: screenshots whole
 * and cut, an SDL surface, a frame of another shape than the panel, and the frame time overlay.
 * The tests share the fixture page, whose card of 400 × 300 at (100, 300) serves as the landmark
 * for telling whether positions were scaled or shifted correctly.
 */
#include "engine/core/Device.h"
#include "tests/engine/sdl/RenderTest.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace Torvane::Testing {
namespace {

using namespace Engine;
using Sdl::Pixel;
using Sdl::Pixels::Pack;

class RendererTest : public RenderTest {
protected:
    RendererTest() { LoadFixturePage(); }
};

TEST_F(RendererTest, ScreenshotOfAnElementIsItsRectangleOfThePanel) {
    const Picture panel = renderer.Screenshot();
    const Rect card = Element("Card")->WorldBound();
    const Picture cut = renderer.Screenshot(card);

    ASSERT_EQ(cut.width, 400);
    ASSERT_EQ(cut.height, 300);
    // Two opposite corners and two inner points, compared exactly: pixel (0, 0) of the cut is
    // (100, 300) of the panel.
    for (const auto& [x, y] : {std::pair{0, 0}, {200, 150}, {399, 299}, {5, 290}}) {
        EXPECT_EQ(At(cut, x, y), At(panel, x + 100, y + 300)) << x << ", " << y;
    }
    // Cut to the panel, or to nothing when wholly outside it.
    EXPECT_EQ(renderer.Screenshot(Rect{1000, 1800, 200, 200}).width, 80);
    EXPECT_EQ(renderer.Screenshot(Rect{2000, 0, 100, 100}).width, 0);
}

TEST_F(RendererTest, SurfacesOfAnyFormatShowTheSameColours) {
    // The deleter frees the surface even when an ASSERT returns from the test early.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    ASSERT_NE(surface, nullptr) << SDL_GetError();

    renderer.Render(*surface);

    // The card's inside at (200, 450) of the panel is (100, 225) at half size.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + 225 * surface->pitch;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    // SDL unpacks the pixel by the surface's own format, so the check does not depend on its
    // channel order.
    SDL_GetRGB(reinterpret_cast<const std::uint32_t*>(row)[100], surface->format, &r, &g, &b);
    EXPECT_EQ(Pack(r, g, b, 255), kCardColour);
}

TEST_F(RendererTest, LetterboxedScreenKeepsThePanelWholeInScreenshots) {
    Device device(assets / "device", "1.0", "en-US");
    device.SetScreenSize(1200, 1920);  // wider than the panel: bands of 60 pixels at the sides
    // A frame runs between the new screen size and the drawing, so that the loop can take the size
    // up.
    loop().RunFrame();

    Sdl::Frame screen(1200, 1920);
    renderer.Render(screen);
    const Picture onScreen = screen.ToPicture();
    EXPECT_GE(ShareOf(onScreen, {0, 0, 60, 1920}, Sdl::Renderer::kBackgroundColour), 1.0)
        << Keep(onScreen, "letterbox");
    // The side band, (1200 − 1080) / 2 = 60, shifts x only; the heights are equal, so y stays 450.
    EXPECT_EQ(At(onScreen, 60 + 200, 450), kCardColour);

    // The screenshot leaves the bands out, so the same card pixel is back at x 200.
    const Picture panel = renderer.Screenshot();
    EXPECT_EQ(panel.width, 1080);
    EXPECT_EQ(panel.height, 1920);
    EXPECT_EQ(At(panel, 200, 450), kCardColour);
}

TEST_F(RendererTest, FrameTimeOverlayShowsOnlyWhenSwitchedOn) {
    // The overlay's corner is the header's blue, darkened, with white text on it.
    const Rect corner{0, 0, 300, 80};
    const Pixel header = Pack(0x20, 0x30, 0x60, 255);
    EXPECT_GE(ShareOf(renderer.Screenshot(), corner, header), 1.0);

    renderer.ToggleOverlay();
    const Picture shown = renderer.Screenshot();
    EXPECT_TRUE(renderer.IsOverlayVisible());
    EXPECT_LT(ShareOf(shown, corner, header), 0.05) << Keep(shown, "overlay");
    // Text edges blend into the darkened corner, hence the wide tolerance of 60. Of the corner's
    // 24000 pixels, more than 480 must be near white.
    EXPECT_GT(ShareOf(shown, corner, Pack(255, 255, 255, 255), 60), 0.02);

    renderer.SetOverlayVisible(false);
    EXPECT_GE(ShareOf(renderer.Screenshot(), corner, header), 1.0);
}

}  // namespace
}  // namespace Torvane::Testing
