/*
 * Shows a list of items as a grid of icons cloned from one hidden sample. OpenUI stores the items
 * before it shows the screen, because OnShow builds the icons from them.
 */
#include "ui/versus/UI_DropItem.h"

#include "engine/scene/World.h"
#include "rules/GFunction.h"

#include <utility>

void UI_DropItem::OpenUI(std::vector<TCommItemData> itemDataAry) {
    UI_DropItem* drop = Inst();
    drop->mItemDataAry = std::move(itemDataAry);
    drop->Show(true);
}

void UI_DropItem::OnLoadComplete() {
    mItemObj = FindInLayout("ItemList/ItemSample");
    if (engine::SceneObject* sample = mItemObj.get()) sample->setActive(false);
    BindClick(FindInLayout("CloseBtn"), &UI_DropItem::ClickedClose);
}

void UI_DropItem::OnShow(bool isShow) {
    if (isShow) InitItemObjList();
}

void UI_DropItem::onDestroy() {
    ClearIcons();
    mItemDataAry.clear();
    UISingleton<UI_DropItem>::onDestroy();
}

void UI_DropItem::ClearIcons() {
    // The icons are scene objects of their own: emptying the list without destroying them would
    // leave them on screen.
    for (const auto& icon : mItemObjList)
        if (engine::SceneObject* obj = icon.get()) engine::scene::destroy(obj);
    mItemObjList.clear();
}

void UI_DropItem::InitItemObjList() {
    ClearIcons();
    engine::SceneObject* sample = mItemObj.get();
    if (!sample) return;
    const engine::Vec3 base = sample->transform().localPosition();
    for (std::size_t i = 0; i < mItemDataAry.size(); ++i) {
        engine::SceneObject* icon = engine::scene::instantiate(*sample, sample->parent(), false);
        // Index 5 gives column 1, row 1: one step of 140 right of the sample and one of 185 below
        // it.
        const int col = static_cast<int>(i) % kPerRow;
        const int row = static_cast<int>(i) / kPerRow;
        icon->transform().setLocalPosition(
            {base.x + static_cast<float>(col) * kColumnStep, base.y - static_cast<float>(row) * kRowStep, base.z});
        icon->setActive(true);
        GFunction::SetReward(icon, mItemDataAry[i], false, false, true, false, false);
        mItemObjList.emplace_back(icon);
    }
}
