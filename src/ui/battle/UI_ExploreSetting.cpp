/*
 * Lets the player look through the saved teams before a battle, each drawn as a page of ten cells
 * in one sliding list. A static opener stores the battle type and its data and calls Show;
 * OnLoadComplete binds the widgets, and OnShow sets the buttons and builds the current team's
 * page. Other pages are copied from a hidden template when an arrow or a drag first heads for
 * them. A page move holds mIsTeamMoving from its start until ArrivalTargetPos, where
 * mNowTeamNumber changes and the labels follow. Team contents are read from GData::BattleTeam.
 */
#include "ui/battle/UI_ExploreSetting.h"

#include "app/SceneObjectUtil.h"
#include "app/StringUtil.h"
#include "battle/BattleScreenCalls.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/BattleTexts.h"
#include "rules/texts/StageTexts.h"
#include "stage/GStageRound.h"
#include "ui/bag/UI_ItemSetting.h"
#include "ui/battle/UI_AutoLoop.h"
#include "ui/battle/UI_BattleAuto.h"
#include "ui/battle/UI_BattleSetting.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/common/Com_LongClick.h"
#include "ui/explore/UI_StageInfo.h"
#include "ui/explore/UI_StageLimit.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <utility>

namespace UI_ExploreSetting_cpp {

// The pages' spacing and the drag that turns a page, the friend slot's picture, the empty rarity frame, the leader
// mark's text and glow (main team, other teams), and the buttons' backgrounds and label colours.
constexpr std::int32_t TEAM_OBJ_SPACING = 610;
// Compared with the summed raw drag, while the list itself follows at half speed: a drag of 180
// shifts the list by 90 and turns the page, one of 170 slides back.
constexpr float DRAG_TEAM_MOVECOUNT = 175.0f;
constexpr const char* FRIEND_ICON_ID = "CS10000";
constexpr const char* DEFAULT_RARE_STR = "00_Ns";
// ChkMainBtnState puts this markup in front of the leader mark's own text, so the colour travels
// inside the string.
constexpr const char16_t* MAIN_LEADER_COLOR_STR = u"[c][FFF799FF]";
constexpr const char16_t* ORI_COLOR_STR = u"[c][D2FEFEFF]";
constexpr const char* BTN_BG_OPEN_STR = "btn_022";
constexpr const char* BTN_BG_CLOSE_STR = "btn_002";
constexpr engine::Color MAIN_EFFECT_COLOR{0.41f, 0.18f, 0.0f, 1.0f};
constexpr engine::Color ORI_EFFECT_COLOR{0.007f, 0.16f, 0.22f, 1.0f};
constexpr engine::Color BTN_LABEL_OPEN_COLOR{0.003f, 0.109f, 0.298f, 1.0f};
constexpr engine::Color BTN_LABEL_OPEN_COLOR_1{0.411f, 0.184f, 0.0f, 1.0f};

// The battle and the stages reach this screen through the calls set here.
[[maybe_unused]] const bool kBattleScreenCallsSet = (
    BattleScreenCalls::sExploreSettingShown = [] { return UI_ExploreSetting::ExistAndVisible(); },
    BattleScreenCalls::sCloseExploreSetting = &UI_ExploreSetting::CloseExploreSetting,
    BattleScreenCalls::sExploreChooseFriendId = [] { return UI_ExploreSetting::mChooseFriendId; }, true);

// The screens below the battle open this one through the calls set here.
[[maybe_unused]] const bool kBattleCallsSet =
    (BattleCalls::sClearExploreSetting = &UI_ExploreSetting::ClearStaticData,
     BattleCalls::sOpenExploreSetting = &UI_ExploreSetting::OpenExploreSetting,
     BattleCalls::sOpenNpcExploreSetting = &UI_ExploreSetting::OpenNpcExploreSetting,
     BattleCalls::sOpenDefendBattleSetting = &UI_ExploreSetting::OpenDefendBattleSetting,
     BattleCalls::sOpenCrusadeSetting = &UI_ExploreSetting::OpenCrusadeSetting,
     BattleCalls::sOpenConnectBattleSetting = &UI_ExploreSetting::OpenConnectBattleSetting,
     BattleCalls::sOpenInfinitySetting = &UI_ExploreSetting::OpenInfinitySetting,
     BattleCalls::sOpenTowerSetting = &UI_ExploreSetting::OpenTowerSetting,
     BattleCalls::sCloseExploreSetting = &UI_ExploreSetting::CloseExploreSetting, true);

}  // namespace UI_ExploreSetting_cpp

// Calling this from another file makes the linker take in this one, and with it the two
// initialisers that set the calls.
bool UI_ExploreSetting::BattleScreenCallsSet() {
    return UI_ExploreSetting_cpp::kBattleScreenCallsSet && UI_ExploreSetting_cpp::kBattleCallsSet;
}

namespace UI_ExploreSetting_cpp {

// The number of slots on a page. The layout's cells Card_1 to Card_10 and the saved charIdx
// entries are both walked with it, so the three have to agree.
constexpr std::size_t kCells = 10;

// Alpha is kept, so a button that is off turns darker without turning see-through: white becomes
// 0.5, 0.5, 0.5 at alpha 1.
engine::Color Halved(engine::Color c) { return {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a}; }

std::int32_t StartText(UI_ExploreSetting::ESettingType type) {
    using T = UI_ExploreSetting::ESettingType;
    // Text ids for the start button. Types without a case of their own, the normal stage and the
    // refuge types among them, share the default.
    switch (type) {
        case T::DEFEND: return 50193;
        case T::CONNECT_BATTLE: return 50101;
        case T::CRUSADE: return 50229;
        default: return 50100;
    }
}

// For these types PreSetTeamData draws a fixed picture under a locked mask in the friend slot
// instead of a friend's card.
bool FriendIsPlaceholder(UI_ExploreSetting::ESettingType type) {
    using T = UI_ExploreSetting::ESettingType;
    return type == T::CONNECT_BATTLE || type == T::INFINITY_TYPE || type == T::TOWER;
}

// Refuge types are tied to one team: SetUI hides the arrows and the drag box for them, and SetTeam
// starts from refugeTeamNum.
bool IsRefugeType(UI_ExploreSetting::ESettingType type) {
    return type == UI_ExploreSetting::ESettingType::INFINITY_TYPE || type == UI_ExploreSetting::ESettingType::TOWER;
}

// Takes null because PreparePage can return null; a page that could not be built counts as lying
// at 0.
float X(const engine::SceneObject* obj) { return obj ? obj->transform().localPosition().x : 0.0f; }

void SetX(engine::SceneObject* obj, float x) {
    if (!obj) return;
    engine::Vec3 p = obj->transform().localPosition();
    p.x = x;
    obj->transform().setLocalPosition(p);
}

}  // namespace UI_ExploreSetting_cpp

// ---- cells and buttons ----

