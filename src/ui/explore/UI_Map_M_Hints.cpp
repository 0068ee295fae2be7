// The area map's hints: a cost indicator over every road point ready to be opened, the story hint on the city of
// the current story stage with its arrow at the view's border while it is out of sight, and the frontier hint.

#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/kit/WidgetFind.h"

#include <cmath>
#include <numbers>

namespace UI_Map_M_Hints_cpp {

constexpr const char* HINT_EVENT = "M01_hint_Event";
constexpr const char* HINT_QUEST = "M01_hint_Quest";
constexpr const char* HINT_CHEST = "M01_hint_Chest";
constexpr const char* HINT_BATTLE = "M01_hint_Battle";
constexpr float HALF_DEGREE = 180.0f;
// Width and height of the area around the panel's clip offset in which the story hint counts as
// visible. The arrow is placed along the border of this same area.
constexpr engine::Vec2 STORY_VIEW_RANGE{600.0f, 900.0f};

float Deg(float rad) { return rad * 180.0f / std::numbers::pi_v<float>; }
float Rad(float deg) { return deg * std::numbers::pi_v<float> / 180.0f; }
float Trunc(float v) { return std::trunc(v); }

// A moved indicator grows from nothing to its size in this time.
constexpr float kPopInSecs = 0.1f;

// Puts a hint effect on a point of the current map, above the point's name plate, then under the map's content.
void PlaceOn(engine::SceneObject* eff, const UI_Map_M::TMapPoint& point, engine::SceneObject* content) {
    engine::SceneObject* pointObj = point.PointObject.get();
    if (!eff || !pointObj) return;
    // Parented to the point first so that the plate's height can be used as a plain local offset.
    // Moving it under the content afterwards gives it a local position that ChkStoyrHintPosInView
    // can compare with the clip offset.
    eff->setParent(pointObj, false);
    eff->setActive(true);
    float y = 0.0f;
    if (engine::Label* label = point.PointNameL.get())
        if (engine::SceneObject* plate = label->object().parent()) y = plate->transform().localPosition().y;
    eff->transform().setLocalPosition({0.0f, y, 0.0f});
    if (content) eff->setParent(content, true);
    // Set after the last change of parent, which could otherwise leave a converted scale behind.
    eff->transform().setLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace UI_Map_M_Hints_cpp

// The bonus price needs both checks, the general one and the one for this point. The prefix is
// label markup that colours the number yellow.
std::u16string UI_Map_M::HintCostText(std::uint16_t pointId, std::uint8_t costAP) {
    if (GFunction::ChkBouns() && GFunction::ChkApBouns(pointId))
        return u"[c][FFFF00]" + engine::text::format(u"{0}", GFunction::GetApBouns(costAP));
    return engine::text::format(u"{0}", costAP);
}

// Indicators are pooled: all are hidden, then the first n are handed out to the points in state 2,
// in list order. If points A, B and C hold slots 0 to 2 and A leaves that state, B takes slot 0, C
// takes slot 1 and slot 2 stays hidden.
void UI_Map_M::SetHint() {
    for (THint& h : mHints.mHintList)
        if (h.hintObj) h.hintObj->setActive(false);
    std::size_t n = 0;
    for (std::size_t i = 0; i < mPoints.mMapPointList.size(); ++i) {
        const TMapPoint& point = mPoints.mMapPointList[i];
        if (point.PointState != 2) continue;
        // The pool grows by one when the slots run out. Handlers are attached here, once per copy,
        // so reusing a slot does not bind them twice.
        if (mHints.mHintList.size() < n + 1) {
            if (!mHints.mHintSampleObj || !mHints.mHint) return;
            engine::SceneObject* copy = engine::scene::instantiate(*mHints.mHintSampleObj, nullptr, false);
            copy->setParent(mHints.mHint.get(), true);
            THint hint{copy, FindUnder<engine::Label>(copy, "APLabel"), copy->getComponent<engine::Sprite>()};
            engine::Ref<UI_Map_M> self(this);
            engine::EventListener::get(*copy).onDrag += [self](engine::SceneObject*, engine::Vec2) {
                if (UI_Map_M* s = self.get()) s->OnDragUpdateStoryPos();
            };
            BindClick(copy, &UI_Map_M::OnClick_MapBoxTouch);
            mHints.mHintList.push_back(std::move(hint));
        }
        THint& hint = mHints.mHintList[n];
        engine::SceneObject* obj = hint.hintObj.get();
        if (!obj) continue;
        const float height = hint.hintS ? static_cast<float>(hint.hintS->height()) : 0.0f;
        // mPointPosList runs parallel to mMapPointList; an index beyond its end falls back to the
        // origin. The target is raised by half the sprite's height, so height 80 at y 200 gives
        // 240.
        const engine::Vec2 p = i < mPoints.mPointPosList.size() ? mPoints.mPointPosList[i] : engine::Vec2{};
        const engine::Vec3 target{p.x, p.y + 0.5f * height, 0.0f};
        obj->setActive(true);
        const auto rec = mPoints.mMapData.find(point.PointId);
        const std::uint8_t cost = rec == mPoints.mMapData.end() ? 0 : rec->second.CostAP;
        std::u16string label = HintCostText(point.PointId, cost);
        // The slot may have served another point before, so it takes the name of the point it
        // stands for now.
        if (point.PointObject) obj->setName(point.PointObject->name());
        switch (point.pEvent) {
            case EPointEvent::Non:
                if (hint.hintS) hint.hintS->setSpriteName(UI_Map_M_Hints_cpp::HINT_EVENT);
                break;
            case EPointEvent::ExploreList: break;
            case EPointEvent::Battle:
                if (hint.hintS) hint.hintS->setSpriteName(UI_Map_M_Hints_cpp::HINT_BATTLE);
                break;
            case EPointEvent::Treasure:
                if (hint.hintS) hint.hintS->setSpriteName(UI_Map_M_Hints_cpp::HINT_CHEST);
                // A chest shows no cost.
                label.clear();
                break;
            case EPointEvent::Explore:
                if (hint.hintS)
                    hint.hintS->setSpriteName(GFunction::ChkStageHasMap(point.PointId)
                                                  ? UI_Map_M_Hints_cpp::HINT_QUEST
                                                  : UI_Map_M_Hints_cpp::HINT_BATTLE);
                break;
        }
        if (hint.apCostL) hint.apCostL->setText(label);
        const engine::Vec3 now = obj->transform().localPosition();
        // An indicator already in place keeps its scale: only a moved one pops in again.
        if (now.x != target.x || now.y != target.y || now.z != target.z) {
            obj->transform().setLocalPosition(target);
            obj->transform().setLocalScale({0.0f, 0.0f, 0.0f});
            TweenUtil::LocalSize(obj->transform(), 1.0f, UI_Map_M_Hints_cpp::kPopInSecs, engine::tween::Ease::Linear,
                                 nullptr, 0.0f);
        }
        ++n;
    }
}

void UI_Map_M::SetStoryHint() {
    const std::int32_t story = GData::mNowStoryStageID;
    const std::uint16_t city = GFunction::GetCityIdForStageId(story);
    const std::uint8_t map = GFunction::GetMapID(city);
    // A remembered earlier stage, above 0, is what asks CheckFacilityLevel for the next-story
    // message.
    mIsShowNextStoryMsg = mBeforeStoryStageId > 0;
    const TMapPoint* point = nullptr;
    for (const TMapPoint& p : mPoints.mMapPointList)
        if (p.PointId == city) point = &p;
    // The range is tested before the cast, because a 16-bit key would wrap: stage 65541 would
    // otherwise be looked up as 5.
    const bool listed =
        story >= 0 && story <= 0xFFFF && GData::mStoryCityDic.contains(static_cast<std::uint16_t>(story));
    if (listed && map == mCurMapId && point) {
        UI_Map_M_Hints_cpp::PlaceOn(mHints.mStoryHint.get(), *point, CurMapObj());
    } else if (mHints.mStoryHint) {
        mHints.mStoryHint->setActive(false);
    }
}

void UI_Map_M::SetFrontierHint() {
    if (mCurMapId != 1 || !mFrontier.mFrontierHint) return;
    std::uint16_t pointId = 0;
    // Takes the first stage, in the container's order, that is not fully cleared. If all are
    // cleared the id stays 0, and the hint is hidden when no point carries that id.
    for (const auto& [stage, point] : GData::mFrontierStoryStageDic)
        if (!GFunction::ChkStageAllClear(stage)) {
            pointId = point;
            break;
        }
    const TMapPoint* point = nullptr;
    for (const TMapPoint& p : mPoints.mMapPointList)
        if (p.PointId == pointId) point = &p;
    if (point && GFunction::GetMapID(pointId) == mCurMapId)
        UI_Map_M_Hints_cpp::PlaceOn(mFrontier.mFrontierHint.get(), *point, CurMapObj());
    else
        mFrontier.mFrontierHint->setActive(false);
}

void UI_Map_M::OnDragUpdateStoryPos() {
    const std::uint8_t map = GFunction::GetMapID(GFunction::GetCityIdForStageId(GData::mNowStoryStageID));
    if (map == mCurMapId && mLoadCompleteDone) SetStoryHintArrow();
}

// Also answers true when the story city is on another map or a widget is missing, which makes
// SetStoryHintArrow hide the arrow and lets it use both widgets untested afterwards. The border
// itself counts as outside: with the view at 0,0 a hint at 200,400 is tested at y 466, beyond 450.
bool UI_Map_M::ChkStoyrHintPosInView() const {
    if (GFunction::GetMapID(GFunction::GetCityIdForStageId(GData::mNowStoryStageID)) != mCurMapId) return true;
    if (!mView.mCurPanel || !mHints.mStoryHint) return true;
    const engine::Vec2 a = mView.mCurPanel->clipOffset();
    const engine::Vec3 hint = mHints.mStoryHint->transform().localPosition();
    const engine::Vec2 b{hint.x, hint.y + 66.0f};
    const float w = UI_Map_M_Hints_cpp::STORY_VIEW_RANGE.x, h = UI_Map_M_Hints_cpp::STORY_VIEW_RANGE.y;
    return a.x - w / 2 < b.x && b.x < a.x + w / 2 && a.y - h / 2 < b.y && b.y < a.y + h / 2;
}

// Corners relative to the view's centre, in the order top left, top right, bottom left, bottom
// right.
void UI_Map_M::GetStoyrHintPosInView(engine::Vec2& aPos, engine::Vec2& bPos, engine::Vec2& cPos,
                                     engine::Vec2& dPos) const {
    const float w = UI_Map_M_Hints_cpp::STORY_VIEW_RANGE.x, h = UI_Map_M_Hints_cpp::STORY_VIEW_RANGE.y;
    aPos = {-w / 2, h / 2};
    bPos = {w / 2, h / 2};
    cPos = {-w / 2, -h / 2};
    dPos = {w / 2, -h / 2};
}

// Returns an offset from the view's centre and a rotation. First the border crossed by the line
// from a to b is chosen, then the other coordinate follows from the angle. For a at 0,0 and b at
// 600,300, d is about 26.6: x becomes 300, y becomes tan(d) * 300 = 150, and the rotation is d.
UI_Map_M::ArrowPlace UI_Map_M::PlaceArrow(engine::Vec2 a, engine::Vec2 b) {
    const float w = UI_Map_M_Hints_cpp::STORY_VIEW_RANGE.x, h = UI_Map_M_Hints_cpp::STORY_VIEW_RANGE.y;
    const float left = a.x - w / 2, right = a.x + w / 2, top = a.y + h / 2, bottom = a.y - h / 2;
    // The angle of the view's diagonal, about 56.3 degrees for 600 by 900, separates the side
    // borders from top and bottom. It depends on the view's size alone, so it is computed once,
    // with 0 meaning not yet done.
    if (mView.mMaxDegreeW == 0.0f) mView.mMaxDegreeW = GFunction::GetDegreeForTwoVector(a, {left, top});
    if (mView.mMaxDegreeH == 0.0f) mView.mMaxDegreeH = 90.0f - mView.mMaxDegreeW;
    const float d = GFunction::GetDegreeForTwoVector(a, b);
    float x = 0.0f, y = 0.0f;
    if (UI_Map_M_Hints_cpp::Trunc(b.x) <= UI_Map_M_Hints_cpp::Trunc(left) &&
        UI_Map_M_Hints_cpp::Trunc(90.0f - d) >= UI_Map_M_Hints_cpp::Trunc(mView.mMaxDegreeH))
        x = -w / 2;
    else if (b.x >= right && UI_Map_M_Hints_cpp::Trunc(90.0f - d) >= UI_Map_M_Hints_cpp::Trunc(mView.mMaxDegreeH))
        x = w / 2;
    if (UI_Map_M_Hints_cpp::Trunc(b.y) >= UI_Map_M_Hints_cpp::Trunc(top) &&
        UI_Map_M_Hints_cpp::Trunc(d) >= UI_Map_M_Hints_cpp::Trunc(mView.mMaxDegreeW))
        y = h / 2;
    else if (UI_Map_M_Hints_cpp::Trunc(b.y) <= UI_Map_M_Hints_cpp::Trunc(bottom) &&
             UI_Map_M_Hints_cpp::Trunc(d) >= UI_Map_M_Hints_cpp::Trunc(mView.mMaxDegreeW))
        y = -h / 2;
    // d is used as an acute angle to the horizontal, and the quadrant of b turns it into a full
    // rotation counted from the right.
    float r = 0.0f;
    if (b.x < a.x && b.y > a.y)
        r = UI_Map_M_Hints_cpp::HALF_DEGREE - d;
    else if (b.x > a.x && b.y > a.y)
        r = d;
    else if (b.x < a.x && b.y < a.y)
        r = d + UI_Map_M_Hints_cpp::HALF_DEGREE;
    else if (b.x > a.x && b.y < a.y)
        r = -d;
    // A value strictly between the borders means top and bottom were not chosen, so the height
    // comes from the slope. Near a corner both coordinates may already be set, and both of these
    // steps are skipped.
    if (y > -h / 2 && y < h / 2) {
        y = std::tan(UI_Map_M_Hints_cpp::Rad(d)) * w / 2;
        if (!(b.y > a.y)) y = -y;
    }
    if (x > -w / 2 && x < w / 2) {
        // For b at 100,600 from 0,0 the top border is chosen and x becomes 450 * 100 / 600 = 75.
        x = std::tan(UI_Map_M_Hints_cpp::Rad(90.0f - d)) * h / 2;
        if (!(b.x > a.x)) x = -x;
    }
    return {{x, y}, r};
}

void UI_Map_M::SetStoryHintArrow() {
    if (!mHints.mStoryHintEff) return;
    if (ChkStoyrHintPosInView()) {
        mHints.mStoryHintEff->setActive(false);
        return;
    }
    mHints.mStoryHintEff->setActive(true);
    const engine::Vec3 hint = mHints.mStoryHint->transform().localPosition();
    // The same lift of 66 as in ChkStoyrHintPosInView, so the arrow aims at the very spot that was
    // tested.
    const ArrowPlace place = PlaceArrow(mView.mCurPanel->clipOffset(), {hint.x, hint.y + 66.0f});
    if (mHints.mStoryHintArrow) mHints.mStoryHintArrow->transform().setLocalEulerAngles({0.0f, 0.0f, place.rotation});
    mHints.mStoryHintEff->transform().setLocalPosition({place.pos.x, place.pos.y, 0.0f});
}
