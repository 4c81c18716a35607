/*
 * Builds small 3D scenes with a camera over a lane and checks that sprites, labels, canvas
 * objects, effects and animator states are painted where and how they should be. Tests work out
 * expected pixels by sending world points through the main camera with Seen and PixelsOf, then
 * look for flat colours there. Both helpers need a loaded scene and use the camera as it stands at
 * that moment, so they are called after Load and again after the camera moves.
 */
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Random.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextLabel.h"
#include "tests/engine/sdl/RenderTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Torvane::Testing {
namespace {

using namespace Engine;
using Sdl::Pixel;
using Sdl::Pixels::Pack;

constexpr Pixel kFarLane = Pack(200, 120, 60, 255);
constexpr Pixel kNearLane = Pack(120, 200, 60, 255);
constexpr Pixel kBarrel = Pack(40, 90, 220, 255);
constexpr Pixel kOtherBarrel = Pack(220, 40, 90, 255);
constexpr Pixel kCoin = Pack(255, 210, 0, 255);
constexpr Pixel kWhite = Pack(255, 255, 255, 255);
constexpr Pixel kSky = Sdl::ScenePainter::kSkyColour;
// Side of a barrel in world units; PixelsOf turns it into the size expected on screen.
constexpr float kBarrelSize = 4;

// The game's view: a camera behind and above the gunner looking down a lane 32 wide that runs
// from z −20 to 190; the lane's picture is one colour in its top half and another below.
class ScenePainterTest : public RenderTest {
protected:
    // Returns the sprite so that a caller can change more of it, as the lane does with its facing.
    static std::shared_ptr<SpriteRenderer> AddSprite(GameObject& object, std::shared_ptr<const Picture> picture,
                                                     Vector2 size) {
        auto sprite = object.AddComponent<SpriteRenderer>();
        sprite->picture = std::move(picture);
        sprite->size = size;
        return sprite;
    }

    static std::shared_ptr<const Picture> TwoHalves() {
        auto picture = std::make_shared<Picture>(8, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Row 0 is the top of the picture, so rows 0 to 3 get the far colour and rows 4 to
                // 7 the near one.
                const Pixel colour = y < 4 ? kFarLane : kNearLane;
                std::uint8_t* p = picture->Pixel(x, y);
                p[0] = static_cast<std::uint8_t>(Sdl::Pixels::Red(colour));
                p[1] = static_cast<std::uint8_t>(Sdl::Pixels::Green(colour));
                p[2] = static_cast<std::uint8_t>(Sdl::Pixels::Blue(colour));
                p[3] = 255;
            }
        }
        return picture;
    }

    static void BuildLane(Scene& scene) {
        // Camera::Main, which Seen and PixelsOf rely on, needs the camera's object to carry this
        // name.
        auto camera = scene.CreateObject(std::string(Camera::kMainCameraName));
        camera->GetTransform().SetPosition({0, 20, -18});
        camera->GetTransform().SetRotation(Quaternion::Euler(25, 0, 0));
        camera->AddComponent<Camera>();

        auto lane = scene.CreateObject("Lane");
        // The sprite is 210 long and centred on z 85, so it reaches from 85 − 105 = −20 to 85 +
        // 105 = 190, with its halves meeting at 85.
        lane->GetTransform().SetPosition({0, 0, 85});
        // A quarter turn about x lays the picture's height along z. Flat facing keeps the sprite
        // in that plane, where the barrels turn to the camera.
        lane->GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
        AddSprite(*lane, TwoHalves(), {32, 210})->facing = SpriteRenderer::Facing::Flat;
    }

    // Gives back the object, so that a test can scale it, hang a label on it or add components.
    static std::shared_ptr<GameObject> AddBarrel(Scene& scene, Vector3 position, Pixel colour = kBarrel) {
        auto barrel = scene.CreateObject("Barrel");
        barrel->GetTransform().SetPosition(position);
        AddSprite(*barrel, Solid(colour), {kBarrelSize, kBarrelSize});
        return barrel;
    }

