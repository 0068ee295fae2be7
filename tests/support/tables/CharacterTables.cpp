/*
 * Turns row structs into the byte layouts of the character, skill and motion tables. Each builder
 * starts an empty TableWriter, appends counts and fields through chained calls and returns it, so
 * the builders share no state. The order of the calls and the width each one names are the layout
 * itself: swapping two calls or changing u8 to u16 shifts every byte after it. Character_C builds
 * its rows through writeRow and ability, while CharSkill hands its version down to
 * writeFatalEvent, which decides field by field what that version holds.
 */
#include "support/tables/CharacterTables.h"

#include <cstdlib>
#include <string>

namespace support::tables {

namespace {

// Eleven bytes (4 + 4 + 1 + 2), written three times per character row for hp, atk and def, so a
// change here alters the row size by three times as much.
void ability(TableWriter& w, const TCharAbility& a) { w.u32(a.baseNum).u32(a.maxNum).u8(a.power).u16(a.breakBonus); }

}  // namespace

// The arrays are written whole and without a count, so the 129-byte row holds only while their
// lengths stay as they are; unused slots must still be written as zeros.
void writeRow(TableWriter& w, const TBattleCharData& r) {
    w.u16(r.charID).u16(r.npcID).u16(r.picID).u8(r.modelIdx).u16(r.actionID).u8(r.occuType).u8(r.wpType).u16(r.wpID);
    w.u8(r.atkRange).u8(r.rareVal);
    for (const auto& s : r.skillConsumeAy) w.u16(s.skillID).u8(s.consumeVal).u8(s.skillType);
    w.u16(r.fatalSkillID.skillID).u8(r.fatalSkillID.consumeVal).u8(r.fatalSkillID.fatalType);
    // Six bytes per entry, because the stage id takes four where the skill id takes two.
    for (const auto& s : r.charSkill) w.u16(s.skillID).u32(s.stageID);
    for (std::uint8_t g : r.potentialGroupID) w.u8(g);
    ability(w, r.hp);
    ability(w, r.atk);
    ability(w, r.def);
    w.u8(r.critical).u8(r.fireResist).u8(r.coldResist).u8(r.mindResist).u8(r.fearResist).u8(r.palsyResist);
    w.u8(r.disableResist).u8(r.baseWeight);
    w.u32(r.buyCost).u8(r.crystalKind).u16(r.exchangeNum).u16(r.giveExpID).u8(r.canSell).u8(r.race).u8(r.sex);
    w.u8(r.bornCity).u16(r.live2DActionId);
    for (const auto& s : r.otherSkill) w.u16(s.skillID).u8(s.fatalType);
}

// A negative declaredCount, the default, means the real row count; zero and above replace it, and
// the rows are written in full either way. Two rows with a declaredCount of 5 give the count 5
// followed by 258 bytes.
TableWriter Character_C(const std::vector<TBattleCharData>& rows, std::int64_t declaredCount) {
    TableWriter w;
    w.u32(static_cast<std::uint32_t>(declaredCount >= 0 ? declaredCount : static_cast<std::int64_t>(rows.size())));
    for (const auto& r : rows) writeRow(w, r);
    return w;
}

TableWriter Exceed_C(const std::vector<TCharExceed>& rows) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(rows.size()));
    for (const auto& r : rows) {
        w.u16(r.beforeID).u16(r.afterID);
        for (const auto& m : r.material) w.u16(m.itemID).u8(m.itemNum);
        w.u32(r.costMoney);
    }
    return w;
}

