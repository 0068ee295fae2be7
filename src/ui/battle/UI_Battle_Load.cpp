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
#include "rules/texts/CommonTexts.h"
#include "stage/GStageRound.h"
#include "ui/battle/Com_Battle_CharacterBox.h"
#include "ui/battle/UI_AutoLoop.h"
#include "ui/battle/UI_Battle.h"
#include "ui/common/Com_LongClick.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetSet.h"
#include "ui/kit/WidgetUtil.h"
#include "ui/system/UI_LoadingLong.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <memory>
#include <string>

namespace UI_Battle_Load_cpp {

// The card boxes' long press opens the big-attack detail after this many seconds.
constexpr float CHARACTER_BOX_LONG_PRESS = 0.2f;

using engine::SceneObject;

// One tutorial script's row: while it runs the menu is greyed and these buttons are off for the battle.
struct NoviceRow {
    std::int32_t script;
    // True means locked, not allowed. The row for script 201 locks change, over and auto and
    // leaves the item button usable.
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
    // The row ends at the first missing number: with BuffSprite0, 1 and 3 in the layout it has two
    // icons. An icon without a Sprite still takes its place as an empty entry, so entry k always
    // belongs to BuffSprite k.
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

// Row n belongs to the box named n, which is the member numbering that the change panel and the
// item panel share.
void BuffRows(SceneObject* panelBoxes, std::array<UI_BattleBuffRow, UI_BattleChangePanel::SLOTS>& rows) {
    for (std::size_t n = 0; n < rows.size(); ++n) rows[n] = BuffRow(FindUnder(panelBoxes, std::to_string(n)));
}

engine::Label* LabelUnder(SceneObject* parent, std::string_view name) { return FindUnder<engine::Label>(parent, name); }

bool IsCoop() { return BattleSys::battleMode() == EBattle::Connect || BattleSys::battleMode() == EBattle::ConnectOut; }

}  // namespace UI_Battle_Load_cpp

// Finds the object for a stand number out of two separate ranges: numbers from 0 are the field,
// numbers from STAND_OVER_FIELD are the stands outside it. STAND_OVER_FIELD itself gives
// mStandOut[0] and the next number mStandOut[1]; a number in neither range gives null.
engine::SceneObject* UI_BattleFieldPanel::StandObject(std::uint8_t standIdx) const {
    if (standIdx < mStand.size()) return mStand[standIdx].get();
    // Signed on purpose: a number between the two ranges gives a negative value and is caught by
    // the test below.
    const int back = int(standIdx) - BattleConst::STAND_OVER_FIELD;
    if (back >= 0 && back < int(mStandOut.size())) return mStandOut[static_cast<std::size_t>(back)].get();
    return nullptr;
}

// Switching a button on is a request: for change, item and over it is turned into "off" when the
// battle's start permission forbids the button. Switching off always goes through. Code that frees
// the buttons during the battle can therefore pass true without knowing the mode or the tutorial.
void UI_Battle::ButtonMaskControl(engine::SceneObject* button, bool swi) {
    if (!button) return;
    if (swi && ((button == mButtonsPanel.mButton_Change.get() && !mButtonsPanel.mCanChange_Start) ||
                (button == mButtonsPanel.mButton_Item.get() && !mButtonsPanel.mCanUseItem_Start) ||
                (button == mButtonsPanel.mButton_Over.get() && !mButtonsPanel.mCanOver_Start)))
        swi = false;
    EnableBtn(button, swi);
}

void UI_Battle::Info_Menu_OpenClose(bool Swi) {
    kit::SetShown(mMenuPanel.mMenu_Object.get(), Swi);
    if (!Swi || !mMenuPanel.mMenu_Object) return;
    // The win condition's text is fetched at each opening and not at load, so it is the one that
    // holds at that moment.
    if (auto* text = FindUnder<engine::Label>(mMenuPanel.mMenu_Object.get(), "VictoryConditions"))
        text->setText(BattleSys::getWinKindStr());
    kit::SetShown(FindUnder(mMenuPanel.mMenu_Object.get(), "NoContinue"),
                  BattleSys::battleMode() == EBattle::Normal && !BattleSys::isRebornBattle());
}

// Runs once the layout is there, and the order carries the result: find the widgets, wire the
// handlers, set what the mode allows, take away what the tutorial forbids, declare the screen
// ready and then start the battle. Several binds use what an earlier one has found, so moving a
// line needs a look at what it reads.
void UI_Battle::OnLoadComplete() {
    // The screen's battle state is kept in statics; the battle before this one left its own there.
    ResetBattleScreen();
    engine::SceneObject* root = LayoutRoot();
    PriceCarriedItems();
    // Found before the panels because the info lines, the banners and the item box message search
    // below it.
    mInfoS = FindUnder(root, "InfoS");
    mButtonsPanel.bind(root);
    mCountersPanel.bind(root);
    mInputPanel.bind(root);
    mStatusPanel.bind(root);
    mDamagePanel.bind(*this, root);
    mInfoLinesPanel.bind(root, mInfoS.get());
    mSystemLinePanel.bind(*this);
    mChatPanel.bind(root);
    mOpeningBanners.bind(mInfoS.get());
    mCutInPanel.bind(*this, root);
    BindMenu(root);
    mTipWindow.bind(root);
    mChangePanel.bind(root, *this);
    mFinishBanner.bind(root);
    mItemPanel.bind(root, *this);
    mBossPanel.bind(root);
    mInfo_ItemBoxMsg.bind(mInfoS.get());
    mMessagePanel.bind(*this);
    BindCoopChat();
    // This also writes the stands' positions into BattleSys, so it has to come before BattleStart.
    mFieldPanel.bind(root);
    BindCharacterBoxes(root);
    BindButtons();
    // The mode's permissions come first because they set the flags outright; run after the
    // tutorial locks, they would give locked buttons their permission back.
    SetStartPermissions();
    ApplyTutorialLocks();
    // Ready before the start: UIport_ calls that ask for mSetReady are dropped until then, and the
    // starting battle may already make some.
    ShowReady();
    BattleSys::BattleStart();
    if (UI_MainBottom::ExistAndVisible()) UI_MainBottom::Inst()->closeMain();
    if (UI_LoadingLong::IsExist()) UI_LoadingLong::OpenUI(false);
    if (GStageRound::IsNowStageRound()) GStageRound::SetUIPhase();
}

// The carried items cost what their table says (an empty slot keeps its cost); the head pictures' cache and the UI
// camera start afresh.
void UI_Battle::PriceCarriedItems() {
    // The cost is written into the bag entry itself, and the item panel later compares the action
    // power with that value. An empty slot has no item to look up in the table.
    for (TItemData& item : BattleSys::mBattleItemBag)
        if (item.Index != -1) item.BpCost = GFunction::GetItemData(item.ItemId).consumeVal;
    // Texture2D_CharSet fills this again as heads are asked for, so the pictures of members from
    // another battle are not kept.
    mDic_CharTexture2D_Save.clear();
    mMainCamera = WidgetUtil::CameraFor2DUI();
}

// The top and side buttons.
void UI_BattleButtonsPanel::bind(engine::SceneObject* root) {
    mButton_Auto = FindUnder(root, "Button_Auto");
    mButton_Change = FindUnder(root, "Button_Change");
    mButton_Item = FindUnder(root, "Button_Item");
    mButton_Menu = FindUnder(root, "Button_Menu");
    mButton_AutoLoop = FindUnder(root, "Button_AutoLoop");
    mButton_Exit = FindUnder(root, "Button_Exit");
    mButton_Over = FindUnder(root, "Button_Over");
    mButton_Config = FindUnder(root, "Button_Config");
    mButton_Help = FindUnder(root, "Button_Help");
    mButton_AiSet = FindUnder(root, "Button_AutoConfig");
    // Found here with the other buttons, but BindMenu wires the clicks of this one and of the
    // config button.
    mButton_Flee = FindUnder(root, "Button_Flee1");
    // Menu and exit are set outright, so the start does not depend on how the layout was saved.
    kit::SetShown(mButton_Menu.get(), true);
    kit::SetShown(mButton_Exit.get(), false);
}

// The wave and turn counters and the damage label.
void UI_BattleCountersPanel::bind(engine::SceneObject* root) {
    mWaveLabelParent = FindUnder(root, "Wave");
    mWaveNowLabel = UI_Battle_Load_cpp::LabelUnder(mWaveLabelParent.get(), "Wave_Now");
    mWaveMaxLabel = UI_Battle_Load_cpp::LabelUnder(mWaveLabelParent.get(), "Wave_Max");
    mTurnLabel = UI_Battle_Load_cpp::LabelUnder(FindUnder(root, "Turn"), "Turn_Now");
    mDamageLabel = UI_Battle_Load_cpp::LabelUnder(root, "Damage");
}

// The task points, the aiming line and its target marks, the tip label and the big attack's details.
void UI_BattleInputPanel::bind(engine::SceneObject* root) {
    mDoTaskPoint = FindUnder(root, "DoTaskPoint");
    mDoTaskPoint_BigAttack = FindUnder(mDoTaskPoint.get(), "BigAttack");
    mDoTaskPoint_Def = FindUnder(mDoTaskPoint.get(), "Def");
    engine::SceneObject* dotted = FindUnder(root, "Dottedline_Panel");
    mDottedline_Object = FindUnder(dotted, "Dottedline");
    // The component is added only where the layout lacks it, so the line never carries two.
    if (mDottedline_Object && !mDottedline_Object->getComponent<Com_Dottedline>())
        mDottedline_Object->addComponent<Com_Dottedline>();
    // Mark 0 has a name of its own; the others are numbered from 1, so mark 1 is "EF30051" and
    // mark 2 is "EF30052". The numbered ones are hidden here, while mark 0 keeps the state that
    // the layout gives it.
    mDottedline_Target[0] = FindUnder(dotted, "Dottedline_Target");
    for (std::size_t n = 1; n < mDottedline_Target.size(); ++n) {
        mDottedline_Target[n] = FindUnder(dotted, "EF3005" + std::to_string(n));
        kit::SetShown(mDottedline_Target[n].get(), false);
    }
    // The marks' times, the touch position and the chosen characters start empty, so that no
    // aiming begun earlier is carried into this battle.
    mDottedLine_TargetTime.fill(0.0f);
    Box_MouseTouch_Pos = {};
    ChooseCharacter.clear();
    mInfo_TipLable = FindUnder(root, "Info_TipLable");
    mInfo_BigAttackDetailPrint = FindUnder(root, "Info_BigAttackTipFrame");
    mInfo_BigAttackDetailPrint_SkillName =
        UI_Battle_Load_cpp::LabelUnder(mInfo_BigAttackDetailPrint.get(), "SkillName");
    mInfo_BigAttackDetailPrint_SkillContent =
        UI_Battle_Load_cpp::LabelUnder(mInfo_BigAttackDetailPrint.get(), "SkillContent");
    mInfo_BigAttackDetailPrint_SkillBp = UI_Battle_Load_cpp::LabelUnder(mInfo_BigAttackDetailPrint.get(), "SkillBp");
}

// The round clock, the touch blocker, the stage round's mask and the rush mode's effect.
void UI_BattleInfoLinesPanel::bind(engine::SceneObject* root, engine::SceneObject* infoS) {
    mInfo_RoundTime = FindUnder(root, "BattleTime");
    RoundTimeLabel = ComponentOf<engine::Label>(mInfo_RoundTime.get());
    // Read at load, while the label still has the layout's colour, so there is a value to return
    // to after the clock has been painted differently.
    if (RoundTimeLabel) mRoundTime_OrigColor = RoundTimeLabel->color();
    mInfo_CloseTouch = FindUnder(root, "Info_CloseTouch");
    mStageRoundMask = FindUnder(root, "StageRoundMask");
    mInfo_RushMode = FindUnder(infoS, "RushModeEffect");
}

// The start, wave and boss banners.
void UI_BattleOpeningBanners::bind(engine::SceneObject* infoS) {
    mInfo_Start1_Object = FindUnder(infoS, "Info_Start1");
    mInfo_Start2_Object = FindUnder(infoS, "Info_Start2");
    mInfo_Wave_Object = FindUnder(infoS, "Info_Start3");
    mInfo_BossEffects_Object = FindUnder(infoS, "Info_Start4");
    // The counters' labels are called Wave_Now and Wave_Max too. Searching below the banner keeps
    // the two pairs apart; a search from the root could return either.
    mWave_Now = UI_Battle_Load_cpp::LabelUnder(mInfo_Wave_Object.get(), "Wave_Now");
    mWave_Max = UI_Battle_Load_cpp::LabelUnder(mInfo_Wave_Object.get(), "Wave_Max");
}

// The menu with its volume sliders, switches and buttons.
void UI_BattleMenuPanel::bind(engine::SceneObject* root) {
    mMenu_Object = FindUnder(root, "MenuPanel");
    mMenu1_Object = FindUnder(root, "Menu1");
    mMenu1_BGMSlider = FindUnder<engine::Slider>(mMenu1_Object.get(), "BGM_Slider");
    mMenu1_SESlider = FindUnder<engine::Slider>(mMenu1_Object.get(), "SE_Slider");
    mMenu1_BGMSwitch = FindUnder(mMenu1_Object.get(), "Button_SwitchBGM");
    mMenu1_SESwitch = FindUnder(mMenu1_Object.get(), "Button_SwitchSE");
    mMenu1_CloseButton = FindUnder(mMenu1_Object.get(), "Close");
}

// Wires the menu and also the flee and config buttons, so the buttons panel has to be bound before
// it. The menu panel is bound first because the lookups below start from its objects.
void UI_Battle::BindMenu(engine::SceneObject* root) {
    mMenuPanel.bind(root);
    engine::SceneObject* bgm = FindUnder(mMenuPanel.mMenu1_Object.get(), "BGM_Slider");
    engine::SceneObject* se = FindUnder(mMenuPanel.mMenu1_Object.get(), "SE_Slider");
    BindClick(FindUnder(mMenuPanel.mMenu_Object.get(), "Close"), &UI_Battle::Onclick_Menu_Close);
    // Both sliders share one press and one drag handler, so the object passed in has to tell music
    // from effects. DoChangeVol does that by the object's name, which ties the names "BGM_Slider"
    // and "SE_Slider" to the code.
    for (engine::SceneObject* slider : {bgm, se}) {
        BindPress(slider, &UI_Battle::Event_ChangeForOnclick);
        BindDrag(slider, &UI_Battle::Event_ChangeVol);
    }
    BindClick(mMenuPanel.mMenu1_BGMSwitch.get(), &UI_Battle::Event_VolSwitchControl);
    BindClick(mMenuPanel.mMenu1_SESwitch.get(), &UI_Battle::Event_VolSwitchControl);
    BindClick(mMenuPanel.mMenu1_CloseButton.get(), &UI_Battle::Event_CloseMenu1Button);
    BindClick(mButtonsPanel.mButton_Flee.get(), &UI_Battle::Event_FleeButton);
    BindClick(mButtonsPanel.mButton_Config.get(), &UI_Battle::OnClick_MenuSetting);
    // The picture loads in a task of its own; the binding goes on without waiting for it.
    if (auto* picture =
            FindUnder<engine::TextureWidget>(FindUnder(mMenuPanel.mMenu_Object.get(), "Other"), "MainTexture"))
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(picture, "NW007a"));
}

