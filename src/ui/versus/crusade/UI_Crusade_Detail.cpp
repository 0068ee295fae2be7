// The interactive half of the crusade page: the requests of its rows, a boss's detail with its participants and the
// two attacks, the help question, the reward panel, and what the crusade messages' handlers hand back.

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GPageStates.h"
#include "data/GPlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenComponents.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/CrusadeTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/social/UI_FriendList.h"
#include "ui/versus/crusade/UI_Crusade.h"
#include "ui/versus/crusade/UI_Crusade_Boss.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace UI_Crusade_Detail_cpp {

// Vertical step between participant rows. With kPlayerRowOffset added, row idx sits at -100 * idx
// - 50, so row 0 is at -50 and row 3 at -350.
constexpr float PLAYERINFO_OBJ_LIST_OFFSET = -100.0f;
constexpr std::uint16_t kMaxSearchLv = 200;
constexpr float kPlayerRowOffset = -50.0f;
const char* const kRankSprites[3] = {"UIp_072a", "UIp_072b", "UIp_072c"};

std::u16string Dec(std::uint64_t v) { return engine::text::format(u"{0}", v); }

// The serial is the whole body of these requests, so sub alone tells the server what to do with
// the boss: 2 asks for its detail, 6 follows a detail reply in mode 1, and 7 deletes it from the
// list.
void SendSerial(std::uint64_t serial, std::uint8_t sub) {
    PacketData request;
    request.Push(serial);
    GFunction::SendAndWait(request, 20, sub);
}

}  // namespace UI_Crusade_Detail_cpp

// ---- the panels' layout ----

void UI_Crusade::EnemyGroup::bind(engine::SceneObject* group) {
    name = FindUnder<engine::Label>(group, "EnemyName");
    level = FindUnder<engine::Label>(group, "LevelText");
    hp = FindUnder<engine::Label>(group, "EnemyHpText");
    icon = FindUnder(group, "MainPicture");
    hpBar = FindUnder<engine::Sprite>(group, "S_HP");
}

void UI_Crusade::EnemyGroup::Fill(const TCrusadeBossInfo& boss) {
    kit::SetText(name, GFunction::GetCharName(boss.bossId, false));
    kit::SetText(level, u"Lv." + UI_Crusade_Detail_cpp::Dec(boss.bossLv));
    kit::SetText(hp,
                 UI_Crusade_Detail_cpp::Dec(boss.bossCurrentHp) + u"/" + UI_Crusade_Detail_cpp::Dec(boss.bossMaxHp));
    GFunction::SetCharHead(icon.get(), boss.bossId, false, false);
    // A boss whose maximum is 0 gets an empty bar instead of a division by zero. The casts come
    // before the division because whole numbers would give 0 for any boss below full: 250 of 1000
    // has to become 0.25.
    if (engine::Sprite* bar = hpBar.get())
        bar->setFillAmount(
            boss.bossMaxHp == 0 ? 0.0f : static_cast<float>(boss.bossCurrentHp) / static_cast<float>(boss.bossMaxHp));
}

