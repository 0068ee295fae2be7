// Main 20: the crusade state and boss list, a boss's details, help requests, the crusade battle's start and end,
// collecting or deleting a finished boss, the boss search and the crusade ranking.

#include "app/FrameTaskManager.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPageStates.h"
#include "data/GPlayerPrefs.h"
#include "data/GVersusPageStates.h"
#include "data/ReplyNotice.h"
#include "data/TVersusReplies.h"
#include "engine/core/Log.h"
#include "net/handlers/MsgCutShort.h"
#include "net/handlers/PlayerRankRead.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GFunction.h"
#include "rules/texts/CrusadeTexts.h"
#include "ui/battle/UI_Battle.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/versus/crusade/UI_CrusadeFinish.h"

#include <algorithm>
#include <vector>

namespace QEVProtocol_Crusade_cpp {

// Without okEvt the box only informs. Callers pass it when something must wait until the player
// has confirmed the text.
void Box(std::int32_t textId, UI_MsgBox::MsgBoxEvt okEvt = {}) {
    UI_MsgBox::Inst()->ShowOneBtnMsg(textId, std::move(okEvt), {});
}

// The list entry of the boss the crusade screen has selected; -1 when the list has none with its serial.
std::int32_t BossInQuestion() {
    // Searched anew for each use, because positions in the list shift when an entry is removed
    // while the serial stays the same.
    const auto& list = GData::mPlayerCrusadeData.mBossInfoList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].bossSerial == GCrusadeAsked::CurrentBossInfoSerial()) return static_cast<std::int32_t>(i);
    return -1;
}

// Takes the result of BossInQuestion as it is and turns -1 into a null pointer. The upper end is
// not tested, so the index must be fresh, and the pointer is good only until the list next
// changes.
TCrusadeBossInfo* BossEntry(std::int32_t idx) {
    if (idx < 0) return nullptr;
    return &GData::mPlayerCrusadeData.mBossInfoList[static_cast<std::size_t>(idx)];
}

// Does nothing when the list no longer holds the boss, so it can be called from a box that is
// confirmed later.
void RemoveBossInQuestion() {
    const std::int32_t idx = BossInQuestion();
    if (idx >= 0) GFunction::RemoveCrusadeBossInfoList(idx);
}

// A Unix time of the server as the device's local time.
engine::DateTime LocalTime(std::uint32_t unixSecs) {
    return GFunction::UtcTimeToLocalTime(GFunction::UnixTimeToSystemDateTime(unixSecs));
}

// From a crusade battle that could not be settled back to the quest entrance.
void LeaveCrusadeBattle(const std::vector<std::int32_t>&) {
    // The unused parameter lets the function be passed directly as the box's event. The battle
    // screen is taken down before the quest page opens.
    QuickLoadingEff::LoadingEnd();
    UI_Battle::CloseAndDestroy();
    UI_MainBottom::Inst()->openLvAPage(
        EPage::QUEST, [] { UI_QuestEntrance::Inst()->Show(true); }, [] { UI_QuestEntrance::CloseAndDestroy(); }, u"",
        true, 1, true, true);
}

// Reads two shapes of record: the discoverer's ends with the level, a participator's goes on with
// damage and time, eight bytes more. A wrong withDamage would shift all the fields behind the
// record.
TCrusaderInfo ReadCrusader(PacketData& pd, bool withDamage) {
    TCrusaderInfo who;
    who.playerId = pd.Get<std::uint32_t>();
    who.playerName = GFunction::EscapeMarkup(pd.Get<std::u16string>());
    who.charId = pd.Get<std::uint16_t>();
    who.lv = pd.Get<std::uint16_t>();
    if (withDamage) {
        who.damage = pd.Get<std::uint32_t>();
        who.crusadeTime = LocalTime(pd.Get<std::uint32_t>());
    }
    return who;
}

}  // namespace QEVProtocol_Crusade_cpp

