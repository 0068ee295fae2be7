/*
 * Builds and maintains the product list of the shop. ResetItem filters and sorts the table rows,
 * and SetItemList returns the old rows and frames to their pools, counts the products per prestige
 * id, and lays frames and rows out again. StoreItem::SetItem fills a row from the product, the
 * role and the purchase state. UpdateStoreTimer counts limited offers down and asks for fresh
 * product state when one runs out. The price and availability functions serve both the rows and
 * the buying steps.
 */
#include "app/GConst.h"
#include "data/GData.h"
#include "data/GTimes.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "rules/texts/ShopTexts.h"
#include "rules/texts/StageTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_Store.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace UI_Store_Items_cpp {

// Rows and prestige frames are both spaced by this step, so a frame keeps covering its rows when
// the row height changes.
constexpr float kRowStep = UI_Store::ITEM_HEIGHT + UI_Store::ITEM_GAP;
constexpr std::int32_t kCoinCap = 999999999;

std::u16string N0(std::int64_t n) { return engine::text::format(u"{0:N0}", n); }
std::u16string Plain(std::int64_t n) { return engine::text::format(u"{0}", n); }

bool IsPrestige(const TStoreData& d) { return d.PrestigeID != 0; }
// Limits count only for product ids above 1000; 1000 itself is treated as unlimited. Callers test
// IsPrestige first, so a product that is both follows its prestige quantity.
bool IsLimited(const TStoreData& d) { return d.LimitNum != 0 && d.ProductID > 1000; }

}  // namespace UI_Store_Items_cpp

// ---- lists ----

std::uint8_t UI_Store::GetConsumeTypeID(EStorePage page, EPageMark mark) {
    // The type id is the sum of the two enum values, so renumbering either enum changes which
    // table rows a page finds. Pages other than these two use type 0.
    if (page != EStorePage::Prestige && page != EStorePage::Shop) return 0;
    return static_cast<std::uint8_t>(static_cast<int>(page) + static_cast<int>(mark));
}

std::vector<TStoreData> UI_Store::GetItemList(EStorePage page, EPageMark mark) {
    std::vector<TStoreData> out;
    if (mark == EPageMark::None) return out;
    const std::uint8_t type = GetConsumeTypeID(page, mark);
    for (const auto& [id, row] : GData::mStoreDataDic) {
        if (row.TypeID != type) continue;
        // Products of types 1 and 2 stay out of the list while the player's VIP rank allows none
        // of them.
        if ((type == 1 || type == 2) &&
            GFunction::GetPrestigeAvailableNum(row.PrestigeID, GData::mRoleData.vipRank) == 0)
            continue;
        // A year of 0 marks a product without a time limit. A timed one is listed only if its
        // purchase state is known and has seconds left, which is how an expired row disappears at
        // the next rebuild.
        if (row.OpenDate.Year != 0 &&
            (!GFunction::HasProductSave(row.ProductID) || GFunction::GetProductSave(row.ProductID).Secs == 0))
            continue;
        out.push_back(row);
    }
    return out;
}

bool UI_Store::HasTimeLimitItem(EStorePage page) {
    const std::uint8_t crystal = GetConsumeTypeID(page, EPageMark::Crystal);
    const std::uint8_t coin = GetConsumeTypeID(page, EPageMark::Coin);
    // Looks only at the table, for both currencies of the page; whether the offer still has time
    // left is not considered here.
    for (const auto& [id, row] : GData::mStoreDataDic)
        if ((row.TypeID == crystal || row.TypeID == coin) && row.OpenDate.Year != 0) return true;
    return false;
}

