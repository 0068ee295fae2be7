#pragma once

#include "app/FrameTask.h"
#include "data/TSkill.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "stage/Com_StageEvtComp.h"
#include "stage/MapPathSearch.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class ModelAnimController;
namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// A figure on the adventure board: the player's character or an NPC. It finds the cells it can reach and the path
// to a cell, and walks, turns, fades and dies. Cells are searched by integer index; "x_y" keys appear only in the
// paths and results that callers read.
class Com_StageEvtChar : public Com_StageEvtComp {
public:
    using CallBack = std::function<void()>;
    using Path = std::vector<std::u16string>;

    static constexpr float kWalkLegSecs = 0.5f;
    static constexpr float kEntryLegSecs = 0.7f;
    static constexpr float kFadeSecs = 0.8f;
    static constexpr std::int32_t kWalkSound = 6;

    // A map NPC of the step's components.
    FrameTask Init(std::int32_t cmpID, TStageEvtComp cmpData, engine::Transform* parentTrans);
    // The player, on the start cell.
    FrameTask Init(std::int32_t posX, std::int32_t posY, std::uint8_t dirKind, engine::Transform* parentTrans);
    // A monster of a server block event.
    FrameTask Init(std::int32_t cmpID, std::int32_t posX, std::int32_t posY, TClientBlockEvt blkEvt,
                   engine::Transform* parentTrans);
    // A model that does not load leaves the figure without one.
    FrameTask LoadModel(std::int32_t charID, std::int32_t wpID, engine::Transform* parentTrans);
    void UnloadAndDestroy();

    void SetPos(std::int32_t posX, std::int32_t posY, std::uint8_t dirKind);
    void WalkTo(std::int32_t posX, std::int32_t posY, CallBack callBack);
    void WalkTo(std::int32_t fromX, std::int32_t fromY, std::int32_t toX, std::int32_t toY, CallBack callBack);
    void OnWalkEnd(const engine::Vec3& endPos);
    void SetTargetPos(std::int32_t posX, std::int32_t posY) { mTargetPos.SetPos(posX, posY); }
    void SetTransmissionPos(std::int32_t posX, std::int32_t posY) { mTransmissionPos.SetPos(posX, posY); }
    void SetLastPos(std::int32_t posX, std::int32_t posY) { mLastPos.SetPos(posX, posY); }
    void GoLastPos();
    void GoTransmissionPos();
    void DirTo(std::int32_t posX);
    std::uint8_t DirKind() const;

    // The range search from a cell (aRange 0: the move range).
    // With goal cells the search ends once it has reached them all (see MapPathSearch::Run).
    void AviableRangeFind(std::int32_t sPosX, std::int32_t sPosY, std::int32_t aRange, bool includeDis, bool allPass,
                          std::span<const std::int32_t> goals = {});
    // Whether the range search admits a cell for this figure.
    bool ChkPathRange(std::int32_t posX, std::int32_t posY, bool allPass) const;
    void ClearLastPathRange() { mSearch.Clear(); }
    // The range search from the current cell; the reached cells' keys, in the order they were reached.
    std::vector<std::u16string> GetPathRange(std::int32_t aRange, bool allPass);
    bool IsInPathRange(std::int32_t posX, std::int32_t posY) const { return mSearch.Find(posX, posY) != nullptr; }
    // The last search as its observable form: each reached cell's key and its parent's key (with the distance
    // when the search kept distances).
    std::vector<std::pair<std::u16string, std::u16string>> SearchListDic() const;
    const MapPathSearch& Search() const { return mSearch; }

