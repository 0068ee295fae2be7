/*
 * Drives an exchange from a clicked row to the request sent for it. B_ExchangeDetail looks the row
 * up and fills the detail panel, which keeps a copy in CurrentExchangeData.
 * B_OpenExchangeItemQuantity tests that copy for one exchange and hands it to the quantity dialog,
 * and B_DoExchange works from what the dialog stored, testing again with the chosen count. Room is
 * therefore tested twice, by CanExchange before a count is known and by IsExchangeOverLimit after.
 * The rarity comparators stand apart from this path and order exchange rows.
 */
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/EquipTexts.h"
#include "rules/texts/RobberyTexts.h"
#include "rules/texts/ShopTexts.h"
#include "rules/texts/StageTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_Store.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace UI_Store_ExchangeDetail_cpp {

using K = ECommItmKind;

// An exclusive bound on the exchange id: 10000 itself shows no remaining count, 10001 with a limit
// does.
constexpr std::uint16_t kCountedFrom = 10000;
constexpr std::uint32_t kCoinCap = 999999999;
constexpr std::uint16_t kApCap = 65535;
// Both this and the package cap are compared with >=, so the largest totals let through are 9999
// in a stack and 200 packages.
constexpr std::int64_t kItemStack = 10000;
constexpr std::int64_t kPackageCap = 201;
// With no limit the most at once is what the request's count byte holds.
constexpr std::int32_t kMostAtOnce = 255;

// The item's stack in the bag; an empty one for an id the bag cannot hold.
TItemData HeldStack(std::int32_t itemId) {
    // The range test comes before the cast, which would otherwise wrap: 65537 would search for
    // item 1.
    if (itemId <= 0 || itemId > std::numeric_limits<std::uint16_t>::max()) return {};
    return GFunction::SearchItemInBagByItemID(static_cast<std::uint16_t>(itemId));
}

// The table's row of the id; an empty row for an id it does not hold.
TExchangeData DataOf(std::uint16_t id) {
    // Returns a copy, so callers may keep the row. B_ExchangeDetail recognises a miss by the
    // ExchangeID of 0 in the empty row.
    const auto it = GData::mExchangeDataDic.find(id);
    return it != GData::mExchangeDataDic.end() ? it->second : TExchangeData{};
}

