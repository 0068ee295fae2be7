/*
 * Opens, registers, shows and closes the area map of one region. The opening functions put the
 * region in mCurMapId and start SetCharacter, or hand the page stack an action that comes back
 * through OpenMapById. OnLoadComplete then binds the panels to the layout, the view first because
 * the others need the region's map object it finds. OnShow draws the map, springs it into place
 * and takes up what was under way, such as a return from a stage or a stop on a road point. The
 * last region and the saved zoom are statics, so they carry over to the next screen object.
 */
#include "ui/explore/UI_Map_M.h"

#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/widgets/DragScrollView.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "ui/explore/UI_ExploreList.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetFind.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <charconv>
#include <utility>

namespace UI_Map_M_cpp {

// Names of objects that the bind functions search for, so they have to match the objects' names
// exactly.
constexpr const char* STORY_EFF_STR = "EF02001";
constexpr const char* NEWQUEST_EFF_STR = "EF02002";
constexpr const char* EVENT_EFF_STR = "EF02003";
constexpr const char* STORY_HINT_EFF = "EF02004";
constexpr const char* FRONTIER_EFF = "EF02008";
// The part of a map object's name before the underscore: M_3 is the map of region 3.
constexpr const char* MAP_INITIAL_NAME = "M";

constexpr const char* kSender = "UI_Map_M";

// Stage and city openings register map 1 as the frontier page and come back to it as return kind 1.
EPage StagePage(std::uint8_t mapId) { return mapId == 1 ? EPage::FRONTIER_MAP : EPage::LOCAL; }
int ReturnKind(std::uint8_t mapId) { return mapId == 1 ? 1 : 0; }

}  // namespace UI_Map_M_cpp

void UI_Map_M::TMapPoint::ClearReference() {
    // Only the widget references are dropped; the ids, state and position in the record stay.
    PointObject = nullptr;
    pNameCollider = nullptr;
    PointNameL = nullptr;
    PointNameS = nullptr;
    PointS = nullptr;
    PointBgS = nullptr;
}

void UI_Map_M::THint::ClearReference() {
    hintObj = nullptr;
    apCostL = nullptr;
    hintS = nullptr;
}

void UI_Map_M::ResetStatics() {
    // These repeat the start values in the header and have to change together with them.
    mLastMapId = 2;
    mIsShowNextStoryMsg = false;
    mSaveUpdateScale = 1.0f;
}

// ---- opening ----

// The action captures the map id by value: the page stack runs it later on whatever screen object is current.
std::function<void()> UI_Map_M::OpenAction(std::uint8_t mapId) {
    return [mapId] { OpenMapById(mapId); };
}

// Registers the current map in two places: as a page of the bottom bar, if the bar exists, and as
// the page a battle returns to. Needs mCurMapId set first, since title, page and action come from
// it. Region 1 gives the frontier page and return kind 1, region 3 the local page and kind 0.
void UI_Map_M::RegisterStagePages(bool destroyOnReturn) {
    const std::u16string title = GFunction::GetMapName(mCurMapId);
    const EPage page = UI_Map_M_cpp::StagePage(mCurMapId);
    if (UI_MainBottom::IsExist())
        UI_MainBottom::Inst()->setLvAPage(
            page, OpenAction(mCurMapId), [] { CloseMap(); }, title, true, true);
    // destroyOnReturn changes only how the battle's return page closes; the bar's own page closes
    // through CloseMap in either case.
    std::function<void()> close = destroyOnReturn ? std::function<void()>([] { UI_Map_M::DestroyInst(); })
                                                  : std::function<void()>([] { CloseMap(); });
    UI_MainBottom::setBattleReturnPage(UI_Map_M_cpp::ReturnKind(mCurMapId), page, OpenAction(mCurMapId),
                                       std::move(close), title, true, true);
}

// Null when the store has no entry for the region, so callers test it. The pointer leads into the
// store itself, and writes through it last beyond this screen.
TMapData* UI_Map_M::CurMapData() const {
    auto it = GData::mMapDic.find(mCurMapId);
    return it == GData::mMapDic.end() ? nullptr : &it.value();
}

void UI_Map_M::SetNowPoint(std::uint16_t point) {
    if (TMapData* map = CurMapData()) map->SetNowPointId(point);
    // Saved to the preferences even when the store has no entry for the region.
    GPlayerPrefs::SetPointId(mCurMapId, point);
}

