// The home rooms, home talk, Live2D motion sets, touch areas, morale routines, memories, assistants and the
// character collection.

#include "app/GConst.h"
#include "data/GData.h"
#include "data/THomeData.h"
#include "data/TableRead.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using i32 = std::int32_t;

// Memory chapters from this one on carry an end date.
constexpr u8 kFirstDatedChapter = 32;

// The 64-bit parameter takes both signed and unsigned 32-bit fields without changing their value.
// With a unit of 1000, a stored 2500 becomes 2.5.
float Ratio(std::int64_t value, float unit) { return static_cast<float>(value) / unit; }

// A coordinate byte: 100 is 0, one step is a tenth.
float CoordByte(u8 value) { return static_cast<float>(static_cast<int>(value) - 100) / 10.0f; }

// A step's fields are all fixed-width: one run, its bounds checked once (a morale table is thousands of steps).
TActionRoutineItem ReadRoutineStep(PacketData& pd) {
    // The sum is 54 bytes: the text id, the item type, twelve 32-bit fields and the closing flag.
    // It must stay in step with the reads below.
    tableread::Fixed f(pd, 4 + 1 + 12 * 4 + 1);
    TActionRoutineItem s;
    s.textId = f.get<i32>();
    s.itemType = f.get<u8>();
    s.act = f.get<i32>();
    s.emo = f.get<i32>();
    s.actA = f.get<i32>();
    s.emoA = f.get<i32>();
    s.blush = Ratio(f.get<i32>(), 100.0f);
    // The sign is turned here, and only here: a stored 50 gives -0.5, while blush and yandere keep
    // their sign.
    s.eyeReflect = -Ratio(f.get<i32>(), 100.0f);
    s.yandere = Ratio(f.get<i32>(), 100.0f);
    s.voice = f.get<i32>();
    s.voiceStart = Ratio(f.get<i32>(), 1000.0f);
    s.voiceVol = Ratio(f.get<i32>(), 1000.0f);
    s.voicePitch = Ratio(f.get<i32>(), 1000.0f);
    s.time = Ratio(f.get<i32>(), 1000.0f);
    s.isInteruptible = f.get<u8>() != 0;
    return s;
}

THometownData ReadHometown(PacketData& pd) {
    THometownData h;
    h.homeId = pd.Get<u16>();
    h.unlockStage = pd.Get<u32>();
    // Six bytes are read and dropped, so that the room fields below start at the right place.
    for (int skip = 0; skip < 6; ++skip) pd.Get<u8>();
    // The rooms stand in another order in the file than in the record.
    for (u16* field : {&h.mainMenuL2DGroup, &h.mainMenuBg, &h.loungeL2DGroup, &h.loungeBg, &h.infoCenterL2DGroup,
                       &h.infoCenterBg, &h.laboratoryL2DGroup, &h.laboratoryBg, &h.biotechnologyL2DGroup,
                       &h.biotechnologyBg, &h.inStoreL2DGroup, &h.inStoreBg})
        *field = pd.Get<u16>();
    return h;
}

TL2DActionSet ReadActionSet(PacketData& pd) {
    TL2DActionSet a;
    a.id = pd.Get<u16>();
    a.act = pd.Get<u8>();
    a.emotion = pd.Get<u8>();
    a.actAfter = pd.Get<u8>();
    a.emotionAfter = pd.Get<u8>();
    // The scale differs from that of the routine steps: here 10000 stands for 1.0, there 100 does.
    a.blush = Ratio(pd.Get<u16>(), 10000.0f);
    // The stored value is unsigned, so the range is shifted down by one: 0 gives -1.0, 10000 gives
    // 0.0 and 15000 gives 0.5.
    a.eyeReflect = Ratio(pd.Get<u16>(), 10000.0f) - 1.0f;
    a.yandere = Ratio(pd.Get<u16>(), 10000.0f);
    return a;
}

TTouchAreaCoordInfo ReadTouchArea(PacketData& pd) {
    TTouchAreaCoordInfo a;
    a.areaId = pd.Get<u16>();
    a.brushFactor = Ratio(pd.Get<u16>(), 100.0f);
    a.touchFactor = Ratio(pd.Get<u16>(), 100.0f);
    for (std::size_t p = 0; p < a.coord.size(); ++p) {
        // The two bytes are read in separate statements because the order in which call arguments
        // are evaluated is not fixed, and x comes first in the file. The bytes 150 and 80 give the
        // point (5.0, -2.0).
        const u8 x = pd.Get<u8>();
        const u8 y = pd.Get<u8>();
        a.coord[p] = engine::Vec2(CoordByte(x), CoordByte(y));
        a.baseValue[p] = Ratio(pd.Get<u16>(), 100.0f);
    }
    return a;
}

// The assistants of the second block: no save position and no collection requirement.
TAssistantData ReadSortedAssistant(PacketData& pd) {
    TAssistantData a;
    a.NpcID = pd.Get<u16>();
    a.GroupID = pd.Get<u16>();
    a.SortPosition = pd.Get<u8>();
    return a;
}

