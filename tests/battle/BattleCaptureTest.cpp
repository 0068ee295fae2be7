// The battle field drawn by the capture backend with the sample stand-in models and effects, written as PNG files
// to look at: the stands with their status effects, a full cut-in, a weapon throw in flight, and fighters on the
// move and in the air.

#include "app/BattleConst.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleSys.h"
#include "battle/view/WeaponItem.h"
#include "content/build/EffectContent.h"
#include "data/GData.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Prefab.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/scene/World.h"
#include "engine/testkit/LayoutBuilder.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "present/EffectItem.h"
#include "present/EffectPopUpLabel.h"
#include "present/ModelAnimController.h"
#include "present/TFatalSkillObject.h"
#include "res/MMS.h"
#include "res/TModelInfo.h"
#include "support/battle/BattleRig.h"
#include "support/battle/StandInModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace BattleCaptureTest_cpp {

// Characters 1 to 12 drawn by the stand-ins CM1 .. CM12; weapon 1 (model 1) in the right hand, weapon 2 (model 12)
// a piece in each hand.
class BattleCapture : public ::testing::Test {
protected:
    // The camera's half height is half of this picture height, so one unit of the field covers one
    // pixel and the boxes in the tests can be read as pixels.
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 540;

    BattleCapture()
        : t([this](engine::EngineConfig& c) {
              // Runs while t is being constructed; capture is declared before t and therefore
              // already exists.
              c.renderBackend = capture;
              c.screenWidth = kWidth;
              c.screenHeight = kHeight;
              c.loadFont = true;
          }) {}

    void SetUp() override {
        GData::ResetStore();
        battlerig::ResetBattleState();
        BattleSys::mMaxWave = 1;
        // The number of waves has to be set before the battle starts, and the stands get their
        // places only after the start.
        BattleSys::BattleSysStart();
        for (std::size_t s = 0; s < BattleSys::mOriginPos.size(); ++s)
            BattleSys::mOriginPos[s] = TModelInfo::POS_FIELD_AY[s];

        battlerig::InstallStandInModels(t.dataDir());
        // An ASSERT inside the helper leaves only the helper. Without this check the set-up would
        // carry on with models missing.
        if (HasFatalFailure()) return;
        std::string error;
        effects = engine::assets::Bundle::openBytes("effects", content::sampleEffectBundle().binary(), error);
        ASSERT_TRUE(effects) << error;
        // Registered, so that the effects' glow materials find their texture by name.
        ASSERT_TRUE(engine::assets::bundles().add(effects));
        for (std::string_view name :
             {BattleConst::EFFECT_BURN, BattleConst::EFFECT_FREEZE, BattleConst::EFFECT_CONTROL,
              BattleConst::EFFECT_FRIGHTEN, BattleConst::EFFECT_PARALYSE, BattleConst::EFFECT_WEAKEN,
              BattleConst::EFFECT_FORCE_LOCK, BattleConst::EFFECT_FLY, BattleConst::EFFECT_SP_FULL}) {
            // Each effect is registered under its name with the prefix EF, which is also its name
            // in the bundle. A missing one stops the set-up here instead of leaving a fighter
            // without its effect in the picture.
            const std::string res = "EF" + std::string(name);
            const auto tmpl = effects->load<engine::assets::Prefab>(res);
            ASSERT_TRUE(tmpl) << res;
            MMS::Inst()->SetParticle(res, tmpl);
        }

        cam = engine::scene::createObject("BattleCamera")->addComponent<engine::Camera>();
        cam->orthographicSize = kHeight / 2.0f;
        // Centred on y 110, the view reaches from -160 to 380 upwards and from -480 to 480 across,
        // which leaves headroom for fighters in the air.
        cam->transform().setPosition({0, 110, -100});
        // Drawn takes whatever differs from this colour as something drawn, so a model in exactly
        // this colour would not be counted.
        cam->backgroundColor = engine::Color(0.32f, 0.42f, 0.36f, 1);
        field = engine::scene::createObject("Field");
    }

    void TearDown() override {
        // The prefab reference is static and would otherwise outlive the engine, which is a member
        // of the fixture and is destroyed only after TearDown.
        EffectPopUpLabel::mPopUpLblObj.reset();
        battlerig::ResetBattleState();
        GData::ResetStore();
    }

