/*
 * Lays sprites out in rows of ten on an opaque checkerboard. Make sizes and paints the sheet
 * first, then Shrink scales each sprite to its cell and blends it over the squares, so transparent
 * parts show the pattern.
 */
#include "tools/artgen/ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace Torvane::ArtGen {
namespace {

constexpr int kCell = 160;
// Smaller than the cell, which leaves a margin of at least 8 pixels on each side.
constexpr int kThumbnail = 144;
constexpr int kColumns = 10;

// The average of the source pixels under one thumbnail pixel, weighted by alpha, laid over the
// sheet.
void Shrink(const Engine::Picture& source, Engine::Picture& sheet, int left, int top) {
    // The longer side becomes 144 pixels and the shape is kept: 288 x 144 gives a scale of 2 and a
    // thumbnail of 144 x 72. A sprite smaller than that is enlarged.
    const double scale = std::max(source.width, source.height) / static_cast<double>(kThumbnail);
    const int width = static_cast<int>(source.width / scale);
    const int height = static_cast<int>(source.height / scale);
    const auto sourceIndex = [scale](int thumbnailIndex) { return static_cast<int>(thumbnailIndex * scale); };
    left += (kCell - width) / 2;
    top += (kCell - height) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            int count = 0;
            // When enlarging, neighbouring thumbnail pixels can map to the same source index; the
            // + 1 still takes one row, so the count never stays 0. The same holds for columns.
            const int y1 = std::min(source.height, std::max(sourceIndex(y) + 1, sourceIndex(y + 1)));
            const int x1 = std::min(source.width, std::max(sourceIndex(x) + 1, sourceIndex(x + 1)));
            for (int sy = sourceIndex(y); sy < y1; ++sy) {
                for (int sx = sourceIndex(x); sx < x1; ++sx) {
                    const std::uint8_t* p = source.Pixel(sx, sy);
                    const double alpha = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) {
                        // Weighting by alpha keeps the colour of transparent pixels out of the
                        // average.
                        sum[c] += p[c] * alpha;
                    }
                    sum[3] += alpha;
                    ++count;
                }
            }
            std::uint8_t* d = sheet.Pixel(left + x, top + y);
            // One opaque pixel of value 255 and one transparent pixel give colour 255 at alpha
            // 0.5; over a 200 square that makes 227.5, stored as 228.
            const double alpha = sum[3] / count;
            for (int c = 0; c < 3; ++c) {
                const double color = sum[3] > 0 ? sum[c] / sum[3] : 0;
                d[c] = static_cast<std::uint8_t>(std::lround(color * alpha + d[c] * (1 - alpha)));
            }
        }
    }
}

}  // namespace

Engine::Picture ContactSheet::Make(const std::vector<Engine::Picture>& sprites) {
    // Rounds up, so 11 sprites take 2 rows; an empty list still gets one row of bare checkerboard.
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
