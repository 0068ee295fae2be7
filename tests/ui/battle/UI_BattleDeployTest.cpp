// Models on the battle screen's stands: what a deployed member, enemy and co-op leader carry, a replacement, the
// refusals, a model that cannot be built, and a swap onto an empty stand.

#include "battle/AI.h"
#include "battle/OnCollide.h"
#include "content/build/ModelContent.h"
#include "data/GData.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Prefab.h"
#include "engine/scene/World.h"
#include "engine/widgets/Panel.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "rules/GFunction.h"
#include "ui/battle/BattleScreenFixture.h"
#include "ui/common/Com_AutoClose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Deploys models onto the stands of a loaded battle screen and checks everything tied to a stand
// number: the scene object, collider, AI, HP bar, number ring and controller table. The
// constructor writes three sample bodies to a bundle, reads them back and enters them in the model
// manager as already loaded. Ready then adds the character rows that point at them. Deploy finds
// the body through the character's picture number, so both steps must come before it.
class BattleScreenDeploy : public BattleScreen {
protected:
    BattleScreenDeploy() {
        content::ModelSet set;
        for (int i = 1; i <= 3; ++i) set.picIDs.push_back(static_cast<std::uint16_t>(i));
        std::string error;
        const std::string dir = t.dataDir() + "/stand_models";
        EXPECT_TRUE(content::sampleModelBundle(set).writeDirectory(dir, error)) << error;
        const auto models = engine::assets::Bundle::openDirectory(dir, error);
        if (!models) {
            // Ends the setup early with a recorded failure; the loop below would otherwise go
            // through a null bundle.
            ADD_FAILURE() << error;
            return;
        }
        // The model manager holds the bodies, as after the battle's preload.
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "CM" + std::to_string(i);
            auto prefab = models->load<engine::assets::Prefab>(name);
            EXPECT_TRUE(prefab) << name;
            auto entry = std::make_shared<SourceData>(engine::AssetRef<>(prefab));
            // Marks the entry as finished, so that a deploy finds the body at once instead of an
            // entry still loading.
            entry->mLoadState = ELoadState::Done;
            MMS::Inst()->mSourceDataDic[name] = entry;
        }
    }
    // The manager is a singleton that outlives the test, so the entries are taken out again.
    // Erasing a name that was never entered does nothing, which covers a setup that ended early.
    ~BattleScreenDeploy() override {
        for (int i = 1; i <= 3; ++i) MMS::Inst()->mSourceDataDic.erase("CM" + std::to_string(i));
    }

    // The screen loaded with characters 1 to 3 (model CM n) and 9 (no model) in the table.
    UI_Battle& Ready() {
        UI_Battle& s = Load();
        // The picture number equals the character number, so 1 to 3 lead to CM1 to CM3. Character
        // 9 has a row but no body, which the refusal test uses.
        for (std::uint16_t id : {1, 2, 3, 9}) {
            TBattleCharData row;
            row.charID = id;
            row.picID = id;
            GData::mBattleCharDic[id] = row;
        }
        // Starts with an empty table, so every controller found later was put there by the test's
        // own deploys.
        BattleSys::mMecaCtrlDic.clear();
        return s;
    }

    static ModelAnimController* Deploy(std::uint8_t stand, std::uint16_t charID, bool boss = false) {
        static constexpr std::uint8_t kOrder[] = {1, 1, 1};
        return UI_Battle::DeployModel(stand, charID, 0, kOrder, boss);
    }

    // Counts the number objects among the children of the model's HP root; a full ring has three.
    static int Numbers(const ModelAnimController& m) {
        int n = 0;
        for (int k = 0; k < m.HpRoot()->childCount(); ++k)
            n += m.HpRoot()->child(k)->object().name() == "DamageCount" ? 1 : 0;
        return n;
    }
};

