/*
 * Runs the co-op lobby from the first request to the clicks on its rows. Opening it starts a frame
 * task that asks for the stage list, builds the filter from it and then asks for the rooms. The
 * stored room list, cut down by the filter, and the result of a search by id both end up in
 * mRoomDataList, and InitRoomList lays that out over a pool of reused rows. A clicked row is
 * traced back to its record through the object's name, which holds its index in that list, so the
 * list and the rows must change together.
 */
#include "ui/versus/teamfight/UI_TeamFightMain.h"

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/PopupList.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "rules/texts/TeamFightTexts.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetFind.h"
#include "ui/social/UI_Chat.h"
#include "ui/system/UI_Help.h"
#include "ui/versus/UI_DropItem.h"
#include "ui/versus/teamfight/UI_TeamFightInfo.h"
#include "ui/versus/teamfight/UI_TeamFightStage.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace UI_TeamFightMain_cpp {

// Divisor for the fill of a row's S_Room sprite: 3 players in a room give 3 / 4 = 0.75, and 4 give
// a full sprite.
constexpr float kPlacesInRoom = 4.0f;

}  // namespace UI_TeamFightMain_cpp

UI_TeamFightMain::UI_TeamFightMain()
    : mRows({ROOM_OBJ_COUNT, ROOM_OBJ_Y_SIZE, ROOM_END_POS_ADD, MSG_ORIGIN_POS, MSG_SIZE, "LabelPanel/L_Message"}) {}

// Looks up the widgets first, because mRows.Bind needs the template row, the panel and the scroll
// bar. mIsLoadComplete is set last: until then update and InitRoomList leave the rows alone.
void UI_TeamFightMain::OnLoadComplete() {
    mChatHintObj = FindInLayout("ChatHint");
    mChatMsgObj = FindInLayout("ChatHint/MsgObj");
    mChatMsgNum = FindInLayout<engine::Label>("ChatHint/MsgObj/Label");
    mRoomSelect = FindInLayout<engine::PopupList>("poplistpanel/FilterSort");
    mRoomParent = FindInLayout<engine::Panel>("ListPanel");
    mRoomObj = FindInLayout("ListPanel/G1");
    mRoomEmptyObj = FindInLayout("NoRoonInfo");
    mRoomScrollBar = FindInLayout<engine::ScrollBar>("SlideBar");
    mSearchIdInput = FindInLayout<engine::InputField>("OtherPanel/L_Input");
    mRows.Bind(mRoomObj.get(), mRoomParent.get(), FindInLayout("ListPanel/EndPos"), mRoomScrollBar.get());
    BindClick(mChatHintObj.get(), &UI_TeamFightMain::ClickedChat);
    BindClick(FindInLayout("B_Help"), &UI_TeamFightMain::ClickedHelp);
    BindClick(FindInLayout("B_Refresh"), &UI_TeamFightMain::ClickedRefresh);
    BindClick(FindInLayout("OtherPanel/B01"), &UI_TeamFightMain::ClickedSearch);
    BindClick(FindInLayout("OtherPanel/B02"), &UI_TeamFightMain::ClickedCreate);
    if (engine::PopupList* select = mRoomSelect.get()) {
        select->dropDownOffset = DROP_UP_LIST_POS;
        // The callback goes through a Ref and tests it on every change, so a selection event that
        // finds no screen behind the reference does nothing.
        const engine::Ref<UI_TeamFightMain> self(this);
        select->onChange.add([self] {
            if (UI_TeamFightMain* s = self.get()) s->UpdateRoomData();
        });
    }
    if (engine::SceneObject* empty = mRoomEmptyObj.get()) empty->setActive(false);
    mIsLoadComplete = true;
}

// The badge is brought up to date here and does not wait for the server steps of ShowUI. Hiding
// the screen needs no work.
void UI_TeamFightMain::OnShow(bool isShow) {
    if (!isShow) return;
    FrameTaskManager::StartFrameTaskEx(ShowUI(), nullptr, this, 0.0f, false);
    UpdateMsgNum();
}

void UI_TeamFightMain::onDestroy() {
    mRows.Clear();
    UISingleton<UI_TeamFightMain>::onDestroy();
}

