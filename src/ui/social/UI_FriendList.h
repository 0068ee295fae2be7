#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>
#include <utility>

// The friend list screen. For now only what its callers need.
class UI_FriendList : public UISingleton<UI_FriendList> {
    ENGINE_COMPONENT(UI_FriendList, engine::Component)

public:
    void ReloadList(std::uint32_t friendId) {
        (void)friendId;
        LogAction("ReloadList");
    }
    void UpdateFriendCount() { LogAction("UpdateFriendCount"); }
    // Rebuilds the list from the partner list.
    void UpdateAllList() { LogAction("UpdateAllList"); }
    // The support friend was confirmed: on to the battle.
    void ReceiveChooseFriend() { LogAction("ReceiveChooseFriend"); }
    // The pending-request page: its data and the screen.
    void OpenFriendCheckList() {
        LogAction("OpenFriendCheckList");
        Show(true);
    }
    void CloseFriendList() {
        LogAction("CloseFriendList");
        CloseAndDestroy();
    }

    // ---- the friend card choice before a stage (ui/social/UI_FriendList_StubsSetting.cpp) ----
    // Opens the pre-battle team setting of the stage as the page titled with the stage's name, with the chosen
    // friend card: a player's card, or with isNpc the stage's lent card (cardId 0 for none).
    static void OpenExploreSetting(std::int32_t stageId, std::uint32_t friendId, std::uint16_t cardId, bool isNpc);

    // ---- the helper choice of a stage ----
    // The stage to start after the helper choice, with its name.
    static void SetStageData(std::int32_t stageId, std::u16string stageName) {
        mStageId = stageId;
        mStageName = std::move(stageName);
    }
    // Until the helper list exists, the choice is "no helper": on to the stage's team setting.
    static void OpenPartnerList() { OpenExploreSetting(mStageId, 0, 0, false); }
    // The crusade boss to attack after the helper choice, with the attack's kind and the act's name; the stage is
    // forgotten.
    static void SetCrusadeData(std::uint64_t crusadeSN, std::uint8_t kind, std::u16string crusadeName) {
        mStageId = 0;
        mCrusadeSN = crusadeSN;
        mCrusadeKind = kind;
        mCrusadeName = std::move(crusadeName);
    }
    // Until the helper list exists, the choice is "no helper": on to the crusade's team setting.
    void OpenCrusadePartnerList();
    inline static std::uint64_t mCrusadeSN = 0;
    inline static std::uint8_t mCrusadeKind = 0;
    inline static std::u16string mCrusadeName;
    inline static std::int32_t mStageId = 0;
    inline static std::u16string mStageName;

    // ---- the partner choice of a defence battle ----
    // The event to fight after the partner choice, with its title.
    static void SetDefendData(std::uint16_t defenceID);
    // Until the partner list exists, the choice is "no partner": on to the defence battle's team setting.
    static void OpenDefendPartnerList();
    inline static std::uint16_t mDefendId = 0;
    inline static std::u16string mDefendName;
};
