#pragma once

#include "app/FrameTask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Camera;
class CircleCollider2D;
class Collider2D;
class SceneObject;
}  // namespace engine

class L2DModel;
class T2DModel;
struct TTouchAreaCoordInfo;

// The personality of the interaction room's character. Touches, brushes, flicks and drags on the figure's body
// areas become three mood values (satisfaction, happiness, shyness) and the figure's reactions; a history of every
// touch damps repeats of one body region, and timers run the idle poses, the sweet point and the skirt.
//
// The home screen attaches it to the interaction figure (a Live2D model or a picture), sets the fields below and
// calls Init with the character's personality point; it feeds the gestures in and reads SatisfyValue and LastAdd
// back. Everything the component asks of the figure goes through its Body, which forwards to mModel or mT2DModel;
// tests plug a body of their own to follow each reaction.
class L2DCharacterizedModel : public engine::Component {
    ENGINE_COMPONENT(L2DCharacterizedModel, engine::Component)

public:
    // Shows or hides the sweet point's effect at a position on the UI camera. The home screen draws it and sits
    // above the figures, so it sets this hook; null: nothing is shown.
    inline static void (*onSweetPointEffect)(bool on, const engine::Vec3& position) = nullptr;

    // ---- area ids (the sensor ids of the figure's hit test) ----
    static constexpr std::int32_t TouchArea_None = -1;
    static constexpr std::int32_t TouchArea_Head = 0;
    static constexpr std::int32_t TouchArea_Mouse = 1;
    static constexpr std::int32_t TouchArea_Face = 2;
    static constexpr std::int32_t TouchArea_Chest = 3;
    static constexpr std::int32_t TouchArea_Belly = 4;
    static constexpr std::int32_t TouchArea_Groin = 5;
    static constexpr std::int32_t TouchArea_Leg_R = 6;
    static constexpr std::int32_t TouchArea_Leg_L = 7;
    static constexpr std::int32_t TouchArea_Neck = 8;
    static constexpr std::int32_t TouchArea_Shoulder_R = 9;
    static constexpr std::int32_t TouchArea_Shoulder_L = 10;
    static constexpr std::int32_t TouchArea_UpperArm_R = 11;
    static constexpr std::int32_t TouchArea_UpperArm_L = 12;
    static constexpr std::int32_t TouchArea_LowerArm_R = 13;
    static constexpr std::int32_t TouchArea_LowerArm_L = 14;
    static constexpr std::int32_t TouchArea_Hand_R = 15;
    static constexpr std::int32_t TouchArea_Hand_L = 16;
    static constexpr std::int32_t TouchArea_Skirt = 25;
    static constexpr std::int32_t TouchArea_PositiveObject_Start = 51;
    static constexpr std::int32_t TouchArea_PositiveObject_End = 99;
    static constexpr std::int32_t TouchArea_NegativeObject_Start = 101;
    static constexpr std::int32_t TouchArea_NegativeObject_End = 150;

    enum class SensorArea : std::int32_t {
        None = -1,
        Head = 0,
        Mouse = 1,
        Face = 2,
        Chest = 3,
        Belly = 4,
        Groin = 5,
        Leg_R = 6,
        Leg_L = 7,
        Neck = 8,
        Shoulder_R = 9,
        Shoulder_L = 10,
        UpperArm_R = 11,
        UpperArm_L = 12,
        LowerArm_R = 13,
        LowerArm_L = 14,
        Hand_R = 15,
        Hand_L = 16,
    };
    // The reaction effects of a picture figure, shown above its head.
    enum class T2DExpression : std::int32_t {
        None = 0,
        Surprised = 1,
        Scared = 2,
        Question = 3,
        Angry = 4,
        Like = 5,
        Happy = 6,
        Shouganai = 7,
        Sleepy = 8,
        Irritated = 9,
        LightBulb = 10,
    };
    enum class TouchType : std::int32_t { None = 0, Touch = 1, Tap = 2, Brush = 3, Total = 4 };

    static constexpr float CPOSE_CHANGE_TIME_MIN = 2.0f;
    static constexpr float CPOSE_CHANGE_TIME_MAX = 5.0f;
    static constexpr float SINGLE_GROUP_ADD_VALUE_MAX = 30.0f;
    static constexpr float VALUE_REACH_MAX_COOLDOWN = 8.0f;
    static constexpr float VALUE_REACH_MAX_FACTOR = 0.33f;
    static constexpr float SWEET_POINT_GENERATE_TIME_MIN = 7.0f;
    static constexpr float SWEET_POINT_GENERATE_TIME_MAX = 10.0f;

    struct TouchEventRec {
        TouchType type = TouchType::None;
        std::int32_t areaId = 0;
        float addValue = 0.0f;
    };
    struct SensorTouchInfo {
        explicit SensorTouchInfo(bool) {}
        std::vector<TouchType> typeList;
        std::int32_t touchCount = 0;
        float touchValue = 0.0f;
        std::int32_t tapCount = 0;
        std::int32_t brushCount = 0;
        float brushValue = 0.0f;
    };
    struct TouchCoolDown {
        float currentTotal = 0.0f;
        float timeStart = -1.0f;
        float factor = 1.0f;
    };

