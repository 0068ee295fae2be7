// The dialogs around the grid: the sale panel and its confirmation, the quantity dialog of items sold by count,
// the material counter, and the hand-over to the screens that asked for a choice.

#include "app/SceneObjectUtil.h"
#include "app/StringUtil.h"
#include "data/GData.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/BagTexts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/character/UI_CharacterStarUp.h"
#include "ui/character/UI_CharacterStrengthen.h"
#include "ui/character/UI_GeneUnlock.h"
#include "ui/character/UI_PotentialTable.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace UI_Bag2_Dialogs_cpp {

// An index past the last slot is dropped instead of written outside the array.
void Add(std::array<std::int64_t, 4>& sums, std::size_t at, std::int64_t value) {
    if (at < sums.size()) sums[at] += value;
}

// One card's price: a tenth of its buy cost in coins, its exchange number in the currency of its kind.
template <class Row>
void AddCard(std::array<std::int64_t, 4>& sums, const Row& row) {
    // The tenth is rounded down per card, before summing: two cards with a buy cost of 15 give 1 +
    // 1 = 2 coins, not 3.
    Add(sums, 0, row.buyCost / 10);
    // The kind doubles as the slot number. Slot 0 holds coins, so a kind of 0 has to be kept out
    // here or the exchange number would be added to the coins.
    if (row.crystalKind >= 1 && row.crystalKind <= 3) Add(sums, row.crystalKind, row.exchangeNum);
}

// The sale's sums: coins first, then the three currencies.
using Sums = std::array<std::int64_t, 4>;

// The labels are written in place: the sale panel's sums follow every change of the choice while a finger slides
// over the grid, and a number's text built anew each time costs the heap.
void Show(const std::vector<engine::Ref<engine::Label>>& labels, const Sums& sums) {
    std::array<char16_t, engine::text::kMaxDecimalUnits> text{};
    // The label list sets the number of rounds, not the sums: a fifth label would show 0, and with
    // only two labels the last two sums are not shown. A null label is skipped.
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (engine::Label* label = labels[i].get())
            label->assignText(engine::text::decimal(text, i < sums.size() ? sums[i] : 0));
}

// A common text as the table holds it, without a copy; empty when it is not there.
std::u16string_view CommonText(std::int32_t id) {
    // The view points into the table's own storage, so it must be used at once and not kept across
    // a change of the table.
    const auto it = GData::mCommonStrDic.find(id);
    return it != GData::mCommonStrDic.end() ? it->second.textStr.view() : std::u16string_view();
}

// The chosen cards' or items' prices by kind.
template <class Indices, class Counts>
Sums SumSale(E_BagKind kind, const Indices& chosen, const Counts& counted) {
    // Only one of the two containers is read, depending on the kind: the index list for cards and
    // equipment, the index-to-count map for items. A kind without a case leaves the four sums at
    // zero.
    Sums sums{};
    switch (kind) {
        case E_BagKind::CharacterBag:
            for (const std::int32_t idx : chosen) AddCard(sums, GFunction::FindCharacterByIndex(idx).BattleData());
            break;
        case E_BagKind::EquipmentBag_Atk:
            for (const std::int32_t idx : chosen) AddCard(sums, GFunction::FindWeaponByIndex(idx).WeaponData());
            break;
        case E_BagKind::EquipmentBag_Def:
            for (const std::int32_t idx : chosen) AddCard(sums, GFunction::FindEquipmentByIndex(idx).ArmorData());
            break;
        case E_BagKind::OtherItemBag:
        case E_BagKind::BeadIteamBag:
            for (const auto& [idx, count] : counted) {
                const TItemData item = GFunction::FindItemByIndex(idx);
                // The whole stack is multiplied before the division, so rounding happens once per
                // stack: 3 pieces at 15 give 45 / 10 = 4, where rounding each piece first would
                // give 3. The cast comes first so that the product is already computed in 64 bits.
                Add(sums, 0, static_cast<std::int64_t>(item.SellMoney()) * count / 10);
                const std::uint8_t money = item.SellMoneyKind();
                // The second price is taken in full, without the division by ten that the coins
                // get.
                if (money >= 1 && money <= 3) Add(sums, money, static_cast<std::int64_t>(item.SellMoney2()) * count);
            }
            break;
    }
    return sums;
}

}  // namespace UI_Bag2_Dialogs_cpp

