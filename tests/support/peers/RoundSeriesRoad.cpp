/*
 * Adds state to the battle road's answers: an action-point balance, a count of refills sold and a
 * count of battle starts, kept behind one mutex. Setup comes first, because Install hooks its
 * handlers according to what has been configured by then. The stage and battle handlers let the
 * battle road build the reply, then put a points update before it or change the monster level
 * around it; only a start short of points is refused here directly. KeepStageOpen uses none of
 * this state and registers straight on a server.
 */
#include "support/peers/RoundSeriesRoad.h"

#include "support/net/WireCodec.h"
#include "support/peers/StoreRoad.h"
#include "support/tables/SampleData.h"

#include <vector>

namespace RoundSeriesRoad_cpp {

using peers::ServerPeer;

constexpr std::uint16_t kApProduct = 7;
constexpr std::uint16_t kContinueProduct = 12;
constexpr std::uint16_t kPropertyNowAct = 1;
constexpr std::uint8_t kStartApShort = 6;

ServerPeer::Reply NowAct(std::uint16_t ap) { return {3, 0, wire::Writer().u16(kPropertyNowAct).u16(ap).bytes()}; }

}  // namespace RoundSeriesRoad_cpp

namespace peers {

void RoundSeriesRoad::KeepActionPoints(std::uint16_t now, std::uint16_t max) {
    std::lock_guard lock(mutex_);
    keepAp_ = true;
    ap_ = now;
    maxAp_ = max;
}

void RoundSeriesRoad::StrongBattle(int nth, std::uint8_t level) {
    std::lock_guard lock(mutex_);
    strongNth_ = nth;
    strongLevel_ = level;
}

int RoundSeriesRoad::RefillsSold() const {
    std::lock_guard lock(mutex_);
    return refills_;
}

std::uint16_t RoundSeriesRoad::ActionPoints() const {
    std::lock_guard lock(mutex_);
    return ap_;
}

std::vector<ServerPeer::Reply> RoundSeriesRoad::OnStageStart(BattleRoad& battles, const wire::ClientFrame& frame) {
    using First = support::sample::SampleFirstStage;
    wire::Reader r(frame.payload);
    // The leading text is read only to move the reader on to the stage number.
    r.text();
    const std::int32_t stage = r.i32();
    if (r.failed() || stage != First::kStage) return battles.OnStageStart(frame);
    {
        std::lock_guard lock(mutex_);
        if (ap_ < First::kEnergyCost)
            return {{7, 6, wire::Writer().u8(RoundSeriesRoad_cpp::kStartApShort).i32(stage).bytes()}};
    }
    std::vector<ServerPeer::Reply> replies = battles.OnStageStart(frame);
    // A first payload byte other than 0 means the battle road refused the start, so no points are
    // taken and its reply goes out unchanged.
    if (replies.empty() || replies.front().payload.empty() || replies.front().payload.front() != 0) return replies;
    std::lock_guard lock(mutex_);
    ap_ = static_cast<std::uint16_t>(ap_ - First::kEnergyCost);
    replies.insert(replies.begin(), RoundSeriesRoad_cpp::NowAct(ap_));
    return replies;
}

std::vector<ServerPeer::Reply> RoundSeriesRoad::OnBattleStart(BattleRoad& battles, const wire::ClientFrame& frame) {
    int nth = 0;
    std::uint8_t level = 0;
    {
        std::lock_guard lock(mutex_);
        // Counted before the comparison, so the first start is 1 and the default strongNth_ of 0
        // never matches.
        nth = ++battleStarts_;
        level = strongLevel_;
        if (nth != strongNth_) return battles.OnBattleStart(frame);
    }
    // The level is changed only while this one answer is built. The usual level, read from the
    // first monster of the first wave, is put back afterwards so that later starts meet it again.
    const std::uint8_t usual = battles.SampleBlock(1, 0).waves.front().monsters.front().lv;
    battles.SetMonsterLevel(level);
    std::vector<ServerPeer::Reply> replies = battles.OnBattleStart(frame);
    battles.SetMonsterLevel(usual);
    return replies;
}

std::vector<ServerPeer::Reply> RoundSeriesRoad::OnPurchase(const wire::ClientFrame& frame) {
    wire::Reader r(frame.payload);
    r.u16();
    const auto price = static_cast<std::uint32_t>(r.i32());
    // A request too short to hold a price gets no reply, while a wrong price or trailing bytes get
    // result 1; neither changes the points or the count.
    if (r.failed()) return {};
    std::lock_guard lock(mutex_);
    if (r.remaining() != 0 || price != kApPrice)
        return {{14, 14, wire::Writer().u8(1).u16(RoundSeriesRoad_cpp::kApProduct).bytes()}};
    ++refills_;
    // The maximum is added to what is left, not used as a ceiling: 3 points with a maximum of 50
    // become 53.
    ap_ = static_cast<std::uint16_t>(ap_ + maxAp_);
    return {RoundSeriesRoad_cpp::NowAct(ap_),
            {14, 14, wire::Writer().u8(0).u16(RoundSeriesRoad_cpp::kApProduct).bytes()}};
}

void RoundSeriesRoad::Install(BattleRoad& battles) {
    // The action points' refill is listed with every product, and the continue after it; it is sold here only
    // while the road keeps the action points.
    store::Product refill;
    refill.id = RoundSeriesRoad_cpp::kApProduct;
    refill.record = [] { return store::Record{RoundSeriesRoad_cpp::kApProduct, kApPrice}; };
    {
        std::lock_guard lock(mutex_);
        if (keepAp_) {
            // The handler keeps a reference to the battle road as well as this object, so both
            // must still exist when a request arrives.
            battles.AddAnswer(7, 6, [this, &battles](const wire::ClientFrame& f) { return OnStageStart(battles, f); });
            refill.judge = [this](const wire::ClientFrame& f, BagRoad::Bags*) { return OnPurchase(f); };
        }
        if (strongNth_ > 0)
            battles.AddAnswer(7, 10,
                              [this, &battles](const wire::ClientFrame& f) { return OnBattleStart(battles, f); });
    }
    battles.Products().Register(std::move(refill), true);
    battles.Products().List(RoundSeriesRoad_cpp::kContinueProduct);
}

void RoundSeriesRoad::KeepStageOpen(ServerPeer& game, const BattleRoad* others) {
    // The handler keeps the bare pointer, so a road given here must outlive the server's use of
    // it.
    game.on(7, 9, [others](const wire::ClientFrame& frame) {
        wire::Reader r(frame.payload);
        const std::int32_t stage = r.i32();
        // A free stage once cleared stays cleared (the all-clear bit alone): that is what lets it be repeated.
        if (!r.failed() && stage == support::sample::SampleFreeStage::kStage)
            return std::vector<ServerPeer::Reply>{
                {7, 9, wire::Writer().u8(support::sample::SampleFreeStage::kClearedState).u16(0).bytes()}};
        if (r.failed() || stage != support::sample::SampleFirstStage::kStage) {
            if (others)
                if (auto answer = others->Answer(frame)) return *answer;
            // Reached without another road or when that road has no answer; 0x81 is the cleared
            // state 0x01 with the all-clear bit 0x80 added.
            return std::vector<ServerPeer::Reply>{{7, 9, wire::Writer().u8(0x81).u16(0).bytes()}};
        }
        return std::vector<ServerPeer::Reply>{{7, 9, wire::Writer().u8(0x01).u16(0).bytes()}};
    });
}

}  // namespace peers
