/*
 * Runs a pop-up that edits six carried items on a working copy held in class-wide fields, so the
 * edits outlive the pop-up during a trip to the bag. Showing it copies the slots from the store,
 * or takes the kept ones up again with the bag's choice merged in, and draws them. Dragging,
 * refilling and returning from the bag flag slots as changed, and OK turns the flagged ones into a
 * request. The pop-up then waits for the answer: success clears the flags, reloads the slots and
 * closes it, while failure leaves it open with the flags kept.
 */
#include "ui/bag/UI_ItemSetting.h"

#include "app/SceneObjectUtil.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/EventSystem.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/kit/WidgetUtil.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace UI_ItemSetting_cpp {

constexpr std::uint8_t kMain = 5;
constexpr std::uint8_t kSubItems = 3;
constexpr std::int32_t kNoviceScript = 205;
constexpr float kHitDistance = 100000.0f;
// A count of 3 is drawn as "X3"; the drag handlers keep and restore this finished text, not the
// number.
constexpr const char16_t* ITEM_COUNT_STR = u"X{0}";
// Where the drag picture rests before the first drag and after a drop, far from the panel.
const engine::Vec3 kDragParked{10000.0f, 10000.0f, 0.0f};

// An empty slot is -1 as the bag hands it over, and 0 as the store keeps a slot the server sent empty (bag order and
// index 0): no item has card index 0.
bool IsEmptySlot(const TBattleItemData& slot) { return slot.bagIndex == -1 || slot.bagIndex == 0; }

std::u16string TextOf(const engine::Ref<engine::Label>& label) { return label ? label->text() : std::u16string(); }

// The number after the "_" of a slot object's name ("Item_3" is 3); -1 when there is none.
std::int32_t NumberOfName(const engine::SceneObject* obj) {
    // The whole rest after the first underscore must be a number: "Item_3" gives 3, while "Item",
    // "Item_" and "Item_3b" give -1. Callers still have to check the range, since "Item_9" parses
    // as 9.
    if (!obj) return -1;
    const std::string& name = obj->name();
    const std::size_t at = name.find('_');
    if (at == std::string::npos) return -1;
    std::int32_t n = -1;
    const char* first = name.data() + at + 1;
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    // The test against last rejects digits followed by other text, which from_chars alone would
    // accept.
    if (ec != std::errc() || end != last || first == last) return -1;
    return n;
}

// Takes the running touch where there is one and otherwise the last known position, so a caller
// gets a point in either case.
engine::Vec2 PointerNow() {
    const engine::widgets::EventSystem& events = engine::widgets::eventSystem();
    if (const engine::widgets::TouchInfo* touch = events.currentTouch()) return touch->position;
    const engine::Vec3 last = events.lastTouchPosition();
    return {last.x, last.y};
}

}  // namespace UI_ItemSetting_cpp

// Looks the widgets up by name under obj. One that is not found leaves its reference empty, which
// is why users of a TItem test the fields first.
UI_ItemSetting::TItem::TItem(engine::SceneObject* obj) {
    cardObj = obj;
    cardT = FindUnder<engine::TextureWidget>(obj, "MainPicture");
    rareS = FindUnder<engine::Sprite>(obj, "RaritySprite");
    bak = FindUnder(obj, "Bak");
    itemName = FindUnder<engine::Label>(obj, "L1");
    itemCount = FindUnder<engine::Label>(obj, "Count");
}

// The size is taken from the source slot plus 7, not from the drag picture itself, so repeated
// drags do not make it grow: a source 100 wide gives 107 each time.
void UI_ItemSetting::TItem::SetDragObj(const TItem& dragItem) {
    if (rareS) rareS->setEnabled(true);
    if (cardObj) {
        cardObj->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        cardObj->transform().setLocalScale({1.2f, 1.2f, 1.0f});
    }
    if (cardT && dragItem.cardT) {
        cardT->mainTexture = dragItem.cardT->mainTexture;
        cardT->setSize(dragItem.cardT->width() + 7, dragItem.cardT->height() + 7);
    }
    if (rareS && dragItem.rareS) {
        rareS->setSpriteName(dragItem.rareS->spriteName());
        rareS->setSize(dragItem.rareS->width() + 7, dragItem.rareS->height() + 7);
    }
    kit::SetShown(cardObj.get(), true);
}

// ---- layout and cycle ----