    // Where the main camera shows a world point, in picture pixels (y down).
    static UI::Point Seen(Vector3 world) {
        const Vector3 screen = Camera::Main()->WorldToScreenPoint(world);
        // The camera counts y from the bottom and pictures count it from the top: at a height of
        // 1920, y 1700 becomes 220.
        return {screen.x, Device::kDefaultScreenHeight - screen.y};
    }
    // The frame pixels of `size` world units at the depth of `world`.
    static float PixelsOf(float size, Vector3 world) {
        const float depth = Camera::Main()->WorldToScreenPoint(world).z;
        // The camera sees 30 degrees to each side of its axis vertically, so half the screen's
        // height, 960 pixels, covers depth × tan 30° world units. A barrel of 4 units at depth 40
        // is 4 × 960 / 0.577 / 40, about 166 pixels.
        return size * Device::kDefaultScreenHeight / 2 / std::tan(30 * std::numbers::pi_v<float> / 180) / depth;
    }
    // How many pixels of `colour` run through `centre` along its row.
    static float WidthOf(const Picture& picture, UI::Point centre, Pixel colour) {
        // Counts matching pixels along the entire row, whatever the centre's x, so nothing else of
        // that colour may cross the row.
        const auto y = static_cast<int>(centre.y);
        int width = 0;
        for (int x = 0; x < picture.width; ++x) {
            width += Near(At(picture, x, y), colour) ? 1 : 0;
        }
        return static_cast<float>(width);
    }
    static Rect Around(UI::Point centre, float width, float height) {
        return {centre.x - width / 2, centre.y - height / 2, width, height};
    }

    std::shared_ptr<GameObject> Find(const std::string& name) { return scenes.CurrentScene().Find(name); }
};

TEST_F(ScenePainterTest, BillboardsAndTheirLabelsLandWhereTheCameraProjectsThem) {
    Load([](Scene& scene) {
        BuildLane(scene);
        auto barrel = AddBarrel(scene, {-5, 2, 30});
        auto health = scene.CreateObject("Health", barrel.get());
        // Relative to the barrel at (-5, 2, 30), which puts the label at (-5, 6, 30) in the world,
        // the point looked at below.
        health->GetTransform().SetLocalPosition({0, 4, 0});
        auto label = health->AddComponent<TextLabel>();
        label->text = "88";
        label->size = 2;
    });
    const Picture picture = renderer.Screenshot();
    const Vector3 barrel{-5, 2, 30};
    // The barrel lies about 51 units deep, which makes its side about 130 pixels.
    const float side = PixelsOf(kBarrelSize, barrel);

    // The area is 2 pixels smaller on each side than the barrel, to keep off its blended edges.
    EXPECT_GE(ShareOf(picture, Around(Seen(barrel), side - 4, side - 4), kBarrel), 1.0)
        << Keep(picture, "scene-billboard");
    EXPECT_NEAR(WidthOf(picture, Seen(barrel), kBarrel), side, 2);
    // The label's white text within its line's height of where its object is seen.
    const Vector3 label{-5, 6, 30};
    const float line = PixelsOf(2, label);
    // Glyphs fill only part of the area, which is two line heights wide and one high, so a small
    // share of white is enough.
    EXPECT_GT(ShareOf(picture, Around(Seen(label), 2 * line, line), kWhite), 0.05);
}

TEST_F(ScenePainterTest, NearerThingsCoverFartherOnesWhateverOrderTheyWereMadeIn) {
    Load([](Scene& scene) {
        BuildLane(scene);
        AddBarrel(scene, {0, 2, 20});
        // Made later but farther along the same line of sight, and bigger, so it shows around it.
        AddBarrel(scene, {0, 2, 40}, kOtherBarrel)->GetTransform().SetLocalScale({3, 3, 1});
    });
    const Picture picture = renderer.Screenshot();
    const Vector3 nearBarrel{0, 2, 20};
    const float side = PixelsOf(kBarrelSize, nearBarrel);

    EXPECT_GE(ShareOf(picture, Around(Seen(nearBarrel), side - 4, side - 4), kBarrel), 1.0)
        << Keep(picture, "scene-order");
    // Either barrel may show at the farther one's centre, but nothing else: the shares of the two
    // colours must add up to the whole area.
    EXPECT_GE(ShareOf(picture, Around(Seen({0, 2, 40}), 8, 8), kBarrel) +
                  ShareOf(picture, Around(Seen({0, 2, 40}), 8, 8), kOtherBarrel),
              1.0);
    // Scaled by 3, the farther barrel is 12 wide and reaches 6 units to each side. At 4 units to
    // the left it shows beside the nearer one.
    EXPECT_GE(ShareOf(picture, Around(Seen({-4, 2, 40}), 8, 8), kOtherBarrel), 1.0);
}

