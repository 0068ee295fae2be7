// The four bags of owned cards by card index, and the readers of owned cards as the game server sends them.

#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <cstdint>
#include <vector>

namespace GFunction_Bag_cpp {

// Returns the place in the vector, not a card index, or -1 when no record matches. The scan is
// linear, and the result holds only until the bag is next changed.
template <class Record>
std::int32_t PositionOf(const std::vector<Record>& bag, std::int32_t index) {
    for (std::size_t i = 0; i < bag.size(); ++i)
        if (bag[i].Index == index) return static_cast<std::int32_t>(i);
    return -1;
}

// Hands out a copy, so edits to it reach the bag only through Replace. A missing card gives a
// default record rather than an error.
template <class Record>
Record CopyOf(const std::vector<Record>& bag, std::int32_t index) {
    const std::int32_t at = PositionOf(bag, index);
    return at >= 0 ? bag[static_cast<std::size_t>(at)] : Record{};
}

// The stored card index always follows the record's own bag position.
template <class Record>
void Replace(std::vector<Record>& bag, Record record) {
    // Whatever Index the caller left in the record is overwritten, so BagOrder and BagIndex alone
    // decide which card is replaced. If the bag holds no card at that place, the record is dropped
    // without notice.
    record.Index = GFunction::GetCardIndex(record.BagOrder, record.BagIndex);
    const std::int32_t at = PositionOf(bag, record.Index);
    if (at >= 0) bag[static_cast<std::size_t>(at)] = std::move(record);
}

// One place holds at most one card: if it is taken, the bag stays unchanged and the result is
// false.
template <class Record>
bool Add(std::vector<Record>& bag, Record record) {
    record.Index = GFunction::GetCardIndex(record.BagOrder, record.BagIndex);
    if (PositionOf(bag, record.Index) >= 0) return false;
    bag.push_back(std::move(record));
    return true;
}

// Erasing moves later records down by one: after position 0 goes, the card at position 2 is found
// at 1. Positions fetched earlier are then stale, while card indexes still hold.
template <class Record>
bool Remove(std::vector<Record>& bag, std::int32_t index) {
    const std::int32_t at = PositionOf(bag, index);
    if (at < 0) return false;
    bag.erase(bag.begin() + at);
    return true;
}

// Only a card the bag holds: the empty record of a missing one sits at bag order 0, index 255, which may well be
// another card's place.
template <class Record>
void SetLock(std::vector<Record>& bag, std::int32_t index, bool lock) {
    const std::int32_t at = PositionOf(bag, index);
    if (at < 0) return;
    Record card = bag[static_cast<std::size_t>(at)];
    card.Lock = lock;
    Replace(bag, std::move(card));
}

// Wearer, lock and the two ability groups: the fields that weapon and armour cards share after id, serial and level.
template <class Equip>
void ReadEquipCardBody(PacketData& aMsg, Equip& card) {
    // The reads must keep this order, since each takes the next bytes of the message. By the sizes
    // of their types they come to 22 bytes: 2 + 4 + 1 for id, serial and level, 2 for the wearer,
    // 1 for the lock and 12 for abilities.
    card.EquipmentID = aMsg.Get<std::uint16_t>();
    card.SN = aMsg.Get<std::uint32_t>();
    card.Level = aMsg.Get<std::uint8_t>();
    // Read into locals first because C++ does not fix the order in which call arguments are
    // evaluated; two reads inside the call could swap order and index.
    const auto userOrder = aMsg.Get<std::uint8_t>();
    const auto userIndex = aMsg.Get<std::uint8_t>();
    card.User_Index = GFunction::GetCardIndex(userOrder, userIndex);
    // Only the lowest bit is the lock: a byte of 3 locks the card, a byte of 2 leaves Lock as it
    // was.
    if (aMsg.Get<std::uint8_t>() & 1) card.Lock = true;
    for (std::size_t group = 0; group < 2; ++group) {
        // Three values arrive per group but each group takes four slots: group 1 fills slots 4 to
        // 6, and slots 3 and 7 are set to zero without being read.
        for (std::size_t i = 0; i < 3; ++i) card.AddAble[group * 4 + i] = aMsg.Get<std::uint16_t>();
        card.AddAble[group * 4 + 3] = 0;
    }
}

}  // namespace GFunction_Bag_cpp

