/*
 * Turns a scene's object tree into draw calls, back to front. Paint collects the active objects
 * into a world list and a canvas list, sorts the world by depth, hands the flat sprites to the
 * ground layer and plans a step for each other item that can be shown. Planning ends before
 * drawing begins, because leaving out hidden pixels needs the later sprites to be known. The view,
 * the screen mapping and the time are set at the start of Paint and read by its helpers, so those
 * work only during that call; the pulse states, the ground layer and the cover live on between
 * frames.
 */
#include "engine/sdl/render/ScenePainter.h"

#include "engine/core/Loop.h"
#include "engine/scene/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace Torvane::Engine::Sdl {
namespace {

// RollOf gets radians from atan2, while the rolls and Affine::Rotation are in degrees.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// Text smaller than this many pixels a line cannot be read; it is left out.
constexpr float kSmallestLabel = 3;
// An effect's sprite gives the size of the whole burst: its particles start at a third of it
// and grow to two thirds, flying out to half of it, so the burst fills about the sprite's size.
constexpr float kParticleReach = 0.5f;
constexpr float kParticleStartSize = 0.33f;
constexpr float kParticleGrowth = 0.33f;

// Clockwise turn on the frame of an object whose up axis points along `up` (x right, y up).
float RollOf(Vector3 up) {
    if (std::hypot(up.x, up.y) < 1e-4f) {
        return 0;  // it looks along the line of sight: no turn to show
    }
    // With x given first, the angle runs from straight up towards the right: an up axis of (0, 1)
    // gives 0, (1, 0) gives 90 and (-1, 0) gives -90.
    return std::atan2(up.x, up.y) * kDegrees;
}

// A number from 0 to 1 that depends only on its inputs: particles keep their paths frame to frame.
float Scatter(std::uint64_t seed, int particle, int draw) {
    // Each particle has eight slots, so `draw` must stay below 8 or two particles would share
    // numbers: particle 0 has slots 1 to 8, particle 1 starts at 9. The unsigned arithmetic may
    // wrap.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(particle * 8 + draw + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, so the result stays just below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// Zero counts as positive, so a scale made from this never flattens the picture.
float Sign(float value) { return value < 0 ? -1.0f : 1.0f; }

}  // namespace

void ScenePainter::Paint(Painter& painter, const Scene& scene, const Affine& screenToFrame, float screenWidth,
                         float screenHeight, Pixel backdrop) {
    _screenToFrame = screenToFrame;
    _screenHeight = screenHeight;
    _now = Loop::Current().GetTime().GameTime();
    std::erase_if(_played, [](const auto& entry) { return entry.second.animator.expired(); });

    std::optional<PerspectiveView> view;
    if (const auto camera = Camera::Main()) {
        view.emplace(*camera, screenWidth, screenHeight, screenToFrame);
    }
    // Points into the local `view`, so it must be cleared before Paint returns. It stays null
    // without a main camera.
    _view = view ? &*view : nullptr;
    const std::int64_t loopFrame = Loop::Current().GetTime().FrameCount();

    std::vector<Item> world;
    std::vector<Item> canvas;
    for (const auto& root : scene.RootObjects()) {
        if (!root->ActiveSelf()) {
            continue;
        }
        // Only a root object can be the canvas; one with that name deeper in the tree is collected
        // like its root.
        const bool onCanvas = root->Name() == kCanvasName;
        // Collect needs the view to find a world object's depth, so without a camera only the
        // canvas is collected.
        if (onCanvas || _view != nullptr) {
            Collect(*root, onCanvas, onCanvas ? canvas : world);
        }
    }

    // The ground first, then everything standing on it; far before near.
    const auto isGround = [](const Item& item) {
        return item.kind == Kind::Sprite &&
               static_cast<const SpriteRenderer*>(item.component)->facing == SpriteRenderer::Facing::Flat;
    };
    // `ground` marks the end of the flat sprites: they lie before it, and what stands on them
    // starts at it.
    const auto ground = std::stable_partition(world.begin(), world.end(), isGround);
    const auto farFirst = [](const Item& a, const Item& b) { return a.depth > b.depth; };
    // Stable sorting keeps the order of collection at equal depth, so an object's label stays over
    // its own sprite.
    std::stable_sort(world.begin(), ground, farFirst);
    std::stable_sort(ground, world.end(), farFirst);
    // An empty list also covers the case of no camera, so `_view` is set whenever the other branch
    // uses it.
    if (world.empty()) {
        painter.Target().Fill(backdrop);
        _ground.Clear();
    } else {
        std::vector<GroundLayer::Plane> planes;
        for (auto it = world.begin(); it != ground; ++it) {
            planes.push_back(GroundOf(*it->object, *static_cast<const SpriteRenderer*>(it->component)));
        }
        _ground.Paint(painter, _textures, *_view, kSkyColour, std::move(planes), loopFrame);
    }
    // Steps point at the items in `world` and `canvas`, so neither list may change until the steps
    // are drawn.
    std::vector<Step> steps;
    for (auto it = ground; it != world.end(); ++it) {
        Plan(*it, false, steps);
    }
    // Canvas items follow the world's and are not sorted, so they land on top in the order they
    // were collected.
    for (const auto& item : canvas) {
        Plan(item, true, steps);
    }
    // Step n is the frame's item n + 1. Sprites claim what their opaque middles cover before anything
    // is drawn, and what an item would draw under a later one's is left out. Frames drawn far apart
    // (a headless run's screenshots) keep no cover.
    const bool inARow = loopFrame - _lastLoopFrame <= 1;
    // A second drawing of the same loop frame also counts as in a row: after frame 6, frames 6 and
    // 7 do, frame 9 does not.
    _lastLoopFrame = loopFrame;
    if (inARow) {
        _cover.Start(painter.Target().Width(), painter.Target().Height());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (const auto& sprite = steps[i].sprite) {
                // The number must match the one given to DrawAs below, or items would be hidden by
                // the wrong sprites.
                painter.ClaimOpaque(_cover, static_cast<std::uint32_t>(i + 1), sprite->transform, sprite->rect,
                                    *sprite->texture, sprite->tint);
            }
        }
    } else {
        _cover = {};
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        painter.DrawAs(inARow ? &_cover : nullptr, static_cast<std::uint32_t>(i + 1));
        DrawStep(painter, steps[i]);
    }
    // The panel and the overlay are drawn later with this same painter and must not be held back
    // by the scene's cover.
    painter.DrawAs(nullptr, 0);
    _view = nullptr;
}