void UI_ExploreSetting::TMember::SetReference(engine::SceneObject* cell) {
    // SetTeamObj also passes null here when the layout lacks the cell. Lock and StateBarLabel are
    // looked up under Mask and StateBar, so those two are found first. The cell starts unmasked
    // and in range.
    cardObj = cell;
    Mask = FindUnder(cell, "MemberMask");
    Lock = FindUnder(Mask.get(), "Lock");
    cardT = FindUnder<engine::TextureWidget>(cell, "MainPicture");
    StateBar = FindUnder(cell, "StateBar");
    classS = FindUnder<engine::Sprite>(cell, "Profession");
    rareS = FindUnder<engine::Sprite>(cell, "RaritySprite");
    StateBarLabel = FindUnder<engine::Label>(StateBar.get(), "StateBarText");
    SetMask(false, true);
    SetRange(true);
}

void UI_ExploreSetting::TMember::SetMask(bool isOpen, bool isLock) {
    kit::SetShown(Mask.get(), isOpen);
    // The lock needs both flags, so SetMask(false, true) hides it together with the mask.
    kit::SetShown(Lock.get(), isOpen && isLock);
}

// The flag outlives the drawing: ChkRangeEnough reads it later, whatever has been done to the bar
// since. The text is written just when the bar is shown.
void UI_ExploreSetting::TMember::SetRange(bool isEnough) {
    isEnoughRange = isEnough;
    kit::SetShown(StateBar.get(), !isEnough);
    if (!isEnough) SetStateStr();
}

void UI_ExploreSetting::TMember::SetStateStr() {
    if (engine::Label* label = StateBarLabel.get()) label->setText(GFunction::GetCommStr(BagTexts::OutOfRange));
}

void UI_ExploreSetting::TButton::SetReference(engine::SceneObject* parent, std::string_view name) {
    mBtnObj = FindUnder(parent, name);
    mBtnBak = FindUnder<engine::Sprite>(mBtnObj.get(), "Background");
    mBtnLabel = FindUnder<engine::Label>(mBtnObj.get(), "Label");
    mBtnState = true;
}

void UI_ExploreSetting::TButton::IsShowBtn(bool isShow) { kit::SetShown(mBtnObj.get(), isShow); }

// With isClick the button takes touches even while it is dark. mBtnState still records it as off,
// which lets the handler answer with a reason instead of acting.
void UI_ExploreSetting::TButton::SetBtnState(bool isOpen, bool isClick) {
    mBtnState = isOpen;
    UIWidgetOps::EnableCollider(mBtnObj.get(), isOpen || isClick);
    if (engine::Sprite* bak = mBtnBak.get())
        bak->setColor(isOpen ? engine::Color::white : UI_ExploreSetting_cpp::Halved(engine::Color::white));
}

void UI_ExploreSetting::TButton::SetBtnBack(const std::string& name) {
    if (engine::Sprite* bak = mBtnBak.get()) bak->setSpriteName(name);
}

void UI_ExploreSetting::TButton::SetBtnLabel(const std::u16string& text) {
    if (engine::Label* label = mBtnLabel.get()) label->setText(text);
}

void UI_ExploreSetting::TButton::SetLabelColor(const engine::Color& openColor, const engine::Color& closeColor) {
    engine::Label* label = mBtnLabel.get();
    if (!label) return;
    // Reads the state left by SetBtnState, so that call has to come first or the label takes the
    // colours of the former state.
    if (mBtnState) {
        label->setColor(openColor);
        label->setEffectColor(engine::Color::white);
    } else {
        label->setColor(closeColor);
        label->setEffectColor(UI_ExploreSetting_cpp::Halved(label->effectColor()));
    }
}

// ---- openers ----

UI_ExploreSetting* UI_ExploreSetting::Stored(ESettingType type, std::uint32_t friendId, std::uint16_t friendCardId,
                                             std::int32_t battleVal) {
    // The part shared by the normal, defence and crusade openers. The friend's id is stored twice:
    // on the screen, and in a static that the battle reads through sExploreChooseFriendId without
    // going through an instance.
    UI_ExploreSetting* screen = Inst();
    screen->mSettingType = type;
    screen->mFriendCard.mFriendId = friendId;
    screen->mFriendCard.mFriendCardId = friendCardId;
    screen->mStart.mFriendBattleVal = battleVal;
    mChooseFriendId = friendId;
    return screen;
}

void UI_ExploreSetting::OpenExploreSetting(std::int32_t stageId, std::uint32_t friendId, std::uint16_t friendCardId,
                                           std::int32_t friendBattleVal) {
    UI_ExploreSetting* screen = Stored(ESettingType::NORMAL, friendId, friendCardId, friendBattleVal);
    // Makes OnShow build the buttons and pages anew. Left true, a screen that had already been set
    // up would return early there and keep the layout of the stage before.
    screen->mIsSettedUI = false;
    screen->mStart.mStageId = stageId;
    screen->Show(true);
}

void UI_ExploreSetting::OpenNpcExploreSetting(std::int32_t stageId, std::int32_t npcIdx, std::uint16_t cardId,
                                              std::int32_t battleVal) {
    // OpenExploreSetting does not touch mNpcIdx, so the value set here survives the call below.
    // The friend id is passed as 0, and GoToCharacterInfo later tells a stage partner by an index
    // of 0 or more.
    Inst()->mStart.mNpcIdx = npcIdx;
    OpenExploreSetting(stageId, 0, cardId, battleVal);
}

void UI_ExploreSetting::OpenDefendBattleSetting(std::int32_t stageId, std::uint32_t friendId,
                                                std::uint16_t friendCardId) {
    UI_ExploreSetting* screen = Stored(ESettingType::DEFEND, friendId, friendCardId, 0);
    screen->mIsSettedUI = false;
    screen->mStart.mStageId = stageId;
    screen->Show(true);
}

void UI_ExploreSetting::OpenCrusadeSetting(std::uint64_t crusadeSN, std::uint8_t kind, std::uint32_t friendId,
                                           std::uint16_t friendCardId) {
    UI_ExploreSetting* screen = Stored(ESettingType::CRUSADE, friendId, friendCardId, 0);
    screen->mIsSettedUI = false;
    // A crusade is stored by its SN and kind; mStageId keeps whatever value it had.
    screen->mStart.mCrusadeSN = crusadeSN;
    screen->mStart.mCrusadeKind = kind;
    screen->Show(true);
}

void UI_ExploreSetting::OpenConnectBattleSetting(bool isRoomMaster, std::int32_t stageId, std::int32_t roomSN,
                                                 EConnBattRequire require, std::u16string roomMsg,
                                                 std::u16string roomPw) {
    // Does not go through Stored, so the friend's id and card and mChooseFriendId stay as they
    // were. The friend slot does not need them: this type draws the placeholder there.
    UI_ExploreSetting* screen = Inst();
    screen->mSettingType = ESettingType::CONNECT_BATTLE;
    screen->mIsSettedUI = false;
    screen->mStart.mFriendBattleVal = 0;
    screen->mStart.mIsRoomMaster = isRoomMaster;
    screen->mStart.mStageId = stageId;
    screen->mStart.mRoomSN = roomSN;
    screen->mStart.mRequire = require;
    screen->mStart.mRoomMsg = std::move(roomMsg);
    screen->mStart.mRoomPw = std::move(roomPw);
    screen->Show(true);
}

