/*
 * Plays the server side of friendships, friend requests, helper cards and invitation codes over
 * one in-memory State. A frame enters through Request, which finds the acting player and picks a
 * handler by main and sub number; the handler checks the payload, changes the players and queues
 * replies in an Out. Out keeps a reply just when it is addressed to the connected player, so the
 * same handlers also serve acts of the other players. A login has to come first, since it creates
 * the account, sets State::current and numbers the friend list that later requests refer to. The
 * members that use the shared state lock its mutex, while the static forms leave locking to their
 * caller.
 */
#include "support/peers/FriendRoad.h"

#include "support/peers/BattleRoad.h"
#include "support/peers/BattleWire.h"
#include "support/peers/RoadWire.h"

#include <algorithm>
#include <memory>

namespace FriendRoad_cpp {

using peers::FriendRoad;
using peers::roadwire::Replies;
using Player = peers::friends::Player;
using State = peers::friends::State;

// The result bytes of a friend request (15,3), as this server gives them.
enum AddResult : std::uint8_t {
    kAddSent = 0,
    kAddAlreadyFriends = 1,
    kAddAlreadyAsked = 2,
    kAddTheirListFull = 3,
    kAddOwnListFull = 4,
    kAddTheirRequestsFull = 5,
    // Also the result for a player who asks themselves, and for a request whose payload has the
    // wrong length.
    kAddNoPlayer = 7,
};
// The result bytes of an agreement (15,4).
enum AgreeResult : std::uint8_t {
    kAgreed = 0,
    kAgreeNoRequest = 1,
    // "Their" is the player who asked and "own" the one agreeing, so the two sides are swapped
    // compared with the request results above.
    kAgreeTheirListFull = 2,
    kAgreeOwnListFull = 3,
    kAgreeAlreadyFriends = 4,
};
// The result bytes of an entered invitation code (2,11).
enum CodeResult : std::uint8_t { kCodeTaken = 0, kCodeAlreadyEntered = 1, kCodeUnknown = 7 };

constexpr std::uint16_t kUnreadRequestsProperty = 44;
constexpr std::uint32_t kLevelOfInviteGoal = 20;

// Collects what reaches the connected player of one request.
struct Out {
    // Held by reference, so each To call compares with the current player as it is at that moment.
    const State& s;
    Replies replies;

