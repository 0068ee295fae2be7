// The friend screen: its pages and back stack, the search, the pop-up of one player's card with its boxes, and what
// the friend messages hand it.

#include "ui/social/UI_Friend.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/FriendTexts.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace UI_Friend_cpp {

// Each request is named by a pair of numbers, main and sub. The sub numbers 3, 5, 7, 8 and 12 go
// with kFriendMain, while kSubInvitePage goes with kAccountMain, so the pairs must not be mixed.
constexpr std::uint8_t kFriendMain = 15;
constexpr std::uint8_t kSubAdd = 3;
constexpr std::uint8_t kSubRemove = 5;
constexpr std::uint8_t kSubSearch = 7;
constexpr std::uint8_t kSubCheckList = 8;
constexpr std::uint8_t kSubRefuse = 12;
constexpr std::uint8_t kAccountMain = 2;
constexpr std::uint8_t kSubInvitePage = 6;
constexpr std::size_t kLongIdLength = 9;

bool LiveConnection() {
    const QEVSocket* socket = GData::mQEVSocket.get();
    return socket && socket->Connected();
}

// Nine characters that read whole as an unsigned 32-bit number: separators, signs and spaces are refused.
bool IsLongIdInput(std::u16string_view input) {
    if (input.size() != kLongIdLength) return false;
    std::string ascii;
    for (const char16_t c : input) {
        if (c < u'0' || c > u'9') return false;
        ascii.push_back(static_cast<char>(c));
    }
    std::uint32_t value = 0;
    // Nine digits reach at most 999999999, which fits 32 bits, so the value cannot overflow here.
    // Leading zeros are accepted: "000000012" reads as 12.
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return ec == std::errc() && end == ascii.data() + ascii.size();
}

}  // namespace UI_Friend_cpp

// ---- entry points ----

void UI_Friend::OpenFriend() {
    UI_Friend* screen = Inst();
    screen->mShowPage = EFriendPage::FRIEND;
    screen->Show(true);
}

// EFriendPage::NONE marks a pop-up with no page behind it: OnShow then looks up mFriendID, and
// mFriendInfoType picks both the list searched and the box shown. All three are set before Show
// for that reason.
void UI_Friend::OpenFriendInfo(EFriendInfoTpye type, std::uint32_t friendId) {
    UI_Friend* screen = Inst();
    screen->mFriendInfoType = type;
    screen->mShowPage = EFriendPage::NONE;
    screen->mFriendID = friendId;
    screen->Show(true);
}

void UI_Friend::UpdateUnreadInviteCount() {
    LogAction("UpdateUnreadInviteCount");
    const std::uint8_t unread = GData::mUnreadFriendInviteCount;
    SceneObjectUtil::SetGobjActive(mCheckCount, unread != 0);
    if (engine::Label* label = mUnreadInviteCountLabel.get()) label->setText(engine::text::format(u"{0}", unread));
    if (UI_MainBottom::ExistAndVisible()) UI_MainBottom::Inst()->updateMenuHint();
}

// The answer code picks the text by its offset from AddResultBase, so the eight texts must stay
// consecutive. Codes 0 to 3 and 5 take a name, read from mFriendData and not from the answer: code
// 2 formats text AddResultBase + 2 with it, while code 4 shows AddResultBase + 4 as it is. Codes
// above 7 are ignored without a box.
void UI_Friend::ReciveAddFriend(const TFriendRequestAnswer& answer) {
    const std::uint8_t result = answer.result;
    if (result > 7) return;
    const std::int32_t textId = FriendTexts::AddResultBase + result;
    const bool named = result <= 3 || result == 5;
    const std::u16string text =
        named ? GFunction::GetFormatCommStr(textId, mFriendData.friendName) : GFunction::GetCommStr(textId);
    // The kind when the button is pressed decides: it may have changed while the box was up.
    UI_MsgBox::Inst()->ShowOneBtnMsg(
        text,
        [](const std::vector<std::int32_t>&) {
            // The box can outlive the screen, so the screen's existence is checked before Inst is
            // used.
            if (!IsExist()) return;
            const EFriendInfoTpye kind = Inst()->mFriendInfoType;
            if (kind == EFriendInfoTpye::FRIEND_ADD_GUEST || kind == EFriendInfoTpye::FRIEND_ADD_CHAT)
                CloseAndDestroy();
        },
        {});
}