TEST_F(ScenePainterTest, TheLaneLiesFlatInPerspectiveWithItsPictureTopFarAway) {
    Load(BuildLane);
    const Picture picture = renderer.Screenshot();
    struct Case {
        const char* what;
        Vector3 world;
        Pixel colour;
    };
    // The lane's halves meet at z 85 and it ends at 190, with its sides at x −16 and 16. Each
    // point lies well clear of these lines, so a blended edge cannot decide a case.
    for (const Case& c :
         {Case{"far half", {0, 0, 150}, kFarLane}, Case{"far half, near an edge", {14, 0, 150}, kFarLane},
          Case{"near half", {0, 0, 20}, kNearLane}, Case{"past the far end", {0, 0, 260}, kSky},
          Case{"beside it", {-20, 0, 120}, kSky}}) {
        const UI::Point seen = Seen(c.world);
        EXPECT_TRUE(Near(At(picture, static_cast<int>(seen.x), static_cast<int>(seen.y)), c.colour, 6))
            << c.what << " in " << Keep(picture, "scene-lane");
    }
}

// Drawn alike in frames in a row, the ground is kept and copied; once the camera moves it is
// drawn where the camera now sees it.
TEST_F(ScenePainterTest, TheKeptLaneFollowsTheCamera) {
    Load(BuildLane);
    // Several like frames in a row, so that the ground is already being reused when the camera
    // moves.
    for (int frame = 0; frame < 3; ++frame) {
        renderer.Screenshot();
        loop().RunFrame();
    }
    const Vector3 edge{14, 0, 150};
    // Taken before the move, because Seen asks the camera where it is now.
    const UI::Point before = Seen(edge);
    ASSERT_TRUE(Near(At(renderer.Screenshot(), static_cast<int>(before.x), static_cast<int>(before.y)), kFarLane, 6));

    // Only the position changes, so each pixel now sees the ground 20 units further right. The
    // spot that showed x 14 shows x 34, past the lane's edge at 16.
    Find(std::string(Camera::kMainCameraName))->GetTransform().SetPosition({20, 20, -18});
    loop().RunFrame();
    const Picture moved = renderer.Screenshot();
    EXPECT_TRUE(Near(At(moved, static_cast<int>(before.x), static_cast<int>(before.y)), kSky, 6))
        << "past the lane's edge once the camera moved, in " << Keep(moved, "scene-lane-moved");
    // The same world point must still be lane, at its new place in the picture.
    const UI::Point after = Seen(edge);
    EXPECT_TRUE(Near(At(moved, static_cast<int>(after.x), static_cast<int>(after.y)), kFarLane, 6))
        << Keep(moved, "scene-lane-moved");
}

TEST_F(ScenePainterTest, CanvasObjectsStandInScreenPixelsWithYUpOverTheScene) {
    Load([](Scene& scene) {
        BuildLane(scene);
        auto canvas = scene.CreateObject("Canvas");
        auto coin = scene.CreateObject("FlyCoin", canvas.get());
        // Objects under the canvas are placed in screen pixels with y up, so (200, 1700) is (200,
        // 220) in the picture.
        coin->GetTransform().SetPosition({200, 1700, 0});
        // 120 × 40, turned a quarter about the screen's normal: it stands 40 wide and 120 high.
        coin->GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
        AddSprite(*coin, Solid(kCoin), {120, 40});
    });
    const Picture picture = renderer.Screenshot();

    // The turned coin covers x 180 to 220 and y 160 to 280; the area checked lies 4 pixels inside
    // that.
    EXPECT_GE(ShareOf(picture, {184, 164, 32, 112}, kCoin), 1.0) << Keep(picture, "scene-canvas");
    // Unturned, the coin would cover x 140 to 260 and so fill this patch on its left.
    EXPECT_EQ(ShareOf(picture, {140, 210, 40, 20}, kCoin), 0.0);
}