// Builds a fixed pool of PLAYERINFO_OBJ_COUNT rows, however many participants there are. The
// sample itself is row 0 and the others are copies of it; DrawPlayers later moves and refills
// these same objects as the list scrolls.
void UI_Crusade::PlayerList::bind(engine::SceneObject* panel) {
    view = FindUnder<engine::ScrollView>(panel, "PlayerList");
    engine::SceneObject* list = view ? &view->object() : nullptr;
    listEnd = FindUnder(list, "ListEnd");
    engine::SceneObject* row0 = FindUnder(list, "PlayerSample");
    // Without the sample the rows keep empty references, and DrawPlayers skips each row that has
    // no rootObj.
    if (!row0) return;
    engine::SceneObject* parent = row0->parent();
    const engine::Vec3 origin = row0->transform().localPosition();
    for (int k = 0; k < PLAYERINFO_OBJ_COUNT; ++k) {
        engine::SceneObject* obj = row0;
        if (k > 0) {
            obj = engine::scene::instantiate(*row0, parent);
            obj->setName("PlayerSample_" + std::to_string(k));
            obj->transform().setLocalPosition(
                origin + engine::Vec3{0.0f, UI_Crusade_Detail_cpp::PLAYERINFO_OBJ_LIST_OFFSET * k, 0.0f});
            obj->transform().setLocalScale(row0->transform().localScale());
            obj->transform().setLocalRotation(row0->transform().localRotation());
        }
        PlayerInfoObject& row = rows[static_cast<std::size_t>(k)];
        row.rootObj = obj;
        row.iconObj = FindUnder(obj, "CardObject");
        row.nameLabel = FindUnder<engine::Label>(obj, "L_Name");
        row.damageLabel = FindUnder<engine::Label>(obj, "L_Damage");
        row.rankSprite = FindUnder<engine::Sprite>(obj, "Rank");
        // No participant has index -1, so the first draw can't mistake a new row for one that is
        // already filled.
        row.currentIndex = -1;
    }
    if (engine::ScrollView* v = view.get()) {
        // The copies have just changed the content's extent, so the bounds are dropped before the
        // scrollbars and the position are worked out from them.
        v->invalidateBounds();
        v->updateScrollbars(true);
        v->resetPosition();
    }
}

void UI_Crusade::DetailPanel::bind(UI_Crusade& screen) {
    mBattleInfo = screen.FindInLayout("BattleInfo");
    if (engine::SceneObject* panel = mBattleInfo.get()) {
        screen.BindClick(FindUnder(panel, "Close"), &UI_Crusade::OnClickDetailCloseBtn);
        engine::SceneObject* first = FindUnder(panel, "FirstSample");
        mDiscovererIcon = FindUnder(first, "CardObject");
        mDiscovererName = FindUnder<engine::Label>(first, "L_Name");
        mDetailEnemy.bind(FindUnder(panel, "EnemyGroup"));
        mConfirmPlayers.bind(panel);
        mCrusadeConfirmGoBlizBtn = FindUnder(panel, "B_Mode2");
        mCrusadeConfirmGoFullAtkBtn = FindUnder(panel, "B_Mode1");
        mBlizCostLabel = FindUnder<engine::Label>(mCrusadeConfirmGoBlizBtn.get(), "L_Right");
        mFullAtkCostLabel = FindUnder<engine::Label>(mCrusadeConfirmGoFullAtkBtn.get(), "L_Right");
        screen.BindClick(mCrusadeConfirmGoBlizBtn.get(), &UI_Crusade::OnClickCrusadeConfirmGoBlizBtn);
        screen.BindClick(mCrusadeConfirmGoFullAtkBtn.get(), &UI_Crusade::OnClickCrusadeConfirmGoFullAtkBtn);
        // Hidden only after its parts are bound. The panel stays closed until
        // OnSendGetBossDetailInfoResult has a living boss to show.
        panel->setActive(false);
    }
}

void UI_Crusade::ResultPanel::bind(UI_Crusade& screen) {
    mBillingInfo = screen.FindInLayout("BillingInfo");
    if (engine::SceneObject* panel = mBillingInfo.get()) {
        engine::SceneObject* first = FindUnder(panel, "FirstSample");
        mResultDiscovererIcon = FindUnder(first, "CardObject");
        mResultDiscovererName = FindUnder<engine::Label>(first, "L_Name");
        mResultPlayers.bind(panel);
        screen.BindClick(FindUnder(panel, "B_Right"), &UI_Crusade::OnClickResultOkBtn);
        mResultInfoText = FindUnder<engine::Label>(panel, "InfoText");
        mResultBillingLabel = FindUnder<engine::Label>(panel, "BillingLabel");
        panel->setActive(false);
    }
}

void UI_Crusade::HelpPanel::bind(UI_Crusade& screen) {
    mHelpInfo = screen.FindInLayout("HelpInfo");
    if (engine::SceneObject* panel = mHelpInfo.get()) {
        engine::SceneObject* tween = FindUnder(panel, "TweenParent");
        // The tween is kept so that OpenHelpInfo can run it from its start each time the question
        // appears.
        mHelpTween = ComponentOf<engine::TweenScale>(tween);
        mHelpEnemy.bind(FindUnder(tween, "EnemyGroup"));
        screen.BindClick(FindUnder(panel, "B_Right"), &UI_Crusade::OnClickHelpYesBtn);
        screen.BindClick(FindUnder(panel, "B_Left"), &UI_Crusade::OnClickHelpNoBtn);
        panel->setActive(false);
    }
}