void QEVProtocol::NetMsg_020_000(PacketData& pd) {
    const auto state = pd.Get<std::uint8_t>();
    const auto actId = pd.Get<std::uint16_t>();
    // Only states 1 and 2 carry an end time. Reading it in another state would run past the end
    // and make a whole message look cut short.
    const bool hasEnd = state == 1 || state == 2;
    const std::uint32_t endTime = hasEnd ? pd.Get<std::uint32_t>() : 0;
    if (MsgCutShort(pd, "crusade state")) return;
    TPlayerCrusadeData& crusade = GData::mPlayerCrusadeData;
    crusade.crusadeState = state;
    if (hasEnd) {
        // The end is shown on the device's own clock and zone.
        crusade.crusadeStateEndTime = QEVProtocol_Crusade_cpp::LocalTime(endTime);
        // Compared with the act remembered on the device: another act means that both marks belong
        // to an earlier crusade. With 4 remembered and 5 in the message, both are reset; with 5
        // and 5 they stay.
        if (actId != GPlayerPrefs::CrusadeActID()) {
            GPlayerPrefs::IsCrusadeFirstOpen(false);
            GPlayerPrefs::IsCrusadeFirstEnd(false);
        }
    }
    // In this state the marks are reset even when the act is the same.
    if (state == 0) {
        GPlayerPrefs::IsCrusadeFirstOpen(false);
        GPlayerPrefs::IsCrusadeFirstEnd(false);
    }
    // Written after the comparison above, which needs the act remembered before.
    GPlayerPrefs::CrusadeActID(actId);
    ReplyNotice<TCrusadeStateStored>::Publish({});
}

void QEVProtocol::NetMsg_020_001(PacketData& pd) {
    const auto crusadedNum = pd.Get<std::uint16_t>();
    // Only the wire fields are filled here. End time, character and isEmpty are derived further
    // down, once the message is known to be whole and the act's record has been found.
    std::vector<TCrusadeBossInfo> bosses = pd.ReadList<std::uint16_t>([&](PacketData& p) {
        TCrusadeBossInfo boss;
        boss.playerId = p.Get<std::uint32_t>();
        boss.playerName = GFunction::EscapeMarkup(p.Get<std::u16string>());
        boss.bossSerial = p.Get<std::uint64_t>();
        boss.bossCurrentHp = p.Get<std::uint32_t>();
        boss.bossMaxHp = p.Get<std::uint32_t>();
        boss.bossLv = p.Get<std::uint16_t>();
        boss.timeLeft = p.Get<std::uint32_t>();
        return boss;
    });
    if (MsgCutShort(pd, "crusade boss list")) return;
    TPlayerCrusadeData& crusade = GData::mPlayerCrusadeData;
    const std::uint16_t actId = crusade.crusadeActId();
    // The record's own actId is compared with the one asked for to tell whether the act is known.
    // An empty boss list needs no record and passes the test even then, which leaves just the
    // player's empty slot.
    const TCrusadeData data = GFunction::GetCrusadeData(actId);
    // Without the act's record no boss has a character: the list stays as it was.
    if (!bosses.empty() && (actId == 0 || data.actId != actId)) {
        engine::logf(engine::LogLevel::Error, "QEVProtocol", "crusade boss list for unknown act {}; dropped", actId);
        return;
    }
    crusade.mBossCrusadedNum = crusadedNum;
    crusade.mBossInfoList.clear();
    // Beaten bosses first, then those with time left, then those whose time is up; each in wire order.
    std::vector<TCrusadeBossInfo> beaten, running, expired;
    bool ownSeen = false;
    // Time left counts from now on the server's fixed UTC+8 calendar.
    const engine::DateTime now = GFunction::GetFixedServerLocalTime();
    // The order of the tests decides. The player's own boss goes to the front whatever its state;
    // for the others, no HP outweighs the time: 0 HP with 300 seconds left is beaten, 50 HP with 0
    // seconds is expired.
    for (TCrusadeBossInfo& boss : bosses) {
        // The same "now" serves the whole list, so bosses with equal time left get equal ends: 90
        // seconds at 12:00:00 give 12:01:30.
        boss.timeEnd = now.addSeconds(boss.timeLeft);
        boss.bossId = data.GetBossCharIdByLv(boss.bossLv);
        boss.isEmpty = false;
        if (GFunction::IsMe(boss.playerId)) {
            crusade.mBossInfoList.push_back(std::move(boss));
            ownSeen = true;
        } else if (boss.bossCurrentHp == 0) {
            beaten.push_back(std::move(boss));
        } else if (boss.timeLeft != 0) {
            running.push_back(std::move(boss));
        } else {
            expired.push_back(std::move(boss));
        }
    }
    // The player's own slot is always first, as an empty one while the player has found no boss.
    if (!ownSeen) {
        // The three groups are appended only after this step, so the list is still empty here and
        // the placeholder lands in front of them.
        TCrusadeBossInfo own;
        own.playerId = GData::mPlayerLoginInfo.playerID;
        own.isEmpty = true;
        crusade.mBossInfoList.insert(crusade.mBossInfoList.begin(), std::move(own));
    }
    for (auto* group : {&beaten, &running, &expired})
        std::move(group->begin(), group->end(), std::back_inserter(crusade.mBossInfoList));
    // Real running time, the clock of the request's throttle.
    crusade.bossListUpdateTime = GFunction::GetRealTimeTotalSecs();
}

