/*
 * Runs two pages in one window: friends to invite to the co-op room, and invitations received from
 * others. The open methods set the mode before Show, and OnShow builds the matching page. The
 * friends page scrolls a TeamFightRowList over a sorted copy of the friend list, while the
 * received page moves its own six rows straight over GData::mConnGetInviList. On both, a row's
 * name is its data index, and a click climbs from the button to the row to read it. Accepting an
 * invitation keeps a copy, asks for the room, and ends in GetRoomInfo when the answer comes.
 */
#include "ui/versus/teamfight/UI_TeamFightInvite.h"

#include "app/ScreenCalls.h"
#include "data/GData.h"
#include "data/TBattleCharData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/SortTexts.h"
#include "rules/texts/TeamFightTexts.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/social/UI_Guild.h"
#include "ui/versus/teamfight/UI_TeamFightInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace UI_TeamFightInvite_cpp {

constexpr std::uint8_t kMain = 120;

// The number a row's name holds, -1 when it holds none.
int NameIndex(const engine::SceneObject* obj) {
    if (!obj) return -1;
    const std::string& name = obj->name();
    int d = -1;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), d);
    // The whole name must be digits: "12" gives 12, while "12a", an empty name or the template's
    // own name gives -1. A minus sign also parses, so callers still test for values below zero.
    return ec == std::errc() && end == name.data() + name.size() && !name.empty() ? d : -1;
}

// The row under the panel that holds `child`.
engine::SceneObject* RowOf(engine::SceneObject* child, const engine::Panel* panel) {
    // The climb ends at the direct child of the panel's object. A child outside the panel runs
    // past its topmost parent and ends as null, which NameIndex turns into -1.
    const engine::SceneObject* parent = panel ? &panel->object() : nullptr;
    while (child && child->parent() != parent) child = child->parent();
    return child;
}

}  // namespace UI_TeamFightInvite_cpp

namespace UI_TeamFightInvite_ScreenCalls {

// A dropped co-op invitation refreshes the shown list.
[[maybe_unused]] const bool kScreenCallsSet = (
    ScreenCalls::sRefreshCoopInviteList =
        [] {
            // The test comes first, so that Inst() is reached only while the window exists and is
            // visible.
            if (UI_TeamFightInvite::ExistAndVisible()) UI_TeamFightInvite::Inst()->RefreshGetInvite();
        },
    true);

}  // namespace UI_TeamFightInvite_ScreenCalls

// Returns the constant whose initialiser installs the refresh callback. A caller that refers to
// this method also keeps this source linked in when it comes from a static library.
bool UI_TeamFightInvite::ScreenCallsSet() { return UI_TeamFightInvite_ScreenCalls::kScreenCallsSet; }

// The values follow the order of TConfig's fields. The label path must match the one SetFriendObj
// writes the message to, or the scrolling would work on another label.
UI_TeamFightInvite::UI_TeamFightInvite()
    : mFriendRows({FRIEND_OBJ_COUNT, FRIEND_OBJ_Y_SIZE, FRIEND_END_POS_ADD, MSG_ORIGIN_POS, MSG_SIZE,
                   "LabelPanel/L_Message"}) {}

