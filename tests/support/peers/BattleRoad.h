#pragma once

#include "support/net/ServerPeer.h"
#include "support/peers/BattleWire.h"
#include "support/tables/SampleData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The game server's side of a stage battle, for a local run and the tests that fight one: the stage start (7,6)
// accepted under a serial of its own (the map stage's with an empty list of board events), the battle start (7,10)
// answered with a monster block from the sample tables under a serial of its own, the end report (7,11) checked
// against the battle and serial it issued, the continues (2,12) with a reborn water and (14,14) with crystals, the
// continue's price (14,13) and a partner card (15,25), an NPC. A settled report first raises the player's
// experience, and level when it fills, with property updates (3,0) as the server does before its (7,11) answer, so
// that the finish screen finds the gain in what the player holds. Its replies are laid out as the client's handlers
// read them.
namespace peers {

namespace store {
class Products;
}

// The sample tables' ids the monster blocks draw on: battles 1..battles, cards 1..characters, AI charts
// 1..aiCharts.
struct BattleRoadSample {
    std::uint16_t battles = 6;
    std::uint16_t characters = 6;
    std::uint16_t aiCharts = 4;
    // The monsters' level.
    std::uint8_t monsterLevel = 1;
    // The sample level table's rule: level n is filled by n × this much experience.
    std::uint32_t expPerLevel = 100;
    // The stage whose step is played on a board: its start carries the board's event list.
    std::int32_t mapStage = support::sample::SampleMapStage::kStage;
};
// The player's level and the experience inside it, as this server keeps them; a new player's to begin with.
struct BattlePlayerProgress {
    std::uint16_t level = 1;
    std::uint32_t exp = 0;
    bool operator==(const BattlePlayerProgress&) const = default;
};
// One reward of a settled stage battle: kind, rarity, two values.
struct BattleStageReward {
    std::uint8_t kind = 1;
    std::uint8_t rarity = 0;
    std::int32_t value1 = 0;
    std::int32_t value2 = 100;
};
// What (7,11) answers after a report it accepts (the win flag is the report's).
struct BattleStageResult {
    std::uint16_t affection = 10;
    std::int32_t charExp = 120;
    std::int32_t playerExp = 80;
    // Each member: its team slot from 1, then its card record as the bags carry it.
    std::vector<std::pair<std::uint8_t, battlewire::Bytes>> members;
    std::vector<BattleStageReward> rewards{BattleStageReward{}};
};

// What the stage-1 variant rewards: story stage 1's battle settled brings a sample character the generated player
// has not met, reported new by (2,15) before the (7,11) answer, which rewards its card and raises every member's
// affection past the first level; the stage's all-clear reward is that character's skill.
struct BattleMeetVariant {
    static constexpr std::uint16_t kNewCharacter = 3;
    // From none (level 1) past level 2's 200: the sample affection rows open a level every 100 from level 1's 100.
    static constexpr std::uint16_t kAffection = 220;
    static constexpr std::uint8_t kCardKind = 5;
    static constexpr std::uint8_t kSkillKind = 10;
    // Index n from 2 on names the character's skill n - 2: its first own skill.
    static constexpr std::uint8_t kSkillIndex = 2;
    // Stage 1's all-clear reward in the tables becomes the new character's skill; the rest stay as generated.
    static void EditTables(support::sample::TableFiles& tables);
};

class BattleRoad {
public:
    using Sample = BattleRoadSample;
    using StageResult = BattleStageResult;
    using Progress = BattlePlayerProgress;

    // The stage start's refusal for lack of action points.
    static constexpr std::uint8_t kNoAp = 6;
    // The price (14,13) names for the continue, product 12.
    static constexpr std::uint32_t kContinuePrice = 50;
    // The partner card (15,25) sends: an NPC of the sample cards.
    static constexpr battlewire::NpcPartner kPartner{1, 1, 1};

    BattleRoad() : BattleRoad(Sample{}) {}
    explicit BattleRoad(Sample sample);

