/*
 * Takes a product from a tap in the store to the purchase request, with the checks and the
 * confirmation text in between. ConfirmBuyStoreItem sends coins and instruction tickets straight
 * to the message box for a count of one; other kinds open the quantity panel, and
 * ConfirmBuyStoreItemQuantity checks price and limits for the chosen count before it asks. Both
 * ways end in BuyStoreItem, which sends the request and starts the wait. Inside the panel, Count
 * is the shared state: buttons, long presses and slider change it, and UpdateCountLabel redraws
 * the price, the colour and the button sprites from it.
 */
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Sprite.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/EquipTexts.h"
#include "rules/texts/RobberyTexts.h"
#include "rules/texts/ShopTexts.h"
#include "ui/common/Com_LongClick.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_Store.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace UI_Store_Purchase_cpp {

using K = ECommItmKind;

constexpr std::uint32_t kCoinCap = 999999999;
constexpr std::uint16_t kApCap = 65535;
constexpr int kItemStack = 10000;
constexpr int kLuckyBagCap = 201;
constexpr int kLongPressTolerance = 80;

K KindOf(const TStoreData& d) { return static_cast<K>(d.RewardItem.itemKind); }
std::u16string N0(std::int64_t n) { return engine::text::format(u"{0:N0}", n); }
std::u16string Plain(std::int64_t n) { return engine::text::format(u"{0}", n); }

// A count the panel may offer: the byte MaxCount cannot hold a negative limit or one above 255.
std::uint8_t ClampToByte(std::int32_t n) { return static_cast<std::uint8_t>(std::clamp(n, 0, 255)); }

}  // namespace UI_Store_Purchase_cpp

// ---- checks ----

bool UI_Store::CanRecoverAP() {
    // A refusal shows its own message, so the caller has nothing to add and just stops.
    if (GData::mRoleData.nowAct < UI_Store_Purchase_cpp::kApCap) return true;
    UI_MsgBoxTitle::Inst()->ShowOneBtnMsg(RobberyTexts::ApFullTitle, RobberyTexts::ApFull, nullptr);
    return false;
}

// The first gate, passed before a count is chosen; the chosen count is tested later by
// IsStoreOverLimit. The purchase limits come before the tests by kind, so a product with its limit
// used up is refused whatever the bags hold.
bool UI_Store::CanBuyItem(const TStoreData& storeData) {
    // The saved count matters just for ids above 1000 with a LimitNum other than 0; 0 means no
    // limit here. With a LimitNum of 3, a Bought of 2 passes and 3 is refused.
    if (storeData.ProductID > 1000 && storeData.LimitNum != 0 &&
        GFunction::GetProductSave(storeData.ProductID).Bought >= storeData.LimitNum) {
        UI_MsgBox::ShowOk(ShopTexts::OverLimit);
        return false;
    }
    if (storeData.PrestigeID != 0 &&
        GetPrestigeBoughtNum(storeData.PrestigeID) >=
            GFunction::GetPrestigeAvailableNum(storeData.PrestigeID, GData::mRoleData.vipRank)) {
        UI_MsgBox::ShowOk(ShopTexts::OverLimit);
        return false;
    }
    switch (UI_Store_Purchase_cpp::KindOf(storeData)) {
        case ECommItmKind::Coin:
            if (GData::mRoleData.gameCoin >= UI_Store_Purchase_cpp::kCoinCap) {
                UI_MsgBox::ShowOk(ShopTexts::CoinCap);
                return false;
            }
            return true;
        case ECommItmKind::EnergyCharge: return CanRecoverAP();
        case ECommItmKind::Character:
            return !GFunction::CheckBagIsFull(EBagType::Character, nullptr, nullptr, 0, 1, true);
        case ECommItmKind::Weapon: return !GFunction::CheckBagIsFull(EBagType::Weapon, nullptr, nullptr, 0, 1, true);
        case ECommItmKind::Armor: return !GFunction::CheckBagIsFull(EBagType::Armor, nullptr, nullptr, 0, 1, true);
        case ECommItmKind::Item: {
            const std::int32_t rewardId = storeData.RewardItem.Param(0);
            // The range is tested before the cast to 16 bits, since 65537 would wrap to 1 and find
            // a different item.
            const TItemData held = rewardId > 0 && rewardId <= 0xFFFF
                                       ? GFunction::SearchItemInBagByItemID(static_cast<std::uint16_t>(rewardId))
                                       : TItemData{};
            // std::max keeps a negative ItemId from turning into a large unsigned id in the cast.
            return !GFunction::CheckBagIsFull(EBagType::Other, nullptr, nullptr,
                                              static_cast<std::uint16_t>(std::max(held.ItemId, 0)), 1, true);
        }
        default: return true;
    }
}