void UI_TeamFightInvite::OnLoadComplete() {
    mFriendGrp = FindInLayout("Grp_Invite");
    mFriendSelectLabel = FindInLayout<engine::Label>("Grp_Invite/B_Sort/Label");
    mFriendSortLabel = FindInLayout<engine::Label>("Grp_Invite/B_ChangeSort/Label");
    mFriendSortSprite = FindInLayout<engine::Sprite>("Grp_Invite/B_ChangeSort/Background");
    mFriendPanel = FindInLayout<engine::Panel>("Grp_Invite/ListPanel");
    mFriendPanelEndObj = FindInLayout("Grp_Invite/ListPanel/BottomObject");
    mFriendObj = FindInLayout("Grp_Invite/ListPanel/FriendSample");
    mSendChatBtn = FindInLayout("Grp_Invite/B01");
    mSendChatBtnLabel = FindInLayout<engine::Label>("Grp_Invite/B01/L1");
    mInviteGrp = FindInLayout("Grp_GetInvite");
    mInvitePanel = FindInLayout<engine::Panel>("Grp_GetInvite/ListPanel");
    mInvitePanelEndObj = FindInLayout("Grp_GetInvite/ListPanel/BottomObject");
    mInviteObj = FindInLayout("Grp_GetInvite/ListPanel/FriendSample");
    // No scroll bar is passed; Bind allows null for it.
    mFriendRows.Bind(mFriendObj.get(), mFriendPanel.get(), mFriendPanelEndObj.get(), nullptr);
    BindClick(FindInLayout("Grp_Invite/B_Sort"), &UI_TeamFightInvite::ClickedSelect);
    BindClick(FindInLayout("Grp_Invite/B_ChangeSort"), &UI_TeamFightInvite::ClickedSort);
    BindClick(mSendChatBtn.get(), &UI_TeamFightInvite::ClickedSendChat);
    // The templates stay in the layout only to be copied. Their copies are turned on by
    // SetFriendObj and SetInviteObj once they hold data.
    if (engine::SceneObject* t = mFriendObj.get()) t->setActive(false);
    if (engine::SceneObject* t = mInviteObj.get()) t->setActive(false);
    // Set last, since OnShow and update do nothing until it is true and so never touch widgets
    // that have not been looked up.
    mIsLoadComplete = true;
}

void UI_TeamFightInvite::OpenForInviteFriend() {
    LogAction("OpenForInviteFriend");
    // Must be set before Show, because OnShow picks the page by it.
    mOpenMode = EOpenMode::InviteFriend;
    Show(true);
}

void UI_TeamFightInvite::OpenForGetInvite() {
    LogAction("OpenForGetInvite");
    mOpenMode = EOpenMode::GetInvite;
    Show(true);
}

void UI_TeamFightInvite::OnShow(bool isShow) {
    // Hiding leaves the rows standing; the next show of their page rebuilds them, and onDestroy
    // removes them for good.
    if (!isShow || !mIsLoadComplete) return;
    if (mOpenMode == EOpenMode::GetInvite) ShowForGetInvite();
    if (mOpenMode == EOpenMode::InviteFriend) ShowForInviteFriend();
}

void UI_TeamFightInvite::onDestroy() {
    // Rows of both pages go before the base class takes the window down.
    mFriendRows.Clear();
    DestroyInviteRows();
    UISingleton<UI_TeamFightInvite>::onDestroy();
}

void UI_TeamFightInvite::update() {
    if (!mIsLoadComplete) return;
    if (mFriendGrp && mFriendGrp->activeSelf()) {
        mFriendRows.Follow();
        UpdateSendChatBtn(false);
    } else if (mInviteGrp && mInviteGrp->activeSelf() &&
               GData::mConnGetInviList.size() > static_cast<std::size_t>(INVITE_OBJ_COUNT)) {
        // Reached only with more invitations than rows. Up to that number, index i stays in row i
        // and nothing has to move.
        UpdateInviteObjList();
    }
}

// ---- the friends page ----

void UI_TeamFightInvite::ShowForInviteFriend() {
    if (engine::SceneObject* g = mFriendGrp.get()) g->setActive(true);
    if (engine::SceneObject* g = mInviteGrp.get()) g->setActive(false);
    // The list must be ready before Rebuild, which takes its size and fills rows from it through
    // SetFriendObj. The panel goes back to the top in between, because the new rows start at index
    // 0.
    UpdateFriendDataList();
    TeamFightRowList::BackToTop(mFriendPanel.get());
    mFriendRows.Rebuild(static_cast<int>(mFriendDataList.size()),
                        [this](engine::SceneObject* row, int d) { SetFriendObj(row, d); });
    // Forced, because the button must be brought in line with the countdown even when the
    // remembered state says that nothing changed.
    UpdateSendChatBtn(true);
}

