// The area map's taps, its locks and its conversation with the server: the walk request (7,5), the activity city
// (16,0), the stage bonus (2,36), and what each kind of walk reply does.

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "ui/explore/UI_ExploreList.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_Reward.h"
#include "ui/social/UI_FriendList.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <memory>

namespace UI_Map_M_Taps_cpp {

constexpr std::int32_t SE_OPEN_REWARD = 7;
constexpr std::int32_t SE_GET_REWARD = 8;

constexpr const char* kSender = "UI_Map_M";

// Without an audio system the sound is skipped, so the reply handling does not depend on it.
void PlaySound(std::int32_t id) {
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(id);
}

}  // namespace UI_Map_M_Taps_cpp

// Finds the tapped point and starts the walk its type and state allow. An open city leads to its
// stages, and a ready road point is walked to and then asked for at the server. Other combinations
// do nothing beyond holding the tap lock for half a second.
void UI_Map_M::OnClick_MapBoxTouch(engine::SceneObject* aPoint) {
    // While a server reply is pending the flag stays set, so a later tap can still bring the bar
    // back.
    if (mBattleReturnLock) {
        // The first tap after a battle only brings the bar back.
        if (GFunction::IsWaitServer()) return;
        mBattleReturnLock = false;
        if (!UI_MainBottom::ExistAndVisible()) UI_MainBottom::Inst()->openMainAtBattleReturn();
        return;
    }
    if (mLock || mView.mIsTouchMove) return;
    // Set before any of the checks below. WaitFastClickLock clears it half a second later, so the
    // early returns need not do so.
    mLock = true;
    FrameTaskManager::StartFrameTaskEx(WaitFastClickLock(), FrameTaskManager::FrameTaskResNotify(), this);
    engine::SceneObject* tapped = aPoint;
    // The name plate is a child called "word". The point list holds the city object, which is its
    // parent.
    if (tapped && tapped->name() == "word" && tapped->parent()) tapped = tapped->parent();
    const TMapPoint* point = nullptr;
    if (tapped)
        for (const TMapPoint& p : mPoints.mMapPointList)
            if (p.PointObject && p.PointObject->name() == tapped->name()) {
                point = &p;
                break;
            }
    // Stops the timer of an earlier tap. Left running, it would lift the screen lock of the new
    // walk before its own five seconds are over.
    if (mChkLock) {
        FrameTaskManager::StopCustomFrameTaskEx(mChkLock);
        mChkLock = nullptr;
    }
    if (GFunction::CheckBagIsFull(EBagType::None, nullptr, nullptr, 0, 1, true)) return;
    if (GData::mQEVSocket && GData::mQEVSocket->NowIsConnecting()) return;
    if (mWalker.mIsWalking || !point) return;
    const std::size_t idx = static_cast<std::size_t>(point - mPoints.mMapPointList.data());
    // CharacterMove1 finds its point by comparing positions exactly, so it must be given the
    // PivotPos from the list and not a recomputed one.
    if (point->pType == EPointType::CityPoint && point->PointState == 1) {
        mChkLock = FrameTaskManager::StartFrameTaskEx(WaitLock(), FrameTaskManager::FrameTaskResNotify(), this);
        CharacterMove1(mPoints.mMapPointList[idx].PivotPos);
        // The second tutorial step is tried only if the first one returns false.
        if (!UI_NoviceTeaching::CheckNovice(205, 506)) UI_NoviceTeaching::CheckNovice(220, 220006);
    } else if (point->pType == EPointType::RoadPoint && point->PointState == 2) {
        mChkLock = FrameTaskManager::StartFrameTaskEx(WaitLock(), FrameTaskManager::FrameTaskResNotify(), this);
        // The walk starts from the point before the tapped one, wherever the walker stood.
        // GetBackPointPos already includes the zoom.
        const engine::Vec2 from = GetBackPointPos(point->BackPointId);
        if (mWalker.mCharObj) mWalker.mCharObj->transform().setLocalPosition({from.x, from.y, 0.0f});
        CharacterMove1(mPoints.mMapPointList[idx].PivotPos);
    }
}

// A map whose layout has no points under the view must still give the bar back after a battle: the picture and
// the drag area answer the first tap as a point does, and nothing else.
void UI_Map_M::OnClick_MapBg(engine::SceneObject* obj) {
    if (mBattleReturnLock) OnClick_MapBoxTouch(obj);
}

// Locks the screen for at most five seconds, so that a missing reply cannot keep it locked. A
// reply that arrives earlier ends the wait through ReleaseScreenLock.
FrameTask UI_Map_M::WaitLock() {
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(true);
    co_yield engine::seconds(5.0f);
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
}

FrameTask UI_Map_M::WaitFastClickLock() {
    co_yield engine::seconds(0.5f);
    mLock = false;
}

// A stopped timer no longer reaches its own unlock, so the lock is lifted here as well. Calling
// this without a running timer is harmless.
void UI_Map_M::ReleaseScreenLock() {
    if (mChkLock) {
        FrameTaskManager::StopCustomFrameTaskEx(mChkLock);
        mChkLock = nullptr;
    }
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
}

