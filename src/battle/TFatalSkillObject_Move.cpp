/*
 * Carries out a timeline's move event: it works out an end point for each model the event names,
 * then sends each model there. The target kind picks the base point, such as a stand, the field
 * centre, a row or column point or the stored path, and most kinds add the event's offset. Bad
 * kinds and indices are refused with a logged warning before any model is touched. A first pass
 * fills the end points and the duration; a second stops running tweens and starts the new moves.
 */
#include "app/BattleConst.h"
#include "battle/BattleSys.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "present/ModelAnimController.h"
#include "present/TFatalSkillObject.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace TFatalSkillObject_Move_cpp {

// The row point of a primary target (kind 18).
engine::Vec3 RowPoint(std::uint8_t target) {
    // Stands come in threes per column, so the remainder picks the height: target 7 leaves 1 and
    // gives (220, 90). From 12 up, the height stays 0.
    float y = 0.0f;
    if (target < 12) y = target % 3 == 0 ? 240.0f : target % 3 == 1 ? 90.0f : -70.0f;
    return {target < 6 ? -220.0f : 220.0f, y, 0.0f};
}

// The column point of a primary target (kind 19).
engine::Vec3 ColumnPoint(std::uint8_t target) {
    if (target <= 2) return {-170.0f, 80.0f, 0.0f};
    if (target <= 5) return {-270.0f, 100.0f, 0.0f};
    if (target <= 8) return {170.0f, 80.0f, 0.0f};
    if (target <= 11) return {270.0f, 100.0f, 0.0f};
    return {};
}

// DoMoveTo relies on this check: its last branch takes whatever is left as 218, and a negative
// kind would index before the stand table.
bool Known(std::int32_t kind) { return (kind >= 0 && kind <= 19) || kind == 217 || kind == 218; }

void Refuse(const TFatalSkillEvent& e, std::int32_t fatalSkillId, const char* why) {
    engine::logf(engine::LogLevel::Warning, "TFatalSkillObject", "move {} of timeline {} (kind {}) moves nobody: {}",
                 e.eventId, fatalSkillId, e.targetType, why);
}

}  // namespace TFatalSkillObject_Move_cpp

void TFatalSkillObject::DoMoveTo(const TFatalSkillEvent& e) {
    const ControllerList controllers = Controllers(e.mainChar);
    if (controllers.empty()) return;
    const std::int32_t kind = e.targetType;
    // The kinds that read a stand table move nobody when the timeline's play names no fighter or dash place.
    if (!TFatalSkillObject_Move_cpp::Known(kind))
        return TFatalSkillObject_Move_cpp::Refuse(e, fatalSkillId, "no such kind");
    // Both kinds index mOriginPos with primaryTarget, so the bound must hold before the loop.
    if ((kind == 1 || kind == 16) && primaryTarget >= BattleConst::ENEMY_MAX_PEOPLE)
        return TFatalSkillObject_Move_cpp::Refuse(e, fatalSkillId, "the primary target names no fighter");
    if (kind == 16 &&
        (targetStandIdx < 0 || targetStandIdx >= static_cast<std::int32_t>(BattleConst::DIST_BETWEEN_ENEMY.size())))
        return TFatalSkillObject_Move_cpp::Refuse(e, fatalSkillId, "no such dash place");
    // For 218 clipStart is the speed the path length is divided by.
    if (kind == 218 && e.clipStart == 0.0f) return TFatalSkillObject_Move_cpp::Refuse(e, fatalSkillId, "a speed of 0");

    const engine::Vec3 offset{e.xPos, e.yPos, e.zPos};
    const engine::Vec3 path = movePos - startPos;
    float seconds = e.timeSpan;
    // One end point per controller, under the same index in both loops; the list must not exceed
    // STAND_SLOTS.
    std::array<engine::Vec3, STAND_SLOTS> ends{};
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        ModelAnimController* c = controllers[i];
        const bool side1 = c->CurrentStandSide() == 1;
        // Offsets are written for one side; a model on side 1 gets x negated, so (50, 0, 0)
        // becomes (-50, 0, 0).
        const engine::Vec3 mirrored{side1 ? -offset.x : offset.x, offset.y, offset.z};
        engine::Vec3& end = ends[i];
        if (kind == 0) {
            end = c->OriginalPosByStandPosIdx() + mirrored;
        } else if (kind == 1) {
            end = BattleSys::mOriginPos[primaryTarget] + mirrored;
        } else if (kind == 2) {
            end = mirrored;
        } else if (kind == 3) {
            end = BattleSys::mCenterPos + mirrored;
        } else if (kind <= 15) {
            // Kinds 4 to 15 name stands 0 to 11 directly: kind 9 is stand 5.
            end = BattleSys::mOriginPos[static_cast<std::size_t>(kind - 4)] + mirrored;
        } else if (kind == 16) {
            engine::Vec3 dash = BattleConst::DIST_BETWEEN_ENEMY[static_cast<std::size_t>(targetStandIdx)];
            // The dash distance is mirrored by the mover's side, just like the offset.
            if (side1) dash.x = -dash.x;
            end = BattleSys::mOriginPos[primaryTarget] + dash + mirrored;
        } else if (kind == 17) {
            end = movePos;
        } else if (kind == 18) {
            // Here the target's side, not the mover's, decides the mirroring.
            end = TFatalSkillObject_Move_cpp::RowPoint(primaryTarget) +
                  engine::Vec3{primaryTarget >= 6 ? -offset.x : offset.x, offset.y, offset.z};
        } else if (kind == 19) {
            end = TFatalSkillObject_Move_cpp::ColumnPoint(primaryTarget) + mirrored;
        } else if (kind == 217) {
            // The model is put at the clipStart fraction of the path at once, and the tween then
            // runs to the clipEnd fraction.
            c->PositionLocal(startPos + path * e.clipStart);
            end = startPos + path * e.clipEnd;
        } else {
            // 218: the duration from the speed along the stored path, from where the model stands.
            seconds = std::sqrt(path.x * path.x + path.y * path.y + path.z * path.z) / e.clipStart;
            stopTime = std::max(stopTime, e.startTime + seconds);
            end = startPos + path * e.clipEnd;
        }
    }

    for (std::size_t i = 0; i < controllers.size(); ++i) {
        ModelAnimController* c = controllers[i];
        // The root node's tweens, tagged with its transform or with its object (the model's own moves).
        if (engine::Transform* root = c->RootTransform()) {
            // A tween left running would go on writing the position against the new move.
            engine::tween::killAll(*root);
            engine::tween::killAll(root->object());
        }
        // Without a positive duration the model is placed at its end at once, whatever the move
        // style.
        if (seconds <= 0.0f) {
            c->PositionLocal(ends[i]);
            continue;
        }
        const TMoveTo order{ends[i], seconds};
        // Style 1 jumps, with clipStart passed on as a jump parameter; 0, 2, 3 and 4 move with the
        // matching ease. Other values start no move.
        switch (e.targetTypeParam) {
            case 1: c->JumpTo(order, e.clipStart, 1, nullptr); break;
            case 0:
            case 2:
            case 3:
            case 4: c->MoveTo(order, DetermineEaseType(e.targetTypeParam), nullptr, true); break;
            default: break;
        }
    }
}