// Sums in 64 bits: 99 stacks of 9,999 pieces at a high price pass the 32-bit range.
std::vector<std::int64_t> UI_Bag2::SaleSums(std::size_t labels) const {
    const UI_Bag2_Dialogs_cpp::Sums sums =
        UI_Bag2_Dialogs_cpp::SumSale(mBagKind, mSelection.mSelectIndex, mSelection.mSelectIndex_Count);
    // The result has exactly as many entries as asked for: 2 gives the coins and the first
    // currency, 6 gives the four sums followed by two zeros.
    std::vector<std::int64_t> shown(labels, 0);
    std::copy_n(sums.begin(), std::min(labels, sums.size()), shown.begin());
    return shown;
}

// For items this counts stacks, not pieces: two stacks with 50 pieces chosen from each count as 2.
// That is the unit the limit SELL_MAX_COUNT is compared with in DragSelectAt.
std::int32_t UI_Bag2::SaleChosenCount() const {
    switch (mBagKind) {
        case E_BagKind::CharacterBag:
        case E_BagKind::EquipmentBag_Atk:
        case E_BagKind::EquipmentBag_Def: return static_cast<std::int32_t>(mSelection.mSelectIndex.size());
        default: return static_cast<std::int32_t>(mSelection.mSelectIndex_Count.size());
    }
}

// Recomputes the panel from the current selection instead of adjusting the old sums, so it can be
// called after any change. It also switches the panel on, so a call while the panel should stay
// hidden would bring it up.
void UI_Bag2::Info_SellObjectA_MoneyUpdate() {
    engine::SceneObject* panel = mSellPanel.Info_SellObjectA.get();
    if (panel) panel->setActive(true);
    UI_Bag2_Dialogs_cpp::Sums sums{};
    const auto kind = static_cast<std::int32_t>(mBagKind);
    // For a kind outside this range the money labels fall to zero, while the button mask and the
    // count label keep their last state.
    if (kind >= 0 && kind <= 4) {
        sums = UI_Bag2_Dialogs_cpp::SumSale(mBagKind, mSelection.mSelectIndex, mSelection.mSelectIndex_Count);
        const std::int32_t n = SaleChosenCount();
        // The flag is true only while something is chosen. The click handler tests for an empty
        // choice itself and does not rely on this mask.
        if (engine::SceneObject* yes = mSellPanel.SellObjectA_YesButton.get()) GFunction::UI_SetButtonMask(yes, n > 0);
        if (engine::Label* label = mSellPanel.SellObjectA_SelectCountLabel.get()) {
            // Put together in kept storage, as the sums are: it changes with every card the finger slides over.
            static std::u16string text;
            // The string lives on between calls, so its old content has to be replaced here before
            // the rest is appended. Assigning keeps the capacity it has already grown to. Being
            // static, it is shared by all instances of the bag and fits use from one thread only.
            text.assign(UI_Bag2_Dialogs_cpp::CommonText(BagTexts::SelectedCount));
            text += u" ";
            engine::text::appendDecimal(text, n);
            text += u" / ";
            engine::text::appendDecimal(text, SELL_MAX_COUNT);
            label->assignText(text);
        }
    }
    UI_Bag2_Dialogs_cpp::Show(mSellPanel.SellObjectA_MoneyS, sums);
}

// Decides whether the confirmation may open; nothing is sent from here. An empty choice ends
// silently, tested on the container that belongs to the bag's kind.
void UI_Bag2::Onclick_SellObjectA_YesButton(engine::SceneObject*) {
    switch (mBagKind) {
        case E_BagKind::CharacterBag: {
            if (mSelection.mSelectIndex.empty()) return;
            // One entry in this list stops the whole sale: the message is shown, the confirmation
            // stays closed and the selection is left as it was, rather than the listed cards being
            // taken out of it.
            const std::vector<std::uint16_t> locked = GetLockedEquipCharListInSelection();
            if (!locked.empty()) {
                UI_MsgBox::ShowOk(
                    GFunction::GetFormatCommStr(BagTexts::LockedEquipOnSale, GetLockedEquipCharMsg(locked)));
                return;
            }
            Info_SellObjectB_Open();
            return;
        }
        case E_BagKind::EquipmentBag_Atk:
        case E_BagKind::EquipmentBag_Def:
            if (!mSelection.mSelectIndex.empty()) Info_SellObjectB_Open();
            return;
        case E_BagKind::OtherItemBag:
        case E_BagKind::BeadIteamBag:
            if (!mSelection.mSelectIndex_Count.empty()) Info_SellObjectB_Open();
            return;
    }
}