void UI_ExploreSetting::OpenRefugeSetting(ESettingType type, std::uint16_t floor) {
    UI_ExploreSetting* screen = Inst();
    screen->mSettingType = type;
    // The floor travels in mStageId, so code that reads the stage id gets a floor number for the
    // refuge types.
    screen->mStart.mStageId = floor;
    // If refugeTeamNum names no saved team, the leader and friend slots simply keep their values
    // and the screen still opens.
    if (const TBattleTeam* team = screen->SavedTeam(GData::mRoleData.refugeTeamNum)) {
        screen->mPages.mLeader = team->leaderIdx;
        screen->mFriendCard.mFriend = team->friendIdx;
    }
    ClearStaticData();
    screen->Show(true);
}

void UI_ExploreSetting::OpenInfinitySetting(std::uint16_t floor) {
    OpenRefugeSetting(ESettingType::INFINITY_TYPE, floor);
}

void UI_ExploreSetting::OpenTowerSetting(std::uint16_t towerFloor) {
    OpenRefugeSetting(ESettingType::TOWER, towerFloor);
}

void UI_ExploreSetting::ChkConnectBattleMemberSetting(bool isSelfPlayer, std::uint32_t friendId,
                                                      std::uint16_t friendCardId, std::int32_t playerId) {
    UI_ExploreSetting* screen = Inst();
    screen->mSettingType = ESettingType::CONNECT_BATTLE_VIEW;
    // Decides what SetTeam builds: the player's own team pages, or a single page for another
    // player. The friend's data is stored for the player's own view alone.
    mIsSelf = isSelfPlayer;
    screen->mStart.mPlayerId = playerId;
    screen->mStart.mFriendBattleVal = 0;
    if (isSelfPlayer) {
        screen->mFriendCard.mFriendId = friendId;
        screen->mFriendCard.mFriendCardId = friendCardId;
        mChooseFriendId = friendId;
    }
    if (UI_MainBottom::IsExist())
        UI_MainBottom::Inst()->setClickMainButtonAction(false, [] { GFunction::SendLeaveRoom(); });
    screen->Show(true);
}

void UI_ExploreSetting::CloseExploreSetting() {
    // The loop goes through Inst(), so it runs only if the screen exists, and before
    // CloseAndDestroy takes the pages away.
    if (IsExist())
        for (TTeam& team : Inst()->mPages.mTeam) team.ClearReference();
    if (UI_StageInfo::ExistAndVisible()) UI_StageInfo::CloseAndDestroy();
    // This static outlives the screen, so it is reset by hand; otherwise the next opening would
    // start with the old value.
    mIsQuickStage = false;
    CloseAndDestroy();
}

// ---- the screen's cycle ----

void UI_ExploreSetting::PagesPanel::bind(const UI_ExploreSetting& screen) {
    mBtnL = screen.FindInLayout("L");
    mBtnR = screen.FindInLayout("R");
    mTeamList = screen.FindInLayout("TeamClip/TeamList");
    mMemberTemplate = screen.FindInLayout("TeamClip/TeamList/Member");
    // The template serves as the source for copies and is not a page itself. Since it is hidden,
    // SetTeamObj has to switch each copy on.
    kit::SetShown(mMemberTemplate.get(), false);
    mDragBox = screen.FindInLayout("DragBox");
    mTeamNumLabel = screen.FindInLayout<engine::Label>("TNumber");
    mFightPointLabel = screen.FindInLayout<engine::Label>("FightPoint/L_Num");
}

void UI_ExploreSetting::ButtonsPanel::bind(const UI_ExploreSetting& screen) {
    mBtnAuto = screen.FindInLayout("B_Auto");
    mBtnBattleSetting = screen.FindInLayout("BattleSetting");
    mBtnSetItem = screen.FindInLayout("B_SetItem");
    mMaskbak = screen.FindInLayout("Maskbak");
    mRefugeLabel = screen.FindInLayout("L_Refuge");
}

void UI_ExploreSetting::StartPanel::bind(const UI_ExploreSetting& screen) {
    mBtnStartStage = screen.FindInLayout("B_StartStage");
    mStartLabel = screen.FindInLayout<engine::Label>("B_StartStage/L1");
    mBtnStageInfo = screen.FindInLayout("B_StageInfo");
    mAutoLoopBtn.SetReference(screen.LayoutRoot(), "B_Loop");
}

void UI_ExploreSetting::OnLoadComplete() {
    // The binds come first because the AddBtnEvent calls below take the widgets they find.
    mPages.bind(*this);
    mButtons.bind(*this);
    mStart.bind(*this);

    // Both arrows share one handler, which tells them apart by the object names L and R; renaming
    // either in the layout would break the direction.
    AddBtnEvent(mPages.mBtnL.get(), "SwitchTeam", 0);
    AddBtnEvent(mPages.mBtnR.get(), "SwitchTeam", 0);
    AddBtnEvent(mButtons.mBtnAuto.get(), "SetAI", 0);
    AddBtnEvent(mStart.mAutoLoopBtn.mBtnObj.get(), "OpenStageRound", 0);
    AddBtnEvent(mButtons.mBtnBattleSetting.get(), "OpenBattleSetting", 0);
    AddBtnEvent(mButtons.mBtnSetItem.get(), "OpenItem", 0);
    AddBtnEvent(mStart.mBtnStageInfo.get(), "StageInfo", 0);
    AddBtnEvent(mStart.mBtnStartStage.get(), "StartStage", 0);
    // Layouts carry no click lists for a screen's handlers here, so the quick-clear button is bound like the rest.
    AddBtnEvent(FindInLayout("B_QuickStage"), "QuickStage", 0);
}

void UI_ExploreSetting::OnShow(bool isShow) {
    // Panels opened on top of this screen are closed with it, or they would stay up over whatever
    // comes next.
    if (!isShow) {
        if (UI_AutoLoop::ExistAndVisible()) UI_AutoLoop::CloseAndDestroy();
        if (UI_BattleAuto::ExistAndVisible()) UI_BattleAuto::CloseAndDestroy();
        if (UI_ItemSetting::ExistAndVisible()) UI_ItemSetting::CloseAndDestroy();
        return;
    }
    if (GFunction::ChkIsFrontierStage(mStart.mStageId)) GFunction::ClearSaveFrontierPoint();
    // Reset on each show, even when the return below keeps the layout as it is.
    mIsEnterStage = false;
    // A screen that is shown again without a new opener keeps its pages, its position and its
    // button states.
    if (mIsSettedUI) return;
    SetUI();
    SetTeam();
    // The checks form a chain: the next tutorial step is tried only if the one before it returned
    // false.
    if (GData::mIsNovice && !UI_NoviceTeaching::CheckNovice(205, 509) && !UI_NoviceTeaching::CheckNovice(206, 605))
        UI_NoviceTeaching::CheckNovice(220, 220009);
    mIsSettedUI = true;
}

