#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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
        // Hides nothing: no later item claimed any of its pixels.
        bool IsBare() const { return _owners == nullptr; }
        bool Hides(int x) const { return _owners != nullptr && _owners[x] > _item; }
        // Both of the pixels x and x + 1.
        bool HidesPair(int x) const { return _owners != nullptr && std::min(_owners[x], _owners[x + 1]) > _item; }
        // How many pixels from x on are hidden, counted eight and then four at a time and not past
        // `end`: a run behind a later sprite's middle is passed over for a few instructions a step.
        int HiddenRunFrom(int x, int end) const {
            using Quad = std::uint16_t __attribute__((vector_size(8)));
            using Octet = std::uint16_t __attribute__((vector_size(16)));
            using Halves = std::uint64_t __attribute__((vector_size(16)));
            if (_owners == nullptr) {
                return 0;
            }
            const Quad item = Quad{} + static_cast<std::uint16_t>(std::min<std::uint32_t>(_item, kLastItem));
            const Octet items = Octet{} + item[0];
            int run = 0;
            for (; x + run + 8 <= end; run += 8) {
                Octet owners;
                std::memcpy(&owners, _owners + x + run, sizeof owners);
                const auto hidden = std::bit_cast<Halves>(owners > items);
                if ((hidden[0] & hidden[1]) != ~std::uint64_t{0}) {
                    break;
                }
            }
            for (; x + run + 4 <= end; run += 4) {
                Quad owners;
                std::memcpy(&owners, _owners + x + run, sizeof owners);
                if (std::bit_cast<std::uint64_t>(owners > item) != ~std::uint64_t{0}) {
                    break;
                }
            }
            return run;
        }

    private:
        friend class OpaqueCover;
        Row(const std::uint16_t* owners, std::uint32_t item) : _owners(owners), _item(item) {}
        const std::uint16_t* _owners = nullptr;
        std::uint32_t _item = 0;
    };
    Row RowFor(int y, std::uint32_t item) const {
        if (_claimed[static_cast<std::size_t>(y)].latest <= item) {
            return {};
        }
        return {_owners.data() + static_cast<std::ptrdiff_t>(y) * _width, item};
    }

private:
    int _width = 0;
    int _height = 0;
    // The last item to claim each pixel, 0 for none.
    std::vector<std::uint16_t> _owners;
    // Per row since the start: the pixels claims reached, [first, second) (all a start clears),
    // and the latest item to claim any.
    struct Claimed {
        int first = 0;
        int second = 0;
        std::uint32_t latest = 0;
    };
    std::vector<Claimed> _claimed;
};

}  // namespace Torvane::Engine::Sdl
