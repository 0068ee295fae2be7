// The tables of characters, owned cards, skills and motions.

#include "app/GConst.h"
#include "data/GData.h"
#include "data/GData_Loaders.h"
#include "data/TBattleCharData.h"
#include "data/TFatalSkillData.h"
#include "data/TSkill.h"
#include "data/TableRead.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "packet/PacketData.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using tableread::Table;

namespace {

using tableread::CappedCount;

template <class T>
T Get(PacketData& pd) {
    return pd.Get<T>();
}

using tableread::AddFirst;
using tableread::Fixed;
using tableread::FixedItem;
using tableread::KeyedBlock;
using tableread::KeyedTable;
using tableread::Record;

TCharAbility ReadAbility(PacketData& pd) {
    TCharAbility a;
    a.baseNum = Get<std::uint32_t>(pd);
    a.maxNum = Get<std::uint32_t>(pd);
    a.power = Get<std::uint8_t>(pd);
    a.breakBonus = Get<std::uint16_t>(pd);
    return a;
}

// The file puts the potential groups right after the four stage skills, not where the record declares them.
TBattleCharData ReadBattleChar(PacketData& pd) {
    TBattleCharData r;
    r.charID = Get<std::uint16_t>(pd);
    r.npcID = Get<std::uint16_t>(pd);
    r.picID = Get<std::uint16_t>(pd);
    r.modelIdx = Get<std::uint8_t>(pd);
    r.actionID = Get<std::uint16_t>(pd);
    r.occuType = Get<std::uint8_t>(pd);
    r.wpType = Get<std::uint8_t>(pd);
    r.wpID = Get<std::uint16_t>(pd);
    r.atkRange = Get<std::uint8_t>(pd);
    r.rareVal = Get<std::uint8_t>(pd);
    for (TSkillConsume& s : r.skillConsumeAy) {
        s.skillID = Get<std::uint16_t>(pd);
        s.consumeVal = Get<std::uint8_t>(pd);
        s.skillType = Get<std::uint8_t>(pd);
    }
    r.fatalSkillID.skillID = Get<std::uint16_t>(pd);
    r.fatalSkillID.consumeVal = Get<std::uint8_t>(pd);
    r.fatalSkillID.fatalType = Get<std::uint8_t>(pd);
    for (TSkillUnlock& s : r.charSkill) {
        s.skillID = Get<std::uint16_t>(pd);
        s.stageID = Get<std::uint32_t>(pd);
    }
    for (std::uint8_t& g : r.potentialGroupID) g = Get<std::uint8_t>(pd);
    r.hp = ReadAbility(pd);
    r.atk = ReadAbility(pd);
    r.def = ReadAbility(pd);
    r.critical = Get<std::uint8_t>(pd);
    r.fireResist = Get<std::uint8_t>(pd);
    r.coldResist = Get<std::uint8_t>(pd);
    r.mindResist = Get<std::uint8_t>(pd);
    r.fearResist = Get<std::uint8_t>(pd);
    r.palsyResist = Get<std::uint8_t>(pd);
    r.disableResist = Get<std::uint8_t>(pd);
    r.baseWeight = Get<std::uint8_t>(pd);
    r.buyCost = Get<std::uint32_t>(pd);
    r.crystalKind = Get<std::uint8_t>(pd);
    r.exchangeNum = Get<std::uint16_t>(pd);
    r.giveExpID = Get<std::uint16_t>(pd);
    r.canSell = Get<std::uint8_t>(pd);
    r.race = Get<std::uint8_t>(pd);
    r.sex = Get<std::uint8_t>(pd);
    r.bornCity = Get<std::uint8_t>(pd);
    r.live2DActionId = Get<std::uint16_t>(pd);
    for (TSpecialSconsume& s : r.otherSkill) {
        s.skillID = Get<std::uint16_t>(pd);
        s.fatalType = Get<std::uint8_t>(pd);
    }
    return r;
}

// A section of LvUp: a uint count, then records in their declared order.
template <class V, class K>
void ReadLvSection(PacketData& pd, GData::Dic<std::uint16_t, V>& dic, K V::*key) {
    KeyedBlock<std::uint32_t>(pd, dic, Record<V>, key);
}

// A UTF-16 name into the buffer's text pool: the names it is read for are pooled texts, and going through a
// std::u16string would cost two allocations each.
engine::text::PooledText ReadWide(PacketData& pd) { return pd.Get<engine::text::PooledText>(false); }

// A hit sound id travels on as 16 bits; one that does not fit would play some other sound.
std::int32_t HitSound(std::int32_t id) {
    if (id >= 0 && id <= 0xFFFF) return id;
    engine::log(engine::LogLevel::Warning, "GData",
                "LoadCharSkillData onHitSoundID " + std::to_string(id) + " out of range");
    return 0;
}

// One CharSkill event as its list's emplace_back makes it: the conversion builds the event in the list's own slot,
// each field written once, from the file or, where the version does not carry it, with its start value, instead of
// a zeroed event whose fields are then overwritten. Which fields the file carries depends on its version v; the fields
// between two names are read as one fixed run. Initialisers run in the order written, which is the file's order.
struct EventFromFile {
    PacketData& pd;
    std::int32_t v;

