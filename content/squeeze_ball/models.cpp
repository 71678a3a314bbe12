// The squeeze ball's pop-it models: a rounded slab in the model's outline, bubbles on a hex grid
// inside it, each with a springy animation controller and a front and a back collider.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/squeeze_ball/squeeze_ball_content.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/polygon2d.h"
#include "engine/render/renderer.h"

namespace squeeze_ball_content {

namespace {

using eng::Vec2;
using eng::Vec3;
using eng::kPi;

// Half the slab's thickness: the front face is at local y = +kHalfThickness.
constexpr float kHalfThickness = 0.16f;
// A pressed dome keeps a low bump.
constexpr float kFlat = 0.12f;

struct Shape {
    std::string name;
    std::vector<Vec2> outline;  // counter-clockwise, in the model's xz plane (z is up on screen)
    float spacing;              // of the bubbles' hex grid
    float margin;               // from a bubble's centre to the outline
    Vec2 gridOrigin{0, 0};
};

std::vector<Vec2> heartOutline(float size) {
    // Two round lobes and the straight sides that touch them, meeting in a point at the bottom
    // (a curve drawn from sines thins into a stalk there instead). In lobe radii: lobe centres
    // at (+-kLobeGap, 0), the point at (0, -kPointDepth).
    constexpr float kLobeGap = 0.68f, kPointDepth = 1.95f;
    const Vec2 centre{kLobeGap, 0}, point{0, -kPointDepth};
    const Vec2 toPoint = point - centre;
    const float tangent = std::atan2(toPoint.y, toPoint.x) + std::acos(1.0f / glm::length(toPoint));
    const float notch = std::atan2(std::sqrt(1 - kLobeGap * kLobeGap), -kLobeGap);
    // Across as wide as the earlier heart, centred on the model.
    const float scale = size * (32.0f / 34.0f) / (2 * (kLobeGap + 1));
    const Vec2 shift{0, (kPointDepth - 1) / 2};

    std::vector<Vec2> right;
    const Vec2 touch = centre + Vec2(std::cos(tangent), std::sin(tangent));
    const int side = 12, arc = 60;
    for (int i = 0; i < side; ++i) right.push_back(point + (touch - point) * (float(i) / side));
    for (int i = 0; i <= arc; ++i) {
        const float a = tangent + (notch - tangent) * float(i) / arc;
        right.push_back(centre + Vec2(std::cos(a), std::sin(a)));
    }
    // Counter-clockwise from the point: up the right side and over the right lobe to the notch,
    // then the left half, mirrored, back down to the point.
    std::vector<Vec2> out;
    for (const Vec2& p : right) out.push_back((p + shift) * scale);
    for (size_t i = right.size() - 1; i-- > 1;) out.push_back((Vec2(-right[i].x, right[i].y) + shift) * scale);
    return out;
}

std::vector<Vec2> bubbleCentres(const Shape& s) {
    std::vector<Vec2> out;
    const float rowStep = s.spacing * std::sqrt(3.0f) / 2;
    for (int row = -12; row <= 12; ++row) {
        float z = s.gridOrigin.y + float(row) * rowStep;
        float shift = (row % 2 != 0) ? s.spacing / 2 : 0.0f;
        for (int col = -12; col <= 12; ++col) {
            Vec2 p{s.gridOrigin.x + float(col) * s.spacing + shift, z};
            if (eng::polygon2d::contains(s.outline, p) && eng::polygon2d::edgeDistance(s.outline, p) >= s.margin)
                out.push_back(p);
        }
    }
    // Top row first, left to right, as a reader scans the toy.
    std::stable_sort(out.begin(), out.end(), [](Vec2 a, Vec2 b) {
        if (std::abs(a.y - b.y) > 1e-3f) return a.y > b.y;
        return a.x < b.x;
    });
    return out;
}

// The slab: flat front and back faces in the outline, joined by a rounded edge.
std::shared_ptr<eng::Mesh> slab(const std::vector<Vec2>& outline) {
    auto m = eng::meshes::roundedSlab(outline, kHalfThickness, 8);
    m->name = "PopitBody";
    return m;
}

// A bubble: an open dome along +y, its rim on y = 0.
std::shared_ptr<eng::Mesh> dome(float radius) {
    auto m = eng::meshes::hemisphere(radius, 20, 6);
    m->name = "PopitDome";
    return m;
}

std::shared_ptr<eng::AnimationClip> pressClip(const std::string& name, const std::string& sinking,
                                              const std::string& rising) {
    auto clip = std::make_shared<eng::AnimationClip>(name);
    const auto smooth = eng::KeyInterpolation::Smooth;
    // The face pressed sinks past flat and settles; the other side bulges out with a little overshoot.
    clip->scale(
        sinking,
        {{0.0f, {1, 1, 1}}, {0.07f, {1.07f, 0.04f, 1.07f}}, {0.15f, {0.98f, 0.18f, 0.98f}}, {0.24f, {1, kFlat, 1}}},
        smooth);
    clip->scale(
        rising,
        {{0.0f, {1, kFlat, 1}}, {0.08f, {0.95f, 1.16f, 0.95f}}, {0.16f, {1.02f, 0.93f, 1.02f}}, {0.24f, {1, 1, 1}}},
        smooth);
    return clip;
}

// One controller for every bubble: "Idle" (as built, out), "PressIn" and "PressOut".
std::shared_ptr<eng::AnimatorController> makeBubbleController() {
    auto c = std::make_shared<eng::AnimatorController>("PopitBubble");
    c->addInt(kSphereTypeParameter, 0);
    auto& idle = c->addState("Idle");
    auto& in = c->addState("PressIn", pressClip("PressIn", "Dome", "DomeBack"));
    auto& out = c->addState("PressOut", pressClip("PressOut", "DomeBack", "Dome"));
    idle.addTransition("PressIn").when(kSphereTypeParameter, eng::ConditionMode::Equals, 1);
    out.addTransition("PressIn").when(kSphereTypeParameter, eng::ConditionMode::Equals, 1);
    in.addTransition("PressOut").when(kSphereTypeParameter, eng::ConditionMode::Equals, 0);
    return c;
}

std::shared_ptr<eng::AnimatorController> bubbleController(eng::Resources& res) {
    return res.made<eng::AnimatorController>("SqueezeBall/PopitBubble", makeBubbleController);
}

std::shared_ptr<eng::Material> popitMaterial(const std::string& name) {
    auto m = std::make_shared<eng::Material>(kPopitShader, name);
    m->enableKeyword(kColorKeyword);
    m->setColor(kColorProperty, eng::Color::rgb255(255, 240, 246));
    m->setFloat("_Glossiness", 0.55f);
    return m;
}

eng::Ref<eng::SceneObject> buildModel(eng::Resources& res, const Shape& shape) {
    auto root = eng::SceneObject::create(shape.name);
    auto body = root->addComponent<eng::MeshRenderer>();
    body->mesh = slab(shape.outline);
    body->setSharedMaterial(popitMaterial(shape.name + "Body"));

    // The bubbles of one model share one material asset, so a colour reaches all of them at once.
    auto bubbleMaterial = popitMaterial(shape.name + "Bubble");
    const float r = shape.spacing * 0.40f;
    auto domeMesh = dome(r);
    auto controller = bubbleController(res);
    int index = 0;
    for (Vec2 c : bubbleCentres(shape)) {
        auto bubble = eng::SceneObject::create("Bubble" + std::to_string(++index), root);
        bubble->transform().setLocalPosition({c.x, 0, c.y});
        bubble->addComponent<eng::Animator>()->setController(controller);

        auto front = eng::SceneObject::create("Dome", bubble);
        front->transform().setLocalPosition({0, kHalfThickness, 0});
        auto frontRenderer = front->addComponent<eng::MeshRenderer>();
        frontRenderer->mesh = domeMesh;
        frontRenderer->setSharedMaterial(bubbleMaterial);

        // Colliders a little wider than the dome, so a sliding finger meets every bubble.
        const float colliderRadius = shape.spacing * 0.48f;
        for (auto [name, side] : {std::pair{kFrontCollider, 1.0f}, std::pair{kBackCollider, -1.0f}}) {
            auto o = eng::SceneObject::create(name, bubble);
            o->transform().setLocalPosition({0, side * (kHalfThickness + r * 0.3f), 0});
            o->addComponent<eng::SphereCollider>()->setRadius(colliderRadius);
        }

        auto back = eng::SceneObject::create("DomeBack", bubble);
        back->transform().setLocalPosition({0, -kHalfThickness, 0});
        back->transform().setLocalEulerAngles({180, 0, 0});
        back->transform().setLocalScale({1, kFlat, 1});
        auto backRenderer = back->addComponent<eng::MeshRenderer>();
        backRenderer->mesh = domeMesh;
        backRenderer->setSharedMaterial(bubbleMaterial);
    }
    return root;
}

std::vector<Shape> shapes() {
    std::vector<Shape> list;
    list.push_back({"PopitRound", eng::polygon2d::radial(96, [](float) { return 2.2f; }), 0.56f, 0.42f});
    list.push_back({"PopitHeart", heartOutline(4.9f), 0.58f, 0.4f, {0, 0.05f}});
    list.push_back({"PopitFlower", eng::polygon2d::radial(144, [](float a) { return 1.85f + 0.4f * std::cos(6 * a); }),
                    0.58f, 0.42f});
    // A soft five-pointed star, a point upwards.
    list.push_back({"PopitStar",
                    eng::polygon2d::radial(160,
                                           [](float a) {
                                               float k = std::cos(5 * (a - kPi / 2));
                                               return 1.55f + 0.75f * std::pow((k + 1) / 2, 1.6f);
                                           }),
                    0.52f, 0.36f});
    for (auto& s : list) eng::polygon2d::makeCounterClockwise(s.outline);
    return list;
}

}  // namespace

std::vector<std::string> modelPaths() {
    std::vector<std::string> out;
    for (const auto& s : shapes()) out.push_back(std::string(kModelFolder) + s.name);
    return out;
}

void installModels(eng::Engine& engine) {
    // The resources outlive every clone their templates make.
    eng::Resources& res = engine.resources();
    for (const auto& s : shapes()) res.registerTemplate(std::string(kModelFolder) + s.name, [&res, s] { return buildModel(res, s); });
}

}  // namespace squeeze_ball_content