bool UI_Store::ResetItem(EPageMark pageMark, bool forceReset) {
    std::vector<TStoreData> list = GetItemList(mStorePage, pageMark);
    // Puts products of one prestige id next to each other, which the gaps in SetItemList depend
    // on. Products without one have id 0 and come first. Equal positions keep their table order.
    std::stable_sort(list.begin(), list.end(), [](const TStoreData& a, const TStoreData& b) {
        if (a.PrestigeID != b.PrestigeID) return a.PrestigeID < b.PrestigeID;
        return a.PosID < b.PosID;
    });
    // Skips the rebuild when the same products already stand in the same order, comparing ids with
    // the row object names that SetItem wrote. Counts and prices are not compared, so a change in
    // those needs forceReset. An empty list is rebuilt every time.
    if (!forceReset && !list.empty() && list.size() == mItems.mStoreItemList.size()) {
        bool same = true;
        for (std::size_t i = 0; i < list.size() && same; ++i) {
            const engine::SceneObject* row = mItems.mStoreItemList[i].StoreObj.get();
            same = row && row->name() == std::to_string(list[i].ProductID);
        }
        if (same) return false;
    }
    SetItemList(list);
    return true;
}

void UI_Store::SetItemList(const std::vector<TStoreData>& list) {
    // Order matters: the old frames return to the pool before new ones are taken, and
    // SetPrestigeFloor fills the per-prestige counts that both the gaps below and SetItem read.
    // Old rows go back before LoadItem draws on their pool.
    RecyclePrestigeFloor();
    SetPrestigeFloor(list);
    RecycleItem();
    const auto floorOf = [this](std::uint16_t prestige) {
        for (const auto& [id, n] : mItems.mPresFloorValueDic)
            if (id == prestige) return n;
        return 0;
    };
    float y = ITEM_INIT_Y;
    std::uint16_t last = 0;
    for (const TStoreData& product : list) {
        // Runs once at the start of each prestige group. A group of two or more has a frame and
        // gets a gap before and after it; a single product gets none of its own. For groups of 3,
        // 1 and 2 rows there is one gap before the first, one after it, and one before the third.
        if (mStorePage == EStorePage::Prestige && floorOf(product.PrestigeID) > 0 && product.PrestigeID != last) {
            if (last != 0 && floorOf(last) >= 2) y -= FLOOR_GAP;
            last = product.PrestigeID;
            if (floorOf(last) >= 2) y -= FLOOR_GAP;
        }
        LoadItem(product, y);
        y -= UI_Store_Items_cpp::kRowStep;
    }
    // A short list has nothing to scroll, so a remembered position is dropped.
    if (list.size() < static_cast<std::size_t>(STORE_ITEM_PER_VIEW)) mScrollValue = 0.0f;
    ReturnListScroll(mItems.mItemPanel.get(), mItems.mItemScrollView.get(), list.size());
    // The rebuilt list may ask again when a row expires. Clearing the prefix makes the next
    // countdown fetch its text anew.
    mItems.mExpiredAsked = false;
    mItems.mTimeLeftPrefix.clear();
}

void UI_Store::ReturnListScroll(engine::Panel* panel, engine::ScrollView* scroll, std::size_t rows) {
    if (panel) {
        // Panel offset and position go back to zero first, so the scroll value below is applied
        // from the top of the list and not on top of an earlier offset.
        panel->setClipOffset({0.0f, 0.0f});
        panel->object().transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    }
    if (scroll) {
        // The bar is brought up to date with the new content before it is given a value, and the
        // view then takes its position from the bar.
        scroll->updateScrollbars(true);
        if (engine::ScrollBar* bar = scroll->verticalScrollBar.get()) {
            bar->setValue(std::max(mScrollValue, 0.0f));
            bar->object().setActive(rows > 3);
        }
        scroll->updatePosition();
    }
    // The remembered position is good for one rebuild; later ones start at the top unless a value
    // is stored again.
    mScrollValue = 0.0f;
}

