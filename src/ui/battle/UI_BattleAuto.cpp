/*
 * Edits the auto-battle choices on a working copy held in the dialog's members. Open sets the
 * mode, depth and end action before Show, because OnShow reads the first two to load the choices
 * and place the panel. The click handlers change the copy and call Refresh to redraw it.
 * Confirming ends in CloseUI(true): at once for Pve and PvpAtk, but for PvpDef after a request
 * whose reply reaches RecieveClassAi through mClassTeamsFollow. SendClassTeams also queues the
 * teams it asked for, and TakeSentClassTeams hands them out when the reply is handled.
 */
#include "ui/battle/UI_BattleAuto.h"

#include "app/StringUtil.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "data/TRoleData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleSetting.h"
#include "ui/kit/WidgetSet.h"
#include "ui/system/UI_Help.h"

#include <memory>
#include <string>
#include <utility>

namespace UI_BattleAuto_cpp {

constexpr std::uint8_t kMain = 8;
constexpr std::uint8_t kSub = 7;

// A value outside the four enumerators gives null, and Refresh then leaves the button with the
// sprite it has.
const char* SpriteOf(EAiType type) {
    switch (type) {
        case EAiType::Attack: return "UI_067";
        case EAiType::Critical: return "UI_068";
        case EAiType::Defend: return "UI_069";
        case EAiType::FatalDef: return "UI_070";
    }
    return nullptr;
}

}  // namespace UI_BattleAuto_cpp

// ---- opening and closing ----

void UI_BattleAuto::Open(EOpenMode mode, std::int32_t depth, Action endAct) {
    UI_BattleAuto* dialog = Inst();
    dialog->mOpenMode = mode;
    dialog->mDepth = depth;
    dialog->mEndAction = std::move(endAct);
    dialog->Show(true);
}

void UI_BattleAuto::OpenForPve(std::int32_t depth, Action endAct) { Open(EOpenMode::Pve, depth, std::move(endAct)); }
void UI_BattleAuto::OpenForPvpAtk(std::int32_t depth, Action endAct) {
    Open(EOpenMode::PvpAtk, depth, std::move(endAct));
}
void UI_BattleAuto::OpenForPvpDef(std::int32_t depth, Action endAct) {
    Open(EOpenMode::PvpDef, depth, std::move(endAct));
}

void UI_BattleAuto::CloseUI(bool isSet) {
    // The choices are stored before the end action runs, so an action that reads the settings
    // finds the new ones.
    if (isSet) KeepChoices();
    // The action is moved out of the member before it is called. If it leads back into CloseUI,
    // mEndAction is already empty and the action does not run a second time.
    if (Action end = std::exchange(mEndAction, nullptr)) end();
    CloseAndDestroy();
}

// CloseUI(true) copies the confirmed defence choices into GData::mPvpData, so the next opening in
// PvpDef mode starts from them.
void UI_BattleAuto::RecieveClassAi() { CloseUI(true); }

bool UI_BattleAuto::InCoopBattle() {
    return UI_Battle::ExistAndVisible() && (BattleSys::mBattleMode == 5 || BattleSys::mBattleMode == 6);
}

void UI_BattleAuto::LoadChoices() {
    switch (mOpenMode) {
        case EOpenMode::Pve:
            for (std::size_t i = 0; i < mAiTypeAry.size(); ++i)
                mAiTypeAry[i] = GPlayerPrefs::GetPveAiType(static_cast<std::uint8_t>(i));
            mAiRush = GPlayerPrefs::IsPveRush();
            break;
        case EOpenMode::PvpAtk:
            for (std::size_t i = 0; i < mAiTypeAry.size(); ++i)
                mAiTypeAry[i] = GPlayerPrefs::GetPvpAiType(static_cast<std::uint8_t>(i));
            mAiRush = GPlayerPrefs::IsPvpRush();
            break;
        case EOpenMode::PvpDef:
            mAiTypeAry = GData::mPvpData.defAiType;
            mAiRush = GData::mPvpData.defIsRush;
            break;
    }
    // These three switches have one local store shared by the three modes, unlike the types and
    // rush above.
    mAiOn = GPlayerPrefs::IsAiOn();
    mAiFatal = GPlayerPrefs::IsAiFatal();
    mAiTwice = GPlayerPrefs::IsAiTwice();
}

