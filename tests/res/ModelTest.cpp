/*
 * Checks how a TModelInfo turns a stand index and character rows into a position, a side and a
 * model name, and how MMS builds a scene model from it. Two fixtures fill the GData tables,
 * publish a bundle of small prefabs, drive LoadModel through Run and inspect the controller handed
 * to the callback. Data goes from the character row to the model name, on to the cached prefab,
 * and ends in an object tree under the given parent. GData and MMS are reached through static
 * members, so whatever a test puts there is seen by all code it calls.
 */
#include "MMSTestSupport.h"
#include "data/TBattleCharData.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "present/ModelAnimController.h"
#include "res/TModelInfo.h"

namespace {

using engine::Vec3;

// Compares each component within 0.001, since Euler angles and positions read back from transforms
// are floating-point results.
void ExpectVec(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST(TModelInfoTest, StandIndicesGivePositionAndSide) {
    struct Case {
        std::uint8_t stand;
        Vec3 pos;
        float rotY;
    };
    // The listed indices 0 to 5 and 100 to 103 turn the model by 180 degrees, while 6, 7, 23 and
    // 99 leave it at 0. 99 and 103 both fall to the origin, yet they still differ in side.
    const Case cases[] = {
        {0, {-170, 230, 0}, 180},  {3, {-270, 250, 0}, 180},  {4, {-270, 100, 0}, 180},  {5, {-270, -60, 0}, 180},
        {6, {170, 230, 0}, 0},     {7, {170, 80, 0}, 0},      {23, {220, 90, 0}, 0},     {99, {0, 0, 0}, 0},
        {100, {-770, 90, 0}, 180}, {101, {-770, 90, 0}, 180}, {102, {-770, 90, 0}, 180}, {103, {0, 0, 0}, 180},
    };
    for (const Case& c : cases) {
        TModelInfo info(1, 2, nullptr, c.stand, nullptr);
        // Names the stand index when a check inside ExpectVec fails, as that helper reports only
        // its own lines. The cast keeps the uint8_t from being printed as a character.
        SCOPED_TRACE(int(c.stand));
        ExpectVec(info.Position(), c.pos);
        ExpectVec(info.Rotation(), {0, c.rotY, 0});
        ExpectVec(info.Scale(), {1, 1, 1});
        EXPECT_FALSE(info.SysAction());
    }
}

TEST(TModelInfoTest, ModelNamesAndSharedAttackOrder) {
    // The tables are static, so rows of an earlier test could change the names expected here.
    GData::ResetStore();
    AddChar(5, 1203);
    // A modelIdx of 2 turns CM1203 into CM1203_2; character 6 keeps the default and gets the bare
    // name.
    GData::mBattleCharDic[5].modelIdx = 2;
    AddChar(6, 1203);
    EXPECT_EQ(TModelInfo(5, nullptr, nullptr).ModelName(), "CM1203_2");
    EXPECT_EQ(TModelInfo(6, nullptr, nullptr).ModelName(), "CM1203");
    EXPECT_EQ(TModelInfo(4, nullptr, nullptr).ModelName(), "CM10003") << "a character absent from the table";
    auto order = std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
    TModelInfo a(4, 9, order);
    // The copy shares the vector through its shared_ptr, so writing 7 through b turns {1, 2, 3}
    // into {7, 2, 3} for a as well.
    TModelInfo b = a;
    (*b.mAtkOrder)[0] = 7;
    EXPECT_EQ((*a.mAtkOrder)[0], 7);
    EXPECT_EQ(TModelInfo(4, nullptr, nullptr).WeaponID(), 0);
    GData::ResetStore();
}

// Character 7 has a prefab, a skill and weapon pieces, 8 has a broken prefab and 9 has none, so a
// test picks its outcome by character ID.
class ModelBuildTest : public MMSFixture {
protected:
    void SetUp() override {
        MMSFixture::SetUp();
        // The scale of 2 lets a test see that the build keeps the prefab's own scale. The two hand
        // bones end in 002 to match the skeleton number set below for weapon type 2.
        auto body = engine::testkit::Layout("CM7")
                        .scale({2, 2, 2})
                        .child("Body", engine::testkit::component("MeshRenderer").set("sortingOrder", 4))
                        .child("D_WpL002")
                        .child("D_WpR002");
        Content& models = Bundle("models/cm");
        models.builder.add(body).add(engine::testkit::Layout("WP31")).add(engine::testkit::Layout("WP32"));
        // Added raw because a clip is not an object layout; its name is the key later passed to
        // GetClip.
        models.builder.addRaw("c_walk", engine::assets::AssetKind::AnimationClip,
                              engine::codec::Bytes{'{', '"', 'f', 'o', 'r', 'm', 'a', 't', '"', ':', '"', 'c', 'l', 'i',
                                                   'p', '/', '1', '"', '}'});
        models.names = {"CM7", "WP31", "WP32", "c_walk"};
        AddBroken("CM8");
        AddWeapon(5, 3, 20, u"");
        GData::mWeaponSkeletonDic[2] = 2;
        AddChar(7, 7, 70);
        AddChar(8, 8);
        AddChar(9, 9);
        // c_walk and c_Walk differ only in one capital. Just the first is published, and the
        // preload test expects the second to be left out of the clip list.
        AddSkill(70, {{1, u"c_walk", u"", u""}, {1, u"c_Walk", u"", u""}, {2, u"", u"boom", u""}});
        Publish();
        parent = engine::scene::createObject("Field");
    }

    engine::SceneObject* parent = nullptr;
    // Collects what each callback delivers, null included: the size tells how often it ran, the
    // entry whether a model was built.
    std::vector<ModelAnimController*> got;
    // Captures the fixture, so an info that carries it must not call back after the test object is
    // gone.
    TModelInfo::SysAct record = [this](ModelAnimController* c) { got.push_back(c); };
};

TEST_F(ModelBuildTest, BuildsFromThePrefabAtItsStandPosition) {
    MMS* m = MMS::Inst();
    TModelInfo info(7, 5, parent, std::uint8_t{3}, nullptr);
    info.mSysAction = record;
    Run(m->LoadModel(info, false));
    ASSERT_EQ(got.size(), 1u);
    ModelAnimController* ctrl = got[0];
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(MMS::mLoadedCtrl.get(), ctrl);

    engine::SceneObject& root = ctrl->object();
    EXPECT_EQ(root.name(), "MoveRoot");
    EXPECT_EQ(root.parent(), parent);
    EXPECT_EQ(root.layer(), engine::scene::layerFromName("UI"));
    ExpectVec(root.transform().localPosition(), {-270, 250, 0});
    ExpectVec(root.transform().localEulerAngles(), {0, 180, 0});
    // The tree is MoveRoot, MoveAnimation, then the prefab body. The stand position and turn sit
    // on the root, so the body stays at its local origin and keeps its scale.
    ASSERT_EQ(root.childCount(), 1);
    engine::SceneObject* anim = root.child(0);
    EXPECT_EQ(anim->name(), "MoveAnimation");
    EXPECT_EQ(ctrl->mMoveAnimationTrans.get(), &anim->transform());
    EXPECT_EQ(ctrl->mMoveRelativePoint.get(), &root.transform());
    EXPECT_EQ(ctrl->mSortingGroup.get(), root.getComponent<engine::SortingGroup>());

    engine::SceneObject* body = anim->child(0);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->name(), "CM7");
    ExpectVec(body->transform().localScale(), {2, 2, 2});
    ExpectVec(body->transform().localPosition(), {0, 0, 0});
    // The renderers of the body sort as one unit at the group's order.
    auto* mesh = body->findDescendant("Body")->getComponent<engine::MeshRenderer>();
    EXPECT_EQ(mesh->effectiveSortingOrder(), ctrl->mSortingGroup->sortingOrder);
    // Weapon of rule 2: both pieces on their hand bones, both recorded as weapons; the skill clip and effect loaded.
    EXPECT_EQ(ctrl->Weapons().size(), 2u);
    EXPECT_EQ(m->mWeaponObjNameList, (std::vector<std::string>{"WP31", "WP32"}));
    EXPECT_TRUE(m->GetClip("c_walk"));
    EXPECT_TRUE(m->HasSourceData("EFboom", false));
    EXPECT_TRUE(m->mModelObjNameList.empty()) << "models are recorded in no list";

    // A second build makes a second instance and replaces the last built controller.
    ModelAnimController* again = m->InitNewInGameModel(info);
    // This form returns the controller directly, with no frames stepped; it can do so because the
    // load above left CM7 in the cache.
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, ctrl);
    EXPECT_NE(again->Body(), ctrl->Body());
    EXPECT_EQ(MMS::mLoadedCtrl.get(), again);
}

