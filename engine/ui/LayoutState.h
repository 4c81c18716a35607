#pragma once

#include "engine/ui/Geometry.h"

#include <algorithm>
#include <array>

namespace Torvane::Engine::UI {

// Border-box sizes measured for the last two available widths.
class MeasureCache {
public:
    const Size* Find(float availableWidth) const {
        for (int i = 0; i < _count; ++i) {
            if (_entries[i].width == availableWidth) {
                return &_entries[i].size;
            }
        }
        return nullptr;
    }
    void Remember(float availableWidth, Size size) {
        _entries[_next] = {availableWidth, size};
        _next = (_next + 1) % static_cast<int>(_entries.size());
        _count = std::min(_count + 1, static_cast<int>(_entries.size()));
    }
    void Clear() {
        _count = 0;
        _next = 0;
    }

private:
    struct Entry {
        float width = 0;
        Size size;
    };
    std::array<Entry, 2> _entries{};
    int _count = 0;
    int _next = 0;
};

// What the layout engine keeps on an element between passes: the box it placed, relative to the
// parent, whether the children must be laid out again, and what it measured (void once the
// subtree changes).
struct LayoutState {
    Rect rect;
    MeasureCache measured;
    bool dirty = true;
};

}  // namespace Torvane::Engine::UI