void UI_ExploreSetting::onDestroy() {
    // The move is stopped before the pages it slides are dropped, and the base class finishes
    // last.
    mPages.mMoveTween.kill();
    mPages.mTeam.clear();
    UISingleton<UI_ExploreSetting>::onDestroy();
}

// Works by early returns: refuge types lose paging, stage info and repeat; a normal stage sets up
// its repeat button; the remaining types lose stage info and repeat, and the room view also loses
// start, paging, items and battle settings.
void UI_ExploreSetting::SetUI() {
    kit::SetShown(mButtons.mMaskbak.get(), false);
    const bool refuge = UI_ExploreSetting_cpp::IsRefugeType(mSettingType);
    kit::SetShown(mButtons.mRefugeLabel.get(), refuge);
    if (mStart.mStartLabel)
        mStart.mStartLabel->setText(GFunction::GetCommStr(UI_ExploreSetting_cpp::StartText(mSettingType)));
    if (refuge) {
        for (engine::SceneObject* o :
             {mPages.mBtnL.get(), mPages.mBtnR.get(), mStart.mBtnStageInfo.get(), mPages.mDragBox.get()})
            kit::SetShown(o, false);
        mStart.mAutoLoopBtn.IsShowBtn(false);
        return;
    }
    if (mSettingType == ESettingType::NORMAL) {
        kit::SetShown(mStart.mBtnStageInfo.get(), GFunction::HasStageLimit(mStart.mStageId));
        mStart.mStageRoundSetting = GPlayerPrefs::StageRoundSetting();
        SetStageRoundBtn();
        return;
    }
    kit::SetShown(mStart.mBtnStageInfo.get(), false);
    mStart.mAutoLoopBtn.IsShowBtn(false);
    if (mSettingType != ESettingType::CONNECT_BATTLE_VIEW) return;
    for (engine::SceneObject* o : {mStart.mBtnStartStage.get(), mPages.mBtnL.get(), mPages.mBtnR.get(),
                                   mButtons.mBtnSetItem.get(), mButtons.mBtnBattleSetting.get(), mPages.mDragBox.get()})
        kit::SetShown(o, false);
    if (mPages.mTeamNumLabel) kit::SetShown(&mPages.mTeamNumLabel->object(), false);
}

// ---- pages ----

std::int32_t UI_ExploreSetting::CheckTeamNumber(std::int32_t t) {
    // Wraps a step past either end: -1 gives MAX_TEAM - 1 and MAX_TEAM gives 0. It is no modulo,
    // as a number further above the range also gives 0.
    if (t < 0) return MAX_TEAM - 1;
    if (t >= MAX_TEAM) return 0;
    return t;
}

// The pointer leads straight into GData::BattleTeam, so it shows the saved team as it is now and
// must not be held across a change to that array's size. A bad number is logged and gives null,
// which callers have to test.
const TBattleTeam* UI_ExploreSetting::SavedTeam(std::int32_t teamNum) const {
    if (teamNum < 0 || static_cast<std::size_t>(teamNum) >= GData::BattleTeam.size()) {
        engine::logf(engine::LogLevel::Warning, typeName(), "saved team {} does not exist", teamNum);
        return nullptr;
    }
    return &GData::BattleTeam[static_cast<std::size_t>(teamNum)];
}

UI_ExploreSetting::TTeam* UI_ExploreSetting::Page(std::int32_t teamNum) {
    if (teamNum < 0 || static_cast<std::size_t>(teamNum) >= mPages.mTeam.size()) return nullptr;
    TTeam& page = mPages.mTeam[static_cast<std::size_t>(teamNum)];
    // Null means either a number outside the array or a page not built yet. SetTeamObj and
    // PreparePage use this to find out whether a page still has to be made.
    return page.teamObj ? &page : nullptr;
}

void UI_ExploreSetting::SetTeam() {
    const bool otherView = mSettingType == ESettingType::CONNECT_BATTLE_VIEW && !mIsSelf;
    // The array gets its full length at once with empty entries; the page objects come later, one
    // at a time. Another player's team needs a single entry.
    mPages.mTeam.assign(otherView ? 1 : MAX_TEAM, TTeam{});
    mPages.mCreateMemberCount = 0;
    if (otherView)
        mNowTeamNumber = 0;
    else if (mSaveTeamNum >= 0)
        mNowTeamNumber = CheckTeamNumber(mSaveTeamNum);
    else if (UI_ExploreSetting_cpp::IsRefugeType(mSettingType))
        mNowTeamNumber = CheckTeamNumber(GData::mRoleData.refugeTeamNum);
    else
        mNowTeamNumber = CheckTeamNumber(GData::mRoleData.BattleTeamUse);
    // The page has to exist before InitTeamPos can slide the list to it and before its leader text
    // can be read.
    SetTeamObj(mNowTeamNumber);
    InitTeamPos();
    // The bare text is kept before ChkMainBtnState adds colour markup. Read any later, it would
    // include the markup, and each refresh would add another prefix.
    if (TTeam* page = Page(mNowTeamNumber); page && page->leaderL) mPages.mLeaderStr = page->leaderL->text();
    if (mSettingType == ESettingType::CONNECT_BATTLE_VIEW) {
        // The player's own view is filled from the saved teams; for another player they would be
        // the wrong data, so the page is left unfilled here.
        if (!otherView) PreSetTeamData(mNowTeamNumber);
        return;
    }
    if (engine::SceneObject* box = mPages.mDragBox.get()) {
        // The handlers hold a Ref and test it on each call, so a drag event that comes after the
        // screen has gone does nothing.
        engine::Ref<UI_ExploreSetting> self(this);
        engine::EventListener& events = engine::EventListener::get(*box);
        events.onDrag = [self](engine::SceneObject* o, engine::Vec2 d) {
            if (UI_ExploreSetting* s = self.get()) s->OnDragTeam(o, d);
        };
        events.onDragEnd = [self](engine::SceneObject*) {
            if (UI_ExploreSetting* s = self.get()) s->DragTeamEnd();
        };
    }
    PreSetTeamData(mNowTeamNumber);
    RefreshFrontLabels();
    if (UI_ItemSetting::IsSetting) UI_ItemSetting::Inst()->Show(true);
}

