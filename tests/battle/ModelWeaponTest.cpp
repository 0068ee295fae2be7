/*
 * Checks how a model takes on weapon pieces, part depths and lasting effects, using layouts
 * assembled in code. The base fixture registers one body, its weapon pieces and the table rows
 * that refer to them, then publishes everything; the tests load models through MMS and inspect the
 * controller that comes back. A derived fixture puts a second bundle in through a hook that runs
 * ahead of the publish. Effects arrive some frames after they are asked for, so those tests step
 * the engine until a condition holds before they look.
 */
#include "res/MMSTestSupport.h"

#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/World.h"
#include "engine/widgets/Widget.h"
#include "present/EffectItem.h"
#include "present/ModelAnimController.h"
#include "res/TModelInfo.h"

namespace {

using engine::testkit::child;
using engine::testkit::component;

// The order given here is the authored one, which the depth resets further down must bring back.
engine::testkit::LayoutComponent Group(int order) { return component("SortingGroup").set("sortingOrder", order); }

// A body with hand bones of the types 1 to 3, a built-in weapon on the left bone of type 1, grouped parts and a
// pet; weapon pieces with a grouped child and an effect whose widget sits at depth 7.
class ModelWeapons : public MMSFixture {
protected:
    // AddContent is called ahead of Publish so that a derived fixture's bundles are published
    // together with these.
    void SetUp() override {
        MMSFixture::SetUp();
        // Types 1 and 2 have a bone for each hand, type 3 only a left one, and no bone ends in
        // 004.
        auto body = engine::testkit::Layout("CM21")
                        .child("D_POS", child("B_BodyU"))
                        .child("Arms", child("D_WpL002"), child("D_WpR002"),
                               child("D_WpL001", child("Weapon", child("Grip", Group(6)), child("EF_own"))),
                               child("D_WpR001"), child("D_WpL003"))
                        .child("B_Head", Group(4))
                        .child("B_Arm", Group(1))
                        .child("D_Pet");
        // Blade's order 2 and Tag's depth 7 are what the depth test derives its offset from. Plain
        // carries no widget, and EF_second is a later child with the same prefix that must be
        // passed over.
        auto piece = [](const std::string& name) {
            return engine::testkit::Layout(name)
                .child("Blade", Group(2), component("MeshRenderer"))
                .child("EF_fx", child("Tag", component("Sprite").set("depth", 7)), child("Plain"))
                .child("EF_second");
        };
        Content& models = Bundle("models/cm");
        models.builder.add(body).add(piece("WP121")).add(piece("WP122")).add(piece("WP5")).add(piece("WP7"));
        // WP9 is absent here although weapon 13 names model 9; that row depends on the gap.
        models.names = {"CM21", "WP121", "WP122", "WP5", "WP7"};
        // The third argument is ten times the type, so 20 stands for type 2 and 30 for type 3.
        AddWeapon(10, 12, 20, u"");  // type 2: a piece per hand
        AddWeapon(11, 5, 10, u"");   // type 1: the right hand
        AddWeapon(12, 7, 30, u"");   // type 3: the left hand
        AddWeapon(13, 9, 30, u"");   // type 3, its model not among the resources
        AddWeapon(14, 7, 40, u"");   // type 4: the body has no bone for it
        // The key is the weapon type and the value the hand, numbered as in SetWeaponDepth: 0
        // left, 1 right, 2 both. Type 4 gets no entry.
        GData::mWeaponSkeletonDic[1] = 1;
        GData::mWeaponSkeletonDic[2] = 2;
        GData::mWeaponSkeletonDic[3] = 0;
        AddChar(21, 21);
        AddContent();
        Publish();
        field = engine::scene::createObject("Field");
    }

    // Runs inside SetUp, once the model bundle and the tables are filled but before anything is
    // published.
    virtual void AddContent() {}

    // The callback writes to a local captured by reference, so the load has to finish inside Run.
    // If it is never called, the result is null.
    ModelAnimController* Build(std::int32_t weaponID) {
        ModelAnimController* ctrl = nullptr;
        TModelInfo info(
            21, weaponID, field, [&ctrl](ModelAnimController* c) { ctrl = c; }, nullptr);
        Run(MMS::Inst()->LoadModel(info, false));
        return ctrl;
    }