// The box that asks before giving the round up.
void UI_BattleTipWindow::bind(engine::SceneObject* root) {
    mInfoTipWindow = FindUnder(root, "Info_OverRound");
    mInfoTipLabel = UI_Battle_Load_cpp::LabelUnder(FindUnder(mInfoTipWindow.get(), "Top"), "TopText");
    mInfoTipYes = FindUnder(mInfoTipWindow.get(), "Button_SureOver");
    mInfoTipNo = FindUnder(mInfoTipWindow.get(), "Button_NoOver");
}

// The member change panel: its boxes, masks and buff rows.
void UI_BattleChangePanel::bind(engine::SceneObject* root, UI_Battle& screen) {
    // Finds the panel's parts and wires them through the screen passed in, since the drag, press
    // and click handlers are the screen's methods.
    mInfo_Change = FindUnder(root, "Info_Change");
    mChange_MainPicture = FindUnder(mInfo_Change.get(), "Change_MainPicture");
    // Emptied so that a change left unfinished in an earlier battle is not offered again.
    mChange_BattleData_Battle = {};
    mChange_Close = FindUnder(mInfo_Change.get(), "Close");
    mChange_Ok = FindUnder(mInfo_Change.get(), "B_Ok");
    engine::SceneObject* changeBoxes = FindUnder(mInfo_Change.get(), "CharacterBox");
    for (std::size_t n = 0; n < mChange_BattleTeam.size(); ++n) {
        mChange_BattleTeam[n] = FindUnder(changeBoxes, std::to_string(n));
        screen.BindDrag(mChange_BattleTeam[n].get(), &UI_Battle::Change_Drag);
        screen.BindPress(mChange_BattleTeam[n].get(), &UI_Battle::Change_OnPressBox);
    }
    // Cleared before filling: the masks are appended, so a second bind would otherwise double the
    // list. Their position follows the order of the children in the layout.
    mChange_ChooseMask.clear();
    for (engine::SceneObject* mask : TransformUtil::GetAllChild(FindUnder(mInfo_Change.get(), "ChooseMaskS"), false))
        mChange_ChooseMask.emplace_back(mask);
    UI_Battle_Load_cpp::BuffRows(changeBoxes, mChangeBuffState);
    screen.BindClick(mChange_Close.get(), &UI_Battle::Change_CloseOnClick);
    screen.BindClick(mChange_Ok.get(), &UI_Battle::Change_SureOnClick);
}

