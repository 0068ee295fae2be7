// The battle screen built from its content layout: the objects its code looks up, the stands that place the models,
// the permissions by battle mode and tutorial, the start of the battle, and the head-picture cache.

#include "battle/ConnectBattle.h"
#include "battle/view/Com_Dottedline.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "res/MMS.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "stage/GStageRound.h"
#include "support/battle/BattleRig.h"
#include "ui/battle/BattleScreenFixture.h"
#include "ui/battle/Com_Battle_CharacterBox.h"
#include "ui/battle/UI_AutoLoop.h"
#include "ui/common/Com_LongClick.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using BattleScreenLoad = BattleScreen;

// Goes through the loaded screen in three parts: the references found in the layout, the numbers
// and places of repeated objects, and what is visible once loading has ended. The names in the
// table are not looked up; they tell which field was empty when a check fails.
TEST_F(BattleScreenLoad, FindsEveryObjectOfTheContentLayoutAndStartsTheBattle) {
    UI_Battle& s = Load();
    // clang-format off
    const std::pair<const char*, const UI_Battle::Obj*> objects[] = {
        {"InfoS", &s.mInfoS}, {"Button_Auto", &s.mButtonsPanel.mButton_Auto}, {"Button_Change", &s.mButtonsPanel.mButton_Change},
        {"Button_Item", &s.mButtonsPanel.mButton_Item}, {"Button_Menu", &s.mButtonsPanel.mButton_Menu}, {"Button_AutoLoop", &s.mButtonsPanel.mButton_AutoLoop},
        {"Button_Exit", &s.mButtonsPanel.mButton_Exit}, {"Button_Over", &s.mButtonsPanel.mButton_Over}, {"Button_Config", &s.mButtonsPanel.mButton_Config},
        {"Button_Help", &s.mButtonsPanel.mButton_Help}, {"Button_AutoConfig", &s.mButtonsPanel.mButton_AiSet}, {"Button_Flee1", &s.mButtonsPanel.mButton_Flee},
        {"Info_DropCrystal", &s.mDamagePanel.mInfo_DropCrystal}, {"DoTaskPoint", &s.mInputPanel.mDoTaskPoint},
        {"BigAttack", &s.mInputPanel.mDoTaskPoint_BigAttack}, {"Def", &s.mInputPanel.mDoTaskPoint_Def}, {"Wave", &s.mCountersPanel.mWaveLabelParent},
        {"Dottedline", &s.mInputPanel.mDottedline_Object}, {"Info_MonsterHp_S", &s.mStatusPanel.mEnemyHpBar_S},
        {"Info_MonsterHp_L", &s.mStatusPanel.mEnemyHpBar_L}, {"Info_PlayerHp_P", &s.mStatusPanel.mPlayerHpBar_P},
        {"Info_DamageHp_New", &s.mDamagePanel.mInfo_DamageHp_New}, {"DamageHp_Text", &s.mDamagePanel.mDamageHp_Text_New},
        {"Info_Start6", &s.mSystemLinePanel.mInfo_WaitTime}, {"BattleTime", &s.mInfoLinesPanel.mInfo_RoundTime}, {"Info_CloseTouch", &s.mInfoLinesPanel.mInfo_CloseTouch},
        {"StageRoundMask", &s.mInfoLinesPanel.mStageRoundMask}, {"Info_TipLable", &s.mInputPanel.mInfo_TipLable},
        {"Info_DropItemBox", &s.mDamagePanel.mInfo_ItemBox}, {"Info_BigAttackTipFrame", &s.mInputPanel.mInfo_BigAttackDetailPrint},
        {"Info_SystemLabel", &s.mSystemLinePanel.mInfo_SystemLabel.RootObject}, {"RushModeEffect", &s.mInfoLinesPanel.mInfo_RushMode},
        {"ChatHint", &s.mChatPanel.mChatIconObj}, {"ChatInfoPanel", &s.mChatPanel.mChatWindowObj},
        {"Info_Start1", &s.mOpeningBanners.mInfo_Start1_Object}, {"Info_Start2", &s.mOpeningBanners.mInfo_Start2_Object},
        {"Info_Start3", &s.mOpeningBanners.mInfo_Wave_Object}, {"Info_Start4", &s.mOpeningBanners.mInfo_BossEffects_Object},
        {"Info_SimpleAVG", &s.mMessagePanel.mSimpleAvg_Object}, {"Info_BigAttack", &s.mCutInPanel.mBigAttackParent},
        {"BackgroundSpeedLine", &s.mCutInPanel.mBigAttack_SpeedLine}, {"Info_BigAttack2", &s.mCutInPanel.mBigAttackText_Object},
        {"Info_ComboHit", &s.mDamagePanel.Info_Combo.rootObject}, {"EF_FANTASTIC_OVER", &s.mDamagePanel.Info_Combo.FantasticOff},
        {"HitPanel", &s.mDamagePanel.Info_Combo.HitPanel}, {"FBef", &s.mDamagePanel.Info_Combo.FB_Seat}, {"MenuPanel", &s.mMenuPanel.mMenu_Object},
        {"Menu1", &s.mMenuPanel.mMenu1_Object}, {"Button_SwitchBGM", &s.mMenuPanel.mMenu1_BGMSwitch}, {"Button_SwitchSE", &s.mMenuPanel.mMenu1_SESwitch},
        {"Menu1/Close", &s.mMenuPanel.mMenu1_CloseButton}, {"Info_OverRound", &s.mTipWindow.mInfoTipWindow},
        {"Button_SureOver", &s.mTipWindow.mInfoTipYes}, {"Button_NoOver", &s.mTipWindow.mInfoTipNo}, {"Info_Change", &s.mChangePanel.mInfo_Change},
        {"Change_MainPicture", &s.mChangePanel.mChange_MainPicture}, {"Info_Change/Close", &s.mChangePanel.mChange_Close},
        {"Info_Change/B_Ok", &s.mChangePanel.mChange_Ok}, {"Info_BattleGameFinish", &s.mFinishBanner.mInfo_BattleGameFinish},
        {"GameWin", &s.mFinishBanner.mBattleGameFinish_Win}, {"GameLose", &s.mFinishBanner.mBattleGameFinish_Lose},
        {"GameDefence", &s.mFinishBanner.mBattleGameFinish_Defence}, {"FinishTouch", &s.mFinishBanner.mBattleGameFinish_FinishTouch},
        {"Info_BattleItem", &s.mItemPanel.mInfo_UseItemObject}, {"Page3", &s.mItemPanel.mUseItemObject_Page3},
        {"SkillBox", &s.mItemPanel.mUseItemObject_SkillBox}, {"UseItem_BackButton", &s.mItemPanel.mUseItemObject_Back},
        {"ItemBPCost", &s.mItemPanel.mUseItemObject_ItemBPCost}, {"Info_BossHp", &s.mBossPanel.mInfo_BossStateBox},
        {"Info_RebornTime", &s.mInfo_ItemBoxMsg.rootObject}, {"B_Right", &s.mInfo_ItemBoxMsg.yesButton},
        {"B_Left", &s.mInfo_ItemBoxMsg.noButton}, {"Info_Start7", &s.mMessagePanel.ConnectAttackSup.rootObject},
        {"Stand", &s.mFieldPanel.mStandParent}, {"Background_BG", &s.mFieldPanel.mBackgroundSet_BG}, {"Round_We", &s.mFieldPanel.mRoundObject_We},
        {"Round_Enemy", &s.mFieldPanel.mRoundObject_Enemy},
    };
    // clang-format on
    for (const auto& [name, field] : objects) EXPECT_TRUE(*field) << name;
    // These fields are arrays, so they are checked element by element; one missing element fails
    // by itself and the rest are still checked.
    for (const auto& target : s.mInputPanel.mDottedline_Target) EXPECT_TRUE(target);
    for (const auto& picture : s.mCutInPanel.mBigAttack_Object) EXPECT_TRUE(picture);
    for (const auto& bubble : s.mChatPanel.mChatShowObj) EXPECT_TRUE(bubble);
    for (const auto& box : s.mChangePanel.mChange_BattleTeam) EXPECT_TRUE(box);
    // The labels are tested together, so a failure here names the group and not the single field
    // that is empty.
    EXPECT_TRUE(s.mCountersPanel.mWaveNowLabel && s.mCountersPanel.mWaveMaxLabel && s.mCountersPanel.mTurnLabel &&
                s.mCountersPanel.mDamageLabel && s.mInfoLinesPanel.RoundTimeLabel && s.mOpeningBanners.mWave_Now &&
                s.mOpeningBanners.mWave_Max && s.mSystemLinePanel.mWaitTimeText_Connect &&
                s.mSystemLinePanel.mInfo_SystemLabel.SystemLabel);
    EXPECT_TRUE(s.mMessagePanel.mSimpleAvg_MainSprite && s.mMessagePanel.mSimpleAvg_Text &&
                s.mMessagePanel.mSimpleAvg_Name && s.mCutInPanel.mBigAttack_ChainText1 &&
                s.mCutInPanel.mBigAttack_ChainText2 && s.mCutInPanel.mBigAttack_BigAttackName);
    EXPECT_TRUE(s.mInputPanel.mInfo_BigAttackDetailPrint_SkillName &&
                s.mInputPanel.mInfo_BigAttackDetailPrint_SkillContent &&
                s.mInputPanel.mInfo_BigAttackDetailPrint_SkillBp && s.mTipWindow.mInfoTipLabel &&
                s.mMenuPanel.mMenu1_BGMSlider && s.mMenuPanel.mMenu1_SESlider);
    EXPECT_TRUE(s.mDamagePanel.Info_Combo.HitLabel_1 && s.mDamagePanel.Info_Combo.HitLabel_3 &&
                s.mDamagePanel.Info_Combo.DamageLabel);
    EXPECT_TRUE(s.mInfo_ItemBoxMsg.contentMsg && s.mInfo_ItemBoxMsg.contentMsg2 && s.mInfo_ItemBoxMsg.itemCountLabel &&
                s.mInfo_ItemBoxMsg.secCount && s.mInfo_ItemBoxMsg.itemRarFrame && s.mInfo_ItemBoxMsg.itemSprite);
    EXPECT_TRUE(s.mMessagePanel.ConnectAttackSup.backSprite && s.mMessagePanel.ConnectAttackSup.name &&
                s.mMessagePanel.ConnectAttackSup.content && s.mMessagePanel.ConnectAttackSup.mamberHeadTexture &&
                s.mMessagePanel.ConnectAttackSup.rarFrame);
    EXPECT_TRUE(s.mBossPanel.mBossState_Bar && s.mBossPanel.mBossState_Name && s.mBossPanel.mBossState_Profession &&
                s.mItemPanel.mUseItemObject_ItemName);
    // Both fields point to the same label, so whatever is written through one replaces the text
    // written through the other.
    EXPECT_EQ(s.mItemPanel.mUseItemObject_ItemName, s.mItemPanel.mUseItemObject_ItemCount);
    EXPECT_TRUE(s.mStatusPanel.mActBar && s.mStatusPanel.mActNextBar && s.mStatusPanel.mActText &&
                s.mCutInPanel.mBattle_BigAttackBackground);
    // The code indexes these lists by position, so their lengths are fixed: a layout with fewer
    // boxes, masks or icons would leave some positions without an object.
    EXPECT_EQ(s.mBossPanel.mBossState_StateBox.size(), std::size_t(UI_Battle::BossStateCountMax));
    EXPECT_EQ(s.mChangePanel.mChange_ChooseMask.size(), 10u);
    EXPECT_EQ(s.mItemPanel.mUseItemObject_UseIconS.size(), 12u);
    for (const auto& icon : s.mItemPanel.mUseItemObject_UseIconS)
        EXPECT_EQ(icon->getComponent<engine::Sprite>()->depth(), 150);
    // The change panel and the item panel use the same kind of buff row, so one loop holds both to
    // a back and a full set of slots.
    for (const auto* rows : {&s.mChangePanel.mChangeBuffState, &s.mItemPanel.mItemBuffState})
        for (const auto& row : *rows) {
            EXPECT_TRUE(row.back);
            EXPECT_EQ(row.sprites.size(), std::size_t(UI_Battle::BUFF_MAX_COUNT));
        }

    // The stands stand where the models are placed; the centre lies midway between stands 1 and 7.
    for (std::size_t i = 0; i < s.mFieldPanel.mStand.size(); ++i) {
        // This one stops the test, because the next lines dereference the stand.
        ASSERT_TRUE(s.mFieldPanel.mStand[i]) << i;
        EXPECT_EQ(s.mFieldPanel.mStand[i]->name(), std::to_string(i));
        // The position the battle code reads must be the one in the field table, entry by entry;
        // otherwise models would be placed away from the stands of the layout.
        EXPECT_EQ(BattleSys::mOriginPos[i], MMS::POS_FIELD_AY[i]) << i;
    }
    for (std::size_t k = 0; k < s.mFieldPanel.mStandOut.size(); ++k) {
        ASSERT_TRUE(s.mFieldPanel.mStandOut[k]);
        // The outer stands are named from 100 upwards, which keeps them apart from the field
        // stands, named from 0: the first is "100", the second "101".
        EXPECT_EQ(s.mFieldPanel.mStandOut[k]->name(), std::to_string(100 + k));
        EXPECT_EQ(s.mFieldPanel.mStandOut[k]->transform().localPosition(), MMS::POS_BACK_AY[k]);
    }
    EXPECT_EQ(BattleSys::mCenterPos, (MMS::POS_FIELD_AY[1] + MMS::POS_FIELD_AY[7]) / 2.0f);

    // The card boxes, numbered in child order, with their long press.
    ASSERT_EQ(s.BattleCharacterBox_cs.size(), 6u);
    // A box's number has to match its place in the list, since a tap reports the box by number and
    // other code fetches it by position.
    for (std::size_t n = 0; n < s.BattleCharacterBox_cs.size(); ++n) {
        Com_Battle_CharacterBox* box = s.BattleCharacterBox_cs[n].get();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->BoxIndex, int(n));
        EXPECT_TRUE(box->mStarted);
        // The long press is set to 0.2 seconds on every card; a test that holds a card down has to
        // hold it longer than this.
        EXPECT_FLOAT_EQ(box->object().getComponent<Com_LongClick>()->mOnLongClick_Duration, 0.2f);
    }
    EXPECT_EQ(s.mDamagePanel.mDamage_Count.size(), 24u);
    EXPECT_TRUE(s.mInputPanel.mDottedline_Object->getComponent<Com_Dottedline>());

    // What shows at the end of the loading.
    EXPECT_TRUE(s.mSetReady);
    // Two separate signs of a finished load: one kept on the instance, one static and readable
    // without it.
    EXPECT_TRUE(UI_Battle::isLoadComplete);
    EXPECT_TRUE(s.mButtonsPanel.mButton_Menu->activeSelf());
    EXPECT_FALSE(s.mButtonsPanel.mButton_Exit->activeSelf());
    // Of the overlays only the opening banner the battle's start put up shows.
    for (int k = 0; k < s.mInfoS->transform().childCount(); ++k) {
        // Compared by address rather than by name, so exactly one direct child of mInfoS may be
        // active. Deeper objects are not looked at here; those that matter are checked one by one
        // below.
        const engine::SceneObject& overlay = s.mInfoS->transform().child(k)->object();
        EXPECT_EQ(overlay.activeSelf(), &overlay == s.mOpeningBanners.mInfo_Start1_Object.get()) << overlay.name();
    }
    for (std::size_t n = 1; n < s.mInputPanel.mDottedline_Target.size(); ++n)
        EXPECT_FALSE(s.mInputPanel.mDottedline_Target[n]->activeSelf());
    // These can be hidden while their parent is shown, as activeSelf reads the object's own switch
    // and not that of its parents.
    EXPECT_FALSE(s.mFinishBanner.mBattleGameFinish_FinishTouch->activeSelf());
    EXPECT_FALSE(s.mInputPanel.mDottedline_Object->activeSelf());
    EXPECT_FALSE(s.mInputPanel.mDoTaskPoint->activeSelf());
    EXPECT_FALSE(s.mInfoLinesPanel.mInfo_RoundTime->activeSelf());
    EXPECT_FALSE(s.mCutInPanel.mBigAttack_SpeedLine->activeSelf());
    EXPECT_FALSE(s.mMenuPanel.mMenu_Object->activeSelf());
    // These three are active after loading, unlike the overlays, so they cannot be direct children
    // of mInfoS, where the loop above allows the opening banner alone.
    EXPECT_TRUE(s.mDamagePanel.mInfo_ItemBox->activeSelf());
    EXPECT_TRUE(s.mInputPanel.mInfo_TipLable->activeSelf());
    EXPECT_TRUE(s.mFinishBanner.mInfo_BattleGameFinish->activeSelf());
    EXPECT_FALSE(s.mChatPanel.mChatIconObj->activeSelf()) << "the chat is left as the layout has it outside co-op";
    // The picture sits on a child named S1 and not on the button itself, so it has to be fetched
    // from there.
    engine::Sprite* autoPicture = FindUnder(s.mButtonsPanel.mButton_Auto.get(), "S1")->getComponent<engine::Sprite>();
    EXPECT_EQ(autoPicture->spriteName(), "UIp_037a");
    // Modes 0, 1 and 2 show the pictures ending in a, b and c. The loop finishes with 0, which
    // puts the button back as loading left it.
    for (auto [mode, picture] : {std::pair{1, "UIp_037b"}, {2, "UIp_037c"}, {0, "UIp_037a"}}) {
        UI_Battle::UIport_AutoBattle(std::uint8_t(mode));
        EXPECT_EQ(autoPicture->spriteName(), picture);
    }
    // Loading ends by starting the battle, and a second start would show up here as a count of 2.
    EXPECT_EQ(log.ofKind(BattleLogKind::ScreenPort, "UIport_Start_Control").size(), 1u) << "the battle starts once";
}

