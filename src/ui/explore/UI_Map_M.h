#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/TAccountReplies.h"
#include "data/TCommItemData.h"
#include "data/TMapData.h"
#include "data/TMapWalkAnswers.h"
#include "data/TStageReplies.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/core/Containers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// The area map of one region: its cities and road points over a scrollable picture, the team leader walking
// between them, the hints over the points that can be opened next and, on map 1, the frontier event's own map.
// The points and their states are rebuilt from the store on every showing and every reply (UI_Map_M_Points.cpp),
// taps and the walk request live in UI_Map_M_Taps.cpp, the walker and the zoom in UI_Map_M_Walker.cpp, the hints
// in UI_Map_M_Hints.cpp and the frontier panel with the arrival messages in UI_Map_M_Frontier.cpp.
class UI_Map_M : public UISingleton<UI_Map_M> {
    ENGINE_COMPONENT(UI_Map_M, engine::Component)

public:
    enum class EPointType : std::uint8_t { CityPoint = 0, RoadPoint = 1 };
    enum class EPointEvent : std::uint8_t { Non = 0, ExploreList = 1, Battle = 2, Treasure = 3, Explore = 4 };

    struct TMapPoint {
        engine::Ref<engine::SceneObject> PointObject;
        EPointEvent pEvent = EPointEvent::Non;
        EPointType pType = EPointType::CityPoint;
        engine::Ref<engine::BoxCollider> pNameCollider;
        engine::Ref<engine::Label> PointNameL;
        engine::Ref<engine::Sprite> PointNameS;
        engine::Ref<engine::Sprite> PointS;
        engine::Ref<engine::Sprite> PointBgS;
        std::int32_t MapId = 0;
        std::int32_t OpenRequireId = 0;
        std::uint16_t PointId = 0;
        std::uint16_t PointState = 0;
        std::uint16_t BackPointId = 0;
        std::string PointSize;
        engine::Vec2 PivotPos;

        void ClearReference();
    };
    struct THint {
        engine::Ref<engine::SceneObject> hintObj;
        engine::Ref<engine::Label> apCostL;
        engine::Ref<engine::Sprite> hintS;

        void ClearReference();
    };

    // ---- constants ----
    static constexpr float WALK_SPEED = 0.25f;
    static constexpr float CITY_LABEL_SPACING = 40.0f;
    static constexpr float MAP_SIZE_MIN = 0.7f;
    static constexpr float MAP_SIZE_MAX = 1.2f;
    static constexpr std::int32_t STORY_HINT_ERROR_VALUE = 50;

    // ---- statics that outlive the screen ----
    inline static std::uint8_t mLastMapId = 2;
    inline static bool mIsShowNextStoryMsg = false;
    inline static float mSaveUpdateScale = 1.0f;
    // Back to the start values, for a test or a return to the title.
    static void ResetStatics();

    // ---- opening and closing (UI_Map_M.cpp) ----
    // The map of a stage (standing on the stage's city), or of a road point through the page stack.
    static void OpenMap(std::int32_t stageID);
    // Loads and shows the map mapID; ignored once the layout is bound.
    static void OpenMapById(std::uint8_t mapID);
    // The map of a city, standing on the city.
    static void OpenMapByCity(std::uint16_t cityID);
    static void OpenFrontierMap() { OpenMapById(1); }
    static void OpenMapAndStageList(std::uint16_t) {}
    static void SwitchMap(std::uint8_t mapID);
    static void CloseMap();

    // ---- replies and refreshes the handlers call ----
    // Makes sure a map is there to take the walk's answers (TMapWalkAnswer, TMapWalkBack) the handler publishes
    // next: one that is gone or going is made again, hidden and without its layout, as those answers have always
    // found a map.
    static void OpenForAnswers();
    void RecievePoint(std::int32_t kind, std::uint16_t pointID, std::uint16_t stageID);
    void RecieveActivity();
    void ReLoadMap(std::uint8_t mapID);
    void UpdateFrontier() { SetFrontierInfo(); }
    void ReLoadForBonus(const TStageBonusStored&);
    void RePositionCharacter(std::uint16_t aId);

    // What the last walk reply named, kept for the log and the handler tests.
    std::uint8_t mLastPointKind = 0;
    std::uint16_t mLastPointId = 0;
    std::uint16_t mLastPointStage = 0;
    int mRecievePointCount = 0;
    std::int32_t mLastRePosition = -1;

