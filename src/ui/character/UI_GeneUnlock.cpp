/*
 * Lets the player pick a character, previews what a gene unlock turns it into, and sends the
 * request. The state hangs on mCardIndex: SetUI rebuilds the card, item and gene records from it
 * and redraws everything, so a change of selection shows only after SetUI has run. The OK button
 * leads through a question box to ConfirmUnlock, which checks items and coins, and then to
 * SendServer. PlayUnlockAnimation hands the result to UI_GeneAnimation and hides this window until
 * that presentation calls back, which clears the selection and shows the window again.
 */
#include "ui/character/UI_GeneUnlock.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "rules/GFunction.h"
#include "rules/texts/CharacterTexts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/character/UI_GeneAnimation.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/system/UI_Help.h"

#include <memory>
#include <string>

namespace UI_GeneUnlock_cpp {

constexpr const char* kSender = "UI_GeneUnlock";
constexpr std::uint8_t kMain = 5;
constexpr std::uint8_t kSubGeneUnlock = 38;
constexpr std::u16string_view kRed = u"e60012";
constexpr std::u16string_view kCapColour = u"ffff97";

std::u16string Num(std::int64_t value) { return engine::text::format(u"{0}", value); }
// Wraps the text in the label's inline colour marks: red around 3 gives "[e60012]3[-]".
std::u16string Coloured(std::u16string_view colour, const std::u16string& text) {
    return u"[" + std::u16string(colour) + u"]" + text + u"[-]";
}
std::u16string Pair(const std::u16string& a, const std::u16string& b) {
    return engine::text::format(UI_GeneUnlock::CARD_FORMAT_STR, a, b);
}

}  // namespace UI_GeneUnlock_cpp

// ---- a card slot ----

void UI_GeneUnlock::TCard::Bind(engine::SceneObject* obj) {
    // A child the layout lacks leaves its reference null. The setters test every reference, so one
    // slot type serves cards with and without a profession icon.
    cardObj = obj;
    engine::SceneObject* picture = FindUnder(obj, "MainPicture");
    cardTexture = picture ? picture->getComponent<engine::TextureWidget>() : nullptr;
    engine::SceneObject* rarity = FindUnder(obj, "RaritySprite");
    cardRarity = rarity ? rarity->getComponent<engine::Sprite>() : nullptr;
    engine::SceneObject* profession = FindUnder(obj, "Profession");
    cardProfession = profession ? profession->getComponent<engine::Sprite>() : nullptr;
}

void UI_GeneUnlock::TCard::SetCard(const TCharacterData& charData) {
    if (engine::TextureWidget* tex = cardTexture.get()) {
        // SetDefaultCard switches the picture object off, so it has to be switched on again before
        // a new image can be seen.
        tex->object().setActive(true);
        GTextureSys::SetCharHeadTexEX(tex, charData.CardID);
    }
    if (engine::Sprite* s = cardProfession.get())
        s->setSpriteName(GFunction::GetCharacterProfessionPic(charData.CardID));
    if (engine::Sprite* s = cardRarity.get()) s->setSpriteName(GFunction::GetCharacterRarityPic(charData.CardID));
}

// The item form leaves the profession icon untouched, as items have none.
void UI_GeneUnlock::TCard::SetCard(std::uint16_t itemID) {
    if (engine::TextureWidget* tex = cardTexture.get()) {
        tex->object().setActive(true);
        GTextureSys::SetItemHeadTexEX(tex, itemID);
    }
    if (engine::Sprite* s = cardRarity.get()) s->setSpriteName(GFunction::GetItemRarityPic(itemID, true));
}

// The empty look: picture hidden, the plain rarity frame and no profession icon. The references
// stay bound, so the slot can be filled again.
void UI_GeneUnlock::TCard::SetDefaultCard() {
    if (engine::TextureWidget* tex = cardTexture.get()) tex->object().setActive(false);
    if (engine::Sprite* s = cardRarity.get()) s->setSpriteName("00_Ns");
    if (engine::Sprite* s = cardProfession.get()) s->setSpriteName("");
}

void UI_GeneUnlock::TCard::ClearReference() {
    cardObj = {};
    cardTexture = {};
    cardRarity = {};
    cardProfession = {};
}

// ---- layout and cycle ----

