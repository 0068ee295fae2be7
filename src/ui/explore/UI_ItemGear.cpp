/*
 * Lists the bag's exploration items as a column of buttons and carries out the tap on one. SetData
 * collects bag positions, SetUI gives the entry at each list position the button of the same
 * number, and a tap goes back through that list, so button number, list entry and bag position
 * have to agree. What a showing does depends on mIsNeedReset: rebuild the list, recount it, or
 * only slide in. Closing slides the panel out first and does its work in a callback when the slide
 * ends, with mNowUseIdx carrying the chosen bag position across.
 */
#include "ui/explore/UI_ItemGear.h"

#include "app/StageCalls.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"
#include "rules/texts/StageTexts.h"
#include "ui/explore/UI_Explore.h"
#include "ui/explore/UI_TeamChange.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace UI_ItemGear_cpp {

// The values of mIsNeedReset. The field starts at 0, which is kRebuild, so the first showing
// builds the list without anyone asking for it.
constexpr std::uint8_t kRebuild = 0, kRecount = 1, kUpToDate = 2;

// Both ends count: 20000 and 24999 are exploration items, 25000 is not.
bool IsGearItem(std::int32_t itemID) { return itemID >= UI_ItemGear::kItemsFrom && itemID <= UI_ItemGear::kItemsTo; }

// The bag entry at a list position, or null once the bag no longer holds an exploration item there.
const TItemData* GearItemAt(std::int32_t bagIdx) {
    const std::vector<TItemData>& bag = GData::PlayerItemBag;
    if (bagIdx < 0 || static_cast<std::size_t>(bagIdx) >= bag.size()) return nullptr;
    const TItemData& item = bag[static_cast<std::size_t>(bagIdx)];
    // The pointer leads into the bag's own vector, so use it at once and do not keep it over a
    // change of the bag.
    return IsGearItem(item.ItemId) ? &item : nullptr;
}

}  // namespace UI_ItemGear_cpp

std::uint8_t UI_ItemGear::ItemUseType(std::int32_t itemID) {
    // Ids outside the range get 0 before the special item data is asked for.
    if (!UI_ItemGear_cpp::IsGearItem(itemID)) return 0;
    // The skill effect alone picks the way of use: an item with effect 2003 gives 2 and is used at
    // once. An effect not listed gives 0, and a tap on such an item just closes the panel.
    switch (GFunction::GetSpItemData(itemID).skillEffID) {
        case 2001: return 1;
        case 2002:
        case 2003: return 2;
        case 2006: return 3;
        default: return 0;
    }
}

// A rebuild outranks a recount, and only OnShow takes the request back, after the list has been
// made again.
void UI_ItemGear::SetResetFlag() { mIsNeedReset = UI_ItemGear_cpp::kRebuild; }

void UI_ItemGear::SetRefreshFlag() {
    // A recount after an item came or went would read the list built for the old bag: the rebuild stays asked.
    if (mIsNeedReset != UI_ItemGear_cpp::kRebuild) mIsNeedReset = UI_ItemGear_cpp::kRecount;
}

void UI_ItemGear::OnLoadComplete() {
    for (const char* path : {"G_Move/P_List/B_Choice_0", "G_Move/P_List/B_Choice_1"}) {
        engine::SceneObject* button = FindInLayout(path);
        // An entry is added even when the button is missing from the layout, so entries 0 and 1
        // exist for the reads below and positions keep matching the numbers in the button names.
        mSelBtnObjList.push_back(
            {engine::Ref<engine::SceneObject>(button),
             engine::Ref<engine::Label>(button ? FindUnder<engine::Label>(button, "L_Num") : nullptr)});
        if (button) BindClick(button, &UI_ItemGear::BtnItemClick);
    }
    engine::SceneObject* first = mSelBtnObjList[0].gObj.get();
    engine::SceneObject* second = mSelBtnObjList[1].gObj.get();
    if (first && second) {
        // The row spacing is measured from the two buttons of the layout: at heights 140 and -30
        // it comes to 170. If either is missing, the defaults in the header stay.
        TOP_Y = first->transform().localPosition().y;
        DIS_Y = TOP_Y - second->transform().localPosition().y;
    }
    kit::SetShown(first, false);
    kit::SetShown(second, false);
    // The first button does double duty: it is entry 0 of the list and the model GetBtnObj copies
    // for further rows.
    mCloneBtnObj = engine::Ref<engine::SceneObject>(first);
    mCloneParent = engine::Ref<engine::SceneObject>(first ? first->parent() : nullptr);
    mPanList = FindInLayout<engine::Panel>("G_Move/P_List");
    mScrollView = FindInLayout<engine::ScrollView>("G_Move/P_List");
    mMoveTrans = FindInLayout("G_Move");
    mImgBlackBack = FindInLayout<engine::Sprite>("S_BlackScreen");
    mAddresMsgTrans = FindInLayout("G_AddResMsg");
    mLblAddFood = FindInLayout<engine::Label>("G_AddResMsg/L_Food");
    mLblAddWater = FindInLayout<engine::Label>("G_AddResMsg/L_Water");
    mLblInfoText = FindInLayout<engine::Label>("G_AddResMsg/L_InfoText");
    BindClick(FindInLayout("G_Move/B_Close"), &UI_ItemGear::BtnCloseClick);
    BindClick(FindInLayout("G_AddResMsg/B_Yes"), &UI_ItemGear::BtnYesClick);
    BindClick(FindInLayout("G_AddResMsg/B_No"), &UI_ItemGear::BtnNoClick);
    // The backdrop starts fully clear, so the first opening has something to fade in from.
    if (engine::Sprite* back = mImgBlackBack.get()) back->setAlpha(0.0f);
}

