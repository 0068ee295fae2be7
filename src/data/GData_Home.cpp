// The home rooms, home talk, Live2D motion sets, touch areas, morale routines, memories, assistants and the
// character collection.

#include "app/GConst.h"
#include "data/GData.h"
#include "data/TableRead.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace tableread;

namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using i32 = std::int32_t;

// Memory chapters from this one on carry an end date.
constexpr u8 kFirstDatedChapter = 32;

float Ratio(std::int64_t value, float unit) { return static_cast<float>(value) / unit; }

// A coordinate byte: 100 is 0, one step is a tenth.
float CoordByte(u8 value) { return static_cast<float>(static_cast<int>(value) - 100) / 10.0f; }

TActionRoutineItem ReadRoutineStep(PacketData& pd) {
    TActionRoutineItem s;
    s.textId = pd.Get<i32>();
    s.itemType = pd.Get<u8>();
    s.act = pd.Get<i32>();
    s.emo = pd.Get<i32>();
    s.actA = pd.Get<i32>();
    s.emoA = pd.Get<i32>();
    s.blush = Ratio(pd.Get<i32>(), 100.0f);
    s.eyeReflect = -Ratio(pd.Get<i32>(), 100.0f);
    s.yandere = Ratio(pd.Get<i32>(), 100.0f);
    s.voice = pd.Get<i32>();
    s.voiceStart = Ratio(pd.Get<i32>(), 1000.0f);
    s.voiceVol = Ratio(pd.Get<i32>(), 1000.0f);
    s.voicePitch = Ratio(pd.Get<i32>(), 1000.0f);
    s.time = Ratio(pd.Get<i32>(), 1000.0f);
    s.isInteruptible = pd.Get<u8>() != 0;
    return s;
}

}  // namespace

void GData::LoadHomeTownData(PacketData& pdata) {
    mHometownData.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
            THometownData h;
            h.homeId = pdata.Get<u16>();
            h.unlockStage = pdata.Get<u32>();
            for (int skip = 0; skip < 6; ++skip) pdata.Get<u8>();
            // The rooms stand in another order in the file than in the record.
            for (u16* field : {&h.mainMenuL2DGroup, &h.mainMenuBg, &h.loungeL2DGroup, &h.loungeBg,
                               &h.infoCenterL2DGroup, &h.infoCenterBg, &h.laboratoryL2DGroup, &h.laboratoryBg,
                               &h.biotechnologyL2DGroup, &h.biotechnologyBg, &h.inStoreL2DGroup, &h.inStoreBg})
                *field = pdata.Get<u16>();
            AddFirst(mHometownData, h.homeId, h);
            mHometownDataList.push_back(h);
        }
    });
}

void GData::LoadHomeTownTalkData(PacketData& pdata) {
    mHometownTalkData.clear();
    Table(pdata, [&] {
        UntilEnd(pdata, [&] {
            THometownTalkData t;
            pdata.Get<u32>();
            t.groupId = pdata.Get<u16>();
            t.charId = pdata.Get<u16>();
            for (u8& area : t.sensorAreaIdAy) area = pdata.Get<u8>();
            const i32 messages = UCount(pdata);
            t.messageList.reserve(static_cast<std::size_t>(messages));
            for (i32 i = 0; i < messages; ++i) {
                TTalkMessage m;
                const u32 low = pdata.Get<u16>();
                const u32 high = pdata.Get<u16>();
                m.sensorArea = low | high << 16;
                m.sensorGreet = pdata.Get<u16>();
                m.messageId = pdata.Get<i32>();
                m.actionSetId = pdata.Get<u16>();
                m.voiceId = pdata.Get<u32>();
                m.voiceId2 = pdata.Get<u32>();
                m.forcePlayTime = Ratio(pdata.Get<u32>(), 1000.0f);
                t.messageList.push_back(m);
            }
            AddFirst(mHometownTalkData, t.groupId, std::move(t));
            return true;
        });
    });
}

void GData::LoadL2DActionSet(PacketData& pdata) {
    mL2DActionSetData.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = Count(pdata); i < n; ++i) {
            TL2DActionSet a;
            a.id = pdata.Get<u16>();
            a.act = pdata.Get<u8>();
            a.emotion = pdata.Get<u8>();
            a.actAfter = pdata.Get<u8>();
            a.emotionAfter = pdata.Get<u8>();
            a.blush = Ratio(pdata.Get<u16>(), 10000.0f);
            a.eyeReflect = Ratio(pdata.Get<u16>(), 10000.0f) - 1.0f;
            a.yandere = Ratio(pdata.Get<u16>(), 10000.0f);
            AddFirst(mL2DActionSetData, a.id, a);
        }
    });
}

void GData::LoadTouchAreaCoordInfo(PacketData& pdata) {
    mTouchAreaCoordInfo.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
            TTouchAreaCoordInfo a;
            a.areaId = pdata.Get<u16>();
            a.brushFactor = Ratio(pdata.Get<u16>(), 100.0f);
            a.touchFactor = Ratio(pdata.Get<u16>(), 100.0f);
            for (std::size_t p = 0; p < a.coord.size(); ++p) {
                const u8 x = pdata.Get<u8>();
                const u8 y = pdata.Get<u8>();
                a.coord[p] = engine::Vec2(CoordByte(x), CoordByte(y));
                a.baseValue[p] = Ratio(pdata.Get<u16>(), 100.0f);
            }
            AddFirst(mTouchAreaCoordInfo, a.areaId, a);
        }
    });
}

