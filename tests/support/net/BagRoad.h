#pragma once

#include "support/net/LoginRoad.h"
#include "support/net/LoginScript.h"
#include "support/net/ServerPeer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// The game server's side of the player's bags, per account of the login road: a model of the character, weapon,
// item and armour bags, seeded from the player data of the account's first login and put back into the player
// data of every later one, so that what a run changed survives a new login. Requests are read with the road's own
// codec, byte for byte as the protocol lays them out; what each one was and what the road made of it is kept in a
// list of checks (and written to the road's log line by line), so that a run can show that every request it sent
// was one the server takes.
//
// Message families register their handlers by message. Each family lives in a source file of its own and defines
// one function that registers its handlers with Handle(); the constructor calls every family's function, in the
// list below. Here: the lock change (2,20) and the equipment change (5,2), in BagRoad.cpp. A new family (the
// bag's sale (5,31) and search team (8,13) in BagRoad_Sale.cpp, the growth pages' (5,19) to (5,21) in
// BagRoad_Growth.cpp) adds its function's declaration beside AddLockAndEquipment and its call to the constructor;
// its handler reads the frame, changes the account's bags and returns the answers, and notes what it checked
// with Note().
namespace peers {

namespace bagwire {

// The card kinds of a card record (5,5) and the bag kinds of a lock change.
inline constexpr std::uint8_t kCharacter = 1;
inline constexpr std::uint8_t kWeapon = 2;
inline constexpr std::uint8_t kArmor = 3;
inline constexpr std::uint8_t kItem = 4;

// One entry of a lock change (2,20): [u16 count] then per entry [u8 bag kind, u8 order, u8 index, u16 id, u8 lock].
struct LockEntry {
    std::uint8_t bag = 0;
    LoginData::BagPos at{};
    std::uint16_t id = 0;
    std::uint8_t lock = 0;
    friend bool operator==(const LockEntry&, const LockEntry&) = default;
};
// None when the payload is cut short, overlong or counts no entry.
std::optional<std::vector<LockEntry>> readLocks(std::span<const std::uint8_t> payload);

// A piece as the equipment change names it: its weapon or armour bag place and id; all zeros for none.
struct PieceRef {
    LoginData::BagPos at{};
    std::uint16_t id = 0;
    bool none() const { return id == 0; }
    friend bool operator==(const PieceRef&, const PieceRef&) = default;
};

// The equipment change (5,2) of one slot: [u8 order, u8 index, u16 card id, u8 slot + 1, piece (4 bytes)] and,
// only when the slot holds a piece, [u8 wear kind] (1: unbound at a price, 2: taken off); 9 or 10 bytes.
struct SlotChange {
    LoginData::BagPos card{};
    std::uint16_t cardId = 0;
    std::uint8_t slot = 0;  // from 1; 1 is the weapon
    PieceRef piece;
    std::optional<std::uint8_t> wear;
    friend bool operator==(const SlotChange&, const SlotChange&) = default;
};
// The whole equipment of a card (5,2): [u8 order, u8 index, u16 card id] then the six slots' pieces; 28 bytes.
struct WholeEquipment {
    LoginData::BagPos card{};
    std::uint16_t cardId = 0;
    std::array<PieceRef, 6> pieces{};
    friend bool operator==(const WholeEquipment&, const WholeEquipment&) = default;
};
// By length: 9 or 10 bytes are one slot, 28 the whole equipment; anything else is none.
std::optional<SlotChange> readSlotChange(std::span<const std::uint8_t> payload);
std::optional<WholeEquipment> readWholeEquipment(std::span<const std::uint8_t> payload);

// One material of a forging or crafting request: the held stack's item bag place and its item id.
struct Material {
    LoginData::BagPos at{};
    std::uint16_t id = 0;
    friend bool operator==(const Material&, const Material&) = default;
};
// The material list that ends a forging (5,25) or crafting (5,32) request: [u8 n] then n × [u8 order, u8 index,
// u16 item id], at most six. None when cut short or longer than six; the caller checks what follows.
std::optional<std::vector<Material>> readMaterials(wire::Reader& r);

// A card record (5,5): [u8 kind, u8 order, u8 index] and the card's 30 bytes as the player data carries them.
std::vector<std::uint8_t> characterRecord(std::uint8_t order, const LoginData::CharCard& card);
std::vector<std::uint8_t> weaponRecord(std::uint8_t order, const LoginData::EquipCard& card);
std::vector<std::uint8_t> armorRecord(std::uint8_t order, const LoginData::EquipCard& card);

// An item stack's record as the item added (5,12) and changed (5,14) carry it.
std::vector<std::uint8_t> itemRecord(LoginData::BagPos at, const LoginData::ItemCard& item);
// Items given: added to the held stack of the id, as (5,14), up to the stack's most; else a new stack at the item
// bag's first free place, as (5,12). None when the bag has no free place.
std::optional<ServerPeer::Reply> giveItem(LoginData::Bag<LoginData::ItemCard>& items, std::uint16_t id,
                                          std::uint16_t count, std::uint16_t most = UINT16_MAX);
// The count of the item held, over every stack of it.
std::uint32_t heldItems(const LoginData::Bag<LoginData::ItemCard>& items, std::uint16_t id);

// The first free place of a bag, in the orders it already has (orders from 1, indexes from 1), and the next serial
// number.
template <class Card>
std::pair<LoginData::BagPos, std::uint32_t> FreePlace(LoginData::Bag<Card>& bag) {
    std::uint32_t sn = 0;
    for (const auto& order : bag.orders)
        for (const Card& c : order) sn = std::max(sn, c.sn);
    if (bag.orders.empty()) bag.orders.emplace_back();
    for (std::size_t o = 0; o < bag.orders.size(); ++o) {
        for (std::uint8_t i = 1; i < 255; ++i) {
            const auto& order = bag.orders[o];
            if (std::none_of(order.begin(), order.end(), [i](const Card& c) { return c.index == i; }))
                return {{static_cast<std::uint8_t>(o + 1), i}, sn + 1};
        }
    }
    return {{0, 0}, sn + 1};
}

}  // namespace bagwire

class BagRoad {
public:
    struct Bags {
        LoginData::Bag<LoginData::CharCard> characters;
        LoginData::Bag<LoginData::EquipCard> weapons;
        LoginData::Bag<LoginData::ItemCard> items;
        LoginData::Bag<LoginData::EquipCard> armor;
        // The player's coins (the role's), which the growth requests spend.
        std::uint32_t coins = 0;
        // The potential records and the crystals (free, then paid) that the potential requests spend.
        std::vector<LoginData::Potential> potentials;
        std::uint32_t freeGem = 0;
        std::uint32_t payGem = 0;
        // The friend points and the second medal, which the gacha's machines of those currencies spend.
        std::uint32_t friendPoint = 0;
        std::uint32_t medal2 = 0;

