/*
 * Sells extra places for the three bags and the friend list. BuyProduct parks the caller's two
 * callbacks in static fields, makes sure the purchase state is known, and passes to BuyExpand,
 * which picks a message box by how often the product was bought. The box answers carry their
 * context in an int array to ConfirmNoMax, ExpandToMax or the array form of BuyProduct. Ways out
 * of the dialogs lead to EndExpand, which empties the fields and runs one callback. As the fields
 * are shared, only one purchase can be under way at a time.
 */
#include "data/GData.h"
#include "engine/core/Log.h"
#include "rules/GFunction.h"
#include "rules/texts/BagTexts.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_Store.h"

namespace UI_Store_Expand_cpp {

// One expansion buys this many places; the maximum product buys the most at once.
constexpr std::int32_t kPlacesPerBuy = 5;
// These two amounts only feed the text of the first-purchase box; the purchase itself names just a
// product.
constexpr std::int32_t kMaxPlaces = 100;
constexpr std::int32_t kMaxFriendPlaces = 50;

// Has to stay constexpr, because GetMaxExpandProductID uses it in case labels.
constexpr auto Key(EProductType type) { return static_cast<std::uint16_t>(type); }

TStoreSave SaveOf(std::uint16_t productID) { return GFunction::GetStoreSave(static_cast<EProductType>(productID)); }
bool HasSave(std::uint16_t productID) { return GFunction::HasStoreSave(static_cast<EProductType>(productID)); }

std::int32_t MaxPlaces(std::uint16_t productID) {
    return productID == Key(EProductType::FriendExpand) || productID == Key(EProductType::MaxFriend) ? kMaxFriendPlaces
                                                                                                     : kMaxPlaces;
}

// Buy 5 more places: the price, 5, the name, the name as a caption, the size now and after.
std::u16string MoreText(std::uint16_t productID, std::int32_t bagCount, std::int32_t strID) {
    // For a size of 30 the last three arguments read 30, " -> " and 35. The arguments are
    // positional and must stay in the order the text expects.
    const std::u16string name = GFunction::GetCommStr(strID);
    return GFunction::GetFormatCommStr(ShopTexts::ExpandMore, SaveOf(productID).Price, kPlacesPerBuy, name,
                                       name + u"\uFF1A", bagCount, u" -> ", bagCount + kPlacesPerBuy);
}

// Has the signature the box wants for an answer and ignores the array: closing or declining ends
// the flow as not bought.
void EndBy(const std::vector<std::int32_t>&) { UI_Store::EndExpand(false); }

// The box's int array holds the dialog's product, size and name id; anything else is not ours.
bool Args(const std::vector<std::int32_t>& praAy, std::size_t need) {
    // The size is tested first, so an empty array is never indexed. The range test guards the
    // later casts to a 16-bit product id.
    if (praAy.size() >= need && praAy[0] >= 0 && praAy[0] <= 0xFFFF) return true;
    engine::logf(engine::LogLevel::Error, "UI_Store", "an expansion answer without its product ({} values)",
                 praAy.size());
    return false;
}

}  // namespace UI_Store_Expand_cpp

std::uint16_t UI_Store::GetMaxExpandProductID(std::uint16_t productID) {
    using UI_Store_Expand_cpp::Key;
    switch (productID) {
        case Key(EProductType::CharExpand): return Key(EProductType::MaxChar);
        case Key(EProductType::WeaponExpand): return Key(EProductType::MaxWeapon);
        case Key(EProductType::EquipExpand): return Key(EProductType::MaxEquip);
        case Key(EProductType::FriendExpand): return Key(EProductType::MaxFriend);
        // Any other product, a maximum product included, maps to itself, so the state check in
        // BuyProduct then simply tests the same product twice.
        default: return productID;
    }
}

void UI_Store::BuyProduct(EProductType kind, Action callBack, Action cancelBack) {
    BuyProduct(kind, std::move(callBack), std::move(cancelBack), false);
}

void UI_Store::BuyProduct(EProductType kind, Action callBack, Action cancelBack, bool asked) {
    engine::logf(engine::LogLevel::Info, "UI_Store", "BuyProduct {}", static_cast<int>(kind));
    const std::uint16_t product = UI_Store_Expand_cpp::Key(kind);
    const std::uint16_t maxProduct = GetMaxExpandProductID(product);
    // Stored before anything can fail, because each exit through EndExpand takes the callbacks
    // from these fields. A second call made while a box is still open replaces them.
    mBuyCallBack = std::move(callBack);
    mBuyCancelBack = std::move(cancelBack);
    // Both states are needed up front: the first-purchase box quotes the price of the step and of
    // the maximum product side by side.
    if (!UI_Store_Expand_cpp::HasSave(product) || !UI_Store_Expand_cpp::HasSave(maxProduct)) {
        // Asked once: a reply that still lacks the product (or a wait that failed) ends the flow rather than
        // asking again for as long as the server leaves it out.
        if (asked) {
            engine::logf(engine::LogLevel::Error, "UI_Store", "product {} has no purchase state; nothing is bought",
                         product);
            EndExpand(false);
            return;
        }
        // Only the kind is captured. The callbacks wait in the static fields and are copied back
        // in as arguments when the reply arrives, with asked set to true.
        GFunction::AskProduct(EProductType::All, [kind] { BuyProduct(kind, mBuyCallBack, mBuyCancelBack, true); });
        return;
    }
    switch (kind) {
        // What is passed on is the capacity of the bag, not the number of things in it, since the
        // boxes show the size before and after.
        case EProductType::CharExpand: BuyExpand(product, GData::PlayerCharacterBagCountMax, BagTexts::BagKind1); break;
        case EProductType::WeaponExpand: BuyExpand(product, GData::PlayerWeaponBagCountMax, BagTexts::BagKind2); break;
        case EProductType::EquipExpand:
            BuyExpand(product, GData::PlayerEquipmentBagCountMax, BagTexts::BagKind3);
            break;
        case EProductType::FriendExpand:
            BuyExpand(product, GFunction::GetFriendMaxCount(0), FriendTexts::Friends);
            break;
        default: break;
    }
}