// Works on 64-bit values and compares instead of subtracting, so no pair of ids or rarities can
// overflow into the wrong sign.
int Compare(std::int64_t a, std::int64_t b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace UI_Store_ExchangeDetail_cpp

// ---- the detail panel ----

void UI_Store::ExchangeInfo::bind(engine::SceneObject* panel) {
    // Stored before the null check, so a null panel leaves Active() answering false.
    ExchangeInfoObj = panel;
    if (!panel) return;
    TargetObj = FindUnder(panel, "TargetObj");
    NameLabel = FindUnder<engine::Label>(panel, "NameLabel");
    EqInfoLabel = FindUnder<engine::Label>(panel, "EqInfoLabel");
    NumLabel = FindUnder<engine::Label>(panel, "NumLabel");
    for (std::size_t i = 0; i < NeedObj.size(); ++i) {
        // Cost slots are found by child names "0", "1" and so on, which must follow the order of
        // RequireItemAy. The held-amount label is searched for inside its own slot because the
        // slots use the same label name.
        NeedObj[i] = FindUnder(panel, std::to_string(i));
        PossessLabel[i] = FindUnder<engine::Label>(NeedObj[i].get(), "L_Possess");
    }
    panel->setActive(false);
}

bool UI_Store::ExchangeInfo::Active() const {
    const engine::SceneObject* o = ExchangeInfoObj.get();
    return o && o->activeSelf();
}

void UI_Store::ExchangeInfo::Show(bool isShow) { kit::SetShown(ExchangeInfoObj, isShow); }

void UI_Store::ExchangeInfo::SetExchangeInfo(const TExchangeData& data) {
    // The quantity step reads this copy later, so it has to change together with what the panel
    // displays.
    CurrentExchangeData = data;
    const TCommItemData& target = data.ExchangeItem;
    GFunction::SetReward(TargetObj.get(), target, true, false, true, false, false);
    kit::SetText(NameLabel, GetExchangeItemStr(data.ExchangeID));
    // Stays empty for anything but armor and weapons, which also wipes the stat line left by the
    // item shown before.
    std::u16string eqInfo;
    if (target.itemKind == static_cast<std::uint8_t>(UI_Store_ExchangeDetail_cpp::K::Armor))
        eqInfo = GFunction::GetCommStr(EquipTexts::DefenceCaption) +
                 engine::text::format(u"{0:N0}", GFunction::GetArmorData(target.Param(0)).baseDef);
    else if (target.itemKind == static_cast<std::uint8_t>(UI_Store_ExchangeDetail_cpp::K::Weapon))
        eqInfo = GFunction::GetCommStr(EquipTexts::AttackCaption) +
                 engine::text::format(u"{0:N0}", GFunction::GetWeaponData(target.Param(0)).baseAtk);
    kit::SetText(EqInfoLabel, eqInfo);
    for (std::size_t i = 0; i < data.RequireItemAy.size(); ++i) {
        const TCommItemData& cost = data.RequireItemAy[i];
        const bool has = cost.itemKind != 0;
        if (has) {
            // The colour is judged for a single exchange, as no count has been chosen yet. The
            // same tag colours the cost and the held amount, so the two agree.
            const std::u16string color = GFunction::CheckCommItemPossessEnough(cost, 1) ? u"[D2FEFE]" : u"[FF5858]";
            GFunction::SetExchangeItem(NeedObj[i].get(), cost, color);
            kit::SetText(PossessLabel[i],
                         color + GFunction::GetCommStr(EquipTexts::Held) + u" " +
                             engine::text::format(u"{0:N0}", GFunction::GetCommItemPossessValue(cost)));
        }
        // Slots of kind 0 are unused and get hidden, since the panel is refilled for each exchange
        // and may still show an earlier cost there.
        kit::SetShown(NeedObj[i], has);
    }
    // Governs only the label. CanExchange and GetExchangeAvailableNum apply a nonzero LimitNum
    // whatever the id is.
    const bool counted = data.LimitNum != 0 && data.ExchangeID > UI_Store_ExchangeDetail_cpp::kCountedFrom;
    if (counted) {
        const std::int32_t used = GFunction::GetExchangeSave(data.ExchangeID).ExchangeNum;
        // With a limit of 5 and 3 used the label reads 2; with 5 used it reads 0 and turns red.
        std::u16string number = engine::text::format(u"{0:N0}", std::int32_t{data.LimitNum} - used);
        if (used >= data.LimitNum) number = u"[FF0000]" + number + u"[-]";
        kit::SetText(NumLabel, GFunction::GetCommStr(ShopTexts::ExchangeLeft) + number);
    } else {
        kit::SetText(NumLabel, u"");
    }
    if (NumLabel) NumLabel->object().setActive(counted);
    Show(true);
}

// ---- the checks ----

bool UI_Store::IsPossessEnough(const TExchangeData& data, int countNum) {
    // Unused slots pass, so a row without any costs is affordable. Each cost is tested by itself
    // against countNum.
    return std::all_of(data.RequireItemAy.begin(), data.RequireItemAy.end(), [countNum](const TCommItemData& cost) {
        return cost.itemKind == 0 || GFunction::CheckCommItemPossessEnough(cost, countNum);
    });
}

// Answers whether one more exchange is possible at all, before the dialog opens. Id 0 is refused
// without a message, while a spent limit, full coins or full energy each put up a box here. Kinds
// that have no case of their own, lucky bags among them, pass; the package cap is applied in
// IsExchangeOverLimit once the count is known.
bool UI_Store::CanExchange(std::uint16_t exchangeID) {
    if (exchangeID == 0) return false;
    const TExchangeData data = UI_Store_ExchangeDetail_cpp::DataOf(exchangeID);
    if (data.LimitNum != 0 && GFunction::GetExchangeSave(exchangeID).ExchangeNum >= data.LimitNum) {
        UI_MsgBox::ShowOk(ShopTexts::OverLimit);
        return false;
    }
    switch (static_cast<UI_Store_ExchangeDetail_cpp::K>(data.ExchangeItem.itemKind)) {
        case UI_Store_ExchangeDetail_cpp::K::Coin:
            if (GData::mRoleData.gameCoin < UI_Store_ExchangeDetail_cpp::kCoinCap) return true;
            UI_MsgBox::ShowOk(ShopTexts::CoinCap);
            return false;
        case UI_Store_ExchangeDetail_cpp::K::Character:
            return !GFunction::CheckBagIsFull(EBagType::Character, nullptr, nullptr, 0, 1, true);
        case UI_Store_ExchangeDetail_cpp::K::Item: {
            // The bag check gets the id of the stack already held, or 0 when there is none, so it
            // can tell an addition to a stack from a new entry.
            const TItemData held = UI_Store_ExchangeDetail_cpp::HeldStack(data.ExchangeItem.Param(0));
            return !GFunction::CheckBagIsFull(EBagType::Other, nullptr, nullptr,
                                              static_cast<std::uint16_t>(std::max(held.ItemId, 0)), 1, true);
        }
        case UI_Store_ExchangeDetail_cpp::K::EnergyCharge:
            if (GData::mRoleData.nowAct < UI_Store_ExchangeDetail_cpp::kApCap) return true;
            UI_MsgBoxTitle::Inst()->ShowOneBtnMsg(RobberyTexts::ApFullTitle, RobberyTexts::ApFull, nullptr);
            return false;
        case UI_Store_ExchangeDetail_cpp::K::Weapon:
            return !GFunction::CheckBagIsFull(EBagType::Weapon, nullptr, nullptr, 0, 1, true);
        case UI_Store_ExchangeDetail_cpp::K::Armor:
            return !GFunction::CheckBagIsFull(EBagType::Armor, nullptr, nullptr, 0, 1, true);
        default: return true;
    }
}

// Lucky bags taken in an exchange wait in the gift box, so its packages are what the cap counts, as for a bag bought.
bool UI_Store::IsExchangeOverLimit(const TCommItemData& itemData, int buyNum) {
    // Shows the message only on refusal and hands the verdict back, so each case below stays a
    // single expression.
    const auto over = [](bool refused, std::int32_t textId) {
        if (refused) UI_MsgBox::ShowOk(textId);
        return refused;
    };
    switch (static_cast<UI_Store_ExchangeDetail_cpp::K>(itemData.itemKind)) {
        case UI_Store_ExchangeDetail_cpp::K::Character:
            // A bag may be filled exactly: with 97 held and a maximum of 100, 3 more pass and 4
            // are refused. The sum is made in 64 bits so that a large buyNum cannot overflow it.
            return over(static_cast<std::int64_t>(GData::PlayerCharacterBag.size()) + buyNum >
                            GData::PlayerCharacterBagCountMax,
                        ShopTexts::CharBagOver);
        case UI_Store_ExchangeDetail_cpp::K::Item: {
            const TItemData held = UI_Store_ExchangeDetail_cpp::HeldStack(itemData.Param(0));
            // Only a stack already held is tested. With 9990 in it, 9 more pass and 10 are
            // refused, because reaching 10000 already counts as over.
            return over(
                held.ItemId >= 1 && std::int64_t{held.ItemCount} + buyNum >= UI_Store_ExchangeDetail_cpp::kItemStack,
                ShopTexts::ItemStackOver);
        }
        case UI_Store_ExchangeDetail_cpp::K::LuckyBag:
            // With 195 packages waiting, 5 more pass at 200 and 6 are refused at 201.
            return over(std::int64_t{GData::PlayerPackageCount} + buyNum >= UI_Store_ExchangeDetail_cpp::kPackageCap,
                        ShopTexts::LuckyBagOver);
        case UI_Store_ExchangeDetail_cpp::K::Weapon:
            return over(
                static_cast<std::int64_t>(GData::PlayerWeaponBag.size()) + buyNum > GData::PlayerWeaponBagCountMax,
                ShopTexts::WeaponBagOver);
        case UI_Store_ExchangeDetail_cpp::K::Armor:
            return over(static_cast<std::int64_t>(GData::PlayerEquipmentBag.size()) + buyNum >
                            GData::PlayerEquipmentBagCountMax,
                        ShopTexts::ArmorBagOver);
        default: return false;
    }
}

// A cost of 0 (or less) a time limits nothing: it would divide by zero.
std::int32_t UI_Store::GetExchangeAvailableNum(const TExchangeData& data) {
    // Starts from the limit and is lowered by each cost in turn. With a limit of 10, 3 used, and
    // 50 held of a cost of 12, it goes from 7 to 50 / 12 = 4. A row limit replaces 255 instead of
    // being capped by it, which is why SetExchangeQuantity clamps the result.
    std::int64_t most = UI_Store_ExchangeDetail_cpp::kMostAtOnce;
    if (data.LimitNum != 0)
        most = std::max(0, std::int32_t{data.LimitNum} - GFunction::GetExchangeSave(data.ExchangeID).ExchangeNum);
    for (const TCommItemData& cost : data.RequireItemAy) {
        if (cost.itemKind == 0 || cost.Param(1) <= 0) continue;
        most = std::min<std::int64_t>(most, std::int64_t{GFunction::GetCommItemPossessValue(cost)} / cost.Param(1));
    }
    return static_cast<std::int32_t>(most);
}

// ---- the rarity orderings ----

std::uint8_t UI_Store::GetExchangeRarity(const TExchangeData& data) {
    const TCommItemData& item = data.ExchangeItem;
    const std::int32_t id = item.Param(0);
    switch (static_cast<ECommItmKind>(item.itemKind)) {
        case ECommItmKind::Character:
            // Character ids are 16 bits wide; one outside that range ranks as 0 instead of
            // wrapping onto another character.
            return id >= 0 && id <= 0xFFFF ? GFunction::GetBattleCharData(static_cast<std::uint16_t>(id)).rareVal : 0;
        case ECommItmKind::Item:
        case ECommItmKind::CollectItem: return GFunction::GetItemRarity(id);
        case ECommItmKind::Weapon: return GFunction::GetWeaponData(id).rareVal;
        case ECommItmKind::Armor: return GFunction::GetArmorData(id).rareVal;
        // Kinds without a data table of their own rank by the rarity written in the exchange row.
        default: return item.itemRarity;
    }
}

int UI_Store::ExchangePosLowToHigh(const TExchangeData& a, const TExchangeData& b) {
    // The order is that of ExchangeID. Both rarity orderings fall back on it, so rows of equal
    // rarity keep ascending ids in either direction.
    return UI_Store_ExchangeDetail_cpp::Compare(a.ExchangeID, b.ExchangeID);
}

int UI_Store::ExchangeRarityHighToLow(const TExchangeData& a, const TExchangeData& b) {
    // The arguments are swapped to get descending order: for rarities 5 and 3, Compare(3, 5) gives
    // -1 and puts a first.
    const int byRarity = UI_Store_ExchangeDetail_cpp::Compare(GetExchangeRarity(b), GetExchangeRarity(a));
    return byRarity != 0 ? byRarity : ExchangePosLowToHigh(a, b);
}

int UI_Store::ExchangeRarityLowToHigh(const TExchangeData& a, const TExchangeData& b) {
    const int byRarity = UI_Store_ExchangeDetail_cpp::Compare(GetExchangeRarity(a), GetExchangeRarity(b));
    return byRarity != 0 ? byRarity : ExchangePosLowToHigh(a, b);
}

// ---- the steps ----

void UI_Store::B_ExchangeDetail(engine::SceneObject* obj) {
    if (!obj) return;
    const std::string& name = obj->name();
    std::uint16_t id = 0;
    // The row object's name is the exchange id. The whole name must parse: "12a" fails on the end
    // pointer, "70000" on the 16-bit range, and an empty name on the error code.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (ec != std::errc() || end != name.data() + name.size()) return;
    const TExchangeData row = UI_Store_ExchangeDetail_cpp::DataOf(id);
    if (row.ExchangeID == 0) {
        engine::logf(engine::LogLevel::Warning, "UI_Store", "exchange {} is not in the exchange table", id);
        return;
    }
    mExchangeInfo.SetExchangeInfo(row);
}

void UI_Store::B_OpenExchangeItemQuantity(engine::SceneObject*) {
    // Costs are tested before limit and room, so a player lacking both sees the cost message
    // alone.
    if (!IsPossessEnough(1)) {
        UI_MsgBox::ShowOk(StageTexts::EnterResult4);
        return;
    }
    if (!CanExchange(mExchangeInfo.CurrentExchangeData.ExchangeID)) return;
    mItemQuantity.SetExchangeQuantity(mExchangeInfo.CurrentExchangeData);
    // Has to follow SetExchangeQuantity, which is what fills ExchangeItemData.
    CurrentTargetItem = mItemQuantity.ExchangeItemData;
}

void UI_Store::ItemQuantity::SetExchangeQuantity(const TExchangeData& data) {
    IsExchange = true;
    DataID = data.ExchangeID;
    ExchangeItemData = data.ExchangeItem;
    GFunction::SetReward(TargetObj.get(), ExchangeItemData, false, false, true, false, false);
    if (engine::Label* name = NameLabel.get()) name->setText(GetExchangeItemStr(DataID));
    // Clamped before the cast, since 256 would otherwise wrap to 0 and leave nothing to choose.
    StartCount(static_cast<std::uint8_t>(std::clamp(GetExchangeAvailableNum(data), 0, 255)));
    if (engine::SceneObject* p = PriceObj.get()) p->setActive(false);
    UpdateCountLabel();
    Show(true);
}

void UI_Store::B_DoExchange(engine::SceneObject*) {
    // The count travels as one byte, and the tests below use that same byte, so what is checked is
    // what is sent.
    const auto count = static_cast<std::uint8_t>(mItemQuantity.Count & 0xFF);
    if (count == 0) return;
    if (!IsPossessEnough(count)) {
        UI_MsgBox::ShowOk(StageTexts::EnterResult4);
        return;
    }
    if (IsExchangeOverLimit(mItemQuantity.ExchangeItemData, count)) return;
    GData::ClearLuckyBagCache();
    // Remembers where the list stood. ReturnListScroll puts mScrollValue back on a bar and then
    // clears it, so it has to be read before a rebuild moves the list.
    if (engine::ScrollView* scroll = ComponentOf<engine::ScrollView>(mContents.mExchangeContentListObj.get()))
        if (engine::ScrollBar* bar = scroll->verticalScrollBar.get()) mScrollValue = bar->value();
    CurrentTargetItem = mItemQuantity.ExchangeItemData;
    auto request = std::make_shared<PacketData>();
    // The pushes fix the layout of the request: exchange id, one-byte count, then the target item.
    // Their order and widths must match what the receiver reads.
    request->Push(mItemQuantity.DataID);
    request->Push(count);
    request->Push(mItemQuantity.ExchangeItemData);
    GFunction::SendAndWait(request, 14, 18, true);
    StartWait(&UI_Store::AskExchange);
}