    void To(std::uint32_t player, std::uint8_t main, std::uint8_t sub, std::vector<std::uint8_t> payload) {
        // Replies to anyone but the connected player are dropped here, which lets handlers address
        // both sides of an act without checking who is online. Id 0 is excluded because current is
        // 0 until the first login.
        if (player != 0 && player == s.current) replies.push_back({main, sub, std::move(payload)});
    }
};

// Carries the full count and not a step, so sending it again does no harm.
std::vector<std::uint8_t> Unread(const Player& p) {
    return wire::Writer().u16(kUnreadRequestsProperty).u8(p.unread).bytes();
}

// One above the highest index in use, so gaps left by removals are not filled: indexes 1, 2 and 4
// give 5, and an empty list gives 1. An index therefore stays with its friend until the next login
// renumbers the list.
std::uint8_t NextIdx(const Player& p) {
    std::uint8_t idx = 0;
    for (const Player::Friend& f : p.friends) idx = std::max(idx, f.idx);
    return static_cast<std::uint8_t>(idx + 1);
}

// Makes a and b friends, each told of the other as a new friend (15,11).
void Befriend(Out& out, Player& a, Player& b) {
    // Requests are cleared in both directions, so two players who had asked each other keep no
    // leftover request once they are friends.
    std::erase(a.requests, b.id);
    std::erase(b.requests, a.id);
    for (auto [self, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        // Taken before the push, as the new entry would otherwise count itself. Each side gets an
        // index from its own list, so the same friendship can be 4 for one player and 1 for the
        // other.
        const std::uint8_t idx = NextIdx(*self);
        self->friends.push_back({other->id, idx});
        wire::Writer w;
        w.u8(idx);
        FriendRoad::PutEntry(w, *other);
        out.To(self->id, 15, 11, w.bytes());
    }
}

// Declared ahead because Agree and Ask call each other.
void Ask(State& s, Out& out, Player& from, Player& to);

// `agreeing` agrees to the request of `asking`; the result the agreeing player is told.
std::uint8_t Agree(State& s, Out& out, Player& agreeing, Player& asking) {
    if (agreeing.IsFriend(asking.id)) {
        // The request is stale once the two are friends, so it is dropped even though the answer
        // is a refusal.
        std::erase(agreeing.requests, asking.id);
        return kAgreeAlreadyFriends;
    }
    if (std::find(agreeing.requests.begin(), agreeing.requests.end(), asking.id) == agreeing.requests.end())
        return kAgreeNoRequest;
    // The agreeing player's own limit is tested first, so when both lists are full the result is
    // kAgreeOwnListFull. On either refusal the request stays and can be agreed to later.
    if (agreeing.friends.size() >= s.friendLimit) return kAgreeOwnListFull;
    if (asking.friends.size() >= s.friendLimit) return kAgreeTheirListFull;
    Befriend(out, agreeing, asking);
    // The scripted follow-up: in the sample, once 200001 agrees to a player, 200006 asks that same
    // player. If the follow-up asker were the agreeing player, the friendship just made would stop
    // it here.
    if (agreeing.agreesAtOnce && s.asksAfterAgreeing != 0) {
        Player* next = s.Find(s.asksAfterAgreeing);
        if (next && next->id != asking.id && !next->IsFriend(asking.id)) Ask(s, out, *next, asking);
    }
    return kAgreed;
}

// `from` asks `to`; the receiver hears of it by its unread count, and one who agrees at once does so.
void Ask(State& s, Out& out, Player& from, Player& to) {
    // No limit, duplicate or friendship is checked here; OnAdd has AddResultOf do that before it
    // calls.
    to.requests.push_back(from.id);
    // Stops at 255, where a plain byte increment would wrap to 0 and show no unread requests.
    to.unread = static_cast<std::uint8_t>(std::min(to.unread + 1, 255));
    out.To(to.id, 3, 0, Unread(to));
    // The request has to be in the list by now, because Agree looks it up there and would
    // otherwise return kAgreeNoRequest.
    if (to.agreesAtOnce) Agree(s, out, to, from);
}

// The order of the tests decides which result is given when several apply: a repeated request to a
// player with a full list is reported as kAddAlreadyAsked. The null test comes first since the
// later ones read the target.
std::uint8_t AddResultOf(const State& s, const Player& from, const Player* to) {
    if (!to || to->id == from.id) return kAddNoPlayer;
    if (from.IsFriend(to->id)) return kAddAlreadyFriends;
    if (std::find(to->requests.begin(), to->requests.end(), from.id) != to->requests.end()) return kAddAlreadyAsked;
    if (from.friends.size() >= s.friendLimit) return kAddOwnListFull;
    if (to->friends.size() >= s.friendLimit) return kAddTheirListFull;
    if (to->requests.size() >= s.requestLimit) return kAddTheirRequestsFull;
    return kAddSent;
}

void PutEquip(wire::Writer& w, std::uint16_t id) {
    // The byte after the id tells whether the slot is filled; an empty slot still writes all its
    // fields, so each slot has the same length.
    w.u16(id).u8(id != 0 ? 1 : 0);
    for (int k = 0; k < 6; ++k) w.u16(0);
}

void OnSearch(State& s, Out& out, Player& from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 4)) return;
    wire::Reader r(f.payload);
    const Player* found = s.Find(peers::roadwire::U32(r));
    wire::Writer w;
    // A search that finds nobody, or the searcher themselves, is still answered, with the entry of
    // a default Player.
    if (found && found->id != from.id)
        FriendRoad::PutEntry(w, *found);
    else
        FriendRoad::PutEntry(w, Player{});
    out.To(from.id, 15, 7, w.bytes());
}

void OnAdd(State& s, Out& out, Player& from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 4)) return out.To(from.id, 15, 3, wire::Writer().u8(kAddNoPlayer).u32(0).bytes());
    wire::Reader r(f.payload);
    const std::uint32_t id = peers::roadwire::U32(r);
    Player* to = s.Find(id);
    const std::uint8_t result = AddResultOf(s, from, to);
    // Queued before Ask runs, so the result precedes what the request sets off. For a new sample
    // account asking 200001 the order is (15,3) with 0, (15,11) with index 4, then (3,0) with 2
    // unread, as 200005 had already asked at login.
    out.To(from.id, 15, 3, wire::Writer().u8(result).u32(id).bytes());
    // The target is not null here, because AddResultOf returns kAddNoPlayer for a null one.
    if (result == kAddSent) Ask(s, out, from, *to);
}