    engine::SceneObject* field = nullptr;
};

// Turns an empty hand into a dash, so that the table can compare names without a separate null
// case.
std::string NameOf(const engine::SceneObject* o) { return o ? o->name() : std::string("-"); }

// Recorded ids and held objects are compared separately because they can differ: weapon 13 records
// model 9 with nothing in the hand, while weapon 11 holds a left object whose id is -1.
TEST_F(ModelWeapons, SkeletonRulesPlaceThePieces) {
    struct Row {
        std::int32_t weapon;
        std::int32_t idL, idR;
        std::string objL, objR;
    };
    // For the two-handed type, model 12 becomes the pieces 121 and 122, that is 12 × 10 + 1 on the
    // left and 12 × 10 + 2 on the right. One-handed types use the model id as it is, so 5 gives
    // WP5. The "(Clone)" ending tells a created piece from the built-in one.
    const Row rows[] = {
        {10, 121, 122, "WP121(Clone)", "WP122(Clone)"},
        {11, -1, 5, "Weapon", "WP5(Clone)"},  // the built-in left weapon is taken, not recorded
        {12, 7, -1, "WP7(Clone)", "-"},
        {13, 9, -1, "-", "-"},   // no such resource: the model id is recorded, the hand stays empty
        {14, -1, -1, "-", "-"},  // no bone of the type: nothing
        {99, -1, -1, "-", "-"},  // no such weapon
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.weapon);
        ModelAnimController* m = Build(r.weapon);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->WeaponModelIdL(), r.idL);
        EXPECT_EQ(m->WeaponModelIdR(), r.idR);
        EXPECT_EQ(NameOf(m->WeaponObjL()), r.objL);
        EXPECT_EQ(NameOf(m->WeaponObjR()), r.objR);
        // The built-in weapon passes this too, since it was authored under the left bone of type
        // 1.
        if (m->WeaponObjL()) {
            EXPECT_EQ(m->WeaponObjL()->parent(), &m->WeaponAnchorL()->object());
        }
    }
    // A built-in weapon gives its depth but keeps its own material.
    ModelAnimController* m = Build(11);
    // 6 is the order of Grip, the sorting group under the built-in piece.
    EXPECT_EQ(m->WeaponDepthL(), 6);
    EXPECT_FALSE(m->WeaponLMaterial());
    ASSERT_TRUE(m->WeaponRMaterial());
    EXPECT_EQ(m->WeaponRMaterial()->renderQueue(), 3100);
    // Only the first "EF" child of each weapon is its effect.
    ASSERT_EQ(m->WeaponEffectL().size(), 1u);
    EXPECT_EQ(m->WeaponEffectL()[0]->object().name(), "EF_own");
    ASSERT_EQ(m->WeaponEffectR().size(), 1u);
    EXPECT_EQ(m->WeaponEffectR()[0]->object().name(), "EF_fx");
    EXPECT_EQ(m->ManagedEffects().size(), 3u) << "both weapon effects and the pet";

    // An unknown weapon removes both weapons and their effects from the managed list.
    engine::Ref<engine::SceneObject> right(m->WeaponObjR());
    m->UpdateWeapon(99, nullptr);
    // Destruction takes effect as the frame runs, so the reference is read only after a step.
    t.step();
    EXPECT_FALSE(right);
    EXPECT_EQ(m->WeaponObjL(), nullptr);
    EXPECT_EQ(m->WeaponModelIdR(), -1);
    // Of the three effects counted before, the two on the weapons are gone and the pet's remains.
    EXPECT_EQ(m->ManagedEffects().size(), 1u);
    EXPECT_TRUE(m->WeaponEffectWidgets().empty());
}

