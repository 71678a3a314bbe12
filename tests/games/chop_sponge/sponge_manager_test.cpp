// The row of sponges: places, the turn of the row after each chop, colours and the cut's flags.
#include <gtest/gtest.h>

#include <set>

#include "chop_sponge_fixture.h"
#include "content/chop_sponge/chop_sponge_content.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "games/chop_sponge/sponge.h"

namespace {
// Plays chops on the sponge row and checks order, z positions, materials, crumbs and animator
// flags. A chop plays the cut on the front sponge, which then slides off and is put back behind
// the last while its reference moves to the end of the list; the end event marks that moment. The
// order of sponges() therefore changes with a chop, so the tests keep references taken beforehand
// to follow one sponge. The last test swaps the scene for a bare row of three with a single
// colour.
eng::Color colorOf(const eng::Ref<eng::SceneObject>& sponge) {
    return sponge->getComponentInChildren<eng::SkinnedMeshRenderer>(true)->material().color();
}
}  // namespace

TEST_F(ChopSpongeTest, TheRowStandsAtItsPlacesAndTurnsByOneSpongeEachChop) {
    // Places lie 0.27 apart from -0.136, so place k is k * 0.27 - 0.136; the fifth is 1.08 - 0.136
    // = 0.944.
    const float places[] = {-0.136f, 0.134f, 0.404f, 0.674f, 0.944f};
    // auto makes a copy, so before[] keeps the old order after the row has turned.
    auto before = sponges();
    ASSERT_EQ(before.size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        eng::Vec3 p = before[k]->transform().position();
        EXPECT_NEAR(p.x, 0, 1e-5f);
        EXPECT_NEAR(p.y, 0, 1e-5f);
        EXPECT_NEAR(p.z, places[k], 1e-5f) << k;
    }
    int ends = 0;
    manager().addEndEvent([&] { ++ends; });

    tap(frontSponge());
    // Until the cut animation ends, nothing moves.
    while (!log().contains("ChopEndCB++++++++")) engine().step();
    EXPECT_NEAR(before[0]->transform().position().z, places[0], 1e-5f);
    // The cut sponge slides towards the camera; half a second later it is put back behind the last.
    engine().runFrames(10);
    EXPECT_LT(before[0]->transform().position().z, places[0] - 0.05f);
    EXPECT_EQ(ends, 0);
    while (ends == 0) engine().step();
    EXPECT_EQ(ends, 1);
    auto after = sponges();
    EXPECT_EQ(after, (std::vector<eng::Ref<eng::SceneObject>>{before[1], before[2], before[3], before[4], before[0]}));
    // Put back one step behind the last place, 0.944 + 0.27 = 1.214. The wide tolerance allows for
    // a first bit of travel, while targetZ() already names the place it is heading for.
    EXPECT_NEAR(before[0]->transform().position().z, 1.214f, 0.04f);
    EXPECT_NEAR(before[0]->getComponent<Sponge>()->targetZ(), 0.944f, 1e-4f);
    engine().runFrames(60);
    for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(after[k]->transform().position().z, places[k], 1e-4f) << k;
    EXPECT_EQ(ends, 1);

    chop();
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(sponges().back(), before[1]);
    for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(sponges()[k]->transform().position().z, places[k], 1e-4f) << k;
}

TEST_F(ChopSpongeTest, EverySpongeHasItsOwnMaterialInAColourOfTheList) {
    // The set drops duplicates, so the size check asks for four distinct colours. Lookups compare
    // floats exactly, so a material must carry its list colour unchanged.
    std::set<std::tuple<float, float, float>> palette;
    for (auto& info : manager().colorInfos) palette.insert({info.color.r, info.color.g, info.color.b});
    ASSERT_GE(palette.size(), 4u);
    // Addresses are collected: two sponges sharing a material would leave fewer entries than
    // sponges.
    std::set<const eng::Material*> materials;
    for (auto& s : sponges()) {
        auto renderer = s->getComponentInChildren<eng::SkinnedMeshRenderer>(true);
        ASSERT_TRUE(renderer);
        EXPECT_TRUE(renderer->hasOwnMaterial());
        materials.insert(&renderer->material());
        eng::Color c = colorOf(s);
        EXPECT_EQ(palette.count({c.r, c.g, c.b}), 1u);
    }
    EXPECT_EQ(materials.size(), sponges().size());
    // The cut throws crumbs in the cut sponge's colour.
    auto front = sponges().front();
    auto crumbs = front->transform().find("Crumbs")->getComponent<eng::ParticleSystem>();
    // The front sponge and its crumbs are looked up before this tap, since the turn of the row
    // would put another sponge first.
    tap(frontSponge());
    engine().runFrames(10);
    EXPECT_GT(crumbs->particleCount(), 0u);
    EXPECT_NEAR(crumbs->startColor.r, colorOf(front).r, 0.25f);
}

TEST_F(ChopSpongeTest, AChopWhileOneIsUnderWayAndRepeatedFlagChangesDoNothing) {
    auto& m = manager();
    auto front = sponges().front();
    m.chopSponge();
    engine().step();
    EXPECT_EQ(animatorOf(front)->currentStateName(), "Cut");
    // Both ways in are tried in mid-cut, through the manager and on the sponge itself. One sound
    // and one turn of the row must result; a second turn would leave another sponge at the back.
    m.chopSponge();
    front->getComponent<Sponge>()->chop();
    EXPECT_TRUE(animatorOf(front)->getBool("isChop"));
    engine().runFrames(kChopFrames);
    EXPECT_EQ(sounds("chopSponge"), 1);
    EXPECT_EQ(sponges().back(), front);
    EXPECT_EQ(sponges()[3], m.sponges()[3]);

    // Restore on a sponge standing idle, and Chop on one already cut, change nothing.
    auto next = sponges().front();
    next->getComponent<Sponge>()->restore();
    engine().runFrames(5);
    EXPECT_EQ(animatorOf(next)->currentStateName(), "Idle");
    EXPECT_FALSE(animatorOf(next)->getBool("isChop"));
    EXPECT_EQ(sounds("chopSponge"), 1);
}

TEST_F(ChopSpongeTest, AListOfOneColourGivesEverySpongeThatColour) {
    const eng::Color mint = eng::Color::rgb255(158, 223, 196);
    // Has to be set before startApp(), which loads the scene by this name. The colour is captured
    // by value because the inner lambda runs later, when the scene is built.
    beforeLoad_ = [mint](eng::Engine& e) {
        e.registerScene("OneColourRow", [mint] {
            auto o = eng::SceneObject::create("Row");
            auto m = o->addComponent<SpongeManager>();
            m->spongesParent = o;
            m->spongePrefab = eng::Engine::get().resources().getTemplate(chop_sponge_content::kSpongeTemplate);
            m->count = 3;
            m->colorInfos.push_back({nullptr, mint, false, 0});
        });
    };
    stopApp();
    startApp("OneColourRow");
    auto m = engine().findObjectOfType<SpongeManager>();
    m->init();
    ASSERT_EQ(m->sponges().size(), 3u);
    // The second round checks the colour again after one sponge has been cut and put back.
    for (int round = 0; round < 2; ++round) {
        for (auto& s : m->sponges()) EXPECT_EQ(colorOf(s), mint);
        m->chopSponge();
        engine().runFrames(kChopFrames);
    }
    // Three places, and the sponge put back starts one place behind the last.
    EXPECT_NEAR(m->sponges().back()->transform().position().z, 2 * 0.27f - 0.136f, 1e-4f);
}
