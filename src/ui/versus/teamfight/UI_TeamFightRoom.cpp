/*
 * Draws the co-op room from the member table and room data in GData, and turns its buttons into
 * requests to the server. Showing the page waits for the server behind a loading screen and then
 * redraws everything; later changes redraw one slot, the host marks or the banner alone. A slot's
 * widgets are set at once, while its leader model loads in a frame task that looks at the member
 * again before it builds anything. The click handlers read role, ready state and AP from GData at
 * the moment of the press, and a member's marks change only through the update methods.
 */
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include "app/BattleCalls.h"
#include "app/BattleConst.h"
#include "app/ScreenCalls.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "present/ModelAnimController.h"
#include "res/GTextureSys.h"
#include "res/MMS.h"
#include "res/TModelInfo.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/EnergyTexts.h"
#include "rules/texts/TeamFightTexts.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/system/UI_Help.h"
#include "ui/versus/teamfight/UI_TeamFightInfo.h"
#include "ui/versus/teamfight/UI_TeamFightInvite.h"
#include "ui/versus/teamfight/UI_TeamFightStage.h"

#include <memory>

namespace UI_TeamFightRoom_cpp {

// The main number of each request sent through Send; the sub number tells them apart: 7 looks at a
// member, 8 kicks, 10 sets ready, 12 starts.
constexpr std::uint8_t kMain = 120;

// Guards indices that come from replies and from SlotOf, whose -1 for "no slot" fails here.
bool InSlotRange(std::int32_t idx) { return idx >= 0 && idx < UI_TeamFightRoom::kSlots; }

// Does no range check: callers pass a loop index or one that passed InSlotRange. The reference is
// to the live table entry, so code that runs later must read it again or keep its own copy.
const TConnBattMemInfo& Member(int slot) { return GData::mConnMemAry[static_cast<std::size_t>(slot)]; }

const TConnBattMemInfo* Self() {
    // An empty slot has player ID 0, so zero is ruled out first; otherwise an own ID of 0 would
    // match the first empty slot.
    for (const TConnBattMemInfo& m : GData::mConnMemAry)
        if (m.playerID != 0 && m.playerID == GData::mPlayerLoginInfo.playerID) return &m;
    return nullptr;
}

void Send(std::uint8_t sub, const std::shared_ptr<PacketData>& request) {
    GFunction::SendLURAndWait(request, kMain, sub, false);
}

}  // namespace UI_TeamFightRoom_cpp

namespace UI_TeamFightRoom_ScreenCalls {

// A dropped co-op invitation refreshes the shown room's mark.
[[maybe_unused]] const bool kScreenCallsSet = (
    ScreenCalls::sRefreshCoopRoomInvites =
        [] {
            // Nothing is lost while the room is not shown, since ShowUI draws the mark again
            // through RefreshUI.
            if (UI_TeamFightRoom::ExistAndVisible()) UI_TeamFightRoom::Inst()->UpdateInvitedHint();
        },
    true);

}  // namespace UI_TeamFightRoom_ScreenCalls

bool UI_TeamFightRoom::ScreenCallsSet() { return UI_TeamFightRoom_ScreenCalls::kScreenCallsSet; }

using UI_TeamFightRoom_cpp::Member;

bool UI_TeamFightRoom::IsReady() {
    const TConnBattMemInfo* self = UI_TeamFightRoom_cpp::Self();
    return self && self->isReady;
}

bool UI_TeamFightRoom::IsHost() {
    const TConnBattMemInfo* self = UI_TeamFightRoom_cpp::Self();
    return self && self->isHost;
}

// Looked up on each call, so after a stage change the next press is measured against the new cost.
std::int32_t UI_TeamFightRoom::CostAp() { return GFunction::GetConnectBattleData(GData::mConnStageID).costAP; }

std::u16string UI_TeamFightRoom::MemberName(const TConnBattMemInfo& member) {
    const auto& colours = BattleConst::CONNECT_COLOR;
    // A colour kind outside the table gets no colour rather than a read past it.
    if (member.colorKind < 0 || static_cast<std::size_t>(member.colorKind) >= colours.size()) return member.playerName;
    return u"[c]" + engine::text::toUtf16(colours[static_cast<std::size_t>(member.colorKind)]) + member.playerName +
           u"[-]";
}

