/*
 * Sets the bag up as the character chooser for one slot of a battle team. The team, slot and
 * front-row flag go into the port fields first, then state, kind and task, and Show comes last so
 * the page opens on the finished set-up.
 */
#include "ui/bag/UI_Bag2.h"

#include <string>
#include <utility>

void UI_Bag2::Value_BattleSettingBag(TBattleTeam useTeamMember, std::uint8_t MemberTeamIndex, bool isChkFrontRow,
                                     std::function<void()> backFunction) {
    (void)backFunction;
    // Emptied first, so that a bag left without a choice does not keep the character of an earlier
    // visit here.
    mSaveCharData = TCharacterData{};
    mPort.mChooseTeam = std::move(useTeamMember);
    mPort.mChooseLineUp = MemberTeamIndex;
    mPort.mChooseFrontRow = isChkFrontRow;
    // Read from mChooseTeam because useTeamMember was moved from above and no longer holds the
    // team.
    mPort.mBattleSettingTeam = mPort.mChooseTeam;
    mPort.mChooseMember = MemberTeamIndex;
    mPort.mIsChkFrontRow = isChkFrontRow;
    mBagState = E_BagState::CharBattleSetting;
    mBagKind = E_BagKind::CharacterBag;
    mOutTaskIndex = SetUpTask::BattleSettingBag;
    LogAction("Value_BattleSettingBag " + std::to_string(MemberTeamIndex) + (isChkFrontRow ? " front" : ""));
    Show(true);
}

void UI_Bag2::Value_ExploreBattleSettingBag(TBattleTeam, std::uint8_t, bool, std::function<void()>) {}
