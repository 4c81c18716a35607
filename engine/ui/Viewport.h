#pragma once

#include "engine/ui/Geometry.h"

#include <functional>

namespace Torvane::Engine::UI {

// A box that shows its content container through a window it scrolls (a scroll view), in place
// of laying its children out in the flow.
class Viewport {
public:
    // The content's size behind a window of the given inner size; `measure` gives the content's
    // size for an available width (infinite when unbounded).
    virtual Size ContentSize(Size window, const std::function<Size(float)>& measure) const = 0;
    // The sizes the layout gave the window and the content.
    virtual void SetExtents(Size window, Size content) = 0;
    // How far the content is moved up and left behind the window.
    virtual Point ScrollOffset() const = 0;

protected:
    ~Viewport() = default;
};

}  // namespace Torvane::Engine::UI
