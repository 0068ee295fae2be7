/*
 * Plays effects through EffectManager in a stepped test engine and checks the objects that come
 * out. Battle effects take their template from the MMS cache and screen effects from
 * RMSPreLoadMgr; a name missing there may go to the RMS loader, which Provide prepares. The clone
 * hangs under the given parent, and its EffectItem carries life, draw order, loop flag and
 * manager. Tests step frames of 0.02 s and watch childCount, since an effect whose time is up
 * leaves its parent whether it is kept for reuse or destroyed. Tap and drag effects are instead
 * hidden copies, loaded once and switched on and off.
 */
#include "battle/BattleSys.h"
#include "engine/assets/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/BundleBuilder.h"
#include "engine/testkit/LayoutBuilder.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Panel.h"
#include "present/EffectInfo.h"
#include "present/EffectItem.h"
#include "present/EffectManager.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "res/RMSPreLoadMgr.h"
#include "ui/kit/WidgetUtil.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using engine::Vec3;
namespace tk = engine::testkit;

// Plays once unless loop is set. The duration matters most to the tests, because it limits how
// long an effect lives; the rate of 5 makes sure some particles exist after a fraction of a
// second.
tk::LayoutComponent Particles(float duration, bool loop = false) {
    return tk::component("ParticleSystem").set("duration", duration).set("loop", loop).set("rate", 5.0f);
}

// A layout that does not parse is reported with the parser's message, but the test goes on with a
// reference that has no prefab.
engine::AssetRef<> Template(const tk::Layout& layout) {
    std::string error;
    auto prefab = engine::assets::Prefab::parse(layout.assetName(), layout.text(), error);
    EXPECT_TRUE(prefab) << error;
    return engine::AssetRef<engine::assets::Prefab>::make(layout.assetName(), prefab);
}

// A battle template of the model manager's cache: a particle system of `duration` on the root.
void Preload(const std::string& name, float duration = 2.0f) {
    MMS::Inst()->SetParticle(
        name, Template(tk::Layout(name).add(Particles(duration)).add(tk::component("ParticleRenderer"))));
}

class EffectManagerTest : public ::testing::Test {
protected:
    // The scripted step check and the preloaded objects are static, so they would otherwise carry
    // over into the next test.
    void TearDown() override {
        UI_NoviceTeaching::mScriptedCheckStep = nullptr;
        RMSPreLoadMgr::ClearResObjs();
    }

    SceneObject* Parent(std::string_view name = "Stand") { return engine::scene::createObject(name); }
    // Searches at any depth below parent and gives null when there is no such clone or it has no
    // EffectItem, so callers check the result where that can happen.
    static EffectItem* Item(SceneObject* parent, const std::string& cloneName) {
        SceneObject* o = parent->findDescendant(cloneName);
        return o ? o->getComponent<EffectItem>() : nullptr;
    }
    // From now on a load of name gives obj (the loader's object cache); other names fail to load.
    static void Provide(const std::string& name, engine::AssetRef<> obj) {
        RMS* rms = RMS::Inst();
        // The loader is marked as started and loaded, the name is listed in RD and the object
        // waits in the cache, so a test needs no bundle on disk. A name that was not provided has
        // no such entry and its load fails.
        rms->mStartLoad = rms->mIsLoadOk = true;
        rms->RD.AddData(name, ResData("effects", "pack"));
        rms->mIsUseObjCache = true;
        rms->mObjectCacheDic[name] = ObjCache{1, std::move(obj)};
    }

    tk::TestEngine t;
};

// A number is padded to five digits, so 7 means EF00007, while a string is used as it stands, so
// "7" means EF7. Both templates are preloaded to show that the two never get mixed up, neither
// when playing nor when ending.
TEST_F(EffectManagerTest, IdsAndNamesNameTheirTemplates) {
    Preload("EF00007");
    Preload("EF7");
    SceneObject* parent = Parent();
    EffectManager::PlayEft(7, parent, Vec3{}, false, 0);
    EffectManager::PlayEft("7", parent, Vec3{}, false, 0);
    ASSERT_EQ(parent->childCount(), 2);
    EXPECT_EQ(parent->child(0)->name(), "EF00007(Clone)");
    EXPECT_EQ(parent->child(1)->name(), "EF7(Clone)");
    EXPECT_EQ(Item(parent, "EF7(Clone)")->mSortOrderOffset, static_cast<int>(ERenderLayer::AtkEff));
    EXPECT_TRUE(EffectManager::IsEftPlaying(7, parent));
    EffectManager::EndEft(7, parent);
    // The ended effect is checked after a step, not straight after EndEft.
    t.step();
    EXPECT_FALSE(EffectManager::IsEftPlaying(7, parent));
    EXPECT_EQ(parent->childCount(), 1) << "only the id's effect ends";
    EXPECT_FALSE(EffectManager::IsEftPlaying(7, nullptr));
}

