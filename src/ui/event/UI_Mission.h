#pragma once

#include "app/FrameTask.h"
#include "data/TMission.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The mission list: the held missions of the four kinds on four tabs, finished ones first once a kind has any,
// each row with its progress, time left and first prize; a finished row is claimed by a tap, and every finished
// mission by the claim-all button, one claim after each reply. The lists are asked again at most every 10 seconds
// of game clock; in between the page opens from the held lists, which the progress and claim replies keep current.
class UI_Mission : public UISingleton<UI_Mission> {
    ENGINE_COMPONENT(UI_Mission, engine::Component)

public:
    static constexpr int PAGE_DAILY = 0;
    static constexpr int PAGE_WEEKLY = 1;
    static constexpr int PAGE_NORMAL = 2;
    static constexpr int PAGE_TIME = 3;
    static constexpr int PAGE_COUNT = 4;
    static constexpr const char* IMG_DAILY_STR = "UI_050";
    static constexpr const char* IMG_WEEKLY_STR = "UI_051";
    static constexpr const char* IMG_TIME_STR = "UI_052";
    static constexpr float UPDATE_TIME_SEC = 3.0f;
    static constexpr float CLICK_LOCK_TIME = 0.5f;
    static constexpr double ASK_WINDOW_SEC = 10.0;

    struct TTabItem {
        engine::Ref<engine::Sprite> imgTab;
        engine::Ref<engine::Label> lblTab;
        engine::Ref<engine::SceneObject> gObjNum;
        engine::Ref<engine::Label> lblNum;
    };
    struct TTempMission {
        std::uint8_t mKind = 0;
        std::uint8_t mIdx = 0;
        TMission missionRoleData;
    };
    class TMissionItem {
    public:
        engine::Ref<engine::SceneObject> itemObj;
        engine::Ref<engine::Sprite> imgKind;
        engine::Ref<engine::Label> lblTitle;
        engine::Ref<engine::Label> lblInfo;
        engine::Ref<engine::Label> lblNowVal;
        engine::Ref<engine::Label> lblTime;
        engine::Ref<engine::Label> lblDone;
        engine::Ref<engine::SceneObject> rewardObj;
        engine::Ref<engine::Sprite> mBg1;
        engine::Ref<engine::Sprite> mBg2;
        engine::Ref<engine::Button> mBtnItem;
        std::uint8_t missionKind = 0;
        std::uint8_t mIdx = 0;
        std::uint16_t mID = 0;
        double endTimeUNIX = 0;
    };

    // The bottom bar's quest button and the event entrance: shows the page at once within 10 seconds of game
    // clock of the last list request, else asks (6,4) for all four lists, whose reply opens it.
    static void OpenUI();
    // The page of the bottom bar's page stack.
    static void ShowUI();
    // Rebuilds the rows, the badges and the claim-all button from the held lists.
    void Refresh();

    // The mission kind of a tab: 3 daily, 4 weekly, 1 normal, 2 timed.
    static std::uint8_t KindOfPage(int page);
    // The rows of a tab's kind in display order: slot order, or finished first once the kind's done bit is set.
    static std::vector<TTempMission> MakeTempMissionList(std::uint8_t kind);
    // 0 when the mission's prizes fit the player's purses and bags; else the code of what overflows, its message
    // shown: 1 crystals, 2 coins, 3 an item, 4 characters, 5 weapons, 6 armour.
    static std::uint8_t ChkBagFull(std::uint16_t missionID);
    static bool ChkCanClearMission(const TMission& mission);
    static bool CheckCanAllClear(int& count);
    // Sends the claim (6,3) of the mission in the kind's slot when it can be claimed; whether it was sent.
    static bool ClearMisison(std::uint8_t kind, int slot);

    void TabClick(engine::SceneObject* obj);
    void BtnClearClick(engine::SceneObject* obj);
    void BtnAllGet(engine::SceneObject* = nullptr);
    void BtnHelpClick(engine::SceneObject* = nullptr);

    // For tests.
    int NowSelPage() const { return mNowSelPage; }
    const std::vector<TTempMission>& TempMissionList() const { return mTempMissionList; }
    const std::vector<TMissionItem>& MissionItemList() const { return mMissionItemList; }
    engine::SceneObject* AllGetButton() const { return mAllGetBtn.get(); }
    const std::array<TTabItem, PAGE_COUNT>& Tabs() const { return mTabAy; }

    // The game-clock second of the last list request; it outlives the screen.
    inline static std::uint32_t mAskMissionDataTime = 0;
    static void ResetStatics();

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    bool BindRow(engine::SceneObject* obj, int number, TMissionItem& item);
    TMissionItem* GetMissionItemObj(int i);
    void UpdateTab();
    void UpdateMissionList();
    void ShowItem(const TTempMission& entry, int i);
    // The done or open look of a row and whether its tap is taken.
    void ShowItemDone(TMissionItem& item, bool done) const;
    void UpdateTime();
    void UpdateMissionDoneNum();
    FrameTask SendAllCompleteMission(std::vector<std::uint8_t> kinds, std::vector<std::uint8_t> slots, int expected);

    std::array<TTabItem, PAGE_COUNT> mTabAy;
    std::vector<TTempMission> mTempMissionList;
    std::vector<TMissionItem> mMissionItemList;
    engine::Ref<engine::ScrollView> mScrollPanMission;
    engine::Ref<engine::SceneObject> mTransParent;
    engine::Ref<engine::Label> lblNomissionHint;
    engine::Ref<engine::SceneObject> mAllGetBtn;
    float cTopY = 0.0f;
    float cDisY = 0.0f;
    std::string cDoneBGStr, cUnDoneBGStr;
    engine::Color cDoneBGClr = engine::Color::white, cUnDoneBGClr = engine::Color::white;
    engine::Color cDoneTextClr = engine::Color::white, cUnDoneTextClr = engine::Color::white;
    engine::Color cDoneOutLineClr = engine::Color::white, cUnDoneOutLineClr = engine::Color::white;
    int mNowSelPage = 0;
    float mCountTime = 0.0f;
    float mBtnNextLockTick = 0.0f;
};