    // ---- points (UI_Map_M_Points.cpp) ----
    void SetMap();
    void SetOpenPoint();
    void OpenID();
    void ChkBackPointState();
    void SetPoint();
    void SetPointState();
    bool IsPointOpen(std::int32_t pointID, std::int32_t pCond) const;
    engine::Vec2 GetBackPointPos(std::uint16_t aId) const;
    static bool ChkCityBgName(std::string_view objName);
    static bool ChkStageState(std::int32_t stageId);
    static bool ChkStageCond(std::int32_t stageId);
    static bool ChkhasChar(std::int32_t stageId);
    // The id a point object's name gives on a map: "10" + map + suffix for maps 1 to 9, "1" + map + suffix
    // from map 10; 0 when the suffix is not a number or the id does not fit.
    static std::uint16_t PointIdFromName(std::uint8_t mapId, std::string_view objName);

    // ---- taps and server exchange (UI_Map_M_Taps.cpp) ----
    void OnClick_MapBoxTouch(engine::SceneObject* aPoint);
    // A tap on the map's picture: after a battle it brings the bar back, as a tap on a point does.
    void OnClick_MapBg(engine::SceneObject* obj);
    void ChkStage(std::uint16_t cityId, bool isReconnect);
    void ChkResetListState(std::uint16_t cityId);
    void SendServer(std::uint16_t pointID, std::uint8_t isAuto, bool isReconnect);
    void AskServer();
    static void AskStageBouns();
    void GetPoint(std::int32_t pointID);
    static bool ChkBagIsFull();

    // ---- walker and camera (UI_Map_M_Walker.cpp) ----
    void UpdateMapSize(float updateSize);
    void SetMapSize(float setValue);
    void UpdateMapPanel();
    void CencelSpringPanel();
    bool ChkScrollViewBounds() const;
    void SpringCurrentPanel(std::function<void()> onFinishEvt, std::function<void()> onUpdate);
    void SpringCurrentPanel(const engine::Vec3& targetPos, std::function<void()> onFinishEvt,
                            std::function<void()> onUpdate);
    static float SpendTime(const engine::Vec3& pFrom, const engine::Vec3& pTo);
    void CharacterMove1(engine::Vec2 tPos);
    void AutoMove();
    void InitCharacter(std::uint16_t charID);
    void PlayIdle(ModelAnimController* ctrl);

    // ---- hints (UI_Map_M_Hints.cpp) ----
    void SetHint();
    void SetStoryHint();
    void SetFrontierHint();
    void SetStoryHintArrow();
    bool ChkStoyrHintPosInView() const;
    void GetStoyrHintPosInView(engine::Vec2& aPos, engine::Vec2& bPos, engine::Vec2& cPos, engine::Vec2& dPos) const;
    void OnDragUpdateStoryPos();
    // The cost label's text for a point's cost, with the bonus in force.
    static std::u16string HintCostText(std::uint16_t pointId, std::uint8_t costAP);
    // Where the arrow's holder goes and how it turns for a story hint at b seen from the view centre a.
    struct ArrowPlace {
        engine::Vec2 pos;
        float rotation = 0.0f;
    };
    ArrowPlace PlaceArrow(engine::Vec2 a, engine::Vec2 b);

    // ---- frontier and arrival (UI_Map_M_Frontier.cpp) ----
    bool ChkIsFrontierMap() const { return mCurMapId == 1; }
    void SetFrontierInfo();
    void B_FrontierInfo(engine::SceneObject* = nullptr);
    static void SendServerFrontier();
    static void BtnInFinityClick();
    void OnFacilityLevelMsgChecked();

    // ---- the screen's state ----
    bool mIsStageBack = false;
    bool mLoadCompleteDone = false;
    bool mIsWaitingForClick = false;
    bool mBattleReturnLock = false;
    bool mLock = false;
    std::int32_t mNowPoint = 0;
    std::int32_t mBeforeStoryStageId = 0;
    std::int32_t mBeforeStageId = 0;
    std::uint8_t mCurMapId = 0;
    TCommItemData mGetReward;
    FrameTaskManager::FrameTaskExPtr mChkLock;
    // Over the map while a tap waits for its reply or the walker runs.
    engine::Ref<engine::SceneObject> mMask;

