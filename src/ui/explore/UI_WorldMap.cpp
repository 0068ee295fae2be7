/*
 * Runs the world map screen in two modes that share one layout. Loading builds the region states
 * in three steps, where each later step may overwrite the one before, then reads regions and
 * cities out of the names of the layout's objects. Showing the screen draws either the regions,
 * open or closed, or the defended cities with their markers. Region taps are found by polling the
 * pointer in update, while city taps arrive through click handlers set when a city is drawn.
 * Hiding empties the region and city lists that loading filled, so pointers into them must not be
 * kept.
 */
#include "ui/explore/UI_WorldMap.h"

#include "app/PhoneInfo.h"
#include "data/GData.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/widgets/ButtonColor.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/DefenceTexts.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/system/UI_Connect.h"
#include "ui/versus/defence/UI_DefenceFinalRank.h"

#include <charconv>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

// OnShow calls LoadingEnd, so showing the screen ends the loading effect started here.
void UI_WorldMap::sendToGetDefenceIcon() {
    QuickLoadingEff::LoadingStart(u"");
    auto request = std::make_shared<PacketData>();
    request->Push(std::uint8_t{0});
    GFunction::SendAndWait(request, 19, 6, false);
}

// ---- the world mode ----

namespace UI_WorldMap_cpp {

constexpr const char* kSender = "UI_WorldMap";

// Succeeds only when the whole text is a decimal number that fits 32 bits: "12" passes, while
// "12a", "-1" and an empty text fail. After a failure out may still hold the digits read so far
// (12 for "12a"), so callers must test the result before using it.
bool ParseNumber(std::string_view text, std::uint32_t& out) {
    out = 0;
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The parts of a name joined by '_'.
std::vector<std::string_view> Parts(std::string_view name) {
    // The parts are views into name, so they may be used only while its text lives. The list has
    // at least one part: "a_3_12" gives "a", "3" and "12", and "a__3" gives an empty middle part,
    // which ParseNumber then refuses.
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (true) {
        const auto cut = name.find('_', from);
        out.push_back(name.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from));
        if (cut == std::string_view::npos) return out;
        from = cut + 1;
    }
}

// A point without an entry reads as 0, the same as one not yet open. The lookup uses find so that
// asking adds no entry, since InitMapPointState tells new points from known ones by whether an
// entry exists.
std::uint8_t StoredState(std::uint16_t id) {
    const auto it = GData::mMapPointState.find(id);
    return it == GData::mMapPointState.end() ? 0 : it->second;
}

// Whether a point's opening condition is met, for the first point and the regions alike.
bool CondOpen(const TMapPointCond& cond) {
    const std::int32_t par = cond.CondPar;
    if (cond.PointCond == 3) return GFunction::ChkStoryStage(par) && GFunction::ChkStoryStageIsClear(par);
    // The parameter is tried first as a stage id and otherwise taken as the id of another point,
    // which must have stored state 1. The range test comes before the narrowing because 66571, for
    // one, would wrap to point 1035.
    if (cond.PointCond == 2) {
        if (GData::mStageDic.contains(par)) return GFunction::ChkStageAllClear(par);
        return par >= 0 && par <= 0xFFFF && StoredState(static_cast<std::uint16_t>(par)) == 1;
    }
    // Kind 0 has no condition and is met at once; a kind other than 0, 2 and 3 is never met.
    return cond.PointCond == 0;
}

}  // namespace UI_WorldMap_cpp

// Takes the mainland from the second part and the map id from the third, so "a_1_3" gives 1 and 3.
// Each number falls back to 0 by itself: "a_1_300" still gives mainland 1 but map 0, as 300 does
// not fit a byte, and the result is false.
bool UI_WorldMap::ParseRegionName(std::string_view name, std::uint16_t& mainland, std::uint8_t& mapId) {
    const std::vector<std::string_view> parts = UI_WorldMap_cpp::Parts(name);
    std::uint32_t a = 0, b = 0;
    const bool okA = parts.size() > 1 && UI_WorldMap_cpp::ParseNumber(parts[1], a) && a <= 0xFFFF;
    const bool okB = parts.size() > 2 && UI_WorldMap_cpp::ParseNumber(parts[2], b) && b <= 0xFF;
    mainland = okA ? static_cast<std::uint16_t>(a) : 0;
    mapId = okB ? static_cast<std::uint8_t>(b) : 0;
    if (!okA || !okB)
        engine::logf(engine::LogLevel::Error, UI_WorldMap_cpp::kSender, "region name {} does not parse", name);
    return okA && okB;
}