// The three panels are bound first because the loop below needs the scroll views that those calls
// find.
void UI_Crusade::BindDetail() {
    mDetail.bind(*this);
    mResult.bind(*this);
    mHelp.bind(*this);
    // The callbacks hold a raw pointer to a list that is a member of this page. They test the
    // page's reference first, since that pointer is good only while the page exists.
    engine::Ref<UI_Crusade> self(this);
    for (PlayerList* list : {&mDetail.mConfirmPlayers, &mResult.mResultPlayers}) {
        engine::ScrollView* view = list->view.get();
        if (!view) continue;
        view->onDragStarted = [self, list] {
            if (self) list->dragging = true;
        };
        view->onDragFinished = [self, list] {
            if (self) list->dragging = false;
        };
    }
}

// ---- the rows' handlers and the requests ----

void UI_Crusade::OnClickCrusadeInfoViewBtn(std::int32_t idx) {
    // mIsSkipDisplay decides what the detail reply leads to, so it is set before the request goes
    // out: 0 opens the detail panel, 1 goes straight on to request 6, and 2 only tidies the list
    // after a failed attack.
    mIsSkipDisplay = 0;
    SendCrusadeInfoViewProtocol(idx);
}

void UI_Crusade::OnClickCrusadeInfoGetBtn(std::int32_t idx) {
    // The reward button also asks for the detail first. The result panel needs the discoverer and
    // participants from that reply.
    mIsSkipDisplay = 1;
    SendCrusadeInfoViewProtocol(idx);
}

void UI_Crusade::OnClickCrusadeInfoDeleteBtn(std::int32_t idx) {
    // An index outside the list sends nothing and leaves the remembered serial as it was.
    if (idx < 0 || idx >= static_cast<std::int32_t>(mBossInfoList.size())) return;
    GCrusadeAsked::SetCurrentBossInfoSerial(mBossInfoList[static_cast<std::size_t>(idx)].bossSerial);
    UI_Crusade_Detail_cpp::SendSerial(GCrusadeAsked::CurrentBossInfoSerial(), 7);
}

void UI_Crusade::OnClickCrusadeInfoSearchBtn(std::int32_t) {
    // A second tap while an answer is still awaited is dropped, so one search can't be sent twice.
    if (GFunction::IsWaitServer()) return;
    auto request = std::make_shared<PacketData>();
    request->Push(std::uint8_t{0});
    GFunction::SendAndWait(request, 20, 8, true);
}

void UI_Crusade::SendCrusadeInfoViewProtocol(std::int32_t idx) {
    if (idx < 0 || idx >= static_cast<std::int32_t>(mBossInfoList.size())) return;
    // The choice is remembered twice: the index finds the row again in CurrentBoss, while the
    // serial lets RemoveIfNotInvolved find the boss even if its place in the list has changed.
    mCurrentBossDetailInfoIndex = idx;
    GCrusadeAsked::SetCurrentBossInfoSerial(mBossInfoList[static_cast<std::size_t>(idx)].bossSerial);
    UI_Crusade_Detail_cpp::SendSerial(GCrusadeAsked::CurrentBossInfoSerial(), 2);
}

// Returns null when nothing valid is chosen, so callers must test it. The pointer leads into
// mBossInfoList and must not be kept across a change to that list.
const TCrusadeBossInfo* UI_Crusade::CurrentBoss() const {
    if (mCurrentBossDetailInfoIndex < 0 ||
        mCurrentBossDetailInfoIndex >= static_cast<std::int32_t>(mBossInfoList.size()))
        return nullptr;
    return &mBossInfoList[static_cast<std::size_t>(mCurrentBossDetailInfoIndex)];
}

// Reads the last detail reply, not the chosen row, so the answer fits the current boss only once
// its detail has arrived.
bool UI_Crusade::CurrentIsOwn() const { return GFunction::IsMe(mCurrentBossDetailInfo.discoverer.playerId); }