// Null for a slot outside 0 to 3, for an empty slot and while the model is still loading.
ModelAnimController* UI_TeamFightRoom::Model(int slot) const {
    return UI_TeamFightRoom_cpp::InSlotRange(slot) ? mSlots[static_cast<std::size_t>(slot)].mModel.get() : nullptr;
}

void UI_TeamFightRoom::OnLoadComplete() {
    mRoomIdLabel = FindInLayout<engine::Label>("RoomInfo/L_Num");
    mApLabel = FindInLayout<engine::Label>("ApInfo/L_Num");
    mLockIcon = FindInLayout("Banner/Lock");
    mRequireSprite = FindInLayout<engine::Sprite>("Banner/S1");
    mBannerPic = FindInLayout<engine::TextureWidget>("Banner/Banner");
    mSettingBtn = FindInLayout("Banner/Setting");
    mInviteBadge = FindInLayout("InviteHint/MsgObj");
    mInviteBtn = FindInLayout("B_Invite");
    mStartBtn = FindInLayout("B_Start");
    mReadyBtn = FindInLayout("B_Ready");
    for (int i = 0; i < kSlots; ++i) {
        TSlot& s = mSlots[static_cast<std::size_t>(i)];
        // Char0 to Char3 are the names SlotOf reads back. The handlers bound below are shared by
        // the four slots and learn their slot only from these names, so a renamed object would
        // make its buttons do nothing.
        s.mObj = FindInLayout("CharPanel/Char" + std::to_string(i));
        s.mUI = FindUnder(s.mObj.get(), "UI");
        s.mStatus = FindUnder(s.mUI.get(), "Status");
        // The model's parent lies beside UI, not under it: hiding a slot's widgets leaves the
        // model standing, which is why an empty slot also needs DestroyModel.
        s.mModelParent = FindUnder(s.mObj.get(), "Model");
        s.mModel = nullptr;
        BindClick(FindUnder(s.mUI.get(), "B_Change"), &UI_TeamFightRoom::ClickedTeamChange);
        BindClick(FindUnder(s.mUI.get(), "Touch"), &UI_TeamFightRoom::ClickedTeamView);
        BindClick(FindUnder(s.mUI.get(), "Delete"), &UI_TeamFightRoom::ClickedKick);
    }
    BindClick(FindInLayout("B_Help"), &UI_TeamFightRoom::ClickedHelp);
    BindClick(FindInLayout("InviteHint"), &UI_TeamFightRoom::ClickedInvited);
    BindClick(mSettingBtn.get(), &UI_TeamFightRoom::ClickedBanner);
    BindClick(mInviteBtn.get(), &UI_TeamFightRoom::ClickedInviteOther);
    BindClick(mStartBtn.get(), &UI_TeamFightRoom::ClickedStart);
    BindClick(mReadyBtn.get(), &UI_TeamFightRoom::ClickedReady);
    BindChat();
}

void UI_TeamFightRoom::OnShow(bool isShow) {
    if (isShow) FrameTaskManager::StartFrameTaskEx(ShowUI(), nullptr, this, 0.0f, false);
}

void UI_TeamFightRoom::onDestroy() {
    for (int i = 0; i < kSlots; ++i) DestroyModel(i);
    mChat.Release();
    UISingleton<UI_TeamFightRoom>::onDestroy();
}

FrameTask UI_TeamFightRoom::ShowUI() {
    QuickLoadingEff::LoadingStart(u"");
    // Hidden until RefreshUI has run, so that the members of an earlier visit do not show while
    // the server is awaited.
    if (engine::SceneObject* root = LayoutRoot()) root->setActive(false);
    GFunction::AskRoomFlag();
    co_yield nullptr;
    while (GFunction::IsWaitServer()) co_yield nullptr;
    RefreshUI();
    // Leaving the page by back or by a bar button leaves the room first.
    UI_MainBottom::Inst()->setClickMainButtonAction(true, [] { GFunction::SendLeaveRoom(); });
    if (engine::SceneObject* root = LayoutRoot()) root->setActive(true);
    // Shown first: a hidden list has no extent, and a long one could not open at its newest lines.
    SetChatPage(ChatPage(), true);
    QuickLoadingEff::LoadingEnd();
}

