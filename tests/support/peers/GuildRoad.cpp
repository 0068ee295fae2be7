/*
 * Plays the server's guild system for one connected player against an in-memory State of people
 * and guilds. A frame comes in through a peer handler, the purse handler or Request, and Dispatch
 * picks the handler by main and sub. That handler checks the sender's seat, changes the State and
 * queues replies in an Out, which keeps just those for State::current. AfterLogin sets current and
 * adds the person, so it has to run before frames are served through Install; until then they end
 * as faults. The public instance methods and installed handlers take the shared mutex, while the
 * static forms taking a State leave locking to the caller.
 */
#include "support/peers/GuildRoad.h"

#include "support/peers/RoadWire.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace GuildRoad_cpp {

using peers::GuildRoad;
using peers::roadwire::Replies;
using Guild = peers::guilds::Guild;
using Person = peers::guilds::Person;
using Seat = peers::guilds::Seat;
using State = peers::guilds::State;

// The property update (3,0) with this id tells the client which guild it is in; the value 0 means
// none.
constexpr std::uint16_t kGuildIdProperty = 84;
constexpr std::uint8_t kMaster = 1;
constexpr std::uint8_t kSubMaster = 2;
// Shared by the result enums below, which leave 1 free for it: a malformed request or a sender
// without the right.
constexpr std::uint8_t kRefused = 1;
constexpr std::size_t kRecommended = 10;
// Name lengths are counted in UTF-16 units, so a character outside the basic plane counts as two.
// Both bounds are allowed lengths.
constexpr std::size_t kNameMin = 2;
constexpr std::size_t kNameMax = 12;

// The result bytes of an application (18,33), as this server gives them.
enum ApplyResult : std::uint8_t {
    kApplySent = 0,
    kApplyGuildFull = 2,
    kApplyClosed = 3,
    kApplyTooMany = 4,
    kApplyInAGuild = 5,
};
// The result bytes of a founding (18,34).
enum CreateResult : std::uint8_t {
    // InstallPurse takes coins when the first byte of the answer is 0, so success must stay 0 here
    // and in the contribution reply.
    kCreated = 0,
    kCreateInAGuild = 2,
    kCreateBadName = 3,
    kCreateNameTaken = 5,
    kCreateWait = 6,
};
// The result bytes of an acceptance (18,37), an expulsion (18,40) and a job (18,41).
enum SeatResult : std::uint8_t {
    // These double for other requests: a withdrawal without an application answers 2, and a job
    // answers 4 when the sub-master posts are taken.
    kSeatDone = 0,
    kSeatNoSuchPlayer = 2,
    kSeatElsewhere = 3,
    kSeatGuildFull = 4,
};

// Packs main and sub into one number for the switches and the refusal table: main 18, sub 34 gives
// 18 * 256 + 34 = 4642.
std::uint16_t Kind(const wire::ClientFrame& f) { return static_cast<std::uint16_t>(f.main << 8 | f.sub); }

// Collects what reaches the connected player of one request.
struct Out {
    const State& s;
    Replies replies;

    // Handlers address each recipient as if everyone were online, and what is meant for someone
    // other than the current player is dropped here. Player 0 is dropped too, so nothing is queued
    // while current is still 0.
    void To(std::uint32_t player, std::uint8_t main, std::uint8_t sub, std::vector<std::uint8_t> payload) {
        if (player != 0 && player == s.current) replies.push_back({main, sub, std::move(payload)});
    }
    void GuildIdTo(std::uint32_t player, std::int32_t guildId) {
        To(player, 3, 0, wire::Writer().u16(kGuildIdProperty).u32(static_cast<std::uint32_t>(guildId)).bytes());
    }
};

// Takes null for a player without a seat, so callers can pass a SeatOf result unchecked.
bool IsOfficer(const Seat* seat) { return seat && (seat->rank == kMaster || seat->rank == kSubMaster); }

// Levels count from 1 and the table from 0. With needs {100, 200}, level 1 needs 100, level 2
// needs 200 and level 3 gives 0, which callers read as no further level to reach.
std::int32_t NeedAt(const State& s, std::uint16_t lv) {
    return lv >= 1 && lv <= s.levelNeeds.size() ? s.levelNeeds[lv - 1] : 0;
}

// A request exactly `size` bytes long whose fields read without running out; a fault when not.
bool Read(State& s, const wire::ClientFrame& f, const wire::Reader& r) {
    if (!r.failed() && r.remaining() == 0) return true;
    peers::roadwire::Fault(s, f, "carried " + std::to_string(f.payload.size()) + " bytes, not its fields");
    return false;
}

// The refusal of a kind in the reply's shape: the result byte, then what the client reads after it.
std::vector<std::uint8_t> Refusal(const wire::ClientFrame& f, std::uint8_t result) {
    wire::Writer w;
    w.u8(result);
    // The reply repeats the player id (4 bytes), and for a job the rank byte after it. The
    // parentheses matter, since == binds tighter than |.
    const std::size_t echoed = Kind(f) == (18 << 8 | 41) ? 5 : 4;
    switch (Kind(f)) {
        case 18 << 8 | 37:
        case 18 << 8 | 40:
        case 18 << 8 | 41:
            // A payload too short to hold those fields is not echoed, which leaves the result byte
            // alone.
            if (f.payload.size() >= echoed) w.raw(std::span(f.payload).first(echoed));
            break;
        case 18 << 8 | 34:
            // The client reads the seconds to wait after this result. OnCreate sends the real
            // number itself; this zero serves a refusal forced through State::refusals.
            if (result == kCreateWait) w.i32(0);
            break;
        // Stands where a successful disbanding carries the guild id, so both answers have the same
        // length.
        case 18 << 8 | 50: w.i32(0); break;
        default: break;
    }
    return w.bytes();
}