// The win, lose and defence banners.
void UI_BattleFinishBanner::bind(engine::SceneObject* root) {
    mInfo_BattleGameFinish = FindUnder(root, "Info_BattleGameFinish");
    mBattleGameFinish_Win = FindUnder(mInfo_BattleGameFinish.get(), "GameWin");
    mBattleGameFinish_Lose = FindUnder(mInfo_BattleGameFinish.get(), "GameLose");
    mBattleGameFinish_Defence = FindUnder(mInfo_BattleGameFinish.get(), "GameDefence");
    mBattleGameFinish_FinishTouch = FindUnder(mInfo_BattleGameFinish.get(), "FinishTouch");
}

// The item panel: its pages, buttons, target icons and buff rows.
void UI_BattleItemPanel::bind(engine::SceneObject* root, UI_Battle& screen) {
    mInfo_UseItemObject = FindUnder(root, "Info_BattleItem");
    mUseItemObject_Page3 = FindUnder(mInfo_UseItemObject.get(), "Page3");
    mUseItemObject_Close = FindUnder(mInfo_UseItemObject.get(), "Close");
    mUseItemObject_SkillBox = FindUnder(mInfo_UseItemObject.get(), "SkillBox");
    mUseItemObject_Ok = FindUnder(mInfo_UseItemObject.get(), "B_Ok");
    mUseItemObject_Back = FindUnder(mInfo_UseItemObject.get(), "UseItem_BackButton");
    engine::SceneObject* content = FindUnder(mInfo_UseItemObject.get(), "ContentObject");
    mUseItemObject_ItemBPCost = FindUnder(content, "ItemBPCost");
    mUseItemObject_ItemName = UI_Battle_Load_cpp::LabelUnder(content, "ItemName");
    mUseItemObject_ItemCount = mUseItemObject_ItemName;
    // The position in this list is the member number that UseItemObject_ControlUseIconA goes by,
    // so the children's order in the layout matters. An icon without a Sprite is still added, as
    // leaving it out would shift the numbers of those after it.
    mUseItemObject_UseIconS.clear();
    for (engine::SceneObject* icon :
         TransformUtil::GetAllChild(FindUnder(mUseItemObject_Page3.get(), "Character_UseIconS"), false)) {
        if (auto* sprite = icon->getComponent<engine::Sprite>()) sprite->setDepth(150);
        mUseItemObject_UseIconS.emplace_back(icon);
    }
    // Back and close end the same way, since UseItemObject_ItemBack only calls
    // UseItemObject_CloseItemBag. There is no step from the member page back to the slots.
    screen.BindClick(mUseItemObject_Back.get(), &UI_Battle::UseItemObject_ItemBack);
    screen.BindClick(mUseItemObject_Ok.get(), &UI_Battle::UseItemObject_OnclickUseItemButton);
    screen.BindClick(mUseItemObject_Close.get(), &UI_Battle::UseItemObject_CloseItemBag);
    mUseItemObject_TargetMember.clear();
    UI_Battle_Load_cpp::BuffRows(FindUnder(mUseItemObject_Page3.get(), "CharacterBox"), mItemBuffState);
}

