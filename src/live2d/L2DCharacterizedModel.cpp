/*
 * Turns touches, brushes, flicks and drags on a figure's sensor areas into changes of happiness,
 * shyness and satisfaction, and into a visible response. OnGesture picks a Reaction from the
 * tables; React computes the signed value, updates the moods and the history, then plays a motion
 * or, for a 2D picture, an expression effect. Output goes through the Body interface, so a figure,
 * a picture or an override can stand behind it. The per-frame update runs the timers that chain
 * actions, idle poses, the sweet point and the skirt. Init fills the sensor history and the
 * quadrant that the reactions read, so it has to come before the first gesture.
 */
#include "live2d/L2DCharacterizedModel.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/time/FrameClock.h"
#include "live2d/L2DModel.h"
#include "live2d/T2DModel.h"
#include "present/EffectManager.h"
#include "present/UICamera.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <string>

ENGINE_FIELDS(L2DCharacterizedModel, mIsSkirt, mIsT2D)

namespace L2DCharacterizedModel_cpp {

using Exp = L2DCharacterizedModel::T2DExpression;

constexpr float kSweetPointTime = 3.0f;
// LoadSweetPoint picks between these two collider radii by mIsT2D.
constexpr float kSweetPointRadiusPicture = 400.0f;
constexpr float kSweetPointRadiusFigure = 0.1f;
constexpr float kSweetPointValue = 5.0f;
constexpr float kExpressionBlockTime = 2.0f;
constexpr float kHeadDownTime = 0.15f;
constexpr float kLookTime = 0.2f;
constexpr std::int32_t kLookMoveMs = 200;
constexpr std::int32_t kLookStayMs = 1000;
// Left alone, the pose timer runs five seconds past zero before UpdateTimers changes the idle; a
// touch changes it as soon as zero is reached, in CheckDefaultIdle.
constexpr float kPoseIdleLimit = -5.0f;
// Both the upper limit of the skirt value and the drag distance at which the drag reaction fires
// without waiting for the release.
constexpr float kSkirtFull = 10.0f;
constexpr float kSkirtTopDamping = 0.3f;
constexpr float kMoodFollowTime = 1.5f;
constexpr float kSatisfyPlusFrom = 80.0f;
constexpr float kCalmHappyFrom = -20.0f;

// One shape of a reaction's action (J: the expression 5 alone, no action).
struct Shape {
    // Selects the case in PlayBandAction; the expression beside it is read for 'X' and 'N' and
    // ignored for the other kinds.
    char kind;
    std::int8_t expression;
};
// An X action can be replaced by the next one while it runs. S, F, L, O and N hold until their
// time is up, and J bypasses the action timer altogether.
constexpr Shape X(std::int8_t e) { return {'X', e}; }
constexpr Shape N(std::int8_t e) { return {'N', e}; }
constexpr Shape S{'S', 0};
constexpr Shape F{'F', 0};
constexpr Shape L{'L', 0};
constexpr Shape O{'O', 0};
constexpr Shape J{'J', 0};
using Row = std::array<Shape, 5>;  // by happiness band B1..B5

// Happiness 30 falls in the fourth band and plays X(5); from 60 up the row gives J, which sets
// expression 5 with no timed action and no follow-up.
constexpr Row kMoodRow{X(14), X(1), X(2), X(5), J};
constexpr Row kMouthBrushRow{S, S, X(9), X(9), X(10)};
constexpr Row kX9Row{X(9), X(9), X(9), X(9), X(9)};
constexpr Row kX8Row{X(8), X(8), X(8), X(8), X(8)};
constexpr Row kX13Row{X(13), X(13), X(13), X(13), X(13)};
constexpr Row kFRow{F, F, F, F, F};
constexpr Row kLRow{L, L, L, L, L};
constexpr Row kORow{O, O, O, O, O};
constexpr Row kRefuseRow{S, S, X(9), X(9), X(10)};
constexpr Row kRefuseMoreRow{S, S, S, X(9), X(10)};

using PicRow = std::array<Exp, 4>;  // h < -20, < 20, < 60, >= 60
// Pictures use four bands where figures use five, so these rows are indexed by PicBand and must
// not be read with Band.
constexpr PicRow kPicMood{Exp::Question, Exp::Happy, Exp::Happy, Exp::Like};
constexpr PicRow kPicIrritated{Exp::Irritated, Exp::Irritated, Exp::Irritated, Exp::Irritated};
constexpr PicRow kPicShouganai{Exp::Shouganai, Exp::Shouganai, Exp::Shouganai, Exp::Shouganai};
constexpr PicRow kPicLike{Exp::Like, Exp::Like, Exp::Like, Exp::Like};
constexpr PicRow kPicQuestion{Exp::Question, Exp::Question, Exp::Question, Exp::Question};
constexpr PicRow kPicHurt{Exp::Angry, Exp::Scared, Exp::Scared, Exp::Surprised};
constexpr PicRow kPicBellyMinus{Exp::Scared, Exp::Shouganai, Exp::Shouganai, Exp::Question};
constexpr PicRow kPicObject{Exp::Shouganai, Exp::LightBulb, Exp::Happy, Exp::Like};
constexpr PicRow kPicNone{Exp::None, Exp::None, Exp::None, Exp::None};

// How React signs the area's value: Plus adds it, damped by the cool-down; Minus subtracts it
// undamped; MinusBelow80 subtracts it until satisfaction reaches 80 and adds it from then on.
// GetAddValue can itself be negative, which turns the effect round.
enum class Sign : std::uint8_t { Plus, Minus, MinusBelow80 };
// AddIfCalm moves shyness just when happiness before the touch was at least -20. AddAbs raises it
// whichever way the touch was signed, Keep leaves the number alone but refreshes the blush, and
// Set100 goes straight to the maximum.
enum class ShyRule : std::uint8_t { AddIfCalm, Add, AddAbs, Keep, Set100 };
enum class Extra : std::uint8_t { None, HeadDown, SkirtFlick, SkirtDrag };

std::int32_t Band(float h) {
    // The limits belong to the band above them: -80 gives 1, 20 gives 3 and 60 gives 4. The result
    // indexes a five-entry Row.
    if (h < -80.0f) return 0;
    if (h < -20.0f) return 1;
    if (h < 20.0f) return 2;
    if (h < 60.0f) return 3;
    return 4;
}

std::int32_t PicBand(float h) {
    // Same limits as Band without the one at -80, so the two lowest figure bands share index 0.
    if (h < -20.0f) return 0;
    if (h < 20.0f) return 1;
    if (h < 60.0f) return 2;
    return 3;
}

// The mood expression that follows every reaction action.
std::int32_t MoodExpression(float h) {
    if (h < -20.0f) return 6;
    if (h < 20.0f) return 1;
    if (h < 60.0f) return 2;
    return 5;
}

bool IsPositiveObject(std::int32_t id) {
    return id >= L2DCharacterizedModel::TouchArea_PositiveObject_Start &&
           id <= L2DCharacterizedModel::TouchArea_PositiveObject_End;
}
bool IsNegativeObject(std::int32_t id) {
    return id >= L2DCharacterizedModel::TouchArea_NegativeObject_Start &&
           id <= L2DCharacterizedModel::TouchArea_NegativeObject_End;
}

// The areas of a cool-down group, in the order the history is summed.
std::span<const std::int32_t> GroupAreas(std::int32_t key, std::int32_t& single) {
    static constexpr std::int32_t kLegs[] = {6, 7};
    static constexpr std::int32_t kShoulders[] = {8, 9, 10};
    static constexpr std::int32_t kArms[] = {16, 15, 14, 13, 12, 11};
    // Keys are the representatives CooldownGroup returns, not arbitrary members: area 7 has to
    // arrive here as 6, or it would be treated as a group of its own.
    if (key == 6) return kLegs;
    if (key == 8) return kShoulders;
    if (key == 16) return kArms;
    // The returned span points at the caller's variable, which therefore has to outlive the span.
    single = key;
    return {&single, 1};
}

}  // namespace L2DCharacterizedModel_cpp