// Unflipped, the two offsets add up: 10 + 3 = 13. Flipped, only the first changes sign: -10 + 3 =
// -7, with y left alone. The turn about y becomes 180 minus the angle, so -30 gives 210; unflipped
// it stays -30, which reads back as 330.
TEST_F(EffectManagerTest, OffsetEffectsMirrorTheFirstOffsetAndTurnWhenFlipped) {
    Preload("EFhit");
    struct Case {
        bool flip;
        Vec3 pos;
        float rotY;
    } cases[] = {{true, {-7, 5, 0}, 210}, {false, {13, 5, 0}, 330}};
    for (const Case& c : cases) {
        SceneObject* parent = Parent();
        EffectManager::PlayEft("hit", &parent->transform(), {10, 5, 0}, {0, -30, 0}, {3, 0, 0}, c.flip, 99.0f,
                               ERenderLayer::HitEff);
        EffectItem* item = Item(parent, "EFhit(Clone)");
        ASSERT_NE(item, nullptr) << c.flip;
        EXPECT_EQ(item->PositionLocal(), c.pos) << c.flip;
        EXPECT_NEAR(item->transform().localEulerAngles().y, c.rotY, 1e-3f) << c.flip;
        EXPECT_EQ(item->transform().localScale(), Vec3::one);
        EXPECT_EQ(item->mSortOrderOffset, 5) << "the layer raises the order";
        EXPECT_TRUE(item->mSyncOrderWithPos);
        EXPECT_FALSE(item->mIsLoop);
        EXPECT_EQ(item->object().getComponent<EffectInfo>(), nullptr) << "offset effects carry no hit data";
    }
    // The first argument is the base and the second is the mirrored offset: 1 - 10 = -9 in x,
    // while y and z add up as usual. The rotation changes in y alone.
    EXPECT_EQ(EffectManager::GetFlipPosition({1, 1, 1}, {10, 5, 0}, true), (Vec3{-9, 6, 1}));
    EXPECT_EQ(EffectManager::GetFlipRotation({5, -30, 7}, true), (Vec3{5, 210, 7}));
    EXPECT_EQ(EffectManager::GetFlipRotation({5, -30, 7}, false), (Vec3{5, -30, 7}));
}

TEST_F(EffectManagerTest, AnEffectLoadedOnDemandIsPlacedAsAPreloadedOne) {
    Provide("EFlate", Template(tk::Layout("EFlate").add(Particles(2.0f))));
    SceneObject* parent = Parent();
    EffectManager::PlayEft("late", &parent->transform(), {10, 5, 0}, {0, -30, 0}, {3, 0, 0}, true, 0.0f,
                           ERenderLayer::HitEff);
    EffectManager::PlayEft("missing", &parent->transform(), {}, {}, {}, false, 0.0f, ERenderLayer::HitEff);
    // Both calls return before anything is loaded, so the parent is still empty here. Placement,
    // flip and rotation must be remembered until the template arrives.
    EXPECT_EQ(parent->childCount(), 0);
    ASSERT_TRUE(t.stepUntil([&] { return parent->childCount() > 0; }, 20));
    EffectItem* item = Item(parent, "EFlate(Clone)");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->PositionLocal(), (Vec3{-7, 5, 0}));
    EXPECT_NEAR(item->transform().localEulerAngles().y, 210.0f, 1e-3f);
    EXPECT_TRUE(MMS::Inst()->GetResObj("EFlate")) << "kept for the next play";
    // Ten more frames give the failing load time to finish; the one child is still the effect that
    // did load.
    t.step(10);
    EXPECT_EQ(parent->childCount(), 1) << "a template that cannot be loaded shows nothing";
}