TEST_F(BattleScreenDeploy, AMemberAnEnemyAndALeaderEachCarryTheirOwnParts) {
    UI_Battle& s = Ready();
    ModelAnimController* member = Deploy(0, 1);
    ModelAnimController* boss = Deploy(7, 2, true);
    ModelAnimController* enemy = Deploy(8, 3);
    ModelAnimController* leader = Deploy(100, 3);
    // Stops the test here on a null model, since the checks below go through these pointers.
    for (ModelAnimController* m : {member, boss, enemy, leader}) ASSERT_NE(m, nullptr);

    struct Row {
        ModelAnimController* model;
        std::uint8_t stand;
        float turn;
    };
    // My side, stands 0 and 100, is turned by 180 degrees, while the enemy stands 7 and 8 keep 0.
    for (const Row& r : {Row{member, 0, 180}, Row{boss, 7, 0}, Row{enemy, 8, 0}, Row{leader, 100, 180}}) {
        SCOPED_TRACE(int(r.stand));
        engine::SceneObject& obj = r.model->object();
        EXPECT_EQ(obj.transform().parent(), &s.StandObject(r.stand)->transform());
        EXPECT_EQ(obj.name(), std::to_string(r.stand));
        EXPECT_EQ(obj.layer(), engine::scene::layerFromName("UI"));
        EXPECT_EQ(r.model->StandPosIdx(), r.stand);
        EXPECT_NEAR(obj.transform().localEulerAngles().y, r.turn, 0.01f);
        const auto* box = obj.getComponent<engine::BoxCollider>();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_EQ(box->center, (engine::Vec3{-20, 100, 0}));
        EXPECT_EQ(box->size, (engine::Vec3{100, 200, 1}));
        ASSERT_TRUE(obj.getComponent<OnCollide>());
        // Collider, AI and object name each carry the stand number, so a move between stands has
        // to update all of them.
        EXPECT_EQ(obj.getComponent<OnCollide>()->mStandIdx, r.stand);
        EXPECT_EQ(r.model->modAI, obj.getComponent<AI>());
        EXPECT_EQ(Numbers(*r.model), 3);
        EXPECT_EQ(s.mDamagePanel.mDic_DamageNumber.at(r.stand).size(), 3u);
        EXPECT_EQ(BattleSys::mMecaCtrlDic.at(r.stand).get(), r.model);
    }
    // The member's bar hides under its panel, turned back; the enemies' bars show with the profession mark.
    const UI_Battle::HpBarControl& mine = s.mStatusPanel.mEnemyHpS.at(0);
    EXPECT_FALSE(mine.rootObject->activeSelf());
    EXPECT_EQ(mine.rootObject->transform().parent(), member->HpRoot());
    EXPECT_TRUE(mine.AtkIconFront && mine.AtkIconBak && mine.hpBar);
    EXPECT_FALSE(mine.componentClass);
    // The bar's order falls as the stand's y rises, so a higher stand draws behind a lower one. A
    // y of 0.5 gives -8320 and 0.25 gives -8310. Floor also rounds a negative product down: -10.4
    // becomes -11, giving -8289.
    EXPECT_EQ(member->HpRoot()->object().getComponent<engine::Panel>()->sortingOrder(),
              -8300 - int(std::floor(BattleSys::mOriginPos[0].y * 40)));
    // Stand 7 holds character 2 and stand 8 character 3; the expected mark is looked up by
    // character, not by stand.
    for (std::uint8_t stand : {7, 8}) {
        const UI_Battle::HpBarControl& bar = s.mStatusPanel.mEnemyHpS.at(stand);
        EXPECT_TRUE(bar.rootObject->activeSelf());
        EXPECT_TRUE(bar.componentClass);
        ASSERT_TRUE(bar.Profession);
        EXPECT_EQ(bar.Profession->spriteName(), GFunction::GetCharacterProfessionPic(stand == 7 ? 2 : 3));
    }
    // Reads the fill width from the template itself, so the test holds no pixel sizes and tells
    // the large bar from the small one by comparison.
    const auto fill = [](const UI_Battle::Obj& templ) {
        return FindUnder(templ.get(), "Hp_Now")->getComponent<engine::Sprite>()->width();
    };
    EXPECT_EQ(s.mStatusPanel.mEnemyHpS.at(7).hpBar->width(), fill(s.mStatusPanel.mEnemyHpBar_L))
        << "the boss takes the large bar";
    EXPECT_EQ(s.mStatusPanel.mEnemyHpS.at(8).hpBar->width(), fill(s.mStatusPanel.mEnemyHpBar_S));
    EXPECT_FALSE(s.mStatusPanel.mEnemyHpS.contains(100)) << "a leader has no bar";
}

