// The end reports of every mode, the follow-up report of the items used, and the queries that gather their values.
// A report is built once, sent, and kept by its reply wait, which sends the same bytes again after a reconnect.

#include "app/BattleLog.h"
#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "app/GDefine.h"
#include "app/StageCalls.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/TClassReplies.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GTowerMgr.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/defence/UI_Defence.h"

#include <algorithm>
#include <memory>
#include <string>

namespace BattleSys_Report_cpp {

// The damage total of the reports that carry one: never negative; the developer tools' fixed total only in a
// debug build.
std::int32_t DamageTotal() {
    if (GDefine::_Debug && BattleSys::mGoldenFinger) return BattleConst::GOLDEN_FINGER;
    return std::max(BattleSys::mEnemyLossTotalTrueHP, 0);
}

// Each used item: its slot from 1, then what is left of it (8 bits on the wire).
void PushUsedItems(PacketData& report, const std::vector<std::uint8_t>& useItem) {
    report.Push<std::uint8_t>(static_cast<std::uint8_t>(useItem.size()));
    for (const std::uint8_t slot : useItem) {
        report.Push<std::uint8_t>(static_cast<std::uint8_t>(slot + 1));
        const std::uint16_t left =
            slot < BattleSys::mBattleItemBag.size() ? BattleSys::mBattleItemBag[slot].ItemCount : 0;
        report.Push<std::uint8_t>(static_cast<std::uint8_t>(left));
    }
}

std::uint8_t Flag(bool on) { return on ? 1 : 0; }
std::uint8_t Turns() { return static_cast<std::uint8_t>(BattleSys::totalTurnNum); }

FrameTask EndPracticeOnceNoReplyWaits() {
    while (GFunction::IsWaitServer()) co_yield nullptr;
    BattleSys::setPvpTrainEnd();
}

}  // namespace BattleSys_Report_cpp

// The battle log gets the payload's bytes, so that two runs that reported differently never share a digest.
void BattleSys::sendReport(const std::shared_ptr<PacketData>& report, std::uint8_t main, std::uint8_t sub, bool isLUR) {
    if (BattleLog::on()) {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string hex;
        const auto bytes = report->Data().first(static_cast<std::size_t>(report->Size()));
        for (const std::uint8_t b : bytes) {
            hex.push_back(kHex[b >> 4]);
            hex.push_back(kHex[b & 15]);
        }
        BattleLog::add(BattleLogKind::Packet, hex, {double(main), double(sub)});
    }
    report->SendMsg(main, sub, false);
    if (QEVSocket* socket = (isLUR ? GData::mLURSocket : GData::mQEVSocket).get())
        socket->StartWaitServer(main, sub, report, nullptr);
}

void BattleSys::sendEndReport(const std::shared_ptr<PacketData>& report, std::uint8_t main, std::uint8_t sub,
                              bool isLUR) {
    mEndSent = static_cast<std::uint16_t>(main << 8 | sub);
    mEndSentMode = mBattleMode;
    sendReport(report, main, sub, isLUR);
}

bool BattleSys::TakeEndReply(std::uint8_t main, std::uint8_t sub, const char* what) {
    // A co-op battle left alone after its end was sent is still the battle that sent it.
    const auto family = [](std::int32_t mode) { return mode == 6 ? 5 : mode; };
    if (mEndSent != 0 && mEndSent == (main << 8 | sub) && family(mEndSentMode) == family(mBattleMode)) {
        mEndSent = 0;
        return true;
    }
    engine::logf(engine::LogLevel::Warning, "BattleSys",
                 "{} ({},{}) that no battle of its mode awaits (mode {}); dropped", what, main, sub, mBattleMode);
    return false;
}

