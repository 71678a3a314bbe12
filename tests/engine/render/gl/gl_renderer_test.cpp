// The GL renderer drawing real frames offscreen: lit meshes over the camera's clear colour, the
// rainbow switch, outlines, particles, UI images, texts and GUI labels, and mesh upload caching.
#include "engine/render/gl/gl_renderer.h"

#include <unistd.h>

#include <filesystem>

#include "engine/render/gl/mesh_cache.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/render/gl/gl_fixture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

using namespace eng;
using namespace gltest;

namespace {

// Whole 8-bit steps, so toRgb(kClear) gives back exactly 25, 50, 75 and background pixels can be
// compared without a tolerance.
const Color kClear = Color::rgb255(25, 50, 75);
// Hue 210 degrees: blue is the largest channel, and (0.20 - 0.55) / 0.70 + 4 = 3.5 sixths of the
// circle.
const Color kPlain{0.20f, 0.55f, 0.90f, 1.0f};

Ref<MeshRenderer> sphereAt(Vec3 position, std::shared_ptr<Material> material, float radius = 1.0f) {
    auto o = SceneObject::create("Sphere");
    o->transform().setPosition(position);
    auto r = o->addComponent<MeshRenderer>();
    r->mesh = meshes::sphere(radius, 32, 24);
    r->setSharedMaterial(std::move(material));
    return r;
}

// A pop-it material: with `plain` it was given its plain colour (keyword cleared), without it
// it shows the rainbow it was authored with.
std::shared_ptr<Material> rainbowMaterial(bool plain) {
    auto m = std::make_shared<Material>("Toy/Rainbow", "Ball");
    m->setColor("_NoRainBowColor", kPlain);
    // The keyword reads backwards: its presence turns the rainbow on. It must be the name the
    // fixture registers in MaterialLooks, or the sphere would show the plain colour.
    if (!plain) m->enableKeyword("_ISRAINBOW_OFF");
    return m;
}

// A UI element with a rect of `size` at `pos` from the centre of a pixel-sized canvas.
Ref<SceneObject> uiElement(const Ref<Canvas>& canvas, Vec2 pos, Vec2 size) {
    auto o = SceneObject::create("Element", canvas->objectRef());
    auto& rt = RectTransform::require(*o);
    rt.setSizeDelta(size);
    // Offsets run right and up from the canvas centre at (80, 120), so a position of (-40, 60)
    // puts the element's centre at pixel (40, 180).
    rt.setAnchoredPosition(pos);
    return o;
}

Ref<Canvas> pixelCanvas() {
    auto c = Canvas::create();
    // One canvas unit is one framebuffer pixel in this mode, which lets the tests use the same
    // numbers for UI sizes and for pixel samples.
    c->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    return c;
}

// Keeps the camera of the scene under test so that sample points can be projected rather than
// hard-coded. The callback given to build() must assign it, again for every rebuilt scene, before
// centre() is called.
class GlFrame : public GlTest {
protected:
    Ref<Camera> camera;
    Vec2 centre() const { return Vec2(camera->worldToScreenPoint(Vec3(0))); }
};

}  // namespace

TEST_F(GlFrame, LitSphereOverTheClearColourAndThePlainColourKeepsItsTone) {
    build([&] {
        camera = makeCamera(kClear);
        sphereAt({0, 0, 0}, rainbowMaterial(true));
    });
    frame();
    const Vec2 c = centre();
    // The two opposite corners lie about 144 px from the centre, well outside the sphere's
    // silhouette of about 67 px, so they must hold the untouched clear colour.
    EXPECT_EQ(at(0, 0), toRgb(kClear));
    EXPECT_EQ(at(kWidth - 1, kHeight - 1), toRgb(kClear));
    const Rgb mid = at(c);
    EXPECT_FALSE(near(mid, toRgb(kClear), 10)) << mid;
    EXPECT_GT(mid.b, 120) << "lit, not dark: " << mid;
    // Soft light from above: the upper part is brighter than the lower, both in the same tone.
    const Rgb upper = at(c + Vec2(0, 35)), lower = at(c - Vec2(0, 45));
    EXPECT_GT(upper.b, lower.b) << upper << " vs " << lower;
    EXPECT_GT(lower.b, 30) << "the shadow side still shows its colour: " << lower;
    // Lighting may change the brightness but not the tone, so hues are compared instead of
    // channels: each point has to stay within 4 degrees of kPlain's 210.
    for (Rgb p : {mid, lower, at(c + Vec2(30, -20))}) EXPECT_LT(hueDistance(hue(p), hue(toRgb(kPlain))), 4.0f) << p;
    EXPECT_EQ(renderer->stats().meshesDrawn, 1);
}

