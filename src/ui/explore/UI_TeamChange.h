#pragma once

#include "data/TEquipReplies.h"
#include "data/TStageReplies.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>

struct TSpItem;

// The exploring team over the exploration view: six battle slots and four support slots. In team mode the player
// drags members between boxes (the friend's card and the leader stay in battle slots) and OK stores the order; in
// item mode, after an exploration item was chosen, the members that can take it are marked and a tap uses it on
// one. The panel is shown and hidden, not destroyed, between uses.
class UI_TeamChange : public UISingleton<UI_TeamChange> {
    ENGINE_COMPONENT(UI_TeamChange, engine::Component)

public:
    static constexpr int kSlots = 10;
    static constexpr float kSlideSecs = 0.2f;
    static constexpr float kBackAlpha = 0.4f;
    static constexpr float kOutX = 800.0f;

    struct TTeamChangeData {
        std::int32_t Index = -1;
        std::uint16_t CardId = 0;
        bool IsNpc = false;
        bool IsLeader = false;
        std::uint8_t Class = 0;
        std::uint16_t NpcId = 0;
    };
    using TeamAy = std::array<TTeamChangeData, kSlots>;

    // Mode 0 arranges the team; mode 1 uses the item at bag position praVal on a member.
    void OpenUI(std::int32_t uiMode, std::int32_t praVal);
    // The server's answer to the team change (hasTeams: it sent at least one team).
    void ReceiveTeamChange(bool aRes);
    // The server's answer to the item used on mUseMemberIdx.
    void ReceiveUseItem(bool aRes);
    // After a re-login: out and in again, drawn from the stored team.
    void ReOpen();

    // Whether a member dragged from slot a may land on slot b.
    static bool CanMove(const TeamAy& team, int a, int b);
    // The masks shown while slot a is held: the support slots for the friend or the leader, the friend's and the
    // leader's slots for a support member, none otherwise.
    static std::array<bool, kSlots> PressMasks(const TeamAy& team, int a);
    // Whether an item with this record may not be used on the slot's member.
    static bool ChkUseItemMask(const TTeamChangeData& slot, const TSpItem& item);
    // The member an item is used on, counted from 1 among the slots other than the friend's.
    static std::uint32_t ItemTarget(std::int32_t friendIdx, std::int32_t slot);
    // The team change request for team number t (from 0).
    static void WriteTeamChange(PacketData& msg, std::uint8_t t, const TeamAy& team, std::int32_t friendIdx,
                                std::int32_t leaderIdx);

    void SureOnClick(engine::SceneObject* = nullptr);
    void CloseOnClick(engine::SceneObject* = nullptr);
    void OnPressBox(engine::SceneObject* box, bool isPressed);
    void OnDragBox(engine::SceneObject* box, engine::Vec2 delta);
    void OnClickBox(engine::SceneObject* box);
    // A drop of the member held from slot a onto slot b, as the release judges it.
    void DropMember(int a, int b);
    void TapMember(int s);

    TeamAy mTeamDataAy{};
    std::int32_t mFriendIdx = -1;
    std::int32_t mLeaderIdx = -1;
    bool mChanged = false;
    std::int32_t mUIMode = 0;
    std::int32_t mUseItemIdx = -1;
    std::int32_t mUseItemParseIdx = -1;
    std::uint16_t mUseItemID = 0;
    std::int32_t mUseMemberIdx = -1;

    bool MaskShown(int slot) const;
    bool UseIconShown(int slot) const;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void OpenChangeMember();
    void BoxDataUpdate(int slot);
    void BoxDataClean(int slot);
    void ShowMasks(const std::array<bool, kSlots>* shown);
    void MemberUseItemMask();
    void MaskSlot(int slot, const TSpItem& item);
    void UseItem();
    void SlideIn();
    void TweenClose();
    engine::Vec3 PointerWorld() const;
    // The box under the pointer, or -1.
    int BoxUnderPointer() const;

    std::array<engine::Ref<engine::SceneObject>, kSlots> mBattleTeamAy{};
    std::array<engine::Ref<engine::SceneObject>, kSlots> mChooseMaskAy{};
    std::array<engine::Ref<engine::SceneObject>, kSlots> mUseIconAy{};
    engine::Ref<engine::SceneObject> mChooseMaskParent, mUseIconParent;
    engine::Ref<engine::TextureWidget> mDragMainPicture;
    engine::Ref<engine::SceneObject> mMoveTrans;
    engine::Ref<engine::Sprite> mImgBlackBack;
    engine::Ref<engine::SceneObject> mObjBtnSure, mObjBtnClose;
    int mPressSlot = -1;
    bool mSliding = false;
    ReplyFollow<UI_TeamChange, TTeamsRead> mTeamsFollow{
        this, [](UI_TeamChange& s, const TTeamsRead& read) { s.ReceiveTeamChange(read.any); }, EFollowWhen::Shown};
    ReplyFollow<UI_TeamChange, TMapItemUsed> mMapItemFollow{
        this, [](UI_TeamChange& s, const TMapItemUsed& used) { s.ReceiveUseItem(used.done); }, EFollowWhen::Shown};
};
