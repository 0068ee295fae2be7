// The friend list's pages: opening and closing, the buttons and counts, the answers to requests, and the refreshes
// that rebuild the list behind a slide while keeping the rows the player was looking at.

#include "ui/social/UI_FriendList.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_Store.h"
#include "ui/social/UI_Friend.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace UI_FriendList_cpp {

// The first of the two numbers each request in this file is sent under; the kSub values below are
// paired with it, one per request.
constexpr std::uint8_t kMain = 15;
constexpr std::uint8_t kSubLeaderCard = 2;
constexpr std::uint8_t kSubAgree = 4;
constexpr std::uint8_t kSubRefuse = 12;

// Equal in every field: a request arriving again replaces the entry equal to it.
auto Fields(const TFriendData& f) {
    // std::tie makes a tuple of references, so comparing two records copies nothing, but the
    // result is valid only while the record it was made from lives.
    return std::tie(f.friendIdx, f.friendId, f.friendName, f.friendLv, f.lastOnline, f.friendLeaderId, f.friendLeaderLv,
                    f.friendLeaderHp, f.friendLeaderAtk, f.friendLeaderDef, f.friendCritical, f.friendCriticalDmg,
                    f.friendFlyDmg, f.friendMessage, f.friendType, f.isGetFriendPoint, f.isOpenSkill, f.wpID,
                    f.breakCount);
}

// A row whose record has left the list: acting on it would ask the server about player 0.
bool Gone(const TFriendData& record) {
    // The lookups return an all-zero record when nothing matches, so id 0 is the mark of a missing
    // record and must not be used for a real player.
    if (record.friendId != 0) return false;
    engine::log(engine::LogLevel::Warning, "UI_FriendList", "tap on a row whose record is gone: nothing done");
    return true;
}

}  // namespace UI_FriendList_cpp

// ---- buttons ----

UI_FriendList::TButton::TButton(const engine::SceneObject* parent, std::string_view name) {
    // A name missing from the layout leaves every reference empty. The label and background
    // setters test for that, so such a button can still be given a text or a flip.
    engine::SceneObject* obj = FindUnder(parent, name);
    if (!obj) return;
    mBtnObj = obj;
    mBtn = obj->getComponent<engine::Button>();
    mBtnBak = FindUnder<engine::Sprite>(obj, "Background");
    mBtnLabel = FindUnder<engine::Label>(obj, "Label");
}

void UI_FriendList::TButton::IsShowBtn(bool isShow) { SceneObjectUtil::SetGobjActive(mBtnObj, isShow); }

void UI_FriendList::TButton::SetBtnLabel(const std::u16string& text) {
    if (engine::Label* label = mBtnLabel.get()) label->setText(text);
}

void UI_FriendList::TButton::SetBtnBgFlip(bool flip) {
    if (engine::Sprite* bak = mBtnBak.get())
        bak->setFlip(flip ? engine::SpriteFlip::Vertically : engine::SpriteFlip::Nothing);
}

// ---- pages ----

void UI_FriendList::OpenFriendList() {
    // The page comes first because GetFriendData chooses its source list by mPage.
    mPage = EFriendListTpye::FRIEND_LIST;
    GetFriendData();
    Show(true);
}

void UI_FriendList::OpenFriendCheckList() {
    mPage = EFriendListTpye::FRIEND_CHECK_LIST;
    GetFriendData();
    Show(true);
}

void UI_FriendList::OpenGetDataFriendList(FriendCallbackEvt backFunc) {
    mPage = EFriendListTpye::FRIEND_LIST_GETDATA;
    GetFriendData();
    // Kept until a row is tapped; B_FriendBox hands it one record and drops it, so each opening
    // yields one choice at most.
    mFriendCallBack = std::move(backFunc);
    Show(true);
}

void UI_FriendList::CloseFriendList() {
    LogAction("CloseFriendList");
    // Left without a confirmed choice: the candidates seen may be shown again for a minute from now.
    if (ChkPartnerList() && !mIsNeedChangeLeaderId && !GData::mParnterDataList.empty() &&
        GData::mStaticChkPantnerTicks < 0)
        GFunction::StampPartnerList();
    ClearReference();
    CloseAndDestroy();
}

