// The knock-nail toy's meshes: a wooden board on a workbench, nails with their sinking animation,
// soft nail shadows, and the hammer skins with their strike.
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "content/knock_nails/knock_nails_content.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/renderer.h"
#include "games/knock_nails/hammer.h"
#include "games/knock_nails/nail.h"

namespace knock_nails_content {

namespace {

using eng::Color;
using eng::Mat4;
using eng::Vec2;
using eng::Vec3;
using eng::kPi;

// The board's face, where nails stand.
constexpr float kBoardZ = 2.0f;
constexpr Vec2 kBoardSize{5.6f, 6.8f};
constexpr float kBoardCentreY = 0.2f;
constexpr float kBoardThickness = 0.36f;
// How far a fresh nail's head stands out of the board, and how far each blow drives it.
constexpr float kNailStandOut = 0.55f;
constexpr float kNailStep = 0.17f;

Color scaled(const Color& c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

Mat4 at(const Vec3& p) { return glm::translate(Mat4(1.0f), p); }
// Turns a y-axis primitive (cylinder) to lie along z.
Mat4 alongZ(const Vec3& p) { return glm::rotate(at(p), kPi / 2, Vec3(1, 0, 0)); }

std::shared_ptr<eng::Material> litMaterial(const std::string& name, const Color& c = Color::white()) {
    auto m = std::make_shared<eng::Material>("Standard", name);
    m->setColor(c);
    return m;
}

// A face in the xy plane looking at the camera (-z), finely divided so that vertex colours can
// carry a pattern; `paint` gives the colour at each local point.
std::shared_ptr<eng::Mesh> paintedFace(Vec2 size, int divisions, Color (*paint)(Vec2)) {
    auto m = eng::meshes::quad(size.x, size.y, divisions);
    eng::meshes::paintVertices(*m, [paint](const Vec3& p) { return paint({p.x, p.y}); });
    return m;
}

// Warm wood: three planks running up the board, each with wavy grain and a knot or two; dark seams.
Color woodAt(Vec2 p) {
    const Color light = Color::rgb255(233, 184, 128);
    const Color dark = Color::rgb255(196, 134, 80);
    const float plank = kBoardSize.x / 3;
    int index = static_cast<int>(std::floor((p.x + kBoardSize.x / 2) / plank));
    float local = p.x + kBoardSize.x / 2 - plank * float(index);
    float seed = float(index) * 1.7f + 0.4f;
    // Grain lines bend around a knot.
    Vec2 knot{-kBoardSize.x / 2 + plank * (float(index) + 0.5f) + 0.3f * std::sin(seed * 3.1f),
              1.6f * std::sin(seed * 2.3f)};
    Vec2 d = p - knot;
    float r = std::sqrt(d.x * d.x * 4 + d.y * d.y * 0.6f);
    float bend = 0.35f * std::exp(-r * 1.6f) * (d.x >= 0 ? 1.0f : -1.0f);
    float grain = std::sin((p.x + bend) * 21.0f + 1.3f * std::sin(p.y * 0.9f + seed) + seed * 5.0f);
    float t = 0.5f + 0.5f * grain;
    t = t * t * (3 - 2 * t);
    Color c = eng::lerp(light, dark, 0.18f + 0.5f * t);
    // Each plank has its own tone; the knot is a darker ring.
    c = scaled(c, 0.94f + 0.06f * std::sin(seed * 4.0f));
    if (r < 0.22f) c = eng::lerp(c, Color::rgb255(150, 96, 56), 0.65f * (1 - r / 0.22f));
    float seam = std::min(local, plank - local);
    if (seam < 0.05f) c = eng::lerp(c, Color::rgb255(140, 92, 56), 0.7f * (1 - seam / 0.05f));
    return c;
}

// The workbench: a soft sage top with faint long streaks.
Color benchAt(Vec2 p) {
    const Color top = Color::rgb255(196, 222, 206);
    float streak = 0.5f + 0.5f * std::sin(p.y * 5.0f + 0.8f * std::sin(p.x * 0.35f));
    return scaled(top, 0.95f + 0.05f * streak);
}

// A disc in the xy plane facing -z: a dark, soft-edged centre fading to nothing at the rim.
std::shared_ptr<eng::Mesh> softDisc(float radius, float alpha) {
    auto shadow = [](float a) { return Color(0.25f, 0.15f, 0.08f, a); };
    auto m = eng::meshes::shadedDisc(shadow(alpha), {{radius * 0.55f, shadow(alpha * 0.75f)}, {radius, shadow(0.0f)}});
    m->name = "SoftDisc";
    return m;
}

// The nail's look: a domed head on a shank, along z, its head's underside at local z = -kNailStandOut.
std::shared_ptr<eng::Mesh> nailMesh() {
    using eng::meshes::MeshPart;
    const float shank = 1.1f;
    std::vector<MeshPart> parts;
    parts.push_back({eng::meshes::cylinder(0.045f, shank, 14), alongZ({0, 0, -kNailStandOut + shank / 2}), {}});
    parts.push_back({eng::meshes::cylinder(0.15f, 0.06f, 24), alongZ({0, 0, -kNailStandOut - 0.03f}), {}});
    auto dome = eng::meshes::sphere(0.148f, 24, 12);
    parts.push_back({dome, glm::scale(at({0, 0, -kNailStandOut - 0.06f}), Vec3(1, 1, 0.12f)), {}});
    auto m = eng::meshes::merge(parts);
    m->name = "Nail";
    return m;
}

std::shared_ptr<eng::AnimationClip> sinkClip(int step) {
    auto clip = std::make_shared<eng::AnimationClip>("Sink" + std::to_string(step));
    const float from = kNailStep * float(step - 1), to = kNailStep * float(step);
    // The hammer meets the head at 0.1 s: the nail gives, overshoots a hair and settles.
    clip->position("Body",
                   {{0.0f, {0, 0, from}}, {0.1f, {0, 0, from}}, {0.15f, {0, 0, to + 0.02f}}, {0.22f, {0, 0, to}}},
                   eng::KeyInterpolation::Smooth);
    clip->event(0.1f, "KnockCb");
    return clip;
}

// "count" 1, 2, 3 starts each sinking step; a step waits for the previous one to end, so every
// blow lands once.
std::shared_ptr<eng::AnimatorController> makeNailController() {
    auto c = std::make_shared<eng::AnimatorController>("NailSink");
    c->addInt("count", 0);
    c->addState("Idle");
    auto& s1 = c->addState("Step1", sinkClip(1));
    auto& s2 = c->addState("Step2", sinkClip(2));
    c->addState("Step3", sinkClip(3));
    c->state("Idle")->addTransition("Step1").when("count", eng::ConditionMode::Equals, 1);
    s1.addTransition("Step2").atExitTime(1.0f).when("count", eng::ConditionMode::Equals, 2);
    s2.addTransition("Step3").atExitTime(1.0f).when("count", eng::ConditionMode::Equals, 3);
    return c;
}

std::shared_ptr<eng::AnimatorController> nailController(eng::Resources& res) {
    return res.made<eng::AnimatorController>("KnockNails/NailSink", makeNailController);
}

eng::Ref<eng::SceneObject> buildNail(eng::Resources& res) {
    auto mesh = res.made<eng::Mesh>("KnockNails/Nail", nailMesh);
    auto material = res.made<eng::Material>("KnockNails/NailSteel",
                                            [] { return litMaterial("NailSteel", Color::rgb255(200, 206, 214)); });
    auto root = eng::SceneObject::create("Nail");
    auto body = eng::SceneObject::create("Body", root);
    auto renderer = body->addComponent<eng::SkinnedMeshRenderer>();
    renderer->mesh = mesh;
    renderer->setSharedMaterial(material);
    // A generous target around the standing nail; it stays where the fresh head was.
    auto hitArea = eng::SceneObject::create("NailCollider", root);
    auto capsule = hitArea->addComponent<eng::CapsuleCollider>();
    capsule->setDirection(eng::CapsuleCollider::Axis::Z);
    capsule->setRadius(0.3f);
    capsule->setHeight(0.9f);
    capsule->setCenter({0, 0, -0.33f});
    auto animator = root->addComponent<eng::Animator>();
    animator->setController(nailController(res));
    auto nail = root->addComponent<Nail>();
    nail->meshRenderer = renderer;
    nail->animator = animator;
    return root;
}

// The see-through material of the soft shadows under nails and hammers.
std::shared_ptr<eng::Material> shadowMaterial(eng::Resources& res, const std::string& name) {
    return res.made<eng::Material>("KnockNails/" + name, [&name] {
        auto m = litMaterial(name);
        m->transparent = true;
        return m;
    });
}

eng::Ref<eng::SceneObject> buildShadow(eng::Resources& res) {
    auto mesh = res.made<eng::Mesh>("KnockNails/NailShadow", [] { return softDisc(0.26f, 0.38f); });
    auto material = shadowMaterial(res, "NailShadow");
    auto root = eng::SceneObject::create("NailShadow");
    auto blob = eng::SceneObject::create("Blob", root);
    // Cast towards the lower right, away from the key light; just off the wood.
    blob->transform().setLocalPosition({0.08f, -0.09f, -0.004f});
    auto r = blob->addComponent<eng::MeshRenderer>();
    r->mesh = mesh;
    r->setSharedMaterial(material);
    r->castShadows = false;
    r->receiveShadows = false;
    return root;
}

struct HammerLook {
    float headRadius;
    float headLength;
    Color head;
    Color face;
    Color handle;
    Color grip;
    bool claw;
};

HammerLook lookOf(const std::string& kind) {
    if (kind == "gold")
        return {0.15f,
                0.8f,
                Color::rgb255(246, 200, 92),
                Color::rgb255(255, 226, 140),
                Color::rgb255(120, 78, 52),
                Color::rgb255(255, 240, 214),
                true};
    if (kind == "mallet")
        return {0.27f,
                0.78f,
                Color::rgb255(240, 134, 136),
                Color::rgb255(250, 166, 164),
                Color::rgb255(242, 214, 132),
                Color::rgb255(242, 214, 132),
                false};
    if (kind == "wood")
        return {0.3f,
                0.86f,
                Color::rgb255(222, 170, 112),
                Color::rgb255(238, 196, 142),
                Color::rgb255(204, 150, 96),
                Color::rgb255(204, 150, 96),
                false};
    return {0.15f,
            0.8f,
            Color::rgb255(170, 180, 194),
            Color::rgb255(210, 216, 226),
            Color::rgb255(214, 158, 100),
            Color::rgb255(246, 140, 120),
            true};
}

constexpr float kHandleLength = 2.1f;
// The head at rest, lifted towards the camera; the strike ends a hair past the face.
constexpr float kRestAngle = -42.0f;

// Head centred at the origin along z (its face at +z), handle down local -y.
std::shared_ptr<eng::Mesh> hammerMesh(const HammerLook& look) {
    using eng::meshes::MeshPart;
    const float half = look.headLength / 2;
    std::vector<MeshPart> parts;
    parts.push_back(
        {eng::meshes::cylinder(look.headRadius, look.headLength * 0.86f, 28), alongZ({0, 0, 0}), look.head});
    // Faces: slightly wider, lighter caps.
    for (float side : {1.0f, -1.0f})
        parts.push_back({eng::meshes::cylinder(look.headRadius * 1.06f, look.headLength * 0.07f, 28),
                         alongZ({0, 0, side * (half - look.headLength * 0.035f)}), look.face});
    if (look.claw)
        parts.push_back({eng::meshes::box({look.headRadius * 1.1f, look.headRadius * 0.9f, 0.42f}),
                         glm::rotate(at({0, 0.05f, -half - 0.12f}), -0.45f, Vec3(1, 0, 0)), look.head});
    const float handleRadius = look.claw ? 0.07f : 0.08f;
    parts.push_back(
        {eng::meshes::cylinder(handleRadius, kHandleLength, 16), at({0, -kHandleLength / 2, 0}), look.handle});
    parts.push_back(
        {eng::meshes::capsule(handleRadius * 1.35f, 0.75f, 16, 6), at({0, -kHandleLength + 0.36f, 0}), look.grip});
    auto m = eng::meshes::merge(parts);
    m->name = "Hammer";
    return m;
}

std::shared_ptr<eng::AnimationClip> strikeClip() {
    auto clip = std::make_shared<eng::AnimationClip>("Down");
    // Wind up, swing down onto the face, bounce and rise back to rest.
    clip->eulerAngles("Arm/Swing",
                      {{0.0f, {kRestAngle, 0, 0}},
                       {0.05f, {kRestAngle - 12, 0, 0}},
                       {0.1f, {3, 0, 0}},
                       {0.15f, {-7, 0, 0}},
                       {0.32f, {kRestAngle, 0, 0}}},
                      eng::KeyInterpolation::Smooth);
    clip->event(0.3f, "KnockCB");
    return clip;
}

std::shared_ptr<eng::AnimatorController> makeHammerController() {
    auto c = std::make_shared<eng::AnimatorController>("HammerStrike");
    c->addBool("isKnock", false);
    c->addState("Idle");
    auto& down = c->addState("Down", strikeClip());
    down.addBehaviour(std::make_shared<HammerCb>());
    down.addTransition("Idle").atExitTime(1.0f);
    return c;
}

std::shared_ptr<eng::AnimatorController> hammerController(eng::Resources& res) {
    return res.made<eng::AnimatorController>("KnockNails/HammerStrike", makeHammerController);
}

}  // namespace

std::vector<std::vector<Vec2>> boardLayouts() {
    std::vector<std::vector<Vec2>> out;
    const float y0 = kBoardCentreY;
    // A three-by-three grid.
    {
        std::vector<Vec2> l;
        for (int r = -1; r <= 1; ++r)
            for (int c = -1; c <= 1; ++c) l.push_back({float(c) * 1.55f, y0 + float(r) * 2.0f});
        out.push_back(l);
    }
    // A ring of eight around one in the middle.
    {
        std::vector<Vec2> l{{0, y0}};
        for (int k = 0; k < 8; ++k) {
            float a = 2 * kPi * float(k) / 8 + kPi / 8;
            l.push_back({1.9f * std::cos(a), y0 + 2.3f * std::sin(a)});
        }
        out.push_back(l);
    }
    // A heart of ten.
    out.push_back({{-1.1f, y0 + 1.9f},
                   {1.1f, y0 + 1.9f},
                   {-2.0f, y0 + 0.9f},
                   {0, y0 + 1.0f},
                   {2.0f, y0 + 0.9f},
                   {-1.5f, y0 - 0.4f},
                   {1.5f, y0 - 0.4f},
                   {-0.8f, y0 - 1.5f},
                   {0.8f, y0 - 1.5f},
                   {0, y0 - 2.5f}});
    // A zigzag of seven down the board.
    {
        std::vector<Vec2> l;
        for (int k = 0; k < 7; ++k) l.push_back({k % 2 == 0 ? -1.4f : 1.4f, y0 + 2.7f - float(k) * 0.9f});
        out.push_back(l);
    }
    // Four corners and a cross.
    out.push_back({{-1.9f, y0 + 2.5f},
                   {1.9f, y0 + 2.5f},
                   {0, y0 + 1.2f},
                   {-1.2f, y0},
                   {0, y0},
                   {1.2f, y0},
                   {0, y0 - 1.2f},
                   {-1.9f, y0 - 2.5f},
                   {1.9f, y0 - 2.5f}});
    return out;
}

void buildWorkbench() {
    // The bench reaches far past both ends of the slide, so the view never leaves it.
    const Vec2 benchSize{46, 30};
    const float benchZ = kBoardZ + kBoardThickness;
    auto bench = eng::SceneObject::create("Workbench");
    bench->transform().setPosition({0, 0, benchZ});
    auto face = paintedFace(benchSize, 60, benchAt);
    auto benchRenderer = bench->addComponent<eng::MeshRenderer>();
    benchRenderer->mesh = face;
    benchRenderer->setSharedMaterial(litMaterial("Workbench"));
    // Colliders sit on children: a press looks at the parent of what it hits.
    auto benchHit = eng::SceneObject::create("Collider", bench);
    auto benchCollider = benchHit->addComponent<eng::BoxCollider>();
    benchCollider->setSize({benchSize.x, benchSize.y, 0.2f});
    benchCollider->setCenter({0, 0, 0.1f});

    auto board = eng::SceneObject::create("Board");
    board->transform().setPosition({0, kBoardCentreY, kBoardZ});
    using eng::meshes::MeshPart;
    std::vector<MeshPart> parts;
    parts.push_back({paintedFace(kBoardSize, 96, woodAt), Mat4(1.0f), {}});
    // The sides, a shade darker than the face.
    parts.push_back({eng::meshes::box({kBoardSize.x, kBoardSize.y, kBoardThickness - 0.01f}),
                     at({0, 0, kBoardThickness / 2 + 0.005f}), Color::rgb255(200, 142, 88)});
    auto mesh = eng::meshes::merge(parts);
    mesh->name = "Board";
    auto boardRenderer = board->addComponent<eng::MeshRenderer>();
    boardRenderer->mesh = mesh;
    boardRenderer->setSharedMaterial(litMaterial("Board"));
    auto boardHit = eng::SceneObject::create("Collider", board);
    auto boardCollider = boardHit->addComponent<eng::BoxCollider>();
    boardCollider->setSize({kBoardSize.x, kBoardSize.y, kBoardThickness});
    boardCollider->setCenter({0, 0, kBoardThickness / 2});
}

eng::Ref<eng::SceneObject> buildHammer(eng::Resources& res, const char* kind, const Vec3& pos) {
    const HammerLook look = lookOf(kind);
    std::string name = std::string("Hammer_") + kind;
    auto root = eng::SceneObject::create(name);
    root->transform().setPosition(pos);
    // The handle leans to the lower right on screen, out of the way of the nail, and steeply
    // enough that its grip stays in view over the board's right-hand nails.
    auto arm = eng::SceneObject::create("Arm", root);
    arm->transform().setLocalEulerAngles({0, 0, 18});
    const float half = look.headLength / 2;
    auto swing = eng::SceneObject::create("Swing", arm);
    swing->transform().setLocalPosition({0, -kHandleLength, -half});
    swing->transform().setLocalEulerAngles({kRestAngle, 0, 0});
    auto model = eng::SceneObject::create("Model", swing);
    model->transform().setLocalPosition({0, kHandleLength, 0});
    auto r = model->addComponent<eng::MeshRenderer>();
    r->mesh = hammerMesh(look);
    r->setSharedMaterial(litMaterial(name));
    // The renderer's own blob falls on a floor below the model, which here is empty air; the
    // hammer's shadow lies on the board instead, under the head, cast like the nails' ones.
    r->castShadows = false;
    auto shadowMesh = softDisc(0.35f + look.headRadius, 0.4f);
    auto shadow = eng::SceneObject::create("Shadow", root);
    // Seen from the camera, the resting head lies below and right of the point it strikes; the
    // shadow sits just right of where the head shows, so that it reads as the head's.
    shadow->transform().setLocalPosition({0.62f, -0.45f, kBoardZ - pos.z - 0.006f});
    auto sr = shadow->addComponent<eng::MeshRenderer>();
    sr->mesh = shadowMesh;
    sr->setSharedMaterial(shadowMaterial(res, "HammerShadow"));
    sr->castShadows = false;
    sr->receiveShadows = false;
    root->addComponent<eng::Animator>()->setController(hammerController(res));
    root->addComponent<Hammer>();
    return root;
}

void installModels(eng::Engine& engine) {
    // The resources outlive every clone their templates make.
    eng::Resources& res = engine.resources();
    res.registerTemplate(kNailTemplate, [&res] { return buildNail(res); });
    res.registerTemplate(kShadowTemplate, [&res] { return buildShadow(res); });
}

}  // namespace knock_nails_content