TEST_F(ScenePainterTest, EffectsShowOnlyWhilePlayingAndAPlayedStatePulses) {
    Load([](Scene& scene) {
        BuildLane(scene);
        auto barrel = AddBarrel(scene, {0, 2, 20});
        barrel->AddComponent<Animator>();
        auto smoke = scene.CreateObject("Smoke");
        smoke->GetTransform().SetPosition({-8, 3, 30});
        // One second long, so that the RunSeconds(1) below carries the effect past its end.
        smoke->AddComponent<ParticleEffect>()->duration = 1;
        AddSprite(*smoke, Solid(kWhite), {3, 3});
    });
    // The burst fills about its sprite's size.
    const Rect smokeArea = Around(Seen({-8, 3, 30}), PixelsOf(3, {-8, 3, 30}), PixelsOf(3, {-8, 3, 30}));
    const Vector3 barrel{0, 2, 20};
    const float side = PixelsOf(kBarrelSize, barrel);

    // An effect that has not been played must draw nothing, although its object already has a
    // sprite.
    EXPECT_EQ(ShareOf(renderer.Screenshot(), smokeArea, kWhite), 0.0);
    Find("Smoke")->GetComponent<ParticleEffect>()->Play();
    Find("Barrel")->GetComponent<Animator>()->Play("hit");
    // Lets the effect and the animator advance by a frame, so that the burst has spread and the
    // pulse has begun.
    loop().RunFrame();
    const Picture playing = renderer.Screenshot();
    EXPECT_GT(ShareOf(playing, smokeArea, kWhite), 0.1) << Keep(playing, "scene-effects");
    // During the pulse the barrel must be over a tenth wider than at rest.
    EXPECT_GT(WidthOf(playing, Seen(barrel), kBarrel), 1.1f * side);

    RunSeconds(1);
    const Picture later = renderer.Screenshot();
    EXPECT_EQ(ShareOf(later, smokeArea, kWhite), 0.0) << Keep(later, "scene-effects-over");
    // Once the state has run out, the barrel is back at its resting size, to within 2 pixels.
    EXPECT_NEAR(WidthOf(later, Seen(barrel), kBarrel), side, 2);
}

TEST_F(ScenePainterTest, ABurstScattersAsItsSeedSaysAndAnewWhenPlayedAgain) {
    Load([](Scene& scene) {
        BuildLane(scene);
        auto sparks = scene.CreateObject("Sparks");
        sparks->GetTransform().SetPosition({0, 3, 20});
        sparks->AddComponent<ParticleEffect>()->duration = 1;
        AddSprite(*sparks, Solid(kWhite), {3, 3});
    });
    auto sparks = Find("Sparks")->GetComponent<ParticleEffect>();
    // The picture is taken right after Play with no frame run between, so bursts are compared at
    // the same age and differ only by their random numbers.
    const auto burst = [&] {
        sparks->Play();
        return renderer.Screenshot().rgba;
    };
    // The first burst starts from seed 9 and the second goes on from where the first left the
    // generator. Seeding with 9 again must then repeat the first byte for byte, which holds only
    // if nothing else draws from Random in between.
    Random::Seed(9);
    const auto first = burst();
    const auto again = burst();
    Random::Seed(9);
    EXPECT_EQ(burst(), first) << "a run with the same seed draws the same sparks";
    EXPECT_NE(again, first) << "a burst played again scatters anew";
}

TEST_F(ScenePainterTest, ACharacterWhoseDeathIsSetLiesOnItsSideDarkened) {
    // The character is 2 wide and 6 high, and its sprite is centred on its object. Raising that
    // object by 3 puts its lower edge at the feet.
    constexpr Vector3 kFeet{0, 0, 10};
    constexpr Vector2 kTall{2, 6};
    Load([&](Scene& scene) {
        BuildLane(scene);
        auto player = scene.CreateObject("Player");
        player->GetTransform().SetPosition(kFeet);
        auto character = scene.CreateObject("Character", player.get());
        character->GetTransform().SetLocalPosition({0, kTall.y / 2, 0});
        character->AddComponent<Animator>();
        AddSprite(*character, Solid(kBarrel), kTall);
    });
    const UI::Point middle = Seen({kFeet.x, kTall.y / 2, kFeet.z});
    loop().RunFrame();
    const Picture standing = renderer.Screenshot();
    // The standing width in pixels is the measure for the fallen one, so no projected size is
    // needed here.
    const float upright = WidthOf(standing, middle, kBarrel);

    Find("Character")->GetComponent<Animator>()->SetBool(Animator::kDeathParameter, true);
    loop().RunFrame();
    const Picture fallen = renderer.Screenshot();
    // Lying down, the body is only 2 units thick near the ground, so its former middle, 3 units
    // up, no longer shows its colour.
    EXPECT_EQ(ShareOf(fallen, Around(middle, 4, 4), kBarrel), 0.0) << Keep(fallen, "scene-fallen");
    // The darker shade is 0.6 of the barrel colour: (40, 90, 220) becomes (24, 54, 132). On its
    // side the body is 6 units long instead of 2 wide, and more than twice the upright width is
    // asked for.
    EXPECT_GT(WidthOf(fallen, Seen(kFeet), Pack(24, 54, 132, 255)), 2 * upright)
        << "lying on its side along the ground, in a darker shade";
}

}  // namespace
}  // namespace Torvane::Testing