void UI_FriendList::OnLoadComplete() {
    const engine::SceneObject* root = LayoutRoot();
    mFriendSample = FindUnder(root, "FriendSample");
    mFriendCheckSample = FindUnder(root, "FriendCheckSample");
    // These two are the patterns the rows are made from, not rows themselves, so they stay hidden;
    // SetUI picks the one the page uses.
    SceneObjectUtil::SetGobjActive(mFriendSample, false);
    SceneObjectUtil::SetGobjActive(mFriendCheckSample, false);
    mAddfriendcount = FindUnder(root, "AddCount");
    mBottomObj = FindUnder(root, "BottomObject");
    // ListPanel is looked up twice for two components of the same object: the panel gives the
    // scroll position, the scroll view is switched on again when a slide ends.
    mFriendPanel = FindUnder<engine::Panel>(root, "ListPanel");
    mScrollView = FindUnder<engine::ScrollView>(root, "ListPanel");
    mFriendCountLabel = FindUnder<engine::Label>(root, "L_FriendCount");
    mCountBak = FindUnder(root, "S1");
    mAllRefuseBtn = TButton(root, "B_ALLRefuse");
    mSwitchBtn = TButton(root, "B_Switch");
    mSortBtn = TButton(root, "B_Sort");
    mChangeSort = TButton(root, "B_ChangeSort");
    BindClick(mAddfriendcount.get(), &UI_FriendList::B_AddFriendCount);
    BindClick(mAllRefuseBtn.mBtnObj.get(), &UI_FriendList::B_AllRefuse);
    BindClick(mSwitchBtn.mBtnObj.get(), &UI_FriendList::B_Switch);
    BindClick(mSortBtn.mBtnObj.get(), &UI_FriendList::B_Sort);
    BindClick(mChangeSort.mBtnObj.get(), &UI_FriendList::B_ChangeSort);
}

void UI_FriendList::OnShow(bool isShow) {
    if (!isShow) {
        // The sort window works for this list and its callback rebuilds the rows, so it goes when
        // the list is hidden.
        if (UI_FilterSortCommon::ExistAndVisible()) UI_FilterSortCommon::CloseAndDestroy();
        return;
    }
    if (engine::Panel* panel = mFriendPanel.get()) mPanelOffset = panel->clipOffset();
    // SetUI must run before the rows are made, since it chooses the sample row of the page.
    SetUI();
    ShowList();
    if (GData::mIsNovice) UI_NoviceTeaching::CheckNovice(205, 508);
}

void UI_FriendList::SetUI() {
    // Only the request page has its own row sample and the refuse-all button; the friend, pick and
    // helper pages share the other sample and the two sort buttons.
    const bool checkPage = mPage == EFriendListTpye::FRIEND_CHECK_LIST;
    mSampleObj = checkPage ? mFriendCheckSample : mFriendSample;
    mSwitchBtn.IsShowBtn(false);
    mSortBtn.IsShowBtn(!checkPage);
    mChangeSort.IsShowBtn(!checkPage);
    mAllRefuseBtn.IsShowBtn(checkPage);
}

void UI_FriendList::GetFriendData() {
    switch (mPage) {
        case EFriendListTpye::FRIEND_LIST:
        case EFriendListTpye::FRIEND_LIST_GETDATA:
            GetSort();
            GetSortData(GData::mFriendDataList);
            break;
        case EFriendListTpye::FRIEND_CHECK_LIST:
            // Requests are neither filtered nor sorted. Each is taken out where an equal entry
            // stands and appended, so the list ends in the player state's order: with A, B held
            // and A, B, C arriving it goes B A, then A B, then A B C. An entry that has left the
            // player state is not removed here, which is why ReloadList empties the list first.
            for (const TFriendData& request : GData::mChkFriendDataList) {
                const auto same =
                    std::find_if(mFriendDataList.begin(), mFriendDataList.end(), [&request](const TFriendData& f) {
                        return UI_FriendList_cpp::Fields(f) == UI_FriendList_cpp::Fields(request);
                    });
                if (same != mFriendDataList.end()) mFriendDataList.erase(same);
                mFriendDataList.push_back(request);
            }
            break;
        default:
            // The helper pages. GetSort has to load the saved setting before GetSortData applies
            // it to the candidates.
            GetSort();
            GetSortData(GData::mParnterDataList);
            break;
    }
}

