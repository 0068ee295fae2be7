#pragma once

#include "engine/core/Random.h"

#include <cstdint>

// The phases of a prize wheel's turn. Both wheels use the same members and values.
enum class RotaryPhase : std::uint8_t {
    RolletStopped = 0,
    RolletStartAccelerate = 1,
    RolletCruse = 2,  // entered by no transition; kept for the values that follow
    RolletStartDecelerate = 3,
    RolletSkipToResult = 4,
};
using ERotaryPhase = RotaryPhase;

// How one prize wheel turns onto a slot that is known before it starts: it speeds up to a top speed, then slows in
// proportion to the way left over three or four further turns and rests at a random point inside the won slot.
// The roulette and the exhibition wheel differ only in the numbers of their kind. Plain floats, no allocation;
// only the transitions draw random numbers (the rest angle first, then the turns).
class RotaryWheelMotion {
public:
    enum class Kind : std::uint8_t {
        Roulette,    // 8 slots of 45 degrees centred on s * 45; ends exactly on the target; can skip
        Exhibition,  // 12 slots of 30 degrees starting at s * 30; ends where its last step put it
    };

    static constexpr float SPEED_ROTATION_ACCELERATION = 1000.0f;  // degrees per second per second
    static constexpr float SPEED_ROTATION_MAX = 1440.0f;           // degrees per second
    static constexpr float SPEED_AT_TARGET = 5.0f;                 // the slowest the wheel creeps at the end
    static constexpr float STOP_DISTANCE = 0.5f;                   // degrees from the target that count as there

    explicit RotaryWheelMotion(Kind kind) : mKind(kind) {}

    Kind kind() const { return mKind; }
    bool IsMoving() const { return mCurrentPhase != RotaryPhase::RolletStopped; }

    // Puts the wheel at an angle (the owning screens set 0 when they refresh their prizes).
    void SetRotaryRotation(float z) { mCurrentRotation_Z = z; }

    // Starts turning towards the slot.
    void Start(int rolletIndex);

    // Brings a moving roulette straight to its result at the next step. Nothing on the exhibition wheel or at rest.
    void OnSkipEvent();

    // One frame of dt seconds. True on the one step that brings a moving wheel to rest: the owner then starts its
    // stop presentation.
    bool Step(float dt, engine::RandomSource& random);

    // Rest angles of a slot for a drawn fraction f: the roulette's lands within 20 degrees of the slot's centre
    // line (f in [0, 1]), the exhibition's between 1.5 and 28.5 degrees inside its slot (f in [0.05, 0.95]).
    // Always in (-360, 0].
    static float IndexToRotaion(int idx, float offset);
    static float IndexToRotaionOffset(int rolletIdx, float offset);
    // The start of currentRot's turn, plus offset, less offsetRound whole turns.
    static float GetTargetRotation(float currentRot, float offset, int offsetRound);

    float mCurrentRotation_Z = 0.0f;
    RotaryPhase mCurrentPhase = RotaryPhase::RolletStopped;
    float mCurrentRotationSpeed = 0.0f;
    float mTargetRotation = 0.0f;
    float mSmoothStartRotation = 0.0f;
    float mSmoothStartSpeed = 0.0f;
    int mGetRolletIndex = 0;

private:
    float DrawTarget(float fromRotation, engine::RandomSource& random) const;

    Kind mKind;
};
