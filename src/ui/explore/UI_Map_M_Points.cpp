// The area map's points: which are closed, open or ready to be opened, bound to the layout's objects and painted.

#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/widgets/ButtonScale.h"
#include "engine/widgets/DragScrollView.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/kit/WidgetFind.h"

#include <charconv>
#include <cmath>
#include <string>

namespace UI_Map_M_Points_cpp {

// The part after the underscore becomes PointSize in SetPoint, so "C_L" marks a city of size "L".
// ChkCityBgName accepts these three names and no others.
constexpr const char* CITY_BG_L = "C_L";
constexpr const char* CITY_BG_M = "C_M";
constexpr const char* CITY_BG_S = "C_S";
constexpr float OPEN_ALPHA = 1.0f;
// Applies to the name label only. The sprites of a closed city are greyed through CLOSE_COLOR,
// which keeps its alpha at 1.
constexpr float CLOSE_ALPHA = 0.137f;
constexpr engine::Color OPEN_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color CLOSE_COLOR{0.49f, 0.49f, 0.49f, 1.0f};
// By stage kind: 1 = not counted by ChkStageState. Kinds past the end count as skipped.
constexpr std::array<std::int32_t, 5> mSkipStageKind{1, 0, 1, 1, 1};

// An id with no entry reads as 0, the same as a point stored as closed. Where that difference
// matters, HasStoredState has to be asked first. The lookup goes through find, so reading never
// adds an entry.
std::uint8_t StoredState(std::uint16_t id) {
    const auto it = GData::mMapPointState.find(id);
    return it == GData::mMapPointState.end() ? 0 : it->second;
}

// Lets SetMap give a starting state only to points that have none, so that states already stored
// survive a redraw.
bool HasStoredState(std::uint16_t id) { return GData::mMapPointState.contains(id); }

}  // namespace UI_Map_M_Points_cpp

// Builds the id as text: "10" or "1", then the map number, then the digits after the first
// underscore. "C_1" on map 3 gives "10" + "3" + "1" = 1031, and on map 12 it gives "1" + "12" +
// "1" = 1121. The return value 0 means that the name carries no usable id.
std::uint16_t UI_Map_M::PointIdFromName(std::uint8_t mapId, std::string_view objName) {
    const auto cut = objName.find('_');
    if (cut == std::string_view::npos) return 0;
    const std::string_view suffix = objName.substr(cut + 1);
    if (suffix.empty()) return 0;
    // Digits only: a second underscore or a trailing letter makes the whole name invalid instead
    // of being cut off.
    for (const char c : suffix)
        if (c < '0' || c > '9') return 0;
    const std::string text = (mapId < 10 ? "10" : "1") + std::to_string(mapId) + std::string(suffix);
    unsigned id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Ids are 16 bits wide. Suffix "0001" on map 12 gives 1120001, which the cast below would wrap
    // into the id of some other point, so it is refused here.
    if (ec != std::errc() || end != text.data() + text.size() || id > 0xFFFF) return 0;
    return static_cast<std::uint16_t>(id);
}

bool UI_Map_M::ChkCityBgName(std::string_view objName) {
    return objName == UI_Map_M_Points_cpp::CITY_BG_L || objName == UI_Map_M_Points_cpp::CITY_BG_M ||
           objName == UI_Map_M_Points_cpp::CITY_BG_S;
}