void UI_FriendList::UpdateBtnState() {
    const auto disable = [](TButton& b) {
        if (b.mBtnObj) EnableBtn(b.mBtn.get(), b.mBtnLabel.get(), false);
    };
    if (mPage == EFriendListTpye::FRIEND_CHECK_LIST) {
        if (GData::mChkFriendDataList.empty()) disable(mAllRefuseBtn);
        return;
    }
    // Tests the source list, not the filtered one: when a filter hides every record the sort
    // buttons must stay usable, or the player could not change the filter back.
    const bool empty = ChkPartnerList() ? GData::mParnterDataList.empty() : GData::mFriendDataList.empty();
    if (!empty) return;
    disable(mSwitchBtn);
    disable(mSortBtn);
    disable(mChangeSort);
}

void UI_FriendList::UpdateCountArea() {
    switch (mPage) {
        case EFriendListTpye::FRIEND_LIST:
            SceneObjectUtil::SetGobjActive(mAddfriendcount, true);
            UpdateFriendCount();
            break;
        case EFriendListTpye::FRIEND_CHECK_LIST: UpdateChkFriendCount(); break;
        // The pick page and the helper pages show no count, so the text, its background and the
        // add button all go.
        default:
            SceneObjectUtil::SetGobjActive(mAddfriendcount, false);
            if (engine::Label* label = mFriendCountLabel.get()) label->setText(u"");
            SceneObjectUtil::SetGobjActive(mCountBak, false);
            break;
    }
}

void UI_FriendList::UpdateFriendCount() {
    LogAction("UpdateFriendCount");
    // Counts all friends, not the rows a filter leaves: 12 friends with room for 50 read "12/50".
    if (engine::Label* label = mFriendCountLabel.get())
        label->setText(engine::text::format(u"{0}", GData::mFriendDataList.size()) + std::u16string(FRIENT_COUNT_STR) +
                       engine::text::format(u"{0}", GFunction::GetFriendMaxCount(0)));
}

void UI_FriendList::UpdateChkFriendCount() {
    if (engine::Label* label = mFriendCountLabel.get())
        label->setText(engine::text::format(u"{0}", GData::mChkFriendDataList.size()) +
                       std::u16string(FRIENT_COUNT_STR) + engine::text::format(u"{0}", CHECK_LIST_LIMIT));
    // The add button sells friend slots, while the request limit is a constant, so it has no use
    // on this page.
    SceneObjectUtil::SetGobjActive(mAddfriendcount, false);
}

// ---- taps ----

void UI_FriendList::B_AddFriendCount(engine::SceneObject*) {
    if (mIsListMoving) return;
    UI_Store::BuyProduct(EProductType::FriendExpand, nullptr, nullptr);
}

void UI_FriendList::B_Agree(engine::SceneObject* aBtn) {
    // A tap is dropped while rows are being rebuilt or another answer is awaited, so a double tap
    // sends one request.
    if (mIsListMoving || GFunction::IsWaitServer() || !aBtn) return;
    // The tapped object is the button inside the row; its parent is what the row lookup knows.
    const TFriendData record = FindFriendDataForList(aBtn->parent());
    if (UI_FriendList_cpp::Gone(record)) return;
    SendServerAgree(record.friendId, record.friendIdx);
}

void UI_FriendList::B_Refuse(engine::SceneObject* aBtn) {
    if (mIsListMoving || UI_Friend::ExistAndVisible() || !aBtn) return;
    const TFriendData record = FindFriendDataForList(aBtn->parent());
    if (UI_FriendList_cpp::Gone(record)) return;
    // Nothing is sent from here: the pop-up asks first. Its reason, page and player are set before
    // Show so that it opens with them; page NONE means the pop-up alone.
    UI_Friend* friendScreen = UI_Friend::Inst();
    friendScreen->mFriendInfoType = UI_Friend::EFriendInfoTpye::FRIEND_REFUSE;
    friendScreen->mShowPage = UI_Friend::EFriendPage::NONE;
    friendScreen->mFriendID = record.friendId;
    friendScreen->Show(true);
}

