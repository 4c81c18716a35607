#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Random.h"
#include "tests/engine/scene/SceneFixture.h"

#include <vector>

namespace Torvane::Engine {
namespace {

class ParticleEffectTest : public Testing::SceneFixture {};

TEST_F(ParticleEffectTest, PlaysForItsDurationOfGameTime) {
    auto smoke = Make("Smoke")->AddComponent<ParticleEffect>();
    smoke->duration = 0.5;
    EXPECT_FALSE(smoke->IsPlaying());
    smoke->Play();
    RunSeconds(0.25);
    loop().GetTime().SetTimeScale(0);
    RunSeconds(1);
    EXPECT_TRUE(smoke->IsPlaying());

    loop().GetTime().SetTimeScale(1);
    RunSeconds(0.25);
    EXPECT_FALSE(smoke->IsPlaying());
    smoke->Play();
    EXPECT_TRUE(smoke->IsPlaying());
    smoke->Stop();
    EXPECT_FALSE(smoke->IsPlaying());
}

// A play's scatter comes from the effects' own stream: a seed replays it, a play again differs,
// and the gameplay's draws come out the same whether effects played or not.
TEST_F(ParticleEffectTest, EachPlayTakesAScatterFromTheEffectsStreamAlone) {
    auto sparks = Make("Sparks")->AddComponent<ParticleEffect>();
    const auto gameplayDraws = [] { return std::vector<float>{Random::Value(), Random::Range(0.0f, 9.0f)}; };
    Random::Seed(5);
    const auto undisturbed = gameplayDraws();

    Random::Seed(5);
    sparks->Play();
    const std::uint64_t first = sparks->ScatterSeed();
    sparks->Play();
    EXPECT_NE(sparks->ScatterSeed(), first);
    EXPECT_EQ(gameplayDraws(), undisturbed);

    Random::Seed(5);
    sparks->Play();
    EXPECT_EQ(sparks->ScatterSeed(), first);
}

}  // namespace
}  // namespace Torvane::Engine