TEST_F(GlFrame, RainbowUnlessSwitchedOffAndOtherMaterialsInTheirMainColourTimesVertexColours) {
    struct Case {
        const char* name;
        std::shared_ptr<Material> material;
        bool greenVertices;
        float wantHue;  // < 0: a rainbow (hues far apart top and bottom)
    } cases[] = {
        {"rainbow keyword set", rainbowMaterial(false), false, -1},
        {"ordinary red", std::make_shared<Material>(), false, 0},
        {"yellow material on green vertices", std::make_shared<Material>(), true, 120},
    };
    cases[1].material->setColor({0.9f, 0.1f, 0.1f, 1});
    // Yellow (1, 1, 0) times green vertices (0, 1, 0) is (0, 1, 0), hue 120. Hue 60 would mean the
    // vertex colours were ignored.
    cases[2].material->setColor({1, 1, 0, 1});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        build([&] {
            camera = makeCamera(kClear);
            auto r = sphereAt({0, 0, 0}, c.material);
            if (c.greenVertices) r->mesh->setColor({0, 1, 0, 1});
        });
        frame();
        // 50 px up and down is still inside the 67 px silhouette but near its ends, where the
        // rainbow's hues should be furthest apart.
        const Rgb top = at(centre() + Vec2(0, 50)), bottom = at(centre() - Vec2(0, 50)), mid = at(centre());
        if (c.wantHue < 0) {
            EXPECT_GT(hueDistance(hue(top), hue(bottom)), 60.0f) << top << " " << bottom;
        } else {
            // hueDistance measures around the circle, so a red that comes out at 359 degrees is 1
            // degree from the wanted 0, not 359.
            for (Rgb p : {top, mid, bottom}) EXPECT_LT(hueDistance(hue(p), c.wantHue), 6.0f) << p;
        }
    }
}

TEST_F(GlFrame, HighlightedObjectsGetARingInTheOutlineColourAtEveryUsedLevel) {
    // These levels differ in how outlines are drawn: renderDetailFor turns stencilOutline off at
    // level 0 and outlineGlow on at level 6 but not at 4. The ring has to look the same at the
    // sampled points in all of them.
    for (int level : {0, 2, 4, 6}) {
        SCOPED_TRACE(level);
        QualitySettings::setQualityLevel(level);
        Ref<OutlineHighlight> highlight;
        build([&] {
            camera = makeCamera(kClear);
            auto r = sphereAt({0, 0, 0}, rainbowMaterial(true));
            highlight = r->object().addComponent<OutlineHighlight>();
            highlight->outlineColor = {0, 1, 0, 1};
            highlight->outlineWidth = 8;
        });
        frame();
        // The silhouette lies about 67 px from the centre; the ring spans the next 8 px.
        const Vec2 c = centre();
        // 71 px is the middle of the ring, which runs from about 67 to 75 px, leaving some 4 px on
        // either side for edge smoothing. A different radius, width, field of view or camera
        // distance moves the ring and needs new offsets.
        EXPECT_EQ(at(c + Vec2(71, 0)), (Rgb{0, 255, 0}));
        EXPECT_EQ(at(c - Vec2(71, 0)), (Rgb{0, 255, 0}));
        EXPECT_EQ(at(c + Vec2(0, 71)), (Rgb{0, 255, 0}));
        // Fails only if the centre is nearly pure green, with g at least 250 and r at most 5,
        // which is what a filled disc instead of a ring would leave there.
        EXPECT_EQ(at(c + Vec2(0, 0)).g < 250 || at(c).r > 5, true) << "the object itself is not painted over";
        EXPECT_EQ(renderer->stats().outlines, 1);

        // Switched off in the running scene without a rebuild: the next frame must drop the ring,
        // and the same pixel falls back to the clear colour.
        highlight->setEnabled(false);
        frame();
        EXPECT_EQ(at(c + Vec2(71, 0)), toRgb(kClear));
    }
}