void UI_TeamFightInvite::UpdateFriendDataList() {
    mFriendSelectSort = UI_FilterSortCommon::GetSortData(ESortPage::Friend, TSortFilterDataSave{0, false, {}}).copy();
    if (engine::Label* l = mFriendSelectLabel.get())
        l->setText(GFunction::GetCommStr(SortTexts::SortKindBase + mFriendSelectSort.SortKind));
    if (engine::Label* l = mFriendSortLabel.get())
        l->setText(GFunction::GetCommStr(mFriendSelectSort.SortHTOL ? FriendTexts::SortHighToLow
                                                                    : FriendTexts::SortLowToHigh));
    if (engine::Sprite* s = mFriendSortSprite.get())
        s->setFlip(mFriendSelectSort.SortHTOL ? engine::SpriteFlip::Vertically : engine::SpriteFlip::Nothing);
    // A sorted copy, so GData's own order stays untouched. The index in a friend row's name counts
    // in this list, not in GData's.
    mFriendDataList = SortedFriends(GData::mFriendDataList, mFriendSelectSort);
}

std::vector<TFriendData> UI_TeamFightInvite::SortedFriends(const std::vector<TFriendData>& friends,
                                                           const TSortFilterDataSave& setting) {
    std::vector<TFriendData> out;
    if (setting.FilterData.empty()) {
        out = friends;
    } else {
        // One list of numbers holds three filters: 0 to 9 ask for an occuType, 11 to 19 for a
        // rareVal of 1 to 9, and 21 upwards for a weapon group by the last digit. 10 and 20 belong
        // to none and are passed over.
        std::set<int> a, b, c;
        for (const std::uint16_t v : setting.FilterData.front()) {
            if (v <= 9)
                a.insert(v);
            else if (v >= 11 && v <= 19)
                b.insert(v - 10);
            else if (v >= 21)
                c.insert(v % 10);
        }
        for (const TFriendData& f : friends) {
            const TBattleCharData& leader = GFunction::GetBattleCharData(f.friendLeaderId);
            // Values of one filter are alternatives, and the filters must all hold; an empty one
            // lets everybody through. With 2, 3 and 14 chosen, a leader passes with occuType 2 or
            // 3 and rareVal 4.
            if (!a.empty() && !a.contains(leader.occuType)) continue;
            if (!b.empty() && !b.contains(leader.rareVal)) continue;
            // The tens of wpType are the group: a leader with wpType 34 belongs to group 3, which
            // the filter value 23 selects.
            if (!c.empty() && !c.contains(leader.wpType / 10)) continue;
            out.push_back(f);
        }
    }
    // Equal friends compare as 0 and so neither comes before the other, as std::sort requires. It
    // is not a stable sort, so their order among themselves is not fixed.
    std::sort(out.begin(), out.end(), [&setting](const TFriendData& d1, const TFriendData& d2) {
        return FriendDataSortFunc(d1, d2, setting) < 0;
    });
    return out;
}

// Compares two friends by the chosen kind and gives a negative number when d1 comes first, a
// positive one when d2 does, and 0 for equal values.
int UI_TeamFightInvite::FriendDataSortFunc(const TFriendData& d1, const TFriendData& d2,
                                           const TSortFilterDataSave& setting) {
    const auto value = [&setting](const TFriendData& f) -> std::uint32_t {
        switch (static_cast<ESortKind>(setting.SortKind)) {
            case ESortKind::Rarity: return GFunction::GetBattleCharData(f.friendLeaderId).rareVal;
            case ESortKind::Att: return f.friendLeaderAtk;
            case ESortKind::Def: return f.friendLeaderDef;
            case ESortKind::HP: return f.friendLeaderHp;
            case ESortKind::CharLV: return f.friendLeaderLv;
            case ESortKind::PlayerLV: return f.friendLv;
            case ESortKind::BattleValue: return static_cast<std::uint32_t>(f.BattleVal());
            case ESortKind::Break: return f.breakCount;
            default: return f.lastOnline;
        }
    };
    const std::uint32_t v1 = value(d1), v2 = value(d2);
    // Compared rather than subtracted: the values are unsigned, and 3 - 5 would wrap round to a
    // huge number.
    const int r = v1 < v2 ? -1 : (v1 > v2 ? 1 : 0);
    // The last-online kinds read "high to low" the other way round: the longest away first.
    const auto kind = static_cast<ESortKind>(setting.SortKind);
    const bool inverted = kind == ESortKind::Default || kind == ESortKind::LastPlayTime;
    // Levels 30 and 50 give r = -1; high to low turns it into 1, so 50 comes first. For
    // last-online times 100 and 200, high to low is inverted and r stays -1, so the earlier time
    // 100 comes first.
    return setting.SortHTOL != inverted ? -r : r;
}