TEST_F(BattleScreenLoad, CarriedItemsTakeTheirTableCostAndAnEmptySlotKeepsItsOwn) {
    // The item table says 35 for item 7, while the bag slot starts with 1, so a 35 read after
    // loading can only have come from the table.
    TItem potion;
    potion.itemID = 7;
    potion.consumeVal = 35;
    GData::mItemDic.insert_or_assign(7, potion);
    BattleSys::mBattleItemBag = {};
    BattleSys::mBattleItemBag[0].Index = 0;
    BattleSys::mBattleItemBag[0].ItemId = 7;
    BattleSys::mBattleItemBag[0].BpCost = 1;
    // Slot 1 names the same item as slot 0 and differs in its Index of -1. That alone marks it
    // empty, so its 12 must survive although the table has a cost for item 7.
    BattleSys::mBattleItemBag[1].Index = -1;
    BattleSys::mBattleItemBag[1].ItemId = 7;
    BattleSys::mBattleItemBag[1].BpCost = 12;
    // The bag and the table are filled before this call, because the costs are copied while the
    // screen loads.
    Load();
    EXPECT_EQ(BattleSys::mBattleItemBag[0].BpCost, 35);
    EXPECT_EQ(BattleSys::mBattleItemBag[1].BpCost, 12);
    // The bag is static, so it is emptied again for the tests that follow.
    BattleSys::mBattleItemBag = {};
}

