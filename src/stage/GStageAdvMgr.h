#pragma once

#include "app/FrameTask.h"
#include "data/TMapData.h"
#include "data/TStageData.h"
#include "data/TStageMap.h"
#include "engine/core/Containers.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "stage/Com_StageEvtChar.h"
#include "stage/Com_StageEvtComp.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PacketData;
class Com_StageMap;
class SoundBox;

// The adventure map manager: the one owner of a board's state while a step with a map is played. One instance,
// a component on the persistent "StageMap" object beside the board; the stage manager reaches it through the
// static calls below.
class GStageAdvMgr : public engine::Component {
    ENGINE_COMPONENT(GStageAdvMgr, engine::Component)

public:
    using CallBack = std::function<void()>;
    static constexpr const char16_t* GLOBAL_EVT_KEY = u"255_0";
    static constexpr float kMapTimeScale = 1.3f;

    // Loads "StageMap" once and makes the instance; a resource that does not load leaves no instance.
    static FrameTask Init();
    // Fills adventure resource resKind; the map keeps no resources yet.
    static void FullRes(int resKind) { engine::logf(engine::LogLevel::Info, "GStageAdvMgr", "FullRes {}", resKind); }
    // The stage's adventure event list starts at the read index of aMsg. The map reads it when it lands; until
    // then the manager notes where the list began.
    static void ReceiveAdvEvtList(PacketData& aMsg);
    // Uses the chosen map item when the server took it.
    static void ReceiveUseItem(bool aRes) {
        ++mUseItemCount;
        mLastUseItem = aRes;
    }
    // Ends the stage as failed on the map.
    static void StageFail() { ++mStageFailCount; }

    inline static std::int32_t mAdvEvtListIndex = -1;
    inline static int mUseItemCount = 0;
    inline static bool mLastUseItem = false;
    inline static int mStageFailCount = 0;
    // The resources were refilled.
    inline static bool IsAddRes = false;

    // ---- what the stage manager calls (stage/GStageAdvMgr.cpp) ----
    // The board exists and holds a map.
    static bool HasAdvMap();
    // The map's process events come with the event engine; until then the flow waits on the shown board.
    static void DoProcEvt() { engine::log(engine::LogLevel::Info, "GStageAdvMgr", "DoProcEvt"); }
    static FrameTask LoadAdv(std::int32_t mapID, std::int32_t bgID, bool isPlayChapter);
    static void ShowMap(bool isShow, bool isBgm);
    static void StageClear() { engine::log(engine::LogLevel::Info, "GStageAdvMgr", "StageClear"); }
    static void PlayBattleEff() { engine::log(engine::LogLevel::Info, "GStageAdvMgr", "PlayBattleEff"); }
    static void ChkSendStageClear() { engine::log(engine::LogLevel::Info, "GStageAdvMgr", "ChkSendStageClear"); }
    // Food (0) and water (1); other kinds are logged and left alone.
    static void CheckedSetResNow(std::int32_t resKind, std::int32_t value);
    static void CheckedSetMoveCost(std::int32_t resKind, std::int32_t value);
    // The battle start's stage buffs: untargeted, then member-targeted, each with turns left and an effect below 1000.
    static void PushBuffMsg(PacketData& aMsg);
    // The stage clear's gathered items in three groups; each group's count is a byte, so a group is cut at 255.
    static void PushItemGotMsg(PacketData& aMsg);

    inline static std::array<std::int32_t, 2> mResNow{};
    inline static std::array<std::int32_t, 2> mMoveCost{};
    inline static std::vector<TStageBuff> mBuffList;
    inline static std::vector<TStageBuff> mDebuffList;
    inline static std::vector<TStageGotReward> mItemGotList;

    // ---- the instance (stage/GStageAdvMgr_Board.cpp) ----
    inline static engine::Ref<GStageAdvMgr> mInst;
    inline static bool mQuickMode = false;
    inline static engine::Ref<SoundBox> mMoveSound;
    static GStageAdvMgr* Inst() { return mInst.get(); }

    FrameTask LoadEvtComp();
    void LoadAdvOpenMap();
    void LoadAdvEnd(float effTime);
    void StageExit(float effTime);
    void StartUnload();
    FrameTask UnLoadStageMap();
    void Clear();

