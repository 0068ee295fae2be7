// The battle screen's loading: its widgets found in the layout, its handlers wired, its permissions set by battle
// mode and tutorial, and the battle started. Also the background and head-picture loaders and the volume sliders'
// delayed apply.

#include "app/SceneObjectUtil.h"
#include "app/TransformUtil.h"
#include "battle/BattleSys.h"
#include "battle/view/Com_Dottedline.h"
#include "data/GData.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "present/AudioSys.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "rules/texts/BattleTexts.h"
#include "stage/GStageRound.h"
#include "ui/battle/Com_Battle_CharacterBox.h"
#include "ui/battle/UI_AutoLoop.h"
#include "ui/battle/UI_Battle.h"
#include "ui/common/Com_LongClick.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/WidgetUtil.h"
#include "ui/system/UI_LoadingLong.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <memory>
#include <string>

namespace UI_Battle_Load_cpp {

using engine::SceneObject;

void SetActive(SceneObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

// One tutorial script's row: while it runs the menu is greyed and these buttons are off for the battle.
struct NoviceRow {
    std::int32_t script;
    bool change, item, over, autoPlay;
};
// clang-format off
constexpr NoviceRow kNoviceRows[] = {
    //  script change  item   over   auto
    {201, true,  false, true,  true },
    {205, true,  true,  true,  false},
    {206, false, false, false, false},
    {220, true,  false, true,  false},
    {221, true,  true,  false, false},
};
// clang-format on

// A buff row below a member box: its back sprite and the icons "BuffSprite0".. up to the first gap.
UI_Battle::BuffState_Ptint BuffRow(SceneObject* box) {
    UI_Battle::BuffState_Ptint row;
    SceneObject* states = FindUnder(box, "BuffStateS");
    row.back = FindUnder(states, "Sprite");
    for (int k = 0; k < UI_Battle::BUFF_MAX_COUNT; ++k) {
        SceneObject* icon = FindUnder(states, "BuffSprite" + std::to_string(k));
        if (!icon) break;
        row.sprites.push_back(icon->getComponent<engine::Sprite>());
    }
    return row;
}

void BuffRows(SceneObject* panelBoxes, std::array<UI_Battle::BuffState_Ptint, 10>& rows) {
    for (std::size_t n = 0; n < rows.size(); ++n) rows[n] = BuffRow(FindUnder(panelBoxes, std::to_string(n)));
}

bool IsCoop() { return BattleSys::battleMode() == EBattle::Connect || BattleSys::battleMode() == EBattle::ConnectOut; }

}  // namespace UI_Battle_Load_cpp

engine::SceneObject* UI_Battle::StandObject(std::uint8_t standIdx) const {
    if (standIdx < mStand.size()) return mStand[standIdx].get();
    const int back = int(standIdx) - BattleConst::STAND_OVER_FIELD;
    if (back >= 0 && back < int(mStandOut.size())) return mStandOut[static_cast<std::size_t>(back)].get();
    return nullptr;
}

void UI_Battle::ButtonMaskControl(engine::SceneObject* button, bool swi) {
    if (!button) return;
    if (swi &&
        ((button == mButton_Change.get() && !mCanChange_Start) ||
         (button == mButton_Item.get() && !mCanUseItem_Start) || (button == mButton_Over.get() && !mCanOver_Start)))
        swi = false;
    EnableBtn(button, swi);
}

void UI_Battle::Info_Menu_OpenClose(bool Swi) {
    UI_Battle_Load_cpp::SetActive(mMenu_Object.get(), Swi);
    if (!Swi || !mMenu_Object) return;
    if (auto* text = FindUnder<engine::Label>(mMenu_Object.get(), "VictoryConditions"))
        text->setText(BattleSys::getWinKindStr());
    UI_Battle_Load_cpp::SetActive(FindUnder(mMenu_Object.get(), "NoContinue"),
                                  BattleSys::battleMode() == EBattle::Normal && !BattleSys::isRebornBattle());
}

void UI_Battle::OnLoadComplete() {
    using namespace UI_Battle_Load_cpp;
    // The screen's battle state is kept in statics; the battle before this one left its own there.
    ResetBattleScreen();
    engine::SceneObject* root = LayoutRoot();
    auto find = [root](std::string_view name) { return FindUnder(root, name); };
    auto label = [](engine::SceneObject* parent, std::string_view name) {
        return FindUnder<engine::Label>(parent, name);
    };

    // 1. The carried items cost what their table says; an empty slot keeps its cost.
    for (TItemData& item : BattleSys::mBattleItemBag)
        if (item.Index != -1) item.BpCost = GFunction::GetItemData(item.ItemId).consumeVal;
    // 2.
    mDic_CharTexture2D_Save.clear();
    mMainCamera = WidgetUtil::CameraFor2DUI();
    // 3.
    mInfoS = find("InfoS");
    mButton_Auto = find("Button_Auto");
    mButton_Change = find("Button_Change");
    mButton_Item = find("Button_Item");
    mButton_Menu = find("Button_Menu");
    mButton_AutoLoop = find("Button_AutoLoop");
    mButton_Exit = find("Button_Exit");
    mButton_Over = find("Button_Over");
    mButton_Config = find("Button_Config");
    mButton_Help = find("Button_Help");
    mButton_AiSet = find("Button_AutoConfig");
    mButton_Flee = find("Button_Flee1");
    SetActive(mButton_Menu.get(), true);
    SetActive(mButton_Exit.get(), false);
    // 4.
    mInfo_DropCrystal = find("Info_DropCrystal");
    mDoTaskPoint = find("DoTaskPoint");
    mDoTaskPoint_BigAttack = FindUnder(mDoTaskPoint.get(), "BigAttack");
    mDoTaskPoint_Def = FindUnder(mDoTaskPoint.get(), "Def");
    mWaveLabelParent = find("Wave");
    mWaveNowLabel = label(mWaveLabelParent.get(), "Wave_Now");
    mWaveMaxLabel = label(mWaveLabelParent.get(), "Wave_Max");
    mTurnLabel = label(find("Turn"), "Turn_Now");
    mDamageLabel = label(root, "Damage");
    // 5.
    engine::SceneObject* dotted = find("Dottedline_Panel");
    mDottedline_Object = FindUnder(dotted, "Dottedline");
    if (mDottedline_Object && !mDottedline_Object->getComponent<Com_Dottedline>())
        mDottedline_Object->addComponent<Com_Dottedline>();
    mDottedline_Target[0] = FindUnder(dotted, "Dottedline_Target");
    for (std::size_t n = 1; n < mDottedline_Target.size(); ++n) {
        mDottedline_Target[n] = FindUnder(dotted, "EF3005" + std::to_string(n));
        SetActive(mDottedline_Target[n].get(), false);
    }
    mDottedLine_TargetTime.fill(0.0f);
    // 6.
    mEnemyHpS.clear();
    mEnemyHpBar_S = find("Info_MonsterHp_S");
    mEnemyHpBar_L = find("Info_MonsterHp_L");
    mPlayerHpBar_P = find("Info_PlayerHp_P");
    mInfo_DamageHp_New = find("Info_DamageHp_New");
    mDamageHp_Text_New = FindUnder(mInfo_DamageHp_New.get(), "DamageHp_Text");
    mDic_DamageNumber.clear();
    mDamage_Count.fill(0);
    // 7.
    mInfo_WaitTime = FindUnder(mInfoS.get(), "Info_Start6");
    mWaitTimeText_Connect = label(mInfo_WaitTime.get(), "InfoText");
    mInfo_RoundTime = find("BattleTime");
    RoundTimeLabel = ComponentOf<engine::Label>(mInfo_RoundTime.get());
    if (RoundTimeLabel) mRoundTime_OrigColor = RoundTimeLabel->color();
    mInfo_CloseTouch = find("Info_CloseTouch");
    mStageRoundMask = find("StageRoundMask");
    Box_MouseTouch_Pos = {};
    mInfo_TipLable = find("Info_TipLable");
    mInfo_ItemBox = find("Info_DropItemBox");
    if (mInfo_ItemBox) TransformUtil::SetChildActive(mInfo_ItemBox, false);
    mInfo_BigAttackDetailPrint = find("Info_BigAttackTipFrame");
    mInfo_BigAttackDetailPrint_SkillName = label(mInfo_BigAttackDetailPrint.get(), "SkillName");
    mInfo_BigAttackDetailPrint_SkillContent = label(mInfo_BigAttackDetailPrint.get(), "SkillContent");
    mInfo_BigAttackDetailPrint_SkillBp = label(mInfo_BigAttackDetailPrint.get(), "SkillBp");
    // 8.
    mInfo_SystemLabel = {};
    mInfo_SystemLabel.RootObject = FindUnder(mInfoS.get(), "Info_SystemLabel");
    mInfo_SystemLabel.SystemLabel = label(mInfo_SystemLabel.RootObject.get(), "InfoText");
    mInfo_RushMode = FindUnder(mInfoS.get(), "RushModeEffect");
    // 9.
    engine::SceneObject* chat = find("TeamFightChat");
    mChatIconObj = FindUnder(chat, "ChatHint");
    mChatWindowObj = FindUnder(chat, "ChatInfoPanel");
    for (std::size_t k = 0; k < mChatShowObj.size(); ++k) {
        mChatShowObj[k] = FindUnder(chat, "FriendChat" + std::to_string(k));
        mChatQueue[k].clear();
    }
    mChatShowTime.fill(0.0);
    mChatObjIdx = 0;
    // 10.
    mInfo_Start1_Object = FindUnder(mInfoS.get(), "Info_Start1");
    mInfo_Start2_Object = FindUnder(mInfoS.get(), "Info_Start2");
    mInfo_Wave_Object = FindUnder(mInfoS.get(), "Info_Start3");
    mInfo_BossEffects_Object = FindUnder(mInfoS.get(), "Info_Start4");
    mWave_Now = label(mInfo_Wave_Object.get(), "Wave_Now");
    mWave_Max = label(mInfo_Wave_Object.get(), "Wave_Max");
    mSimpleAvg_Object = FindUnder(mInfoS.get(), "Info_SimpleAVG");
    mSimpleAvg_MainSprite = FindUnder<engine::TextureWidget>(mSimpleAvg_Object.get(), "MainTexture");
    mSimpleAvg_Text = label(mSimpleAvg_Object.get(), "AvgText");
    mSimpleAvg_Name = label(FindUnder(mSimpleAvg_Object.get(), "AvgObject"), "L_Name");
    mBigAttackParent = FindUnder(mInfoS.get(), "Info_BigAttack");
    for (std::size_t k = 0; k < mBigAttack_Object.size(); ++k)
        mBigAttack_Object[k] = FindUnder(mBigAttackParent.get(), "Bigattack" + std::to_string(k));
    for (const Obj& variant : mBigAttack_Object) SetActive(variant.get(), false);
    SetActive(mBigAttackParent.get(), false);
    mBigAttack_SpeedLine = find("BackgroundSpeedLine");
    SetActive(mBigAttack_SpeedLine.get(), false);
    mBigAttackText_Object = FindUnder(mInfoS.get(), "Info_BigAttack2");
    mBigAttack_ChainText1 = label(mBigAttackText_Object.get(), "L_Num1");
    mBigAttack_ChainText2 = label(mBigAttackText_Object.get(), "L_Num2");
    mBigAttack_BigAttackName = label(mBigAttackText_Object.get(), "L_Name");
    Info_Combo = {};
    Info_Combo.rootObject = FindUnder(mInfoS.get(), "Info_ComboHit");
    Info_Combo.SetObject();
    // 11.
    mMenu_Object = find("MenuPanel");
    mMenu1_Object = find("Menu1");
    engine::SceneObject* bgm = FindUnder(mMenu1_Object.get(), "BGM_Slider");
    engine::SceneObject* se = FindUnder(mMenu1_Object.get(), "SE_Slider");
    mMenu1_BGMSlider = ComponentOf<engine::Slider>(bgm);
    mMenu1_SESlider = ComponentOf<engine::Slider>(se);
    mMenu1_BGMSwitch = FindUnder(mMenu1_Object.get(), "Button_SwitchBGM");
    mMenu1_SESwitch = FindUnder(mMenu1_Object.get(), "Button_SwitchSE");
    mMenu1_CloseButton = FindUnder(mMenu1_Object.get(), "Close");
    BindClick(FindUnder(mMenu_Object.get(), "Close"), &UI_Battle::Onclick_Menu_Close);
    for (engine::SceneObject* slider : {bgm, se}) {
        BindPress(slider, &UI_Battle::Event_ChangeForOnclick);
        BindDrag(slider, &UI_Battle::Event_ChangeVol);
    }
    BindClick(mMenu1_BGMSwitch.get(), &UI_Battle::Event_VolSwitchControl);
    BindClick(mMenu1_SESwitch.get(), &UI_Battle::Event_VolSwitchControl);
    BindClick(mMenu1_CloseButton.get(), &UI_Battle::Event_CloseMenu1Button);
    BindClick(mButton_Flee.get(), &UI_Battle::Event_FleeButton);
    BindClick(mButton_Config.get(), &UI_Battle::OnClick_MenuSetting);
    if (auto* picture = FindUnder<engine::TextureWidget>(FindUnder(mMenu_Object.get(), "Other"), "MainTexture"))
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(picture, "NW007a"));
    // 12.
    mInfoTipWindow = find("Info_OverRound");
    mInfoTipLabel = label(FindUnder(mInfoTipWindow.get(), "Top"), "TopText");
    mInfoTipYes = FindUnder(mInfoTipWindow.get(), "Button_SureOver");
    mInfoTipNo = FindUnder(mInfoTipWindow.get(), "Button_NoOver");
    // 13.
    mInfo_Change = find("Info_Change");
    mChange_MainPicture = FindUnder(mInfo_Change.get(), "Change_MainPicture");
    mChange_BattleData_Battle = {};
    mChange_Close = FindUnder(mInfo_Change.get(), "Close");
    mChange_Ok = FindUnder(mInfo_Change.get(), "B_Ok");
    engine::SceneObject* changeBoxes = FindUnder(mInfo_Change.get(), "CharacterBox");
    for (std::size_t n = 0; n < mChange_BattleTeam.size(); ++n) {
        mChange_BattleTeam[n] = FindUnder(changeBoxes, std::to_string(n));
        BindDrag(mChange_BattleTeam[n].get(), &UI_Battle::Change_Drag);
        BindPress(mChange_BattleTeam[n].get(), &UI_Battle::Change_OnPressBox);
    }
    mChange_ChooseMask.clear();
    for (engine::SceneObject* mask : TransformUtil::GetAllChild(FindUnder(mInfo_Change.get(), "ChooseMaskS"), false))
        mChange_ChooseMask.emplace_back(mask);
    BuffRows(changeBoxes, mChangeBuffState);
    BindClick(mChange_Close.get(), &UI_Battle::Change_CloseOnClick);
    BindClick(mChange_Ok.get(), &UI_Battle::Change_SureOnClick);
    // 14.
    mInfo_BattleGameFinish = find("Info_BattleGameFinish");
    mBattleGameFinish_Win = FindUnder(mInfo_BattleGameFinish.get(), "GameWin");
    mBattleGameFinish_Lose = FindUnder(mInfo_BattleGameFinish.get(), "GameLose");
    mBattleGameFinish_Defence = FindUnder(mInfo_BattleGameFinish.get(), "GameDefence");
    mBattleGameFinish_FinishTouch = FindUnder(mInfo_BattleGameFinish.get(), "FinishTouch");
    // 15.
    mInfo_UseItemObject = find("Info_BattleItem");
    mUseItemObject_Page3 = FindUnder(mInfo_UseItemObject.get(), "Page3");
    mUseItemObject_Close = FindUnder(mInfo_UseItemObject.get(), "Close");
    mUseItemObject_SkillBox = FindUnder(mInfo_UseItemObject.get(), "SkillBox");
    mUseItemObject_Ok = FindUnder(mInfo_UseItemObject.get(), "B_Ok");
    mUseItemObject_Back = FindUnder(mInfo_UseItemObject.get(), "UseItem_BackButton");
    engine::SceneObject* content = FindUnder(mInfo_UseItemObject.get(), "ContentObject");
    mUseItemObject_ItemBPCost = FindUnder(content, "ItemBPCost");
    mUseItemObject_ItemName = label(content, "ItemName");
    mUseItemObject_ItemCount = mUseItemObject_ItemName;
    mUseItemObject_UseIconS.clear();
    for (engine::SceneObject* icon :
         TransformUtil::GetAllChild(FindUnder(mUseItemObject_Page3.get(), "Character_UseIconS"), false)) {
        if (auto* sprite = icon->getComponent<engine::Sprite>()) sprite->setDepth(150);
        mUseItemObject_UseIconS.emplace_back(icon);
    }
    BindClick(mUseItemObject_Back.get(), &UI_Battle::UseItemObject_ItemBack);
    BindClick(mUseItemObject_Ok.get(), &UI_Battle::UseItemObject_OnclickUseItemButton);
    BindClick(mUseItemObject_Close.get(), &UI_Battle::UseItemObject_CloseItemBag);
    mUseItemObject_TargetMember.clear();
    BuffRows(FindUnder(mUseItemObject_Page3.get(), "CharacterBox"), mItemBuffState);
    // 16.
    mInfo_BossStateBox = find("Info_BossHp");
    mBossState_Bar = FindUnder<engine::Sprite>(mInfo_BossStateBox.get(), "Bar");
    mBossState_Name = label(mInfo_BossStateBox.get(), "Name");
    mBossState_Profession = FindUnder<engine::Sprite>(mInfo_BossStateBox.get(), "Profession");
    mBossState_StateBox.clear();
    for (engine::SceneObject* icon :
         TransformUtil::GetAllChild(FindUnder(mInfo_BossStateBox.get(), "BossBuffS"), false))
        mBossState_StateBox.emplace_back(icon->getComponent<engine::Sprite>());
    // 17.
    mInfo_ItemBoxMsg = {};
    mInfo_ItemBoxMsg.rootObject = FindUnder(mInfoS.get(), "Info_RebornTime");
    engine::SceneObject* msg = mInfo_ItemBoxMsg.rootObject.get();
    mInfo_ItemBoxMsg.contentMsg = label(msg, "TextLabel");
    mInfo_ItemBoxMsg.contentMsg2 = label(msg, "TextLabel1");
    mInfo_ItemBoxMsg.itemCountLabel = label(msg, "L_Num");
    mInfo_ItemBoxMsg.secCount = label(msg, "TimeLeft");
    mInfo_ItemBoxMsg.itemRarFrame = FindUnder<engine::Sprite>(msg, "RaritySprite");
    mInfo_ItemBoxMsg.itemSprite = FindUnder<engine::Sprite>(msg, "MainPicture");
    mInfo_ItemBoxMsg.yesButton = FindUnder(msg, "B_Right");
    mInfo_ItemBoxMsg.noButton = FindUnder(msg, "B_Left");
    // 18. The support display's parts sit below an intermediate child of "EF30001".
    ConnectAttackSup = {};
    ConnectAttackSup.rootObject = FindUnder(mInfoS.get(), "Info_Start7");
    engine::SceneObject* card = FindUnder(ConnectAttackSup.rootObject.get(), "EF30001");
    ConnectAttackSup.backSprite = FindUnder<engine::Sprite>(card, "T1");
    engine::SceneObject* cardObject = FindUnder(FindUnder(card, "G1"), "CardObject");
    ConnectAttackSup.name = label(cardObject, "PlayName");
    ConnectAttackSup.content = label(cardObject, "Support");
    ConnectAttackSup.mamberHeadTexture = FindUnder<engine::TextureWidget>(cardObject, "MainPicture");
    ConnectAttackSup.rarFrame = FindUnder<engine::Sprite>(cardObject, "RaritySprite");
    // 19. The chat belongs to the co-op battles; elsewhere its objects stay as the layout has them.
    if (IsCoop()) {
        SetActive(mChatIconObj.get(), true);
        BindClick(mChatIconObj.get(), &UI_Battle::ChatWindowOpen);
        BindClick(FindUnder(mChatWindowObj.get(), "Close"), &UI_Battle::ChatWindowClose);
        engine::SceneObject* stickers = FindUnder(mChatWindowObj.get(), "ChatInfo");
        for (int l = 0; l < CHAT_ICON_NUM; ++l) {
            engine::SceneObject* obj = FindUnder(stickers, "MainTexture" + std::to_string(l));
            auto* tex = obj ? obj->getComponent<engine::TextureWidget>() : nullptr;
            if (!tex) continue;
            FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(tex, GFunction::GetStickerName(l + 1)));
            engine::Ref<UI_Battle> self(this);
            engine::EventListener::get(*obj).onClick = [self, l](engine::SceneObject*) {
                if (UI_Battle* s = self.get()) s->ClickChatPicture(l + 1);
            };
        }
    }
    // 20. The stands' places are the battle field's: the models stand where the layout puts the stands.
    mStandParent = find("Stand");
    for (std::size_t i = 0; i < mStand.size(); ++i) {
        mStand[i] = FindUnder(mStandParent.get(), std::to_string(i));
        if (mStand[i]) BattleSys::mOriginPos[i] = mStand[i]->transform().localPosition();
    }
    for (std::size_t l = 0; l < mStandOut.size(); ++l)
        mStandOut[l] = FindUnder(mStandParent.get(), std::to_string(BattleConst::STAND_OVER_FIELD + l));
    BattleSys::mCenterPos = (BattleSys::mOriginPos[1] + BattleSys::mOriginPos[7]) / 2.0f;
    // 21.
    BattleCharacterBox_cs.clear();
    for (engine::SceneObject* boxObj : TransformUtil::GetAllChild(find("CharacterS"), false)) {
        auto* box = boxObj->getComponent<Com_Battle_CharacterBox>();
        if (!box) box = boxObj->addComponent<Com_Battle_CharacterBox>();
        box->SetStart();
        box->BoxIndex = static_cast<int>(BattleCharacterBox_cs.size());
        BindPress(boxObj, &UI_Battle::OnPress_CharacterBox);
        BattleCharacterBox_cs.emplace_back(box);
        Com_LongClick* hold = G_EventLongClick::Get(*boxObj);
        engine::Ref<UI_Battle> self(this);
        hold->onLongClick = [self](engine::SceneObject* o) {
            if (UI_Battle* s = self.get()) s->LongClick_CharacterBox(o);
        };
        hold->SetOnLongClick_Duration(CHARACTER_BOX_LONG_PRESS);
        BindClick(boxObj, &UI_Battle::OnClick_CharacterBox);
    }
    // 22.
    engine::SceneObject* actBar = find("ActBar");
    mActBar = ComponentOf<engine::Sprite>(actBar);
    mActNextBar = FindUnder<engine::Sprite>(actBar, "ActBarNext");
    mActText = label(actBar, "ActText");
    mBattle_BigAttackBackground = ComponentOf<engine::Sprite>(find("Battle_Background"));
    mBackgroundSet_BG = find("Background_BG");
    mRoundObject_We = find("Round_We");
    mRoundObject_Enemy = find("Round_Enemy");
    ChooseCharacter.clear();
    // 23.
    BindClick(mButton_Auto.get(), &UI_Battle::OnClick_Auto);
    BindClick(mButton_Change.get(), &UI_Battle::OnClick_Change);
    BindClick(mButton_Item.get(), &UI_Battle::OnClick_Item);
    BindClick(mButton_Menu.get(), &UI_Battle::OnClick_Menu);
    BindClick(mButton_Exit.get(), &UI_Battle::OnClick_Exit);
    BindClick(mButton_Over.get(), &UI_Battle::OnClick_Over);
    BindClick(mButton_Help.get(), &UI_Battle::Event_HelperButton);
    BindClick(mButton_AiSet.get(), &UI_Battle::OnClick_AiSet);
    BindClick(mButton_AutoLoop.get(), &UI_Battle::OnClick_AutoLoop);
    // 24.
    mCdTimeRun = true;
    SetActive(mInfo_RoundTime.get(), false);
    mSystemLabelData.clear();
    mCheckFinish = false;
    // 25.
    const EBattle mode = BattleSys::battleMode();
    const bool noItemNoChange = mode == EBattle::Class || mode == EBattle::ClassTrain || mode == EBattle::Robbery;
    mCanUseItem_Start = !noItemNoChange;
    mCanChange_Start = !noItemNoChange;
    mCanOver_Start = true;
    mCanAuto_Start = true;
    if (noItemNoChange) {
        ButtonMaskControl(mButton_Item.get(), false);
        ButtonMaskControl(mButton_Change.get(), false);
    }
    // 26.
    mPrepareTimeRun = false;
    mRireTimeHaveAttack = false;
    mComboCdRunSwi = true;
    UIport_AutoBattle(0);
    Info_Menu_OpenClose(false);
    SetActive(mBigAttack_SpeedLine.get(), false);
    SetActive(mButton_AutoLoop.get(), GStageRound::IsNowStageRound());
    SetActive(mStageRoundMask.get(), GStageRound::IsNowStageRound());
    // 27. The first tutorial script that runs decides.
    if (GData::mIsNovice) {
        for (const NoviceRow& row : kNoviceRows) {
            if (UI_NoviceTeaching::CheckStep(row.script, -1) != 1) continue;
            EnableBtn(mButton_Menu.get(), false);
            if (row.change) mCanChange_Start = false;
            if (row.item) mCanUseItem_Start = false;
            if (row.over) mCanOver_Start = false;
            if (row.autoPlay) mCanAuto_Start = false;
            if (row.change) ButtonMaskControl(mButton_Change.get(), false);
            if (row.item) ButtonMaskControl(mButton_Item.get(), false);
            if (row.over) ButtonMaskControl(mButton_Over.get(), false);
            if (row.autoPlay) ButtonMaskControl(mButton_Auto.get(), false);
            break;
        }
    }
    if (GData::mIsInFirstTime && UI_NoviceTeaching::CheckFirstTimeTeachStep(214, -1) > 0) {
        EnableBtn(mButton_Menu.get(), false);
        EnableBtn(mButton_Auto.get(), false);
    }
    // 28.
    mSetReady = true;
    isLoadComplete = true;
    if (mInfoS) TransformUtil::SetChildActive(mInfoS, false);
    SetActive(mBattleGameFinish_FinishTouch.get(), false);
    SetActive(mDottedline_Object.get(), false);
    SetActive(mDoTaskPoint.get(), false);
    SetActive(mInfo_ItemBox.get(), true);
    SetActive(mInfo_TipLable.get(), true);
    SetActive(mInfo_BattleGameFinish.get(), true);
    // 29.
    BattleSys::BattleStart();
    // 30.
    if (UI_MainBottom::ExistAndVisible()) UI_MainBottom::Inst()->closeMain();
    if (UI_LoadingLong::IsExist()) UI_LoadingLong::OpenUI(false);
    if (GStageRound::IsNowStageRound()) GStageRound::SetUIPhase();
}