void OnAgree(State& s, Out& out, Player& from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 5)) return;
    wire::Reader r(f.payload);
    const std::uint8_t idx = r.u8();
    const std::uint32_t id = peers::roadwire::U32(r);
    // Numbers are positions from 1 in the list last sent, not in the live requests. With 200005
    // and 200006 listed, 200006 stays number 2 after the request of 200005 has been agreed to. A
    // mismatch is recorded as a fault, yet the request still goes on by its player id.
    const auto listed = std::find(from.listed.begin(), from.listed.end(), id);
    if (listed == from.listed.end() || idx != listed - from.listed.begin() + 1)
        peers::roadwire::Fault(s, f,
                               "names request " + std::to_string(idx) + " of player " + std::to_string(id) +
                                   ", which the request list did not number so");
    Player* asking = s.Find(id);
    // The answer first: the new friend (15,11) follows it, as the client's wait expects.
    Out after{s, {}};
    const std::uint8_t result = asking ? Agree(s, after, from, *asking) : std::uint8_t{kAgreeNoRequest};
    out.To(from.id, 15, 4, wire::Writer().u8(result).u32(id).bytes());
    for (auto& reply : after.replies) out.replies.push_back(std::move(reply));
}

void OnRemove(State& s, Out& out, Player& from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 5)) return;
    wire::Reader r(f.payload);
    const std::uint8_t idx = r.u8();
    const std::uint32_t id = peers::roadwire::U32(r);
    // The friend is found by id. The index is just compared, so a wrong one leaves a fault but the
    // friend is removed all the same.
    const auto held =
        std::find_if(from.friends.begin(), from.friends.end(), [id](const Player::Friend& e) { return e.id == id; });
    if (held == from.friends.end()) {
        peers::roadwire::Fault(s, f, "removes player " + std::to_string(id) + ", who is not a friend");
        return out.To(from.id, 15, 5, wire::Writer().u8(1).u32(id).u8(idx).bytes());
    }
    if (held->idx != idx)
        peers::roadwire::Fault(s, f,
                               "names friend " + std::to_string(id) + " by index " + std::to_string(idx) + ", not " +
                                   std::to_string(held->idx));
    from.friends.erase(held);
    // Returns the index the request carried, even where it differs from the stored one.
    out.To(from.id, 15, 5, wire::Writer().u8(0).u32(id).u8(idx).bytes());
    // The friendship ends on both sides. The other player is told with the index from their own
    // list, read before the erase makes the iterator invalid.
    if (Player* other = s.Find(id)) {
        const auto back = std::find_if(other->friends.begin(), other->friends.end(),
                                       [&from](const Player::Friend& e) { return e.id == from.id; });
        if (back != other->friends.end()) {
            out.To(other->id, 15, 5, wire::Writer().u8(0).u32(from.id).u8(back->idx).bytes());
            other->friends.erase(back);
        }
    }
}

void OnRequests(State& s, Out& out, Player& from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 0)) return;
    // Keeps the numbering this answer gives out, which OnAgree and OnRefuse check against. The
    // requests themselves stay pending; the unread count alone goes back to 0.
    from.listed = from.requests;
    from.unread = 0;
    wire::Writer w;
    w.u8(static_cast<std::uint8_t>(std::min<std::size_t>(from.listed.size(), 255)));
    std::size_t n = 0;
    for (std::uint32_t id : from.listed) {
        // Matches the count byte above: 255 entries are written and the 256th ends the loop.
        if (n++ == 255) break;
        Player unknown;
        unknown.id = id;
        const Player* p = s.Find(id);
        // A request from a player the state does not hold still gets a row with just its id, since
        // skipping it would make the rows fewer than the count and shift the numbers.
        FriendRoad::PutEntry(w, p ? *p : unknown);
    }
    out.To(from.id, 15, 8, w.bytes());
}