void BattleSys::sendBattleEnd(bool isWin, bool isAllDead, const std::vector<std::uint8_t>& deadMember,
                              const std::vector<std::uint8_t>& useItem) {
    BattleScreenCalls::BattleKizunaOldListUpdate(teamIdx);
    auto report = std::make_shared<PacketData>();
    report->Push<std::uint16_t>(mBattleData.battleID);
    report->Push<std::uint32_t>(mBattleSN);
    report->Push<std::uint8_t>(BattleSys_Report_cpp::Flag(isWin));
    report->Push<std::uint8_t>(BattleSys_Report_cpp::Flag(isAllDead));
    report->Push<std::uint8_t>(static_cast<std::uint8_t>(deadMember.size()));
    for (const std::uint8_t slot : deadMember) report->Push<std::uint8_t>(static_cast<std::uint8_t>(slot + 1));
    BattleSys_Report_cpp::PushUsedItems(*report, useItem);
    report->Push<std::int32_t>(BattleSys_Report_cpp::DamageTotal());
    sendEndReport(report, 7, 11);
}

void BattleSys::sendPvpEnd(bool isWin, std::uint8_t myAliveNum, std::uint8_t enemyAliveNum) {
    TClassBattleOutcome::SetWin(isWin, isWin ? myAliveNum : enemyAliveNum, BattleSys_Report_cpp::Turns());
    auto report = std::make_shared<PacketData>();
    report->Push<std::uint32_t>(static_cast<std::uint32_t>(classBattleID));
    report->Push<std::uint32_t>(mBattleSN);
    report->Push<std::uint8_t>(BattleSys_Report_cpp::Flag(isWin));
    report->Push<std::uint8_t>(BattleSys_Report_cpp::Turns());
    report->Push<std::uint8_t>(myAliveNum);
    report->Push<std::uint8_t>(enemyAliveNum);
    report->Push<std::int32_t>(BattleSys_Report_cpp::DamageTotal());
    sendEndReport(report, 8, 6);
}

void BattleSys::setPvpTrainEnd() {
    // A practice end that comes while a reply is awaited ends once the reply is in; leaving then would lose the
    // way back to the class page.
    if (GFunction::IsWaitServer()) {
        FrameTaskManager::StartFrameTaskEx(BattleSys_Report_cpp::EndPracticeOnceNoReplyWaits());
        return;
    }
    BattleLog::call("BattleSys::setPvpTrainEnd");
    BattleScreenCalls::CloseAndDestroy();
    GFunction::AskClassInfo();
    if (QEVSocket* socket = GData::mQEVSocket.get())
        socket->WaitServerResponse([] { GFunction::AskClassRank(); });
    else
        GFunction::AskClassRank();
}

void BattleSys::sendSearchEnd(bool isWin) {
    StageCalls::SetBattleWin(isWin);
    auto report = std::make_shared<PacketData>();
    report->Push<std::uint32_t>(mBattleSN);
    report->Push<std::uint8_t>(BattleSys_Report_cpp::Flag(isWin));
    report->Push<std::uint8_t>(mDownTime);
    // Its reply shares the numbers of the bag's search-team request, whose members it must not take for its own.
    UI_Bag2::ForgetSentSearchTeam();
    BattleSys::sendEndReport(report, 8, 13);
}

void BattleSys::sendRobberyEnd(bool isWin) {
    auto report = std::make_shared<PacketData>();
    report->Push<std::uint32_t>(mBattleSN);
    report->Push<std::uint8_t>(BattleSys_Report_cpp::Flag(isWin));
    report->Push<std::uint8_t>(BattleSys_Report_cpp::Turns());
    report->Push<std::int32_t>(BattleSys_Report_cpp::DamageTotal());
    sendEndReport(report, 8, 22);
}

void BattleSys::sendConnectBattleEnd(bool isWin) {
    auto report = std::make_shared<PacketData>(true);
    report->Push<std::uint8_t>(BattleSys_Report_cpp::Flag(isWin));
    report->Push<std::uint32_t>(mBattleSN);
    // Answered by the second server's end to every member, which the co-op battle takes as its own end.
    BattleSys::sendReport(report, 120, 14, true);
}

void BattleSys::sendConnectBattleEndNext() {
    auto report = std::make_shared<PacketData>();
    report->Push<std::uint32_t>(mBattleSN);
    BattleSys::sendEndReport(report, 120, 14);
}