void UI_Battle::OnShow(bool isShow) {
    if (isShow) return;
    RestoreBossVolume();
    if (UI_AutoLoop::ExistAndVisible()) UI_AutoLoop::Inst()->CloseUI();
    if (UI_CommonUI::ExistAndVisible()) UI_CommonUI::Inst()->Value_CloseAllInfoS();
}

void UI_Battle::onDestroy() {
    // Leaving the battle during the boss banner gives the music its volume back.
    RestoreBossVolume();
    UISingleton<UI_Battle>::onDestroy();
}

void UI_Battle::ComboUI::SetObject() {
    engine::SceneObject* root = rootObject.get();
    if (!root) return;
    auto find = [root](std::string_view name) { return FindUnder(root, name); };
    auto label = [&find](std::string_view name) { return ComponentOf<engine::Label>(find(name)); };
    HitLabel_1 = label("ComboHit_Text1");
    HitLabel_2 = label("ComboHit_Text2");
    HitLabel_3 = label("ComboHit_Text3");
    DamageLabel = label("DamageUp");
    BustOn = find("EF_BURST_Start");
    BustHit = find("EF_BURST_SHINE");
    BustOff = find("EF_BURST_OVER");
    FeverOn = find("EF_FEVER_Start");
    FeverHit = find("EF_FEVER_SHINE");
    FeverOff = find("EF_FEVER_OVER");
    AmazingOn = find("EF_AMAZING_Start");
    AmazingHit = find("EF_AMAZING_SHINE");
    AmazingOff = find("EF_AMAZING_OVER");
    FantasticOn = find("EF_FANTASTIC_Start");
    FantasticHit = find("EF_FANTASTIC_SHINE");
    FantasticOff = find("EF_FANTASTIC_OVER");
    HitPanel = find("HitPanel");
    FB_Seat = find("FBef");
}