// True means refused, and the message has then been shown by the lambda, so the caller only has to
// stop. Kinds without a case of their own have no limit here.
bool UI_Store::IsStoreOverLimit(const TStoreData& storeData, int buyNum) {
    const auto over = [](bool refused, std::int32_t textId) {
        if (refused) UI_MsgBox::ShowOk(textId);
        return refused;
    };
    switch (UI_Store_Purchase_cpp::KindOf(storeData)) {
        case ECommItmKind::Character:
            // The size is widened to a signed 64-bit value before buyNum is added, so the sum does
            // not wrap. Filling the bag exactly is allowed: 98 held, a buyNum of 2 and a maximum
            // of 100 gives 100 > 100, which is false.
            return over(static_cast<std::int64_t>(GData::PlayerCharacterBag.size()) + buyNum >
                            GData::PlayerCharacterBagCountMax,
                        ShopTexts::CharBagOver);
        case ECommItmKind::Item: {
            const std::int32_t rewardId = storeData.RewardItem.Param(0);
            if (rewardId <= 0 || rewardId > 0xFFFF) return false;
            const TItemData held = GFunction::SearchItemInBagByItemID(static_cast<std::uint16_t>(rewardId));
            // An ItemId of 0 is taken as no stack held, and then there is nothing to add to.
            if (held.ItemId == 0) return false;
            // Unlike the bag tests, reaching the cap is already a refusal: 9990 held with a buyNum
            // of 10 makes 10000 and is refused, while 9 passes.
            return over(held.ItemCount + buyNum >= UI_Store_Purchase_cpp::kItemStack, ShopTexts::ItemStackOver);
        }
        // Bought lucky bags wait in the gift box: its packages are the bags held.
        case ECommItmKind::LuckyBag:
            // The cap itself is refused here too: with 195 packages, a buyNum of 5 gives 200 and
            // passes, and 6 gives 201 and does not.
            return over(GData::PlayerPackageCount + buyNum >= UI_Store_Purchase_cpp::kLuckyBagCap,
                        ShopTexts::LuckyBagOver);
        case ECommItmKind::Weapon:
            return over(
                static_cast<std::int64_t>(GData::PlayerWeaponBag.size()) + buyNum > GData::PlayerWeaponBagCountMax,
                ShopTexts::WeaponBagOver);
        case ECommItmKind::Armor:
            return over(static_cast<std::int64_t>(GData::PlayerEquipmentBag.size()) + buyNum >
                            GData::PlayerEquipmentBagCountMax,
                        ShopTexts::ArmorBagOver);
        default: return false;
    }
}

bool UI_Store::IsCurrencyEnough(const TStoreData& storeData, int buyNum) {
    // The price is asked for the whole count, so the answer holds for this buyNum alone and must
    // be asked again when the count changes.
    const std::uint32_t need = GetStoreItemPrice(storeData, buyNum);
    if (IsConsumeCrystal(storeData.TypeID))
        return GFunction::IsCrystalEnough(need, nullptr, nullptr, nullptr, EProductType::All, u"");
    return GFunction::IsCoinEnough(need, nullptr);
}

