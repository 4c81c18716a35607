/*
 * Checks the player's movement, its firing and the flight of its bullets by running the game scene
 * frame by frame. Touches are computed back from the camera so that they aim at a chosen world
 * position, shots are recognised by their sound, and bullets are found by tag. The last test
 * brings these together with a barrel, sweeping it sideways past the player.
 */
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "src/game/Bullet.h"
#include "src/game/scene/GameScene.h"
#include "src/game/scene/GameTemplates.h"
#include "tests/client/game/GameTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Torvane::Game {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using Testing::GameTest;

class PlayerTest : public GameTest {
protected:
    // The screen point a finger touches to aim the player at world x `x`.
    Engine::Vector2 FingerAt(float x) {
        // Takes the world point under the middle of the screen, at a depth equal to the camera's
        // height, replaces its x and projects it back. The result holds for the camera's present
        // position, so it must be computed anew once the camera has moved.
        const auto camera = Engine::Camera::Main();
        const float depth = camera->GetTransform().Position().y;
        const Engine::Vector2 middle{540, 960};
        const Engine::Vector3 aim = camera->ScreenToWorldPoint(middle.x, middle.y, depth);
        const Engine::Vector3 screen = camera->WorldToScreenPoint({x, aim.y, aim.z});
        return {screen.x, screen.y};
    }

    float PlayerX() { return player().GetTransform().Position().x; }

    // Frames in which the player fired, counted from its first shot, over `frames` frames.
    std::vector<std::int64_t> ShotFrames(int frames) {
        std::vector<std::int64_t> shotFrames;
        for (int i = 0; i < frames; ++i) {
            // A rise in the sound count marks the frame; two shots in one frame would give one
            // entry.
            const int before = OneShots("shot");
            loop().RunFrame();
            if (OneShots("shot") > before) {
                shotFrames.push_back(Frame());
            }
        }
        // Makes the frames relative, so that 12, 27, 42 become 0, 15, 30. Without a shot there is
        // nothing to shift and the list stays empty.
        const std::int64_t first = shotFrames.empty() ? 0 : shotFrames.front();
        for (auto& frame : shotFrames) {
            frame -= first;
        }
        return shotFrames;
    }

    // The bullets in flight, newest (nearest the player) first.
    std::vector<std::shared_ptr<Bullet>> BulletsInFlight() {
        std::vector<std::shared_ptr<Bullet>> bullets;
        for (const auto& object : scene().FindObjectsWithTag(Bullet::kTag)) {
            bullets.push_back(object->GetComponent<Bullet>());
        }
        // Bullets fly toward larger z, so the smallest z belongs to the latest shot. Callers using
        // front() need at least one bullet in flight.
        std::sort(bullets.begin(), bullets.end(), [](const auto& a, const auto& b) {
            return a->GetTransform().Position().z < b->GetTransform().Position().z;
        });
        return bullets;
    }

    static constexpr float kStep = 20.0f / 60;  // the player's default speed for one frame
};

TEST_F(PlayerTest, AFingerMovesThePlayerOutsideTheDeadZoneAndTheCameraFollowsSideways) {
    StartGame();
    struct Case {
        float offset;
        float moved;
    };
    // The offsets lie on both sides of the dead zone's edge. A finger 0.6 away moves the player by
    // one frame's step, about 0.333, and not the whole way.
    for (const Case c : {Case{0.4f, 0}, Case{-0.4f, 0}, Case{0.6f, kStep}, Case{-0.6f, -kStep}}) {
        const float from = PlayerX();
        Engine::Input::Current().PressTouch(1, FingerAt(from + c.offset));
        loop().RunFrame();
        EXPECT_NEAR(PlayerX() - from, c.moved, 1e-4f) << "finger " << c.offset << " beside the player";
        Engine::Input::Current().ReleaseTouch(1, FingerAt(from + c.offset));
        // Gives the camera time to settle over the player, which the next finger position and the
        // camera check after the loop build on.
        loop().RunFrames(30);
    }
    const auto camera = Engine::Camera::Main();
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().x, PlayerX());
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, 20);
}

TEST_F(PlayerTest, AFingerHeldPastABoundMakesThePlayerStepOutAndBackThenRestAtTheBound) {
    StartGame();
    // The camera follows the player, so the screen's right edge always lies to its right.
    Engine::Input::Current().PressTouch(1, {1079, 960});
    // The way to the bound takes 0.6 seconds, so the player is already stepping out and back when
    // sampling begins.
    RunSeconds(1);  // 12 units at 20 a second
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        loop().RunFrame();
        xs.push_back(PlayerX());
    }
    // Which of the two positions comes first depends on how many frames have passed, so both
    // phases are accepted: 12 then about 12.333, or the reverse.
    EXPECT_THAT(xs, ::testing::AnyOf(ElementsAre(FloatNear(12, 1e-4f), FloatNear(12 + kStep, 1e-4f),
                                                 FloatNear(12, 1e-4f), FloatNear(12 + kStep, 1e-4f)),
                                     ElementsAre(FloatNear(12 + kStep, 1e-4f), FloatNear(12, 1e-4f),
                                                 FloatNear(12 + kStep, 1e-4f), FloatNear(12, 1e-4f))));

    Engine::Input::Current().ReleaseTouch(1, {1079, 960});
    loop().RunFrames(5);
    EXPECT_FLOAT_EQ(PlayerX(), 12);
    // A longer wait shows that the player stays at the bound and does not resume stepping.
    loop().RunFrames(30);
    EXPECT_FLOAT_EQ(PlayerX(), 12);
}

