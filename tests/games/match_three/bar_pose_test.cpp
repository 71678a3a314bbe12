// Items waiting in the bar are read at a glance: each kind shows the camera its largest side, near
// enough face on, through the whole spin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "match_three_fixture.h"

namespace {

// Pixels covered by a mesh drawn with `model` through `camera`, counted on a pixel grid.
int coveredPixels(const eng::Camera& camera, const eng::Mesh& mesh, const eng::Mat4& model, eng::Vec2 screen) {
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    std::vector<bool> covered(static_cast<size_t>(w * h), false);
    std::vector<eng::Vec2> p(mesh.positions.size());
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = eng::Vec2(camera.worldToScreenPoint(eng::Vec3(model * eng::Vec4(mesh.positions[i], 1.0f))));
    auto edge = [](eng::Vec2 a, eng::Vec2 b, eng::Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const eng::Vec2 a = p[mesh.indices[t]], b = p[mesh.indices[t + 1]], c = p[mesh.indices[t + 2]];
        const float area = edge(a, b, c);
        if (area == 0) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const eng::Vec2 q(float(x) + 0.5f, float(y) + 0.5f);
                const float e0 = edge(b, c, q) / area, e1 = edge(c, a, q) / area, e2 = edge(a, b, q) / area;
                if (e0 >= 0 && e1 >= 0 && e2 >= 0) covered[static_cast<size_t>(y * w + x)] = true;
            }
    }
    return static_cast<int>(std::count(covered.begin(), covered.end(), true));
}

// The turn that points local `from` along `to` (both unit length).
eng::Quat turnOnto(eng::Vec3 from, eng::Vec3 to) {
    const float d = glm::dot(from, to);
    if (d < -0.9999f) {
        eng::Vec3 side = std::abs(from.x) < 0.9f ? eng::Vec3(1, 0, 0) : eng::Vec3(0, 1, 0);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(glm::cross(from, side)));
    }
    if (d > 0.9999f) return eng::Quat(1, 0, 0, 0);
    return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(from, to)));
}

class MatchThreeBarPoseTest : public MatchThreeTest {
protected:
    const eng::Mesh& meshOf(const Item& item) { return *item->object().getComponent<eng::MeshRenderer>()->mesh; }
    eng::Vec3 toCamera(const Item& item) {
        return glm::normalize(camera().transform().position() - item->object().transform().position());
    }
    // Where the item stands now, seen from the camera.
    int shownArea(const Item& item) {
        return coveredPixels(camera(), meshOf(item), item->object().transform().localToWorld(), screenSize_);
    }
    // Its six sides (local axes), each by the area it covers turned face on to the camera where
    // the item stands.
    std::vector<std::pair<eng::Vec3, int>> sides(const Item& item) {
        auto& t = item->object().transform();
        std::vector<std::pair<eng::Vec3, int>> out;
        for (eng::Vec3 axis : {eng::Vec3(1, 0, 0), eng::Vec3(-1, 0, 0), eng::Vec3(0, 1, 0), eng::Vec3(0, -1, 0),
                               eng::Vec3(0, 0, 1), eng::Vec3(0, 0, -1)}) {
            const eng::Mat4 model = glm::translate(eng::Mat4(1.0f), t.position()) *
                                    glm::mat4_cast(turnOnto(axis, toCamera(item))) *
                                    glm::scale(eng::Mat4(1.0f), t.lossyScale());
            out.push_back({axis, coveredPixels(camera(), meshOf(item), model, screenSize_)});
        }
        return out;
    }
};

}  // namespace

// The largest side (any of them where several are as large: a cube's, a pill's flanks) shows at
// least half of its area: turned no further than 60 degrees from the camera, as a star's face at
// 75 degrees is a thin slab. And the whole item covers at least half of what that side does.
TEST_F(MatchThreeBarPoseTest, EveryKindShowsItsLargestSideThroughTheSpin) {
    // More triples than kinds, so every kind is on the floor.
    load([](ThreeDestroyControl& c) { c.rangeCount = {7, 7}; });
    waitForLevel(30);
    const auto paths = match_three_content::modelPaths();
    for (size_t kind = 0; kind < paths.size(); ++kind) {
        SCOPED_TRACE(paths[kind]);
        auto list = itemsOfKind(std::to_string(kind));
        ASSERT_FALSE(list.empty());
        Item item = list.front();
        for (size_t slot = 0; slot < bar().grids.size(); ++slot) {
            SCOPED_TRACE("slot " + std::to_string(slot));
            auto& grid = bar().grids[slot];
            grid->isLock = true;
            grid->go = item->objectRef();
            item->select(grid->transform().position(), {});
            engine().runFrames(frames(constVal().flySpeed) + 1);
            ASSERT_TRUE(item->view->rotating());
            // Four moments of a quarter turn of the spin.
            for (int moment = 0; moment < 4; ++moment) {
                const auto all = sides(item);
                int largest = 0;
                for (auto& [axis, area] : all) largest = std::max(largest, area);
                float facing = -1;
                for (auto& [axis, area] : all)
                    if (area * 20 >= largest * 19)
                        facing = std::max(facing, glm::dot(item->object().transform().rotation() * axis,
                                                           toCamera(item)));
                const int shown = shownArea(item);
                EXPECT_GE(facing, 0.5f) << "its largest side is turned " << glm::degrees(std::acos(facing))
                                        << " degrees away at spin " << constVal().moveRotation.z;
                EXPECT_GE(shown * 2, largest) << "covers " << shown << " px of " << largest;
                engine().runFrames(frames(1.5f));
            }
            grid->goBack();
            engine().runFrames(frames(constVal().flySpeed) + 1);
        }
    }
}