std::u16string UI_Store::GetConfirmMessage(const TStoreData& storeData, int buyNum) {
    const std::uint32_t price = GetStoreItemPrice(storeData, buyNum);
    const std::u16string currency =
        GFunction::GetCommStr(IsConsumeCrystal(storeData.TypeID) ? ShopTexts::CrystalName : ShopTexts::CoinName);
    std::u16string name = GFunction::GetProductName(storeData.ProductID);
    const std::int32_t count = storeData.RewardItem.Param(1);
    // Widened before the multiplication so that a large product does not overflow. A buyNum of 3
    // with a count of 5 gives 15, and the name gets " X 15"; a total of 1 leaves the suffix off.
    std::int64_t total = static_cast<std::int64_t>(buyNum) * count;
    const UI_Store_Purchase_cpp::K kind = UI_Store_Purchase_cpp::KindOf(storeData);
    // Here the count becomes part of the name and the multiplier is the number of purchases: a
    // count of 50 bought twice reads as the name followed by " + 50 X 2".
    if (kind == ECommItmKind::EnergyCharge) {
        name += u" + " + UI_Store_Purchase_cpp::Plain(count);
        total = buyNum;
    }
    const std::u16string head =
        GFunction::GetFormatCommStr(ShopTexts::BuyConfirm, currency + UI_Store_Purchase_cpp::Plain(price),
                                    total > 1 ? name + u" X " + UI_Store_Purchase_cpp::N0(total) : name);
    // For these two kinds the question stands alone; the others get a second line with the amount
    // held before and after.
    if (kind == ECommItmKind::Character || kind == ECommItmKind::EnergyCharge) return head;
    const std::int64_t owned = GFunction::GetCommItemPossessValue(storeData.RewardItem);
    // Adds count and not total, which relies on a buyNum of 1: coins skip the quantity panel, and
    // ConfirmBuyStoreItem passes 1 for them.
    if (kind == ECommItmKind::Coin)
        return head + u"\n" + GFunction::GetCommStr(EquipTexts::Held) + GFunction::GetCommStr(ShopTexts::CoinName) +
               u"\uFF1A" + UI_Store_Purchase_cpp::N0(owned) + u" -> [FFF45C]" +
               UI_Store_Purchase_cpp::N0(owned + count) + u"[-]";
    // A ticket's gain is looked up by product id instead of being read from the reward. For the
    // other kinds, 10 owned and a total of 15 shows 25.
    const std::int64_t after =
        kind == ECommItmKind::InstructionTicket ? owned + GetInstructNum(storeData.ProductID) : owned + total;
    return head + u"\n" + GFunction::GetCommStr(ShopTexts::Held) + UI_Store_Purchase_cpp::N0(owned) + u" -> [FFF45C]" +
           UI_Store_Purchase_cpp::N0(after) + u"[-]";
}

// ---- the steps ----

void UI_Store::B_BuyStoreItem(engine::SceneObject* obj) {
    if (!obj) return;
    const std::string& name = obj->name();
    std::uint16_t id = 0;
    // The button's object name carries the product id, so renaming the object breaks the purchase.
    // The whole name must be a number that fits 16 bits: "12a", "70000" and an empty name are all
    // dropped without a message.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (ec != std::errc() || end != name.data() + name.size()) return;
    ConfirmBuyStoreItem(id);
}

void UI_Store::ConfirmBuyStoreItem(std::uint16_t productID) {
    if (productID == 0) return;
    if (!GData::mStoreDataDic.contains(productID)) {
        engine::logf(engine::LogLevel::Warning, "UI_Store", "product {} is not in the store table; nothing bought",
                     productID);
        return;
    }
    const TStoreData storeData = GFunction::GetStoreData(productID);
    if (!CanBuyItem(storeData)) return;
    const auto kind = static_cast<ECommItmKind>(storeData.RewardItem.itemKind);
    // These kinds are sold one at a time, so the panel is skipped and the price is checked here at
    // a count of 1.
    if (kind == ECommItmKind::Coin || kind == ECommItmKind::InstructionTicket) {
        if (!IsCurrencyEnough(storeData, 1)) return;
        mItemQuantity.Show(false);
        // The message box may answer after this page is gone, so the callback holds a reference
        // and looks the page up when it runs, instead of capturing this.
        engine::Ref<UI_Store> self(this);
        UI_MsgBox::Inst()->ShowTwoBtnMsg(GetConfirmMessage(storeData, 1),
                                         [self](const std::vector<std::int32_t>& praAy) {
                                             if (UI_Store* live = self.get()) live->BuyStoreItem(praAy);
                                         },
                                         nullptr, true, {productID, 1});
        return;
    }
    // The price has not been checked on this path yet. The panel shows by colour whether the count
    // can be paid, and ConfirmBuyStoreItemQuantity does the check.
    mItemQuantity.SetItemQuantity(storeData);
}