// No answer either way: a refusal leaves the client's wait alone.
void OnRefuse(State& s, Player& from, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    const std::uint8_t one = r.u8();
    // A single 0 byte refuses all requests. Refusing one takes six bytes: a 1, the number and the
    // player id.
    if (one == 0 && f.payload.size() == 1) {
        from.requests.clear();
        from.listed.clear();
        return;
    }
    if (one != 1 || !peers::roadwire::Sized(s, f, 6)) {
        if (one != 1) peers::roadwire::Fault(s, f, "is neither a refusal of all nor of one");
        return;
    }
    const std::uint8_t idx = r.u8();
    const std::uint32_t id = peers::roadwire::U32(r);
    const auto listed = std::find(from.listed.begin(), from.listed.end(), id);
    if (listed == from.listed.end() || idx != listed - from.listed.begin() + 1)
        peers::roadwire::Fault(s, f,
                               "refuses request " + std::to_string(idx) + " of player " + std::to_string(id) +
                                   ", which the request list did not number so");
    // The listed copy is left as it is, so the numbers of the remaining requests still hold for
    // the next refusal or agreement.
    std::erase(from.requests, id);
}

// The friends first, then players who are not, as many as the sample holds.
void OnCandidates(State& s, Out& out, Player& from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 0)) return;
    std::vector<std::pair<const Player*, bool>> rows;
    // A new sample account gets 12 rows: its three friends, then the nine other sample players.
    // Accounts that have logged in appear as friends but not among the strangers.
    for (const Player::Friend& e : from.friends)
        if (const Player* p = s.Find(e.id)) rows.emplace_back(p, true);
    // Strangers are added while there are fewer than 255 rows, so that they cannot push the total
    // past the count byte.
    for (const Player& p : s.players)
        if (p.id != from.id && !p.logged && !from.IsFriend(p.id) && rows.size() < 255) rows.emplace_back(&p, false);
    wire::Writer w;
    w.u8(static_cast<std::uint8_t>(rows.size()));
    for (const auto& [p, isFriend] : rows) {
        w.u8(isFriend ? 1 : 0).u8(isFriend ? 1 : 0);
        FriendRoad::PutEntry(w, *p);
    }
    out.To(from.id, 15, 13, w.bytes());
}

void OnHelper(State& s, Out& out, Player& from, const wire::ClientFrame& f) {
    const auto id = peers::battlewire::readPartnerRequest(f.payload);
    // Two cases end up without a player: an unreadable payload, refused with 1 below, and a
    // readable id that Find does not know, which includes 0.
    const Player* p = id ? s.Find(*id) : nullptr;
    if (!id) {
        peers::roadwire::Fault(s, f, "is not a player id");
        return out.To(from.id, 15, 25, wire::Writer().u8(1).bytes());
    }
    // A player the road does not hold (a round series asks with id 0) gets the battle road's NPC, as before the
    // friends had a road of their own.
    if (!p) {
        std::vector<std::uint8_t> npc = wire::Writer().u8(0).bytes();
        const std::vector<std::uint8_t> block = peers::battlewire::PartnerCard(peers::BattleRoad::kPartner);
        npc.insert(npc.end(), block.begin(), block.end());
        return out.To(from.id, 15, 25, std::move(npc));
    }
    peers::battlewire::PlayerPartner card;
    // One stored value fills two fields: openSkill is reduced to 0 or 1, while skillOn keeps the
    // number. For 200004, whose value is 3, they are 1 and 3.
    card.openSkill = p->isOpenSkill != 0 ? 1 : 0;
    card.cardID = p->leaderId;
    // The level is stored in 16 bits but sent in one byte, so it is capped at 255 and not cut to
    // its low byte, which would turn 256 into 0.
    card.lv = static_cast<std::uint8_t>(std::min<std::uint16_t>(p->leaderLv, 255));
    card.breakCount = p->breakCount;
    card.skillOn = p->isOpenSkill;
    card.equips[0].cardID = p->wpID;
    std::vector<std::uint8_t> payload = wire::Writer().u8(0).bytes();
    const std::vector<std::uint8_t> block = peers::battlewire::PartnerCard(card);
    payload.insert(payload.end(), block.begin(), block.end());
    out.To(from.id, 15, 25, std::move(payload));
}