// One step a frame: the stage list under the loading indicator, then the filter and the room list, then the screen.
FrameTask UI_TeamFightMain::ShowUI() {
    QuickLoadingEff::LoadingStart(u"");
    // The layout stays hidden while the two requests run, so the player does not see the filter
    // and the rows half filled.
    if (engine::SceneObject* root = LayoutRoot()) root->setActive(false);
    GFunction::AskConnBattStage();
    // A frame passes before the wait is first tested; after that the task looks once a frame until
    // no reply is outstanding. The second request below follows the same pattern.
    co_yield nullptr;
    while (GFunction::IsWaitServer()) co_yield nullptr;
    // Must come after the first wait, since the filter gets one entry for each stage in
    // GData::mConnBattStageList.
    SetRoomSelectList();
    if (engine::InputField* input = mSearchIdInput.get()) input->setValue(u"");
    // Id 0 asks for the room list; ClickedSearch passes a real id to ask for one room.
    GFunction::AskConnSearch(0);
    co_yield nullptr;
    while (GFunction::IsWaitServer()) co_yield nullptr;
    if (engine::SceneObject* root = LayoutRoot()) root->setActive(true);
    QuickLoadingEff::LoadingEnd();
    GFunction::SendQEVClientHeart();
}

// The order of the entries is the filter number that FilterRooms expects: 0 for all rooms, 1 for
// friends, then the stages from 2 on. With stages {7, 9}, entry 3 stands for stage 9. Adding or
// moving an entry here means changing FilterRooms too.
void UI_TeamFightMain::SetRoomSelectList() {
    engine::PopupList* select = mRoomSelect.get();
    if (!select) return;
    select->clear();
    select->addItem(GFunction::GetCommStr(TeamFightTexts::AllRooms));
    select->addItem(GFunction::GetCommStr(TeamFightTexts::FriendRooms));
    for (const std::uint16_t id : GData::mConnBattStageList) select->addItem(GFunction::GetConnectBattleTitleStr(id));
    select->select(0);
}

// Finds the index by comparing the selected text with the entries, so equal texts give the index
// of the first one. A missing widget or a text that is not in the list counts as 0, every room.
int UI_TeamFightMain::GetRoomSelect() const {
    const engine::PopupList* select = mRoomSelect.get();
    if (!select) return 0;
    const auto it = std::find(select->items.begin(), select->items.end(), select->value());
    return it == select->items.end() ? 0 : static_cast<int>(it - select->items.begin());
}

std::vector<TConnBattSearRoom> UI_TeamFightMain::FilterRooms(const std::vector<TConnBattSearRoom>& rooms, int filter,
                                                             const std::vector<TFriendData>& friends,
                                                             const std::vector<std::uint16_t>& stages,
                                                             std::uint32_t selfID) {
    std::vector<TConnBattSearRoom> out;
    const bool stageFilter = filter >= 2;
    // The subtraction is done only for stage filters, as filter 0 or 1 would wrap to a huge
    // unsigned index. A filter past the end of the stage list, such as 4 with two stages, gives an
    // empty result.
    const std::size_t stageIdx = stageFilter ? static_cast<std::size_t>(filter - 2) : 0;
    if (stageFilter && stageIdx >= stages.size()) return out;
    for (const TConnBattSearRoom& room : rooms) {
        // The player's own room is dropped whatever the filter is; the rooms that remain keep the
        // order of the input.
        if (room.hostID == selfID) continue;
        if (filter == 1 && std::none_of(friends.begin(), friends.end(),
                                        [&](const TFriendData& f) { return f.friendId == room.hostID; }))
            continue;
        if (stageFilter && room.connectID != stages[stageIdx]) continue;
        out.push_back(room);
    }
    return out;
}

// Runs for a new filter choice and for a newly stored room list. It rebuilds mRoomDataList from
// GData, so a room shown by an earlier search gives way to the filtered list.
void UI_TeamFightMain::UpdateRoomData() {
    LogAction("UpdateRoomData");
    mRoomDataList = FilterRooms(GData::mConnSearchList, GetRoomSelect(), GData::mFriendDataList,
                                GData::mConnBattStageList, GData::mPlayerLoginInfo.playerID);
    InitRoomList();
}

void UI_TeamFightMain::GetSearRoomIdResult(const TConnBattSearRoom& room) {
    mSearchedRoom = room;
    LogAction("GetSearRoomIdResult " + std::to_string(room.roomID));
    // A search shows the room found as it is: the filter does not apply, and the player's own room shows too.
    mRoomDataList.clear();
    // Room id 0 means nothing was found: the list stays empty and InitRoomList turns on the "no
    // room" object.
    if (room.roomID != 0) mRoomDataList.push_back(room);
    InitRoomList();
}

