#pragma once

#include "app/FrameTask.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The screens that the connections and the resource loaders show, which sit above them. Each screen's own file
// sets its calls when the program starts, so a program that links the screen gets them wherever it was started
// from; in a program without that screen (a tool, a test program that links no screens) they stay unset and each
// call does what the missing screen would show: nothing, with no box up and no wait for a screen to appear.
class ScreenCalls {
public:
    using BoxEvent = std::function<void(const std::vector<std::int32_t>&)>;

    // ---- the message box (ui/frame/UI_MsgBox.cpp), always the way-on form the player cannot lose ----
    static bool MsgBoxShown() { return sMsgBoxShown && sMsgBoxShown(); }
    static void ShowOneBtnMsg(std::u16string text, BoxEvent okEvt) {
        if (sShowOneBtnMsg) sShowOneBtnMsg(std::move(text), std::move(okEvt));
    }
    // Two buttons with their own labels, left then right; as on the box, the right one is yes and its action
    // comes first.
    static void ShowTwoBtnMsg(std::u16string text, std::u16string leftLabel, std::u16string rightLabel, BoxEvent yesEvt,
                              BoxEvent noEvt) {
        if (sShowTwoBtnMsg)
            sShowTwoBtnMsg(std::move(text), std::move(leftLabel), std::move(rightLabel), std::move(yesEvt),
                           std::move(noEvt));
    }

    // ---- the connecting screen (ui/system/UI_Connect.cpp) ----
    static bool ConnectingShown() { return sConnectingShown && sConnectingShown(); }
    static void OpenConnecting() {
        if (sOpenConnecting) sOpenConnecting();
    }
    static void CloseConnecting() {
        if (sCloseConnecting) sCloseConnecting();
    }

    // ---- the home screen's state kept between visits (ui/home/UI_Home.cpp), reset after a wait is left ----
    static void ResetHome() {
        if (sResetHome) sResetHome();
    }

    // ---- the home screen on the day change (ui/home/UI_Home.cpp), while it is shown ----
    // First the interactions left and the side buttons; once the day's purchases are cleared, the roulette.
    static void HomeNewDay(bool purchasesCleared) {
        if (sHomeNewDay) sHomeNewDay(purchasesCleared);
    }

    // ---- the login screen (ui/system/UI_Login.cpp) ----
    static bool LoginShown() { return sLoginShown && sLoginShown(); }

    // ---- the mission list (ui/event/UI_Mission.cpp): shown anew after the missions changed, while it is shown ----
    static void RefreshMissions() {
        if (sRefreshMissions) sRefreshMissions();
    }

    // ---- the store (ui/shop/UI_Store.cpp): while it is shown, the shop page bears its own title ----
    static bool StoreTitle(std::u16string& title) { return sStoreTitle && sStoreTitle(title); }

    // ---- the download screen (ui/system/UI_Downloading.cpp) and the small loading bar (ui/frame/QuickLoadingEff)
    // A task that opens the download screen, titled by the common text, with its music; nothing without it.
    static FrameTask ShowDownloading(std::int32_t titleTextID, std::int32_t bgmID) {
        if (sShowDownloading) return sShowDownloading(titleTextID, bgmID);
        return Nothing();
    }
    // True without the screen, so that nothing waits for it.
    static bool DownloadingShown() { return !sDownloadingShown || sDownloadingShown(); }
    static void DownloadingProgress(float progress) {
        if (sDownloadingProgress) sDownloadingProgress(progress);
    }
    static void QuickLoadingStart(std::u16string_view text) {
        if (sQuickLoadingStart) sQuickLoadingStart(text);
    }
    static void QuickLoadingProgress(float progress) {
        if (sQuickLoadingProgress) sQuickLoadingProgress(progress);
    }

    // ---- the long loading screen (ui/system/UI_LoadingLong.cpp) that the preload's bar is drawn on ----
    // The number of files the shown screen waits for; nothing while it is not shown.
    static void SetLoadingLongNeed(std::int32_t needed) {
        if (sSetLoadingLongNeed) sSetLoadingLongNeed(needed);
    }
    static void HideLoadingLong() {
        if (sHideLoadingLong) sHideLoadingLong();
    }

    // ---- the co-op invitations' marks, after an invitation was dropped: on the invitation list
    // (ui/versus/teamfight/UI_TeamFightInvite.cpp), the co-op room (ui/versus/teamfight/UI_TeamFightRoom.cpp) and the
    // home (ui/home/UI_Home.cpp), each while it is shown ----
    static void CoopInvitesChanged() {
        if (sRefreshCoopInviteList) sRefreshCoopInviteList();
        if (sRefreshCoopRoomInvites) sRefreshCoopRoomInvites();
        if (sRefreshHomeCoopInvites) sRefreshHomeCoopInvites();
    }

    // ---- the way back to a safe screen after a failed preload (rules/GFunction_Res.cpp) ----
    static void PreLoadErrorBack() {
        if (sPreLoadErrorBack) sPreLoadErrorBack();
    }

    inline static bool (*sMsgBoxShown)() = nullptr;
    inline static void (*sShowOneBtnMsg)(std::u16string text, BoxEvent okEvt) = nullptr;
    inline static void (*sShowTwoBtnMsg)(std::u16string text, std::u16string leftLabel, std::u16string rightLabel,
                                         BoxEvent yesEvt, BoxEvent noEvt) = nullptr;
    inline static bool (*sConnectingShown)() = nullptr;
    inline static void (*sOpenConnecting)() = nullptr;
    inline static void (*sCloseConnecting)() = nullptr;
    inline static void (*sResetHome)() = nullptr;
    inline static void (*sHomeNewDay)(bool purchasesCleared) = nullptr;
    inline static bool (*sLoginShown)() = nullptr;
    inline static bool (*sStoreTitle)(std::u16string& title) = nullptr;
    inline static void (*sRefreshMissions)() = nullptr;
    inline static FrameTask (*sShowDownloading)(std::int32_t titleTextID, std::int32_t bgmID) = nullptr;
    inline static bool (*sDownloadingShown)() = nullptr;
    inline static void (*sDownloadingProgress)(float progress) = nullptr;
    inline static void (*sQuickLoadingStart)(std::u16string_view text) = nullptr;
    inline static void (*sQuickLoadingProgress)(float progress) = nullptr;
    inline static void (*sSetLoadingLongNeed)(std::int32_t needed) = nullptr;
    inline static void (*sHideLoadingLong)() = nullptr;
    inline static void (*sPreLoadErrorBack)() = nullptr;
    inline static void (*sRefreshCoopInviteList)() = nullptr;
    inline static void (*sRefreshCoopRoomInvites)() = nullptr;
    inline static void (*sRefreshHomeCoopInvites)() = nullptr;

private:
    static FrameTask Nothing() { co_return; }
};