void UI_ItemSetting::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    mMaskBak = FindUnder(root, "Maskbak");
    if (engine::SceneObject* cameraObj = engine::scene::find("Camera"))
        mMainCamera = cameraObj->getComponent<engine::Camera>();
    // Without a scene camera of that name the drop is cast from the camera that draws the pop-up.
    if (!mMainCamera) mMainCamera = WidgetUtil::CameraFor2DUI();
    mItemSetting = FindUnder(root, "ItemSetting");
    mItemCloseBtn = FindUnder(mItemSetting.get(), "B_OK");
    mAddItem = FindUnder(mItemSetting.get(), "B_AddItem");
    mDragObj = FindUnder(mItemSetting.get(), "DragItemObj");
    if (mDragObj) mDragObj->transform().setLocalPosition(UI_ItemSetting_cpp::kDragParked);
    const engine::Ref<UI_ItemSetting> self(this);
    for (std::size_t c = 0; c < kSlots; ++c) {
        // The layout counts slots from 1 and the arrays from 0: c = 2 is the object "Item_3". A
        // slot the layout lacks is skipped and its mItem entry stays empty.
        engine::SceneObject* slot = FindUnder(mItemSetting.get(), "Item_" + std::to_string(c + 1));
        if (!slot) continue;
        mItem[c] = TItem(slot);
        AddBtnEvent(slot, "GoToBagGetItem", 0);
        engine::EventListener& listener = engine::EventListener::get(*slot);
        // The lambda keeps the slot's number and looks mItem[c] up when the event comes, so it
        // works with the entry as it is then, also after OnShow(false) has emptied it.
        listener.onDragStart = [self, c](engine::SceneObject*) {
            if (UI_ItemSetting* live = self.get()) live->CardTriggerDragStart(live->mItem[c]);
        };
        listener.onDrag = [self, c](engine::SceneObject*, engine::Vec2) {
            if (UI_ItemSetting* live = self.get()) live->CardTriggerDragMove(live->mItem[c]);
        };
        listener.onDragEnd = [self, c](engine::SceneObject*) {
            if (UI_ItemSetting* live = self.get()) live->CardTriggerDragEnd(live->mItem[c]);
        };
    }
    AddBtnEvent(mAddItem.get(), "AddItem", 0);
    AddBtnEvent(mItemCloseBtn.get(), "B_SettingOK", 0);
}

void UI_ItemSetting::OnShow(bool isShow) {
    if (!isShow) {
        for (TItem& item : mItem) item.Forget();
        return;
    }
    mClosing = false;
    SetItemData();
    OpenItem();
}

void UI_ItemSetting::SetItemData() {
    // -1 means that no slot waits for an answer from the bag, so editing starts from a fresh copy
    // of the store.
    if (mStaticItemIdx == -1) {
        mStaticItemData = GData::PlayerBattleItemBag;
        return;
    }
    // Back from the bag: the kept slots, with the bag's answer in the slot that was being chosen.
    if (mStaticItemIdx >= 0 && mStaticItemIdx < static_cast<std::int32_t>(kSlots)) {
        // With index 2 pending, entry 2 takes the bag's item and count and the other five keep
        // their edits.
        TBattleItemData& slot = mStaticItemData[static_cast<std::size_t>(mStaticItemIdx)];
        slot.bagIndex = UI_Bag2::Get_BattleItem.bagIndex;
        slot.itemCount = UI_Bag2::Get_BattleItem.itemCount;
    }
    // Flags the full set, so an OK after a bag trip sends six slots and not just the chosen one.
    // The clearing comes last because it resets the index used above; left set, the next show
    // would merge the bag's answer again.
    mRecordChageItem.fill(1);
    ClearStaticItemData();
}

void UI_ItemSetting::OpenItem() {
    kit::SetShown(mItemSetting.get(), true);
    kit::SetShown(mMaskBak.get(), true);
    // The slots get their pictures before the panel grows from zero, so nothing stale is seen
    // while it opens.
    SetItemIcon();
    if (mItemSetting) {
        engine::Transform& panel = mItemSetting->transform();
        panel.setLocalScale({0.0f, 0.0f, 0.0f});
        TweenUtil::LocalSize(
            panel, 0.0f, 1.0f, 0.2f, TweenUtil::Ease::Linear,
            [] {
                if (GData::mIsNovice && !UI_NoviceTeaching::CheckNovice(UI_ItemSetting_cpp::kNoviceScript, 512))
                    UI_NoviceTeaching::CheckNovice(UI_ItemSetting_cpp::kNoviceScript, 516);
            },
            0.0f);
    }
    UI_NoviceTeaching::CheckNovice(UI_ItemSetting_cpp::kNoviceScript, 511);
}