// The city id has to be in the list before ShowExploreList runs. Opening the page also ends the
// state in which the first tap after a battle only restores the bar.
void UI_Map_M::OpenStageListPage(std::uint16_t cityId, const std::u16string& title) {
    engine::Ref<UI_Map_M> self(this);
    UI_MainBottom::Inst()->openLvBPage(
        EPage::CITY,
        [self, cityId] {
            if (UI_Map_M* s = self.get()) s->mBattleReturnLock = false;
            UI_ExploreList& list = *UI_ExploreList::Inst();
            list.mCityId = cityId;
            list.ShowExploreList();
        },
        [] { UI_ExploreList::CloseExploreList(); }, title, true, true);
}

// Opens the stage list already held if it still fits; otherwise asks the server for a new one. It
// fits if it is not empty, its first stage belongs to this city, none of its stages is fully
// cleared, and neither is mBeforeStageId. With stages 301 and 302 held, clearing 302 is enough to
// cause a new request.
void UI_Map_M::ChkStage(std::uint16_t cityId, bool isReconnect) {
    const std::vector<std::int32_t>& list = GData::mStageList;
    bool valid = !list.empty() && !GFunction::ChkStageAllClear(mBeforeStageId) &&
                 GFunction::GetCityIdForStageId(list.front()) == cityId;
    for (const std::int32_t stage : list)
        if (GFunction::ChkStageAllClear(stage)) valid = false;
    if (valid) {
        // No request goes out on this path, so no reply will release the lock the tap has set.
        if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
        if (UI_ExploreList::ExistAndVisible()) return;
        OpenStageListPage(cityId, GFunction::GetCityNameStr(cityId));
        return;
    }
    // Compares against the old list, so it has to run before a reply can replace that list.
    ChkResetListState(cityId);
    SendServer(cityId, 0, isReconnect);
}

// Drops the saved state of the stage list when the held list belongs to another city or when the
// last stage is fully cleared. Returning to the same unfinished city keeps it.
void UI_Map_M::ChkResetListState(std::uint16_t cityId) {
    const std::vector<std::int32_t>& list = GData::mStageList;
    if (!list.empty() && GFunction::GetCityIdForStageId(list.front()) != cityId) {
        UI_ExploreList::ResetListSaveState();
        return;
    }
    if (GFunction::GetStageData(mBeforeStageId).clearTimes != 0 && GFunction::ChkStageAllClear(mBeforeStageId))
        UI_ExploreList::ResetListSaveState();
}

void UI_Map_M::SendServer(std::uint16_t pointID, std::uint8_t isAuto, bool isReconnect) {
    // Maps count from 1 and the flags from 0: map 3 uses entry 2. Map 0 falls back to entry 0 so
    // that the subtraction cannot wrap.
    const std::size_t idx = mCurMapId >= 1 ? mCurMapId - 1u : 0u;
    // Remembered because RecieveActivity gets no point with its reply. As long as the map's flag
    // is not set, as with the request from AskServer, mNowPoint stays unchanged.
    if (idx < GData::mIsFirstSendServer.size() && GData::mIsFirstSendServer[idx]) mNowPoint = pointID;
    auto msg = std::make_shared<PacketData>();
    std::uint8_t main = 7, sub = 5;
    // The two requests have different bodies. An activity city sends its id as a 32-bit value, the
    // others send the isAuto byte first and then the 16-bit id. The order of the pushes matters.
    if (GFunction::ChkIsActCity(pointID)) {
        main = 16;
        sub = 0;
        msg->Push(static_cast<std::int32_t>(pointID));
    } else {
        msg->Push(isAuto);
        msg->Push(pointID);
    }
    GFunction::SendAndWait(msg, main, sub, isReconnect);
}

// Sends the automatic request for the map's first point, with isAuto 1, as long as the map's flag
// is not set. A map without points sends nothing.
void UI_Map_M::AskServer() {
    const std::size_t idx = mCurMapId >= 1 ? mCurMapId - 1u : 0u;
    if (idx < GData::mIsFirstSendServer.size() && GData::mIsFirstSendServer[idx]) return;
    const TMapData* map = CurMapData();
    if (!map || map->MapPoint.empty()) return;
    SendServer(map->MapPoint.front().PointId, 1, false);
}

void UI_Map_M::AskStageBouns() { GFunction::AskStageBouns(); }

void UI_Map_M::GetPoint(std::int32_t pointID) {
    // Only ids up to 9999 go on to ChkStage, which leaves out the road points from 10001 up. The
    // range check also makes the cast exact.
    if (pointID >= 0 && pointID <= 9999) ChkStage(static_cast<std::uint16_t>(pointID), true);
}

bool UI_Map_M::ChkBagIsFull() { return GFunction::CheckBagIsFull(EBagType::None, nullptr, nullptr, 0, 1, true); }