// ---- the handlers' calls ----

void UI_Crusade::OnSendGetBossDetailInfoResult(TCrusadeBossDetailInfo info) {
    // The reply is stored before anything else because CurrentIsOwn, RemoveIfNotInvolved and the
    // participant lists all read it from here.
    mCurrentBossDetailInfo = std::move(info);
    if (mCurrentBossDetailInfoIndex >= 0 &&
        mCurrentBossDetailInfoIndex < static_cast<std::int32_t>(mBossInfoList.size()))
        mBossInfoList[static_cast<std::size_t>(mCurrentBossDetailInfoIndex)].bossCurrentHp =
            mCurrentBossDetailInfo.bossCurrentHp;
    // Fetched after the row took over the fresh HP, so everything below that reads the boss sees
    // the server's current value and not the one from the last list.
    const TCrusadeBossInfo* boss = CurrentBoss();
    switch (mIsSkipDisplay) {
        case 1:
            if (boss) UI_Crusade_Detail_cpp::SendSerial(boss->bossSerial, 6);
            if (boss) GCrusadeAsked::SetCurrentBossInfoSerial(boss->bossSerial);
            return;
        case 2:
            // The boss is dropped from the data first, then the counts and rows are redrawn from
            // what is left. In the other order the removed boss would still be drawn.
            RemoveIfNotInvolved();
            UpdateCrusadeNumInfo();
            UpdateBossInfoList(true);
            SceneObjectUtil::SetGobjActive(mDetail.mBattleInfo, false);
            return;
        default: break;
    }
    if (mCurrentBossDetailInfo.bossCurrentHp != 0) {
        UpdateBossDetailInfo();
        SceneObjectUtil::SetGobjActive(mDetail.mBattleInfo, true);
        // The question comes up only for the player's own boss, when help was not asked for yet,
        // nobody has hit it and there is a friend to ask. At 5000 of 5000 it opens; at 4999 of
        // 5000 it does not.
        if (CurrentIsOwn() && !mCurrentBossDetailInfo.isAlreadyAsked &&
            mCurrentBossDetailInfo.bossCurrentHp == mCurrentBossDetailInfo.bossMaxHp && !GData::mFriendDataList.empty())
            OpenHelpInfo();
        return;
    }
    // The boss fell meanwhile.
    if (mCurrentBossDetailInfoIndex >= 0 &&
        mCurrentBossDetailInfoIndex < static_cast<std::int32_t>(mBossInfoList.size()))
        mBossInfoList[static_cast<std::size_t>(mCurrentBossDetailInfoIndex)].isToBeDelete = true;
    // The row is already marked at this point, so the page behind the message shows the fallen
    // boss at once. Taking it off the list waits until the message is answered.
    UpdateCrusadeNumInfo();
    UpdateBossInfoObject(true);
    engine::Ref<UI_Crusade> self(this);
    UI_MsgBox::Inst()->ShowOneBtnMsg(CrusadeTexts::BossFell,
                                     [self](const std::vector<std::int32_t>&) {
                                         // The message can outlive the page, so the page is looked
                                         // up again through its reference when the answer comes.
                                         UI_Crusade* page = self.get();
                                         if (!page) return;
                                         page->RemoveIfNotInvolved();
                                         page->UpdateCrusadeNumInfo();
                                         page->UpdateBossInfoList(true);
                                     },
                                     {});
}

// A boss stays listed for its discoverer and for whoever took part in the fight. For anyone else
// its entry is erased from the shared player data; callers redraw the list afterwards.
void UI_Crusade::RemoveIfNotInvolved() {
    const TCrusadeBossDetailInfo& info = mCurrentBossDetailInfo;
    if (GFunction::IsMe(info.discoverer.playerId)) return;
    for (const TCrusaderInfo& who : info.participators)
        if (GFunction::IsMe(who.playerId)) return;
    // The search goes by serial because this is the list in GData, where the index chosen on the
    // page need not point at the same boss. A serial that is not found changes nothing.
    auto& list = GData::mPlayerCrusadeData.mBossInfoList;
    const auto it = std::find_if(list.begin(), list.end(), [](const TCrusadeBossInfo& b) {
        return b.bossSerial == GCrusadeAsked::CurrentBossInfoSerial();
    });
    if (it != list.end()) list.erase(it);
}