// The boss's bar, name, profession and buffs.
void UI_BattleBossPanel::bind(engine::SceneObject* root) {
    mInfo_BossStateBox = FindUnder(root, "Info_BossHp");
    mBossState_Bar = FindUnder<engine::Sprite>(mInfo_BossStateBox.get(), "Bar");
    mBossState_Name = UI_Battle_Load_cpp::LabelUnder(mInfo_BossStateBox.get(), "Name");
    mBossState_Profession = FindUnder<engine::Sprite>(mInfo_BossStateBox.get(), "Profession");
    mBossState_StateBox.clear();
    // There is one entry per child, even where the child has no Sprite, so an entry's position
    // stays its place in the layout.
    for (engine::SceneObject* icon :
         TransformUtil::GetAllChild(FindUnder(mInfo_BossStateBox.get(), "BossBuffS"), false))
        mBossState_StateBox.emplace_back(icon->getComponent<engine::Sprite>());
}

// The reborn box with its item, count and time.
void UI_BattleTipItemBoxMsg::bind(engine::SceneObject* infoS) {
    *this = {};
    // The whole box was emptied just above, so a part that this layout lacks stays empty and does
    // not keep an object from an earlier bind.
    rootObject = FindUnder(infoS, "Info_RebornTime");
    engine::SceneObject* msg = rootObject.get();
    contentMsg = UI_Battle_Load_cpp::LabelUnder(msg, "TextLabel");
    contentMsg2 = UI_Battle_Load_cpp::LabelUnder(msg, "TextLabel1");
    itemCountLabel = UI_Battle_Load_cpp::LabelUnder(msg, "L_Num");
    secCount = UI_Battle_Load_cpp::LabelUnder(msg, "TimeLeft");
    itemRarFrame = FindUnder<engine::Sprite>(msg, "RaritySprite");
    itemSprite = FindUnder<engine::Sprite>(msg, "MainPicture");
    yesButton = FindUnder(msg, "B_Right");
    noButton = FindUnder(msg, "B_Left");
}