// Rebuilds the state of the map's points from its table and the stored states, then binds and
// paints them. mPointState is the working copy for this: the steps below may set it to 2 or back
// to 0 without touching the stored state.
void UI_Map_M::SetMap() {
    mPoints.mMapData.clear();
    mPoints.mGetOpenRequireId.clear();
    const TMapData* map = CurMapData();
    if (map)
        for (const TMapPointData& p : map->MapPoint) mPoints.mMapData.insert_or_assign(p.PointId, p);
    for (const auto& [id, p] : mPoints.mMapData) {
        // A point without a condition is stored as open on each pass, whatever was stored for it
        // before.
        if (p.PointCond.PointCond == 0) GData::ReNewMapStat(id, 1);
        mPoints.mGetOpenRequireId.insert_or_assign(id, p.PointCond.CondPar);
        // Only a point seen for the first time gets a starting state here: closed if it has a
        // condition, open if not.
        if (!UI_Map_M_Points_cpp::HasStoredState(id)) GData::ReNewMapStat(id, p.PointCond.PointCond != 0 ? 0 : 1);
        mPoints.mPointState.insert_or_assign(id, UI_Map_M_Points_cpp::StoredState(id));
    }
    if (engine::SceneObject* content = CurMapObj()) {
        // The walker has to be a child of the content, because SpringCurrentPanel hands its local
        // position to MoveTarget as a place in content space.
        if (mWalker.mCharObj) mWalker.mCharObj->setParent(content, true);
        mView.mCurPanel = content->getComponent<engine::Panel>();
    }
    // The order matters. SetOpenPoint collects the candidates, OpenID turns them into states, and
    // ChkBackPointState closes what lies behind a closed point. SetPoint then copies the states
    // into the point list, and SetPointState paints from that copy, so a state changed after
    // SetPoint would not show.
    SetOpenPoint();
    OpenID();
    ChkBackPointState();
    SetPoint();
    SetPointState();
    SetHint();
    SetStoryHint();
    SetFrontierHint();
    AskServer();
}

// Collects the points whose condition is met but which are not stored as open yet. A point whose
// condition is known and not met is set to 0 in the working state. A parameter below 1 or another
// kind of condition leaves the point as SetMap copied it.
void UI_Map_M::SetOpenPoint() {
    mPoints.mOpenPoint.clear();
    for (const auto& [id, p] : mPoints.mMapData) {
        if (UI_Map_M_Points_cpp::StoredState(id) == 1) continue;
        const std::int32_t par = p.PointCond.CondPar;
        switch (p.PointCond.PointCond) {
            case 2:
                if (par < 1) break;
                // For condition 2 the parameter may be a stage or another point. The stage table
                // is asked first, so a number found there is taken as a stage.
                if (GData::mStageDic.contains(par)) {
                    if (GFunction::ChkStageAllClear(par))
                        mPoints.mOpenPoint.push_back(id);
                    else
                        mPoints.mPointState[id] = 0;
                } else if (par <= 0xFFFF && UI_Map_M_Points_cpp::StoredState(static_cast<std::uint16_t>(par)) != 0) {
                    mPoints.mOpenPoint.push_back(id);
                } else {
                    mPoints.mPointState[id] = 0;
                }
                break;
            case 3:
                // A number that is not a story stage decides nothing: the point is neither
                // collected nor closed.
                if (par < 1 || !GFunction::ChkStoryStage(par)) break;
                if (GFunction::ChkStoryStageIsClear(par))
                    mPoints.mOpenPoint.push_back(id);
                else
                    mPoints.mPointState[id] = 0;
                break;
            default: break;
        }
    }
}

// Gives the collected points their new state by id range. Ids from 10001 up become 2, ready to be
// opened, unless they already count as open; they wait for the player to walk there. Ids from 1001
// to 10000 open at once when their condition holds, and only these are also stored.
void UI_Map_M::OpenID() {
    for (const auto& [id, p] : mPoints.mMapData) {
        for (const std::int32_t open : mPoints.mOpenPoint) {
            if (open != id) continue;
            if (id >= 10001) {
                mPoints.mPointState[id] = IsPointOpen(id, 0) ? 1 : 2;
            } else if (id >= 1001 && IsPointOpen(p.PointCond.CondPar, p.PointCond.PointCond)) {
                mPoints.mPointState[id] = 1;
                GData::ReNewMapStat(id, 1);
            }
        }
    }
}

// What pointID means depends on the caller: a story stage if pCond is 3, otherwise a stage if the
// stage table knows the number, otherwise a point.
bool UI_Map_M::IsPointOpen(std::int32_t pointID, std::int32_t pCond) const {
    if (pCond == 3) return GFunction::ChkStoryStageIsClear(pointID);
    if (GData::mStageDic.contains(pointID)) return GFunction::ChkStageAllClear(pointID);
    // Without this check the cast would wrap: 66567 would be looked up as point 1031.
    if (pointID < 0 || pointID > 0xFFFF) return false;
    return UI_Map_M_Points_cpp::StoredState(static_cast<std::uint16_t>(pointID)) == 1;
}

