#include "ui/frame/UI_CommonUI.h"

#include <utility>

void UI_CommonUI::Enter(EInfoKind infoKind, std::int32_t depth) {
    mIsOnShow = true;
    mInfoKind = infoKind;
    mUIDepth = depth;
    Show(true);
}

void UI_CommonUI::Value_OpenDetail_Index(EItemHintKind kind, std::int32_t itemIndex, const TCharacterData& userData,
                                         BackFunc backfunc, std::int32_t depth) {
    if (mIsOnShow) return;
    mDetailKind = kind;
    mSelectIndex = itemIndex;
    mSelectIndex1 = userData.Index;
    mSelectCharData = userData;
    mDetailBack_Func = std::move(backfunc);
    Enter(EInfoKind::OpenByIndex, depth);
}

void UI_CommonUI::Value_OpenDetail_Index(EItemHintKind kind, std::int32_t itemIndex, BackFunc backfunc,
                                         std::int32_t depth) {
    if (mIsOnShow) return;
    mDetailKind = kind;
    mSelectIndex = itemIndex;
    mSelectIndex1 = -99;
    mDetailBack_Func = std::move(backfunc);
    Enter(EInfoKind::OpenByIndex, depth);
}

void UI_CommonUI::Value_OpenDetail_ID(EItemHintKind kind, std::int32_t itemId, BackFunc backfunc, std::int32_t depth) {
    if (mIsOnShow) return;
    mDetailKind = kind;
    mSelectIndex = itemId;
    mDetailBack_Func = std::move(backfunc);
    Enter(EInfoKind::OpenByID, depth);
}

void UI_CommonUI::Value_OpenDetail_Reward(std::int32_t rewardKind, std::int32_t rewardPra1, std::int32_t rewardPra2,
                                          std::int32_t rarityValue, BackFunc backfunc, std::int32_t depth) {
    if (mIsOnShow) return;
    mDetailKind = EItemHintKind::Reward;
    mSelectIndex = rewardKind;
    mSelectIndex1 = rewardPra1;
    mSelectIndex2 = rewardPra2;
    mSelectIndex3 = rarityValue;
    mDetailBack_Func = std::move(backfunc);
    Enter(EInfoKind::Reward, depth);
}

void UI_CommonUI::Value_CloseAllInfoS() {
    if (mIsOnShow) return;
    mIsOnShow = true;
    mInfoKind = EInfoKind::CloseAll;
    Show(true);
}

void UI_CommonUI::OnLoadComplete() {}
void UI_CommonUI::OnLoadError() { mIsOnShow = false; }
void UI_CommonUI::OnShow(bool isShow) {
    if (!isShow) return;
    mIsOnShow = false;
}
void UI_CommonUI::onDestroy() { UISingleton<UI_CommonUI>::onDestroy(); }
void UI_CommonUI::Onclick_LockButton(engine::SceneObject*) {}

void UI_CommonUI::UI_SetUpItemHint_Item(engine::SceneObject*, EItemHintKind, std::int32_t, const TCharacterData&,
                                        BackFunc) {}
void UI_CommonUI::UI_SetUpItemHint_Item_byID(engine::SceneObject*, EItemHintKind, std::int32_t, BackFunc) {}
void UI_CommonUI::UI_SetUpItemHint_Item_byReward(engine::SceneObject*, EItemHintKind, std::int32_t, std::int32_t,
                                                 std::int32_t, std::int32_t, BackFunc) {}

ENGINE_METHODS(UI_CommonUI, Onclick_LockButton)
