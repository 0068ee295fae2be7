/*
 * Runs a dialog that refills one kind of energy, either with crystals or with an item the player
 * holds. Open stores the kind and the caller's two actions, and OnShow picks the first view from
 * the kind: the card list for ROB and CRUSADE, the info panel for AP and DEFEND. The panel's
 * choice is kept in mInfoKind, which ClickInfoUse passes on to UseCrystal or UseItem; both check
 * for full energy before they run the use action and send. Counts are read from GData at each
 * redraw, and OnRoleChange triggers one when an item count changes.
 */
#include "ui/shop/UI_ApAdd.h"

#include "data/GData.h"
#include "data/TStageEntry.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/RobberyTexts.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <array>
#include <memory>

namespace UI_ApAdd_cpp {

using Info = UI_ApAdd::EInfoKind;
using Kind = UI_ApAdd::EOpenKind;
namespace T = RobberyTexts;

// One choice of the dialog: its picture, frame and texts, and what its use sends. A crystal choice sends the store
// purchase of `product`; an item choice the request (2, sub) with `itemByte`.
struct TChoice {
    Info info;
    std::uint8_t picKind;
    std::int32_t picPra;
    // Used for the frame of the info panel only; the list cards set no frame.
    std::uint8_t rarity;
    std::int32_t title;
    std::int32_t text;
    // Shared by both items of one kind, so itemByte is what tells them apart: ROB_1 sends 1 and
    // ROB_MAX sends 2, both under 37.
    std::uint8_t sub;
    std::uint8_t itemByte;
};

// A new item needs a row here and a case in ItemCount, and a place in ListItems if it is to appear
// on a card. The crystal choice has no row, since its price is read from the store record at run
// time.
constexpr std::array<TChoice, 5> kItems = {{
    {Info::ROB_1, 30, 1, 4, T::RobWater1Title, T::RobWater1Text, 37, 1},
    {Info::ROB_MAX, 30, 2, 4, T::RobWaterMaxTitle, T::RobWaterMaxText, 37, 2},
    {Info::CRUSADE_1, 31, 1, 4, T::CrusadeDrink1Title, T::CrusadeDrink1Text, 39, 1},
    {Info::CRUSADE_2, 31, 2, 4, T::CrusadeDrink2Title, T::CrusadeDrink2Text, 39, 2},
    {Info::DEFEND_1, 35, 1, 4, T::DefendWaterTitle, T::DefendWaterText, 41, 1},
}};

constexpr std::uint8_t kCrystalPicKind = 2;
constexpr std::uint8_t kCrystalRarity = 5;

// The pointer leads into the constant table, so it stays valid for good. Null for NONE and
// CRYSTAL, which have no row.
const TChoice* ItemChoice(Info info) {
    for (const TChoice& c : kItems)
        if (c.info == info) return &c;
    return nullptr;
}

// Kinds that are not items count as 0.
std::uint32_t ItemCount(Info info) {
    switch (info) {
        case Info::ROB_1: return GData::mPvpData.robWater1;
        case Info::ROB_MAX: return GData::mPvpData.robWaterMax;
        case Info::CRUSADE_1: return GData::mPlayerCrusadeData.crusadeEnergyDrink1;
        case Info::CRUSADE_2: return GData::mPlayerCrusadeData.crusadeEnergyDrink2;
        case Info::DEFEND_1: return GData::mRoleData.DefendWater;
        default: return 0;
    }
}

// The two item cards of a kind with a list; NONE for the kinds that show the info panel only.
std::array<Info, 2> ListItems(Kind kind) {
    // The order matters: the first entry is drawn on mItem and opened by ClickFirstCard, the
    // second on mItemMax and opened by ClickSecondCard.
    if (kind == Kind::ROB) return {Info::ROB_1, Info::ROB_MAX};
    if (kind == Kind::CRUSADE) return {Info::CRUSADE_1, Info::CRUSADE_2};
    return {Info::NONE, Info::NONE};
}

// All stands for "no crystal refill" here. DEFEND gets it, and UseCrystal turns it away.
EProductType CrystalProduct(Kind kind) {
    switch (kind) {
        case Kind::AP: return EProductType::APRecover;
        case Kind::ROB: return EProductType::RobAP;
        case Kind::CRUSADE: return EProductType::CrusadeEnergy;
        default: return EProductType::All;
    }
}

std::u16string Count(std::uint32_t n) { return u"X" + engine::text::toString(n); }

// Tells whether a refill must be refused. The rule differs by kind: 5 of 5 robAP is full and 4 of
// 5 is not, while a single defenceAP already counts as full.
bool EnergyFull(Kind kind) {
    switch (kind) {
        // The action points are compared with the ceiling of their field, not with the maximum: a refill may
        // take them past it.
        case Kind::AP: return GData::mRoleData.nowAct == 65535;
        case Kind::ROB: return GData::mPvpData.robAP >= GData::mPvpData.robMaxAP;
        case Kind::CRUSADE: return GData::mPlayerCrusadeData.crusadeEnergy() >= UI_ApAdd::CRUSADE_ENERGY_FULL;
        case Kind::DEFEND: return GData::mGuildBattleData.defenceAP != 0;
        default: return false;
    }
}

// Each message also closes the dialog, so a caller has to return straight after this.
void ShowFull(Kind kind) {
    switch (kind) {
        case Kind::AP: UI_ApAdd::showApHasMaxMsg(); return;
        case Kind::ROB: UI_ApAdd::showRobHasMaxMsg(); return;
        case Kind::CRUSADE: UI_ApAdd::showCrusadeEnergyHasMaxMsg(); return;
        case Kind::DEFEND: UI_ApAdd::showDefendHasMaxMsg(); return;
        default: return;
    }
}

}  // namespace UI_ApAdd_cpp

