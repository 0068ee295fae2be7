#pragma once

#include "app/FrameTask.h"
#include "data/TMapData.h"
#include "data/TStageData.h"
#include "data/TStageMap.h"
#include "engine/core/Containers.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "rules/AdvBoardState.h"
#include "stage/Com_StageEvtChar.h"
#include "stage/Com_StageEvtComp.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PacketData;
class Com_StageMap;
struct TStageAdvSave;
class SoundBox;

// ---- the event engine's kinds (values are stored in step lists and data) ----
enum class EProcType : std::int32_t {
    None = 0,
    BackMMap = 1,
    Avg = 2,
    Battle = 3,
    AfterBattle = 4,
    InitAdvMap = 5,
    StageClear = 6,
    BackAdvMap = 7,
    Chance = 8,
    PlayerWalkTo = 9,
    PlayMainEvtEff = 10,
    PlayNpcEvtEff = 11,
    PlayRewardBoxEff = 12,
    PlayChanceEvtEff = 13,
    NpcWalkTo = 14,
    NpcBreakObs = 15,
    MoveView = 16,
    Talk = 17,
    PlayerPK = 18,
    AfterPlayerPK = 19,
    SelChance = 20,
    ShowObs = 21,
    PlayerGoLastPos = 22,
    SetTrigInfo = 23,
    RemoveEvtComp = 24,
    ChkStageClear = 25,
};
enum class EStageBasicEvtType : std::uint8_t {
    Avg = 0,
    Battle = 1,
    AddCounterVal = 2,
    DelCounterVal = 3,
    StageFail = 4,
    StageSuccess = 5,
    GoPlayer = 6,
    GoComp = 7,
    DoAni = 8,
    EnableComp = 9,
    ShowComp = 10,
    GetCommItem = 11,
    GoBox = 12,
    NpcTakeBox = 13,
    DoTalk = 14,
    EnableState = 15,
    RndTalkA = 16,
    RndTalkB = 17,
};
enum class EStageEvtStateType : std::uint8_t {
    Normal = 0,
    ChkPraVal = 1,
    SeePlayer = 2,
    SeeComp = 3,
    SeeBox = 4,
    ChkBoxNum = 5
};
enum class ECounterChkType : std::int32_t {
    Equal = 0,
    NotEqual = 1,
    Less = 2,
    LessEqual = 3,
    Greater = 4,
    GreaterEqual = 5
};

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
    // The block events of a stage by "x_y", the first event of a cell kept.
    using TAdvEvtList = engine::OrderedMap<std::u16string, TClientBlockEvt>;
    // The stage's adventure event list, read whole from the read index of aMsg (Evt data:
    // GStageAdvMgr_EvtData.cpp); none, with a log line, when it is cut short. Reading changes no board.
    static std::optional<TAdvEvtList> ParseAdvEvtList(PacketData& aMsg);
    // A list read whole becomes the board's block events; with no board it is dropped with a log line.
    static void ReceiveAdvEvtList(TAdvEvtList list);
    // The server's answer to a map item's use.
    static void ReceiveUseItem(bool aRes);
    // Ends the stage as failed on the map.
    static void StageFail();
    inline static std::int32_t mAdvEvtListIndex = -1;
    inline static int mUseItemCount = 0;
    inline static bool mLastUseItem = false;
    inline static int mStageFailCount = 0;
    // The resources were refilled.
    inline static bool IsAddRes = false;

    // ---- what the stage manager calls (stage/GStageAdvMgr.cpp) ----
    // The board exists and holds a map.
    static bool HasAdvMap();
    // The map's step runner on the instance (nothing without one).
    static void DoProcEvt();
    static FrameTask LoadAdv(std::int32_t mapID, std::int32_t bgID, bool isPlayChapter);
    static void ShowMap(bool isShow, bool isBgm);
    static void StageClear();
    static void PlayBattleEff();
    static void ChkSendStageClear();
    // Food (0) and water (1); other kinds are logged and left alone.
    static void CheckedSetResNow(std::int32_t resKind, std::int32_t value);
    static void CheckedSetMoveCost(std::int32_t resKind, std::int32_t value);
    // The battle start's stage buffs: untargeted, then member-targeted, each with turns left and an effect below 1000.
    static void PushBuffMsg(PacketData& aMsg);
    // The stage clear's gathered items in three groups; each group's count is a byte, so a group is cut at 255.
    static void PushItemGotMsg(PacketData& aMsg);

    inline static std::array<std::int32_t, 2> mResNow{};
    inline static std::array<std::int32_t, 2> mMoveCost{};
    inline static std::vector<TStageBuff>& mBuffList = AdvBoardState::mBuffList;
    inline static std::vector<TStageBuff>& mDebuffList = AdvBoardState::mDebuffList;
    inline static std::vector<TStageGotReward>& mItemGotList = AdvBoardState::mItemGotList;

    // ---- the instance (stage/GStageAdvMgr_Board.cpp) ----
    inline static engine::Ref<GStageAdvMgr> mInst;
    inline static bool mQuickMode = false;
    inline static engine::Ref<SoundBox> mMoveSound;
    static GStageAdvMgr* Inst() { return mInst.get(); }
    // Sets the board's calls of app/StageCalls.h (its own file does it when the program starts); true.
    static bool StageCallsSet();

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
    // The visible NPCs' cells, marked once for the length of a figure's search so that its cell test does not scan
    // every NPC per visited cell. Nothing moves, shows or hides an NPC while a search runs, so the marks cannot go
    // stale; they are dropped when the outermost scope ends and the plain scan answers again.
    class NpcCellMarks {
    public:
        explicit NpcCellMarks(const GStageAdvMgr* mgr);
        ~NpcCellMarks();
        NpcCellMarks(const NpcCellMarks&) = delete;
        NpcCellMarks& operator=(const NpcCellMarks&) = delete;

    private:
        const GStageAdvMgr* mMgr;
    };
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

    // ==== the event engine, turns, NPCs, supplies, buffs and effect chains ====
    // A basic event's step in a list is 1000 plus its type.
    static constexpr std::int32_t kBasicProcShift = 1000;
    static constexpr std::int32_t kBoardEffMin = 1000;
    static constexpr std::uint16_t kEffFoodCost = 1001;
    static constexpr std::uint16_t kEffWaterCost = 1002;
    static constexpr std::uint16_t kEffPreview = 2002;
    static constexpr std::uint16_t kEffTeleport = 2003;
    static constexpr std::uint16_t kEffMoveRange = 2004;
    static constexpr std::uint16_t kEffPauseMove = 2005;
    static constexpr std::uint16_t kEffAddRes = 2006;

    // -- events (stage/GStageAdvMgr_Evt.cpp) --
    static void DoProc();
    void TrigEvt(std::int32_t posX, std::int32_t posY);
    void ChkTrigEvent(std::int32_t posX, std::int32_t posY);
    void ProcPlayerMove(std::int32_t posX, std::int32_t posY);
    bool TrigMainEvt(std::int32_t posX, std::int32_t posY);
    bool TrigNpcEvt(std::int32_t posX, std::int32_t posY);
    bool TrigCompEvt(std::int32_t posX, std::int32_t posY);
    void ProcMainEvt();
    void ProcTrigNpcEvt();
    void ProcTrigCompEvt(std::int32_t posX, std::int32_t posY);
    void ProcTrigRndEvt(const TClientBlockEvt& blkEvt, std::int32_t posX, std::int32_t posY);
    void ProcTrigState(Com_StageEvtComp& procComp);
    void ProcEvtState(Com_StageEvtComp& procComp);
    void ProcEvtIdx(Com_StageEvtComp& procComp, std::int32_t stateIdx);
    void PreProcBackAdv();
    void AddProc(std::int32_t procType, std::int32_t procPra1, std::int32_t procPra2);
    void AddProc(std::int32_t procType, std::int32_t procPra1, std::int32_t procPra2, const TCommItemData& itemData);
    void AddProc(std::int32_t procType, std::int32_t procPra1, std::int32_t procPra2, std::int32_t itemKind,
                 std::int32_t itemRarity, std::int32_t itemPra1, std::int32_t itemPra2);
    void ClearProcEvtList();
    // The runner itself: the step at mNowProcEvtIdx, or the end of the list.
    void RunProcEvt();
    void DoBattleLose();
    Com_StageEvtChar* ActNpc() const;

    // -- block events, gathered items, item use, clear and failure (stage/GStageAdvMgr_EvtData.cpp) --
    void AddGotItem(std::uint8_t posX, std::uint8_t posY, const TCommItemData& itemData, std::int32_t evtIdx,
                    std::int32_t selIdx, bool isAdd);
    void AddGotItemFromSel(const TEvtItemData& itemData, std::int32_t selIdx);
    void CheckedAddRes(std::int32_t resFood, std::int32_t resWater, bool isUpdate);
    static void SendUseItem(std::int32_t useIdx);
    void UseItem();
    void ProcSpecialEff(std::uint16_t effID, const std::vector<std::uint16_t>& effPraAy);
    void DoStageClear();
    void DoStageFail();
    // The clear's or failure's screen effect, which ends in StageExit.
    void PlayEndEff(std::int32_t effID);
    static void ReceiveBattle();
    // The list read from aMsg is committed only when it is whole; a cut list leaves the board as it was.
    bool ReadAdvEvtList(PacketData& aMsg);
    // The board's state made anew with the list's block events.
    void PutAdvEvtList(TAdvEvtList list);

    // -- turns (stage/GStageAdvMgr_Turn.cpp) --
    bool IsPlayerTurn() const { return mNowTurn == 0; }
    void StartPlayerTurn();
    void StartZombieTurn();
    void GlobalCompAction();
    void MoveViewToNextNpc();
    void SortEvtNpcList();
    EStageEvtKind GetNextMainEvtKind() const;
    float GetNexMainEvtTime() const;
    void ViewNextMainEvt();
    void OnViewNextMainEvtEnd();
    void NextMainEvtCallBack(float effTime);
    void ShowNextMainEvt();
    void BackToCharPos();

    // -- NPC turns, counters and the duel (stage/GStageAdvMgr_Npc.cpp) --
    void NextNpcAction();
    void ProcNpcTrigRnd();
    void ProcNpcTrigEvt();
    void ProcNpcAutoMove(const TPoint& tarPos, Com_StageEvtChar& actNpc);
    void PreProcWalk(bool isPlayNpcEff);
    bool ChkCounter(std::int32_t chkIdx, std::int32_t chkType, std::int32_t chkVal) const;
    void AddCounterVal(std::int32_t chkIdx, std::int32_t addVal);
    void DoPlayerPKAsk();
    void SurePlayerPK(const std::vector<std::int32_t>& praAy);
    void CancelPlayerPK(const std::vector<std::int32_t>& praAy);
    void PlayerPKResult(const std::vector<std::int32_t>& praAy);

    // -- supplies and buffs (stage/GStageAdvMgr_Res.cpp) --
    static void FullRes(std::int32_t resKind);
    static std::int32_t GetResNow(EResKind resKind);
    static std::int32_t GetResMax(EResKind resKind);
    static float GetResPercent(EResKind resKind);
    static std::u16string GetAddResMsgStr(EResKind resKind, std::int32_t addRes);
    static std::int32_t GetMoveCost(std::int32_t resKind);
    static std::int32_t GetBuffMoveCost(std::int32_t resKind);
    static void DelMoveCost();
    static void AddRes(std::int32_t resFood, std::int32_t resWater);
    static bool ChkRes(bool isShowMsg, std::int32_t resKind);
    static bool ChkResEnough(bool isShowMsg);
    static void BuyRes(const std::vector<std::int32_t>& praAy);
    static void ShowNoMoney(const std::vector<std::int32_t>& praAy);
    static void SetResNow(std::int32_t resKind, std::int32_t setVal) { CheckedSetResNow(resKind, setVal); }
    static void SetMoveCost(std::int32_t resKind, std::int32_t setVal) { CheckedSetMoveCost(resKind, setVal); }
    static void SetTeamSkillVal();
    static void SetCharSkillVal(std::uint16_t charID);
    void PlayAddresEff(std::int32_t addFood, std::int32_t addWater);
    void SetTempBuff(std::int32_t buffID, std::int32_t selIdx);
    void AddBuff(std::uint16_t buffID, bool isGood);
    std::int32_t ChkSameEffBuff(std::uint16_t buffID, bool isGood) const;
    bool ChkSameIDBuff(std::uint16_t buffID, bool isGood);
    void ChkAddBuffToDo();
    void RemoveBuff(std::int32_t buffIdx, bool isGood);
    std::uint16_t GetBuffIDByIdx(std::int32_t buffIdx, bool isGood) const;
    std::int32_t GetBuffNowTurnByIdx(std::int32_t buffIdx, bool isGood) const;
    void RefreshBuff();
    static void UpdateBuffTurn();
    static std::int32_t ChkHasEffBuff(std::uint16_t effID, std::uint16_t& praVal);
    static std::int32_t ChkHasEffDeBuff(std::uint16_t effID, std::uint16_t& praVal);
    static std::int32_t ChkBonusMoveRange();
    static std::int32_t ChkPauseMove();
    static bool ChkStopBuff(const TCommItemData& itemData);
    inline static TStageBuff mTempBuff;

    // -- effect chains (stage/GStageAdvMgr_Effect.cpp) --
    void PlayerWalkTo(std::int32_t posX, std::int32_t posY, CallBack callBack);
    void FlipBlock(std::int32_t posX, std::int32_t posY);
    void PlayerShowPathRange(bool isVisible);
    void PlayPlayerPauseMove(std::int32_t leftTurn);
    void PauseMoveEnd(std::int32_t leftTurn);
    void PlayerGoLastPos();
    void PlayerGoLastPosNext1();
    void PlayerGoLastPosNext2();
    void PlayerRndTransmission(std::int32_t minRange, std::int32_t maxRange);
    void PlayCharTransmission(std::int32_t aId, std::int32_t tX, std::int32_t tY);
    void PlayerTransHideEnd();
    void PlayerTransMoveViewEnd();
    void PreviewBlock(std::int32_t minRange, std::int32_t maxRange);
    void FadePreviewBoxes(float alpha);
    void PreviewEftEnd();
    void PreviewRwdBoxEnd();
    void PlayMainEvtEff1();
    void OnPlayMainEvt1EffEnd(float effTime);
    void PlayMainEvtEff2();
    void OnPlayMainEvt2EffEnd(float effTime);
    void PlayNpcEff(std::int32_t posX, std::int32_t posY);
    void OnPlayNpcEffEnd(float effTime);
    void PlayNpcCome();
    void OnNpcComeEnd();
    void PlayRewardBoxEff();
    void PlayRewardBoxEff(std::int32_t posX, std::int32_t posY);
    void OnPlayRewardBoxEnd(float effTime);
    void PlayBoxOpenSound();
    void PlayChanceEvtEff();
    void OnPlayChanceEvtEffEnd(float effTime);
    void PlayNpcBreakObs();
    void RemoveObs();
    void BreakObsEnd();
    void DoPlayBattleEff();
    void OnPlayBattleEffEnd(float effTime);
    void LoadBattle();
    void PlayAni(std::int32_t aID, ESkillAnimation aniType);
    void NpcTakeRewardBox(std::int32_t aID);
    // A figure walks to a cell and calls back once, also without a model or while it still moves.
    static void WalkFigure(Com_StageEvtChar& chr, std::int32_t posX, std::int32_t posY, CallBack callBack);
    // The runner after effTime seconds (fires next frame for a delay of 0 or less).
    void DoProcEvtAfter(float effTime);

    std::vector<std::u16string> mPreviewPath;

    // -- the board's save file and its rebuild (stage/GStageAdvMgr_Save.cpp) --
    // The board as "stagemap.sav" holds it for a save state of 3 to 5; in state 3 a move under way is rolled back.
    PacketData SaveStageAdvBody(std::uint8_t saveState) const;
    // Writes "stagemap.sav" (or the file named): the board while a map is loaded, else a lone 0.
    static void SaveStageAdvData(std::uint8_t saveState);
    static void SaveStageAdvData(std::uint8_t saveState, std::string_view fileName);
    static void SaveStageAdv(std::uint8_t saveState);
    // Reads "stagemap.sav" and starts the board's rebuild; false, with a log line naming the field, when the file
    // is not this player's and stage's or a value in it does not fit the step.
    static bool ReadStageAdvData();
    static bool ReadStageAdv();
    // The rebuild; a value that does not fit the loaded board ends the resume (ErrorBack).
    FrameTask LoadSaveAdv(std::shared_ptr<const TStageAdvSave> saved);

protected:
    void awake() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void OnMapActive();
    // The start of a board's load, fresh or from the save: the loading veil up, unused resources let go, the
    // explore screen loaded, shown updating and locked, the board's music on. Stepped in place by the loads.
    FrameTask OpenExploreBoard();
    std::int32_t CellIndex(std::int32_t posX, std::int32_t posY) const;
    // Per cell of the board: walked, a main event other than the start, and the component keyed there.
    std::vector<std::uint8_t> mWalkedGrid;
    std::vector<std::uint8_t> mMainEvtGrid;
    std::vector<Com_StageEvtComp*> mCompGrid;
    std::int32_t mGridWidth = 0;
    // Per cell: the generation of NpcCellMarks that found a visible NPC there; live while mNpcMarksOpen > 0.
    mutable std::vector<std::uint32_t> mNpcCellStamp;
    mutable std::uint32_t mNpcCellGen = 0;
    mutable std::int32_t mNpcMarksOpen = 0;
};

// Whatever includes the board links the file that sets its calls.
inline const bool kGStageAdvMgrStageCallsLinked = GStageAdvMgr::StageCallsSet();