void UI_TeamFightInvite::SetFriendObj(engine::SceneObject* obj, int index) {
    // An index outside the list leaves the row as it was, neither filled nor turned on.
    if (!obj || index < 0 || static_cast<std::size_t>(index) >= mFriendDataList.size()) return;
    const TFriendData& f = mFriendDataList[static_cast<std::size_t>(index)];
    if (engine::SceneObject* card = FindUnder(obj, "CardObject")) {
        GFunction::SetCharHead(card, f.friendLeaderId, true, false);
        std::u16string lv;
        // The card shows the figure the list is sorted by when it is one of these five kinds, so
        // the order can be read off the rows. Sorting by any other kind shows the leader's level.
        switch (static_cast<ESortKind>(mFriendSelectSort.SortKind)) {
            case ESortKind::Att: lv = engine::text::toString(f.friendLeaderAtk); break;
            case ESortKind::Def: lv = engine::text::toString(f.friendLeaderDef); break;
            case ESortKind::HP: lv = engine::text::toString(f.friendLeaderHp); break;
            case ESortKind::BattleValue: lv = engine::text::toString(f.BattleVal()); break;
            case ESortKind::Break: lv = engine::text::toString(f.breakCount); break;
            default: lv = GFunction::GetCommStr(CommonTexts::Level) + engine::text::toString(f.friendLeaderLv); break;
        }
        kit::SetText(card, "L_CardLv", lv);
    }
    kit::SetText(obj, "L_Name", f.friendName);
    kit::SetText(obj, "L_Lv", GFunction::GetCommStr(CommonTexts::Level) + engine::text::toString(f.friendLv));
    kit::SetText(obj, "L_LastOnline", GetLastOnlineStr(f.lastOnline, GFunction::GetUtcNowTimeUnix()));
    if (engine::SceneObject* panel = FindUnder(obj, "LabelPanel")) kit::SetText(panel, "L_Message", f.friendMessage);
    SetFriendObjInviteBtn(FindUnder(obj, "B_Invite"), index);
    // Turned on last, after the fields are filled, because a copy of the hidden template starts
    // inactive.
    obj->setActive(true);
}

void UI_TeamFightInvite::SetFriendObjInviteBtn(engine::SceneObject* button, int index) {
    if (!button || index < 0 || static_cast<std::size_t>(index) >= mFriendDataList.size()) return;
    const std::uint32_t id = mFriendDataList[static_cast<std::size_t>(index)].friendId;
    // Whether a friend was invited is read from the shared list on every fill, so a row that
    // scrolls away and comes back keeps its "invited" state.
    const bool invited =
        std::find(GData::mConnInviList.begin(), GData::mConnInviList.end(), id) != GData::mConnInviList.end();
    kit::SetText(button, "L1", GFunction::GetCommStr(invited ? TeamFightTexts::Invited : TeamFightTexts::Invite));
    BindClick(button, &UI_TeamFightInvite::ClickedInviteFriend);
    EnableBtn(button, !invited);
}

int UI_TeamFightInvite::FriendIndexOf(engine::SceneObject* child) const {
    const int d = UI_TeamFightInvite_cpp::NameIndex(UI_TeamFightInvite_cpp::RowOf(child, mFriendPanel.get()));
    // The index is checked against the present list, so a caller may use any result of 0 or more
    // directly. -1 stands for a button outside the rows as well as for an index past the end.
    return d >= 0 && static_cast<std::size_t>(d) < mFriendDataList.size() ? d : -1;
}

