// Pictures of the battle screen's panels, written as PNG files to look at: the change panel holding the friend
// member and after the too-many tip, the item panel's bag and member pages, the timed continue prompt, the menu
// and its volume page, and the fighter panel's buff icons.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "engine/testkit/UiDriver.h"
#include "ui/battle/BattleFieldModels.h"
#include "ui/battle/BattleScreenFixture.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace UI_BattlePanelsCaptureTest_cpp {

class PanelsCapture : public BattleScreenCapture {
protected:
    PanelsCapture() {
        InstallFieldModels(t.dataDir());
        // The captions of the panels' confirm and back buttons, read when the screen loads.
        GData::mUIStrDic.insert_or_assign(4, TTextData{4, u"Back"});
        GData::mUIStrDic.insert_or_assign(5, TTextData{5, u"Confirm"});
    }
    ~PanelsCapture() override { RemoveFieldModels(); }

    // Five members of mine and the friend on stand 2, one empty stand, two on the bench; three enemies, each member
    // and enemy with buffs, in my side's action state.
    UI_Battle& Ready() {
        Load();
        UI_Battle::ResetBattleScreen();
        UI_Battle::isLoadComplete = true;
        UI_Battle::Inst()->mOpeningBanners.mInfo_Start1_Object->setActive(false);
        static constexpr std::uint8_t kOrder[] = {1, 1, 1};
        for (std::uint8_t i : {0, 1, 2, 3, 4, 6, 7, 8}) {
            const auto card = static_cast<std::uint16_t>(i % 9 + 1);
            UI_Battle::DeployModel(i, card, 0, kOrder, false);
            TCharacter_BattleData& rec = *BattleSys::charData(i);
            rec.Index = i;
            rec.CardId = card;
            rec.Hp_Max = 100;
            rec.Hp_Now = i == 3 ? 0 : 30 + 10 * i;
            rec.Skill_Now = 20 * i;
            for (std::uint16_t b = 0; b < 3 + i; ++b) rec.BuffState.push_back(TBuffInfo{std::uint16_t(1 + b)});
            BattleSys::charInfo(i)->mCharPhase = ECharPhase::Idle;
        }
        BattleSys::charData(2)->IsNpc = true;
        BattleSys::SupTeam.fill(TCharacter_BattleData{});
        for (std::uint8_t k : {0, 1}) {
            TCharacter_BattleData& b = BattleSys::SupTeam[k];
            b.Index = 20 + k;
            b.CardId = std::uint16_t(5 + k);
            b.Hp_Max = 100;
            b.Hp_Now = 100;
        }
        UI_Battle::BattleState = BattleControlState::Rire_Time;
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        BattleSys::mNowActPower = 10;
        UI_Battle::UIport_UpdateBoxData_All();
        t.step();
        return *UI_Battle::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_Battle::Inst()->object()); }
    engine::Vec2 At(const std::string& path) {
        engine::Vec2 p;
        EXPECT_TRUE(Ui().screenPoint(path, p)) << path;
        return p;
    }
};

TEST_F(PanelsCapture, TheChangePanelHoldingTheFriendAndAfterTheTooManyTip) {
    UI_Battle& s = Ready();
    // Five of my own on the field: a sixth onto the empty stand is refused.
    TCharacter_BattleData& five = *BattleSys::charData(2);
    s.Change_OpenChangeMember();
    const std::string box = "UI_Battle/Info_Change/CharacterBox/";
    t.input().press(At(box + "2"));
    t.input().moveTo(At(box + "2") + engine::Vec2{60, -90}, 3);
    t.step(4);
    EXPECT_TRUE(Ui().activeSelf("UI_Battle/Info_Change/ChooseMaskS/Mask6"));
    Save("battle_change_holding_friend");
    t.input().release();
    t.step(3);
    s.CloseInfoOnChangeTime();
    five.IsNpc = false;
    s.Change_OpenChangeMember();
    t.input().drag(At(box + "6"), At(box + "5"), 4);
    t.step(7);
    EXPECT_TRUE(Ui().activeSelf("UI_Battle/Info_TipLable/MemberNumberOut"));
    Save("battle_change_tip_too_many");
}

TEST_F(PanelsCapture, TheItemPanelsBagAndMemberPages) {
    UI_Battle& s = Ready();
    for (const std::uint16_t id : {1, 2, 3}) {
        TItem it;
        it.itemID = id;
        it.skillEffID = id == 3 ? 31 : 71;
        it.effSubject = id == 1 ? 9 : id == 2 ? 6 : 78;
        it.skillPar[0] = it.skillPar[1] = 10;
        it.consumeVal = 2;
        GData::mItemDic.insert_or_assign(std::int32_t{id}, it);
    }
    BattleSys::mBattleItemBag.fill(TItemData{});
    for (std::uint8_t k = 0; k < 4; ++k) {
        TItemData& e = BattleSys::mBattleItemBag[k];
        e.Index = k;
        e.ItemId = k % 3 + 1;
        e.ItemCount = k == 1 ? 0 : 3;
        e.BpCost = 2;
    }
    BattleSys::mNowActPower = 10;
    s.UseItemObject_OpenItemBag();
    ASSERT_TRUE(Ui().tap("UI_Battle/Info_BattleItem/Page1/SkillBox/ItemBox/0"));
    t.step(2);
    Save("battle_item_page1");
    ASSERT_TRUE(Ui().tap("UI_Battle/Info_BattleItem/Page1/B_Ok"));
    t.step(2);
    ASSERT_TRUE(s.mItemPanel.mUseItemObject_Page3->activeSelf());
    Save("battle_item_page3");
}

TEST_F(PanelsCapture, TheTimedPromptTheMenuAndTheVolumePage) {
    UI_Battle& s = Ready();
    UI_Battle::UIport_TipUseItemMsg_Open(21, 3, 1, nullptr, nullptr, nullptr);
    Save("battle_prompt_timed");
    UI_Battle::CloseItemMsg();
    s.Info_Menu_OpenClose(true);
    Save("battle_menu");
    s.OnClick_MenuSetting(nullptr);
    Save("battle_menu_volume");
}

TEST_F(PanelsCapture, TheFighterPanelsBuffIcons) {
    Ready();
    UI_Battle::Info_BossState_DataSet_forciblyChange(8, true);
    Save("battle_boss_icons_page1");
    t.step(50);
    Save("battle_boss_icons_page2");
}

}  // namespace UI_BattlePanelsCaptureTest_cpp