        // The card at a bag place (order from 1); null when there is none.
        LoginData::CharCard* Character(LoginData::BagPos at);
        LoginData::EquipCard* Weapon(LoginData::BagPos at);
        LoginData::EquipCard* Armor(LoginData::BagPos at);
        LoginData::ItemCard* Item(LoginData::BagPos at);
    };
    // What the road made of one request.
    struct Check {
        std::uint8_t main = 0;
        std::uint8_t sub = 0;
        bool accepted = false;
        std::string what;
    };
    // A family's handler: the account's bags (under the road's lock) and the frame; it returns the answers.
    using Handler =
        std::function<std::vector<ServerPeer::Reply>(BagRoad& road, Bags& bags, const wire::ClientFrame& frame)>;

    // Registers every family's handlers.
    BagRoad();

    // Puts a handler on a message; the last registered wins. Before Install.
    void Handle(std::uint8_t main, std::uint8_t sub, Handler handler);
    // Installs the handlers on the game peer and the model into the login road's player data: Apply must then be
    // called from the login road's player edit (TeamRoad's Install replaces the edit; a run that has both calls
    // both from its own). Both must outlive the road's use.
    void Install(ServerPeer& game, LoginRoad& login);

    // A first login seeds the account's model from its player data; a later one gets the model's bags back.
    void Apply(const std::u16string& account, LoginData& data);

    // The handler of the frame's message for an account, also for tests that build the frames themselves. A
    // message without a handler or an account without bags gets no answer and a refused check.
    std::vector<ServerPeer::Reply> On(const std::u16string& account, const wire::ClientFrame& frame);

    // For handlers only (it runs under the road's lock): records a check and writes it to the log.
    void Note(const wire::ClientFrame& frame, bool accepted, std::string what);
    // One line a check; standard error of a local run's peers.
    void SetLog(std::function<void(const std::string&)> log);

    std::optional<Bags> Of(const std::u16string& account) const;
    // Runs change on the account's bags under the road's lock, for a road that pays from or into the wallet kept
    // here; false (change not run) for an account without bags.
    bool Change(const std::u16string& account, const std::function<void(Bags&)>& change);
    std::vector<Check> Checks() const;
    // Checks of a message, refused or accepted.
    int Count(std::uint8_t main, std::uint8_t sub, bool accepted) const;

    // The generated player's start at this road: the first card of the starting team wears the first free weapon
    // and the first free armour of the sample bag.
    static void DressStartingCard(LoginData& data);

private:
    mutable std::mutex mutex_;
    std::map<std::uint16_t, Handler> handlers_;
    std::map<std::u16string, Bags> bags_;
    std::vector<Check> checks_;
    std::function<void(const std::string&)> log_;
};

// The families.
void AddLockAndEquipment(BagRoad& road);
// The growth pages' (5,19) to (5,21), over the growth rules of the sample player (BagRoad_Growth.h).
void AddGrowth(BagRoad& road);
// The bag's sale (5,31) and search-team staffing (8,13), in BagRoad_Sale.cpp.
void AddSaleAndSearchTeam(BagRoad& road);
// The gene unlock (5,38) and the potential tables' (5,40) to (5,44), in BagRoad_Potential.cpp.
void AddPotential(BagRoad& road);
// The forging (5,25), in BagRoad_Forge.cpp; without a table until a run gives it one (forge::AddForging).
void AddWeaponForging(BagRoad& road);

}  // namespace peers