TEST_F(GlFrame, ParticlesDrawAsRoundCameraFacingDotsInTheirColour) {
    for (bool additive : {false, true}) {
        SCOPED_TRACE(additive);
        Ref<ParticleSystem> ps;
        build([&] {
            // On black, adding the particle's colour and blending it over the background give the
            // same magenta, so one set of limits serves both modes.
            camera = makeCamera(Color::black());
            auto o = SceneObject::create("Sparks");
            ps = o->addComponent<ParticleSystem>();
            // With no automatic start, no speed and a long lifetime, the single particle emitted
            // below stays at the origin and is still alive when the frame is drawn.
            ps->playOnAwake = false;
            ps->startSpeed = 0;
            ps->startSize = 1.0f;
            ps->startLifetime = 100;
            ps->startColor = {1, 0, 1, 1};
            ps->shape = ParticleSystem::Shape::Point;
            ps->additive = additive;
        });
        ps->emit(1);
        frame();
        const Rgb mid = at(centre());
        EXPECT_GT(mid.r, 200) << mid;
        EXPECT_LT(mid.g, 20) << mid;
        EXPECT_GT(mid.b, 200) << mid;
        // A round dot: the corner of its square stays dark, as does the screen far away.
        const float halfSize = 0.5f * 120 / std::tan(glm::radians(20.0f)) / 5;
        // The dot's radius is 0.5 * 120 / tan(20 degrees) / 5, about 33 px. The sample is 29.7 px
        // along both axes, so it is inside the 33 px square but about 42 px from the centre,
        // outside the circle.
        EXPECT_LT(at(centre() + Vec2(halfSize * 0.9f)).r, 30);
        EXPECT_EQ(at(0, 0), (Rgb{0, 0, 0}));
        EXPECT_EQ(renderer->stats().particles, 1);
    }
}

