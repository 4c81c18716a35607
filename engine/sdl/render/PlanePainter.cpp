#include "engine/sdl/render/PlanePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace Torvane::Engine::Sdl {
namespace {

using namespace Pixels;

// The corners of the quad in front of the near plane (a polygon of up to five corners).
std::vector<Vector3> ClipToNear(const std::array<Vector3, 4>& corners, float near) {
    std::vector<Vector3> kept;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector3& a = corners[i];
        const Vector3& b = corners[(i + 1) % corners.size()];
        if (a.z >= near) {
            kept.push_back(a);
        }
        if ((a.z >= near) != (b.z >= near)) {
            kept.push_back(Vector3::Lerp(a, b, (near - a.z) / (b.z - a.z)));
        }
    }
    return kept;
}

// The picture at (u, v), both 0 to 1 across it.
Pixel Sample(const Texture::Image& image, float u, float v) {
    return image.Sample(static_cast<std::int32_t>((u * static_cast<float>(image.width) - 0.5f) * 65536.0f),
                        static_cast<std::int32_t>((v * static_cast<float>(image.height) - 0.5f) * 65536.0f));
}

}  // namespace

void PlanePainter::Draw(Painter& painter, const PerspectiveView& view, Vector3 corner, Vector3 across, Vector3 down,
                        const Texture& texture, Pixel tint) {
    const std::array<Vector3, 4> corners{corner, corner + across, corner + across + down, corner + down};
    const auto visible = ClipToNear(corners, view.NearClip());
    if (visible.size() < 3) {
        return;
    }
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = std::numeric_limits<float>::lowest();
    float bottom = right;
    for (const Vector3& point : visible) {
        const UI::Point p = view.ToFrame(point);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const PixelRect box = Intersect(PixelRect::Covering(left, top, right, bottom), painter.Clip());
    if (box.IsEmpty()) {
        return;
    }

    // Along a ray r (depth 1 at z = 1) the plane lies at t = (n·corner) / (n·r); the point's place
    // on the picture is ((t r − corner)·across / |across|², (t r − corner)·down / |down|²).
    const Vector3 normal = Vector3::Cross(across, down);
    const float planeDistance = Vector3::Dot(normal, corner);
    const float acrossSquared = Vector3::Dot(across, across);
    const float downSquared = Vector3::Dot(down, down);
    if (acrossSquared <= 0 || downSquared <= 0 || std::fabs(planeDistance) < 1e-9f) {
        return;  // seen edge-on, or the picture has no size
    }
    const float cornerAcross = Vector3::Dot(corner, across) / acrossSquared;
    const float cornerDown = Vector3::Dot(corner, down) / downSquared;
    const float near = view.NearClip();
    // The picture place of a frame point, or false where its ray misses the plane in front.
    const auto placeAt = [&](float x, float y, float& u, float& v) {
        const Vector3 ray = view.RayThrough(x, y);
        const float facing = Vector3::Dot(normal, ray);
        if (std::fabs(facing) < 1e-12f) {
            return false;
        }
        const float t = planeDistance / facing;
        if (t < near) {
            return false;
        }
        u = t * Vector3::Dot(ray, across) / acrossSquared - cornerAcross;
        v = t * Vector3::Dot(ray, down) / downSquared - cornerDown;
        return true;
    };

    const Texture::Image& full = texture.Full();
    // Blocks the horizon crosses read the level of the block before them.
    const Texture::Image* level = &full;
    const bool plain = tint == 0xFFFFFFFF;
    const bool opaque = plain && texture.IsOpaque();
    const auto fullWidth = static_cast<float>(full.width);
    const auto fullHeight = static_cast<float>(full.height);
    for (int y = box.y0; y < box.y1; ++y) {
        Pixel* row = painter.Target().Row(y);
        const float py = static_cast<float>(y) + 0.5f;
        // Texels crossed by one step down the frame, taken at the row's ends: it changes little
        // along a row.
        float reachDown = 0;
        for (const int x : {box.x0, box.x1 - 1}) {
            float u = 0;
            float v = 0;
            float uBelow = 0;
            float vBelow = 0;
            const float px = static_cast<float>(x) + 0.5f;
            if (placeAt(px, py, u, v) && placeAt(px, py + 1, uBelow, vBelow)) {
                reachDown =
                    std::max({reachDown, std::fabs(uBelow - u) * fullWidth, std::fabs(vBelow - v) * fullHeight});
            }
        }
        float u0 = 0;
        float v0 = 0;
        bool startsOnPlane = placeAt(static_cast<float>(box.x0) + 0.5f, py, u0, v0);
        for (int x0 = box.x0; x0 < box.x1; x0 += kBlock) {
            const int x1 = std::min(x0 + kBlock, box.x1);
            float u1 = 0;
            float v1 = 0;
            const bool endsOnPlane = placeAt(static_cast<float>(x1) + 0.5f, py, u1, v1);
            if (!startsOnPlane || !endsOnPlane) {
                // The horizon or the near plane crosses this block: one ray per pixel.
                for (int x = x0; x < x1; ++x) {
                    float u = 0;
                    float v = 0;
                    if (placeAt(static_cast<float>(x) + 0.5f, py, u, v) && u >= 0 && u < 1 && v >= 0 && v < 1) {
                        const Pixel texel = Sample(*level, u, v);
                        row[x] = Over(row[x], plain ? texel : Modulate(texel, tint));
                    }
                }
                startsOnPlane = endsOnPlane;
                u0 = u1;
                v0 = v1;
                continue;
            }
            const auto span = static_cast<float>(x1 - x0);
            const float du = (u1 - u0) / span;
            const float dv = (v1 - v0) / span;
            // Texels crossed per pixel, across and down the frame, pick the level.
            const float reach = std::max({std::fabs(du) * fullWidth, std::fabs(dv) * fullHeight, reachDown});
            // The level nearest in size rather than the next larger one: a little softer, and the
            // ground's big picture is read from a copy a quarter the size, which the cache holds.
            level = &texture.LevelFor(reach / std::numbers::sqrt2_v<float>);
            // In 16.16 fixed point on the level's texels; the picture spans [−½, size − ½).
            const auto width = static_cast<float>(level->width);
            const auto height = static_cast<float>(level->height);
            auto fu = static_cast<std::int32_t>((u0 * width - 0.5f) * 65536.0f);
            auto fv = static_cast<std::int32_t>((v0 * height - 0.5f) * 65536.0f);
            const auto stepU = static_cast<std::int32_t>(du * width * 65536.0f);
            const auto stepV = static_cast<std::int32_t>(dv * height * 65536.0f);
            const auto limitU = static_cast<std::uint32_t>(level->width) << 16;
            const auto limitV = static_cast<std::uint32_t>(level->height) << 16;
            int x = x0;
            const Texture::Image::Texels texels = level->View();
            if (opaque && texels.HasAllTaps(fu, fv) &&
                texels.HasAllTaps(fu + stepU * (x1 - x0 - 1), fv + stepV * (x1 - x0 - 1))) {
                // The whole block reads inside the picture: two pixels at a time, no edge to mind.
                for (; x + 2 <= x1; x += 2, fu += 2 * stepU, fv += 2 * stepV) {
                    Lanes::Store(row + x, Texture::Image::Mix(texels.InsideTapPairAt(fu, fv, fu + stepU, fv + stepV)));
                }
            }
            for (; x < x1; ++x, fu += stepU, fv += stepV) {
                if (static_cast<std::uint32_t>(fu + 32768) >= limitU ||
                    static_cast<std::uint32_t>(fv + 32768) >= limitV) {
                    continue;
                }
                const Pixel texel = level->Sample(fu, fv);
                row[x] = opaque ? texel : Over(row[x], plain ? texel : Modulate(texel, tint));
            }
            u0 = u1;
            v0 = v1;
        }
    }
}

}  // namespace Torvane::Engine::Sdl
