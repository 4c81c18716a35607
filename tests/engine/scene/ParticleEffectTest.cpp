#include "engine/scene/ParticleEffect.h"
#include "tests/engine/scene/SceneFixture.h"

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

}  // namespace
}  // namespace Torvane::Engine