void UI_TeamFightRoom::RefreshUI() {
    LogAction("RefreshUI");
    SetBanner();
    // All models go first because LoadModel keeps a model whose card is unchanged; this way a full
    // refresh builds each one anew.
    for (int i = 0; i < kSlots; ++i) DestroyModel(i);
    for (int i = 0; i < kSlots; ++i) SetCharObj(i);
    SetHostButton();
    UpdateInvitedHint();
}

// Stage, password and requirement belong to no slot, so the models and member marks stay
// untouched.
void UI_TeamFightRoom::UpdateRoom() {
    LogAction("UpdateRoom");
    SetBanner();
}

void UI_TeamFightRoom::SetBanner() {
    const TConnectBattle battle = GFunction::GetConnectBattleData(GData::mConnStageID);
    if (engine::Label* l = mRoomIdLabel.get()) l->setText(engine::text::toString(GData::mConnRoomID));
    if (engine::Label* l = mApLabel.get()) l->setText(engine::text::toString(battle.costAP));
    if (engine::SceneObject* lock = mLockIcon.get()) lock->setActive(!GData::mConnRoomPw.empty());
    if (engine::Sprite* s = mRequireSprite.get())
        s->setSpriteName(UI_TeamFightInfo::RequireSpriteName(GData::mConnRequire));
    // The picture loads in a task of its own: the number, cost and lock change at once and the
    // banner follows.
    if (engine::TextureWidget* pic = mBannerPic.get())
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(pic, UI_TeamFightInfo::BannerName(battle.bannerID)),
                                           nullptr, this, 0.0f, false);
}

// Only sets what is visible; the handlers of these four buttons test the role again when pressed.
// A player found in no slot counts as a non-host and sees the ready button.
void UI_TeamFightRoom::SetHostButton() {
    const bool host = IsHost();
    if (engine::SceneObject* b = mInviteBtn.get()) b->setActive(host);
    if (engine::SceneObject* b = mStartBtn.get()) b->setActive(host);
    if (engine::SceneObject* b = mSettingBtn.get()) b->setActive(host);
    if (engine::SceneObject* b = mReadyBtn.get()) b->setActive(!host);
}

void UI_TeamFightRoom::UpdateInvitedHint() {
    if (engine::SceneObject* badge = mInviteBadge.get()) badge->setActive(!GData::mConnGetInviList.empty());
}

void UI_TeamFightRoom::UpdateCharObj(std::int32_t memberIdx) {
    // Noted before the range check, so LastUpdated also reports an index that was turned down,
    // such as 4.
    mLastUpdated = memberIdx;
    LogAction("UpdateCharObj");
    if (!UI_TeamFightRoom_cpp::InSlotRange(memberIdx)) {
        engine::logf(engine::LogLevel::Warning, "UI_TeamFightRoom", "no room slot {}", memberIdx);
        return;
    }
    SetCharObj(memberIdx);
}

// A new host changes more than two slots: each kick button depends on whether the own player is
// host, so every occupied slot is marked again. No model is reloaded, only its pose set.
void UI_TeamFightRoom::UpdateCharHost() {
    LogAction("UpdateCharHost");
    for (int i = 0; i < kSlots; ++i) {
        const TConnBattMemInfo& m = Member(i);
        if (m.playerID == 0) {
            if (engine::SceneObject* ui = mSlots[static_cast<std::size_t>(i)].mUI.get()) ui->setActive(false);
            continue;
        }
        SetCharObjHost(i, m);
    }
    SetHostButton();
}

