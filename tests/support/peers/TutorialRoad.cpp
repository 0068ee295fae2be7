#include "support/peers/TutorialRoad.h"

#include "support/net/LoginRoad.h"
#include "support/net/WireCodec.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleWire.h"
#include "support/tables/GuideSample.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace peers {

namespace TutorialRoad_cpp {

constexpr std::uint16_t kFirstStage = 1;
constexpr std::uint8_t kPlayedOnce = 1;
// The novice step from which the first run is over.
constexpr std::uint8_t kPastTheTutorial = 8;

using Monsters = std::span<const support::sample::SampleMonster>;

// `levels` holds each monster's level in wave order; its last stands for the monsters past it.
battlewire::PveBlock Battle(std::uint16_t battleID, std::uint32_t battleSN, std::initializer_list<Monsters> waves,
                            std::span<const std::uint8_t> levels) {
    battlewire::PveBlock block;
    block.battleID = battleID;
    block.battleSN = battleSN;
    block.winKind = 1;
    std::size_t n = 0;
    for (const Monsters& monsters : waves) {
        battlewire::Wave wave;
        for (const support::sample::SampleMonster& m : monsters) {
            const std::uint8_t level = levels[std::min(n++, levels.size() - 1)];
            wave.monsters.push_back({m.cellMask, m.cardID, level, m.aiChart});
        }
        block.waves.push_back(std::move(wave));
    }
    return block;
}

// The first battle as a novice meets it, under the serial the battle road issued.
battlewire::PveBlock FirstBattle(std::uint16_t battleID, std::uint32_t battleSN) {
    namespace guide = support::sample::guide;
    constexpr std::uint8_t kLevels[] = {guide::kTutorialMonsterLevel};
    return Battle(battleID, battleSN, {Monsters(guide::kFirstWave), Monsters(guide::kSecondWave)}, kLevels);
}

// The guided battle, the second play of stage 1 with the lent team: its first wave lasts the drill's attacks, its
// second the six fatal skills.
battlewire::PveBlock GuidedBattle(std::uint16_t battleID, std::uint32_t battleSN) {
    namespace guide = support::sample::guide;
    return Battle(battleID, battleSN, {Monsters(guide::kGuidedFirstWave), Monsters(guide::kGuidedSecondWave)},
                  guide::kGuidedMonsterLevels);
}

// The partner battle of story stage 2, which the drill needs to last into its second round.
battlewire::PveBlock PartnerBattle(std::uint16_t battleID, std::uint32_t battleSN) {
    namespace guide = support::sample::guide;
    return Battle(battleID, battleSN, {Monsters(guide::kPartnerWave)}, guide::kPartnerMonsterLevels);
}

// The partner stage of the first run is the tutorial's own: from its start to the goal's partner battle, with none
// of the board events a map stage brings (a hidden monster's battle would be taken for the partner battle, whose
// turn talks the script waits for). An accepted map stage start reads result, stage, serial, kind, then its events
// behind a u8 count.
void WithoutBoardEvents(std::vector<ServerPeer::Reply>& replies) {
    constexpr std::size_t kBeforeEvents = 1 + 4 + 4 + 1;
    for (ServerPeer::Reply& reply : replies) {
        if (reply.main != 7 || reply.sub != 6 || reply.payload.size() <= kBeforeEvents || reply.payload[0] != 0)
            continue;
        reply.payload.resize(kBeforeEvents);
        reply.payload.push_back(0);
    }
}

}  // namespace TutorialRoad_cpp

void TutorialRoad::Install(ServerPeer& game, BattleRoad& battles, AccountSource account) {
    game.on(7, 1, [this, account](const wire::ClientFrame& frame) { return OnProgress(account(), frame); });
    game.on(3, 0, [this](const wire::ClientFrame& frame) { return OnProperty(frame); });
    // Around whatever answers the battle's messages now, so that the roads before this one keep their say.
    ServerPeer::Responder start = battles.AnswerOf(7, 6);
    ServerPeer::Responder end = battles.AnswerOf(7, 11);
    ServerPeer::Responder battle = battles.AnswerOf(7, 10);
    if (battle)
        battles.AddAnswer(7, 10, [this, battle, &battles, account](const wire::ClientFrame& frame) {
            std::vector<ServerPeer::Reply> replies = battle(frame);
            OnBattleStarted(account(), battles, replies);
            return replies;
        });
    if (start)
        battles.AddAnswer(7, 6, [this, start, account](const wire::ClientFrame& frame) {
            std::vector<ServerPeer::Reply> replies = start(frame);
            OnStageStarted(account(), frame, replies);
            if (std::optional<ServerPeer::Reply> team = PartnerTeam(account())) {
                TutorialRoad_cpp::WithoutBoardEvents(replies);
                replies.insert(replies.begin(), std::move(*team));
            }
            return replies;
        });
    if (end)
        battles.AddAnswer(7, 11, [this, end, account](const wire::ClientFrame& frame) {
            std::vector<ServerPeer::Reply> replies = end(frame);
            OnBattleEnded(account(), replies);
            return replies;
        });
    ServerPeer::Responder clear = battles.AnswerOf(7, 9);
    battles.AddAnswer(7, 9, [this, clear, account](const wire::ClientFrame& frame) {
        if (std::optional<std::vector<ServerPeer::Reply>> first = OnStageClear(account(), frame)) return *first;
        std::vector<ServerPeer::Reply> replies =
            clear ? clear(frame)
                  : std::vector<ServerPeer::Reply>{{7, 9, wire::Writer().u8(kAllCleared).u16(0).bytes()}};
        if (std::optional<ServerPeer::Reply> team = PartnerLeft(account()))
            replies.insert(replies.begin(), std::move(*team));
        return replies;
    });
}