void OnLeaderCard(State& s, Out& out, Player& from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 4)) return;
    wire::Reader r(f.payload);
    const std::uint32_t id = peers::roadwire::U32(r);
    const Player* p = s.Find(id);
    wire::Writer w;
    // An unknown player is answered with a 0 flag and the id asked for, and the card fields are
    // left out.
    if (!p) return out.To(from.id, 15, 2, w.u8(0).u32(id).bytes());
    w.u8(1).u32(id).u16(p->leaderId).u8(static_cast<std::uint8_t>(std::min<std::uint16_t>(p->leaderLv, 255)));
    w.u8(p->breakCount).u8(p->isOpenSkill).u8(0);
    // Six equipment blocks follow in all; the first holds wpID and the other five are empty.
    PutEquip(w, p->wpID);
    for (int k = 0; k < 5; ++k) PutEquip(w, 0);
    w.u8(0);
    out.To(from.id, 15, 2, w.bytes());
}

Replies EnterCode(State& s, Player& from, const std::u16string& code);

void OnInvitePage(State& s, Out& out, Player& from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 0)) return;
    // Runs before the page is written, so the first page already shows the guest. In the sample,
    // 200007 has level 47, so both counters read 1.
    if (s.entersCode != 0 && from.invited == 0 && from.logged) {
        // The exchange sets entersCode to 0 whether or not the guest is found, so this is tried
        // once per state. The guest's own (2,11) result is ignored, as the guest is not the
        // connected player.
        if (Player* guest = s.Find(std::exchange(s.entersCode, 0)); guest && !guest->enteredCode)
            EnterCode(s, *guest, from.inviteCode);
    }
    out.To(from.id, 2, 6,
           wire::Writer()
               .u8(from.invited)
               .u8(from.invitedLv20)
               .text(from.inviteCode)
               .u8(from.enteredCode ? 1 : 0)
               .bytes());
}

// Returns its reply instead of queuing it, so OnInvitePage can discard it and OnCode can pass it
// on. A player who has already entered a code gets that result even for an unknown code, and one's
// own code counts as unknown.
Replies EnterCode(State& s, Player& from, const std::u16string& code) {
    Player* owner = s.FindCode(code);
    std::uint8_t result = kCodeTaken;
    if (from.enteredCode)
        result = kCodeAlreadyEntered;
    else if (!owner || owner->id == from.id)
        result = kCodeUnknown;
    if (result == kCodeTaken) {
        from.enteredCode = true;
        owner->invited = static_cast<std::uint8_t>(std::min(owner->invited + 1, 255));
        // The level is judged at the moment the code is entered: 19 adds to invited alone, 20 adds
        // to both counters.
        if (from.lv >= kLevelOfInviteGoal)
            owner->invitedLv20 = static_cast<std::uint8_t>(std::min(owner->invitedLv20 + 1, 255));
    }
    return {{2, 11, wire::Writer().u8(result).bytes()}};
}

void OnCode(State& s, Out& out, Player& from, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    const std::u16string code = r.text();
    // The payload must be exactly one string; bytes left over after it are a fault too, and the
    // answer is kCodeUnknown.
    if (r.failed() || r.remaining() != 0) {
        peers::roadwire::Fault(s, f, "is not one string");
        return out.To(from.id, 2, 11, wire::Writer().u8(kCodeUnknown).bytes());
    }
    for (auto& reply : EnterCode(s, from, code)) out.To(from.id, reply.main, reply.sub, std::move(reply.payload));
}

}  // namespace FriendRoad_cpp