// How one reaction changes the mood and what the figure does. bySign: the special row is the plus one (the mouth
// and belly touches turn pleasant at satisfaction 80); otherwise, with countEvery, it is taken on the first
// recorded touch of the area and (countEvery > 1) on every countEvery-th.
struct L2DCharacterizedModel::Reaction {
    L2DCharacterizedModel_cpp::Sign sign;
    L2DCharacterizedModel_cpp::ShyRule shy;
    // Takes one extra frame delta off the pose timer, bringing the next idle change slightly
    // nearer.
    bool poseTimer;
    L2DCharacterizedModel_cpp::Extra extra;
    bool bySign;
    // With 10 the special row is taken on recorded touches 1, 10, 20 and so on; with 1 on the
    // first alone; with 0 not by count at all.
    std::int32_t countEvery;
    L2DCharacterizedModel_cpp::Row special;
    L2DCharacterizedModel_cpp::Row normal;
    // Picture mode reads these two rows by the sign of the reaction and ignores the figure rows
    // above.
    L2DCharacterizedModel_cpp::PicRow picPlus;
    L2DCharacterizedModel_cpp::PicRow picMinus;
};

namespace L2DCharacterizedModel_cpp {

using R = L2DCharacterizedModel::Reaction;
// Differs from the brush entry below in the pose timer alone; the touch or brush factor of the
// value is chosen later, in GetAddValue.
constexpr R kHeadTouch{Sign::Plus, ShyRule::AddIfCalm, false,    Extra::HeadDown, false,
                       0,          kMoodRow,           kMoodRow, kPicMood,        kPicNone};
constexpr R kHeadBrush{Sign::Plus, ShyRule::AddIfCalm, true,     Extra::HeadDown, false,
                       0,          kMoodRow,           kMoodRow, kPicMood,        kPicNone};
// With bySign set, satisfaction 80 switches both the sign and the row: X(9) below it, X(8) from
// there on.
constexpr R kMouthTouch{Sign::MinusBelow80, ShyRule::Add, true, Extra::None, true, 0, kX8Row, kX9Row,
                        kPicLike,           kPicShouganai};
constexpr R kMouthBrush{Sign::Minus, ShyRule::Add,   true,           Extra::None, false,
                        0,           kMouthBrushRow, kMouthBrushRow, kPicNone,    kPicIrritated};
constexpr R kFace{Sign::Plus, ShyRule::Add, true, Extra::None, false, 0, kX9Row, kX9Row, kPicQuestion, kPicNone};
constexpr R kChest{Sign::Minus, ShyRule::AddAbs, true, Extra::None, false, 1, kFRow, kRefuseRow, kPicNone, kPicHurt};
constexpr R kBelly{Sign::MinusBelow80, ShyRule::AddAbs, true,     Extra::None,   true, 0,
                   kMoodRow,           kRefuseRow,      kPicMood, kPicBellyMinus};
constexpr R kGroinLeg{Sign::Minus, ShyRule::AddAbs, true,           Extra::None, false,
                      10,          kFRow,           kRefuseMoreRow, kPicNone,    kPicHurt};
constexpr R kHand{Sign::Plus, ShyRule::AddIfCalm, false, Extra::None, false, 1, kLRow, kMoodRow, kPicMood, kPicNone};
constexpr R kPositive{Sign::Plus, ShyRule::Keep, false, Extra::None, false, 15, kORow, kX13Row, kPicObject, kPicNone};
constexpr R kNegative{Sign::Minus, ShyRule::Keep, false, Extra::None, false, 15, kORow, kX13Row, kPicNone, kPicObject};
constexpr R kSkirtFlick{Sign::Minus, ShyRule::Set100, true,           Extra::SkirtFlick, false,
                        5,           kFRow,           kRefuseMoreRow, kPicNone,          kPicHurt};
constexpr R kSkirtDrag{Sign::Minus, ShyRule::Set100, true,           Extra::SkirtDrag, false,
                       5,           kFRow,           kRefuseMoreRow, kPicNone,         kPicHurt};

// The reaction of an area, or null for the areas that only get the no-reaction response.
const R* ReactionOf(std::int32_t areaId, L2DCharacterizedModel::TouchType type) {
    // Touch and brush have separate reactions on areas 0 and 1. Elsewhere they share one, though
    // their values still differ through the factors in GetAddValue.
    const bool brush = type == L2DCharacterizedModel::TouchType::Brush;
    switch (areaId) {
        case 0: return brush ? &kHeadBrush : &kHeadTouch;
        case 1: return brush ? &kMouthBrush : &kMouthTouch;
        case 2: return &kFace;
        case 3: return &kChest;
        case 4: return &kBelly;
        case 5:
        case 6:
        case 7: return &kGroinLeg;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16: return &kHand;
        default: break;
    }
    if (IsPositiveObject(areaId)) return &kPositive;
    if (IsNegativeObject(areaId)) return &kNegative;
    return nullptr;
}

}  // namespace L2DCharacterizedModel_cpp

// ---- the figure's side ----

class L2DCharacterizedModel::FigureBody final : public Body {
public:
    // The default Body. It stores just a reference to the owner and looks the model up on each
    // call, so a model assigned after construction is picked up without rebuilding this object.
    explicit FigureBody(L2DCharacterizedModel& owner) : owner_(owner) {}