// The part that a list entry and the single guild record (18,31) have in common. The id is left to
// the caller, because the single record puts a result byte before it.
void PutGuild(wire::Writer& w, const Guild& g) {
    w.text(g.name).u16(g.pic).u16(static_cast<std::uint16_t>(g.members.size())).u8(g.isOpenApply);
    for (std::uint16_t lv : g.lv) w.u16(lv);
}

std::vector<std::uint8_t> GuildList(const std::vector<const Guild*>& list) {
    wire::Writer w;
    // The count travels in one byte, so the list is cut at 255; the loop below needs the same
    // bound or the count and the entries would disagree.
    w.u8(static_cast<std::uint8_t>(std::min<std::size_t>(list.size(), 255)));
    for (std::size_t i = 0; i < list.size() && i < 255; ++i) GuildRoad::PutListEntry(w, *list[i]);
    return w.bytes();
}

// Run whenever a player gains a seat, so that no other guild can still accept someone who has just
// joined one.
void RemoveApplications(State& s, std::uint32_t player) {
    for (Guild& g : s.guilds) std::erase(g.applicants, player);
}

void OnRecommended(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 0)) return;
    // Null for a player without a guild, in which case no guild is skipped. The list is the first
    // ten others in stored order, closed ones included.
    const Guild* own = s.GuildOf(from);
    std::vector<const Guild*> list;
    for (const Guild& g : s.guilds)
        if (&g != own && list.size() < kRecommended) list.push_back(&g);
    out.To(from, 18, 30, GuildList(list));
}

void OnApplied(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 0)) return;
    std::vector<const Guild*> list;
    for (const Guild& g : s.guilds)
        if (std::find(g.applicants.begin(), g.applicants.end(), from) != g.applicants.end()) list.push_back(&g);
    out.To(from, 18, 0, GuildList(list));
}

// Answers from this road's guilds first and asks `other` for an id it does not hold. With no such
// callback the answer is a plain refusal.
void OnOneGuild(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f,
                const GuildRoad::OtherGuild& other) {
    if (!peers::roadwire::Sized(s, f, 4)) return out.To(from, 18, 31, Refusal(f, kRefused));
    wire::Reader r(f.payload);
    const std::uint32_t id = peers::roadwire::U32(r);
    const Guild* g = s.FindGuild(static_cast<std::int32_t>(id));
    if (!g) return out.To(from, 18, 31, other ? other(id) : Refusal(f, kRefused));
    wire::Writer w;
    w.u8(0).i32(g->id);
    PutGuild(w, *g);
    // The message comes after the part shared with list entries, which do not carry it.
    w.text(g->message);
    // The needs follow only for the asker's own guild, whose record the guild screen reads whole.
    if (g == s.GuildOf(from))
        for (std::int32_t need : g->need) w.i32(need);
    out.To(from, 18, 31, w.bytes());
}

// Reached from the connected player's frame, from Request for another player, and from OnCreate
// for the applicant on founding. In the last two cases the answer is usually dropped by Out, while
// the notice to a connected officer gets through.
void OnApply(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 4)) return out.To(from, 18, 33, Refusal(f, kRefused));
    wire::Reader r(f.payload);
    Guild* g = s.FindGuild(r.i32());
    std::size_t applied = 0;
    // Counts the player's open applications across all guilds, because applicationLimit is per
    // player and not per guild.
    for (const Guild& each : s.guilds) applied += std::count(each.applicants.begin(), each.applicants.end(), from);
    // The checks run in order and the first that fails names the result. An unknown guild id
    // answers like a closed one. Applying again to the same guild answers success without a second
    // entry, even at the limit, since that test comes before the limit.
    std::uint8_t result = kApplySent;
    if (s.GuildOf(from))
        result = kApplyInAGuild;
    else if (!g || g->isOpenApply == 0)
        result = kApplyClosed;
    else if (g->members.size() >= g->memberLimit)
        result = kApplyGuildFull;
    else if (std::find(g->applicants.begin(), g->applicants.end(), from) == g->applicants.end()) {
        if (applied >= s.applicationLimit)
            result = kApplyTooMany;
        else
            g->applicants.push_back(from);
    }
    out.To(from, 18, 33, wire::Writer().u8(result).bytes());
    if (result != kApplySent) return;
    // Master and sub-masters get the applicant notice (18,48), also for a repeated application.
    for (const Seat& seat : g->members)
        if (IsOfficer(&seat)) out.To(seat.id, 18, 48, wire::Writer().u8(1).bytes());
}

void OnWithdraw(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 4)) return out.To(from, 18, 1, Refusal(f, kRefused));
    wire::Reader r(f.payload);
    Guild* g = s.FindGuild(r.i32());
    // The number of entries erased tells whether there was an application; an unknown guild and a
    // missing application get the same result.
    const bool held = g && std::erase(g->applicants, from) > 0;
    out.To(from, 18, 1, wire::Writer().u8(held ? 0 : kSeatNoSuchPlayer).bytes());
}