void UI_ApAdd::Card::bind(engine::SceneObject* card) {
    obj = card;
    picture = FindUnder<engine::Sprite>(card, "MainPicture");
    count = FindUnder<engine::Label>(card, "Count");
    mask = FindUnder(card, "Mask");
}

// Both actions are moved out of the caller's variables, which should not be relied on afterwards.
// The kind is set before Show because OnShow chooses the view by it.
void UI_ApAdd::Open(EOpenKind kind, Action& useFunc, Action& cancelFunc) {
    UI_ApAdd* box = Inst();
    box->mOpenKind = kind;
    box->mUseFunc = std::move(useFunc);
    box->mCancelFunc = std::move(cancelFunc);
    box->Show(true);
}

// The message goes to a box of its own, separate from the dialog being closed. The cancel action
// is not run here; that belongs to CloseWindow.
void UI_ApAdd::ShowResultAndClose(std::int32_t titleId, std::int32_t msgId) {
    UI_MsgBoxTitle::Inst()->ShowOneBtnMsg(titleId, msgId, nullptr);
    CloseAndDestroy();
}

void UI_ApAdd::showApHasRecoverMsg() { ShowResultAndClose(RobberyTexts::ApRecoveredTitle, RobberyTexts::ApRecovered); }
void UI_ApAdd::showApHasMaxMsg() { ShowResultAndClose(RobberyTexts::ApFullTitle, RobberyTexts::ApFull); }
void UI_ApAdd::showRobHasRecoverMsg() {
    ShowResultAndClose(RobberyTexts::RobRecoveredTitle, RobberyTexts::RobRecovered);
}
void UI_ApAdd::showRobHasMaxMsg() { ShowResultAndClose(RobberyTexts::RobFullTitle, RobberyTexts::RobFull); }
void UI_ApAdd::showCrusadeEnergyHasRecoverMsg() {
    ShowResultAndClose(RobberyTexts::CrusadeRecoveredTitle, RobberyTexts::CrusadeRecovered);
}
void UI_ApAdd::showCrusadeEnergyHasMaxMsg() {
    ShowResultAndClose(RobberyTexts::CrusadeFullTitle, RobberyTexts::CrusadeFull);
}
void UI_ApAdd::showDefendHasRecoverMsg() {
    ShowResultAndClose(RobberyTexts::DefendRecoveredTitle, RobberyTexts::DefendRecovered);
}
void UI_ApAdd::showDefendHasMaxMsg() { ShowResultAndClose(RobberyTexts::DefendFullTitle, RobberyTexts::DefendFull); }
void UI_ApAdd::showDefendWaterEmpty() {
    UI_MsgBox::ShowOk(RobberyTexts::DefendWaterEmpty);
    CloseAndDestroy();
}

