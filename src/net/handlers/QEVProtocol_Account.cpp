// Main 2 besides the player data: login rewards and events, invitations, gift codes, account binding, notices,
// the first-week clock, collection and affection, home interactions, building levels, stage bonuses and the
// tutorial's end.

#include "battle/BattlePhaseCtrl.h"
#include "data/GPageStates.h"
#include "data/ReplyNotice.h"
#include "data/TAccountReplies.h"
#include "engine/core/Log.h"
#include "net/handlers/MsgCutShort.h"
#include "net/handlers/QEVProtocol.h"
#include "platform/EventAnalysis.h"
#include "present/CharPicPreload.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/SystemTexts.h"
#include "stage/GStageRound.h"
#include "ui/event/UI_FirstWeekBonus.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/social/UI_Invite.h"
#include "ui/tutorial/UI_NoviceTeachingFinish.h"
#include "ui/versus/pvp/UI_FightStop.h"

namespace {

// Handlers that read a field the message lacks drop the message with a log line.
void RefreshInvite() { ReplyNotice<TInviteStored>::Publish({}); }

}  // namespace

// Only the value 1 counts as a finished registration. It is then reported twice, once to the
// attribution log and once to Firebase, and any other value returns before either call.
void QEVProtocol::NetMsg_002_002(PacketData& pd) {
    if (pd.Get<std::uint8_t>() != 1) return;
    EventAnalysis::AttributionEventLog(EventAnalysis::ATTRIBUTION_REGISTRATION, {});
    EventAnalysis::FirebaseEventLog(EventAnalysis::EventType::RegistrationComplete, {});
}

void QEVProtocol::NetMsg_002_004(PacketData& pd) {
    const auto month = pd.Get<std::uint8_t>();
    const auto count = pd.Get<std::uint8_t>();
    const auto resign = pd.Get<std::uint8_t>();
    // All three bytes are read before this check and nothing is stored until it passes, so a
    // message that ends early leaves the old login reward state as it was.
    if (MsgCutShort(pd, "the login reward (2,4)")) return;
    // The flag and the resign count are stored even when there is no reward to show. With month 3,
    // count 0 and resign 2, the flag is set and 2 is kept, but the handler then returns without
    // starting the run or queueing a day.
    GData::mIsCheckLoginReward = true;
    GData::mLoginRewardResignCount = resign;
    if (count == 0) return;
    GLoginRewardRun::SetRunLoginReward(true);
    // The entry goes into the queue before the notice is published. The notice carries no data, so
    // whoever receives it has to find the day in GData::mLoginRewardDay.
    GData::mLoginRewardDay.push(TLoginRewardGetInfo{month, count});
    ReplyNotice<TLoginRewardQueued>::Publish({});
}

// The message has a fixed shape of three event ids and one day, and the day belongs to the third
// id alone. An id of 0 marks an unused place. For example, 12, 0, 30 with day 4 queues {12, 0} and
// then {30, 4}.
void QEVProtocol::NetMsg_002_005(PacketData& pd) {
    const auto first = pd.Get<std::uint16_t>();
    const auto second = pd.Get<std::uint16_t>();
    const auto third = pd.Get<std::uint16_t>();
    const auto day = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the login events (2,5)")) return;
    // Set even if all three ids turn out to be 0, so the flag says that the answer has arrived,
    // not that an event is waiting.
    GData::mIsCheckLoginReward2 = true;
    for (const auto& [id, d] :
         {std::pair{first, std::uint8_t{0}}, std::pair{second, std::uint8_t{0}}, std::pair{third, day}})
        if (id != 0) GData::mLoginRewardEvent.push(TLoginEventInfo{id, d});
}