// The flags shown are the ones passed in; the table is asked only whether the slot is occupied.
void UI_TeamFightRoom::UpdateCharReady(std::int32_t memberIdx, bool isHost, bool isReady) {
    LogAction("UpdateCharReady " + std::to_string(memberIdx) + (isHost ? " host" : "") +
              (isReady ? " ready" : " waiting"));
    if (!UI_TeamFightRoom_cpp::InSlotRange(memberIdx)) return;
    if (Member(memberIdx).playerID == 0) {
        if (engine::SceneObject* ui = mSlots[static_cast<std::size_t>(memberIdx)].mUI.get()) ui->setActive(false);
        return;
    }
    SetCharObjReady(memberIdx, isHost, isReady);
}

void UI_TeamFightRoom::SetCharObj(int slot) {
    const TConnBattMemInfo member = Member(slot);
    if (member.playerID == 0) {
        SetCharObjEmpty(slot);
        return;
    }
    TSlot& s = mSlots[static_cast<std::size_t>(slot)];
    engine::SceneObject* ui = s.mUI.get();
    if (!ui) return;
    if (auto* l = FindUnder<engine::Label>(ui, "L_Lv1"))
        l->setText(GFunction::GetCommStr(TeamFightTexts::HostLevel) + engine::text::toString(member.playerLv));
    if (auto* l = FindUnder<engine::Label>(ui, "L_Name1")) l->setText(MemberName(member));
    if (auto* change = FindUnder(ui, "B_Change")) change->setActive(GFunction::IsMe(member.playerID));
    // Poses a model that is already there; one that is still to be loaded gets its pose at the end
    // of LoadModel.
    SetCharObjHost(slot, member);
    ui->setActive(true);
    // Stops the slot's earlier load, so that a quick change of leader from card A to card B leaves
    // only B's task to fill the slot.
    if (s.mLoad) FrameTaskManager::StopCustomFrameTaskEx(s.mLoad);
    s.mLoad = FrameTaskManager::StartFrameTaskEx(LoadModel(slot, member.cardID), nullptr, this, 0.0f, false);
}

void UI_TeamFightRoom::SetCharObjHost(int slot, const TConnBattMemInfo& member) {
    engine::SceneObject* ui = mSlots[static_cast<std::size_t>(slot)].mUI.get();
    if (auto* master = FindUnder(ui, "Master")) master->setActive(member.isHost);
    // Kick is offered only to the host, and never on the host's own slot.
    if (auto* del = FindUnder(ui, "Delete")) del->setActive(!GFunction::IsMe(member.playerID) && IsHost());
    SetCharObjReady(slot, member.isHost, member.isReady);
}

// The host counts as ready in both mark and pose, whatever isReady says. Without a model only the
// mark changes.
void UI_TeamFightRoom::SetCharObjReady(int slot, bool isHost, bool isReady) {
    TSlot& s = mSlots[static_cast<std::size_t>(slot)];
    if (engine::SceneObject* status = s.mStatus.get()) status->setActive(isHost || isReady);
    if (ModelAnimController* model = s.mModel.get())
        model->Play(isHost || isReady ? ESkillAnimation::Ready : ESkillAnimation::Idle);
}

void UI_TeamFightRoom::SetCharObjEmpty(int slot) {
    if (engine::SceneObject* ui = mSlots[static_cast<std::size_t>(slot)].mUI.get()) ui->setActive(false);
    // A load still under way is not stopped here; it finds player ID 0 in the table when it
    // resumes and ends without building.
    DestroyModel(slot);
}

// May be called for a slot without a model. The card number is cleared together with the model, as
// the two describe one state.
void UI_TeamFightRoom::DestroyModel(int slot) {
    TSlot& s = mSlots[static_cast<std::size_t>(slot)];
    if (ModelAnimController* model = s.mModel.get()) engine::scene::destroy(&model->object());
    s.mModel = nullptr;
    s.mModelCardID = 0;
}

