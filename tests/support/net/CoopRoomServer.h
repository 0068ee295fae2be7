#pragma once

#include "support/net/ServerPeer.h"
#include "support/peers/BattleWire.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace peers {

class LoginRoad;

// A second server that keeps co-op rooms for several players, one loopback port per player (a ServerPeer each),
// so that what one player does reaches the others as the real server's pushes: the co-op battles on offer,
// room lists and searches, opening, entering, joining and leaving, ready flags, settings, team information,
// kicks and invitations, with the login, the heart-beat and empty chat logs around them. Players are known by
// their seat, and by the id they log in with.
class CoopRoomServer {
public:
    struct Player {
        std::u16string name;
        std::uint8_t level = 1;
        std::uint16_t cardId = 0;
    };

    // An enemy's action chosen by the player who rolls the enemies (120,19): the enemy's stand from 1, its
    // action count in the round and the rule index. The server hands it to the room's others as (120,20).
    struct EnemyActMode {
        std::uint8_t stand = 0;
        std::uint8_t actTime = 0;
        std::uint16_t actMode = 0;
        bool operator==(const EnemyActMode&) const = default;
    };
    // Nothing for a payload that is not exactly the message.
    static std::optional<EnemyActMode> ReadEnemyActMode(std::span<const std::uint8_t> payload);
    static std::vector<std::uint8_t> WriteEnemyActMode(const EnemyActMode& act);

    // A buff as the battle messages carry it (12 bytes).
    struct Buff {
        std::uint16_t id = 0, value1 = 0, value2 = 0;
        std::int16_t turns = 0;
        std::int32_t source = 0;
        bool operator==(const Buff&) const = default;
    };
    // One enemy in an attack result: its number from 1 (model index − 5), the net HP change rebuilt from sign and
    // size, and the buffs (none in the check answers).
    struct Hit {
        std::uint8_t enemy = 0;
        std::int32_t hpChange = 0;
        std::vector<Buff> buffs;
        bool operator==(const Hit&) const = default;
    };
    // A client's view of the enemies at a round's end (120,17), and the state the server sends back (120,18):
    // per enemy its slot from 1, HP now and maximum, and its buffs.
    struct TurnEnd {
        struct Enemy {
            std::uint8_t slot = 0;
            std::int32_t hpNow = 0, hpMax = 0;
            std::vector<Buff> buffs;
            bool operator==(const Enemy&) const = default;
        };
        std::uint8_t side = 0;
        std::uint8_t wave = 0;
        std::uint16_t totalTurn = 0;
        std::vector<Enemy> enemies;
        bool operator==(const TurnEnd&) const = default;
        // The slot a scripted player hits: the first enemy still standing, slot 1 when none is known.
        std::uint8_t FirstStanding() const {
            for (const Enemy& e : enemies)
                if (e.hpNow > 0) return e.slot;
            return 1;
        }
    };
    // (120,15): count, then per hit enemy number, sign (1 heal), size and a counted buff list; nothing unless the
    // payload is exactly that.
    static std::optional<std::vector<Hit>> ReadAttackBuff(std::span<const std::uint8_t> payload);
    // (120,15) as a client writes it.
    static std::vector<std::uint8_t> WriteAttackBuff(const std::vector<Hit>& hits);
    // (120,16): the player's id, then the hits as (120,15) has them.
    static std::vector<std::uint8_t> WriteRelayedAttackBuff(std::uint32_t playerId, const std::vector<Hit>& hits);
    // (120,17): kind 0, side, wave, total turn, then the enemies with their buffs.
    static std::optional<TurnEnd> ReadTurnEnd(std::span<const std::uint8_t> payload);
    // (120,18): side, wave, total turn, the enemies (slot, a byte 0 the client skips, HP now, HP max), then every
    // enemy's buffs in one list of slot and buff.
    static std::vector<std::uint8_t> WriteTurnEndState(const TurnEnd& state);
    // (120,18) read back as a client takes it: the head and the enemies; the buff list after them is left unread.
    static std::optional<TurnEnd> ReadTurnEndState(std::span<const std::uint8_t> payload);

