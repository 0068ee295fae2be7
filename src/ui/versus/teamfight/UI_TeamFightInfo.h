#pragma once

#include "data/TSocialData.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>

// One co-op room before the player joins it: the stage banner, the room number, the AP cost, the profession asked
// for, the members, the host's message and, for a locked room, the password. OK asks the second server whether the
// room can be entered; at its yes the player goes on to the team set-up as a guest, or moves at once when already in
// a room.
class UI_TeamFightInfo : public UISingleton<UI_TeamFightInfo> {
    ENGINE_COMPONENT(UI_TeamFightInfo, engine::Component)

public:
    // Shows the room, with the password the player was given (empty when none).
    static void OpenUI(const TConnBattSearRoom& room, const std::u16string& password);
    // The server lets the player in: the password input's text now goes with the join or to the team set-up.
    void GetCanEnterRoom();
    void CloseUI();
    void ClickedOk(engine::SceneObject* = nullptr);
    void ClickedCancel(engine::SceneObject* = nullptr);

    const TConnBattSearRoom& Room() const { return mRoomData; }
    const std::u16string& Password() const { return mRoomPw; }

    // The sprite of a required profession ("UI_155" for everyone to "UI_162").
    static std::string RequireSpriteName(EConnBattRequire require);
    // The picture of a co-op stage's banner ("TF" and three digits), which the room, its information and the stage
    // choice show.
    static std::string BannerName(std::uint16_t bannerID);

    engine::Ref<engine::TextureWidget> mStageBanner;
    engine::Ref<engine::Label> mRoomIdLabel;
    engine::Ref<engine::Label> mApLabel;
    engine::Ref<engine::Sprite> mRequireSprite;
    engine::Ref<engine::Sprite> mPlayerNum;
    engine::Ref<engine::InputField> mPwInput;
    engine::Ref<engine::SceneObject> mPwEmptyObj;
    engine::Ref<engine::Label> mMsgLabel;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void InitTeamFightInfo();
    std::u16string InputText() const;

    TConnBattSearRoom mRoomData;
    std::u16string mRoomPw;
    ReplyFollow<UI_TeamFightInfo, TRoomEntryAllowed> mEntryFollow{
        this, [](UI_TeamFightInfo& s, const TRoomEntryAllowed&) { s.GetCanEnterRoom(); }, EFollowWhen::Shown};
};
