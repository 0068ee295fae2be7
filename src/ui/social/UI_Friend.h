#pragma once

#include "data/TSocialData.h"
#include "data/TSocialReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/RoleFollow.h"
#include "ui/kit/UISingleton.h"
#include "ui/social/UI_FriendList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The friend screen: the menu page (friend list, requests, search, invitation), the search page, and the pop-up of
// one player's card whose two buttons depend on why it opened (add, info, remove, refuse). Other screens open the
// pop-up alone. It is destroyed whenever it closes; only the request-list flag outlives it.
class UI_Friend : public UISingleton<UI_Friend> {
    ENGINE_COMPONENT(UI_Friend, engine::Component)
    // The role's changes that this screen shows, while it is shown.
    void OnRoleChange(const TRoleChange& change);
    RoleFollow<UI_Friend> mRoleFollow{this, &UI_Friend::OnRoleChange};

public:
    enum class EFriendPage : std::uint8_t {
        NONE = 0,
        FRIEND = 1,
        FRIEND_SERACH = 2,
        FRIEND_CHECK = 3,
        FRIEND_LIST = 4
    };
    // Why the pop-up is open.
    enum class EFriendInfoTpye : std::uint8_t {
        FRIEND_MESSAGE = 0,
        FRIEND_ADD = 1,
        FRIEND_ADD_GUEST = 2,
        FRIEND_ADD_CHAT = 3,
        FRIEND_REMOVE = 4,
        FRIEND_REFUSE = 5,
    };
    using TButton = UI_FriendList::TButton;
    using TFriendObject = UI_FriendList::TFriendObject;

    static constexpr float FRIEND_MESSAGE_OBJ_POS_Y = 144.0f;
    static constexpr float FRIEND_REMOVE_OBJ_POS_Y = 54.0f;
    static constexpr float BOX_TWEEN_SECONDS = 0.2f;
    static constexpr float MASK_ALPHA = 0.5f;

    // The screen fetches the friend-request list only while this is set, so fetches stay apart.
    inline static bool mIsNeedGetFriendChkList = true;

    // Opens the friend screen at its menu page.
    static void OpenFriend();
    // Opens the pop-up of a player alone.
    static void OpenFriendInfo(EFriendInfoTpye type, std::uint32_t friendId);
    void UpdateUnreadInviteCount();
    // The answer to the player's friend request. Results 0 to 7 have a box; its button closes the screen for a
    // player met in a stage or in chat.
    void ReciveAddFriend(const TFriendRequestAnswer& answer);
    // A found player, shown when its id is not 0.
    void GetSearchFriendData(TFriendData found);
    // The search's answer on the friend screen, made when missing: the found player's pop-up, or the box that
    // there is no such player.
    static void OpenFoundPlayer(TFriendData found) { Inst()->GetSearchFriendData(std::move(found)); }

    void FriendMenu(engine::SceneObject* btn);
    void B_Search(engine::SceneObject*);
    void B_FriendInfoL(engine::SceneObject*) { RunBtn(mFriendInfoLBtn); }
    void B_FriendInfoR(engine::SceneObject*) { RunBtn(mFriendInfoRBtn); }
    void B_FriendRemoveL(engine::SceneObject*) { RunBtn(mFriendRemoveLBtn); }
    void B_FriendRemoveR(engine::SceneObject*) { RunBtn(mFriendRemoveRBtn); }

    void ShowUI(EFriendPage page);
    void BackUI();

    EFriendPage mShowPage = EFriendPage::NONE;
    EFriendPage mBackPage = EFriendPage::NONE;
    std::vector<EFriendPage> mBeforePage;
    EFriendInfoTpye mFriendInfoType = EFriendInfoTpye::FRIEND_MESSAGE;
    std::uint32_t mFriendID = 0;
    // The player the pop-up shows.
    TFriendData mFriendData;

    // ---- the player card (ui/social/UI_Friend_Card.cpp) ----
    // The message label's start and the x where a running message ends when it fits.
    static constexpr float END_POS_X = -155.0f;
    // A message at least this wide runs across the card.
    static constexpr float RUN_TEXT_MIN_WIDTH = 455.0f;
    // How long ago a player was last online, at `nowUnix` (UTC seconds): days up to 30, then "long ago"; hours;
    // minutes, at least 1.
    static std::u16string LastOnlineStr(double nowUnix, std::uint32_t lastOnline);
    // The same written over `out`, reusing its storage (a row refilled while the list scrolls).
    static void WriteLastOnline(std::u16string& out, double nowUnix, std::uint32_t lastOnline);
    // The x a message of that printed width runs to; none for one that stays still.
    static std::optional<float> RunTextEndX(float width);

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void RunBtn(const TButton& b) {
        if (b.mBtnEvt) b.mBtnEvt();
    }
    void SetUI(EFriendPage page);
    void SetSearchUI();
    void SetMask(bool isShow);
    void BoxTween(bool isShow, engine::SceneObject* obj, bool isClose);
    void GetFriendData(std::uint32_t friendId);
    void SearchFriend(std::uint32_t friendId);
    void SetInfo();
    void SetAddFriend();
    void SetFriendInfo();
    void SetRemoveFriend();
    void SetRefuse();
    void SetFriendData();
    void PlaceCard(engine::SceneObject* box, float y);
    void CloseMessageBox(bool isClose);
    void CloseRemoveBox(bool isClose);
    void AddFriend(std::uint32_t friendId);
    void RemoveFriend(std::uint32_t friendId, std::uint8_t friendIdx);
    void RefuseFriend(std::uint32_t friendId, std::uint8_t friendIdx);
    void SendServerGetFriendCheckList();
    std::u16string IdLabel() const;

    TFriendObject mFriendObj;
    TButton mFriendInfoLBtn, mFriendInfoRBtn, mFriendRemoveLBtn, mFriendRemoveRBtn;
    engine::Ref<engine::SceneObject> mFriendUI, mFriendSearch, mFriendMessage, mMsgTweenObj, mRemoveCheck,
        mReChkTweenObj, mCheckCount, mFriendSample, mBak;
    engine::Ref<engine::Sprite> mMask;
    engine::Ref<engine::Label> mSelfIdLabel, mUnreadInviteCountLabel, mFriendInfoIDLabel, mRemoveCheckLabel;
    engine::Ref<engine::InputField> mInputSearchID;
    engine::tween::Tween mMaskTween, mBoxTween;
    ReplyFollow<UI_Friend, TFriendRequestAnswer> mRequestFollow{this, &UI_Friend::ReciveAddFriend};
    ReplyFollow<UI_Friend, TFriendRequestsStored> mRequestsFollow{
        this, [](UI_Friend& s, const TFriendRequestsStored&) { s.UpdateUnreadInviteCount(); }, EFollowWhen::Shown};
};
