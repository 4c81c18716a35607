/*
 * Turns the current scene and its UI panel into a finished frame, for a window's surface or for a
 * screenshot. The ways in differ in the frame they use and in the rectangle of screen pixels they
 * show; they meet in Draw, which paints the scene, then the panel, then the overlay, between the
 * texture cache's StartFrame and the EndFrame of both caches. Positions go from panel pixels to
 * screen pixels to frame pixels through affine maps, so the same painters serve a window of any
 * size and a screenshot at panel size.
 */
#include "engine/sdl/render/Renderer.h"

#include "engine/core/Device.h"
#include "engine/net/WebClient.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/sdl/render/FrameTimeOverlay.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIDocument.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace Torvane::Engine::Sdl {
namespace {

struct Screen {
    float width;
    float height;
};

// The screen the camera projects onto and the panel is placed on.
Screen ScreenSize() {
    if (Device::Exists()) {
        return {static_cast<float>(Device::Current().ScreenWidth()),
                static_cast<float>(Device::Current().ScreenHeight())};
    }
    return {static_cast<float>(Device::kDefaultScreenWidth), static_cast<float>(Device::kDefaultScreenHeight)};
}

// Null when there is no SceneManager. The pointer is borrowed from the manager, not owned.
Scene* CurrentScene() { return SceneManager::Exists() ? &SceneManager::Current().CurrentScene() : nullptr; }

std::shared_ptr<UI::Panel> CurrentPanel() {
    Scene* scene = CurrentScene();
    return scene != nullptr ? UI::UIDocument::PanelOf(*scene) : nullptr;
}

// Panel pixels to screen pixels, as the panel places itself.
Affine PanelToScreen(const UI::Panel& panel) {
    // Two points are enough because the placement is read as a scale and a shift, with no turn: if
    // (0, 0) lands on (40, 10) and (1, 1) on (40.5, 10.5), the scale is 0.5 and the shift (40,
    // 10).
    const UI::Point origin = panel.PanelToScreen({0, 0});
    const UI::Point corner = panel.PanelToScreen({1, 1});
    return {corner.x - origin.x, 0, 0, corner.y - origin.y, origin.x, origin.y};
}

}  // namespace

// Members are built in the order the header declares them, so the caches must stay declared above
// the painters that receive them.
Renderer::Renderer(const std::filesystem::path& assetsDirectory, Loop& loop)
    : _textures(assetsDirectory, loop),
      _glyphs(UI::FontMetrics::Default()),
      _panelPainter(_textures, _glyphs),
      _scenePainter(_textures, _glyphs),
      _stats(loop) {}

void Renderer::Render(Frame& frame) {
    const Screen screen = ScreenSize();
    Draw(frame, {0, 0, screen.width, screen.height});
}

void Renderer::Render(SDL_Surface& surface) {
    if (surface.w <= 0 || surface.h <= 0) {
        return;
    }
    _surfaceFrame.Resize(surface.w, surface.h);
    Render(_surfaceFrame);
    const bool locked = SDL_MUSTLOCK(&surface);
    if (locked && SDL_LockSurface(&surface) != 0) {
        throw std::runtime_error(std::string("cannot lock the surface to draw on it: ") + SDL_GetError());
    }
    const int converted =
        SDL_ConvertPixels(surface.w, surface.h, SDL_PIXELFORMAT_RGBA32, _surfaceFrame.Data(),
                          _surfaceFrame.PitchBytes(), surface.format->format, surface.pixels, surface.pitch);
    // Unlocks before looking at the result, so a failed conversion does not leave the surface
    // locked when the exception is thrown.
    if (locked) {
        SDL_UnlockSurface(&surface);
    }
    if (converted != 0) {
        throw std::runtime_error(std::string("cannot copy the frame onto the surface: ") + SDL_GetError());
    }
}