// A point cannot stay open or ready while the point before it is closed. Only the working state
// changes, so the stored state comes back into play on the next SetMap. A BackPointId below 1001
// means there is no point before it, and one without a state has no effect.
void UI_Map_M::ChkBackPointState() {
    for (const auto& [id, p] : mPoints.mMapData) {
        if (GFunction::GetMapID(id) != mCurMapId || p.BackPointId < 1001) continue;
        const auto back = mPoints.mPointState.find(p.BackPointId);
        if (back != mPoints.mPointState.end() && back->second == 0) mPoints.mPointState[id] = 0;
    }
}

// Rebuilds both lists from the layout's objects. Entry i of mPointPosList is the unscaled place of
// entry i of mMapPointList. SetMapSize and the walks rely on that pairing, so the two must be
// filled together. Pointers and indexes taken from the old list are invalid afterwards.
void UI_Map_M::SetPoint() {
    mPoints.mMapPointList.clear();
    mPoints.mPointPosList.clear();
    engine::SceneObject* parent = mPoints.mMapPointParent.get();
    if (!parent) return;
    // These three lookups use find because operator[] would add an entry for each object whose
    // name is no point of the map.
    const auto stateOf = [this](std::uint16_t id) -> std::uint16_t {
        const auto it = mPoints.mPointState.find(id);
        return it == mPoints.mPointState.end() ? 0 : it->second;
    };
    const auto requireOf = [this](std::uint16_t id) -> std::int32_t {
        const auto it = mPoints.mGetOpenRequireId.find(id);
        return it == mPoints.mGetOpenRequireId.end() ? 0 : it->second;
    };
    const auto backOf = [this](std::uint16_t id) -> std::uint16_t {
        const auto it = mPoints.mMapData.find(id);
        return it == mPoints.mMapData.end() ? 0 : it->second.BackPointId;
    };
    for (engine::SceneObject* child : parent->children()) {
        const std::string& name = child->name();
        const auto cut = name.find('_');
        if (cut == std::string::npos) continue;
        const std::string prefix = name.substr(0, cut);
        TMapPoint point;
        point.MapId = mCurMapId;
        point.PointObject = child;
        // An unusable name gives id 0. The object still gets an entry, and unless the tables list
        // a point 0 it is closed and has no event.
        point.PointId = PointIdFromName(mCurMapId, name);
        point.PointS = child->getComponent<engine::Sprite>();
        point.PointState = stateOf(point.PointId);
        point.OpenRequireId = requireOf(point.PointId);
        point.BackPointId = backOf(point.PointId);
        const engine::Vec3 local = child->transform().localPosition();
        if (prefix == "C") {
            for (engine::SceneObject* part : child->children()) {
                if (part->name() == "word") {
                    point.PointNameL = FindUnder<engine::Label>(part, "Label");
                    point.PointNameS = part->getComponent<engine::Sprite>();
                    engine::BoxCollider* box = part->getComponent<engine::BoxCollider>();
                    // The parts are added only while the box is missing, so a redraw of the same
                    // layout does not stack a second drag or scale component on the plate.
                    if (!box) {
                        box = part->addComponent<engine::BoxCollider>();
                        part->addComponent<engine::DragScrollView>()->scrollView = mView.mSrcollView.get();
                        engine::ButtonScale* scale = part->addComponent<engine::ButtonScale>();
                        // The scale acts on the whole city, not on the plate alone: pressing the
                        // name shrinks the city to 0.95.
                        scale->target = &child->transform();
                        scale->duration = 0.2f;
                        scale->hover = {1.0f, 1.0f, 1.0f};
                        scale->pressed = {0.95f, 0.95f, 0.95f};
                    }
                    point.pNameCollider = box;
                } else if (ChkCityBgName(part->name())) {
                    point.PointBgS = part->getComponent<engine::Sprite>();
                    // Keeps the letters after the underscore, "M" for "C_M". The name check above
                    // guarantees that the underscore is there.
                    point.PointSize = part->name().substr(part->name().find('_') + 1);
                }
            }
            const float half = point.PointS ? static_cast<float>(point.PointS->height()) * 0.5f : 0.0f;
            // The walker stands at the city's lower edge, half the sprite's height below its
            // position. A city at y 50 with a sprite 120 high gets -10. Without a sprite the
            // position itself is used.
            point.PivotPos = {local.x, local.y - half};
            point.pType = EPointType::CityPoint;
            point.pEvent = EPointEvent::ExploreList;
            if (engine::Label* label = point.PointNameL.get()) {
                // The text has to be set before it is measured. The plate then becomes 80 wider
                // than the printed text, 220 for a text of 140, and the touch box takes the
                // plate's size.
                label->setText(GFunction::GetCityNameStr(point.PointId));
                if (engine::Sprite* plate = point.PointNameS.get()) {
                    plate->setWidth(static_cast<int>(label->printedSize().x + 80.0f));
                    if (engine::BoxCollider* box = point.pNameCollider.get())
                        box->size = {static_cast<float>(plate->width()), static_cast<float>(plate->height()), 0.0f};
                }
            }
        } else {
            if (engine::BoxCollider* box = child->getComponent<engine::BoxCollider>())
                box->size = {100.0f, 100.0f, 0.0f};
            point.pType = EPointType::RoadPoint;
            const auto rec = mPoints.mMapData.find(point.PointId);
            // A point missing from the map's table gets the event Non, because there is no
            // eventType to cast.
            point.pEvent =
                rec == mPoints.mMapData.end() ? EPointEvent::Non : static_cast<EPointEvent>(rec->second.eventType);
            point.PivotPos = {local.x, local.y};
        }
        // The unscaled place is saved before the zoom is applied below. At zoom 0.7 a place of
        // (200, -40) is kept as it is here, while PivotPos becomes (140, -28). Later zooms start
        // from the saved value, so rounding does not pile up.
        mPoints.mPointPosList.push_back(point.PivotPos);
        point.PivotPos = {point.PivotPos.x * mView.mUpdateScale, point.PivotPos.y * mView.mUpdateScale};
        engine::Ref<UI_Map_M> self(this);
        const auto onDrag = [self](engine::SceneObject*, engine::Vec2) {
            if (UI_Map_M* s = self.get()) s->OnDragUpdateStoryPos();
        };
        // Both the name plate and the city object answer taps and drags. OnClick_MapBoxTouch leads
        // a tap on the plate back to the city.
        for (engine::SceneObject* target : {point.PointNameS ? &point.PointNameS->object() : nullptr, child}) {
            if (!target) continue;
            // Set, not added: every redraw of the map binds its points again, as the click beside it is.
            engine::EventListener::get(*target).onDrag = onDrag;
            BindClick(target, &UI_Map_M::OnClick_MapBoxTouch);
        }
        mPoints.mMapPointList.push_back(std::move(point));
    }
    mPoints.mMapRoadList.clear();
    if (engine::SceneObject* roads = mPoints.mMapRoadParent.get()) {
        for (engine::SceneObject* child : roads->children()) {
            const std::string& name = child->name();
            const auto cut = name.find('_');
            // A road's name carries the full point id, with no map number added: "R_10301" belongs
            // to point 10301. Names without a number, or with one over 16 bits, are skipped, and
            // of two roads with the same id the later one stays.
            if (cut == std::string::npos) continue;
            unsigned id = 0;
            const char* first = name.data() + cut + 1;
            const char* last = name.data() + name.size();
            const auto [end, ec] = std::from_chars(first, last, id);
            if (ec != std::errc() || id > 0xFFFF) continue;
            mPoints.mMapRoadList.insert_or_assign(static_cast<std::uint16_t>(id),
                                                  engine::Ref<engine::Sprite>(child->getComponent<engine::Sprite>()));
        }
    }
}

