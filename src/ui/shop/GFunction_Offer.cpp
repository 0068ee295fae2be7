// Offers, the lucky-bag notice, and what the offer and roulette messages share.

#include "rules/GFunction.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/UI_MsgBox.h"

#include <algorithm>

namespace {

constexpr std::uint8_t OFFER_KIND_LUCKY_BAG = 8;

}  // namespace

// Wraps the item in a list of one so that both forms share the same test.
void GFunction::CheckLuckyBagHint(const TCommItemData& item) { CheckLuckyBagHint(std::vector<TCommItemData>{item}); }

void GFunction::CheckLuckyBagHint(const std::vector<TCommItemData>& items) {
    // One notice appears however many bags the list holds, and none for an empty list.
    const bool hasBag = std::any_of(items.begin(), items.end(),
                                    [](const TCommItemData& item) { return item.itemKind == OFFER_KIND_LUCKY_BAG; });
    if (hasBag) UI_MsgBox::ShowOk(ShopTexts::LuckyBagNotice);
}

TRotaryData GFunction::GetRotaryData(std::uint16_t eventId) { return FindOr(GData::mRotaryEventDic, eventId); }

TRotaryItemData GFunction::GetRotaryItemData(std::uint8_t itemID, std::uint8_t groupID) {
    // Items are stored per group, so the group is resolved first; an unknown one gives a
    // default-built row without looking at itemID.
    const auto group = GData::mRotaryItemDic.find(groupID);
    return group == GData::mRotaryItemDic.end() ? TRotaryItemData{} : FindOr(group->second, itemID);
}
