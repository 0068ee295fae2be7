/*
 * Answers a player's team formation requests and keeps the accepted choices per account, to be
 * laid over that account's player data when it logs in. A request goes from its handler through a
 * teamwire reader, which gives a value only for a whole payload with its team numbers in range;
 * only such a value is stored and confirmed. The stored choices, the request count and the refusal
 * switch are shared between the peers' handlers and the login road's call to Apply, so they are
 * touched only under one mutex.
 */
#include "support/peers/TeamRoad.h"

#include "support/net/WireCodec.h"

namespace peers {

namespace TeamRoad_cpp {

constexpr std::uint8_t kTeams = 5;
constexpr std::uint8_t kSlots = 10;

// Team numbers start at 1 on the wire, so 0 is refused; OnTeams relies on this when it uses number
// - 1 as an array index.
bool IsTeam(std::uint8_t number) { return number >= 1 && number <= kTeams; }

ServerPeer::Reply Result(std::uint8_t main, std::uint8_t sub, bool ok) {
    return {main, sub, wire::Writer().u8(ok ? 0 : 1).bytes()};
}

// The slots a team block carries: all but the friend's.
bool OnWire(const LoginData::Team& team, std::size_t slot) {
    // The slot counts from 0 and friendSlot from 1: with friendSlot 3, slot 2 is left out and nine
    // entries travel; with friendSlot 0 all ten do. The reader and the writer must share this
    // rule, or their layouts drift apart.
    return team.friendSlot == 0 || slot != static_cast<std::size_t>(team.friendSlot - 1);
}

}  // namespace TeamRoad_cpp

namespace teamwire {

std::optional<std::vector<TeamBlock>> readTeams(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    const std::uint8_t count = r.u8();
    if (r.failed() || count < 1 || count > TeamRoad_cpp::kTeams) return std::nullopt;
    std::vector<TeamBlock> teams;
    for (std::uint8_t t = 0; t < count; ++t) {
        TeamBlock block;
        block.number = r.u8();
        block.team.friendSlot = r.u8();
        block.team.leaderSlot = r.u8();
        // The header is checked before the slots are read, as friendSlot decides how many
        // four-byte entries follow: a block takes 43 bytes without a friend and 39 with one.
        if (r.failed() || !TeamRoad_cpp::IsTeam(block.number) || block.team.friendSlot > TeamRoad_cpp::kSlots ||
            block.team.leaderSlot < 1 || block.team.leaderSlot > TeamRoad_cpp::kSlots)
            return std::nullopt;
        for (std::size_t s = 0; s < TeamRoad_cpp::kSlots; ++s) {
            if (!TeamRoad_cpp::OnWire(block.team, s)) continue;
            LoginData::Member& m = block.team.members[s];
            m.order = r.u8();
            m.index = r.u8();
            m.cardId = r.u16();
        }
        teams.push_back(block);
    }
    // A payload cut short within the last block's slots shows only here. One bad block or one byte
    // too many refuses the whole request, so a part of it is never stored.
    if (r.failed() || r.remaining() != 0) return std::nullopt;
    return teams;
}

std::vector<std::uint8_t> writeTeams(const std::vector<TeamBlock>& teams) {
    wire::Writer w;
    // An empty list comes out as the single byte 0, which is the refusal OnTeams sends.
    w.u8(static_cast<std::uint8_t>(teams.size()));
    for (const TeamBlock& block : teams) {
        w.u8(block.number).u8(block.team.friendSlot).u8(block.team.leaderSlot);
        for (std::size_t s = 0; s < block.team.members.size(); ++s) {
            if (!TeamRoad_cpp::OnWire(block.team, s)) continue;
            const LoginData::Member& m = block.team.members[s];
            w.u8(m.order).u8(m.index).u16(m.cardId);
        }
    }
    return w.bytes();
}

std::optional<ClassTeams> readClassTeams(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    ClassTeams c;
    c.atkTeam = r.u8();
    c.defTeam = r.u8();
    for (std::uint8_t& ai : c.defAi) ai = r.u8();
    c.defRush = r.u8();
    // The payload is exactly nine bytes. The six AI bytes are taken with any value; only the team
    // numbers and the rush flag have a range to keep.
    if (r.failed() || r.remaining() != 0 || !TeamRoad_cpp::IsTeam(c.atkTeam) || !TeamRoad_cpp::IsTeam(c.defTeam) ||
        c.defRush > 1)
        return std::nullopt;
    return c;
}

std::optional<std::uint8_t> readTeamNumber(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    const std::uint8_t number = r.u8();
    if (r.failed() || r.remaining() != 0 || !TeamRoad_cpp::IsTeam(number)) return std::nullopt;
    return number;
}

}  // namespace teamwire

void TeamRoad::Install(ServerPeer& game, ServerPeer& second, LoginRoad& login) {
    // The account is asked for before this road's lock is taken: the login road calls Apply under its own.
    game.on(5, 1, [this, &login](const wire::ClientFrame& f) { return OnTeams(login.AccountOf(f), f); });
    game.on(5, 15, [this, &login](const wire::ClientFrame& f) { return OnMainTeam(login.AccountOf(f), f); });
    game.on(8, 7, [this, &login](const wire::ClientFrame& f) { return OnClassTeams(login.AccountOf(f), f); });
    game.on(16, 27, [this, &login](const wire::ClientFrame& f) { return OnRefugeTeam(login.AccountOf(f), f); });
    // The second server keeps the same player's choice as the game server.
    second.on(120, 28, [this, &login](const wire::ClientFrame& f) { return OnTeamUse(login.AccountOnSecond(f), f); });
    login.SetPlayerEdit([this](const std::u16string& account, LoginData& data) { Apply(account, data); });
}

std::vector<ServerPeer::Reply> TeamRoad::OnTeams(const std::u16string& account, const wire::ClientFrame& frame) {
    const auto teams = teamwire::readTeams(frame.payload);
    std::lock_guard lock(mutex_);
    ++teamRequests_;
    // No teams tells the client that nothing was stored, and ends its wait.
    if (!teams || account.empty() || refuseTeams_) return {{5, 1, teamwire::writeTeams({})}};
    Stored& stored = stored_[account];
    // Teams the request does not name keep what was stored before. A number named twice ends with
    // its later block, though the reply repeats both.
    for (const teamwire::TeamBlock& block : *teams) stored.teams[block.number - 1u] = block.team;
    return {{5, 1, teamwire::writeTeams(*teams)}};
}

// One body serves the three one-byte requests: the caller picks the member to set, and the answer
// takes its numbers from the frame, so a (5,15) is answered as (5,15).
std::vector<ServerPeer::Reply> TeamRoad::OnNumber(const std::u16string& account, const wire::ClientFrame& frame,
                                                  std::optional<std::uint8_t> Stored::*field) {
    const auto number = teamwire::readTeamNumber(frame.payload);
    std::lock_guard lock(mutex_);
    const bool ok = number && !account.empty();
    // The map is indexed only for an accepted request, as indexing would create an entry for the
    // account.
    if (ok) stored_[account].*field = *number;
    return {TeamRoad_cpp::Result(frame.main, frame.sub, ok)};
}

std::vector<ServerPeer::Reply> TeamRoad::OnMainTeam(const std::u16string& account, const wire::ClientFrame& frame) {
    return OnNumber(account, frame, &Stored::mainTeam);
}

std::vector<ServerPeer::Reply> TeamRoad::OnRefugeTeam(const std::u16string& account, const wire::ClientFrame& frame) {
    return OnNumber(account, frame, &Stored::refugeTeam);
}

std::vector<ServerPeer::Reply> TeamRoad::OnTeamUse(const std::u16string& account, const wire::ClientFrame& frame) {
    return OnNumber(account, frame, &Stored::teamUse);
}

std::vector<ServerPeer::Reply> TeamRoad::OnClassTeams(const std::u16string& account, const wire::ClientFrame& frame) {
    const auto teams = teamwire::readClassTeams(frame.payload);
    std::lock_guard lock(mutex_);
    const bool ok = teams && !account.empty();
    if (ok) stored_[account].classTeams = *teams;
    return {TeamRoad_cpp::Result(8, 7, ok)};
}

// Only choices that were made are written over; an unset one leaves the login data's own value. An
// account that stored just main team 3 gets mainTeam 3 and is otherwise unchanged.
void TeamRoad::Apply(const std::u16string& account, LoginData& data) const {
    std::lock_guard lock(mutex_);
    const auto it = stored_.find(account);
    if (it == stored_.end()) return;
    const Stored& s = it->second;
    for (std::size_t t = 0; t < s.teams.size(); ++t)
        if (s.teams[t]) data.teams[t] = *s.teams[t];
    LoginData::Role& role = data.role;
    if (s.mainTeam) role.mainTeam = *s.mainTeam;
    if (s.classTeams) {
        role.atkTeam = s.classTeams->atkTeam;
        role.defTeam = s.classTeams->defTeam;
        role.defAi = s.classTeams->defAi;
        role.defRush = s.classTeams->defRush;
    }
    if (s.refugeTeam) role.refugeTeams = *s.refugeTeam;
    if (s.teamUse) role.teamUse = *s.teamUse;
}

// The result is a copy, so the caller can read it without the lock while requests go on changing
// the map. An account that stored nothing gives an empty Stored.
TeamRoad::Stored TeamRoad::Of(const std::u16string& account) const {
    std::lock_guard lock(mutex_);
    const auto it = stored_.find(account);
    return it == stored_.end() ? Stored{} : it->second;
}

int TeamRoad::TeamRequests() const {
    std::lock_guard lock(mutex_);
    return teamRequests_;
}

// Only OnTeams looks at this switch; the main, class, refuge and second-server choices are still
// stored while it is set.
void TeamRoad::RefuseTeams(bool refuse) {
    std::lock_guard lock(mutex_);
    refuseTeams_ = refuse;
}

}  // namespace peers