    operator TFatalSkillEvent() const {
        // Versions after 6 name the effects; before that they are numbers, and version 7 carries no effect ids.
        const bool named = v > 6;
        const bool effectIds = v <= 6 || v >= 8;
        const bool hits = v >= 2;
        Fixed f(pd, 16);
        std::int32_t effectID = 0;
        return TFatalSkillEvent{
            .eventId = f.get<std::int32_t>(),
            .eventType = f.get<std::int32_t>(),
            .startTime = f.get<float>(),
            .timeSpan = f.get<float>(),
            .clipName = ReadWide(pd),
            .action = (f = Fixed(pd, 20 + (effectIds ? 4 : 0)), f.get<std::int32_t>()),
            .mainChar = f.get<std::int32_t>(),
            .targetChar = f.get<std::int32_t>(),
            .targetType = f.get<std::int32_t>(),
            .targetTypeParam = f.get<std::int32_t>(),
            .effectID = effectID = effectIds ? f.get<std::int32_t>() : 0,
            .effectName = named ? ReadWide(pd) : engine::text::PooledText(engine::text::toString(effectID)),
            .isEffectOverwritable = (f = Fixed(pd, (named ? 1 : 0) + 4 + 4 * (v >= 3 ? 9 : 8) + 2 +
                                                       (!hits       ? 0
                                                        : !named    ? 8
                                                        : effectIds ? 4
                                                                    : 0)),
                                     named && f.flag()),
            .skillID = f.get<std::int32_t>(),
            .xPos = f.get<float>(),
            // Version 3 holds the depth here and the height next; the caller swaps them.
            .yPos = f.get<float>(),
            .zPos = v >= 3 ? f.get<float>() : 0.0f,
            .xRot = f.get<float>(),
            .yRot = f.get<float>(),
            .zRot = f.get<float>(),
            .clipStart = f.get<float>(),
            .clipEnd = f.get<float>(),
            .clipSpeed = f.get<float>(),
            .visible = f.flag(),
            .loop = f.flag(),
            .onHitEffectID = hits && effectIds ? f.get<std::int32_t>() : 0,
            .onHitEffectName = !hits   ? engine::text::PooledText()
                               : named ? ReadWide(pd)
                                       : engine::text::PooledText(engine::text::toString(f.get<std::int32_t>())),
            .isOnHitEffectOverwritable =
                hits && (f = Fixed(pd, (named ? 1 : 0) + (v >= 4 ? 12 : 0) + 16 + (v >= 5 ? 52 : 0) + (v >= 9 ? 4 : 0)),
                         named && f.flag()),
            .onHitEffectxPos = v >= 4 ? f.get<float>() : 0.0f,
            .onHitEffectyPos = v >= 4 ? f.get<float>() : 0.0f,
            .onHitEffectzPos = v >= 4 ? f.get<float>() : 0.0f,
            .onHitEffectXRot = hits ? f.get<float>() : 0.0f,
            .onHitEffectYRot = hits ? f.get<float>() : 0.0f,
            .onHitEffectZRot = hits ? f.get<float>() : 0.0f,
            .onHitSoundID = hits ? HitSound(f.get<std::int32_t>()) : 0,
            .posEndChar = v >= 5 ? f.get<std::int32_t>() : 0,
            .posEndType = v >= 5 ? f.get<std::int32_t>() : 0,
            .xPosEnd = v >= 5 ? f.get<float>() : 0.0f,
            .yPosEnd = v >= 5 ? f.get<float>() : 0.0f,
            .zPosEnd = v >= 5 ? f.get<float>() : 0.0f,
            .xScale = v >= 5 ? f.get<float>() : 0.0f,
            .yScale = v >= 5 ? f.get<float>() : 0.0f,
            .zScale = v >= 5 ? f.get<float>() : 0.0f,
            .moveType = v >= 5 ? f.get<std::int32_t>() : 0,
            .moveEaseType = v >= 5 ? f.get<std::int32_t>() : 0,
            .moveTime = v >= 5 ? f.get<float>() : 0.0f,
            .layerType = v >= 5 ? f.get<std::int32_t>() : 0,
            .layerOffset = v >= 5 ? f.get<std::int32_t>() : 0,
            .freezeTime = v >= 9 ? f.get<float>() : 0.0f,
        };
    }
};

// The list's element at `at`, the one already there when the list is long enough.
template <class List>
typename List::value_type& Slot(List& list, std::size_t at) {
    return at < list.size() ? list[at] : list.emplace_back();
}

// Reads a timeline over t, which may hold the timeline of the table this load replaces: its lists keep their
// blocks and every field is written again. Writing over the old rows touches each of them once, where emptying the
// table first and filling fresh memory walked the whole table twice.
void ReadTimeline(PacketData& pd, std::int32_t v, TFatalSkillData& t) {
    std::int32_t actors = 0;
    {
        Fixed f(pd, 9);
        t.fatalSkillId = f.get<std::int32_t>();
        t.loop = f.flag();
        actors = CappedCount(pd, f.get<std::int32_t>());
    }
    t.charAy.reserve(static_cast<std::size_t>(actors));
    std::size_t a = 0;
    for (; a < static_cast<std::size_t>(actors) && !pd.HasReadError(); ++a) {
        TFatalSkillActor& actor = Slot(t.charAy, a);
        Fixed f(pd, 6);
        actor.charId = f.get<std::uint16_t>();
        tableread::Numbers<std::uint16_t>(pd, CappedCount(pd, f.get<std::int32_t>()), actor.subIdAy);
    }
    t.charAy.erase(t.charAy.begin() + static_cast<std::ptrdiff_t>(a), t.charAy.end());
    const std::int32_t events = CappedCount(pd, Get<std::int32_t>(pd));
    t.eventAy.reserve(static_cast<std::size_t>(events));
    std::size_t i = 0;
    for (; i < static_cast<std::size_t>(events) && !pd.HasReadError(); ++i) {
        TFatalSkillEvent& e =
            i < t.eventAy.size() ? (t.eventAy[i] = EventFromFile{pd, v}) : t.eventAy.emplace_back(EventFromFile{pd, v});
        if (v == 3) std::swap(e.yPos, e.zPos);
    }
    t.eventAy.erase(t.eventAy.begin() + static_cast<std::ptrdiff_t>(i), t.eventAy.end());
}

}  // namespace

