#pragma once

#include "support/net/LoginScript.h"
#include "support/net/ServerPeer.h"
#include "support/peers/HomeRoad.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// A game server's answers on the login road, for a local run and the tests that go the whole way: the guest's
// name check, the login with its result, the new player's character creation, and the second server's login.
// Accounts live in memory. A new account (any login with a name not seen yet) is created on the spot; a known one
// must bring its password. A player without a character gets the new-player message (2,1); naming the character
// (2,2) generates the player and sends the whole player data. The password of accounts whose password nobody
// types is derived from the name with the key both sides share, the same rule as the client's.
namespace peers {

// Whether a new player starts in the tutorial when nobody says, as the game server makes one; the roads that start
// past it say so.
inline constexpr bool kNewPlayersStartTutorial = true;

class LoginRoad {
public:
    struct Account {
        std::u16string password;
        std::uint32_t playerId = 0;
        std::u16string characterName;  // empty: no character yet
    };

    // Installs the answers on the game peer and the second peer; both must outlive the road's use.
    void Install(ServerPeer& game, ServerPeer& second);

    // Changes the player data a login sends for an account (a road that stores the player's choices puts them
    // back); called under the road's lock, so it must not call the road.
    using PlayerEdit = std::function<void(const std::u16string& account, LoginData& data)>;
    void SetPlayerEdit(PlayerEdit edit);
    // What a road sends after the player data of every login of a player with a character (the friend list of a
    // friend road); called under the road's lock, so it must not call the road.
    using AfterLogin =
        std::function<std::vector<ServerPeer::Reply>(std::uint32_t playerId, const std::u16string& name)>;
    void SetAfterLogin(AfterLogin after);

    // The password derived from a lower-case account name.
    static std::u16string DerivedPassword(std::u16string_view account);
    // The player data of a new player named `name`: level 1, the tutorial already behind it (this server has no
    // tutorial to send), nothing in the bags.
    static LoginData GeneratedPlayer(const std::u16string& name);
    // The feature tutorials' bits of the player data (1-8 and 10-13): a generated player has played them all.
    static constexpr std::uint16_t kFeaturesPlayed = 0x3DFE;
    // A new player as the server makes one for the tutorial: novice step 0, no feature tutorial played, story
    // stage 1 not entered yet, one card (the first of the generated team, leading team 0) and team 0's slot 1
    // empty.
    static void StartTutorial(LoginData& d);
    // The gacha state (14,1) the client asks for after entering the game: the server time the player data told,
    // no gacha hint, and the rookie prices already over (no seconds left of them).
    static ServerPeer::Reply GachaState();

    // New accounts come with their character already named `name`: their first login is a returning player's,
    // past the tutorial, with no character to create. Empty (the default): a new account names its character.
    void SetReturningPlayers(std::u16string name);

    // New players start in the tutorial (StartTutorial) or past it (GeneratedPlayer's step 8); the default is
    // kNewPlayersStartTutorial. Applied before the player edit.
    void SetNewPlayersStartTutorial(bool on);
    bool NewPlayersStartTutorial() const;

    // The home screen's asks that follow every login, checked by the home road.
    HomeRoad& Home() { return home_; }
    const HomeRoad& Home() const { return home_; }

    // The player data a login of `account` with the character `name` sends now (the tutorial start and the player
    // edit applied).
    LoginData PlayerData(const std::u16string& account, const std::u16string& name) const;
    // The player data a login of `account` sends now, for an account that has its character; nothing otherwise.
    std::optional<LoginData> CharacterData(const std::u16string& account) const;

    std::map<std::u16string, Account> Accounts() const;
    int LoginsAccepted() const;
    int CharactersCreated() const;
    // The account of the game connection's last accepted login; empty before one.
    std::u16string CurrentAccount() const;
    // The account logged in on the game connection a request came on, so that the roads answer each of several
    // clients for its own player. A request on a connection nobody logged in on (a road's test handing its frames
    // over directly) is the last login's.
    std::u16string AccountOf(const wire::ClientFrame& frame) const;
    // The same for the second server's connections, whose login names its account: the road's own second login
    // notes it, and a room server answering the second login in its place hands its login frames here.
    void NoteSecondLogin(const wire::ClientFrame& frame);
    std::u16string AccountOnSecond(const wire::ClientFrame& frame) const;

private:
    std::vector<ServerPeer::Reply> OnLogin(const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnCreate(const wire::ClientFrame& frame);
    // Under the lock.
    LoginData PlayerOf(const std::u16string& account, const std::u16string& name) const;
    std::u16string AccountOfLocked(const std::map<int, std::u16string>& accounts, int connection) const;

    mutable std::mutex mutex_;
    std::map<std::u16string, Account> accounts_;
    PlayerEdit edit_;
    AfterLogin after_;
    std::u16string returningName_;
    bool tutorialStart_ = kNewPlayersStartTutorial;
    HomeRoad home_;
    std::u16string current_;  // the account of the game connection's last login
    // By connection number, for the game server's and the second server's connections.
    std::map<int, std::u16string> gameAccounts_;
    std::map<int, std::u16string> secondAccounts_;
    std::uint32_t nextPlayerId_ = 100001;
    int logins_ = 0;
    int created_ = 0;
};

}  // namespace peers
