// The match-three items: soft candy-coloured toys (cube, ball, star, donut, pill, drum), each a
// lit mesh with a collider and a rigid body.
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>

#include "content/match_three/match_three_content.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/renderer.h"
#include "games/match_three/click_item_view.h"

namespace match_three_content {

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;
using eng::kPi;

// A chubby five-pointed star: a flat top and bottom whose centres bulge out, and flat sides.
std::shared_ptr<eng::Mesh> star(float outer, float inner, float thickness) {
    const int points = 10;
    std::vector<Vec2> outline;
    for (int i = 0; i < points; ++i) {
        float a = kPi / 2 + 2 * kPi * float(i) / float(points);
        float r = i % 2 == 0 ? outer : inner;
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // A slight tilt of the rim normals rounds the light over the faces.
    auto m = eng::meshes::puffyPrism(outline, thickness, 1.6f, 0.6f);
    m->name = "Star";
    return m;
}

std::shared_ptr<eng::Material> candy(const std::string& name, Color c) {
    auto m = std::make_shared<eng::Material>("Standard", name);
    m->setColor(c);
    m->setFloat("_Glossiness", 0.6f);
    return m;
}

struct Model {
    const char* name;
    Color color;
    std::function<void(const eng::Ref<eng::SceneObject>&)> shape;
    // Its own turn in a slot (the bar turns local z to the camera and spins about it): a star
    // shows its face, a drum and a donut lean their round side most of the way towards the camera,
    // a cube shows three faces.
    eng::Vec3 slotTilt{0, 0, 0};
};

void withMesh(const eng::Ref<eng::SceneObject>& o, std::shared_ptr<eng::Mesh> mesh) {
    auto r = o->addComponent<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
}

// A convex-hull collider from the shown mesh, or from a coarser one of the same shape: the
// narrow phase costs grow with the hull's points, and a pile of items rests the same on a few dozen.
void hull(const eng::Ref<eng::SceneObject>& o, std::shared_ptr<eng::Mesh> coarse = nullptr) {
    auto mesh = coarse ? std::move(coarse) : o->getComponent<eng::MeshRenderer>()->mesh;
    o->addComponent<eng::MeshCollider>()->setMesh(mesh);
}

const std::vector<Model>& models() {
    static const std::vector<Model> list = {
        {"Cube", Color::rgb255(255, 158, 196),
         [](const eng::Ref<eng::SceneObject>& o) {
             withMesh(o, eng::meshes::box({0.85f, 0.85f, 0.85f}));
             o->addComponent<eng::BoxCollider>()->setSize({0.85f, 0.85f, 0.85f});
         },
         {20, 30, 0}},
        {"Ball", Color::rgb255(126, 217, 181),
         [](const eng::Ref<eng::SceneObject>& o) {
             withMesh(o, eng::meshes::sphere(0.48f, 28, 18));
             o->addComponent<eng::SphereCollider>()->setRadius(0.48f);
         }},
        {"Star", Color::rgb255(255, 214, 102),
         [](const eng::Ref<eng::SceneObject>& o) {
             withMesh(o, star(0.6f, 0.28f, 0.32f));
             hull(o);
         },
         {90, 0, 0}},
        {"Donut", Color::rgb255(255, 138, 128),
         [](const eng::Ref<eng::SceneObject>& o) {
             withMesh(o, eng::meshes::torus(0.34f, 0.17f, 28, 14));
             hull(o, eng::meshes::torus(0.34f, 0.17f, 12, 6));
         },
         {60, 0, 0}},
        {"Pill", Color::rgb255(185, 163, 240),
         [](const eng::Ref<eng::SceneObject>& o) {
             withMesh(o, eng::meshes::capsule(0.26f, 0.95f, 24, 8));
             auto c = o->addComponent<eng::CapsuleCollider>();
             c->setRadius(0.26f);
             c->setHeight(0.95f);
         }},
        {"Drum", Color::rgb255(126, 200, 242),
         [](const eng::Ref<eng::SceneObject>& o) {
             withMesh(o, eng::meshes::cylinder(0.4f, 0.55f, 28));
             hull(o, eng::meshes::cylinder(0.4f, 0.55f, 12));
         },
         {60, 0, 0}},
    };
    return list;
}

}  // namespace

std::vector<std::string> modelPaths() {
    std::vector<std::string> out;
    for (const auto& m : models()) out.push_back(std::string(kModelFolder) + m.name);
    return out;
}

void installModels(eng::Engine& engine) {
    for (const auto& model : models()) {
        auto material = candy(std::string(model.name) + "Candy", model.color);
        engine.resources().registerTemplate(std::string(kModelFolder) + model.name, [&model, material] {
            auto o = eng::SceneObject::create(model.name);
            model.shape(o);
            o->getComponent<eng::MeshRenderer>()->setSharedMaterial(material);
            if (model.slotTilt != eng::Vec3(0)) o->addComponent<SlotPose>()->tilt = model.slotTilt;
            auto body = o->addComponent<eng::Rigidbody>();
            body->setMass(1.0f);
            body->setAngularDrag(0.3f);
            body->setDrag(0.2f);
            return o;
        });
    }
}

}  // namespace match_three_content
