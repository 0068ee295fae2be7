#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>

// The home screen. For now only what its callers need; the home screen fills it in later.
class UI_Home : public UISingleton<UI_Home> {
    ENGINE_COMPONENT(UI_Home, engine::Component)

public:
    // The rooms of the home.
    enum class EHomeScene : std::uint8_t {
        None = 0,
        Main = 1,
        Lounge = 2,
        Laboratory = 4,
        Infirmary = 5,
        ExploreTeam = 9,
        Interact = 10,
        Biotechnology = 11,
    };
    // The room shown; the home page's title follows it.
    EHomeScene NowScene = EHomeScene::Main;
    // The room's name as the home page's title: the home town in the main view, an empty text for rooms that
    // have no name of their own.
    static std::u16string GetFacilityName(EHomeScene iScene);

    // Forgets the remembered facility and interacting character, so that the home screen opens plain. Nothing is
    // remembered yet.
    static void ResetState() {}

    // Nothing is drawn yet, so the refreshes have nothing to refresh.
    static void UpdateInteractCount() {}
    static void UpdateExtraMenu() {}
    static void UpdateRotary() {}

    // What EscBack answers until the screen's scenes exist.
    bool mEscBackResult = false;
    // Goes back from a sub-scene; false when there is none to leave.
    bool EscBack() {
        LogAction("EscBack");
        return mEscBackResult;
    }
    void UpdateHint() { LogAction("UpdateHint"); }
    // The chat badge and the co-op invitation badge.
    void UpdateMsgNum() { LogAction("UpdateMsgNum"); }
    void UpdateConnectInviteHint() { LogAction("UpdateConnectInviteHint"); }
    void UpdateRotaryHint() { LogAction("UpdateRotaryHint"); }
    void UpdateSearchTeamHint() { LogAction("UpdateSearchTeamHint"); }
    // The new-applicant marker of the guild button, from GData::mIsNewApply.
    void UpdateGuildHint() { LogAction("UpdateGuildHint"); }
    void OnSendInteractStartProtocolResult(std::uint8_t result) {
        (void)result;
        LogAction("OnSendInteractStartProtocolResult");
    }
    void OnSendInteractEndProtocolResult(std::uint8_t result) {
        (void)result;
        LogAction("OnSendInteractEndProtocolResult");
    }
    // The offer icons: the pay bags after a new list, their counts after a purchase, the first-purchase icon, and
    // the column of icons on the right.
    void ResetPayBag() { LogAction("ResetPayBag"); }
    void UpdatePayBagUI() { LogAction("UpdatePayBagUI"); }
    void UpdateFirstCharge() { LogAction("UpdateFirstCharge"); }
    void UpdateRightIconPosition() { LogAction("UpdateRightIconPosition"); }
    void OnSendInteractCountRestoreProtocolResult() { LogAction("OnSendInteractCountRestoreProtocolResult"); }
    // Takes the player to the gift box.
    // Returns the shown home screen to its main view.
    void BackToMain() { LogAction("BackToMain"); }
    static void GoToGiftBox() { engine::log(engine::LogLevel::Info, "UI_Home", "GoToGiftBox"); }
};