    // Zero without a model, which keeps callers that loop up to this count from reaching
    // SensorIdAt.
    std::size_t SensorCount() const override {
        if (owner_.mIsT2D) return picture() ? picture()->SensorList().size() : 0;
        return figure() ? figure()->SensorList().size() : 0;
    }
    // Dereferences the model without a test, so the index must be below a SensorCount taken while
    // the model is there.
    std::int32_t SensorIdAt(std::size_t index) const override {
        if (owner_.mIsT2D) return picture()->SensorList()[index].sensorId;
        return figure()->SensorList()[index].sensorId;
    }
    bool HasSensor(std::int32_t id) const override {
        if (owner_.mIsT2D) return picture() && picture()->IsSensorPartExist(id);
        return figure() && figure()->IsSensorPartExist(id);
    }
    engine::Bounds SensorBounds(std::int32_t id) const override {
        if (owner_.mIsT2D) return picture() ? picture()->GetSensorBounds(id) : engine::Bounds{};
        return figure() ? figure()->GetSensorBounds(id) : engine::Bounds{};
    }
    engine::Vec3 SensorCenter(std::int32_t id) const override {
        if (owner_.mIsT2D) return picture() ? picture()->GetSensorCenterPosition(id) : engine::Vec3{};
        return figure() ? figure()->GetSensorCenterPosition(id) : engine::Vec3{};
    }
    bool TouchIndex(const engine::Camera& camera, float x, float y, std::int32_t& id) const override {
        if (owner_.mIsT2D) return picture() && picture()->GetTouchIndex(camera, x, y, id);
        return figure() && figure()->GetTouchIndex(camera, x, y, id);
    }
    // From here to Track the calls act on the figure alone; without one they do nothing, and the
    // blush reads as 0.
    float Blush() const override { return figure() ? figure()->BlushVal() : 0.0f; }
    void Blush(float value) override {
        if (L2DModel* m = figure()) m->BlushVal(value);
    }
    void PlayMotionQueue(std::int32_t act, std::int32_t emo, std::int32_t idle, std::int32_t idleEmo) override {
        if (L2DModel* m = figure()) m->PlayMotionQueue(act, emo, idle, idleEmo, 0);
    }
    void PlayRandomIdle() override {
        if (L2DModel* m = figure()) m->PlayRandomIdle();
    }
    void PlayEmo(std::int32_t emo) override {
        if (L2DModel* m = figure()) m->PlayEmo(emo);
    }
    void SkirtUp(float value) override {
        if (L2DModel* m = figure()) m->SkirtUpVal(value);
    }
    void Track(bool on, engine::Vec2 focus) override {
        L2DModel* m = figure();
        if (!m) return;
        m->SetTrackingTime(L2DCharacterizedModel_cpp::kLookMoveMs, L2DCharacterizedModel_cpp::kLookStayMs);
        m->SetTrakcing(on, true, true);
        // The focus is used when tracking is switched on, so callers that switch it off can pass
        // an empty one.
        if (on) m->FocusOn(focus.x, focus.y);
    }
    void ShowExpression(T2DExpression exp) override {
        T2DModel* pic = picture();
        engine::SceneObject* parent = owner_.mExpEfParent.get();
        engine::Camera* camera = owner_.mLive2DCamera.get();
        engine::Camera* ui = UICamera::CameraFor2DUI();
        if (!pic || !parent || !camera || !ui) return;
        // Viewport coordinates are the common ground of the two cameras: the head goes from the
        // Live2D camera's world to the viewport, from there into the UI camera's world, and then
        // into the parent's local space, where the effect is placed.
        const engine::Vec3 viewport = camera->worldToViewportPoint(pic->HeadPos());
        const engine::Vec3 p = parent->transform().inverseTransformPoint(ui->viewportToWorldPoint(viewport));
        // The effect name is 3000 plus the expression's number, padded to five digits; a value of
        // 4 gives "03004".
        const std::string name = engine::text::format8("{0:D5}", 3000 + static_cast<std::int32_t>(exp));
        EffectManager::PlayEft(name, parent, {p.x + 80.0f, p.y + 25.0f, 0.0f}, false, 0);
    }
    void SweetPointEffect(bool on, const engine::Vec3& position) override {
        if (onSweetPointEffect) onSweetPointEffect(on, position);
    }

private:
    L2DModel* figure() const { return owner_.mModel.get(); }
    T2DModel* picture() const { return owner_.mT2DModel.get(); }
    L2DCharacterizedModel& owner_;
};

// The body receives *this while the owner is still being constructed, which works because its
// constructor merely stores the reference.
L2DCharacterizedModel::L2DCharacterizedModel() : mFigureBody(std::make_unique<FigureBody>(*this)) {}
L2DCharacterizedModel::~L2DCharacterizedModel() = default;

L2DCharacterizedModel::Body& L2DCharacterizedModel::body() {
    // An override, when set, replaces the built-in body for every call made through here. The cast
    // gives both arms of the conditional one type.
    return mBodyOverride ? *mBodyOverride : static_cast<Body&>(*mFigureBody);
}
const L2DCharacterizedModel::Body& L2DCharacterizedModel::body() const {
    return mBodyOverride ? *mBodyOverride : static_cast<const Body&>(*mFigureBody);
}

const TTouchAreaCoordInfo* L2DCharacterizedModel::AreaInfo(std::int32_t areaId) const {
    // Returns a pointer into the shared table, or null for an area without a row; callers treat
    // null as a value of zero or as no reaction.
    const auto it = GData::mTouchAreaCoordInfo.find(areaId);
    return it == GData::mTouchAreaCoordInfo.end() ? nullptr : &it->second;
}

// ---- set-up ----

void L2DCharacterizedModel::Init(engine::Vec2 coord) {
    mTouchHistory = {};
    mSensorHistory = {};
    mTouchCooldownDic = {};
    Body& b = body();
    // One entry per sensor of the current body. AddTouchHistory updates existing entries and
    // creates none, so an area missing here would have no counts. The model has to be in place
    // before Init for this reason.
    for (std::size_t i = 0, n = b.SensorCount(); i < n; ++i)
        mSensorHistory.insert_or_assign(b.SensorIdAt(i), SensorTouchInfo(true));
    mCharacterType = coord;
    // Kept in step with the coordinate, because CalcFactor, GetBaseValue and IsReact index the
    // table by this cached quadrant.
    mQuadrantCache = CalcQuadrant(coord);
    // Starts below the -20 limit, so AddIfCalm reactions leave shyness alone until happiness has
    // risen.
    mHappy = -30.0f;
    mShy = 0.0f;
    mHeadDownTimer = -1.0f;
    mLoockedToTimer = -1.0f;
    mSatisfyValue = 0.0f;
    // mShy was assigned directly above, without the setter that refreshes the blush, so the
    // figure's blush is cleared by hand.
    if (!mIsT2D && b.Blush() != 0.0f) b.Blush(0.0f);
    mInternalTimer = 0.0f;
    // Created first and switched off after, so a new point does not start out active.
    LoadSweetPoint();
    DisableSweetPoint();
}

