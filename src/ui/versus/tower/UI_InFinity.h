#pragma once

#include "app/FrameTask.h"
#include "data/TTowerReplies.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/Forward.h"
#include "ui/kit/UISingleton.h"
#include "ui/versus/tower/TowerRingPanel.h"

#include <array>
#include <cstdint>

// The infinity tower: the ground row and every floor of the event in a list drawn through a ring of nine rows,
// each floor with its title, action point cost, reward, up to five friends who reached it, a reached mark and a
// lock mask. The friends' floors are asked at most once a minute of game clock; a floor up to one above the
// highest reached is entered through the team set-up, a new one for its action points.
class UI_InFinity : public UISingleton<UI_InFinity> {
    ENGINE_COMPONENT(UI_InFinity, engine::Component)

public:
    static constexpr double ASK_SVR_TIMESEC = 60.0;
    static constexpr int OBJ_COUNT = 9;
    static constexpr int FD_MAX = 5;
    static constexpr const char* FIRST_FLOOR_PIC = "mm01";
    static constexpr std::array<const char*, 10> FLOOR_PICAY = {"mm02", "mm03", "mm04", "mm02", "mm04",
                                                                "mm03", "mm04", "mm03", "mm02", "mm04"};
    static constexpr std::uint16_t kHelpGroup = 17;
    static constexpr std::uint16_t kHelpTitle = 1701;
    static constexpr std::int32_t kTutorial = 216;

    struct FriendObj {
        engine::Ref<engine::SceneObject> gObj;
        std::uint32_t friendId = 0;
    };
    struct ListObj {
        engine::Ref<engine::SceneObject> gObj;
        engine::Ref<engine::Label> lblTitle;
        engine::Ref<engine::Label> lblApCost;
        engine::Ref<engine::SceneObject> rewardObj;
        std::array<FriendObj, FD_MAX> friendObjAy;
        engine::Ref<engine::SceneObject> imgGetObj;
        engine::Ref<engine::Sprite> imgBak;
        engine::Ref<engine::SceneObject> titleBakObj;
        engine::Ref<engine::SceneObject> imgMaskObj;
        std::int32_t dataIdx = -1;
    };

    // The mode menu's and the other entries: asks for the friends' floors, or opens the page from what is held.
    void OpenUI();
    // The frame task that enters the floor once the action points have settled: closes the page frame, drops the
    // last page of the stack and loads the battle.
    static FrameTask WaitAPAndEnterFloor();
    // The friends' floors into GData::mFriendFloorDataDic (player id 0 dropped, names into the name cache); then
    // the page INFINITY opens.
    void ReceiveFriendFloor(const std::vector<TInFinityFriendFloor>& rows);
    // Floor n may be entered (needAp: what it costs); too few action points open the refill dialog.
    static bool ChkEnterFloor(std::int32_t n, std::int32_t& needAp);
    static void ResetStatics() { mLastOpenTime = 0; }

    void BtnFloorClick(engine::SceneObject* obj);
    void BtnFriendClick(engine::SceneObject* obj);
    void BtnRankClick(engine::SceneObject* = nullptr);
    void BtnHelpClick(engine::SceneObject* = nullptr);
    // The layout's team button: the refuge team's set-up, from a clean saved state.
    void BtnTeamSettingClick(engine::SceneObject* = nullptr);

    void ResetObjList();
    void SetData(int objIdx, int dataIdx);

    // For tests.
    const std::array<ListObj, OBJ_COUNT>& Rows() const { return mObjListAy; }
    int DataCount() const { return mRing.dataCount; }
    engine::Panel* ListPanel() const;
    float ScrollValue() const;

    // Game-clock second of the last friends' floors reply; 0 = none yet.
    inline static std::uint32_t mLastOpenTime = 0;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    static void OpenPage();

    std::array<ListObj, OBJ_COUNT> mObjListAy;
    TowerRingPanel<OBJ_COUNT> mRing;
    engine::Ref<engine::ScrollBar> mScroll;
    engine::Color cClrAP0{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color cClrAP1{1.0f, 1.0f, 1.0f, 1.0f};
};
