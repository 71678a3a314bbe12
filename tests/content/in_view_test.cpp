// What a player touches or watches stays in view on every phone shape, with the banner up: every
// vertex of the toys' models, projected through the scene's camera, and every rectangle of the
// flat toys lies inside the safe area, at rest and through the knife's and the hammer's blows.
// And the 3D toys keep one share of the screen's width on every phone taller than 9:16. A watched
// object is gone only when it is outside the view or transparent: none is removed, hidden or put
// back elsewhere while a player still sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "assembly/game.h"
#include "tests/content/phone_game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/safe_area.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

// Named, so that the unity build keeps it apart from the other screen tests.
namespace in_view {
namespace {

using eng::Vec2;
using eng::Vec3;

struct Shape {
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }
// Phones from 3:5 to 9:22; 432x720 and 600x1000 are what 1280x720 and 1000x1000 windows show
// between their bars.
const Shape kShapes[] = {{480, 800}, {720, 1280}, {720, 1560}, {1080, 2400}, {1440, 3200}, {432, 720}, {600, 1000}};

// What a player touches or watches in each toy, by the start of its path in the scene.
struct Watched {
    const char* scene;
    std::vector<std::string> models;  // 3D objects under these paths
    std::vector<std::string> rects;   // UI nodes at exactly these paths
    std::vector<std::string> effects = {};  // particle systems at exactly these paths, once played
};
const Watched kWatched[] = {
    {"SqueezeBall", {"PointSphereControl/"}, {}},
    {"ChopSponge", {"Knife_", "Sponges/", "Board"}, {}},
    {"KnockNails", {"Hammer_", "Nails/", "Shadows/"}, {}},  // the hammer's shadow is its child
    {"MatchThree", {"Wall", "GridManager", "ItemParent/"}, {}, {"CelebrateLeft", "CelebrateRight"}},
    {"ChristmasTree", {}, {"Canvas/tree", "Canvas/remove", "Canvas/DecorationView"}},
    {"SmashGlass", {}, {"Canvas/Glass"}},
};
void PrintTo(const Watched& w, std::ostream* os) { *os << w.scene; }

std::string pathOf(const eng::SceneObject& o) {
    std::string p = o.name();
    for (auto* up = o.transform().parent(); up; up = up->transform().parent()) p = up->name() + "/" + p;
    return p;
}

bool startsWithAny(const std::string& path, const std::vector<std::string>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return path.rfind(p, 0) == 0; });
}

// A screen rectangle grown point by point.
struct Extent {
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    std::string left, bottom, right, top;  // who reaches furthest each way
    void add(Vec2 p, const std::string& who) {
        if (p.x < minX) minX = p.x, left = who;
        if (p.y < minY) minY = p.y, bottom = who;
        if (p.x > maxX) maxX = p.x, right = who;
        if (p.y > maxY) maxY = p.y, top = who;
    }
    bool empty() const { return maxX < minX; }
};

class ToyInView {
public:
    ToyInView(const Watched& toy, Shape shape) : toy_(toy) {
        game_ = content_tests::phoneGame({static_cast<float>(shape.width), static_cast<float>(shape.height)});
        engine_ = &game_->engine();
        engine_->loadSceneNow(toy.scene);
        // Past the opening covers and fades.
        engine_->runFrames(90);
    }

    eng::Engine& engine() { return *engine_; }
    eng::SafeArea safe() { return eng::safeArea(*engine_); }

    // Where the watched things lie on the screen now; models under `only` when it is given.
    Extent extent(const std::vector<std::string>& only = {}) {
        Extent e;
        auto camera = eng::Camera::main();
        const auto& models = only.empty() ? toy_.models : only;
        for (auto& o : engine_->scene().objects()) {
            if (!o->activeInHierarchy()) continue;
            const std::string path = pathOf(*o);
            if (startsWithAny(path, models) && camera) {
                for (auto& r : o->getComponents<eng::MeshRenderer>()) {
                    if (!r->enabled() || !r->mesh) continue;
                    const eng::Mat4& model = o->transform().localToWorld();
                    for (const Vec3& v : r->mesh->positions)
                        e.add(Vec2(camera->worldToScreenPoint(Vec3(model * eng::Vec4(v, 1.0f)))), path);
                }
            }
            if (only.empty() && std::find(toy_.rects.begin(), toy_.rects.end(), path) != toy_.rects.end()) {
                if (auto* rt = o->getComponent<eng::RectTransform>().get()) {
                    eng::Rect r = rt->worldRect();
                    e.add(r.min(), path);
                    e.add(r.max(), path);
                }
            }
        }
        return e;
    }