// The widgets are looked up first because the click bindings below read the stored references.
// CardObject2 and CardObject3 take the first and second item of ListItems, so swapping them would
// put the wrong item behind a card.
void UI_ApAdd::OnLoadComplete() {
    mWindowObj = FindInLayout("ApWindow");
    mCrystalObj = FindInLayout("ApWindow/CardObject1");
    mItem.bind(FindInLayout("ApWindow/CardObject2"));
    mItemMax.bind(FindInLayout("ApWindow/CardObject3"));
    mTopLabel = FindInLayout<engine::Label>("ApWindow/TopLabel");
    mTextLabel = FindInLayout<engine::Label>("ApWindow/TextLabel");
    mInfoWindowObj = FindInLayout("Grp_Info");
    mInfoSprite = FindInLayout<engine::Sprite>("Grp_Info/CardObject/MainPicture");
    mInfoRareSprite = FindInLayout<engine::Sprite>("Grp_Info/CardObject/RaritySprite");
    mInfoTitleLabel = FindInLayout<engine::Label>("Grp_Info/L_Num");
    mInfoLabel = FindInLayout<engine::Label>("Grp_Info/TextLabel");
    mInfoCount = FindInLayout<engine::Label>("Grp_Info/Count");
    mInfoOkBtn = FindInLayout("Grp_Info/B_Right");
    mInfoCancelBtn = FindInLayout("Grp_Info/B_Left");
    BindClick(FindInLayout("ApWindow/B_Right"), &UI_ApAdd::ClickListClose);
    BindClick(mCrystalObj.get(), &UI_ApAdd::ClickCrystalCard);
    BindClick(mItem.obj.get(), &UI_ApAdd::ClickFirstCard);
    BindClick(mItemMax.obj.get(), &UI_ApAdd::ClickSecondCard);
    BindClick(mInfoOkBtn.get(), &UI_ApAdd::ClickInfoUse);
    BindClick(mInfoCancelBtn.get(), &UI_ApAdd::ClickInfoCancel);
}

// Covers the two objects that no member keeps as well, by looking them up again: the list's close
// button and the crystal card's picture.
bool UI_ApAdd::HasWidgets() const {
    return mWindowObj && mCrystalObj && mItem.obj && mItem.picture && mItem.count && mItem.mask && mItemMax.obj &&
           mItemMax.picture && mItemMax.count && mItemMax.mask && mTopLabel && mTextLabel && mInfoWindowObj &&
           mInfoSprite && mInfoRareSprite && mInfoTitleLabel && mInfoLabel && mInfoCount && mInfoOkBtn &&
           mInfoCancelBtn && FindInLayout("ApWindow/B_Right") && FindInLayout("ApWindow/CardObject1/MainPicture");
}

bool UI_ApAdd::ListShown() const { return mWindowObj && mWindowObj->activeSelf(); }
bool UI_ApAdd::InfoShown() const { return mInfoWindowObj && mInfoWindowObj->activeSelf(); }