// Takes the player found for SearchFriend, which both the search page and a pop-up can call. An id
// of 0 means that nobody was found, and mFriendData then keeps its former value.
void UI_Friend::GetSearchFriendData(TFriendData found) {
    if (found.friendId == 0) {
        UI_MsgBox::ShowOk(FriendTexts::NoSuchPlayer);
        return;
    }
    found.friendIdx = 0;
    found.friendType = 0;
    found.isGetFriendPoint = 0;
    mFriendData = std::move(found);
    // On a page the player found gets the add card; in a pop-up the kind given to OpenFriendInfo
    // stays.
    if (mShowPage != EFriendPage::NONE) mFriendInfoType = EFriendInfoTpye::FRIEND_ADD;
    LogAction("ShowFoundPlayer");
    SetInfo();
}

// ---- screen cycle ----

void UI_Friend::OnLoadComplete() {
    const engine::SceneObject* root = LayoutRoot();
    // A panel has to be found before the objects in it: CheckCount is searched under mFriendUI,
    // and L_Count under mCheckCount.
    mFriendUI = FindUnder(root, "FriendUI");
    mCheckCount = FindUnder(mFriendUI.get(), "CheckCount");
    mUnreadInviteCountLabel = FindUnder<engine::Label>(mCheckCount.get(), "L_Count");
    // FriendMenu tells the four buttons apart by these same names, so a renamed layout object
    // needs both places changed.
    for (const char* name : {"B_FriendList", "B_FriendCheck", "B_FriendSearch", "B_FriendInvite"})
        BindClick(FindUnder(mFriendUI.get(), name), &UI_Friend::FriendMenu);
    mFriendSearch = FindUnder(root, "FriendSearch");
    BindClick(FindUnder(mFriendSearch.get(), "B_Search"), &UI_Friend::B_Search);
    mSelfIdLabel = FindUnder<engine::Label>(mFriendSearch.get(), "L_MyID");
    mInputSearchID = FindUnder<engine::InputField>(mFriendSearch.get(), "I_ID");
    mRemoveCheck = FindUnder(root, "RemoveCheck");
    mReChkTweenObj = FindUnder(mRemoveCheck.get(), "Tween");
    mRemoveCheckLabel = FindUnder<engine::Label>(mRemoveCheck.get(), "L1");
    mFriendRemoveLBtn = TButton(mRemoveCheck.get(), "B_Canel");
    mFriendRemoveRBtn = TButton(mRemoveCheck.get(), "B_Remove");
    BindClick(mFriendRemoveLBtn.mBtnObj.get(), &UI_Friend::B_FriendRemoveL);
    BindClick(mFriendRemoveRBtn.mBtnObj.get(), &UI_Friend::B_FriendRemoveR);
    mFriendMessage = FindUnder(root, "FriendMessage");
    mMsgTweenObj = FindUnder(mFriendMessage.get(), "Tween");
    mFriendInfoIDLabel = FindUnder<engine::Label>(mFriendMessage.get(), "ID");
    mFriendInfoLBtn = TButton(mFriendMessage.get(), "B_2");
    mFriendInfoRBtn = TButton(mFriendMessage.get(), "B_1");
    BindClick(mFriendInfoLBtn.mBtnObj.get(), &UI_Friend::B_FriendInfoL);
    BindClick(mFriendInfoRBtn.mBtnObj.get(), &UI_Friend::B_FriendInfoR);
    mFriendSample = FindUnder(root, "FriendSample");
    mFriendObj = TFriendObject(mFriendSample.get());
    mBak = FindUnder(root, "Bak");
    mMask = FindUnder<engine::Sprite>(root, "Mask");
}

