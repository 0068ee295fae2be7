/*
 * Sets up one event component of the board from step data or from a server block event, then
 * shows, hides and fades its icon. Both Init overloads store the cell's images first, because
 * Visible and SetIcon act on them. A component without images keeps only its state, and its fades
 * finish at once.
 */
#include "stage/Com_StageEvtComp.h"

#include "engine/widgets/Sprite.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"

#include <string>

namespace Com_StageEvtComp_cpp {

constexpr float kFadeSecs = 0.5f;

std::string IconName(std::int32_t kind) {
    const std::u16string name = GFunction::GetEventIconName(kind);
    return std::string(name.begin(), name.end());
}

}  // namespace Com_StageEvtComp_cpp

void Com_StageEvtComp::Init(std::int32_t cmpID, const TStageEvtComp& cmpData, const std::optional<BlockItem>& compImg) {
    mID = cmpID;
    mCompImg = compImg;
    // The flag bits are tested one by one: a blockFlag of 2 gives a component that is enabled but
    // hidden, 3 one that is both enabled and visible.
    Visible((cmpData.blockFlag & 1u) != 0);
    mEnable = (cmpData.blockFlag & 2u) != 0;
    mNowPos.SetPos(cmpData.posX, cmpData.posY);
    mStateAy.clear();
    for (const TStageEvtState& state : cmpData.compStateAy) {
        TStageEvtState copy;
        copy.Copy(state);
        mStateAy.push_back(std::move(copy));
    }
    mCompType = static_cast<EStageEvtCmpType>(cmpData.compType);
    if (mCompType == EStageEvtCmpType::Global) mCounterValAy.assign(cmpData.praValAy.begin(), cmpData.praValAy.end());
    if (mCompImg) SetIcon(mCompType == EStageEvtCmpType::RewardBox ? 4 : 7);
}

void Com_StageEvtComp::Init(std::int32_t cmpID, std::int32_t posX, std::int32_t posY, const TClientBlockEvt& blkEvt,
                            const std::optional<BlockItem>& compImg) {
    mID = cmpID;
    mCompImg = compImg;
    Visible(false);
    mEnable = true;
    mNowPos.SetPos(posX, posY);
    mBlkEvt = blkEvt;
    const auto kind = static_cast<EStageEvtKind>(blkEvt.evtType);
    if (mCompImg) {
        if (kind == EStageEvtKind::RewardBox) {
            mCompType = EStageEvtCmpType::RewardBox;
            SetIcon(4);
        } else {
            mCompType = kind == EStageEvtKind::PlayerPK ? EStageEvtCmpType::PlayerPK : EStageEvtCmpType::Block;
            SetIcon(7);
        }
    } else if (kind == EStageEvtKind::Monster) {
        // Without images only a monster sets the type here; for other kinds mCompType keeps the
        // value it had.
        mCompType = EStageEvtCmpType::Npc;
    }
}

// The cover is cleared only on the change from hidden to visible, so the old mVisible must be read
// before it is overwritten. Hiding does not bring the cover back.
void Com_StageEvtComp::Visible(bool isVisible) {
    if (mCompImg && !mVisible && isVisible)
        if (engine::Sprite* cover = mCompImg->imgBlock.get()) cover->setAlpha(0.0f);
    mVisible = isVisible;
    if (mCompImg)
        if (engine::Sprite* icon = mCompImg->imgIcon.get()) icon->setAlpha(isVisible ? 1.0f : 0.0f);
}

// mVisible changes when the fade starts, not when it ends, so Actable already gives the new answer
// while the icon is still fading.
void Com_StageEvtComp::FadeVisible(bool isVisible, TweenCallBack callBack) {
    if (isVisible == mVisible) {
        if (callBack) callBack();
        return;
    }
    mVisible = isVisible;
    FadeAlpha(isVisible ? 1.0f : 0.0f, std::move(callBack));
}

void Com_StageEvtComp::FadeAlpha(float fadeTo, TweenCallBack callBack) {
    engine::Sprite* icon = mCompImg ? mCompImg->imgIcon.get() : nullptr;
    if (!icon) {
        // Nothing to fade: the flow must still go on.
        if (callBack) callBack();
        return;
    }
    TweenUtil::FadeAlpha(*icon, fadeTo, Com_StageEvtComp_cpp::kFadeSecs, 0.0f, engine::tween::Ease::Linear,
                         std::move(callBack));
}

void Com_StageEvtComp::SetImg(EStageEvtKind iconKind) {
    if (iconKind == EStageEvtKind::Normal) {
        Visible(false);
        return;
    }
    // Only the sprite changes; a hidden icon keeps its alpha of 0.
    SetIcon(static_cast<std::int32_t>(iconKind));
}

void Com_StageEvtComp::SetIcon(std::int32_t kind) {
    if (engine::Sprite* icon = mCompImg ? mCompImg->imgIcon.get() : nullptr)
        icon->setSpriteName(Com_StageEvtComp_cpp::IconName(kind));
}

void Com_StageEvtComp::Clear() {
    mStateAy.clear();
    mCompImg.reset();
    mCounterValAy.clear();
}