void UI_ApAdd::OnShow(bool isShow) {
    if (!isShow) return;
    // Cleared at every opening, whatever the kind.
    TStageEntry::mIsQuickStage = false;
    switch (mOpenKind) {
        case EOpenKind::AP:
            // Both views stay hidden while the store product is asked for; the panel appears once
            // its price is known.
            kit::SetShown(mWindowObj, false);
            kit::SetShown(mInfoWindowObj, false);
            PressCrystalCard();
            return;
        case EOpenKind::CRUSADE:
            kit::SetText(mTopLabel, GFunction::GetCommStr(RobberyTexts::CrusadeHeading));
            kit::SetText(mTextLabel, GFunction::GetCommStr(RobberyTexts::CrusadeListText));
            ShowList();
            return;
        // Sets no heading, so the two labels keep the text they already have, unlike for CRUSADE.
        case EOpenKind::ROB: ShowList(); return;
        case EOpenKind::DEFEND:
            kit::SetShown(mWindowObj, false);
            // There is a single item and no list, so the panel opens at once, even when the player
            // holds none; UseItem deals with that case.
            ShowInfo(EInfoKind::DEFEND_1, 0);
            return;
        case EOpenKind::NONE: return;
    }
}

void UI_ApAdd::ShowList() {
    // Forgets the choice of a panel left by cancel, so that no use can act on it while the list is
    // up.
    mInfoKind = EInfoKind::NONE;
    UpdateCards();
    kit::SetShown(mWindowObj, true);
    kit::SetShown(mInfoWindowObj, false);
}

void UI_ApAdd::UpdateCards() {
    const std::array<EInfoKind, 2> items = UI_ApAdd_cpp::ListItems(mOpenKind);
    Card* cards[2] = {&mItem, &mItemMax};
    for (std::size_t i = 0; i < 2; ++i) {
        const UI_ApAdd_cpp::TChoice* choice = UI_ApAdd_cpp::ItemChoice(items[i]);
        // Kinds without a list give NONE twice, which leaves both cards as they are.
        if (!choice) continue;
        const std::uint32_t n = UI_ApAdd_cpp::ItemCount(items[i]);
        kit::SetSprite(cards[i]->picture, GFunction::GetRewardPicName(choice->picKind, choice->picPra, false));
        kit::SetText(cards[i]->count, UI_ApAdd_cpp::Count(n));
        // The mask only marks an empty item; the click handlers test the count themselves.
        kit::SetShown(cards[i]->mask, n == 0);
    }
}

// Fills the panel for one choice and swaps it in for the list. The price matters for CRYSTAL only,
// so item callers pass 0.
void UI_ApAdd::ShowInfo(EInfoKind kind, std::uint32_t crystalPrice) {
    mInfoKind = kind;
    if (kind == EInfoKind::CRYSTAL) {
        const std::int32_t textId =
            mOpenKind == EOpenKind::CRUSADE ? RobberyTexts::CrusadeCrystalRefill : RobberyTexts::CrystalRefill;
        kit::SetSprite(mInfoSprite, GFunction::GetRewardPicName(UI_ApAdd_cpp::kCrystalPicKind, 0, false));
        kit::SetSprite(mInfoRareSprite, GFunction::GetRarityFrame(UI_ApAdd_cpp::kCrystalRarity, false));
        kit::SetText(mInfoTitleLabel, GFunction::GetCommStr(ShopTexts::CrystalName));
        kit::SetText(mInfoLabel, GFunction::GetFormatCommStr(textId, crystalPrice));
    } else if (const UI_ApAdd_cpp::TChoice* choice = UI_ApAdd_cpp::ItemChoice(kind)) {
        kit::SetSprite(mInfoSprite, GFunction::GetRewardPicName(choice->picKind, choice->picPra, false));
        kit::SetSprite(mInfoRareSprite, GFunction::GetRarityFrame(choice->rarity, false));
        kit::SetText(mInfoTitleLabel, GFunction::GetCommStr(choice->title));
        kit::SetText(mInfoLabel, GFunction::GetCommStr(choice->text));
    }
    kit::SetShown(mWindowObj, false);
    kit::SetShown(mInfoWindowObj, true);
    // Has to follow the lines that show the panel, since UpdateInfoCount does nothing while it is
    // hidden.
    UpdateInfoCount();
}

