#include "ModelStandIns.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "present/EffectItem.h"

#include <cmath>

namespace {

using engine::Vec3;

void ExpectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

engine::MeshRenderer* RendererAt(ModelAnimController& m, const std::string& path) {
    engine::Transform* t = m.Body()->transform().find(path);
    return t ? t->object().getComponent<engine::MeshRenderer>() : nullptr;
}

// Rotations as angles may come out as 360 for 0.
float Wrapped(float degrees) { return std::fabs(std::remainder(degrees, 360.0f)); }

TEST_F(ModelStandIns, InitModelTakesThePartsShadowsAndMaterials) {
    ModelAnimController* m = Build(3, 1, 7);
    ASSERT_NE(m, nullptr);
    engine::SceneObject* body = m->Body();
    EXPECT_EQ(body->name(), "CM3");
    ASSERT_NE(m->HpRoot(), nullptr);
    EXPECT_EQ(m->HpRoot()->object().name(), "D_HP");
    ASSERT_NE(m->HitTransform(), nullptr);
    EXPECT_EQ(m->HitTransform()->object().name(), "D_POS");
    ASSERT_NE(m->StatusTransform(), nullptr);
    EXPECT_EQ(m->StatusTransform()->object().parent()->name(), "B_BodyU");
    for (int i = 1; i <= ModelAnimController::EXTRA_ANCHOR_NUM; ++i) EXPECT_NE(m->ExtraAnchor(i), nullptr) << i;
    ASSERT_NE(m->HeadAnchor(), nullptr);
    EXPECT_EQ(m->HeadAnchor()->object().name(), "B_Head");

    // The drawn shadow shows; the plain one waits beside the root, hidden, and follows the ground position.
    ASSERT_NE(m->ShadowArt(), nullptr);
    EXPECT_TRUE(m->ShadowArt()->activeSelf());
    engine::SceneObject* plain = m->ShadowCode();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->parent(), field);
    EXPECT_FALSE(plain->activeSelf());
    m->OnPositionChanged();
    ExpectNear(plain->transform().localPosition(), {170, 80, 0});

    // Face 1 shows, face 2 is out of sight.
    ASSERT_EQ(m->EyesTransAy().size(), 2u);
    ASSERT_EQ(m->MouthTransAy().size(), 2u);
    ExpectNear(m->EyesTransAy()[0]->localPosition(), {0, 0, 0});
    ExpectNear(m->EyesTransAy()[1]->localPosition(), ModelAnimController::EYE_DISABLE_POS);
    ExpectNear(m->MouthTransAy()[1]->localPosition(), ModelAnimController::EYE_DISABLE_POS);

    // One body material at queue 3100 for the "S_" parts; the drawn shadow its own copy; the plain shadow, outside
    // the body by then, keeps the shadow material it was authored with.
    ASSERT_TRUE(m->RenderMaterial());
    EXPECT_EQ(m->RenderMaterial()->renderQueue(), 3100);
    EXPECT_EQ(m->RenderMaterial()->name(), "M_CM3");
    EXPECT_EQ(m->RenderMaterial()->texture("_MainTex").name(), "T_CM3");
    for (const char* part : {"D_POS/S_body", "D_POS/S_eyes/S_eye02", "D_POS/S_mouth/S_mouth01"}) {
        ASSERT_NE(RendererAt(*m, part), nullptr) << part;
        EXPECT_EQ(RendererAt(*m, part)->sharedMaterial, m->RenderMaterial()) << part;
    }
    ASSERT_TRUE(m->ShadowMaterial());
    EXPECT_EQ(RendererAt(*m, "D_POS/D_SHA/S_shadow")->sharedMaterial, m->ShadowMaterial());
    EXPECT_EQ(m->ShadowMaterial()->name(), "M_ModelShadow");
    auto* plainMesh = plain->getComponent<engine::MeshRenderer>();
    EXPECT_NE(plainMesh->sharedMaterial, m->ShadowMaterial());
    EXPECT_EQ(plainMesh->sharedMaterial->name(), "M_ModelShadow");

    // The animator plays the override table over the shared controller.
    ASSERT_TRUE(m->OverrideCtrl());
    EXPECT_TRUE(m->BodyAnimator()->controller() == MMS::mRunTimeCtrl);

    // The plain shadow draws one below the model.
    m->Depth(10);
    EXPECT_EQ(m->Depth(), 10);
    EXPECT_EQ(plain->getComponent<engine::SortingGroup>()->sortingOrder, 9);

