#pragma once

#include "data/TClientRecords.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The kind of a sortable list; the key of its entry in the sort and filter store (saved as its integer value).
enum class ESortPage : std::uint8_t {
    Test = 0,
    Bag_Character_Nomal = 1,
    Bag_Character_Strengthen1 = 2,
    Bag_Character_Strengthen2 = 3,
    Bag_Character_Evolution = 4,
    Bag_Character_Designation = 5,
    Bag_Character_Infirmary = 6,
    Bag_Weapon_Nomal = 7,
    Bag_Armor_Nomal = 8,
    Bag_Other_Nomal = 9,
    Bag_Weapon_Designation = 10,
    Bag_Weapon_Designation_Filter = 11,
    Bag_Armor_Designation = 12,
    Bag_Armor_Designation_Filter = 13,
    Bag_Other_Designation = 14,
    Bag_Other_Designation_Filter = 15,
    Bag_Armor_SpeedWear = 16,
    Bag_Weapon_Maker = 17,
    Bag_Armor_Maker = 18,
    Bag_Other_Maker = 19,
    Rob_Weapon = 20,
    Rob_Armor = 21,
    Rob_Other = 22,
    Friend = 23,
    Store_Shop = 24,
    Store_Prestige = 25,
    Store_Exchange = 26,
    Character_Collect = 27,
    Bag_Weapon_Enhance = 28,
    Bag_Armor_Enhance = 29,
    Bag_Bead = 30,
    Bag_Character_GeneUnlock = 31,
    Bag_Character_PotentialTable = 32,
};

// A sort kind: the value of a setting's SortKind and the number that names a sort button of the panel.
enum class ESortKind : std::uint8_t {
    None = 0,
    Default = 1,
    Rarity = 2,
    CardSN = 3,
    Att = 4,
    Def = 5,
    Heal = 6,
    HP = 7,
    CharLV = 8,
    EquipLV = 9,
    TypeUnknown = 10,
    LastPlayTime = 11,
    PlayerLV = 12,
    BattleValue = 13,
    Break = 14,
};

// Every list's sort and filter choice, one file per player: the list screens read their entry whenever they build
// their list, and the sort pop-up stores the entry it confirmed.
class GFilterSortStore {
public:
    GFilterSortStore() = delete;

    // Page kind (as an integer) to setting, in the order of first addition, which is the order of the file.
    using SortStore = std::deque<std::pair<std::int32_t, TSortFilterDataSave>>;

    // A player's file has been loaded (or found missing or unreadable) since start.
    inline static bool mIsDataLoaded = false;
    inline static SortStore mDic_FilterSortData;

    // The stored entry of the page kind; when there is none, the default is stored first (one without filter
    // lists stands for the plain setting: Default, low to high). The entry itself is returned: changing its
    // lists changes the store. It stays valid until the next load.
    static TSortFilterDataSave& GetSortData(ESortPage pageKind, const TSortFilterDataSave& defaultData);
    static void SetSortData(ESortPage pageKind, const TSortFilterDataSave& setData);

    // The current player's file: the persistent data folder's "data/dat0048_<playerID>.sav".
    static std::string GetSortdataSavePath();
    static std::string GetSortdataSavePath(std::uint32_t playerID);
    // Writes the store to the file of the player it was loaded for; nothing before the first load.
    static void SaveSortData();
    // Replaces the store with the current player's file; a missing or damaged file gives an empty store.
    static void LoadSortData();
    // At login, once the player id is known: a different player than the one the store belongs to has the
    // previous player's choices saved first, then gets their own; the same player keeps the store as it is.
    static void ChkLoginPlayer();

    // The file form: one compact JSON object, a member per entry named by the page kind in decimal.
    static std::string EncodeSortData(const SortStore& store);
    // Nullopt for text that is not such an object; an entry that lacks a field, holds another type or a value out
    // of range is left out (so no entry without filter lists ever reaches a screen) and named in `dropped`.
    static std::optional<SortStore> DecodeSortData(std::string_view text, std::string* dropped = nullptr);

    // Program start again, for tests.
    static void ResetStore();

private:
    // The player whose file the store was loaded from.
    inline static std::uint32_t mLoadedPlayerID = 0;
};