// Separates two silent-looking ends: a preload makes no callback at all, while a failed load or
// build calls back with null.
TEST_F(ModelBuildTest, PreloadsBuildNothingAndFailuresReportNull) {
    MMS* m = MMS::Inst();
    // Not cached: loaded, not built, no callback.
    Run(m->LoadSimpleModel(7, 5, nullptr, false, true, record));
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(m->HasSourceData("CM7", true));
    EXPECT_EQ(m->mClipObjNameList, std::vector<std::string>{"c_walk"}) << "only clips with walk in lower case";
    EXPECT_FALSE(m->HasSourceData("EFboom", false)) << "no effects in the simple form";
    // Cached: the missing skill pieces are loaded, the model is neither loaded again nor built.
    const engine::AssetRef<> cached = m->GetResObj("CM7");
    // The final true asks for loading without building, so nothing is attached to parent even
    // though CM7 is ready.
    Run(m->LoadModel(TModelInfo(7, 5, parent, record, nullptr), true));
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(m->GetResObj("CM7") == cached);
    EXPECT_TRUE(m->HasSourceData("EFboom", false));
    EXPECT_EQ(parent->childCount(), 0);

    Run(m->LoadModel(TModelInfo(8, 0, parent, record, nullptr), false));
    // Loadable now, but its entry is in Error: not loaded again.
    Provide("CM8", cached);
    Run(m->LoadModel(TModelInfo(8, 0, parent, record, nullptr), false));
    // One null for each of the two loads: an entry that already failed still answers its caller.
    EXPECT_EQ(got, (std::vector<ModelAnimController*>{nullptr, nullptr}));
    EXPECT_FALSE(m->HasSourceData("CM8", true));

    // A default SourceData holds no object yet. The direct build does not wait for it but reports
    // null through both the return value and the callback.
    m->mSourceDataDic["CM9"] = std::make_shared<SourceData>();  // still loading
    got.clear();
    EXPECT_EQ(m->InitNewInGameModel(TModelInfo(9, 0, parent, record, nullptr)), nullptr);
    EXPECT_EQ(got, std::vector<ModelAnimController*>{nullptr});
    // A failed build must not leave a root object behind under parent.
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(ModelBuildTest, EmptyModelNameWarnsAndCallsBack) {
    TModelInfo info(7, 5, parent, record, nullptr);
    // Even a character absent from the table gets a fallback name, so the field is emptied by hand
    // to reach the check for a missing one.
    info.mModeName.clear();
    Run(MMS::Inst()->LoadModel(info, false));
    EXPECT_EQ(got, std::vector<ModelAnimController*>{nullptr});
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "Char ID invalid."));
}