void UI_ExploreSetting::SetTeamObj(std::int32_t teamNum) {
    // The page array may be shorter (the view of another player's team has one page).
    if (teamNum < 0 || teamNum > MAX_TEAM || mPages.mCreateMemberCount >= MAX_TEAM) return;
    // A page that is already there is left alone, so a second call neither copies the template
    // again nor raises the count.
    if (static_cast<std::size_t>(teamNum) >= mPages.mTeam.size() || Page(teamNum)) return;
    engine::SceneObject* tmpl = mPages.mMemberTemplate.get();
    engine::SceneObject* list = mPages.mTeamList.get();
    if (!tmpl || !list) return;
    engine::SceneObject* copy = engine::scene::instantiate(*tmpl, list, false);
    copy->setActive(true);
    copy->setName("TeamClone");
    TTeam& page = mPages.mTeam[static_cast<std::size_t>(teamNum)];
    page.teamObj = copy;
    engine::Ref<UI_ExploreSetting> self(this);
    for (std::size_t i = 0; i < UI_ExploreSetting_cpp::kCells; ++i) {
        // Cell names count from 1 and slots from 0: slot 0 is Card_1 and slot 9 is Card_10.
        // GoToCharacterInfo takes the 1 off again.
        engine::SceneObject* cell = FindUnder(copy, "Card_" + std::to_string(i + 1));
        page.teamMember[i].SetReference(cell);
        // Without its object the cell keeps empty references, and the drawing code tests each of
        // them before use.
        if (!cell) continue;
        G_EventLongClick::Get(*cell)->onLongClick = [self](engine::SceneObject* o) {
            if (UI_ExploreSetting* s = self.get()) s->GoToCharacterInfo(o);
        };
        // A swipe that starts on a card moves the pages as one on the drag box does.
        engine::EventListener& events = engine::EventListener::get(*cell);
        events.onDrag = [self](engine::SceneObject* o, engine::Vec2 d) {
            if (UI_ExploreSetting* s = self.get()) s->OnDragTeam(o, d);
        };
        events.onDragEnd = [self](engine::SceneObject*) {
            if (UI_ExploreSetting* s = self.get()) s->DragTeamEnd();
        };
    }
    page.teamLeader = FindUnder(copy, "Leader");
    page.teamFriend = FindUnder(copy, "Friend");
    page.leaderL = FindUnder<engine::Label>(page.teamLeader.get(), "L1");
    page.friendL = FindUnder<engine::Label>(page.teamFriend.get(), "L1");
    // Pages stand side by side in team order: team 0 at x 0, team 1 at 610, team 2 at 1220. A page
    // that wraps leaves this place for a while and ArrivalTargetPos brings it back.
    copy->transform().setLocalPosition(
        {static_cast<float>(teamNum * UI_ExploreSetting_cpp::TEAM_OBJ_SPACING), 0.0f, 0.0f});
    copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    ++mPages.mCreateMemberCount;
}

void UI_ExploreSetting::InitTeamPos() {
    TTeam* page = Page(mNowTeamNumber);
    // The list moves opposite to the page: for a page at 1220 the list goes to -1220, and the two
    // cancel out so that the page stands in view.
    if (page) UI_ExploreSetting_cpp::SetX(mPages.mTeamList.get(), -UI_ExploreSetting_cpp::X(page->teamObj.get()));
}

void UI_ExploreSetting::SetCell(TMember& cell, std::uint16_t cardId) {
    if (engine::Sprite* s = cell.classS.get()) {
        s->setSpriteName(GFunction::GetCharacterProfessionPic(cardId));
        s->object().setActive(true);
    }
    if (engine::Sprite* s = cell.rareS.get()) {
        s->setSpriteName(GFunction::GetCharacterRarityPic(cardId));
        s->object().setActive(true);
    }
    GTextureSys::SetCharHeadTexEX(cell.cardT.get(), cardId);
}

// Fills a built page from the saved team in a fixed order: blank the cells, draw the members,
// place the marks, draw the friend, then judge the range. It also overwrites mLeader and mFriend,
// even for a neighbour page that is not current yet; UpdateLeaderAndFriend puts that right at the
// end of the move.
void UI_ExploreSetting::PreSetTeamData(std::int32_t teamNum) {
    TTeam* page = Page(teamNum);
    const TBattleTeam* saved = SavedTeam(teamNum);
    if (!page || !saved) return;
    for (TMember& cell : page->teamMember) {
        if (engine::TextureWidget* t = cell.cardT.get()) {
            t->mainTexture = {};
            t->wantedName.clear();
        }
        if (engine::Sprite* s = cell.classS.get()) {
            s->setSpriteName({});
            s->object().setActive(false);
        }
        if (engine::Sprite* s = cell.rareS.get()) s->setSpriteName(UI_ExploreSetting_cpp::DEFAULT_RARE_STR);
    }
    mPages.mLeader = saved->leaderIdx;
    mFriendCard.mFriend = saved->friendIdx;
    for (std::size_t slot = 0; slot < UI_ExploreSetting_cpp::kCells; ++slot) {
        // The friend slot holds no card of the player's own, so it is skipped here and drawn after
        // the loop.
        if (static_cast<std::int32_t>(slot) == mFriendCard.mFriend) continue;
        TMember& cell = page->teamMember[slot];
        const std::int32_t idx = saved->charIdx[slot];
        // An index below 1 is an empty slot: head picture 0, no class icon and the empty rarity
        // frame.
        if (idx < 1) {
            GTextureSys::SetCharHeadTexEX(cell.cardT.get(), 0);
            if (engine::Sprite* s = cell.classS.get()) {
                s->setSpriteName({});
                s->object().setActive(false);
            }
            if (engine::Sprite* s = cell.rareS.get()) s->setSpriteName(UI_ExploreSetting_cpp::DEFAULT_RARE_STR);
            continue;
        }
        SetCell(cell, GFunction::FindCharacterByIndex(idx).CardID);
    }
    // Relies on mLeader and mFriend having been taken from the same saved team above.
    SetLeaderFriendLabelPos(teamNum);
    // A friend slot the server gave outside the team has no cell: nothing is shown for it.
    if (mFriendCard.mFriend >= 0 && static_cast<std::size_t>(mFriendCard.mFriend) < UI_ExploreSetting_cpp::kCells) {
        TMember& friendCell = page->teamMember[static_cast<std::size_t>(mFriendCard.mFriend)];
        if (UI_ExploreSetting_cpp::FriendIsPlaceholder(mSettingType)) {
            if (engine::TextureWidget* t = friendCell.cardT.get())
                FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(t, UI_ExploreSetting_cpp::FRIEND_ICON_ID));
            if (engine::Sprite* s = friendCell.classS.get()) {
                s->setSpriteName({});
                s->object().setActive(false);
            }
            if (engine::Sprite* s = friendCell.rareS.get()) {
                s->setSpriteName(UI_ExploreSetting_cpp::DEFAULT_RARE_STR);
                s->object().setActive(true);
            }
            friendCell.SetMask(true, true);
        } else {
            SetCell(friendCell, mFriendCard.mFriendCardId);
        }
    }
    // The room view judges no range, so its cells stay in range as SetReference left them.
    if (mSettingType == ESettingType::CONNECT_BATTLE_VIEW) return;
    // This loop also covers the friend slot, using its charIdx. The friend's own result is written
    // over it just below, so the two steps must keep this order.
    for (std::size_t slot = 0; slot < UI_ExploreSetting_cpp::kCells; ++slot)
        page->teamMember[slot].SetRange(isInRange(saved->charIdx[slot], static_cast<std::int16_t>(slot), teamNum));
    const bool friendReaches = ChkFriendRange(teamNum);
    if (mFriendCard.mFriend >= 0 && static_cast<std::size_t>(mFriendCard.mFriend) < UI_ExploreSetting_cpp::kCells)
        page->teamMember[static_cast<std::size_t>(mFriendCard.mFriend)].SetRange(friendReaches);
    // Kept per team, because ChkRangeEnough asks about the current team, which may not be the one
    // filled last.
    if (teamNum >= 0 && teamNum < MAX_TEAM)
        mFriendCard.mIsFriendRangeEnough[static_cast<std::size_t>(teamNum)] = friendReaches;
}