void UI_Map_M::StandOn(std::uint16_t point) {
    mNowPoint = point;
    SetNowPoint(point);
    // Tells OnShow that the player is back from a stage: it then checks the stage of this city and
    // reopens the bar on the map's own page. Set before the task starts, since that leads to the
    // showing.
    mIsStageBack = true;
    FrameTaskManager::StartFrameTaskEx(SetCharacter(), FrameTaskManager::FrameTaskResNotify(), this);
}

void UI_Map_M::OpenMap(std::int32_t stageID) {
    UI_Map_M& self = *Inst();
    // Stays on until the spring at the end of OnShow has finished; the road point path below
    // clears it at once.
    self.mBattleReturnLock = true;
    if (GFunction::ChkStoryStage(stageID) || GFunction::ChkFreeStage(stageID) || GFunction::ChkActivityStage(stageID)) {
        QuickLoadingEff::LoadingStart(u"");
        if (GFunction::ChkStoryStage(stageID)) {
            // A story stage finds its region by way of its city, the other two kinds straight from
            // the stage id.
            self.mCurMapId = GFunction::GetMapID(GFunction::GetCityIdForStageId(stageID));
            self.mBeforeStoryStageId = stageID;
        } else {
            self.mCurMapId = GFunction::GetMapID(stageID);
        }
        self.mBeforeStageId = stageID;
        self.RegisterStagePages(true);
        self.StandOn(GFunction::GetCityIdForStageId(stageID));
        return;
    }
    // Not a stage (a road point, say): the page stack opens the map, standing where the player stood.
    self.mCurMapId = GFunction::GetMapID(stageID);
    self.mNowPoint = stageID;
    self.mIsStageBack = false;
    self.mBattleReturnLock = false;
    // Copied to a local so that the call below reads nothing from self, which the page stack may
    // destroy when it replaces a page.
    const std::uint8_t map = self.mCurMapId;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::LOCAL, OpenAction(map), [] { CloseMap(); }, GFunction::GetMapName(map), true, 1, true, true);
}

void UI_Map_M::OpenMapByCity(std::uint16_t cityID) {
    UI_Map_M& self = *Inst();
    QuickLoadingEff::LoadingStart(u"");
    self.mBattleReturnLock = true;
    self.mCurMapId = GFunction::GetMapID(cityID);
    // Here the battle's return page closes with CloseMap, which clears the references and gives
    // back the touch setting before destroying the screen.
    self.RegisterStagePages(false);
    self.StandOn(cityID);
}

void UI_Map_M::OpenMapById(std::uint8_t mapID) {
    UI_Map_M& self = *Inst();
    // A map whose layout is bound keeps its region, and a second call changes nothing. To go to
    // another region use SwitchMap, which goes through the page stack.
    if (self.mLoadCompleteDone) return;
    QuickLoadingEff::LoadingStart(u"");
    self.mCurMapId = mapID;
    // Without this an earlier return from a stage would make OnShow check that stage again.
    self.mIsStageBack = false;
    FrameTaskManager::StartFrameTaskEx(self.SetCharacter(), FrameTaskManager::FrameTaskResNotify(), &self);
}

// Leaves the current screen's region alone; mCurMapId changes only when the action runs and
// reaches OpenMapById.
void UI_Map_M::SwitchMap(std::uint8_t mapID) {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::LOCAL, OpenAction(mapID), [] { CloseMap(); }, GFunction::GetMapName(mapID), true, 1, true, true);
}

void UI_Map_M::CloseMap() {
    // Done before the check for a screen, so the device setting goes back even when no map exists.
    SetPinchTouches(false);
    if (!IsExist()) return;
    Inst()->ClearReference();
    CloseAndDestroy();
}

// Empties the lists that hold widgets of the map. The point states and point data hold none and
// are left as they are.
void UI_Map_M::ClearReference() {
    mPoints.mMapRoadList.clear();
    mView.mMapObjDic.clear();
    for (TMapPoint& p : mPoints.mMapPointList) p.ClearReference();
    mPoints.mMapPointList.clear();
    for (THint& h : mHints.mHintList) h.ClearReference();
    mHints.mHintList.clear();
}

// ---- the layout and the showing ----

// The device's setting, not the input's own switch: the runtime copies the device's into the input before every
// frame, so a second finger only reaches the pinch while the device reports it.
void UI_Map_M::SetPinchTouches(bool on) { engine::device::device().setMultiTouch(on); }