// SetUI runs first because it hides both boxes and the card; SetInfo then shows what the pop-up
// needs. In the other order the pop-up would be hidden again.
void UI_Friend::OnShow(bool isShow) {
    if (!isShow) return;
    if (mShowPage == EFriendPage::FRIEND) UpdateUnreadInviteCount();
    SetUI(mShowPage);
    if (mShowPage != EFriendPage::NONE) return;
    GetFriendData(mFriendID);
    if (mFriendData.friendId != 0) SetInfo();
}

// ---- pages ----

void UI_Friend::ShowUI(EFriendPage page) {
    if (mShowPage == EFriendPage::NONE) mShowPage = EFriendPage::FRIEND;
    // The page being left is remembered only when the target is neither the one BackUI last
    // returned to nor already on the stack. Going from FRIEND to FRIEND_SERACH pushes FRIEND; the
    // way back pops it and pushes nothing.
    if (page != mBackPage && std::find(mBeforePage.begin(), mBeforePage.end(), page) == mBeforePage.end())
        mBeforePage.push_back(mShowPage);
    mShowPage = page;
    engine::Ref<UI_Friend> self(this);
    // ShowUI itself switches no panel. That is left to the first callback, while the second one
    // leads back: BackUI from the search, closeLvAPage from the friend page.
    if (page == EFriendPage::FRIEND_SERACH) {
        UI_MainBottom::Inst()->changePageTitle(
            GFunction::GetCommStr(FriendTexts::SearchTitle), true,
            [self] {
                if (!self) return;
                self->SetUI(EFriendPage::FRIEND_SERACH);
                self->SetSearchUI();
            },
            [self] {
                if (self) self->BackUI();
            },
            true);
    } else if (page == EFriendPage::FRIEND) {
        UI_MainBottom::Inst()->changePageTitle(
            GFunction::GetCommStr(FriendTexts::Friends), true,
            [self] {
                if (!self) return;
                self->UpdateUnreadInviteCount();
                self->SetUI(EFriendPage::FRIEND);
            },
            [] { UI_MainBottom::Inst()->closeLvAPage(1); }, true);
    }
}

// mBackPage is set before ShowUI is called, which is how ShowUI knows not to push the page again.
// An empty stack leads to the friend page.
void UI_Friend::BackUI() {
    if (mBeforePage.empty()) {
        mBackPage = EFriendPage::FRIEND;
    } else {
        mBackPage = mBeforePage.back();
        mBeforePage.pop_back();
    }
    ShowUI(mBackPage);
}

// The boxes and the card are switched off at once, without a tween. mBak follows mShowPage and not
// the argument, so mShowPage must be current before the call.
void UI_Friend::SetUI(EFriendPage page) {
    SceneObjectUtil::SetGobjActive(mFriendUI, page == EFriendPage::FRIEND);
    SceneObjectUtil::SetGobjActive(mFriendSearch, page == EFriendPage::FRIEND_SERACH);
    SceneObjectUtil::SetGobjActive(mFriendMessage, false);
    SceneObjectUtil::SetGobjActive(mRemoveCheck, false);
    SceneObjectUtil::SetGobjActive(mFriendSample, false);
    SceneObjectUtil::SetGobjActive(mBak, mShowPage != EFriendPage::NONE);
    if (page != EFriendPage::NONE) SetMask(false);
}

void UI_Friend::SetSearchUI() {
    UI_MainBottom::Inst()->ScreenLock(false);
    if (engine::InputField* input = mInputSearchID.get()) input->setValue(u"");
    if (engine::Label* label = mSelfIdLabel.get())
        label->setText(GFunction::SwitchLongIdFormat(GFunction::GetLongId()));
}

