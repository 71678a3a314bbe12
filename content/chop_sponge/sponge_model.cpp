// The sponge template: a soft, rounded, porous block with its cut animation and a puff of crumbs.
#include <algorithm>
#include <cmath>

#include "content/chop_sponge/chop_sponge_content.h"
#include "content/chop_sponge/sponge_crumbs.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "games/chop_sponge/sponge.h"

namespace chop_sponge_content {

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// A repeatable hash of a lattice point to [0, 1).
float hash(int x, int y, int z, int salt) {
    uint32_t h =
        uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(z) * 83492791u ^ uint32_t(salt) * 2654435761u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xFFFFFF) / float(0x1000000);
}

// How deep in a pore a surface point lies (0 outside, up to 1 at a pore's centre): pores are
// small balls scattered one per lattice cell, of varied size.
float pore(const Vec3& p) {
    const float cell = 0.026f;
    const int cx = int(std::floor(p.x / cell)), cy = int(std::floor(p.y / cell)), cz = int(std::floor(p.z / cell));
    float best = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                int x = cx + dx, y = cy + dy, z = cz + dz;
                Vec3 centre =
                    Vec3(float(x) + hash(x, y, z, 1), float(y) + hash(x, y, z, 2), float(z) + hash(x, y, z, 3)) * cell;
                float radius = cell * (0.22f + 0.3f * hash(x, y, z, 4));
                float d = glm::length(p - centre);
                if (d < radius) best = std::max(best, 1 - d / radius);
            }
    return best;
}

// A box with rounded edges, its faces finely divided so the pores can live in the vertex colours.
std::shared_ptr<eng::Mesh> makeSpongeMesh() {
    const Vec3 size(kSpongeWidth, kSpongeHeight, kSpongeDepth);
    auto porous = [](const eng::meshes::BoxGridPoint& at, Vec3& q, const Vec3& n) {
        float depth = pore(q + Vec3(3.1f, 1.7f, 0.9f));
        // Pores dip in a little and are darker; the rest of the surface varies softly.
        q -= n * (0.004f * depth);
        float shade = 1.0f - 0.42f * depth - 0.05f * hash(at.i, at.j, at.axis * 2 + int(at.sign > 0), 7);
        return Color(shade, shade, shade, 1);
    };
    auto m = eng::meshes::roundedBox(size, 0.035f, 0.011f, porous);
    m->name = "Sponge";
    return m;
}

std::shared_ptr<eng::Mesh> spongeMesh(eng::Resources& res) { return res.made<eng::Mesh>("ChopSponge/Sponge", makeSpongeMesh); }

// The cut: the blade presses the sponge down, it springs back, tips over towards the camera about
// its front bottom edge and settles flat with a small bounce. The event throws the crumbs.
std::shared_ptr<eng::AnimationClip> cutClip() {
    auto clip = std::make_shared<eng::AnimationClip>("SpongeCut");
    const auto smooth = eng::KeyInterpolation::Smooth;
    clip->scale("Pivot",
                {{0.0f, {1, 1, 1}},
                 {0.1f, {1, 1, 1}},
                 {0.17f, {1.05f, 0.8f, 1.04f}},
                 {0.26f, {0.98f, 1.04f, 0.99f}},
                 {0.34f, {1, 1, 1}},
                 {0.5f, {1.03f, 0.96f, 1.0f}},
                 {0.58f, {1, 1, 1}}},
                smooth);
    clip->eulerAngles("Pivot",
                      {{0.0f, {0, 0, 0}},
                       {0.2f, {0, 0, 0}},
                       {0.26f, {-8, 0, 0}},
                       {0.44f, {-90, 0, 0}},
                       {0.5f, {-80, 0, 0}},
                       {0.58f, {-90, 0, 0}}},
                      smooth);
    clip->event(0.14f, kCrumbsEvent);
    return clip;
}

std::shared_ptr<eng::AnimationClip> idleClip() {
    auto clip = std::make_shared<eng::AnimationClip>("SpongeIdle");
    clip->scale("Pivot", {{0.0f, {1, 1, 1}}});
    clip->eulerAngles("Pivot", {{0.0f, {0, 0, 0}}});
    return clip;
}