void UI_Map_M::onDestroy() {
    // A map destroyed without its close (a stage leaving it, the page stack replacing it) gives the fingers back.
    if (Visible()) SetPinchTouches(false);
    UISingleton<UI_Map_M>::onDestroy();
}

// Null until the view panel is bound, and afterwards if the layout has no map for the region.
engine::SceneObject* UI_Map_M::CurMapObj() const {
    const auto it = mView.mMapObjDic.find(mCurMapId);
    return it == mView.mMapObjDic.end() ? nullptr : it->second.get();
}

void UI_Map_M::OnLoadComplete() {
    engine::SceneObject* holder = FindInLayout("Map");
    // The frontier map counts only if its object has been loaded by now; otherwise region 1 falls
    // back to the layout's own holder.
    if (ChkIsFrontierMap() && mFrontier.mFrontierMapObj) {
        if (holder) holder->setActive(false);
        mFrontier.bind(*this);
        // From here the loaded object stands in for the holder, so the search for region maps runs
        // among its children.
        holder = mFrontier.mFrontierMapObj.get();
    }
    // Has to come before CurMapObj, which reads the dictionary filled here.
    mView.bind(*this, holder);
    engine::SceneObject* map = CurMapObj();
    if (!map) engine::logf(engine::LogLevel::Error, UI_Map_M_cpp::kSender, "the layout has no map {}", mCurMapId);
    mPoints.bind(*this, map);
    mHints.bind(*this, map);
    mWalker.bind(*this);
    mMask = FindInLayout("Maskbak");
    // Set last: from now on OpenMapById is refused and ReLoadMap may draw.
    mLoadCompleteDone = true;
}

// The stored record itself is not read; its arrival only says that the panel needs refreshing.
UI_Map_M::FrontierPanel::FrontierPanel(UI_Map_M* screen)
    : mPointFollow{screen, [](UI_Map_M& s, const TFrontierPointStored&) { s.UpdateFrontier(); }} {}

void UI_Map_M::FrontierPanel::bind(UI_Map_M& screen) {
    // Used without a test, so callers make sure the frontier object exists, as OnLoadComplete
    // does.
    engine::SceneObject* frontier = mFrontierMapObj.get();
    frontier->setParent(screen.LayoutRoot(), false);
    // Place and scale are set anew after the change of parent, so the map lies exactly on the
    // layout's origin at its natural size.
    frontier->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    frontier->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    frontier->setActive(true);
    mFrontierInfo = FindUnder(frontier, "FrontierMini");
    mNowPointL = FindUnder<engine::Label>(mFrontierInfo.get(), "L_Pt");
    mNextPointL = FindUnder<engine::Label>(mFrontierInfo.get(), "L_PtNext");
    mNowActName = FindUnder<engine::Label>(mFrontierInfo.get(), "L_Title");
    mFrontierReward = FindUnder(frontier, "CardObject");
    mFrontierNextLabel = FindUnder(frontier, "L_Next");
    mFrontierHint = FindUnder(frontier, UI_Map_M_cpp::FRONTIER_EFF);
    screen.BindClick(mFrontierInfo.get(), &UI_Map_M::B_FrontierInfo);
}