void ScenePainter::Collect(const GameObject& object, bool onCanvas, std::vector<Item>& items) {
    // Returning here leaves out everything below the object too.
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    const auto sprite = object.GetComponent<SpriteRenderer>();
    const bool showsSprite = sprite && sprite->IsEnabled();
    float depth = 0;
    if (!onCanvas) {
        depth = _view->ToCamera(object.GetTransform().Position()).z;
    }
    // An enabled effect takes over the object's sprite even while it is not playing, so the sprite
    // is not drawn by itself. A sprite without a picture still lends the particles its size and
    // tint.
    if (const auto effect = object.GetComponent<ParticleEffect>(); effect && effect->IsEnabled()) {
        if (effect->IsPlaying()) {
            items.push_back({Kind::Particles, &object, effect.get(), showsSprite ? sprite.get() : nullptr, depth});
        }
    } else if (showsSprite && sprite->picture) {
        items.push_back({Kind::Sprite, &object, sprite.get(), nullptr, depth});
    }
    if (const auto label = object.GetComponent<TextLabel>();
        label && label->IsEnabled() && !label->text.empty() && label->color.a > 0) {
        items.push_back({Kind::Label, &object, label.get(), nullptr, depth});
    }
    for (const auto& child : object.Children()) {
        Collect(*child, onCanvas, items);
    }
}