    // How one kind of touch changes the mood and what the figure does; the tables live with the code.
    struct Reaction;

    // What the component asks of its figure. The default forwards to mModel (Live2D) or mT2DModel (picture).
    class Body {
    public:
        virtual ~Body() = default;
        virtual std::size_t SensorCount() const = 0;
        virtual std::int32_t SensorIdAt(std::size_t index) const = 0;
        virtual bool HasSensor(std::int32_t id) const = 0;
        virtual engine::Bounds SensorBounds(std::int32_t id) const = 0;
        virtual engine::Vec3 SensorCenter(std::int32_t id) const = 0;
        virtual bool TouchIndex(const engine::Camera& camera, float x, float y, std::int32_t& id) const = 0;
        // Live2D only; a picture ignores them.
        virtual float Blush() const = 0;
        virtual void Blush(float value) = 0;
        virtual void PlayMotionQueue(std::int32_t act, std::int32_t emo, std::int32_t idle, std::int32_t idleEmo) = 0;
        virtual void PlayRandomIdle() = 0;
        virtual void PlayEmo(std::int32_t emo) = 0;
        virtual void SkirtUp(float value) = 0;
        virtual void Track(bool on, engine::Vec2 focus) = 0;
        // Picture only: the reaction effect above the head.
        virtual void ShowExpression(T2DExpression exp) = 0;
        // The home screen's effect on the sweet point (off: hidden and cleared).
        virtual void SweetPointEffect(bool on, const engine::Vec3& position) = 0;
    };

    // ---- set by the home screen before Init ----
    bool mIsT2D = false;
    engine::Ref<T2DModel> mT2DModel;
    engine::Ref<L2DModel> mModel;
    engine::Ref<engine::SceneObject> mExpEfParent;
    engine::Ref<engine::Camera> mLive2DCamera;
    bool mIsSkirt = false;

    L2DCharacterizedModel();
    ~L2DCharacterizedModel() override;

    // A fresh mood state for an interaction; the action queue, the pose timer and the skirt carry on.
    void Init(engine::Vec2 coord);
    // Pictures: the ten reaction effects, ahead of the first touch. Live2D: ends at once.
    FrameTask PreloadResource();

    void OnStartSkinship();
    void OnEndSkinship();
    void OnTouch(std::int32_t areaId);
    void OnBrush(std::int32_t areaId);
    // True when it was the skirt's and it reacted.
    bool OnFlick(std::int32_t areaId);
    void OnDragStart(std::int32_t areaId);
    void UpdateDragDelta(engine::Vec2 delta);
    void OnDragEnd();
    void OnRelease();
    void LookTo(const engine::Vec3& point);
    // The figure's hit test; no hit while the skirt is dragged.
    bool GetTouchIndex(const engine::Camera& camera, float x, float y, std::int32_t& areaId);
    virtual bool IsTouchedSweetPoint(const engine::Camera& camera, float x, float y);
    void OnSweetPont();

    void PlayAction(std::int32_t act, std::int32_t emo, std::int32_t actA, std::int32_t emoA, float time,
                    std::int32_t nAct, std::int32_t nEmo, std::int32_t nActA, std::int32_t nEmoA, float nTime,
                    bool isInteraptable, bool force);
    void PlayAction(std::int32_t act, std::int32_t emo, std::int32_t actA, std::int32_t emoA, float time,
                    bool isInteraptable, bool force) {
        PlayAction(act, emo, actA, emoA, time, 0, 0, 0, 0, -1.0f, isInteraptable, force);
    }

    static std::int32_t CalcQuadrant(engine::Vec2 coord);
    static std::int32_t GetSensorAreaById(std::int32_t id);
    bool IsSensorPartExist(std::int32_t areaId) const;
    float GetAddValue(std::int32_t areaId, TouchType type) const;
    float CalcFactor(std::int32_t areaId) const;
    float GetBaseValue(std::int32_t areaId) const;
    bool IsReact(std::int32_t areaId) const;
    std::int32_t GetSensorGroupInteractCount(std::int32_t areaId, TouchType type) const;
    float GetSensorGroupInteractValue(std::int32_t areaId, TouchType type) const;
    float GetSensorGroupCooldownFactor(std::int32_t areaId, bool isMinus) const;
    // The cool-down group of an area; -1 for none.
    static std::int32_t CooldownGroup(std::int32_t areaId);

    float SatisfyValue() const { return mSatisfyValue; }
    float LastAdd() const { return mLastAdd; }