// The life is the play info's, limited by the particle duration, and a faster effect ends sooner:
// 0.5 s at speed 2 lasts 0.25 s. Speed 0 is treated as 1 for both the particles and the life. A
// template without a particle system counts as 2 s long, so a life of 9 becomes 2.
TEST_F(EffectManagerTest, LifeFollowsTheParticlesThePlayInfoAndPauses) {
    Preload("EFtwo", 2.0f);
    MMS::Inst()->SetParticle("EFbare", Template(tk::Layout("EFbare")));
    struct Case {
        const char* what;
        const char* name;
        float lifeTime, speed;
        std::optional<float> endsAfter;  // none: never by itself
    } cases[] = {
        {"life 0.5 at speed 2", "two", 0.5f, 2.0f, 0.25f},
        {"speed 0 divides nothing", "two", 0.5f, 0.0f, 0.5f},
        {"life 0 never ends", "two", 0.0f, 1.0f, std::nullopt},
        {"the play-info life caps the particles'", "two", 5.0f, 1.0f, 2.0f},
        {"no particle system: 2 s", "bare", 9.0f, 1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SceneObject* parent = Parent();
        TEffectPlayInfo info;
        info.effectName = engine::text::toUtf16(c.name);
        info.parent = &parent->transform();
        info.lifeTime = c.lifeTime;
        info.speed = c.speed;
        EffectManager::PlayEft(info);
        ASSERT_EQ(parent->childCount(), 1) << c.what;
        if (auto* ps = parent->child(0)->getComponent<engine::ParticleSystem>()) {
            EXPECT_EQ(ps->simulationSpeed, c.speed == 0 ? 1.0f : c.speed) << c.what;
        }
        // For 0.25 s the quotient is 12.5, which rounds to 13: the effect must live at frame 12
        // (0.24 s) and be gone by frame 14 (0.28 s). Effects without an end are watched for about
        // 10 s.
        const int frames = c.endsAfter ? static_cast<int>(std::lround(*c.endsAfter / 0.02f)) : 500;
        t.step(frames - 1);
        EXPECT_EQ(parent->childCount(), 1) << c.what << ": alive a frame before its end";
        t.step(2);
        EXPECT_EQ(parent->childCount(), c.endsAfter ? 0 : 1) << c.what;
        engine::scene::destroy(parent);
    }

    // The life of 2 s is 100 frames. 50 frames run before the pause and 49 after it, so the effect
    // is on its 99th played frame when it must still exist, and past its 100th two steps later.
    // The 250 paused frames must not count.
    SceneObject* parent = Parent();
    EffectManager::PlayEft("two", parent, Vec3{}, false, 0);
    EffectItem* item = Item(parent, "EFtwo(Clone)");
    t.step(50);
    item->Pause(true);
    EXPECT_TRUE(parent->child(0)->getComponent<engine::ParticleSystem>()->isPaused());
    t.step(250);
    item->Pause(false);
    t.step(49);
    EXPECT_EQ(parent->childCount(), 1) << "5 s of pause add 5 s of life";
    t.step(2);
    EXPECT_EQ(parent->childCount(), 0);
}

// An authored renderer order is multiplied by 40 before it is added, so 2 gives +80 and 7 gives
// +280, while a panel's order is added as it is, here +3. The search stops three levels below the
// root: L3 is found and L4, one deeper, is not.
TEST_F(EffectManagerTest, RenderersAndPanelsDrawAtTheOrderPlusTheirAuthoredOrders) {
    auto renderer = [](int order) { return tk::component("ParticleRenderer").set("sortingOrder", order); };
    const tk::Layout layout =
        tk::Layout("EForder")
            .add(Particles(2.0f))
            .add(renderer(0))
            .child(tk::child("A", renderer(2), tk::child("B", tk::panel(1).set("sortingOrder", 3))))
            .child(tk::child("L1", tk::child("L2", tk::child("L3", renderer(7), tk::child("L4", renderer(9))))));
    MMS::Inst()->SetParticle("EForder", Template(layout));
    SceneObject* parent = Parent();
    EffectManager::PlayEft("order", &parent->transform(), {0, 2.4f, 0}, {}, {}, false, 0.0f, ERenderLayer::Shadow);
    EffectItem* item = Item(parent, "EForder(Clone)");
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->Renderers().size(), 3u) << "three levels below the effect, no deeper";
    ASSERT_EQ(item->Panels().size(), 1u);
    for (int pass = 0; pass < 2; ++pass) {
        // Read anew in each pass, because the order follows the effect's position and the move at
        // the end of the first pass can change it.
        const int order = item->CurrentSortOrder();
        EXPECT_EQ(item->Renderers()[0]->sortingOrder, order) << pass;
        EXPECT_EQ(item->Renderers()[1]->sortingOrder, order + 80) << pass;
        EXPECT_EQ(item->Renderers()[2]->sortingOrder, order + 280) << pass;
        EXPECT_EQ(item->Panels()[0]->sortingOrder(), order + 3) << pass;
        item->PositionLocal({0, -1.3f, 0});  // a second update does not add up
    }
}