// Runs over several frames: keeps or drops the old model, preloads the card with its weapon, waits
// for the source, checks the member again and only then builds. What was true of the slot at the
// start may no longer hold after a yield.
FrameTask UI_TeamFightRoom::LoadModel(int slot, std::uint16_t cardID) {
    TSlot& s = mSlots[static_cast<std::size_t>(slot)];
    if (s.mModel) {
        // The same leader keeps its model, so redrawing a member whose card did not change causes
        // no reload.
        if (s.mModelCardID == cardID) co_return;
        DestroyModel(slot);
    }
    MMS* mms = MMS::Inst();
    // Card 0 has no model to load; an old model of another card has already been destroyed by now.
    if (!mms || cardID == 0) co_return;
    const std::uint16_t weapon = GFunction::GetBattleCharData(cardID).wpID;
    co_yield mms->LoadSimpleModel(cardID, weapon, nullptr, true, true, nullptr);
    TModelInfo info(cardID, weapon, s.mModelParent.get(), nullptr, nullptr);
    // Members leading with one card load its model at once: the preload that finds another slot's load under way
    // ends without waiting for it, and the model can only be built once that load has answered.
    for (const engine::Ref<MMS> loader(mms); loader && loader->IsSourceLoading(info.ModelName());) co_yield nullptr;
    // A late load checks the slot as it is now, so that it never shows a member who left or changed leader.
    if (!ExistAndVisible() || Member(slot).playerID == 0 || Member(slot).cardID != cardID) co_return;
    ModelAnimController* model = mms->InitNewInGameModel(info);
    if (!model) co_return;
    // Stored before SetCharObjReady below, which reaches the model only through the slot.
    s.mModel = model;
    s.mModelCardID = cardID;
    model->transform().setLocalPosition(MODEL_POS);
    model->transform().setLocalScale({MODEL_SCALE, MODEL_SCALE, MODEL_SCALE});
    model->SetFacing(true, false);
    // Reads the flags from the table now: a ready or host change that came during the load found
    // no model to pose.
    SetCharObjReady(slot, Member(slot).isHost, Member(slot).isReady);
}

// Climbs from the pressed widget through its parents to the slot object: Delete, then UI, then
// Char2 gives 2. Char4 and longer names such as Char12 do not match, and without a match the
// result is -1.
int UI_TeamFightRoom::SlotOf(const engine::SceneObject* child) {
    for (const engine::SceneObject* o = child; o; o = o->parent()) {
        const std::string& name = o->name();
        if (name.size() == 5 && name.starts_with("Char") && name[4] >= '0' && name[4] < '0' + kSlots)
            return name[4] - '0';
    }
    return -1;
}

void UI_TeamFightRoom::ClickedHelp(engine::SceneObject*) {
    // A member marked ready gets no answer from this button; the same test guards the received
    // invitations and the team change.
    if (IsReady()) return;
    UI_Help::OpenHelp(UI_Help::EHelpType::BATTLE, UI_Help::EHelpShowData::CONNECT_BATTLE);
}

void UI_TeamFightRoom::ClickedInvited(engine::SceneObject*) {
    if (IsReady()) return;
    if (GData::mConnGetInviList.empty()) {
        UI_MsgBox::ShowOk(TeamFightTexts::NoInvite);
        return;
    }
    UI_MainBottom::Inst()->openLvBPage(
        EPage::CONNECT_GET_INVITE, [] { UI_TeamFightInvite::Inst()->OpenForGetInvite(); },
        [] { UI_TeamFightInvite::CloseAndDestroy(); }, u"", true, false);
}

void UI_TeamFightRoom::ClickedBanner(engine::SceneObject*) {
    if (!IsHost()) return;
    UI_MainBottom::Inst()->openLvBPage(
        EPage::CONNECT_BATTLE_MODIFY, [] { UI_TeamFightStage::OpenForModify(); },
        [] { UI_TeamFightStage::CloseAndDestroy(); }, u"", true, false);
}

void UI_TeamFightRoom::ClickedInviteOther(engine::SceneObject*) {
    if (!IsHost()) return;
    UI_MainBottom::Inst()->openLvBPage(
        EPage::CONNECT_INVITE_OTHER, [] { UI_TeamFightInvite::Inst()->OpenForInviteFriend(); },
        [] { UI_TeamFightInvite::CloseAndDestroy(); }, u"", true, false);
}