    // Adds the answer to one message (a later one replaces an earlier), before Install; roads of the battle's
    // neighbours register theirs here, so that a local run and the in-process client answer the same way.
    void AddAnswer(std::uint8_t main, std::uint8_t sub, ServerPeer::Responder answer);
    // The answer registered now (empty when none), for a road that answers a part of a message and passes the
    // rest on to what was there before it.
    ServerPeer::Responder AnswerOf(std::uint8_t main, std::uint8_t sub) const;
    // The product list the road's (14,13) and (14,14) answer from, its continue registered: the road's own until
    // SellThrough hands it the store road's; the roads of the battle's neighbours register their products here.
    store::Products& Products() const;
    // From now on the road answers from products, which takes over the products registered so far. Before Install.
    void SellThrough(std::shared_ptr<store::Products> products);
    // Installs every answer on the game peer, which must outlive the road's use.
    void Install(ServerPeer& game);
    // The road's answer to a frame; none when the road does not answer its message.
    std::optional<std::vector<ServerPeer::Reply>> Answer(const wire::ClientFrame& frame) const;

    // The start block of a sample battle under a serial (the same for the same id and serial): the first story
    // stage's battle as the sample set fixes it; others one wave for odd battle ids, two for even ones, of two
    // monsters each on the first two cells; no boss and no drops.
    battlewire::PveBlock SampleBlock(std::uint16_t battleID, std::uint32_t battleSN) const;

    // The monsters' level of the battles started from now on.
    void SetMonsterLevel(std::uint8_t level);
    void SetRebornWater(std::uint32_t count);
    std::uint32_t RebornWater() const;
    void SetStageResult(StageResult result);
    // From now on a settled battle of a start of this stage also rewards these, after the stage result's own: a
    // frontier stage's points, say; and what tell gives goes out before the settle's answer (the frontier's new
    // points total, as the server pushes it). A later call for the same stage replaces both.
    void SetStageRewards(std::int32_t stage, std::vector<BattleStageReward> rewards,
                         std::function<std::vector<ServerPeer::Reply>()> tell = {});
    // The next stage start (7,6) is refused for lack of action points (6), once; each call refuses one more.
    void RefuseNextStageStartForAp();
    // From now on each settled report first tells the bond with a character (2,15), as the server does when a
    // battle raised it: a bond raised past an unlock need makes the finish screen show its story hints.
    void SetBondRaise(std::uint16_t charId, std::uint16_t affection);
    // The stage-1 variant (BattleMeetVariant) from now on: each settled report of stage 1's battle.
    void SetMeetVariant(bool on);
    // One line per message of the variant ("battle road: ..."); none when unset.
    void SetLog(std::function<void(const std::string&)> log);
    // The player's level and experience before the next settled battle (a level-up is scripted by setting the
    // experience close to the level's end).
    void SetProgress(Progress progress);
    Progress PlayerProgress() const;
    // The player's experience raised by exp on another road's battle end (levels taken as the stage ends take
    // them): the property updates (3,0) that tell the client, to send before that end's reply.
    std::vector<ServerPeer::Reply> GainPlayerExp(std::uint32_t exp);

    // The handlers, also for tests that build the frames themselves.
    std::vector<ServerPeer::Reply> OnStageStart(const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnBattleStart(const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnBattleEnd(const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnRebornWater(const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnCrystalReborn(const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnPartner(const wire::ClientFrame& frame);

    // The battle and serial of the last start issued; none before one.
    std::optional<std::pair<std::uint16_t, std::uint32_t>> Issued() const;
    // The end reports taken, in order (also those refused).
    std::vector<battlewire::StageEnd> Reports() const;
    int ContinuesGiven() const;

private:
    Sample sample_;
    std::map<std::pair<std::uint8_t, std::uint8_t>, ServerPeer::Responder> answers_;
    std::shared_ptr<store::Products> products_;
    void GainLocked(std::uint32_t exp, std::vector<ServerPeer::Reply>& replies);

    mutable std::mutex mutex_;
    std::uint32_t nextSN_ = 70001;
    std::uint32_t nextStageSN_ = 7001;
    std::optional<std::pair<std::uint16_t, std::uint32_t>> issued_;
    // The stage of the last start accepted (0 before one), whose battle the next settled report ends.
    std::int32_t startedStage_ = 0;
    struct StageRewards {
        std::vector<BattleStageReward> rewards;
        std::function<std::vector<ServerPeer::Reply>()> tell;
    };
    std::map<std::int32_t, StageRewards> stageRewards_;
    std::vector<battlewire::StageEnd> reports_;
    std::uint32_t rebornWater_ = 0;
    int continues_ = 0;
    StageResult result_;
    Progress progress_;
    std::optional<std::pair<std::uint16_t, std::uint16_t>> bond_;
    bool meet_ = false;
    int refuseNoAp_ = 0;
    std::function<void(const std::string&)> log_;
};

}  // namespace peers