void UI_Friend::FriendMenu(engine::SceneObject* btn) {
    if (!btn) return;
    const std::string& name = btn->name();
    if (name == "B_FriendList") {
        UI_MainBottom::Inst()->openLvAPage(
            EPage::FRIEND_LIST, [] { UI_FriendList::Inst()->OpenFriendList(); },
            [] { UI_FriendList::Inst()->CloseFriendList(); }, GFunction::GetCommStr(FriendTexts::FriendListTitle), true,
            1, true, true);
    } else if (name == "B_FriendCheck") {
        // While the list has still to be fetched, the press only sends the request and opens no
        // page. The flag is not cleared here.
        if (mIsNeedGetFriendChkList) {
            SendServerGetFriendCheckList();
            return;
        }
        UI_MainBottom::Inst()->openLvAPage(
            EPage::FRIEND_CECKLIST, [] { UI_FriendList::Inst()->OpenFriendCheckList(); },
            [] { UI_FriendList::Inst()->CloseFriendList(); }, GFunction::GetCommStr(FriendTexts::CheckListTitle), true,
            1, true, true);
    } else if (name == "B_FriendSearch") {
        ShowUI(EFriendPage::FRIEND_SERACH);
    } else if (name == "B_FriendInvite") {
        PacketData request;
        GFunction::SendAndWait(request, UI_Friend_cpp::kAccountMain, UI_Friend_cpp::kSubInvitePage);
    }
}

// An input that is not nine digits and the player's own id end in the same box, whose button
// empties the field. A valid long id is turned into the short id that the request carries.
void UI_Friend::B_Search(engine::SceneObject*) {
    const std::u16string input = mInputSearchID ? mInputSearchID->value() : std::u16string();
    if (UI_Friend_cpp::IsLongIdInput(input)) {
        const std::uint32_t id = GFunction::GetShortId(input);
        if (!GFunction::IsMe(id)) {
            SearchFriend(id);
            return;
        }
    }
    engine::Ref<UI_Friend> self(this);
    UI_MsgBox::Inst()->ShowOneBtnMsg(FriendTexts::BadSearchId,
                                     [self](const std::vector<std::int32_t>&) {
                                         if (self && self->mInputSearchID) self->mInputSearchID->setValue(u"");
                                     },
                                     {});
}

// ---- the pop-up ----

void UI_Friend::GetFriendData(std::uint32_t friendId) {
    TFriendData found;
    // The kind decides where the player is looked up first: the partner data for a guest or chat
    // card, the check list for a refusal, the friend list otherwise.
    switch (mFriendInfoType) {
        case EFriendInfoTpye::FRIEND_ADD_GUEST:
        case EFriendInfoTpye::FRIEND_ADD_CHAT: found = GFunction::GetParnterDataFromId(friendId); break;
        case EFriendInfoTpye::FRIEND_REFUSE: found = GFunction::GetChkFriendDataFromId(friendId); break;
        default: found = GFunction::GetFriendDataFromId(friendId); break;
    }
    // A local hit fills mFriendData before this returns, so OnShow can show the card at once. A
    // miss asks the server instead.
    if (found.friendId != 0) {
        mFriendData = std::move(found);
        return;
    }
    SearchFriend(friendId);
}

void UI_Friend::SearchFriend(std::uint32_t friendId) {
    PacketData request;
    request.Push(friendId);
    GFunction::SendAndWait(request, UI_Friend_cpp::kFriendMain, UI_Friend_cpp::kSubSearch);
}