void UI_ItemGear::OnShow(bool isShow) {
    if (!isShow) return;
    switch (mIsNeedReset) {
        // RefreshUI and SetUI both end by sliding the panel in, which is why only the default case
        // calls OpenTween itself.
        case UI_ItemGear_cpp::kRecount:
            RefreshUI();
            mIsNeedReset = UI_ItemGear_cpp::kUpToDate;
            break;
        case UI_ItemGear_cpp::kRebuild:
            SetData();
            SetUI();
            mIsNeedReset = UI_ItemGear_cpp::kUpToDate;
            break;
        default: OpenTween(); break;
    }
}

void UI_ItemGear::SetData() {
    // The list holds positions in the bag, not copies of items. Counts are therefore read fresh,
    // but an item coming or going can shift the positions and calls for a rebuild.
    mItemBagIdxList.clear();
    const std::vector<TItemData>& bag = GData::PlayerItemBag;
    for (std::size_t i = 0; i < bag.size(); ++i)
        if (UI_ItemGear_cpp::IsGearItem(bag[i].ItemId)) mItemBagIdxList.push_back(static_cast<std::int32_t>(i));
    // Sorted by item id, with stacks of the same id left in bag order: ids 20005, 20001, 20005 at
    // positions 0, 1, 2 give the list 1, 0, 2.
    std::stable_sort(mItemBagIdxList.begin(), mItemBagIdxList.end(), [](std::int32_t a, std::int32_t b) {
        const std::vector<TItemData>& items = GData::PlayerItemBag;
        return items[static_cast<std::size_t>(a)].ItemId < items[static_cast<std::size_t>(b)].ItemId;
    });
}

void UI_ItemGear::SetUI() {
    for (std::size_t i = 0; i < mItemBagIdxList.size(); ++i) {
        const TItemData& item = GData::PlayerItemBag[static_cast<std::size_t>(mItemBagIdxList[i])];
        // This call may add a button and so move the whole button list in memory; the pointer is
        // good for this round of the loop only.
        TBtnObj* button = GetBtnObj(static_cast<std::int32_t>(i));
        if (!button || !button->gObj) continue;
        GFunction::SetCard(button->gObj.get(), item.ItemId, item.ItemCount);
        kit::SetShown(button->gObj.get(), true);
    }
    // Buttons left over from a longer list are hidden and kept for later. With five buttons and
    // three items, buttons 3 and 4 go.
    for (std::size_t i = mItemBagIdxList.size(); i < mSelBtnObjList.size(); ++i)
        kit::SetShown(mSelBtnObjList[i].gObj.get(), false);
    if (engine::ScrollView* scroll = mScrollView.get()) scroll->resetPosition();
    OpenTween();
}

void UI_ItemGear::RefreshUI() {
    // There can be fewer buttons than items, because GetBtnObj gives none once its model or parent
    // is gone, so both lengths bound the loop.
    for (std::size_t i = 0; i < mItemBagIdxList.size() && i < mSelBtnObjList.size(); ++i) {
        const TItemData* item = UI_ItemGear_cpp::GearItemAt(mItemBagIdxList[i]);
        if (!item) {
            // The bag moved under the list without the rebuild being asked for: build it again from the bag.
            engine::log(engine::LogLevel::Warning, typeName(), "the item list no longer matches the bag");
            // SetUI slides the panel in itself, so the return below keeps the slide from being
            // started a second time.
            SetData();
            SetUI();
            return;
        }
        // Only the count text changes here; the cards and their order stand as SetUI left them.
        if (engine::Label* count = mSelBtnObjList[i].lblCnt.get())
            count->setText(u"x" + engine::text::format(u"{0}", item->ItemCount));
    }
    OpenTween();
}