void GData::LoadBattleCharData(PacketData& pdata) {
    KeyedTable<std::uint32_t>(pdata, mBattleCharDic, ReadBattleChar, &TBattleCharData::charID);
}

void GData::LoadCharExceedData(PacketData& pdata) {
    KeyedTable<std::int32_t>(pdata, mCharExceedDic, Record<TCharExceed>, &TCharExceed::beforeID);
}

void GData::LoadLvExpData(PacketData& pdata) {
    mPlayerLvDic.clear();
    mCharLvDic.clear();
    mCharExpDic.clear();
    Table(pdata, [&] {
        ReadLvSection(pdata, mPlayerLvDic, &TPlayerLvData::lv);
        ReadLvSection(pdata, mCharLvDic, &TCharLvData::lv);
        ReadLvSection(pdata, mCharExpDic, &TCharExpData::expID);
    });
}

void GData::LoadKizunaData(PacketData& pdata) {
    mKizunaDataDic.clear();
    if (pdata.Size() < 1) return;
    while (pdata.Index() < pdata.Size()) {
        Get<std::int32_t>(pdata);
        const auto group = Get<std::uint8_t>(pdata);
        const std::int32_t n = CappedCount(pdata, Get<std::int32_t>(pdata));
        engine::TableVec<TKizunaData> steps;
        steps.reserve(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) {
            TKizunaData step;
            step.kizunaVal = Get<std::uint16_t>(pdata);
            step.kizunaLv = Get<std::uint8_t>(pdata);
            step.itemData = FixedItem(pdata);
            steps.push_back(std::move(step));
        }
        AddFirst(mKizunaDataDic, group, std::move(steps));
    }
}

