#pragma once

#include "engine/core/Loop.h"
#include "engine/core/Picture.h"
#include "engine/core/ScopedInstance.h"
#include "engine/sdl/render/Frame.h"
#include "engine/sdl/render/FrameStats.h"
#include "engine/sdl/render/GlyphCache.h"
#include "engine/sdl/render/PanelPainter.h"
#include "engine/sdl/render/ScenePainter.h"
#include "engine/sdl/render/TextureCache.h"

#include <filesystem>
#include <optional>
#include <string>

struct SDL_Surface;

namespace Torvane::Engine::Sdl {

// Draws what the player sees, in software so it runs without a GPU or a display: the current
// scene through its main camera, its overlay canvas, its UI panel on top and, when switched on,
// the frame-time overlay. The window calls Render once a frame (F3 toggles the overlay); the
// driver's screenshots come from Screenshot. One exists at a time, made by the program after the
// loop.
class Renderer : public ScopedInstance<Renderer> {
public:
    static constexpr const char* kKindName = "Renderer";
    // The screen where nothing is drawn.
    static constexpr Pixel kBackgroundColour = Pixels::Pack(18, 22, 38, 255);

    // Sprites named by key are read from `assetsDirectory`/sprites.
    explicit Renderer(const std::filesystem::path& assetsDirectory, Loop& loop = Loop::Current());

    // The whole screen (the Device's, or the default phone screen), scaled to the frame's size.
    void Render(Frame& frame);
    // The same into a surface of any size and 32-bit format, such as the window's.
    void Render(SDL_Surface& surface);
    // The panel's part of the screen at the panel's own size (1080 × 1920), so that rectangles in
    // panel pixels are rectangles of the picture; cut to `panelRect` when given. Without a panel
    // in the scene, the whole screen at its own size.
    Picture Screenshot(std::optional<Rect> panelRect = std::nullopt);
    // The same as PNG bytes, written straight from the frame it is drawn into so that a
    // screen-sized picture is not held twice; nothing when `panelRect` lies outside the panel.
    std::optional<std::string> ScreenshotPng(std::optional<Rect> panelRect = std::nullopt);

    void SetOverlayVisible(bool visible) { _overlayVisible = visible; }
    bool IsOverlayVisible() const { return _overlayVisible; }
    void ToggleOverlay() { _overlayVisible = !_overlayVisible; }

private:
    // Draws the screen pixels of `screenArea` (y down) over the whole frame.
    void Draw(Frame& frame, const Rect& screenArea);
    // Draws a screenshot into `frame` and gives the part of it that the picture shows.
    PixelRect DrawScreenshot(Frame& frame, std::optional<Rect> panelRect);

    TextureCache _textures;
    GlyphCache _glyphs;
    PanelPainter _panelPainter;
    ScenePainter _scenePainter;
    FrameStats _stats;
    Frame _surfaceFrame;
    bool _overlayVisible = false;
};

}  // namespace Torvane::Engine::Sdl
