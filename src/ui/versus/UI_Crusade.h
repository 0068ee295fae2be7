#pragma once

#include "data/TPlayerCrusadeData.h"
#include "ui/frame/UISingleton.h"

#include <array>
#include <cstdint>

// The crusade screen. For now only what its callers need: it keeps what the crusade messages hand it.
class UI_Crusade : public UISingleton<UI_Crusade> {
    ENGINE_COMPONENT(UI_Crusade, engine::Component)

public:
    void UpdateCrusadeMini() { LogAction("UpdateCrusadeMini"); }

    // The boss the screen has selected; the crusade messages act on the list entry with this serial.
    inline static std::uint64_t mCurrentBossInfoSerial = 0;
    // The page state and boss the screen opens with after a crusade battle (state 0: the plain screen).
    inline static std::uint8_t mShowState = 0;
    inline static std::uint64_t mShowBossSerial = 0;
    static void SetShowState(std::uint8_t state, std::uint64_t bossSerial) {
        mShowState = state;
        mShowBossSerial = bossSerial;
    }
    static void ResetShowState() { SetShowState(0, 0); }
    // Opens the screen as a first-level page; the second form the first time after the crusade story.
    static void ShowUI() { Inst()->LogAction("ShowUI"); }
    static void ShowAndCheckFirstOpen() { Inst()->LogAction("ShowAndCheckFirstOpen"); }

    void OnSendGetBossDetailInfoResult(TCrusadeBossDetailInfo info) {
        mDetailInfo = std::move(info);
        LogAction("OnSendGetBossDetailInfoResult");
    }
    void OnSendGetBossDetailInfoFail() { LogAction("OnSendGetBossDetailInfoFail"); }
    void OnSendGetBossDetailInfoFail2() { LogAction("OnSendGetBossDetailInfoFail2"); }
    void OnSendHelpResultSuccess() { LogAction("OnSendHelpResultSuccess"); }
    void OnSendGoCrusadeFailBossDead() { LogAction("OnSendGoCrusadeFailBossDead"); }
    void OnSendGoCrusadeFailBossExpired() { LogAction("OnSendGoCrusadeFailBossExpired"); }
    void OnSendCrusadeInfoGetResult(std::uint32_t discoverCoin, std::uint32_t crusadeCoin, std::uint32_t bonusCoin) {
        mCoins = {discoverCoin, crusadeCoin, bonusCoin};
        LogAction("OnSendCrusadeInfoGetResult");
    }
    void OnSendCrusadeInfoDeleteResult() { LogAction("OnSendCrusadeInfoDeleteResult"); }
    void OnSendGetSearchResult(std::uint16_t bossLV) {
        mSearchBossLv = bossLV;
        LogAction("OnSendGetSearchResult");
    }

    TCrusadeBossDetailInfo mDetailInfo;
    std::array<std::uint32_t, 3> mCoins{};
    std::uint16_t mSearchBossLv = 0;
};