    // Where the watched effects' particles lie on the screen now, with their size, while they
    // can be seen.
    Extent particleExtent() {
        Extent e;
        auto camera = eng::Camera::main();
        if (!camera) return e;
        const Vec3 right = camera->transform().right(), up = camera->transform().up();
        for (auto& o : engine_->scene().objects()) {
            const std::string path = pathOf(*o);
            if (std::find(toy_.effects.begin(), toy_.effects.end(), path) == toy_.effects.end()) continue;
            auto ps = o->getComponent<eng::ParticleSystem>();
            if (!ps) continue;
            for (const auto& p : ps->particles()) {
                if (p.color.a < 0.05f) continue;
                const Vec3 at = ps->worldPosition(p);
                for (Vec3 side : {right, -right, up, -up})
                    e.add(Vec2(camera->worldToScreenPoint(at + side * (p.size / 2))), path);
            }
        }
        return e;
    }
    void play(const std::string& effect) {
        for (auto& o : engine_->scene().objects())
            if (pathOf(*o) == effect)
                if (auto ps = o->getComponent<eng::ParticleSystem>()) ps->play();
    }
    void expectInside(const std::string& when, const Extent& e) {
        SCOPED_TRACE(when);
        const eng::SafeArea a = safe();
        // Half a pixel of rounding.
        EXPECT_GE(e.minX, a.origin.x - 0.5f) << e.left << " runs off the left edge";
        EXPECT_GE(e.minY, a.origin.y - 0.5f) << e.bottom << " runs under the banner";
        EXPECT_LE(e.maxX, a.origin.x + a.size.x + 0.5f) << e.right << " runs off the right edge";
        EXPECT_LE(e.maxY, a.origin.y + a.size.y + 0.5f) << e.top << " runs off the top";
    }

    // Fails with who leaves the safe area, and where.
    void expectInside(const std::string& when, const std::vector<std::string>& only = {}) {
        SCOPED_TRACE(when);
        Extent e = extent(only);
        ASSERT_FALSE(e.empty()) << "nothing watched is showing";
        expectInside(when, e);
    }

    // A watched model as it shows in this frame.
    struct Sighting {
        eng::Ref<eng::SceneObject> object;
        Vec3 position;
        bool shown = false;  // opaque, a pixel or more across, and reaching into the safe area
    };
    std::map<const eng::SceneObject*, Sighting> sightings() {
        std::map<const eng::SceneObject*, Sighting> out;
        auto camera = eng::Camera::main();
        if (!camera) return out;
        const eng::SafeArea a = safe();
        for (auto& o : engine_->scene().objects()) {
            if (!o->activeInHierarchy() || o->destroying() || !startsWithAny(pathOf(*o), toy_.models)) continue;
            Sighting s{o, o->transform().position()};
            for (auto& r : o->getComponents<eng::MeshRenderer>()) {
                auto material = r->sharedMaterial();
                if (!r->enabled() || !r->mesh || (material && material->color().a < 0.01f)) continue;
                Extent e;
                const eng::Mat4& model = o->transform().localToWorld();
                for (const Vec3& v : r->mesh->positions) {
                    const Vec3 p = camera->worldToScreenPoint(Vec3(model * eng::Vec4(v, 1.0f)));
                    if (p.z > 0) e.add(Vec2(p), {});
                }
                const bool seen = !e.empty() && std::max(e.maxX - e.minX, e.maxY - e.minY) >= 1.0f;
                s.shown = s.shown || (seen && e.maxX > a.origin.x + 0.5f && e.minX < a.origin.x + a.size.x - 0.5f &&
                                      e.maxY > a.origin.y + 0.5f && e.minY < a.origin.y + a.size.y - 0.5f);
            }
            out[o.get()] = s;
        }
        return out;
    }
    // Steps `frames` frames; fails on a watched model that goes (destroyed, hidden, or moved
    // further in one frame than anything flies) while it was still showing.
    void expectNothingVanishesThrough(const std::string& when, int frames) {
        constexpr float kJump = 0.5f;  // world units in one frame
        auto before = sightings();
        for (int i = 0; i < frames && !::testing::Test::HasFailure(); ++i) {
            engine_->step();
            auto now = sightings();
            for (auto& [key, was] : before) {
                auto it = now.find(key);
                const bool gone = !was.object || it == now.end() || it->second.object.get() != was.object.get() ||
                                  glm::distance(it->second.position, was.position) > kJump;
                EXPECT_FALSE(gone && was.shown) << when << ", frame " << i << ": "
                                                << (was.object ? pathOf(*was.object) : std::string("an object"))
                                                << " goes while it still shows";
            }
            before = std::move(now);
        }
    }

