#include "engine/core/Clock.h"
#include "engine/core/Loop.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TriggerVolume.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Torvane::Engine {
namespace {

// One physics step of the trigger broad phase over that many moving volumes, spread at the same
// density whatever their number (a lane crowded like a busy game), so the cost should grow
// linearly with the count.
void BM_TriggerStep(benchmark::State& state) {
    Loop loop(std::make_unique<VirtualClock>());
    SceneManager scenes;
    Scene& scene = scenes.CurrentScene();
    Random::Seed(1);
    const auto count = static_cast<int>(state.range(0));
    const float side = 4.0f * std::sqrt(static_cast<float>(count));
    struct Mover {
        Transform* transform;
        Vector3 velocity;
    };
    std::vector<std::shared_ptr<GameObject>> objects;
    std::vector<Mover> movers;
    for (int i = 0; i < count; ++i) {
        auto object = scene.CreateObject(i % 4 == 0 ? "Barrel" : "Bullet");
        object->GetTransform().SetPosition({Random::Range(0.0f, side), 0, Random::Range(0.0f, side)});
        if (i % 4 == 0) {
            object->AddComponent<TriggerVolume>(Vector3{1.0f, 1.0f, 1.0f});
        } else {
            object->AddComponent<TriggerVolume>(0.3f);
        }
        movers.push_back({&object->GetTransform(), {Random::Range(-0.4f, 0.4f), 0, Random::Range(-2.0f, 2.0f)}});
        objects.push_back(std::move(object));
    }
    loop.RunFrame();  // the volumes join on their Start

    for (auto _ : state) {
        for (auto& mover : movers) {
            Vector3 position = mover.transform->Position() + mover.velocity;
            if (position.x < 0 || position.x > side) {
                mover.velocity.x = -mover.velocity.x;
            }
            if (position.z < 0 || position.z > side) {
                mover.velocity.z = -mover.velocity.z;
            }
            mover.transform->SetPosition(position);
        }
        scene.Triggers().Step();
    }
    state.counters["overlaps"] = static_cast<double>(scene.Triggers().OverlapCount());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TriggerStep)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Torvane::Engine