void UI_GeneUnlock::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    // The slots are bound before the labels are looked up, because the level and count labels are
    // searched for under each slot's own object. Two slots both have a "Lv_Text", and a search
    // from the root could not tell them apart.
    mSelectCard.Bind(FindUnder(root, "CardObject1"));
    mUnlockedCard.Bind(FindUnder(root, "CardObject2"));
    mUnlockItem.Bind(FindUnder(root, "NeedObject"));
    mNowCardLVL = FindUnder<engine::Label>(mSelectCard.cardObj.get(), "Lv_Text");
    mUnlockedCardLVL = FindUnder<engine::Label>(mUnlockedCard.cardObj.get(), "Lv_Text");
    mItemCount = FindUnder<engine::Label>(mUnlockItem.cardObj.get(), "CountText");
    mCostMoneyL = FindUnder<engine::Label>(FindUnder(root, "Spend"), "Need_Text");
    mNowMoneyL = FindUnder<engine::Label>(FindUnder(root, "Have"), "Need_Text");
    mUnlockOkBtn = FindUnder(root, "B_Ok");
    mHelpBtn = FindUnder(root, "B_Help");
    AddBtnEvent(mUnlockOkBtn.get(), "B_UnlockOKBtn", 0);
    AddBtnEvent(mHelpBtn.get(), "B_Help", 0);
    AddBtnEvent(mSelectCard.cardObj.get(), "B_SelectCard", 0);
    AddBtnEvent(mUnlockedCard.cardObj.get(), "B_UnlockedCardInfo", 0);
    AddBtnEvent(mUnlockItem.cardObj.get(), "B_CostItemInfo", 0);
}

void UI_GeneUnlock::OnShow(bool isShow) {
    // Each show redraws from current data, so coins, items or a selection changed while the window
    // was hidden are picked up.
    if (isShow) SetUI();
}

void UI_GeneUnlock::onDestroy() {
    mSelectCard.ClearReference();
    mUnlockedCard.ClearReference();
    mUnlockItem.ClearReference();
    UISingleton<UI_GeneUnlock>::onDestroy();
}

// ---- drawing ----

void UI_GeneUnlock::SetUI() {
    // Old records are blanked before anything is read. A card whose gene record names no item
    // skips the bag search below, and would otherwise keep the previous item and its count.
    mUnlockedCardData = TCharacterData{};
    mSelectCardData = TCharacterData{};
    mCostItemData = TItemData{};
    mGeneData = TGeneUnlockData{};
    // Indexes below 1 mean that no card is chosen; Reset uses -1 for this.
    if (mCardIndex < 1) {
        mSelectCard.SetDefaultCard();
        mUnlockedCard.SetDefaultCard();
        mUnlockItem.SetDefaultCard();
        kit::SetText(mNowCardLVL, UI_GeneUnlock_cpp::Pair(CARD_LV_NULL_STR, CARD_LV_NULL_STR));
        kit::SetText(mUnlockedCardLVL, UI_GeneUnlock_cpp::Pair(CARD_LV_NULL_STR, CARD_LV_NULL_STR));
        kit::SetText(mItemCount, UI_GeneUnlock_cpp::Pair(u"0", u"0"));
        kit::SetText(mCostMoneyL, u"0");
        SetOkButton(false);
    } else {
        mSelectCardData = GFunction::FindCharacterByIndex(mCardIndex);
        mGeneData = GFunction::GetGeneUnlockData(mSelectCardData.CardID);
        mSelectCard.SetCard(mSelectCardData);
        // The preview is the chosen card with only its CardID replaced, so level and the other
        // values carry over to the detail page. An upgrade ID of 0 means there is no upgrade, and
        // the slot is shown empty.
        mUnlockedCardData = mSelectCardData.Copy();
        mUnlockedCardData.CardID = mGeneData.upgradeCardID;
        if (mGeneData.upgradeCardID != 0)
            mUnlockedCard.SetCard(mUnlockedCardData);
        else
            mUnlockedCard.SetDefaultCard();
        if (mGeneData.itemID != 0) {
            mUnlockItem.SetCard(mGeneData.itemID);
            mCostItemData = GFunction::SearchItemInBagByItemID(mGeneData.itemID);
        } else {
            mUnlockItem.SetDefaultCard();
        }
        // A negative Index marks an item that is not in the bag, and it counts as none held.
        const std::int32_t held = mCostItemData.Index >= 0 ? mCostItemData.ItemCount : 0;
        // Holding 3 of 5 shows the 3 in red; with 5 or more held the number stays plain.
        const std::u16string heldText =
            held < mGeneData.itemCount
                ? UI_GeneUnlock_cpp::Coloured(UI_GeneUnlock_cpp::kRed, UI_GeneUnlock_cpp::Num(held))
                : UI_GeneUnlock_cpp::Num(held);
        kit::SetText(mItemCount, UI_GeneUnlock_cpp::Pair(heldText, UI_GeneUnlock_cpp::Num(mGeneData.itemCount)));
        const std::int32_t rarity = GFunction::GetBattleCharData(mSelectCardData.CardID).rareVal;
        const std::int32_t upgradedRarity = GFunction::GetBattleCharData(mGeneData.upgradeCardID).rareVal;
        kit::SetText(mNowCardLVL,
                     UI_GeneUnlock_cpp::Pair(UI_GeneUnlock_cpp::Num(mSelectCardData.Level),
                                             UI_GeneUnlock_cpp::Num(GFunction::GetCharLevelMax(rarity, 0))));
        // Both slots show the same level, because the unlock raises the cap and not the level. The
        // new cap is coloured to stand out from the old one.
        kit::SetText(mUnlockedCardLVL, UI_GeneUnlock_cpp::Pair(
                                           UI_GeneUnlock_cpp::Num(mSelectCardData.Level),
                                           UI_GeneUnlock_cpp::Coloured(
                                               UI_GeneUnlock_cpp::kCapColour,
                                               UI_GeneUnlock_cpp::Num(GFunction::GetCharLevelMax(upgradedRarity, 0)))));
        // Too few coins only turns the price red and does not disable the button; ConfirmUnlock
        // checks the coins later. The coin value is widened to 64 bits so that the comparison with
        // the cost is not disturbed by signedness.
        const bool enough = static_cast<std::int64_t>(GData::mRoleData.gameCoin) >= mGeneData.costMoney;
        kit::SetText(mCostMoneyL, enough ? UI_GeneUnlock_cpp::Num(mGeneData.costMoney)
                                         : UI_GeneUnlock_cpp::Coloured(UI_GeneUnlock_cpp::kRed,
                                                                       UI_GeneUnlock_cpp::Num(mGeneData.costMoney)));
        // Without a gene record (the card it becomes is 0) the request would name no item: nothing to offer.
        SetOkButton(mGeneData.upgradeCardID != 0 && held >= mGeneData.itemCount);
    }
    // Drawn in both cases, since the coins held do not depend on a selection.
    kit::SetText(mNowMoneyL, UI_GeneUnlock_cpp::Num(GData::mRoleData.gameCoin));
}