// Fills the confirmation from the selection as it stands now: the question with the number chosen,
// a warning about valuable entries, and the sums. The selection itself is only read.
void UI_Bag2::Info_SellObjectB_Open() {
    engine::SceneObject* dialog = mSellConfirmPanel.Info_SellObjectB.get();
    if (dialog) dialog->setActive(true);
    const std::int32_t n = SaleChosenCount();
    // The bracketed codes colour the number and are closed again right behind it, so the rest of
    // the sentence keeps the label's own colour.
    const std::u16string red = u" [c][D21212]" + engine::text::toUtf16(std::to_string(n)) + u"[-][/c] ";
    if (engine::Label* header = mSellConfirmPanel.SellObjectB_CharWearText.get())
        header->setText(GFunction::GetFormatCommStr(
            mBagKind == E_BagKind::CharacterBag ? BagTexts::SaleAskCards : BagTexts::SaleAskOther, red));

    std::u16string warning;
    switch (mBagKind) {
        case E_BagKind::CharacterBag: {
            // A card of rarity 7 raises both r7 and r3, but only the stronger warning is shown,
            // with its own count. Rarities 7, 4 and 2 give r7 = 1 and r3 = 2, and the text speaks
            // of 1 card.
            std::int32_t r7 = 0, r3 = 0, worn = 0;
            for (const std::int32_t idx : mSelection.mSelectIndex) {
                const TCharacterData card = GFunction::FindCharacterByIndex(idx);
                const std::uint8_t rare = card.BattleData().rareVal;
                r7 += rare >= 7;
                r3 += rare >= 3;
                bool wears = false;
                // A slot value of 1 or more counts as something worn. The flag makes a card count
                // once, however many of its slots are filled.
                for (const std::int32_t slot : card.EquipmentIndex) wears = wears || slot >= 1;
                worn += wears;
            }
            if (r7 >= 1)
                warning = GFunction::GetFormatCommStr(BagTexts::SellRare7Warning, r7);
            else if (r3 >= 1)
                warning = GFunction::GetFormatCommStr(BagTexts::SellRare3Warning, r3);
            // This warning is independent of rarity and is appended, so a sale can show both
            // texts, one below the other.
            if (worn >= 1) warning += u"\n" + GFunction::GetFormatCommStr(BagTexts::WornCardsWarning, worn);
            break;
        }
        case E_BagKind::EquipmentBag_Atk:
        case E_BagKind::EquipmentBag_Def: {
            std::int32_t r = 0;
            // The comparison with 3 covers the whole conditional expression and yields 0 or 1, so
            // r is the number of rare pieces and not a sum of rarities.
            for (const std::int32_t idx : mSelection.mSelectIndex)
                r += (mBagKind == E_BagKind::EquipmentBag_Atk
                          ? GFunction::FindWeaponByIndex(idx).WeaponData().rareVal
                          : GFunction::FindEquipmentByIndex(idx).ArmorData().rareVal) >= 3;
            if (r >= 1)
                warning = GFunction::GetFormatCommStr(mBagKind == E_BagKind::EquipmentBag_Atk
                                                          ? BagTexts::SellRareWeaponWarning
                                                          : BagTexts::SellRareArmorWarning,
                                                      r);
            break;
        }
        default: {
            std::int32_t r = 0;
            // A stack counts once whatever its quantity: 40 pieces of one item of rarity 3 add 1
            // to r.
            for (const auto& [idx, count] : mSelection.mSelectIndex_Count)
                r += GFunction::FindItemByIndex(idx).Rarity2() >= 3;
            if (r >= 1) warning = GFunction::GetFormatCommStr(BagTexts::SellRareItemWarning, r);
            break;
        }
    }
    if (engine::Label* tip = mSellConfirmPanel.SellObjectB_3StartUpText.get()) {
        // The whole object is hidden when there is nothing to warn about; otherwise the text of an
        // earlier opening would still be readable.
        tip->object().setActive(!warning.empty());
        if (!warning.empty()) tip->setText(warning);
    }
    // The same function prices the sale panel, so both places show the same amounts for the same
    // selection.
    UI_Bag2_Dialogs_cpp::Show(
        mSellConfirmPanel.SellObjectB_MoneyS,
        UI_Bag2_Dialogs_cpp::SumSale(mBagKind, mSelection.mSelectIndex, mSelection.mSelectIndex_Count));
}