// Every row loads a new screen, because the permissions are worked out during loading, and then
// compares the start flags and the look of the buttons with the table.
TEST_F(BattleScreenLoad, PermissionsFollowTheBattleModeAndTheTutorialScript) {
    struct Row {
        int mode;
        int script;  // 0: not in the tutorial
        bool item, change, over, autoPlay, menu;
    };
    // clang-format off
    const Row rows[] = {
        // mode script item   change over   auto   menu
        {0,  0,   true,  true,  true,  true,  true },
        {1,  0,   false, false, true,  true,  true },
        {2,  0,   false, false, true,  true,  true },
        {3,  0,   true,  true,  true,  true,  true },
        {4,  0,   false, false, true,  true,  true },
        {5,  0,   true,  true,  true,  true,  true },
        {6,  0,   true,  true,  true,  true,  true },
        {7,  0,   true,  true,  true,  true,  true },
        {8,  0,   true,  true,  true,  true,  true },
        {9,  0,   true,  true,  true,  true,  true },
        {10, 0,   true,  true,  true,  true,  true },
        {0,  201, true,  false, false, false, false},
        {0,  205, false, false, false, true,  false},
        {0,  206, true,  true,  true,  true,  false},
        {0,  220, true,  false, false, true,  false},
        {0,  221, false, false, true,  true,  false},
        {1,  220, false, false, false, true,  false},
    };
    // clang-format on
    for (const Row& row : rows) {
        // Many rows share the same expectations, so the mode and script are added to any failure
        // message to tell them apart.
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << ", script " << row.script);
        // Clears what the previous row's screen left, so that this row's mode and script are set
        // on a fresh state before Load reads them.
        reset();
        BattleSys::mBattleMode = row.mode;
        GData::mIsNovice = row.script != 0;
        // Set before Load, which asks it which script is running. In the rows with script 0
        // mIsNovice is false, and that keeps them outside the tutorial.
        UI_NoviceTeaching::mScriptedCheckStep = [&row](std::int32_t script, std::int32_t) {
            return script == row.script ? 1 : 0;
        };
        UI_Battle& s = Load();
        // Mode and script are combined, and either can forbid: script 220 alone allows items, mode
        // 1 does not, so the last row expects false. Modes 1, 2 and 4 take away both items and
        // changing members.
        EXPECT_EQ(s.mButtonsPanel.mCanUseItem_Start, row.item);
        EXPECT_EQ(s.mButtonsPanel.mCanChange_Start, row.change);
        EXPECT_EQ(s.mButtonsPanel.mCanOver_Start, row.over);
        EXPECT_EQ(s.mButtonsPanel.mCanAuto_Start, row.autoPlay);
        EXPECT_EQ(Enabled(s.mButtonsPanel.mButton_Item), row.item);
        EXPECT_EQ(Enabled(s.mButtonsPanel.mButton_Change), row.change);
        EXPECT_EQ(Enabled(s.mButtonsPanel.mButton_Over), row.over);
        EXPECT_EQ(Enabled(s.mButtonsPanel.mButton_Auto), row.autoPlay);
        // The menu has no start flag among those checked, so its state is read from the button
        // alone; it is grey in every tutorial row.
        EXPECT_EQ(Enabled(s.mButtonsPanel.mButton_Menu), row.menu);
        // A forbidden button stays grey when asked to enable.
        s.ButtonMaskControl(s.mButtonsPanel.mButton_Item.get(), true);
        // In rows where the button is allowed the same call leaves it enabled, so one comparison
        // with the row covers both outcomes.
        s.ButtonMaskControl(s.mButtonsPanel.mButton_Change.get(), true);
        EXPECT_EQ(Enabled(s.mButtonsPanel.mButton_Item), row.item);
        EXPECT_EQ(Enabled(s.mButtonsPanel.mButton_Change), row.change);
        // The hook is static but refers to the row table, which is local to this test, so it is
        // dropped before the table goes out of scope.
        UI_NoviceTeaching::mScriptedCheckStep = nullptr;
    }
    GData::mIsNovice = false;
}

