// The crafting tables: weapon forging and the maker's recipes.

#include "data/GData.h"
#include "data/TCraftData.h"
#include "data/TableRead.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"

#include <cstdint>
#include <string>

using tableread::Table;

namespace {

// Rebuilds the forging dictionary and the maker recipe lists from a packet stream. Both loaders
// empty their own containers first and then fill them inside Table, so a reload replaces the
// earlier rows. Forging rows are keyed by mainWpID, and a second dictionary leads back from a
// baseWpID to the weapons forged from it. Maker rows come in two blocks: equipment recipes without
// an ItemKind byte, split by MakerId into two lists, then the others, which carry that byte.
void ForgingError(const std::string& text) { engine::log(engine::LogLevel::Error, "GData", text); }

// MakerId, MakerLevel, Cost, [ItemKind,] then six pairs of material id and count.
TMakerData ReadMaker(PacketData& pd, bool withKind) {
    TMakerData r{};
    r.MakerId = pd.Get<std::uint16_t>();
    r.MakerLevel = pd.Get<std::uint8_t>();
    r.Cost = pd.Get<std::int32_t>();
    // Without withKind no byte is consumed and ItemKind stays 0, so the flag must match the layout
    // of the block being read.
    if (withKind) r.ItemKind = pd.Get<std::uint8_t>();
    for (std::size_t j = 0; j < r.MaterialId.size(); ++j) {
        r.MaterialId[j] = pd.Get<std::uint16_t>();
        r.MaterialCount[j] = pd.Get<std::uint16_t>();
    }
    return r;
}

}  // namespace

void GData::LoadForgingData(PacketData& pdata) {
    mForgingDataDic.clear();
    mForgingBaseWpDic.clear();
    Table(pdata, [&] {
        const std::int32_t n = tableread::CappedCount(pdata, pdata.Get<std::int32_t>());
        for (std::int32_t i = 0; i < n; ++i) {
            const TForgingData row = pdata.Get<TForgingData>(false);
            if (row.mainWpID == 0) ForgingError("WeaponForging mainWpID = 0 idx:" + std::to_string(i));
            if (row.baseWpID == 0) ForgingError("WeaponForging baseWpID = 0 id:" + std::to_string(row.mainWpID));
            // The first row of a mainWpID wins. The reverse list is filled only in this branch, so
            // it gets one entry for a stored row and none for a rejected one.
            if (row.mainWpID != 0 && !mForgingDataDic.contains(row.mainWpID)) {
                mForgingDataDic.emplace(row.mainWpID, row);
                if (row.baseWpID != 0) mForgingBaseWpDic[row.baseWpID].push_back(row.mainWpID);
            } else {
                ForgingError("WeaponForging mainWpID duplicate:" + std::to_string(row.mainWpID));
            }
        }
    });
}

void GData::LoadMakerData(PacketData& pdata) {
    mMaker_Weapon.clear();
    mMaker_Armor.clear();
    mMaker_Other.clear();
    Table(pdata, [&] {
        const std::int32_t equipment = tableread::CappedCount(pdata, pdata.Get<std::int32_t>());
        for (std::int32_t i = 0; i < equipment; ++i) {
            // MakerId decides the list: 49999 still goes to mMaker_Weapon, 50000 is the first to
            // go to mMaker_Armor.
            TMakerData row = ReadMaker(pdata, false);
            (row.MakerId <= 49999 ? mMaker_Weapon : mMaker_Armor).push_back(row);
        }
        tableread::ListBlock<std::int32_t>(pdata, mMaker_Other, [](PacketData& pd) { return ReadMaker(pd, true); });
    });
}