// Returns the button for a list position, making the missing ones up to it on the way. The result
// is null for a negative position or when there is nothing to copy from, and it is valid only
// until the next button is added.
UI_ItemGear::TBtnObj* UI_ItemGear::GetBtnObj(std::int32_t getIdx) {
    if (getIdx < 0) return nullptr;
    while (mSelBtnObjList.size() <= static_cast<std::size_t>(getIdx)) {
        engine::SceneObject* tmpl = mCloneBtnObj.get();
        engine::SceneObject* parent = mCloneParent.get();
        if (!tmpl || !parent) return nullptr;
        const auto index = static_cast<std::int32_t>(mSelBtnObjList.size());
        engine::SceneObject* copy = engine::scene::instantiate(*tmpl, parent, false);
        // BtnItemClick reads the list position back out of this name. A copy that kept the model's
        // name would use item 0 on every tap.
        copy->setName("B_Choice_" + std::to_string(index));
        engine::Vec3 at = tmpl->transform().localPosition();
        // Rows run downwards from the first: with a top of 140 and a spacing of 170, button 3 sits
        // at 140 - 3 * 170 = -370.
        at.y = TOP_Y - static_cast<float>(index) * DIS_Y;
        copy->transform().setLocalPosition(at);
        copy->transform().setLocalScale(tmpl->transform().localScale());
        BindClick(copy, &UI_ItemGear::BtnItemClick);
        mSelBtnObjList.push_back({engine::Ref<engine::SceneObject>(copy),
                                  engine::Ref<engine::Label>(FindUnder<engine::Label>(copy, "L_Num"))});
    }
    return &mSelBtnObjList[static_cast<std::size_t>(getIdx)];
}

void UI_ItemGear::BtnItemClick(engine::SceneObject* gObj) {
    if (!gObj) return;
    const std::string_view name = gObj->name();
    // Only names built like B_Choice_3 pass, with exactly two underscores. The part after the last
    // one is the list position, here 3, and a part that is no number is ignored.
    if (std::count(name.begin(), name.end(), '_') != 2) return;
    const std::optional<std::int32_t> idx = engine::text::parseInt<std::int32_t>(name.substr(name.rfind('_') + 1));
    if (idx) UseItemByIdx(*idx);
}

void UI_ItemGear::UseItemByIdx(std::int32_t aIdx) {
    if (aIdx < 0 || static_cast<std::size_t>(aIdx) >= mItemBagIdxList.size()) return;
    const std::int32_t bagIdx = mItemBagIdxList[static_cast<std::size_t>(aIdx)];
    // The bag may have become shorter since the list was built, so the stored position is checked
    // again before it is read.
    if (bagIdx < 0 || static_cast<std::size_t>(bagIdx) >= GData::PlayerItemBag.size()) return;
    // Stored before any slide starts, because HideAndChoose and HideAndUse read it only when the
    // slide has ended.
    mNowUseIdx = bagIdx;
    const TItemData& item = GData::PlayerItemBag[static_cast<std::size_t>(bagIdx)];
    switch (ItemUseType(item.ItemId)) {
        // An item the exploration has no use for still gives the view back its input once the panel has left.
        case 0: CloseTween(Later(&UI_ItemGear::HideAndUnlock)); return;
        case 1: CloseTween(Later(&UI_ItemGear::HideAndChoose)); return;
        case 2: CloseTween(Later(&UI_ItemGear::HideAndUse)); return;
        default:
            // The message is filled in before the list leaves, so its texts are ready when it
            // slides in. The backdrop stays dark, since this exchange of panels does not fade it.
            SetAddresMsg(item);
            MoveHideTween([self = engine::Ref<UI_ItemGear>(this)] {
                if (UI_ItemGear* gear = self.get()) gear->AddresMsgShowTween();
            });
            return;
    }
}