void QEVProtocol::NetMsg_002_006(PacketData& pd) {
    const auto count = pd.Get<std::uint8_t>();
    const auto lv20 = pd.Get<std::uint8_t>();
    std::u16string code = pd.Get<std::u16string>();
    const auto inputed = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the invitation state (2,6)")) return;
    // The invitation data is stored before the page is opened below, so a page that opens now
    // already has the new count and code to read.
    GData::mInviteCount = count;
    GData::mInviteLv20Count = lv20;
    GData::mInviteCode = std::move(code);
    GInviteState::SetInputedInviteCode(inputed != 0);
    // The open request is made only while the page is not showing, so a second (2,6) message does
    // not stack another opening on a visible page. The stores above and the mission update below
    // happen in both cases.
    if (!UI_Invite::ExistAndVisible()) {
        UI_MainBottom::Inst()->openLvAPage(
            EPage::INVITE, [] { UI_Invite::OpenInvite(); }, [] { UI_Invite::CloseInvite(); }, u"", true, 1, true, true);
    }
    // Passes the stored total of invitations, not the number added since the last message.
    GMissionMgr::UpdateMissionCond(EMissionCond::InviteCodeNum, 0, GData::mInviteCount);
}

void QEVProtocol::NetMsg_002_007(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    // The result is not interpreted here. It goes to the listeners of the notice as it came, so
    // the texts for its values belong to them.
    if (MsgCutShort(pd, "the gift-code answer (2,7)")) return;
    ReplyNotice<TGiftCodeAnswer>::Publish({result});
}

// The account and password of a binding answer are secrets: only the binding page follows them, and no log line
// carries them.
void QEVProtocol::NetMsg_002_009(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    // Only result 0 is followed by more fields, so the two strings are read inside that case.
    // Results without a case, such as 2, end silently.
    switch (result) {
        case 0: {
            std::u16string account = pd.Get<std::u16string>();
            std::u16string password = pd.Get<std::u16string>();
            // Both strings must have been read before the notice goes out, so the binding page
            // gets the pair or nothing.
            if (MsgCutShort(pd, "the binding answer (2,9)")) return;
            ReplyNotice<TBindAnswer>::Publish({std::move(account), std::move(password)});
            return;
        }
        case 1: UI_MsgBox::ShowOk(SystemTexts::AccountLinkFailed); return;
        case 3:
            ReplyNotice<TBindSignedOut>::Publish({});
            UI_MsgBox::ShowOk(SystemTexts::SignedOut);
            return;
        default: return;
    }
}

// Shows one of two messages and stores nothing; the amounts themselves are not part of this
// message. Values other than 0 and 1 are ignored, so a new notice value needs its own case here.
// The handlers for (2,37), (2,39) and (2,41) follow the same pattern.
void QEVProtocol::NetMsg_002_010(PacketData& pd) {
    const auto notice = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "a notice (2,10)")) return;
    switch (notice) {
        case 0: UI_ApAdd::showApHasRecoverMsg(); break;
        case 1: UI_ApAdd::showApHasMaxMsg(); break;
        default: break;
    }
}

void QEVProtocol::NetMsg_002_011(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the invitation-code answer (2,11)")) return;
    switch (result) {
        case 0:
            // The refresh is handed to the message box as its callback and is not run here, so the
            // invite listeners hear nothing from this handler directly.
            UI_MsgBox::Inst()->ShowOneBtnMsg(FriendTexts::InviteCodeTaken,
                                             [](const std::vector<std::int32_t>&) { RefreshInvite(); }, {});
            break;
        case 1:
            UI_MsgBox::Inst()->ShowOneBtnMsg(FriendTexts::InviteCodeDone,
                                             [](const std::vector<std::int32_t>&) {
                                                 // The flag must be set before the refresh, because
                                                 // TInviteStored carries no data and its listeners
                                                 // can only look at the stored state. Until this
                                                 // callback runs, the flag keeps its old value.
                                                 GInviteState::SetInputedInviteCode(true);
                                                 RefreshInvite();
                                             },
                                             {});
            break;
        case 7: UI_MsgBox::ShowOk(FriendTexts::InviteRefused); break;
        default: break;
    }
}