// ---- pictures ----

namespace UI_Battle_Load_cpp {

// Takes a resource from the preload cache at once, or waits for its load into the holder.
FrameTask LoadInto(std::string name, std::shared_ptr<ResObj> holder) {
    if (engine::AssetRef<> cached = RMSPreLoadMgr::GetResObj(name)) {
        holder->loadedObj = cached;
        co_return;
    }
    if (RMS* rms = RMS::Inst()) co_yield rms->LoadEx(std::move(name), holder, nullptr, nullptr);
}

}  // namespace UI_Battle_Load_cpp

FrameTask UI_Battle::BackGroundSet(engine::Ref<UI_Battle> self, std::uint16_t backgroundId) {
    const std::string name = GFunction::GetBattleBackgroundStr(backgroundId);
    auto holder = std::make_shared<ResObj>();
    co_yield UI_Battle_Load_cpp::LoadInto(name, holder);
    UI_Battle* screen = self.get();
    const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
    if (screen && screen->mBackgroundSet_BG && prefab) {
        for (engine::SceneObject* old : TransformUtil::GetAllChild(screen->mBackgroundSet_BG, false))
            engine::scene::destroy(old);
        if (engine::SceneObject* bg = engine::assets::instantiate(*prefab, screen->mBackgroundSet_BG.get()))
            bg->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    } else if (!prefab) {
        engine::logf(engine::LogLevel::Warning, "UI_Battle", "background {} not loaded", name);
    }
    holder->DelObj();
}