void GData::LoadGeneUnlockData(PacketData& pdata) {
    mGeneUnlockDatas.clear();
    Table(pdata, [&] {
        const std::int32_t n = CappedCount(pdata, Get<std::int32_t>(pdata));
        mGeneUnlockDatas.reserve(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) mGeneUnlockDatas.push_back(pdata.Get<TGeneUnlockData>(true));
    });
}

// Readers expect one record per group, so each group of a block becomes a record of its own; a block without
// groups adds one empty record.
void GData::LoadPotentialTableData(PacketData& pdata) {
    mPotentialTableList.clear();
    Table(pdata, [&] {
        while (pdata.Index() < pdata.Size()) {
            const std::int32_t groups = CappedCount(pdata, Get<std::int32_t>(pdata));
            if (groups == 0) mPotentialTableList.push_back(TPotentialTableData{});
            for (std::int32_t g = 0; g < groups; ++g) {
                TPotentialTableData table;
                table.groupID = Get<std::uint8_t>(pdata);
                const std::int32_t nodes = CappedCount(pdata, Get<std::int32_t>(pdata));
                table.potentialDatas.reserve(static_cast<std::size_t>(nodes));
                for (std::int32_t i = 0; i < nodes; ++i) {
                    TPotentialNodeData node;
                    node.nodeID = Get<std::uint8_t>(pdata);
                    node.openCondPoint = Get<std::uint8_t>(pdata);
                    node.openCondNode[0] = Get<std::uint8_t>(pdata);
                    node.openCondNode[1] = Get<std::uint8_t>(pdata);
                    node.costPoint = Get<std::uint8_t>(pdata);
                    node.skillID = Get<std::uint16_t>(pdata);
                    node.iconName = tableread::PooledStr(pdata);
                    table.potentialDatas.push_back(std::move(node));
                }
                mPotentialTableList.push_back(std::move(table));
            }
            if (pdata.IsGetError()) {
                tableread::FormatError(pdata, GConst::FILE_NAME_POTENTIAL_TABLE_DATA);
                break;
            }
        }
    });
}

void GData::LoadSkillData(PacketData& pdata) {
    KeyedTable<std::int32_t>(pdata, mSkillDic, Record<TSkill>, &TSkill::skillID);
}

void GData::LoadWeaponSkeletonData(PacketData& pdata) {
    mWeaponSkeletonDic.clear();
    Table(pdata, [&] {
        const std::int32_t n = CappedCount(pdata, Get<std::uint32_t>(pdata));
        for (std::int32_t i = 0; i < n; ++i) {
            const auto type = Get<std::uint8_t>(pdata);
            const auto rule = Get<std::uint8_t>(pdata);
            AddFirst(mWeaponSkeletonDic, type, rule);
        }
    });
}

void GData::LoadMotionData(PacketData& pdata) {
    mCharAniDataDic.clear();
    Table(pdata, [&] {
        while (pdata.Index() < pdata.Size()) {
            TCharAniData entry;
            {
                Fixed f(pdata, 5);
                entry.charID = f.get<std::uint16_t>();
                entry.modelID = f.get<std::uint16_t>();
                entry.motionNum = f.get<std::uint8_t>();
            }
            entry.SetMotionDataAy(entry.motionNum);
            for (TMotionData& clip : entry.motionDataAy) {
                clip.clipName = ReadWide(pdata);
                {
                    Fixed f(pdata, 11);
                    clip.voiceID = f.get<std::uint16_t>();
                    clip.aniSpeed = f.get<float>();
                    clip.transDuration = f.get<float>();
                    clip.eventNum = f.get<std::uint8_t>();
                }
                clip.SetMotionEventAy(clip.eventNum);
                for (TMotionEvent& ev : clip.eventAy) {
                    Fixed f(pdata, 20);
                    ev.normalizeTime = f.get<float>();
                    ev.effID = f.get<std::uint16_t>();
                    ev.skillID = f.get<std::uint16_t>();
                    ev.soundID = f.get<std::uint16_t>();
                    ev.posKind = f.get<std::uint8_t>();
                    ev.posX = f.get<float>();
                    ev.posY = f.get<float>();
                    ev.isPlayed = f.flag();
                }
            }
            const std::uint16_t key = entry.charID;
            AddFirst(mCharAniDataDic, key, std::move(entry));
            if (pdata.IsGetError()) {
                tableread::FormatError(pdata, GConst::FILE_NAME_MOTION_DATA);
                break;
            }
        }
    });
}