void OnApply(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f);

void OnCreate(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    const std::u16string name = r.text();
    const std::uint16_t pic = r.u16();
    // The name has a variable length, so the size can be checked only after reading: the fields
    // must have been complete with nothing left over.
    if (!Read(s, f, r)) return out.To(from, 18, 34, Refusal(f, kRefused));
    // When several reasons apply the first one is reported: a player in a guild who sends a bad
    // name is told about the guild, not the name.
    std::uint8_t result = kCreated;
    if (s.GuildOf(from))
        result = kCreateInAGuild;
    else if (s.createWaitSeconds > 0)
        result = kCreateWait;
    else if (name.size() < kNameMin || name.size() > kNameMax)
        result = kCreateBadName;
    else if (std::any_of(s.guilds.begin(), s.guilds.end(), [&name](const Guild& g) { return g.name == name; }))
        result = kCreateNameTaken;
    wire::Writer w;
    w.u8(result);
    if (result == kCreateWait) w.i32(s.createWaitSeconds);
    out.To(from, 18, 34, w.bytes());
    if (result != kCreated) return;
    Guild g;
    // The id is used up at once and this code does not hand it out again after a guild ends.
    g.id = s.nextGuildId++;
    g.name = name;
    g.pic = pic;
    // `need` holds what is still missing for the next level, so it starts at the full need of the
    // starting level.
    for (std::size_t k = 0; k < g.lv.size(); ++k) g.need[k] = NeedAt(s, g.lv[k]);
    g.members.push_back({from, kMaster, 0});
    // Has to go with the new seat: the founder's applications elsewhere would otherwise stay open
    // for those guilds' officers.
    RemoveApplications(s, from);
    s.guilds.push_back(std::move(g));
    // Read from the stored guild, since `g` has been moved from.
    out.GuildIdTo(from, s.guilds.back().id);
    // Lets a run have an applicant without a second client. Nothing happens if none is set, the
    // person is unknown, is the founder or already has a guild.
    const std::uint32_t joiner = s.applicantOnFounding;
    if (joiner == 0 || joiner == from || !s.Find(joiner) || s.GuildOf(joiner)) return;
    // The application is built as a frame and goes through OnApply, so the same limits hold and
    // the founder gets the same notice as for a real one. The guild is already stored, which the
    // lookup by id needs.
    wire::ClientFrame apply;
    apply.main = 18;
    apply.sub = 33;
    apply.payload = wire::Writer().i32(s.guilds.back().id).bytes();
    OnApply(s, out, joiner, apply);
}

void OnMessage(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    const std::u16string message = r.text();
    if (!Read(s, f, r)) return out.To(from, 18, 35, Refusal(f, kRefused));
    Guild* g = s.GuildOf(from);
    // A guildless sender, a plain member and a malformed request get the same refusal byte.
    if (!g || !IsOfficer(g->SeatOf(from))) return out.To(from, 18, 35, Refusal(f, kRefused));
    g->message = message;
    out.To(from, 18, 35, wire::Writer().u8(0).bytes());
}

void OnApplicants(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 0)) return;
    const Guild* g = s.GuildOf(from);
    // Ids without a Person are left out because there is nothing to describe them with. The count
    // is therefore taken from this list and not from the applicants. A player without a guild gets
    // an empty list.
    std::vector<const Person*> list;
    if (g)
        for (std::uint32_t id : g->applicants)
            if (const Person* p = s.Find(id); p && list.size() < 255) list.push_back(p);
    wire::Writer w;
    w.u8(static_cast<std::uint8_t>(list.size()));
    for (const Person* p : list) GuildRoad::PutPerson(w, *p);
    out.To(from, 18, 36, w.bytes());
}

void OnMembers(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 0)) return;
    const Guild* g = s.GuildOf(from);
    wire::Writer w;
    // Pairs the person's card with the seat's rank and points. Seats without a known person are
    // skipped, so the list can be shorter than the member count in PutGuild.
    std::vector<std::pair<const Person*, const Seat*>> list;
    if (g)
        for (const Seat& seat : g->members)
            if (const Person* p = s.Find(seat.id); p && list.size() < 255) list.emplace_back(p, &seat);
    w.u8(static_cast<std::uint8_t>(list.size()));
    for (const auto& [p, seat] : list) {
        GuildRoad::PutPerson(w, *p);
        w.u8(seat->rank).i32(seat->point);
    }
    out.To(from, 18, 45, w.bytes());
}