void UI_ApAdd::UpdateInfoCount() {
    if (!InfoShown()) return;
    // Crystals show an empty count, which also wipes the number of an item shown on the same label
    // before.
    kit::SetText(mInfoCount, mInfoKind == EInfoKind::CRYSTAL || mInfoKind == EInfoKind::NONE
                                 ? std::u16string()
                                 : UI_ApAdd_cpp::Count(UI_ApAdd_cpp::ItemCount(mInfoKind)));
}

// Redraws whichever view is up. The kind is tested too because only ROB and CRUSADE have item
// cards to fill.
void UI_ApAdd::updateWindow() {
    if (ListShown() && (mOpenKind == EOpenKind::ROB || mOpenKind == EOpenKind::CRUSADE)) UpdateCards();
    UpdateInfoCount();
}

void UI_ApAdd::ClickCrystalCard(engine::SceneObject*) {
    if (mOpenKind == EOpenKind::ROB || mOpenKind == EOpenKind::CRUSADE) PressCrystalCard();
}

void UI_ApAdd::ClickFirstCard(engine::SceneObject*) {
    const EInfoKind kind = UI_ApAdd_cpp::ListItems(mOpenKind)[0];
    // The count is read at the click, so an item used up since the last redraw does not open. AP
    // and DEFEND give NONE and stop here.
    if (kind != EInfoKind::NONE && UI_ApAdd_cpp::ItemCount(kind) != 0) ShowInfo(kind, 0);
}

void UI_ApAdd::ClickSecondCard(engine::SceneObject*) {
    const EInfoKind kind = UI_ApAdd_cpp::ListItems(mOpenKind)[1];
    if (kind != EInfoKind::NONE && UI_ApAdd_cpp::ItemCount(kind) != 0) ShowInfo(kind, 0);
}

// Asks for the store product first and shows the panel from the callback, since the price comes
// from the store record. ROB and CRUSADE keep their list on screen if that fails.
void UI_ApAdd::PressCrystalCard() {
    const EProductType product = UI_ApAdd_cpp::CrystalProduct(mOpenKind);
    // An action-point opening has no list to fall back on: when it can show no view it closes as a close does,
    // rather than leaving an invisible dialog that only the back key ends.
    const bool closeWithoutView = mOpenKind == EOpenKind::AP;
    if (GFunction::IsWaitServer()) {
        if (closeWithoutView) CloseWindow();
        return;
    }
    // The callback may run after the dialog is gone, so it goes through this reference and stops
    // when it is empty.
    engine::Ref<UI_ApAdd> self(this);
    GFunction::CheckAskProduct(product, [self, product, closeWithoutView] {
        UI_ApAdd* box = self.get();
        if (!box) return;
        if (!GFunction::HasStoreSave(product)) {
            engine::log(engine::LogLevel::Warning, "UI_ApAdd", "no store record of the crystal refill");
            // Closing this way also runs the caller's cancel action, as if the player had closed
            // the dialog.
            if (closeWithoutView) box->CloseWindow();
            return;
        }
        box->ShowInfo(EInfoKind::CRYSTAL, GFunction::GetStoreSave(product).Price);
    });
}

void UI_ApAdd::ClickInfoUse(engine::SceneObject*) {
    if (mInfoKind == EInfoKind::CRYSTAL)
        UseCrystal();
    else if (mInfoKind != EInfoKind::NONE)
        UseItem(mInfoKind);
}