void UI_Battle::Texture2D_CharSet(std::uint16_t charId, engine::TextureWidget* uiTex) {
    if (auto it = mDic_CharTexture2D_Save.find(charId); it != mDic_CharTexture2D_Save.end() && uiTex) {
        uiTex->mainTexture = it->second;
        uiTex->wantedName.clear();
        return;
    }
    if (charId == 0 || !uiTex) return;
    const std::string name = engine::text::toUtf8(GFunction::GetCharHeadPicName(charId));
    if (name.empty()) return;
    uiTex->wantedName = name;
    FrameTaskManager::StartFrameTaskEx(Texture2DSet(engine::Ref<UI_Battle>(this), name, charId, uiTex), true);
}

FrameTask UI_Battle::Texture2DSet(engine::Ref<UI_Battle> self, std::string resName, std::uint16_t charId,
                                  engine::Ref<engine::TextureWidget> uiTex) {
    auto holder = std::make_shared<ResObj>();
    co_yield UI_Battle_Load_cpp::LoadInto(resName, holder);
    const auto texture = holder->loadedObj.as<engine::render::Texture2D>();
    engine::TextureWidget* widget = uiTex.get();
    // A later request for the widget replaced this one: its picture is neither shown nor kept.
    if (texture && widget && widget->wantedName == resName) {
        widget->mainTexture = texture;
        widget->setAlpha(1.0f);
        if (UI_Battle* screen = self.get()) screen->mDic_CharTexture2D_Save.try_emplace(charId, texture);
    }
    holder->DelObj();
}

FrameTask UI_Battle::DoChangeVol(engine::Ref<engine::SceneObject> slider) {
    co_yield engine::endOfFrame();
    engine::SceneObject* obj = slider.get();
    auto* bar = obj ? obj->getComponent<engine::Slider>() : nullptr;
    if (!bar) co_return;
    if (obj->name() == "BGM_Slider") SetVol(bar->value(), true);
    if (obj->name() == "SE_Slider") SetVol(bar->value(), false);
}

void UI_Battle::SetVol(float volume, bool music) {
    if (AudioSys* audio = AudioSys::Inst()) {
        if (music)
            audio->ChangeBGMVol(volume);
        else
            audio->ChangeSEVol(volume);
    }
    if (!IsExist()) return;
    UI_Battle* screen = Inst();
    engine::SceneObject* sw = (music ? screen->mMenu1_BGMSwitch : screen->mMenu1_SESwitch).get();
    if (auto* text = FindUnder<engine::Label>(sw, "Label"))
        text->setText(GFunction::GetCommStr(volume > 0.0f ? BattleTexts::SoundOn : BattleTexts::SoundOff));
}