// This and the three lookups below turn a card index into a position in the matching bag, with -1
// for a card not held; check it before using it as a subscript.
std::int32_t GFunction::FindCharacterIndexByIndex(std::int32_t Index) {
    return GFunction_Bag_cpp::PositionOf(GData::PlayerCharacterBag, Index);
}
std::int32_t GFunction::FindWeaponIndeByIndex(std::int32_t Index) {
    return GFunction_Bag_cpp::PositionOf(GData::PlayerWeaponBag, Index);
}
std::int32_t GFunction::FindEquipmentIndexByIndex(std::int32_t Index) {
    return GFunction_Bag_cpp::PositionOf(GData::PlayerEquipmentBag, Index);
}
std::int32_t GFunction::FindItemIndexByIndex(std::int32_t Index) {
    return GFunction_Bag_cpp::PositionOf(GData::PlayerItemBag, Index);
}

// The Find...ByIndex functions return copies. To keep a change, pass the record back through the
// matching Set function.
TCharacterData GFunction::FindCharacterByIndex(std::int32_t Index) {
    return GFunction_Bag_cpp::CopyOf(GData::PlayerCharacterBag, Index);
}
TWeaponData GFunction::FindWeaponByIndex(std::int32_t Index) {
    return GFunction_Bag_cpp::CopyOf(GData::PlayerWeaponBag, Index);
}
TArmorData GFunction::FindEquipmentByIndex(std::int32_t Index) {
    return GFunction_Bag_cpp::CopyOf(GData::PlayerEquipmentBag, Index);
}
TItemData GFunction::FindItemByIndex(std::int32_t Index) {
    return GFunction_Bag_cpp::CopyOf(GData::PlayerItemBag, Index);
}

// Gives the first record with this item id, so if several records share the id, ItemCount is that
// of the first alone. With no match the result is a default record.
TItemData GFunction::SearchItemInBagByItemID(std::uint16_t itemID) {
    for (const TItemData& item : GData::PlayerItemBag)
        if (item.ItemId == itemID) return item;
    return {};
}

// The Set functions only overwrite a card already in the bag; a new one has to go in through
// Bag_Add.
void GFunction::SetCharacterData(TCharacterData _Data) {
    GFunction_Bag_cpp::Replace(GData::PlayerCharacterBag, std::move(_Data));
}
void GFunction::SetWeaponData(TWeaponData _Data) {
    GFunction_Bag_cpp::Replace(GData::PlayerWeaponBag, std::move(_Data));
}
void GFunction::SetEquipmentData(TArmorData _Data) {
    GFunction_Bag_cpp::Replace(GData::PlayerEquipmentBag, std::move(_Data));
}
void GFunction::SetItemData(TItemData _Data) { GFunction_Bag_cpp::Replace(GData::PlayerItemBag, std::move(_Data)); }

// False means the place was already occupied, and the card held there is not updated.
bool GFunction::Bag_AddCharacterData(TCharacterData _Data) {
    return GFunction_Bag_cpp::Add(GData::PlayerCharacterBag, std::move(_Data));
}
bool GFunction::Bag_AddWeaponData(TWeaponData _Data) {
    return GFunction_Bag_cpp::Add(GData::PlayerWeaponBag, std::move(_Data));
}
bool GFunction::Bag_AddDefData(TArmorData _Data) {
    return GFunction_Bag_cpp::Add(GData::PlayerEquipmentBag, std::move(_Data));
}
bool GFunction::Bag_AddItemData(TItemData _Data) {
    return GFunction_Bag_cpp::Add(GData::PlayerItemBag, std::move(_Data));
}

// DataIndex is the card index, not a position in the vector. False means no such card was held.
bool GFunction::Bag_RemoveCharacterData(std::int32_t DataIndex) {
    return GFunction_Bag_cpp::Remove(GData::PlayerCharacterBag, DataIndex);
}
bool GFunction::Bag_RemoveWeaponData(std::int32_t DataIndex) {
    return GFunction_Bag_cpp::Remove(GData::PlayerWeaponBag, DataIndex);
}
bool GFunction::Bag_RemoveEquipmentData(std::int32_t DataIndex) {
    return GFunction_Bag_cpp::Remove(GData::PlayerEquipmentBag, DataIndex);
}
bool GFunction::Bag_RemoveItemData(std::int32_t DataIndex) {
    return GFunction_Bag_cpp::Remove(GData::PlayerItemBag, DataIndex);
}

