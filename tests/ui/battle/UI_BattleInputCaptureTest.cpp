// Pictures of the battle screen in play, written as PNG files to look at: the member cards in their states with a
// paging buff row, the drag line and a lock marker, the fighter panel and a tip; the six number kinds with the
// occupation marks, the Fever combo, a crystal in flight and dropped item boxes; the timed continue prompt.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "engine/widgets/UiReach.h"
#include "present/ModelAnimController.h"
#include "ui/battle/BattleFieldModels.h"
#include "ui/battle/BattleScreenFixture.h"
#include "ui/battle/Com_Battle_CharacterBox.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace UI_BattleInputCaptureTest_cpp {

class BattleInputCapture : public BattleScreenCapture {
protected:
    BattleInputCapture() { InstallFieldModels(t.dataDir()); }
    ~BattleInputCapture() override { RemoveFieldModels(); }

    // The loaded screen with six members and three enemies, in my side's action state.
    UI_Battle& Ready() {
        Load();
        UI_Battle::ResetBattleScreen();
        UI_Battle::isLoadComplete = true;
        UI_Battle::Inst()->mOpeningBanners.mInfo_Start1_Object->setActive(false);
        static constexpr std::uint8_t kOrder[] = {1, 1, 1};
        for (std::uint8_t i : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
            const auto card = static_cast<std::uint16_t>(i + 1);
            UI_Battle::DeployModel(i, card, 0, kOrder, false);
            TCharacter_BattleData& rec = *BattleSys::charData(i);
            rec.Index = i;
            rec.CardId = card;
            rec.Hp_Max = 100;
            rec.Hp_Now = 100;
            BattleSys::charInfo(i)->mCharPhase = ECharPhase::Idle;
        }
        StartMyRound(t);
        return *UI_Battle::Inst();
    }
};

// The picture's colour at the centre of a model's body, as the screen's camera shows it.
engine::Color32 BodyPixel(const engine::render::Image& frame, ModelAnimController& model) {
    engine::SceneObject* body = model.object().findDescendant("S_body");
    EXPECT_TRUE(body);
    if (!body) return {};
    const engine::Vec3 centre = body->transform().transformPoint({0.0f, 40.0f, 0.0f});
    const engine::Vec3 at = UI_Battle::mMainCamera->worldToScreenPoint(centre);
    const int x = static_cast<int>(at.x);
    const int y = frame.height - 1 - static_cast<int>(at.y);  // the picture's rows run from the top
    EXPECT_TRUE(x >= 0 && x < frame.width && y >= 0 && y < frame.height) << "off the screen: " << at.x << ", " << at.y;
    if (x < 0 || x >= frame.width || y < 0 || y >= frame.height) return {};
    const std::size_t i = (static_cast<std::size_t>(y) * frame.width + x) * 4;
    return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2], frame.rgba[i + 3]};
}

TEST_F(BattleInputCapture, FightersStandOnTheFieldOverItsBackground) {
    Ready();
    Save("battle_field_fighters");
    ASSERT_NE(capture->lastFrame(), nullptr);
    const engine::render::Image shown = *capture->lastFrame();
    std::vector<engine::Color32> withModels;
    for (std::uint8_t i = 0; i < 9; ++i) withModels.push_back(BodyPixel(shown, *BattleSys::mMecaCtrlDic.at(i)));
    // The same frame without the models: what each body covered is the field's own picture again.
    for (std::uint8_t i = 0; i < 9; ++i) BattleSys::mMecaCtrlDic.at(i)->object().setActive(false);
    t.step();
    const engine::render::Image bare = *capture->lastFrame();
    for (std::uint8_t i = 0; i < 9; ++i) {
        ModelAnimController& model = *BattleSys::mMecaCtrlDic.at(i);
        model.object().setActive(true);
        EXPECT_NE(withModels[i], BodyPixel(bare, model)) << "the fighter on stand " << +i << " is not drawn";
    }
}

TEST_F(BattleInputCapture, CardsLockAndPanel) {
    UI_Battle& s = Ready();
    TCharacter_BattleData* team = BattleSys::BattleTeam.data();
    team[0].Attack_Cd_Now = 1.0f;
    team[0].Attack_Cd_Max = 2.0f;
    team[1].MainState = UI_Battle::MainState_Defense;
    team[2].Hp_Now = 0;
    team[3].Skill_Now = team[3].Skill_Max;
    team[3].Hp_Now = 60;
    for (int k = 1; k <= 7; ++k) team[4].BuffState.push_back({std::uint16_t(k % 2 ? 6 : 150)});
    UI_Battle::UIport_UpdateBoxData_All();
    UI_Battle::Uiport_UpdateBuffStateAll();
    UI_Battle::UIport_CharacterBoxMaxSkill(3, true);
    UI_Battle::UIport_TipLable_Ptrint(1, 5.0f);
    UI_Battle::Info_BossState_DataSet_forciblyChange(7, true);
    // A drag from member 1 held over enemy 6, and the lock already made on enemy 7.
    s.LockTarget(0, BattleSys::mMecaCtrlDic.at(7)->object().transform().localPosition());
    t.input().press(engine::widgets::pressPoint(BattleSys::mMecaCtrlDic.at(1)->object()).screen);
    t.input().moveTo(engine::widgets::pressPoint(BattleSys::mMecaCtrlDic.at(6)->object()).screen, 5);
    t.step(6);
    Save("battle_input_cards_lock_panel");
    t.input().release();
    t.step(2);
}

TEST_F(BattleInputCapture, NumbersComboAndDrops) {
    UI_Battle& s = Ready();
    // Kinds 1-6 on six fighters, the first with a favoured and the fourth with a disfavoured occupation.
    const std::uint8_t seats[] = {6, 7, 8, 0, 1, 2};
    for (int kind = 1; kind <= 6; ++kind)
        UI_Battle::UIport_DamageNumber_Control(seats[kind - 1], kind, 1234 * kind, kind == 1 ? 2 : kind == 4 ? 1 : 0);
    for (int hit = 0; hit < 52; ++hit) UI_Battle::UIport_ComboControl(1, 120);
    UI_Battle::UIport_DropCrystal(8, 0);
    UI_Battle::UIport_DropItemBox(7, {1, 3, 5, 2, 4});
    t.step(10);
    EXPECT_EQ(s.mDamagePanel.GetItemCountS, 5);
    Save("battle_input_numbers_combo_drops");
}

TEST_F(BattleInputCapture, TimedPrompt) {
    Ready();
    UI_Battle::UIport_TipUseItemMsg_Open(21, 12345, 1, nullptr, nullptr, nullptr);
    t.step(3);
    Save("battle_input_timed_prompt");
}

}  // namespace UI_BattleInputCaptureTest_cpp