    // ---- for tests and the home screen's displays ----
    // A body of the caller's instead of the figure (null: the figure again). It stays the caller's.
    void SetBodyForTest(Body* body) { mBodyOverride = body; }
    float Happy() const { return mHappy; }
    float Shy() const { return mShy; }
    void SetMoodForTest(float satisfy, float happy, float shy) {
        SatisfyValue(satisfy);
        Happy(happy);
        Shy(shy);
    }
    engine::Vec2 Coord() const { return mCharacterType; }
    bool Initialized() const { return mQuadrantCache >= 0; }
    std::int32_t Quadrant() const { return mQuadrantCache; }
    const std::vector<TouchEventRec>& TouchHistory() const { return mTouchHistory; }
    const std::map<std::int32_t, SensorTouchInfo>& SensorHistory() const { return mSensorHistory; }
    const std::map<std::int32_t, TouchCoolDown>& Cooldowns() const { return mTouchCooldownDic; }
    float InternalTimer() const { return mInternalTimer; }
    float ActionTimer() const { return mActionTimer; }
    bool Interruptible() const { return mIsInteraptable; }
    float PoseChangeTimer() const { return mPoseChangeTimer; }
    float ExpTimer() const { return mExpTimer; }
    float NoTouchTime() const { return mNoTouchTime; }
    float SweetPointTimer() const { return mSweetPointTimer; }
    float SweetPointGenerateTimer() const { return mSweetPointGenerateTimer; }
    std::int32_t SweetPointArea() const { return mReferenceId; }
    engine::Vec3 SweetPointOffset() const { return mRelativePos; }
    engine::CircleCollider2D* SweetPoint() const;
    float SkirtVal() const { return mSkirtVal; }
    float SkirtSpeed() const { return mCurrentSpeed; }
    bool IsUpskirt() const { return mIsUpskirt; }
    bool IsDragSkirt() const { return mIsDragSkirt; }

    // The reaction effects' particle ids (played by the names "03001" to "03010").
    static constexpr std::uint16_t EXPRESSION_EFFECT_IDS[10] = {3001, 3002, 3003, 3004, 3005,
                                                                3006, 3007, 3008, 3009, 3010};

protected:
    void update() override;

private:
    class FigureBody;

    Body& body();
    const Body& body() const;
    const TTouchAreaCoordInfo* AreaInfo(std::int32_t areaId) const;

    void SatisfyValue(float v);
    void Happy(float v);
    void Shy(float v);
    void RefreshBlush();
    void AddTouchHistory(std::int32_t areaId, TouchType type, float addValue);
    void CheckSensorGroupInCooldown(std::int32_t areaId, float addValue);
    void OnGesture(std::int32_t areaId, TouchType type);
    void React(std::int32_t areaId, TouchType type, const Reaction& reaction);
    void OnFlickSkirt(std::int32_t areaId);
    void OnDragSkirt(std::int32_t areaId);
    void CheckDefaultIdle();
    void HeadDown();
    void OnNoReAct();
    void PlayExpression(T2DExpression exp);
    void SetEmo();
    void PlayBandAction(char shape, std::int32_t expression);

    void UpdateTimers(float dt);
    void UpdateSweetPoint(float dt);
    void UpdateSkirt(float dt);
    void LoadSweetPoint();
    void DisableSweetPoint();
    void SetRandomSweetPoint();
    void SetSweetPoint(std::int32_t refId, float time);
    void SetSweetPointGenerateTimer();
    void PlaceSweetPoint();

    float SKIRT_GRAVITY = 0.1f;
    float SKIRT_UP_SPEED_MAX = -2.0f;
    float mPoseChangeTimer = 0.0f;
    float mPoseChangeStartTime = 0.0f;
    float mExpTimer = 0.0f;
    float mActionTimer = 0.0f;
    std::int32_t mNextAct = 0;
    std::int32_t mNextEmo = 0;
    std::int32_t mNextActA = 0;
    std::int32_t mNextEmoA = 0;
    float mNextActionTime = 0.0f;
    bool mIsInteraptable = false;
    float mHeadDownTimer = 0.0f;
    bool mIsAlreadyHeadDown = false;
    float mLoockedToTimer = 0.0f;
    bool mIsAlreadyLooked = false;
    engine::Ref<engine::CircleCollider2D> mSweetPoint;
    float mSweetPointTimer = 0.0f;
    float mSweetPointGenerateTimer = 0.0f;
    std::int32_t mReferenceId = 0;
    engine::Vec3 mRelativePos;
    float mNoTouchTime = 0.0f;
    engine::Vec2 mCharacterType{0.0f, 0.0f};
    std::int32_t mQuadrantCache = -1;
    float mSatisfyValue = 0.0f;
    float mLastAdd = 0.0f;
    std::vector<TouchEventRec> mTouchHistory;
    std::map<std::int32_t, SensorTouchInfo> mSensorHistory;
    float mHappy = 0.0f;
    float mShy = 0.0f;
    float mInternalTimer = 0.0f;
    std::map<std::int32_t, TouchCoolDown> mTouchCooldownDic;
    float mSkirtVal = 0.0f;
    float mCurrentSpeed = 0.0f;
    bool mIsUpskirt = false;
    bool mIsDragSkirt = false;

    Body* mBodyOverride = nullptr;
    std::unique_ptr<FigureBody> mFigureBody;
    // The overlap query's buffer, kept so a touch allocates nothing.
    std::vector<engine::Collider2D*> mHits;
};