TEST_F(PlayerTest, FiresAtOnceThenEveryIntervalAndOnlyOnceAtRateZero) {
    struct Case {
        int rate;
        std::vector<std::int64_t> shots;
    };
    // At 60 frames a second, rate 4 means a shot every 15 frames. The window of 60 frames ends
    // before a fifth shot, due 60 frames after the first.
    for (const Case& c : {Case{4, {0, 15, 30, 45}}, Case{0, {0}}}) {
        SCOPED_TRACE("rate " + std::to_string(c.rate));
        UsePlayer({.rate = c.rate});
        // Loads the scene directly, because the start-up frames StartGame runs would pass before
        // ShotFrames begins to count.
        scenes.LoadScene(GameScene::kName);
        EXPECT_EQ(ShotFrames(60), c.shots);
    }
}

TEST_F(PlayerTest, EachShotTakesTheGunsDamageAndChestAtTheMomentItIsFired) {
    StartGame();
    ClearLane();
    // Fifteen frames are one firing interval at rate 4, so a new bullet is in flight after the
    // clearing.
    loop().RunFrames(15);
    ASSERT_FALSE(BulletsInFlight().empty());
    EXPECT_EQ(BulletsInFlight().front()->damage, 1);
    EXPECT_FALSE(BulletsInFlight().front()->canPenetrate);

    // The record changes without a reload. Bullets already in flight keep their values, so the
    // checks look at the newest one.
    UsePlayer({.rate = 4, .damage = 7, .isChest = true});
    loop().RunFrames(15);
    EXPECT_EQ(BulletsInFlight().front()->damage, 7);
    EXPECT_TRUE(BulletsInFlight().front()->canPenetrate);
}

TEST_F(PlayerTest, ABulletFliesAlongItsForwardAxisAndLeavesBeyondItsDistance) {
    StartGame();
    // Turned 5 degrees about the vertical axis, the bullet should cover kSpeed times sin 5° (about
    // 0.087) in x and kSpeed times cos 5° (about 0.996) in z during one second.
    const auto bullet =
        scenes.Instantiate(GameTemplates::BulletTemplate(3), {0, 5, 5}, Engine::Quaternion::Euler(0, 5, 0));
    RunSeconds(1);
    const float flown = Bullet::kSpeed;  // it starts, and moves, in the next frame
    const float radians = 5 * std::numbers::pi_v<float> / 180;
    EXPECT_NEAR(bullet->GetTransform().Position().x, flown * std::sin(radians), 0.01f);
    EXPECT_NEAR(bullet->GetTransform().Position().z, 5 + flown * std::cos(radians), 0.01f);
    EXPECT_FALSE(bullet->IsDestroyed());
    // The bullet must still exist after 1 second and be gone after 1.8, which places its range
    // between 1 and 1.8 times kSpeed.
    RunSeconds(0.8);
    EXPECT_TRUE(bullet->IsDestroyed());
}

// A barrel that reaches the gunner passes over the line the gun fires along, so the shots from
// where the gunner stands meet it: no barrel ends the game out of the gun's reach. The offsets
// run from straight ahead to past where a barrel brushes the gunner.
TEST_F(PlayerTest, EveryBarrelThatEndsTheGameCanBeShotFromWhereTheGunnerStands) {
    UseGameParam(OnlyTheFirstBarrel());
    // Enough health to outlast the shots, so a hit shows as lost health and the barrel still
    // travels on to the player.
    constexpr std::int32_t kUnbreakable = 1'000'000;
    int deadly = 0;
    // Counting in whole tenths gives exactly 36 offsets, 0 to 3.5, without adding up rounding
    // errors.
    for (int tenths = 0; tenths <= 35; tenths += 1) {
        const float offset = static_cast<float>(tenths) / 10;
        // Each offset needs a new game, since the previous one may have ended with the player
        // dead. ClearLane then removes the one barrel the parameters allow, leaving the placed
        // barrel alone.
        StartGame();
        ClearLane();
        const auto barrel = PlaceBarrel(CoinReward(1), 40, kUnbreakable, PlayerX() + offset);
        // A run ends when the player dies or the barrel has passed out of view; if neither happens
        // within 30 seconds, the test fails.
        ASSERT_TRUE(loop().RunUntil(
            [&] { return player().IsDead() || barrel->GetTransform().Position().z < -GameController::kOutOfCameraZ; },
            30));
        const bool shot = barrel->Health() < kUnbreakable;
        if (player().IsDead()) {
            ++deadly;
            EXPECT_TRUE(shot) << "a barrel " << offset << " to the side ended the game out of the gun's reach";
        }
    }
    // The check for a hit applies to deadly offsets alone, so it would pass without any deaths;
    // this lower bound rules that out. The upper bound requires at least one of the 36 offsets to
    // miss the player.
    EXPECT_GT(deadly, 20);
    EXPECT_LT(deadly, 36) << "a barrel far enough to the side passes by";
}

}  // namespace
}  // namespace Torvane::Game