    // Weapon 1 is a right-hand type: its piece on the right bone, with its own material and looping glow.
    ASSERT_NE(m->WeaponObjR(), nullptr);
    EXPECT_EQ(m->WeaponObjR()->parent()->name(), "D_WpR001");
    EXPECT_EQ(m->WeaponModelIdR(), 1);
    EXPECT_EQ(m->WeaponModelIdL(), -1);
    EXPECT_EQ(m->WeaponObjL(), nullptr);
    EXPECT_EQ(m->WeaponDepthR(), 3);
    ASSERT_TRUE(m->WeaponRMaterial());
    EXPECT_EQ(m->WeaponRMaterial()->renderQueue(), 3100);
    ASSERT_EQ(m->WeaponEffectR().size(), 1u);
    EffectItem* glow = m->WeaponEffectR()[0].get();
    EXPECT_EQ(glow->object().name(), "EF_glow");
    EXPECT_TRUE(glow->mIsLoop);
    EXPECT_EQ(glow->mManager.get(), m);
    ASSERT_EQ(m->ManagedEffects().size(), 1u);
    EXPECT_EQ(m->ManagedEffects()[0].get(), glow);
    EXPECT_TRUE(glow->object().getComponent<engine::ParticleSystem>()->loop);
}

TEST_F(ModelStandIns, FaceOffMovesOnlyThePicturesAsked) {
    ModelAnimController* m = Build(1, 0, 0);
    ASSERT_NE(m, nullptr);
    struct Row {
        std::int32_t eye, mouth;
        bool overridden;
        int eyeShown, mouthShown;  // 1-based, 0: none
    };
    const Row rows[] = {{2, 1, false, 2, 1},
                        {0, 2, false, 0, 2},
                        {3, 0, false, 0, 0},
                        {1, 1, true, 0, 0} /* overridden: the last face stays */};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.eye << "/" << r.mouth);
        m->mIsOverrideFace = r.overridden;
        m->FaceOff(r.eye, r.mouth);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(m->EyesTransAy()[i]->localPosition() == Vec3{}, i + 1 == r.eyeShown) << i;
            EXPECT_EQ(m->MouthTransAy()[i]->localPosition() == Vec3{}, i + 1 == r.mouthShown) << i;
        }
    }
}

TEST_F(ModelStandIns, TransparentPulsesEveryMaterialOnce) {
    ModelAnimController* m = Build(2, 1, 1);
    ASSERT_NE(m, nullptr);
    m->Transparent(true);
    m->Transparent(true);
    // Each phase eases in and out over 1 s, the next one taking over in the frame after.
    struct Row {
        int frames;  // 20 ms each
        float alpha;
    };
    const Row rows[] = {{25, 0.6f}, {25, 0.2f}, {25, 0.6f}, {25, 1.0f}, {25, 0.6f}};
    for (const Row& r : rows) {
        t.step(r.frames);
        SCOPED_TRACE(r.frames);
        EXPECT_NEAR(m->Alpha(), r.alpha, 1e-4f);
        EXPECT_NEAR(m->ShadowMaterial()->color().a, r.alpha, 1e-4f);
        EXPECT_NEAR(m->WeaponRMaterial()->color().a, r.alpha, 1e-4f);
    }
    m->Transparent(false);
    EXPECT_EQ(m->Alpha(), 1.0f);
    t.step(25);
    EXPECT_EQ(m->Alpha(), 1.0f) << "no pulse left running";
    EXPECT_EQ(m->ShadowMaterial()->color().a, 1.0f);
}

TEST_F(ModelStandIns, RotationSwitchesVisibilityAndDestruction) {
    ModelAnimController* m = Build(4, 1, 8);
    ASSERT_NE(m, nullptr);
    // The HP bar's pieces and, once it carries something, the status anchor stay unrotated.
    engine::scene::createObject("Mark", &m->StatusTransform()->object());
    m->Rotation({0, 180, 0});
    EXPECT_NEAR(Wrapped(m->Rotation().y), 180.0f, 1e-3f);
    t.step();
    EXPECT_NEAR(Wrapped(m->HpRoot()->object().child(0)->transform().eulerAngles().y), 0.0f, 1e-3f);
    EXPECT_NEAR(Wrapped(m->StatusTransform()->eulerAngles().y), 0.0f, 1e-3f);

    auto* box = m->object().addComponent<engine::BoxCollider>();
    m->boxColliderSwitch(false);
    EXPECT_FALSE(box->enabled());
    box->isTrigger = false;
    m->boxColliderSwitch(true);
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(box->isTrigger);

    m->shadowCodeOnOff(true);
    EXPECT_TRUE(m->ShadowCode()->activeSelf());
    EXPECT_FALSE(m->ShadowArt()->activeSelf());
    m->shadowCodeOnOff(false);
    EXPECT_FALSE(m->ShadowCode()->activeSelf());
    EXPECT_TRUE(m->ShadowArt()->activeSelf());

    m->Visible(false);
    EXPECT_FALSE(m->Visible());
    EXPECT_FALSE(m->StatusTransform()->object().activeSelf());
    EXPECT_FALSE(m->WeaponEffectR()[0]->object().activeSelf());
    m->Visible(true);
    EXPECT_TRUE(m->Visible());
    EXPECT_TRUE(m->WeaponEffectR()[0]->object().activeSelf());

    // The plain shadow lives outside the model and goes with it.
    engine::Ref<engine::SceneObject> plain(m->ShadowCode());
    m->Transparent(true);
    engine::scene::destroy(&m->object());
    t.step(2);
    EXPECT_FALSE(plain);
}

}  // namespace