    // The stand-in of character charID with the weapon on the stand, as the battle's model.
    ModelAnimController* Place(std::uint8_t stand, std::uint16_t charID, std::int32_t weaponID) {
        TModelInfo info(charID, weaponID, field, stand, nullptr);
        info.mWorldTransform = &field->transform();
        info.mSyncSortOrder = true;
        ModelAnimController* m = MMS::Inst()->InitNewInGameModel(info);
        // ASSERT needs a function returning void, so the failure is recorded here and the null
        // pointer is handed back to the caller.
        EXPECT_NE(m, nullptr) << int(stand);
        if (!m) return nullptr;
        m->mStandIdx = stand;
        // Enters the model in the battle's own table, where BattleSys::model and the battle code
        // look for it by stand.
        BattleSys::mMecaCtrlDic[stand] = m;
        // The record is filled as well as the model, since the battle rules read the card and the
        // HP from there; 100 of 100 HP makes the fighter count as standing.
        if (TCharacter_BattleData* d = BattleSys::charData(stand)) {
            d->Index = stand;
            d->CardId = charID;
            d->Hp_Max = 100;
            d->Hp_Now = 100;
        }
        if (TCharBattleInfo* i = BattleSys::charInfo(stand)) i->mCharPhase = ECharPhase::Idle;
        return m;
    }
    // Stand 0 gets character 1 and so on up to stand 11 with character 12. Even stands carry
    // weapon 1 and odd ones weapon 2, so both ways of holding a weapon are in the picture.
    void PlaceTwelve() {
        for (std::uint8_t stand = 0; stand < 12; ++stand)
            Place(stand, static_cast<std::uint16_t>(stand + 1), stand % 2 == 0 ? 1 : 2);
    }

    std::string Save(const char* name) {
        const std::string path = engine::testkit::saveCapture(*capture, name);
        EXPECT_FALSE(path.empty());
        EXPECT_TRUE(engine::io::exists(path));
        return path;
    }

    // The pixel at a point of the field (x, y on the screen's plane).
    engine::Color32 At(float x, float y) const {
        const engine::render::Image* frame = capture->lastFrame();
        // Before the first frame there is no picture to read.
        if (!frame) return {};
        const engine::Vec3 s = cam->worldToScreenPoint({x, y, 0});
        const int px = static_cast<int>(s.x);
        // Screen heights count from the bottom, image rows from the top. A point 10 pixels above
        // the lower edge of the 540 rows lies in row 529.
        const int py = frame->height - 1 - static_cast<int>(s.y);
        // A point outside the frame says nothing about what is drawn, so a box given to Drawn
        // should lie within the view.
        if (px < 0 || py < 0 || px >= frame->width || py >= frame->height) return {};
        // Rows follow one another with four bytes to a pixel; the conversion comes before the
        // multiplication so that the product is not formed in int.
        const std::size_t i =
            (static_cast<std::size_t>(py) * static_cast<std::size_t>(frame->width) + static_cast<std::size_t>(px)) * 4;
        return {frame->rgba[i], frame->rgba[i + 1], frame->rgba[i + 2], frame->rgba[i + 3]};
    }
    // How many pixels of the box around (x, y) differ from the ground colour.
    int Drawn(float x0, float y0, float x1, float y1) const {
        // Reads the ground from the picture itself, at a spot near the lower left corner. Nothing
        // may be drawn there, or every count would be wrong.
        const engine::Color32 ground = At(-460, -150);
        int n = 0;
        // Samples every fourth unit, so the result counts samples rather than pixels: a box of 80
        // by 130 has 21 by 33 of them, 693 in all.
        for (float y = y0; y <= y1; y += 4)
            for (float x = x0; x <= x1; x += 4) n += At(x, y) == ground ? 0 : 1;
        return n;
    }

    // Members are constructed in this order and destroyed in reverse. capture must come before t,
    // whose constructor hands it to the engine, and effects is released while the engine still
    // exists.
    std::shared_ptr<engine::render::CaptureBackend> capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t;
    std::shared_ptr<engine::assets::Bundle> effects;
    engine::Camera* cam = nullptr;
    engine::SceneObject* field = nullptr;
};