void UI_Map_M::MapViewPanel::bind(UI_Map_M& screen, engine::SceneObject* holder) {
    if (engine::SceneObject* cam = engine::scene::find("Camera")) mMainCamera = cam->getComponent<engine::Camera>();
    if (holder) {
        for (engine::SceneObject* child : holder->children()) {
            const std::string& name = child->name();
            const auto cut = name.find('_');
            // The name is cut at its first underscore: M_12 gives the prefix M and the id text 12.
            // Children with another prefix or no underscore are passed over.
            if (cut == std::string::npos || name.substr(0, cut) != UI_Map_M_cpp::MAP_INITIAL_NAME) continue;
            unsigned id = 0;
            const char* first = name.data() + cut + 1;
            const char* last = name.data() + name.size();
            const auto [end, ec] = std::from_chars(first, last, id);
            // The whole rest has to be a number that fits the region id. M_12b is skipped because
            // the parse stops at the b, and M_300 because it would wrap round to 44.
            if (ec != std::errc() || end != last || id > 255) continue;
            mMapObjDic.insert_or_assign(static_cast<std::uint8_t>(id), engine::Ref<engine::SceneObject>(child));
            // Only the current region's map stays active, so the regions do not lie over each
            // other.
            child->setActive(id == screen.mCurMapId);
        }
    }
    engine::SceneObject* dragBox = screen.FindInLayout("dragBox");
    if (dragBox) {
        // The listener may outlive the screen, so it holds a reference and does nothing once the
        // screen is gone.
        engine::Ref<UI_Map_M> self(&screen);
        engine::EventListener::get(*dragBox).onDrag = [self](engine::SceneObject*, engine::Vec2) {
            if (UI_Map_M* s = self.get()) s->OnDragUpdateStoryPos();
        };
    }
    // Looked up only after the loop, which is what fills the dictionary.
    engine::SceneObject* map = screen.CurMapObj();
    mMapBg = FindUnder(map, "BG");
    // The drag box and the picture share one handler, so a tap counts the same whichever of them
    // receives it.
    screen.BindClick(dragBox, &UI_Map_M::OnClick_MapBg);
    screen.BindClick(mMapBg.get(), &UI_Map_M::OnClick_MapBg);
    mSrcollView = ComponentOf<engine::ScrollView>(map);
    // The drag box belongs to the layout while each region's map has its own scroll view, so the
    // box is pointed at the current one.
    if (engine::DragScrollView* drag = ComponentOf<engine::DragScrollView>(dragBox))
        drag->scrollView = mSrcollView.get();
}

UI_Map_M::PointsPanel::PointsPanel(UI_Map_M* screen)
    : mPointsFollow{screen,
                    [](UI_Map_M& s, const TMapPointsStored& stored) {
                        // The points are redrawn first, and the character is then placed on the
                        // fresh map.
                        s.ReLoadMap(stored.map);
                        s.RePositionCharacter(0);
                    },
                    EFollowWhen::Shown},
      mBonusFollow{screen, &UI_Map_M::ReLoadForBonus, EFollowWhen::Shown} {}

void UI_Map_M::PointsPanel::bind(UI_Map_M& screen, engine::SceneObject* map) {
    mMapPointParent = FindUnder(map, "P");
    mMapRoadParent = FindUnder(map, "Road");
    // Sought from the layout's root, not in the region's map like the two parents above.
    mCityOpenEffObj = FindUnder(screen.LayoutRoot(), UI_Map_M_cpp::NEWQUEST_EFF_STR);
    mCityOpenEff = ComponentOf<engine::ParticleSystem>(mCityOpenEffObj.get());
}

void UI_Map_M::HintsPanel::bind(UI_Map_M& screen, engine::SceneObject* map) {
    engine::SceneObject* root = screen.LayoutRoot();
    // The holder of the hints belongs to the region's map; the sample and the effects come from
    // the screen's layout.
    mHint = FindUnder(map, "IndicatorList");
    mHintSampleObj = screen.FindInLayout("Indicator");
    mStoryHint = FindUnder(root, UI_Map_M_cpp::STORY_EFF_STR);
    mStoryHintArrow = FindUnder(root, UI_Map_M_cpp::STORY_HINT_EFF);
    mStoryHintEff = screen.FindInLayout("StoryHint");
    mEventHint = FindUnder(root, UI_Map_M_cpp::EVENT_EFF_STR);
}

void UI_Map_M::WalkerPanel::bind(UI_Map_M& screen) { mCharObj = screen.FindInLayout("Character"); }