void UI_FriendList::B_AllRefuse(engine::SceneObject*) {
    if (mIsListMoving || mFriendObjList.empty() || GFunction::IsWaitServer()) return;
    const std::u16string text =
        engine::text::format(GFunction::GetCommStr(FriendTexts::RefuseAllAsk), GData::mChkFriendDataList.size());
    // The box and the slides can outlast this screen. The reference turns empty when the screen is
    // destroyed, so every callback below tests it before touching a member.
    engine::Ref<UI_FriendList> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(text,
                                     [self](const std::vector<std::int32_t>&) {
                                         // Without a connection that took the refusal the requests stay: the server
                                         // still holds them.
                                         if (!self || !SendServerAllRefuse()) return;
                                         // No answer is awaited for this message, so the local
                                         // requests are emptied as soon as it is sent.
                                         GData::mChkFriendDataList.clear();
                                         // Rows are cleared only once the list has slid out of
                                         // view, then the count and button are brought up to date,
                                         // and the empty list slides in. EndSlide has to be the
                                         // last step, as it lets taps through again.
                                         self->ListMoveTween(LIST_ORI_POSITION_Y, false, [self] {
                                             if (!self) return;
                                             self->ClearFriendList();
                                             self->UpdateChkFriendCount();
                                             self->UpdateBtnState();
                                             self->ListMoveTween(LIST_ORI_POSITION_Y, true, [self] {
                                                 if (self) self->EndSlide();
                                             });
                                         });
                                     },
                                     nullptr, true, {});
}

void UI_FriendList::B_Sort(engine::SceneObject*) {
    if (mIsListMoving) return;
    engine::Ref<UI_FriendList> self(this);
    // The rebuild reads the saved setting again through GetFriendData, so the callback needs no
    // arguments.
    UI_FilterSortCommon::Inst()->Value_OpenUI(ESortPage::Friend, mFriendSortData, false, [self] {
        if (self) self->UpdateAllList();
    });
}

void UI_FriendList::B_ChangeSort(engine::SceneObject*) {
    if (mIsListMoving) return;
    engine::Ref<UI_FriendList> self(this);
    UI_FilterSortCommon::Inst()->SortUpDownSwitch(ESortPage::Friend, [self] {
        if (self) self->UpdateAllList();
    });
}

void UI_FriendList::B_Switch(engine::SceneObject*) {
    if (mIsListMoving || mFriendObjList.empty()) return;
    // The first row decides for all: every row gets the opposite of its view, so they end alike
    // even if they differed before.
    const EFriendShowType view = mFriendObjList.front().friendObjShowType == EFriendShowType::TypeA
                                     ? EFriendShowType::TypeB
                                     : EFriendShowType::TypeA;
    for (std::size_t i = 0; i < mFriendObjList.size(); ++i) {
        TFriendObject& row = mFriendObjList[i];
        const TFriendData record = FindFriendDataForListId(row.friendId);
        // The callback carries the row's index instead of a reference, which would dangle if the
        // vector moved its elements.
        row.SetFriendBox(view, mPage, record.friendType, record.isGetFriendPoint == 1,
                         [this, i] { RestartRunText(static_cast<int>(i)); });
    }
}

void UI_FriendList::B_FriendBox(engine::SceneObject* aObj) {
    if (mIsListMoving) return;
    // Helper pages leave before the lookup, so the test for a missing record does not apply to
    // them.
    if (ChkPartnerList()) return ChooseHelper(aObj);
    const TFriendData record = FindFriendDataForList(aObj);
    if (UI_FriendList_cpp::Gone(record)) return;
    switch (mPage) {
        case EFriendListTpye::FRIEND_LIST: {
            UI_Friend* friendScreen = UI_Friend::Inst();
            friendScreen->mFriendInfoType = UI_Friend::EFriendInfoTpye::FRIEND_MESSAGE;
            friendScreen->mShowPage = UI_Friend::EFriendPage::NONE;
            friendScreen->mFriendID = record.friendId;
            friendScreen->Show(true);
            break;
        }
        // A tap on a request's box does nothing; its agree and refuse buttons do the work.
        case EFriendListTpye::FRIEND_CHECK_LIST: break;
        case EFriendListTpye::FRIEND_LIST_GETDATA: {
            if (!mFriendCallBack) return;
            // Cleared before the call: the page closes and a second tap must find nothing to hand over.
            FriendCallbackEvt callBack = std::move(mFriendCallBack);
            // A moved-from std::function may still hold something, so only this assignment
            // guarantees that the test above fails on a second tap.
            mFriendCallBack = nullptr;
            // Called through the local variable, so the function stays alive even if the call
            // leads to this screen being closed.
            callBack(record);
            UI_MainBottom::Inst()->closeLvAPage(1);
            break;
        }
        default: break;
    }
}