void UI_TeamFightInvite::ClickedInviteFriend(engine::SceneObject* button) {
    if (GFunction::IsWaitServer()) return;
    const int d = FriendIndexOf(button);
    if (d < 0) return;
    // Copied, because the list may be sorted or rebuilt while the message box is open, and a
    // reference into it would then dangle.
    const TFriendData f = mFriendDataList[static_cast<std::size_t>(d)];
    // The box may be answered after the window is gone. The Ref then gives null and the answer
    // does nothing, where a plain `this` would point at a dead object.
    const engine::Ref<UI_TeamFightInvite> self(this);
    const engine::Ref<engine::SceneObject> btn(button);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(GFunction::GetFormatCommStr(TeamFightTexts::InviteAsk, f.friendName),
                                     [self, btn, f, d](const std::vector<std::int32_t>&) {
                                         UI_TeamFightInvite* s = self.get();
                                         if (!s) return;
                                         // Invited meanwhile (a second tap, another page): nothing goes twice.
                                         const auto& sent = GData::mConnInviList;
                                         if (std::find(sent.begin(), sent.end(), f.friendId) != sent.end()) return;
                                         // Must come before the button is refreshed: SendInvite
                                         // adds the friend to mConnInviList, and the button reads
                                         // its state from there.
                                         s->SendInvite(f.friendId);
                                         s->SetFriendObjInviteBtn(btn.get(), d);
                                     },
                                     nullptr, true, {});
}

void UI_TeamFightInvite::SendInvite(std::uint32_t playerID) {
    auto request = std::make_shared<PacketData>(true);
    request->Push(playerID);
    GFunction::SendLURAndWait(request, UI_TeamFightInvite_cpp::kMain, 41, false);
    // Noted at once, without waiting for the server's answer, and only if not there already, so an
    // id is added here no more than once.
    auto& sent = GData::mConnInviList;
    if (std::find(sent.begin(), sent.end(), playerID) == sent.end()) sent.push_back(playerID);
}

void UI_TeamFightInvite::ClickedSendChat(engine::SceneObject*) {
    // A room with a password is not announced to everyone; the player gets a message, and neither
    // the request nor the countdown starts.
    if (!GData::mConnRoomPw.empty()) {
        UI_MsgBox::ShowOk(TeamFightTexts::RoomLocked);
        return;
    }
    if (GFunction::IsWaitServer()) return;
    // Starts the countdown that UpdateSendChatBtn shows from the next frame on. It stands after
    // the checks, so a refused click does not lock the button.
    GData::mConnSendChatLastTime = GFunction::GetRealTimeTotalSecs();
    auto request = std::make_shared<PacketData>(true);
    // The same request as SendInvite with 0 in the player's place. The type is spelled out so that
    // the packet gets the same 32-bit field as a player id.
    request->Push(std::uint32_t{0});
    GFunction::SendLURAndWait(request, UI_TeamFightInvite_cpp::kMain, 41, false);
}

std::int32_t UI_TeamFightInvite::InviteAllWait(double lastTime, double now) {
    // 0 means that nothing has been sent yet, so there is nothing to wait for.
    if (lastTime == 0.0) return 0;
    const double r = lastTime + FRIEND_INVITE_ALL_LOCK_TIME - now;
    // Rounded up, so that 0 comes back only when the lock is really over: 12.3 seconds left show
    // as 13, and 0.2 as 1.
    return r <= 0.0 ? 0 : static_cast<std::int32_t>(std::ceil(r));
}