// Mirrors LoadChoices: a choice added to one needs its line in the other, or it is lost between
// two openings.
void UI_BattleAuto::KeepChoices() const {
    switch (mOpenMode) {
        case EOpenMode::PvpDef:
            GData::mPvpData.defAiType = mAiTypeAry;
            GData::mPvpData.defIsRush = mAiRush;
            break;
        case EOpenMode::PvpAtk:
            for (std::size_t i = 0; i < mAiTypeAry.size(); ++i)
                GPlayerPrefs::SetPvpAiType(static_cast<std::uint8_t>(i), mAiTypeAry[i]);
            // The overload with an argument stores the value; the one without, used in
            // LoadChoices, reads it.
            GPlayerPrefs::IsPvpRush(mAiRush);
            break;
        case EOpenMode::Pve:
            for (std::size_t i = 0; i < mAiTypeAry.size(); ++i)
                GPlayerPrefs::SetPveAiType(static_cast<std::uint8_t>(i), mAiTypeAry[i]);
            GPlayerPrefs::IsPveRush(mAiRush);
            break;
    }
    GPlayerPrefs::IsAiOn(mAiOn);
    GPlayerPrefs::IsAiFatal(mAiFatal);
    GPlayerPrefs::IsAiTwice(mAiTwice);
}

// ---- the class-team request ----

void UI_BattleAuto::SendClassAi() {
    SendClassTeams({static_cast<std::uint8_t>(UI_BattleSetting::mstaticChallengeNumber),
                    static_cast<std::uint8_t>(UI_BattleSetting::mstaticDefendNumber)},
                   mAiTypeAry, mAiRush, true);
}

void UI_BattleAuto::SendClassTeams(TClassTeams teams, const AiTypes& aiTypes, bool rush, bool waitReply) {
    auto request = std::make_shared<PacketData>();
    // Teams are counted from 0 here and from 1 in the request: teams {0, 2} are pushed as 1 and 3.
    request->Push(static_cast<std::uint8_t>(teams.atkTeam + 1));
    request->Push(static_cast<std::uint8_t>(teams.defTeam + 1));
    for (const EAiType type : aiTypes) request->Push(static_cast<std::uint8_t>(type));
    request->Push(static_cast<std::uint8_t>(rush ? 1 : 0));
    request->SendMsg(UI_BattleAuto_cpp::kMain, UI_BattleAuto_cpp::kSub, false);
    // The static's initializer registers the hook on the first request and is skipped on later
    // ones. The hook empties the queue at an engine reset, so teams asked for before it are not
    // matched with a reply after it.
    static const bool hooked = (engine::addResetHook([] { TClassTeamsSent::mPending.clear(); }), true);
    (void)hooked;
    // One entry is queued per request, in sending order, even when the caller does not wait.
    // Without it the replies would pair with the wrong teams.
    TClassTeamsSent::mPending.push_back(teams);
    if (!waitReply) return;
    if (QEVSocket* game = GData::mQEVSocket.get())
        game->StartWaitServer(UI_BattleAuto_cpp::kMain, UI_BattleAuto_cpp::kSub, request, nullptr);
}

std::optional<UI_BattleAuto::TClassTeams> UI_BattleAuto::TakeSentClassTeams() { return TClassTeamsSent::Take(); }

// ---- the layout ----

void UI_BattleAuto::OnLoadComplete() {
    // The layout counts its buttons from 1, the arrays from 0. Button B3 is renamed to "2", and
    // ClickedTeamBtn reads that number back to find the choice.
    for (std::size_t i = 0; i < mTeamBtnAry.size(); ++i) {
        engine::SceneObject* btn = FindInLayout("Member/B" + std::to_string(i + 1));
        if (!btn) continue;
        btn->setName(std::to_string(i));
        mTeamBtnAry[i] = btn->getComponent<engine::Sprite>();
        AddBtnEvent(btn, "ClickedTeamBtn", 0);
    }
    if (engine::SceneObject* root = LayoutRoot()) mPanel = root->getComponentInChildren<engine::Panel>(true);
    AddBtnEvent(FindInLayout("B_Help"), "ClickedHelp", 0);
    engine::SceneObject* rush = FindInLayout("B_Choice");
    AddBtnEvent(rush, "ClickedRush", 0);
    mRushOnObj = FindInLayout("B_Choice/S1");
    mAiOnBtn = FindInLayout("B_C2");
    mAiOnObj = FindInLayout("B_C2/S1");
    mAiFatalBtn = FindInLayout("B_C3");
    mAiFatalObj = FindInLayout("B_C3/S1");
    mAiTwiceBtn = FindInLayout("B_C4");
    mAiTwiceObj = FindInLayout("B_C4/S1");
    AddBtnEvent(mAiOnBtn.get(), "ClickedAiOn", 0);
    AddBtnEvent(mAiFatalBtn.get(), "ClickedAiFatal", 0);
    AddBtnEvent(mAiTwiceBtn.get(), "ClickedAiTwice", 0);
    AddBtnEvent(FindInLayout("B_Ok"), "ClickedClose", 0);
    AddBtnEvent(FindInLayout("B_Cancel"), "ClickedCancel", 0);
}