// ---- the quantity dialog ----

std::uint16_t UI_Bag2::ItemQuantityMax() const {
    // The stack is looked up anew by index, so the limit follows the current data and not the copy
    // the dialog was opened with. It is capped because the quantity travels as 16 bits: a stack of
    // 70,000 gives 65,535, where a plain cast would give 4,464.
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(
        GFunction::FindItemByIndex(mItemQuantityPanel.mItemQuantity_SelectItem.Index).ItemCount, 0xFFFF));
}

void UI_Bag2::Open_Info_ItemQuantity(const TItemData& itemA, std::uint8_t openKind) {
    engine::SceneObject* dialog = mItemQuantityPanel.Info_ItemQuantity.get();
    if (dialog) dialog->setActive(true);
    mItemQuantityPanel.mItemQuantity_NowKind = openKind;
    if (engine::Label* top = FindUnder<engine::Label>(dialog, "TopLabel")) top->setText(u"Tip");
    // Must be set before ShowItemQuantityCount at the end, because the price is computed for the
    // item stored here. Its index is also the key under which the Yes button files the quantity.
    mItemQuantityPanel.mItemQuantity_SelectItem = itemA;
    engine::SceneObject* frame = mItemQuantityPanel.ItemQuantity_CharacterFrame.get();
    if (engine::TextureWidget* tex = FindUnder<engine::TextureWidget>(frame, "MainTexture"))
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(tex, GFunction::GetItemHeadPicName(itemA.ItemId)),
                                           nullptr, this, 0.0f, false);
    if (engine::Sprite* s = FindUnder<engine::Sprite>(frame, "RaritySprite"))
        s->setSpriteName(GFunction::GetRarityFrame(itemA.Rarity2(), true));
    if (engine::Sprite* s = FindUnder<engine::Sprite>(frame, "S_Type"))
        s->setSpriteName(GFunction::GetOtherSpriteNameByID(static_cast<std::uint16_t>(itemA.ItemId)));
    if (engine::Label* name = FindUnder<engine::Label>(dialog, "Name")) name->setText(itemA.Name());
    const std::vector<std::u16string> lines = GFunction::GetItemEffectStr(static_cast<std::uint16_t>(itemA.ItemId));
    if (engine::SceneObject* content = FindUnder(dialog, "SkillContent"))
        for (engine::SceneObject* line : content->children()) {
            // A child's name is the number of the effect line it shows. With two lines, the
            // children named 0 and 1 are filled and one named 2 is hidden, as is a child whose
            // line is empty.
            const std::int32_t k = StringUtil::ToInt(line->name());
            const bool shown =
                k >= 0 && k < static_cast<std::int32_t>(lines.size()) && !lines[static_cast<std::size_t>(k)].empty();
            line->setActive(shown);
            if (shown)
                if (engine::Label* label = FindUnder<engine::Label>(line, "Content"))
                    label->setText(lines[static_cast<std::size_t>(k)]);
        }
    // The dialog starts at 1 on each opening, not at a quantity chosen for the same item before.
    mItemQuantityPanel.mItemQuantity_Count = 1;
    ShowItemQuantityCount();
}

// The opening, the single step and the long press all end here, so the number and the price change
// together.
void UI_Bag2::ShowItemQuantityCount() {
    if (engine::Label* label = mItemQuantityPanel.ItemQuantity_Count_Lable.get())
        label->setText(engine::text::toUtf16(std::to_string(mItemQuantityPanel.mItemQuantity_Count)));
    Info_ItemQuantity_MoneyUpdate();
}

void UI_Bag2::Info_ItemQuantity_MoneyUpdate() {
    // Without a valid item the price labels keep what they last showed.
    if (mItemQuantityPanel.mItemQuantity_SelectItem.ItemId < 1) return;
    UI_Bag2_Dialogs_cpp::Sums sums{};
    const TItemData item = GFunction::FindItemByIndex(mItemQuantityPanel.mItemQuantity_SelectItem.Index);
    // Multiplied first and divided afterwards, as SumSale does it, so the amount seen here is the
    // one this stack later adds to the sale panel.
    sums[0] = static_cast<std::int64_t>(item.SellMoney()) * mItemQuantityPanel.mItemQuantity_Count / 10;
    const std::uint8_t kind = item.SellMoneyKind();
    if (kind >= 1 && kind <= 3)
        sums[kind] = static_cast<std::int64_t>(item.SellMoney2()) * mItemQuantityPanel.mItemQuantity_Count;
    UI_Bag2_Dialogs_cpp::Show(mItemQuantityPanel.ItemQuantity_MoneyS, sums);
}