// "Idle" stands upright; "Cut" is entered when "isChop" rises and left at its clip's end, into
// "Rest", which keeps the fallen pose until "isChop" falls (the sponge is back at the row's end).
// Going straight back to "Idle" would start a second cut while "isChop" is still up.
std::shared_ptr<eng::AnimatorController> makeSpongeController() {
    auto c = std::make_shared<eng::AnimatorController>("Sponge");
    c->addBool(Sponge::kChopParameter, false);
    auto& idle = c->addState("Idle", idleClip());
    auto& cut = c->addState("Cut", cutClip());
    auto& rest = c->addState("Rest");
    idle.addTransition("Cut").when(Sponge::kChopParameter, eng::ConditionMode::If);
    cut.addTransition("Rest").atExitTime(1.0f);
    rest.addTransition("Idle").when(Sponge::kChopParameter, eng::ConditionMode::IfNot);
    cut.addBehaviour(std::make_shared<ChopCb>());
    return c;
}

std::shared_ptr<eng::AnimatorController> spongeController(eng::Resources& res) { return res.made<eng::AnimatorController>("ChopSponge/Sponge", makeSpongeController); }

// Crumbs flying out where the blade bites, and a faint puff of foam.
void addCrumbs(const eng::Ref<eng::SceneObject>& sponge) {
    using eng::ParticleSystem;
    auto o = eng::SceneObject::create("Crumbs", sponge);
    // On the top front edge, where the blade bites.
    o->transform().setLocalPosition({0, kSpongeHeight, -kSpongeDepth / 2});
    o->transform().setLocalEulerAngles({-90, 0, 0});
    auto ps = o->addComponent<ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 0.1f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 22}};
    ps->maxParticles = 48;
    ps->simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->shape = ParticleSystem::Shape::Cone;
    ps->coneAngle = 70;
    ps->shapeRadius = 0.3f;
    ps->startLifetime = {0.45f, 0.8f};
    ps->startSpeed = {0.5f, 1.3f};
    ps->startSize = {0.025f, 0.05f};
    ps->startRotation = {0.0f, 360.0f};
    ps->gravityModifier = 0.55f;
    ps->colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    ps->sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.6f}};

    auto puff = eng::SceneObject::create("Puff", o);
    auto pp = puff->addComponent<ParticleSystem>();
    pp->loop = false;
    pp->playOnAwake = false;
    pp->duration = 0.05f;
    pp->rateOverTime = 0;
    pp->bursts = {{0.0f, 7}};
    pp->maxParticles = 10;
    pp->simulationSpace = ParticleSystem::SimulationSpace::World;
    pp->shape = ParticleSystem::Shape::Sphere;
    pp->shapeRadius = 0.12f;
    pp->startLifetime = {0.35f, 0.55f};
    pp->startSpeed = {0.1f, 0.35f};
    pp->startSize = {0.12f, 0.22f};
    pp->startColor = Color(1, 1, 1, 0.55f);
    pp->gravityModifier = -0.05f;
    pp->colorOverLifetime.keys = {{0.0f, {1, 1, 1, 0.9f}}, {1.0f, {1, 1, 1, 0}}};
    pp->sizeOverLifetime.keys = {{0.0f, 0.6f}, {1.0f, 1.5f}};

    sponge->addComponent<SpongeCrumbs>()->crumbs = ps;
}

eng::Ref<eng::SceneObject> buildSponge(eng::Resources& res) {
    auto root = eng::SceneObject::create("Sponge");
    auto sponge = root->addComponent<Sponge>();
    sponge->speed = 1.8f;
    root->addComponent<eng::Animator>()->setController(spongeController(res));

    // The sponge tips over about its front bottom edge.
    auto pivot = eng::SceneObject::create("Pivot", root);
    pivot->transform().setLocalPosition({0, 0, -kSpongeDepth / 2});
    auto body = eng::SceneObject::create("Body", pivot);
    body->transform().setLocalPosition({0, kSpongeHeight / 2, kSpongeDepth / 2});
    auto renderer = body->addComponent<eng::SkinnedMeshRenderer>();
    renderer->mesh = spongeMesh(res);
    renderer->setSharedMaterial(res.made<eng::Material>("ChopSponge/Sponge", [] {
        auto material = std::make_shared<eng::Material>("Standard", "Sponge");
        material->setColor(Color::rgb255(255, 236, 150));
        return material;
    }));

    addCrumbs(root);
    return root;
}

}  // namespace

void installSponge(eng::Engine& engine) {
    // The resources outlive every clone their templates make.
    eng::Resources& res = engine.resources();
    res.registerTemplate(kSpongeTemplate, [&res] { return buildSponge(res); });
}

}  // namespace chop_sponge_content
