#pragma once

#include "engine/sdl/render/FrameStats.h"
#include "engine/sdl/render/GlyphCache.h"
#include "engine/sdl/render/Painter.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Torvane::Engine::Sdl {

// The developer's frame-time overlay in the top-left corner of the frame: frames per second, the
// frame time's median and 99th percentile over the last two seconds, and the web requests in
// flight. Sized to the frame, so it reads the same at any window size.
class FrameTimeOverlay {
public:
    // The lines shown for these figures.
    static std::vector<std::string> Lines(const FrameStats::Figures& figures, std::size_t requestsInFlight);

    static void Paint(Painter& painter, GlyphCache& glyphs, const FrameStats::Figures& figures,
                      std::size_t requestsInFlight);
};

}  // namespace Torvane::Engine::Sdl