FrameTask L2DCharacterizedModel::PreloadResource() {
    // Expression effects belong to pictures; a figure finishes at once with nothing to load.
    if (!mIsT2D) co_return;
    // An effect the resource index does not hold would stop the preload batch, and with it the room, on an
    // error box; played later it only shows nothing.
    bool queued = false;
    for (const std::uint16_t id : EXPRESSION_EFFECT_IDS) {
        const std::string name = GFunction::GetParticleEffName(id);
        if (RMS::Inst()->FindBundlePath(name).empty()) {
            engine::logf(engine::LogLevel::Warning, "L2DCharacterizedModel", "reaction effect {} is not installed",
                         name);
            continue;
        }
        MMS::Inst()->PreLoadParticleAsync(id);
        queued = true;
    }
    // One wait covers all the effects queued above. If none was installed the task ends without
    // yielding.
    if (queued) co_yield MMS::Inst()->WaitPreLoadAsync();
}

void L2DCharacterizedModel::OnStartSkinship() {
    // Arms the generator. UpdateSweetPoint ignores a timer that is not positive, so no points
    // appear on their own before this call or after OnEndSkinship sets it to -1.
    SetSweetPointGenerateTimer();
    mNoTouchTime = 0.0f;
}

void L2DCharacterizedModel::OnEndSkinship() {
    mIsDragSkirt = false;
    mSweetPointGenerateTimer = -1.0f;
    DisableSweetPoint();
}

// ---- values ----

std::int32_t L2DCharacterizedModel::CalcQuadrant(engine::Vec2 coord) {
    // Numbered 0 for both positive, 1 for negative x, 2 for both negative and 3 for negative y.
    // Zero counts as positive, so (0, 0) gives 0 and (0, -1) gives 3. The result indexes the
    // per-quadrant columns of the area table.
    if (coord.x >= 0.0f) return coord.y >= 0.0f ? 0 : 3;
    return coord.y >= 0.0f ? 1 : 2;
}

std::int32_t L2DCharacterizedModel::GetSensorAreaById(std::int32_t id) { return id >= -1 && id <= 16 ? id : -1; }

bool L2DCharacterizedModel::IsSensorPartExist(std::int32_t areaId) const { return body().HasSensor(areaId); }

// Falls with the squared distance between the character's coordinate and the area's point: 1 at
// the point itself, 0 where the square reaches 800, negative beyond. An offset of (12, 16) has
// distance 20 and gives (800 - 400) / 800 = 0.5.
float L2DCharacterizedModel::CalcFactor(std::int32_t areaId) const {
    const TTouchAreaCoordInfo* info = AreaInfo(areaId);
    if (!info || mQuadrantCache < 0) return 0.0f;
    const engine::Vec2 p = info->coord[static_cast<std::size_t>(mQuadrantCache)];
    const float dx = mCharacterType.x - p.x;
    const float dy = mCharacterType.y - p.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    return (800.0f - d * d) / 800.0f;
}

float L2DCharacterizedModel::GetBaseValue(std::int32_t areaId) const {
    const TTouchAreaCoordInfo* info = AreaInfo(areaId);
    if (!info || mQuadrantCache < 0) return 0.0f;
    return info->baseValue[static_cast<std::size_t>(mQuadrantCache)];
}

// Product of closeness, gesture factor and base value: 0.5, 2 and 6 give 6. Types other than brush
// and touch have factor 0, and a closeness below zero flips the sign.
float L2DCharacterizedModel::GetAddValue(std::int32_t areaId, TouchType type) const {
    const TTouchAreaCoordInfo* info = AreaInfo(areaId);
    if (!info) return 0.0f;
    const float f = type == TouchType::Brush ? info->brushFactor : type == TouchType::Touch ? info->touchFactor : 0.0f;
    return CalcFactor(areaId) * f * GetBaseValue(areaId);
}

// Besides the chest and groin ids, which react whenever they have table data, an area reacts if
// the character shares the sign of its point on at least one axis. With a point at (4, 10), a
// character at (-5, 3) matches on y and reacts, while (-5, -3) matches on neither and does not.
bool L2DCharacterizedModel::IsReact(std::int32_t areaId) const {
    const TTouchAreaCoordInfo* info = AreaInfo(areaId);
    if (!info || mQuadrantCache < 0) return false;
    if (areaId == TouchArea_Chest || areaId == TouchArea_Groin) return true;
    const engine::Vec2 p = info->coord[static_cast<std::size_t>(mQuadrantCache)];
    const auto sign = [](float v) { return v >= 0.0f ? 1 : -1; };
    return sign(mCharacterType.x) == sign(p.x) || sign(mCharacterType.y) == sign(p.y);
}

// Changes made by reactions go through these setters, which hold satisfaction within 0 to 100 and
// the other two within -100 to 100.
void L2DCharacterizedModel::SatisfyValue(float v) { mSatisfyValue = std::clamp(v, 0.0f, 100.0f); }
void L2DCharacterizedModel::Happy(float v) { mHappy = std::clamp(v, -100.0f, 100.0f); }
void L2DCharacterizedModel::Shy(float v) {
    mShy = std::clamp(v, -100.0f, 100.0f);
    RefreshBlush();
}

void L2DCharacterizedModel::RefreshBlush() {
    if (mIsT2D) return;
    const float b = mShy * 0.01f;
    Body& figure = body();
    // Shyness 50 becomes blush 0.5. Negative shyness writes nothing and leaves the last blush
    // standing; an unchanged value is not written again.
    if (b >= 0.0f && b <= 1.0f && figure.Blush() != b) figure.Blush(b);
}

// ---- history and cool-downs ----

std::int32_t L2DCharacterizedModel::CooldownGroup(std::int32_t areaId) {
    // Maps an area to the key its cool-down is stored under. Legs, shoulders and arms share one
    // key per group, so touching 6 and then 7 fills the same total; -1 means the area has no
    // cool-down.
    if ((areaId >= 0 && areaId <= 5) || areaId == TouchArea_Skirt || areaId > 50) return areaId;
    if (areaId == 6 || areaId == 7) return 6;
    if (areaId >= 8 && areaId <= 10) return 8;
    if (areaId >= 11 && areaId <= 16) return 16;
    return -1;
}

void L2DCharacterizedModel::AddTouchHistory(std::int32_t areaId, TouchType type, float addValue) {
    if (const auto it = mSensorHistory.find(areaId); it != mSensorHistory.end()) {
        SensorTouchInfo& info = it->second;
        // The length of this list is the touch count React tests against countEvery, and it grows
        // for refused touches too.
        info.typeList.push_back(type);
        if (type == TouchType::Touch) {
            ++info.touchCount;
            info.touchValue += addValue;
        } else if (type == TouchType::Brush) {
            ++info.brushCount;
            info.brushValue += addValue;
        }
    }
    // The chronological list also takes areas without a sensor entry. SetRandomSweetPoint reads
    // its last element to avoid the area just touched.
    mTouchHistory.push_back({type, areaId, addValue});
    if (CooldownGroup(areaId) >= 0) CheckSensorGroupInCooldown(areaId, addValue);
}

