// The 3D knives: a flat blade with a bevelled edge, a bolster and a rounded handle, and the
// controller that swings them.
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/chop_sponge/chop_sponge_content.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "games/chop_sponge/knife.h"

namespace chop_sponge_content {

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

constexpr float kBladeLength = 0.78f;
constexpr float kBladeThickness = 0.022f;

Color fromHex(uint32_t rgb) { return Color::rgb255((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

uint32_t addVertex(eng::Mesh& m, Vec3 p, Vec3 n) {
    m.positions.push_back(p);
    m.normals.push_back(glm::normalize(n));
    m.uvs.push_back({p.x, p.y});
    return static_cast<uint32_t>(m.positions.size() - 1);
}

void addQuad(eng::Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    uint32_t i = addVertex(m, a, n), j = addVertex(m, b, n), k = addVertex(m, c, n), l = addVertex(m, d, n);
    Vec3 cross = glm::cross(b - a, c - a);
    if (glm::dot(cross, n) >= 0)
        m.indices.insert(m.indices.end(), {i, j, k, i, k, l});
    else
        m.indices.insert(m.indices.end(), {i, k, j, i, l, k});
}

// The blade's outline in the xy plane, from the heel along the spine to the tip and back along
// the edge (y = 0). The blade runs along -x from the handle.
std::vector<Vec2> bladeOutline(float height, bool square) {
    std::vector<Vec2> spine, edge;
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / float(n);
        float x = -kBladeLength * t;
        float top = height;
        float bottom = 0;
        if (square) {
            // A cleaver: straight spine and edge, the front corner only slightly rounded.
            if (t > 0.92f) top = height - (t - 0.92f) / 0.08f * height * 0.12f;
        } else {
            // A chef's knife: the spine stays straight and the edge curves up to meet it at the tip.
            float k = std::max(0.0f, (t - 0.45f) / 0.55f);
            bottom = height * 0.92f * std::pow(k, 2.2f);
            top = height - height * 0.06f * std::pow(k, 3.0f);
        }
        spine.push_back({x, top});
        edge.push_back({x, bottom});
    }
    std::vector<Vec2> out;
    for (auto& p : spine) out.push_back(p);
    for (int i = n; i >= 0; --i) out.push_back(edge[static_cast<size_t>(i)]);
    return out;
}

// A flat blade: both faces bevel to a sharp edge along the bottom, the spine keeps its thickness.
std::shared_ptr<eng::Mesh> bladeMesh(float height, bool square) {
    auto m = std::make_shared<eng::Mesh>();
    m->name = "Blade";
    auto outline = bladeOutline(height, square);
    const size_t half = outline.size() / 2;  // spine points, then edge points (reversed)
    const float bevel = height * 0.28f;
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 n(0, 0, side);
        for (size_t i = 0; i + 1 < half; ++i) {
            Vec2 s0 = outline[i], s1 = outline[i + 1];
            Vec2 e0 = outline[outline.size() - 1 - i], e1 = outline[outline.size() - 2 - i];
            // The flat from the spine down to where the bevel starts.
            Vec2 b0 = e0 + Vec2(0, std::min(bevel, (s0.y - e0.y) * 0.5f));
            Vec2 b1 = e1 + Vec2(0, std::min(bevel, (s1.y - e1.y) * 0.5f));
            float z = side * kBladeThickness / 2;
            addQuad(*m, {s0, z}, {s1, z}, {b1, z}, {b0, z}, n);
            // The bevel down to the edge, tilted a little.
            addQuad(*m, {b0, z}, {b1, z}, {e1, 0}, {e0, 0}, glm::normalize(Vec3(0, -0.25f, side)));
        }
    }
    // The spine.
    for (size_t i = 0; i + 1 < half; ++i) {
        Vec2 s0 = outline[i], s1 = outline[i + 1];
        const float z = kBladeThickness / 2;
        addQuad(*m, {s0, -z}, {s1, -z}, {s1, z}, {s0, z}, {0, 1, 0});
    }
    m->recalculateBounds();
    return m;
}

std::shared_ptr<eng::Material> plain(const std::string& name, Color c, float gloss) {
    auto m = std::make_shared<eng::Material>("Standard", name);
    m->setColor(c);
    m->setFloat("_Glossiness", gloss);
    return m;
}

std::shared_ptr<eng::AnimationClip> hoverClip() {
    auto clip = std::make_shared<eng::AnimationClip>("KnifeHover");
    clip->loop = true;
    const auto smooth = eng::KeyInterpolation::Smooth;
    clip->position("Swing", {{0.0f, {0, 0.72f, 0}}, {1.2f, {0, 0.75f, 0}}, {2.4f, {0, 0.72f, 0}}}, smooth);
    clip->eulerAngles("Swing", {{0.0f, {0, 0, -10}}, {1.2f, {0, 0, -12}}, {2.4f, {0, 0, -10}}}, smooth);
    return clip;
}

// A short wind-up, a fast chop down through the gap to the board, a moment's press and a lift.
std::shared_ptr<eng::AnimationClip> swingClip() {
    auto clip = std::make_shared<eng::AnimationClip>("KnifeSwing");
    const auto smooth = eng::KeyInterpolation::Smooth;
    clip->position("Swing",
                   {{0.0f, {0, 0.72f, 0}},
                    {0.07f, {0, 0.84f, 0}},
                    {0.15f, {0, 0.01f, 0}},
                    {0.25f, {0, 0.0f, 0}},
                    {0.45f, {0, 0.72f, 0}}},
                   smooth);
    clip->eulerAngles(
        "Swing",
        {{0.0f, {0, 0, -10}}, {0.07f, {0, 0, -14}}, {0.15f, {0, 0, 0}}, {0.25f, {0, 0, 0}}, {0.45f, {0, 0, -10}}},
        smooth);
    return clip;
}

}  // namespace

// "Swing" is entered when "isChop" rises and left at its clip's end into "Rest", which waits for
// "isChop" to fall before the knife hovers again.
std::shared_ptr<eng::AnimatorController> knifeController() {
    static std::shared_ptr<eng::AnimatorController> shared;
    if (shared) return shared;
    auto c = std::make_shared<eng::AnimatorController>("Knife");
    c->addBool(Knife::kChopParameter, false);
    auto& idle = c->addState("Idle", hoverClip());
    auto& swing = c->addState("Swing", swingClip());
    auto& rest = c->addState("Rest");
    idle.addTransition("Swing").when(Knife::kChopParameter, eng::ConditionMode::If);
    swing.addTransition("Rest").atExitTime(1.0f);
    rest.addTransition("Idle").when(Knife::kChopParameter, eng::ConditionMode::IfNot);
    swing.addBehaviour(std::make_shared<KnifeCb>());
    shared = c;
    return c;
}

eng::Ref<eng::SceneObject> buildKnife(const KnifeLook& look) {
    auto root = eng::SceneObject::create("Knife_" + look.name);
    root->addComponent<eng::Animator>()->setController(knifeController());
    auto swing = eng::SceneObject::create("Swing", root);
    root->transform().setLocalScale({0.82f, 0.82f, 0.82f});
    swing->transform().setLocalPosition({0, 0.72f, 0});
    swing->transform().setLocalEulerAngles({0, 0, -10});

    // The model's origin sits under the heel; the blade reaches to -x, the handle to +x.
    auto model = eng::SceneObject::create("Model", swing);
    model->transform().setLocalPosition({0.34f, 0, 0});

    auto blade = eng::SceneObject::create("Blade", model);
    auto br = blade->addComponent<eng::MeshRenderer>();
    br->mesh = bladeMesh(look.bladeHeight, look.square);
    br->setSharedMaterial(plain(look.name + "Blade", fromHex(look.blade), 0.8f));

    const Color handleColor = fromHex(look.handle);
    auto bolster = eng::SceneObject::create("Bolster", model);
    bolster->transform().setLocalPosition({0.02f, look.bladeHeight * 0.62f, 0});
    auto bor = bolster->addComponent<eng::MeshRenderer>();
    bor->mesh = eng::meshes::box({0.04f, look.bladeHeight * 0.55f, 0.045f});
    bor->setSharedMaterial(
        plain(look.name + "Bolster", eng::lerp(fromHex(look.blade), Color(0.55f, 0.55f, 0.6f), 0.35f), 0.7f));

    auto handle = eng::SceneObject::create("Handle", model);
    handle->transform().setLocalPosition({0.21f, look.bladeHeight * 0.66f, 0});
    handle->transform().setLocalEulerAngles({0, 0, 90});
    auto hr = handle->addComponent<eng::MeshRenderer>();
    hr->mesh = eng::meshes::capsule(0.036f, 0.34f, 20, 6);
    hr->setSharedMaterial(plain(look.name + "Handle", handleColor, 0.35f));
    // Two rivets on the handle.
    for (float x : {-0.06f, 0.06f}) {
        auto rivet = eng::SceneObject::create("Rivet", handle);
        rivet->transform().setLocalPosition({0, x, 0});
        auto rr = rivet->addComponent<eng::MeshRenderer>();
        rr->mesh = eng::meshes::cylinder(0.011f, 0.078f, 10);
        rivet->transform().setLocalEulerAngles({90, 0, 0});
        rr->setSharedMaterial(plain(look.name + "Rivet", Color::rgb255(236, 228, 214), 0.8f));
    }
    return root;
}

}  // namespace chop_sponge_content