TEST_F(BattleScreenDeploy, TheSameCharacterStaysAndAnotherReplacesItWithAFreshRing) {
    UI_Battle& s = Ready();
    ModelAnimController* first = Deploy(7, 2);
    ASSERT_NE(first, nullptr);
    // Deploying the same character again returns the very same controller, so nothing is rebuilt.
    EXPECT_EQ(Deploy(7, 2), first);
    // Both counters are set to something other than 0, so a reset of stand 7 and an untouched
    // stand 0 can be told apart.
    s.mDamagePanel.mDamage_Count[7] = 2;
    s.mDamagePanel.mDamage_Count[0] = 1;
    ModelAnimController* second = Deploy(7, 3);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(s.mDamagePanel.mDamage_Count[7], 0) << "the new model's numbers start at slot 0";
    // The old model's objects leave the scene at the end of a frame, so the children can be
    // counted only after a step.
    t.step();
    // The old model is gone with its bar, numbers and shadow: the stand holds the new model and its shadow.
    ASSERT_EQ(s.StandObject(7)->transform().childCount(), 2);
    EXPECT_EQ(&s.StandObject(7)->transform().child(0)->object(), &second->object());
    EXPECT_EQ(s.StandObject(7)->transform().child(1)->object().name(), "S_shadow");
    EXPECT_EQ(s.mStatusPanel.mEnemyHpS.at(7).rootObject->transform().parent(), second->HpRoot());

    // A different character behind the field leaves every counter alone.
    ASSERT_NE(Deploy(101, 1), nullptr);
    // Replaces the character on stand 101, the same kind of change that reset the counter of stand
    // 7 above.
    ASSERT_NE(Deploy(101, 2), nullptr);
    EXPECT_EQ(s.mDamagePanel.mDamage_Count[0], 1);
    EXPECT_EQ(s.mDamagePanel.mDamage_Count[1], 0);
}

TEST_F(BattleScreenDeploy, NoStandOrNoModelLeavesTheFieldAsItWas) {
    UI_Battle& s = Ready();
    // Numbers that belong to no stand are refused with null, in the gap below the leader stands as
    // well as above them.
    for (std::uint8_t stand : {24, 99, 103, 143, 255}) EXPECT_EQ(Deploy(stand, 1), nullptr) << int(stand);
    // This refusal comes from the missing body, not from the stand. It must leave neither a
    // controller in the table nor a half-built child under stand 3.
    EXPECT_EQ(Deploy(3, 9), nullptr) << "character 9 has no model";
    EXPECT_FALSE(BattleSys::mMecaCtrlDic.contains(3));
    EXPECT_EQ(s.StandObject(3)->transform().childCount(), 0);
    EXPECT_NE(Deploy(4, 1), nullptr) << "the battle goes on";
}

TEST_F(BattleScreenDeploy, ASwapOntoAnEmptyStandTakesTheBarAndRingAlong) {
    UI_Battle& s = Ready();
    ModelAnimController* m = Deploy(0, 1);
    ASSERT_NE(m, nullptr);
    // The bar's address is kept to show later that the same bar moved along and was not built
    // anew.
    const engine::SceneObject* bar = s.mStatusPanel.mEnemyHpS.at(0).rootObject.get();
    // Stand 3 is empty, so nothing comes back to stand 0: its entries must disappear from the
    // controller, bar and ring tables.
    UI_Battle::mecaSwitch(0, 3);
    EXPECT_FALSE(BattleSys::mMecaCtrlDic.contains(0));
    ASSERT_EQ(BattleSys::mMecaCtrlDic.at(3).get(), m);
    EXPECT_EQ(m->object().transform().parent(), &s.StandObject(3)->transform());
    EXPECT_EQ(m->object().name(), "3");
    EXPECT_EQ(m->Position(), BattleSys::mOriginPos[3]);
    // The collider and the AI hold their own copies of the stand number; a copy left at 0 would
    // still point to the empty stand.
    EXPECT_EQ(m->object().getComponent<OnCollide>()->mStandIdx, 3);
    EXPECT_EQ(m->modAI->mStandIdx, 3);
    EXPECT_FALSE(s.mStatusPanel.mEnemyHpS.contains(0));
    EXPECT_EQ(s.mStatusPanel.mEnemyHpS.at(3).rootObject.get(), bar);
    EXPECT_FALSE(s.mDamagePanel.mDic_DamageNumber.contains(0));
    // The ring moves under its new key with all three slots.
    EXPECT_EQ(s.mDamagePanel.mDic_DamageNumber.at(3).size(), 3u);
}

}  // namespace
