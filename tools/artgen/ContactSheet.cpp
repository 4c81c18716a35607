#include "tools/artgen/ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace Torvane::ArtGen {
namespace {

constexpr int kCell = 160;
constexpr int kThumbnail = 144;
constexpr int kColumns = 10;

// The average of the source pixels under one thumbnail pixel, weighted by alpha.
void Shrink(const Engine::Picture& source, Engine::Picture& sheet, int left, int top) {
    const float scale = std::max(source.width, source.height) / static_cast<float>(kThumbnail);
    const int width = static_cast<int>(source.width / scale);
    const int height = static_cast<int>(source.height / scale);
    left += (kCell - width) / 2;
    top += (kCell - height) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            int count = 0;
            const int x0 = static_cast<int>(x * scale);
            const int y0 = static_cast<int>(y * scale);
            const int x1 = std::max(x0 + 1, static_cast<int>((x + 1) * scale));
            const int y1 = std::max(y0 + 1, static_cast<int>((y + 1) * scale));
            for (int sy = y0; sy < y1 && sy < source.height; ++sy) {
                for (int sx = x0; sx < x1 && sx < source.width; ++sx) {
                    const std::uint8_t* p = source.Pixel(sx, sy);
                    const float alpha = p[3] / 255.0f;
                    sum[0] += p[0] * alpha;
                    sum[1] += p[1] * alpha;
                    sum[2] += p[2] * alpha;
                    sum[3] += alpha;
                    ++count;
                }
            }
            std::uint8_t* d = sheet.Pixel(left + x, top + y);
            const float alpha = sum[3] / static_cast<float>(count);
            for (int c = 0; c < 3; ++c) {
                const float color = sum[3] > 0 ? sum[c] / sum[3] : 0;
                d[c] = static_cast<std::uint8_t>(std::lround(color * alpha + d[c] * (1 - alpha)));
            }
        }
    }
}

}  // namespace

Engine::Picture ContactSheet::Make(const std::vector<Engine::Picture>& sprites) {
    const int rows = std::max(1, static_cast<int>((sprites.size() + kColumns - 1) / kColumns));
    Engine::Picture sheet(kColumns * kCell, rows * kCell);
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            const std::uint8_t shade = ((x / 16 + y / 16) % 2 == 0) ? 200 : 150;
            std::uint8_t* pixel = sheet.Pixel(x, y);
            pixel[0] = pixel[1] = pixel[2] = shade;
            pixel[3] = 255;
        }
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        Shrink(sprites[i], sheet, static_cast<int>(i % kColumns) * kCell, static_cast<int>(i / kColumns) * kCell);
    }
    return sheet;
}

}  // namespace Torvane::ArtGen