void UI_Crusade::OnSendGetBossDetailInfoFail() {
    UpdateCrusadeNumInfo();
    UpdateBossInfoList(false);
}

void UI_Crusade::OnSendGetBossDetailInfoFail2() {
    UpdateCrusadeNumInfo();
    UpdateBossInfoList(true);
}

void UI_Crusade::OnSendHelpResultSuccess() {
    LogAction("OnSendHelpResultSuccess");
    // The reply says only that the answer was received. Which button was pressed is known from
    // mIsSendOk, set by the two click handlers before they sent.
    UI_MsgBox::ShowOk(mIsSendOk ? CrusadeTexts::FriendsAsked : CrusadeTexts::FriendsNotAsked);
}

void UI_Crusade::OnSendGoCrusadeFailBossDead() {
    // The detail is asked for again in mode 2, so the reply brings the current participants.
    // RemoveIfNotInvolved needs them to decide whether the row stays.
    mIsSkipDisplay = 2;
    SendCrusadeInfoViewProtocol(mCurrentBossDetailInfoIndex);
}

void UI_Crusade::OnSendGoCrusadeFailBossExpired() {
    mIsSkipDisplay = 2;
    SendCrusadeInfoViewProtocol(mCurrentBossDetailInfoIndex);
}

// Fills and opens the reward panel. Only the coins come with this call; the discoverer and
// participants are those of the detail reply before it, so that reply must have been handled
// first.
void UI_Crusade::OnSendCrusadeInfoGetResult(std::uint32_t discoverCoin, std::uint32_t crusadeCoin,
                                            std::uint32_t bonusCoin) {
    mCoins = {discoverCoin, crusadeCoin, bonusCoin};
    UpdateCrusadeNumInfo();
    const TCrusaderInfo& finder = mCurrentBossDetailInfo.discoverer;
    GFunction::SetCharHead(mResult.mResultDiscovererIcon.get(), finder.charId, true, false);
    kit::SetText(mResult.mResultDiscovererName, finder.playerName);
    // The title is built from the list row, which carries the level. If the row is gone the old
    // text stays, while the rest of the panel is still filled.
    if (const TCrusadeBossInfo* boss = CurrentBoss())
        kit::SetText(
            mResult.mResultInfoText,
            GFunction::GetFormatCommStr(CrusadeTexts::RewardOf, GFunction::GetCharName(boss->bossId, false) + u" Lv." +
                                                                    UI_Crusade_Detail_cpp::Dec(boss->bossLv)));
    kit::SetText(mResult.mResultBillingLabel,
                 GFunction::GetFormatCommStr(CrusadeTexts::DiscoverCoin, discoverCoin) + u"\n" +
                     GFunction::GetFormatCommStr(CrusadeTexts::CrusadeCoin, crusadeCoin) + u"\n" +
                     GFunction::GetFormatCommStr(CrusadeTexts::BonusCoin, bonusCoin));
    SceneObjectUtil::SetGobjActive(mResult.mBillingInfo, true);
    SceneObjectUtil::SetGobjActive(mDetail.mBattleInfo, false);
    // The draw is forced because the list may still stand at the same first row as for the
    // previous boss, and an unforced draw would then return without touching it.
    UpdateResultPlayerInfoObject(true);
    PlacePlayerList(mResult.mResultPlayers, mCurrentBossDetailInfo.participators.size());
}

void UI_Crusade::OnClickResultOkBtn(engine::SceneObject*) {
    const TCrusadeBossInfo* boss = CurrentBoss();
    // A boss that is no longer in the list counts as having no HP left, so a missing row does not
    // stop the story below.
    const bool hadHp = boss && boss->bossCurrentHp != 0;
    // The plain way out: close the panel and refresh. The story needs all three to fail: the boss
    // has no HP left, the player found it, and no first end is recorded yet.
    if (hadHp || !CurrentIsOwn() || GPlayerPrefs::IsCrusadeFirstEnd()) {
        SceneObjectUtil::SetGobjActive(mResult.mBillingInfo, false);
        StartRefresh(false);
        return;
    }
    // The player's own boss fell for the first time in this act: its story, which opens the page again.
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->closeMain();
    ResetShowState();
    const TCrusadeData act = GFunction::GetCrusadeData(GData::mPlayerCrusadeData.crusadeActId());
    FrameTaskManager::StartFrameTaskEx(UI_AvgMode::PlayAvg(act.firstBattleEndAvg, EAvgType::Crusade, false));
    // The same name with an argument records the first end, so from the next fallen boss on the
    // check above takes the plain way.
    GPlayerPrefs::IsCrusadeFirstEnd(true);
}