// Two copies of the same effect are played and the second is turned into a loop by hand. Disabling
// the parent then ends the one-shot copy and leaves the loop, so one child remains; while guide
// group 201 reports a step, both stay.
TEST_F(EffectManagerTest, DisablingEndsAOneShotButNotALoopNorDuringGuide201) {
    Preload("EFone");
    for (const bool guide201 : {false, true}) {
        // The flag is captured by value, since the static hook stays set after the loop variable
        // is gone.
        UI_NoviceTeaching::mScriptedCheckStep = [guide201](int group, int) { return guide201 && group == 201 ? 1 : 0; };
        SceneObject* parent = Parent();
        EffectManager::PlayEft("one", parent, Vec3{}, false, 0);
        EffectManager::PlayEft("one", parent, Vec3{}, false, 0);
        parent->child(1)->getComponent<EffectItem>()->mIsLoop = true;
        parent->setActive(false);
        t.step();
        EXPECT_EQ(parent->childCount(), guide201 ? 2 : 1) << guide201;
        if (!guide201) {
            EXPECT_TRUE(parent->child(0)->getComponent<EffectItem>()->mIsLoop);
        }
    }
}

// This form hands the item straight back to its caller, so it cannot wait for a load: without a
// preloaded template it returns null, and no effect turns up later either.
TEST_F(EffectManagerTest, LoopingAttachedEffectsNeedAPreloadedTemplate) {
    SceneObject* parent = Parent();
    auto* owner = parent->addComponent<ModelAnimController>();
    EXPECT_EQ(EffectManager::PlayEft("status", &parent->transform(), nullptr, owner, ERenderLayer::HitEff), nullptr);
    t.step(5);
    EXPECT_EQ(parent->childCount(), 0) << "nothing is loaded";
    Preload("EFstatus");
    EffectItem* item = EffectManager::PlayEft("status", &parent->transform(), nullptr, owner, ERenderLayer::HitEff);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->mIsLoop);
    EXPECT_EQ(item->mParent.get(), owner);
    EXPECT_EQ(item->mSortOrderOffset, 5);
    // The template's own renderer order is 0, so the renderer below shows the same 5 + 40 = 45.
    EXPECT_EQ(item->CurrentSortOrder(), 45) << "attached: the layer's offset + 40";
    EXPECT_EQ(item->Renderers().at(0)->sortingOrder, 45);
    EXPECT_EQ(item->PositionLocal(), Vec3{});
    // 500 frames are 10 s, five times the duration of the particle system.
    t.step(500);
    EXPECT_EQ(parent->childCount(), 1) << "a looping effect never times out";
}

