/*
 * Checks the transform and quaternion arithmetic against results that can be worked out by hand.
 * World values are built by passing local ones through the parent's scale, rotation and position,
 * and setting a world value runs that path backwards. Comparisons allow a small tolerance, since
 * rotations go through floating-point trigonometry. Rotations are compared by the angle between
 * them, because different Euler angles can describe the same one.
 */
#include "engine/scene/Transform.h"
#include "tests/engine/scene/SceneFixture.h"

namespace Torvane::Engine {
namespace {

using Testing::NearVector;
using Testing::SameRotation;

class TransformTest : public Testing::SceneFixture {};

TEST_F(TransformTest, LocalAxesTurnWithTheObject) {
    auto object = Make("Turret");
    Transform& transform = object->GetTransform();

    transform.SetEulerAngles({0, 90, 0});
    // A quarter turn about up takes forward (0, 0, 1) to right (1, 0, 0), and right to back (0, 0,
    // -1).
    EXPECT_THAT(transform.Forward(), NearVector(Vector3::Right(), 1e-5f));
    EXPECT_THAT(transform.Right(), NearVector(Vector3::Back(), 1e-5f));
    EXPECT_THAT(transform.Up(), NearVector(Vector3::Up(), 1e-5f));

    // A bullet turned -5 degrees about the up axis flies to the left, +5 to the right.
    transform.SetEulerAngles({0, -5, 0});
    // The sine of 5 degrees is about 0.087, just past the limit of 0.08.
    EXPECT_LT(transform.Forward().x, -0.08f);
    transform.SetEulerAngles({0, 5, 0});
    EXPECT_GT(transform.Forward().x, 0.08f);
    EXPECT_THAT(transform.Left(), NearVector(-transform.Right(), 1e-6f));
}

TEST_F(TransformTest, WorldValuesComeThroughTheParents) {
    auto parent = Make("Canvas");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    auto child = Make("Coin", parent.get());
    child->GetTransform().SetLocalPosition({1, 0, 0});

    // Scale comes first, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns to
    // (0, 0, -2) and moves to (10, 0, -2).
    EXPECT_THAT(child->GetTransform().Position(), NearVector(Vector3(10, 0, -2), 1e-5f));
    EXPECT_THAT(child->GetTransform().LossyScale(), NearVector(Vector3(2, 2, 2), 1e-6f));

    child->GetTransform().SetPosition({10, 4, 0});
    // The way back: the offset from the parent is (0, 4, 0), the turn about y leaves it alone, and
    // halving gives (0, 2, 0).
    EXPECT_THAT(child->GetTransform().LocalPosition(), NearVector(Vector3(0, 2, 0), 1e-5f));

    // Moving under another parent keeps the place in the world unless told otherwise.
    auto other = Make("Other");
    other->GetTransform().SetPosition({0, 0, 5});
    child->SetParent(other.get());
    EXPECT_THAT(child->GetTransform().Position(), NearVector(Vector3(10, 4, 0), 1e-5f));
    // The new parent has scale 1, so the child takes over the factor of 2 to keep its size.
    EXPECT_THAT(child->GetTransform().LocalScale(), NearVector(Vector3(2, 2, 2), 1e-5f));
    child->SetParent(parent.get(), false);
    // With false the local values stay as they were under the other parent: (10, 4, 0) less (0, 0,
    // 5).
    EXPECT_THAT(child->GetTransform().LocalPosition(), NearVector(Vector3(10, 4, -5), 1e-5f));

    // The child is below this parent again, so the call would close a loop in the tree.
    EXPECT_THROW(parent->SetParent(child.get()), std::invalid_argument);
}

TEST_F(TransformTest, ADestroyedChildKeptPastItsParentStandsWhereItsOwnValuesPutIt) {
    auto parent = Make("Barrel");
    parent->GetTransform().SetPosition({10, 0, 0});
    auto child = Make("Label", parent.get());
    child->GetTransform().SetLocalPosition({1, 2, 3});
    // Watches the parent without keeping it alive, to prove below that it was really freed and not
    // just marked as destroyed.
    const std::weak_ptr<GameObject> gone = parent;
    GameObject::Destroy(*parent);
    parent.reset();
    // Gives the engine a few frames to let go of the destroyed parent.
    RunSeconds(0.1);
    ASSERT_TRUE(gone.expired());

    // With the parent gone its x of 10 no longer counts; otherwise this would be (11, 2, 3).
    EXPECT_THAT(child->GetTransform().Position(), NearVector(Vector3(1, 2, 3), 1e-6f));
    child->GetTransform().Translate({1, 0, 0});
    EXPECT_THAT(child->GetTransform().LocalPosition(), NearVector(Vector3(2, 2, 3), 1e-6f));
}

TEST_F(TransformTest, TranslateAndRotateOnOwnOrWorldAxes) {
    auto object = Make("Player");
    Transform& transform = object->GetTransform();
    transform.SetEulerAngles({0, 90, 0});

    transform.Translate({0, 0, 2});  // forward, which now points along world x
    EXPECT_THAT(transform.Position(), NearVector(Vector3(2, 0, 0), 1e-5f));
    transform.Translate({0, 0, 2}, Space::World);
    EXPECT_THAT(transform.Position(), NearVector(Vector3(2, 0, 2), 1e-5f));

    transform.Rotate({0, 0, -90});  // about its own forward (world x)
    EXPECT_THAT(transform.Up(), NearVector(Vector3::Back(), 1e-5f));
    // About its own up, which now points along world back, the same turn would leave forward
    // pointing down.
    transform.Rotate({0, 90, 0}, Space::World);
    EXPECT_THAT(transform.Forward(), NearVector(Vector3::Back(), 1e-5f));
}

TEST_F(TransformTest, EulerAnglesTurnBackIntoTheSameRotation) {
    const std::vector<Vector3> cases{{0, 0, 0},     {30, 0, 0},  {0, 45, 0},   {0, 0, 60},   {10, 20, 30},
                                     {-40, 170, 5}, {89, 10, 0}, {90, 30, 20}, {-90, 0, 45}, {120, -60, 200}};
    for (const Vector3& angles : cases) {
        const Quaternion rotation = Quaternion::Euler(angles);
        const Vector3 read = rotation.EulerAngles();
        // About z first, then x, then y.
        EXPECT_THAT(rotation, SameRotation(Quaternion::AngleAxis(angles.y, Vector3::Up()) *
                                           Quaternion::AngleAxis(angles.x, Vector3::Right()) *
                                           Quaternion::AngleAxis(angles.z, Vector3::Forward())));
        // The angles read back may differ from those put in: (120, -60, 200) is the same rotation
        // as (60, 120, 20). An x of 90 or -90 is the hard case, where y and z turn about the same
        // line.
        EXPECT_THAT(Quaternion::Euler(read), SameRotation(rotation)) << angles.x << " " << angles.y << " " << angles.z;
        EXPECT_GE(read.x, 0);
        EXPECT_LT(read.y, 360);
    }
    EXPECT_THAT(Quaternion::Euler(0, 0, -90).EulerAngles(), NearVector(Vector3(0, 0, 270), 1e-3f));
}

TEST_F(TransformTest, RotationsBetweenDirections) {
    // The hit effect: the world's down turned onto the reverse of a bullet's forward.
    const Vector3 forward = Quaternion::Euler(0, 5, 0) * Vector3::Forward();
    const Quaternion hit = Quaternion::FromToRotation(Vector3::Down(), -forward);
    EXPECT_THAT(hit * Vector3::Down(), NearVector(-forward, 1e-5f));
    // Opposite directions have a zero cross product and so give no axis; a half turn about any
    // perpendicular one will do.
    EXPECT_THAT(Quaternion::FromToRotation(Vector3::Up(), Vector3::Down()) * Vector3::Up(),
                NearVector(Vector3::Down(), 1e-5f));

    const Vector3 look = Vector3(0, -1, 1).Normalized();
    const Quaternion camera = Quaternion::LookRotation(look);
    EXPECT_THAT(camera * Vector3::Forward(), NearVector(look, 1e-5f));
    // The camera tilts down without rolling, so its right stays on world x.
    EXPECT_NEAR((camera * Vector3::Right()).x, 1, 1e-5f);

    const Quaternion half = Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_THAT(half, SameRotation(Quaternion::Euler(0, 45, 0)));
}

}  // namespace
}  // namespace Torvane::Engine