void UI_Crusade::OnSendCrusadeInfoDeleteResult() {
    LogAction("OnSendCrusadeInfoDeleteResult");
    StartRefresh(false);
}

void UI_Crusade::OnSendGetSearchResult(std::uint16_t bossLV) {
    // The level is capped before it is stored and passed on, so the stored value and the boss
    // shown agree: a reply of 230 becomes 200 for both.
    GData::mPlayerCrusadeData.mBossAppearLv = std::min(bossLV, UI_Crusade_Detail_cpp::kMaxSearchLv);
    FrameTaskManager::StartFrameTaskEx(
        OpenBossUI(engine::Ref<UI_Crusade>(this), GData::mPlayerCrusadeData.mBossAppearLv), {}, this);
}

// A task that runs over several frames. The reference and the level are taken by value so that
// they live in the task itself and stay valid after the caller has returned.
FrameTask UI_Crusade::OpenBossUI(engine::Ref<UI_Crusade> self, std::uint16_t level) {
    const TCrusadeData act = GFunction::GetCrusadeData(GData::mPlayerCrusadeData.crusadeActId());
    // An act id of 0 means there is no act data to pick a boss from; nothing is shown and the list
    // is not refreshed.
    if (act.actId == 0) co_return;
    // SetInfo has to come before Show, because the view takes its boss from the values stored
    // there.
    UI_Crusade_Boss::SetInfo(act.GetBossCharIdByLv(level), level, nullptr);
    UI_Crusade_Boss::Inst()->Show(true);
    co_yield nullptr;
    // The page may have been closed during the pause above. From here on its members are used, so
    // this test must stay directly behind the yield.
    if (!self) co_return;
    mIsRefreshing = true;
    // The list is asked at once, whatever its age: the search has just changed it.
    GData::mPlayerCrusadeData.bossListUpdateTime = -1.0;
    // The inner task is stepped by hand, and whatever it yields is passed upwards, so this task
    // ends only when the refresh has ended.
    for (FrameTask t = RefreshBossInfoList(false); t.MoveNext();) co_yield t.TakeYielded();
}

// ---- the detail panel ----

void UI_Crusade::UpdateBossDetailInfo() {
    const TCrusaderInfo& finder = mCurrentBossDetailInfo.discoverer;
    GFunction::SetCharHead(mDetail.mDiscovererIcon.get(), finder.charId, true, false);
    kit::SetText(mDetail.mDiscovererName, finder.playerName);
    const TCrusadeBossInfo* boss = CurrentBoss();
    // A boss missing from the list is treated like a dead one: both attack buttons are switched
    // off.
    const bool alive = boss && boss->bossCurrentHp > 0;
    if (boss) mDetail.mDetailEnemy.Fill(*boss);
    for (engine::SceneObject* btn :
         {mDetail.mCrusadeConfirmGoBlizBtn.get(), mDetail.mCrusadeConfirmGoFullAtkBtn.get()}) {
        // Mask and collider are set from the same value, so a button's look and its response to
        // touch can't drift apart.
        GFunction::UI_SetButtonMask(btn, alive);
        EnableCollider(btn, alive);
    }
    UpdatePlayerInfoObject(true);
    PlacePlayerList(mDetail.mConfirmPlayers, mCurrentBossDetailInfo.participators.size());
    const bool own = CurrentIsOwn();
    // The costs shown are 1 and 2 for the player's own boss, 0 and 1 for someone else's. The click
    // handlers work out the same numbers separately, so a change here has to be made there too.
    kit::SetText(mDetail.mBlizCostLabel, GFunction::GetFormatCommStr(CrusadeTexts::AttackCost, own ? 1 : 0));
    kit::SetText(mDetail.mFullAtkCostLabel, GFunction::GetFormatCommStr(CrusadeTexts::FullAttackCost, own ? 2 : 1));
}

