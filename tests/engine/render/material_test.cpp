// Materials on renderers (own copies versus the shared asset), quality presets, outline highlight.
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/outline.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

// Checks how renderers hand out materials, how quality levels are stored and announced, and when
// an object counts as outlined. The fixture owns an engine with an empty scene loaded, in which
// tests create their own objects. Renderers start on a shared asset, and asking one for its own
// material swaps a private copy into its slot. The quality tests build engines themselves, because
// the settings are reached through static calls whose state has to start afresh with each engine.
class RenderModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.registerScene("S", [] {});
        engine.loadSceneNow("S");
    }
    // Makes a new object for each renderer but passes the material pointer on as it is, so
    // renderers given the same pointer share one material. Null leaves the slot empty.
    Ref<MeshRenderer> renderer(const std::shared_ptr<Material>& m) {
        auto r = SceneObject::create("R")->addComponent<MeshRenderer>();
        r->setSharedMaterial(m);
        return r;
    }
    Engine engine;
};

TEST_F(RenderModelTest, OwnMaterialChangesStayOnOneRendererSharedOnesReachAll) {
    const Color base{0.2f, 0.2f, 0.2f}, red{1, 0, 0}, blue{0, 0, 1};
    auto asset = std::make_shared<Material>("Toy/Rainbow", "Ball");
    asset->enableKeyword("_ISRAINBOW_OFF");
    asset->setColor("_NoRainBowColor", base);
    auto a = renderer(asset), b = renderer(asset), c = renderer(asset);

    // The first call to material() makes the copy, so the edits through this reference must leave
    // the asset as it was.
    Material& own = a->material();
    own.disableKeyword("_ISRAINBOW_OFF");
    own.setColor("_NoRainBowColor", red);
    EXPECT_EQ(&a->material(), &own) << "the own copy is made once";
    EXPECT_EQ(a->sharedMaterial().get(), &own) << "the slot now holds the own copy";
    EXPECT_EQ(own.name(), "Ball (Instance)");
    EXPECT_EQ(asset->getColor("_NoRainBowColor"), base);
    EXPECT_TRUE(asset->isKeywordEnabled("_ISRAINBOW_OFF"));

    b->sharedMaterial()->setColor("_NoRainBowColor", blue);
    EXPECT_EQ(c->sharedMaterial()->getColor("_NoRainBowColor"), blue);
    EXPECT_EQ(asset->getColor("_NoRainBowColor"), blue);
    EXPECT_EQ(a->material().getColor("_NoRainBowColor"), red);
    EXPECT_FALSE(a->material().isKeywordEnabled("_ISRAINBOW_OFF"));

    // The slot now holds the asset again, so the reference to the earlier copy is not used from
    // here on.
    a->setSharedMaterial(asset);
    EXPECT_FALSE(a->hasOwnMaterial());
    EXPECT_EQ(a->material().getColor("_NoRainBowColor"), blue) << "a new copy is taken from the asset";
}

TEST_F(RenderModelTest, MaterialDefaultsAndAnEmptySlot) {
    Material m;
    EXPECT_EQ(m.getColor("_Missing"), Color::white());
    EXPECT_EQ(m.getFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.mainTexture(), "");
    m.setColor(Color(0, 1, 0));
    EXPECT_EQ(m.getColor(Material::kMainColor), Color(0, 1, 0));
    EXPECT_EQ(m.effectiveRenderQueue(), 2000);
    m.transparent = true;
    EXPECT_EQ(m.effectiveRenderQueue(), 3000);

    // With an empty slot there is nothing to copy, so material() has to put a new material there
    // for the colour to land in.
    auto r = renderer(nullptr);
    r->material().setColor(Color(1, 0, 0, 1));
    EXPECT_EQ(r->sharedMaterial()->color(), Color(1, 0, 0, 1));
}

TEST(QualitySettingsTest, LevelsClampAndAnnounceChanges) {
    Engine engine;
    // No level is negative, so -1 shows that the callback has not run yet.
    int announced = -1;
    auto id = QualitySettings::changed().subscribe([&](int l) { announced = l; });
    EXPECT_EQ(QualitySettings::names().size(), 7u);
    QualitySettings::setQualityLevel(2);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
    EXPECT_EQ(announced, 2);
    // Seven names make 0 to 6 the valid levels: 99 ends at 6 and -3 at 0.
    QualitySettings::setQualityLevel(99);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 6);
    QualitySettings::setQualityLevel(-3);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 0);
    EXPECT_FALSE(QualitySettings::level(0).shadows);
    EXPECT_GT(QualitySettings::level(6).antiAliasing, QualitySettings::level(2).antiAliasing);
    // The callback holds a reference to a local variable, so it has to go before that variable
    // does.
    QualitySettings::changed().unsubscribe(id);
}

TEST(QualitySettingsTest, EachEngineStartsFromTheBuiltInPresets) {
    {
        // The block destroys the first engine before the second is built, so a changed preset that
        // outlived it would show up below.
        Engine first;
        QualitySettings::setQualityLevel(1);
        QualitySettings::level(6).antiAliasing = 0;
    }
    Engine second;
    EXPECT_EQ(QualitySettings::getQualityLevel(), QualitySettings::kDefaultLevel);
    EXPECT_EQ(QualitySettings::level(6).antiAliasing, 8);
}

TEST_F(RenderModelTest, OutlineAddedAtRunTimeIsOnUntilSwitchedOff) {
    engine.runFrames(2);
    auto o = SceneObject::create("Item");
    EXPECT_FALSE(OutlineHighlight::isOutlined(*o));
    auto h = o->addComponent<OutlineHighlight>();
    EXPECT_TRUE(h->outlined());
    EXPECT_TRUE(OutlineHighlight::isOutlined(*o));
    h->setEnabled(false);
    EXPECT_FALSE(OutlineHighlight::isOutlined(*o));
    // Enabled again first, so that the inactive object is the only reason left for the outline to
    // be off.
    h->setEnabled(true);
    o->setActive(false);
    EXPECT_FALSE(OutlineHighlight::isOutlined(*o));
}

}  // namespace
}  // namespace eng