void UI_Friend::SetInfo() {
    const auto kind = static_cast<std::uint8_t>(mFriendInfoType);
    SceneObjectUtil::SetGobjActive(mBak, mShowPage != EFriendPage::NONE);
    SceneObjectUtil::SetGobjActive(mFriendSample, true);
    // Removal and refusal share one box and its two buttons; the add and info cards use the
    // message box.
    const bool removeBox =
        mFriendInfoType == EFriendInfoTpye::FRIEND_REMOVE || mFriendInfoType == EFriendInfoTpye::FRIEND_REFUSE;
    SceneObjectUtil::SetGobjActive(mRemoveCheck, removeBox);
    // Both number tests rest on the values of EFriendInfoTpye: a kind above 3 hides the message
    // box, and one above 5 gets no card text, tween or mask. A new kind has to fit these bounds.
    SceneObjectUtil::SetGobjActive(mFriendMessage, kind <= 3);
    if (kind > 5) return;
    switch (mFriendInfoType) {
        case EFriendInfoTpye::FRIEND_MESSAGE: SetFriendInfo(); break;
        case EFriendInfoTpye::FRIEND_ADD:
        case EFriendInfoTpye::FRIEND_ADD_GUEST: SetAddFriend(); break;
        case EFriendInfoTpye::FRIEND_ADD_CHAT:
            // A chat partner may already be a friend; the card then offers removal instead of
            // adding.
            if (GFunction::ChkIsFriend(mFriendData.friendId))
                SetFriendInfo();
            else
                SetAddFriend();
            break;
        case EFriendInfoTpye::FRIEND_REMOVE: SetRemoveFriend(); break;
        case EFriendInfoTpye::FRIEND_REFUSE: SetRefuse(); break;
    }
    BoxTween(true, removeBox ? mReChkTweenObj.get() : mMsgTweenObj.get(), false);
    SetMask(true);
}

std::u16string UI_Friend::IdLabel() const {
    return GFunction::GetCommStr(FriendTexts::IdPrefix) +
           GFunction::SwitchLongIdFormat(
               GFunction::GetLongId(mFriendData.friendId, GData::mPlayerLoginInfo.serverGroupID));
}

// Makes the card a child of the object that BoxTween scales, so the card grows and shrinks with
// its box. Scale and position are set anew because the one card moves between two boxes with their
// own heights.
void UI_Friend::PlaceCard(engine::SceneObject* box, float y) {
    engine::SceneObject* card = mFriendSample.get();
    if (!card || !box) return;
    card->transform().setParent(&box->transform(), false);
    card->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    card->transform().setLocalPosition({0.0f, y, 0.0f});
}

// With isClose true the whole screen is destroyed once the box has shrunk; false only puts the box
// away. The mask fades over the same BOX_TWEEN_SECONDS.
void UI_Friend::CloseMessageBox(bool isClose) {
    SetMask(false);
    BoxTween(false, mMsgTweenObj.get(), isClose);
}

void UI_Friend::CloseRemoveBox(bool isClose) {
    SetMask(false);
    BoxTween(false, mReChkTweenObj.get(), isClose);
}

void UI_Friend::SetAddFriend() {
    PlaceCard(mMsgTweenObj.get(), FRIEND_MESSAGE_OBJ_POS_Y);
    if (engine::Label* label = mFriendInfoIDLabel.get()) label->setText(IdLabel());
    engine::Ref<UI_Friend> self(this);
    // The search page stays under a player it found; a card opened from elsewhere closes with its box.
    const auto closes = [self] { return self && self->mFriendInfoType != EFriendInfoTpye::FRIEND_ADD; };
    mFriendInfoLBtn.SetBtnLabel(GFunction::GetCommStr(CommonTexts::Cancel));
    // The kind is read at the press, not when the card is built. FRIEND_ADD gives false, so only
    // the box closes; FRIEND_ADD_GUEST gives true, and the screen goes too.
    mFriendInfoLBtn.SetBtnEvent([self, closes] {
        if (self) self->CloseMessageBox(closes());
    });
    mFriendInfoRBtn.SetBtnLabel(GFunction::GetCommStr(FriendTexts::AddBtn));
    mFriendInfoRBtn.SetBtnEvent([self, closes] {
        if (!self) return;
        self->AddFriend(self->mFriendData.friendId);
        self->CloseMessageBox(closes());
    });
    SetFriendData();
}