// Moves the end marker below the last participant and returns the view to its start. At least two
// rows are reserved: 0, 1 or 2 participants put the marker at -250, five put it at -550.
void UI_Crusade::PlacePlayerList(PlayerList& list, std::size_t count) {
    const auto n = static_cast<float>(std::max<std::size_t>(2, count));
    if (engine::SceneObject* end = list.listEnd.get())
        end->transform().setLocalPosition(
            {0.0f, UI_Crusade_Detail_cpp::PLAYERINFO_OBJ_LIST_OFFSET * n + UI_Crusade_Detail_cpp::kPlayerRowOffset,
             0.0f});
    if (engine::ScrollView* view = list.view.get()) {
        view->invalidateBounds();
        view->updateScrollbars(true);
        view->resetPosition();
    }
}

void UI_Crusade::UpdatePlayerInfoObject(bool forceUpdate) {
    DrawPlayers(mDetail.mConfirmPlayers, mCurrentBossDetailInfo.participators, forceUpdate);
}

void UI_Crusade::UpdateResultPlayerInfoObject(bool forceUpdate) {
    DrawPlayers(mResult.mResultPlayers, mCurrentBossDetailInfo.participators, forceUpdate);
}

// Shows any number of participants with the fixed pool of rows. Only the window that starts at the
// scroll position is filled, and a row is rewritten only when it takes over another participant.
void UI_Crusade::DrawPlayers(PlayerList& list, const std::vector<TCrusaderInfo>& who, bool forceUpdate) {
    const auto count = static_cast<int>(who.size());
    float y = 0.0f;
    if (engine::ScrollView* view = list.view.get()) y = view->transform().localPosition().y;
    // Every 100 units of scrolling move the window by one row: y = 250 gives 2.5 and so start 2.
    // Pulling the list past its top makes y negative, which the max turns into 0.
    int start = std::max(0, static_cast<int>(std::floor(y / -UI_Crusade_Detail_cpp::PLAYERINFO_OBJ_LIST_OFFSET)));
    if (start == list.startIndex && !forceUpdate) return;
    // Near the end the window would reach past the last participant. While scrolling, the rows are
    // left as they are; a forced draw moves the window back so that it ends on the last one.
    if (count > PLAYERINFO_OBJ_COUNT && start + PLAYERINFO_OBJ_COUNT > count) {
        if (!forceUpdate) return;
        start = count - PLAYERINFO_OBJ_COUNT;
    }
    list.startIndex = start;
    // The rows work as a ring: row k always takes the index whose remainder by the pool size is k.
    // With a pool of 8 and start 10, r is 2, so rows 2 to 7 show 10 to 15 and rows 0 and 1 show 16
    // and 17. One step down then rewrites a single row.
    const int r = start % PLAYERINFO_OBJ_COUNT;
    for (int k = 0; k < PLAYERINFO_OBJ_COUNT; ++k) {
        const int idx = k >= r ? start + (k - r) : start + PLAYERINFO_OBJ_COUNT - r + k;
        PlayerInfoObject& row = list.rows[static_cast<std::size_t>(k)];
        engine::SceneObject* obj = row.rootObj.get();
        if (!obj) continue;
        obj->transform().setLocalPosition({0.0f,
                                           UI_Crusade_Detail_cpp::PLAYERINFO_OBJ_LIST_OFFSET * static_cast<float>(idx) +
                                               UI_Crusade_Detail_cpp::kPlayerRowOffset,
                                           0.0f});
        // Rows beyond the last participant are hidden, which also clears what a longer list left
        // in them.
        if (idx >= count) {
            row.currentIndex = idx;
            obj->setActive(false);
            continue;
        }
        // Only the index is compared, not the participant. Callers with new data must therefore
        // force the draw, or a row would keep the previous boss's names.
        if (row.currentIndex == idx && !forceUpdate) continue;
        row.currentIndex = idx;
        const TCrusaderInfo& p = who[static_cast<std::size_t>(idx)];
        kit::SetText(row.nameLabel, p.playerName);
        kit::SetText(row.damageLabel,
                     UI_Crusade_Detail_cpp::Dec(p.damage) + GFunction::GetCommStr(CrusadeTexts::Damage));
        if (engine::Sprite* mark = row.rankSprite.get()) {
            // The first three places get a mark. Nothing is sorted here, so the place is simply
            // the order in which the participants arrived.
            mark->object().setActive(idx < 3);
            if (idx < 3) mark->setSpriteName(UI_Crusade_Detail_cpp::kRankSprites[idx]);
        }
        GFunction::SetCharHead(row.iconObj.get(), p.charId, true, false);
        // The row may have been hidden by an earlier, shorter list.
        obj->setActive(true);
    }
}