TCardCollectInfo ReadCardCollect(PacketData& pd) {
    TCardCollectInfo c;
    c.charId = pd.Get<u16>();
    c.npcId = pd.Get<u16>();
    c.idx = pd.Get<u8>();
    c.kizunaGrp = pd.Get<u8>();
    c.originRare = pd.Get<u8>();
    c.birth = pd.Get<u16>();
    c.bgIdx = pd.Get<u8>();
    c.meetAVG = pd.Get<u32>();
    // The file has no count for these entries; as many are read as unlockInfo has places, so its
    // size is part of the file layout.
    for (TCardCollectUnlockNeed& need : c.unlockInfo) {
        need.stageId = pd.Get<u32>();
        need.kizunaNeed = pd.Get<u16>();
        need.rankNeed = pd.Get<u8>();
    }
    return c;
}

}  // namespace

void GData::LoadHomeTownData(PacketData& pdata) {
    mHometownData.clear();
    tableread::Table(pdata, [&] {
        // Wraps the reader so that each row also goes into mHometownDataList. The list keeps file
        // order and takes every row read, while the dictionary finds a row by its homeId.
        const auto readHome = [](PacketData& pd) {
            THometownData h = ReadHometown(pd);
            mHometownDataList.push_back(h);
            return h;
        };
        tableread::KeyedBlock<u32>(pdata, mHometownData, readHome, &THometownData::homeId);
    });
}

void GData::LoadHomeTownTalkData(PacketData& pdata) {
    mHometownTalkData.clear();
    tableread::Table(pdata, [&] {
        tableread::UntilEnd(pdata, [&] {
            THometownTalkData t;
            pdata.Get<u32>();
            t.groupId = pdata.Get<u16>();
            t.charId = pdata.Get<u16>();
            for (u8& area : t.sensorAreaIdAy) area = pdata.Get<u8>();
            const i32 messages = tableread::UCount(pdata);
            t.messageList.reserve(static_cast<std::size_t>(messages));
            for (i32 i = 0; i < messages; ++i) {
                TTalkMessage m;
                // The area value is stored as two 16-bit halves, the low one first. Both are
                // widened to 32 bits before the shift, so the top bit is not shifted into a sign:
                // low 2 and high 1 give 65538.
                const u32 low = pdata.Get<u16>();
                const u32 high = pdata.Get<u16>();
                m.sensorArea = low | high << 16;
                m.sensorGreet = pdata.Get<u16>();
                m.messageId = pdata.Get<i32>();
                m.actionSetId = pdata.Get<u16>();
                m.voiceId = pdata.Get<u32>();
                m.voiceId2 = pdata.Get<u32>();
                // Stored in thousandths: 1500 becomes 1.5.
                m.forcePlayTime = Ratio(pdata.Get<u32>(), 1000.0f);
                t.messageList.push_back(m);
            }
            tableread::AddFirst(mHometownTalkData, t.groupId, std::move(t));
            return true;
        });
    });
}

void GData::LoadL2DActionSet(PacketData& pdata) {
    tableread::KeyedTable<i32>(pdata, mL2DActionSetData, ReadActionSet, &TL2DActionSet::id);
}

void GData::LoadTouchAreaCoordInfo(PacketData& pdata) {
    tableread::KeyedTable<u32>(pdata, mTouchAreaCoordInfo, ReadTouchArea, &TTouchAreaCoordInfo::areaId);
}

void GData::LoadMoraleRoutineData(PacketData& pdata) {
    mMoraleRoutineDataDic.clear();
    tableread::Table(pdata, [&] {
        // Declared outside the record loop so that its memory is reused from one routine to the
        // next; it is cleared before each use.
        std::vector<std::pair<i32, TActionRoutineItem>> steps;
        tableread::UntilEnd(pdata, [&] {
            TChatRoutineData r;
            pdata.Get<u32>();
            r.id = pdata.Get<u16>();
            r.charId = pdata.Get<u16>();
            const i32 coords = tableread::UCount(pdata);
            r.coordList.reserve(static_cast<std::size_t>(coords));
            for (i32 i = 0; i < coords; ++i) {
                TChatCharCoordData c;
                c.phaseLimit = pdata.Get<u8>();
                const u8 x = pdata.Get<u8>();
                const u8 y = pdata.Get<u8>();
                c.coord = engine::Vec2(CoordByte(x), CoordByte(y));
                c.defaultExp = pdata.Get<u8>();
                r.coordList.push_back(c);
            }
            // The steps are gathered first, so that every group is allocated once at its final size.
            steps.clear();
            tableread::ListBlock<u32>(pdata, steps, [](PacketData& pd) {
                // The group id stands before the step's fixed run and is kept beside the step,
                // since the grouping is only worked out once all steps are read.
                const i32 group = pd.Get<i32>();
                return std::pair{group, ReadRoutineStep(pd)};
            });
            // A group id starts a group; 0 continues the last one. A first step with 0 still starts one (id 0),
            // so that no step is lost.
            const auto startsGroup = [&](std::size_t i) { return i == 0 || steps[i].first != 0; };
            // The count uses the same test as the split below, so the reserve matches the number
            // of groups made and actionList does not grow in between.
            std::size_t groups = 0;
            for (std::size_t i = 0; i < steps.size(); ++i) groups += startsGroup(i) ? 1 : 0;
            r.actionList.reserve(groups);
            // Each pass handles one group: end runs forward to the next start, then the steps from
            // i up to end are copied. Ids 5, 0, 0, 7 give a group 5 with three steps and a group 7
            // with one. Ids 5, 5 give two groups, because any nonzero id starts a new one. Without
            // steps the loop does not run and the list stays empty.
            for (std::size_t i = 0; i < steps.size();) {
                std::size_t end = i + 1;
                while (end < steps.size() && !startsGroup(end)) ++end;
                // The reference stays valid while the group is filled, as nothing else is added to
                // actionList until the next pass.
                TActionRoutineData& g = r.actionList.emplace_back();
                g.subGroupId = steps[i].first;
                g.routineItems.reserve(end - i);
                for (; i < end; ++i) g.routineItems.push_back(steps[i].second);
            }
            tableread::AddFirst(mMoraleRoutineDataDic, r.id, std::move(r));
            return true;
        });
    });
}

