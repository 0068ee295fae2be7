#include "support/net/LoginRoad.h"
#include "support/peers/HomeRoad.h"
#include "support/tables/GuideSample.h"

#include "app/Secrets.h"
#include "engine/codec/Hash.h"
#include "engine/text/Utf.h"

#include <fmt/format.h>

namespace peers {

namespace {

constexpr std::int32_t kClientVersion = 20205;

ServerPeer::Reply LoginRefused() { return {1, 0, wire::Writer().u8(0).u8(1).bytes()}; }

}  // namespace

std::u16string LoginRoad::DerivedPassword(std::u16string_view account) {
    const auto d = engine::codec::hmacSha1(engine::text::toUtf8(Secrets::Get().ACCOUNT_PASSWORD_KEY),
                                           engine::text::toUtf8(account));
    return engine::text::toUtf16(fmt::format("{:02X}{:02X}{:02X}", d[0], d[1], d[2]));
}

LoginData LoginRoad::GeneratedPlayer(const std::u16string& name) {
    LoginData d;
    LoginData::Role& r = d.role;
    r.name = name;
    r.nowScene = 1;
    r.exp = 0;
    r.lv = 1;
    r.nowAct = 60;
    r.maxAct = 60;
    r.coin = 5000;
    r.freeGem = 100;
    r.payGem = 0;
    r.mainTeam = 0;
    // Team 1 (the wire counts from 1) is the team in use: its leader walks the area map from the first visit.
    r.teamUse = 1;
    r.unreadInvites = 0;
    r.packageCount = 0;
    r.mailCount = 0;
    r.unreadMail = 0;
    r.friendPoint = 0;
    r.tickets = {};
    r.medals = {};
    r.totalPrepaid = 0;
    r.noviceStep = 8;
    // A returning player past the tutorial has met the features since: their first-time tutorials are behind it,
    // as the server keeps them.
    r.hintFlag = static_cast<std::uint16_t>(r.hintFlag | kFeaturesPlayed);
    r.intro.clear();
    r.invite.clear();
    r.guildId = 0;
    // No assistant chosen yet: the home hall shows its home town's own character.
    r.assistant = 0;
    r.vipPoint = 0;
    // VIP rank 1, the VIP table's first row: the rank whose record offers a round series.
    r.vipRank = 1;
    r.loginDay = 1;
    for (std::size_t t = 0; t < d.teams.size(); ++t) d.teams[t].leaderSlot = 1;
    // A starting team: three sample cards in the front column of team 0, the first one leading, and the friend
    // card's place behind the first; story stage 1 is open. The cards are strong enough to win its battle on
    // automatic play.
    constexpr std::uint16_t kStartingLevel = 20;
    d.charBag.capacity = 8;
    // Empty weapon and armour bags with room, as a new player's are: a round series checks them between rounds.
    d.weaponBag.capacity = 20;
    d.armorBag.capacity = 20;
    d.charBag.orders = {{}};
    for (std::uint8_t i = 0; i < 3; ++i) {
        const auto cardId = static_cast<std::uint16_t>(i + 1);
        d.charBag.orders[0].push_back({i, cardId, 9001u + i, kStartingLevel, 0, 0, 0x00, {}, {}});
        d.teams[0].members[i] = {1, i, cardId};
    }
    d.teams[0].friendSlot = 4;
    d.nowStoryStage = 1;
    d.nowStoryStat = 0;
    return d;
}

void LoginRoad::StartTutorial(LoginData& d) {
    d.role.noviceStep = 0;
    // A novice has set no team in use yet.
    d.role.teamUse = 0;
    // No feature tutorial played yet either.
    d.role.hintFlag = 0;
    d.nowStoryStage = 1;
    d.nowStoryStat = 0;
    // Two cards: the first battle's drill hands the launched enemy to the second member for the attack in the air.
    constexpr std::size_t kTutorialCards = 2;
    for (auto& order : d.charBag.orders)
        if (order.size() > kTutorialCards) order.resize(kTutorialCards);
    if (d.charBag.orders.size() > 1) d.charBag.orders.resize(1);
    for (std::size_t m = kTutorialCards; m < d.teams[0].members.size(); ++m) d.teams[0].members[m] = {};
    // The first card is the tutorial's own, whose attacks launch the enemy the drill needs in the air.
    // The second is another of its kind, whose blows in the guided battle count as much as the first one's.
    for (std::size_t c = 0; c < kTutorialCards && !d.charBag.orders.empty() && c < d.charBag.orders[0].size(); ++c) {
        d.charBag.orders[0][c].cardId = support::sample::guide::kTutorialCard;
        d.teams[0].members[c].cardId = support::sample::guide::kTutorialCard;
    }
    // The friend's place stands behind the leader; the novice has no friend to place there yet.
    d.teams[0].friendSlot = 0;
}

void LoginRoad::SetNewPlayersStartTutorial(bool on) {
    std::lock_guard lock(mutex_);
    tutorialStart_ = on;
}

bool LoginRoad::NewPlayersStartTutorial() const {
    std::lock_guard lock(mutex_);
    return tutorialStart_;
}

ServerPeer::Reply LoginRoad::GachaState() {
    const std::uint32_t serverTime = GeneratedPlayer(u"").role.serverTime;
    return {14, 1, wire::Writer().u32(serverTime).u8(0).u16(0).u16(0).u16(0).u32(0).bytes()};
}

void LoginRoad::Install(ServerPeer& game, ServerPeer& second) {
    // The home screen's own asks follow every login.
    home_.Install(game);
    // Any guest name is free: accounts are made at their first login.
    game.on(1, 5, [](const wire::ClientFrame&) {
        return std::vector<ServerPeer::Reply>{{1, 5, wire::Writer().u8(0).bytes()}};
    });
    game.on(1, 1, [this](const wire::ClientFrame& frame) { return OnLogin(frame); });
    game.on(2, 2, [this](const wire::ClientFrame& frame) { return OnCreate(frame); });
    game.on(14, 1, [](const wire::ClientFrame&) { return std::vector<ServerPeer::Reply>{GachaState()}; });
    // The crusade state asked for once the home screen is up: no crusade running.
    game.on(20, 0, [](const wire::ClientFrame&) {
        return std::vector<ServerPeer::Reply>{{20, 0, wire::Writer().u8(0).u16(0).bytes()}};
    });
    second.on(1, 1, [this](const wire::ClientFrame& frame) {
        NoteSecondLogin(frame);
        return std::vector<ServerPeer::Reply>{{1, 0, wire::Writer().u8(1).bytes()}};
    });
    // The chat logs the second login asks for: nobody has said anything yet.
    second.on(110, 4, [](const wire::ClientFrame&) {
        return std::vector<ServerPeer::Reply>{{110, 4, wire::Writer().u8(0).bytes()}};
    });
    // The co-op battles open today, asked for with the crusade state: none.
    second.on(120, 0, [](const wire::ClientFrame&) {
        return std::vector<ServerPeer::Reply>{{120, 0, wire::Writer().u8(0).bytes()}};
    });
}

std::vector<ServerPeer::Reply> LoginRoad::OnLogin(const wire::ClientFrame& frame) {
    wire::Reader r(frame.payload);
    const std::int32_t version = r.i32();
    const std::u16string account = r.text();
    const std::u16string password = r.text();
    r.text();  // the login hash
    r.u8();    // the account kind
    if (r.failed() || version != kClientVersion || account.empty()) return {LoginRefused()};

    std::lock_guard lock(mutex_);
    auto it = accounts_.find(account);
    if (it == accounts_.end()) {
        it = accounts_.emplace(account, Account{password, nextPlayerId_++, returningName_}).first;
    } else if (it->second.password != password) {
        return {LoginRefused()};
    }
    current_ = account;
    gameAccounts_[frame.connection] = account;
    ++logins_;
    const Account& a = it->second;
    std::vector<ServerPeer::Reply> out;
    out.push_back(
        {1, 0, wire::Writer().u8(1).u32(a.playerId).u16(1).u16(1).u16(1).text(account).text(a.password).u8(0).bytes()});
    if (a.characterName.empty()) {
        out.push_back({2, 1, {}});
    } else {
        for (ServerPeer::Reply& section : LoginSections(PlayerOf(account, a.characterName))) out.push_back(section);
        if (after_)
            for (ServerPeer::Reply& reply : after_(a.playerId, a.characterName)) out.push_back(std::move(reply));
    }
    return out;
}

std::vector<ServerPeer::Reply> LoginRoad::OnCreate(const wire::ClientFrame& frame) {
    wire::Reader r(frame.payload);
    const std::u16string name = r.text();
    std::lock_guard lock(mutex_);
    const std::u16string account = AccountOfLocked(gameAccounts_, frame.connection);
    const auto it = accounts_.find(account);
    if (r.failed() || name.empty() || it == accounts_.end()) return {{2, 2, wire::Writer().u8(0).bytes()}};
    it->second.characterName = name;
    ++created_;
    std::vector<ServerPeer::Reply> out{{2, 2, wire::Writer().u8(1).bytes()}};
    for (ServerPeer::Reply& section : LoginSections(PlayerOf(account, name))) out.push_back(section);
    if (after_)
        for (ServerPeer::Reply& reply : after_(it->second.playerId, name)) out.push_back(std::move(reply));
    return out;
}

void LoginRoad::SetReturningPlayers(std::u16string name) {
    std::lock_guard lock(mutex_);
    returningName_ = std::move(name);
}

void LoginRoad::SetPlayerEdit(PlayerEdit edit) {
    std::lock_guard lock(mutex_);
    edit_ = std::move(edit);
}

void LoginRoad::SetAfterLogin(AfterLogin after) {
    std::lock_guard lock(mutex_);
    after_ = std::move(after);
}

LoginData LoginRoad::PlayerOf(const std::u16string& account, const std::u16string& name) const {
    LoginData data = GeneratedPlayer(name);
    if (tutorialStart_) StartTutorial(data);
    if (edit_) edit_(account, data);
    return data;
}

LoginData LoginRoad::PlayerData(const std::u16string& account, const std::u16string& name) const {
    std::lock_guard lock(mutex_);
    return PlayerOf(account, name);
}

std::optional<LoginData> LoginRoad::CharacterData(const std::u16string& account) const {
    std::lock_guard lock(mutex_);
    const auto it = accounts_.find(account);
    if (it == accounts_.end() || it->second.characterName.empty()) return std::nullopt;
    return PlayerOf(account, it->second.characterName);
}

std::map<std::u16string, LoginRoad::Account> LoginRoad::Accounts() const {
    std::lock_guard lock(mutex_);
    return accounts_;
}

int LoginRoad::LoginsAccepted() const {
    std::lock_guard lock(mutex_);
    return logins_;
}

std::u16string LoginRoad::CurrentAccount() const {
    std::lock_guard lock(mutex_);
    return current_;
}

std::u16string LoginRoad::AccountOfLocked(const std::map<int, std::u16string>& accounts, int connection) const {
    const auto it = accounts.find(connection);
    return it != accounts.end() ? it->second : current_;
}

std::u16string LoginRoad::AccountOf(const wire::ClientFrame& frame) const {
    std::lock_guard lock(mutex_);
    return AccountOfLocked(gameAccounts_, frame.connection);
}

void LoginRoad::NoteSecondLogin(const wire::ClientFrame& frame) {
    wire::Reader r(frame.payload);
    const std::u16string account = r.text();
    if (r.failed() || account.empty()) return;
    std::lock_guard lock(mutex_);
    secondAccounts_[frame.connection] = account;
}

std::u16string LoginRoad::AccountOnSecond(const wire::ClientFrame& frame) const {
    std::lock_guard lock(mutex_);
    return AccountOfLocked(secondAccounts_, frame.connection);
}

int LoginRoad::CharactersCreated() const {
    std::lock_guard lock(mutex_);
    return created_;
}

}  // namespace peers