// Paints from the PointState copied by SetPoint, without looking at the state maps again.
void UI_Map_M::SetPointState() {
    for (TMapPoint& point : mPoints.mMapPointList) {
        const std::uint16_t s = point.PointState;
        // The road to a ready point is drawn as an open one: state 2 gives "M01_Road_1", while the
        // point itself gets "M01_Point_2". A road entry may hold no sprite, hence the check.
        for (auto& [id, road] : mPoints.mMapRoadList)
            if (id == point.PointId && road) road->setSpriteName("M01_Road_" + std::to_string(s == 2 ? 1 : s));
        if (point.pType == EPointType::RoadPoint) {
            if (point.PointS) point.PointS->setSpriteName("M01_Point_" + std::to_string(s));
            continue;
        }
        // "M0" + map: map 10 gives "M010_…", the name the pictures of the later maps carry.
        if (point.PointBgS)
            point.PointBgS->setSpriteName("M0" + std::to_string(point.MapId) + "_BG01_" + std::to_string(s));
        // A city has only two looks for tint and label, so any state other than 0 counts as open
        // here.
        const bool open = s != 0;
        const engine::Color tint = open ? UI_Map_M_Points_cpp::OPEN_COLOR : UI_Map_M_Points_cpp::CLOSE_COLOR;
        if (point.PointS) point.PointS->setColor(tint);
        if (point.PointNameS) point.PointNameS->setColor(tint);
        if (point.PointNameL)
            point.PointNameL->setAlpha(open ? UI_Map_M_Points_cpp::OPEN_ALPHA : UI_Map_M_Points_cpp::CLOSE_ALPHA);
    }
}