// The sections carry no tag, only their counts, so their order is fixed. An empty list still
// writes its zero count, which keeps the next section where a reader looks for it.
TableWriter LvUp(const std::vector<TPlayerLvData>& players, const std::vector<TCharLvData>& chars,
                 const std::vector<TCharExpData>& exps) {
    TableWriter w;
    w.u32(static_cast<std::uint32_t>(players.size()));
    for (const auto& r : players) w.u16(r.lv).u32(r.exp).u16(r.apMax).u16(r.friendMax).u8(r.resourceUp).u16(r.bp);
    w.u32(static_cast<std::uint32_t>(chars.size()));
    for (const auto& r : chars)
        w.u16(r.lv).u32(r.exp).u32(r.money).u32(r.lifeCost).u16(r.lifeTime).u32(r.potentialPoint);
    w.u32(static_cast<std::uint32_t>(exps.size()));
    for (const auto& r : exps) w.u16(r.expID).u32(r.giveExp);
    return w;
}

// Nothing states how many groups follow: an empty list gives an empty table, and the blocks simply
// run to the end.
TableWriter KizunaReward_C(const std::vector<KizunaGroup>& groups) {
    TableWriter w;
    for (const auto& g : groups) {
        w.i32(1).u8(g.group).i32(static_cast<std::int32_t>(g.steps.size()));
        for (const auto& s : g.steps) w.u16(s.kizunaVal).u8(s.kizunaLv).fixedItem(s.itemData);
    }
    return w;
}

TableWriter Geneunlock_C(const std::vector<TGeneUnlockData>& rows) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(rows.size()));
    for (const auto& r : rows)
        w.u16(r.cardID).u16(r.upgradeCardID).u16(r.lvLimit).u16(r.itemID).u8(r.itemCount).i32(r.costMoney);
    return w;
}

// The blocks themselves are not counted, only the groups in each and the nodes in each group.
// Nodes vary in length because the icon name ends them.
TableWriter Potential_C(const std::vector<std::vector<TPotentialTableData>>& blocks) {
    TableWriter w;
    for (const auto& groups : blocks) {
        w.i32(static_cast<std::int32_t>(groups.size()));
        for (const auto& g : groups) {
            w.u8(g.groupID).i32(static_cast<std::int32_t>(g.potentialDatas.size()));
            for (const auto& n : g.potentialDatas)
                w.u8(n.nodeID)
                    .u8(n.openCondPoint)
                    .u8(n.openCondNode[0])
                    .u8(n.openCondNode[1])
                    .u8(n.costPoint)
                    .u16(n.skillID)
                    .str(n.iconName);
        }
    }
    return w;
}

// The target byte comes after the whole parameter array, apart from the other single-byte fields.
TableWriter Skill(const std::vector<TSkill>& rows) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(rows.size()));
    for (const auto& r : rows) {
        w.u16(r.skillID).u8(r.dashPos).u16(r.skillEffID).u8(r.hitCount).u16(r.crysDrop);
        for (std::uint16_t p : r.skillPar) w.u16(p);
        w.u8(r.effSubject);
    }
    return w;
}

TableWriter WeaponSkeleton(const std::vector<std::pair<std::uint8_t, std::uint8_t>>& rows) {
    TableWriter w;
    w.u32(static_cast<std::uint32_t>(rows.size()));
    for (const auto& [type, rule] : rows) w.u8(type).u8(rule);
    return w;
}

// The motion and event counts are single bytes: 256 events would be declared as 0 while all of
// them were still written, so both lists must stay at 255 or fewer.
TableWriter MotionData(const std::vector<TCharAniData>& entries) {
    TableWriter w;
    for (const auto& e : entries) {
        w.u16(e.charID).u16(e.modelID).u8(static_cast<std::uint8_t>(e.motionDataAy.size()));
        for (const auto& m : e.motionDataAy) {
            w.wstr(m.clipName).u16(m.voiceID).f32(m.aniSpeed).f32(m.transDuration);
            w.u8(static_cast<std::uint8_t>(m.eventAy.size()));
            for (const auto& ev : m.eventAy)
                w.f32(ev.normalizeTime)
                    .u16(ev.effID)
                    .u16(ev.skillID)
                    .u16(ev.soundID)
                    .u8(ev.posKind)
                    .f32(ev.posX)
                    .f32(ev.posY)
                    .boolean(ev.isPlayed);
        }
    }
    return w;
}