void UI_FriendList::GoToCharacterInfo(engine::SceneObject* aObj) {
    if (mIsListMoving || GFunction::IsWaitServer()) return;
    // Here the object itself is looked up, not its parent as for the row buttons: the lookup takes
    // a row or its card.
    const TFriendData record = FindFriendDataForList(aObj);
    if (UI_FriendList_cpp::Gone(record)) return;
    SendServerGetFriendLeaderInfo(record.friendId);
}

// ---- requests ----

void UI_FriendList::SendServerAgree(std::uint32_t friendId, std::uint8_t friendIdx) {
    PacketData request;
    // The index goes before the id; the order and the argument types make up the message, so
    // neither may change alone.
    request.Push(friendIdx);
    request.Push(friendId);
    GFunction::SendAndWait(request, UI_FriendList_cpp::kMain, UI_FriendList_cpp::kSubAgree);
}

bool UI_FriendList::SendServerAllRefuse() {
    const QEVSocket* socket = GData::mQEVSocket.get();
    // Checked here because the caller empties the request list on true. True means only that the
    // message went to a live connection, not that the server has answered.
    if (!socket || !socket->Connected()) {
        engine::log(engine::LogLevel::Warning, "UI_FriendList", "refuse all not sent: no game connection");
        return false;
    }
    PacketData request;
    // The type is spelled out because a plain 0 would be pushed as an int.
    request.Push(std::uint8_t{0});
    request.SendMsg(UI_FriendList_cpp::kMain, UI_FriendList_cpp::kSubRefuse, false);
    return true;
}

void UI_FriendList::SendServerGetFriendLeaderInfo(std::uint32_t friendId) {
    PacketData request;
    request.Push(friendId);
    GFunction::SendAndWait(request, UI_FriendList_cpp::kMain, UI_FriendList_cpp::kSubLeaderCard);
}

// ---- refreshes ----

float UI_FriendList::ListPitch() const {
    // The distance from one row to the next: 270 for requests, 190 on every other page.
    return mPage == EFriendListTpye::FRIEND_CHECK_LIST ? FRIEND_CHECK_SPACING : BOX_SPACING;
}

void UI_FriendList::EndSlide() {
    LogAction("list in place with " + std::to_string(mFriendObjList.size()) + " rows of " +
              std::to_string(mFriendDataList.size()));
    // The closing step of each rebuild. A chain of slides that never got here would leave taps
    // dropped and scrolling off.
    mIsListMoving = false;
    if (engine::ScrollView* scroll = mScrollView.get()) scroll->setEnabled(true);
}

