#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <functional>
#include <vector>

struct TItemData;

// The exploration's item panel: the exploration items the player carries, with their counts, one button each.
// Using one hands it to the team change panel to pick a member, uses it at once through the board, or first shows
// what food and water it would add. The panel is hidden, not destroyed, between uses; the board's unload destroys
// it. The item handlers only mark the list for a rebuild or a recount, which the next showing does.
class UI_ItemGear : public UISingleton<UI_ItemGear> {
    ENGINE_COMPONENT(UI_ItemGear, engine::Component)

public:
    static constexpr std::int32_t kItemsFrom = 20000;
    static constexpr std::int32_t kItemsTo = 24999;
    static constexpr float kSlideSecs = 0.2f;
    static constexpr float kBackAlpha = 0.4f;
    static constexpr float kOutX = 800.0f;

    struct TBtnObj {
        engine::Ref<engine::SceneObject> gObj;
        engine::Ref<engine::Label> lblCnt;
    };

    // 0: nothing but closing; 1: choose a member; 2: use at once; 3: confirm the food and water it adds.
    static std::uint8_t ItemUseType(std::int32_t itemID);

    // The next showing rebuilds the list (an exploration item came or went).
    void SetResetFlag();
    // The next showing recounts the list (an exploration item's count changed); a rebuild already asked for stays.
    void SetRefreshFlag();
    void UseItemByIdx(std::int32_t aIdx);

    void BtnCloseClick(engine::SceneObject* = nullptr);
    void BtnItemClick(engine::SceneObject* gObj);
    void BtnYesClick(engine::SceneObject* = nullptr);
    void BtnNoClick(engine::SceneObject* = nullptr);

    float TOP_Y = 140.0f;
    float DIS_Y = 170.0f;
    std::vector<TBtnObj> mSelBtnObjList;
    std::vector<std::int32_t> mItemBagIdxList;
    std::uint8_t mIsNeedReset = 0;
    std::int32_t mNowUseIdx = -1;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void SetData();
    void SetUI();
    void RefreshUI();
    TBtnObj* GetBtnObj(std::int32_t getIdx);
    void SetAddresMsg(const TItemData& itemData);
    // The item at mNowUseIdx goes to the board, which sends its use.
    void SendUse();

    void OpenTween();
    void CloseTween(std::function<void()> ended);
    void MoveHideTween(std::function<void()> ended);
    void MoveShowTween();
    void AddresMsgShowTween();
    void AddresMsgHideTween(std::function<void()> ended);
    void AddresMsgCloseTween(std::function<void()> ended);
    void Slide(const engine::Ref<engine::SceneObject>& what, bool in, std::function<void()> ended);
    void FadeBack(float to);
    // Runs `then` on this panel once a slide has ended, unless the panel is gone by then.
    std::function<void()> Later(void (UI_ItemGear::*then)());
    void HideAndUnlock();
    void HideAndChoose();
    void HideAndUse();

    engine::Ref<engine::SceneObject> mCloneBtnObj, mCloneParent;
    engine::Ref<engine::Panel> mPanList;
    engine::Ref<engine::ScrollView> mScrollView;
    engine::Ref<engine::SceneObject> mMoveTrans, mAddresMsgTrans;
    engine::Ref<engine::Sprite> mImgBlackBack;
    engine::Ref<engine::Label> mLblAddFood, mLblAddWater, mLblInfoText;
};
