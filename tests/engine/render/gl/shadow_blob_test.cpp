// The renderer's soft blob under a shadow caster: on a drawn floor below it, never in the air.
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl/gl_fixture.h"

using namespace eng;
using namespace gltest;

// Named, so that the unity build keeps it apart from the other renderer tests.
namespace shadow_blob {
namespace {

const Color kClear = Color::rgb255(150, 170, 190);

Ref<MeshRenderer> meshAt(const char* name, std::shared_ptr<Mesh> mesh, Vec3 position, Color color) {
    auto o = SceneObject::create(name);
    o->transform().setPosition(position);
    auto r = o->addComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    auto m = std::make_shared<Material>();
    m->setColor(color);
    r->setSharedMaterial(m);
    return r;
}

class ShadowBlobs : public GlTest {
protected:
    // Pixels darkened by the blobs: the frame with shadows against the same frame without.
    int darkened(const std::function<void()>& scene) {
        QualitySettings::setQualityLevel(3);
        QualitySettings::level(3).shadows = true;
        build(scene);
        frame();
        const auto with = pixels;
        QualitySettings::level(3).shadows = false;
        frame();
        int n = 0;
        for (size_t i = 0; i + 3 < with.size(); i += 4) {
            const int d = (pixels[i] - with[i]) + (pixels[i + 1] - with[i + 1]) + (pixels[i + 2] - with[i + 2]);
            if (d > 9) ++n;
        }
        return n;
    }
};

TEST_F(ShadowBlobs, FallOnADrawnFloorUnderTheCasterAndNowhereElse) {
    struct Case {
        const char* name;
        bool floor;
        float floorY;
        bool wantBlob;
    } cases[] = {
        {"a ball resting on a floor seen from above", true, -0.5f, true},
        {"a ball over no floor at all", false, 0, false},
        {"a ball below the floor's top", true, 0.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = darkened([&] {
            auto cam = makeCamera(kClear);
            // Looking down at the floor at a slant, as the toys' cameras do.
            cam->transform().setPosition({0, 3.5f, -3.5f});
            cam->transform().setEulerAngles({45, 0, 0});
            if (c.floor) {
                auto f = meshAt("Floor", meshes::box({6, 0.1f, 6}), {0, c.floorY - 0.05f, 0}, {0.9f, 0.9f, 0.85f, 1});
                f->castShadows = false;
            }
            meshAt("Ball", meshes::sphere(0.5f), {0, 0, 0}, {0.8f, 0.3f, 0.3f, 1});
        });
        if (c.wantBlob)
            EXPECT_GT(n, 200);
        else
            EXPECT_EQ(n, 0);
    }
}

// A row of balls seen from the side, level with the camera, with no floor: formerly each cast a
// level quad seen edge on, a one-pixel dark line under the row.
TEST_F(ShadowBlobs, NoHairlineUnderObjectsSeenFromTheSideOverNoFloor) {
    EXPECT_EQ(darkened([&] {
                  makeCamera(kClear);
                  for (float x : {-1.2f, 0.0f, 1.2f})
                      meshAt("Bubble", meshes::sphere(0.5f), {x, 0, 0}, {0.3f, 0.6f, 0.9f, 1});
              }),
              0);
}

}  // namespace
}  // namespace shadow_blob
