#include "engine/core/Device.h"
#include "engine/scene/Camera.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/TemporaryDirectory.h"

namespace Torvane::Engine {
namespace {

using Testing::NearVector;

class CameraTest : public Testing::SceneFixture {
protected:
    CameraTest() : device(directory.Path(), "1.0.0", "en-US") {
        device.SetScreenSize(1000, 2000);
        cameraObject = Make("Main Camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->fieldOfView = 90;  // half height at depth d is d
    }

    Testing::TemporaryDirectory directory;
    Device device;
    std::shared_ptr<GameObject> cameraObject;
    std::shared_ptr<Camera> camera;
};

TEST_F(CameraTest, ScreenPointsMapToTheWorldAtADepthAlongTheCameraAxis) {
    // Above the lane, looking straight down: depth is then the height above the ground.
    cameraObject->GetTransform().SetPosition({3, 40, 0});
    cameraObject->GetTransform().SetEulerAngles({90, 0, 0});
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);

    struct Case {
        float x;
        float y;
        Vector3 world;
    };
    const std::vector<Case> cases{
        {500, 1000, {3, 0, 0}},    // the centre of the screen lies under the camera
        {1000, 1000, {23, 0, 0}},  // the right edge: depth × aspect to the right
        {500, 2000, {3, 0, 40}},   // the top edge (y counts up): forward along the lane
        {0, 0, {-17, 0, -40}},     // the bottom-left corner
    };
    for (const auto& c : cases) {
        const Vector3 world = camera->ScreenToWorldPoint(c.x, c.y, 40);
        EXPECT_THAT(world, NearVector(c.world, 1e-3f)) << c.x << "," << c.y;
        EXPECT_THAT(camera->WorldToScreenPoint(world), NearVector(Vector3(c.x, c.y, 40), 1e-2f));
    }
    EXPECT_LT(camera->WorldToScreenPoint({3, 50, 0}).z, 0);  // behind the camera
}

TEST_F(CameraTest, TheMainCameraIsTaggedOrNamed) {
    EXPECT_EQ(Camera::Main(), camera);

    auto tagged = Make("Overlay Camera");
    tagged->SetTag(std::string(Camera::kMainCameraTag));
    auto taggedCamera = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), taggedCamera);

    GameObject::Destroy(*tagged);
    GameObject::Destroy(*cameraObject);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace Torvane::Engine
