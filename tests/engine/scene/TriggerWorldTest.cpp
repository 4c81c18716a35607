#include "engine/scene/Random.h"
#include "engine/scene/TriggerVolume.h"
#include "engine/scene/TriggerWorld.h"
#include "tests/engine/scene/SceneFixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Torvane::Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::Probe;

// Whether two volumes overlap, worked out from their shapes alone.
bool VolumesTouch(const TriggerVolume& a, const TriggerVolume& b) {
    const bool aSphere = a.shape == TriggerVolume::Shape::Sphere;
    const bool bSphere = b.shape == TriggerVolume::Shape::Sphere;
    const TriggerVolume::Bounds first = a.WorldBounds();
    const TriggerVolume::Bounds second = b.WorldBounds();
    if (aSphere && bSphere) {
        const float reach = first.halfExtents.x + second.halfExtents.x;
        return (first.center - second.center).SqrMagnitude() <= reach * reach;
    }
    if (aSphere != bSphere) {
        const TriggerVolume::Bounds& ball = aSphere ? first : second;
        const TriggerVolume::Bounds& box = aSphere ? second : first;
        const Vector3 closest =
            Vector3::Min(Vector3::Max(ball.center, box.center - box.halfExtents), box.center + box.halfExtents);
        return (closest - ball.center).SqrMagnitude() <= ball.halfExtents.x * ball.halfExtents.x;
    }
    const Vector3 gap = Vector3::Abs(first.center - second.center) - first.halfExtents - second.halfExtents;
    return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

// Writes each contact its object hears as "receiver<-other" into a shared list.
class TriggerContactLog : public Component {
public:
    explicit TriggerContactLog(std::vector<std::string>& log) : _log(log) {}

protected:
    void OnTriggerEnter(GameObject& other) override { _log.push_back(GetGameObject().Name() + "<-" + other.Name()); }

private:
    std::vector<std::string>& _log;
};

class TriggerWorldTest : public Testing::SceneFixture {
protected:
    struct Body {
        std::shared_ptr<GameObject> object;
        std::shared_ptr<Probe> probe;
        std::shared_ptr<TriggerVolume> volume;
    };

    Body Sphere(std::string name, Vector3 position, float radius, GameObject* parent = nullptr) {
        auto object = Make(std::move(name), parent);
        object->GetTransform().SetPosition(position);
        auto volume = object->AddComponent<TriggerVolume>(radius);
        return {object, object->AddComponent<Probe>(journal, object->Name()), volume};
    }
    Body Box(std::string name, Vector3 position, Vector3 halfExtents) {
        auto object = Make(std::move(name));
        object->GetTransform().SetPosition(position);
        auto volume = object->AddComponent<TriggerVolume>(halfExtents);
        return {object, object->AddComponent<Probe>(journal, object->Name()), volume};
    }
    // Frames until the next physics step has run.
    void Step() { RunSeconds(2.0 / 60); }
};

TEST_F(TriggerWorldTest, TwoOverlappingVolumesRaiseOneContactNotOnePerStep) {
    auto player = Sphere("Player", {0, 0, 0}, 1);
    auto barrel = Sphere("Barrel", {1.5f, 0, 0}, 1);
    RunSeconds(1);

    EXPECT_THAT(player.probe->touched, ElementsAre("Barrel"));
    EXPECT_THAT(barrel.probe->touched, ElementsAre("Player"));
    EXPECT_EQ(scene().Triggers().OverlapCount(), 1u);

    // Apart for a step, then together again: a new contact.
    barrel.object->GetTransform().SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(scene().Triggers().OverlapCount(), 0u);
    barrel.object->GetTransform().SetPosition({0, 1.9f, 0});
    RunSeconds(1);
    EXPECT_THAT(player.probe->touched, ElementsAre("Barrel", "Barrel"));
}

TEST_F(TriggerWorldTest, ShapesOverlapExactlyWithOffsetAndScale) {
    struct Case {
        const char* what;
        bool firstSphere;
        Vector3 firstPosition;
        bool secondSphere;
        Vector3 secondPosition;
        bool touches;
    };
    // First volumes: sphere radius 1 or box half extents (1, 1, 1); second the same.
    const std::vector<Case> cases{
        {"spheres just apart", true, {0, 0, 0}, true, {2.01f, 0, 0}, false},
        {"spheres just touching", true, {0, 0, 0}, true, {1.99f, 0, 0}, true},
        {"boxes overlapping on every axis", false, {0, 0, 0}, false, {1.9f, 1.9f, -1.9f}, true},
        {"boxes apart on one axis only", false, {0, 0, 0}, false, {1.9f, 2.1f, 0}, false},
        {"sphere beside a box face", true, {0, 0, 0}, false, {1.95f, 0, 0}, true},
        // The bounds overlap but the ball misses the box's corner.
        {"sphere off a box corner", true, {0, 0, 0}, false, {1.8f, 1.8f, 1.8f}, false},
    };
    for (const auto& c : cases) {
        auto make = [&](const char* name, bool sphere, Vector3 position) {
            return sphere ? Sphere(name, position, 1) : Box(name, position, {1, 1, 1});
        };
        auto first = make("First", c.firstSphere, c.firstPosition);
        auto second = make("Second", c.secondSphere, c.secondPosition);
        Step();
        EXPECT_EQ(!first.probe->touched.empty(), c.touches) << c.what;
        GameObject::Destroy(*first.object);
        GameObject::Destroy(*second.object);
    }

    // The centre sits at the offset in the object's space, and the size follows its scale.
    auto scaled = Box("Scaled", {0, 0, 0}, {1, 1, 1});
    scaled.volume->offset = {0, 0, 2};
    scaled.object->GetTransform().SetLocalScale({1, 1, 3});  // spans z 3 to 9
    auto near = Sphere("Near", {0, 0, 1}, 0.5f);
    auto far = Sphere("Far", {0, 0, 8.9f}, 0.5f);
    Step();
    EXPECT_THAT(scaled.probe->touched, ElementsAre("Far"));
}

TEST_F(TriggerWorldTest, ObjectsNeverTouchThemselvesOrTheirOwnFamily) {
    auto player = Sphere("Player", {0, 0, 0}, 1);
    player.object->AddComponent<TriggerVolume>(2.0f);
    auto gun = Sphere("Gun", {0, 0, 0}, 1, player.object.get());
    auto muzzle = Sphere("Muzzle", {0, 0, 0}, 1, gun.object.get());
    RunSeconds(0.5);

    EXPECT_THAT(player.probe->touched, IsEmpty());
    EXPECT_THAT(muzzle.probe->touched, IsEmpty());
    EXPECT_EQ(scene().Triggers().OverlapCount(), 0u);
}

TEST_F(TriggerWorldTest, ADisabledOrRemovedVolumeLeavesTheOverlapSet) {
    auto player = Sphere("Player", {0, 0, 0}, 1);
    auto barrel = Sphere("Barrel", {1, 0, 0}, 1);
    Step();
    barrel.volume->SetEnabled(false);
    Step();
    EXPECT_EQ(scene().Triggers().OverlapCount(), 0u);
    barrel.volume->SetEnabled(true);
    Step();
    EXPECT_THAT(player.probe->touched, ElementsAre("Barrel", "Barrel"));

    barrel.object->SetActive(false);
    Step();
    barrel.object->SetActive(true);
    Step();
    barrel.object->RemoveComponent(*barrel.volume);
    RunSeconds(0.5);
    EXPECT_THAT(player.probe->touched, ElementsAre("Barrel", "Barrel", "Barrel"));
    EXPECT_EQ(scene().Triggers().VolumeCount(), 1u);
}

TEST_F(TriggerWorldTest, AContactReachesTheSideThatHearsItWhenTheOtherHearsNothing) {
    auto player = Sphere("Player", {0, 0, 0}, 1);
    auto crate = Make("Crate");
    crate->GetTransform().SetPosition({1.5f, 0, 0});
    crate->AddComponent<TriggerVolume>(1.0f);
    // Two that hear nothing still make a pair of the overlap set.
    auto rock = Make("Rock");
    rock->GetTransform().SetPosition({20, 0, 0});
    rock->AddComponent<TriggerVolume>(1.0f);
    auto stone = Make("Stone");
    stone->GetTransform().SetPosition({21, 0, 0});
    stone->AddComponent<TriggerVolume>(1.0f);
    RunSeconds(0.5);

    EXPECT_THAT(player.probe->touched, ElementsAre("Crate"));
    EXPECT_EQ(scene().Triggers().OverlapCount(), 2u);
}

// Removes its own object on the first contact, as a bullet does on a hit.
class Bullet : public Component {
protected:
    void OnTriggerEnter(GameObject&) override { GameObject::Destroy(GetGameObject()); }
};

TEST_F(TriggerWorldTest, AVolumeThatRemovesItselfOnContactStillReachesWhatItTouched) {
    auto bullet = Sphere("Bullet", {0, 0, 0}, 0.2f);
    bullet.object->AddComponent<Bullet>();
    auto first = Sphere("First", {0.5f, 0, 0}, 0.4f);
    auto second = Sphere("Second", {-0.5f, 0, 0}, 0.4f);
    Step();

    // The bullet's pair with the first barrel comes first; its pair with the second is dropped.
    EXPECT_THAT(first.probe->touched, ElementsAre("Bullet"));
    EXPECT_THAT(second.probe->touched, IsEmpty());
    EXPECT_TRUE(bullet.object->IsDestroyed());
    EXPECT_EQ(scene().Triggers().VolumeCount(), 2u);
}

TEST_F(TriggerWorldTest, GridFindsTheSamePairsAsTestingEveryPair) {
    // A flat crowd lying across each axis in turn (a lane, a wall, a canvas), and one spread
    // through space; each with a volume far longer than a cell and a few far beyond the crowd.
    const std::vector<Vector3> spreads{{20, 2, 20}, {2, 20, 20}, {20, 20, 2}, {12, 12, 12}};
    Random::Seed(7);
    for (const Vector3 spread : spreads) {
        std::vector<Body> bodies;
        for (int i = 0; i < 300; ++i) {
            const Vector3 position{Random::Range(-spread.x, spread.x), Random::Range(-spread.y, spread.y),
                                   Random::Range(-spread.z, spread.z)};
            const float size = Random::Range(0.1f, 2.0f);
            bodies.push_back(i % 2 == 0 ? Sphere("S", position, size) : Box("B", position, {size, size * 0.5f, size}));
        }
        bodies.push_back(Box("Wall", {0, 0, 0}, {80, 80, 0.5f}));
        // Strays far out on either side, where the grid no longer reaches.
        bodies.push_back(Sphere("Stray", {-4000, -4000, -4000}, 1));
        bodies.push_back(Sphere("Stray", {-4001, -4000, -4000}, 1));
        bodies.push_back(Sphere("Stray", {4000, 4000, 4000}, 1));
        bodies.push_back(Box("Stray", {4000, 4001, 4000}, {1, 1, 1}));
        Step();

        std::size_t expected = 0;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            for (std::size_t j = i + 1; j < bodies.size(); ++j) {
                expected += VolumesTouch(*bodies[i].volume, *bodies[j].volume) ? 1 : 0;
            }
        }
        std::size_t contacts = 0;
        for (const auto& body : bodies) {
            contacts += body.probe->touched.size();
            GameObject::Destroy(*body.object);
        }
        EXPECT_GT(expected, 100u);
        EXPECT_EQ(scene().Triggers().OverlapCount(), expected) << spread.x << " " << spread.y << " " << spread.z;
        EXPECT_EQ(contacts, 2 * expected);
    }
}