TEST_F(EffectManagerTest, PlayInfoGivesHitDataAManagerAndAnArc) {
    Preload("EFskill", 5.0f);
    SceneObject* parent = Parent();
    auto* model = Parent("Model")->addComponent<ModelAnimController>();
    TEffectPlayInfo info;
    info.effectName = u"skill";
    info.parent = &parent->transform();
    info.skillId = 300;
    info.sourceIdx = 2;
    // Target 6 is listed twice on purpose.
    info.targetIdxList = {6, 7, 6};
    info.onHitSoundId = 65536 + 12;
    info.onHitEffectName = u"spark";
    info.freezeTime = 0.1f;
    info.managerModelAnim = model;
    info.rLayer = ERenderLayer::AtkEff;
    info.sortOffset = 3;
    info.startScale = {2, 2, 2};
    info.posMoveType = 2;
    info.posEaseType = 1;
    info.posEaseTime = 1.0f;
    info.jumpHeight = 30;
    info.endPos = {100, 0, 0};
    EffectManager::PlayEft(info);
    EffectItem* item = Item(parent, "EFskill(Clone)");
    ASSERT_NE(item, nullptr);
    // The layer contributes 4 and sortOffset adds 3.
    EXPECT_EQ(item->mSortOrderOffset, 7);
    EXPECT_EQ(item->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(item->mManager.get(), model);
    // The hit data sits in its own component on the effect object, which effects played without a
    // skill do not get.
    EffectInfo* hit = item->object().getComponent<EffectInfo>();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->SkillID(), 300);
    EXPECT_EQ(hit->SourceIdx(), 2);
    EXPECT_EQ(hit->HitSound(), 12) << "cut to 16 bits";
    EXPECT_EQ(hit->HitEffName(), "spark");
    EXPECT_EQ(hit->FreezeTime(), 0.1f);

    // 25 frames are 0.5 s, half of posEaseTime: x is half of 100 and the height has reached
    // jumpHeight. The 26 frames after that pass the full second, so x must stop at 100 and the
    // height be back at 0.
    t.step(25);
    EXPECT_NEAR(item->PositionLocal().x, 50.0f, 1.0f) << "the ground move is linear over the whole second";
    EXPECT_NEAR(item->HeightLocal(), 30.0f, 0.5f) << "up in the first half";
    t.step(26);
    EXPECT_NEAR(item->PositionLocal().x, 100.0f, 1e-3f);
    EXPECT_NEAR(item->HeightLocal(), 0.0f, 1e-3f) << "down in the second";
}