void UI_ItemGear::SetAddresMsg(const TItemData& itemData) {
    const TSpItem sp = GFunction::GetSpItemData(itemData.ItemId);
    if (engine::Label* info = mLblInfoText.get())
        info->setText(GFunction::GetFormatCommStr(StageTexts::GearUseAsk, GFunction::GetItemName(itemData.ItemId)));
    // The first skill parameter is the food the item adds, the second the water.
    if (engine::Label* food = mLblAddFood.get())
        food->setText(StageCalls::AdvAddResMsgStr(EResKind::Food, sp.skillPar[0]));
    if (engine::Label* water = mLblAddWater.get())
        water->setText(StageCalls::AdvAddResMsgStr(EResKind::Water, sp.skillPar[1]));
}

void UI_ItemGear::BtnCloseClick(engine::SceneObject*) { CloseTween(Later(&UI_ItemGear::HideAndUnlock)); }

void UI_ItemGear::BtnYesClick(engine::SceneObject*) { AddresMsgCloseTween(Later(&UI_ItemGear::HideAndUse)); }

void UI_ItemGear::BtnNoClick(engine::SceneObject*) {
    // Answering no brings the list back once the message is out. Nothing is sent, and the next
    // item chosen overwrites mNowUseIdx.
    AddresMsgHideTween([self = engine::Ref<UI_ItemGear>(this)] {
        if (UI_ItemGear* gear = self.get()) gear->MoveShowTween();
    });
}

// The board is given the position in the bag, not the item's id.
void UI_ItemGear::SendUse() { StageCalls::AdvSendUseItem(mNowUseIdx); }

void UI_ItemGear::HideAndUnlock() {
    Show(false);
    // The slide takes time, so the explore screen is checked for before it is unlocked.
    if (UI_Explore::IsExist()) UI_Explore::Inst()->UnLock();
}

void UI_ItemGear::HideAndChoose() {
    Show(false);
    UI_TeamChange::Inst()->OpenUI(1, mNowUseIdx);
}

void UI_ItemGear::HideAndUse() {
    Show(false);
    SendUse();
}

std::function<void()> UI_ItemGear::Later(void (UI_ItemGear::*then)()) {
    // The member pointer is captured by value, so the callback depends on nothing from the call
    // that made it.
    return [self = engine::Ref<UI_ItemGear>(this), then] {
        if (UI_ItemGear* gear = self.get()) (gear->*then)();
    };
}

void UI_ItemGear::Slide(const engine::Ref<engine::SceneObject>& what, bool in, std::function<void()> ended) {
    engine::SceneObject* moved = what.get();
    if (!moved) {
        // With nothing to move, the follow-up runs straight away; otherwise a close would never
        // hide the panel or send the use.
        if (ended) ended();
        return;
    }
    // Both directions end at height 0: x goes to 0 when coming in and to kOutX when leaving.
    TweenUtil::LocalMove(moved->transform(), {in ? 0.0f : kOutX, 0.0f, 0.0f}, kSlideSecs,
                         in ? engine::tween::Ease::OutSine : engine::tween::Ease::InSine, std::move(ended));
}

// The fade lasts as long as a slide, so backdrop and panel finish together.
void UI_ItemGear::FadeBack(float to) {
    if (engine::Sprite* back = mImgBlackBack.get())
        TweenUtil::FadeAlpha(*back, to, kSlideSecs, 0.0f, engine::tween::Ease::Linear, nullptr);
}

void UI_ItemGear::OpenTween() {
    FadeBack(kBackAlpha);
    // The list's panel is refreshed only after it has come to rest, and only if it still exists.
    Slide(mMoveTrans, true, [list = mPanList] {
        if (engine::Panel* panel = list.get()) panel->refresh();
    });
}

void UI_ItemGear::CloseTween(std::function<void()> ended) {
    FadeBack(0.0f);
    Slide(mMoveTrans, false, std::move(ended));
}

void UI_ItemGear::MoveHideTween(std::function<void()> ended) { Slide(mMoveTrans, false, std::move(ended)); }

void UI_ItemGear::MoveShowTween() { Slide(mMoveTrans, true, nullptr); }

void UI_ItemGear::AddresMsgShowTween() { Slide(mAddresMsgTrans, true, nullptr); }

void UI_ItemGear::AddresMsgHideTween(std::function<void()> ended) { Slide(mAddresMsgTrans, false, std::move(ended)); }

// Unlike AddresMsgHideTween this also clears the backdrop, because no other part of the panel
// follows the message.
void UI_ItemGear::AddresMsgCloseTween(std::function<void()> ended) {
    FadeBack(0.0f);
    Slide(mAddresMsgTrans, false, std::move(ended));
}

ENGINE_METHODS(UI_ItemGear, BtnCloseClick, BtnItemClick, BtnYesClick, BtnNoClick)