void UI_Store::LoadItem(const TStoreData& storeData, float posY) {
    // A row is cloned only when the pool is empty, so the number of objects grows to the longest
    // list shown and then stays there.
    if (mItems.mItemObjQueue.empty()) {
        engine::SceneObject* templ = mItems.mItemTemplate.get();
        engine::SceneObject* list = mItems.mItemListParent.get();
        if (!templ || !list) return;
        engine::SceneObject* copy = engine::scene::instantiate(*templ, list);
        if (!copy) return;
        copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        copy->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        mItems.mItemObjQueue.push_back(copy);
    }
    engine::Ref<engine::SceneObject> obj = mItems.mItemObjQueue.back();
    mItems.mItemObjQueue.pop_back();
    // A pooled handle may outlive its object; such an entry has been taken off the queue and the
    // product gets no row.
    if (!obj) return;
    StoreItem row;
    row.bind(obj.get());
    row.SetItem(storeData, GTimes::GetRealTimeTicks(), posY);
    const auto kind = static_cast<ECommItmKind>(storeData.RewardItem.itemKind);
    // A coin product can be clicked only if the total stays below the cap. For a reward of 1000
    // the limit is 999998999: a player with 999998998 coins may buy, one with 999998999 may not.
    // The subtraction is done in 64 bits.
    const bool clickable = kind != ECommItmKind::Coin ||
                           static_cast<std::int64_t>(GData::mRoleData.gameCoin) <
                               static_cast<std::int64_t>(UI_Store_Items_cpp::kCoinCap) - storeData.RewardItem.Param(1);
    if (clickable) {
        BindClick(obj.get(), &UI_Store::B_BuyStoreItem);
    } else {
        // A pooled object may still carry the handler of its previous product, so it has to be
        // cleared. The mask is set here, after SetItem, because SetItem hides it at its start.
        engine::EventListener::get(*obj).onClick.clear();
        kit::SetShown(row.MaskObj, true);
    }
    if (row.PrestigeInfoBtn) BindClick(row.PrestigeInfoBtn.get(), &UI_Store::OnClickPrestigeInfo);
    mItems.mStoreItemList.push_back(std::move(row));
}

void UI_Store::RecycleItem() { RecyclePooled(mItems.mStoreItemList, &StoreItem::StoreObj, mItems.mItemObjQueue); }

// ---- a row ----

void UI_Store::StoreItem::bind(engine::SceneObject* row) {
    // A fresh StoreItem is bound each time a pooled object is reused. The strings are the child
    // names in the row template and must change together with it.
    StoreObj = row;
    CardObj = FindUnder(row, "CardObject");
    NameLabel = FindUnder<engine::Label>(row, "L_Name");
    TimeLimitLabel = FindUnder<engine::Label>(row, "L_TimeLimit");
    NumLabel = FindUnder<engine::Label>(row, "L_Num");
    PriceLabel = FindUnder<engine::Label>(row, "L_Price");
    DiscountLabel = FindUnder<engine::Label>(row, "L_Discount");
    CurrencySprite = FindUnder<engine::Sprite>(row, "S_Currency");
    DeleteSprite = FindUnder<engine::Sprite>(row, "S_Delete");
    OriginTextObj = FindUnder(row, "L_OriginText");
    OriginPriceLabel = FindUnder<engine::Label>(row, "L_OriginPrice");
    BackgroundSprite = FindUnder<engine::Sprite>(row, "S_Back");
    MaskObj = FindUnder(row, "Mask");
    SoldOutLabel = FindUnder<engine::Label>(row, "L_SoldOut");
    TodayLeftLabel = FindUnder<engine::Label>(row, "L_TodayLeft");
    NextLvLabel = FindUnder<engine::Label>(row, "L_NextLv");
    NextNumLabel = FindUnder<engine::Label>(row, "L_NextNum");
    PrestigeInfoBtn = FindUnder(row, "PrestigeInfoBtn");
}