void UI_BattleAuto::OnShow(bool isShow) {
    if (!isShow) return;
    LoadChoices();
    // This has to follow LoadChoices, which would bring the stored value back. If the dialog is
    // then confirmed, the cleared value is the one KeepChoices stores.
    if (InCoopBattle()) mAiTwice = false;
    Refresh();
    if (engine::Panel* panel = mPanel.get()) {
        panel->setDepth(mDepth);
        panel->setSortingOrder(mDepth);
    }
}

void UI_BattleAuto::onDestroy() {
    for (auto& btn : mTeamBtnAry) btn = nullptr;
    UISingleton<UI_BattleAuto>::onDestroy();
}

void UI_BattleAuto::Refresh() {
    for (std::size_t i = 0; i < mTeamBtnAry.size(); ++i) {
        engine::Sprite* sprite = mTeamBtnAry[i].get();
        const char* name = UI_BattleAuto_cpp::SpriteOf(mAiTypeAry[i]);
        if (sprite && name) sprite->setSpriteName(name);
    }
    kit::SetShown(mRushOnObj.get(), mAiRush);
    // The defence mode hides the three switches, which are local settings and no part of the
    // request.
    const bool switches = mOpenMode != EOpenMode::PvpDef;
    kit::SetShown(mAiOnBtn.get(), switches);
    kit::SetShown(mAiFatalBtn.get(), switches);
    kit::SetShown(mAiTwiceBtn.get(), switches);
    kit::SetShown(mAiOnObj.get(), mAiOn);
    kit::SetShown(mAiFatalObj.get(), mAiFatal);
    kit::SetShown(mAiTwiceObj.get(), mAiTwice);
}

// ---- buttons ----

EAiType UI_BattleAuto::NextAiType(EAiType type) {
    switch (type) {
        case EAiType::Attack: return EAiType::Critical;
        case EAiType::Critical: return EAiType::Defend;
        case EAiType::Defend: return EAiType::FatalDef;
        case EAiType::FatalDef: return EAiType::Attack;
    }
    return EAiType::Attack;
}

// Advances the type of the slot whose index OnLoadComplete wrote into the button's name. Four taps
// on one button bring back the type it started with; an index outside the array is ignored.
void UI_BattleAuto::ClickedTeamBtn(engine::SceneObject* obj) {
    if (!obj) return;
    const std::int32_t idx = StringUtil::ToInt(obj->name());
    if (idx < 0 || static_cast<std::size_t>(idx) >= mAiTypeAry.size()) return;
    EAiType& type = mAiTypeAry[static_cast<std::size_t>(idx)];
    type = NextAiType(type);
    Refresh();
}

void UI_BattleAuto::ClickedRush() {
    mAiRush = !mAiRush;
    Refresh();
}

void UI_BattleAuto::ClickedAiOn() {
    mAiOn = !mAiOn;
    Refresh();
}

void UI_BattleAuto::ClickedAiFatal() {
    mAiFatal = !mAiFatal;
    Refresh();
}

void UI_BattleAuto::ClickedAiTwice() {
    if (InCoopBattle()) {
        AudioSys::Inst()->PlaySound(SOUND_REFUSED);
        mAiTwice = false;
    } else {
        mAiTwice = !mAiTwice;
    }
    Refresh();
}

void UI_BattleAuto::ClickedHelp() { UI_Help::OpenHelp(UI_Help::EHelpType::BATTLE, UI_Help::EHelpShowData::BATTLEAI); }

void UI_BattleAuto::ClickedClose() {
    // The defence choices are the server's: the dialog closes when the server has stored them.
    if (mOpenMode == EOpenMode::PvpDef) {
        // Nothing is stored yet at this point: the choices stay in the open dialog until the reply
        // arrives.
        SendClassAi();
        return;
    }
    CloseUI(true);
}

// The edits live in the dialog's members until KeepChoices runs, so leaving that call out discards
// them.
void UI_BattleAuto::ClickedCancel() { CloseUI(false); }

// AddBtnEvent is given the handlers' names as text, so a new button handler has to be listed here
// under the same name.
ENGINE_METHODS(UI_BattleAuto, ClickedTeamBtn, ClickedRush, ClickedAiOn, ClickedAiFatal, ClickedAiTwice, ClickedHelp,
               ClickedClose, ClickedCancel)