void UI_Map_M::OnShow(bool isShow) {
    if (!isShow) return;
    // The map is drawn at zoom 1, so that the places read from it are free of the zoom. The saved
    // zoom comes back only after SetMap and SetFrontierInfo.
    mView.mUpdateScale = 1.0f;
    SetMap();
    InitCharacter(mWalker.mCurCharID);
    SetFrontierInfo();
    if (mMask) mMask->setActive(false);
    if (mHints.mHintSampleObj) mHints.mHintSampleObj->setActive(false);
    if (mPoints.mCityOpenEffObj) mPoints.mCityOpenEffObj->setActive(false);

    mView.mUpdateScale = mSaveUpdateScale;
    // The places of the character and the hints are noted before SetMapSize below applies the
    // zoom.
    if (mWalker.mCharObj) {
        const engine::Vec3 p = mWalker.mCharObj->transform().localPosition();
        mWalker.mCharPos = {p.x, p.y};
    }
    if (mHints.mStoryHint) {
        const engine::Vec3 p = mHints.mStoryHint->transform().localPosition();
        mHints.mStoryHintPos = {p.x, p.y};
    }
    if (ChkIsFrontierMap() && mFrontier.mFrontierHint) {
        const engine::Vec3 p = mFrontier.mFrontierHint->transform().localPosition();
        mFrontier.mFroniterHintPos = {p.x, p.y};
    }
    SetMapSize(mView.mUpdateScale);
    engine::Ref<UI_Map_M> self(this);
    // The first callback runs when the spring ends and lifts the battle-return lock; the second
    // keeps the story arrow right while the map moves. Both do nothing if the screen has gone
    // meanwhile.
    SpringCurrentPanel(
        [self] {
            if (UI_Map_M* s = self.get()) s->mBattleReturnLock = false;
        },
        [self] {
            if (UI_Map_M* s = self.get()) s->SetStoryHintArrow();
        });
    // Ends the loading effect the opening functions started, now that the map is drawn.
    QuickLoadingEff::LoadingEnd();
    // A stage ends with both bars closed; the map they lead back to must give the player the bar at once, or a
    // map whose spring clears the battle-return lock before any tap would leave no way on. Back from a stage the
    // bar comes back on the map's own page, so its buttons close the map rather than the page the stage left.
    if (!UI_MainBottom::ExistAndVisible()) {
        if (mIsStageBack)
            UI_MainBottom::Inst()->openMainAtBattleReturn();
        else
            UI_MainBottom::Inst()->openMain();
    }
    // A pinch or walk cut short by an earlier hiding must not count as still going on.
    mView.mIsTouchMove = false;
    mWalker.mIsWalking = false;
    SetPinchTouches(true);

    // Ids up to 9999 are taken as cities: 305 is checked, road point 10101 is not. The limit also
    // lets the id fit the 16 bits of the cast.
    if (mIsStageBack && mNowPoint <= 9999) ChkStage(static_cast<std::uint16_t>(mNowPoint), true);
    if (const TMapData* map = CurMapData()) {
        // A player standing on a road point in state 1 walks on without a tap. The point comes
        // from the store, as OpenMapById does not set mNowPoint.
        const auto state = mPoints.mPointState.find(map->NowPointId);
        if (state != mPoints.mPointState.end() && state->second == 1 && map->NowPointId >= 10001) AutoMove();
    }
    if (!GData::mIsNovice) {
        // The facility check runs only outside the tutorial. In the tutorial the steps are tried
        // in order, and the first that answers true ends the chain, so 221 is reached only when
        // the four before it all decline.
        FrameTaskManager::StartFrameTaskEx(CheckFacilityLevel(), FrameTaskManager::FrameTaskResNotify(), this);
    } else if (!UI_NoviceTeaching::CheckNovice(201, 201024) && !UI_NoviceTeaching::CheckNovice(204, 423) &&
               !UI_NoviceTeaching::CheckNovice(205, 505) && !UI_NoviceTeaching::CheckNovice(220, 220004)) {
        UI_NoviceTeaching::CheckNovice(221, 221003);
    }
    mLastMapId = mCurMapId;
}

void UI_Map_M::ReLoadForBonus(const TStageBonusStored&) {
    ReLoadMap(mLastMapId);
    // The stage list lying over the map shows bonuses too, so it is redrawn, but only while it is
    // visible.
    if (UI_ExploreList::ExistAndVisible()) UI_ExploreList::Inst()->ReLoadExploreList();
}

void UI_Map_M::ReLoadMap(std::uint8_t mapID) {
    (void)mapID;  // the shown map is the one redrawn
    // During the tutorial a reply does not redraw the map.
    if (GData::mIsNovice) return;
    // Regions count from 1 and slots from 0, so region 3 uses slot 2; region 0 is put in slot 0.
    const std::size_t idx = mCurMapId >= 1 ? mCurMapId - 1u : 0u;
    if (idx < GData::mIsFirstSendServer.size() && GData::mIsFirstSendServer[idx]) {
        // SetMap works on the bound panels, so nothing is drawn before the layout is complete.
        if (mLoadCompleteDone) SetMap();
    } else {
        // The first call for a region only marks its slot, and later calls redraw. With three
        // slots and region 5 the list grows to five: slot 3 is added unmarked and slot 4 is then
        // marked.
        if (GData::mIsFirstSendServer.size() <= idx) GData::mIsFirstSendServer.resize(idx + 1, false);
        GData::mIsFirstSendServer[idx] = true;
    }
    mLastMapId = mCurMapId;
}