void UI_Store::StoreItem::SetItem(const TStoreData& storeData, std::int64_t nowTicks, float posY) {
    engine::SceneObject* obj = StoreObj.get();
    if (!obj) return;
    const TRoleData& role = GData::mRoleData;
    // Remaining seconds and the tick they were read at belong together: UpdateStoreTimer derives
    // the countdown from this pair and never decrements a counter.
    TimeSecs = GFunction::GetProductSave(storeData.ProductID).Secs;
    StartTicks = nowTicks;
    // No real countdown value is -1, so the first timer pass always writes the label.
    mShownSecs = -1;
    // ResetItem compares this name with the product id to decide whether the list is still
    // current.
    obj->setName(std::to_string(storeData.ProductID));
    // Starts hidden because the object is reused; the condition test, the sold-out test and
    // LoadItem may each show it again, and none of them hides it.
    kit::SetShown(MaskObj, false);
    GFunction::SetStoreItem(CardObj.get(), storeData.RewardItem, storeData.ProductID);

    const auto kind = static_cast<ECommItmKind>(storeData.RewardItem.itemKind);
    const std::int32_t count = storeData.RewardItem.Param(1);
    std::u16string name = GFunction::GetProductName(storeData.ProductID);
    // A count of 1 or less adds nothing to the name. Energy reads as an addition (" + 50"), other
    // kinds as a multiple (" X 50").
    if (count >= 2) name += (kind == ECommItmKind::EnergyCharge ? u" + " : u" X ") + UI_Store_Items_cpp::N0(count);
    kit::SetText(NameLabel, name);

    // Condition 2 asks for a total prepaid amount and condition 1 for a role level; falling short
    // of either masks the row.
    if ((storeData.Condition == 2 && role.mTotalPrepaid < storeData.ConditionPra) ||
        (storeData.Condition == 1 && role.roleLV < storeData.ConditionPra))
        kit::SetShown(MaskObj, true);

    obj->transform().setLocalPosition({0.0f, posY, 0.0f});
    kit::SetText(PriceLabel, UI_Store_Items_cpp::N0(GetStoreItemPriceShown(storeData, storeData.Discount != 0)));

    HasTimeLimit = storeData.OpenDate.Year != 0;
    // Only untimed rows are cleared here. The label of a timed row is written by UpdateStoreTimer.
    if (!HasTimeLimit) kit::SetText(TimeLimitLabel, u"");

    kit::SetShown(PrestigeInfoBtn, false);
    kit::SetShown(NextLvLabel, false);
    kit::SetShown(NextNumLabel, false);

    std::int32_t total = 0;
    std::int32_t left = 0;
    bool limited = true;
    if (UI_Store_Items_cpp::IsPrestige(storeData)) {
        total = GFunction::GetPrestigeAvailableNum(storeData.PrestigeID, role.vipRank);
        // Purchases are counted per prestige id, so rows that share one also share what is left.
        left = total - GetPrestigeBoughtNum(storeData.PrestigeID);
        // Ranks up to 14 also see the quantity of the rank above; 15 has no next rank to show.
        if (role.vipRank <= 14) {
            kit::SetText(NextNumLabel, UI_Store_Items_cpp::Plain(
                                           GFunction::GetPrestigeAvailableNum(storeData.PrestigeID, role.vipRank + 1)));
            kit::SetShown(NextLvLabel, true);
            kit::SetShown(NextNumLabel, true);
        }
        if (engine::SceneObject* info = PrestigeInfoBtn.get()) {
            if (engine::SceneObject* first = info->childCount() > 0 ? info->child(0) : nullptr) {
                const std::u16string shown = NameLabel ? NameLabel->text() : name;
                // The name of the button's first child carries the data for OnClickPrestigeInfo,
                // as product name, underscore and prestige id.
                first->setName(engine::text::toUtf8(shown) + "_" + std::to_string(storeData.PrestigeID));
            }
            info->setActive(true);
        }
        // A row has no pointer to its store, so the per-prestige counts come from the instance.
        // They are ready because SetItemList calls SetPrestigeFloor before it loads rows.
        const UI_Store* store = UI_Store::IsExist() ? UI_Store::Inst() : nullptr;
        if (store)
            for (const auto& [id, n] : store->mItems.mPresFloorValueDic)
                if (id == storeData.PrestigeID)
                    kit::SetText(TodayLeftLabel,
                                 GFunction::GetCommStr(n >= 2 ? ShopTexts::FloorLeft : ShopTexts::Left));
    } else if (UI_Store_Items_cpp::IsLimited(storeData)) {
        total = storeData.LimitNum;
        left = total - GFunction::GetProductSave(storeData.ProductID).Bought;
        kit::SetText(TodayLeftLabel, GFunction::GetCommStr(ShopTexts::Left));
    } else {
        limited = false;
        kit::SetShown(NumLabel, false);
        kit::SetShown(SoldOutLabel, false);
        kit::SetShown(TodayLeftLabel, false);
    }
    if (limited) {
        std::u16string num = UI_Store_Items_cpp::N0(left);
        // With a total of 5 and 5 bought the row reads "0 / 5" with a red 0, is masked, and swaps
        // the remaining text for the sold-out one.
        if (left <= 0) {
            num = u"[FF0000]" + num + u"[-]";
            kit::SetShown(MaskObj, true);
        }
        kit::SetText(NumLabel, num + u" / " + UI_Store_Items_cpp::Plain(total));
        kit::SetShown(NumLabel, true);
        kit::SetShown(SoldOutLabel, left < 1);
        kit::SetShown(TodayLeftLabel, left > 0);
    }

    const bool discounted = storeData.Discount != 0;
    if (discounted) {
        // Discount holds the reduced price, not a percentage; zero means no discount.
        kit::SetText(DiscountLabel, DiscountText(storeData.Price, storeData.Discount) + u"% OFF");
        const std::u16string origin = UI_Store_Items_cpp::Plain(GetStoreItemPriceShown(storeData, false));
        kit::SetText(OriginPriceLabel, origin);
        // The width follows the digits of the old price, 20 for each plus 10: "1200" gives 90.
        if (engine::Sprite* del = DeleteSprite.get()) del->setWidth(static_cast<int>(origin.size()) * 20 + 10);
    }
    // Set for both outcomes, so a reused row loses the discount parts of its previous product.
    kit::SetShown(DeleteSprite, discounted);
    kit::SetShown(OriginPriceLabel, discounted);
    kit::SetShown(OriginTextObj, discounted);
    kit::SetShown(DiscountLabel, discounted);
    if (engine::Label* price = PriceLabel.get())
        price->setColor(discounted ? GConst::CLR_STORE_DISCOUNT_TEXT : GConst::CLR_STORE_SEL_TEXT);
    if (engine::Sprite* back = BackgroundSprite.get()) back->setSpriteName(discounted ? "btn_022" : "btn_002");
    if (engine::Sprite* cur = CurrencySprite.get())
        cur->setSpriteName(IsConsumeCrystal(storeData.TypeID) ? "UIp_065" : "UIp_066");
    obj->setActive(true);
}