    explicit CoopRoomServer(std::vector<Player> seats);
    // Stop first: the rooms and the lock that the seats' threads use go after them.
    ~CoopRoomServer();
    CoopRoomServer(const CoopRoomServer&) = delete;
    CoopRoomServer& operator=(const CoopRoomServer&) = delete;

    // ---- in-process delivery ----
    // What the server sends a seat, when a test carries the seats' frames itself instead of the loopback ports: a
    // driver that pumps a client over the engine's fake network and a scripted player in one thread, so that the
    // order of everything sent is the order of the calls.
    using Outbox = std::function<void(std::size_t seat, const ServerPeer::Reply& frame)>;
    // From now on every push and every server move goes to the outbox; the ports stay open but silent. The outbox
    // runs under the server's lock: it keeps the frame and must not call the server.
    void SetOutbox(Outbox outbox);
    // One request of a seat, answered as its port would answer it: the replies for the seat (pushes to the others
    // go where they always go).
    std::vector<ServerPeer::Reply> Request(std::size_t seat, const wire::ClientFrame& frame);
    // One seat's pushes to an outbox while the other seats keep their ports: a partner played in the process of
    // the servers beside a client on its port. Same rule: it keeps the frame and must not call the server.
    void SetSeatOutbox(std::size_t seat, Outbox outbox);
    // Every request any seat makes, seen before it is answered (under the server's lock, same rule).
    using Watch = std::function<void(std::size_t seat, const wire::ClientFrame& frame)>;
    void SetRequestWatch(Watch watch);
    // The login and the room and battle requests (1,1), (120,x) answered again by this server on the seat's port,
    // over what other roads installed there since; their chat and heart-beat answers stay.
    void TakeRooms(std::size_t seat);
    // The room the seat is in, 0 for none.
    std::uint32_t RoomIdOf(std::size_t seat) const;
    // From now on a seat logged in as an account of the login road is that account's player wherever a record
    // names it (rooms, members, invitations, chat lines, the battle's start): the character's name, level and the
    // leader of its team in use, read from the player data the road's login gives the account at that moment, so
    // that a team chosen since is the one shown. A seat whose account the road does not know (a scripted partner)
    // keeps the player it was given. The road must outlive the server's use.
    void TakePlayersFrom(const LoginRoad& login);
    // Several clients on the port of seat `port`, as a local run's one second server has them: a connection
    // logging in there takes the seat of the player it logs in as when one holds it (a reconnection), else the
    // port's own seat when nobody holds it, else the first seat nobody holds; the server's messages to that seat
    // then go on that connection. A login with every seat held is refused (1,0) 0. Requests on a connection that
    // has not logged in are the port's seat's.
    void ShareSeats(std::size_t port);

    // The game server's answer to a co-op battle's reward request (120,14), serial in: result (1 won) and two
    // experience values, no member cards, and one reward (kind 1, 100) for a won battle, for a battle this server
    // ended under that serial, once; any other serial gets result 0 with nothing. Installed on the game peer. A
    // won battle first raises the player's experience (3,0), as the game server does before its answer, counted
    // from a new player's 0 (the sample levels hold far more than a few gains).
    std::vector<ServerPeer::Reply> OnGameReward(const wire::ClientFrame& frame);
    // The same for the game connection of one player among several: each member of the battle is rewarded once,
    // with its own experience; a player who was not in it gets result 0.
    std::vector<ServerPeer::Reply> OnGameReward(const wire::ClientFrame& frame, std::uint32_t playerId);
    // That answer for a battle won or lost, or for none this server ended (nothing); a won battle's gain is added
    // to the player's experience first.
    static std::vector<ServerPeer::Reply> GameReward(std::optional<bool> won, std::uint32_t& playerExp);
    static constexpr std::uint16_t kRewardCharExp = 30;
    static constexpr std::uint16_t kRewardPlayerExp = 20;

    // Every seat's port stops serving (ServerPeer::stop), so that no request is answered from here on: before what
    // the responders installed on the seats' peers use goes.
    void Stop();

    std::uint16_t Port(std::size_t seat) const { return peers_[seat]->port(); }
    ServerPeer& Peer(std::size_t seat) { return *peers_[seat]; }
    // 0 until the seat has logged in.
    std::uint32_t PlayerId(std::size_t seat) const;
    void SetBattles(std::vector<std::uint16_t> connectIds);