Picture Renderer::Screenshot(std::optional<Rect> panelRect) {
    // Drawn into a frame of its own, given back afterwards: screenshots come far apart.
    Frame frame;
    const PixelRect area = DrawScreenshot(frame, panelRect);
    return frame.ToPicture(area);
}

std::optional<std::string> Renderer::ScreenshotPng(std::optional<Rect> panelRect) {
    Frame frame;
    const PixelRect area = DrawScreenshot(frame, panelRect);
    if (area.IsEmpty()) {
        return std::nullopt;
    }
    // Pixels are R, G, B, A in memory, the order PNG writes.
    const auto* corner = reinterpret_cast<const std::uint8_t*>(frame.Row(area.y0) + area.x0);
    // The pitch is still that of the whole frame, so each step to the next row skips the pixels
    // outside the area.
    return EncodePng(corner, area.Width(), area.Height(), frame.PitchBytes());
}

PixelRect Renderer::DrawScreenshot(Frame& frame, std::optional<Rect> panelRect) {
    const auto panel = CurrentPanel();
    if (!panel) {
        const Screen screen = ScreenSize();
        frame.Resize(static_cast<int>(screen.width), static_cast<int>(screen.height));
        Draw(frame, {0, 0, screen.width, screen.height});
        return frame.Bounds();
    }
    // What the picture shows is what the panel shows now, styled and laid out.
    panel->Refresh();
    const Affine toScreen = PanelToScreen(*panel);
    frame.Resize(static_cast<int>(UI::Panel::kWidth), static_cast<int>(UI::Panel::kHeight));
    // The panel's own rectangle on the screen is stretched back to panel size: at a panel scale of
    // 0.5 its 1080 pixels cover 540 on the screen, and Draw scales those by 1080 / 540 = 2, so one
    // panel pixel is one frame pixel.
    Draw(frame, {toScreen.tx, toScreen.ty, UI::Panel::kWidth * toScreen.a, UI::Panel::kHeight * toScreen.d});
    if (!panelRect) {
        return frame.Bounds();
    }
    return Intersect(
        PixelRect::Covering(std::round(panelRect->x), std::round(panelRect->y),
                            std::round(panelRect->x + panelRect->width), std::round(panelRect->y + panelRect->height)),
        frame.Bounds());
}

void Renderer::Draw(Frame& frame, const Rect& screenArea) {
    const Screen screen = ScreenSize();
    Scene* scene = CurrentScene();
    _textures.StartFrame();
    Painter painter(frame, _textures.CurrentFrame());
    // A screen of no size (a window folded away) shows nothing.
    if (scene != nullptr && screenArea.width > 0 && screenArea.height > 0 && screen.width > 0 && screen.height > 0) {
        // The shift applies first, then the scale: with an area starting at x = 100, 540 wide, on
        // a frame 1080 wide, screen x = 370 becomes 270 and then 540.
        const Affine screenToFrame = Affine::Scaling(static_cast<float>(frame.Width()) / screenArea.width,
                                                     static_cast<float>(frame.Height()) / screenArea.height) *
                                     Affine::Translation(-screenArea.x, -screenArea.y);
        _scenePainter.Paint(painter, *scene, screenToFrame, screen.width, screen.height, kBackgroundColour);
        if (const auto panel = UI::UIDocument::PanelOf(*scene)) {
            _panelPainter.Paint(painter, panel->Root(), screenToFrame * PanelToScreen(*panel));
        }
    } else {
        // ScenePainter fills the frame itself; here it does not run, so the old pixels must be
        // covered.
        frame.Fill(kBackgroundColour);
    }
    if (_overlayVisible) {
        FrameTimeOverlay::Paint(painter, _glyphs, _stats.Compute(),
                                WebClient::Exists() ? WebClient::Current().InFlightCount() : 0);
    }
    // Comes after the overlay, which still draws with the glyph cache.
    _textures.EndFrame();
    _glyphs.EndFrame();
}

}  // namespace Torvane::Engine::Sdl