void OnAccept(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 4)) return out.To(from, 18, 37, Refusal(f, kRefused));
    wire::Reader r(f.payload);
    const std::uint32_t id = peers::roadwire::U32(r);
    Guild* g = s.GuildOf(from);
    // The checks run from the sender's right, through the application, to room in the guild. The
    // answer repeats the id whichever result it carries.
    std::uint8_t result = kSeatDone;
    if (!g || !IsOfficer(g->SeatOf(from)))
        result = kRefused;
    else if (std::find(g->applicants.begin(), g->applicants.end(), id) == g->applicants.end())
        result = kSeatNoSuchPlayer;
    else if (s.GuildOf(id))
        result = kSeatElsewhere;
    else if (g->members.size() >= g->memberLimit)
        result = kSeatGuildFull;
    out.To(from, 18, 37, wire::Writer().u8(result).u32(id).bytes());
    // An applicant who has joined another guild can no longer be accepted, so the stale
    // application goes as well; the officer still gets the result for this try.
    if (result == kSeatElsewhere) std::erase(g->applicants, id);
    if (result != kSeatDone) return;
    // Clears the applications in every guild, this one included, before the plain seat (rank 0) is
    // added.
    RemoveApplications(s, id);
    g->members.push_back({id, 0, 0});
    out.GuildIdTo(id, g->id);
}

// The protocol has no answer to this request, so there is no Out and a failure shows up just as a
// recorded fault. The erase is the last test in the condition, so it runs only for an officer.
void OnRefuse(State& s, std::uint32_t from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 4)) return;
    wire::Reader r(f.payload);
    const std::uint32_t id = peers::roadwire::U32(r);
    Guild* g = s.GuildOf(from);
    if (!g || !IsOfficer(g->SeatOf(from)) || std::erase(g->applicants, id) == 0)
        peers::roadwire::Fault(s, f,
                               "refuses player " + std::to_string(id) + ", who is not an applicant it may refuse");
}

// The player's seat goes; a master leaving hands the guild to a sub-master or else the longest member, and the
// last one out ends it.
void Unseat(State& s, Out& out, Guild& g, std::uint32_t player) {
    const auto seat =
        std::find_if(g.members.begin(), g.members.end(), [player](const Seat& e) { return e.id == player; });
    if (seat == g.members.end()) return;
    // Kept before the erase, which invalidates the iterator.
    const bool wasMaster = seat->rank == kMaster;
    g.members.erase(seat);
    out.GuildIdTo(player, 0);
    if (g.members.empty()) {
        // The id is copied because erase_if moves guilds around while it compares, and `g` is one
        // of them. After this the caller's reference is dead, so callers must not touch the guild
        // once Unseat returns.
        const std::int32_t id = g.id;
        std::erase_if(s.guilds, [id](const Guild& each) { return each.id == id; });
        return;
    }
    if (!wasMaster) return;
    // Seats are appended on joining, so the front one is the oldest. Without an heir nobody could
    // disband the guild or hand out jobs.
    const auto heir =
        std::find_if(g.members.begin(), g.members.end(), [](const Seat& e) { return e.rank == kSubMaster; });
    (heir != g.members.end() ? *heir : g.members.front()).rank = kMaster;
}

// A successful leave has no answer of its own kind; the client learns of it from the guild id
// property going to 0.
void OnLeave(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 0)) return;
    if (Guild* g = s.GuildOf(from))
        Unseat(s, out, *g, from);
    else
        peers::roadwire::Fault(s, f, "leaves no guild");
}

void OnExpel(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 4)) return out.To(from, 18, 40, Refusal(f, kRefused));
    wire::Reader r(f.payload);
    const std::uint32_t id = peers::roadwire::U32(r);
    Guild* g = s.GuildOf(from);
    const Seat* self = g ? g->SeatOf(from) : nullptr;
    const Seat* target = g ? g->SeatOf(id) : nullptr;
    // A master may expel anyone else, a sub-master only members of rank 0, and nobody can expel
    // themselves: leaving is its own request.
    std::uint8_t result = kSeatDone;
    if (!IsOfficer(self))
        result = kRefused;
    else if (!target)
        result = kSeatNoSuchPlayer;
    else if (id == from || (self->rank != kMaster && target->rank != 0))
        result = kRefused;
    // Answered before Unseat, which may move or free the seats that `self` and `target` point to.
    out.To(from, 18, 40, wire::Writer().u8(result).u32(id).bytes());
    if (result == kSeatDone) Unseat(s, out, *g, id);
}

void OnJob(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 5)) return out.To(from, 18, 41, Refusal(f, kRefused));
    wire::Reader r(f.payload);
    const std::uint32_t id = peers::roadwire::U32(r);
    const std::uint8_t rank = r.u8();
    Guild* g = s.GuildOf(from);
    Seat* self = g ? g->SeatOf(from) : nullptr;
    Seat* target = g ? g->SeatOf(id) : nullptr;
    // Only the master gives jobs, and not to themselves. The sub-master limit is tested just when
    // the target would be a new one, so naming a present sub-master again succeeds and changes
    // nothing.
    std::uint8_t result = kSeatDone;
    if (rank > kSubMaster) {
        peers::roadwire::Fault(s, f, "names job " + std::to_string(rank));
        result = kRefused;
    } else if (!self || self->rank != kMaster || id == from) {
        result = kRefused;
    } else if (!target) {
        result = kSeatNoSuchPlayer;
    } else if (rank == kSubMaster && target->rank != kSubMaster &&
               std::count_if(g->members.begin(), g->members.end(),
                             [](const Seat& e) { return e.rank == kSubMaster; }) >= s.subMasterLimit) {
        result = kSeatGuildFull;
    }
    out.To(from, 18, 41, wire::Writer().u8(result).u32(id).u8(rank).bytes());
    if (result != kSeatDone) return;
    // Giving away the master's job makes the old master a sub-master, so the guild keeps exactly
    // one. The seats differ, because a request naming the sender was refused above.
    if (rank == kMaster) self->rank = kSubMaster;
    target->rank = rank;
}