void UI_TeamFightInvite::UpdateSendChatBtn(bool isForce) {
    engine::SceneObject* button = mSendChatBtn.get();
    if (!button) return;
    const std::int32_t wait = InviteAllWait(GData::mConnSendChatLastTime, GFunction::GetRealTimeTotalSecs());
    if (wait == 0) {
        // This runs every frame while the friends page is shown, so a button that is already on is
        // left alone unless the caller forces the update.
        if (!isForce && mSendChatEnabled) return;
        mSendChatEnabled = true;
        EnableBtn(button, true);
        if (engine::Label* l = mSendChatBtnLabel.get()) l->setText(GFunction::GetCommStr(TeamFightTexts::InviteAll));
        return;
    }
    // Clearing the flag lets the first update after the countdown pass the test above and turn the
    // button on again. Until then the label is rewritten on each call to show the remaining
    // seconds.
    mSendChatEnabled = false;
    EnableBtn(button, false);
    if (engine::Label* l = mSendChatBtnLabel.get())
        l->setText(GFunction::GetFormatCommStr(TeamFightTexts::InviteAllWait, wait));
}

void UI_TeamFightInvite::ClickedSelect(engine::SceneObject*) {
    const engine::Ref<UI_TeamFightInvite> self(this);
    UI_FilterSortCommon::Inst()->Value_OpenUI(ESortPage::Friend, mFriendSelectSort, false, [self] {
        // No setting is handed over: ShowForInviteFriend fetches the saved one again, then sorts
        // and builds the list from the top. The sort direction button works the same way.
        if (UI_TeamFightInvite* s = self.get()) s->ShowForInviteFriend();
    });
}

void UI_TeamFightInvite::ClickedSort(engine::SceneObject*) {
    const engine::Ref<UI_TeamFightInvite> self(this);
    UI_FilterSortCommon::Inst()->SortUpDownSwitch(ESortPage::Friend, [self] {
        if (UI_TeamFightInvite* s = self.get()) s->ShowForInviteFriend();
    });
}

std::u16string UI_TeamFightInvite::GetLastOnlineStr(std::uint32_t lastOnline, double nowUnix) {
    // The guild's member rows count the time passed by the same rule and texts.
    return UI_Guild::LastOnlineText(lastOnline, nowUnix);
}

// ---- the received page ----

void UI_TeamFightInvite::DestroyInviteRows() {
    // A row may already be gone, in which case its Ref gives null and is skipped; clearing the
    // list then drops the references.
    for (engine::Ref<engine::SceneObject>& row : mInviteObjList)
        if (engine::SceneObject* obj = row.get()) engine::scene::destroy(obj);
    mInviteObjList.clear();
}

void UI_TeamFightInvite::ShowForGetInvite() {
    if (engine::SceneObject* g = mFriendGrp.get()) g->setActive(false);
    if (engine::SceneObject* g = mInviteGrp.get()) g->setActive(true);
    DestroyInviteRows();
    // Must agree with the rows built below, which start at index 0; UpdateInviteObjList moves rows
    // only when the top index differs from this one.
    mInviteTopIdx = 0;
    TeamFightRowList::BackToTop(mInvitePanel.get());
    mInviteOriClip = 0.0f;
    engine::SceneObject* tmpl = mInviteObj.get();
    // Without a template the row list stays empty, and UpdateInviteObjList returns early on that.
    if (!tmpl) return;
    engine::SceneObject* parent = mInvitePanel ? &mInvitePanel->object() : tmpl->parent();
    const int count = static_cast<int>(GData::mConnGetInviList.size());
    const engine::Vec3 base = tmpl->transform().localPosition();
    for (int i = 0; i < INVITE_OBJ_COUNT; ++i) {
        engine::SceneObject* obj = engine::scene::instantiate(*tmpl, parent, false);
        obj->transform().setLocalScale(tmpl->transform().localScale());
        obj->transform().setLocalRotation(tmpl->transform().localRotation());
        obj->transform().setLocalPosition({base.x, base.y - static_cast<float>(i) * INVITE_OBJ_Y_SIZE, base.z});
        if (i < count) {
            SetInviteObj(obj, i);
        } else {
            // A spare row is named and placed as well, though hidden. If the list has grown by the
            // next refresh, RefreshInviteObjList finds the index in the name and fills the row
            // where it stands.
            obj->setName(std::to_string(i));
            obj->setActive(false);
        }
        mInviteObjList.emplace_back(obj);
    }
    PlaceInviteEnd();
}

