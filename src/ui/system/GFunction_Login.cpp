// Around the login: the login-reward calendar and events, the window chain after login, the collection flags,
// the class requests and the robbery material checks.

#include "net/QEVSocket.h"
#include "rules/GFunction.h"
#include "rules/texts/RewardTexts.h"
#include "ui/event/UI_LoginRewardEvent.h"
#include "ui/event/UI_LoginRewardNew.h"
#include "ui/event/UI_PrestigeLoginNew.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/system/UI_SystemAnnouncement.h"

namespace {

// Compared with >=, so a count of 181 already brings up the warning in CheckLoginReward and 180
// does not.
constexpr std::uint8_t kGiftBoxWarnAt = 181;
// Highest flag number accepted. Flags count from 1 while bits count from 0, so flags 1 to 399
// occupy bits 0 to 398.
constexpr std::uint16_t kCollectFlagMax = 399;

// Hidden at once, destroyed at the next flush: a window the chain has passed must not answer a tap meanwhile.
void CloseLoginWindows() {
    UI_LoginRewardNew::CloseAndDestroy();
    UI_LoginRewardEvent::CloseAndDestroy();
    UI_PrestigeLoginNew::CloseAndDestroy();
}

// The class requests wait for their own reply, keeping the request for a resend.
void SendClassAsk(std::uint8_t sub) {
    auto request = std::make_shared<PacketData>();
    request->Push(std::uint8_t{0});
    GFunction::SendAndWait(request, 8, sub, true);
}

}  // namespace

// The month picks the list and the day is used as a plain index into it, with no shift. A list of
// 31 entries therefore answers days 0 to 30; day 31 or an unknown month gives a default reward.
TLoginReward GFunction::GetLoginRewardData(std::uint8_t getDay, std::uint8_t getMonth) {
    const auto it = GData::mLoginRewardDic.find(getMonth);
    if (it == GData::mLoginRewardDic.end() || getDay >= it->second.size()) return TLoginReward{};
    return it->second[getDay];
}

TPackage GFunction::GetLoginRewardDay(std::uint8_t getDay, std::uint8_t getMonth) {
    const auto it = GData::mLoginRewardDic.find(getMonth);
    if (it == GData::mLoginRewardDic.end() || getDay >= it->second.size()) return TPackage{};
    return GetPackageData(it->second[getDay].packageID);
}

// Each call acts on the first step that applies and returns, so the order of the tests is the
// order of the windows. The chain moves on only when it is called again after that step's
// condition has gone; nothing here empties the reward lists.
void GFunction::CheckLoginReward() {
    if (GData::mIsNovice || GData::mIsInFirstTime) return;
    if (!GData::mLoginRewardDay.empty()) {
        UI_LoginRewardNew::OpenLoginRewardDay(1);
        return;
    }
    if (!GData::mLoginRewardEvent.empty()) {
        UI_LoginRewardNew::CloseAndDestroy();
        UI_LoginRewardEvent::Inst()->Show(true);
        return;
    }
    if (UI_PrestigeLoginNew::IsNeedOpen()) {
        UI_LoginRewardNew::CloseAndDestroy();
        UI_LoginRewardEvent::CloseAndDestroy();
        UI_PrestigeLoginNew::Inst()->Show(true);
        return;
    }
    if (GData::PlayerPackageCount >= kGiftBoxWarnAt && !GData::PlayerPackageReminder) {
        // Set before the box opens, so the next call passes this step even though the count is
        // still high.
        GData::PlayerPackageReminder = true;
        UI_MsgBox::Inst()->ShowOneBtnMsg(RewardTexts::GiftBoxFull,
                                         [](const std::vector<std::int32_t>&) {
                                             // The login windows stay open behind the box until it
                                             // is answered, because the return below skips the
                                             // closing at the end of the chain.
                                             CloseLoginWindows();
                                             UI_Home::GoToGiftBox();
                                         },
                                         {});
        return;
    }
    if (GData::NeedShowBulletin) UI_SystemAnnouncement::Inst()->Show(true);
    CloseLoginWindows();
}

// Flag 1 reads bit 0 and flag 399 reads bit 398. Flag 0 has no bit and must be turned away before
// the subtraction, which would give -1.
bool GFunction::IsCardCollected(std::uint16_t flagIdx) {
    if (flagIdx == 0 || flagIdx > kCollectFlagMax) return false;
    return GetBit0_n(GData::mPlayerCollectDisplayData, flagIdx - 1) == 1;
}

void GFunction::SetCardCollected(std::uint16_t flagIdx, bool state) {
    if (flagIdx == 0 || flagIdx > kCollectFlagMax) return;
    SetBit0_n(GData::mPlayerCollectDisplayData, flagIdx - 1, state ? 1 : 0);
}

// Needs both the player's own record and the card's unlock table. One matching entry is enough:
// with a need of 30 for the stage, a kizuna of 30 unlocks it and 29 does not.
bool GFunction::IsCollectStageUnlocked(std::uint16_t npcId, std::uint32_t stageId) {
    if (!GData::mPlayerCollectData.contains(npcId) || !GData::mCardCollectInfoDic.contains(npcId)) return false;
    const TCardCollectData mine = GetCardCollectData(npcId);
    for (const TCardCollectUnlockNeed& need : GetCardCollectInfo(npcId).unlockInfo)
        if (need.stageId == stageId && need.kizunaNeed <= mine.kizuna) return true;
    return false;
}

void GFunction::AskClassInfo() { SendClassAsk(1); }
void GFunction::AskClassRank() { SendClassAsk(2); }

// True when the player has at least one of the listed materials. An id of 0 ends the list, so in
// 5, 0, 7 the 7 is not looked at, and a list starting with 0 gives false.
bool GFunction::isMaterialExist(std::uint16_t robID) {
    for (const std::uint16_t id : GetRobberyData(robID).material) {
        if (id == 0) break;
        if (GData::mPlayerRobMatItem.contains(id)) return true;
    }
    return false;
}

// Tests only that each material is present, not how many there are. Unlike isMaterialExist, a list
// that starts with 0 gives true, since nothing is lacking.
bool GFunction::isAllMaterialExist(std::uint16_t robID) {
    for (const std::uint16_t id : GetRobberyData(robID).material) {
        if (id == 0) break;
        if (!GData::mPlayerRobMatItem.contains(id)) return false;
    }
    return true;
}

TLoginEventData GFunction::GetEventRewardData(std::uint16_t eventID) { return FindOr(GData::mEventRewardDic, eventID); }

TCardCollectDisplayInfo GFunction::GetCardCollectDisplayInfo(std::uint16_t charId) {
    return FindOr(GData::mCardCollectDisplayInfoDic, charId);
}

bool GFunction::IsNPCCollected(std::uint16_t npcID) { return GData::mPlayerCollectData.contains(npcID); }
