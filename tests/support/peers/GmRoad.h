#pragma once

#include "support/net/LoginScript.h"
#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The game server's side of the game-master requests (main 99) that debug builds send. Only an account marked
// game-master is served: for any other every main-99 request is refused (recorded, never answered), the check
// that a real server makes and the client leaves to it. For a served account:
// - a property set (99,3) for a property the player has is answered with the property update (3,0) as the client
//   reads it; the coins (5) and free crystals (6) are the bag road's when one is given, so that later spending
//   pays from the sum the client shows;
// - the story progress (99,20) of a story stage (1 to 9999) is kept and put into the account's next login;
// - a card (99,5) and items (99,6) go through the bag road, answered as a card added (5,8) and an item added
//   (5,12) or changed (5,14);
// - every other main-99 request is recorded.
namespace peers {

class BagRoad;
class LoginRoad;

namespace gm {

struct Request {
    std::u16string account;
    std::uint8_t sub = 0;
    std::vector<std::uint8_t> payload;
};

struct State {
    // A local run marks every account; tests name theirs.
    bool everyAccount = false;
    std::set<std::u16string> gameMasters;
    // The player's int-wide properties by id (5 coins, 6 free crystals, ...), where no bag road holds them.
    std::map<std::uint16_t, std::int32_t> intProperties;
    // Story stage and its state by account, as (99,20) set them.
    std::map<std::u16string, std::pair<std::uint16_t, std::uint8_t>> story;
    std::vector<Request> served;
    std::vector<Request> refused;
    std::vector<std::string> faults;
};

}  // namespace gm

class GmRoad : public RecordingRoad<gm::State> {
public:
    using State = gm::State;

    // The account "gm" as game master, with 5000 coins (5) and 1000 free crystals (6).
    static State Sample();

    // After the bag road's own Install (bags may be null): the bag road then takes the card, item and coin
    // requests without putting them on the peer itself. Login, bags and this road must outlive the peer's use.
    void Install(ServerPeer& game, LoginRoad& login, BagRoad* bags);
    // The bag road part of Install alone, for tests that answer frames themselves.
    void Attach(BagRoad& bags);
    // Puts the story progress that (99,20) set into the account's login; from the login road's player edit.
    void Apply(const std::u16string& account, LoginData& data) const;
    // What the road answers to one main-99 request of an account (and records of it).
    std::vector<ServerPeer::Reply> Answer(const std::u16string& account, const wire::ClientFrame& request);
    // The property update (3,0) as the server sends it for a 4-byte property.
    static std::vector<std::uint8_t> IntProperty(std::uint16_t id, std::int32_t value);

private:
    BagRoad* bags_ = nullptr;
};

}  // namespace peers