// A reply names a point of the map shown; one that names none (another map, an id of no point) changes nothing.
bool UI_Map_M::UsePoint(std::uint16_t pointID, const char* what, const TMapPoint*& out) const {
    // The pointer handed out points into mMapPointList and holds only until SetPoint rebuilds that
    // list.
    out = nullptr;
    for (const TMapPoint& p : mPoints.mMapPointList)
        if (p.PointId == pointID) out = &p;
    if (!out)
        engine::logf(engine::LogLevel::Warning, UI_Map_M_Taps_cpp::kSender, "{} names point {}, not on map {}", what,
                     pointID, mCurMapId);
    return out != nullptr;
}

void UI_Map_M::OpenForAnswers() { (void)Inst(); }

// Records the reply and lifts the screen lock before checking anything, so even a refused reply
// leaves the map usable. Kind 0 opens the point and walks on, 1 opens the stage list, 3 shows a
// reward before walking on, and 4 opens the choice of a partner.
void UI_Map_M::RecievePoint(std::int32_t kind, std::uint16_t pointID, std::uint16_t stageID) {
    mLastPointKind = static_cast<std::uint8_t>(kind);
    mLastPointId = pointID;
    mLastPointStage = stageID;
    ++mRecievePointCount;
    ReleaseScreenLock();
    const TMapPoint* point = nullptr;
    if (kind != 0 && kind != 1 && kind != 3 && kind != 4) {
        engine::logf(engine::LogLevel::Warning, UI_Map_M_Taps_cpp::kSender, "walk reply of kind {} for point {}", kind,
                     pointID);
        return;
    }
    if (!UsePoint(pointID, "walk reply", point)) return;
    // Copied because the reload below may replace the list that point refers to.
    const std::uint16_t id = point->PointId;
    switch (kind) {
        case 0:
            // Stored before the reload, since SetMap takes its states from the stored ones.
            GData::ReNewMapStat(id, 1);
            ReLoadMap(GFunction::GetMapID(id));
            AutoMove();
            return;
        case 1:
            // An empty stage list means there is nothing to play at this point, so it is simply
            // marked open. Otherwise the list page opens, unless it is already showing.
            if (GData::mStageList.empty()) {
                GData::ReNewMapStat(id, 1);
                ReLoadMap(GFunction::GetMapID(id));
            } else if (!UI_ExploreList::ExistAndVisible()) {
                const std::u16string title = point->PointNameL ? point->PointNameL->text() : u"";
                OpenStageListPage(id, title);
            }
            return;
        case 3: {
            GData::ReNewMapStat(id, 1);
            const TCommItemData reward = mGetReward;
            UI_Reward::SetReward1(reward.itemKind, reward.itemRarity, reward.itemPraAy[0], reward.itemPraAy[1]);
            ReLoadMap(GFunction::GetMapID(id));
            engine::Ref<UI_Map_M> self(this);
            // AutoMove waits for the reward's callback and takes away the mask set below. The
            // callback has to be in place before the reward is shown.
            UI_Reward::SetCallBack([self] {
                if (UI_Map_M* s = self.get()) s->AutoMove();
            });
            if (mMask) mMask->setActive(true);
            UI_Map_M_Taps_cpp::PlaySound(UI_Map_M_Taps_cpp::SE_OPEN_REWARD);
            UI_Map_M_Taps_cpp::PlaySound(UI_Map_M_Taps_cpp::SE_GET_REWARD);
            UI_Reward::Inst()->Show(true);
            return;
        }
        case 4: {
            std::u16string name;
            const auto text = GData::mStageNameDic.find(id);
            if (text != GData::mStageNameDic.end()) name = text->second.textStr.str();
            // For this kind only the part of the name before '@' is used: "Abc@1" becomes "Abc". A
            // name without '@' stays whole.
            if (GFunction::GetStageData(id).stageKind == 3) {
                const auto at = name.find(u'@');
                if (at != std::u16string::npos) name.resize(at);
            }
            UI_FriendList::SetStageData(stageID, std::move(name));
            UI_MainBottom::Inst()->openLvAPage(
                EPage::SET_PARTNER, [] { UI_FriendList::OpenPartnerList(); },
                [] { UI_FriendList::Inst()->CloseFriendList(); }, u"", true, 1, true, true);
            return;
        }
        default: return;
    }
}

// The reply carries no point, so the one remembered by SendServer is used. A value outside 16
// bits, a point not on this map or an empty stage list ends it after the screen lock is lifted.
void UI_Map_M::RecieveActivity() {
    ReleaseScreenLock();
    if (mNowPoint < 0 || mNowPoint > 0xFFFF) return;
    const TMapPoint* point = nullptr;
    if (!UsePoint(static_cast<std::uint16_t>(mNowPoint), "activity reply", point)) return;
    if (GData::mStageList.empty()) return;
    OpenStageListPage(point->PointId, point->PointNameL ? point->PointNameL->text() : u"");
}