void L2DCharacterizedModel::CheckSensorGroupInCooldown(std::int32_t areaId, float addValue) {
    TouchCoolDown& entry = mTouchCooldownDic[CooldownGroup(areaId)];
    // Once the cool-down has run out, the next touch of the group starts over with a fresh total
    // and factor.
    if (entry.timeStart >= 0.0f && entry.timeStart + VALUE_REACH_MAX_COOLDOWN < mInternalTimer) entry = {};
    // Unpleasant touches count as zero, so they neither fill the total nor reduce it.
    entry.currentTotal += std::max(0.0f, addValue);
    if (entry.currentTotal >= SINGLE_GROUP_ADD_VALUE_MAX) {
        // Each touch at or above the limit multiplies the factor again, down to 0.1 at the least.
        // With a multiplier of 0.5, a factor of 1 would go 0.5, 0.25, 0.125, 0.1. The start time
        // is set once, so further touches do not lengthen the cool-down.
        entry.factor = std::max(entry.factor * VALUE_REACH_MAX_FACTOR, 0.1f);
        if (entry.timeStart < 0.0f) entry.timeStart = mInternalTimer;
    }
}

float L2DCharacterizedModel::GetSensorGroupCooldownFactor(std::int32_t areaId, bool isMinus) const {
    // Damping applies to gains alone; a minus reaction takes its full effect however often it is
    // repeated.
    if (isMinus) return 1.0f;
    const std::int32_t key = CooldownGroup(areaId);
    if (key < 0) return 1.0f;
    const auto it = mTouchCooldownDic.find(key);
    if (it == mTouchCooldownDic.end()) return 1.0f;
    const TouchCoolDown& entry = it->second;
    // An expired entry reads as 1 here although it stays in the map until the group's next touch
    // resets it.
    if (entry.timeStart < 0.0f || mInternalTimer > entry.timeStart + VALUE_REACH_MAX_COOLDOWN) return 1.0f;
    return entry.factor;
}

std::int32_t L2DCharacterizedModel::GetSensorGroupInteractCount(std::int32_t areaId, TouchType type) const {
    const std::int32_t key = CooldownGroup(areaId);
    if (key < 0) return -1;
    const bool known =
        type == TouchType::Touch || type == TouchType::Tap || type == TouchType::Brush || type == TouchType::Total;
    std::int32_t single = 0;
    const auto areas = L2DCharacterizedModel_cpp::GroupAreas(key, single);
    // For a single area an unknown type is an error, -1. For a shared group it falls through the
    // switch below and sums to 0.
    if (areas.size() == 1 && !known) return -1;
    bool any = false;
    std::int32_t sum = 0;
    for (const std::int32_t a : areas) {
        const auto it = mSensorHistory.find(a);
        if (it == mSensorHistory.end()) continue;
        any = true;
        const SensorTouchInfo& info = it->second;
        switch (type) {
            case TouchType::Touch: sum += info.touchCount; break;
            case TouchType::Tap: sum += info.tapCount; break;
            case TouchType::Brush: sum += info.brushCount; break;
            case TouchType::Total: sum += static_cast<std::int32_t>(info.typeList.size()); break;
            default: break;
        }
    }
    // Tells "no such sensor on this figure", -1, from "sensor present but not touched yet", 0.
    return any ? sum : -1;
}

float L2DCharacterizedModel::GetSensorGroupInteractValue(std::int32_t areaId, TouchType type) const {
    const std::int32_t key = CooldownGroup(areaId);
    if (key < 0) return 0.0f;
    const bool singleGroup = (key >= 0 && key <= 5) || key == TouchArea_Skirt;
    const bool known =
        type == TouchType::Touch || type == TouchType::Tap || type == TouchType::Brush || type == TouchType::Total;
    // Areas 0 to 5 and the skirt report a missing sensor or unknown type as -1; shared groups and
    // object areas give a sum of 0 instead. A sum can be negative as well, so -1 alone does not
    // prove an error.
    if (singleGroup && (!known || !mSensorHistory.contains(key))) return -1.0f;
    std::int32_t single = 0;
    float sum = 0.0f;
    for (const std::int32_t a : L2DCharacterizedModel_cpp::GroupAreas(key, single)) {
        const auto it = mSensorHistory.find(a);
        if (it == mSensorHistory.end()) continue;
        const SensorTouchInfo& info = it->second;
        // Total takes both parts: a touch value of 3 and a brush value of -1.5 give 1.5.
        if (type == TouchType::Touch || type == TouchType::Total) sum += info.touchValue;
        if (type == TouchType::Brush || type == TouchType::Total) sum += info.brushValue;
    }
    return sum;
}

// ---- reactions ----

void L2DCharacterizedModel::OnTouch(std::int32_t areaId) { OnGesture(areaId, TouchType::Touch); }
void L2DCharacterizedModel::OnBrush(std::int32_t areaId) { OnGesture(areaId, TouchType::Brush); }

void L2DCharacterizedModel::OnGesture(std::int32_t areaId, TouchType type) {
    // Cleared first, so a gesture that ends early does not leave the previous one's amount behind.
    mLastAdd = 0.0f;
    if (!IsSensorPartExist(areaId)) return;
    if (!AreaInfo(areaId)) {
        engine::log(engine::LogLevel::Warning, "L2DCharacterizedModel", "Coord Info Not Found.");
        return;
    }
    mNoTouchTime = 0.0f;
    if (!IsReact(areaId)) {
        // A refused touch is recorded with value 0: it counts towards the area's history but adds
        // nothing to the cool-down total.
        AddTouchHistory(areaId, type, 0.0f);
        OnNoReAct();
        return;
    }
    const Reaction* reaction = L2DCharacterizedModel_cpp::ReactionOf(areaId, type);
    if (!reaction) {
        OnNoReAct();
        return;
    }
    React(areaId, type, *reaction);
}