// The first play sets a manager, hit data, scale, speed and sort offset, so anything left over in
// the reused copy would show. The second play sets none of them and is compared with a copy made
// fresh from the same template in the same frame.
TEST_F(EffectManagerTest, AnEffectWhoseTimeIsUpIsHandedOutAgainAsANewCopyWouldBe) {
    const engine::AssetRef<> tmpl = Template(tk::Layout("EFkeep")
                                                 .add(Particles(1.0f))
                                                 .add(tk::component("ParticleRenderer").set("sortingOrder", 2))
                                                 .add(tk::component("BoxCollider")));
    MMS::Inst()->SetParticle("EFkeep", tmpl);
    auto* model = Parent("Model")->addComponent<ModelAnimController>();
    SceneObject* parent = Parent();
    TEffectPlayInfo first;
    first.effectName = u"keep";
    first.parent = &parent->transform();
    first.lifeTime = 5.0f;
    first.skillId = 300;
    first.targetIdxList = {6};
    first.managerModelAnim = model;
    first.scale = 3.0f;
    first.speed = 2.0f;
    first.sortOffset = 9;
    EffectManager::PlayEft(first);
    // An engine reference turns false once its object is destroyed, which is how the test tells a
    // kept effect from a destroyed one.
    const engine::Ref<EffectItem> used(Item(parent, "EFkeep(Clone)"));
    ASSERT_TRUE(used);
    // One second of particles at speed 2 gives a life of 0.5 s, or 25 frames; the 26th is past it.
    t.step(26);
    ASSERT_TRUE(used) << "kept, not destroyed";
    EXPECT_EQ(parent->childCount(), 0) << "gone from where it played";
    EXPECT_FALSE(used->object().activeSelf());
    // A kept effect must have left its manager's list, or the model would go on steering an effect
    // that may next be played elsewhere.
    EXPECT_TRUE(model->ManagedEffects().empty());
    EXPECT_EQ(EffectManager::KeptCount(tmpl), 1u);

    // The kept copy and a new one, played alike in one frame, are alike in everything a play shows.
    TEffectPlayInfo plain;
    plain.effectName = u"keep";
    plain.parent = &parent->transform();
    plain.lifeTime = 5.0f;
    EffectManager::PlayEft(plain);
    EXPECT_EQ(EffectManager::KeptCount(tmpl), 0u);
    EffectItem* again = Item(parent, "EFkeep(Clone)");
    ASSERT_EQ(again, used.get()) << "the same object";
    SceneObject* other = Parent("Other");
    plain.parent = &other->transform();
    // The only kept copy was taken by the play before, so this one has to create a new object.
    EffectManager::PlayEft(plain);
    EffectItem* fresh = Item(other, "EFkeep(Clone)");
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, again);
    EXPECT_EQ(again->object().getComponent<EffectInfo>(), nullptr) << "no hit data from the last use";
    EXPECT_EQ(again->mManager.get(), nullptr);
    EXPECT_TRUE(again->object().activeSelf());
    // 0.6 s is long enough for particles to be emitted and short of the 1 s life, so both copies
    // are still playing when they are compared.
    t.step(30);
    const auto* a = again->object().getComponent<engine::ParticleSystem>();
    const auto* b = fresh->object().getComponent<engine::ParticleSystem>();
    EXPECT_EQ(a->startSizeMultiplier, b->startSizeMultiplier);
    EXPECT_EQ(a->simulationSpeed, b->simulationSpeed);
    EXPECT_EQ(a->time(), b->time());
    ASSERT_EQ(a->particleCount(), b->particleCount());
    // Without particles the comparison below would pass without checking anything.
    ASSERT_GT(a->particleCount(), 0);
    std::vector<engine::ParticleState> pa(a->particleCount()), pb(b->particleCount());
    a->getParticles(pa);
    b->getParticles(pb);
    for (std::size_t i = 0; i < pa.size(); ++i) {
        // The positions are compared exactly, so the reused system has to restart its random
        // sequence as well as its clock.
        EXPECT_EQ(pa[i].position, pb[i].position) << "particle " << i << ": the draws of a new play";
        EXPECT_EQ(pa[i].size, pb[i].size) << "particle " << i;
    }
    EXPECT_EQ(again->object().getComponent<engine::Renderer>()->sortingOrder,
              fresh->object().getComponent<engine::Renderer>()->sortingOrder);
    EXPECT_EQ(again->LifeTime(), fresh->LifeTime());

    // A template with anything else on it is not kept; the end of a battle destroys what is kept.
    const engine::AssetRef<> other2 =
        Template(tk::Layout("EFother").add(Particles(1.0f)).add(tk::component("AudioSource")));
    // The audio source is what rules this template out; the box collider on EFkeep did not.
    MMS::Inst()->SetParticle("EFother", other2);
    plain.effectName = u"other";
    EffectManager::PlayEft(plain);
    const engine::Ref<EffectItem> once(Item(other, "EFother(Clone)"));
    ASSERT_TRUE(once);
    t.step(60);
    EXPECT_FALSE(once);
    EXPECT_EQ(EffectManager::KeptCount(other2), 0u);
    // The 60 steps above also ran out the lives of both EFkeep copies, the reused one and the
    // fresh one, so two are kept now.
    ASSERT_EQ(EffectManager::KeptCount(tmpl), 2u);
    EffectManager::ClearKept();
    // The check for destruction comes after a step, so the cleared copies have had a frame in
    // which to go.
    t.step(1);
    EXPECT_FALSE(used);
    EXPECT_EQ(EffectManager::KeptCount(tmpl), 0u);
}

// IsTargetInDic changes what it is asked about: the first question for a listed target answers
// true and uses the target up, so a second answers false. Listing 6 twice does not grant a second
// hit.
TEST(EffectInfoTest, EachListedTargetIsHitOnceAndTheFormsFillTheRest) {
    EffectInfo info;
    const std::uint8_t targets[] = {6, 7, 6};
    info.SetEffectInfo(5, 1, targets, true, "fire", Vec3{1, 2, 3}, Vec3{0, 90, 0});
    EXPECT_TRUE(info.IsTargetInDic(6));
    EXPECT_TRUE(info.IsTargetInDic(7));
    EXPECT_FALSE(info.IsTargetInDic(8)) << "not listed";
    EXPECT_FALSE(info.IsTargetInDic(6)) << "hit already";
    EXPECT_EQ(info.HitEffName(), "fire");
    EXPECT_EQ(info.HitEffRot(), (Vec3{0, 90, 0}));
    EXPECT_EQ(info.HitSound(), 0);

    // Setting the data again replaces all of it: 6 can be hit once more, and the name and position
    // of the first form are back to empty and zero. The next call, without a sound, clears the 44
    // in the same way.
    info.SetEffectInfo(9, 2, targets, false, 44);
    EXPECT_TRUE(info.IsTargetInDic(6)) << "a new set";
    EXPECT_EQ(info.HitSound(), 44);
    EXPECT_EQ(info.HitEffName(), "");
    EXPECT_EQ(info.HitEffPos(), Vec3{});
    info.SetEffectInfo(9, 2, {}, false);
    EXPECT_FALSE(info.IsTargetInDic(6)) << "no list, no target";
    EXPECT_EQ(info.HitSound(), 0);
    EXPECT_EQ(info.HitEffID(), 0);
}