TEST_F(BattleScreenLoad, TheFeatureTutorialGreysMenuAndAuto) {
    GData::mIsInFirstTime = true;
    // Both values have to be in place before Load, since the buttons are greyed while the screen
    // is being built.
    UI_NoviceTeaching::mFirstTimeTeachStep = 3;
    UI_Battle& s = Load();
    EXPECT_FALSE(Enabled(s.mButtonsPanel.mButton_Menu));
    // The button is grey while its start flag stays true, so the two must not be treated as one:
    // the flag holds the permission, the button shows what can be pressed now.
    EXPECT_FALSE(Enabled(s.mButtonsPanel.mButton_Auto));
    EXPECT_TRUE(s.mButtonsPanel.mCanAuto_Start) << "the feature tutorial greys the button only";
    GData::mIsInFirstTime = false;
}

TEST_F(BattleScreenLoad, ChatAndRepeatRoundsShowOnlyWhereTheyBelong) {
    struct Row {
        int mode;
        bool stageRound, chat;
    };
    // Two independent conditions: the chat icon follows the mode (5 and 6 have it), the repeat
    // button and its mask follow the round phase. Mode 3 with a running round shows the second
    // without the first.
    const Row rows[] = {{0, false, false}, {5, false, true}, {6, true, true}, {3, true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode);
        reset();
        BattleSys::mBattleMode = row.mode;
        // The phase is static and set in each row, also to NONE, so that a repeat round from one
        // row cannot show its button in the next.
        GStageRound::mMainPhase = row.stageRound ? ERoundMainPhase::BATTLE : ERoundMainPhase::NONE;
        UI_Battle& s = Load();
        EXPECT_EQ(s.mChatPanel.mChatIconObj->activeSelf(), row.chat);
        EXPECT_EQ(s.mButtonsPanel.mButton_AutoLoop->activeSelf(), row.stageRound);
        EXPECT_EQ(s.mInfoLinesPanel.mStageRoundMask->activeSelf(), row.stageRound);
        if (row.chat) {
            // Searched for under the chat window and not in the whole scene; ASSERT follows
            // because the click below dereferences it.
            engine::SceneObject* sticker = FindUnder(s.mChatPanel.mChatWindowObj.get(), "MainTexture39");
            ASSERT_TRUE(sticker);
            // Two rows send a chat, and the time of the last one is static; setting it to 0 keeps
            // the message of the mode 5 row from counting against the one of mode 6.
            ConnectBattle::mLastChatTime = 0;
            // The handler is called directly, without a touch, so the chat window does not have to
            // be opened first.
            engine::EventListener::get(*sticker).onClick(sticker);
            const std::vector<BattleLogEntry> sent = log.ofKind(BattleLogKind::Packet, "sendBattleChat");
            // Stops here when nothing was sent, as back() on an empty list is undefined.
            ASSERT_FALSE(sent.empty());
            EXPECT_EQ(sent.back().numbers, (std::vector<double>{120, 33, 40}));
        }
    }
    GStageRound::mMainPhase = ERoundMainPhase::NONE;
    ConnectBattle::mLastChatTime = 0;
}

