/*
 * Checks the scene's lookups by name, path and tag, which skip inactive and destroyed objects.
 * Each test builds a small tree with repeated names, so that a result also shows which of several
 * matches wins and where a path may begin. The tests run no frames, so a destroyed object has to
 * vanish from lookups at once.
 */
#include "engine/scene/Scene.h"
#include "tests/engine/scene/SceneFixture.h"

namespace Torvane::Engine {
namespace {

using ::testing::ElementsAre;

class SceneTest : public Testing::SceneFixture {};

TEST_F(SceneTest, FindsObjectsByNameOrPathAmongActiveOnes) {
    auto canvas = Make("Canvas");
    auto coin = Make("FlyCoin", canvas.get());
    auto looseCoin = Make("FlyCoin");
    auto panel = Make("Panel", canvas.get());
    auto nested = Make("Canvas", panel.get());
    auto hidden = Make("Hidden");
    hidden->SetActive(false);

    // A leading slash ties the path to a root object; without it the path may start at any depth.
    // Panel lies under Canvas, so "Panel/Canvas" finds nested while "/Panel/Canvas" finds nothing.
    const std::vector<std::pair<std::string, std::shared_ptr<GameObject>>> cases{
        {"FlyCoin", coin},        {"Canvas/FlyCoin", coin},   {"/Canvas", canvas},
        {"Panel/Canvas", nested}, {"/Panel/Canvas", nullptr}, {"Canvas/Panel/Canvas", nested},
        {"Hidden", nullptr},      {"Nobody", nullptr},        {"Canvas/Nobody", nullptr},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(scene().Find(path), expected) << path;
    }

    GameObject::Destroy(*coin);
    EXPECT_EQ(scene().Find("FlyCoin"), looseCoin);
    // The loose coin is no substitute here, as it has no Canvas above it.
    EXPECT_EQ(scene().Find("Canvas/FlyCoin"), nullptr);
}

TEST_F(SceneTest, FindsActiveObjectsByTag) {
    auto first = Make("Barrel");
    auto second = Make("Barrel");
    auto hidden = Make("Barrel");
    auto bullet = Make("Bullet");
    for (auto* object : {first.get(), second.get(), hidden.get()}) {
        object->SetTag("Barrel");
    }
    bullet->SetTag("Bullet");
    hidden->SetActive(false);

    EXPECT_THAT(scene().FindObjectsWithTag("Barrel"), ElementsAre(first, second));
    EXPECT_EQ(scene().FindWithTag("Bullet"), bullet);
    GameObject::Destroy(*first);
    EXPECT_THAT(scene().FindObjectsWithTag("Barrel"), ElementsAre(second));
    EXPECT_EQ(scene().FindWithTag("Player"), nullptr);
    // The list of roots, unlike the searches, keeps the inactive object.
    EXPECT_THAT(scene().RootObjects(), ElementsAre(second, hidden, bullet));
}

}  // namespace
}  // namespace Torvane::Engine