// Several fields exist only from a given version on, so v must be the version that CharSkill wrote
// at the head of the table.
void writeFatalEvent(TableWriter& w, std::int32_t v, const TFatalSkillEvent& e) {
    w.i32(e.eventId).i32(e.eventType).f32(e.startTime).f32(e.timeSpan).wstr(e.clipName).i32(e.action);
    w.i32(e.mainChar).i32(e.targetChar).i32(e.targetType).i32(e.targetTypeParam);
    // Up to version 6 the effect is an id alone, in version 7 a name alone, and from 8 on the id
    // followed by the name.
    if (v <= 6) {
        w.i32(e.effectID);
    } else {
        if (v >= 8) w.i32(e.effectID);
        w.wstr(e.effectName).boolean(e.isEffectOverwritable);
    }
    w.i32(e.skillID).f32(e.xPos);
    // Version 3 stores the depth second and the height third.
    if (v == 3)
        w.f32(e.zPos).f32(e.yPos);
    else {
        // Versions below 3 have no depth; from 4 on the height comes first.
        w.f32(e.yPos);
        if (v >= 3) w.f32(e.zPos);
    }
    w.f32(e.xRot).f32(e.yRot).f32(e.zRot).f32(e.clipStart).f32(e.clipEnd).f32(e.clipSpeed);
    w.boolean(e.visible).boolean(e.loop);
    if (v >= 2) {
        if (v <= 6) {
            w.i32(e.onHitEffectID);
            // These versions hold a number where later ones hold the name, so the name is read as
            // decimal digits: "12" is written as 12, and a name that starts with a letter as 0.
            w.i32(e.onHitEffectName.empty()
                      ? 0
                      : std::atoi(std::string(e.onHitEffectName.begin(), e.onHitEffectName.end()).c_str()));
        } else {
            if (v >= 8) w.i32(e.onHitEffectID);
            w.wstr(e.onHitEffectName).boolean(e.isOnHitEffectOverwritable);
        }
        // The hit position joined in version 4, ahead of the rotation that version 2 already had.
        if (v >= 4) w.f32(e.onHitEffectxPos).f32(e.onHitEffectyPos).f32(e.onHitEffectzPos);
        w.f32(e.onHitEffectXRot).f32(e.onHitEffectYRot).f32(e.onHitEffectZRot).i32(e.onHitSoundID);
    }
    if (v >= 5) {
        w.i32(e.posEndChar).i32(e.posEndType).f32(e.xPosEnd).f32(e.yPosEnd).f32(e.zPosEnd);
        w.f32(e.xScale).f32(e.yScale).f32(e.zScale).i32(e.moveType).i32(e.moveEaseType).f32(e.moveTime);
        w.i32(e.layerType).i32(e.layerOffset);
    }
    if (v >= 9) w.f32(e.freezeTime);
}

// Below version 1 an entry has a two-byte character id and its model id is dropped; later versions
// write both as ints. The character ids inside a timeline take two bytes in every version.
TableWriter CharSkill(std::int32_t version, const std::vector<TCharSkillData>& entries) {
    TableWriter w;
    w.i32(version).i32(static_cast<std::int32_t>(entries.size()));
    for (const auto& e : entries) {
        if (version < 1)
            w.u16(static_cast<std::uint16_t>(e.charId));
        else
            w.i32(e.charId).i32(e.modelId);
        w.i32(static_cast<std::int32_t>(e.skillAy.size()));
        for (const auto& t : e.skillAy) {
            w.i32(t.fatalSkillId).boolean(t.loop).i32(static_cast<std::int32_t>(t.charAy.size()));
            for (const auto& a : t.charAy) {
                w.u16(a.charId).i32(static_cast<std::int32_t>(a.subIdAy.size()));
                for (std::uint16_t id : a.subIdAy) w.u16(id);
            }
            w.i32(static_cast<std::int32_t>(t.eventAy.size()));
            for (const auto& ev : t.eventAy) writeFatalEvent(w, version, ev);
        }
    }
    return w;
}

}  // namespace support::tables
