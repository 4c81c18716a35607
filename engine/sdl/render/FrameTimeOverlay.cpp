/*
 * Turns the figures into three lines of text and paints them over a translucent black panel. Paint
 * measures the lines first, because the panel is as wide as the widest one and has to be filled
 * before the text goes on top. The painter's clip is opened to the whole frame meanwhile and put
 * back at the end.
 */
#include "engine/sdl/render/FrameTimeOverlay.h"

#include "engine/sdl/render/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Torvane::Engine::Sdl {
namespace {

// Text height as a share of the frame's height, never below a readable minimum.
constexpr float kTextShare = 1.0f / 64;
constexpr float kMinimumTextPixels = 12;

std::string Format(const char* format, double a, double b = 0) {
    char text[96];
    // A format with a single placeholder leaves b unused, and text past 95 characters is cut off.
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

std::vector<std::string> FrameTimeOverlay::Lines(const FrameStats::Figures& figures, std::size_t requestsInFlight) {
    return {Format("%.1f fps", figures.framesPerSecond),
            Format("frame %.1f ms median, %.1f ms p99", figures.medianMilliseconds, figures.percentile99Milliseconds),
            "requests in flight: " + std::to_string(requestsInFlight)};
}

void FrameTimeOverlay::Paint(Painter& painter, GlyphCache& glyphs, const FrameStats::Figures& figures,
                             std::size_t requestsInFlight) {
    UI::FontMetrics& font = glyphs.Font();
    // A frame 1080 pixels high gives 16.875; below 768 the minimum of 12 takes over.
    const float size = std::max(kMinimumTextPixels, static_cast<float>(painter.Target().Height()) * kTextShare);
    const float lineHeight = font.LineHeight(size);
    const float margin = std::round(size * 0.5f);
    const auto lines = Lines(figures, requestsInFlight);
    float width = 0;
    for (const auto& line : lines) {
        width = std::max(width, font.MeasureWidth(line, size));
    }
    const PixelRect clip = painter.Clip();
    painter.SetClip(painter.Target().Bounds());
    painter.FillRect({}, {0, 0, width + 2 * margin, lineHeight * static_cast<float>(lines.size()) + 2 * margin},
                     margin / 2, Pixels::Premultiplied(0, 0, 0, 0.7f));
    TextPainter text(glyphs);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Adding the ascent moves from the line's top down to its baseline.
        text.DrawLine(painter, lines[i], size, {},
                      {margin, margin + static_cast<float>(i) * lineHeight + font.Ascent(size)},
                      Pixels::Pack(255, 255, 255, 255));
    }
    painter.SetClip(clip);
}

}  // namespace Torvane::Engine::Sdl