void QEVProtocol::NetMsg_002_012(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the defeat-continue answer (2,12)")) return;
    // A refused continue would leave the lost battle in its dialog for good.
    if (result != 0) return BattlePhaseCtrl::continueRefused();
    // In a stage round, the round is informed first and the battle continues after it. Outside a
    // round only the second call is made.
    if (GStageRound::IsNowStageRound()) GStageRound::RecieveRebornBattle(false);
    BattlePhaseCtrl::battleLoseContinue();
}

void QEVProtocol::NetMsg_002_013(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    const auto step = pd.Get<std::uint8_t>();
    const auto next = pd.Get<std::uint32_t>();
    const auto serverTime = pd.Get<std::uint32_t>();
    if (MsgCutShort(pd, "the first-week clock (2,13)")) return;
    // The step, the next bonus time and the clock gap are stored whatever the result is. The page
    // is called last, with the result, so that it works on the new values.
    GData::mFirstWeekBonusStep = step;
    GData::mNextFirstWeekBonusTime = GFunction::UnixTimeToSystemDateTime(next);
    GFunction::SetServerClientTimeGap(serverTime);
    UI_FirstWeekBonus::OnSendCheckTimeProtocolResult(result, step);
}

void QEVProtocol::NetMsg_002_014(PacketData& pd) {
    const auto charId = pd.Get<std::uint16_t>();
    if (MsgCutShort(pd, "the collected mark (2,14)")) return;
    // The message names a character, but the collected marks are kept by flag index, so the id is
    // first translated through the character's display info.
    GFunction::SetCardCollected(GFunction::GetCardCollectDisplayInfo(charId).flagIdx, true);
}

void QEVProtocol::NetMsg_002_015(PacketData& pd) {
    const auto charId = pd.Get<std::uint16_t>();
    const auto affection = pd.Get<std::uint16_t>();
    if (MsgCutShort(pd, "the affection change (2,15)")) return;
    // Built once and used both as the stored entry and as the new side of the stage comparison in
    // the two branches below.
    const TCardCollectData now{charId, affection};
    // Stays 0 for a character not yet held. A new character arriving with affection 0 therefore
    // does not touch the love rank mission, while one arriving with 20 does.
    std::uint16_t oldAffection = 0;
    if (const auto it = GData::mPlayerCollectData.find(charId); it != GData::mPlayerCollectData.end()) {
        // This has to be a copy. insert_or_assign overwrites the entry that the iterator points
        // to, and the stage check afterwards needs the old and the new values side by side.
        const TCardCollectData old = it->second;
        oldAffection = old.kizuna;
        GData::mPlayerCollectData.insert_or_assign(charId, now);
        GFunction::ChkForNewStageAppear(old, now);
    } else {
        GData::mPlayerCollectData.insert_or_assign(charId, now);
        // A new character has no earlier entry, so an empty one stands in as the old side of the
        // comparison.
        GFunction::ChkForNewStageAppear(TCardCollectData{}, now);
        // A character gained during a stage round is given to the round; otherwise its id goes to
        // the picture preload queue. Only one of the two gets it.
        if (GStageRound::IsNowStageRound())
            GStageRound::SetNewChar(charId);
        else
            CharPicPreload::QueueNewChar(charId);
        // Counted after the insertion, so the total already includes the new character. The
        // known-character branch skips this because the map does not grow there.
        GMissionMgr::UpdateMissionCond(EMissionCond::CharCollect, 0,
                                       static_cast<std::uint32_t>(GData::mPlayerCollectData.size()));
    }
    // Runs for new and known characters alike, but only on a real change: 300 to 300 sends
    // nothing, 300 to 310 sends the new value 310, not the difference.
    if (affection != oldAffection) GMissionMgr::UpdateMissionCond(EMissionCond::CharLoveRank, affection, 1);
}

void QEVProtocol::NetMsg_002_016(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    ReplyNotice<TInteractStart>::Publish({result});
}