void QEVProtocol::NetMsg_020_002(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "crusade boss details")) return;
    // The details follow only a result of 0. That is why the message is checked twice: once for
    // the result alone and again after the participators.
    if (result == 0) {
        TCrusadeBossDetailInfo info;
        info.discoverer = QEVProtocol_Crusade_cpp::ReadCrusader(pd, false);
        info.bossCurrentHp = pd.Get<std::uint32_t>();
        info.bossMaxHp = pd.Get<std::uint32_t>();
        info.bossLv = pd.Get<std::uint16_t>();
        // Two independent bits: 1 sets isAskForHelp, 2 sets isAlreadyAsked, and 3 sets both.
        const auto flags = pd.Get<std::uint8_t>();
        info.isAskForHelp = (flags & 1) != 0;
        info.isAlreadyAsked = (flags & 2) != 0;
        info.participators =
            pd.ReadList<std::uint16_t>([](PacketData& p) { return QEVProtocol_Crusade_cpp::ReadCrusader(p, true); });
        if (MsgCutShort(pd, "crusade boss details")) return;
        // Highest damage first; participators with equal damage keep their wire order.
        std::stable_sort(info.participators.begin(), info.participators.end(),
                         [](const TCrusaderInfo& a, const TCrusaderInfo& b) { return a.damage > b.damage; });
        // The list entry takes over the fresher HP, so that list and details agree. If the boss is
        // not in the list, only the details are sent out.
        if (TCrusadeBossInfo* boss = QEVProtocol_Crusade_cpp::BossEntry(QEVProtocol_Crusade_cpp::BossInQuestion()))
            boss->bossCurrentHp = info.bossCurrentHp;
        ReplyNotice<TCrusadeBossDetailInfo>::Publish(info);
        return;
    }
    if (result != 1) {
        QEVProtocol_Crusade_cpp::Box(CrusadeTexts::Failed);
        return;
    }
    // The boss is gone: marked now, removed once the player has read why.
    if (TCrusadeBossInfo* boss = QEVProtocol_Crusade_cpp::BossEntry(QEVProtocol_Crusade_cpp::BossInQuestion())) {
        boss->bossCurrentHp = 0;
        boss->isToBeDelete = true;
    }
    ReplyNotice<TCrusadeBossGone>::Publish({});
    // The event looks the boss up again instead of holding the pointer from above: the list can be
    // rebuilt while the box is open, and the pointer would then dangle. The second notice follows
    // the removal, so its subscribers see the list without the boss.
    QEVProtocol_Crusade_cpp::Box(CrusadeTexts::BossDead, [](const std::vector<std::int32_t>&) {
        QEVProtocol_Crusade_cpp::RemoveBossInQuestion();
        ReplyNotice<TCrusadeBossGoneRead>::Publish({});
    });
}