// Returns the place at the current zoom, ready to use as a local position. An id that is not on
// the map gives (0, 0).
engine::Vec2 UI_Map_M::GetBackPointPos(std::uint16_t aId) const {
    engine::Vec2 pos{0.0f, 0.0f};
    for (const TMapPoint& p : mPoints.mMapPointList)
        if (p.PointId == aId) pos = p.PivotPos;
    return pos;
}

// True means that the stage can be played and still has something to clear. A stage already
// cleared completely gives false, just like a locked one.
bool UI_Map_M::ChkStageState(std::int32_t stageId) {
    const TStageData& stage = GFunction::GetStageData(stageId);
    // A kind the table does not list counts as skipped: only kind 1 is played from a city.
    if (stage.stageKind >= UI_Map_M_Points_cpp::mSkipStageKind.size() ||
        UI_Map_M_Points_cpp::mSkipStageKind[stage.stageKind] == 1)
        return false;
    if (GFunction::ChkStageAllClear(stageId)) return false;
    const auto& conds = stage.openCondAy;
    if (conds.empty()) return true;
    // A single condition of an unknown kind locks the stage. In the list of several below, unknown
    // kinds are passed over, and only kinds 1 and 2 can lock it.
    if (conds.size() == 1) {
        switch (conds[0].openCond) {
            case 0: return true;
            case 1: return ChkStageCond(stageId);
            case 2: return ChkhasChar(stageId);
            default: return false;
        }
    }
    // All entries must hold, but the two helpers search the entire stage: each passes as soon as
    // one id in any entry of its kind matches.
    for (const TStageCondData& c : conds) {
        if (c.openCond == 1 && !ChkStageCond(stageId)) return false;
        if (c.openCond == 2 && !ChkhasChar(stageId)) return false;
    }
    return true;
}

// One cleared stage out of all those listed under condition 1 is enough. Ids of 0 or less are
// passed over, and a stage missing from the table counts as locked.
bool UI_Map_M::ChkStageCond(std::int32_t stageId) {
    const auto it = GData::mStageDic.find(stageId);
    if (it == GData::mStageDic.end()) return false;
    for (const TStageCondData& c : it->second.openCondAy) {
        if (c.openCond != 1) continue;
        for (const std::int32_t id : c.openPraAy)
            if (id > 0 && GFunction::ChkStageAllClear(id)) return true;
    }
    return false;
}

// One match is enough here too. Only ids from 1001 to 65535 are asked about, which also keeps the
// 16-bit cast from changing the number.
bool UI_Map_M::ChkhasChar(std::int32_t stageId) {
    const auto it = GData::mStageDic.find(stageId);
    if (it == GData::mStageDic.end()) return false;
    for (const TStageCondData& c : it->second.openCondAy) {
        if (c.openCond != 2) continue;
        for (const std::int32_t id : c.openPraAy)
            if (id > 1000 && id <= 0xFFFF &&
                GFunction::IsCollectStageUnlocked(static_cast<std::uint16_t>(id), static_cast<std::uint32_t>(stageId)))
                return true;
    }
    return false;
}