TEST_F(BattleScreenLoad, HidingClosesTheRepeatRoundScreen) {
    UI_Battle& s = Load();
    // The repeat-round screen is a singleton of its own and not part of the battle screen, so
    // hiding the battle screen has to close it explicitly.
    UI_AutoLoop::Inst()->Show(true);
    s.Show(false);
    EXPECT_FALSE(UI_AutoLoop::ExistAndVisible());
    s.Show(true);
    EXPECT_FALSE(UI_AutoLoop::ExistAndVisible()) << "showing again does not reopen it";
}

// The battle's progress is kept in static members, which destroying the screen does not clear;
// this checks that opening the screen again does.
TEST_F(BattleScreenLoad, TheNextBattlesScreenStartsFromNothingTheLastOneLeft) {
    Load();
    // What a battle that went to its finish leaves behind: the finish view tapped, a fighter's detail open, a combo.
    UI_Battle::mCheckFinish = true;
    // Every value set here differs from the one expected after reopening, so a member that is not
    // reset shows up as a failure.
    UI_Battle::mFinishKind = 1;
    UI_Battle::mFinishViewTime = 2.0f;
    UI_Battle::BossState_NowIndex = 3;
    UI_Battle::mComboCount = 7;
    UI_Battle::mTouchClosed = true;
    UI_Battle::mBigAttackLockTime = 0.5f;
    UI_Battle::BattleState = BattleControlState::Enemy_Round;
    // The client closes the screen and opens it for the next battle, with no reset in between.
    UI_Battle::CloseAndDestroy();
    // Gives the closing time to finish, so that the next Inst() builds a new screen. The first
    // screen is gone by then, which is why no reference to it was kept from Load.
    t.step(2);
    UI_Battle::Inst()->Show(true);
    // Loading runs over several frames, so the test waits for it, with a limit that turns a load
    // that never ends into a failure.
    ASSERT_TRUE(t.stepUntil([] { return UI_Battle::IsExist() && UI_Battle::Inst()->IsLoaded(); }, 60));
    EXPECT_FALSE(UI_Battle::mCheckFinish) << "a finished battle would end the new one at once";
    EXPECT_EQ(UI_Battle::mFinishKind, 0);
    EXPECT_EQ(UI_Battle::mFinishViewTime, 0.0f);
    EXPECT_EQ(UI_Battle::BossState_NowIndex, BattleConst::STAND_IDX_NULL);
    EXPECT_EQ(UI_Battle::mComboCount, 0);
    EXPECT_FALSE(UI_Battle::mTouchClosed);
    EXPECT_EQ(UI_Battle::mBigAttackLockTime, 0.0f);
    // The old battle stopped in the enemy's round; keeping that state would skip the opening of
    // the new one.
    EXPECT_EQ(UI_Battle::BattleState, BattleControlState::StartPrepare) << "the new battle opens with its banners";
    EXPECT_TRUE(UI_Battle::isLoadComplete);
}