void UI_ExploreSetting::SetLeaderFriendLabelPos(std::int32_t teamNum) {
    TTeam* page = Page(teamNum);
    if (!page) return;
    const auto place = [this, page](engine::SceneObject* mark, std::int32_t slot, const char* what) {
        if (!mark) return;
        const bool inTeam = slot >= 0 && static_cast<std::size_t>(slot) < UI_ExploreSetting_cpp::kCells;
        // A slot outside 0 to 9, such as -1, hides the mark and leaves a warning in the log; a
        // valid slot shows it again.
        mark->setActive(inTeam);
        if (!inTeam) {
            engine::logf(engine::LogLevel::Warning, typeName(), "{} slot {} is no team slot", what, slot);
            return;
        }
        FixLeaderFriendLabelPos(mark, page->teamMember[static_cast<std::size_t>(slot)]);
    };
    place(page->teamFriend.get(), mFriendCard.mFriend, "friend");
    place(page->teamLeader.get(), mPages.mLeader, "leader");
}

void UI_ExploreSetting::FixLeaderFriendLabelPos(engine::SceneObject* mark, const TMember& cell) {
    const engine::SceneObject* cellObj = cell.cardObj.get();
    if (!mark || !cellObj) return;
    engine::Vec3 pos = cellObj->transform().localPosition();
    // Lowers the mark from the cell's centre by half the frame's height: with the cell at y 100
    // and a frame 80 high it ends up at 60. Without a frame it stays on the cell's own position.
    if (const engine::Sprite* frame = cell.rareS.get()) pos.y -= 0.5f * static_cast<float>(frame->height());
    mark->transform().setLocalPosition(pos);
}

void UI_ExploreSetting::UpdateLeaderAndFriend() {
    const TBattleTeam* saved = SavedTeam(mNowTeamNumber);
    // Preparing a neighbour page leaves that team's leader and friend in the fields. If the drag
    // then falls back, they differ from the current team's, and the lines below restore them and
    // set the marks again. When nothing differs there is nothing to do.
    if (!saved || (saved->leaderIdx == mPages.mLeader && saved->friendIdx == mFriendCard.mFriend)) return;
    mPages.mLeader = saved->leaderIdx;
    mFriendCard.mFriend = saved->friendIdx;
    SetLeaderFriendLabelPos(mNowTeamNumber);
}

void UI_ExploreSetting::RefreshFrontLabels() {
    SetTeamNumLebal();
    ChkMainBtnState();
    SetFightPoint();
}

void UI_ExploreSetting::ChkMainBtnState() {
    TTeam* page = Page(mNowTeamNumber);
    engine::Label* label = page ? page->leaderL.get() : nullptr;
    if (!label) return;
    const bool isMain = mNowTeamNumber == GData::mRoleData.BattleMainTeam;
    label->setEffectColor(isMain ? UI_ExploreSetting_cpp::MAIN_EFFECT_COLOR : UI_ExploreSetting_cpp::ORI_EFFECT_COLOR);
    // Built from the kept bare text each time and not from the label, so the colour prefix does
    // not pile up when pages are turned.
    label->setText((isMain ? UI_ExploreSetting_cpp::MAIN_LEADER_COLOR_STR : UI_ExploreSetting_cpp::ORI_COLOR_STR) +
                   mPages.mLeaderStr);
}

void UI_ExploreSetting::SetTeamNumLebal() {
    if (engine::Label* label = mPages.mTeamNumLabel.get())
        label->setText(GFunction::GetCommStr(BattleTexts::BattleTeamBase + mNowTeamNumber));
}

void UI_ExploreSetting::SetFightPoint() {
    if (engine::Label* label = mPages.mFightPointLabel.get())
        label->setText(engine::text::format(u"{0}", GFunction::GetTeamTotalBattleValue(mNowTeamNumber)));
}

bool UI_ExploreSetting::ChkRangeEnough() const {
    // A team without a page entry counts as in range, so it does not hold anything up.
    if (mNowTeamNumber < 0 || static_cast<std::size_t>(mNowTeamNumber) >= mPages.mTeam.size()) return true;
    const TTeam& page = mPages.mTeam[static_cast<std::size_t>(mNowTeamNumber)];
    for (const TMember& cell : page.teamMember)
        if (!cell.isEnoughRange) return false;
    // The friend's stored result has the last word once the cells have passed. The first test
    // keeps the number inside the array.
    return mNowTeamNumber >= MAX_TEAM || mFriendCard.mIsFriendRangeEnough[static_cast<std::size_t>(mNowTeamNumber)];
}

// Hides the out-of-range bars of the player's own cards on the current page. It leaves
// isEnoughRange as it is, so ChkRangeEnough still counts those cells; the friend's bar and empty
// slots are not touched.
void UI_ExploreSetting::ChkMemberState() {
    TTeam* page = Page(mNowTeamNumber);
    const TBattleTeam* saved = SavedTeam(mNowTeamNumber);
    if (!page || !saved) return;
    for (std::size_t slot = 0; slot < UI_ExploreSetting_cpp::kCells; ++slot)
        if (static_cast<std::int32_t>(slot) != mFriendCard.mFriend && saved->charIdx[slot] > 0)
            kit::SetShown(page->teamMember[slot].StateBar.get(), false);
}

// ---- page moves ----

engine::SceneObject* UI_ExploreSetting::PreparePage(std::int32_t teamNum) {
    // Builds and fills a page on the first move towards it. One that exists is returned as it
    // stands, without being read again from the saved team. The result is null if the template or
    // the list is missing.
    if (!Page(teamNum)) {
        SetTeamObj(teamNum);
        PreSetTeamData(teamNum);
    }
    TTeam* page = Page(teamNum);
    return page ? page->teamObj.get() : nullptr;
}

