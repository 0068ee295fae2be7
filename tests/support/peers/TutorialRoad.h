#pragma once

#include "support/net/LoginScript.h"
#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The game server's side of the first-run tutorial: per account it keeps what the server keeps across a restart
// (the novice step, the feature bits, the current story stage and its state, the character bag and team 0), takes
// the progress reports (7,1) and puts all of it into the next login's player data (2,3), so that a client closed in
// the middle of the tutorial resumes where the server has it. The progress is answered with an empty (7,1), which
// is all the client's handler reads (a feature report that waits for it ends its wait).
//
// The story stage follows the won battles of the stage the account entered last (7,6): stage 1 goes from state 0
// to 1 at its first win and on to stage 2 at its second (the tutorial plays it twice); any other stage moves the
// story on to the next stage.
namespace peers {

class BattleRoad;
class LoginRoad;

struct TutorialRoadKept {
    std::uint8_t noviceStep = 0;
    std::uint16_t hintFlag = 0;
    std::uint16_t storyStage = 1;
    std::uint8_t storyStat = 0;
    LoginData::Bag<LoginData::CharCard> charBag;
    LoginData::Team team;
};

struct TutorialRoadState {
    std::map<std::u16string, TutorialRoadKept> accounts;
    // Every progress report taken, in order: account, novice step, second byte (255, or the feature's bit).
    struct Report {
        std::u16string account;
        std::uint8_t step = 0;
        std::uint8_t flag2 = 0;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reports;
    // The stage each account entered last.
    std::map<std::u16string, std::int32_t> entered;
};

class TutorialRoad : public RecordingRoad<TutorialRoadState> {
public:
    using Kept = TutorialRoadKept;
    using State = TutorialRoadState;
    // The second byte of a first-run progress report; any other value is a feature tutorial's bit.
    static constexpr std::uint8_t kNoBit = 255;
    // The action points a novice out of them is given back when the client asks for property 1 (a new player's
    // full amount on the login road).
    static constexpr std::uint16_t kActionPointsProperty = 1;
    static constexpr std::uint16_t kRefilledActionPoints = 60;

    // The account of a frame on the game connection (the login road's current one).
    using AccountSource = std::function<std::u16string()>;
    // Installs (7,1) and the property question (3,0) on the game peer and, before the battle road is installed,
    // follows its stage starts (7,6) and battle ends (7,11) for the story stage.
    void Install(ServerPeer& game, BattleRoad& battles, AccountSource account);
    void Install(ServerPeer& game, BattleRoad& battles, const LoginRoad& login);

    // A login's player data: the first one of an account is recorded as the server's; every later one gets what is
    // kept. ApplyProgress leaves the bag and the team to the roads that keep them (a local run's bag and team
    // roads) and keeps only the step, the bits and the story.
    void Apply(const std::u16string& account, LoginData& d);
    void ApplyProgress(const std::u16string& account, LoginData& d);

    // The handlers, also for tests that build the frames themselves.
    std::vector<ServerPeer::Reply> OnProgress(const std::u16string& account, const wire::ClientFrame& frame);
    // (3,0): property 1 is answered with its refilled value; the server's other properties are no road's here.
    std::vector<ServerPeer::Reply> OnProperty(const wire::ClientFrame& frame);
    // A stage start's answer seen: an accepted start (result 0) records the stage entered.
    void OnStageStarted(const std::u16string& account, const wire::ClientFrame& frame,
                        const std::vector<ServerPeer::Reply>& replies);
    // The friend's place of team 1 (from 1) in the partner battle, where the stage's partner stands.
    static constexpr std::uint8_t kPartnerSlot = 2;
    // Before the first run's start of story stage 2: the teams (5,1) with team 1 as the server keeps it since the
    // first battle (the second starting card taken back) and its friend's place set, so that the partner stands
    // beside the novice and the lent members; none for any other start.
    std::optional<ServerPeer::Reply> PartnerTeam(const std::u16string& account) const;
    // Before the first run's clear of story stage 2: team 1 again without a friend's place, which the team set-up
    // after the first gacha fills with the drawn character.
    std::optional<ServerPeer::Reply> PartnerLeft(const std::u16string& account) const;
    // A battle start's answer seen: the battles of story stage 1 in the first run are the tutorial's, in place of
    // the sample battle the battle road gave, under its serial: the first (one monster to launch, then a second
    // wave) and, once played, the guided one with the lent team (its drill's wave, then the fatal skills' one); the
    // battles of story stage 2 are its partner battle, which lasts into a second round.
    void OnBattleStarted(const std::u16string& account, const BattleRoad& battles,
                         std::vector<ServerPeer::Reply>& replies) const;
    // (7,9) of story stage 1 after its first win: played once, not all cleared; nothing for any other clear, which
    // the battle road's earlier answer (or the plain all-clear) takes.
    std::optional<std::vector<ServerPeer::Reply>> OnStageClear(const std::u16string& account,
                                                               const wire::ClientFrame& frame) const;
    static constexpr std::uint8_t kAllCleared = 0x81;
    // A battle end's answer seen: a won and settled battle moves the story of the stage entered last.
    void OnBattleEnded(const std::u16string& account, const std::vector<ServerPeer::Reply>& replies);

private:
    void ApplyKept(const std::u16string& account, LoginData& d, bool withBagAndTeam);
};

}  // namespace peers