TEST_F(ModelWeapons, WeaponDepthsMoveTheirWidgetsByTheirOffset) {
    ModelAnimController* m = Build(12);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->WeaponDepthL(), 2);
    ASSERT_EQ(m->WeaponEffectWidgets().size(), 1u);
    const ModelAnimController::WeaponEffectWidget& w = m->WeaponEffectWidgets()[0];
    // The offset is the widget's depth less the weapon's own: 7 − 2 = 5.
    EXPECT_EQ(w.offset, 5);
    EXPECT_TRUE(w.isLeftHand);
    EXPECT_FALSE(w.isStatic);
    auto* blade = m->WeaponObjL()->findDescendant("Blade")->getComponent<engine::SortingGroup>();
    struct Row {
        std::int32_t hand, depth;
        int blade, widget;
    };
    // The rows run in order on one model, so a call that changes nothing leaves the values of the
    // row before. Depth 5 moves the widget to 5 + 5 = 10, and depth -3 to -3 + 5 = 2. Depth 0 is
    // not taken literally: it brings back the authored 2 and 7, here for hand 2, which covers the
    // left weapon as well.
    const Row rows[] = {{0, 5, 5, 10},
                        {2, 0, 2, 7},
                        {1, 9, 2, 7} /* no right weapon */,
                        {0, -3, -3, 2},
                        {4, 8, -3, 2} /* no such hand */};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.hand << " " << r.depth);
        m->SetWeaponDepth(r.hand, r.depth);
        EXPECT_EQ(blade->sortingOrder, r.blade);
        EXPECT_EQ(w.widget->depth(), r.widget);
    }
    // Goes back from the -3 and 2 left by the last rows to the authored orders.
    m->ResetAllDepth();
    EXPECT_EQ(blade->sortingOrder, 2);
    EXPECT_EQ(w.widget->depth(), 7);

    m->ShowWeaponEffect(false, 0);
    EXPECT_FALSE(w.widget->object().activeSelf());
    m->ShowWeaponEffect(true, 0);
    EXPECT_TRUE(w.widget->object().activeSelf());
    // Hiding works on the hand's anchor bone, so that is the object to check, not the piece.
    m->ShowWeapon(false, 0);
    EXPECT_FALSE(m->WeaponAnchorL()->object().activeSelf());
    m->SetWeaponAlpha(0.25f, 0);
    EXPECT_FLOAT_EQ(m->WeaponLMaterial()->color().a, 0.25f);
    // Unlike in SetWeaponDepth, hand 2 does not reach the left weapon here, and its alpha stays at
    // 0.25.
    m->SetWeaponAlpha(0.5f, 2);
    EXPECT_FLOAT_EQ(m->WeaponLMaterial()->color().a, 0.25f);
}

// Weapon id 0 has no row in the table, so these models come without a loaded weapon and only the
// body's parts matter.
TEST_F(ModelWeapons, PartDepthsKeepTheFirstOrderAndAGonePartStopsTheReset) {
    ModelAnimController* m = Build(0);
    ASSERT_NE(m, nullptr);
    auto group = [m](const char* name) {
        return m->Body()->findDescendant(name)->getComponent<engine::SortingGroup>();
    };
    // The first call saves the authored order 4. The second must not overwrite that with 3, or the
    // reset below would stop at 3.
    m->SetPartDepth("B_Head", 3);
    m->SetPartDepth("B_Head", 8);
    EXPECT_EQ(group("B_Head")->sortingOrder, 8);
    m->ResetPartsDepth("B_Head");
    EXPECT_EQ(group("B_Head")->sortingOrder, 4);
    m->SetPartDepth("Nowhere", 3);  // no such part: nothing saved
    m->SetPartDepth("B_Arm", 9);
    m->SetPartDepth("B_Head", 3);
    // Destroyed at once, without a step, so that the very next walk already fails to find the arm,
    // which it meets before the head.
    engine::scene::destroyImmediate(m->Body()->findDescendant("B_Arm"));
    m->ResetAllPartsDepth();
    EXPECT_EQ(group("B_Head")->sortingOrder, 3) << "the walk ended at the missing arm";
    m->ResetPartsDepth("B_Head");
    EXPECT_EQ(group("B_Head")->sortingOrder, 4) << "its entry was kept";

    // The pet is a looping world-object child that shows and hides with the model.
    ASSERT_NE(m->Pet(), nullptr);
    EffectItem* pet = m->Pet()->getComponent<EffectItem>();
    ASSERT_NE(pet, nullptr);
    EXPECT_TRUE(pet->mIsLoop);
    EXPECT_EQ(pet->mManager.get(), m);
    // The pet object itself is switched off; it is not enough that its parent is hidden, because
    // activeSelf ignores parents.
    m->ShowModel(false);
    EXPECT_FALSE(m->Pet()->activeSelf());
}

// The lasting effects are loaded on first use from their own bundle.
class ModelEffects : public ModelWeapons {
protected:
    void AddContent() override {
        Content& fx = Bundle("effects/lasting");
        for (const char* n : {"EF10_01_03_001", "EF10_02_02_002", "EF10_07_01_000", "EF10_06_01_000", "EF05_05_01_000",
                              "EF09_07_02_000"}) {
            fx.builder.add(engine::testkit::Layout(n).child("Spark", component("ParticleSystem")));
            fx.names.push_back(n);
        }
    }