// The callback must come however the play turns out, because a caller may wait for it: 1.5 from
// the preloaded particles, 2 when there are none, 3 after a load and 0 when the load fails. The
// one exception is a parent destroyed before its effect has loaded.
TEST_F(EffectManagerTest, ScreenEffectsAlwaysReportTheirLife) {
    RMSPreLoadMgr::AddResObj("EF00031", Template(tk::Layout("EF00031").add(Particles(1.5f))));
    RMSPreLoadMgr::AddResObj("EFbare", Template(tk::Layout("EFbare")));
    Provide("EF00032", Template(tk::Layout("EF00032").add(Particles(3.0f))));
    SceneObject* screen = Parent("Screen");
    std::map<std::string, float> heard;
    // The label is copied into the callback, which may run frames later. emplace keeps the first
    // value heard under a label.
    auto listen = [&heard](std::string what) { return [&heard, what](float s) { heard.emplace(what, s); }; };

    EffectManager::PlayEft(31, screen, 4.0f, 5.0f, listen("preloaded"), false);
    EffectManager::PlayEft("bare", screen, 0.0f, 0.0f, listen("no particles"));
    EffectManager::PlayEft(32, screen, 0.0f, 0.0f, listen("on demand"), false);
    EffectManager::PlayEft(33, screen, 0.0f, 0.0f, listen("load fails"), false);
    EXPECT_EQ(heard.count("on demand"), 0u) << "loaded in a later frame";
    EXPECT_EQ(screen->child(0)->transform().localPosition(), (Vec3{4, 5, 0}));
    ASSERT_TRUE(t.stepUntil([&] { return heard.size() == 4; }, 30));
    EXPECT_EQ(heard, (std::map<std::string, float>{
                         {"preloaded", 1.5f}, {"no particles", 2.0f}, {"on demand", 3.0f}, {"load fails", 0.0f}}));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "EF00033"));
    // A screen effect loaded on demand is stored with the other preloaded objects, so the next
    // play finds it there.
    EXPECT_TRUE(RMSPreLoadMgr::GetResObj("EF00032"));
    EXPECT_TRUE(EffectManager::IsEftPlaying(32, screen));

    SceneObject* gone = Parent("Gone");
    Provide("EF00034", Template(tk::Layout("EF00034")));
    EffectManager::PlayEft(34, gone, 0.0f, 0.0f, listen("gone"), false);
    // Destroyed at once, while the load is still pending, so the finished load finds no parent;
    // the pointer gone is not used again.
    engine::scene::destroyImmediate(gone);
    t.step(10);
    EXPECT_EQ(heard.size(), 4u) << "no effect for an object that went meanwhile";
    // 160 frames are 3.2 s, longer than the longest life here, the 3 s of EF00032.
    t.step(160);
    EXPECT_EQ(screen->childCount(), 0) << "all ended by their life";
}