void UI_TeamFightInvite::PlaceInviteEnd() {
    const engine::SceneObject* tmpl = mInviteObj.get();
    engine::SceneObject* end = mInvitePanelEndObj.get();
    if (!tmpl || !end) return;
    const engine::Vec3 base = tmpl->transform().localPosition();
    // Turned into a float before 1 is taken away, so an empty list gives -1 instead of wrapping an
    // unsigned size. Three invitations put the marker two row steps plus INVITE_END_POS_ADD below
    // the template's position.
    const auto count = static_cast<float>(GData::mConnGetInviList.size());
    end->transform().setLocalPosition(
        {base.x, base.y - ((count - 1.0f) * INVITE_OBJ_Y_SIZE + INVITE_END_POS_ADD), base.z});
}

void UI_TeamFightInvite::SetInviteObj(engine::SceneObject* obj, int i) {
    if (!obj || i < 0 || static_cast<std::size_t>(i) >= GData::mConnGetInviList.size()) return;
    const TConnInvite& v = GData::mConnGetInviList[static_cast<std::size_t>(i)];
    // The name must change along with the content: the click handlers and the scrolling both read
    // the row's index from it.
    obj->setName(std::to_string(i));
    if (engine::SceneObject* card = FindUnder(obj, "CardObject")) {
        GFunction::SetCharHead(card, v.cardID, true, false);
        kit::SetText(card, "L_CardLv", GFunction::GetCommStr(CommonTexts::Level) + engine::text::toString(v.cardLv));
    }
    kit::SetText(obj, "L_Name", v.playerName);
    kit::SetText(obj, "L_Lv", GFunction::GetCommStr(CommonTexts::Level) + engine::text::toString(v.playerLv));
    kit::SetText(obj, "L_LastOnline", GetLastOnlineStr(v.lastOnline, GFunction::GetUtcNowTimeUnix()));
    BindClick(FindUnder(obj, "B_Confirm"), &UI_TeamFightInvite::ClickedInviteOk);
    BindClick(FindUnder(obj, "B_Refuse"), &UI_TeamFightInvite::ClickedInviteCancel);
    obj->setActive(true);
}

void UI_TeamFightInvite::UpdateInviteObjList() {
    const engine::Panel* panel = mInvitePanel.get();
    const engine::SceneObject* tmpl = mInviteObj.get();
    if (!panel || !tmpl || mInviteObjList.empty()) return;
    const int count = static_cast<int>(GData::mConnGetInviList.size());
    // TopIndex keeps the result between 0 and count - 6, so the six indices from top onwards all
    // lie inside the list.
    const int top =
        TeamFightRowList::TopIndex(mInviteOriClip, panel->clipOffset().y, INVITE_OBJ_Y_SIZE, count, INVITE_OBJ_COUNT);
    if (top == mInviteTopIdx) return;
    mInviteTopIdx = top;
    const engine::Vec3 base = tmpl->transform().localPosition();
    // Data index d always sits in row d mod 6: only the rows whose index changed move and are filled again.
    for (int d = top; d < top + INVITE_OBJ_COUNT; ++d) {
        engine::SceneObject* obj = mInviteObjList[static_cast<std::size_t>(d % INVITE_OBJ_COUNT)].get();
        // With ten invitations scrolled down by two and a half steps, top is 2 and the window is 2
        // to 7. Rows 2 to 5 already bear their index and stay; 6 and 7 go to rows 0 and 1, which
        // showed the first two invitations.
        if (!obj || UI_TeamFightInvite_cpp::NameIndex(obj) == d) continue;
        obj->transform().setLocalPosition({base.x, base.y - static_cast<float>(d) * INVITE_OBJ_Y_SIZE, base.z});
        SetInviteObj(obj, d);
    }
}