void UI_Crusade::OnClickDetailCloseBtn(engine::SceneObject*) {
    SceneObjectUtil::SetGobjActive(mDetail.mBattleInfo, false);
}

// ---- attacks ----

void UI_Crusade::OnClickCrusadeConfirmGoBlizBtn(engine::SceneObject*) { AttackWith(1, CurrentIsOwn() ? 1 : 0); }

void UI_Crusade::OnClickCrusadeConfirmGoFullAtkBtn(engine::SceneObject*) { AttackWith(2, CurrentIsOwn() ? 2 : 1); }

// Opens the partner choice for an attack, or the energy purchase when the player has too little.
// Nothing is deducted here. A need of 0, the first attack on someone else's boss, passes even with
// no energy left.
void UI_Crusade::AttackWith(std::uint8_t kind, std::uint16_t need) {
    const TCrusadeBossInfo* boss = CurrentBoss();
    if (!boss) return;
    if (GData::mPlayerCrusadeData.crusadeEnergy() < need) {
        UI_ApAdd::openCrusadeAdd(nullptr, nullptr);
        return;
    }
    // The boss and the kind of attack are stored before the page opens, since the partner list is
    // opened without being told either of them.
    UI_FriendList::SetCrusadeData(
        boss->bossSerial, kind, GFunction::GetCrusadeTextData(GData::mPlayerCrusadeData.crusadeActId()).actName.str());
    UI_MainBottom::Inst()->openLvAPage(
        EPage::SET_PARTNER, [] { UI_FriendList::Inst()->OpenCrusadePartnerList(); },
        [] {
            if (UI_FriendList::IsExist()) UI_FriendList::Inst()->CloseFriendList();
        },
        u"", true, 1, true, true);
}

// ---- the help question ----

void UI_Crusade::OpenHelpInfo() {
    if (const TCrusadeBossInfo* boss = CurrentBoss()) mHelp.mHelpEnemy.Fill(*boss);
    if (engine::TweenScale* tween = mHelp.mHelpTween.get()) {
        // Without the reset a tween that has already finished would stay at its end, and the panel
        // would appear without its animation.
        tween->resetToBeginning();
        tween->playForward();
    }
    SceneObjectUtil::SetGobjActive(mHelp.mHelpInfo, true);
}

void UI_Crusade::OnClickHelpYesBtn(engine::SceneObject*) {
    // Kept for OnSendHelpResultSuccess, which picks its message by it.
    mIsSendOk = true;
    SceneObjectUtil::SetGobjActive(mHelp.mHelpInfo, false);
    if (const TCrusadeBossInfo* boss = CurrentBoss()) {
        PacketData request;
        request.Push(boss->bossSerial);
        request.Push(std::uint8_t{1});
        GFunction::SendAndWait(request, 20, 3);
    }
}

// A refusal is sent too, as the same request with 0 in place of 1, so the server learns the answer
// either way.
void UI_Crusade::OnClickHelpNoBtn(engine::SceneObject*) {
    mIsSendOk = false;
    SceneObjectUtil::SetGobjActive(mHelp.mHelpInfo, false);
    if (const TCrusadeBossInfo* boss = CurrentBoss()) {
        PacketData request;
        request.Push(boss->bossSerial);
        request.Push(std::uint8_t{0});
        GFunction::SendAndWait(request, 20, 3);
    }
}
