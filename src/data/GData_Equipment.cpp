// The equipment tables: weapons and armour, prices, growth, attack-effect rewrites and suits.

#include "data/GData.h"
#include "data/TEquipment.h"
#include "data/TableRead.h"
#include "packet/PacketData.h"

#include <cstdint>
#include <vector>

using tableread::KeyedBlock;
using tableread::KeyedTable;
using tableread::Table;

namespace {

// An effect stands in the file as four u16: the id and the first three parameters.
void ReadEffects(PacketData& pd, std::array<TEquipEft, 3>& effects) {
    for (TEquipEft& eft : effects) {
        eft.skillEftID = pd.Get<std::uint16_t>();
        for (int i = 0; i < 3; ++i) eft.parms[i] = pd.Get<std::uint16_t>();
    }
}

TWeapon ReadWeapon(PacketData& pd) {
    TWeapon w{};
    w.weaponID = pd.Get<std::uint16_t>();
    w.occuType = pd.Get<std::uint8_t>();
    w.weaponKind = pd.Get<std::uint8_t>();
    w.modelID = pd.Get<std::uint16_t>();
    w.rareVal = pd.Get<std::uint8_t>();
    for (auto& id : w.atkID) id = pd.Get<std::uint8_t>();
    w.powerUpGrowKind = pd.Get<std::uint8_t>();
    w.baseAtk = pd.Get<std::uint16_t>();
    ReadEffects(pd, w.equipEft);
    w.effectName = tableread::PooledStr(pd);
    w.hitSound = pd.Get<std::uint16_t>();
    w.buyCost = pd.Get<std::uint32_t>();
    w.crystalKind = pd.Get<std::uint8_t>();
    w.exchangeNum = pd.Get<std::uint16_t>();
    w.dedicatedUseGrp = pd.Get<std::uint16_t>();
    w.obtainSource1 = pd.Get<std::uint16_t>();
    w.obtainSource2 = pd.Get<std::uint16_t>();
    return w;
}

TArmor ReadArmor(PacketData& pd) {
    TArmor a{};
    a.armorID = pd.Get<std::uint16_t>();
    a.armorKind = pd.Get<std::uint8_t>();
    a.modelID = pd.Get<std::uint16_t>();
    a.rareVal = pd.Get<std::uint8_t>();
    a.powerUpGrowKind = pd.Get<std::uint8_t>();
    a.baseDef = pd.Get<std::uint16_t>();
    ReadEffects(pd, a.equipEft);
    a.buyCost = pd.Get<std::uint32_t>();
    a.crystalKind = pd.Get<std::uint8_t>();
    a.exchangeNum = pd.Get<std::uint16_t>();
    a.obtainSource1 = pd.Get<std::uint16_t>();
    a.obtainSource2 = pd.Get<std::uint16_t>();
    return a;
}

// count x perRow u32, no more than the bytes left hold: entries past the end would read 0, which is also what
// the price of an index outside the array is, so a hostile count allocates nothing. A negative count is none.
std::vector<std::uint32_t> ReadPrices(PacketData& pd, std::int64_t count, std::int64_t perRow) {
    const std::int64_t wanted = count > 0 ? count * perRow : 0;
    const std::int64_t remaining = static_cast<std::int64_t>(pd.Size()) - pd.Index();
    const std::int64_t held = remaining > 0 ? remaining / 4 : 0;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(wanted < held ? wanted : held));
    for (auto& v : out) v = pd.Get<std::uint32_t>();
    // The prices that are there are kept, but a table whose count runs past its bytes is cut, and fails its load.
    if (wanted > held) pd.SetReadError();
    return out;
}

std::uint32_t PriceAt(const std::vector<std::uint32_t>& prices, std::int64_t index) {
    return index >= 0 && index < static_cast<std::int64_t>(prices.size()) ? prices[static_cast<std::size_t>(index)] : 0;
}

TAbleGrow ReadAbleGrow(PacketData& pd) {
    TAbleGrow row{};
    row.kindId = pd.Get<std::uint8_t>();
    for (auto& g : row.growable) g = pd.Get<std::uint16_t>();
    return row;
}

TSuit ReadSuit(PacketData& pd) {
    TSuit row{};
    row.suitID = pd.Get<std::uint16_t>();
    for (auto& id : row.equipID) id = pd.Get<std::uint16_t>();
    for (TSuitCoef& step : row.suitEff) {
        step.equipNum = pd.Get<std::uint8_t>();
        step.suitEffID = pd.Get<std::uint16_t>();
    }
    return row;
}