// Takes the index that GetDefenceCityIdx reads from an object's name. Index 0 stands for no city,
// and it and anything above 8 give 0.
std::uint16_t UI_WorldMap::getCityID(std::uint8_t cityIdx) {
    static constexpr std::uint16_t kIds[] = {0, 1035, 1062, 1021, 1024, 1042, 1052, 1057, 1045};
    return cityIdx < std::size(kIds) ? kIds[cityIdx] : 0;
}

// The table must keep the order of the one in getCityID: index 1 is city 1035 there and picture
// "City01_E" here.
std::string UI_WorldMap::getCityStr(std::uint8_t cityIdx) {
    static constexpr const char* kNames[] = {"",         "City01_E", "City01_F", "City01_B", "City01_A",
                                             "City01_C", "City01_D", "City01_H", "City01_G"};
    return cityIdx < std::size(kNames) ? kNames[cityIdx] : "";
}

// The city index is the second part of a city object's name, so "a_4_7" is city 4. A missing,
// malformed or too large number gives 0, which clickFunc ignores.
std::uint8_t UI_WorldMap::GetDefenceCityIdx(std::string_view name) {
    const std::vector<std::string_view> parts = UI_WorldMap_cpp::Parts(name);
    std::uint32_t v = 0;
    return parts.size() > 1 && UI_WorldMap_cpp::ParseNumber(parts[1], v) && v <= 0xFF ? static_cast<std::uint8_t>(v)
                                                                                      : 0;
}

// The third part of a city's name is the map it lies on: "a_4_7" belongs to map 7, and SetMap
// compares this with the region's MapId. The upper limit keeps the cast to a signed number from
// turning negative.
std::int32_t UI_WorldMap::GetWorldMapId(std::string_view name) {
    const std::vector<std::string_view> parts = UI_WorldMap_cpp::Parts(name);
    std::uint32_t v = 0;
    return parts.size() > 2 && UI_WorldMap_cpp::ParseNumber(parts[2], v) && v <= 0x7FFFFFFF
               ? static_cast<std::int32_t>(v)
               : 0;
}

// Starts the regions off as closed (1), which SetWorldMapData may then change. Six regions fill
// the keys 1, 2, 3, 4, 6 and 7.
void UI_WorldMap::PresetMapState(int regions) {
    for (int i = 1; i <= regions; ++i) {
        // Key 5 is never preset: the sixth region takes key 7, as the layouts number the regions.
        const int key = i <= 4 ? i : i + 1;
        if (key <= 255) mMapState.insert_or_assign(static_cast<std::uint8_t>(key), std::uint8_t{1});
    }
}

// Must run before SetWorldMapData, which reads the point states prepared here. Maps are visited in
// rising order, so a first point that depends on the first point of a lower map is judged after
// that one was renewed.
void UI_WorldMap::InitMapPointState() {
    const int maps = static_cast<int>(GData::mMapDic.size());
    for (int k = 2; k <= maps && k <= 255; ++k) {
        const auto it = GData::mMapDic.find(static_cast<std::uint8_t>(k));
        if (it == GData::mMapDic.end() || it->second.MapPoint.empty()) continue;
        const TMapPointData& first = it->second.MapPoint.front();
        // The first point's state is worked out anew on each call, while the other points get 0
        // only when they have no entry, so progress already stored for them is not reset.
        GData::ReNewMapStat(first.PointId, UI_WorldMap_cpp::CondOpen(first.PointCond) ? 1 : 0);
        for (const TMapPointData& p : it->second.MapPoint)
            if (!GData::mMapPointState.contains(p.PointId)) GData::ReNewMapStat(p.PointId, 0);
    }
}