bool UI_TeamFightRoom::ApCovers() const {
    const std::int32_t cost = CostAp();
    // The maximum is tested first, so the page for adding AP is offered only where the maximum
    // reaches the cost. With a cost of 20, a maximum of 15 gives the message, a maximum of 50 with
    // 12 left opens the page, and exactly 20 left is enough.
    if (static_cast<std::int32_t>(GData::mRoleData.maxAct) < cost) {
        UI_MsgBox::ShowOk(EnergyTexts::ApShort);
        return false;
    }
    if (static_cast<std::int32_t>(GData::mRoleData.nowAct) < cost) {
        UI_ApAdd::openApAdd(nullptr, nullptr);
        return false;
    }
    return true;
}

void UI_TeamFightRoom::ClickedStart(engine::SceneObject*) {
    if (!IsHost()) return;
    if (!GFunction::IsConnMemAllReady()) {
        UI_MsgBox::ShowOk(TeamFightTexts::NotAllReady);
        return;
    }
    if (!ApCovers() || GFunction::IsWaitServer()) return;
    auto request = std::make_shared<PacketData>(true);
    request->Push(std::uint8_t{0});
    UI_TeamFightRoom_cpp::Send(12, request);
    GMissionMgr::mIsTFLeader = true;
}

void UI_TeamFightRoom::ClickedReady(engine::SceneObject*) {
    if (IsHost()) return;
    // On the real clock: a paused or scaled game time must not let presses through faster.
    const double now = GFunction::GetRealTimeTotalSecs();
    // Zero means no press yet, so the first one passes. After a press at 100.0 one at 100.6 is
    // dropped and does not lengthen the wait, while one at 101.0 passes. A press then stopped by
    // the AP check still starts a new second.
    if (mLastReadyTime > 0.0 && now - mLastReadyTime < kReadyDebounceSecs) return;
    mLastReadyTime = now;
    if (!ApCovers() || GFunction::IsWaitServer()) return;
    auto request = std::make_shared<PacketData>(true);
    // Asks for the opposite of the current state: 1 to become ready, 0 to withdraw. The mark
    // itself changes only when the room is updated afterwards.
    request->Push(static_cast<std::uint8_t>(IsReady() ? 0 : 1));
    UI_TeamFightRoom_cpp::Send(10, request);
}

void UI_TeamFightRoom::ClickedTeamChange(engine::SceneObject*) {
    if (IsReady()) return;
    BattleCalls::ClearBattleSetting();
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BATTLE_SETTING, [] { BattleCalls::OpenBattleSetting(BattleCalls::BattleSettingKind::Connect); },
        [] { BattleCalls::CloseBattleSetting(); }, u"", true, 1, true, true);
}

void UI_TeamFightRoom::ClickedTeamView(engine::SceneObject* touch) {
    const int slot = SlotOf(touch);
    if (!UI_TeamFightRoom_cpp::InSlotRange(slot) || GFunction::IsWaitServer()) return;
    const TConnBattMemInfo& m = Member(slot);
    // Empty slots and the own one send nothing.
    if (m.playerID == 0 || GFunction::IsMe(m.playerID)) return;
    auto request = std::make_shared<PacketData>(true);
    request->Push(static_cast<std::uint32_t>(GData::mConnRoomID));
    request->Push(m.playerID);
    UI_TeamFightRoom_cpp::Send(7, request);
}

void UI_TeamFightRoom::ClickedKick(engine::SceneObject* del) {
    const int slot = SlotOf(del);
    if (!UI_TeamFightRoom_cpp::InSlotRange(slot) || !IsHost() || GFunction::IsWaitServer()) return;
    const TConnBattMemInfo m = Member(slot);
    if (m.playerID == 0 || GFunction::IsMe(m.playerID)) return;
    // The question is answered later, when the slot may hold someone else. The lambda therefore
    // keeps the player ID, not the slot: if the member asked about leaves and another takes the
    // place, the request still names the first.
    const std::uint32_t target = m.playerID;
    UI_MsgBox::Inst()->ShowTwoBtnMsg(GFunction::GetFormatCommStr(TeamFightTexts::KickAsk, m.playerName),
                                     [target](const std::vector<std::int32_t>&) {
                                         auto request = std::make_shared<PacketData>(true);
                                         request->Push(target);
                                         UI_TeamFightRoom_cpp::Send(8, request);
                                     },
                                     nullptr, true, {});
}
