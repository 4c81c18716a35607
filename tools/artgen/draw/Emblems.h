#pragma once

#include "tools/artgen/draw/Canvas.h"

namespace Torvane::ArtGen {

// Motifs that several sprites share, so a bullet or a star looks the same wherever it appears.
class Emblems {
public:
    // A cartridge standing upright: `center` is the middle of its length.
    static void Cartridge(Canvas& canvas, Vector2 center, float length, float degrees, float outline);
    // A round black bomb with its fuse and spark.
    static void Bomb(Canvas& canvas, Vector2 center, float radius, float outline);
    // A five-pointed gold star.
    static void GoldStar(Canvas& canvas, Vector2 center, float radius, float outline);
    // A four-pointed white twinkle.
    static void Twinkle(Canvas& canvas, Vector2 center, float radius, float opacity = 1);
    // A pickaxe of `length`, centred on `center`, its head up when `degrees` is 0.
    static void Pickaxe(Canvas& canvas, Vector2 center, float length, float degrees, float outline);
    // A gold coin seen face on, with its rim and star.
    static void Coin(Canvas& canvas, Vector2 center, float radius, float outline);
};

}  // namespace Torvane::ArtGen