// Turns point states into region states, and the two count in opposite senses: a point is open at
// 1, a region at 0. Map 1 is not visited and keeps its preset value.
void UI_WorldMap::SetWorldMapData() {
    const int maps = static_cast<int>(GData::mMapDic.size());
    for (int k = 2; k <= maps && k <= 255; ++k) {
        const auto map = static_cast<std::uint8_t>(k);
        const auto it = GData::mMapDic.find(map);
        if (it == GData::mMapDic.end()) continue;
        for (const TMapPointData& p : it->second.MapPoint) {
            // Points whose id belongs to another map have no say in this map's state.
            if (GFunction::GetMapID(p.PointId) != map) continue;
            // The source skipped a point whose condition's map id equals its own point id; a map id (0 to 99)
            // never equals a point id (1000 and up), so the skip is left out.
            if (UI_WorldMap_cpp::StoredState(p.PointId) == 1) {
                // One open point is enough to open the region. The break matters because a later
                // point with an unmet condition would otherwise write 1 over this 0.
                mMapState.insert_or_assign(map, std::uint8_t{0});
                break;
            }
            // With no open point found, the last point that writes decides. A kind 3 point whose
            // ChkStoryStage fails writes nothing and leaves the value from earlier points or the
            // preset, whereas kind 2 and kind 0 points always write.
            const TMapPointCond& c = p.PointCond;
            if (c.PointCond == 3 && GFunction::ChkStoryStage(c.CondPar))
                mMapState.insert_or_assign(
                    map, static_cast<std::uint8_t>(GFunction::ChkStoryStageIsClear(c.CondPar) ? 0 : 1));
            else if (c.PointCond == 2)
                mMapState.insert_or_assign(map, static_cast<std::uint8_t>(UI_WorldMap_cpp::CondOpen(c) ? 0 : 1));
            else if (c.PointCond == 0)
                mMapState.insert_or_assign(map, std::uint8_t{1});
        }
    }
}

void UI_WorldMap::OnLoadComplete() {
    mMapState.clear();
    if (engine::SceneObject* cam = engine::scene::find("Camera")) mMainCamera = cam->getComponent<engine::Camera>();
    engine::SceneObject* all = FindInLayout("Map_All");
    engine::SceneObject* cities = FindInLayout("City");
    // The preset needs the number of regions in the layout, and the two calls after it build on
    // its result, so the three must stay in this order and ahead of the region loop, which copies
    // the states.
    PresetMapState(all ? all->childCount() : 0);
    InitMapPointState();
    SetWorldMapData();
    if (cities)
        for (engine::SceneObject* c : cities->children())
            mCityObjList.push_back({c, FindUnder<engine::Label>(c, "CityL"), c->getComponent<engine::TextureWidget>(),
                                    c->getComponent<engine::BoxCollider>()});
    if (all)
        for (engine::SceneObject* r : all->children()) {
            TWorldMapObject region;
            ParseRegionName(r->name(), region.MainlandId, region.MapId);
            region.MapObject = r;
            region.mapOpen = FindUnder(r, "Map_Open");
            region.mapClose = FindUnder(r, "Map_Close");
            region.mapClickColor = r->getComponent<engine::ButtonColor>();
            region.mapCollider = r->getComponent<engine::PolygonCollider2D>();
            region.MapNameL = FindUnder<engine::Label>(r, "MapL");
            // The state is copied into the region here, so a later change to mMapState does not
            // reach a region already listed. A map without an entry counts as open.
            const auto st = mMapState.find(region.MapId);
            region.MapState = st == mMapState.end() ? 0 : st->second;
            mMapObjList.push_back(std::move(region));
        }
    for (auto it = GData::mMapDic.begin(); it != GData::mMapDic.end(); ++it)
        it.value().mapName = GFunction::GetMapName(it->first);
    engine::SceneObject* root = LayoutRoot();
    mStoryHint = FindUnder(root, STORY_EFF_STR);
    mDefenceOpenObj = FindUnder(root, "EF02006");
    mDefenceCloseObj = FindUnder(root, "EF02007");
    // These two objects serve as templates and stay hidden; SetDefenceCity copies one of them for
    // a defended city and switches on the copy.
    if (mDefenceOpenObj) mDefenceOpenObj->setActive(false);
    if (mDefenceCloseObj) mDefenceCloseObj->setActive(false);
}

void UI_WorldMap::OnShow(bool isShow) {
    if (!isShow) {
        // Hidden, the screen forgets its regions and cities; the objects stay with the layout.
        mMapObjList.clear();
        mCityObjList.clear();
        return;
    }
    // The hint goes off before either mode draws. Only SetStoryHint, reached through SetMap, turns
    // it on again, so it stays hidden in defence mode.
    if (mStoryHint) mStoryHint->setActive(false);
    QuickLoadingEff::LoadingEnd();
    if (mMapType == EMapType::Defence) {
        SetDefenceMap();
        return;
    }
    SetMap();
}