TEST_F(BattleScreenLoad, HeadPicturesAreCachedAndALateLandingIsDropped) {
    // The picture names are looked up from these rows, so they have to exist before the names are
    // asked for below.
    for (std::uint16_t id : {11, 12}) {
        TBattleCharData row;
        row.charID = id;
        row.picID = id;
        GData::mBattleCharDic[id] = row;
    }
    UI_Battle& s = Load();
    const std::string a = engine::text::toUtf8(GFunction::GetCharHeadPicName(11));
    const std::string b = engine::text::toUtf8(GFunction::GetCharHeadPicName(12));
    // The later checks tell the two pictures apart by name; with equal names they would pass
    // whichever picture was shown.
    ASSERT_NE(a, b);
    // Makes a tiny 4 by 4 texture under the given name. Its content plays no part, as the checks
    // read the name alone.
    auto texture = [](const std::string& name) {
        return engine::AssetRef<engine::render::Texture2D>::make(name,
                                                                 engine::render::Texture2D::create(4, 4, 4, false));
    };
    // Both pictures are registered beforehand, so the requests can be answered without any picture
    // files.
    RMSPreLoadMgr::AddResObj(a, texture(a));
    RMSPreLoadMgr::AddResObj(b, texture(b));
    engine::TextureWidget* widget = s.mMessagePanel.mSimpleAvg_MainSprite.get();
    ASSERT_TRUE(widget);

    // The widget's wanted name records its latest request, so an empty name proves that character
    // 0 did not start one.
    s.Texture2D_CharSet(0, widget);
    EXPECT_TRUE(widget->wantedName.empty()) << "character 0 asks for nothing";
    // A missing widget has to be tolerated; there is nothing to compare, and the check is that the
    // test goes on past this call.
    s.Texture2D_CharSet(11, nullptr);
    // The widget asks for 11 and then for 12: the picture of 11 lands too late and is neither shown nor kept.
    s.Texture2D_CharSet(11, widget);
    // The second request is made before a step has run, so the first is still open. When 11 lands
    // the widget already wants 12, and without that comparison the slower picture would replace
    // the right one.
    s.Texture2D_CharSet(12, widget);
    // The loads finish over the following frames; three steps are enough for both to land.
    t.step(3);
    ASSERT_TRUE(widget->mainTexture);
    EXPECT_EQ(widget->mainTexture.name(), b);
    // The dropped picture is not cached either, so a later request for 11 has to load it again,
    // while 12 is kept for the last part of the test.
    EXPECT_FALSE(s.mDic_CharTexture2D_Save.contains(11));
    ASSERT_TRUE(s.mDic_CharTexture2D_Save.contains(12));
    // A cached character is set at once, without a load.
    RMSPreLoadMgr::ClearResObjs();
    // The registered resources are gone and the widget is empty, so the picture can now only come
    // from the cache.
    widget->mainTexture.reset();
    s.Texture2D_CharSet(12, widget);
    // No step runs after the request, so a picture found here was set within the call; a load
    // would not have landed yet.
    ASSERT_TRUE(widget->mainTexture);
    EXPECT_EQ(widget->mainTexture.name(), b);
}

}  // namespace
