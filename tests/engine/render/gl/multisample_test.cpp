// Anti-aliasing by quality level: a box turned about the view axis, its long tilted edges
// measured in how many blend steps between the box and the clear colour they show.
#include <GLES3/gl3.h>

#include <iostream>
#include <set>

#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl/gl_fixture.h"

using namespace eng;
using namespace gltest;

// Named, so that the unity build keeps it apart from the other renderer tests.
namespace multisample {
namespace {

const Color kClear = Color::rgb255(20, 24, 40);

class EdgeSmoothness : public GlTest {
protected:
    void drawTiltedBox() {
        build([&] {
            makeCamera(kClear);
            auto o = SceneObject::create("Box");
            o->transform().setEulerAngles({0, 0, 17});
            auto r = o->addComponent<MeshRenderer>();
            r->mesh = meshes::box({1.6f, 2.2f, 0.2f});
            auto m = std::make_shared<Material>();
            m->setColor({0.95f, 0.85f, 0.3f, 1});
            r->setSharedMaterial(m);
            r->castShadows = false;
        });
        frame();
    }

    // The distinct coverages (in sixteenths, strictly between none and full) of the pixels where
    // the rows of the middle band cross the box's left and right edges.
    std::set<int> blendSteps() const {
        const Rgb bg = toRgb(kClear);
        std::set<int> steps;
        for (int y = kHeight / 2 - 40; y < kHeight / 2 + 40; ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < kWidth; ++x)
                if (!near(at(x, y), bg, 3)) {
                    if (first < 0) first = x;
                    last = x;
                }
            if (first < 4 || last > kWidth - 5) continue;
            for (auto [edge, inward] : {std::pair{first, 4}, std::pair{last, -4}}) {
                const Rgb inside = at(edge + inward, y);
                const float full = static_cast<float>(inside.r - bg.r + inside.g - bg.g + inside.b - bg.b);
                if (full < 60) continue;
                for (int x = edge - 1; x != edge + inward / 2; x += inward > 0 ? 1 : -1) {
                    const Rgb p = at(x, y);
                    const float t = static_cast<float>(p.r - bg.r + p.g - bg.g + p.b - bg.b) / full;
                    const int q = static_cast<int>(std::lround(t * 16));
                    if (q > 0 && q < 16) steps.insert(q);
                }
            }
        }
        return steps;
    }
};

TEST_F(EdgeSmoothness, EdgesBlendInMoreStepsAtEachLevelThatAsksForMoreSamples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    struct Measured {
        int level, samples, steps;
    };
    std::vector<Measured> measured;
    for (int level : {0, 2, 3, 4, 6}) {
        QualitySettings::setQualityLevel(level);
        drawTiltedBox();
        const int asked = QualitySettings::current().antiAliasing;
        measured.push_back({level, renderer->stats().samples, static_cast<int>(blendSteps().size())});
        const Measured& m = measured.back();
        SCOPED_TRACE("level " + std::to_string(level));
        // Drivers may round a count up to one they offer (Mesa's llvmpipe draws 2 as 4).
        if (asked < 2) {
            EXPECT_EQ(m.samples, 0);
        } else {
            EXPECT_GE(m.samples, std::min<int>(asked, most));
            EXPECT_LE(m.samples, most);
        }
        // A pixel is in or out without samples; with n samples up to n - 1 partial coverages show.
        if (m.samples == 0) {
            EXPECT_EQ(m.steps, 0);
        } else {
            EXPECT_GE(m.steps, m.samples / 2);
        }
        EXPECT_LE(m.steps, std::max(0, m.samples - 1) + 1) << "more blend steps than samples";
    }
    std::string figures;
    for (const Measured& m : measured)
        figures += "level " + std::to_string(m.level) + ": " + std::to_string(m.samples) + " samples, " +
                   std::to_string(m.steps) + " blend steps; ";
    RecordProperty("edge_smoothness", figures);
    std::cout << "edge smoothness: " << figures << "\n";
    // More samples never smooth less.
    for (size_t i = 1; i < measured.size(); ++i) {
        if (measured[i].samples > measured[i - 1].samples) {
            EXPECT_GT(measured[i].steps, measured[i - 1].steps) << figures;
        }
    }
}

// As in a letterboxed window: the frame is resolved into the platform's own framebuffer.
TEST_F(EdgeSmoothness, AFrameDrawnForTheLetterboxFramebufferIsResolvedIntoIt) {
    GLuint fbo = 0, color = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    platform->state.framebuffer = fbo;
    QualitySettings::setQualityLevel(4);
    drawTiltedBox();
    // Read back from the letterbox framebuffer, not the window the fixture reads.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GT(renderer->stats().samples, 0);
    EXPECT_EQ(at(2, 2), toRgb(kClear));
    const Rgb mid = at(kWidth / 2, kHeight / 2);
    EXPECT_GT(mid.r, mid.b + 60) << "the box: " << mid;
    EXPECT_FALSE(blendSteps().empty());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &fbo);
}

// A platform framebuffer that is multisampled itself (a browser's antialiased canvas) is drawn
// into directly: a resolving copy into it is not allowed.
TEST_F(EdgeSmoothness, AMultisampledPlatformFramebufferIsDrawnIntoDirectly) {
    GLuint fbo = 0, buffers[2] = {0, 0};
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, kWidth, kHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_DEPTH24_STENCIL8, kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) GTEST_SKIP() << "no 4x framebuffer here";
    platform->state.framebuffer = fbo;
    QualitySettings::setQualityLevel(6);
    drawTiltedBox();
    EXPECT_EQ(renderer->stats().samples, 0);
    // Resolved by hand into the window the fixture reads.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    context->finish();
    pixels = context->readPixels();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const Rgb mid = at(kWidth / 2, kHeight / 2);
    EXPECT_GT(mid.r, mid.b + 60) << "the box: " << mid;
    EXPECT_FALSE(blendSteps().empty()) << "smoothed by the platform's own samples";
    glDeleteRenderbuffers(2, buffers);
    glDeleteFramebuffers(1, &fbo);
}

}  // namespace
}  // namespace multisample