void UI_FriendList::ReloadList(std::uint32_t friendId) {
    (void)friendId;
    LogAction("ReloadList");
    if (ChkPartnerList()) return;
    // n is the number of records in the player state, s the number the list still holds; their
    // difference says how far the view has to move.
    int n = 0;
    if (mPage == EFriendListTpye::FRIEND_CHECK_LIST) n = static_cast<int>(GData::mChkFriendDataList.size());
    if (mPage == EFriendListTpye::FRIEND_LIST) n = static_cast<int>(GData::mFriendDataList.size());
    const float a = ListPitch();
    const int s = static_cast<int>(mFriendDataList.size());
    engine::Panel* panel = mFriendPanel.get();
    if (n < s) {
        // Moves the view up by the rows lost. With 20 friends cut to 18 and row 5 on top, the top
        // becomes 3 and the shift 2 * 190 = 380: a clip y of -950 turns into -570.
        mRing.mFriendidx -= s - n;
        if (mRing.mFriendidx < 1) {
            mRing.mFriendidx = 0;
            // Fewer rows remain above than were lost, so the list goes back to its very top, with
            // both offsets at zero.
            if (panel) {
                panel->setClipOffset({0.0f, 0.0f});
                panel->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
            }
        } else if (panel) {
            const float shift = a * static_cast<float>(s - n);
            const engine::Vec2 clip = panel->clipOffset();
            panel->setClipOffset({clip.x, clip.y + shift});
            const engine::Vec3 pos = panel->transform().localPosition();
            // The panel moves by the same amount against its clip offset, so the visible window
            // stays where it is on the screen.
            panel->transform().setLocalPosition({0.0f, pos.y - shift, 0.0f});
            // Stops update() from working the top row out of the changed offset, so the index set
            // above holds until UpdateList has rebuilt the rows.
            mIsUpdateList = false;
        }
    }
    if (s < n) {
        UpdateAllList();
        return;
    }
    // Read afresh for each slide, because the rebuild between them may change the offset. At a
    // clip y of -570 the slide runs at 370 + 570 = 940.
    const auto clipY = [this] { return mFriendPanel ? mFriendPanel->clipOffset().y : 0.0f; };
    engine::Ref<UI_FriendList> self(this);
    ListMoveTween(LIST_ORI_POSITION_Y - clipY(), false, [self, clipY] {
        if (!self) return;
        // The request page only adds to this list, so without the clearing the removed entries
        // would stay.
        self->mFriendDataList.clear();
        self->UpdateList();
        self->ListMoveTween(LIST_ORI_POSITION_Y - clipY(), true, [self] {
            if (self) self->EndSlide();
        });
    });
}

void UI_FriendList::UpdateList() {
    RemoveFriendObjList();
    GetFriendData();
    ShowList();
    // New rows start from record 0, so the ring's counters do too. mFriendidx is left alone:
    // UpdateObjList moves the rows on to it, and with 3 the seven rows show records 3 to 9.
    mRing.mNowDataIdx = mRing.mLastListIdx = mRing.mObjListIdx = 0;
    UpdateObjList();
    mIsUpdateList = true;
}

void UI_FriendList::UpdateAllList() {
    LogAction("UpdateAllList");
    mIsUpdateList = true;
    engine::Ref<UI_FriendList> self(this);
    ListMoveTween(LIST_ORI_POSITION_Y, false, [self] {
        if (!self) return;
        // Order matters: the old rows go, the records are read and sorted, and only then are new
        // rows made from them.
        self->ClearFriendList();
        self->GetFriendData();
        self->SetList(self->mSampleObj.get());
        self->ListMoveTween(LIST_ORI_POSITION_Y, true, [self] {
            if (self) self->EndSlide();
        });
    });
}

void UI_FriendList::update() {
    engine::Panel* panel = mFriendPanel.get();
    // Seven records or fewer each have their own row, so there is nothing to move round.
    if (!panel || static_cast<int>(mFriendDataList.size()) <= SHOW_BOX_COUNT) return;
    const float y = panel->clipOffset().y;
    mNowClipOffset = y;
    // Skips the work in frames without scrolling; an untouched offset is exactly equal to the
    // stored one.
    if (y == mChkDragClipOffset) return;
    // Scrolling down makes y negative: -400 at a pitch of 190 gives 2.1, so row 2 is on top.
    // Pulling the list above its start gives zero or less, which the clamp below turns into 0.
    if (mIsUpdateList) mRing.mFriendidx = static_cast<int>(std::trunc((0.0f - y) / mRing.mMoveSpacing));
    mChkDragClipOffset = y;
    // With 20 records the top row stops at 13, so the last window is 13 to 19. The inner max keeps
    // the upper bound from falling below 0, which std::clamp does not allow.
    mRing.mFriendidx = std::clamp(mRing.mFriendidx, 0, std::max(mRing.mFriendCount - SHOW_BOX_COUNT, 0));
    if (mRing.mFriendidx != mRing.mLastListIdx) UpdateObjList();
}

engine::Panel* UI_FriendList::ListPanel() const { return mFriendPanel.get(); }