bool ScenePainter::Place(const GameObject& object, bool onCanvas, Placement& placement) const {
    const Transform& transform = object.GetTransform();
    const Vector3 position = transform.Position();
    const Vector3 up = transform.Up();
    if (onCanvas) {
        // Canvas positions count y up from the bottom, the frame counts it down: on a screen 1920
        // high, y = 100 lies 1820 below the top.
        placement.centre = _screenToFrame.Apply({position.x, _screenHeight - position.y});
        placement.pixelsPerUnitX = _screenToFrame.a;
        placement.pixelsPerUnitY = _screenToFrame.d;
        placement.roll = RollOf(up);
        return true;
    }
    const Vector3 seen = _view->ToCamera(position);
    // Judged by the object's position alone, so an item goes as a whole once that point passes a
    // clip plane.
    if (seen.z < _view->NearClip() || seen.z > _view->FarClip()) {
        return false;
    }
    placement.centre = _view->ToFrame(seen);
    placement.pixelsPerUnitX = _view->PixelsPerUnitX(seen.z);
    placement.pixelsPerUnitY = _view->PixelsPerUnitY(seen.z);
    placement.roll = RollOf(_view->DirectionToCamera(up));
    return true;
}

GroundLayer::Plane ScenePainter::GroundOf(const GameObject& object, const SpriteRenderer& sprite) const {
    const Transform& transform = object.GetTransform();
    const Vector3 scale = transform.LossyScale();
    const Vector3 across = transform.Right() * (sprite.size.x * scale.x);
    const Vector3 up = transform.Up() * (sprite.size.y * scale.y);
    // From the centre, half the width to the left and half the height up: a 4 by 2 sprite at the
    // origin, unturned, has its corner at (-2, 1).
    const Vector3 corner = transform.Position() - across * 0.5f + up * 0.5f;
    // The corner is a point and moves with the camera's position; the edges are directions and
    // only turn.
    return {sprite.picture, _view->ToCamera(corner), _view->DirectionToCamera(across), _view->DirectionToCamera(-up),
            Pixels::Premultiplied(sprite.tint)};
}

void ScenePainter::Plan(const Item& item, bool onCanvas, std::vector<Step>& steps) {
    Step step{&item, {}, std::nullopt};
    if (!Place(*item.object, onCanvas, step.at)) {
        return;
    }
    if (item.kind == Kind::Sprite) {
        // Worked out while planning, not while drawing, because the cover needs the final
        // transform and rectangle of later sprites first.
        step.sprite = SpriteOf(step.at, *item.object, *static_cast<const SpriteRenderer*>(item.component));
        if (!step.sprite) {
            return;
        }
    }
    steps.push_back(step);
}

void ScenePainter::DrawStep(Painter& painter, const Step& step) {
    const Item& item = *step.item;
    switch (item.kind) {
        case Kind::Sprite:
            // Plan adds no step for a sprite without its draw data, so the optional always holds a
            // value here.
            painter.DrawTexture(step.sprite->transform, step.sprite->rect, 0, *step.sprite->texture, step.sprite->tint);
            break;
        case Kind::Label:
            DrawLabel(painter, step.at, *item.object, *static_cast<const TextLabel*>(item.component));
            break;
        case Kind::Particles:
            DrawParticles(painter, step.at, *item.object, *static_cast<const ParticleEffect*>(item.component),
                          item.look);
            break;
    }
}