void UI_Bag2::OnClick_ItemQuantity_Add_Reduce(engine::SceneObject* button) {
    const std::uint16_t max = ItemQuantityMax();
    // Single steps wrap around: with 20 pieces in the stack, adding at 20 gives 0 and reducing at
    // 0 gives 20. The sum is compared before it is narrowed to 16 bits, so a limit of 65,535 wraps
    // as well. Any button with another name, or none, reduces.
    if (button && button->name() == "AddButton")
        mItemQuantityPanel.mItemQuantity_Count =
            mItemQuantityPanel.mItemQuantity_Count + 1 > max
                ? 0
                : static_cast<std::uint16_t>(mItemQuantityPanel.mItemQuantity_Count + 1);
    else
        mItemQuantityPanel.mItemQuantity_Count =
            mItemQuantityPanel.mItemQuantity_Count == 0
                ? max
                : static_cast<std::uint16_t>(mItemQuantityPanel.mItemQuantity_Count - 1);
    ShowItemQuantityCount();
}

// Here doCount is the size of the step, and the result stops at the ends instead of wrapping: with
// a limit of 60 and a quantity of 30, a step of 40 gives 60 when adding and 0 when reducing.
void UI_Bag2::LongOnClick_ItemQuantity_Add_Reduce(engine::SceneObject* button, std::int32_t doCount) {
    if (doCount > 49) return;
    const std::int32_t max = ItemQuantityMax();
    const std::int32_t now = mItemQuantityPanel.mItemQuantity_Count;
    if (button && button->name() == "AddButton")
        mItemQuantityPanel.mItemQuantity_Count = static_cast<std::uint16_t>(now + doCount >= max ? max : now + doCount);
    else
        mItemQuantityPanel.mItemQuantity_Count = static_cast<std::uint16_t>(now - doCount <= 0 ? 0 : now - doCount);
    ShowItemQuantityCount();
}

void UI_Bag2::OnClick_YesNo_Button(engine::SceneObject* button) {
    // Yes with a quantity of 0 takes the same way as No: the dialog closes and the selection stays
    // unchanged, so this path never files an entry with no pieces.
    if (mItemQuantityPanel.mItemQuantity_Count != 0 && button && button->name() == "YesButton") {
        const std::int32_t idx = mItemQuantityPanel.mItemQuantity_SelectItem.Index;
        mSelection.mSelectIndex_Count[idx] = mItemQuantityPanel.mItemQuantity_Count;
        // The index is removed before it is appended, so it stands in the order list once, at the
        // place of its latest choice: with 4, 7 in the list, choosing 4 again gives 7, 4.
        // SellRequest sends the stacks in this order.
        std::erase(mSelection.mSelectIndex_CountOrder, idx);
        mSelection.mSelectIndex_CountOrder.push_back(idx);
        if (engine::SceneObject* dialog = mItemQuantityPanel.Info_ItemQuantity.get()) dialog->setActive(false);
        // DragSelectAt redrew the cell when it opened this dialog, before the quantity was known,
        // so the cells need another update now that the entry exists.
        Box_UpdateDataAllBox();
    } else if (engine::SceneObject* dialog = mItemQuantityPanel.Info_ItemQuantity.get()) {
        dialog->setActive(false);
    }
    Info_SellObjectA_MoneyUpdate();
}

// ---- the material counter ----

void UI_Bag2::Info_SelectCount_Open() {
    if (mBagState == E_BagState::Strengthen2)
        SelectCount_ChangeCount(static_cast<std::int32_t>(Get_SelectIndexS.size()), SELL_MAX_COUNT);
    engine::SceneObject* counter = mSelectCountPanel.Info_SelectCount.get();
    if (!counter) return;
    counter->setActive(true);
    if (engine::SceneObject* ok = mSelectCountPanel.mSelectCount_OkButton.get()) {
        // The handler asks the Ref for the bag at the moment of the click and does nothing when it
        // yields null, instead of relying on a captured this pointer.
        engine::Ref<UI_Bag2> self(this);
        engine::EventListener::get(*ok).onClick = [self](engine::SceneObject* obj) {
            if (UI_Bag2* live = self.get()) live->Onclick_SelectCount(obj);
        };
    }
}

