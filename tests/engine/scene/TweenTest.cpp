/*
 * Runs tweens on real scene objects through the fixture's loop and compares positions, turns and
 * scales with figures worked out by hand. A tween takes its settings from calls chained on the one
 * that starts it, and nothing moves until the loop runs frames. Durations are thus met in whole
 * frames of 1/60 s, and the frame counts and midway values below rest on that step. Completion
 * callbacks capture the test's locals by reference, so those locals have to outlive the frames
 * that are run.
 */
#include "engine/scene/Random.h"
#include "engine/scene/Tween.h"
#include "tests/engine/scene/SceneFixture.h"

namespace Torvane::Engine {
namespace {

using Testing::NearVector;
using Testing::SameRotation;

class TweenTest : public Testing::SceneFixture {
protected:
    // Frames run until `done` holds, at most `limit`.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is looked at after a frame, never before the first, so the least answer is
        // 1. Running out of frames gives -1, which no expected count equals.
        for (int frames = 1; frames <= limit; ++frames) {
            loop().RunFrame();
            if (done()) {
                return frames;
            }
        }
        return -1;
    }
};

TEST_F(TweenTest, CompletesOnTheFrameWhoseTimeReachesTheDuration) {
    struct Case {
        double duration;
        int frames;
    };
    // 30 frames of 1/60 s add up to a hair under 0.5 s; that still counts as reached.
    for (const Case c : {Case{0.5, 30}, Case{0.51, 31}, Case{1.0 / 60, 1}, Case{0, 1}}) {
        auto coin = Make("FlyCoin");
        loop().RunFrame();
        bool completed = false;
        Vector3 atCompletion;
        // The callback notes the position itself, which shows that the target is already in place
        // when it runs.
        Tween::Move(coin->GetTransform(), {540, 1728, 0}, c.duration).OnComplete([&] {
            completed = true;
            atCompletion = coin->GetTransform().Position();
        });

        EXPECT_EQ(FramesUntil([&] { return completed; }), c.frames) << c.duration;
        EXPECT_EQ(atCompletion, Vector3(540, 1728, 0));
        GameObject::Destroy(*coin);
    }
}

TEST_F(TweenTest, EasesShapeTheWayThroughTheTime) {
    struct Case {
        Ease ease;
        int frames;
        float share;
    };
    // Shares come from the quadratic curves: InQuad at half time is 0.5² = 0.25 and OutQuad is 1 −
    // 0.5² = 0.75. InOutQuad is tried on both sides of its middle: 15 of 60 frames give 2 × 0.25²
    // = 0.125, and 45 give 1 − 2 × 0.25² = 0.875.
    const std::vector<Case> cases{{Ease::Linear, 30, 0.5f},
                                  {Ease::InQuad, 30, 0.25f},
                                  {Ease::OutQuad, 30, 0.75f},
                                  {Ease::InOutQuad, 15, 0.125f},
                                  {Ease::InOutQuad, 45, 0.875f}};
    for (const auto& c : cases) {
        auto coin = Make("FlyCoin");
        Tween::Move(coin->GetTransform(), {100, 0, 0}, 1).SetEase(c.ease);
        loop().RunFrames(c.frames);
        EXPECT_NEAR(coin->GetTransform().Position().x, 100 * c.share, 0.01f) << static_cast<int>(c.ease);
        GameObject::Destroy(*coin);
    }
}

TEST_F(TweenTest, LocalAndWorldTargetsAndRotationAndScale) {
    auto canvas = Make("Canvas");
    // The parent stands off the origin so that local and world targets differ: local 10 is world
    // 110, and world 0 is local −100.
    canvas->GetTransform().SetPosition({100, 0, 0});
    auto coin = Make("FlyCoin", canvas.get());
    coin->GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 120));

    Tween::LocalMove(coin->GetTransform(), {10, 0, 0}, 0.5);
    Tween::Rotate(coin->GetTransform(), Quaternion::Identity(), 0.5).SetEase(Ease::InQuad);
    Tween::Scale(coin->GetTransform(), {0.5f, 0.5f, 0.5f}, 0.5);
    // Halfway, the linear move and scale have done half their change, 0 to 5 and 1 to 0.75. The
    // InQuad turn has done a quarter of its 120 degrees, which leaves 90.
    RunSeconds(0.25);
    EXPECT_THAT(coin->GetTransform().LocalPosition(), NearVector(Vector3(5, 0, 0), 1e-3f));
    EXPECT_NEAR(coin->GetTransform().LocalScale().x, 0.75f, 1e-3f);
    EXPECT_THAT(coin->GetTransform().LocalRotation(), SameRotation(Quaternion::Euler(0, 0, 90)));
    RunSeconds(0.25);

    EXPECT_THAT(coin->GetTransform().Position(), NearVector(Vector3(110, 0, 0), 1e-3f));
    EXPECT_THAT(coin->GetTransform().Rotation(), SameRotation(Quaternion::Identity()));
    EXPECT_THAT(coin->GetTransform().LocalScale(), NearVector(Vector3(0.5f, 0.5f, 0.5f), 1e-6f));
    EXPECT_EQ(scenes().Tweens().RunningCount(), 0u);

    Tween::Move(coin->GetTransform(), {0, 0, 0}, 0.5);
    RunSeconds(0.5);
    EXPECT_THAT(coin->GetTransform().LocalPosition(), NearVector(Vector3(-100, 0, 0), 1e-3f));
}