void UI_Store::ConfirmBuyStoreItemQuantity(std::uint16_t productID) {
    const TStoreData record = GFunction::GetStoreData(productID);
    const int n = mItemQuantity.SelectionNum();
    // Both checks run before the panel is hidden, so after a refusal it is still open with its
    // count and the player can pick a smaller one.
    if (!IsCurrencyEnough(record, n)) return;
    if (IsStoreOverLimit(record, n)) return;
    mItemQuantity.Show(false);
    engine::Ref<UI_Store> self(this);
    const std::vector<std::int32_t> praAy{productID, n};
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        GetConfirmMessage(record, n),
        [self](const std::vector<std::int32_t>& a) {
            if (UI_Store* live = self.get()) live->BuyStoreItem(a);
        },
        [self, praAy](const std::vector<std::int32_t>&) {
            if (UI_Store* live = self.get()) live->CancelStoreItem(praAy);
        },
        true, praAy);
}

// Shows the panel again without going through SetItemQuantity, so the count and the slider stand
// where the player left them.
void UI_Store::CancelStoreItem(const std::vector<std::int32_t>&) { mItemQuantity.Show(true); }

void UI_Store::BuyStoreItem(const std::vector<std::int32_t>& praAy) {
    // The bounds match the widths sent below, 16 bits for the id and one byte for the count:
    // without them a count of 256 would go out as 0.
    if (praAy.size() < 2 || praAy[0] <= 0 || praAy[0] > 0xFFFF || praAy[1] < 1 || praAy[1] > 255) return;
    if (engine::ScrollView* scroll = mItems.mItemScrollView.get())
        if (engine::ScrollBar* bar = scroll->verticalScrollBar.get()) mScrollValue = bar->value();
    const auto productID = static_cast<std::uint16_t>(praAy[0]);
    const TStoreData record = GFunction::GetStoreData(productID);
    mLastBoughtID = productID;
    auto request = std::make_shared<PacketData>();
    // The receiver reads the fields by position, so the order id, count, reward and the width of
    // each must stay as they are.
    request->Push(productID);
    request->Push(static_cast<std::uint8_t>(praAy[1]));
    request->Push(record.RewardItem);
    GFunction::SendAndWait(request, 14, 16, true);
    StartWait(&UI_Store::AskProduct);
}

// ---- the quantity panel ----

void UI_Store::BindItemQuantity() {
    engine::SceneObject* panel = FindUnder(LayoutRoot(), "ItemQuantity");
    mItemQuantity.bind(panel);
    if (!panel) return;
    BindClick(mItemQuantity.YesButton.get(), &UI_Store::B_BuyStoreItemQuantity);
    BindClick(mItemQuantity.NoButton.get(), &UI_Store::B_CloseItemQuantity);
    BindClick(mItemQuantity.AddButtonObj.get(), &UI_Store::B_AddQuantity);
    BindClick(mItemQuantity.ReduceButtonObj.get(), &UI_Store::B_ReduceQuantity);
    engine::Ref<UI_Store> self(this);
    // Pairs a button with the panel method it repeats, so that plus and minus get the same
    // long-press settings from one loop.
    struct Held {
        engine::SceneObject* button;
        void (ItemQuantity::*step)(engine::SceneObject*, int);
    };
    for (const Held& h : {Held{mItemQuantity.AddButtonObj.get(), &ItemQuantity::AddContinue},
                          Held{mItemQuantity.ReduceButtonObj.get(), &ItemQuantity::ReduceContinue}}) {
        if (!h.button) continue;
        Com_LongClick* hold = G_EventLongClick::Get(*h.button);
        hold->SetErrorValue(UI_Store_Purchase_cpp::kLongPressTolerance);
        hold->SetOnLongClick_Duration(0.15f);
        hold->_onLongClick_Continued_Duration = 1.0f;
        hold->_onLongClick_Continued_Again_Duration = 0.1f;
        // The method pointer is copied into the callback because h is gone when the loop ends,
        // long before a press arrives.
        hold->onLongClick_Continued = [self, step = h.step](engine::SceneObject* obj, int n) {
            if (UI_Store* live = self.get()) (live->mItemQuantity.*step)(obj, n);
        };
    }
    if (engine::Slider* slider = mItemQuantity.QuantitySlider.get())
        slider->onChange.add([self] {
            if (UI_Store* live = self.get()) live->mItemQuantity.OnQuantitySliderChange();
        });
    // Set directly and not through Show, which would also call LockButton on the bottom bar while
    // the page is still being bound.
    panel->setActive(false);
}