void L2DCharacterizedModel::React(std::int32_t areaId, TouchType valueType, const Reaction& r) {
    // A skirt flick is valued with the touch factor but entered in the history as a brush.
    const TouchType recorded = r.extra == L2DCharacterizedModel_cpp::Extra::SkirtFlick ? TouchType::Brush : valueType;
    const float v = GetAddValue(areaId, valueType);
    const bool plus = r.sign == L2DCharacterizedModel_cpp::Sign::Plus ||
                      (r.sign == L2DCharacterizedModel_cpp::Sign::MinusBelow80 &&
                       mSatisfyValue >= L2DCharacterizedModel_cpp::kSatisfyPlusFrom);
    // The factor is read before AddTouchHistory updates the cool-down, so the touch that reaches
    // the limit still counts in full. With v = 8 and factor 0.5, a plus reaction gives 4 and a
    // minus reaction -8.
    const float a = plus ? v * GetSensorGroupCooldownFactor(areaId, false) : -v;
    // The calm test below looks at the mood before this touch: going from -22 to -17 leaves
    // shyness unchanged, and the next such touch moves it.
    const float happyBefore = mHappy;
    mLastAdd = a;
    Happy(mHappy + a);
    switch (r.shy) {
        case L2DCharacterizedModel_cpp::ShyRule::AddIfCalm:
            if (happyBefore >= L2DCharacterizedModel_cpp::kCalmHappyFrom) Shy(mShy + a);
            break;
        case L2DCharacterizedModel_cpp::ShyRule::Add: Shy(mShy + a); break;
        case L2DCharacterizedModel_cpp::ShyRule::AddAbs: Shy(mShy + std::abs(a)); break;
        case L2DCharacterizedModel_cpp::ShyRule::Keep: Shy(mShy); break;
        case L2DCharacterizedModel_cpp::ShyRule::Set100: Shy(100.0f); break;
    }
    SatisfyValue(mSatisfyValue + a);
    // Has to come before the count is read further down: the count includes this touch, so the
    // first one is seen as 1.
    AddTouchHistory(areaId, recorded, a);

    // The response is chosen by the happiness after the change, so a touch that crosses a band
    // limit already shows the new band.
    const float h = mHappy;
    if (mIsT2D) {
        PlayExpression(
            (plus ? r.picPlus : r.picMinus)[static_cast<std::size_t>(L2DCharacterizedModel_cpp::PicBand(h))]);
        return;
    }
    if (r.poseTimer) mPoseChangeTimer -= engine::clock().delta();
    // A due idle change goes out before the action, so the action is the later request.
    CheckDefaultIdle();
    switch (r.extra) {
        case L2DCharacterizedModel_cpp::Extra::HeadDown: HeadDown(); break;
        case L2DCharacterizedModel_cpp::Extra::SkirtFlick:
            // The flick sets a starting speed, and UpdateSkirt takes over from the next update.
            // The drag case sets the flag alone, so the skirt moves on from where the drag left
            // it.
            mIsUpskirt = true;
            mCurrentSpeed = SKIRT_UP_SPEED_MAX;
            break;
        case L2DCharacterizedModel_cpp::Extra::SkirtDrag: mIsUpskirt = true; break;
        case L2DCharacterizedModel_cpp::Extra::None: break;
    }
    const auto it = mSensorHistory.find(areaId);
    const auto count = it == mSensorHistory.end() ? 0 : static_cast<std::int32_t>(it->second.typeList.size());
    bool special = false;
    if (r.bySign)
        special = plus;
    else if (r.countEvery > 0)
        special = count == 1 || (r.countEvery > 1 && count > 0 && count % r.countEvery == 0);
    const L2DCharacterizedModel_cpp::Shape shape =
        (special ? r.special : r.normal)[static_cast<std::size_t>(L2DCharacterizedModel_cpp::Band(h))];
    PlayBandAction(shape.kind, shape.expression);
}

void L2DCharacterizedModel::PlayBandAction(char shape, std::int32_t expression) {
    // Fixed now and passed along as the follow-up; UpdateTimers plays it when the action's time is
    // up, whatever happiness has become by then.
    const std::int32_t mood = L2DCharacterizedModel_cpp::MoodExpression(mHappy);
    switch (shape) {
        case 'X':
            PlayAction(0, 0, 0, expression, 1.5f, 0, 0, 0, mood, L2DCharacterizedModel_cpp::kMoodFollowTime, true,
                       false);
            break;
        case 'S':
            PlayAction(2, 14, 0, 0, 2.0f, 0, 0, 0, mood, L2DCharacterizedModel_cpp::kMoodFollowTime, false, false);
            break;
        case 'F':
            PlayAction(4, 7, 0, 0, 1.0f, 0, 0, 0, mood, L2DCharacterizedModel_cpp::kMoodFollowTime, false, false);
            break;
        case 'L':
            PlayAction(4, 8, 0, 0, 1.0f, 0, 0, 0, mood, L2DCharacterizedModel_cpp::kMoodFollowTime, false, false);
            break;
        case 'O':
            PlayAction(1, 13, 0, 0, 2.0f, 0, 0, 0, mood, L2DCharacterizedModel_cpp::kMoodFollowTime, false, false);
            break;
        case 'N':
            PlayAction(0, 0, 0, expression, 2.0f, 0, 0, 0, mood, L2DCharacterizedModel_cpp::kMoodFollowTime, false,
                       false);
            break;
        // Goes straight to the body, so it shows even while an uninterruptible action blocks
        // PlayAction, and it sets neither timer nor follow-up.
        case 'J': body().PlayEmo(5); break;
        default: break;
    }
}

void L2DCharacterizedModel::PlayAction(std::int32_t act, std::int32_t emo, std::int32_t actA, std::int32_t emoA,
                                       float time, std::int32_t nAct, std::int32_t nEmo, std::int32_t nActA,
                                       std::int32_t nEmoA, float nTime, bool isInteraptable, bool force) {
    // While an uninterruptible action runs, a new one is dropped, not queued. The mood changes
    // made by React stay in force regardless.
    if (!mIsInteraptable && !force) return;
    mActionTimer = time;
    // The first four numbers play now for `time` seconds; the n-prefixed ones wait for
    // UpdateTimers, which plays them next and keeps them for nTime.
    body().PlayMotionQueue(act, emo, actA, emoA);
    mNextActionTime = nTime;
    mNextAct = nAct;
    mNextEmo = nEmo;
    mNextActA = nActA;
    mNextEmoA = nEmoA;
    mIsInteraptable = isInteraptable;
}

void L2DCharacterizedModel::CheckDefaultIdle() {
    if (mIsT2D || mPoseChangeTimer > 0.0f) return;
    body().PlayRandomIdle();
    mPoseChangeTimer = mPoseChangeStartTime = engine::random().range(CPOSE_CHANGE_TIME_MIN, CPOSE_CHANGE_TIME_MAX);
}

void L2DCharacterizedModel::HeadDown() {
    if (!mIsAlreadyHeadDown) {
        // The latch is set just when PlayAction below will accept the motion. If it is going to be
        // dropped, the latch stays open and a later touch can try again.
        if (mIsInteraptable) {
            mIsAlreadyHeadDown = true;
            mHeadDownTimer = L2DCharacterizedModel_cpp::kHeadDownTime;
        }
        // Uninterruptible for 1.5 seconds, so when it is accepted, the band action React requests
        // right after it is dropped unless that is a J. The zeros mean no follow-up.
        PlayAction(5, 0, 0, 0, 1.5f, 0, 0, 0, 0, -1.0f, false, false);
    } else if (mHeadDownTimer > 0.0f) {
        mHeadDownTimer = L2DCharacterizedModel_cpp::kHeadDownTime;
    }
}

void L2DCharacterizedModel::OnNoReAct() {
    if (mIsT2D) {
        PlayExpression(mHappy < 20.0f ? T2DExpression::Sleepy : T2DExpression::Question);
        return;
    }
    CheckDefaultIdle();
    RefreshBlush();
    const float r = engine::random().value();
    // An even draw between expressions 12 and 9, held as an uninterruptible N action for 2 seconds
    // before the mood expression returns.
    PlayBandAction('N', r < 0.5f ? 12 : 9);
}