TSuitEffect ReadSuitEffect(PacketData& pd) {
    TSuitEffect row{};
    row.suitEffID = pd.Get<std::uint16_t>();
    row.skillEffID = pd.Get<std::uint16_t>();
    for (auto& p : row.skillPar) p = pd.Get<std::uint16_t>();
    return row;
}

}  // namespace

void GData::LoadEquipData(PacketData& pdata) {
    mWeaponDic.clear();
    mArmorDic.clear();
    Table(pdata, [&] {
        KeyedBlock<std::uint32_t>(pdata, mWeaponDic, ReadWeapon, &TWeapon::weaponID);
        KeyedBlock<std::uint32_t>(pdata, mArmorDic, ReadArmor, &TArmor::armorID);
    });
}

void GData::LoadEqPriceData(PacketData& pdata) {
    Table(pdata, [&] {
        const std::int32_t a = pdata.Get<std::int32_t>();
        mEqEnhancePriceAy = ReadPrices(pdata, a, 10);
        std::int32_t b = pdata.Get<std::int32_t>();
        if (b < -3) b = 0;
        // Entries 0 to 2 are never in the file; the ones the array had keep their values.
        const std::vector<std::uint32_t> decoration = ReadPrices(pdata, b, 1);
        mEqDecorationPriceAy.resize(b < 0 ? static_cast<std::size_t>(b + 3) : decoration.size() + 3);
        for (std::size_t i = 0; i < decoration.size(); ++i) mEqDecorationPriceAy[i + 3] = decoration[i];
        const std::int32_t c = pdata.Get<std::int32_t>();
        mEqRemovePriceAy = ReadPrices(pdata, c, 11);
    });
}

void GData::LoadEqiupmentGrowAbleData(PacketData& pdata) {
    KeyedTable<std::int32_t>(pdata, mEquipmentAbleGrow, ReadAbleGrow, &TAbleGrow::kindId);
}

void GData::LoadWeaponEffectData(PacketData& pdata) {
    mWeaponEffectDic.clear();
    Table(pdata, [&] {
        while (true) {
            const std::int32_t start = pdata.Index();
            pdata.Get<std::uint32_t>();
            TWeaponEffectData row{};
            row.weaponId = pdata.Get<std::uint16_t>();
            // Three bytes an entry. Entries past the end are all zero and a look-up takes the first match, so one
            // of them stands for any number of them: a hostile count allocates nothing.
            const std::int64_t n = pdata.Get<std::uint32_t>();
            const std::int64_t remaining = static_cast<std::int64_t>(pdata.Size()) - pdata.Index();
            const std::int64_t present = remaining > 0 ? (remaining + 2) / 3 : 0;
            const std::int64_t entries = n < present + 1 ? n : present + 1;
            row.data.reserve(static_cast<std::size_t>(entries));
            for (std::int64_t i = 0; i < entries; ++i) {
                TWeaponEffectSubData sub{};
                sub.referenceParam = pdata.Get<std::uint8_t>();
                sub.overwriteParam1 = pdata.Get<std::uint8_t>();
                sub.overwriteParam2 = pdata.Get<std::uint8_t>();
                row.data.push_back(sub);
            }
            if (!mWeaponEffectDic.contains(row.weaponId)) mWeaponEffectDic.emplace(row.weaponId, std::move(row));
            if (pdata.Index() >= pdata.Size() || pdata.Index() == start) break;
        }
    });
}

void GData::LoadSuitData(PacketData& pdata) { KeyedTable<std::int32_t>(pdata, mSuitDic, ReadSuit, &TSuit::suitID); }

void GData::LoadSuitEffData(PacketData& pdata) {
    KeyedTable<std::int32_t>(pdata, mSuitEffDic, ReadSuitEffect, &TSuitEffect::suitEffID);
}

std::uint32_t GData::GetEqEnhancePrice(std::int32_t rareVal, std::int32_t level) {
    if (rareVal <= 0) return 0;
    return PriceAt(mEqEnhancePriceAy, (static_cast<std::int64_t>(rareVal) - 1) * 10 + level);
}

std::uint32_t GData::GetEqRemovePrice(std::int32_t rareVal, std::int32_t level) {
    if (rareVal <= 0) return 0;
    return PriceAt(mEqRemovePriceAy, (static_cast<std::int64_t>(rareVal) - 1) * 11 + level);
}

std::uint32_t GData::GetEqDecorationPrice(std::int32_t rareVal) {
    if (rareVal <= 0) return 0;
    return PriceAt(mEqDecorationPriceAy, rareVal);
}