    // The server's own moves: a new host for the room, and the room closed with everybody in it removed.
    void SetHost(std::uint32_t roomId, std::uint32_t playerId);
    void CloseRoom(std::uint32_t roomId);

    // The damages the room's end (120,14) reports, in member order (a member past the list: 0).
    void SetDamages(std::vector<std::int32_t> damages);
    // The time the chat messages (110,0) carry.
    void SetChatTime(std::uint32_t unixTime);

    // ---- chat (main 110) ----
    // - (110,1) kind (1 lobby, 2 private, 3 guild, 4 room), a receiver id on private, message kind (1 text, 2
    //   sticker), then the text or the sticker number: answered 0 and relayed as (110,0) to the others of the
    //   sender's lobby channel, to the private receiver, or to the others of the sender's room; a private receiver
    //   not logged in is answered 1. Nobody has a guild here: a guild line is answered 0 and reaches nobody. A cut
    //   or unknown message is answered 2 (neither sent nor refused) and relayed nowhere.
    // - (110,3) a lobby channel 0 to 100: answered 0 and kept for the seat (1 at login); another is answered 1.
    std::uint16_t Channel(std::size_t seat) const;

    // The room's members by player id, host first is not promised; empty when there is no such room.
    std::vector<std::uint32_t> Members(std::uint32_t roomId) const;

    // ---- the co-op battle ----
    // The battle a room's start opens, written by the peers' battle codec. The server's rules, which the
    // protocol leaves open:
    // - (120,12) from the room's host starts the battle: (120,12) result 0 and the start to the host, (120,13)
    //   with the same start to the others; the host rolls the enemies. From anyone else: result 1.
    // - (120,25) is answered 0; once every member has loaded, (120,26) goes to all.
    // - (120,15) is answered 0 (1 when it does not read as a result) and relayed to the others as (120,16).
    // - (120,27): code 0 with every held result (hits without buffs) once each connected member's is held,
    //   otherwise code 2 naming those missing.
    // - (120,17) is answered 0 and kept per round (side, wave, total turn); once each connected member's is in,
    //   the roller's view (the first reporter's when the roller sent none) goes to all as (120,18), and a
    //   players' round's results are forgotten. A second turn end of one member in one round replaces its first.
    // - (120,24) for the last state's wave and turn: code 0 with it; otherwise code 2 naming those missing.
    // - (120,21) is answered 0 and told to the others as (120,22); a wiped-out roller hands the role to the
    //   first member still standing and connected (0 when none).
    // - (120,33) and (120,35) go to the others with the sender's id; (120,19) as (120,20).
    // - (120,14) from the roller ends the battle: (120,14) with the result and a zero damage per member to all,
    //   and every member's ready flag is cleared;
    //   from anyone else it is answered to the sender alone, with its own result and no damages.
    // - (120,37): code 0 with the players (lost flags), wave, turn and side, then the last state's enemies (no
    //   actions done) in the enemies' round or the held results in the players'; code 1 when no battle runs or
    //   a refusal was ordered (RefuseRestore). (120,38) is answered 0.
    // - A member whose resume was refused is out of the battle until the next start: nothing it sends makes it
    //   connected again, no round waits for it, and the battle's messages (relays, states, the end) no longer go
    //   to it; the room's own messages still do.
    // - From a seat in no room, every one of them that has an answer is answered 1.
    // - (120,14) on the game server (OnGameReward) gives the reward of a battle ended here.
    void SetBattleBlock(battlewire::PveBlock block);
    // Drops the seat's connection as a lost link would; the others get (120,3) naming a new roller when the
    // seat rolled. The seat stays in the room and may log in again.
    void ResetSeat(std::size_t seat);
    // The next restore request is refused.
    void RefuseRestore();
    // The last enemy state the server sent, for the tests to compare.
    std::optional<TurnEnd> LastState() const;

private:
    struct Member {
        std::size_t seat = 0;
        bool ready = false;
        // In the room's battle.
        bool loaded = false;
        bool connected = true;
        bool lost = false;
        // Out of the room's battle: its resume was refused, so it plays on alone (until the next start).
        bool out = false;
    };
    struct Battle {
        bool running = false;
        std::uint32_t roller = 0;
        std::uint8_t side = 0;
        std::uint8_t wave = 1;
        std::uint16_t totalTurn = 0;
        std::map<std::uint32_t, std::vector<Hit>> results;
        // The turn ends of the round being closed, by member id.
        std::map<std::uint32_t, TurnEnd> turnEnds;
        std::optional<TurnEnd> last;
    };
    struct Room {
        std::uint32_t id = 0;
        std::uint16_t connectId = 0;
        std::uint16_t require = 0;
        std::u16string message;
        std::u16string password;
        std::uint32_t hostId = 0;
        std::vector<Member> members;
        Battle battle;
    };
    struct Invite {
        std::size_t from = 0;
        std::uint32_t roomId = 0;
    };
    using Replies = std::vector<ServerPeer::Reply>;
    // Where a seat's messages go: a connection of a port, or (connection 0) the newest one on the seat's own.
    struct Link {
        std::size_t port = 0;
        int connection = 0;
    };