// Draws the world mode and also undoes what the defence mode adds: its markers are destroyed, and
// the city labels and touch boxes are switched off.
void UI_WorldMap::SetMap() {
    for (TWorldMapObject& r : mMapObjList) {
        if (r.MapNameL) r.MapNameL->setText(GFunction::GetMapName(r.MapId));
        // The raycast in update finds regions through these colliders, so they are on in world
        // mode alone.
        if (r.mapCollider) r.mapCollider->setEnabled(mMapType == EMapType::World);
    }
    for (const engine::Ref<engine::SceneObject>& m : mDefenceMarkers)
        if (engine::SceneObject* obj = m.get()) engine::scene::destroy(obj);
    mDefenceMarkers.clear();
    for (TCityObject& c : mCityObjList) {
        if (c.cityL) c.cityL->object().setActive(false);
        if (c.cityCollider) c.cityCollider->setEnabled(false);
        if (c.cityIcon && c.cityObj)
            FrameTaskManager::StartFrameTaskEx(
                GTextureSys::SetTexture(c.cityIcon.get(), getCityStr(GetDefenceCityIdx(c.cityObj->name()))));
    }
    for (TWorldMapObject& r : mMapObjList) {
        // Only 0 (open) and 1 (closed) are drawn; a region with a higher state keeps its objects
        // as they are.
        if (r.MapState > 1) continue;
        const bool open = r.MapState == 0;
        // Cities follow the region whose map id their name carries, so those of a closed region
        // are hidden with it.
        for (TCityObject& c : mCityObjList)
            if (c.cityObj && GetWorldMapId(c.cityObj->name()) == r.MapId) c.cityObj->setActive(open);
        if (r.mapOpen) r.mapOpen->setActive(open);
        if (r.mapClose) r.mapClose->setActive(!open);
        // A closed region stays unlit under a finger: its colour follows the pointer only while it is open.
        if (r.mapClickColor) r.mapClickColor->setEnabled(open);
    }
    SetStoryHint();
}

// Goes from the current story stage to its city, from the city to its map, and from the map to the
// region that will carry the hint. If any link is missing the hint stays off, as OnShow left it.
void UI_WorldMap::SetStoryHint() {
    const std::uint8_t m = GFunction::GetMapID(GFunction::GetCityIdForStageId(GData::mNowStoryStageID));
    TWorldMapObject* region = nullptr;
    for (TWorldMapObject& r : mMapObjList)
        if (r.MapId == m) region = &r;
    const std::int32_t story = GData::mNowStoryStageID;
    // The range is tested before the cast, so a negative or oversized stage id cannot wrap onto a
    // listed one.
    const bool listed =
        story >= 0 && story <= 0xFFFF && GData::mStoryCityDic.contains(static_cast<std::uint16_t>(story));
    if (!mStoryHint || !listed || !region || !region->MapObject) return;
    mStoryHint->setParent(region->MapObject.get(), false);
    mStoryHint->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    mStoryHint->setActive(true);
    // The hint takes the x and y of the region's name label, or the region's origin when there is
    // no label. This is done after the new parent is set because the position is local to it.
    const engine::Vec3 at = region->MapNameL ? region->MapNameL->transform().localPosition() : engine::Vec3{};
    mStoryHint->transform().setLocalPosition({at.x, at.y, 0.0f});
}

// update reads the pointer straight from the input, so a page or box lying over the map would not
// stop a tap by itself; this test does.
bool UI_WorldMap::PointerBlocked() const {
    if (UI_MainBottom::IsExist() && UI_MainBottom::Inst()->isLvBPageOpenned()) return true;
    return UI_MsgBox::ExistAndVisible() || UI_MsgBoxTitle::ExistAndVisible() || UI_ApAdd::ExistAndVisible() ||
           UI_Connect::ExistAndVisible();
}

// Matches by name rather than by address, and if two regions share a name the last one wins. The
// result points into mMapObjList and is good only until that list changes, as it does when the
// screen is hidden.
UI_WorldMap::TWorldMapObject* UI_WorldMap::RegionOf(const engine::SceneObject* obj) {
    if (!obj) return nullptr;
    TWorldMapObject* found = nullptr;
    for (TWorldMapObject& r : mMapObjList)
        if (r.MapObject && r.MapObject->name() == obj->name()) found = &r;
    return found;
}

void UI_WorldMap::SetButtonColor(engine::SceneObject* obj, bool pressed) {
    TWorldMapObject* region = RegionOf(obj);
    if (!region || region->MapState == 1 || !region->mapClickColor) return;
    region->mapClickColor->setState(pressed ? engine::ButtonState::Pressed : engine::ButtonState::Normal, false);
}