    Path GetPath(std::int32_t tarPosX, std::int32_t tarPosY, std::int32_t tarLen) const;
    Path GetDashPath(std::int32_t tarPosX, std::int32_t tarPosY, std::int32_t tarLen, bool isRealWalk) const;
    Path ChkDashPath(Path pathStr) const;
    std::vector<engine::Vec3> GetWalkPath(std::int32_t tarPosX, std::int32_t tarPosY) const;
    Path FindAutoMovePath(std::int32_t tarPosX, std::int32_t tarPosY, std::int32_t mapRange);
    std::u16string FindRandomTransPos(std::int32_t minRange, std::int32_t maxRange) {
        return GetRndTransPos(minRange, maxRange);
    }
    std::u16string GetRndTransPos(std::int32_t minRange, std::int32_t maxRange);
    void GetLastPos(std::int32_t tarPosX, std::int32_t tarPosY, std::int32_t& posX, std::int32_t& posY) const;
    std::int32_t GetWalkLength() const { return mMoveRange + mBonusMoveRange; }
    bool IsSamePos(std::int32_t posX, std::int32_t posY) const { return mNowPos.pX == posX && mNowPos.pY == posY; }

    void SetIdleAni(ESkillAnimation ani) { mNowIdleAni = ani; }
    void PlayIdleAni();
    void SetDepth(std::int32_t offSet);
    std::int32_t GetDepth() const;
    void PlayWalkSound(bool isPause);

    void FadeVisible(bool isVisible, TweenCallBack callBack) override;
    bool Visible() const override { return mVisible; }
    void Visible(bool isVisible) override;
    void Dead();
    bool IsOnMove() const;
    bool IsMoved() const { return mIsMoved; }
    void IsMoved(bool moved) { mIsMoved = moved; }
    const TPoint& TargetPos() const { return mTargetPos; }
    const TPoint& LastNowPos() const { return mLastNowPos; }
    const TPoint& LastPosCell() const { return mLastPos; }
    const TPoint& TransmissionPos() const { return mTransmissionPos; }
    std::int32_t BonusMoveRange() const { return mBonusMoveRange; }
    void BonusMoveRange(std::int32_t range) { mBonusMoveRange = range; }
    bool CanPassObs() const { return mNpcType != EStageNpcType::Normal; }
    EStageNpcType NpcType() const { return mNpcType; }
    std::uint8_t CharType() const { return mCharType; }
    ModelAnimController* CharCtrl() const;
    engine::SceneObject* GObj() const { return mGobj.get(); }
    void Clear() override;
    void Update();

    // For a figure set up without its Init: movement, range, kind and cell.
    void SetMoveData(EStageNpcType type, std::int32_t range, std::uint8_t charType) {
        mNpcType = type;
        mMoveRange = range;
        mCharType = charType;
    }
    void SetNowPos(std::int32_t posX, std::int32_t posY) { mNowPos.SetPos(posX, posY); }
    // A model built elsewhere (a saved board's rebuild) becomes this figure's.
    void AttachModel(ModelAnimController* ctrl);

    inline static bool mIsNeedResort = true;

private:
    // The cells of the result from the first step to the target, by index, cut to n steps.
    void PathCells(std::int32_t tarPosX, std::int32_t tarPosY, std::int32_t n, std::vector<std::int32_t>& out) const;
    std::u16string KeyOf(std::int32_t cell) const;
    void SetModelAlpha(float alpha);

    engine::Ref<engine::SceneObject> mGobj;
    TPoint mLastPos;
    TPoint mLastNowPos;
    TPoint mTargetPos;
    TPoint mTransmissionPos;
    CallBack mWalkEndCallBack;
    std::uint8_t mCharType = 0;
    bool mIsMoved = false;
    ESkillAnimation mNowIdleAni = ESkillAnimation::Idle;
    std::int32_t mBonusMoveRange = 0;
    std::int32_t mMoveRange = 1;
    EStageNpcType mNpcType = EStageNpcType::Normal;
    bool mSearchHasDis = false;
    MapPathSearch mSearch;
    // GetPath's cells, kept for the next path.
    mutable std::vector<std::int32_t> mPathCells;
    engine::Ref<ModelAnimController> mCharCtrl;
};