    Com_StageEvtComp* GetCompByID(std::int32_t aID, bool chkGlobal) const;
    Com_StageEvtComp* GetCompByType(EStageEvtCmpType compType) const;
    Com_StageEvtComp* GetCompByPos(std::int32_t posX, std::int32_t posY) const;
    bool GetCompPosByID(std::int32_t aID, TPoint& resPos) const;
    void GetCompPosByType(EStageEvtCmpType compType, TPoint& resPos) const;
    std::int32_t GetCompNumByType(EStageEvtCmpType compType) const;
    void EnableCompByID(std::int32_t aID, bool isEnable);
    void EnableCompStateByID(std::int32_t aID, std::int32_t stateIdx, bool isEnable);
    void ShowCompByID(std::int32_t aID, bool isShow, CallBack callBack);
    TClientBlockEvt GetNowEvtCompBlockEvt() const;
    void RemoveNowEvtComp(std::int32_t posX, std::int32_t posY);
    bool IsNowEvtCompVisible() const;
    bool IsEvtCompVisible(std::int32_t posX, std::int32_t posY) const;

    bool ChkMapPos(std::int32_t posX, std::int32_t posY) const;
    bool ChkNpcCanWalk(std::int32_t posX, std::int32_t posY) const;
    bool ChkIsObs(std::int32_t posX, std::int32_t posY) const;
    bool ChkWalkedPos(std::int32_t posX, std::int32_t posY) const;
    void AddWalkedPos(std::int32_t posX, std::int32_t posY);
    engine::Vec3 GetLocalPosFromXY(std::int32_t posX, std::int32_t posY, std::int32_t xOffset,
                                   std::int32_t yOffset) const;
    std::int32_t MapWidthForSearch() const;
    std::int32_t MapHeightForSearch() const;
    void PlayAllCharIdle();
    void HideAllChar();
    // The next process event after delaySecs of game time (its flow comes with the event engine).
    void DelayDoProc(float delaySecs);
    void DelayDoProcEvt();
    // The delayed call's target.
    void NextProcEvt();

    // The board's cell grids follow the map; called once the board has built its cells.
    void ResetCellGrids();
    // Keys a component by its cell (a cell already keyed keeps its component) and returns whether it was added.
    bool AddEvtComp(std::unique_ptr<Com_StageEvtComp> comp);
    void AddEvtNpc(std::unique_ptr<Com_StageEvtChar> npc);

    Com_StageMap* mStageMap = nullptr;
    engine::OrderedMap<std::u16string, TPoint> mWalkedListDic;
    std::unique_ptr<Com_StageEvtChar> mPlayer;
    engine::OrderedMap<std::u16string, std::unique_ptr<Com_StageEvtComp>> mEvtCompDic;
    std::vector<std::unique_ptr<Com_StageEvtChar>> mEvtNpcList;
    engine::OrderedMap<std::u16string, TClientBlockEvt> mAdvBlockEvtDic;
    std::vector<TProcEvt> mProcEvtList;
    std::int32_t mNowProcEvtIdx = 0;
    EStageEvtCmpType mNowTrigType = EStageEvtCmpType::None;
    std::int32_t mNowMainEvtIdx = 0;
    std::int32_t mNowTurn = 0;
    std::int32_t mNowNpcIdx = 0;
    bool mNeedBackAdv = false;
    TPoint mNpcEffTargetPos;
    bool mPlayerTrigStop = false;
    std::int32_t mExploreBonus = 1;
    bool mIsNeedRefreshBuff = false;
    std::array<std::int32_t, 2> mOldResAy{};
    bool mIsFail = false;
    std::int32_t mUseItemID = 0;

protected:
    void awake() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void OnMapActive();
    std::int32_t CellIndex(std::int32_t posX, std::int32_t posY) const;
    // Per cell of the board: walked, a main event other than the start, and the component keyed there.
    std::vector<std::uint8_t> mWalkedGrid;
    std::vector<std::uint8_t> mMainEvtGrid;
    std::vector<Com_StageEvtComp*> mCompGrid;
    std::int32_t mGridWidth = 0;
};
