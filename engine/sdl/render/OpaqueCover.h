#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Torvane::Engine::Sdl {

// For the items of one frame, numbered from 1 in the order they are drawn: which item last covers
// each pixel with an opaque colour. What an earlier item would draw there is painted over whole
// and need not be drawn (a crowd of barrels hides most of those behind it).
class OpaqueCover {
public:
    // Item numbers past this one claim nothing and are hidden by nothing.
    static constexpr std::uint32_t kLastItem = 0xFFFF;

    // A new frame: nothing is covered.
    void Start(int width, int height);
    // Pixels [x0, x1) of row `y`, clipped to the frame, are covered by `item`, drawn after every
    // item that claimed them before.
    void Claim(int y, int x0, int x1, std::uint32_t item);
    // Row `y`'s pixels hidden from `item`: those where Hides is true.
    // (A row of no cover hides nothing.)
    class Row {
    public:
        Row() = default;
        bool Hides(int x) const { return _owners != nullptr && _owners[x] > _item; }
        // Both of the pixels x and x + 1.
        bool HidesPair(int x) const { return _owners != nullptr && std::min(_owners[x], _owners[x + 1]) > _item; }

    private:
        friend class OpaqueCover;
        Row(const std::uint16_t* owners, std::uint32_t item) : _owners(owners), _item(item) {}
        const std::uint16_t* _owners = nullptr;
        std::uint32_t _item = 0;
    };
    Row RowFor(int y, std::uint32_t item) const {
        return {_owners.data() + static_cast<std::ptrdiff_t>(y) * _width, item};
    }

private:
    int _width = 0;
    int _height = 0;
    // The last item to claim each pixel, 0 for none.
    std::vector<std::uint16_t> _owners;
    // Per row, the pixels claims reached since the start, [first, second): all a start clears.
    std::vector<std::pair<int, int>> _claimed;
};

}  // namespace Torvane::Engine::Sdl