void OnContribute(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 5)) return out.To(from, 18, 43, Refusal(f, kRefused));
    wire::Reader r(f.payload);
    const std::uint8_t facility = r.u8();
    const std::int32_t coins = r.i32();
    Guild* g = s.GuildOf(from);
    Seat* self = g ? g->SeatOf(from) : nullptr;
    // Checked before anything is changed: the facility indexes a four-entry table, and a sum below
    // 1 would take points away instead of adding them.
    if (facility < 1 || facility > 4 || coins < 1) {
        peers::roadwire::Fault(s, f,
                               "gives " + std::to_string(coins) + " coins to facility " + std::to_string(facility));
        return out.To(from, 18, 43, Refusal(f, kRefused));
    }
    // Facilities are numbered 1 to 4 on the wire and 0 to 3 in `lv` and `need`.
    const std::size_t k = facility - 1u;
    // A need of 0 means the facility has no further level, so coins for it are refused rather than
    // swallowed.
    if (!self || g->need[k] <= 0) return out.To(from, 18, 43, Refusal(f, kRefused));
    self->point += coins;
    g->need[k] -= coins;
    // A contribution past the need raises the level; what it gave beyond counts towards the next one.
    std::vector<std::uint16_t> raised;
    // With needs {100, 200, 400} at level 1 and 100 missing, 350 coins leave -250. Level 2 makes
    // that 200 - 250 = -50, and level 3 makes it 400 - 50 = 350, where the loop stops with levels
    // 2 and 3 raised. Past the end of the table the need becomes 0 and any surplus is dropped.
    while (g->need[k] <= 0 && NeedAt(s, g->lv[k]) > 0) {
        ++g->lv[k];
        raised.push_back(g->lv[k]);
        const std::int32_t next = NeedAt(s, g->lv[k]);
        g->need[k] = next > 0 ? next + g->need[k] : 0;
    }
    // Sent after the loop, so the client gets the amount missing for the level reached, ahead of
    // one push (18,46) per level gained.
    out.To(from, 18, 43, wire::Writer().u8(0).u8(facility).i32(g->need[k]).i32(self->point).bytes());
    for (std::uint16_t lv : raised)
        for (const Seat& seat : g->members) out.To(seat.id, 18, 46, wire::Writer().u16(facility).u16(lv).bytes());
}

void OnDisband(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 0)) return out.To(from, 18, 50, Refusal(f, kRefused));
    Guild* g = s.GuildOf(from);
    // SeatOf cannot be null here, since GuildOf found the guild by that very seat.
    if (!g || g->SeatOf(from)->rank != kMaster) return out.To(from, 18, 50, Refusal(f, kRefused));
    const std::int32_t id = g->id;
    out.To(from, 18, 50, wire::Writer().u8(0).i32(id).bytes());
    // The members are told before the guild is erased, as their seats vanish with it.
    for (const Seat& seat : g->members) out.GuildIdTo(seat.id, 0);
    std::erase_if(s.guilds, [id](const Guild& each) { return each.id == id; });
}

void OnSwitch(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f) {
    if (!peers::roadwire::Sized(s, f, 1)) return out.To(from, 18, 51, Refusal(f, kRefused));
    Guild* g = s.GuildOf(from);
    // Sized has already made sure that the one byte exists. Only 0 (closed) and 1 (open) are
    // accepted.
    if (f.payload[0] > 1 || !g || !IsOfficer(g->SeatOf(from))) return out.To(from, 18, 51, Refusal(f, kRefused));
    // Closing stops new applications only; those already made stay and can still be accepted.
    g->isOpenApply = f.payload[0];
    out.To(from, 18, 51, wire::Writer().u8(0).bytes());
}

void OnTeam(State& s, Out& out, std::uint32_t from, const wire::ClientFrame& f, const GuildRoad::OtherTeam& other) {
    if (!peers::roadwire::Sized(s, f, 4)) return out.To(from, 15, 26, Refusal(f, kRefused));
    wire::Reader r(f.payload);
    // Only members and applicants of the asker's own guild are answered from this road. Any other
    // id goes to `other`, or is refused when there is none.
    const std::uint32_t id = peers::roadwire::U32(r);
    const Guild* g = s.GuildOf(from);
    const bool inReach =
        g && (g->SeatOf(id) || std::find(g->applicants.begin(), g->applicants.end(), id) != g->applicants.end());
    const Person* p = inReach ? s.Find(id) : nullptr;
    if (!p) return out.To(from, 15, 26, other ? other(id) : Refusal(f, kRefused));
    // The leader in slot 0 and five members round the six sample cards; the friend's slot, the last, empty.
    out.To(from, 15, 26, peers::roadwire::PlayerTeam(id, 6, 5, p->leaderId, p->leaderLv));
}

