#pragma once

#include "data/TCommItemData.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <vector>

// What a co-op stage can drop, as a grid of reward icons, four a row; a tap on an icon opens its detail.
class UI_DropItem : public UISingleton<UI_DropItem> {
    ENGINE_COMPONENT(UI_DropItem, engine::Component)

public:
    static constexpr int kPerRow = 4;
    static constexpr float kColumnStep = 140.0f;
    static constexpr float kRowStep = 185.0f;

    // Keeps the items and shows the pop-up.
    static void OpenUI(std::vector<TCommItemData> itemDataAry);
    void ClickedClose(engine::SceneObject* = nullptr) { CloseAndDestroy(); }

    // For tests: the icons shown, in item order.
    const std::vector<engine::Ref<engine::SceneObject>>& Icons() const { return mItemObjList; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void InitItemObjList();
    void ClearIcons();

    engine::Ref<engine::SceneObject> mItemObj;
    std::vector<engine::Ref<engine::SceneObject>> mItemObjList;
    std::vector<TCommItemData> mItemDataAry;
};