    // ASSERT_TRUE can stand only in a function returning void, so the helper reports a timeout
    // itself and hands no result back.
    void StepUntil(const std::function<bool()>& done) { ASSERT_TRUE(t.stepUntil(done, 60)); }
};

TEST_F(ModelEffects, StatusPairsHideEachOtherAndAreMadeOnce) {
    ModelAnimController* m = Build(0);
    ASSERT_NE(m, nullptr);
    m->ShowStatusEffect(30, false);
    // Leaves time for a load to come in, had the hide request started one.
    t.step(10);
    EXPECT_EQ(m->StatusEffect(30), nullptr) << "hiding makes nothing";

    m->ShowStatusEffect(59, true);
    StepUntil([m] { return m->StatusEffect(59) != nullptr; });
    EffectItem* control = m->StatusEffect(59);
    EXPECT_TRUE(control->object().activeSelf());
    EXPECT_EQ(control->object().parent(), &m->HitTransform()->object()) << "59 hangs at the hit anchor";
    // 59 and 67 exclude each other in both directions: showing either one hides the other but
    // keeps its object for later.
    m->ShowStatusEffect(67, true);
    StepUntil([m] { return m->StatusEffect(67) != nullptr; });
    EXPECT_FALSE(control->object().activeSelf());
    EXPECT_TRUE(m->StatusEffect(67)->object().activeSelf());
    EXPECT_FALSE(m->IsStatusEffectShown(59));
    m->ShowStatusEffect(59, true);
    EXPECT_EQ(m->StatusEffect(59), control) << "shown again, not made again";
    EXPECT_TRUE(control->object().activeSelf());
    EXPECT_FALSE(m->StatusEffect(67)->object().activeSelf());

    // Burn hangs at the status anchor; freeze hides it.
    m->ShowStatusEffect(30, true);
    // Both loads are requested before either is waited for, so 30 must end up hidden whichever of
    // the two arrives first.
    m->ShowStatusEffect(138, true);
    StepUntil([m] { return m->StatusEffect(30) && m->StatusEffect(138); });
    EXPECT_EQ(m->StatusEffect(30)->object().parent(), &m->StatusTransform()->object());
    EXPECT_FALSE(m->StatusEffect(30)->object().activeSelf());
    EXPECT_TRUE(m->StatusEffect(138)->object().activeSelf());
    EXPECT_EQ(m->StatusEffect(30)->mManager.get(), m);
    m->ShowStatusEffect(77, true);
    EXPECT_FALSE(m->IsStatusEffectShown(77)) << "no effect for that status";
}

TEST_F(ModelEffects, FlyAndFullGaugeEffectsAndALoadAfterTheModelDied) {
    ModelAnimController* m = Build(0);
    ASSERT_NE(m, nullptr);
    m->ShowFlyEffect(true);
    m->ShowSpFullEffect(true);
    StepUntil([m] { return m->FlyEffect() && m->SpFullEffect(); });
    EXPECT_EQ(m->FlyEffect()->object().parent(), m->Body());
    EXPECT_EQ(m->FlyEffect()->mSortOrderOffset, -1);
    EXPECT_TRUE(m->FlyEffect()->mIsLoop);
    EXPECT_EQ(m->SpFullEffect()->object().parent(), &m->StatusTransform()->object());
    EXPECT_TRUE(m->SpFullEffect()->object().activeSelf());
    // Hiding only deactivates: the getters still return the same effects, which is why they can be
    // read afterwards.
    m->ShowSpFullEffect(false);
    m->ShowFlyEffect(false);
    EXPECT_FALSE(m->SpFullEffect()->object().activeSelf());
    EXPECT_FALSE(m->FlyEffect()->object().activeSelf());

    // A model that dies while its effect loads gets nothing, and nothing is left behind.
    ModelAnimController* other = Build(0);
    // Drops the loaded resource held under this name, so that the request below has to load it
    // again and the model can be destroyed in the meantime.
    MMS::Inst()->mSourceDataDic.erase("EF10_07_01_000");
    other->ShowStatusEffect(59, true);
    engine::scene::destroy(&other->object());
    t.step(30);
    // The first model never asks for status 59, so an effect of this name could only come from the
    // destroyed one.
    int controls = 0;
    for (EffectItem* e : engine::scene::findObjectsOfType<EffectItem>())
        if (e->object().name() == "EF10_07_01_000(Clone)") ++controls;
    EXPECT_EQ(controls, 0);
}

}  // namespace