void GFunction::LockCard(std::int32_t cardIndex, EBagType kind, bool lockSwi) {
    switch (kind) {
        case EBagType::Armor: GFunction_Bag_cpp::SetLock(GData::PlayerEquipmentBag, cardIndex, lockSwi); break;
        case EBagType::Weapon: GFunction_Bag_cpp::SetLock(GData::PlayerWeaponBag, cardIndex, lockSwi); break;
        case EBagType::Character: GFunction_Bag_cpp::SetLock(GData::PlayerCharacterBag, cardIndex, lockSwi); break;
        // Other kinds, items among them, are ignored.
        default: break;
    }
}

// The bag place comes from the caller, not from the bytes read here. Level takes two bytes in this
// record, against one for weapons and armour.
TCharacterData GFunction::SocketGet_CharacterCard(PacketData& aMsg, std::uint8_t Order, std::uint8_t Index) {
    TCharacterData card;
    card.CardID = aMsg.Get<std::uint16_t>();
    card.SN = aMsg.Get<std::uint32_t>();
    card.Level = aMsg.Get<std::uint16_t>();
    card.Exp = aMsg.Get<std::uint32_t>();
    card.Rank = aMsg.Get<std::uint8_t>();
    if (aMsg.Get<std::uint8_t>() & 1) card.Lock = true;
    // The number of slots sets how many bytes are read, two per slot, so resizing EquipmentIndex
    // would shift every read after it.
    for (std::int32_t& slot : card.EquipmentIndex) {
        const auto order = aMsg.Get<std::uint8_t>();
        const auto index = aMsg.Get<std::uint8_t>();
        slot = GetCardIndex(order, index);
    }
    const auto potOrder = aMsg.Get<std::uint8_t>();
    const auto potIndex = aMsg.Get<std::uint8_t>();
    card.potentialTableIndex = GetCardIndex(potOrder, potIndex);
    // Read and discarded so that the message stands at the end of this record for whatever is read
    // next.
    aMsg.Get<std::uint16_t>();
    card.BagOrder = Order;
    card.BagIndex = Index;
    card.Index = GetCardIndex(Order, Index);
    return card;
}

TWeaponData GFunction::SocketGet_WeaponCard(PacketData& aMsg, std::uint8_t Order, std::uint8_t Index) {
    TWeaponData card;
    GFunction_Bag_cpp::ReadEquipCardBody(aMsg, card);
    card.AtkOrderVal = aMsg.Get<std::uint8_t>();
    // With the byte above, these make an 8-byte tail, the same length that armour skips whole, so
    // both records take 30 bytes.
    aMsg.GetBytes(7);
    card.BagOrder = Order;
    card.BagIndex = Index;
    // Index is not set here, unlike for characters; Add and Replace work it out from the bag place
    // when the card is stored.
    return card;
}

TArmorData GFunction::SocketGet_ArmorCard(PacketData& aMsg, std::uint8_t Order, std::uint8_t Index) {
    TArmorData card;
    GFunction_Bag_cpp::ReadEquipCardBody(aMsg, card);
    aMsg.GetBytes(8);
    card.BagOrder = Order;
    card.BagIndex = Index;
    return card;
}

// A record is 15 bytes, of which id, serial and count are kept. The unnamed reads step over the
// rest and must stay, or ItemCount and the next record would be read from the wrong bytes.
TItemData GFunction::SocketGet_ItemCard(PacketData& aMsg, std::uint8_t Order, std::uint8_t Index) {
    TItemData card;
    card.ItemId = aMsg.Get<std::uint16_t>();
    card.SN = aMsg.Get<std::uint32_t>();
    aMsg.Get<std::uint8_t>();
    card.ItemCount = aMsg.Get<std::uint16_t>();
    aMsg.Get<std::int32_t>();
    aMsg.Get<std::uint16_t>();
    card.BagOrder = Order;
    card.BagIndex = Index;
    return card;
}