void UI_WorldMap::update() {
    if (!IsLoaded() || !Visible() || mMapType != EMapType::World) return;
    const engine::Input& in = engine::input();
    const bool down = in.pointerDown(0), up = in.pointerUp(0);
    if (!down && !up) return;
    if (PointerBlocked()) return;
    const engine::Vec2 screen = in.pointerPosition();
    // Without a camera the raw screen position is used as the world position.
    engine::Vec2 world = screen;
    if (engine::Camera* cam = mMainCamera.get()) {
        const engine::Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 0.0f});
        world = {w.x, w.y};
    }
    // The zero direction makes the ray a test of the single point under the pointer.
    engine::Collider2D* hit = engine::physics2d::raycast(world, {0.0f, 0.0f});
    engine::SceneObject* hitObj = hit ? &hit->object() : nullptr;
    if (down) {
        // A press on empty ground stores null, so an earlier press cannot be completed by this
        // one's release.
        mTempHitObj = hitObj;
        if (hitObj) SetButtonColor(hitObj, true);
    }
    if (up) {
        engine::SceneObject* pressed = mTempHitObj.get();
        if (pressed) SetButtonColor(pressed, false);
        // A tap counts only when the release hits the same object as the press; sliding off a
        // region cancels it. When press and release fall in one frame, both blocks run in turn and
        // it still counts as a tap.
        if (pressed && hitObj == pressed) OnClick_MapTouch(pressed);
        mTempHitObj = nullptr;
    }
}

void UI_WorldMap::OnClick_MapTouch(engine::SceneObject* obj) {
    const TWorldMapObject* region = RegionOf(obj);
    if (!region || region->MapState == 1) return;
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(SE_CLICK);
    // The page callbacks capture this copied id rather than the region, whose list entry is gone
    // once the screen is hidden.
    const std::uint8_t map = region->MapId;
    const std::u16string title = region->MapNameL ? region->MapNameL->text() : GFunction::GetMapName(map);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::LOCAL, [map] { UI_Map_M::OpenMapById(map); }, [] { UI_Map_M::CloseMap(); }, title, true, 1, true, true);
}

// ---- the defence mode ----

void UI_WorldMap::SetDefenceMap() {
    for (TWorldMapObject& r : mMapObjList) {
        if (r.MapNameL) r.MapNameL->object().setActive(false);
        if (r.mapCollider) r.mapCollider->setEnabled(false);
        // The region's touch box too: a tap between the cities lands on nothing.
        if (engine::SceneObject* obj = r.MapObject.get())
            if (auto* box = obj->getComponent<engine::BoxCollider>()) box->setEnabled(false);
    }
    // Markers from an earlier draw are removed first, or they would pile up on the cities with
    // each redraw.
    for (const engine::Ref<engine::SceneObject>& m : mDefenceMarkers)
        if (engine::SceneObject* obj = m.get()) engine::scene::destroy(obj);
    mDefenceMarkers.clear();
    for (TCityObject& c : mCityObjList) {
        if (!c.cityObj) continue;
        const std::uint8_t idx = GetDefenceCityIdx(c.cityObj->name());
        // A city without an entry is still drawn, from a default TDefenceMap, and find keeps the
        // lookup from adding one.
        const auto it = mMapInfo.find(idx);
        SetDefenceCity(c, idx, it == mMapInfo.end() ? TDefenceMap{} : it->second);
    }
}