void UI_Bag2::SelectCount_ChangeCount(std::int32_t Now, std::int32_t Max) {
    if (engine::Label* label = mSelectCountPanel.mSelectCount_NowCount.get())
        label->setText(engine::text::format(GFunction::GetCommStr(BagTexts::SelectCount), Now, Max));
}

void UI_Bag2::Onclick_SelectCount(engine::SceneObject*) {
    if (mBagState != E_BagState::Strengthen2) return;
    // The screen is told first and the bag closed afterwards, because the screen reads the new
    // state when its page shows again.
    TellStrengthenBack(1);
    CloseChooser();
}

// ---- the screens on the other side ----
// The screens that asked for a choice read what the bag tells them here when their page shows again.

void UI_Bag2::TellStrengthenBack(std::int32_t backState) {
    mStrengthenBack = backState;
    UI_CharacterStrengthen::ChangeState(static_cast<UI_CharacterStrengthen::CharStrengthenState_Back>(backState));
    LogAction("UI_CharacterStrengthen::ChangeState " + std::to_string(backState));
}

void UI_Bag2::TellStarUpBackMain() {
    mStarUpBackMain = true;
    UI_CharacterStarUp::ChangeUIState(UI_CharacterStarUp::UIStarUpState::Back_Main);
    LogAction("UI_CharacterStarUp::ChangeUIState Back_Main");
}

void UI_Bag2::TellGeneUnlockCard(std::int32_t cardIndex) {
    UI_GeneUnlock::SetSelectData(cardIndex);
    LogAction("UI_GeneUnlock::SetSelectData " + std::to_string(cardIndex));
}

void UI_Bag2::OpenPotentialOf(const TCharacterData& card) {
    // Only the index is captured: the callback may run after the card reference has ended, and it
    // looks the card up again to open the page with current data.
    const std::int32_t index = card.Index;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::POTENTIAL,
        [index] {
            engine::logf(engine::LogLevel::Info, "UI_Bag2", "UI_PotentialTable::OpenPotential {}", index);
            UI_PotentialTable::Inst()->OpenPotential(GFunction::FindCharacterByIndex(index));
        },
        [] {
            engine::log(engine::LogLevel::Info, "UI_Bag2", "UI_PotentialTable::ClosePotential");
            if (UI_PotentialTable::IsExist()) UI_PotentialTable::Inst()->ClosePotential();
        },
        u"", true, 1, true, false);
}

// ---- requests ----