TEST_F(TriggerWorldTest, ContactsComeInTheOrderTheVolumesJoinedThroughRemovalsAndNewcomers) {
    // Each pair that begins to touch is heard by the earlier volume first, then the later one,
    // pairs in the order of their earlier volume, then of their later one.
    std::vector<std::string> log;
    std::vector<std::shared_ptr<GameObject>> bodies;  // in the order they join
    Random::Seed(11);
    auto scatter = [](GameObject& object) {
        object.GetTransform().SetPosition({Random::Range(-12.0f, 12.0f), 0, Random::Range(-12.0f, 12.0f)});
    };
    auto add = [&](int count) {
        for (int i = 0; i < count; ++i) {
            auto object = Make("V" + std::to_string(bodies.size()));
            scatter(*object);
            if (i % 3 == 0) {
                object->AddComponent<TriggerVolume>(Vector3{1.0f, 0.5f, 0.6f});
            } else {
                object->AddComponent<TriggerVolume>(Random::Range(0.2f, 1.2f));
            }
            object->AddComponent<TriggerContactLog>(log);
            bodies.push_back(std::move(object));
        }
    };
    auto touching = [&] {
        std::vector<std::pair<std::size_t, std::size_t>> pairs;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            for (std::size_t j = i + 1; j < bodies.size(); ++j) {
                if (!bodies[i]->IsDestroyed() && !bodies[j]->IsDestroyed() &&
                    VolumesTouch(*bodies[i]->GetComponent<TriggerVolume>(),
                                 *bodies[j]->GetComponent<TriggerVolume>())) {
                    pairs.emplace_back(i, j);
                }
            }
        }
        return pairs;
    };
    add(200);
    Step();
    // Newcomers join far above the crowd, each on its own.
    const std::size_t firstNewcomer = bodies.size();
    add(100);
    for (std::size_t i = firstNewcomer; i < bodies.size(); ++i) {
        bodies[i]->GetTransform().SetPosition({10.0f * static_cast<float>(i), 1000, 0});
    }
    Step();
    const auto before = touching();

    // Gaps all through the crowd, and everyone moved, the newcomers into it.
    for (std::size_t i = 0; i < bodies.size(); i += 3) {
        GameObject::Destroy(*bodies[i]);
    }
    for (const auto& body : bodies) {
        if (!body->IsDestroyed()) {
            scatter(*body);
        }
    }
    log.clear();
    Step();

    std::vector<std::string> expected;
    for (const auto& [i, j] : touching()) {
        if (std::find(before.begin(), before.end(), std::pair{i, j}) == before.end()) {
            expected.push_back(bodies[i]->Name() + "<-" + bodies[j]->Name());
            expected.push_back(bodies[j]->Name() + "<-" + bodies[i]->Name());
        }
    }
    EXPECT_GT(expected.size(), 100u);
    EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace Torvane::Engine
