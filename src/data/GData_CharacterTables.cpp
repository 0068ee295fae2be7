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

// One CharSkill event, read into a fresh event in its list; which fields the file carries depends on its version v.
void ReadFatalEvent(PacketData& pd, std::int32_t v, TFatalSkillEvent& e) {
    e.eventId = Get<std::int32_t>(pd);
    e.eventType = Get<std::int32_t>(pd);
    e.startTime = Get<float>(pd);
    e.timeSpan = Get<float>(pd);
    e.clipName = ReadWide(pd);
    e.action = Get<std::int32_t>(pd);
    e.mainChar = Get<std::int32_t>(pd);
    e.targetChar = Get<std::int32_t>(pd);
    e.targetType = Get<std::int32_t>(pd);
    e.targetTypeParam = Get<std::int32_t>(pd);
    if (v <= 6) {
        e.effectID = Get<std::int32_t>(pd);
        e.effectName = engine::text::toString(e.effectID);
        e.isEffectOverwritable = false;
    } else {
        if (v >= 8) e.effectID = Get<std::int32_t>(pd);
        e.effectName = ReadWide(pd);
        e.isEffectOverwritable = Get<bool>(pd);
    }
    e.skillID = Get<std::int32_t>(pd);
    e.xPos = Get<float>(pd);
    e.yPos = Get<float>(pd);
    if (v >= 3) {
        e.zPos = Get<float>(pd);
        if (v == 3) std::swap(e.yPos, e.zPos);
    }
    e.xRot = Get<float>(pd);
    e.yRot = Get<float>(pd);
    e.zRot = Get<float>(pd);
    e.clipStart = Get<float>(pd);
    e.clipEnd = Get<float>(pd);
    e.clipSpeed = Get<float>(pd);
    e.visible = Get<bool>(pd);
    e.loop = Get<bool>(pd);
    if (v >= 2) {
        if (v <= 6) {
            e.onHitEffectID = Get<std::int32_t>(pd);
            e.onHitEffectName = engine::text::toString(Get<std::int32_t>(pd));
            e.isOnHitEffectOverwritable = false;
        } else {
            if (v >= 8) e.onHitEffectID = Get<std::int32_t>(pd);
            e.onHitEffectName = ReadWide(pd);
            e.isOnHitEffectOverwritable = Get<bool>(pd);
        }
        if (v >= 4) {
            e.onHitEffectxPos = Get<float>(pd);
            e.onHitEffectyPos = Get<float>(pd);
            e.onHitEffectzPos = Get<float>(pd);
        }
        e.onHitEffectXRot = Get<float>(pd);
        e.onHitEffectYRot = Get<float>(pd);
        e.onHitEffectZRot = Get<float>(pd);
        e.onHitSoundID = Get<std::int32_t>(pd);
        // A sound id travels on as 16 bits; one that does not fit would play some other sound.
        if (e.onHitSoundID < 0 || e.onHitSoundID > 0xFFFF) {
            engine::log(engine::LogLevel::Warning, "GData",
                        "LoadCharSkillData onHitSoundID " + std::to_string(e.onHitSoundID) + " out of range");
            e.onHitSoundID = 0;
        }
    }
    if (v >= 5) {
        e.posEndChar = Get<std::int32_t>(pd);
        e.posEndType = Get<std::int32_t>(pd);
        e.xPosEnd = Get<float>(pd);
        e.yPosEnd = Get<float>(pd);
        e.zPosEnd = Get<float>(pd);
        e.xScale = Get<float>(pd);
        e.yScale = Get<float>(pd);
        e.zScale = Get<float>(pd);
        e.moveType = Get<std::int32_t>(pd);
        e.moveEaseType = Get<std::int32_t>(pd);
        e.moveTime = Get<float>(pd);
        e.layerType = Get<std::int32_t>(pd);
        e.layerOffset = Get<std::int32_t>(pd);
    }
    if (v >= 9) e.freezeTime = Get<float>(pd);
    e.effectTargetInfo = TSkillEffInfo{};
}

TFatalSkillData ReadTimeline(PacketData& pd, std::int32_t v) {
    TFatalSkillData t;
    t.fatalSkillId = Get<std::int32_t>(pd);
    t.loop = Get<bool>(pd);
    const std::int32_t actors = CappedCount(pd, Get<std::int32_t>(pd));
    t.charAy.reserve(static_cast<std::size_t>(actors));
    for (std::int32_t a = 0; a < actors; ++a) {
        TFatalSkillActor actor;
        actor.charId = Get<std::uint16_t>(pd);
        const std::int32_t ids = CappedCount(pd, Get<std::int32_t>(pd));
        actor.subIdAy.reserve(static_cast<std::size_t>(ids));
        for (std::int32_t i = 0; i < ids; ++i) actor.subIdAy.push_back(Get<std::uint16_t>(pd));
        t.charAy.push_back(std::move(actor));
    }
    const std::int32_t events = CappedCount(pd, Get<std::int32_t>(pd));
    t.eventAy.reserve(static_cast<std::size_t>(events));
    for (std::int32_t i = 0; i < events; ++i) ReadFatalEvent(pd, v, t.eventAy.emplace_back());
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
            entry.charID = Get<std::uint16_t>(pdata);
            entry.modelID = Get<std::uint16_t>(pdata);
            entry.motionNum = Get<std::uint8_t>(pdata);
            entry.SetMotionDataAy(entry.motionNum);
            for (TMotionData& clip : entry.motionDataAy) {
                clip.clipName = ReadWide(pdata);
                clip.voiceID = Get<std::uint16_t>(pdata);
                clip.aniSpeed = Get<float>(pdata);
                clip.transDuration = Get<float>(pdata);
                clip.eventNum = Get<std::uint8_t>(pdata);
                clip.SetMotionEventAy(clip.eventNum);
                for (TMotionEvent& ev : clip.eventAy) {
                    ev.normalizeTime = Get<float>(pdata);
                    ev.effID = Get<std::uint16_t>(pdata);
                    ev.skillID = Get<std::uint16_t>(pdata);
                    ev.soundID = Get<std::uint16_t>(pdata);
                    ev.posKind = Get<std::uint8_t>(pdata);
                    ev.posX = Get<float>(pdata);
                    ev.posY = Get<float>(pdata);
                    ev.isPlayed = Get<bool>(pdata);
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
        for (std::int32_t i = 0; i < n; ++i) {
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
            for (std::int32_t t = 0; t < timelines; ++t) entry.skillAy.emplace_back(ReadTimeline(pdata, version));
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