void UI_Store::ItemQuantity::bind(engine::SceneObject* panel) {
    ItemQuantityObj = panel;
    if (!panel) return;
    TargetObj = FindUnder(panel, "TargetObj");
    NameLabel = FindUnder<engine::Label>(panel, "L_Name");
    CountLabel = FindUnder<engine::Label>(panel, "CountLabel");
    PriceObj = FindUnder(panel, "PriceObj");
    PriceLabel = FindUnder<engine::Label>(PriceObj.get(), "PriceLabel");
    CurrencySprite = FindUnder<engine::Sprite>(PriceObj.get(), "PriceSprite");
    AddButtonObj = FindUnder(panel, "AddButton");
    ReduceButtonObj = FindUnder(panel, "ReduceButton");
    // Both buttons have a child named "Background", so each sprite is searched for under its own
    // button and not under the panel.
    AddButtonSprite = FindUnder<engine::Sprite>(AddButtonObj.get(), "Background");
    ReduceButtonSprite = FindUnder<engine::Sprite>(ReduceButtonObj.get(), "Background");
    QuantitySlider = FindUnder<engine::Slider>(panel, "QuantitySlider");
    YesButton = FindUnder(panel, "YesButton");
    NoButton = FindUnder(panel, "NoButton");
}

bool UI_Store::ItemQuantity::Active() const {
    const engine::SceneObject* o = ItemQuantityObj.get();
    return o && o->activeSelf();
}

void UI_Store::ItemQuantity::Show(bool isShow) {
    engine::SceneObject* o = ItemQuantityObj.get();
    if (!o) return;
    // Only a change locks or frees the bar: a page change that hides a closed panel leaves another lock alone.
    if (o->activeSelf() == isShow) return;
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->LockButton(isShow);
    o->setActive(isShow);
}

void UI_Store::ItemQuantity::StartCount(std::uint8_t maxCount) {
    Count = 1;
    MaxCount = maxCount;
    if (engine::Slider* slider = QuantitySlider.get()) {
        slider->object().setActive(MaxCount > 1);
        if (MaxCount > 1) {
            // Setting the value can fire onChange, and OnQuantitySliderChange would then work out
            // Count from the slider. The flag makes it return at once.
            mSettingSlider = true;
            slider->setValue(0.0f);
            mSettingSlider = false;
        }
    }
}

void UI_Store::ItemQuantity::SetItemQuantity(const TStoreData& storeData) {
    // IsExchange and DataID must be set before UpdateCountLabel runs, as it reads them to choose
    // the price. StartCount also has to come before the price text, since it puts Count back to 1.
    IsExchange = false;
    DataID = storeData.ProductID;
    GFunction::SetStoreItem(TargetObj.get(), storeData.RewardItem, storeData.ProductID);
    if (engine::Label* name = NameLabel.get()) name->setText(GFunction::GetProductName(storeData.ProductID));
    // The clamp comes before the byte is stored: 300 available becomes 255, and -2 becomes 0
    // instead of wrapping to 254.
    StartCount(UI_Store_Purchase_cpp::ClampToByte(GetItemAvailableNum(storeData)));
    if (engine::Sprite* cur = CurrencySprite.get())
        cur->setSpriteName(IsConsumeCrystal(storeData.TypeID) ? "UIp_065" : "UIp_066");
    if (engine::Label* price = PriceLabel.get())
        price->setText(UI_Store_Purchase_cpp::Plain(GetStoreItemPrice(storeData, Count)));
    if (engine::SceneObject* p = PriceObj.get()) p->setActive(true);
    UpdateCountLabel();
    Show(true);
}

