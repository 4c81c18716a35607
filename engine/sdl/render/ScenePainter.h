#pragma once

#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextLabel.h"
#include "engine/sdl/render/Affine.h"
#include "engine/sdl/render/GroundLayer.h"
#include "engine/sdl/render/OpaqueCover.h"
#include "engine/sdl/render/Painter.h"
#include "engine/sdl/render/PerspectiveView.h"
#include "engine/sdl/render/TextPainter.h"
#include "engine/sdl/render/TextureCache.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Torvane::Engine::Sdl {

// Draws a scene through its main camera, over a sky when there is anything in front of the
// camera (a camera with nothing to look at, as on a page, shows no sky). Sprites
// lying flat are the ground (the lane) and go
// first, far ones before near ones; then camera-facing sprites, text labels and playing particle
// effects from back to front, each turned with its object about the line of sight. Last comes the
// overlay canvas, the object named "Canvas": below it positions and sizes are screen pixels with
// y up from the bottom-left corner, drawn in the order the objects were made.
//
// In frames drawn one after another, what an item would draw under the opaque middle of a later
// sprite is left out (the crowd of barrels behind the nearest ones), the frame coming out the same.
//
// A sprite on an object with a particle effect is what the effect's particles look like; it shows
// only while the effect plays. Sprites under an animator swell for a moment when it plays a state
// (a barrel's "hit").
class ScenePainter {
public:
    static constexpr std::string_view kCanvasName = "Canvas";
    static constexpr Pixel kSkyColour = Pixels::Pack(124, 196, 240, 255);
    static constexpr double kPulseSeconds = 0.15;
    static constexpr float kPulseScale = 1.15f;
    // A sprite whose animator has its death flag set lies on its side, darkened.
    static constexpr float kFallenDegrees = 90;
    static constexpr float kFallenShade = 0.6f;
    static constexpr int kParticleCount = 10;

    ScenePainter(TextureCache& textures, GlyphCache& glyphs) : _textures(textures), _text(glyphs) {}

    // The whole frame, first filled with the sky or, with nothing in front of the camera, with
    // `backdrop`. The screen is `screenWidth` × `screenHeight` pixels (what the camera projects
    // onto), mapped onto the frame by `screenToFrame`.
    void Paint(Painter& painter, const Scene& scene, const Affine& screenToFrame, float screenWidth, float screenHeight,
               Pixel backdrop);

private:
    enum class Kind : std::uint8_t { Sprite, Label, Particles };
    struct Item {
        Kind kind;
        const GameObject* object;
        const Component* component;
        const SpriteRenderer* look;  // of particles, when they have one
        float depth;
    };
    // Where an object lands on the frame.
    struct Placement {
        UI::Point centre;
        float pixelsPerUnitX;
        float pixelsPerUnitY;
        float roll;  // degrees, clockwise on the frame
    };
    // A sprite as DrawTexture draws it (with square corners).
    struct SpriteDraw {
        const Texture* texture;
        Affine transform;
        Rect rect;
        Pixel tint;
    };
    // An item placed on the frame, ready to draw.
    struct Step {
        const Item* item;
        Placement at;
        std::optional<SpriteDraw> sprite;  // for a sprite
    };
    struct PlayedState {
        std::weak_ptr<const Animator> animator;
        int playCount = 0;
        double playedAt = -1e9;
    };

    void Collect(const GameObject& object, bool onCanvas, std::vector<Item>& items);
    bool Place(const GameObject& object, bool onCanvas, Placement& placement) const;
    GroundLayer::Plane GroundOf(const GameObject& object, const SpriteRenderer& sprite) const;
    // Adds the item's step, unless it lands nowhere on the frame.
    void Plan(const Item& item, bool onCanvas, std::vector<Step>& steps);
    void DrawStep(Painter& painter, const Step& step);
    std::optional<SpriteDraw> SpriteOf(const Placement& at, const GameObject& object, const SpriteRenderer& sprite);
    void DrawLabel(Painter& painter, const Placement& at, const GameObject& object, const TextLabel& label);
    void DrawParticles(Painter& painter, const Placement& at, const GameObject& object, const ParticleEffect& effect,
                       const SpriteRenderer* look);
    // The animator of `object` or of the nearest object above it.
    static std::shared_ptr<const Animator> AnimatorOf(const GameObject& object);
    // The size factor of the pulse of a state the animator played.
    float PulseOf(const std::shared_ptr<const Animator>& animator);

    TextureCache& _textures;
    TextPainter _text;
    GroundLayer _ground;
    OpaqueCover _cover;
    std::int64_t _lastLoopFrame = 0;
    std::unordered_map<const Animator*, PlayedState> _played;
    // Set for the frame being painted.
    const PerspectiveView* _view = nullptr;
    Affine _screenToFrame;
    float _screenHeight = 0;
    double _now = 0;
};

}  // namespace Torvane::Engine::Sdl
