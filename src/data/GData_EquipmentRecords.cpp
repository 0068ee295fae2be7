// The operations of the owned equipment and item records: their rows, texts, values and bonus sums.

#include "data/BattleSet.h"
#include "data/GData.h"
#include "data/GLookups.h"
#include "data/GTexts.h"

#include <vector>

namespace {

// An empty text record for a key without texts.
TTwoTextData TextsOf(const GData::Dic<std::uint16_t, TTwoTextData>& dic, std::uint16_t key) {
    // The lookup uses find because the dictionary is const and a missing key must not create an
    // entry. The result is a copy, so callers may keep it after the tables are reloaded.
    const auto it = dic.find(key);
    return it != dic.end() ? it->second : TTwoTextData{};
}

// Copies field by field into a value-initialized record, for weapons and armour alike. A field
// that is not listed here keeps its default in the copy, so one added to both record types needs
// its own line.
template <class Owned>
Owned CloneOwned(const Owned& src) {
    Owned copy{};
    copy.EquipmentID = src.EquipmentID;
    copy.Level = src.Level;
    copy.Lock = src.Lock;
    copy.Index = src.Index;
    copy.SpriteName = src.SpriteName;
    copy.User_Index = src.User_Index;
    copy.HaveUser = src.HaveUser;
    copy.BaseAble = src.BaseAble;
    copy.AddAble = src.AddAble;
    copy.BagOrder = src.BagOrder;
    copy.BagIndex = src.BagIndex;
    return copy;
}

// Socket 0, socket 1, then the row's three effects, each added in that order: ranged values are drawn from the
// rules' generator in this order. A socket's effects carry its value at both ends of the range.
TBonusStats BonusSum(const std::array<std::uint16_t, 8>& addAble, const std::array<TEquipEft, 3>& rowEffects,
                     const TCharacterData& charData) {
    std::vector<TEquipEft> effects;
    // Seven is the upper bound: two effects from each of the two sockets plus the row's three.
    effects.reserve(7);
    for (std::size_t s = 0; s < 2; ++s) {
        // Each socket owns a stride of four entries in addAble: the bead id, then the values of
        // its first and second effect. Socket 1 therefore reads entries 4, 5 and 6. Entries 3 and
        // 7 take no part in the sum.
        const TBeadItem bead = GLookups::GetBeadItem(addAble[4 * s]);
        // A bead id that yields a record with itemID 0 counts as an empty socket and adds no
        // effects, while the other socket and the row's effects still count.
        if (bead.itemID == 0) continue;
        TEquipEft first{};
        first.skillEftID = bead.effGrp0[0];
        // With both ends equal the range has a single value: a stored 30 becomes the range 30 to
        // 30.
        first.parms[0] = first.parms[1] = addAble[4 * s + 1];
        TEquipEft second{};
        second.skillEftID = bead.effGrp1[0];
        second.parms[0] = second.parms[1] = addAble[4 * s + 2];
        effects.push_back(first);
        effects.push_back(second);
    }
    effects.insert(effects.end(), rowEffects.begin(), rowEffects.end());
    // Effects with skillEftID 0 are unused places and are passed over, so a piece with empty
    // sockets and no row effects returns the value-initialized sum.
    TBonusStats sum{};
    for (const TEquipEft& e : effects)
        if (e.skillEftID != 0) sum += BattleSet::GetEftBonusVal(e, charData.CardID, charData.Level, charData.Rank, 0);
    return sum;
}

// The fields a weapon's and an armour piece's views take alike, from the owned piece and its table row.
template <class Owned, class Row>
void SetOwnedView(TEquipData& view, const Owned& owned, const Row& row) {
    // The names cross here: the view's bagIdx takes BagOrder, while its itemIdx takes BagIndex.
    view.bagIdx = owned.BagOrder;
    view.itemIdx = owned.BagIndex;
    view.eqID = owned.EquipmentID;
    view.rareVal = row.rareVal;
    view.enLevel = owned.Level;
    view.powerUpGrowKind = row.powerUpGrowKind;
    view.reformData = owned.AddAble;
    view.userIdx = owned.User_Index;
    view.isLock = owned.Lock;
}

}  // namespace

TBonusStats TWeaponData::GetEquipBonusStats(const TCharacterData& charData) const {
    // WeaponData() returns a temporary row. Its equipEft is passed by reference, which holds
    // because the temporary lives until the whole return expression is evaluated.
    return BonusSum(AddAble, WeaponData().equipEft, charData);
}
// Adds to the caller's sum instead of replacing it, so the bonuses of several pieces can be
// gathered in one TBonusStats.
void TWeaponData::GetEquipBonusStats(const TCharacterData& charData, TBonusStats& stats) const {
    stats += GetEquipBonusStats(charData);
}
TBonusStats TArmorData::GetEquipBonusStats(const TCharacterData& charData) const {
    return BonusSum(AddAble, ArmorData().equipEft, charData);
}
void TArmorData::GetEquipBonusStats(const TCharacterData& charData, TBonusStats& stats) const {
    stats += GetEquipBonusStats(charData);
}