// Covers coins as well as crystals, depending on typeID. It merely compares, which suits a test
// that is repeated at every change of the count.
bool UI_Store::ItemQuantity::IsCrystalEnough(std::uint32_t needNum, std::uint8_t typeID) {
    if (IsConsumeCrystal(typeID)) return GFunction::CrystalsHeld() >= needNum;
    return GData::mRoleData.gameCoin >= needNum;
}

void UI_Store::ItemQuantity::UpdateCountLabel() {
    bool enough = false;
    if (IsExchange) {
        // In an exchange DataID is not used as a store product: the page is asked whether enough
        // is held, and without a page the count shows as lacking.
        enough = UI_Store::IsExist() && UI_Store::Inst()->IsPossessEnough(Count);
    } else {
        const TStoreData record = GFunction::GetStoreData(DataID);
        const std::uint32_t price = GetStoreItemPrice(record, Count);
        if (engine::Label* l = PriceLabel.get()) l->setText(UI_Store_Purchase_cpp::Plain(price));
        enough = IsCrystalEnough(price, record.TypeID);
    }
    if (engine::Label* l = CountLabel.get())
        l->setText(engine::text::format(enough ? ENOUGH_COLOR : LACK_COLOR, Count));
    // The sprites show which way the count can still go. With a MaxCount of 5, a count of 1 shows
    // plus alone, 3 shows both and 5 shows minus alone.
    if (engine::Sprite* s = AddButtonSprite.get()) s->object().setActive(Count < MaxCount);
    if (engine::Sprite* s = ReduceButtonSprite.get()) s->object().setActive(Count >= 2);
}

void UI_Store::ItemQuantity::Add() {
    if (Count >= MaxCount) return;
    ++Count;
    UpdateSliderBar();
    UpdateCountLabel();
}

void UI_Store::ItemQuantity::Reduce() {
    if (Count <= 1) return;
    --Count;
    UpdateSliderBar();
    UpdateCountLabel();
}

void UI_Store::ItemQuantity::AddContinue(engine::SceneObject*, int addCount) {
    if (Count >= MaxCount) return;
    // A long press may step past the end, so the sum is cut to the maximum: 95 plus 10 with a
    // MaxCount of 99 gives 99. The explicit int is needed because MaxCount is a byte and the sum
    // an int.
    Count = std::min<int>(MaxCount, Count + addCount);
    UpdateSliderBar();
    UpdateCountLabel();
}

void UI_Store::ItemQuantity::ReduceContinue(engine::SceneObject*, int reduceCount) {
    if (Count <= 1) return;
    // Cut at 1 in the same way: 4 less 10 is -6 and becomes 1.
    Count = std::max(1, Count - reduceCount);
    UpdateSliderBar();
    UpdateCountLabel();
}

void UI_Store::ItemQuantity::UpdateSliderBar() {
    engine::Slider* slider = QuantitySlider.get();
    // With one choice or none there is no track to place the count on.
    if (!slider || MaxCount <= 1) return;
    mSettingSlider = true;
    // Spreads the counts from 1 to MaxCount over 0 to 1: a count of 3 with a MaxCount of 5 gives 2
    // / 4 = 0.5. The flag stays set through forceUpdate, so a change reported from either call is
    // ignored.
    slider->setValue(static_cast<float>(Count - 1) / static_cast<float>(MaxCount - 1));
    slider->forceUpdate();
    mSettingSlider = false;
}

void UI_Store::ItemQuantity::OnQuantitySliderChange() {
    if (mSettingSlider) return;
    engine::Slider* slider = QuantitySlider.get();
    if (!slider || MaxCount <= 1) return;
    // The inverse of UpdateSliderBar, rounded to the nearest step: 0.6 with a MaxCount of 5 gives
    // 2.4, then 2, then a count of 3. The slider is not written back, so the thumb stays where the
    // player drags it.
    Count = static_cast<int>(std::nearbyint(slider->value() * static_cast<float>(MaxCount - 1))) + 1;
    UpdateCountLabel();
}