void UI_ItemSetting::CloseItem() {
    // A second call while the panel shrinks is ignored; it would otherwise start another tween and
    // finish twice. OnShow lifts the flag.
    if (mClosing) return;
    mClosing = true;
    // Captures nothing and asks for the instance anew, since the pop-up may be gone when the tween
    // ends. CloseAndDestroy comes last because live must not be used after it.
    const auto finish = [] {
        if (!IsExist()) return;
        UI_ItemSetting* live = Inst();
        kit::SetShown(live->mMaskBak.get(), false);
        kit::SetShown(live->mItemSetting.get(), false);
        CloseAndDestroy();
    };
    if (!mItemSetting) {
        finish();
        return;
    }
    TweenUtil::LocalSize(mItemSetting->transform(), 0.0f, 0.1f, TweenUtil::Ease::Linear, finish, 0.0f);
}

// ---- drawing ----

void UI_ItemSetting::SetItemIcon() {
    // Redraws from mStaticItemData, so it has to run after a change to the slots. The count comes
    // from the slot, the name and rarity from the bag item its index points to.
    for (std::size_t i = 0; i < kSlots; ++i) {
        const TBattleItemData& data = mStaticItemData[i];
        TItem& w = mItem[i];
        if (UI_ItemSetting_cpp::IsEmptySlot(data)) {
            if (w.cardT) w.cardT->mainTexture = nullptr;
            kit::SetText(w.itemCount, u"");
            kit::SetText(w.itemName, u"");
            if (w.rareS) w.rareS->setSpriteName("");
            if (w.itemCount) w.itemCount->object().setActive(false);
            if (w.itemName) w.itemName->object().setActive(false);
            if (w.rareS) w.rareS->object().setActive(false);
            continue;
        }
        if (w.rareS) {
            // A drag or CanelItem may have left the sprite disabled, and activating its object
            // alone would not bring it back.
            w.rareS->setEnabled(true);
            w.rareS->object().setActive(true);
        }
        if (w.itemCount) w.itemCount->object().setActive(true);
        if (w.itemName) w.itemName->object().setActive(true);
        const TItemData item = GFunction::FindItemByIndex(data.bagIndex);
        GTextureSys::SetItemHeadTexEX(w.cardT.get(), static_cast<std::uint16_t>(item.ItemId));
        kit::SetText(w.itemCount, engine::text::format(UI_ItemSetting_cpp::ITEM_COUNT_STR,
                                                       static_cast<std::int32_t>(data.itemCount)));
        kit::SetText(w.itemName, GFunction::GetItemName(item.ItemId));
        if (w.rareS) w.rareS->setSpriteName(GFunction::GetItemRarityPic(item.ItemId, true));
    }
}

// ---- choosing in the bag ----

void UI_ItemSetting::GoToBagGetItem(engine::SceneObject* slotObj) {
    // "Item_3" becomes slot 2; a name without a number gives -1 - 1 = -2, which the range test
    // turns away.
    const std::int32_t slot = UI_ItemSetting_cpp::NumberOfName(slotObj) - 1;
    if (slot < 0 || slot >= static_cast<std::int32_t>(kSlots)) return;
    // Set before the pop-up goes: the next show reads this index to know which slot takes the
    // bag's answer.
    mStaticItemIdx = slot;
    IsSetting = true;
    UI_NoviceTeaching::CheckNovice(UI_ItemSetting_cpp::kNoviceScript, 513);
    UI_Bag2::Static_BagHighReset(E_BagKind::OtherItemBag);
    static const UI_MainBottom::Action closeBag = [] { UI_Bag2::CloseAndDestroy(); };
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BAG_SELECT_ITEM,
        [slot] {
            // The action uses the class-wide slots and its own copy of the number, not this
            // object, which CloseItem below goes on to destroy.
            const std::vector<TBattleItemData> slots(mStaticItemData.begin(), mStaticItemData.end());
            UI_Bag2::Inst()->Value_BattleItemSetting(slots, static_cast<std::uint8_t>(slot));
        },
        closeBag, u"", true, 1, true, true);
    CloseItem();
}

// ---- refill ----

void UI_ItemSetting::AddItem(engine::SceneObject*) {
    for (std::size_t i = 0; i < kSlots; ++i) {
        TBattleItemData& slot = mStaticItemData[i];
        if (UI_ItemSetting_cpp::IsEmptySlot(slot)) continue;
        const TItemData item = GFunction::FindItemByIndex(slot.bagIndex);
        const std::uint32_t takeMax = GFunction::GetItemData(item.ItemId).takeMax;
        if (slot.itemCount == takeMax) continue;
        mRecordChageItem[i] = 1;
        // The held amount caps the refill: with a maximum of 10 and 7 held, a slot of 3 becomes 7;
        // with 25 held it becomes 10. A slot already at 7 of 7 held is flagged as well, since the
        // test above looks at the maximum alone.
        slot.itemCount = static_cast<std::uint8_t>(std::min<std::uint32_t>(takeMax, item.ItemCount));
    }
    SetItemIcon();
}

