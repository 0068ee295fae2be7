#pragma once

#include "support/net/LoginScript.h"
#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The game server's side of the mailbox: the counters (12,0), the gift box (12,1) and its claims (12,3), which
// answer with the packages removed (12,4), the opened lucky bags (3,5) and the new counters before the result;
// the mail list (12,11), a mail's text (12,12), deletions (12,13), a mail to a player (12,14) or to the guild
// (18,52), and a player's name by id (15,20). Every request is read with this road's own codec and checked byte for
// byte: one that does not match is kept in faults and gets no answer, as a server that drops it.
namespace peers {

namespace mail {

// The sample tables' lucky bag whose content the player picks (coins or crystals), sent in the sample gift box.
inline constexpr std::uint16_t kPickBagId = 65000;

struct Package {
    std::uint8_t idx = 0;
    std::uint32_t serial = 0;
    std::uint32_t sentAt = 0;  // Unix seconds
    std::uint16_t hours = 0;   // validity in whole hours; 0 never expires
    std::u16string text;       // sent with the entry (flag bit 0)
    std::uint8_t kind = 0, rarity = 0;
    std::int32_t p0 = 0, p1 = 0;
    // A lucky bag's prizes, opened as (3,5) when claimed (kind 2: the road's own bag, no id).
    std::vector<std::vector<std::int32_t>> prizes;  // each: kind, rarity, id, amount
};

struct Mail {
    std::uint8_t idx = 0;
    std::uint32_t serial = 0;
    std::uint32_t sentAt = 0;
    bool read = false;
    std::uint32_t sourceId = 0;  // 0: a system mail with its own text (text id 40001 and up)
    std::u16string sourceName;
    std::uint16_t charId = 10003, charLv = 1;
    std::u16string title, text;
};

struct Sent {
    std::uint32_t receiver = 0;  // 0 for the guild mail
    std::u16string title, text;
};

struct State {
    std::vector<Package> packages;
    std::vector<Mail> mails;
    std::map<std::uint32_t, std::u16string> players;  // answered by (15,20); others are refused
    std::vector<Sent> sent;
    std::vector<std::vector<std::uint32_t>> claims;  // the serials of each accepted claim, in request order
    std::vector<std::uint8_t> choices;               // the choice byte of each self-select claim
    std::vector<std::uint32_t> deleted;              // serials, in request order
    std::map<std::uint16_t, int> asked;              // (main << 8 | sub) → requests answered
    std::uint8_t refuseNextClaim = 0;                // the next claim's result in place of 0 (none forced: 0)
    std::uint8_t refuseNextSend = 0;                 // the next (12,14) or (18,52) result in place of 0
    std::uint32_t nextSerial = 9000;
    std::vector<std::string> faults;

    std::uint8_t Unread() const;
};

}  // namespace mail

class MailRoad : public RecordingRoad<mail::State> {
public:
    using State = mail::State;

    // Two system mails, a friend's mail and a mail from a player whose name, title and text are markup; a gift
    // box of coins and crystals, an item package and a lucky bag, sent one hour apart before `now`.
    static State Sample(std::uint32_t now);

    void Install(ServerPeer& game);

    static std::vector<ServerPeer::Reply> Answer(State& s, const wire::ClientFrame& f);
    static ServerPeer::Reply Counters(const State& s);
    // The login's gift box, mails and counters are the road's, as a server sends what it holds.
    static void FollowLogin(const State& s, LoginData& d);
};

}  // namespace peers