void UI_ExploreSetting::SwitchTeam(engine::SceneObject* button) {
    if (mPages.mIsTeamMoving || !button) return;
    // Blocks further arrows and drags until ArrivalTargetPos clears it. Every path from here has
    // to end there, or paging stays locked.
    mPages.mIsTeamMoving = true;
    const bool left = button->name() == "L";
    const std::int32_t target = CheckTeamNumber(mNowTeamNumber + (left ? -1 : 1));
    engine::SceneObject* page = PreparePage(target);
    float x = UI_ExploreSetting_cpp::X(page);
    // On a wrap the target's own place is at the far end of the list, so it is set down next to
    // the current page: going left from team 0, the last team moves to -610. If team 0 is reached
    // from team 1 the sum is 610 - 610, its normal place, so nothing changes.
    if (target == 0 || target == MAX_TEAM - 1) {
        x = static_cast<float>(
            mNowTeamNumber * UI_ExploreSetting_cpp::TEAM_OBJ_SPACING +
            (left ? -UI_ExploreSetting_cpp::TEAM_OBJ_SPACING : UI_ExploreSetting_cpp::TEAM_OBJ_SPACING));
        UI_ExploreSetting_cpp::SetX(page, x);
    }
    // True only for a real wrap, when the page was set down away from its own place and has to go
    // home on arrival.
    const bool reset = left ? target == MAX_TEAM - 1 : target == 0;
    MoveListTo(-x, 0.5f, engine::tween::Ease::InOutQuart, button->name(), reset);
}

void UI_ExploreSetting::OnDragTeam(engine::SceneObject*, engine::Vec2 dragVec) {
    if (mPages.mIsTeamMoving) return;
    // A purely vertical drag prepares no page.
    if (dragVec.x != 0.0f) {
        // Dragging to the right uncovers the page on the left, the previous team.
        const bool previous = dragVec.x > 0.0f;
        const std::int32_t target = CheckTeamNumber(mNowTeamNumber + (previous ? -1 : 1));
        engine::SceneObject* page = PreparePage(target);
        const float wrapX = static_cast<float>(
            mNowTeamNumber * UI_ExploreSetting_cpp::TEAM_OBJ_SPACING +
            (previous ? -UI_ExploreSetting_cpp::TEAM_OBJ_SPACING : UI_ExploreSetting_cpp::TEAM_OBJ_SPACING));
        // The test avoids writing the same position again on every drag event.
        if ((target == 0 || target == MAX_TEAM - 1) && UI_ExploreSetting_cpp::X(page) != wrapX)
            UI_ExploreSetting_cpp::SetX(page, wrapX);
    }
    // The full distance is summed for the page-turn test in DragTeamEnd, while the list follows
    // the finger at half of it.
    mPages.mDragMoveCount += dragVec.x;
    if (engine::SceneObject* list = mPages.mTeamList.get())
        UI_ExploreSetting_cpp::SetX(list, UI_ExploreSetting_cpp::X(list) + dragVec.x * 0.5f);
}

void UI_ExploreSetting::DragTeamEnd() {
    if (mPages.mIsTeamMoving) return;
    mPages.mIsTeamMoving = true;
    // Stays the target if the drag was too short. The button name is then empty, the list slides
    // back to the current page, and ArrivalTargetPos leaves the team number alone.
    std::int32_t target = mNowTeamNumber;
    std::string button;
    if (mPages.mDragMoveCount > UI_ExploreSetting_cpp::DRAG_TEAM_MOVECOUNT) {
        target = CheckTeamNumber(mNowTeamNumber - 1);
        button = "L";
    } else if (mPages.mDragMoveCount < -UI_ExploreSetting_cpp::DRAG_TEAM_MOVECOUNT) {
        target = CheckTeamNumber(mNowTeamNumber + 1);
        button = "R";
    }
    engine::SceneObject* page = PreparePage(target);
    float x = UI_ExploreSetting_cpp::X(page);
    // A wrapped page lies one spacing beyond the current one, not at its own place: from team 0 to
    // the last team x is -610, so the list slides to 610.
    if (button == "L" && target == MAX_TEAM - 1)
        x = static_cast<float>(mNowTeamNumber * UI_ExploreSetting_cpp::TEAM_OBJ_SPACING -
                               UI_ExploreSetting_cpp::TEAM_OBJ_SPACING);
    else if (button == "R" && target == 0)
        x = static_cast<float>(mNowTeamNumber * UI_ExploreSetting_cpp::TEAM_OBJ_SPACING +
                               UI_ExploreSetting_cpp::TEAM_OBJ_SPACING);
    // Also true for an end page reached without a wrap. The reset then writes the positions both
    // already have, and with an empty button name it is not looked at.
    const bool reset = target == 0 || target == MAX_TEAM - 1;
    MoveListTo(-x, 0.4f, engine::tween::Ease::OutQuart, button, reset);
}

void UI_ExploreSetting::MoveListTo(float x, float secs, engine::tween::Ease ease, std::string button, bool reset) {
    engine::SceneObject* list = mPages.mTeamList.get();
    // With no list to slide, the arrival runs at once; otherwise mIsTeamMoving would stay set and
    // block paging.
    if (!list) {
        ArrivalTargetPos(button, reset);
        return;
    }
    engine::Vec3 end = list->transform().localPosition();
    end.x = x;
    engine::Ref<UI_ExploreSetting> self(this);
    mPages.mMoveTween =
        TweenUtil::LocalMove(list->transform(), end, secs, ease, [self, button = std::move(button), reset] {
            if (UI_ExploreSetting* s = self.get()) s->ArrivalTargetPos(button, reset);
        });
}

void UI_ExploreSetting::ArrivalTargetPos(const std::string& button, bool resetPos) {
    if (button == "L" || button == "R") {
        // The number changes only here, so positions worked out during a move still start from the
        // page being left.
        mNowTeamNumber = CheckTeamNumber(mNowTeamNumber + (button == "L" ? -1 : 1));
        RefreshFrontLabels();
        // After a wrap, page and list jump home together. Going left from team 0 they stand at
        // -610 and 610; afterwards the page is at its own x and the list at minus that. The sum is
        // 0 both times, so the jump is not seen.
        if (resetPos) {
            if (TTeam* page = Page(mNowTeamNumber)) {
                const float x = static_cast<float>(mNowTeamNumber * UI_ExploreSetting_cpp::TEAM_OBJ_SPACING);
                UI_ExploreSetting_cpp::SetX(page->teamObj.get(), x);
                UI_ExploreSetting_cpp::SetX(mPages.mTeamList.get(), -x);
            }
        }
    }
    // Runs for a drag that fell back as well, since preparing the neighbour may have changed the
    // leader and friend fields.
    UpdateLeaderAndFriend();
    // Cleared last, once number, labels and positions agree, so the next move starts from a
    // settled state with a drag sum of zero.
    mPages.mIsTeamMoving = false;
    mPages.mDragMoveCount = 0.0f;
}

// ---- the repeat button ----

void UI_ExploreSetting::UpdateStageRoundBtn() {
    // Reads the stored setting again before drawing, as SetStageRoundBtn itself works from the
    // copy held in mStart.
    mStart.mStageRoundSetting = GPlayerPrefs::StageRoundSetting();
    SetStageRoundBtn();
}