void UI_Friend::SetFriendInfo() {
    PlaceCard(mMsgTweenObj.get(), FRIEND_MESSAGE_OBJ_POS_Y);
    if (engine::Label* label = mFriendInfoIDLabel.get()) label->setText(IdLabel());
    engine::Ref<UI_Friend> self(this);
    mFriendInfoLBtn.SetBtnLabel(GFunction::GetCommStr(FriendTexts::RemoveBtn));
    mFriendInfoLBtn.SetBtnEvent([self] {
        if (!self) return;
        self->mFriendInfoType = EFriendInfoTpye::FRIEND_REMOVE;
        // SetInfo comes first: it moves the shared card into the remove box and keeps the mask on,
        // so the message box shrinks away without the card. The last false in the next call keeps
        // the screen open.
        self->SetInfo();
        self->BoxTween(false, self->mMsgTweenObj.get(), false);
    });
    mFriendInfoRBtn.SetBtnLabel(GFunction::GetCommStr(CommonTexts::Close));
    mFriendInfoRBtn.SetBtnEvent([self] {
        if (self) self->CloseMessageBox(true);
    });
    SetFriendData();
}

void UI_Friend::SetRemoveFriend() {
    PlaceCard(mReChkTweenObj.get(), FRIEND_REMOVE_OBJ_POS_Y);
    if (engine::Label* label = mRemoveCheckLabel.get())
        label->setText(GFunction::GetFormatCommStr(FriendTexts::RemoveAsk, mFriendData.friendName));
    engine::Ref<UI_Friend> self(this);
    // SetRefuse writes to the same two buttons, so each of the two methods sets both labels and
    // both events; a label left out would keep the text of the other kind.
    mFriendRemoveLBtn.SetBtnLabel(GFunction::GetCommStr(CommonTexts::Cancel));
    mFriendRemoveLBtn.SetBtnEvent([self] {
        // Cancel ends the screen too, even when the box was reached from the friend card, which is
        // not brought back.
        if (self) self->CloseRemoveBox(true);
    });
    mFriendRemoveRBtn.SetBtnLabel(GFunction::GetCommStr(FriendTexts::RemoveOkBtn));
    mFriendRemoveRBtn.SetBtnEvent([self] {
        if (!self) return;
        self->RemoveFriend(self->mFriendData.friendId, self->mFriendData.friendIdx);
        self->CloseRemoveBox(true);
    });
    SetFriendData();
}

void UI_Friend::SetRefuse() {
    PlaceCard(mReChkTweenObj.get(), FRIEND_REMOVE_OBJ_POS_Y);
    if (engine::Label* label = mRemoveCheckLabel.get())
        label->setText(GFunction::GetFormatCommStr(FriendTexts::RefuseAsk, mFriendData.friendName));
    engine::Ref<UI_Friend> self(this);
    mFriendRemoveLBtn.SetBtnLabel(GFunction::GetCommStr(CommonTexts::Cancel));
    mFriendRemoveLBtn.SetBtnEvent([self] {
        if (self) self->CloseRemoveBox(true);
    });
    mFriendRemoveRBtn.SetBtnLabel(GFunction::GetCommStr(FriendTexts::RefuseBtn));
    mFriendRemoveRBtn.SetBtnEvent([self] {
        if (!self) return;
        self->RefuseFriend(self->mFriendData.friendId, self->mFriendData.friendIdx);
        self->CloseRemoveBox(true);
    });
    SetFriendData();
}

void UI_Friend::SetFriendData() {
    mFriendObj.friendId = mFriendData.friendId;
    mFriendObj.SetFriendData(mFriendData, GFunction::GetCommStr(CommonTexts::Level) +
                                              engine::text::format(u"{0}", mFriendData.friendLeaderLv));
    engine::Ref<UI_Friend> self(this);
    // The callback sets the message label back to its start position and moves it again. It asks
    // for the label afresh, since the screen or the label may be gone by then.
    mFriendObj.SetRunText(mFriendObj.friendMessageL.get(), [self] {
        if (!self) return;
        engine::Label* label = self->mFriendObj.friendMessageL.get();
        if (!label) return;
        label->transform().setLocalPosition(UI_FriendList::RestartPos());
        self->mFriendObj.MoveSkillText(0.0f, label);
    });
}

// ---- animations ----