// Before the layout is loaded this returns early, but the callers have already stored their rooms
// in mRoomDataList.
void UI_TeamFightMain::InitRoomList() {
    if (!mIsLoadComplete) return;
    if (engine::SceneObject* empty = mRoomEmptyObj.get()) empty->setActive(mRoomDataList.empty());
    TeamFightRowList::BackToTop(mRoomParent.get());
    // The callback looks the record up by index each time a row is filled, and does not hold on to
    // a record, so it reads the current list. An index outside the list leaves the row as it is.
    mRows.Rebuild(static_cast<int>(mRoomDataList.size()), [this](engine::SceneObject* row, int d) {
        if (d >= 0 && static_cast<std::size_t>(d) < mRoomDataList.size())
            SetRoomUI(row, mRoomDataList[static_cast<std::size_t>(d)]);
    });
}

void UI_TeamFightMain::update() {
    if (mIsLoadComplete) mRows.Follow();
}

namespace UI_TeamFightMain_cpp {

// False for a null object, for one without a listener and for a listener with no click handler.
bool HasClick(const engine::SceneObject* obj) {
    const auto* listener = obj ? obj->getComponent<engine::EventListener>() : nullptr;
    return listener && !listener->onClick.empty();
}

}  // namespace UI_TeamFightMain_cpp

void UI_TeamFightMain::SetRoomUI(engine::SceneObject* obj, const TConnBattSearRoom& room) {
    if (!obj) return;
    // A pooled row is refilled on every step of a drag: its texts go into the labels' own room.
    if (auto* l = FindUnder<engine::Label>(obj, "MissionName")) {
        // The title is read straight from the dictionary so that a refill during a drag can hand
        // the label a view of the text.
        const auto title = GData::mConnectBattleStrDic.find(room.connectID);
        if (title != GData::mConnectBattleStrDic.end())
            l->assignText(title->second.textStr1.view());
        else
            l->setText(GFunction::GetConnectBattleTitleStr(room.connectID));  // warns of the missing text
    }
    if (auto* lock = FindUnder(obj, "Lock")) lock->setActive(room.isLock == 1);
    if (auto* card = FindUnder(obj, "CardObject")) GFunction::SetCharHead(card, room.hostHeadID, true, false);
    if (auto* l = FindUnder<engine::Label>(obj, "L_Name")) l->assignText(room.hostName);
    if (auto* l = FindUnder<engine::Label>(obj, "L_Lv")) {
        // Static so that the string's buffer can be reused from one refill to the next. The common
        // text is written first and the level appended to it.
        static std::u16string level;
        GFunction::WriteCommStr(level, TeamFightTexts::HostLevel);
        engine::text::appendDecimal(level, room.hostLv);
        l->assignText(level);
    }
    if (auto* s = FindUnder<engine::Sprite>(obj, "S_Room"))
        s->setFillAmount(static_cast<float>(room.nowNum) / UI_TeamFightMain_cpp::kPlacesInRoom);
    if (auto* s = FindUnder<engine::Sprite>(obj, "S_Level"))
        s->setSpriteName(UI_TeamFightInfo::RequireSpriteName(room.require));
    if (auto* panel = FindUnder(obj, "LabelPanel"))
        if (auto* l = FindUnder<engine::Label>(panel, "L_Message")) l->assignText(room.message);
    if (auto* need = FindUnder(obj, "NeedObject"))
        if (auto* l = FindUnder<engine::Label>(need, "NeedText1"))
            l->setText(engine::text::toString(GFunction::GetConnectBattleData(room.connectID).costAP));
    if (auto* num = FindUnder(obj, "RoomNum"))
        if (auto* l = FindUnder<engine::Label>(num, "Num")) l->setText(engine::text::toString(room.roomID));
    // A pooled row keeps its touches as it is refilled: the handlers read the row's index from its name.
    if (!UI_TeamFightMain_cpp::HasClick(obj)) {
        BindClick(FindUnder(obj, "Info"), &UI_TeamFightMain::ClickedDropInfo);
        BindClick(obj, &UI_TeamFightMain::ClickedRoom);
    }
    // Shown last, once the texts and sprites belong to the new room.
    obj->setActive(true);
}

namespace UI_TeamFightMain_cpp {

// The data index a row (or a child of it) shows: the name of the row object directly under the list panel.
int RowIndex(engine::SceneObject* obj, const engine::Panel* panel) {
    // Climbs from the clicked object to the one directly under the panel, so the Info button
    // inside row "7" gives 7. The whole name must be a number: "12" gives 12, while "12a" or the
    // template's "G1" gives -1. Callers still check the range against the list.
    const engine::SceneObject* parent = panel ? &panel->object() : nullptr;
    while (obj && obj->parent() != parent) obj = obj->parent();
    if (!obj) return -1;
    const std::string& name = obj->name();
    int d = -1;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), d);
    return ec == std::errc() && end == name.data() + name.size() ? d : -1;
}

}  // namespace UI_TeamFightMain_cpp