// A body with its named parts and weapon bones, and weapon pieces that carry their own effect.
class ModelPartsTest : public MMSFixture {
protected:
    void SetUp() override {
        MMSFixture::SetUp();
        using engine::testkit::child;
        using engine::testkit::component;
        // Parts sit at different depths, so finding them takes a search through all descendants.
        // There is a D_WpR001 but no D_WpL001, which the one-handed test relies on.
        auto body = engine::testkit::Layout("CM11")
                        .child("D_POS", child("Spine", child("B_Hip"), child("B_BodyU")))
                        .child("Arms", child("D_WpL002"), child("D_WpR002"), child("D_WpR001"), child("B_Head"))
                        .child("D_Wp_003");
        // EF_glow and Sparks do not loop in the prefab, so looping seen later must come from the
        // mounting. EF_other is a second match that has to be left out.
        auto left = engine::testkit::Layout("WP31")
                        .child(child("Blade").pos({1, 2, 0}))
                        .child("EF_glow", component("ParticleSystem").set("loop", false).set("duration", 0.5),
                               child("Sparks", component("ParticleSystem").set("loop", false)))
                        .child("EF_other", component("ParticleSystem"));
        Content& models = Bundle("models/cm");
        // The left piece is moved to (7, 7, 0) to show that mounting resets its local position to
        // zero.
        models.builder.add(body).add(left.pos({7, 7, 0})).add(engine::testkit::Layout("WP32"));
        models.builder.add(engine::testkit::Layout("WP4"));
        models.names = {"CM11", "WP31", "WP32", "WP4"};
        AddWeapon(5, 3, 20, u"");  // type 2: a piece per hand
        AddWeapon(6, 4, 10, u"");  // type 1: the right hand
        // Gives the number in the bone names for a weapon type: type 2 looks for 002, type 1 for
        // 001.
        GData::mWeaponSkeletonDic[2] = 2;
        GData::mWeaponSkeletonDic[1] = 1;
        AddChar(11, 11);
        Publish();
        parent = engine::scene::createObject("Field");
    }