void UI_TeamFightInvite::RefreshInviteObjList() {
    const std::size_t count = GData::mConnGetInviList.size();
    for (engine::Ref<engine::SceneObject>& row : mInviteObjList) {
        engine::SceneObject* obj = row.get();
        if (!obj) continue;
        // Rows keep their index and take whatever now stands there. If the second of four
        // invitations is removed, row 1 shows the former third, row 2 the former fourth, and row 3
        // is hidden. The scroll position is not touched.
        const int d = UI_TeamFightInvite_cpp::NameIndex(obj);
        if (d < 0 || static_cast<std::size_t>(d) >= count)
            obj->setActive(false);
        else
            SetInviteObj(obj, d);
    }
    // The length may have changed, so the end marker moves with it.
    PlaceInviteEnd();
}

void UI_TeamFightInvite::RefreshGetInvite() {
    LogAction("RefreshGetInvite");
    // A hidden page needs no refresh, because ShowForGetInvite builds its rows anew from the list.
    if (mInviteGrp && mInviteGrp->activeSelf()) RefreshInviteObjList();
}

int UI_TeamFightInvite::InviteIndexOf(engine::SceneObject* child) const {
    const int d = UI_TeamFightInvite_cpp::NameIndex(UI_TeamFightInvite_cpp::RowOf(child, mInvitePanel.get()));
    // Checked against the list as it is now, since it is shared and may have become shorter after
    // the row was filled.
    return d >= 0 && static_cast<std::size_t>(d) < GData::mConnGetInviList.size() ? d : -1;
}

void UI_TeamFightInvite::ClickedInviteOk(engine::SceneObject* button) {
    if (GFunction::IsWaitServer()) return;
    const int d = InviteIndexOf(button);
    if (d < 0) return;
    // Kept as a copy, because the answer comes later, when the list may have changed. GetRoomInfo
    // needs the room number to match the answer and the password to pass on.
    mInviRoomData = GData::mConnGetInviList[static_cast<std::size_t>(d)];
    LogAction("ClickedInviteOk " + std::to_string(mInviRoomData.roomID));
    GFunction::AskConnSearch(mInviRoomData.roomID);
}

void UI_TeamFightInvite::ClickedInviteCancel(engine::SceneObject* button) {
    if (GFunction::IsWaitServer()) return;
    const int d = InviteIndexOf(button);
    if (d < 0) return;
    // Taken out by value before the deletion, as the entry it came from may no longer be in the
    // list afterwards.
    const std::uint32_t roomID = GData::mConnGetInviList[static_cast<std::size_t>(d)].roomID;
    LogAction("ClickedInviteCancel " + std::to_string(roomID));
    GFunction::DeleteConnInvite(roomID);
}

void UI_TeamFightInvite::GetRoomInfo(const TConnBattSearRoom& room) {
    LogAction("GetRoomInfo " + std::to_string(room.roomID));
    // Room number 0 means that no invitation has been accepted here, so the room information is
    // not meant for this window.
    if (mInviRoomData.roomID == 0) return;
    // An answer with another room number counts as the invited room being gone.
    if (static_cast<std::uint32_t>(room.roomID) == mInviRoomData.roomID) {
        UI_TeamFightInfo::OpenUI(room, mInviRoomData.roomPw);
        return;
    }
    // The number is copied for the callback: accepting another invitation would overwrite
    // mInviRoomData before the box is answered.
    const std::uint32_t gone = mInviRoomData.roomID;
    const engine::Ref<UI_TeamFightInvite> self(this);
    UI_MsgBox::Inst()->ShowOneBtnMsg(TeamFightTexts::RoomGone,
                                     [self, gone](const std::vector<std::int32_t>&) {
                                         // The list is shared, so the dead invitations are removed
                                         // even if the window has closed by then; only the redraw
                                         // below needs the window. Every invitation to that room
                                         // goes, not just the one that was tapped.
                                         std::erase_if(GData::mConnGetInviList,
                                                       [gone](const TConnInvite& v) { return v.roomID == gone; });
                                         if (UI_TeamFightInvite* s = self.get()) s->RefreshGetInvite();
                                     },
                                     {});
}
