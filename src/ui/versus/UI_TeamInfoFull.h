#pragma once

#include "data/TTeamData.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/common/TCardItemObj.h"
#include "ui/kit/Forward.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

// The full team panel: another player's nine members and the friend's slot with their levels, sliding in from the
// right over a mask. A card opens the small character panel.
class UI_TeamInfoFull : public UISingleton<UI_TeamInfoFull> {
    ENGINE_COMPONENT(UI_TeamInfoFull, engine::Component)

public:
    static constexpr std::size_t kCardCount = 10;
    static constexpr float kSlideSecs = 0.2f;
    static constexpr float kMaskAlpha = 0.5f;
    static constexpr float kOutX = 800.0f;

    // Fades the mask, slides the panel out to the right and then destroys the screen.
    void BtnCloseClick();
    void BtnCardClick(engine::SceneObject* obj);
    // Another player's team: its owner's name, the friend's and the leader's places (255 none) and the members.
    void SetData(const std::u16string& playerName, std::uint8_t friendIdx, std::uint8_t leaderIdx,
                 std::vector<TTeamInfoData> members) {
        mPlayerName = playerName;
        mFriendIdx = friendIdx;
        mLeaderIdx = leaderIdx;
        mMembers = std::move(members);
    }
    // A team view of nine members, with its owner's name from the name cache; the caller shows the screen.
    void SetData(TTeamView view);
    // Opens the panel, made when missing, on the team a message brought.
    static void OpenTeam(const std::u16string& playerName, std::uint8_t friendIdx, std::uint8_t leaderIdx,
                         std::vector<TTeamInfoData> members) {
        UI_TeamInfoFull* full = Inst();
        full->SetData(playerName, friendIdx, leaderIdx, std::move(members));
        full->Show(true);
    }
    static void OpenTeam(TTeamView view) {
        UI_TeamInfoFull* full = Inst();
        full->SetData(std::move(view));
        full->Show(true);
    }
    const std::u16string& PlayerName() const { return mPlayerName; }
    std::uint8_t FriendIdx() const { return mFriendIdx; }
    std::uint8_t LeaderIdx() const { return mLeaderIdx; }
    const std::vector<TTeamInfoData>& Members() const { return mMembers; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void PlaceMark(engine::SceneObject* mark, std::uint8_t card);

    engine::Ref<engine::SceneObject> mUIObj;
    std::vector<TCardItemObj> mMemberObjAy;
    engine::Ref<engine::SceneObject> mLeaderTrans;
    engine::Ref<engine::SceneObject> mFriendTrans;
    engine::Ref<engine::Label> mLblPlayerName;
    engine::Ref<engine::Sprite> mImgMask;
    bool mIsClosing = false;
    std::u16string mPlayerName;
    std::uint8_t mFriendIdx = 255;
    std::uint8_t mLeaderIdx = 255;
    std::vector<TTeamInfoData> mMembers;
};
