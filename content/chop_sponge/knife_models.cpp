// The 3D knives: a flat blade with a bevelled edge, a bolster and a rounded handle, and the
// controller that swings them.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/chop_sponge/chop_sponge_content.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_shapes.h"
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

// The blade's outline in the xy plane, from the heel to the tip: its spine above and its edge
// below. The blade runs along -x from the handle.
struct BladeOutline {
    std::vector<Vec2> spine, edge;
};

BladeOutline bladeOutline(float height, bool square) {
    BladeOutline out;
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
        out.spine.push_back({x, top});
        out.edge.push_back({x, bottom});
    }
    return out;
}

// A flat blade: both faces bevel to a sharp edge along the bottom, the spine keeps its thickness.
std::shared_ptr<eng::Mesh> bladeMesh(float height, bool square) {
    auto outline = bladeOutline(height, square);
    auto m = eng::meshes::bevelledPlate(outline.spine, outline.edge, kBladeThickness, height * 0.28f, 0.25f);
    m->name = "Blade";
    return m;
}

std::shared_ptr<eng::Material> plain(const std::string& name, Color c, float gloss) {
    auto m = std::make_shared<eng::Material>("Standard", name);
    m->setColor(c);
    m->setFloat("_Glossiness", gloss);
    return m;
}

// About ten seconds of hovering after the last chop or touch.
constexpr float kHoverRounds = 4;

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
// "isChop" to fall before the knife hovers again. After kHoverRounds rounds of hovering the knife
// stops at the hover's start, its resting pose, and nothing more is drawn until a touch.
std::shared_ptr<eng::AnimatorController> makeKnifeController() {
    auto c = std::make_shared<eng::AnimatorController>("Knife");
    c->addBool(Knife::kChopParameter, false);
    auto& idle = c->addState(Knife::kHoverState, hoverClip());
    auto& swing = c->addState("Swing", swingClip());
    auto& rest = c->addState("Rest");
    auto& still = c->addState(Knife::kStillState);
    idle.addTransition("Swing").when(Knife::kChopParameter, eng::ConditionMode::If);
    idle.addTransition(Knife::kStillState).atExitTime(kHoverRounds);
    still.addTransition("Swing").when(Knife::kChopParameter, eng::ConditionMode::If);
    swing.addTransition("Rest").atExitTime(1.0f);
    rest.addTransition(Knife::kHoverState).when(Knife::kChopParameter, eng::ConditionMode::IfNot);
    swing.addBehaviour(std::make_shared<KnifeCb>());
    return c;
}

std::shared_ptr<eng::AnimatorController> knifeController(eng::Resources& res) {
    return res.made<eng::AnimatorController>("ChopSponge/Knife", makeKnifeController);
}

eng::Ref<eng::SceneObject> buildKnife(eng::Resources& res, const KnifeLook& look) {
    auto root = eng::SceneObject::create("Knife_" + look.name);
    root->addComponent<eng::Animator>()->setController(knifeController(res));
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