void L2DCharacterizedModel::PlayExpression(T2DExpression exp) {
    // Expressions arriving within two seconds of the last accepted one are dropped.
    if (mExpTimer > 0.0f) return;
    mExpTimer = L2DCharacterizedModel_cpp::kExpressionBlockTime;
    const auto n = static_cast<std::int32_t>(exp);
    // A value outside 1 to 10 shows nothing, yet the block above has already begun.
    if (n >= 1 && n <= 10) body().ShowExpression(exp);
}

void L2DCharacterizedModel::SetEmo() {
    if (!mIsT2D) body().PlayEmo(L2DCharacterizedModel_cpp::MoodExpression(mHappy));
}

void L2DCharacterizedModel::OnRelease() {
    // Reopens the latches of HeadDown and LookTo, which otherwise allow one head motion and one
    // look until the release.
    mIsAlreadyHeadDown = false;
    mIsAlreadyLooked = false;
}

void L2DCharacterizedModel::LookTo(const engine::Vec3& point) {
    if (mIsT2D || mIsAlreadyLooked) return;
    mIsAlreadyLooked = true;
    mLoockedToTimer = L2DCharacterizedModel_cpp::kLookTime;
    // Looks are exaggerated, upwards most: (0.2, 0.3) becomes (0.3, 0.6) and (0.2, -0.2) becomes
    // (0.3, -0.3). UpdateTimers ends the tracking when the look timer runs out.
    body().Track(true, {point.x * 1.5f, point.y > 0.0f ? point.y * 2.0f : point.y * 1.5f});
}

bool L2DCharacterizedModel::GetTouchIndex(const engine::Camera& camera, float x, float y, std::int32_t& areaId) {
    // The lookup comes first, so areaId may be filled in although a running skirt drag makes the
    // result false.
    return body().TouchIndex(camera, x, y, areaId) && !mIsDragSkirt;
}

// ---- sweet point ----

engine::CircleCollider2D* L2DCharacterizedModel::SweetPoint() const { return mSweetPoint.get(); }

void L2DCharacterizedModel::LoadSweetPoint() {
    // A repeated Init keeps the existing object.
    if (mSweetPoint) return;
    engine::SceneObject* point = engine::scene::createObject("SweetPoint", &object());
    engine::Transform& t = point->transform();
    t.setLocalPosition({0.0f, 0.0f, 0.0f});
    t.setLocalScale({1.0f, 1.0f, 1.0f});
    // Has to match the layer mask in IsTouchedSweetPoint, or the point could not be hit.
    point->setLayer(engine::scene::layerFromName("UI"));
    auto* collider = point->addComponent<engine::CircleCollider2D>();
    collider->radius = mIsT2D ? L2DCharacterizedModel_cpp::kSweetPointRadiusPicture
                              : L2DCharacterizedModel_cpp::kSweetPointRadiusFigure;
    collider->isTrigger = true;
    mSweetPoint = collider;
}

void L2DCharacterizedModel::DisableSweetPoint() {
    // The negative timer stops the countdown and the hit test, and the negative id stops
    // PlaceSweetPoint.
    mSweetPointTimer = -1.0f;
    mReferenceId = -1;
    if (engine::CircleCollider2D* point = mSweetPoint.get())
        SceneObjectUtil::SetGobjActive(engine::Ref<engine::SceneObject>(&point->object()), false);
    body().SweetPointEffect(false, {});
}

void L2DCharacterizedModel::SetSweetPointGenerateTimer() {
    mSweetPointGenerateTimer = engine::random().range(SWEET_POINT_GENERATE_TIME_MIN, SWEET_POINT_GENERATE_TIME_MAX);
}

void L2DCharacterizedModel::SetRandomSweetPoint() {
    Body& b = body();
    const auto n = static_cast<std::int32_t>(b.SensorCount());
    const bool touched = !mTouchHistory.empty();
    // The draw leaves out the last area of the list, and with a history one more for the step past the area last
    // touched; a figure with fewer areas than that takes its only area, and one without areas has no sweet point.
    if (n == 0) return;
    std::int32_t id = 0;
    if (n == 1 && touched) {
        id = b.SensorIdAt(0);
    } else if (!touched) {
        id = b.SensorIdAt(static_cast<std::size_t>(engine::random().next(0, n - 1)));
    } else {
        // With four areas and a history the index is 0 or 1, so stepping one further reaches 2 at
        // most and stays inside the list. Without a history the draw above covers 0 to 2.
        const std::int32_t index = engine::random().next(0, n - 2);
        id = b.SensorIdAt(static_cast<std::size_t>(index));
        if (id == mTouchHistory.back().areaId) id = b.SensorIdAt(static_cast<std::size_t>(index + 1));
    }
    if (id >= 0 && b.HasSensor(id)) {
        const engine::Bounds bounds = b.SensorBounds(id);
        // Stored as an offset from the centre, not a position, so PlaceSweetPoint can add it to
        // the sensor's current centre and the point follows the moving area.
        const engine::Vec3 lo = bounds.min() - bounds.center;
        const engine::Vec3 hi = bounds.max() - bounds.center;
        mRelativePos.x = engine::random().range(lo.x, hi.x);
        mRelativePos.y = engine::random().range(lo.y, hi.y);
        mRelativePos.z = 0.0f;
    }
    SetSweetPoint(id, L2DCharacterizedModel_cpp::kSweetPointTime);
}

void L2DCharacterizedModel::SetSweetPoint(std::int32_t refId, float time) {
    mSweetPointTimer = time;
    mReferenceId = refId;
    if (engine::CircleCollider2D* point = mSweetPoint.get())
        SceneObjectUtil::SetGobjActive(engine::Ref<engine::SceneObject>(&point->object()), true);
    // Placed at once, so the newly activated point does not wait for the next update at its old
    // position.
    PlaceSweetPoint();
}

void L2DCharacterizedModel::PlaceSweetPoint() {
    Body& b = body();
    if (mReferenceId < 0 || !b.HasSensor(mReferenceId)) return;
    const engine::Vec3 position = b.SensorCenter(mReferenceId) + mRelativePos;
    if (engine::CircleCollider2D* point = mSweetPoint.get()) point->object().transform().setPosition(position);
    b.SweetPointEffect(true, position);
}

bool L2DCharacterizedModel::IsTouchedSweetPoint(const engine::Camera& camera, float x, float y) {
    engine::CircleCollider2D* point = mSweetPoint.get();
    if (mSweetPointTimer <= 0.0f || !point) return false;
    const engine::Vec3 world = camera.screenToWorldPoint({x, y, 0.0f});
    // The mask limits the query to the UI layer. Other UI colliders may still be found, so the
    // loop accepts just the point's own object.
    engine::physics2d::overlapPointAll({world.x, world.y}, mHits, 1 << engine::scene::layerFromName("UI"));
    for (const engine::Collider2D* hit : mHits) {
        engine::SceneObject& owner = hit->object();
        const bool underFigure = &owner == &object() || owner.transform().isChildOf(transform());
        if (underFigure && &owner == &point->object()) return true;
    }
    return false;
}

