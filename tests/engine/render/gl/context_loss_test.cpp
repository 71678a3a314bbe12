// A lost GL context: nothing is drawn while it is gone, and a new context gets every program,
// mesh, texture and glyph page again, so the picture is the one drawn before.
#include <GLES3/gl3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/gl/mesh_cache.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render/gl/gl_fixture.h"

using namespace eng;
using namespace gltest;
namespace fs = std::filesystem;

namespace {

class ContextLoss : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (!context) return;
        dir = fs::temp_directory_path() / ("toyshelf-context-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // A picture for the sphere's texture and the UI's sprite, read again from its file after
        // a reset (a plain PPM: the decoder reads it as it reads PNG).
        std::ofstream(dir / "fourtone.ppm", std::ios::binary)
            << "P6 2 2 255\n"
            << std::string("\xff\x00\x00\xff\xc8\x00", 6) << std::string("\x00\x00\xff\x00\xa0\xff", 6);
    }
    void TearDown() override {
        GlTest::TearDown();
        fs::remove_all(dir);
    }

    // Every kind of thing the renderer keeps on the GPU: a textured and an outlined mesh, a
    // particle, a sprite, a text (its glyph page).
    void buildEverything() {
        auto sprite = std::make_shared<Sprite>();
        sprite->texturePath = dir / "fourtone.ppm";
        sprite->size = {2, 2};
        build([&] {
            makeCamera(Color::rgb255(25, 50, 75));
            auto ball = SceneObject::create("Ball");
            ball->transform().setPosition({-1, 0.6f, 0});
            auto r = ball->addComponent<MeshRenderer>();
            r->mesh = meshes::sphere(0.8f, 24, 16);
            auto textured = std::make_shared<Material>("Standard", "Painted");
            textured->setMainTexture((dir / "fourtone.ppm").string());
            r->setSharedMaterial(textured);

            auto box = SceneObject::create("Box");
            box->transform().setPosition({1, 0.6f, 0});
            box->addComponent<MeshRenderer>()->mesh = meshes::sphere(0.6f, 16, 12);
            box->addComponent<OutlineHighlight>();

            auto sparks = SceneObject::create("Sparks");
            sparks->transform().setPosition({0, -0.2f, 0});
            auto ps = sparks->addComponent<ParticleSystem>();
            ps->playOnAwake = false;
            ps->startSpeed = 0;
            ps->startSize = 0.5f;
            ps->startLifetime = 100;
            ps->startColor = {1, 0, 1, 1};
            ps->shape = ParticleSystem::Shape::Point;
            ps->emit(1);

            auto canvas = Canvas::create();
            canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
            auto pictured = SceneObject::create("Picture", canvas->objectRef());
            RectTransform::require(*pictured).setSizeDelta({40, 40});
            RectTransform::require(*pictured).setAnchoredPosition({-40, -70});
            pictured->addComponent<Image>()->setSprite(sprite);
            auto label = SceneObject::create("Label", canvas->objectRef());
            RectTransform::require(*label).setSizeDelta({90, 40});
            RectTransform::require(*label).setAnchoredPosition({30, -70});
            auto text = label->addComponent<Text>();
            text->setText("Toys 42");
            text->setFontSize(22);
            text->setColor(Color::white());
        });
    }
    // The context is destroyed and another made, as Android does on resume; the platform says so.
    void replaceContext() {
        context.reset();
        std::string why;
        context = gl::OffscreenContext::create(kWidth, kHeight, why);
        ASSERT_TRUE(context) << why;
        ++platform->state.generation;
    }

    fs::path dir;
};

}  // namespace

TEST_F(ContextLoss, ANewContextGetsEverythingAgainAndThePictureIsTheSame) {
    buildEverything();
    frame();
    frame();
    const std::vector<uint8_t> before = pixels;
    const int drawCalls = renderer->stats().drawCalls;
    EXPECT_GE(renderer->stats().outlines, 1);
    EXPECT_GE(renderer->stats().particles, 1);
    EXPECT_GT(renderer->stats().glyphs, 0);
    const uint64_t uploads = renderer->meshCache().uploads();

    replaceContext();
    // The new context's own objects take the first names again, as the window's framebuffer does
    // after a reset: the renderer's old names must not touch them.
    GLuint theirs[3] = {0, 0, 0};
    glGenTextures(1, &theirs[0]);
    glGenBuffers(1, &theirs[1]);
    glGenVertexArrays(1, &theirs[2]);
    glBindTexture(GL_TEXTURE_2D, theirs[0]);
    glBindBuffer(GL_ARRAY_BUFFER, theirs[1]);
    glBindVertexArray(theirs[2]);
    glBindVertexArray(0);
    frame();
    EXPECT_TRUE(pixels == before) << "the picture after the new context differs";
    EXPECT_EQ(renderer->stats().drawCalls, drawCalls);
    EXPECT_EQ(renderer->meshCache().uploads(), uploads + 2) << "both meshes are uploaded again";
    EXPECT_TRUE(glIsTexture(theirs[0]) && glIsBuffer(theirs[1]) && glIsVertexArray(theirs[2]))
        << "the renderer deleted names it no longer owns";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // And again: a second reset is no different from the first.
    replaceContext();
    frame();
    EXPECT_TRUE(pixels == before);
}

TEST_F(ContextLoss, WhileTheContextIsLostNothingIsDrawnAndItsReturnDrawsTheSamePicture) {
    buildEverything();
    frame();
    const std::vector<uint8_t> before = pixels;

    platform->state.lost = true;
    // The frame would be black if anything drew; what is there stays.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < 3; ++i) {
        engine->step();
        EXPECT_EQ(renderer->stats().drawCalls, 0);
    }
    context->finish();
    EXPECT_EQ(context->readPixels()[0], 0);

    platform->state.lost = false;
    replaceContext();
    frame();
    EXPECT_TRUE(pixels == before);
    EXPECT_TRUE(renderer->ready());
}