TEST_F(BattleCapture, TwelveStandInsWithShadowsAndStatusEffects) {
    PlaceTwelve();
    // Every lasting status effect, and the full gauge on the rest.
    const std::uint16_t statuses[] = {30, 138, 59, 67, 68, 79, 178};
    // Seven statuses go to stands 0 to 6, and the full gauge to stands 7 to 11. The checks below
    // split the stands in the same way.
    for (std::uint8_t stand = 0; stand < 12; ++stand) {
        ModelAnimController* m = BattleSys::model(stand);
        ASSERT_NE(m, nullptr);
        if (stand < std::size(statuses))
            m->ShowStatusEffect(statuses[stand], true);
        else
            m->ShowSpFullEffect(true);
    }
    // Gives the effects time to put something on the screen; right after being shown they may not
    // have drawn anything yet.
    t.step(30);
    Save("battle_stand_ins_status");
    for (std::uint8_t stand = 0; stand < 12; ++stand) {
        SCOPED_TRACE(int(stand));
        ModelAnimController* m = BattleSys::model(stand);
        EffectItem* fx = stand < std::size(statuses) ? m->StatusEffect(statuses[stand]) : m->SpFullEffect();
        ASSERT_NE(fx, nullptr);
        EXPECT_TRUE(fx->object().activeInHierarchy());
        const engine::Vec3 at = TModelInfo::POS_FIELD_AY[stand];
        // The threshold is low on purpose: about 40 of 693 samples prove that something is there
        // without tying the test to the exact artwork.
        EXPECT_GT(Drawn(at.x - 40, at.y - 10, at.x + 40, at.y + 120), 40) << "the model and its effect";
    }
}

TEST_F(BattleCapture, AFullCutInLeavesTheCasterAndItsTargetsAloneOnTheField) {
    PlaceTwelve();
    constexpr std::uint16_t kFatal = 20;
    // Stand 0 holds character 1, so this entry decides which skill the cut-in plays. Its id has to
    // match the one in skillEff below.
    GData::mBattleCharDic[1].fatalSkillID = TFatalConsume{kFatal, 2, 1};
    // Two effects of the same skill, with 7 as a target of both. The fighters left visible are the
    // caster and the union of the targets, 7 and 9.
    BattleSys::charInfo(0)->skillEff = {TSkillEffInfo{kFatal, {7}}, TSkillEffInfo{kFatal, {7, 9}}};
    BattleCharCtrl::FatalSkillPic(0);
    t.step(5);
    Save("battle_full_cut_in");
    for (std::uint8_t stand = 0; stand < 12; ++stand) {
        SCOPED_TRACE(int(stand));
        const bool inSkill = stand == 0 || stand == 7 || stand == 9;
        EXPECT_EQ(BattleSys::model(stand)->Visible(), inSkill);
        const engine::Vec3 at = TModelInfo::POS_FIELD_AY[stand];
        // Narrower than the box of the status test, because a hidden stand must count exactly 0
        // and a neighbour's arm or weapon reaching in would spoil that.
        const int drawn = Drawn(at.x - 30, at.y + 10, at.x + 30, at.y + 110);
        if (inSkill)
            EXPECT_GT(drawn, 40);
        else
            EXPECT_EQ(drawn, 0) << "nobody else on the field";
    }
    // Leaves no pause behind for the next test, as the battle state is static.
    BattleSys::pauseOff();
}