// The chat belongs to the co-op battles; elsewhere its objects stay as the layout has them.
void UI_Battle::BindCoopChat() {
    // Only the two connect modes come in here. In other battles the chat icon is neither shown nor
    // given a click, so the chat cannot be opened through it.
    if (UI_Battle_Load_cpp::IsCoop()) {
        kit::SetShown(mChatPanel.mChatIconObj.get(), true);
        BindClick(mChatPanel.mChatIconObj.get(), &UI_Battle::ChatWindowOpen);
        BindClick(FindUnder(mChatPanel.mChatWindowObj.get(), "Close"), &UI_Battle::ChatWindowClose);
        engine::SceneObject* stickers = FindUnder(mChatPanel.mChatWindowObj.get(), "ChatInfo");
        for (int l = 0; l < UI_BattleChatPanel::CHAT_ICON_NUM; ++l) {
            engine::SceneObject* obj = FindUnder(stickers, "MainTexture" + std::to_string(l));
            auto* tex = obj ? obj->getComponent<engine::TextureWidget>() : nullptr;
            if (!tex) continue;
            // Objects count from 0 and stickers from 1: MainTexture0 shows sticker 1 and its click
            // reports 1. The picture and the click each add the one on their own, so they have to
            // be changed together.
            FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(tex, GFunction::GetStickerName(l + 1)));
            engine::Ref<UI_Battle> self(this);
            // The loop number is captured by value, because the click comes long after the loop
            // has ended.
            engine::EventListener::get(*obj).onClick = [self, l](engine::SceneObject*) {
                if (UI_Battle* s = self.get()) s->ClickChatPicture(l + 1);
            };
        }
    }
}