void UI_TeamFightMain::ClickedRoom(engine::SceneObject* row) {
    if (GFunction::IsWaitServer()) return;
    const int d = UI_TeamFightMain_cpp::RowIndex(row, mRoomParent.get());
    if (d < 0 || static_cast<std::size_t>(d) >= mRoomDataList.size()) return;
    UI_TeamFightInfo::OpenUI(mRoomDataList[static_cast<std::size_t>(d)], u"");
}

// Opens even while a server reply is awaited, unlike ClickedRoom. The drops are copied into a
// vector of their own for the window.
void UI_TeamFightMain::ClickedDropInfo(engine::SceneObject* info) {
    const int d = UI_TeamFightMain_cpp::RowIndex(info, mRoomParent.get());
    if (d < 0 || static_cast<std::size_t>(d) >= mRoomDataList.size()) return;
    const auto& drops = GFunction::GetConnectDropData(mRoomDataList[static_cast<std::size_t>(d)].connectID);
    UI_DropItem::OpenUI(std::vector<TCommItemData>(drops.begin(), drops.end()));
}

void UI_TeamFightMain::ClickedRefresh(engine::SceneObject*) {
    if (!GFunction::IsWaitServer()) GFunction::AskConnSearch(0);
}

// Each character is checked before it is narrowed to char, so signs, spaces and non-ASCII digits
// give 0. "0042" gives 42, and "4294967296" gives 0 because it overflows 32 bits.
std::uint32_t UI_TeamFightMain::ParseRoomID(std::u16string_view text) {
    std::string digits;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return 0;
        digits.push_back(static_cast<char>(c));
    }
    std::uint32_t id = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return 0;
    return id;
}

void UI_TeamFightMain::ClickedSearch(engine::SceneObject*) {
    if (GFunction::IsWaitServer()) return;
    const engine::InputField* input = mSearchIdInput.get();
    const std::uint32_t id = input ? ParseRoomID(input->value()) : 0;
    // An unusable input must not be sent: its 0 would ask for the whole room list.
    if (id != 0) GFunction::AskConnSearch(id);
}

void UI_TeamFightMain::ClickedCreate(engine::SceneObject*) {
    if (GFunction::IsWaitServer()) return;
    UI_MainBottom::Inst()->openLvBPage(
        EPage::CONNECT_BATTLE_OPEN, [] { UI_TeamFightStage::OpenForCreate(); },
        [] { UI_TeamFightStage::CloseAndDestroy(); }, u"", true, true);
}

// The badge is refreshed after the chat has opened and again after it has closed, since
// UpdateMsgNum decides by whether the chat is visible. The IsExist test covers a chat that closes
// when the lobby is already gone.
void UI_TeamFightMain::ClickedChat(engine::SceneObject*) {
    const auto refresh = [] {
        if (UI_TeamFightMain::IsExist()) UI_TeamFightMain::Inst()->UpdateMsgNum();
    };
    UI_MainBottom::Inst()->openLvBPage(
        EPage::CHAT,
        [refresh] {
            UI_Chat::Inst()->Show(true);
            refresh();
        },
        [refresh] {
            UI_Chat::CloseAndDestroy();
            refresh();
        },
        u"", true, true);
}

void UI_TeamFightMain::ClickedHelp(engine::SceneObject*) {
    UI_Help::OpenHelp(UI_Help::EHelpType::BATTLE, UI_Help::EHelpShowData::CONNECT_BATTLE);
}

std::u16string UI_TeamFightMain::UnreadText(std::int32_t n) {
    return n > kUnreadShownMax ? engine::text::toString(kUnreadShownMax) + u"+" : engine::text::toString(n);
}

// A novice sees no chat hint at all. Otherwise the hint shows, and only its badge is hidden while
// the chat is open or when the count is 0.
void UI_TeamFightMain::UpdateMsgNum() {
    LogAction("UpdateMsgNum");
    engine::SceneObject* hint = mChatHintObj.get();
    if (!hint) return;
    if (GData::mIsNovice) {
        hint->setActive(false);
        return;
    }
    hint->setActive(true);
    engine::SceneObject* badge = mChatMsgObj.get();
    if (!badge) return;
    if (UI_Chat::ExistAndVisible()) {
        badge->setActive(false);
        return;
    }
    const std::int32_t n = GFunction::GetMsgNum();
    if (engine::Label* l = mChatMsgNum.get()) l->setText(UnreadText(n));
    badge->setActive(n != 0);
}
