#pragma once

#include "support/net/LoginScript.h"
#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The game server's side of the robbery, for a local run and the tests that rob: the materials held (8,23), the
// targets of a material (8,20) (players, NPCs or nobody), the exchange of an entry's materials for its item (8,26),
// the shields (2,38) with the seconds left of the shield (8,27), and the refill items of the robbery, crusade and
// defence energies (2,37), (2,39), (2,41), each refill followed by the new energy and item count as property updates
// (3,0). Through the battle road it answers the robbery's start (8,21), an NPC's battle on a serial of 9999 or less and
// a player's above, and reads its end (8,22): a won battle takes the material and tells it with (8,24); and the crystal
// refills of the robbery and crusade energies, products 10 and 20 of (14,13) and (14,14), passing every other
// product on to the answer registered before it. A request that does not match is kept in faults() and gets no
// answer; a request named in `refuse` is refused once.
namespace peers {

class BattleRoad;

namespace robbery {
struct Target {
    std::uint32_t id = 0;  // 9999 or less: an NPC team
    std::u16string name;
    std::uint16_t level = 1;
    std::uint16_t card = 1;
    std::uint8_t members = 3;  // an NPC team's size, cards from `card` on
};
struct Entry {
    std::uint16_t id = 0;
    std::uint8_t kind = 14;
    std::uint8_t rarity = 3;
    std::int32_t item = 0;
    std::int32_t count = 1;
    std::vector<std::uint16_t> materials;  // 1 to 6
};
struct State {
    std::uint32_t playerId = 0;
    std::vector<Entry> entries;
    std::map<std::uint16_t, std::uint8_t> held;            // material, count
    std::map<std::uint16_t, std::vector<Target>> targets;  // none listed: nobody holds it
    std::uint16_t robAP = 5, robAPMax = 5;
    std::uint16_t crusadeEnergy = 3;
    std::uint16_t defenceAP = 0;
    std::uint32_t robWater1 = 2, robWaterMax = 1, drink1 = 2, drink2 = 1, defendWater = 1;
    std::uint32_t shield8 = 1, shield24 = 1;
    std::uint32_t crystalRefills = 0;  // products 10 and 20 bought
    std::uint32_t now = 1700003600;    // the server's clock the shield's end counts from
    std::uint32_t shieldEnd = 0;
    std::uint32_t nextNpcSN = 101;
    std::uint32_t nextPlayerSN = 91001;
    std::uint32_t issuedSN = 0;
    std::uint16_t issuedMaterial = 0;
    std::uint32_t issuedTarget = 0;
    // The requests, as (main, sub), whose next one is refused.
    std::set<std::pair<std::uint8_t, std::uint8_t>> refuse;
    std::vector<std::vector<std::uint8_t>> ends;               // the (8,22) payloads, in order
    std::vector<std::pair<std::uint8_t, std::uint8_t>> asked;  // every request answered, in order
    std::vector<std::string> faults;
};
}  // namespace robbery

class RobberyRoad : public RecordingRoad<robbery::State> {
public:
    using Target = robbery::Target;
    using Entry = robbery::Entry;
    using State = robbery::State;

    // The crystal prices of the robbery's and the crusade's refills, as (14,13) states them.
    static constexpr std::uint16_t kRobApProduct = 10;
    static constexpr std::uint16_t kCrusadeProduct = 20;
    static constexpr std::uint32_t kRobApPrice = 30;
    static constexpr std::uint32_t kCrusadePrice = 40;

    // The sample set's first robbery entries (entries of each kind with 1 to 6 materials), some materials held;
    // targets of two players and an NPC, of an NPC and a player, six players, and a material nobody holds.
    static State Sample(std::uint32_t playerId);
    // The energies, refill items, shields and clock of the login, so that the client and the road count alike.
    static void FollowLogin(State& s, const LoginData& login);
    // One line a request taken, refused or faulty ("robbery road: (8,21) taken: ..."), as a local run logs it.
    void SetLog(std::function<void(const std::string&)> log);
    // Registers the start and end with the battle road (before its Install) and the rest on the game peer.
    void Install(ServerPeer& game, BattleRoad& battles);
    // What the road installed on the game peer answers to `frame`, as the peer would send it; none for a request
    // it does not answer.
    std::optional<std::vector<ServerPeer::Reply>> Answer(const wire::ClientFrame& frame) const;

    // The replies as the server sends them, for tests that hand them to the client's handlers.
    static std::vector<std::uint8_t> Held(const State& s);
    static std::vector<std::uint8_t> Targets(const State& s, std::uint16_t material);
    static std::vector<std::uint8_t> Exchange(const Entry& e);
    static std::vector<std::uint8_t> Start(const Target& target, std::uint32_t battleSN);

private:
    using Log = std::function<void(const std::string&)>;
    std::map<std::pair<std::uint8_t, std::uint8_t>, ServerPeer::Responder> answers_;
    std::shared_ptr<Log> log_ = std::make_shared<Log>();
};

}  // namespace peers