// Needs a live cityObj, which SetDefenceMap has checked; the icon, label and collider may each be
// missing.
void UI_WorldMap::SetDefenceCity(TCityObject& city, std::uint8_t cityIdx, const TDefenceMap& info) {
    engine::SceneObject* obj = city.cityObj.get();
    obj->setActive(true);
    if (city.cityIcon) {
        // A guild's icon replaces the city's own picture when iconID is set. The label below
        // follows the same pattern with the guild's name and the city's name.
        const std::string picture =
            info.iconID != 0 ? engine::text::toUtf8(GFunction::GetGuildResName(info.iconID)) : getCityStr(cityIdx);
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(city.cityIcon.get(), picture));
    }
    if (city.cityL) {
        city.cityL->object().setActive(true);
        city.cityL->setText(!info.guildName.empty() ? info.guildName : GFunction::GetCityNameStr(getCityID(cityIdx)));
    }
    if (info.defenceID != 0) {
        const engine::Ref<engine::SceneObject>& marker = info.isBattle ? mDefenceOpenObj : mDefenceCloseObj;
        if (engine::SceneObject* tmpl = marker.get()) {
            // The copy comes from a hidden template, so it has to be switched on. It is listed in
            // mDefenceMarkers so that the next draw of either mode can destroy it.
            engine::SceneObject* copy = engine::scene::instantiate(*tmpl, obj, false);
            copy->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
            copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            copy->setActive(true);
            mDefenceMarkers.push_back(copy);
        }
    }
    if (city.cityCollider) city.cityCollider->setEnabled(true);
    // The handler holds copies of the values as drawn, so new defence data takes effect on a tap
    // only after the city is drawn again. It looks the screen up at tap time because the screen
    // may no longer exist by then.
    engine::EventListener::get(*obj).onClick = [cityIdx, id = info.defenceID,
                                                battle = info.isBattle](engine::SceneObject*) {
        if (UI_WorldMap::IsExist()) UI_WorldMap::Inst()->clickFunc(cityIdx, id, battle);
    };
}

// A city in battle asks for its defence info. Any other city shows its ranking, from the stored
// board if that is recent enough, else after a request. Taps during a running request are dropped.
void UI_WorldMap::clickFunc(std::uint8_t cityID, std::uint16_t defenceID, bool isBattle) {
    if (cityID == 0 || GFunction::IsWaitServer()) return;
    if (isBattle) {
        // The city is stored here because the request carries only the defence id.
        GData::mDefenceMapCity = cityID;
        AskDefenceInfo(defenceID);
        return;
    }
    const double now = GFunction::GetRealTimeTotalSecs();
    // A stored board serves for 60 seconds and only for its own city: one that arrived at 1000 is
    // shown again at 1060, but at 1061 a new one is requested.
    if (cityID == GData::mDefenceGuildCity && GData::mDefenceGuildBoardTime != 0 &&
        now <= GData::mDefenceGuildBoardTime + 60.0) {
        GetDefenceRank();
        return;
    }
    AskGuildRank(cityID);
    QEVSocket* socket = GData::mQEVSocket.get();
    if (!socket) return;
    // Only a board of the tapped city that arrived after the ask is shown: a reply cut short (or none) leaves the
    // board of another city, or an old one, in the store, and that is not this city's ranking.
    socket->WaitServerResponse([cityID, now] {
        // now was taken before the ask, so with a tap at 1100 a board stamped 1000 is refused and
        // one stamped 1100 or later is shown.
        if (GData::mDefenceGuildCity != cityID || GData::mDefenceGuildBoardTime < now) {
            engine::logf(engine::LogLevel::Warning, "UI_WorldMap", "no board of city {} came back", cityID);
            return;
        }
        GetDefenceRank();
    });
}

void UI_WorldMap::AskDefenceInfo(std::uint16_t defenceID) {
    auto request = std::make_shared<PacketData>();
    // The order of the pushes is the layout of the request: the check text first, then the defence
    // id.
    request->Push(PhoneInfo::GetStageCheckStr());
    request->Push(defenceID);
    GFunction::SendAndWait(request, 19, 4, false);
}

void UI_WorldMap::AskGuildRank(std::uint8_t cityID) {
    auto request = std::make_shared<PacketData>();
    request->Push(cityID);
    GFunction::SendAndWait(request, 19, 3, false);
}

// Shows the board held in GData, so callers must first make sure that it is the tapped city's;
// clickFunc does this on both of its paths.
void UI_WorldMap::GetDefenceRank() {
    if (GData::mDefenceGuildID == 0) {
        UI_MsgBox::ShowOk(DefenceTexts::NoFinalBoard);
        return;
    }
    TDefenceBoard own;
    // Looks for the player's own guild on the board. If it is not listed, own keeps its default
    // values and those go to the page.
    for (const TDefenceBoard& row : GData::mDefenceGuildBoard)
        if (row.id == GData::mSelfGuildData->guildID) {
            own = row;
            break;
        }
    UI_MainBottom::Inst()->openLvAPage(
        EPage::DEFENCE_RANK_PAST,
        [id = GData::mDefenceGuildID, rank = own.rank, point = own.nowPoint, board = GData::mDefenceGuildBoard] {
            UI_DefenceFinalRank::Inst()->OpenUI(id, rank, point, board);
        },
        [] { UI_DefenceFinalRank::CloseAndDestroy(); }, u"", true, 1, false, false);
}