// The state is also kept in mOkEnabled, because B_UnlockOKBtn tests that flag itself instead of
// relying on how the button object behaves.
void UI_GeneUnlock::SetOkButton(bool on) {
    mOkEnabled = on;
    if (mUnlockOkBtn) EnableBtn(mUnlockOkBtn.get(), on);
}

void UI_GeneUnlock::Reset() {
    mCardIndex = -1;
    SetUI();
}

// ---- choosing and details ----

void UI_GeneUnlock::B_SelectCard(engine::SceneObject*) {
    UI_Bag2::Static_BagHighReset(E_BagKind::CharacterBag);
    // The first action opens the bag page's character choice for gene unlock and passes the
    // current index, so the present selection is known there; the second closes the bag. Neither
    // captures this window, as mCardIndex is static.
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BAG_CHARACTER, [] { UI_Bag2::Inst()->Value_GeneUnlock_Character(mCardIndex); },
        [] { UI_Bag2::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_GeneUnlock::B_UnlockedCardInfo(engine::SceneObject*) {
    // Nothing opens when no card is chosen or the chosen card has no upgrade, since there would be
    // no character to describe.
    if (mUnlockedCardData.Index < 0 || mUnlockedCardData.CardID == 0) return;
    UI_CharacterInfomationMini::ResetPageState();
    UI_CharacterInfomationMini::SetData(mUnlockedCardData, nullptr);
    UI_CharacterInfomationMini::Inst()->Show(true);
}

void UI_GeneUnlock::B_CostItemInfo(engine::SceneObject*) {
    // The detail opens only for an item actually found in the bag; with none held, Index is
    // negative and the tap does nothing.
    if (mCostItemData.Index < 0 || mGeneData.itemID == 0) return;
    UI_CommonUI::Inst()->Value_OpenDetail_ID(EItemHintKind::Item, mGeneData.itemID, nullptr, 200);
}

void UI_GeneUnlock::B_Help(engine::SceneObject*) { UI_Help::OpenAvgHelp(20, 2001); }

// ---- unlocking ----

void UI_GeneUnlock::B_UnlockOKBtn(engine::SceneObject*) {
    if (!mOkEnabled) return;
    // The rank comes from the card's present rarity, and the question names it and the next one:
    // rank 2 asks about going from 2 to 3.
    const std::int32_t rank = GFunction::GetGeneRankByRarity(mSelectCardData.BattleData().rareVal);
    const std::u16string text =
        GFunction::GetFormatCommStr(CharacterTexts::GeneUnlockAsk, UI_GeneUnlock_cpp::Num(mGeneData.costMoney),
                                    UI_GeneUnlock_cpp::Num(rank), UI_GeneUnlock_cpp::Num(rank + 1));
    // The box may be answered after this window is gone, so the action holds a Ref and does
    // nothing once that is empty.
    UI_MsgBox::Inst()->ShowTwoBtnMsg(text,
                                     [self = engine::Ref<UI_GeneUnlock>(this)](const std::vector<std::int32_t>&) {
                                         if (self) self->ConfirmUnlock();
                                     },
                                     nullptr, true, {});
}

void UI_GeneUnlock::ConfirmUnlock() {
    // Counts the same way as SetUI and from the same record, so the answer agrees with the number
    // on screen. The check is repeated because time passes between the tap and the confirmation.
    const std::int32_t held = mCostItemData.Index >= 0 ? mCostItemData.ItemCount : 0;
    if (held < mGeneData.itemCount) {
        UI_MsgBox::ShowOk(CharacterTexts::GeneTooFewItems);
        return;
    }
    // A negative cost has to be stopped before the cast: -1 would become 4294967295 as an unsigned
    // value.
    if (mGeneData.costMoney < 0) return;
    if (GFunction::IsCoinEnough(static_cast<std::uint32_t>(mGeneData.costMoney), nullptr)) SendServer();
}

void UI_GeneUnlock::SendServer() {
    // Returns silently when there is no upgrade, no socket, or a connection still being made, so
    // nothing is queued for later. The player can press OK again.
    if (mGeneData.upgradeCardID == 0) return;
    QEVSocket* socket = GData::mQEVSocket.get();
    if (!socket || socket->NowIsConnecting()) return;
    auto request = std::make_shared<PacketData>();
    // Values are pushed without names, so their order is the layout of the message: the card's bag
    // order, bag index and ID, then the same three for the item. Both sides have to change
    // together.
    request->Push(mSelectCardData.BagOrder);
    request->Push(mSelectCardData.BagIndex);
    request->Push(mSelectCardData.CardID);
    request->Push(mCostItemData.BagOrder);
    request->Push(mCostItemData.BagIndex);
    request->Push(mGeneData.itemID);
    GFunction::SendAndWait(request, UI_GeneUnlock_cpp::kMain, UI_GeneUnlock_cpp::kSubGeneUnlock, false);
    engine::logf(engine::LogLevel::Info, UI_GeneUnlock_cpp::kSender, "gene unlock of card {} sent",
                 mSelectCardData.CardID);
}

// The old level becomes the starting value of the animated cap. Negative levels and item IDs turn
// into 0 before the narrowing cast; otherwise -1 would arrive as 65535.
void UI_GeneUnlock::PlayUnlockAnimation(const TCharacterData& card, std::int32_t oldLevel) {
    mLastCard = card;
    mLastOldLevel = oldLevel;
    const std::uint16_t before = static_cast<std::uint16_t>(oldLevel < 0 ? 0 : oldLevel);
    // The spent item is read from mCostItemData now, before the callback's Reset blanks it.
    // Starting the presentation first also raises its loading screen before this window hides.
    UI_GeneAnimation::Inst()->PlayGeneAnimation(
        card, before, static_cast<std::uint16_t>(mCostItemData.ItemId < 0 ? 0 : mCostItemData.ItemId), [] {
            // Runs on the tap that ends the presentation. The window is fetched through Inst
            // instead of being captured, then emptied and shown with the bottom bar before the
            // animation window is destroyed. Unused resources are cleared last, when the figure
            // and model are no longer wanted.
            UI_GeneUnlock* self = Inst();
            self->Reset();
            self->Show(true);
            UI_MainBottom::Inst()->OpenCloseUI(true);
            UI_GeneAnimation::CloseAndDestroy();
            if (RMS::IsExist()) RMS::Inst()->DoClearUnusedObj();
        });
    UI_MainBottom::Inst()->OpenCloseUI(false);
    Show(false);
}

// Handlers are bound by name in OnLoadComplete, so a renamed or new one has to be changed both
// there and in this list.
ENGINE_METHODS(UI_GeneUnlock, B_UnlockOKBtn, B_Help, B_SelectCard, B_UnlockedCardInfo, B_CostItemInfo)