    // For tests and benchmarks, which read the panels' widgets and state.
    const engine::Ref<engine::Camera>& MainCamera() const { return mView.mMainCamera; }
    const engine::Ref<engine::ScrollView>& SrcollView() const { return mView.mSrcollView; }
    float UpdateScale() const { return mView.mUpdateScale; }
    float MaxDegreeW() const { return mView.mMaxDegreeW; }
    bool IsTouchMove() const { return mView.mIsTouchMove; }
    const std::vector<TMapPoint>& MapPointList() const { return mPoints.mMapPointList; }
    const std::unordered_map<std::uint16_t, std::uint8_t>& PointState() const { return mPoints.mPointState; }
    const engine::OrderedMap<std::uint16_t, engine::Ref<engine::Sprite>>& MapRoadList() const {
        return mPoints.mMapRoadList;
    }
    const std::vector<engine::Vec2>& PointPosList() const { return mPoints.mPointPosList; }
    const engine::Ref<engine::SceneObject>& MapPointParent() const { return mPoints.mMapPointParent; }
    bool IsWalking() const { return mWalker.mIsWalking; }
    const engine::Ref<engine::SceneObject>& CharObj() const { return mWalker.mCharObj; }
    const engine::Ref<engine::SceneObject>& ModelObj() const { return mWalker.mModelObj; }
    const std::vector<THint>& HintList() const { return mHints.mHintList; }
    const engine::Ref<engine::SceneObject>& FrontierInfo() const { return mFrontier.mFrontierInfo; }
    const engine::Ref<engine::SceneObject>& FrontierReward() const { return mFrontier.mFrontierReward; }
    const engine::Ref<engine::SceneObject>& FrontierNextLabel() const { return mFrontier.mFrontierNextLabel; }
    const engine::Ref<engine::Label>& NowPointL() const { return mFrontier.mNowPointL; }
    const engine::Ref<engine::Label>& NextPointL() const { return mFrontier.mNextPointL; }
    const engine::Ref<engine::Label>& NowActName() const { return mFrontier.mNowActName; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    static void SetPinchTouches(bool on);
    void update() override;

private:
    // The page actions of a map: they act on whatever screen object is current when they run.
    static std::function<void()> OpenAction(std::uint8_t mapId);
    void RegisterStagePages(bool destroyOnReturn);
    void StandOn(std::uint16_t point);
    void ClearReference();
    TMapData* CurMapData() const;
    void SetNowPoint(std::uint16_t point);
    engine::SceneObject* CurMapObj() const;
    void PlayAnim(std::int32_t kind);
    void Face(float targetX);
    void WalkTo(engine::Vec2 target, std::function<void()> done);
    void ReleaseScreenLock();
    bool UsePoint(std::uint16_t pointID, const char* what, const TMapPoint*& out) const;
    void OpenStageListPage(std::uint16_t cityId, const std::u16string& title);
    FrameTask SetCharacter();
    FrameTask LoadFrontierMap();
    FrameTask WaitLock();
    FrameTask WaitFastClickLock();
    FrameTask PlayOpenEff(std::size_t pointIdx);
    FrameTask CheckFacilityLevel();
    void PinchStep();

    // The map's picture under the camera (ui/explore/UI_Map_M_Walker.cpp): the regions' maps by id, the scroll
    // with its panel, the zoom and its limits, and the two touches of a pinch. bind() finds them under the map
    // holder, shows the current region's map and binds the drag box and the picture's taps to the screen's
    // handlers.
    struct MapViewPanel {
        engine::Ref<engine::Camera> mMainCamera;
        engine::OrderedMap<std::uint8_t, engine::Ref<engine::SceneObject>> mMapObjDic;
        engine::Ref<engine::SceneObject> mMapBg;
        engine::Ref<engine::ScrollView> mSrcollView;
        engine::Ref<engine::Panel> mCurPanel;
        float mMaxDegreeW = 0.0f;
        float mMaxDegreeH = 0.0f;
        float mUpdateScale = 1.0f;
        bool mIsTouchMove = false;
        engine::Vec2 mOldTouchPosA, mOldTouchPosB;
        void bind(UI_Map_M& screen, engine::SceneObject* holder);
    };
    MapViewPanel mView;

    // The cities and road points (ui/explore/UI_Map_M_Points.cpp): their objects, roads, data and states, the
    // points open, their places at zoom 1, the stages that open them and the effect of a city opening, with the
    // stored states and bonuses that redraw them. bind() finds them on the current region's map; the records are
    // followed from the screen's construction.
    struct PointsPanel {
        explicit PointsPanel(UI_Map_M* screen);
        engine::Ref<engine::SceneObject> mMapPointParent, mMapRoadParent, mCityOpenEffObj;
        engine::Ref<engine::ParticleSystem> mCityOpenEff;
        std::vector<TMapPoint> mMapPointList;
        engine::OrderedMap<std::uint16_t, engine::Ref<engine::Sprite>> mMapRoadList;
        engine::OrderedMap<std::uint16_t, TMapPointData> mMapData;
        std::unordered_map<std::uint16_t, std::uint8_t> mPointState;
        std::vector<std::int32_t> mOpenPoint;
        std::vector<engine::Vec2> mPointPosList;
        std::unordered_map<std::uint16_t, std::int32_t> mGetOpenRequireId;
        ReplyFollow<UI_Map_M, TMapPointsStored> mPointsFollow;
        // The map shown redraws its stages' bonuses, and so does the stage list shown over it.
        ReplyFollow<UI_Map_M, TStageBonusStored> mBonusFollow;
        void bind(UI_Map_M& screen, engine::SceneObject* map);
    };
    PointsPanel mPoints{this};

    // The team leader walking between the points (ui/explore/UI_Map_M_Walker.cpp): its object and place, its
    // model with the character shown, and the walk under way. bind() finds it in the screen's layout.
    struct WalkerPanel {
        engine::Ref<engine::SceneObject> mCharObj;
        engine::Ref<ModelAnimController> mModelController;
        // The leader's model object below mCharObj, and its character.
        engine::Ref<engine::SceneObject> mModelObj;
        std::uint16_t mModelCharID = 0;
        std::uint16_t mCurCharID = 0;
        engine::Vec2 mCharPos;
        bool mIsWalking = false;
        engine::tween::Tween mWalkTween;
        void bind(UI_Map_M& screen);
    };
    WalkerPanel mWalker;

    // The hints over the points that can be opened next and the story hint with its arrow
    // (ui/explore/UI_Map_M_Hints.cpp). bind() finds them on the current region's map and in the screen's layout.
    struct HintsPanel {
        engine::Ref<engine::SceneObject> mHint, mHintSampleObj, mStoryHintArrow, mStoryHintEff, mStoryHint, mEventHint;
        std::vector<THint> mHintList;
        engine::Vec2 mStoryHintPos;
        void bind(UI_Map_M& screen, engine::SceneObject* map);
    };
    HintsPanel mHints;

    // The frontier event's own map (ui/explore/UI_Map_M_Frontier.cpp): its object, the panel of points with the
    // next reward, and its hint, with the stored frontier points that refresh the panel. bind() puts the loaded
    // map in the layout's place and binds the panel's tap to the screen's handler; the points are followed from
    // the screen's construction.
    struct FrontierPanel {
        explicit FrontierPanel(UI_Map_M* screen);
        engine::Ref<engine::SceneObject> mFrontierMapObj, mFrontierInfo, mFrontierReward, mFrontierNextLabel,
            mFrontierHint;
        engine::Ref<engine::Label> mNowPointL, mNextPointL, mNowActName;
        engine::Vec2 mFroniterHintPos;
        ReplyFollow<UI_Map_M, TFrontierPointStored> mPointFollow;
        void bind(UI_Map_M& screen);
    };
    FrontierPanel mFrontier{this};
    // The walk's answers reach the map whether it shows or not.
    ReplyFollow<UI_Map_M, TMapWalkAnswer> mWalkAnswerFollow{this, [](UI_Map_M& s, const TMapWalkAnswer& answer) {
                                                                if (answer.kind == 3) s.mGetReward = answer.reward;
                                                                s.RecievePoint(answer.kind, answer.pointId,
                                                                               answer.stageId);
                                                            }};
    ReplyFollow<UI_Map_M, TMapWalkBack> mWalkBackFollow{
        this, [](UI_Map_M& s, const TMapWalkBack& back) { s.RePositionCharacter(back.pointId); }};
};
