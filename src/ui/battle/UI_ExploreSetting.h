#pragma once

#include "data/TCommRecords.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <vector>

// The exploration settings screen. For now only what its callers need.
class UI_ExploreSetting : public UISingleton<UI_ExploreSetting> {
    ENGINE_COMPONENT(UI_ExploreSetting, engine::Component)

public:
    void UpdateStageAPBouns() { LogAction("UpdateStageAPBouns"); }
    // The player is entering the stage from this screen.
    bool mIsEnterStage = false;
    // A quick stage runs: several setters of the player's values store without refreshing meanwhile.
    inline static bool mIsQuickStage = false;
    // The stage chosen on this screen.
    inline static std::int32_t mGotoStage = 0;
    // The cards shown come from the player's own friend list (the partner's name is the friend's).
    inline static bool mIsSelf = false;
    // The screen shows its co-op battle view.
    bool IsConnectBattleView() const { return mIsConnectBattleView; }
    bool mIsConnectBattleView = false;

    // ---- reach rules (ui/battle/UI_ExploreSetting_Reach.cpp) ----
    // Slot of the friend card on the page in front, its player (0 for a card the stage lends) and its card.
    std::int32_t mFriend = 0;
    std::uint32_t mFriendId = 0;
    std::uint16_t mFriendCardId = 0;

    // Whether own card charIdx on slot standIdx of saved team teamNum reaches the enemy: always from the front
    // column and the bench; from the back column by a long range, a weapon or an open card skill with the
    // back-attack effect, or with nobody in front. The friend slot holds 0 in saved teams, so a friend card in
    // front blocks here, unlike on the team formation screen.
    static bool isInRange(std::int32_t charIdx, std::int16_t standIdx, std::int32_t teamNum);
    // The same for this screen's friend card in saved team teamNum; its weapon and open card skills come from its
    // player's friend record (none for a lent card, which fights with its default weapon).
    bool ChkFriendRange(std::int32_t teamNum) const;
    // An open card skill of own card charIdx (open from the start or by a fully cleared stage) has effect eftID.
    static bool CheckCharSkill(std::int32_t charIdx, std::uint16_t eftID);
    // The same for card cardId whose open skills are bits 1 to 7 of skillOpen (bit i + 1 opens entry i).
    static bool CheckCharSkill(std::uint16_t cardId, std::uint16_t eftID, std::uint8_t skillOpen);
    // The skills a skill stands for: a group's list up to its first 0, else the skill itself.
    static std::vector<std::int32_t> GetSkillList(std::int32_t skillID);
    // One effect per skill of GetSkillList, with that skill's effect id and parameters.
    static std::vector<TEquipEft> GetSkillEftList(std::uint16_t skillID);

    static constexpr std::uint16_t BACK_ATTACK_EFT_ID = 60;
    static constexpr std::uint16_t SKILL_GROUP_EFT_ID = 254;

    // ---- called by the stage and the finish screen (ui/battle/UI_ExploreSetting_StubsEntry.cpp) ----
    // Player id of the friend card of the last opening with a player's friend card.
    inline static std::uint32_t mChooseFriendId = 0;
    // Closes and destroys the screen, ending a quick clear under way.
    void CloseExploreSetting();
};