    void press(Vec2 p) {
        engine_->input().queue({eng::PointerEvent::Type::Down, p});
        engine_->step();
        engine_->input().queue({eng::PointerEvent::Type::Up, p});
    }
    // Every frame of a blow, so its extremes are seen.
    void expectInsideThrough(const std::string& when, int frames, const std::vector<std::string>& only = {}) {
        for (int i = 0; i < frames && !::testing::Test::HasFailure(); ++i) {
            engine_->step();
            expectInside(when + ", frame " + std::to_string(i), only);
        }
    }

private:
    const Watched& toy_;
    std::unique_ptr<assembly::Game> game_;
    eng::Engine* engine_ = nullptr;
};

class InView : public ::testing::TestWithParam<std::tuple<Watched, Shape>> {
protected:
    void SetUp() override { eng::Log::setConsole(false); }
    void TearDown() override { eng::Log::setConsole(true); }
};

TEST_P(InView, WatchedThingsLieInsideTheSafeAreaAtRestAndThroughTheirBlows) {
    auto [toy, shape] = GetParam();
    ToyInView view(toy, shape);
    view.expectInside("at rest");
    const std::string scene = toy.scene;
    // The effects as they are played (the confetti of a won level): every particle, while it
    // can be seen, from the first frame to the last.
    for (const std::string& effect : toy.effects) view.play(effect);
    for (int i = 0; i < 150 && !toy.effects.empty() && !::testing::Test::HasFailure(); ++i) {
        view.engine().step();
        view.expectInside("the effects, frame " + std::to_string(i), view.particleExtent());
    }
    if (scene == "ChopSponge") {
        // A tap anywhere over the board chops.
        const eng::SafeArea a = view.safe();
        view.press(a.origin + a.size * Vec2(0.5f, 0.55f));
        // The cut sponge tips towards the player and slides away out of view, as it should.
        view.expectInsideThrough("the knife's swing", 60, {"Knife_"});
        // It is put back at the end of the row only once it is out of view.
        view.engine().runFrames(120);
        view.press(a.origin + a.size * Vec2(0.5f, 0.55f));
        view.expectNothingVanishesThrough("a chop", 150);
    } else if (scene == "KnockNails") {
        // The hammer's strike on the outermost nails either side.
        auto camera = eng::Camera::main();
        ASSERT_TRUE(camera);
        std::vector<Vec3> nails;
        for (auto& o : view.engine().scene().objects())
            if (o->activeInHierarchy() && o->name() == "Nail") nails.push_back(o->transform().position());
        ASSERT_FALSE(nails.empty());
        auto byX = [](const Vec3& a, const Vec3& b) { return a.x < b.x; };
        auto byY = [](const Vec3& a, const Vec3& b) { return a.y < b.y; };
        const Vec3 outermost[] = {
            *std::min_element(nails.begin(), nails.end(), byX), *std::max_element(nails.begin(), nails.end(), byX),
            *std::min_element(nails.begin(), nails.end(), byY), *std::max_element(nails.begin(), nails.end(), byY)};
        for (const Vec3& nail : outermost) {
            view.press(Vec2(camera->worldToScreenPoint(nail)));
            view.expectInsideThrough(
                "a blow on the nail at x " + std::to_string(nail.x) + ", y " + std::to_string(nail.y), 30);
        }
        // On every nail of the board the hammer's grip stays a few pixels clear of the picker's
        // backdrop, through the whole blow.
        float pickerTop = 0;
        for (auto& o : view.engine().scene().objects())
            if (pathOf(*o) == "Canvas/HammerViewBackdrop")
                pickerTop = o->getComponent<eng::RectTransform>()->worldRect().max().y;
        ASSERT_GT(pickerTop, 0);
        std::vector<std::string> hammer;  // its model, not the shadow it casts on the board
        for (auto& o : view.engine().scene().objects())
            if (o->activeInHierarchy() && o->name().rfind("Hammer_", 0) == 0 && !o->transform().parent())
                hammer.push_back(o->name() + "/Arm/");
        ASSERT_EQ(hammer.size(), 1u);
        std::vector<Vec3> all;
        for (auto& o : view.engine().scene().objects())
            if (o->activeInHierarchy() && o->name() == "Nail") all.push_back(o->transform().position());
        for (size_t n = 0; n < all.size(); ++n) {
            view.press(Vec2(camera->worldToScreenPoint(all[n])));
            for (int i = 0; i < 30 && !::testing::Test::HasFailure(); ++i) {
                view.engine().step();
                EXPECT_GE(view.extent(hammer).minY, pickerTop + 2)
                    << "the hammer touches the picker at the blow on nail " << n + 1 << ", frame " << i;
            }
        }
        // The hammer's shadow lies on the board's face, not in the air beside it.
        eng::SceneObject* board = nullptr;
        eng::SceneObject* shadow = nullptr;
        for (auto& o : view.engine().scene().objects()) {
            if (o->name() == "Board" && o->getComponent<eng::MeshRenderer>()) board = o.get();
            if (o->activeInHierarchy() && o->name() == "Shadow" && pathOf(*o).rfind("Hammer_", 0) == 0)
                shadow = o.get();
        }
        ASSERT_TRUE(board && shadow);
        const eng::Bounds face = board->getComponent<eng::MeshRenderer>()->worldBounds();
        const Vec3 at = shadow->transform().position();
        EXPECT_NEAR(at.z, face.min().z, 0.02f);
        EXPECT_GT(at.x, face.min().x);
        EXPECT_LT(at.x, face.max().x);
        for (auto& o : view.engine().scene().objects()) {
            if (pathOf(*o).rfind("Hammer_", 0) != 0 || o.get() == shadow) continue;
            for (auto& r : o->getComponents<eng::MeshRenderer>())
                EXPECT_FALSE(r->castShadows) << pathOf(*o) << " casts a blob into the air";
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<InView::ParamType>& info) {
    auto [toy, shape] = info.param;
    return std::string(toy.scene) + "_" + std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

INSTANTIATE_TEST_SUITE_P(Phones, InView,
                         ::testing::Combine(::testing::ValuesIn(kWatched), ::testing::ValuesIn(kShapes)), caseName);

// The share of the screen's width the 3D toys take: on a 9:16 phone with the banner up, and the
// same on every taller one (those show more above and below, never a larger toy).
TEST(PlayArea, KeepsOneShareOfTheWidthOnEveryScreenTallerThanNineBySixteen) {
    eng::Log::setConsole(false);
    for (const Watched& toy : kWatched) {
        if (toy.models.empty()) continue;
        SCOPED_TRACE(toy.scene);
        auto share = [&](Shape shape) {
            ToyInView view(toy, shape);
            Extent e = view.extent();
            return (e.maxX - e.minX) / static_cast<float>(shape.width);
        };
        const float reference = share({720, 1280});
        EXPECT_GT(reference, 0.3f);
        for (Shape s : kShapes) {
            if (s.width * 16 >= s.height * 9) continue;
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
            EXPECT_NEAR(share(s), reference, 0.01f * reference);
        }
    }
    eng::Log::setConsole(true);
}

}  // namespace
}  // namespace in_view