// ---- dragging an item out ----

void UI_ItemSetting::CardTriggerDragStart(const TItem& item) {
    const std::int32_t n = UI_ItemSetting_cpp::NumberOfName(item.cardObj.get());
    if (n < 1 || n > static_cast<std::int32_t>(kSlots)) return;
    // Flagged at the start and not at the drop, so an item let go inside the panel is sent too,
    // with its slot unchanged. CanelItem relies on this and sets no flag itself.
    mRecordChageItem[static_cast<std::size_t>(n - 1)] = 1;
    // The drag picture is bound on the first drag and reused later. For a slot without a picture
    // the reused one keeps the null texture left by the last drop, which the move and end handlers
    // read as nothing to drag.
    if (mDragItem.cardObj) {
        if (item.cardT && item.cardT->mainTexture) mDragItem.SetDragObj(item);
    } else if (mDragObj) {
        mDragItem = TItem(mDragObj.get());
        mDragItem.SetDragObj(item);
    }
    // Kept now because the first move blanks the labels: "Potion" and "X3" are stored as
    // "Potion_X3".
    mTempNameAndCount = UI_ItemSetting_cpp::TextOf(item.itemName) + u"_" + UI_ItemSetting_cpp::TextOf(item.itemCount);
}

void UI_ItemSetting::CardTriggerDragMove(const TItem& item) {
    if (!mDragItem.cardT || !mDragItem.cardT->mainTexture) {
        kit::SetShown(mDragItem.cardObj.get(), false);
        if (mDragItem.rareS) mDragItem.rareS->setEnabled(false);
        return;
    }
    // Every move repeats this: only what still shows is cleared, so a held drag leaves the slot's widgets alone.
    if (item.cardT && item.cardT->mainTexture) item.cardT->mainTexture = nullptr;
    if (item.rareS && item.rareS->enabled()) item.rareS->setEnabled(false);
    if (item.bak && item.bak->activeSelf()) item.bak->setActive(false);
    if (item.itemName && !item.itemName->text().empty()) item.itemName->setText(u"");
    if (item.itemCount && !item.itemCount->text().empty()) item.itemCount->setText(u"");
    const engine::Camera* camera = mMainCamera.get();
    if (!camera || !mDragItem.cardObj) return;
    const engine::Vec2 at = UI_ItemSetting_cpp::PointerNow();
    engine::Vec3 world = camera->screenToWorldPoint({at.x, at.y, 0.0f});
    // The pointer supplies x and y; the picture keeps its own depth while it follows.
    world.z = mDragItem.cardObj->transform().position().z;
    mDragItem.cardObj->transform().setPosition(world);
}

void UI_ItemSetting::CardTriggerDragEnd(const TItem& item) {
    // The slot first gets back its picture, rarity, background and texts, and the drop is judged
    // after that. CanelItem empties the slot again if the drop hit the mask; a drop elsewhere
    // needs nothing more.
    if (!mDragItem.cardT || !mDragItem.cardT->mainTexture) return;
    if (item.cardT) item.cardT->mainTexture = mDragItem.cardT->mainTexture;
    if (item.rareS) item.rareS->setEnabled(true);
    kit::SetShown(item.bak.get(), true);
    const std::size_t cut = mTempNameAndCount.find(u'_');
    if (mTempNameAndCount.empty() || cut == std::u16string::npos) {
        kit::SetText(item.itemName, u"");
        kit::SetText(item.itemCount, u"");
    } else {
        kit::SetText(item.itemName, mTempNameAndCount.substr(0, cut));
        kit::SetText(item.itemCount, mTempNameAndCount.substr(cut + 1));
    }
    // Marks the drag as over, and so has to follow the copy back into the slot, which reads this
    // texture.
    mDragItem.cardT->mainTexture = nullptr;
    if (mDragItem.cardObj) {
        // Moved away and switched off before the cast, so that GetHitObj does not find the picture
        // under the pointer.
        mDragItem.cardObj->transform().setLocalPosition(UI_ItemSetting_cpp::kDragParked);
        mDragItem.cardObj->setActive(false);
    }
    engine::SceneObject* hit = GetHitObj();
    if (hit && hit == mMaskBak.get()) CanelItem(UI_ItemSetting_cpp::NumberOfName(item.cardObj.get()) - 1);
}

