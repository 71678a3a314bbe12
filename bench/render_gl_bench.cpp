// A renderer frame of 40 lit meshes, 200 particles, 50 UI quads and 10 texts, drawn offscreen; and
// the same frame in a new context, where every program, mesh, texture and glyph page is made again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/offscreen_context.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

using namespace eng;

namespace {

void buildScene() {
    auto camObject = SceneObject::create("Main Camera");
    camObject->setTag(Camera::kMainTag);
    camObject->transform().setPosition({0, 4, -14});
    camObject->transform().setRotation(quatFromEuler({15, 0, 0}));
    camObject->addComponent<Camera>();

    auto sphere = meshes::sphere(0.5f, 24, 16);
    auto box = meshes::box({0.8f, 0.8f, 0.8f});
    auto rainbow = std::make_shared<Material>("Toy/Rainbow", "Ball");
    auto plain = std::make_shared<Material>("Standard", "Plain");
    plain->setColor({0.9f, 0.6f, 0.5f, 1});
    auto glass = std::make_shared<Material>("Standard", "Glass");
    glass->transparent = true;
    glass->setColor({0.6f, 0.8f, 1.0f, 0.4f});
    for (int i = 0; i < 40; ++i) {
        auto o = SceneObject::create("Toy " + std::to_string(i));
        o->transform().setPosition({static_cast<float>(i % 8) * 1.5f - 5.25f, 0, static_cast<float>(i / 8) * 1.5f});
        auto r = o->addComponent<MeshRenderer>();
        r->mesh = i % 2 ? sphere : box;
        r->setSharedMaterial(i % 5 == 0 ? glass : i % 2 ? rainbow : plain);
        if (i % 10 == 3) o->addComponent<OutlineHighlight>();
    }
    for (int s = 0; s < 4; ++s) {
        auto o = SceneObject::create("Sparks");
        o->transform().setPosition({static_cast<float>(s) * 3 - 4.5f, 1, 2});
        auto ps = o->addComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->startLifetime = 1000;
        ps->startSize = 0.3f;
        ps->shape = ParticleSystem::Shape::Sphere;
        ps->additive = s % 2 == 0;
        ps->emit(50);
    }

    auto canvas = Canvas::create();
    for (int i = 0; i < 50; ++i) {
        auto o = SceneObject::create("Tile", canvas->objectRef());
        auto& rt = RectTransform::require(*o);
        rt.setSizeDelta({80, 80});
        rt.setAnchoredPosition({static_cast<float>(i % 7) * 90 - 270, static_cast<float>(i / 7) * 90 - 300});
        o->addComponent<Image>()->setColor({0.8f, 0.7f, 1.0f, 0.8f});
    }
    for (int i = 0; i < 10; ++i) {
        auto o = SceneObject::create("Caption", canvas->objectRef());
        auto& rt = RectTransform::require(*o);
        rt.setSizeDelta({400, 60});
        rt.setAnchoredPosition({0, static_cast<float>(i) * 60 - 300});
        auto t = o->addComponent<Text>();
        t->setText("Caption number " + std::to_string(i));
        t->setFontSize(32);
    }
}

// An offscreen context of the benchmark's screen, or none with the benchmark marked skipped.
std::unique_ptr<gl::OffscreenContext> benchContext(benchmark::State& state) {
    std::string why;
    auto context = gl::OffscreenContext::create(720, 1280, why);
    if (!context) state.SkipWithError(("no offscreen GL ES 3.0 context: " + why).c_str());
    return context;
}

// The benchmark's scene on an engine of `platform` at a quality level, drawn for three frames so
// that uploads and glyph baking are done.
struct DrawnScene {
    DrawnScene(std::unique_ptr<Platform> platform, int quality) : engine(config(), std::move(platform)) {
        QualitySettings::setQualityLevel(quality);
        installUi(engine);
        renderer = &engine.addSystem<GlRenderer>();
        engine.registerScene("Bench", buildScene);
        engine.loadSceneNow("Bench");
        engine.runFrames(3);
    }
    static EngineConfig config() {
        EngineConfig c;
        c.assetDir = TOYSHELF_SOURCE_ASSETS;
        return c;
    }
    Engine engine;
    GlRenderer* renderer = nullptr;
};

void BM_RenderFrame(benchmark::State& state) {
    auto context = benchContext(state);
    if (!context) return;
    DrawnScene drawn(std::make_unique<NullPlatform>(1.0f / 60.0f, Vec2(720, 1280)), static_cast<int>(state.range(0)));
    GlRenderer& renderer = *drawn.renderer;
    for (auto _ : state) {
        renderer.render(drawn.engine);
        context->finish();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["particles"] = renderer.stats().particles;
    state.counters["glyphs"] = renderer.stats().glyphs;
}
BENCHMARK(BM_RenderFrame)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

// A platform whose context generation the benchmark moves on, as after a lost context.
class NewContextPlatform : public NullPlatform {
public:
    using NullPlatform::NullPlatform;
    GraphicsState graphics() const override { return {generation, false, 0}; }
    uint64_t generation = 0;
};

// The first frame after the platform hands over a new context (the context's own making is not
// counted): what a player waits for when a phone brings the game back.
void BM_FrameInANewContext(benchmark::State& state) {
    auto context = benchContext(state);
    if (!context) return;
    auto owned = std::make_unique<NewContextPlatform>(1.0f / 60.0f, Vec2(720, 1280));
    NewContextPlatform& platform = *owned;
    DrawnScene drawn(std::move(owned), 4);
    GlRenderer& renderer = *drawn.renderer;
    for (auto _ : state) {
        state.PauseTiming();
        context.reset();
        context = benchContext(state);
        ++platform.generation;
        state.ResumeTiming();
        renderer.render(drawn.engine);
        context->finish();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
}
BENCHMARK(BM_FrameInANewContext)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