void QEVProtocol::NetMsg_020_003(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "crusade help request")) return;
    if (result == 0) {
        ReplyNotice<TCrusadeHelpSent>::Publish({});
        return;
    }
    // Result 2 has a text of its own; the other nonzero results share the general failure text.
    QEVProtocol_Crusade_cpp::Box(result == 2 ? CrusadeTexts::HelpAlreadyAsked : CrusadeTexts::Failed);
}

void QEVProtocol::NetMsg_020_004(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "crusade battle start")) return;
    switch (result) {
        case 0:
            // If StartRefused turns the start down, the || keeps getDemonStart from running at
            // all. The screens below are closed only when both have agreed, so a failed start
            // leaves the player where they were.
            if (BattleSys::StartRefused("a crusade battle start") || !BattleSys::getDemonStart(pd)) return;
            UI_MainBottom::Inst()->closeMain();
            UI_CommonUI::CloseAndDestroy();
            UI_CharacterInfomation::CloseAndDestroy();
            // Loading runs as a frame task, so this handler returns without waiting for the battle
            // to be loaded.
            FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(false));
            return;
        case 1: QEVProtocol_Crusade_cpp::Box(CrusadeTexts::EnergyShort); return;
        case 2:
            // The notice is tied to the confirmation and not to the message, so the screens react
            // once the player has read the text. An expired boss is handled in the same way below.
            QEVProtocol_Crusade_cpp::Box(CrusadeTexts::BossDead, [](const std::vector<std::int32_t>&) {
                ReplyNotice<TCrusadeBossDeadRead>::Publish({});
            });
            return;
        case 3:
            QEVProtocol_Crusade_cpp::Box(CrusadeTexts::BossExpired, [](const std::vector<std::int32_t>&) {
                ReplyNotice<TCrusadeBossExpiredRead>::Publish({});
            });
            return;
        case 4: QEVProtocol_Crusade_cpp::Box(CrusadeTexts::Ended); return;
        default: QEVProtocol_Crusade_cpp::Box(CrusadeTexts::Failed); return;
    }
}

void QEVProtocol::NetMsg_020_005(PacketData& pd) {
    // The arguments are the main and sub number of this message. A reply that is not accepted here
    // is dropped before a byte is read.
    if (!BattleSys::TakeEndReply(20, 5, "a crusade battle end")) return;
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "crusade battle end")) return;
    // The battle screen stays up behind the box, and LeaveCrusadeBattle takes it down when the
    // player confirms.
    if (result != 0) {
        QEVProtocol_Crusade_cpp::Box(result == 3   ? CrusadeTexts::BossExpired
                                     : result == 4 ? CrusadeTexts::Ended
                                                   : CrusadeTexts::Failed,
                                     QEVProtocol_Crusade_cpp::LeaveCrusadeBattle);
        return;
    }
    const auto serial = pd.Get<std::uint64_t>();
    const auto hpLeft = pd.Get<std::uint32_t>();
    std::vector<TCommItemData> rewards = GFunction::ReadStageRewards(pd);
    // A result that cannot be read is settled like a refused one: the player goes back to the quest entrance.
    if (MsgCutShort(pd, "crusade battle end")) {
        QEVProtocol_Crusade_cpp::Box(CrusadeTexts::Failed, QEVProtocol_Crusade_cpp::LeaveCrusadeBattle);
        return;
    }
    BattleSys::sendUseItem(3);
    // Found by the serial in the message and not by the boss selected on the screen. If the list
    // has no such boss, it stays as it is and the return still goes on.
    for (TCrusadeBossInfo& boss : GData::mPlayerCrusadeData.mBossInfoList) {
        if (boss.bossSerial != serial) continue;
        boss.bossCurrentHp = hpLeft;
        break;
    }
    UI_Battle::CloseAndDestroy();
    // With 1200 HP left the player returns at once with 2. With 0 HP the return uses 3, but
    // rewards are shown first and the return then waits for the finish window's callback.
    if (hpLeft != 0) {
        GFunction::CrusadeBattleReturn(2, serial);
    } else if (!rewards.empty()) {
        GCrusadeFinish::SetRewards(rewards);
        // The serial is captured by value, because the callback can run after this handler has
        // ended. Rewards and callback are both set before the window is shown.
        GCrusadeFinish::SetCallback([serial] { GFunction::CrusadeBattleReturn(3, serial); });
        UI_CrusadeFinish::Inst()->Show(true);
    } else {
        GFunction::CrusadeBattleReturn(3, serial);
    }
}