// The stands' places are the battle field's: the models stand where the layout puts the stands. Then the
// backgrounds and the round marks.
void UI_BattleFieldPanel::bind(engine::SceneObject* root) {
    mStandParent = FindUnder(root, "Stand");
    for (std::size_t i = 0; i < mStand.size(); ++i) {
        mStand[i] = FindUnder(mStandParent.get(), std::to_string(i));
        // The position is the one relative to the stands' parent, not the world position. A stand
        // missing from the layout leaves the value that BattleSys already has.
        if (mStand[i]) BattleSys::mOriginPos[i] = mStand[i]->transform().localPosition();
    }
    for (std::size_t l = 0; l < mStandOut.size(); ++l)
        mStandOut[l] = FindUnder(mStandParent.get(), std::to_string(BattleConst::STAND_OVER_FIELD + l));
    // The middle between stands 1 and 7, so the loop above has to have read both. With x at -4 and
    // 6 the centre lies at 1.
    BattleSys::mCenterPos = (BattleSys::mOriginPos[1] + BattleSys::mOriginPos[7]) / 2.0f;
    mBackgroundSet_BG = FindUnder(root, "Background_BG");
    mRoundObject_We = FindUnder(root, "Round_We");
    mRoundObject_Enemy = FindUnder(root, "Round_Enemy");
}

// The members' boxes: press, long press and click.
void UI_Battle::BindCharacterBoxes(engine::SceneObject* root) {
    // Emptied first because the boxes' numbers are taken from the list's size; leftovers would
    // make the first box start above 0.
    BattleCharacterBox_cs.clear();
    for (engine::SceneObject* boxObj : TransformUtil::GetAllChild(FindUnder(root, "CharacterS"), false)) {
        auto* box = boxObj->getComponent<Com_Battle_CharacterBox>();
        if (!box) box = boxObj->addComponent<Com_Battle_CharacterBox>();
        box->SetStart();
        // Taken before the box is appended, so the first gets 0, the second 1, and BoxIndex is the
        // box's own position in BattleCharacterBox_cs.
        box->BoxIndex = static_cast<int>(BattleCharacterBox_cs.size());
        BindPress(boxObj, &UI_Battle::OnPress_CharacterBox);
        BattleCharacterBox_cs.emplace_back(box);
        Com_LongClick* hold = G_EventLongClick::Get(*boxObj);
        engine::Ref<UI_Battle> self(this);
        // Press, long press and click all sit on the same object. The long press has its own
        // component with its own time, which is set just below to 0.2 seconds.
        hold->onLongClick = [self](engine::SceneObject* o) {
            if (UI_Battle* s = self.get()) s->LongClick_CharacterBox(o);
        };
        hold->SetOnLongClick_Duration(UI_Battle_Load_cpp::CHARACTER_BOX_LONG_PRESS);
        BindClick(boxObj, &UI_Battle::OnClick_CharacterBox);
    }
}

// The buttons' clicks.
void UI_Battle::BindButtons() {
    // Wires the buttons that are always there; which of them may be used is decided afterwards by
    // the permissions and the tutorial locks. The config and flee buttons are missing from this
    // list because BindMenu has them.
    BindClick(mButtonsPanel.mButton_Auto.get(), &UI_Battle::OnClick_Auto);
    BindClick(mButtonsPanel.mButton_Change.get(), &UI_Battle::OnClick_Change);
    BindClick(mButtonsPanel.mButton_Item.get(), &UI_Battle::OnClick_Item);
    BindClick(mButtonsPanel.mButton_Menu.get(), &UI_Battle::OnClick_Menu);
    BindClick(mButtonsPanel.mButton_Exit.get(), &UI_Battle::OnClick_Exit);
    BindClick(mButtonsPanel.mButton_Over.get(), &UI_Battle::OnClick_Over);
    BindClick(mButtonsPanel.mButton_Help.get(), &UI_Battle::Event_HelperButton);
    BindClick(mButtonsPanel.mButton_AiSet.get(), &UI_Battle::OnClick_AiSet);
    BindClick(mButtonsPanel.mButton_AutoLoop.get(), &UI_Battle::OnClick_AutoLoop);
}