// Loading makes five hidden copies under the UI camera's Effect object: four slots that taps use
// in turn, and one for dragging. Their renderers get order 32700, set on a child here to show that
// the search goes below the root.
TEST_F(EffectManagerTest, TapsCycleFourSlotsAndTheDragHidesAfterARelease) {
    auto touchLayout = [](const char* name) {
        return tk::Layout(name)
            .add(Particles(1.0f))
            .child(tk::child("Glow", tk::component("ParticleRenderer")))
            .child(tk::child("Empty"));
    };
    tk::BundleBuilder(t.dataDir() + "/Resources")
        .add(touchLayout("TouchEffect/EF00017"))
        .add(touchLayout("TouchEffect/EF00018"))
        .write();
    EffectManager::LoadTouchEffect();
    SceneObject* root = WidgetUtil::CameraFor2DUI()->object().findDescendant("Effect");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 5);
    for (SceneObject* copy : root->children()) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->child(0)->getComponent<engine::Renderer>()->sortingOrder, 32700);
    }
    SceneObject* drag = EffectManager::DragEft();
    ASSERT_NE(drag, nullptr);

    std::vector<int> slots;
    for (int tap = 0; tap < 5; ++tap) {
        // The index is read before the tap, modulo 4, to know which slot that tap will use. After
        // the fourth tap the first slot is taken again.
        const int slot = EffectManager::CurTouchEftIdx() % 4;
        EffectManager::PlayDragEft({1, 2, 3});
        EXPECT_TRUE(drag->activeSelf());
        // The z of the given point is dropped for both the drag and the tap effect.
        EXPECT_EQ(drag->transform().position(), (Vec3{1, 2, 0}));
        EffectManager::PlayTouchEft({float(tap), 5, 9});
        EXPECT_FALSE(drag->activeSelf()) << "a tap hides the drag at once";
        EXPECT_TRUE(EffectManager::TouchEft(slot)->activeSelf());
        EXPECT_EQ(EffectManager::TouchEft(slot)->transform().position(), (Vec3{float(tap), 5, 0}));
        slots.push_back(slot);
    }
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 0}));

    EffectManager::PlayDragEft({0, 0, 0});
    EffectManager::StopDragEft();
    // 14 frames are 0.28 s and two more make 0.32 s, either side of the 0.3 s delay.
    t.step(14);
    EXPECT_TRUE(drag->activeSelf()) << "0.28 s after the release";
    t.step(2);
    EXPECT_FALSE(drag->activeSelf()) << "gone 0.3 s after it";

    // Counted from the first stop, its hide is due at frame 15 and the second stop's at frame 20.
    // The drag step at frame 10 cancels the second alone, so six frames later, at frame 16, the
    // first has hidden the effect.
    EffectManager::PlayDragEft({0, 0, 0});
    EffectManager::StopDragEft();  // the earlier hide
    t.step(5);
    EffectManager::StopDragEft();
    t.step(5);
    EffectManager::PlayDragEft({0, 0, 0});  // cancels the latest hide only
    t.step(6);
    EXPECT_FALSE(drag->activeSelf()) << "the earlier hide still takes effect";

    // Here a single hide is pending, so the drag step cancels it and the effect is still shown 0.6
    // s later.
    EffectManager::PlayDragEft({0, 0, 0});
    EffectManager::StopDragEft();
    t.step(5);
    EffectManager::PlayDragEft({0, 0, 0});
    t.step(30);
    EXPECT_TRUE(drag->activeSelf()) << "a drag step within the 0.3 s keeps it";
}

TEST_F(EffectManagerTest, TheTouchHandlingDrivesTheTapAndDragEffects) {
    tk::BundleBuilder(t.dataDir() + "/Resources")
        .add(tk::Layout("TouchEffect/EF00017").add(Particles(1.0f)))
        .add(tk::Layout("TouchEffect/EF00018").add(Particles(1.0f)))
        .write();
    EffectManager::LoadTouchEffect();
    engine::widgets::EventSystem& events = engine::widgets::eventSystem();
    // LoadTouchEffect has to run first, since the test calls the event system's handlers directly
    // and relies on them being set.
    ASSERT_TRUE(events.onClickCompleted);
    events.onClickCompleted({3, 4, 5});
    // Slot 0 is right only if the tap counter starts at a multiple of four.
    EXPECT_TRUE(EffectManager::TouchEft(0)->activeSelf());
    events.onDragStep(true);
    EXPECT_TRUE(EffectManager::DragEft()->activeSelf());
    events.onRelease();
    t.step(16);
    EXPECT_FALSE(EffectManager::DragEft()->activeSelf());
    events.onDragStep(true);
    // A drag step with false must hide the effect within the same 16 frames as a release does.
    events.onDragStep(false);
    t.step(16);
    EXPECT_FALSE(EffectManager::DragEft()->activeSelf()) << "moving onto another widget hides it";
}

}  // namespace