engine::SceneObject* UI_ItemSetting::GetHitObj() const {
    const engine::Camera* camera = mMainCamera.get();
    if (!camera) return nullptr;
    const engine::Vec2 at = UI_ItemSetting_cpp::PointerNow();
    const std::vector<engine::physics::Hit> hits =
        engine::physics::raycastAll(camera->screenPointToRay({at.x, at.y, 0.0f}), UI_ItemSetting_cpp::kHitDistance);
    // The first hit decides and the rest of the list is ignored. Null stands for no camera or no
    // hit, and the caller cancels nothing in either case.
    return hits.empty() ? nullptr : hits.front().object;
}

void UI_ItemSetting::CanelItem(std::int32_t slot) {
    if (slot < 0 || slot >= static_cast<std::int32_t>(kSlots)) return;
    TBattleItemData& data = mStaticItemData[static_cast<std::size_t>(slot)];
    // With index -1 the slot counts as empty, and BuildItemRequest sends it as zeros.
    data.bagIndex = -1;
    data.itemCount = 0;
    TItem& w = mItem[static_cast<std::size_t>(slot)];
    if (w.cardT) w.cardT->mainTexture = nullptr;
    kit::SetText(w.itemName, u"");
    kit::SetText(w.itemCount, u"");
    if (w.rareS) w.rareS->setEnabled(false);
}

// ---- OK and the answer ----

std::shared_ptr<PacketData> UI_ItemSetting::BuildItemRequest() {
    // The request holds the number of flagged slots, then for each its number from 1, bag order,
    // bag index, item id and count. With slot index 2 alone flagged, and emptied, the fields are
    // 1, then 3, 0, 0, 0, 0.
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < kSlots; ++i)
        if (mRecordChageItem[i] >= 1) changed.push_back(i);
    if (changed.empty()) return nullptr;
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint8_t>(changed.size()));
    for (const std::size_t i : changed) {
        const TBattleItemData& slot = mStaticItemData[i];
        request->Push(static_cast<std::uint8_t>(i + 1));
        // The zeros have the same fields and widths as a filled slot, so the records stay equal in
        // length.
        if (UI_ItemSetting_cpp::IsEmptySlot(slot)) {
            request->Push(std::uint8_t{0});
            request->Push(std::uint8_t{0});
            request->Push(std::uint16_t{0});
            request->Push(std::uint8_t{0});
            continue;
        }
        const TItemData item = GFunction::FindItemByIndex(slot.bagIndex);
        request->Push(static_cast<std::uint8_t>(item.BagOrder));
        request->Push(static_cast<std::uint8_t>(item.BagIndex));
        request->Push(static_cast<std::uint16_t>(item.ItemId));
        request->Push(slot.itemCount);
    }
    return request;
}

void UI_ItemSetting::B_SettingOK(engine::SceneObject*) {
    if (GData::mIsNovice && UI_NoviceTeaching::CheckNovice(UI_ItemSetting_cpp::kNoviceScript, 520)) {
        CloseItem();
        return;
    }
    SendItemToServer();
}

// The flags stay until the server has stored the slots: an answer without records leaves every edit flagged, so
// the next OK sends them again instead of closing with nothing stored.
void UI_ItemSetting::SendItemToServer() {
    std::shared_ptr<PacketData> request = BuildItemRequest();
    if (!request) {
        CloseItem();
        return;
    }
    // The pop-up stays open from here; ResetItemData closes it when the answer comes.
    GFunction::SendAndWait(request, UI_ItemSetting_cpp::kMain, UI_ItemSetting_cpp::kSubItems, false);
}

void UI_ItemSetting::ResetItemData(bool isSuccess) {
    if (!isSuccess) {
        UI_MsgBox::ShowOk(CommonTexts::Level);
        return;
    }
    // Without this a later OK would send the stored slots again instead of just closing. The
    // answer must already be in PlayerBattleItemBag when this runs, since the slots are copied
    // from there.
    mRecordChageItem.fill(0);
    ClearStaticItemData();
    mStaticItemData = GData::PlayerBattleItemBag;
    CloseItem();
}

// These are the names OnLoadComplete hands to AddBtnEvent as strings, so a renamed handler has to
// change in both places. The drag handlers are hooked up by lambda instead.
ENGINE_METHODS(UI_ItemSetting, GoToBagGetItem, AddItem, B_SettingOK)