void GData::LoadMoraleRoutineData(PacketData& pdata) {
    mMoraleRoutineDataDic.clear();
    Table(pdata, [&] {
        std::vector<std::pair<i32, TActionRoutineItem>> steps;
        UntilEnd(pdata, [&] {
            TChatRoutineData r;
            pdata.Get<u32>();
            r.id = pdata.Get<u16>();
            r.charId = pdata.Get<u16>();
            const i32 coords = UCount(pdata);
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
            for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
                const i32 group = pdata.Get<i32>();
                steps.emplace_back(group, ReadRoutineStep(pdata));
            }
            // A group id starts a group; 0 continues the last one. A first step with 0 still starts one (id 0),
            // so that no step is lost.
            const auto startsGroup = [&](std::size_t i) { return i == 0 || steps[i].first != 0; };
            std::size_t groups = 0;
            for (std::size_t i = 0; i < steps.size(); ++i) groups += startsGroup(i) ? 1 : 0;
            r.actionList.reserve(groups);
            for (std::size_t i = 0; i < steps.size();) {
                std::size_t end = i + 1;
                while (end < steps.size() && !startsGroup(end)) ++end;
                TActionRoutineData& g = r.actionList.emplace_back();
                g.subGroupId = steps[i].first;
                g.routineItems.reserve(end - i);
                for (; i < end; ++i) g.routineItems.push_back(steps[i].second);
            }
            AddFirst(mMoraleRoutineDataDic, r.id, std::move(r));
            return true;
        });
    });
}

void GData::LoadMemoryData(PacketData& pdata) {
    mMemoryDataDic.clear();
    Table(pdata, [&] {
        UntilEnd(pdata, [&] {
            TMemoryData m;
            pdata.Get<i32>();
            m.ChapterID = pdata.Get<u8>();
            if (m.ChapterID >= kFirstDatedChapter) m.OffDate = Date(pdata);
            m.EpisodeNum = static_cast<u8>(pdata.Get<i32>() & 0xFF);
            m.EpisodeDataAy.resize(m.EpisodeNum);
            for (TEpisodeData& e : m.EpisodeDataAy) {
                e.EpisodeID = pdata.Get<u8>();
                e.NameID = pdata.Get<u16>();
                e.AVGBytes = pdata.Get<u16>();
            }
            AddFirst(mMemoryDataDic, m.ChapterID, std::move(m));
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
    Table(pdata, [&] {
        for (i32 i = 0, n = Count(pdata); i < n; ++i) {
            TAssistantData a;
            a.NpcID = pdata.Get<u16>();
            a.GroupID = pdata.Get<u16>();
            a.SavePosition = pdata.Get<u8>();
            a.SortPosition = pdata.Get<u8>();
            a.CollectionRequire = pdata.Get<u8>();
            AddFirst(mAssistantDic, a.NpcID, a);
        }
        for (i32 i = 0, n = Count(pdata); i < n; ++i) {
            TAssistantData a;
            a.NpcID = pdata.Get<u16>();
            a.GroupID = pdata.Get<u16>();
            a.SortPosition = pdata.Get<u8>();
            AddFirst(mAssistantDic, a.NpcID, a);
        }
    });
}

void GData::LoadCardCollectData(PacketData& pdata) {
    mCardCollectInfoDic.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
            TCardCollectInfo c;
            c.charId = pdata.Get<u16>();
            c.npcId = pdata.Get<u16>();
            c.idx = pdata.Get<u8>();
            c.kizunaGrp = pdata.Get<u8>();
            c.originRare = pdata.Get<u8>();
            c.birth = pdata.Get<u16>();
            c.bgIdx = pdata.Get<u8>();
            c.meetAVG = pdata.Get<u32>();
            for (TCardCollectUnlockNeed& need : c.unlockInfo) {
                need.stageId = pdata.Get<u32>();
                need.kizunaNeed = pdata.Get<u16>();
                need.rankNeed = pdata.Get<u8>();
            }
            if (std::find(mBirthPlaceList.begin(), mBirthPlaceList.end(), c.birth) == mBirthPlaceList.end())
                mBirthPlaceList.push_back(c.birth);
            AddFirst(mCardCollectInfoDic, c.npcId, c);
        }
    });
}

void GData::LoadCardCollectDisplayData(PacketData& pdata) {
    mCardCollectDisplayInfoDic.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
            TCardCollectDisplayInfo d;
            d.charId = pdata.Get<u16>();
            d.flagIdx = pdata.Get<u16>();
            d.isInvisible = pdata.Get<u8>();
            if (mCardCollectDisplayInfoDic.contains(d.charId)) {
                engine::log(engine::LogLevel::Info, "GData", std::to_string(d.charId) + " char id duplicate");
                continue;
            }
            mCardCollectDisplayInfoDic.emplace(d.charId, d);
        }
    });
}