// Sends the request for one item. The dialog is left open after sending; the functions that show a
// result message close it. For CRUSADE_2 the request is (2, 39) with the byte 2.
void UI_ApAdd::UseItem(EInfoKind kind) {
    const UI_ApAdd_cpp::TChoice* choice = UI_ApAdd_cpp::ItemChoice(kind);
    if (!choice || GFunction::IsWaitServer()) return;
    // Comes before the stock test, so a player with full energy and no item is told about the
    // energy.
    if (UI_ApAdd_cpp::EnergyFull(mOpenKind)) {
        UI_ApAdd_cpp::ShowFull(mOpenKind);
        return;
    }
    // Only this item needs the test here: its panel opens without a card, while the cards of the
    // others already refuse a count of 0.
    if (kind == EInfoKind::DEFEND_1 && GData::mRoleData.DefendWater == 0) {
        showDefendWaterEmpty();
        return;
    }
    // Runs only once every check has passed, and before the request goes out. It is not cleared,
    // so a further use runs it again.
    if (mUseFunc) mUseFunc();
    auto request = std::make_shared<PacketData>();
    request->Push(choice->itemByte);
    GFunction::SendAndWait(request, 2, choice->sub, false);
}

// Buys for the kind the dialog was opened with, so it refills action points only after an AP
// opening. The info panel need not be showing.
void UI_ApAdd::UseApCrystal() { UseCrystal(); }

void UI_ApAdd::UseCrystal() {
    const EProductType product = UI_ApAdd_cpp::CrystalProduct(mOpenKind);
    // A purchase already under way stops a second press here, so a double click cannot buy twice.
    if (product == EProductType::All || mPurchaseSent) return;
    if (UI_ApAdd_cpp::EnergyFull(mOpenKind)) {
        UI_ApAdd_cpp::ShowFull(mOpenKind);
        return;
    }
    if (!GFunction::HasStoreSave(product)) {
        engine::log(engine::LogLevel::Warning, "UI_ApAdd", "no store record of the crystal refill");
        return;
    }
    // Read again at the moment of use, so the check goes by the current record and not by the
    // price the panel was filled with.
    const std::uint32_t price = GFunction::GetStoreSave(product).Price;
    // On too few crystals it leaves before the use action and before mPurchaseSent is set, so the
    // player can try again later.
    if (!GFunction::IsCrystalEnough(price, nullptr, nullptr, nullptr, EProductType::All, u"")) return;
    if (mUseFunc) mUseFunc();
    // Set before the purchase call, so that a press arriving during that call is already turned
    // away.
    mPurchaseSent = true;
    // Without a game connection nothing goes out and no reply ends a wait: the dialog then stays for the player
    // (or the automatic round) to close.
    const bool sent = GData::mQEVSocket.get() != nullptr;
    GFunction::BuyStoreProduct(
        product, u"",
        [sent] {
            if (sent) CloseAndDestroy();
        },
        nullptr);
}

// With a list behind the panel, cancel goes back one view and runs no action; for AP and DEFEND it
// ends the dialog and runs the cancel action.
void UI_ApAdd::ClickInfoCancel(engine::SceneObject*) {
    if (mOpenKind == EOpenKind::ROB || mOpenKind == EOpenKind::CRUSADE)
        ShowList();
    else
        CloseWindow();
}

void UI_ApAdd::CloseWindow() {
    // The action is taken first: it may open what follows the dialog, and the dialog is gone either way.
    Action cancel = std::move(mCancelFunc);
    // A moved-from function need not be empty. Clearing it keeps the action from running twice
    // should it close the dialog itself.
    mCancelFunc = nullptr;
    if (cancel) cancel();
    CloseAndDestroy();
}

// Listens to item counts only, because neither view shows the energy itself. One field covers both
// items of a kind, so both cards are redrawn.
void UI_ApAdd::OnRoleChange(const TRoleChange& change) {
    switch (change.field) {
        case ERoleField::DefendWater:
        case ERoleField::RobWater:
        case ERoleField::CrusadeEnergyDrink: updateWindow(); return;
        default: return;
    }
}
