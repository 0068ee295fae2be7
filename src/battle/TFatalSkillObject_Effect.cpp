/*
 * Turns an effect event into play requests for EffectManager. The event's fields fill one request
 * kept in the player; targetChar then decides the base offset and the model the effect is anchored
 * to, and the event's end setting decides where it finishes. One event can lead to many effects,
 * since requests are made per selected model and, in some cases, per target. The request object is
 * reused to save allocations, so it must be reset for each event and its placement rewritten for
 * each effect.
 */
#include "app/BattleConst.h"
#include "engine/core/Log.h"
#include "present/EffectManager.h"
#include "present/ModelAnimController.h"
#include "present/TFatalSkillObject.h"
#include "rules/GFunction.h"

namespace TFatalSkillObject_Effect_cpp {

// The y of the row of a stand 0-11 (kind 17).
float RowY(std::uint8_t stand) {
    // Stands three apart share a row: stand 7 gives 7 % 3 = 1 and so 90, as do 1, 4 and 10.
    switch (stand % 3) {
        case 0: return 240.0f;
        case 1: return 90.0f;
        default: return -70.0f;
    }
}

// The base of the column of a stand 0-11 (kind 18); the enemy columns sit at height 0.
engine::Vec3 ColumnBase(std::uint8_t stand) {
    // Relies on the caller having rejected stands above 11, which would fall through to the last
    // column.
    if (stand <= 2) return {-170.0f, 80.0f, 0.0f};
    if (stand <= 5) return {-270.0f, 100.0f, 0.0f};
    if (stand <= 8) return {-170.0f, 0.0f, 0.0f};
    return {-270.0f, 0.0f, 0.0f};
}

// Writes the name into a kept string, so that a plain name reuses the string's buffer.
void AssignEffName(std::u16string& out, const engine::text::PooledText& name, bool overwrite,
                   const TWeaponEffectData& weapon) {
    // An overwritable name goes through the weapon's effect data, which has to be filled before
    // the event runs; otherwise the table's name is used as it is.
    if (overwrite)
        GFunction::GetOverwriteEffName(name.view(), weapon, out);
    else
        out.assign(name.view());
}

}  // namespace TFatalSkillObject_Effect_cpp

// Reserves room up front, so that playing ordinary events does not have to grow these buffers in
// the middle of a battle.
TFatalSkillObject::TFatalSkillObject() {
    // Longer than any effect name of the tables; a longer one only grows the string.
    constexpr std::size_t kNameRoom = 31;
    mEffectPlay.effectName.reserve(kNameRoom);
    mEffectPlay.onHitEffectName.reserve(kNameRoom);
    mEffectPlay.targetIdxList.reserve(BattleConst::ENEMY_MAX_PEOPLE);
    // A skill has a few parts, each with its own effect entry.
    effectInfo.reserve(8);
    // A weapon's effects: one or two per hand.
    constexpr std::size_t kWeaponEffectRoom = 4;
    weaponEffectData.data.reserve(kWeaponEffectRoom);
}

