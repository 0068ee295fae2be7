// The guild rules and facilities, the facility levels, the robbery rewards and the tutorial script.

#include "app/GConst.h"
#include "data/GData.h"
#include "data/TFacilityData.h"
#include "data/TableRead.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"

#include <string>

namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using i32 = std::int32_t;

namespace GData_Guild_cpp {
// Turns the guild, facility level, robbery and tutorial tables into GData's dictionaries, with the
// general guild rules kept as single values. The loaders walk the stream strictly in file order,
// so fields that are not kept must still be read. Records of varying length are read until the end
// of the table, with their inner lists handled by a count or by ListBlock. The guild and tutorial
// loaders also check for a read error after each record and stop there with a format error.
TNoviceTeachStep ReadStep(PacketData& pd) {
    TNoviceTeachStep s;
    // The 19 bytes are the sum of the fixed fields: three single bytes, four 16-bit values and two
    // 32-bit ones. A change to these fields must change the number too.
    tableread::Fixed f(pd, 19);
    s.stepType = f.get<u8>();
    s.arrowType = f.get<u8>();
    // The 16-bit values are read as signed, so a negative direction or position keeps its sign as
    // a float.
    s.arrowDirection = static_cast<float>(f.get<std::int16_t>());
    s.arrowPosX = static_cast<float>(f.get<std::int16_t>());
    s.arrowPosY = static_cast<float>(f.get<std::int16_t>());
    s.tifaPos = static_cast<float>(f.get<std::int16_t>());
    s.tifaType = f.get<u8>();
    s.talkStartIdx = f.get<u32>();
    s.talkEndIdx = f.get<u32>();
    // The names are strings and so lie outside the fixed run; they are read from the stream
    // itself, one for each place in targetName.
    for (engine::text::PooledText& name : s.targetName) name = tableread::PooledStr(pd);
    return s;
}
}  // namespace GData_Guild_cpp

// The item of the robbery, then its material ids.
TRobbery ReadRobbery(PacketData& pd) {
    TRobbery r;
    r.id = pd.Get<u16>();
    r.item = tableread::Item(pd);
    for (u16& m : r.material) m = pd.Get<u16>();
    return r;
}

}  // namespace

void GData::LoadGuildData(PacketData& pdata) {
    mGuildFacilityDataDic.clear();
    tableread::Table(pdata, [&] {
        // This value is not kept; reading it moves the stream on to the first rule.
        pdata.Get<i32>();
        mGuildOpenLv = pdata.Get<u16>();
        mGuildCreateLv = pdata.Get<u16>();
        mGuildCreateMoney = pdata.Get<i32>();
        mGuildContribution = pdata.Get<i32>();
        // Facilities are keyed by their place in the file, from 1. A kind byte has room for 255 of them; any
        // further one would wrap onto a kind already read, so it is dropped.
        int kind = 1;
        tableread::UntilEnd(pdata, [&] {
            const i32 n = tableread::Count(pdata);
            TGuildFacilityData f = TGuildFacilityData::Make(static_cast<std::size_t>(n));
            for (i32 i = 0; i < n; ++i) {
                // The file stores only the parameter; the level is the place in the list, counted
                // from 1. Three values give levels 1, 2 and 3.
                f.facilityLv[static_cast<std::size_t>(i)] = i + 1;
                f.facilityParm1[static_cast<std::size_t>(i)] = pdata.Get<u16>();
            }
            // The levels were already consumed above, so even a facility that is not stored leaves
            // the stream at the start of the next one.
            if (kind <= 255) tableread::AddFirst(mGuildFacilityDataDic, static_cast<u8>(kind), std::move(f));
            ++kind;
            if (pdata.IsGetError()) {
                tableread::FormatError(pdata, GConst::FILE_NAME_GUILD_DATA);
                return false;
            }
            return true;
        });
    });
}

void GData::LoadFacilityLevelData(PacketData& pdata) {
    mFacilityLevelDataDic.clear();
    tableread::Table(pdata, [&] {
        tableread::UntilEnd(pdata, [&] {
            pdata.Get<u32>();
            TFacilityLevelData d;
            d.facilityKind = pdata.Get<u8>();
            tableread::ListBlock<u32>(pdata, d.levelData, tableread::Record<TFacilityLevel>);
            tableread::AddFirst(mFacilityLevelDataDic, d.facilityKind, std::move(d));
            return true;
        });
    });
}

void GData::LoadRobberyData(PacketData& pdata) {
    tableread::KeyedTable<i32>(pdata, mRobberyDic, ReadRobbery, &TRobbery::id);
}

void GData::LoadNoviceTeachData(PacketData& pdata) {
    mNoviceTeachData.clear();
    tableread::Table(pdata, [&] {
        tableread::UntilEnd(pdata, [&] {
            pdata.Get<u32>();
            TNoviceTeachData d;
            d.id = pdata.Get<u16>();
            // The steps differ in length because of their names, so they are read one after
            // another through ReadStep.
            tableread::ListBlock<u32>(pdata, d.stepData, GData_Guild_cpp::ReadStep);
            tableread::AddFirst(mNoviceTeachData, d.id, std::move(d));
            if (pdata.IsGetError()) {
                tableread::FormatError(pdata, GConst::FILE_NAME_NOVICETEACH);
                return false;
            }
            return true;
        });
    });
}
