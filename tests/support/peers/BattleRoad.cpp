/*
 * Answers a client's stage-battle messages as the game server would, and keeps the state that ties
 * them together. The constructor fills a table from message numbers to answers; Install hands it
 * to a peer, while Answer looks it up directly. A battle goes through OnStageStart, OnBattleStart
 * and OnBattleEnd: the first remembers the stage for its extra rewards, the second issues the
 * battle and serial that the continues and the end report are checked against. mutex_ guards the
 * scripted and running state, but not answers_ or products_, so those are to be set up before
 * frames arrive.
 */
#include "support/peers/BattleRoad.h"

#include "app/GConst.h"
#include "support/net/WireCodec.h"
#include "support/peers/StoreRoad.h"
#include "support/tables/SampleData.h"
#include "support/tables/StageTables.h"

#include <fmt/format.h>

namespace peers {

namespace BattleRoad_cpp {

constexpr std::uint16_t kContinueProduct = 12;

ServerPeer::Reply Reply(std::uint8_t main, std::uint8_t sub, const battlewire::Bytes& payload) {
    return {main, sub, payload};
}

// The property updates (3,0): the property's number, then its value.
constexpr std::uint16_t kPropertyExp = 3;
constexpr std::uint16_t kPropertyLevel = 4;

battlewire::Bytes WithResult(std::uint8_t result, const battlewire::Bytes& rest = {}) {
    return wire::Writer().u8(result).raw(rest).bytes();
}

}  // namespace BattleRoad_cpp

void BattleMeetVariant::EditTables(support::sample::TableFiles& tables) {
    std::vector<TStageData> rows = support::sample::sampleStageRows(support::sample::kSmall);
    for (TStageData& row : rows)
        if (row.stageID == support::sample::SampleFirstStage::kStage)
            row.clearReward = {kSkillKind, 0, {kNewCharacter, kSkillIndex}};
    tables[std::string(GConst::FILE_NAME_STAGE_DATA)] = support::tables::StageData_C(rows).bytes();
}

BattleRoad::BattleRoad(Sample sample) : sample_(sample) {
    using Handler = std::vector<ServerPeer::Reply> (BattleRoad::*)(const wire::ClientFrame&);
    struct Row {
        std::uint8_t main, sub;
        Handler handler;
    };
    static constexpr Row kOwn[] = {
        {7, 6, &BattleRoad::OnStageStart},   {7, 10, &BattleRoad::OnBattleStart}, {7, 11, &BattleRoad::OnBattleEnd},
        {2, 12, &BattleRoad::OnRebornWater}, {15, 25, &BattleRoad::OnPartner},
    };
    for (const Row& row : kOwn)
        AddAnswer(row.main, row.sub, [this, h = row.handler](const wire::ClientFrame& f) { return (this->*h)(f); });
    // The products are answered from the list the road holds when asked: its own, or the store road's.
    products_ = std::make_shared<store::Products>();
    store::Product continues;
    continues.id = BattleRoad_cpp::kContinueProduct;
    continues.record = [] { return store::Record{BattleRoad_cpp::kContinueProduct, kContinuePrice}; };
    continues.judge = [this](const wire::ClientFrame& f, BagRoad::Bags*) { return OnCrystalReborn(f); };
    products_->Register(std::move(continues), false);
    AddAnswer(14, 13, [this](const wire::ClientFrame& f) { return products_->States(f); });
    AddAnswer(14, 14, [this](const wire::ClientFrame& f) { return products_->Buy(f, nullptr); });
}

store::Products& BattleRoad::Products() const { return *products_; }

void BattleRoad::SellThrough(std::shared_ptr<store::Products> products) {
    // The products must be carried over before products_ is reassigned, as that may destroy the
    // old list, and the continue registered in it would be lost.
    products->TakeOver(*products_);
    products_ = std::move(products);
}

void BattleRoad::AddAnswer(std::uint8_t main, std::uint8_t sub, ServerPeer::Responder answer) {
    answers_[{main, sub}] = std::move(answer);
}

ServerPeer::Responder BattleRoad::AnswerOf(std::uint8_t main, std::uint8_t sub) const {
    const auto it = answers_.find({main, sub});
    return it == answers_.end() ? ServerPeer::Responder{} : it->second;
}

void BattleRoad::Install(ServerPeer& game) {
    // Only what is in answers_ at this moment is handed over, so a later AddAnswer reaches Answer
    // but not the peer.
    for (const auto& [numbers, answer] : answers_) game.on(numbers.first, numbers.second, answer);
}

std::optional<std::vector<ServerPeer::Reply>> BattleRoad::Answer(const wire::ClientFrame& frame) const {
    const auto it = answers_.find({frame.main, frame.sub});
    // nullopt means no answer is registered; an empty vector means the message was handled and
    // gets no reply.
    if (it == answers_.end()) return std::nullopt;
    return it->second(frame);
}

// Takes no lock of its own: OnBattleStart calls it with mutex_ held, and std::mutex cannot be
// locked again by the same thread.
battlewire::PveBlock BattleRoad::SampleBlock(std::uint16_t battleID, std::uint32_t battleSN) const {
    battlewire::PveBlock block;
    block.battleID = battleID;
    block.battleSN = battleSN;
    block.winKind = 1;
    if (battleID == support::sample::SampleFirstStage::kBattle) {
        battlewire::Wave wave;
        for (const support::sample::SampleMonster& m : support::sample::SampleFirstStage::kWave)
            wave.monsters.push_back({m.cellMask, m.cardID, sample_.monsterLevel, m.aiChart});
        block.waves.push_back(std::move(wave));
        return block;
    }
    const int waves = battleID % 2 == 0 ? 2 : 1;
    // Falls back to 1 so that the remainders below never divide by zero.
    const int cards = sample_.characters > 0 ? sample_.characters : 1;
    const int charts = sample_.aiCharts > 0 ? sample_.aiCharts : 1;
    for (int w = 0; w < waves; ++w) {
        battlewire::Wave wave;
        for (int m = 0; m < 2; ++m) {
            // k spreads the monsters over cards and charts, and 1 + k % n keeps the ids in 1..n.
            // With 6 cards and 4 charts, battle 4 on this path has k 4, 5 and then 6, 7: cards 5,
            // 6 and then 1, 2, charts 1, 2 and then 3, 4, each wave on cell masks 1 and 2.
            const int k = battleID + 2 * w + m;
            wave.monsters.push_back({static_cast<std::uint8_t>(1u << m), static_cast<std::uint16_t>(1 + k % cards),
                                     sample_.monsterLevel, static_cast<std::uint16_t>(1 + k % charts)});
        }
        block.waves.push_back(std::move(wave));
    }
    return block;
}

void BattleRoad::SetMonsterLevel(std::uint8_t level) {
    std::lock_guard lock(mutex_);
    sample_.monsterLevel = level;
}

void BattleRoad::SetRebornWater(std::uint32_t count) {
    std::lock_guard lock(mutex_);
    rebornWater_ = count;
}

std::uint32_t BattleRoad::RebornWater() const {
    std::lock_guard lock(mutex_);
    return rebornWater_;
}

void BattleRoad::SetStageResult(StageResult result) {
    std::lock_guard lock(mutex_);
    result_ = std::move(result);
}

void BattleRoad::SetProgress(Progress progress) {
    std::lock_guard lock(mutex_);
    progress_ = progress;
}

std::vector<ServerPeer::Reply> BattleRoad::GainPlayerExp(std::uint32_t exp) {
    std::lock_guard lock(mutex_);
    std::vector<ServerPeer::Reply> replies;
    if (exp > 0) GainLocked(exp, replies);
    return replies;
}

// The caller must hold mutex_; OnBattleEnd already does, so it cannot go through GainPlayerExp.
void BattleRoad::GainLocked(std::uint32_t exp, std::vector<ServerPeer::Reply>& replies) {
    const std::uint16_t levelBefore = progress_.level;
    progress_.exp += exp;
    // Each pass takes off the current level's need, so one gain can cross several levels: at 100
    // per level, level 1 with 50 plus a gain of 300 leaves 250 at level 2, then 50 at level 3,
    // where 300 are needed. A need of 0 ends the loop, which would otherwise never stop.
    for (std::uint32_t need = sample_.expPerLevel * progress_.level; need > 0 && progress_.exp >= need;
         need = sample_.expPerLevel * progress_.level) {
        progress_.exp -= need;
        ++progress_.level;
    }
    // The experience sent is what is left inside the new level; the level follows only when it
    // changed.
    replies.push_back({3, 0, wire::Writer().u16(BattleRoad_cpp::kPropertyExp).u32(progress_.exp).bytes()});
    if (progress_.level != levelBefore)
        replies.push_back({3, 0, wire::Writer().u16(BattleRoad_cpp::kPropertyLevel).u16(progress_.level).bytes()});
}

BattleRoad::Progress BattleRoad::PlayerProgress() const {
    std::lock_guard lock(mutex_);
    return progress_;
}

std::vector<ServerPeer::Reply> BattleRoad::OnStageStart(const wire::ClientFrame& frame) {
    wire::Reader r(frame.payload);
    r.text();  // the platform's check string
    const std::int32_t stage = r.i32();
    r.i32();  // the friend player
    const std::uint8_t team = r.u8();
    // The round serial follows from the screens that can run a series; the tutorial's own start ends at the team.
    if (r.remaining() > 0) r.i32();
    // A start the server cannot read, or with no team, is refused as a stage it does not know (result 1).
    if (r.failed() || team < 1 || team > 5)
        return {BattleRoad_cpp::Reply(7, 6, wire::Writer().u8(1).i32(stage).bytes())};
    std::lock_guard lock(mutex_);
    // Refusals are used up before startedStage_ and the serial change, so a refused start leaves
    // the previous stage in place.
    if (refuseNoAp_ > 0) {
        --refuseNoAp_;
        return {BattleRoad_cpp::Reply(7, 6, wire::Writer().u8(kNoAp).i32(stage).bytes())};
    }
    // Stays set after a settle; OnBattleEnd looks up the stage's extra rewards by it, not by the
    // battle id.
    startedStage_ = stage;
    wire::Writer w;
    w.u8(0).i32(stage).u32(nextStageSN_++);
    // Kind 1: the board's events follow, none on a fresh board.
    if (stage == sample_.mapStage)
        w.u8(1).u8(0);
    else
        w.u8(0);
    return {BattleRoad_cpp::Reply(7, 6, w.bytes())};
}

std::vector<ServerPeer::Reply> BattleRoad::OnBattleStart(const wire::ClientFrame& frame) {
    const auto request = battlewire::readStageBattleRequest(frame.payload);
    std::lock_guard lock(mutex_);
    // Here 0 refuses and 1 accepts, the reverse of the result byte in the other handlers below and
    // above. A refusal leaves an earlier issued battle open.
    if (!request || request->battleID < 1 || request->battleID > sample_.battles)
        return {BattleRoad_cpp::Reply(7, 10, BattleRoad_cpp::WithResult(0))};
    const std::uint32_t sn = nextSN_++;
    // One battle is open at a time: a second start replaces the first, whose report is then
    // refused.
    issued_ = std::pair{request->battleID, sn};
    return {BattleRoad_cpp::Reply(
        7, 10, BattleRoad_cpp::WithResult(1, battlewire::StageStart(SampleBlock(request->battleID, sn), {})))};
}

std::vector<ServerPeer::Reply> BattleRoad::OnBattleEnd(const wire::ClientFrame& frame) {
    const auto report = battlewire::readStageEnd(frame.payload);
    std::lock_guard lock(mutex_);
    if (report) reports_.push_back(*report);
    // Only the battle this server started, under its serial, is settled; once.
    if (!report || !issued_ || report->battleID != issued_->first || report->battleSN != issued_->second)
        return {BattleRoad_cpp::Reply(7, 11, BattleRoad_cpp::WithResult(1))};
    // Clearing it makes a repeated report fail the check above, and continues asked for after the
    // settle are refused too.
    issued_.reset();
    std::vector<ServerPeer::Reply> replies;
    if (bond_) replies.push_back({2, 15, wire::Writer().u16(bond_->first).u16(bond_->second).bytes()});
    // A copy, so the rewards and affection added below count for this settle only and do not pile
    // up in result_.
    StageResult result = result_;
    if (meet_ && report->battleID == support::sample::SampleFirstStage::kBattle) {
        using V = BattleMeetVariant;
        // A character met for the first time: no affection yet.
        replies.push_back({2, 15, wire::Writer().u16(V::kNewCharacter).u16(0).bytes()});
        result.affection = V::kAffection;
        result.rewards.push_back({V::kCardKind, 1, V::kNewCharacter, 1});
        if (log_) {
            log_(fmt::format("battle road: (2,15) sent: character {} new", V::kNewCharacter));
            log_(fmt::format("battle road: (7,11) taken: stage {}'s battle, affection {}, card {} rewarded",
                             support::sample::SampleFirstStage::kStage, V::kAffection, V::kNewCharacter));
        }
    }
    if (const auto extra = stageRewards_.find(startedStage_); extra != stageRewards_.end()) {
        result.rewards.insert(result.rewards.end(), extra->second.rewards.begin(), extra->second.rewards.end());
        // tell runs with mutex_ held, so it must not call this road's locking methods, such as
        // PlayerProgress, or it would deadlock.
        if (extra->second.tell)
            for (ServerPeer::Reply& r : extra->second.tell()) replies.push_back(std::move(r));
    }
    // Zero or negative experience moves nothing, which also keeps a negative value from turning
    // into a huge unsigned one. The (7,11) answer still carries the value as set.
    if (result.playerExp > 0) GainLocked(static_cast<std::uint32_t>(result.playerExp), replies);
    wire::Writer w;
    w.u8(0).u8(report->win).u16(result.affection).i32(result.charExp).i32(result.playerExp);
    // Both list counts go out as one byte, so members and rewards, the added ones included, must
    // stay at 255 or fewer each.
    w.u8(static_cast<std::uint8_t>(result.members.size()));
    for (const auto& [slot, card] : result.members) w.u8(slot).raw(card);
    w.u8(static_cast<std::uint8_t>(result.rewards.size()));
    for (const BattleStageReward& r : result.rewards) w.u8(r.kind).u8(r.rarity).i32(r.value1).i32(r.value2);
    replies.push_back(BattleRoad_cpp::Reply(7, 11, w.bytes()));
    return replies;
}

void BattleRoad::SetStageRewards(std::int32_t stage, std::vector<BattleStageReward> rewards,
                                 std::function<std::vector<ServerPeer::Reply>()> tell) {
    std::lock_guard lock(mutex_);
    stageRewards_[stage] = {std::move(rewards), std::move(tell)};
}

void BattleRoad::RefuseNextStageStartForAp() {
    std::lock_guard lock(mutex_);
    ++refuseNoAp_;
}

void BattleRoad::SetBondRaise(std::uint16_t charId, std::uint16_t affection) {
    std::lock_guard lock(mutex_);
    bond_ = std::pair{charId, affection};
}

void BattleRoad::SetMeetVariant(bool on) {
    std::lock_guard lock(mutex_);
    meet_ = on;
}

void BattleRoad::SetLog(std::function<void(const std::string&)> log) {
    std::lock_guard lock(mutex_);
    log_ = std::move(log);
}

std::vector<ServerPeer::Reply> BattleRoad::OnRebornWater(const wire::ClientFrame& frame) {
    const auto request = battlewire::readRebornWater(frame.payload);
    std::lock_guard lock(mutex_);
    // The serial alone ties the request to the battle, and a refusal uses up no water. With a
    // count of 1, the first matching request gets result 0 and the next gets 1.
    if (!request || !issued_ || request->battleSN != issued_->second || rebornWater_ == 0)
        return {BattleRoad_cpp::Reply(2, 12, BattleRoad_cpp::WithResult(1))};
    --rebornWater_;
    ++continues_;
    return {BattleRoad_cpp::Reply(2, 12, BattleRoad_cpp::WithResult(0))};
}

std::vector<ServerPeer::Reply> BattleRoad::OnCrystalReborn(const wire::ClientFrame& frame) {
    const auto request = battlewire::readCrystalReborn(frame.payload);
    // Other products are bought on other roads.
    if (!request || request->productType != BattleRoad_cpp::kContinueProduct) return {};
    std::lock_guard lock(mutex_);
    // No crystal balance is kept here: a matching serial and price grant as many continues as are
    // asked for while the battle is open.
    const bool ok = issued_ && request->battleSN == issued_->second && request->price == kContinuePrice;
    if (ok) ++continues_;
    return {BattleRoad_cpp::Reply(14, 14, wire::Writer().u8(ok ? 0 : 1).u16(BattleRoad_cpp::kContinueProduct).bytes())};
}

std::vector<ServerPeer::Reply> BattleRoad::OnPartner(const wire::ClientFrame& frame) {
    if (!battlewire::readPartnerRequest(frame.payload))
        return {BattleRoad_cpp::Reply(15, 25, BattleRoad_cpp::WithResult(1))};
    return {BattleRoad_cpp::Reply(15, 25, BattleRoad_cpp::WithResult(0, battlewire::PartnerCard(kPartner)))};
}

// Empty again once OnBattleEnd has settled the battle.
std::optional<std::pair<std::uint16_t, std::uint32_t>> BattleRoad::Issued() const {
    std::lock_guard lock(mutex_);
    return issued_;
}

// Copied under the lock, so a caller can go through the reports while handlers add more.
std::vector<battlewire::StageEnd> BattleRoad::Reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
}

// Water and crystal continues share this count; refused ones are left out.
int BattleRoad::ContinuesGiven() const {
    std::lock_guard lock(mutex_);
    return continues_;
}

}  // namespace peers