TEST_F(BattleCapture, AWeaponThrowInFlight) {
    ModelAnimController* thrower = Place(1, 1, 1);
    Place(7, 8, 1);
    Place(8, 9, 2);
    TFatalSkillData data;
    TFatalSkillEvent e;
    e.eventType = 17;
    e.mainChar = 100;
    e.skillID = 5;
    e.action = 1;
    e.posEndChar = 1;
    e.xPos = 30;
    e.zPos = 60;
    e.yPosEnd = 0;
    e.zPosEnd = 60;
    e.moveType = 2;
    e.moveEaseType = 1;
    e.moveTime = 1.0f;
    e.clipStart = 120;
    e.timeSpan = 1.2f;
    e.layerOffset = 5;
    data.eventAy = {e};
    // Initialize takes the address of this list, so it is declared before play and outlives it.
    // The skill id 5 ties it to the event above, and its two targets make two thrown copies.
    const std::vector<TSkillEffInfo> infos{TSkillEffInfo{5, {7, 8}}};
    TFatalSkillObject play;
    play.Initialize(data, ESkillAnimation::Skill_1, {}, &infos);
    play.mecaControllers[0] = thrower;
    for (std::uint8_t s = 0; s < TFatalSkillObject::STAND_SLOTS; ++s)
        play.mecaControllersByStand[s] = BattleSys::model(s);
    // Started by hand; the update with 0 seconds then raises the event that is due at the very
    // beginning without moving the clock.
    play.isStopped = false;
    play.Update(0.0f);
    // 25 steps are half a second, the middle of the 1.0 second flight, where the arc is at its
    // highest.
    t.step(25);
    Save("battle_weapon_throw");
    const std::vector<WeaponItem*> thrown = engine::scene::findObjectsOfType<WeaponItem>();
    // Must stop the test here: with no weapon found, the loop below would pass without checking
    // anything.
    ASSERT_EQ(thrown.size(), 2u);
    for (WeaponItem* w : thrown) {
        const engine::Vec3 p = w->PositionLocal();
        EXPECT_GT(p.z, 150.0f) << "high in its arc";
        // Height is drawn upwards on the screen, so the copy appears at y plus z and not at its
        // spot on the ground.
        EXPECT_GT(Drawn(p.x - 20, p.y + p.z - 20, p.x + 20, p.y + p.z + 40), 10) << "the copy is drawn there";
    }
}

TEST_F(BattleCapture, FightersMidDashAndAirborneWithWeaponsStatusAndFullGauges) {
    ModelAnimController* dasher = Place(1, 2, 1);
    ModelAnimController* low = Place(2, 3, 2);
    ModelAnimController* high = Place(8, 9, 1);
    ModelAnimController* still = Place(6, 7, 2);
    // Sets the dash to one second, so that the picture after 0.36 seconds catches it on the way.
    dasher->SetPlayTime(ESkillAnimation::Dash, 1.0f);
    dasher->SkillDashTo(nullptr, {60, 80, 0}, 0);
    dasher->ShowStatusEffect(30, true);
    // Two different flight settings, so the picture holds a low and a high fighter; only the high
    // one has its height checked.
    low->flySet(3, false);
    low->ShowFlyEffect(true);
    low->ShowSpFullEffect(true);
    high->flySet(5, false);
    high->ShowFlyEffect(true);
    high->ShowStatusEffect(59, true);
    still->ShowSpFullEffect(true);
    still->ShowStatusEffect(79, true);

    namespace tk = engine::testkit;
    const tk::Layout label = tk::Layout("PopUpLabel")
                                 .panel(1)
                                 .add(tk::component("EffectPopUpLabel"))
                                 .child(tk::child("L_Plus", tk::label(u"", 28)))
                                 .child(tk::child("L_Minus", tk::label(u"", 28)));
    std::string error;
    auto prefab = engine::assets::Prefab::parse(label.assetName(), label.text(), error);
    ASSERT_TRUE(prefab) << error;
    // The template has to be in place before PlayPopUpLabel makes a copy of it; TearDown releases
    // it.
    EffectPopUpLabel::mPopUpLblObj = engine::AssetRef<engine::assets::Prefab>::make(label.assetName(), prefab);
    EffectPopUpLabel::PlayPopUpLabel(u"+120", &still->object(), 0, 90, 40);

    // 0.36 s: the enemy near its peak of 150, the member a third of its way.
    t.step(18);
    Save("battle_fighters_dash_air");
    EXPECT_TRUE(dasher->IsOnMove());
    EXPECT_GT(dasher->PositionLocal().x, -170.0f);
    EXPECT_GT(high->PositionLocal().z, 140.0f);
    EXPECT_TRUE(high->isOnFly());
    EXPECT_TRUE(low->isOnFly());
    // The enemy's stand lies at 170, -80, and the box begins 150 above it, at the peak of the
    // flight. A fighter still on the ground would leave it empty.
    EXPECT_GT(Drawn(170 - 30, -80 + 150, 170 + 30, -80 + 150 + 100), 40) << "the enemy up in the air";
    // The copy carries the layout's name with (Clone) added, and it hangs below the fighter it was
    // played for.
    EXPECT_EQ(still->object().findDescendant("PopUpLabel(Clone)") != nullptr, true);
}

}  // namespace BattleCaptureTest_cpp