    // Returns the built controller, or null if the build failed or no callback came. The callback
    // writes to a local by reference, so the load has to be over before this method returns.
    ModelAnimController* Build(std::uint16_t weaponID) {
        ModelAnimController* ctrl = nullptr;
        TModelInfo info(
            11, weaponID, parent, [&ctrl](ModelAnimController* c) { ctrl = c; }, nullptr);
        Run(MMS::Inst()->LoadModel(info, false));
        return ctrl;
    }

    engine::SceneObject* parent = nullptr;
};

TEST_F(ModelPartsTest, FindsPartsByNameAndMountsWeaponsOnTheirBones) {
    ModelAnimController* ctrl = Build(5);
    ASSERT_NE(ctrl, nullptr);
    engine::SceneObject* body = ctrl->Body();
    ASSERT_NE(ctrl->HitTransform(), nullptr);
    EXPECT_EQ(ctrl->HitTransform()->object().name(), "D_POS");
    ASSERT_NE(ctrl->StatusTransform(), nullptr);
    // The prefab has no D_Status; the build creates it, under B_BodyU when that part exists.
    EXPECT_EQ(ctrl->StatusTransform()->object().name(), "D_Status");
    EXPECT_EQ(ctrl->StatusTransform()->object().parent()->name(), "B_BodyU") << "the upper body before the hip";
    EXPECT_EQ(ctrl->HeadAnchor(), &body->findDescendant("B_Head")->transform());
    // The number is matched to a name, 3 giving D_Wp_003. 1 and 11 have no such object and read
    // null.
    EXPECT_EQ(ctrl->ExtraAnchor(3), &body->findDescendant("D_Wp_003")->transform());
    EXPECT_EQ(ctrl->ExtraAnchor(1), nullptr);
    EXPECT_EQ(ctrl->ExtraAnchor(11), nullptr);

    ASSERT_EQ(ctrl->Weapons().size(), 2u);
    // Index 0 is the left piece and index 1 the right one.
    engine::SceneObject* wl = ctrl->Weapons()[0].get();
    ASSERT_NE(ctrl->WeaponAnchorL(), nullptr);
    EXPECT_EQ(wl->parent(), &ctrl->WeaponAnchorL()->object());
    EXPECT_EQ(ctrl->WeaponAnchorL()->object().name(), "D_WpL002");
    EXPECT_EQ(ctrl->Weapons()[1]->parent()->name(), "D_WpR002");
    ExpectVec(wl->transform().localPosition(), {0, 0, 0});

    // Only the first "EF" child is the weapon's effect; it loops, with its children, and plays.
    ASSERT_EQ(ctrl->WeaponEffects().size(), 2u);
    // The two entries are EF_glow and its child Sparks, both from WP31; WP32 brings no effect.
    for (const auto& ps : ctrl->WeaponEffects()) {
        EXPECT_TRUE(ps->loop);
        EXPECT_TRUE(ps->isPlaying(false));
    }
    engine::ParticleSystem* glow = ctrl->WeaponEffects()[0].get();
    EXPECT_EQ(glow->object().name(), "EF_glow");
    t.step(50);
    EXPECT_TRUE(glow->isPlaying()) << "still playing well past its 0.5 s duration";
}

TEST_F(ModelPartsTest, OneHandedWeaponGoesToItsHandAndMissingPartsReadNull) {
    ModelAnimController* ctrl = Build(6);
    ASSERT_NE(ctrl, nullptr);
    ASSERT_EQ(ctrl->Weapons().size(), 1u);
    // The (Clone) suffix shows that the hand holds an instance, not the shared prefab.
    EXPECT_EQ(ctrl->Weapons()[0]->name(), "WP4(Clone)");
    EXPECT_EQ(ctrl->Weapons()[0]->parent()->name(), "D_WpR001");
    EXPECT_EQ(ctrl->WeaponAnchorL(), nullptr) << "the body has no left bone for type 1";
    EXPECT_TRUE(ctrl->WeaponEffects().empty());
}

}  // namespace