// The clocks and flags of a new battle, and which buttons its mode allows.
void UI_Battle::SetStartPermissions() {
    // Puts the battle's clocks and flags to their start values and derives the button permissions
    // from the mode alone. The permissions are written outright, true as well as false, so nothing
    // of an earlier battle's locks survives.
    mCdTimeRun = true;
    kit::SetShown(mInfoLinesPanel.mInfo_RoundTime.get(), false);
    mSystemLinePanel.mSystemLabelData.clear();
    mCheckFinish = false;
    const EBattle mode = BattleSys::battleMode();
    // In these three modes the team and the items are fixed for the whole battle. The two flags
    // make that last: a later ButtonMaskControl with true still ends in "off".
    const bool noItemNoChange = mode == EBattle::Class || mode == EBattle::ClassTrain || mode == EBattle::Robbery;
    mButtonsPanel.mCanUseItem_Start = !noItemNoChange;
    mButtonsPanel.mCanChange_Start = !noItemNoChange;
    mButtonsPanel.mCanOver_Start = true;
    mButtonsPanel.mCanAuto_Start = true;
    if (noItemNoChange) {
        // The flags by themselves change nothing on the screen, so the two buttons are switched
        // off here as well. In the other modes they keep the state they have.
        ButtonMaskControl(mButtonsPanel.mButton_Item.get(), false);
        ButtonMaskControl(mButtonsPanel.mButton_Change.get(), false);
    }
    UI_BattleInfoLinesPanel::mPrepareTimeRun = false;
    mRireTimeHaveAttack = false;
    mDamagePanel.mComboCdRunSwi = true;
    UIport_AutoBattle(0);
    Info_Menu_OpenClose(false);
    kit::SetShown(mCutInPanel.mBigAttack_SpeedLine.get(), false);
    // The loop button and the mask belong to stage rounds; both are set either way, so they vanish
    // in any other battle.
    kit::SetShown(mButtonsPanel.mButton_AutoLoop.get(), GStageRound::IsNowStageRound());
    kit::SetShown(mInfoLinesPanel.mStageRoundMask.get(), GStageRound::IsNowStageRound());
}

// The first tutorial script that runs decides.
void UI_Battle::ApplyTutorialLocks() {
    // Locks are only ever added here: the flags go to false and never back to true, so what the
    // mode has forbidden stays forbidden. With script 205 in a normal battle, change, item and
    // over are locked and auto stays free.
    if (GData::mIsNovice) {
        for (const UI_Battle_Load_cpp::NoviceRow& row : UI_Battle_Load_cpp::kNoviceRows) {
            // The table's order decides if two scripts should run at once, since the first match
            // ends the loop.
            if (UI_NoviceTeaching::CheckStep(row.script, -1) != 1) continue;
            EnableBtn(mButtonsPanel.mButton_Menu.get(), false);
            // The flags come with the mask calls further down for a reason: the calls switch the
            // buttons off now, and the flags for change, item and over keep ButtonMaskControl from
            // switching them on again later.
            if (row.change) mButtonsPanel.mCanChange_Start = false;
            if (row.item) mButtonsPanel.mCanUseItem_Start = false;
            if (row.over) mButtonsPanel.mCanOver_Start = false;
            if (row.autoPlay) mButtonsPanel.mCanAuto_Start = false;
            if (row.change) ButtonMaskControl(mButtonsPanel.mButton_Change.get(), false);
            if (row.item) ButtonMaskControl(mButtonsPanel.mButton_Item.get(), false);
            if (row.over) ButtonMaskControl(mButtonsPanel.mButton_Over.get(), false);
            if (row.autoPlay) ButtonMaskControl(mButtonsPanel.mButton_Auto.get(), false);
            break;
        }
    }
    // Asked apart from the table, so it can add to the locks of a script found above. It switches
    // the two buttons off directly and leaves the permission flags as they are.
    if (GData::mIsInFirstTime && UI_NoviceTeaching::CheckFirstTimeTeachStep(214, -1) > 0) {
        EnableBtn(mButtonsPanel.mButton_Menu.get(), false);
        EnableBtn(mButtonsPanel.mButton_Auto.get(), false);
    }
}

// The screen is ready: the info roots hidden, the finish and item lines shown.
void UI_Battle::ShowReady() {
    // From here on the UIport_ calls that check mSetReady reach the widgets, so this belongs after
    // all binding.
    mSetReady = true;
    isLoadComplete = true;
    // Hiding comes first: the lines below show single parts again, and in the reverse order any of
    // them that lies under the info root would be hidden once more.
    if (mInfoS) TransformUtil::SetChildActive(mInfoS, false);
    // The finish banner's root is shown below while its touch area stays off, so the shown root
    // does not bring that area with it.
    kit::SetShown(mFinishBanner.mBattleGameFinish_FinishTouch.get(), false);
    kit::SetShown(mInputPanel.mDottedline_Object.get(), false);
    kit::SetShown(mInputPanel.mDoTaskPoint.get(), false);
    kit::SetShown(mDamagePanel.mInfo_ItemBox.get(), true);
    kit::SetShown(mInputPanel.mInfo_TipLable.get(), true);
    kit::SetShown(mFinishBanner.mInfo_BattleGameFinish.get(), true);
}

// Only hiding has work to do: the music gets its volume back and the windows that were opened over
// the battle are closed, as they would otherwise stay on top of the next screen.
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