std::u16string UI_Store::DiscountText(std::uint16_t price, std::uint16_t discount) {
    // A price of 0 has no share to take off: the row shows no reduction rather than an infinite one.
    if (price == 0) return u"0";
    // A price of 200 reduced to 50 gives 100 - 25 = "75". The result is not rounded to a whole
    // number, so an uneven share shows its decimals.
    const float off = 100.0f - static_cast<float>(discount) / static_cast<float>(price) * 100.0f;
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, off);
    if (ec != std::errc()) return u"0";
    return engine::text::toUtf16(std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

// ---- time limits ----

void UI_Store::UpdateStoreTimer() {
    // On the monotonic clock: a changed device clock moves no countdown.
    const std::int64_t now = GTimes::GetRealTimeTicks();
    for (StoreItem& row : mItems.mStoreItemList) {
        engine::SceneObject* obj = row.StoreObj.get();
        engine::Label* label = row.TimeLimitLabel.get();
        // Hidden rows can be skipped without losing time, since the elapsed time is always taken
        // from StartTicks.
        if (!row.HasTimeLimit || !obj || !obj->activeInHierarchy() || !label) continue;
        // Ticks are 100 nanoseconds long, so ten million make a second.
        const double elapsed = static_cast<double>(now - row.StartTicks) / 1e7;
        if (static_cast<double>(row.TimeSecs) <= elapsed) {
            // The text is written once on expiry, or not at all if the last partial second already
            // showed 0.
            if (row.mShownSecs != 0)
                label->setText(GFunction::GetCommStr(StageTexts::TimeLeftHead) + GFunction::GetSimpleTime(0));
            row.mShownSecs = 0;
            row.TimeSecs = 0;
            // Asked once: the rebuild that the answer brings drops the row, and a request every frame would only
            // pile up behind the one awaited.
            if (!mItems.mExpiredAsked && !GFunction::IsWaitServer()) {
                mItems.mExpiredAsked = true;
                AskProduct();
            }
            continue;
        }
        // Cut to whole seconds: 90 seconds read 30.5 seconds ago leave 59.5 and show 59. The label
        // is touched only when this number changes, not every frame.
        const auto secs = static_cast<std::int64_t>(static_cast<double>(row.TimeSecs) - elapsed);
        if (secs == row.mShownSecs) continue;
        row.mShownSecs = secs;
        if (mItems.mTimeLeftPrefix.empty()) mItems.mTimeLeftPrefix = GFunction::GetCommStr(StageTexts::TimeLeftHead);
        // Assigning into the kept string reuses its storage, so the steady countdown need not
        // allocate a new text each second.
        mItems.mTimeLeftText.assign(mItems.mTimeLeftPrefix);
        AppendTimeLeft(mItems.mTimeLeftText, static_cast<std::uint32_t>(secs));
        label->assignText(mItems.mTimeLeftText);
    }
}

void UI_Store::AppendTimeLeft(std::u16string& out, std::uint32_t secs) {
    char16_t buffer[GTimes::kTimeUnits];
    // The digits are written to a buffer on the stack and copied into out before it goes away, so
    // the caller's string keeps no link to it.
    out.append(GTimes::WriteSimpleTime(buffer, secs));
}

// ---- prices and availability ----

std::uint16_t UI_Store::GetInstructPrice(std::uint16_t productID) {
    const auto it = GData::mInstructDataDic.find(productID);
    if (it == GData::mInstructDataDic.end() || it->second.InstructPriceAy.empty()) return 0;
    const std::uint8_t bought = GFunction::GetProductSave(productID).Bought;
    // Takes the first tier whose BuyTimes exceeds the purchases made, so tiers must be in
    // ascending order. With tiers 1, 3 and 5, no purchase uses the first, 1 or 2 the second, 3 or
    // 4 the third. Beyond the last tier its price stays in force.
    for (const TInstructPriceData& p : it->second.InstructPriceAy)
        if (p.BuyTimes > bought) return p.CrystalPrice;
    return it->second.InstructPriceAy.back().CrystalPrice;
}

std::uint16_t UI_Store::GetInstructNum(std::uint16_t productID) {
    const auto it = GData::mInstructDataDic.find(productID);
    return it == GData::mInstructDataDic.end() ? 0 : it->second.TicketNum;
}

std::uint32_t UI_Store::GetStoreItemPrice(const TStoreData& storeData, int countNum) {
    // Tickets are priced by how many were bought before, so countNum has no effect on them.
    if (storeData.RewardItem.itemKind == static_cast<std::uint8_t>(ECommItmKind::InstructionTicket))
        return GetInstructPrice(storeData.ProductID);
    // The reduced price replaces the full one: price 100, discount 80 and a count of 3 come to
    // 240. A negative count is taken as 0.
    const std::uint32_t unit = storeData.Discount != 0 ? storeData.Discount : storeData.Price;
    return static_cast<std::uint32_t>(std::max(countNum, 0)) * unit;
}

std::int32_t UI_Store::GetStoreItemPriceShown(const TStoreData& storeData, bool isDiscount) {
    // Asking for the discount of a product without one would give 0, so SetItem passes true only
    // when Discount is nonzero.
    const std::int32_t unit = isDiscount ? storeData.Discount : storeData.Price;
    switch (static_cast<ECommItmKind>(storeData.RewardItem.itemKind)) {
        case ECommItmKind::Character:
        case ECommItmKind::LuckyBag:
        case ECommItmKind::Weapon:
        // For these kinds the price is per piece and the row shows the whole pack: 50 each with 10
        // in the pack reads 500. Other kinds show the price as it stands.
        case ECommItmKind::Armor: return unit * storeData.RewardItem.Param(1);
        case ECommItmKind::InstructionTicket: return GetInstructPrice(storeData.ProductID);
        default: return unit;
    }
}

std::int32_t UI_Store::GetPrestigeBoughtNum(std::uint16_t prestigeID) {
    const auto it = GData::mPrestigeBoughtDic.find(prestigeID);
    return it == GData::mPrestigeBoughtDic.end() ? 0 : it->second;
}

std::int32_t UI_Store::GetItemAvailableNum(const TStoreData& storeData) {
    // Stays at 255 when neither a prestige quantity nor a product limit applies.
    std::int32_t limit = 255;
    if (UI_Store_Items_cpp::IsPrestige(storeData))
        limit = GFunction::GetPrestigeAvailableNum(storeData.PrestigeID, GData::mRoleData.vipRank) -
                GetPrestigeBoughtNum(storeData.PrestigeID);
    else if (UI_Store_Items_cpp::IsLimited(storeData))
        limit = storeData.LimitNum - GFunction::GetProductSave(storeData.ProductID).Bought;
    const std::uint64_t held =
        IsConsumeCrystal(storeData.TypeID) ? GFunction::CrystalsHeld() : GData::mRoleData.gameCoin;
    // The price of a single unit, already discounted, so the result matches what the purchase will
    // cost.
    const std::uint32_t unit = GetStoreItemPrice(storeData, 1);
    // A free product is limited by its limit alone, not divided by its price of 0.
    if (unit == 0) return limit;
    const auto affordable = static_cast<std::int64_t>(held / unit);
    // The smaller of limit and funds wins: a limit of 10 with 4 bought leaves 6, but 1000 coins at
    // 300 each pay for 3. The comparison is made in 64 bits because the affordable number may
    // exceed the 32-bit range.
    return static_cast<std::int32_t>(std::min<std::int64_t>(limit, affordable));
}

// ---- prestige floors ----

void UI_Store::SetPrestigeFloor(const std::vector<TStoreData>& list) {
    mItems.mPresFloorValueDic.clear();
    for (const TStoreData& d : list) {
        if (d.PrestigeID == 0) continue;
        // A list of pairs searched in turn, not a map, because the entries must keep the order in
        // which the groups appear; the frames below are placed in that order.
        auto it = std::find_if(mItems.mPresFloorValueDic.begin(), mItems.mPresFloorValueDic.end(),
                               [&](const auto& e) { return e.first == d.PrestigeID; });
        if (it == mItems.mPresFloorValueDic.end())
            mItems.mPresFloorValueDic.emplace_back(d.PrestigeID, 1);
        else
            ++it->second;
    }
    float y = PRESTIGE_BAK_INIT_POS_Y;
    for (const auto& [id, n] : mItems.mPresFloorValueDic) {
        // A single product gets no frame and only moves the position down by one row.
        if (n == 1) {
            y -= UI_Store_Items_cpp::kRowStep;
            continue;
        }
        // A group of 3 gets a frame of three row steps plus 15, and the next group starts three
        // steps plus FLOOR_FRAME_HEIGHT lower. SetItemList places the rows with its own gaps, so a
        // change of spacing in one place needs the matching change in the other.
        const float height = static_cast<float>(n) * UI_Store_Items_cpp::kRowStep;
        DeployPrestigeFloor(y, static_cast<int>(height + 15.0f));
        y -= height + FLOOR_FRAME_HEIGHT;
    }
}

void UI_Store::DeployPrestigeFloor(float posY, int widgetHeight) {
    if (mItems.mPresFloorObjQueue.empty()) {
        engine::SceneObject* templ = mItems.mPrestigeFloorTemplate.get();
        engine::SceneObject* list = mItems.mItemListParent.get();
        if (!templ || !list) return;
        engine::SceneObject* copy = engine::scene::instantiate(*templ, list);
        if (!copy) return;
        copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        // The horizontal offset is set once at creation; later uses change only y and keep it.
        copy->transform().setLocalPosition({-15.0f, 0.0f, 0.0f});
        mItems.mPresFloorObjQueue.push_back(copy);
    }
    engine::Ref<engine::SceneObject> frame = mItems.mPresFloorObjQueue.back();
    mItems.mPresFloorObjQueue.pop_back();
    if (!frame) return;
    engine::Vec3 at = frame->transform().localPosition();
    at.y = posY;
    frame->transform().setLocalPosition(at);
    if (auto* sprite = frame->getComponent<engine::Sprite>()) sprite->setHeight(widgetHeight);
    frame->setActive(true);
    // Listed as in use, so that RecyclePrestigeFloor can find the frame again; without this it
    // would stay visible after the next rebuild.
    mItems.mPresFloorSpriteList.push_back(std::move(frame));
}

void UI_Store::RecyclePrestigeFloor() {
    for (engine::Ref<engine::SceneObject>& frame : mItems.mPresFloorSpriteList) {
        // Frames whose object is gone are dropped instead of being queued for reuse.
        if (!frame) continue;
        frame->setActive(false);
        mItems.mPresFloorObjQueue.push_back(frame);
    }
    mItems.mPresFloorSpriteList.clear();
}

std::u16string UI_Store::GetSpace(int rankLv) {
    const std::u16string spaces(20, u' ');
    // One-digit ranks get an extra 0 in an all-zero colour tag, which takes up the width of the
    // missing digit so that the quantities line up with those of ranks 10 and up.
    if (rankLv > 9) return spaces;
    return spaces + u"[00000000]0[-]";
}

void UI_Store::OnClickPrestigeInfo(engine::SceneObject* obj) {
    if (!obj || obj->childCount() == 0) return;
    const std::string& name = obj->child(0)->name();
    std::u16string heading;
    std::uint16_t id = 0;
    // Reads the name that SetItem built. The heading ends at the first underscore and the id
    // starts after the last, so "A_B_12" gives heading "A" and id 12. In UTF-8 an underscore byte
    // is never part of a longer character, so the cut cannot split one.
    const std::size_t first = name.find('_');
    if (first != std::string::npos) {
        heading = engine::text::toUtf16(name.substr(0, first));
        const std::string last = name.substr(name.rfind('_') + 1);
        const auto [end, ec] = std::from_chars(last.data(), last.data() + last.size(), id);
        // An id that does not parse completely becomes 0, which skips the table, and the box then
        // shows the heading alone.
        if (ec != std::errc() || end != last.data() + last.size()) id = 0;
    }
    std::u16string text = heading + u"\n\n";
    const auto it = id != 0 ? GData::mPrestigeDataDic.find(id) : GData::mPrestigeDataDic.end();
    if (it != GData::mPrestigeDataDic.end()) {
        const auto& q = it->second.QuantityAy;
        // Ranks count from 1 and the quantities from 0, hence r - 1. At most 15 ranks are listed,
        // fewer if the table row holds fewer.
        for (int r = 1; r <= static_cast<int>(std::min<std::size_t>(q.size(), 15)); ++r)
            text += GFunction::GetFormatCommStr(ShopTexts::RankQuantityRank, r) + GetSpace(r) +
                    GFunction::GetFormatCommStr(ShopTexts::RankQuantityNum, q[static_cast<std::size_t>(r - 1)]) + u"\n";
    }
    UI_MsgBox::ShowOk(text);
}