std::optional<ScenePainter::SpriteDraw> ScenePainter::SpriteOf(const Placement& at, const GameObject& object,
                                                               const SpriteRenderer& sprite) {
    const Texture* texture = _textures.Of(sprite.picture);
    if (texture == nullptr) {
        return std::nullopt;
    }
    const Vector3 scale = object.GetTransform().LossyScale();
    const std::shared_ptr<const Animator> animator = AnimatorOf(object);
    const float pulse = PulseOf(animator);
    // World size to frame pixels: 2 units at scale 1.5 and 40 pixels a unit make 120, or 138 at
    // the peak of a pulse.
    const float width = sprite.size.x * scale.x * at.pixelsPerUnitX * pulse;
    const float height = sprite.size.y * scale.y * at.pixelsPerUnitY * pulse;
    if (std::fabs(width) < 0.5f || std::fabs(height) < 0.5f) {
        return std::nullopt;
    }
    // A negative scale mirrors the picture.
    Affine transform = Affine::Translation(at.centre.x, at.centre.y) * Affine::Rotation(at.roll);
    Color tint = sprite.tint;
    if (animator && animator->GetBool(Animator::kDeathParameter)) {
        // Fallen: turned onto its side about its feet, and darkened.
        const float half = std::fabs(height) / 2;
        // Read from right to left: the feet, `half` below the centre, move to the origin, the
        // sprite turns there and moves back. At a height of 100 the centre ends 50 to the right
        // and 50 down, level with the feet.
        transform =
            transform * Affine::Translation(0, half) * Affine::Rotation(kFallenDegrees) * Affine::Translation(0, -half);
        tint = {tint.r * kFallenShade, tint.g * kFallenShade, tint.b * kFallenShade, tint.a};
    }
    // The rectangle keeps a positive size and the mirroring sits in the transform, as its first
    // step, so it acts about the sprite's own centre before any turn.
    return SpriteDraw{texture,
                      transform * Affine::Scaling(Sign(width), Sign(height)),
                      {-std::fabs(width) / 2, -std::fabs(height) / 2, std::fabs(width), std::fabs(height)},
                      Pixels::Premultiplied(tint)};
}

void ScenePainter::DrawLabel(Painter& painter, const Placement& at, const GameObject& object, const TextLabel& label) {
    constexpr float kReferenceSize = 100;
    UI::FontMetrics& font = _text.Font();
    const float lineHeight = label.size * std::fabs(object.GetTransform().LossyScale().y) * at.pixelsPerUnitY;
    if (lineHeight < kSmallestLabel) {
        return;
    }
    // Measures a line at a reference size and scales in proportion: if a line is 120 high at size
    // 100, a wanted height of 30 gives size 25.
    const float fontSize = lineHeight * kReferenceSize / font.LineHeight(kReferenceSize);
    const UI::TextLayout& layout = font.Layout(label.text, fontSize, std::numeric_limits<float>::infinity());
    const Affine transform = Affine::Translation(at.centre.x, at.centre.y) * Affine::Rotation(at.roll);
    // A dark rim keeps the text readable over any ground.
    const int rim = std::max(1, static_cast<int>(std::lround(fontSize / 16)));
    // The rim's alpha follows the label's, so a fading label takes its rim along.
    const auto rimAlpha =
        static_cast<std::uint8_t>(Pixels::Alpha(Pixels::Premultiplied(0, 0, 0, 0.6f * label.color.a)));
    const Pixel colour = Pixels::Premultiplied(label.color);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const UI::TextLine& line = layout.lines[i];
        const std::string_view text = std::string_view(label.text).substr(line.begin, line.end - line.begin);
        const UI::Point origin{-line.width / 2,
                               -layout.height / 2 + static_cast<float>(i) * layout.lineHeight + layout.ascent};
        _text.DrawOutlined(painter, text, fontSize, transform, origin, colour, rim, rimAlpha);
    }
}