TEST_F(GlFrame, UiImagesShowTheirColourAndTextureUprightAndGreyMaterialsDrawGrey) {
    // A 2 x 2 picture: red on top, blue below.
    const auto dir = std::filesystem::temp_directory_path() / ("toyshelf-gl-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Raw RGBA bytes, top row first: two red pixels, then two blue. The 8 passed to the writer is
    // the length of one row, 2 pixels of 4 bytes.
    const uint8_t png[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    ASSERT_TRUE(stbi_write_png((dir / "twotone.png").c_str(), 2, 2, 4, png, 8));
    auto sprite = loadSpriteFile(dir, "twotone");
    ASSERT_TRUE(sprite);

    build([&] {
        camera = makeCamera(kClear);
        auto canvas = pixelCanvas();
        uiElement(canvas, {-40, 60}, {60, 60})->addComponent<Image>()->setColor({1, 0.5f, 0, 1});
        auto pictured = uiElement(canvas, {40, 60}, {60, 60})->addComponent<Image>();
        pictured->setSprite(sprite);
        auto grey = uiElement(canvas, {0, -60}, {60, 60})->addComponent<Image>();
        grey->setColor({1, 0, 0, 1});
        grey->setMaterial(std::make_shared<UiMaterial>(UiMaterial{"ButtonGray", "UI/Gray", {}}));
        auto faded = uiElement(canvas, {-40, -60}, {20, 20})->addComponent<Image>();
        faded->setColor({1, 1, 1, 0});
    });
    frame();
    const auto& list = ui->drawList();
    // The fully transparent image is still listed, as the fourth entry; the entries follow
    // creation order, which the indices below rely on.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(at(list[0].rect.center()), (Rgb{255, 128, 0}));
    // The rect reaches 30 px from its centre, so 29 px is just inside and 32 px just outside. The
    // green of 0.5 becomes 128 because 127.5 rounds up.
    EXPECT_EQ(at(list[0].rect.center() + Vec2(29, 29)), (Rgb{255, 128, 0}));
    EXPECT_EQ(at(list[0].rect.center() + Vec2(32, 0)), toRgb(kClear)) << "nothing past the rect";
    const Rect pic = list[1].rect;
    // Each picture row covers 30 px of the 60 px rect, so 15 px from the centre is the middle of a
    // row, where filtering mixes in least of the other colour. Screen y runs upward, so red above
    // blue proves the picture is not flipped.
    EXPECT_TRUE(near(at(pic.center() + Vec2(0, 15)), {255, 0, 0}, 8)) << at(pic.center() + Vec2(0, 15));
    EXPECT_TRUE(near(at(pic.center() - Vec2(0, 15)), {0, 0, 255}, 8)) << at(pic.center() - Vec2(0, 15));
    const Rgb g = at(list[2].rect.center());
    EXPECT_TRUE(g.r == g.g && g.g == g.b && g.r > 0) << g;
    EXPECT_EQ(at(list[3].rect.center()), toRgb(kClear)) << "a fully transparent image draws nothing";
    std::filesystem::remove_all(dir);
}

// A scroll view draws its rows only inside its own rectangle; what is outside the view (a sibling
// of the list) draws as before.
TEST_F(GlFrame, AScrollViewsRowsDrawOnlyInsideItsView) {
    build([&] {
        camera = makeCamera(kClear);
        auto canvas = pixelCanvas();
        auto view = uiElement(canvas, {0, 20}, {100, 80});
        view->addComponent<ScrollRect>();
        // A row twice the view's height, half of it hanging below the view.
        auto row = SceneObject::create("Row", view);
        RectTransform::require(*row).setSizeDelta({80, 160});
        // The view spans -20 to 60 vertically from the screen's centre and the row -100 to 60, so
        // their tops meet and the row's lower 80 px must be cut off.
        RectTransform::require(*row).setAnchoredPosition({0, -40});
        row->addComponent<Image>()->setColor({1, 0.5f, 0, 1});
        uiElement(canvas, {0, -90}, {20, 20})->addComponent<Image>()->setColor({0, 1, 0, 1});
    });
    frame();
    const Vec2 mid{kWidth / 2.0f, kHeight / 2.0f};
    EXPECT_EQ(at(mid + Vec2(0, 20)), (Rgb{255, 128, 0})) << "inside the view";
    // At -30 the row would be there if it were not clipped; the clear colour shows that the view's
    // edge at -20 cuts it.
    EXPECT_EQ(at(mid + Vec2(0, -30)), toRgb(kClear)) << "below the view's bottom edge";
    // The green sibling is drawn after the row, so it would vanish if the view's clip rectangle
    // were still in force.
    EXPECT_EQ(at(mid + Vec2(0, -90)), (Rgb{0, 255, 0})) << "outside the list, unclipped";
}

TEST_F(GlFrame, TextAndGuiLabelsDrawInsideTheirRectsIncludingBoxesForMissingGlyphs) {
    class Labeller : public Component {
    protected:
        void onGui(const GuiEvent&) override {
            GuiStyle style;
            style.fontSize = 16;
            style.color = {1, 1, 0, 1};
            Gui::label({4, 4, 150, 24}, "Score 12", style);
        }
    };
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {{"latin", "Hello"}, {"CJK the font lacks", "\xE4\xBD\xA0\xE5\xA5\xBD"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build([&] {
            camera = makeCamera(Color::black());
            auto canvas = pixelCanvas();
            auto text = uiElement(canvas, {0, 0}, {140, 50})->addComponent<Text>();
            text->setText(c.text);
            text->setFontSize(30);
            text->setColor(Color::white());
            text->setAlignment(TextAnchor::MiddleCenter);
            SceneObject::create("Labels")->addComponent<Labeller>();
        });
        frame();
        // Only the canvas text is in the UI draw list; the GUI label reaches the screen by another
        // path and is checked by its pixels alone.
        ASSERT_EQ(ui->drawList().size(), 1u);
        const Rect r = ui->drawList()[0].rect;
        // Requiring blue keeps the yellow label out of the count of white text; the yellow test
        // below requires little blue for the opposite reason.
        auto lit = [](Rgb p) { return p.r > 128 && p.b > 128; };
        const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
        const int x1 = static_cast<int>(r.x + r.width), y1 = static_cast<int>(r.y + r.height);
        EXPECT_GT(count(x0, y0, x1, y1, lit), 60);
        // Centred: ink on both halves, and none outside the rect.
        EXPECT_GT(count(x0, y0, (x0 + x1) / 2, y1, lit), 20);
        EXPECT_GT(count((x0 + x1) / 2, y0, x1, y1, lit), 20);
        // One row next to the rect's top and bottom edges is left out as a margin, and the top 30
        // rows are left to the label.
        EXPECT_EQ(count(0, 0, kWidth, y0 - 1, lit) + count(0, y1 + 1, kWidth, kHeight - 30, lit), 0);
        // The label sits at the top left (GUI coordinates), in yellow.
        auto yellow = [](Rgb p) { return p.r > 128 && p.g > 128 && p.b < 60; };
        // GUI y runs down from the top: a label from 4 to 28 covers rows 212 to 236 of the 240
        // counted from the bottom.
        EXPECT_GT(count(4, kHeight - 28, 154, kHeight - 4, yellow), 30);
        EXPECT_EQ(count(0, 0, kWidth, kHeight - 30, yellow), 0);
    }
}

TEST_F(GlFrame, MeshesAreUploadedOnceAndAgainWhenTheyChange) {
    Ref<MeshRenderer> a, b;
    build([&] {
        camera = makeCamera(kClear);
        a = sphereAt({-1.5f, 0, 0}, rainbowMaterial(true), 0.5f);
        b = sphereAt({1.5f, 0, 0}, rainbowMaterial(true), 0.5f);
        b->mesh = a->mesh;  // shared meshes share one upload
    });
    for (int i = 0; i < 3; ++i) frame();
    // Three frames and two renderers, yet one upload: the count follows the mesh, not the objects
    // or frames that use it.
    EXPECT_EQ(renderer->meshCache().uploads(), 1u);
    EXPECT_EQ(renderer->stats().meshesDrawn, 2);

    // Grown in place: the next frame draws the new shape.
    const Rgb before = at(Vec2(camera->worldToScreenPoint({-1.5f, 0.8f, 0})));
    // Scaling about the mesh's own centre takes the radius from 0.5 to 1, so the point 0.8 above
    // the centre changes from outside to inside. The point projects left of the screen and at()
    // clamps it to column 0, which the grown sphere also covers.
    for (auto& p : a->mesh->positions) p *= 2.0f;
    // The positions are written directly, so the bounds have to be refreshed by hand to enclose
    // the larger sphere.
    a->mesh->recalculateBounds();
    frame();
    // One more upload, not two, since both renderers still share the changed mesh.
    EXPECT_EQ(renderer->meshCache().uploads(), 2u);
    EXPECT_EQ(before, toRgb(kClear));
    EXPECT_NE(at(Vec2(camera->worldToScreenPoint({-1.5f, 0.8f, 0}))), toRgb(kClear));
}
