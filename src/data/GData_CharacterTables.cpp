// The tables of characters, owned cards, skills and motions.

#include "app/GConst.h"
#include "data/GData.h"
#include "data/GData_Loaders.h"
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

// The move, scale and layer fields of an event from version 5, and the freeze time from version 9.
void ReadEventTail(Fixed& f, std::int32_t v, TFatalSkillEvent& e) {
    e.posEndChar = f.get<std::int32_t>();
    e.posEndType = f.get<std::int32_t>();
    e.xPosEnd = f.get<float>();
    e.yPosEnd = f.get<float>();
    e.zPosEnd = f.get<float>();
    e.xScale = f.get<float>();
    e.yScale = f.get<float>();
    e.zScale = f.get<float>();
    e.moveType = f.get<std::int32_t>();
    e.moveEaseType = f.get<std::int32_t>();
    e.moveTime = f.get<float>();
    e.layerType = f.get<std::int32_t>();
    e.layerOffset = f.get<std::int32_t>();
    if (v >= 9) e.freezeTime = f.get<float>();
}

// One CharSkill event, read into a fresh event in its list; which fields the file carries depends on its version v.
// The fields between two names are read as one fixed run.
void ReadFatalEvent(PacketData& pd, std::int32_t v, TFatalSkillEvent& e) {
    // Versions after 6 name the effects; before that they are numbers, and version 7 carries no effect ids.
    const bool named = v > 6;
    const bool effectIds = v <= 6 || v >= 8;
    {
        Fixed f(pd, 16);
        e.eventId = f.get<std::int32_t>();
        e.eventType = f.get<std::int32_t>();
        e.startTime = f.get<float>();
        e.timeSpan = f.get<float>();
    }
    e.clipName = ReadWide(pd);
    {
        Fixed f(pd, 20 + (effectIds ? 4 : 0));
        e.action = f.get<std::int32_t>();
        e.mainChar = f.get<std::int32_t>();
        e.targetChar = f.get<std::int32_t>();
        e.targetType = f.get<std::int32_t>();
        e.targetTypeParam = f.get<std::int32_t>();
        if (effectIds) e.effectID = f.get<std::int32_t>();
    }
    if (named) {
        e.effectName = ReadWide(pd);
    } else {
        e.effectName = engine::text::toString(e.effectID);
        e.isEffectOverwritable = false;
    }
    const std::int32_t hitIds = v < 2 ? 0 : !named ? 8 : effectIds ? 4 : 0;
    {
        Fixed f(pd, (named ? 1 : 0) + 4 + 4 * (v >= 3 ? 9 : 8) + 2 + hitIds);
        if (named) e.isEffectOverwritable = f.flag();
        e.skillID = f.get<std::int32_t>();
        e.xPos = f.get<float>();
        e.yPos = f.get<float>();
        if (v >= 3) {
            e.zPos = f.get<float>();
            if (v == 3) std::swap(e.yPos, e.zPos);
        }
        e.xRot = f.get<float>();
        e.yRot = f.get<float>();
        e.zRot = f.get<float>();
        e.clipStart = f.get<float>();
        e.clipEnd = f.get<float>();
        e.clipSpeed = f.get<float>();
        e.visible = f.flag();
        e.loop = f.flag();
        if (v >= 2) {
            if (effectIds) e.onHitEffectID = f.get<std::int32_t>();
            if (!named) {
                e.onHitEffectName = engine::text::toString(f.get<std::int32_t>());
                e.isOnHitEffectOverwritable = false;
            }
        }
    }
    if (v >= 2) {
        if (named) e.onHitEffectName = ReadWide(pd);
        Fixed f(pd, (named ? 1 : 0) + (v >= 4 ? 12 : 0) + 16 + (v >= 5 ? 52 : 0) + (v >= 9 ? 4 : 0));
        if (named) e.isOnHitEffectOverwritable = f.flag();
        if (v >= 4) {
            e.onHitEffectxPos = f.get<float>();
            e.onHitEffectyPos = f.get<float>();
            e.onHitEffectzPos = f.get<float>();
        }
        e.onHitEffectXRot = f.get<float>();
        e.onHitEffectYRot = f.get<float>();
        e.onHitEffectZRot = f.get<float>();
        e.onHitSoundID = f.get<std::int32_t>();
        // A sound id travels on as 16 bits; one that does not fit would play some other sound.
        if (e.onHitSoundID < 0 || e.onHitSoundID > 0xFFFF) {
            engine::log(engine::LogLevel::Warning, "GData",
                        "LoadCharSkillData onHitSoundID " + std::to_string(e.onHitSoundID) + " out of range");
            e.onHitSoundID = 0;
        }
        if (v >= 5) ReadEventTail(f, v, e);
    }
    e.effectTargetInfo = TSkillEffInfo{};
}

TFatalSkillData ReadTimeline(PacketData& pd, std::int32_t v) {
    TFatalSkillData t;
    std::int32_t actors = 0;
    {
        Fixed f(pd, 9);
        t.fatalSkillId = f.get<std::int32_t>();
        t.loop = f.flag();
        actors = CappedCount(pd, f.get<std::int32_t>());
    }
    t.charAy.reserve(static_cast<std::size_t>(actors));
    for (std::int32_t a = 0; a < actors && !pd.HasReadError(); ++a) {
        TFatalSkillActor& actor = t.charAy.emplace_back();
        Fixed f(pd, 6);
        actor.charId = f.get<std::uint16_t>();
        tableread::Numbers<std::uint16_t>(pd, CappedCount(pd, f.get<std::int32_t>()), actor.subIdAy);
    }
    const std::int32_t events = CappedCount(pd, Get<std::int32_t>(pd));
    t.eventAy.reserve(static_cast<std::size_t>(events));
    for (std::int32_t i = 0; i < events && !pd.HasReadError(); ++i) ReadFatalEvent(pd, v, t.eventAy.emplace_back());
    return t;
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
    mCharSkillDataDic.clear();
    Table(pdata, [&] {
        const std::int32_t version = Get<std::int32_t>(pdata);
        const std::int32_t n = CappedCount(pdata, Get<std::int32_t>(pdata));
        tableread::ReserveMore(mCharSkillDataDic, n);
        // A count is bounded by the bytes left at one byte an entry, and an entry in memory is hundreds of bytes:
        // once the bytes have run out, nothing more is read, so a damaged count cannot fill the memory with empty
        // timelines.
        for (std::int32_t i = 0; i < n && !pdata.HasReadError(); ++i) {
            TCharSkillData entry;
            if (version < 1) {
                entry.charId = Get<std::uint16_t>(pdata);
                entry.modelId = 0;
            } else {
                entry.charId = Get<std::int32_t>(pdata);
                entry.modelId = Get<std::int32_t>(pdata);
            }
            const std::int32_t timelines = CappedCount(pdata, Get<std::int32_t>(pdata));
            entry.skillAy.reserve(static_cast<std::size_t>(timelines));
            for (std::int32_t t = 0; t < timelines && !pdata.HasReadError(); ++t)
                entry.skillAy.emplace_back(ReadTimeline(pdata, version));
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