void L2DCharacterizedModel::OnSweetPont() {
    // A flat 5 for all three moods, with neither area factor nor cool-down applied.
    mLastAdd = L2DCharacterizedModel_cpp::kSweetPointValue;
    Happy(mHappy + L2DCharacterizedModel_cpp::kSweetPointValue);
    Shy(mShy + L2DCharacterizedModel_cpp::kSweetPointValue);
    SatisfyValue(mSatisfyValue + L2DCharacterizedModel_cpp::kSweetPointValue);
    if (mIsT2D) {
        PlayExpression(T2DExpression::Like);
    } else {
        CheckDefaultIdle();
        PlayBandAction('L', 0);
    }
    DisableSweetPoint();
    // The reward for the hit: every group forgets its total and damping and yields full values
    // again.
    mTouchCooldownDic.clear();
}

// ---- skirt ----

bool L2DCharacterizedModel::OnFlick(std::int32_t areaId) {
    // False tells the caller that the flick was not used here.
    if (areaId != TouchArea_Skirt || !mIsSkirt) return false;
    OnFlickSkirt(areaId);
    return true;
}

void L2DCharacterizedModel::OnFlickSkirt(std::int32_t areaId) {
    // Enters React directly, past the checks in OnGesture, so the skirt reacts whatever the
    // character's quadrant. An area without table data then has value 0.
    React(areaId, TouchType::Touch, L2DCharacterizedModel_cpp::kSkirtFlick);
}

void L2DCharacterizedModel::OnDragSkirt(std::int32_t areaId) {
    React(areaId, TouchType::Brush, L2DCharacterizedModel_cpp::kSkirtDrag);
}

void L2DCharacterizedModel::OnDragStart(std::int32_t areaId) {
    // A skirt that is still moving by itself cannot be grabbed; UpdateSkirt clears mIsUpskirt when
    // it has come down.
    if (areaId == TouchArea_Skirt && mIsSkirt && !mIsUpskirt) mIsDragSkirt = true;
}

void L2DCharacterizedModel::UpdateDragDelta(engine::Vec2 delta) {
    if (!mIsDragSkirt) return;
    // Taken as the skirt value itself, not added to it, so delta.y is expected to be measured from
    // the start of the drag.
    mSkirtVal = delta.y;
    body().SkirtUp(delta.y);
    if (mSkirtVal >= L2DCharacterizedModel_cpp::kSkirtFull) {
        // Cleared before the reaction, so the OnDragEnd that follows finds no drag and the
        // reaction is not played twice.
        mIsDragSkirt = false;
        OnDragSkirt(TouchArea_Skirt);
    }
}

void L2DCharacterizedModel::OnDragEnd() {
    if (!mIsSkirt || !mIsDragSkirt) return;
    // A release before the full height still counts as a drag and gets the same reaction.
    mIsDragSkirt = false;
    OnDragSkirt(TouchArea_Skirt);
}

// ---- per frame ----

void L2DCharacterizedModel::update() {
    const float dt = engine::clock().delta();
    // The time base of the cool-downs: their start times are readings of this sum, which Init sets
    // back to 0.
    mInternalTimer += dt;
    mNoTouchTime += dt;
    UpdateTimers(dt);
    UpdateSweetPoint(dt);
    if (mIsUpskirt) UpdateSkirt(dt);
}

void L2DCharacterizedModel::UpdateTimers(float dt) {
    if (mIsT2D) {
        // Pictures play no motions, so the expression block is the one timer they need here.
        if (mExpTimer >= 0.0f) mExpTimer -= dt;
        return;
    }
    if (mHeadDownTimer >= 0.0f) mHeadDownTimer -= dt;
    if (mLoockedToTimer >= 0.0f) {
        mLoockedToTimer -= dt;
        // Reached once per look, in the frame where the timer crosses below zero; after that the
        // outer test fails.
        if (mLoockedToTimer < 0.0f) body().Track(false, {});
    }
    if (mActionTimer >= 0.0f) {
        mActionTimer -= dt;
        if (mActionTimer < 0.0f) {
            body().PlayMotionQueue(mNextAct, mNextEmo, mNextActA, mNextEmoA);
            // The timer runs again just for a real follow-up. An X action plays for 1.5 seconds,
            // its mood expression for another 1.5, and then four zeros are queued and the timer
            // rests below zero.
            if (mNextAct != 0 || mNextEmo != 0 || mNextActA != 0 || mNextEmoA != 0) mActionTimer = mNextActionTime;
            mNextAct = mNextEmo = mNextActA = mNextEmoA = 0;
            mNextActionTime = -1.0f;
            // The lock opens when the action itself ends, so its follow-up can already be
            // interrupted.
            mIsInteraptable = true;
        }
    }
    if (mActionTimer < 0.0f) {
        // Counts down between actions, not during them. An interval of 20 leads to a new idle
        // after 25 seconds without actions, because of the limit of -5.
        mPoseChangeTimer -= dt;
        if (mPoseChangeTimer <= L2DCharacterizedModel_cpp::kPoseIdleLimit) {
            body().PlayRandomIdle();
            mPoseChangeTimer = mPoseChangeStartTime =
                engine::random().range(CPOSE_CHANGE_TIME_MIN, CPOSE_CHANGE_TIME_MAX);
        }
    }
}

void L2DCharacterizedModel::UpdateSweetPoint(float dt) {
    if (mSweetPointTimer > 0.0f) {
        mSweetPointTimer -= dt;
        if (mSweetPointTimer <= 0.0f)
            DisableSweetPoint();
        else
            PlaceSweetPoint();
    }
    if (mSweetPointGenerateTimer > 0.0f) {
        mSweetPointGenerateTimer -= dt;
        if (mSweetPointGenerateTimer <= 0.0f) {
            SetRandomSweetPoint();
            // Rearmed right away, so points keep coming until OnEndSkinship stops the timer.
            SetSweetPointGenerateTimer();
        }
    }
}

void L2DCharacterizedModel::UpdateSkirt(float dt) {
    mCurrentSpeed += SKIRT_GRAVITY * dt;
    // The speed is subtracted, so positive means downwards: value 4 with speed 1 becomes 3, and a
    // negative speed lifts.
    mSkirtVal -= mCurrentSpeed;
    if (mSkirtVal >= L2DCharacterizedModel_cpp::kSkirtFull) {
        mSkirtVal = L2DCharacterizedModel_cpp::kSkirtFull;
        // At the top a speed of -2 shrinks to -0.6, which takes most of the lift out of the
        // movement.
        mCurrentSpeed *= L2DCharacterizedModel_cpp::kSkirtTopDamping;
    } else if (mSkirtVal <= 0.0f) {
        mSkirtVal = 0.0f;
        mCurrentSpeed = 0.0f;
        // Ends the per-frame movement and lets the next drag begin. The final 0 is still sent to
        // the body below.
        mIsUpskirt = false;
    }
    body().SkirtUp(mSkirtVal);
}