// Applies one frame for `from`, which need not be the connected player. The caller must hold the
// mutex if the State is shared.
Replies Dispatch(State& s, std::uint32_t from, const wire::ClientFrame& f, const GuildRoad::OtherGuild& otherGuild,
                 const GuildRoad::OtherTeam& otherTeam) {
    if (!s.Find(from)) {
        peers::roadwire::Fault(s, f, "comes from player " + std::to_string(from) + ", who is not known");
        return {};
    }
    Out out{s, {}};
    // A refusal set for a kind replaces its handler, so the guild state stays as it was and the
    // client sees just the chosen result byte.
    if (const auto refusal = s.refusals.find(Kind(f)); refusal != s.refusals.end()) {
        // The lists and the requests the protocol leaves unanswered have no result byte: a refusal is silence.
        static constexpr std::uint16_t kSilent[] = {18 << 8 | 30, 18 << 8 | 0,  18 << 8 | 36,
                                                    18 << 8 | 45, 18 << 8 | 38, 18 << 8 | 39};
        if (std::find(std::begin(kSilent), std::end(kSilent), Kind(f)) == std::end(kSilent))
            out.To(from, f.main, f.sub, Refusal(f, refusal->second));
        return std::move(out.replies);
    }
    // A kind added here also needs an entry in kKinds, or Install will not register it with the
    // peer.
    switch (Kind(f)) {
        case 18 << 8 | 30: OnRecommended(s, out, from, f); break;
        case 18 << 8 | 0: OnApplied(s, out, from, f); break;
        case 18 << 8 | 31: OnOneGuild(s, out, from, f, otherGuild); break;
        case 18 << 8 | 33: OnApply(s, out, from, f); break;
        case 18 << 8 | 1: OnWithdraw(s, out, from, f); break;
        case 18 << 8 | 34: OnCreate(s, out, from, f); break;
        case 18 << 8 | 35: OnMessage(s, out, from, f); break;
        case 18 << 8 | 36: OnApplicants(s, out, from, f); break;
        case 18 << 8 | 37: OnAccept(s, out, from, f); break;
        case 18 << 8 | 38: OnRefuse(s, from, f); break;
        case 18 << 8 | 39: OnLeave(s, out, from, f); break;
        case 18 << 8 | 40: OnExpel(s, out, from, f); break;
        case 18 << 8 | 41: OnJob(s, out, from, f); break;
        case 18 << 8 | 43: OnContribute(s, out, from, f); break;
        case 18 << 8 | 45: OnMembers(s, out, from, f); break;
        case 18 << 8 | 50: OnDisband(s, out, from, f); break;
        case 18 << 8 | 51: OnSwitch(s, out, from, f); break;
        case 15 << 8 | 26: OnTeam(s, out, from, f, otherTeam); break;
        default: peers::roadwire::Fault(s, f, "is not a guild request"); break;
    }
    // Moved explicitly because a member of a local object would otherwise be copied on return.
    return std::move(out.replies);
}

constexpr std::pair<std::uint8_t, std::uint8_t> kKinds[] = {{18, 30}, {18, 0},  {18, 31}, {18, 33}, {18, 1},  {18, 34},
                                                            {18, 35}, {18, 36}, {18, 37}, {18, 38}, {18, 39}, {18, 40},
                                                            {18, 41}, {18, 43}, {18, 45}, {18, 50}, {18, 51}, {15, 26}};

// The coins a founding (18,34) or contribution (18,43) asks for: null when the request is cut short.
std::optional<std::uint32_t> Price(const wire::ClientFrame& f, std::uint32_t createCost) {
    if (Kind(f) == (18 << 8 | 34)) return createCost;
    // A contribution is one facility byte and four bytes of coins. Only the sum matters here; the
    // facility is checked by OnContribute.
    if (f.payload.size() != 5) return std::nullopt;
    wire::Reader r(f.payload);
    r.u8();
    const std::int32_t coins = r.i32();
    // Zero and negative sums have no price. Cast to unsigned, -1 would become 4294967295 and look
    // like a purse too small instead of a bad request.
    return coins < 1 ? std::nullopt : std::optional<std::uint32_t>(static_cast<std::uint32_t>(coins));
}

}  // namespace GuildRoad_cpp

