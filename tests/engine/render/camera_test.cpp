// Camera projections: round trips, screen conventions, rays, and the main-camera lookup.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"

namespace eng {
namespace {

// Gives each test an engine with an empty scene, so the cameras a test makes are the only ones
// that main() and allCameras() can find.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.registerScene("S", [] {});
        engine.loadSceneNow("S");
    }
    // The viewport is x, y, width and height as fractions of the screen: 0.5, 0.25, 0.5, 0.5
    // covers x 360 to 720 and y 320 to 960 of 720x1280. Fields not set here keep their defaults.
    Ref<Camera> makeCamera(Vec3 pos, Vec3 euler, bool ortho, Vec4 viewport = {0, 0, 1, 1}) {
        auto o = SceneObject::create("Cam");
        o->transform().setPosition(pos);
        o->transform().setEulerAngles(euler);
        auto c = o->addComponent<Camera>();
        c->projection = ortho ? Camera::Projection::Orthographic : Camera::Projection::Perspective;
        c->viewportRect = viewport;
        return c;
    }
    Engine engine;  // 720 x 1280
};

void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, WorldScreenRoundTripsForEveryKindOfCamera) {
    struct Case {
        const char* name;
        Vec3 pos, euler;
        bool ortho;
        Vec4 viewport;
    };
    const Case cases[] = {
        {"perspective at origin", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
        {"perspective turned and moved", {3, 4, -10}, {20, 35, 10}, false, {0, 0, 1, 1}},
        {"orthographic turned", {-2, 5, 1}, {45, 300, 0}, true, {0, 0, 1, 1}},
        {"perspective in a viewport", {1, 1, -5}, {0, 10, 0}, false, {0.5f, 0.25f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cam = makeCamera(c.pos, c.euler, c.ortho, c.viewport);
        const Transform& t = cam->transform();
        for (Vec3 local : {Vec3(0, 0, 5), Vec3(1.5f, -2, 8), Vec3(-3, 2.5f, 20)}) {
            // The points are given in the camera's own space with positive z, so they lie in front
            // of it however it is turned. Their expected depths are simply 5, 8 and 20.
            Vec3 world = t.position() + t.rotation() * local;
            Vec3 screen = cam->worldToScreenPoint(world);
            // z is the distance along the view direction.
            EXPECT_NEAR(screen.z, glm::dot(world - t.position(), t.forward()), 1e-3f);
            // The way back needs the depth in z, since a perspective camera maps a whole line of
            // points to one pixel.
            expectNear(cam->screenToWorldPoint(screen), world);
        }
        destroy(cam->objectRef());
        // Runs a frame so that the destroyed camera is gone before the next one is made.
        engine.runFrames(1);
    }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndFrustumEdgesMeetScreenEdges) {
    auto persp = makeCamera({0, 0, 0}, {0, 0, 0}, false);
    // Half of a 60 degree vertical field of view. At depth 10 the top edge is at 5.77 and the
    // right edge at 5.77 * 0.5625 = 3.25.
    float d = 10, top = std::tan(glm::radians(30.0f)) * d, right = top * (720.0f / 1280.0f);
    expectNear(persp->worldToScreenPoint({0, 0, d}), {360, 640, d});
    expectNear(persp->worldToScreenPoint({right, top, d}), {720, 1280, d});
    expectNear(persp->worldToScreenPoint({-right, -top, d}), {0, 0, d});

    auto ortho = makeCamera({0, 0, 0}, {0, 0, 0}, true);
    // Half the visible height in world units, so half the width is 4 * 0.5625 = 2.25. Depth does
    // not change the scale: points at 3 and at 50 both meet the edges.
    ortho->orthographicSize = 4;
    expectNear(ortho->worldToScreenPoint({0, 4, 3}), {360, 1280, 3});
    expectNear(ortho->worldToScreenPoint({-4 * 720.0f / 1280.0f, -4, 50}), {0, 0, 50});
}

TEST_F(CameraTest, RayThroughAScreenPointPassesThroughWhatIsDrawnThere) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        auto cam = makeCamera({2, 3, -8}, {15, 20, 0}, ortho);
        Vec3 target = cam->transform().position() + cam->transform().rotation() * Vec3(1, -1, 12);
        Vec3 screen = cam->worldToScreenPoint(target);
        // Drops the depth, so the ray has only the pixel to go by.
        Ray ray = cam->screenPointToRay(Vec2(screen));
        Vec3 toTarget = target - ray.origin;
        // Measured from the ray's own origin, which for an orthographic camera need not be the
        // camera's position. The point at this distance equals the target only if the ray really
        // passes through it.
        float along = glm::dot(toTarget, ray.direction);
        EXPECT_GT(along, 0);
        expectNear(ray.getPoint(along), target);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        destroy(cam->objectRef());
        engine.runFrames(1);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_FALSE(Camera::main());
    auto untagged = makeCamera({0, 0, 0}, {0, 0, 0}, false);
    auto disabled = makeCamera({0, 0, 0}, {0, 0, 0}, false);
    disabled->object().setTag("MainCamera");
    disabled->setEnabled(false);
    auto inactive = makeCamera({0, 0, 0}, {0, 0, 0}, false);
    inactive->object().setTag("MainCamera");
    inactive->object().setActive(false);
    // Three cameras exist, but each fails one condition: no tag, a disabled component, an inactive
    // object.
    EXPECT_FALSE(Camera::main());
    auto first = makeCamera({0, 0, 0}, {0, 0, 0}, false);
    first->object().setTag("MainCamera");
    auto second = makeCamera({0, 0, 0}, {0, 0, 0}, false);
    second->object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    // This camera was made before the current main one and takes over once enabled, so the order
    // of creation counts, not that of enabling.
    disabled->setEnabled(true);
    EXPECT_EQ(Camera::main(), disabled);

    untagged->depth = 5;
    first->depth = -1;
    auto all = Camera::allCameras();
    // Five cameras were made and the one on the inactive object is left out. The list runs from
    // the lowest depth, -1, to the highest, 5, and unlike main() it includes untagged cameras.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all.front(), first);
    EXPECT_EQ(all.back(), untagged);
}

}  // namespace
}  // namespace eng
