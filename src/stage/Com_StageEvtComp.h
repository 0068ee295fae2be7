#pragma once

#include "data/TMapData.h"
#include "data/TStageData.h"
#include "data/TStageMap.h"
#include "stage/StageMapTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// One event component of the adventure board: a step component, the global component with the stage counters, or
// a component made from a block event of the server. Figures derive from it.
class Com_StageEvtComp {
public:
    using TweenCallBack = std::function<void()>;

    Com_StageEvtComp() = default;
    virtual ~Com_StageEvtComp() = default;
    Com_StageEvtComp(const Com_StageEvtComp&) = delete;
    Com_StageEvtComp& operator=(const Com_StageEvtComp&) = delete;

    // A step component: blockFlag bit 0 visible, bit 1 enabled; the states are this component's own copies.
    void Init(std::int32_t cmpID, const TStageEvtComp& cmpData, const std::optional<BlockItem>& compImg);
    // A component of a server block event: invisible and enabled.
    void Init(std::int32_t cmpID, std::int32_t posX, std::int32_t posY, const TClientBlockEvt& blkEvt,
              const std::optional<BlockItem>& compImg);

    std::int32_t ID() const { return mID; }
    bool Enable() const { return mEnable; }
    void Enable(bool isEnable) { mEnable = isEnable; }
    virtual bool Visible() const { return mVisible; }
    virtual void Visible(bool isVisible);
    const TPoint& NowPos() const { return mNowPos; }
    std::vector<TStageEvtState>& StateAy() { return mStateAy; }
    TClientBlockEvt BlkEvt() const { return mBlkEvt; }
    EStageEvtCmpType CompType() const { return mCompType; }
    bool Actable() const { return mEnable && Visible(); }
    bool IsRndEvt() const { return mBlkEvt.evtType != 0; }
    const std::optional<BlockItem>& CompImg() const { return mCompImg; }
    std::vector<std::uint16_t>& CounterValAy() { return mCounterValAy; }

    // Fades the icon in or out over 0.5 s; when already so, the callback runs at once.
    virtual void FadeVisible(bool isVisible, TweenCallBack callBack);
    void FadeAlpha(float fadeTo, TweenCallBack callBack);
    // Normal hides the component; another kind shows that kind's icon.
    void SetImg(EStageEvtKind iconKind);
    virtual void Clear();

protected:
    std::int32_t mID = 0;
    bool mVisible = false;
    bool mEnable = false;
    TPoint mNowPos;
    std::vector<TStageEvtState> mStateAy;
    TClientBlockEvt mBlkEvt;
    std::optional<BlockItem> mCompImg;
    EStageEvtCmpType mCompType = EStageEvtCmpType::Block;
    std::vector<std::uint16_t> mCounterValAy;

private:
    void SetIcon(std::int32_t kind);
};