void BattleSys::sendDefenceEnd(std::int32_t point) {
    BattleScreenCalls::setDefenceFinishBeforeBattle(GData::mGuildBattleData.defenceGuidePoint,
                                                    GData::mGuildBattleData.defenceSelfPoint);
    auto report = std::make_shared<PacketData>();
    report->Push<std::int32_t>(point);
    report->Push<std::uint16_t>(UI_Defence::DefenceID());
    BattleSys::sendEndReport(report, 19, 2);
}

void BattleSys::sendDemonEnd(std::int32_t lossHp, bool isDead) {
    auto report = std::make_shared<PacketData>();
    report->Push<std::uint64_t>(mDemonBossSN);
    report->Push<std::uint32_t>(mBattleSN);
    report->Push<std::int32_t>(std::max(lossHp, 0));
    report->Push<std::uint8_t>(BattleSys_Report_cpp::Flag(isDead));
    BattleSys::sendEndReport(report, 20, 5);
}

void BattleSys::sendSanctuaryEnd(bool isWin) {
    mInfinityBattleWin = isWin;
    auto report = std::make_shared<PacketData>();
    report->Push<std::uint16_t>(static_cast<std::uint16_t>(GData::mInFinityActID));
    report->Push<std::uint32_t>(mBattleSN);
    report->Push<std::uint16_t>(mEnemyPlayerLv);
    report->Push<std::uint8_t>(BattleSys_Report_cpp::Flag(isWin));
    BattleSys::sendEndReport(report, 16, 26);
}

void BattleSys::SendChallengeTowerEnd(bool isWin) {
    const auto floor = static_cast<std::uint8_t>(mEnemyPlayerLv);
    auto report = std::make_shared<PacketData>();
    report->Push<std::uint8_t>(floor);
    report->Push<std::uint32_t>(mBattleSN);
    report->Push<std::uint8_t>(BattleSys_Report_cpp::Flag(isWin));
    // A condition met on an earlier try stays met; a new one counts only on a win.
    for (std::int32_t i = 0; i < 3; ++i) {
        const bool met =
            GTowerMgr::GetTowerConditionStat(floor, i) || (isWin && GTowerMgr::ChkTowerCondition(floor, i));
        report->Push<std::uint8_t>(BattleSys_Report_cpp::Flag(met));
    }
    BattleSys::sendEndReport(report, 17, 3);
}

void BattleSys::sendUseItem(std::uint8_t kind) {
    auto report = std::make_shared<PacketData>();
    report->Push<std::uint8_t>(kind);
    report->Push<std::uint32_t>(mBattleSN);
    BattleSys_Report_cpp::PushUsedItems(*report, getUseItem());
    BattleSys::sendReport(report, 120, 23);
}

std::vector<std::uint8_t> BattleSys::getUseItem() {
    if (GData::mIsNovice && (UI_NoviceTeaching::CheckStep(201, 0) >= 1 || UI_NoviceTeaching::CheckStep(205, 0) >= 1))
        return {};
    std::vector<std::uint8_t> used;
    for (std::uint8_t slot = 0; slot < mBattleItemBag.size(); ++slot)
        if (mBattleItemBag[slot].ItemCount < GData::PlayerBattleItemBag[slot].itemCount) used.push_back(slot);
    return used;
}

std::vector<std::uint8_t> BattleSys::getMyDeadMember() {
    std::vector<std::uint8_t> dead;
    for (std::uint8_t i = 0; i < BattleConst::MAX_PEOPLE_NUM; ++i) {
        if (isCharDead(i)) dead.push_back(BattleTeam[i].teamIdx);
        if (isSupDead(i)) dead.push_back(SupTeam[i].teamIdx);
    }
    return dead;
}

std::int32_t BattleSys::getBossHp() {
    // The fallen boss counts too: asking for a living one only would report a killed boss as missing (nothing lost,
    // not dead).
    const std::uint8_t boss = getBossIdx(true);
    const TCharacter_BattleData* rec = boss == BattleConst::STAND_IDX_NULL ? nullptr : charData(boss);
    if (!rec) return -1;
    return std::max(rec->Hp_Now, 0);
}