void UI_ExploreSetting::SetStageRoundBtn() {
    const bool canRound = GStageRound::IsCanStageRound(mStart.mStageId);
    // A stored repeat mode counts as on only if this stage can be repeated, so the button reads
    // off elsewhere without the setting being changed.
    const bool on = canRound && mStart.mStageRoundSetting.isOpenRoundMode;
    mStart.mAutoLoopBtn.IsShowBtn(GFunction::GetStageData(mStart.mStageId).clearTimes == 0);
    // Passing true keeps the button touchable when repeat is not possible, so OpenStageRound can
    // say why. The call has to precede SetLabelColor, which reads the state set here.
    mStart.mAutoLoopBtn.SetBtnState(canRound, true);
    mStart.mAutoLoopBtn.SetBtnBack(on ? UI_ExploreSetting_cpp::BTN_BG_OPEN_STR
                                      : UI_ExploreSetting_cpp::BTN_BG_CLOSE_STR);
    mStart.mAutoLoopBtn.SetBtnLabel(GFunction::GetCommStr(StageTexts::Repeat) +
                                    GFunction::GetCommStr(on ? StageTexts::RepeatOn : StageTexts::RepeatOff));
    mStart.mAutoLoopBtn.SetLabelColor(
        on ? UI_ExploreSetting_cpp::BTN_LABEL_OPEN_COLOR_1 : UI_ExploreSetting_cpp::BTN_LABEL_OPEN_COLOR,
        UI_ExploreSetting_cpp::BTN_LABEL_OPEN_COLOR);
}

void UI_ExploreSetting::OpenStageRound() {
    // The button is off but was touched: the message depends on whether the stage limits repeats
    // or first has to be cleared.
    if (!mStart.mAutoLoopBtn.mBtnState) {
        const std::int32_t text =
            GStageRound::IsLimitStageRound(mStart.mStageId) ? StageTexts::LimitRound : StageTexts::RepeatNeedsClear;
        UI_MsgBox::ShowOk(text);
        return;
    }
    // With both products in hand the panel opens directly. Lacking either one, the call goes
    // through CheckAskProduct, which is handed the opening of the same panel as its callback.
    if (GFunction::HasStoreSave(EProductType::APRecover) && GFunction::HasStoreSave(EProductType::BattleReborn)) {
        UI_AutoLoop::OpenSettingUI();
        return;
    }
    GFunction::CheckAskProduct(EProductType::All, [] { UI_AutoLoop::OpenSettingUI(); });
}

// ---- other buttons ----

void UI_ExploreSetting::SetAI() { UI_BattleAuto::OpenForPve(151, nullptr); }

void UI_ExploreSetting::OpenItem() { UI_ItemSetting::Inst()->Show(true); }

void UI_ExploreSetting::StageInfo() { UI_StageLimit::OpenStageAllLimit(mStart.mStageId); }

void UI_ExploreSetting::OpenBattleSetting() {
    UI_BattleSetting::ClearStaticData();
    // Remembered so that SetTeam returns to this page instead of the saved default team.
    mSaveTeamNum = mNowTeamNumber;
    const bool refuge = UI_ExploreSetting_cpp::IsRefugeType(mSettingType);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BATTLE_SETTING,
        [refuge] {
            // The type is captured as a plain bool, so the opener does not depend on this screen
            // still being there when it runs.
            if (refuge)
                UI_BattleSetting::OpenRefugeBattleSetting();
            else
                UI_BattleSetting::OpenBattleSetting();
        },
        [] { UI_BattleSetting::CloseBattleSetting(); }, u"", true, 1, true, true);
}

void UI_ExploreSetting::GoToCharacterInfo(engine::SceneObject* cell) {
    if (!cell) return;
    const std::string& name = cell->name();
    const std::size_t cut = name.find('_');
    // Takes the slot from the cell's name: Card_7 gives 7 and so slot 6. A name without an
    // underscore gives 0, which the range test below turns away.
    const std::int32_t n = cut == std::string::npos ? 0 : StringUtil::ToInt(name.substr(cut + 1));
    const TBattleTeam* saved = SavedTeam(mNowTeamNumber);
    if (n < 1 || n > static_cast<std::int32_t>(UI_ExploreSetting_cpp::kCells) || !saved) return;
    const std::int32_t slot = n - 1;
    mSaveTeamNum = mNowTeamNumber;
    const bool isView = mSettingType == ESettingType::CONNECT_BATTLE_VIEW;
    // On another player's team the friend's card is the one cell that opens, and its data is asked
    // from the server; the saved teams here belong to the player.
    if (isView && !mIsSelf) {
        UI_CharacterInfomationMini::Inst()->ResetPageState();
        if (slot == mFriendCard.mFriend) SendServerFriendCard();
        return;
    }
    if (saved->charIdx[static_cast<std::size_t>(slot)] == -1) return;
    if (slot == mFriendCard.mFriend) {
        if (mStart.mNpcIdx >= 0) {
            std::uint16_t charID = 0;
            std::uint8_t level = 0;
            std::uint16_t ai = 0;
            GFunction::GetStagePartner(mStart.mStageId, charID, level, ai);
            // The partner comes from the stage itself, so there is no friend's card to ask the
            // server for and the long press does nothing.
            if (charID != 0) return;
        }
        SendServerFriendCard();
        return;
    }
    const TCharacterData card = GFunction::FindCharacterByIndex(saved->charIdx[static_cast<std::size_t>(slot)]);
    // The room view uses the small panel with this one card instead of leaving for the full
    // character page.
    if (isView) {
        UI_CharacterInfomationMini* mini = UI_CharacterInfomationMini::Inst();
        mini->ResetPageState();
        mini->SetData(card, nullptr);
        mini->Show(true);
        return;
    }
    std::vector<TCharacterData> cards;
    std::int32_t selected = 0;
    for (std::size_t s = 0; s < UI_ExploreSetting_cpp::kCells; ++s) {
        const std::int32_t idx = saved->charIdx[s];
        if (idx <= 0) continue;
        // Empty slots are left out of the list, so the position in it can be lower than the slot:
        // with slots 0, 1 and 3 filled, a press on slot 3 selects entry 2. It is taken before the
        // push, when the size equals the card's coming index.
        if (static_cast<std::int32_t>(s) == slot) selected = static_cast<std::int32_t>(cards.size());
        cards.push_back(GFunction::FindCharacterByIndex(idx));
    }
    UI_CharacterInfomation::ResetPageState();
    // The cards are handed over before the page is opened, so they are in place when its opener
    // shows it.
    UI_CharacterInfomation::SetData(std::move(cards), selected);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::CHARACTER_INFO, [] { UI_CharacterInfomation::Inst()->Show(true); },
        [] { UI_CharacterInfomation::CloseAndDestroy(); }, u"", true, 1, false, false);
}

// The names given as text to AddBtnEvent in OnLoadComplete have to match the entries here, so a
// renamed handler must be changed in both places.
ENGINE_METHODS(UI_ExploreSetting, SwitchTeam, SetAI, OpenStageRound, OpenBattleSetting, OpenItem, StageInfo, StartStage,
               QuickStage)
