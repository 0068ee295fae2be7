#pragma once

#include "data/TTeamData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The small team pop-up: another player's six card slots with the leader and friend marks, the owner's name and up
// to two buttons whose texts and actions the opener gives. A card opens the small character panel.
class UI_TeamInfo : public UISingleton<UI_TeamInfo> {
    ENGINE_COMPONENT(UI_TeamInfo, engine::Component)

public:
    using mBtnClickEvent = std::function<void(const std::vector<std::int32_t>&)>;

    static constexpr std::size_t kSlotCount = 6;
    static constexpr const char* FRIEND_ICON_ID = "CS10000";
    static constexpr const char* DEFAULT_RARE_STR = "00_Ns";
    static constexpr float kFadeSecs = 0.1f;
    static constexpr float kMaskAlpha = 0.5f;

    struct TMemberTeam {
        engine::Ref<engine::SceneObject> cardObj;
        engine::Ref<engine::Sprite> rarityS;
        engine::Ref<engine::Sprite> professionS;
        engine::Ref<engine::Label> cardLvL;
        engine::Ref<engine::TextureWidget> cardPic;
    };
    struct TButton {
        engine::Ref<engine::SceneObject> mBtnObj;
        engine::Ref<engine::Sprite> mBtnBak;
        engine::Ref<engine::Label> mBtnLabel;
    };

    // Called before the pop-up is shown: the friend's and the leader's slots (0-based; 255 none) and the members.
    void SetData(std::uint8_t friendIdx, std::uint8_t leaderIdx, std::vector<TTeamInfoData> teamData);
    // The owner's name and, per side, whether the button closes the pop-up, its text and its action (none: the
    // button is hidden); then the pop-up is shown.
    void ShowPlayerTeamInfo(std::u16string playerName, bool isLClickClose, std::u16string setbtnLStr,
                            mBtnClickEvent btnLEvent, bool isRClickClose, std::u16string setbtnRStr,
                            mBtnClickEvent btnREvent);
    // Fades the mask, shrinks the pop-up and then destroys the screen.
    void CloseTeamInfo();

    void B_Left(engine::SceneObject* obj);
    void B_Right(engine::SceneObject* obj);
    void B_ClostTeamInfo(engine::SceneObject* obj);
    void B_Card(engine::SceneObject* obj);

    // The entry shown on a slot, or null (the friend's slot and empty slots have none).
    const TTeamInfoData* EntryOfSlot(std::int32_t slot) const;

    std::vector<TTeamInfoData> mTeamData;
    std::u16string mPlayerName;
    std::uint8_t mLeaderIdx = 255;
    std::uint8_t mFrinedIdx = 255;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void ClickSide(mBtnClickEvent& callback, bool isClose);
    void ClearSlot(TMemberTeam& slot);
    void PlaceMark(engine::SceneObject* mark, std::uint8_t slot);

    mBtnClickEvent mCallBackLeft;
    mBtnClickEvent mCallBackRight;
    std::array<TMemberTeam, kSlotCount> mTeam;
    TButton mLeftBtn;
    TButton mRightBtn;
    engine::Ref<engine::Sprite> mMask;
    engine::Ref<engine::Label> mPlayerNameL;
    engine::Ref<engine::SceneObject> mCloseBtn;
    engine::Ref<engine::SceneObject> mTeamInfo;
    engine::Ref<engine::SceneObject> mLeaderObj;
    engine::Ref<engine::SceneObject> mFriendObj;
    std::u16string mLBtnStr;
    std::u16string mRBtnStr;
    bool mIsCloseClickLeft = false;
    bool mIsCloseClickRight = false;
    bool mIsClosing = false;
};