// Without callbacks the flow still runs in full; EndExpand then finds nothing to call.
void UI_Store::ExpandClicked(EProductType kind) { BuyProduct(kind, nullptr, nullptr); }

void UI_Store::EndExpand(bool bought) {
    // The fields are emptied before the callback runs, so a callback may start another purchase
    // without having its new callbacks wiped afterwards, and a repeated EndExpand runs nothing.
    Action callBack = std::move(mBuyCallBack);
    Action cancelBack = std::move(mBuyCancelBack);
    mBuyCallBack = nullptr;
    mBuyCancelBack = nullptr;
    // A cancelled purchase without a cancel callback runs the ordinary one, so a caller that
    // passes a single callback hears of either outcome.
    Action& run = bought || !cancelBack ? callBack : cancelBack;
    if (run) run();
}

void UI_Store::BuyExpand(std::uint16_t productID, std::int32_t bagCount, std::int32_t strID) {
    if (!UI_Store_Expand_cpp::HasSave(productID)) {
        EndExpand(false);
        return;
    }
    const TStoreSave save = UI_Store_Expand_cpp::SaveOf(productID);
    const std::vector<std::int32_t> praAy{productID, bagCount, strID};
    UI_MsgBox& box = *UI_MsgBox::Inst();
    // Tested first, so a product with a MaxNum of 0 lands here too. With a MaxNum of 20, 20 bought
    // shows the limit, 3 bought offers the next step, and 0 bought goes on to the choice that
    // includes the maximum.
    if (save.Bought >= save.MaxNum) {
        box.ShowOneBtnMsg(GFunction::GetFormatCommStr(ShopTexts::ExpandLimit, GFunction::GetCommStr(strID)),
                          UI_Store_Expand_cpp::EndBy, {});
        return;
    }
    if (save.Bought != 0) {
        // The lambda selects the array overload of BuyProduct. It reads only the product, so the
        // array needs no size or name here.
        box.ShowTwoBtnMsg(UI_Store_Expand_cpp::MoreText(productID, bagCount, strID),
                          [](const std::vector<std::int32_t>& a) { BuyProduct(a); }, UI_Store_Expand_cpp::EndBy, true,
                          {productID});
        return;
    }
    const std::u16string name = GFunction::GetCommStr(strID);
    // The maximum product is offered only while nothing has been bought yet; after one step the
    // two-button box above takes over.
    const std::uint16_t maxProduct = GetMaxExpandProductID(productID);
    const std::int32_t maxPlaces = UI_Store_Expand_cpp::MaxPlaces(productID);
    box.ShowThreeBtnMsg(
        GFunction::GetFormatCommStr(ShopTexts::ExpandChoice, save.Price, UI_Store_Expand_cpp::kPlacesPerBuy, name,
                                    maxPlaces, name, UI_Store_Expand_cpp::SaveOf(maxProduct).Price, name, bagCount),
        true, GFunction::GetFormatCommStr(ShopTexts::ExpandBy, UI_Store_Expand_cpp::kPlacesPerBuy),
        GFunction::GetFormatCommStr(ShopTexts::ExpandBy, maxPlaces), GFunction::GetCommStr(CommonTexts::Decline),
        ExpandToMax, ConfirmNoMax, UI_Store_Expand_cpp::EndBy, true, praAy);
}

void UI_Store::ConfirmNoMax(const std::vector<std::int32_t>& praAy) {
    // Three values are required because the size and the name id are read as well. EndExpand still
    // runs on a bad array, so the caller is not left waiting.
    if (!UI_Store_Expand_cpp::Args(praAy, 3)) return EndExpand(false);
    const auto product = static_cast<std::uint16_t>(praAy[0]);
    const std::u16string text =
        GFunction::GetFormatCommStr(ShopTexts::ExpandNow, GFunction::GetCommStr(praAy[2]), praAy[1]) + u"\n" +
        UI_Store_Expand_cpp::MoreText(product, praAy[1], praAy[2]);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        text, true, GFunction::GetCommStr(CommonTexts::Decline),
        GFunction::GetFormatCommStr(ShopTexts::ExpandBy, UI_Store_Expand_cpp::kPlacesPerBuy),
        [](const std::vector<std::int32_t>& a) { BuyProduct(a); }, UI_Store_Expand_cpp::EndBy, true, praAy);
}

void UI_Store::ExpandToMax(const std::vector<std::int32_t>& praAy) {
    if (!UI_Store_Expand_cpp::Args(praAy, 1)) return EndExpand(false);
    // Swaps only the product in a copy of the array and goes straight to the purchase, with no
    // further box in between.
    std::vector<std::int32_t> toMax = praAy;
    toMax[0] = GetMaxExpandProductID(static_cast<std::uint16_t>(praAy[0]));
    BuyProduct(toMax);
}

void UI_Store::BuyProduct(const std::vector<std::int32_t>& praAy) {
    if (!UI_Store_Expand_cpp::Args(praAy, 1)) return EndExpand(false);
    // The shared flow runs one of these once; the crystal shop it may open on a shortfall keeps the first.
    GFunction::BuyStoreProduct(
        static_cast<EProductType>(praAy[0]), u"", [] { EndExpand(true); }, [] { EndExpand(false); });
}