void GData::LoadMemoryData(PacketData& pdata) {
    mMemoryDataDic.clear();
    tableread::Table(pdata, [&] {
        tableread::UntilEnd(pdata, [&] {
            TMemoryData m;
            pdata.Get<i32>();
            m.ChapterID = pdata.Get<u8>();
            // The date exists in the file only for these chapters. Reading it for an earlier one
            // would take bytes that belong to the episode count.
            if (m.ChapterID >= kFirstDatedChapter) m.OffDate = tableread::Date(pdata);
            // The count takes four bytes in the file, but only its low byte is kept, which limits
            // EpisodeNum to 0 through 255.
            m.EpisodeNum = static_cast<u8>(pdata.Get<i32>() & 0xFF);
            // The list is sized first and then filled in place; with a count of 0 it is empty and
            // no episode is read.
            m.EpisodeDataAy.resize(m.EpisodeNum);
            for (TEpisodeData& e : m.EpisodeDataAy) {
                e.EpisodeID = pdata.Get<u8>();
                e.NameID = pdata.Get<u16>();
                e.AVGBytes = pdata.Get<u16>();
            }
            tableread::AddFirst(mMemoryDataDic, m.ChapterID, std::move(m));
            // Checked after each chapter, so a failed read is reported under the table's name and
            // ends the loop instead of going on to further chapters.
            if (pdata.IsGetError()) {
                tableread::FormatError(pdata, GConst::FILE_NAME_MEMORY_DATA);
                return false;
            }
            return true;
        });
    });
}

void GData::LoadAssistantData(PacketData& pdata) {
    mAssistantDic.clear();
    tableread::Table(pdata, [&] {
        // Both blocks fill the same dictionary. An NpcID found in both keeps its full record from
        // this first block, so the order of the two calls matters.
        tableread::KeyedBlock<i32>(pdata, mAssistantDic, tableread::Record<TAssistantData>, &TAssistantData::NpcID);
        tableread::KeyedBlock<i32>(pdata, mAssistantDic, ReadSortedAssistant, &TAssistantData::NpcID);
    });
}

void GData::LoadCardCollectData(PacketData& pdata) {
    mCardCollectInfoDic.clear();
    tableread::Table(pdata, [&] {
        // Besides reading the row, this collects the distinct birth values into mBirthPlaceList,
        // in the order they first appear. Rows with births 3, 7, 3 add 3 and 7 once each.
        const auto readCard = [](PacketData& pd) {
            TCardCollectInfo c = ReadCardCollect(pd);
            if (std::find(mBirthPlaceList.begin(), mBirthPlaceList.end(), c.birth) == mBirthPlaceList.end())
                mBirthPlaceList.push_back(c.birth);
            return c;
        };
        // The key is npcId, not the charId that opens the row.
        tableread::KeyedBlock<u32>(pdata, mCardCollectInfoDic, readCard, &TCardCollectInfo::npcId);
    });
}

void GData::LoadCardCollectDisplayData(PacketData& pdata) {
    mCardCollectDisplayInfoDic.clear();
    tableread::Table(pdata, [&] {
        // The count is read once, in the loop's first part, before any row.
        for (i32 i = 0, n = tableread::UCount(pdata); i < n; ++i) {
            TCardCollectDisplayInfo d;
            d.charId = pdata.Get<u16>();
            d.flagIdx = pdata.Get<u16>();
            d.isInvisible = pdata.Get<u8>();
            // The row has been read in full by now, so skipping a repeated charId leaves the
            // stream at the next row. The first entry stays and the repeat is only logged.
            if (mCardCollectDisplayInfoDic.contains(d.charId)) {
                engine::log(engine::LogLevel::Info, "GData", std::to_string(d.charId) + " char id duplicate");
                continue;
            }
            mCardCollectDisplayInfoDic.emplace(d.charId, d);
        }
    });
}