void UI_Friend::SetMask(bool isShow) {
    engine::Sprite* mask = mMask.get();
    if (!mask) return;
    // A fade still running is stopped first: an unfinished fade-out would otherwise go on beside
    // the new fade and switch the mask off under a box just opened.
    mMaskTween.kill();
    if (isShow) {
        mask->object().setActive(true);
        mMaskTween = TweenUtil::FadeAlpha(*mask, MASK_ALPHA, BOX_TWEEN_SECONDS, 0.0f, TweenUtil::Ease::Linear, nullptr);
        return;
    }
    if (!mask->object().activeSelf()) return;
    const engine::Ref<engine::Sprite> ref(mask);
    mMaskTween = TweenUtil::FadeAlpha(*mask, 0.0f, BOX_TWEEN_SECONDS, 0.0f, TweenUtil::Ease::Linear, [ref] {
        if (ref) ref->object().setActive(false);
    });
}

void UI_Friend::BoxTween(bool isShow, engine::SceneObject* obj, bool isClose) {
    if (!obj) {
        // Without an object there is no tween to wait for, so a requested close happens here;
        // otherwise the screen would stay open.
        if (!isShow && isClose) CloseAndDestroy();
        return;
    }
    engine::Transform& t = obj->transform();
    if (isShow) {
        obj->setActive(true);
        TweenUtil::LocalSize(t, 0.0f, 1.0f, BOX_TWEEN_SECONDS, TweenUtil::Ease::Linear, nullptr, 0.0f);
        return;
    }
    const engine::Ref<engine::SceneObject> ref(obj);
    TweenUtil::LocalSize(
        t, 1.0f, 0.0f, BOX_TWEEN_SECONDS, TweenUtil::Ease::Linear,
        [ref, isClose] {
            // The box is switched off and the screen destroyed only after the shrink has ended, so
            // the player sees the box go.
            if (ref) ref->setActive(false);
            if (isClose) CloseAndDestroy();
        },
        0.0f);
}

// ---- requests ----

void UI_Friend::AddFriend(std::uint32_t friendId) {
    PacketData request;
    request.Push(friendId);
    GFunction::SendAndWait(request, UI_Friend_cpp::kFriendMain, UI_Friend_cpp::kSubAdd);
}

void UI_Friend::RemoveFriend(std::uint32_t friendId, std::uint8_t friendIdx) {
    PacketData request;
    request.Push(friendIdx);
    request.Push(friendId);
    GFunction::SendAndWait(request, UI_Friend_cpp::kFriendMain, UI_Friend_cpp::kSubRemove);
}

void UI_Friend::RefuseFriend(std::uint32_t friendId, std::uint8_t friendIdx) {
    // The refusal has no answer: the request leaves the list once a live connection took it, and stays when none
    // did, so that the list never claims a refusal the server did not get.
    if (!UI_Friend_cpp::LiveConnection()) {
        engine::log(engine::LogLevel::Warning, "UI_Friend", "refusal not sent: no game connection");
        return;
    }
    PacketData request;
    request.Push(std::uint8_t{1});
    request.Push(friendIdx);
    request.Push(friendId);
    // The other requests here go through SendAndWait; this one has no answer to wait for.
    request.SendMsg(UI_Friend_cpp::kFriendMain, UI_Friend_cpp::kSubRefuse, false);
    // Every entry with this id is dropped, so a request listed twice leaves no copy behind. The id
    // is a parameter taken by value, so erasing cannot change it before the next call uses it.
    std::erase_if(GData::mChkFriendDataList, [friendId](const TFriendData& f) { return f.friendId == friendId; });
    GFunction::AgreeOrRefuse(friendId);
}

void UI_Friend::SendServerGetFriendCheckList() {
    PacketData request;
    GFunction::SendAndWait(request, UI_Friend_cpp::kFriendMain, UI_Friend_cpp::kSubCheckList);
}

// The count is read from GData::mUnreadFriendInviteCount and not from the change, so GData must be
// up to date before this is called. Changes of other fields are ignored.
void UI_Friend::OnRoleChange(const TRoleChange& change) {
    if (change.field == ERoleField::UnreadFriendInvite) UpdateUnreadInviteCount();
}