std::optional<std::vector<ServerPeer::Reply>> TutorialRoad::OnStageClear(const std::u16string& account,
                                                                         const wire::ClientFrame& frame) const {
    wire::Reader r(frame.payload);
    const std::int32_t stage = r.i32();
    if (r.failed() || stage != TutorialRoad_cpp::kFirstStage) return std::nullopt;
    // The clear follows the battle's end, which has already recorded the first win: the story stays on stage 1,
    // played once, without its all-clear bit, so that the client lists the stage again for the second play.
    const State& s = Now();
    const auto it = s.accounts.find(account);
    if (it == s.accounts.end() || it->second.storyStage != TutorialRoad_cpp::kFirstStage ||
        it->second.storyStat != TutorialRoad_cpp::kPlayedOnce)
        return std::nullopt;
    return std::vector<ServerPeer::Reply>{{7, 9, wire::Writer().u8(TutorialRoad_cpp::kPlayedOnce).u16(0).bytes()}};
}

void TutorialRoad::Install(ServerPeer& game, BattleRoad& battles, const LoginRoad& login) {
    Install(game, battles, [&login] { return login.CurrentAccount(); });
}

void TutorialRoad::Apply(const std::u16string& account, LoginData& d) { ApplyKept(account, d, true); }

void TutorialRoad::ApplyProgress(const std::u16string& account, LoginData& d) { ApplyKept(account, d, false); }

void TutorialRoad::ApplyKept(const std::u16string& account, LoginData& d, bool withBagAndTeam) {
    Change([&](State& s) {
        const auto it = s.accounts.find(account);
        if (it == s.accounts.end()) {
            s.accounts.emplace(account, Kept{d.role.noviceStep, d.role.hintFlag, d.nowStoryStage, d.nowStoryStat,
                                             d.charBag, d.teams[0]});
            return;
        }
        const Kept& k = it->second;
        d.role.noviceStep = k.noviceStep;
        d.role.hintFlag = k.hintFlag;
        d.nowStoryStage = k.storyStage;
        d.nowStoryStat = k.storyStat;
        if (withBagAndTeam) {
            d.charBag = k.charBag;
            d.teams[0] = k.team;
        }
    });
}

std::vector<ServerPeer::Reply> TutorialRoad::OnProgress(const std::u16string& account, const wire::ClientFrame& frame) {
    wire::Reader r(frame.payload);
    const std::uint8_t step = r.u8();
    const std::uint8_t flag2 = r.u8();
    // A report the server cannot read changes nothing; the client waits for no answer to it but a feature's.
    if (r.failed()) return {};
    constexpr std::uint8_t kBits = 16;
    Change([&](State& s) {
        s.reports.push_back({account, step, flag2});
        const auto it = s.accounts.find(account);
        if (it == s.accounts.end()) return;
        it->second.noviceStep = step;
        if (flag2 != kNoBit && flag2 < kBits)
            it->second.hintFlag = static_cast<std::uint16_t>(it->second.hintFlag | (1u << flag2));
    });
    return {{7, 1, {}}};
}

std::vector<ServerPeer::Reply> TutorialRoad::OnProperty(const wire::ClientFrame& frame) {
    wire::Reader r(frame.payload);
    const std::uint16_t property = r.u16();
    if (r.failed() || property != kActionPointsProperty) return {};
    return {{3, 0, wire::Writer().u16(property).u16(kRefilledActionPoints).bytes()}};
}

void TutorialRoad::OnStageStarted(const std::u16string& account, const wire::ClientFrame& frame,
                                  const std::vector<ServerPeer::Reply>& replies) {
    if (replies.empty() || replies.front().payload.empty() || replies.front().payload.front() != 0) return;
    wire::Reader r(frame.payload);
    r.text();
    const std::int32_t stage = r.i32();
    if (r.failed()) return;
    Change([&](State& s) { s.entered[account] = stage; });
}