namespace peers {

bool friends::Player::IsFriend(std::uint32_t other) const {
    return std::any_of(friends.begin(), friends.end(), [other](const Friend& f) { return f.id == other; });
}

friends::Player* friends::State::Find(std::uint32_t id) {
    // Id 0 stands for nobody, which is how the scripted ids in State are switched off. The pointer
    // leads into the players vector, so adding an account can invalidate it.
    if (id == 0) return nullptr;
    for (Player& p : players)
        if (p.id == id) return &p;
    return nullptr;
}

// Casting const away is sound here because the other overload just reads, and the result is const
// again for the caller.
const friends::Player* friends::State::Find(std::uint32_t id) const { return const_cast<State*>(this)->Find(id); }

friends::Player* friends::State::FindCode(const std::u16string& code) {
    // Without this an empty code would match a player whose inviteCode was not set.
    if (code.empty()) return nullptr;
    for (Player& p : players)
        if (p.inviteCode == code) return &p;
    return nullptr;
}

std::u16string FriendRoad::CodeOf(std::uint32_t playerId) {
    // Letters only past the prefix, so that a typed code never reads as a player id.
    std::u16string code = u"FR";
    // Writes the id in base 26 with the lowest digit first, A for 0: 200007 gives 15, 22, 9 and
    // 11, so the code is FRPWJL. The size test makes the loop run once for id 0, which gives FRA.
    for (std::uint32_t v = playerId; v != 0 || code.size() == 2; v /= 26)
        code.push_back(static_cast<char16_t>(u'A' + v % 26));
    return code;
}

FriendRoad::State FriendRoad::Sample(std::uint32_t now) {
    static constexpr const char16_t* kNames[] = {u"Aster",  u"Briar", u"Cedar", u"Dahlia",  u"Ember",   u"Fern",
                                                 u"Garnet", u"Hazel", u"Iris",  u"Juniper", u"Kestrel", u"Linden"};
    // Last online from just now to past a month, so that every wording of the time is met.
    static constexpr std::uint32_t kAgo[] = {0,          20,         45 * 60, 3 * 3600, 26 * 3600, 5 * 86400,
                                             30 * 86400, 31 * 86400, 600,     7200,     2 * 86400, 40 * 86400};
    State s;
    for (std::uint32_t i = 0; i < 12; ++i) {
        Player p;
        p.id = 200001 + i;
        p.name = kNames[i];
        p.lv = 5 + 7 * i;
        // The subtraction is limited to now, because with a small clock the unsigned result would
        // wrap to a time far in the future. With now at 100, a player 2700 seconds back gets 0.
        p.lastOnline = now - std::min(now, kAgo[i]);
        p.leaderId = static_cast<std::uint16_t>(1 + i % 6);
        p.leaderLv = static_cast<std::uint16_t>(10 + 5 * i);
        // The factors 7, 5 and 11 share no divisor with 12, so each stat takes twelve different
        // values in an order unlike that of the list. Sorting by one of them then visibly reorders
        // the players.
        p.leaderHp = 800 + 90 * ((i * 7) % 12);
        p.leaderAtk = static_cast<std::uint16_t>(300 + 40 * ((i * 5) % 12));
        p.leaderDef = static_cast<std::uint16_t>(200 + 30 * ((i * 11) % 12));
        p.isOpenSkill = static_cast<std::uint8_t>(i % 4);
        p.breakCount = static_cast<std::uint8_t>(i % 5);
        if (i % 3 == 0)
            p.message = u"Happy to lend my leader: a long greeting that runs across the card and back again";
        else if (i % 3 == 1)
            p.message = u"Hi!";
        p.inviteCode = CodeOf(p.id);
        s.players.push_back(std::move(p));
    }
    // These ids must be among the twelve players made above; Find returns null for others and the
    // scripted act is skipped.
    s.players[0].agreesAtOnce = true;
    s.firstFriends = {200002, 200003, 200004};
    s.asksNewcomers = 200005;
    s.asksAfterAgreeing = 200006;
    s.entersCode = 200007;
    return s;
}

void FriendRoad::PutEntry(wire::Writer& w, const Player& p) { PutPlayerCard(w, p); }

FriendRoad::Replies FriendRoad::AfterLogin(State& s, std::uint32_t playerId, const std::u16string& name) {
    Player* self = s.Find(playerId);
    // A first login creates the account and plays the scripted friendships and request. Later
    // logins skip this and keep the friends and requests as they stand.
    if (!self) {
        Player p;
        p.id = playerId;
        p.inviteCode = CodeOf(playerId);
        p.logged = true;
        s.players.push_back(std::move(p));
        self = &s.players.back();
        // Collects replies that are thrown away: the new friends and the request reach the client
        // through the full list and unread count returned below.
        FriendRoad_cpp::Out none{s, {}};
        for (std::uint32_t id : s.firstFriends)
            if (Player* other = s.Find(id)) FriendRoad_cpp::Befriend(none, *self, *other);
        if (Player* asker = s.Find(s.asksNewcomers)) FriendRoad_cpp::Ask(s, none, *asker, *self);
        self = s.Find(playerId);
    }
    self->name = name;
    s.current = playerId;
    // The login numbers the friends afresh, as the client does with the list; friends beyond a byte's count are
    // not sent (the limit keeps far below it).
    std::erase_if(self->friends, [&s](const Player::Friend& e) { return !s.Find(e.id); });
    if (self->friends.size() > 255) self->friends.resize(255);
    wire::Writer w;
    w.u8(0).u8(static_cast<std::uint8_t>(self->friends.size()));
    std::uint8_t idx = 0;
    for (Player::Friend& e : self->friends) {
        // Indexes follow list order from 1, so 1, 3 and 4 become 1, 2 and 3. Removals by the
        // client are checked against these new numbers.
        e.idx = ++idx;
        PutEntry(w, *s.Find(e.id));
    }
    return {{15, 6, w.bytes()}, {3, 0, FriendRoad_cpp::Unread(*self)}};
}

FriendRoad::Replies FriendRoad::Request(State& s, std::uint32_t from, const wire::ClientFrame& f) {
    Player* self = s.Find(from);
    // Also met when a request arrives before any login, as current is then 0 and Find returns
    // null.
    if (!self) {
        roadwire::Fault(s, f, "comes from player " + std::to_string(from) + ", who is not known");
        return {};
    }
    FriendRoad_cpp::Out out{s, {}};
    // Joins the two numbers into one switch value, so (15,3) becomes 3843. A new message needs a
    // case here and a pair in Install.
    const std::uint16_t kind = static_cast<std::uint16_t>(f.main << 8 | f.sub);
    switch (kind) {
        case 15 << 8 | 7: FriendRoad_cpp::OnSearch(s, out, *self, f); break;
        case 15 << 8 | 3: FriendRoad_cpp::OnAdd(s, out, *self, f); break;
        case 15 << 8 | 4: FriendRoad_cpp::OnAgree(s, out, *self, f); break;
        case 15 << 8 | 5: FriendRoad_cpp::OnRemove(s, out, *self, f); break;
        case 15 << 8 | 8: FriendRoad_cpp::OnRequests(s, out, *self, f); break;
        case 15 << 8 | 12: FriendRoad_cpp::OnRefuse(s, *self, f); break;
        case 15 << 8 | 13: FriendRoad_cpp::OnCandidates(s, out, *self, f); break;
        case 15 << 8 | 25: FriendRoad_cpp::OnHelper(s, out, *self, f); break;
        case 15 << 8 | 2: FriendRoad_cpp::OnLeaderCard(s, out, *self, f); break;
        case 2 << 8 | 6: FriendRoad_cpp::OnInvitePage(s, out, *self, f); break;
        case 2 << 8 | 11: FriendRoad_cpp::OnCode(s, out, *self, f); break;
        default: roadwire::Fault(s, f, "is not a friend request"); break;
    }
    return std::move(out.replies);
}

FriendRoad::Replies FriendRoad::AfterLogin(std::uint32_t playerId, const std::u16string& name) {
    std::lock_guard lock(shared_->mutex);
    return AfterLogin(shared_->state, playerId, name);
}

void FriendRoad::Request(std::uint32_t from, const wire::ClientFrame& f) {
    Replies out;
    {
        // The lock ends with this block, so the mutex is not held while the replies are sent.
        std::lock_guard lock(shared_->mutex);
        out = Request(shared_->state, from, f);
    }
    // Before Install there is no connection: the request still changes the state, but its replies
    // go nowhere.
    if (game_)
        for (const ServerPeer::Reply& r : out) game_->send(r.main, r.sub, r.payload);
}

void FriendRoad::Install(ServerPeer& game) {
    game_ = &game;
    // The handlers hold their own shared pointer and not this object, so the state stays alive for
    // as long as they do. The raw game_ pointer gives no such hold, so the peer must outlive later
    // calls of the member Request.
    const std::shared_ptr<Shared> shared = shared_;
    for (auto [main, sub] : {std::pair<std::uint8_t, std::uint8_t>{15, 2},
                             {15, 3},
                             {15, 4},
                             {15, 5},
                             {15, 7},
                             {15, 8},
                             {15, 12},
                             {15, 13},
                             {15, 25},
                             {2, 6},
                             {2, 11}}) {
        game.on(main, sub, [shared](const wire::ClientFrame& f) {
            std::lock_guard lock(shared->mutex);
            // The player is read under the lock for each frame, so after another login the same
            // handlers answer for the new account.
            return Request(shared->state, shared->state.current, f);
        });
    }
}

}  // namespace peers
