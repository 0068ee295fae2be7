#pragma once

#include "data/TCommRecords.h"
#include "data/TSocialData.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The co-op stage choice: the battle, the profession asked for, an optional password and the room message. Opened
// from the lobby it leads to the team set-up of a new room as its host; opened by the host from the room it sends
// the changed settings.
class UI_TeamFightStage : public UISingleton<UI_TeamFightStage> {
    ENGINE_COMPONENT(UI_TeamFightStage, engine::Component)

public:
    enum class EOpenMode : std::uint8_t { None = 0, Create = 1, Modify = 2 };
    static constexpr float STAGE_Y_SIZE = 180.0f;
    static constexpr int kRequireCount = 8;

    static void OpenForCreate();
    static void OpenForModify();
    // The server took the host's new room settings.
    void GetModifyRoomSuccess();

    // Widget handlers.
    void ClickedStageObj(engine::SceneObject* entry);
    void ClickedRequire();
    void ClickedPwSet(engine::SceneObject* = nullptr);
    void ClickedPwInput();
    void ClickedMessage();
    void ClickedRoomOk(engine::SceneObject* = nullptr);

    // Seconds from `now` (device UTC) until a table's close date (2000 + Year, Month, Day at Hour:00), rounded up;
    // none for a date that names no day.
    static std::optional<std::int64_t> SecondsUntilClose(const TDate& close, const engine::DateTime& now);

    EOpenMode OpenMode() const { return mOpenMode; }
    int StageChoiceIdx() const { return mStageChoiceIdx; }
    EConnBattRequire Require() const { return mRequire; }
    bool IsSetPw() const { return mIsSetPw; }
    const std::u16string& PwValue() const { return mPwValue; }
    const std::u16string& Message() const { return mMessage; }
    const std::vector<engine::Ref<engine::SceneObject>>& StageObjs() const { return mStageObjList; }

    engine::Ref<engine::SceneObject> mStageObj;
    engine::Ref<engine::ScrollBar> mStageScrollBar;
    engine::Ref<engine::PopupList> mRequirePopupList;
    engine::Ref<engine::InputField> mPasswordInput;
    engine::Ref<engine::SceneObject> mPasswordIcon;
    engine::Ref<engine::InputField> mMessageInput;
    engine::Ref<engine::SceneObject> mRoomOkBtn;
    engine::Ref<engine::Label> mRoomOkBtnLabel;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void SetRequireList();
    void BuildStageList();
    void DrawStage(engine::SceneObject* entry, std::uint16_t connectID);
    void ClearStageList();
    void ShowChoice();
    void ShowPassword();
    void CreateSetUp();
    void ModifySetUp();
    void SendModifyRoom(std::uint16_t connectID);

    std::vector<engine::Ref<engine::SceneObject>> mStageObjList;
    int mStageChoiceIdx = -1;
    EConnBattRequire mRequire = EConnBattRequire::All;
    bool mIsSetPw = false;
    std::u16string mPwValue;
    std::u16string mMessage;
    EOpenMode mOpenMode = EOpenMode::None;
    ReplyFollow<UI_TeamFightStage, TRoomChangeAccepted> mChangeFollow{
        this, [](UI_TeamFightStage& s, const TRoomChangeAccepted&) { s.GetModifyRoomSuccess(); }, EFollowWhen::Shown};
};