void QEVProtocol::NetMsg_020_006(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "crusade rewards")) return;
    if (result != 0) {
        QEVProtocol_Crusade_cpp::Box(CrusadeTexts::Failed);
        return;
    }
    const auto discoverCoin = pd.Get<std::uint32_t>();
    const auto crusadeCoin = pd.Get<std::uint32_t>();
    const auto bonusCoin = pd.Get<std::uint32_t>();
    if (MsgCutShort(pd, "crusade rewards")) return;
    // The coins are read and checked before the list is touched, so a cut-short message does not
    // remove the boss.
    const std::int32_t idx = QEVProtocol_Crusade_cpp::BossInQuestion();
    if (const TCrusadeBossInfo* boss = QEVProtocol_Crusade_cpp::BossEntry(idx)) {
        // Only a boss the player found raises the count. The owner is read before the removal,
        // because boss points into the list that is about to change.
        if (GFunction::IsMe(boss->playerId)) ++GData::mPlayerCrusadeData.mBossCrusadedNum;
        GFunction::RemoveCrusadeBossInfoList(idx);
    }
    // Sent even when the list no longer holds the boss, so the coins are still reported.
    ReplyNotice<TCrusadeRewards>::Publish({discoverCoin, crusadeCoin, bonusCoin});
}

void QEVProtocol::NetMsg_020_007(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "crusade boss delete")) return;
    // Results 0 and 1 both take the boss off the list; from 2 upward the request has failed and
    // the list stays.
    if (result > 1) {
        QEVProtocol_Crusade_cpp::Box(CrusadeTexts::Failed);
        return;
    }
    QEVProtocol_Crusade_cpp::RemoveBossInQuestion();
    ReplyNotice<TCrusadeBossDeleted>::Publish({});
}

void QEVProtocol::NetMsg_020_008(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "crusade boss search")) return;
    switch (result) {
        case 0: {
            // The level follows only a successful search, hence the second check once it has been
            // read.
            const auto bossLv = pd.Get<std::uint16_t>();
            if (MsgCutShort(pd, "crusade boss search")) return;
            ReplyNotice<TCrusadeBossFound>::Publish({bossLv});
            return;
        }
        case 1: QEVProtocol_Crusade_cpp::Box(CrusadeTexts::BossHeld); return;
        case 2: QEVProtocol_Crusade_cpp::Box(CrusadeTexts::NoBossFound); return;
        // Other results pass without a box or a notice.
        default: return;
    }
}

void QEVProtocol::NetMsg_020_009(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (MsgCutShort(pd, "crusade ranking")) return;
    // A ranking is stored only when the result is 0 and the rows are complete, serial and rows
    // together. On another result the earlier ranking stays, and the notice below is sent all the
    // same.
    if (result == 0) {
        const auto rankSN = pd.Get<std::uint32_t>();
        std::vector<TPlayerRank> rows = pd.ReadList<std::uint8_t>(playerrank::ReadCrusadeRank);
        if (MsgCutShort(pd, "crusade ranking")) return;
        GData::mPlayerCrusadeData.crusadeRankSN = rankSN;
        GData::mPlayerCrusadeData.crusadeRankList = std::move(rows);
    }
    ReplyNotice<TCrusadeRankingStored>::Publish({});
}