TEST_F(TweenTest, AChainedFlightEndsWhenItsObjectIsRemoved) {
    // A fly coin: a burst, then a turn back, a shrink and a flight that removes the coin, cutting
    // the shrink short.
    auto coin = Make("FlyCoin");
    coin->GetTransform().SetPosition({540, 768, 0});
    coin->GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 45));
    // The handle lives outside the callback that fills it, so that it can be asked about after the
    // coin is gone.
    Tween shrink;
    bool shrinkCompleted = false;
    Tween::Move(coin->GetTransform(), {600, 960, 0}, 0.3).OnComplete([&] {
        Transform& transform = coin->GetTransform();
        Tween::Rotate(transform, Quaternion::Identity(), 0.5).SetEase(Ease::InQuad);
        // The inner callbacks run in later frames, when this one has returned, so they use only
        // the test's own locals.
        shrink = Tween::Scale(transform, {0.5f, 0.5f, 0.5f}, 1).SetEase(Ease::InQuad).OnComplete([&] {
            shrinkCompleted = true;
        });
        Tween::Move(transform, {540, 1728, 0}, 0.5).SetEase(Ease::InQuad).OnComplete([&] {
            GameObject::Destroy(*coin);
        });
    });

    RunSeconds(0.3);
    EXPECT_THAT(coin->GetTransform().Position(), NearVector(Vector3(600, 960, 0), 1e-3f));
    RunSeconds(0.5);
    ASSERT_TRUE(coin->IsDestroyed());
    EXPECT_THAT(coin->GetTransform().Position(), NearVector(Vector3(540, 1728, 0), 1e-3f));
    // The flight ends halfway through the one-second shrink, where InQuad has done 0.25 of the
    // change of 0.5: the scale stays at 0.875.
    EXPECT_NEAR(coin->GetTransform().LocalScale().x, 1 - 0.5f * 0.25f, 1e-3f);
    EXPECT_FALSE(shrink.IsActive());
    // The shrink had half a second left, so a second more would have completed it had it still
    // been running.
    RunSeconds(1);
    EXPECT_FALSE(shrinkCompleted);
    EXPECT_EQ(scenes().Tweens().RunningCount(), 0u);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompleting) {
    auto coin = Make("FlyCoin");
    bool completed = false;
    Tween tween = Tween::Move(coin->GetTransform(), {100, 0, 0}, 1).OnComplete([&] { completed = true; });
    RunSeconds(0.5);
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    RunSeconds(1);

    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_NEAR(coin->GetTransform().Position().x, 50, 0.01f);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, GameTimeTweensPauseWithTheGameAndRealTimeOnesDoNot) {
    auto paused = Make("Barrel");
    auto menu = Make("PauseMenu");
    Tween::Move(paused->GetTransform(), {10, 0, 0}, 1);
    Tween::Move(menu->GetTransform(), {10, 0, 0}, 1).SetTimeKind(TimeKind::Real);
    RunSeconds(0.5);
    loop().GetTime().SetTimeScale(0);
    // With the time scale at 0 the game-time tween holds at 5, while the real-time one uses this
    // half second to finish.
    RunSeconds(0.5);

    EXPECT_NEAR(paused->GetTransform().Position().x, 5, 0.01f);
    EXPECT_NEAR(menu->GetTransform().Position().x, 10, 0.01f);
    loop().GetTime().SetTimeScale(1);
    RunSeconds(0.5);
    EXPECT_NEAR(paused->GetTransform().Position().x, 10, 0.01f);
}

TEST_F(TweenTest, ACameraShakeStaysWithinItsStrengthFadesAndReturnsToItsStart) {
    // A fixed seed makes the offsets, and so the thresholds below, the same on each run.
    Random::Seed(3);
    auto camera = Make("Main Camera");
    const Vector3 start{0, 40, -20};
    camera->GetTransform().SetPosition(start);
    bool completed = false;
    Tween::ShakePosition(camera->GetTransform(), 0.5, 1, 10, 90, true).OnComplete([&] { completed = true; });

    std::vector<float> distances;
    while (!completed) {
        loop().RunFrame();
        distances.push_back(Vector3::Distance(camera->GetTransform().Position(), start));
    }

    // The count has to be asserted before the ranges below, which step 15 and 8 places into the
    // list.
    ASSERT_EQ(distances.size(), 30u);
    EXPECT_EQ(camera->GetTransform().Position(), start);
    const float firstHalf = *std::max_element(distances.begin(), distances.begin() + 15);
    const float lastQuarter = *std::max_element(distances.end() - 8, distances.end());
    EXPECT_LE(*std::max_element(distances.begin(), distances.end()), 1.0f + 1e-4f);
    EXPECT_GT(firstHalf, 0.5f);
    EXPECT_LT(lastQuarter, firstHalf * 0.5f);
}

}  // namespace
}  // namespace Torvane::Engine