    void Install(std::size_t seat);
    Replies OnRequest(std::size_t port, const wire::ClientFrame& frame);
    // The seat a request on the port speaks for; nothing for a login that finds no seat.
    std::optional<std::size_t> SeatOfLocked(std::size_t port, const wire::ClientFrame& frame);
    Room* FindRoom(std::uint32_t roomId);
    Room* RoomOf(std::size_t seat);
    // Removes the seat from its room; pushes (120,3) to those who stay.
    void LeaveLocked(std::size_t seat);
    void SendTo(std::size_t seat, std::uint8_t main, std::uint8_t sub, const std::vector<std::uint8_t>& payload);
    void PushToRoom(const Room& room, std::size_t except, std::uint8_t main, std::uint8_t sub,
                    const std::vector<std::uint8_t>& payload);
    // The same to the members still in the room's battle.
    void PushToBattle(const Room& room, std::size_t except, std::uint8_t main, std::uint8_t sub,
                      const std::vector<std::uint8_t>& payload);
    // The player a seat is now (TakePlayersFrom), else the one it was given.
    Player PlayerLocked(std::size_t seat) const;
    std::vector<std::uint8_t> RoomRecord(const Room& room) const;
    std::vector<std::uint8_t> MemberRecord(const Member& member) const;
    std::vector<std::uint8_t> InviteRecord(const Invite& invite) const;
    Replies OnBattle(std::size_t seat, Room& room, const wire::ClientFrame& frame);
    Replies OnChat(std::size_t seat, const wire::ClientFrame& frame);
    std::vector<std::uint32_t> MissingLocked(const Room& room, bool turnEnds) const;
    std::uint32_t StandingLocked(const Room& room) const;

    std::vector<std::unique_ptr<ServerPeer>> peers_;
    std::vector<Player> players_;
    // The account each seat's last login named.
    std::vector<std::u16string> accounts_;
    const LoginRoad* login_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<std::uint32_t> ids_;
    std::vector<Link> links_;
    std::optional<std::size_t> sharedPort_;
    std::vector<std::vector<Invite>> invites_;
    std::vector<std::uint16_t> battles_;
    std::vector<Room> rooms_;
    std::uint32_t nextRoomId_ = 301;
    std::uint32_t serial_ = 0;
    battlewire::PveBlock block_;
    bool refuseRestore_ = false;
    Outbox outbox_;
    std::vector<Outbox> seatOutboxes_;
    Watch watch_;
    // The battles ended, by serial: won, and the members not rewarded yet.
    struct Ended {
        bool won = false;
        std::vector<std::uint32_t> members;
    };
    std::optional<bool> TakeRewardLocked(const wire::ClientFrame& frame, std::optional<std::uint32_t> playerId);
    std::map<std::uint32_t, Ended> ended_;
    // The experience rewarded so far, by player (0: the one client of a run that names none).
    std::map<std::uint32_t, std::uint32_t> rewardedExp_;
    std::optional<TurnEnd> lastState_;
    std::vector<std::int32_t> damages_;
    std::vector<std::uint16_t> channels_;
    std::uint32_t chatTime_ = 0;
};

}  // namespace peers