std::shared_ptr<PacketData> UI_Bag2::SellRequest() const {
    // Both item kinds share type 4. A kind without a number yields no request, and SendServerSell
    // then sends nothing.
    std::uint8_t bagType = 0;
    switch (mBagKind) {
        case E_BagKind::CharacterBag: bagType = 1; break;
        case E_BagKind::EquipmentBag_Atk: bagType = 2; break;
        case E_BagKind::EquipmentBag_Def: bagType = 3; break;
        case E_BagKind::OtherItemBag:
        case E_BagKind::BeadIteamBag: bagType = 4; break;
        default: return nullptr;
    }
    auto request = std::make_shared<PacketData>();
    // The order and width of the pushes form the message: type, number of entries, then per entry
    // two bag bytes and a 16-bit id, with a 16-bit quantity added for items. Three cards make 1 +
    // 1 + 3 * 4 = 14 bytes of values.
    request->Push<std::uint8_t>(bagType);
    if (bagType == 4) {
        request->Push<std::uint8_t>(static_cast<std::uint8_t>(mSelection.mSelectIndex_Count.size()));
        // Chosen order first (keys left from earlier selections are passed over), then any key set otherwise.
        std::vector<std::int32_t> order;
        // With 7, 4, 9 in the order list and 4, 9, 12 in the map, the result is 4, 9, 12. It ends
        // up holding exactly the map's keys, once each, so it matches the number pushed above and
        // the lookup below needs no test for a missing key.
        for (const std::int32_t idx : mSelection.mSelectIndex_CountOrder)
            if (mSelection.mSelectIndex_Count.count(idx) && std::find(order.begin(), order.end(), idx) == order.end())
                order.push_back(idx);
        for (const auto& [idx, count] : mSelection.mSelectIndex_Count)
            if (std::find(order.begin(), order.end(), idx) == order.end()) order.push_back(idx);
        for (const std::int32_t idx : order) {
            const auto found = mSelection.mSelectIndex_Count.find(idx);
            const TItemData item = GFunction::FindItemByIndex(idx);
            request->Push<std::uint8_t>(item.BagOrder);
            request->Push<std::uint8_t>(item.BagIndex);
            request->Push<std::uint16_t>(static_cast<std::uint16_t>(item.ItemId));
            request->Push<std::uint16_t>(static_cast<std::uint16_t>(found->second));
        }
    } else {
        request->Push<std::uint8_t>(static_cast<std::uint8_t>(mSelection.mSelectIndex.size()));
        for (const std::int32_t idx : mSelection.mSelectIndex) {
            if (bagType == 1) {
                const TCharacterData c = GFunction::FindCharacterByIndex(idx);
                request->Push<std::uint8_t>(c.BagOrder);
                request->Push<std::uint8_t>(c.BagIndex);
                request->Push<std::uint16_t>(c.CardID);
            } else if (bagType == 2) {
                const TWeaponData w = GFunction::FindWeaponByIndex(idx);
                request->Push<std::uint8_t>(w.BagOrder);
                request->Push<std::uint8_t>(w.BagIndex);
                request->Push<std::uint16_t>(w.EquipmentID);
            } else {
                const TArmorData a = GFunction::FindEquipmentByIndex(idx);
                request->Push<std::uint8_t>(a.BagOrder);
                request->Push<std::uint8_t>(a.BagIndex);
                request->Push<std::uint16_t>(a.EquipmentID);
            }
        }
    }
    return request;
}

void UI_Bag2::SendServerSell() {
    const std::shared_ptr<PacketData> request = SellRequest();
    if (!request) return;
    GFunction::SendAndWait(request, 5, 31, false);
}

std::shared_ptr<PacketData> UI_Bag2::SearchTeamRequest() const {
    auto request = std::make_shared<PacketData>();
    // The team number is counted from 0 here and from 1 in the message.
    request->Push<std::uint8_t>(static_cast<std::uint8_t>(mPort.mSetSearchTeamNum + 1));
    for (std::size_t i = 0; i < mSearchSelectPanel.mSearchTeamMember.size(); ++i) {
        const std::int32_t idx = mSearchSelectPanel.mSearchTeamMember[i].cardIndex;
        // An empty place is sent as zeros of the same widths as a card. Leaving it out would move
        // the later members to other places in the team.
        if (idx == -1) {
            request->Push<std::uint8_t>(0);
            request->Push<std::uint8_t>(0);
            request->Push<std::uint16_t>(0);
            continue;
        }
        request->Push<std::uint8_t>(GFunction::GetCardBagOrder(idx));
        request->Push<std::uint8_t>(GFunction::GetCardBagIndex(idx));
        request->Push<std::uint16_t>(GFunction::FindCharacterByIndex(idx).CardID);
    }
    return request;
}

void UI_Bag2::ClickSearchSelectOK(engine::SceneObject*) {
    // The reply may come after the bag closed: the team it accepts is the one sent here.
    std::array<std::int32_t, 5> members{};
    for (std::size_t i = 0; i < mSearchSelectPanel.mSearchTeamMember.size(); ++i)
        members[i] = mSearchSelectPanel.mSearchTeamMember[i].cardIndex;
    // Stored before sending, so that it is in place whenever the reply arrives.
    mSentSearchTeam = TSentSearchTeam{mPort.mSetSearchTeamNum, members};
    GFunction::SendAndWait(SearchTeamRequest(), 8, 13, false);
}

void UI_Bag2::RecieveSetSearchTeam() {
    LogAction("RecieveSetSearchTeam");
    if (!mPort.mSearchTeamCallback) return;
    // The callback is taken out and the member cleared before the call, so a second reply does not
    // run it again and a callback newly set during the call is not wiped afterwards. Clearing is
    // explicit because a moved-from object need not be empty.
    SearchTeamCallbackEvt callback = std::move(mPort.mSearchTeamCallback);
    mPort.mSearchTeamCallback = nullptr;
    callback(mPort.mSetSearchTeamNum);
    UI_MainBottom::Inst()->closeLvAPage(1);
}