// Collects the combo's labels and effects below its root; without a root the fields keep what they
// have. Each of the four grades, burst, fever, amazing and fantastic, has three effects, one for
// its start, one for a hit and one for its end, and the names in the layout follow that pattern.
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
    // A cached resource ends the task without waiting for a load. The result goes into the holder
    // and not into a return value, and the caller tells success from failure by what the holder
    // contains.
    if (engine::AssetRef<> cached = RMSPreLoadMgr::GetResObj(name)) {
        holder->loadedObj = cached;
        co_return;
    }
    // Without a resource manager the holder stays empty, which the callers treat like a failed
    // load. The holder is shared, so it lives on while the load runs over several frames.
    if (RMS* rms = RMS::Inst()) co_yield rms->LoadEx(std::move(name), holder, nullptr, nullptr);
}

}  // namespace UI_Battle_Load_cpp

// Loads a background and puts it in place of the old one. The screen comes as a Ref and is asked
// for after the wait, because it can be closed while the load runs.
FrameTask UI_Battle::BackGroundSet(engine::Ref<UI_Battle> self, std::uint16_t backgroundId) {
    const std::string name = GFunction::GetBattleBackgroundStr(backgroundId);
    auto holder = std::make_shared<ResObj>();
    co_yield UI_Battle_Load_cpp::LoadInto(name, holder);
    UI_Battle* screen = self.get();
    const auto prefab = holder->loadedObj.as<engine::assets::Prefab>();
    if (screen && screen->mFieldPanel.mBackgroundSet_BG && prefab) {
        // The old background goes only once the new one has been loaded, so a failed load leaves
        // the old picture standing. The children are removed before the new one is created, or it
        // would be removed with them.
        for (engine::SceneObject* old : TransformUtil::GetAllChild(screen->mFieldPanel.mBackgroundSet_BG, false))
            engine::scene::destroy(old);
        if (engine::SceneObject* bg = engine::assets::instantiate(*prefab, screen->mFieldPanel.mBackgroundSet_BG.get()))
            bg->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    } else if (!prefab) {
        // Reported only when the load itself failed; a screen that has closed in the meantime is
        // no reason for a warning.
        engine::logf(engine::LogLevel::Warning, "UI_Battle", "background {} not loaded", name);
    }
    // Reached on every path after the wait, so the holder is released whether or not the
    // background was used.
    holder->DelObj();
}

// Gives a widget the head picture of a character, at once from the screen's cache or through a
// load. The widget's wantedName records which picture it waits for, and Texture2DSet uses that to
// drop a load that has been overtaken.
void UI_Battle::Texture2D_CharSet(std::uint16_t charId, engine::TextureWidget* uiTex) {
    if (auto it = mDic_CharTexture2D_Save.find(charId); it != mDic_CharTexture2D_Save.end() && uiTex) {
        uiTex->mainTexture = it->second;
        // Clearing the name cancels a load still under way. If head A is loading and head B comes
        // from the cache, A arrives later, finds an empty name and does not replace B.
        uiTex->wantedName.clear();
        return;
    }
    if (charId == 0 || !uiTex) return;
    const std::string name = engine::text::toUtf8(GFunction::GetCharHeadPicName(charId));
    if (name.empty()) return;
    // Set before the task starts, because a picture in the preload cache may arrive without a wait
    // and is compared with this name straight away.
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
        // The widget may have been asked for another head during the wait, so only the picture it
        // still wants gets this far.
        widget->mainTexture = texture;
        widget->setAlpha(1.0f);
        // The screen is asked for separately: the widget gets its picture even if the screen is
        // gone, and only the caching is left out. If two loads for one character finish, the first
        // texture stays in the cache.
        if (UI_Battle* screen = self.get()) screen->mDic_CharTexture2D_Save.try_emplace(charId, texture);
    }
    holder->DelObj();
}

FrameTask UI_Battle::DoChangeVol(engine::Ref<engine::SceneObject> slider) {
    // The slider is read after the frame has ended, so the value includes what this frame's press
    // or drag did to it. The object may vanish during the wait, hence the tests that follow.
    co_yield engine::endOfFrame();
    engine::SceneObject* obj = slider.get();
    auto* bar = obj ? obj->getComponent<engine::Slider>() : nullptr;
    if (!bar) co_return;
    if (obj->name() == "BGM_Slider") SetVol(bar->value(), true);
    if (obj->name() == "SE_Slider") SetVol(bar->value(), false);
}

// Passes the volume to the sound system and then updates the switch's text if the battle screen
// exists; the sound changes even without the screen. The text follows the number alone: 0 reads as
// off and anything above it, even 0.01, as on.
void UI_Battle::SetVol(float volume, bool music) {
    if (AudioSys* audio = AudioSys::Inst()) {
        if (music)
            audio->ChangeBGMVol(volume);
        else
            audio->ChangeSEVol(volume);
    }
    if (!IsExist()) return;
    UI_Battle* screen = Inst();
    engine::SceneObject* sw = (music ? screen->mMenuPanel.mMenu1_BGMSwitch : screen->mMenuPanel.mMenu1_SESwitch).get();
    if (auto* text = FindUnder<engine::Label>(sw, "Label"))
        text->setText(GFunction::GetCommStr(volume > 0.0f ? CommonTexts::SwitchOn : CommonTexts::SwitchOff));
}