void TFatalSkillObject::DoPlayEffect(const TFatalSkillEvent& e, const TSkillEffInfo& targets) {
    const ControllerList controllers = Controllers(e.mainChar);
    if (controllers.empty()) return;

    // A fresh request each event, on the kept request's strings and list.
    TEffectPlayInfo& info = mEffectPlay;
    // The buffers are moved out, the request is reset to its defaults and the buffers are moved
    // back. Without the reset, fields set for an earlier event could leak into this one; without
    // the moves, the reset would throw the storage away. The old contents are overwritten further
    // down.
    std::u16string effectName = std::move(info.effectName);
    std::u16string onHitEffectName = std::move(info.onHitEffectName);
    std::vector<std::uint8_t> targetIdxList = std::move(info.targetIdxList);
    info = TEffectPlayInfo{};
    info.effectName = std::move(effectName);
    info.onHitEffectName = std::move(onHitEffectName);
    info.targetIdxList = std::move(targetIdxList);
    TFatalSkillObject_Effect_cpp::AssignEffName(info.effectName, e.effectName, e.isEffectOverwritable,
                                                weaponEffectData);
    info.skillId = static_cast<std::uint16_t>(e.skillID);
    info.isFatalSkill = isFatal;
    TFatalSkillObject_Effect_cpp::AssignEffName(info.onHitEffectName, e.onHitEffectName, e.isOnHitEffectOverwritable,
                                                weaponEffectData);
    info.onHitEffectStartRot = {e.onHitEffectXRot, e.onHitEffectYRot, e.onHitEffectZRot};
    info.onHitSoundId = e.onHitSoundID;
    // Layer type 8 is a special case: it becomes layer 0 and turns isAddPanel off, while other
    // types are passed on as they are.
    info.rLayer = static_cast<ERenderLayer>(e.layerType == 8 ? 0 : e.layerType);
    info.isAddPanel = e.layerType != 8;
    info.sortOffset = e.layerOffset;
    info.posMoveType = e.moveType;
    info.posEaseTime = e.moveTime;
    // clipStart serves as the jump height here; an effect event has no clip to start.
    info.jumpHeight = e.clipStart;
    info.posEaseType = DetermineEaseType(e.moveEaseType);
    info.lifeTime = e.timeSpan;
    info.SyncOrder = true;
    info.freezeTime = e.freezeTime;
    info.scale = e.xScale;
    info.speed = e.clipSpeed;

    const std::int32_t kind = e.targetChar;
    const std::int32_t k = e.targetType;
    const auto& list = targets.target;
    // The base offset, and whether the mirror follows the controller or the first actor.
    engine::Vec3 base{};
    bool byFirstActor = false;
    // Kinds 0-11 name a stand, 12 and 13 a side, 14 each target, 17 and 18 the row or column of
    // the first target, and 100 upwards an actor slot, which keeps a zero base. Other kinds,
    // negative ones included, play nothing.
    if (kind >= 0 && kind <= 11) {
        base = {220.0f, 0.0f, 0.0f};
    } else if (kind == 12 || kind == 13) {
        base = {kind == 12 ? 220.0f : -220.0f, 80.0f, 0.0f};
        byFirstActor = true;
    } else if (kind == 14) {
        byFirstActor = true;
    } else if (kind == 17 || kind == 18) {
        // The row or column comes from the first target alone, so an empty list or a stand above
        // 11 leaves no place to play at.
        if (list.empty() || list[0] > 11) return;
        base = kind == 17 ? engine::Vec3{-220.0f, TFatalSkillObject_Effect_cpp::RowY(list[0]), 0.0f}
                          : TFatalSkillObject_Effect_cpp::ColumnBase(list[0]);
    } else if (kind < 100) {
        return;
    }
    // The base is added to both start and end. For kind 17 with first target 7 it is (-220, 90,
    // 0), so an event offset of (20, 10, 0) gives a start of (-200, 100, 0).
    const engine::Vec3 S = engine::Vec3{e.xPos, e.yPos, e.zPos} + base;
    const engine::Vec3 E = engine::Vec3{e.xPosEnd, e.yPosEnd, e.zPosEnd} + base;
    const engine::Vec3 rot{e.xRot, e.yRot, e.zRot};
    ModelAnimController* firstActor = mecaControllers[0].get();

    // Sends one request. The anchor supplies the parent and its offset, while the controller
    // supplies the world, the manager and the source stand, so an effect placed on another fighter
    // still belongs to the one that caused it. A null endAnchor makes the end relative to the same
    // parent offset as the start.
    const auto play = [&](ModelAnimController* anchor, ModelAnimController* controller, bool mirror,
                          const engine::Vec3* endAnchor, bool endMirror) {
        info.parent = anchor->GetEftParent(k);
        const engine::Vec3 P = anchor->GetEftParentOffset(k);
        info.realParent = k >= 3 ? anchor : nullptr;
        info.startPos = EffectManager::GetFlipPosition(P, S, mirror);
        info.endPos = EffectManager::GetFlipPosition(endAnchor ? *endAnchor : P, E, endMirror);
        info.startRot = EffectManager::GetFlipRotation(rot, mirror);
        info.world = controller->WorldTransform();
        info.managerModelAnim = controller;
        info.sourceIdx = controller->StandPosIdx();
        // Filled from the event's whole target list each time, even when this effect flies to just
        // one of them.
        info.targetIdxList.assign(list.begin(), list.end());
        EffectManager::PlayEft(info);
    };
    const engine::Vec3 origin{};

    for (ModelAnimController* c : controllers) {
        const ModelAnimController* mirrorSource = byFirstActor ? firstActor : c;
        // Mirroring applies only to parent types below 3 and to a model on side 1. Kinds 12, 13
        // and 14 take the side from the first actor, so all effects of the event flip alike; the
        // others go by each controller.
        const bool m = k < 3 && mirrorSource && mirrorSource->CurrentStandSide() == 1;
        if (kind == 14) {
            // One effect per controller and occupied target stand: two controllers and three
            // targets give six. Empty stands are passed over without a warning.
            for (std::uint8_t stand : list) {
                ModelAnimController* anchor = Stand(stand);
                if (!anchor) continue;
                const bool endAtAnchor = e.posEndChar == 0 || e.posEndChar == 1;
                play(anchor, c, m, endAtAnchor ? nullptr : &origin, m);
            }
            continue;
        }
        // Kinds 12, 13, 17 and 18 keep the controller itself as anchor; their place comes from the
        // base offset.
        ModelAnimController* anchor = c;
        if (kind <= 11)
            anchor = Stand(kind);
        else if (kind >= 100)
            anchor = kind - 100 < static_cast<std::int32_t>(ACTOR_SLOTS)
                         ? mecaControllers[static_cast<std::size_t>(kind - 100)].get()
                         : nullptr;
        if (!anchor) {
            // An empty stand or an actor the timeline does not have: nothing to place the effect on.
            engine::logf(engine::LogLevel::Warning, "TFatalSkillObject", "effect {} of timeline {}: no anchor {}",
                         e.eventId, fatalSkillId, kind);
            continue;
        }
        // Kinds 17 and 18 ignore the end setting and finish relative to their own anchor, as an
        // end setting of 0 does.
        if (kind == 17 || kind == 18 || e.posEndChar == 0) {
            play(anchor, c, m, nullptr, m);
        } else if (e.posEndChar == 1) {
            // One effect flies to each occupied target stand, so an empty target list plays
            // nothing. The end is flipped the opposite way to the start: with m false the start
            // stays as given and the end is mirrored.
            for (std::uint8_t stand : list) {
                const ModelAnimController* target = Stand(stand);
                if (!target) continue;
                const engine::Vec3 at = target->Position();
                play(anchor, c, m, &at, !m);
            }
        } else {
            // Any other end setting measures the end from the origin, not from a fighter.
            play(anchor, c, m, &origin, m);
        }
    }
}