void GData::LoadCharSkillData(PacketData& pdata) {
    // The entries this load replaces lend their timelines to the entries read in their place, in order: this is
    // the largest table, and emptying it first cost a walk through all of its memory before the load wrote it
    // again. What is left of them goes with `replaced`.
    Dic<std::int32_t, TCharSkillData> replaced;
    replaced.swap(mCharSkillDataDic);
    auto spare = replaced.begin();
    Table(pdata, [&] {
        const std::int32_t version = Get<std::int32_t>(pdata);
        const std::int32_t n = CappedCount(pdata, Get<std::int32_t>(pdata));
        tableread::ReserveMore(mCharSkillDataDic, n);
        // A count is bounded by the bytes left at one byte an entry, and an entry in memory is hundreds of bytes:
        // once the bytes have run out, nothing more is read, so a damaged count cannot fill the memory with empty
        // timelines.
        for (std::int32_t i = 0; i < n && !pdata.HasReadError(); ++i) {
            TCharSkillData entry;
            if (spare != replaced.end()) {
                entry.skillAy = std::move(spare.value().skillAy);
                ++spare;
            }
            if (version < 1) {
                entry.charId = Get<std::uint16_t>(pdata);
                entry.modelId = 0;
            } else {
                entry.charId = Get<std::int32_t>(pdata);
                entry.modelId = Get<std::int32_t>(pdata);
            }
            const std::int32_t timelines = CappedCount(pdata, Get<std::int32_t>(pdata));
            entry.skillAy.reserve(static_cast<std::size_t>(timelines));
            std::size_t t = 0;
            for (; t < static_cast<std::size_t>(timelines) && !pdata.HasReadError(); ++t)
                ReadTimeline(pdata, version, Slot(entry.skillAy, t));
            entry.skillAy.erase(entry.skillAy.begin() + static_cast<std::ptrdiff_t>(t), entry.skillAy.end());
            if (mCharSkillDataDic.contains(entry.charId)) {
                engine::log(engine::LogLevel::Error, "GData",
                            "LoadCharSkillData " + std::to_string(entry.charId) + " repeted");
                continue;
            }
            const std::int32_t key = entry.charId;
            mCharSkillDataDic.emplace(key, std::move(entry));
        }
    });
}

namespace gdata {

void AddCharacterLoaders(LoaderMap& loaders) {
    using G = GData;
    using C = GConst;
    loaders.emplace(C::FILE_NAME_CHAR_DATA, &G::LoadBattleCharData);
    loaders.emplace(C::FILE_NAME_EXCEED_DATA, &G::LoadCharExceedData);
    loaders.emplace(C::FILE_NAME_LV_EXP_DATA, &G::LoadLvExpData);
    loaders.emplace(C::FILE_NAME_KIZUNA_DATA, &G::LoadKizunaData);
    loaders.emplace(C::FILE_NAME_GENE_UNLOCK_DATA, &G::LoadGeneUnlockData);
    loaders.emplace(C::FILE_NAME_POTENTIAL_TABLE_DATA, &G::LoadPotentialTableData);
    loaders.emplace(C::FILE_NAME_SKILL_DATA, &G::LoadSkillData);
    loaders.emplace(C::FILE_NAME_CHAR_SKILL_DATA, &G::LoadCharSkillData);
    loaders.emplace(C::FILE_NAME_MOTION_DATA, &G::LoadMotionData);
    loaders.emplace(C::FILE_NAME_WEAPON_SKELETON_DATA, &G::LoadWeaponSkeletonData);
}

}  // namespace gdata