void QEVProtocol::NetMsg_002_017(PacketData& pd) {
    const auto building = pd.Get<std::uint8_t>();
    // Tested before the level is read, so a message about another building is ignored without a
    // log line. The branch below relies on it: whatever is not 1 must be 2, the laboratory.
    if (building != 1 && building != 2) return;
    const auto level = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the building level (2,17)")) return;
    if (building == 1)
        GData::LoungeLevel = level;
    else
        GData::LaboratoryLevel = level;
}

void QEVProtocol::NetMsg_002_018(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    ReplyNotice<TInteractEnd>::Publish({result});
}

void QEVProtocol::NetMsg_002_036(PacketData& pd) {
    const auto bonus = pd.Get<std::uint16_t>();
    const auto itemBonus = pd.Get<std::uint16_t>();
    if (MsgCutShort(pd, "the stage bonus ids (2,36)")) return;
    // Both ids are in place before the notice is published. The notice is empty, so listeners have
    // to read the ids from GData.
    GData::mNowStageBounsId = bonus;
    GData::mNowStageItemBounsId = itemBonus;
    ReplyNotice<TStageBonusStored>::Publish({});
}

void QEVProtocol::NetMsg_002_037(PacketData& pd) {
    const auto notice = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "a notice (2,37)")) return;
    switch (notice) {
        case 0: UI_ApAdd::showRobHasRecoverMsg(); break;
        case 1: UI_ApAdd::showRobHasMaxMsg(); break;
        default: break;
    }
}

void QEVProtocol::NetMsg_002_038(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "a shield use (2,38)")) return;
    // Only a result of 0 shows the message; other results end here without any sign to the player.
    if (result == 0) UI_FightStop::showRobStopHasUseMsg();
}

void QEVProtocol::NetMsg_002_039(PacketData& pd) {
    const auto notice = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "a notice (2,39)")) return;
    switch (notice) {
        case 0: UI_ApAdd::showCrusadeEnergyHasRecoverMsg(); break;
        case 1: UI_ApAdd::showCrusadeEnergyHasMaxMsg(); break;
        default: break;
    }
}

void QEVProtocol::NetMsg_002_040(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "the tutorial-finish answer (2,40)")) return;
    // The answer has three outcomes. A nonzero result closes the tutorial page and passes the
    // login reward check as the closing callback. A zero result either opens the web page or shows
    // the thanks box, depending on the button flag below.
    if (result != 0) {
        UI_NoviceTeachingFinish::CloseNoviceTeachingFinish(&GFunction::CheckLoginReward);
        return;
    }
    if (!GData::mIsAndroidHideMyCardBtn) {
        // The flag is set before the URL is opened, so it is already in place if the player leaves
        // the app. This path neither closes the tutorial page nor starts the login reward check
        // itself.
        GTutorialWebBack::SetAppWebBack(true);
        GFunction::OpenURL(GFunction::GetWebUrl("GOOGLEPLAY"), false);
        return;
    }
    GTutorialWebBack::SetAppWebBack(false);
    // The page is closed without a callback here, unlike in the nonzero case, because the message
    // box below starts the login reward check. Passing the check in both places would request it
    // twice.
    if (UI_NoviceTeachingFinish::ExistAndVisible()) UI_NoviceTeachingFinish::CloseNoviceTeachingFinish(nullptr);
    UI_MsgBox::Inst()->ShowOneBtnMsg(SystemTexts::RateThanks,
                                     [](const std::vector<std::int32_t>&) { GFunction::CheckLoginReward(); }, {});
}

void QEVProtocol::NetMsg_002_041(PacketData& pd) {
    const auto notice = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "a notice (2,41)")) return;
    switch (notice) {
        case 0: UI_ApAdd::showDefendHasRecoverMsg(); break;
        case 1: UI_ApAdd::showDefendHasMaxMsg(); break;
        case 2: UI_ApAdd::showDefendWaterEmpty(); break;
        default: break;
    }
}
