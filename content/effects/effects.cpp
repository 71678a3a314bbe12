// The particle-effect templates: a soft smoke puff, bright short sparks and a blue magic nova.
#include "content/effects/effects.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "toolkit/effect_type.h"

namespace content {

namespace {

using eng::Color;
using eng::ParticleSystem;

// Every effect is a one-shot: it waits for the layer to play it and then stops by itself.
eng::Ref<ParticleSystem> oneShot(const eng::Ref<eng::SceneObject>& o, float duration) {
    auto ps = o->addComponent<ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = duration;
    ps->rateOverTime = 0;
    ps->simulationSpace = ParticleSystem::SimulationSpace::World;
    return ps;
}

// A grey-white puff that swells slowly, drifts upward and fades out.
eng::Ref<eng::SceneObject> smoke() {
    auto o = eng::SceneObject::create("smoke01");
    auto ps = oneShot(o, 0.3f);
    ps->bursts = {{0.0f, 14}, {0.08f, 6}};
    ps->maxParticles = 40;
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->shapeRadius = 0.15f;
    ps->startLifetime = {0.8f, 1.3f};
    ps->startSpeed = {0.3f, 0.9f};
    ps->startSize = {0.35f, 0.6f};
    ps->startRotation = {0.0f, 360.0f};
    ps->startColor = Color::rgb255(214, 208, 200, 150);
    ps->gravityModifier = -0.04f;  // warm air: a gentle rise
    ps->colorOverLifetime.keys = {{0.0f, {1, 1, 1, 0}},
                                  {0.12f, {1, 1, 1, 1}},
                                  {0.6f, {0.92f, 0.92f, 0.94f, 0.55f}},
                                  {1.0f, {0.85f, 0.85f, 0.9f, 0}}};
    ps->sizeOverLifetime.keys = {{0.0f, 0.5f}, {0.4f, 1.1f}, {1.0f, 1.8f}};
    return o;
}

// Hot, tiny, fast sparks that spray out of the blow, fall and die within half a second.
eng::Ref<eng::SceneObject> spark() {
    auto o = eng::SceneObject::create("spark01");
    auto ps = oneShot(o, 0.1f);
    ps->bursts = {{0.0f, 26}};
    ps->maxParticles = 40;
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->shapeRadius = 0.03f;
    ps->startLifetime = {0.18f, 0.42f};
    ps->startSpeed = {3.5f, 7.0f};
    ps->startSize = {0.04f, 0.09f};
    ps->startColor = Color::rgb255(255, 236, 170);
    ps->gravityModifier = 0.9f;
    ps->additive = true;
    ps->colorOverLifetime.keys = {
        {0.0f, {1, 1, 1, 1}}, {0.5f, {1.0f, 0.72f, 0.3f, 1}}, {1.0f, {0.9f, 0.25f, 0.05f, 0}}};
    ps->sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.3f}};

    // A brief white flash at the point of impact.
    auto flash = eng::SceneObject::create("flash", o);
    auto f = oneShot(flash, 0.05f);
    f->bursts = {{0.0f, 1}};
    f->maxParticles = 1;
    f->shape = ParticleSystem::Shape::Point;
    f->startLifetime = 0.08f;
    f->startSpeed = 0.0f;
    f->startSize = 0.45f;
    f->startColor = Color::rgb255(255, 250, 230);
    f->additive = true;
    f->colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    f->sizeOverLifetime.keys = {{0.0f, 0.6f}, {1.0f, 1.4f}};
    return o;
}

// A ring of blue light bursting outwards, a glowing core and a shower of rising sparkles. The
// main system lives longest, so the effect counts as playing until the last sparkle is gone.
eng::Ref<eng::SceneObject> magicNovaBlue() {
    auto o = eng::SceneObject::create("MagicNovaBlue");
    // The ring: a flat cone (90 degrees) from a thin disc, so every particle flies out sideways.
    auto ring = oneShot(o, 0.1f);
    ring->bursts = {{0.0f, 48}};
    ring->maxParticles = 60;
    ring->shape = ParticleSystem::Shape::Cone;
    ring->coneAngle = 89.0f;
    ring->shapeRadius = 0.05f;
    ring->startLifetime = {0.9f, 1.0f};
    ring->startSpeed = {2.6f, 3.0f};
    ring->startSize = {0.18f, 0.26f};
    ring->startColor = Color::rgb255(90, 170, 255);
    ring->additive = true;
    ring->colorOverLifetime.keys = {
        {0.0f, {0.85f, 0.95f, 1, 1}}, {0.35f, {0.55f, 0.8f, 1, 0.9f}}, {1.0f, {0.2f, 0.35f, 1, 0}}};
    ring->sizeOverLifetime.keys = {{0.0f, 0.6f}, {0.3f, 1.0f}, {1.0f, 0.4f}};
    // Lay the ring flat on the floor: the cone's axis (+z) turned to point up.
    o->transform().setLocalEulerAngles({-90, 0, 0});

    // The core: a few large soft glows that swell and fade quickly.
    auto core = eng::SceneObject::create("core", o);
    auto c = oneShot(core, 0.05f);
    c->bursts = {{0.0f, 3}};
    c->maxParticles = 3;
    c->shape = ParticleSystem::Shape::Point;
    c->startLifetime = {0.35f, 0.45f};
    c->startSpeed = 0.0f;
    c->startSize = {0.9f, 1.2f};
    c->startColor = Color::rgb255(150, 210, 255, 220);
    c->additive = true;
    c->colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {0.4f, 0.6f, 1, 0}}};
    c->sizeOverLifetime.keys = {{0.0f, 0.3f}, {0.5f, 1.0f}, {1.0f, 1.3f}};

    // Sparkles: small bright points drifting up and out for a moment after the burst.
    auto sparkles = eng::SceneObject::create("sparkles", o);
    auto s = oneShot(sparkles, 0.3f);
    s->rateOverTime = 80;
    s->bursts = {{0.0f, 12}};
    s->maxParticles = 50;
    s->shape = ParticleSystem::Shape::Cone;
    s->coneAngle = 35.0f;
    s->shapeRadius = 0.6f;
    s->startLifetime = {0.4f, 0.6f};
    s->startSpeed = {0.8f, 1.8f};
    s->startSize = {0.05f, 0.1f};
    s->startColor = Color::rgb255(200, 235, 255);
    s->gravityModifier = -0.1f;
    s->additive = true;
    s->colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {0.45f, 0.7f, 1, 0}}};
    s->sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.2f}};
    return o;
}

}  // namespace

void installEffects(eng::Engine& engine) {
    auto& res = engine.resources();
    res.registerTemplate(EffectType::kSmoke, smoke);
    res.registerTemplate(EffectType::kSpark, spark);
    res.registerTemplate(EffectType::kMagicNovaBlue, magicNovaBlue);
}

}  // namespace content