// The row is looked up again on each call and returned by value. Code that needs several columns
// should keep it in a local, as SetData does.
TWeapon TWeaponData::WeaponData() const { return GLookups::GetWeaponData(EquipmentID); }
std::uint16_t TWeaponData::Atk() const { return WeaponData().baseAtk; }
// Depends on both the id and the Level of the owned piece, unlike Atk, which gives the row's base
// value at any level.
std::int32_t TWeaponData::NowAtk() const { return GLookups::GetWeaponLevelUpAtk(EquipmentID, Level); }
TTwoTextData TWeaponData::StringData() const { return TextsOf(GData::mWeaponStrDic, EquipmentID); }
std::u16string TWeaponData::Name() const { return StringData().textStr1.str(); }
std::u16string TWeaponData::Explanation() const { return StringData().textStr2.str(); }
TWeaponData TWeaponData::Clone() const { return CloneOwned(*this); }

TArmor TArmorData::ArmorData() const { return GLookups::GetArmorData(EquipmentID); }
std::uint16_t TArmorData::Def() const { return ArmorData().baseDef; }
std::int32_t TArmorData::NowDef() const { return GLookups::GetArmorLevelUpDef(EquipmentID, Level); }
TTwoTextData TArmorData::StringData() const { return TextsOf(GData::mArmorStrDic, EquipmentID); }
std::u16string TArmorData::Name() const { return StringData().textStr1.str(); }
std::u16string TArmorData::Explanation() const { return StringData().textStr2.str(); }
TArmorData TArmorData::Clone() const { return CloneOwned(*this); }

// Fills the view in two parts: SetOwnedView for what both kinds share, then the weapon's own
// values. setKind holds the occuType here but the armorKind in the armour overload, so it can only
// be read together with bagType.
void TEquipData::SetData(const TWeaponData& wp) {
    const TWeapon row = wp.WeaponData();
    SetOwnedView(*this, wp, row);
    bagType = static_cast<std::int32_t>(EBagType::Weapon);
    initBaseVal = row.baseAtk;
    nowVal = wp.NowAtk();
    atkOrderVal = wp.AtkOrderVal;
    setKind = row.occuType;
}

void TEquipData::SetData(const TArmorData& ar) {
    const TArmor row = ar.ArmorData();
    SetOwnedView(*this, ar, row);
    bagType = static_cast<std::int32_t>(EBagType::Armor);
    initBaseVal = row.baseDef;
    nowVal = ar.NowDef();
    // Armour has no order value of its own. The explicit 0 keeps a view that held a weapon before
    // from carrying the old one over.
    atkOrderVal = 0;
    setKind = row.armorKind;
}

std::u16string TEquipData::EqName() const {
    // Any bagType other than Weapon is looked up as armour, so bagType has to be set before the
    // name is asked for.
    return bagType == static_cast<std::int32_t>(EBagType::Weapon) ? GTexts::GetWeaponName(eqID)
                                                                  : GTexts::GetArmorName(eqID);
}

// The text dictionary has 16-bit keys, hence the narrowing of ItemId.
TTwoTextData TItemData::StringData() const { return TextsOf(GData::mItemStrDic, static_cast<std::uint16_t>(ItemId)); }
std::u16string TItemData::Name() const { return StringData().textStr1.str(); }
std::u16string TItemData::Explanation() const { return StringData().textStr2.str(); }
std::uint8_t TItemData::KindItem() const { return GLookups::GetKindItem(ItemId); }

namespace {

// The row fields the owned stack reads, whatever its family.
struct ItemRowView {
    // The zero defaults are also the answer for an item kind that RowOf has no case for.
    std::uint8_t rareVal = 0;
    std::uint16_t picID = 0;
    std::uint32_t buyCost = 0;
    std::uint8_t crystalKind = 0;
    std::uint32_t exchangeNum = 0;
    std::uint16_t setKind = 0;
};

template <class R>
ItemRowView ViewOf(const R& r) {
    // The values are matched by position, so their order must follow the fields of ItemRowView.
    // The closing 0 is setKind, which only beads fill.
    return {r.rareVal, r.picID, r.buyCost, r.crystalKind, r.exchangeNum, 0};
}

// The item's kind picks the table to read and the row is reduced to the common view. Kinds without
// a case, such as 6 and 7, give a view of zeros.
ItemRowView RowOf(std::int32_t itemID) {
    switch (GLookups::GetKindItem(itemID)) {
        case 1: return ViewOf(GLookups::GetItemData(itemID));
        case 2: return ViewOf(GLookups::GetMatItemData(itemID));
        case 3: return ViewOf(GLookups::GetSpItemData(itemID));
        case 4: return ViewOf(GLookups::GetPlusItemData(itemID));
        case 5: return ViewOf(GLookups::GetTrafficData(itemID));
        case 8: {
            // A bead has no second price.
            const TBeadItem b = GLookups::GetBeadItem(itemID);
            return {b.rareVal, b.picID, b.buyCost, 0, 0, b.setKind};
        }
        default: return {};
    }
}

}  // namespace

// This getter and those below build the whole view anew on each call and take one field from it.
std::uint8_t TItemData::Rarity2() const { return RowOf(ItemId).rareVal; }
std::uint16_t TItemData::PicId() const { return RowOf(ItemId).picID; }
// The first price comes from the row's buyCost; the second is the pair of SellMoneyKind and
// SellMoney2, both 0 for a bead.
std::uint32_t TItemData::SellMoney() const { return RowOf(ItemId).buyCost; }
std::uint8_t TItemData::SellMoneyKind() const { return RowOf(ItemId).crystalKind; }
std::uint32_t TItemData::SellMoney2() const { return RowOf(ItemId).exchangeNum; }
// Nonzero only for items of kind 8, since the other branches of RowOf leave setKind at 0.
std::uint16_t TItemData::BeadSetKind() const { return RowOf(ItemId).setKind; }