namespace peers {

// The pointer leads into `members` and holds only until a seat is added or removed.
guilds::Seat* guilds::Guild::SeatOf(std::uint32_t player) {
    for (Seat& seat : members)
        if (seat.id == player) return &seat;
    return nullptr;
}

const guilds::Seat* guilds::Guild::SeatOf(std::uint32_t player) const {
    // Shares the search with the non-const form, which changes nothing itself; the result is const
    // again on return.
    return const_cast<Guild*>(this)->SeatOf(player);
}

guilds::Person* guilds::State::Find(std::uint32_t id) {
    // 0 stands for no player, so it does not match even a person whose id was left at 0.
    if (id == 0) return nullptr;
    for (Person& p : people)
        if (p.id == id) return &p;
    return nullptr;
}

const guilds::Person* guilds::State::Find(std::uint32_t id) const { return const_cast<State*>(this)->Find(id); }

guilds::Guild* guilds::State::FindGuild(std::int32_t id) {
    if (id == 0) return nullptr;
    for (Guild& g : guilds)
        if (g.id == id) return &g;
    return nullptr;
}

const guilds::Guild* guilds::State::FindGuild(std::int32_t id) const { return const_cast<State*>(this)->FindGuild(id); }

// Returns the first guild with a seat for the player. Founding, applying and accepting all test
// this first, which keeps a player to one guild. The pointer holds until the guild list changes.
guilds::Guild* guilds::State::GuildOf(std::uint32_t player) {
    if (player == 0) return nullptr;
    for (Guild& g : guilds)
        if (g.SeatOf(player)) return &g;
    return nullptr;
}

const guilds::Guild* guilds::State::GuildOf(std::uint32_t player) const {
    return const_cast<State*>(this)->GuildOf(player);
}

GuildRoad::State GuildRoad::Sample(std::uint32_t now) {
    State s;
    static constexpr const char16_t* kPeople[] = {u"Hazel",    u"Iris",   u"Juniper", u"Kestrel", u"Linden",
                                                  u"Marigold", u"Nettle", u"Oriel",   u"Primrose"};
    // Seconds since each person was last online, from now to 40 days ago, in the order of the
    // names.
    static constexpr std::uint32_t kAgo[] = {0, 600, 2 * 3600, 3 * 86400, 40 * 86400, 20, 5 * 3600, 86400, 50};
    for (std::uint32_t i = 0; i < std::size(kPeople); ++i) {
        Person p;
        // The person at index 3, for example, is id 200011 at level 30, with leader card 4 at
        // level 24 and 900 + 210 = 1110 HP.
        p.id = 200008 + i;
        p.name = kPeople[i];
        p.lv = 12 + 6 * i;
        // Clamped so that a small `now` gives 0 instead of wrapping round to a huge unsigned time.
        p.lastOnline = now - std::min(now, kAgo[i]);
        p.leaderId = static_cast<std::uint16_t>(1 + i % 6);
        p.leaderLv = static_cast<std::uint16_t>(15 + 3 * i);
        p.leaderHp = 900 + 70 * i;
        p.leaderAtk = static_cast<std::uint16_t>(320 + 25 * i);
        p.leaderDef = static_cast<std::uint16_t>(210 + 15 * i);
        p.message = i % 2 == 0 ? u"For the lanterns!" : u"";
        s.people.push_back(std::move(p));
    }
    static constexpr const char16_t* kGuilds[] = {u"Lanterns", u"Owlery", u"Tidewatch", u"Closed Gate",
                                                  u"[FF0000]Ember[-]"};
    for (std::int32_t i = 0; i < 5; ++i) {
        Guild g;
        g.id = 8001 + i;
        g.name = kGuilds[i];
        g.pic = static_cast<std::uint16_t>(1 + i);
        g.isOpenApply = i == 3 ? 0 : 1;
        // Spreads the facility levels: index 4 gets 1 + 4 % 3 = 2 and 1 + 4 % 2 = 1 for the first
        // and third.
        g.lv = {static_cast<std::uint16_t>(1 + i % 3), 1, static_cast<std::uint16_t>(1 + i % 2), 1};
        g.message = u"Welcome, traveller.";
        s.guilds.push_back(std::move(g));
    }
    Guild& lanterns = s.guilds.front();
    lanterns.lv = {1, 2, 3, 1};
    lanterns.message = u"Contribute daily.\nDefence at nine.";
    // Ids must match the people made above for the member list to show them: one master, two
    // sub-masters and three plain members. The last three people become the applicants.
    lanterns.members = {{200008, 1, 52000}, {200009, 2, 31000}, {200010, 2, 8000},
                        {200011, 0, 4000},  {200012, 0, 0},     {200013, 0, 1500}};
    lanterns.applicants = {200014, 200015, 200016};
    // The friend road's first sample player, a stranger to a new account and in no guild: the one a run's
    // `applicantOnFounding` names.
    Person joiner;
    joiner.id = 200001;
    joiner.name = u"Aster";
    joiner.lv = 24;
    joiner.lastOnline = now - std::min(now, 90u);
    joiner.leaderId = 3;
    joiner.leaderLv = 22;
    joiner.leaderHp = 1150;
    joiner.leaderAtk = 410;
    joiner.leaderDef = 260;
    joiner.message = u"Glad to help!";
    s.people.push_back(std::move(joiner));
    // The other guilds count their members only: seats of players this road does not show.
    for (std::size_t i = 1; i < s.guilds.size(); ++i)
        for (std::uint32_t m = 0; m < 3 + 4 * i; ++m)
            s.guilds[i].members.push_back(
                {static_cast<std::uint32_t>(300000 + 100 * i + m), m == 0 ? std::uint8_t{1} : std::uint8_t{0}, 0});
    // Done last because the first guild's levels were replaced after the loop that made it. The
    // needs depend on the final levels.
    for (Guild& g : s.guilds)
        for (std::size_t k = 0; k < g.lv.size(); ++k) g.need[k] = GuildRoad_cpp::NeedAt(s, g.lv[k]);
    return s;
}

void GuildRoad::PutListEntry(wire::Writer& w, const Guild& g) {
    w.i32(g.id);
    GuildRoad_cpp::PutGuild(w, g);
}

void GuildRoad::PutPerson(wire::Writer& w, const Person& p) { PutPlayerCard(w, p); }

GuildRoad::Replies GuildRoad::AfterLogin(State& s, std::uint32_t playerId, const std::u16string& name) {
    Person* self = s.Find(playerId);
    // A new account is added with its id, and the name is refreshed at each login. The pointer is
    // taken again after push_back, which may move the people.
    if (!self) {
        Person added;
        added.id = playerId;
        s.people.push_back(std::move(added));
        self = &s.people.back();
    }
    self->name = name;
    // From here on replies to this player get through and installed handlers act in this player's
    // name.
    s.current = playerId;
    const Guild* g = s.GuildOf(playerId);
    if (!g) return {};
    // The login's player data is made before this road is asked, so the seat it holds follows as the push the
    // server sends when it changes: a founder logging back in is in the guild founded.
    Replies out{
        {3, 0, wire::Writer().u16(GuildRoad_cpp::kGuildIdProperty).u32(static_cast<std::uint32_t>(g->id)).bytes()}};
    // An officer who logs in while applications are open gets the notice again, since the one sent
    // when they arrived may have been missed.
    if (GuildRoad_cpp::IsOfficer(g->SeatOf(playerId)) && !g->applicants.empty())
        out.push_back({18, 48, wire::Writer().u8(1).bytes()});
    return out;
}

GuildRoad::Replies GuildRoad::AfterLogin(std::uint32_t playerId, const std::u16string& name) {
    std::lock_guard lock(shared_->mutex);
    return AfterLogin(shared_->state, playerId, name);
}

std::uint32_t GuildRoad::GuildIdOf(std::uint32_t playerId) const {
    std::lock_guard lock(shared_->mutex);
    const Guild* g = shared_->state.GuildOf(playerId);
    return g ? static_cast<std::uint32_t>(g->id) : 0;
}

GuildRoad::Replies GuildRoad::Request(State& s, std::uint32_t from, const wire::ClientFrame& f) {
    // With both callbacks empty, a guild or team this road does not hold is refused.
    return GuildRoad_cpp::Dispatch(s, from, f, {}, {});
}

// Lets a test act as any known player. The connected client then receives what concerns it, such
// as the notice when someone applies to its guild. Before Install the state still changes but
// nothing is sent.
void GuildRoad::Request(std::uint32_t from, const wire::ClientFrame& f) {
    Replies out;
    {
        // The lock covers the state change alone; the replies are a copy and are sent after it is
        // released.
        std::lock_guard lock(shared_->mutex);
        out = Request(shared_->state, from, f);
    }
    if (game_)
        for (const ServerPeer::Reply& r : out) game_->send(r.main, r.sub, r.payload);
}

void GuildRoad::Install(ServerPeer& game, OtherGuild otherGuild, OtherTeam otherTeam) {
    game_ = &game;
    // The handlers hold the shared state themselves, so it lives as long as they do, even if this
    // road is gone. The peer is kept as a plain pointer and must outlive calls to Request.
    const std::shared_ptr<Shared> shared = shared_;
    for (auto [main, sub] : GuildRoad_cpp::kKinds) {
        game.on(main, sub, [shared, otherGuild, otherTeam](const wire::ClientFrame& f) {
            std::lock_guard lock(shared->mutex);
            // `current` is read for each frame, so a later login changes whom the handlers act
            // for. The callbacks run with the mutex held.
            return GuildRoad_cpp::Dispatch(shared->state, shared->state.current, f, otherGuild, otherTeam);
        });
    }
}

// Puts a price on founding (18,34) and contributing (18,43). The bag road holds the coins and this
// road the guilds, and coins are taken only once the guild side has agreed.
void GuildRoad::InstallPurse(BagRoad& bags, std::uint32_t createCost) {
    const std::shared_ptr<Shared> shared = shared_;
    for (const std::uint8_t sub : {std::uint8_t{34}, std::uint8_t{43}}) {
        bags.Handle(18, sub, [shared, createCost](BagRoad& road, BagRoad::Bags& held, const wire::ClientFrame& f) {
            std::lock_guard lock(shared->mutex);
            State& s = shared->state;
            const std::optional<std::uint32_t> price = GuildRoad_cpp::Price(f, createCost);
            // A malformed request goes on to the guild codec, which records the fault and refuses it.
            if (price && held.coins < *price) {
                road.Note(f, false, std::to_string(*price) + " coins asked, " + std::to_string(held.coins) + " held");
                // Answered without reaching Dispatch, so neither the guild nor the points change
                // when the purse is too small.
                return Replies{{f.main, f.sub, GuildRoad_cpp::Refusal(f, GuildRoad_cpp::kRefused)}};
            }
            Replies out = GuildRoad_cpp::Dispatch(s, s.current, f, {}, {});
            // The replies can also hold pushes such as the guild id or a raised level, so the
            // answer is looked up by its kind.
            const auto answer = std::find_if(out.begin(), out.end(), [&f](const ServerPeer::Reply& r) {
                return r.main == f.main && r.sub == f.sub;
            });
            // Result byte 0 is the sole sign of success. A taken name or a full facility therefore
            // costs nothing, and neither does a request that got no answer.
            const bool paid = price && answer != out.end() && !answer->payload.empty() && answer->payload[0] == 0;
            road.Note(f, paid, paid ? std::to_string(*price) + " coins paid" : "not paid");
            if (!paid || *price == 0) return out;
            // Cannot go below zero, as the price was compared with the same purse above. With 800
            // held and 500 asked, 300 remain.
            held.coins -= *price;
            // The new coin total goes in front, so the client has it before it reads the answer.
            out.insert(out.begin(), {3, 0, wire::Writer().u16(5).u32(held.coins).bytes()});
            return out;
        });
    }
}

}  // namespace peers