void ScenePainter::DrawParticles(Painter& painter, const Placement& at, const GameObject& object,
                                 const ParticleEffect& effect, const SpriteRenderer* look) {
    // The lower bound keeps the division below defined for an effect of zero duration.
    const double duration = std::max(effect.duration, 1e-3);
    const auto t = static_cast<float>(std::clamp(effect.Elapsed() / duration, 0.0, 1.0));
    const Vector3 scale = object.GetTransform().LossyScale();
    const float baseX = (look != nullptr ? look->size.x : 1) * scale.x;
    const float baseY = (look != nullptr ? look->size.y : 1) * scale.y;
    const Texture* texture = look != nullptr ? _textures.Of(look->picture) : nullptr;
    const Color tint = look != nullptr ? look->tint : Color{0.85f, 0.85f, 0.85f, 1};
    const std::uint64_t seed = effect.ScatterSeed();
    // Fast at first, then slowing: halfway through the time the particles have covered 0.75 of
    // their way.
    const float spread = 1 - (1 - t) * (1 - t);
    const Pixel faded = Pixels::Premultiplied(tint, 1 - t);
    for (int i = 0; i < kParticleCount; ++i) {
        const float angle = Scatter(seed, i, 0) * 2 * std::numbers::pi_v<float>;
        // Each particle flies 0.4 to 1 of the full reach, so at the end it is 0.2 to 0.5 of the
        // sprite's size from the centre. The draws 0 to 3 keep angle, reach, size and spin
        // independent.
        const float reach = (0.4f + 0.6f * Scatter(seed, i, 1)) * spread * kParticleReach;
        const float size = (kParticleStartSize + kParticleGrowth * t) * (0.7f + 0.6f * Scatter(seed, i, 2));
        const float width = std::fabs(baseX * size * at.pixelsPerUnitX);
        const float height = std::fabs(baseY * size * at.pixelsPerUnitY);
        if (width < 0.5f || height < 0.5f) {
            continue;
        }
        const float x = at.centre.x + std::cos(angle) * reach * baseX * at.pixelsPerUnitX;
        const float y = at.centre.y - std::sin(angle) * reach * baseY * at.pixelsPerUnitY;
        const Rect rect{-width / 2, -height / 2, width, height};
        if (texture != nullptr) {
            const float spin = 360 * Scatter(seed, i, 3) + 90 * t;
            painter.DrawTexture(Affine::Translation(x, y) * Affine::Rotation(spin), rect, 0, *texture, faded);
        } else {
            // Without a texture the corner radius is half the shorter side, which makes a square
            // particle a disc.
            painter.FillRect(Affine::Translation(x, y), rect, std::min(width, height) / 2, faded);
        }
    }
}

std::shared_ptr<const Animator> ScenePainter::AnimatorOf(const GameObject& object) {
    std::shared_ptr<const Animator> animator = object.GetComponent<Animator>();
    for (auto parent = object.Parent(); !animator && parent; parent = parent->Parent()) {
        animator = parent->GetComponent<Animator>();
    }
    return animator;
}

float ScenePainter::PulseOf(const std::shared_ptr<const Animator>& animator) {
    if (!animator) {
        return 1;
    }
    // A new animator gets an empty entry here, whose expired pointer sends it into the first
    // branch. The same check catches a new animator at the address of a destroyed one.
    PlayedState& state = _played[animator.get()];
    if (state.animator.lock() != animator) {
        // First seen: what it played before is not news.
        state = {animator, animator->PlayCount(), -1e9};
    } else if (state.playCount != animator->PlayCount()) {
        // Sprites sharing an animator swell together: the first one notes the new count, and the
        // others find the same start time, as `_now` is fixed for the frame.
        state.playCount = animator->PlayCount();
        state.playedAt = _now;
    }
    const double since = _now - state.playedAt;
    if (since >= kPulseSeconds) {
        return 1;
    }
    // Jumps to the full scale and shrinks evenly back to 1: halfway through, at 0.075 seconds, the
    // factor is 1 + 0.15 × 0.5 = 1.075.
    return 1 + (kPulseScale - 1) * static_cast<float>(1 - since / kPulseSeconds);
}

}  // namespace Torvane::Engine::Sdl