namespace TutorialRoad_cpp {

// The teams (5,1) with team 1 as the server keeps it, its friend's place (from 1, 0 none) set; the friend's slot
// is not sent.
ServerPeer::Reply TeamOne(const TutorialRoadKept& k, std::uint8_t friendSlot) {
    constexpr std::uint8_t kTeamOne = 1;
    wire::Writer w;
    w.u8(1).u8(kTeamOne).u8(friendSlot).u8(k.team.leaderSlot);
    for (std::size_t m = 0; m < k.team.members.size(); ++m) {
        if (m + 1 == friendSlot) continue;
        const LoginData::Member& member = k.team.members[m];
        w.u8(member.order).u8(member.index).u16(member.cardId);
    }
    return ServerPeer::Reply{5, 1, w.bytes()};
}

}  // namespace TutorialRoad_cpp

std::optional<ServerPeer::Reply> TutorialRoad::PartnerTeam(const std::u16string& account) const {
    const State s = Now();
    const auto it = s.accounts.find(account);
    const auto entered = s.entered.find(account);
    if (it == s.accounts.end() || entered == s.entered.end()) return std::nullopt;
    const Kept& k = it->second;
    if (k.noviceStep >= TutorialRoad_cpp::kPastTheTutorial || k.storyStage != support::sample::guide::kPartnerStage ||
        entered->second != k.storyStage)
        return std::nullopt;
    return TutorialRoad_cpp::TeamOne(k, kPartnerSlot);
}

std::optional<ServerPeer::Reply> TutorialRoad::PartnerLeft(const std::u16string& account) const {
    const State s = Now();
    const auto it = s.accounts.find(account);
    const auto entered = s.entered.find(account);
    if (it == s.accounts.end() || entered == s.entered.end()) return std::nullopt;
    const Kept& k = it->second;
    if (k.noviceStep >= TutorialRoad_cpp::kPastTheTutorial || entered->second != support::sample::guide::kPartnerStage)
        return std::nullopt;
    return TutorialRoad_cpp::TeamOne(k, 0);
}

void TutorialRoad::OnBattleStarted(const std::u16string& account, const BattleRoad& battles,
                                   std::vector<ServerPeer::Reply>& replies) const {
    // Only a start the battle road gave (result 1), for the first battle of story stage 1 while in the first run.
    if (replies.size() != 1 || replies[0].main != 7 || replies[0].sub != 10 || replies[0].payload.empty() ||
        replies[0].payload[0] != 1)
        return;
    const auto issued = battles.Issued();
    if (!issued) return;
    const State s = Now();
    const auto it = s.accounts.find(account);
    const auto entered = s.entered.find(account);
    if (it == s.accounts.end() || entered == s.entered.end()) return;
    const Kept& k = it->second;
    if (k.noviceStep >= TutorialRoad_cpp::kPastTheTutorial || entered->second != k.storyStage) return;
    battlewire::PveBlock block;
    if (k.storyStage == support::sample::guide::kPartnerStage)
        block = TutorialRoad_cpp::PartnerBattle(issued->first, issued->second);
    else if (k.storyStage != TutorialRoad_cpp::kFirstStage)
        return;
    else if (k.storyStat == 0)
        block = TutorialRoad_cpp::FirstBattle(issued->first, issued->second);
    else if (k.storyStat == TutorialRoad_cpp::kPlayedOnce)
        block = TutorialRoad_cpp::GuidedBattle(issued->first, issued->second);
    else
        return;
    replies[0].payload = wire::Writer().u8(1).raw(battlewire::StageStart(block, {})).bytes();
}

void TutorialRoad::OnBattleEnded(const std::u16string& account, const std::vector<ServerPeer::Reply>& replies) {
    // (7,11): result 0 is a settled report, then its win flag.
    const ServerPeer::Reply* settled = nullptr;
    for (const ServerPeer::Reply& reply : replies)
        if (reply.main == 7 && reply.sub == 11) settled = &reply;
    if (!settled || settled->payload.size() < 2 || settled->payload[0] != 0 || settled->payload[1] == 0) return;
    Change([&](State& s) {
        const auto entered = s.entered.find(account);
        const auto it = s.accounts.find(account);
        if (entered == s.entered.end() || it == s.accounts.end()) return;
        Kept& k = it->second;
        if (entered->second != k.storyStage) return;
        if (k.storyStage == TutorialRoad_cpp::kFirstStage && k.storyStat == 0) {
            k.storyStat = TutorialRoad_cpp::kPlayedOnce;
            // The second card serves only the first battle's attack in the air: the server takes it back, so that
            // the novice meets its first gacha with one card, as the resume tells the gacha's place from the
            // team set-up's by the bag's one card and team slot 1.
            if (!k.charBag.orders.empty() && k.charBag.orders[0].size() > 1) k.charBag.orders[0].resize(1);
            for (std::size_t m = 1; m < k.team.members.size(); ++m) k.team.members[m] = {};
        } else {
            ++k.storyStage;
            k.storyStat = 0;
        }
    });
}

}  // namespace peers
