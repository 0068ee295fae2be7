/*
 * Runs the page that raises a character card to its next card in exchange for items and coins.
 * OnShow settles which card is chosen according to UI_State, and Open_MainPage then draws the
 * card, its successor, the materials and the coins around the shared MainCharIndex, where -1 means
 * no card. Pressing OK leads through a confirmation and a coin check to Send_Server, which keeps a
 * copy of the card before sending the request. PlayAni hands that copy to the presentation, so it
 * needs Send_Server to have run first, and the presentation's back action returns to an empty
 * page.
 */
#include "ui/character/UI_CharacterStarUp.h"
#include "rules/texts/CharacterTexts.h"
#include "ui/character/CharacterInfoParts.h"

#include "app/SceneObjectUtil.h"
#include "app/StringUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "res/RMS.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/character/UI_Character_Animation.h"
#include "ui/common/Com_LongClick.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/system/UI_Help.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <limits>
#include <string>

namespace UI_CharacterStarUp_cpp {

constexpr std::uint8_t kMain = 5;
constexpr std::uint8_t kSubStarUp = 21;

std::u16string Num(std::int64_t value) { return engine::text::format(u"{0}", value); }

// The card chosen, or an empty record.
TCharacterData ChosenCard(std::int32_t index) {
    return index == -1 ? TCharacterData{} : GFunction::FindCharacterByIndex(index);
}

// The bag's card choice keeps the selection the page reads back when it shows again.
void BagChooseCard(UI_Bag2& bag, std::int32_t memberIndex) { bag.Value_Evolution_Character(memberIndex); }

}  // namespace UI_CharacterStarUp_cpp

// ---- layout and cycle ----

void UI_CharacterStarUp::OnLoadComplete() {
    engine::SceneObject* page = FindInLayout("MainPage");
    MainHeadBox = FindUnder(page, "CardObject1");
    MainHeadBox2 = FindUnder(page, "CardObject2");
    Main_Level = FindUnder<engine::Label>(MainHeadBox.get(), "Lv_Text");
    Main_Level2 = FindUnder<engine::Label>(MainHeadBox2.get(), "Lv_Text");
    // Emptied first so that loading again does not append the same boxes twice.
    SpendObjectS.clear();
    // The order of the children decides which material slot each box shows. OnClick_OpenDetail
    // instead reads the slot from the box's name, so in the layout the names have to be the slot
    // numbers, counted from 0, in that same order.
    if (engine::SceneObject* items = FindUnder(page, "MaterialItem"))
        for (engine::SceneObject* child : items->children()) SpendObjectS.emplace_back(child);
    engine::SceneObject* money = FindUnder(page, "SpendingMoney");
    CostDollarS = FindUnder<engine::Label>(FindUnder(money, "Spend"), "Need_Text");
    HaveDollarS = FindUnder<engine::Label>(FindUnder(money, "Have"), "Need_Text");
    OK_Button = FindUnder(page, "B_Ok");
    mHelpBtn = FindUnder(page, "B_Help");

    engine::Ref<UI_CharacterStarUp> self(this);
    auto hold = [self](engine::SceneObject* obj, void (UI_CharacterStarUp::*run)(engine::SceneObject*)) {
        if (!obj) return;
        // The page reference is tested on each long press before the method is run through it.
        G_EventLongClick::Get(*obj)->onLongClick = [self, run](engine::SceneObject* o) {
            if (self) (self.get()->*run)(o);
        };
    };
    AddBtnEvent(MainHeadBox.get(), "Onclick_BaseCard", 0);
    hold(MainHeadBox.get(), &UI_CharacterStarUp::OnLongClick_CharacterDetail);
    hold(MainHeadBox2.get(), &UI_CharacterStarUp::OnLongClick_CharacterDetailStarUp);
    for (const auto& box : SpendObjectS) hold(box.get(), &UI_CharacterStarUp::OnClick_OpenDetail);
    AddBtnEvent(mHelpBtn.get(), "OnClickHelpBtn", 0);
    AddBtnEvent(OK_Button.get(), "Onclick_StarupOk", 0);
}

// Every show and every hide handles the state, which stays as it was: hiding the page for the presentation
// chooses the bag's card again, and only the presentation's back action clears it.
void UI_CharacterStarUp::OnShow(bool) {
    switch (UI_State) {
        // Starts afresh with no card chosen, as after the presentation.
        case UIStarUpState::Clear:
            MainCharIndex = -1;
            Open_MainPage();
            UI_NoviceTeaching::CheckFirstTimeTeachCompletion(208);
            break;
        case UIStarUpState::Back_Main:
            // Takes over the card selected in the bag.
            MainCharIndex = UI_Bag2::Get_SelectIndex;
            Open_MainPage();
            break;
        // Keeps MainCharIndex and just draws the page again from current data.
        case UIStarUpState::None: Open_MainPage(); break;
    }
    RMSPreLoadMgr::ClearResObjs();
}

void UI_CharacterStarUp::onDestroy() {
    SpendObjectS.clear();
    UISingleton<UI_CharacterStarUp>::onDestroy();
}

// ---- drawing ----

void UI_CharacterStarUp::Open_MainPage() {
    // This has to come first: it resets MainCharIndex to -1 for a card that cannot be raised, and
    // the steps below read that index.
    MainCharDataP();
    const bool ok = SpendItemDataP();
    // The result is left unused, so a lack of coins colours the cost but does not disable OK;
    // CheckCoinEnough deals with it after the confirmation.
    SetDollorS();
    SetOkButton(MainCharIndex != -1 && ok);
}

void UI_CharacterStarUp::MainCharDataP() {
    TCharacterData card = UI_CharacterStarUp_cpp::ChosenCard(MainCharIndex);
    const TCharExceed row = GFunction::GetCharExceedData(card.CardID);
    // A row without a following card means that this card cannot be raised, so the choice is
    // dropped and the page is drawn as if nothing had been chosen.
    if (row.afterID == 0) {
        MainCharIndex = -1;
        card = TCharacterData{};
    }
    if (MainCharIndex == -1) {
        SetCharBoxDataP(MainHeadBox.get(), 0);
        SetCharBoxDataP(MainHeadBox2.get(), 0);
        kit::SetText(Main_Level, u"[D2FEFE]- - /  - -");
        kit::SetText(Main_Level2, u"[D2FEFE]- - /  - -");
        return;
    }
    SetCharBoxDataP(MainHeadBox.get(), card.CardID);
    SetCharBoxDataP(MainHeadBox2.get(), row.afterID);
    // Both caps use the card's present rank; they differ through the rarity of the present card
    // and of its successor. Level and rank are thus shown as carried over.
    const std::int32_t cap1 = GFunction::GetCharLevelMax(card.BattleData().rareVal, card.Rank);
    const std::int32_t cap2 = GFunction::GetCharLevelMax(GFunction::GetBattleCharData(row.afterID).rareVal, card.Rank);
    // A card with a rank gets its cap in a second colour: level 40 with cap 50 reads "[D2FEFE]40 /
    // 50" at rank 0 and "[D2FEFE]40 / [FFF799]50" at any other rank.
    const std::u16string separator = card.Rank != 0 ? u" / [FFF799]" : u" / ";
    kit::SetText(Main_Level,
                 u"[D2FEFE]" + UI_CharacterStarUp_cpp::Num(card.Level) + separator + UI_CharacterStarUp_cpp::Num(cap1));
    kit::SetText(Main_Level2,
                 u"[D2FEFE]" + UI_CharacterStarUp_cpp::Num(card.Level) + separator + UI_CharacterStarUp_cpp::Num(cap2));
}

// Draws all material boxes and returns whether a card is chosen and each shown slot is covered.
// The loop goes on after a shortage, since the remaining boxes still have to be drawn.
bool UI_CharacterStarUp::SpendItemDataP() {
    const bool hasCard = MainCharIndex != -1;
    const TCharExceed row =
        hasCard ? GFunction::GetCharExceedData(GFunction::FindCharacterByIndex(MainCharIndex).CardID) : TCharExceed{};
    bool ok = hasCard;
    for (std::size_t i = 0; i < SpendObjectS.size(); ++i) {
        // A layout with more boxes than a row has slots shows the extra boxes empty.
        const TItemComsume slot = i < row.material.size() ? row.material[i] : TItemComsume{};
        const std::int32_t need = slot.itemNum;
        // An empty slot needs 0 and has 0, so it never counts as a shortage.
        const std::int32_t have = slot.itemID == 0 ? 0 : GFunction::SearchItemInBagByItemID(slot.itemID).ItemCount;
        SetSpendCount(SpendObjectS[i].get(), have, need);
        SetItemBoxDataP(SpendObjectS[i].get(), slot.itemID);
        if (have < need) ok = false;
    }
    return ok;
}

// Draws the coins owned and the cost, and returns whether they suffice; having exactly the cost is
// enough. Without a card the cost reads 0 and the result is false.
bool UI_CharacterStarUp::SetDollorS() {
    const std::uint32_t coins = GData::mRoleData.gameCoin;
    kit::SetText(HaveDollarS, u"[D2FEFE]" + UI_CharacterStarUp_cpp::Num(coins));
    if (MainCharIndex == -1) {
        kit::SetText(CostDollarS, u"[c][D2FEFE]0");
        return false;
    }
    const std::uint32_t cost =
        GFunction::GetCharExceedData(GFunction::FindCharacterByIndex(MainCharIndex).CardID).costMoney;
    const bool enough = coins >= cost;
    kit::SetText(CostDollarS, (enough ? u"[c][D2FEFE]" : u"[c][FF151E]") + UI_CharacterStarUp_cpp::Num(cost));
    return enough;
}

void UI_CharacterStarUp::SetOkButton(bool swi) {
    // Remembered apart from the button's look, because Onclick_StarupOk tests this flag itself
    // before it does anything.
    mOkEnabled = swi;
    if (OK_Button) EnableBtn(OK_Button.get(), swi);
}

void UI_CharacterStarUp::SetCharBoxDataP(engine::SceneObject* boxObject, std::uint16_t charID) {
    CharacterInfoParts::FillCardBox(boxObject, charID);
}

void UI_CharacterStarUp::SetItemBoxDataP(engine::SceneObject* boxObject, std::uint16_t itemID) {
    if (!boxObject) return;
    engine::Sprite* rarity = FindUnder<engine::Sprite>(boxObject, "RaritySprite");
    engine::SceneObject* picture = FindUnder(boxObject, "MainPicture");
    engine::SceneObject* type = FindUnder(boxObject, "S_Type");
    // An empty slot keeps its box with the plain frame and just hides the picture and the type
    // mark.
    if (itemID == 0) {
        if (rarity) rarity->setSpriteName(GFunction::GetRarityFrame(0, false));
        if (picture) picture->setActive(false);
        if (type) type->setActive(false);
        return;
    }
    if (rarity)
        rarity->setSpriteName(GFunction::GetRarityFrame(GFunction::GetItemDatabyCardID(itemID).Rarity2(), true));
    // The boxes are reused from card to card, so what an empty slot has hidden must be switched on
    // again.
    if (picture) picture->setActive(true);
    if (type) {
        if (engine::Sprite* sprite = ComponentOf<engine::Sprite>(type))
            sprite->setSpriteName(GFunction::GetOtherSpriteNameByID(itemID));
        type->setActive(true);
    }
    if (auto* texture = picture ? picture->getComponent<engine::TextureWidget>() : nullptr)
        GTextureSys::SetItemHeadTexEX(texture, itemID);
}

// Writes the owned and needed amounts, with the owned part in a warning colour when it falls
// short: 3 of 5 gives "[FF151E]3[D2FEFE] / 5". A need of 0 hides the text.
void UI_CharacterStarUp::SetSpendCount(engine::SceneObject* boxObject, std::int32_t haveCount, std::int32_t needCount) {
    engine::SceneObject* count = FindUnder(boxObject, "CountText");
    if (!count) return;
    if (needCount == 0) {
        count->setActive(false);
        return;
    }
    count->setActive(true);
    if (engine::Label* label = ComponentOf<engine::Label>(count))
        label->setText((haveCount >= needCount ? u"[D2FEFE]" : u"[FF151E]") + UI_CharacterStarUp_cpp::Num(haveCount) +
                       u"[D2FEFE] / " + UI_CharacterStarUp_cpp::Num(needCount));
}

// ---- choosing and details ----

void UI_CharacterStarUp::Onclick_BaseCard(engine::SceneObject* obj) {
    // The release that ends a long press is no choice.
    if (obj) {
        if (const Com_LongClick* hold = obj->getComponent<Com_LongClick>(); hold && hold->mCheckSuccess()) return;
    }
    // The first callback captures nothing and reads MainCharIndex when it runs, so the bag
    // receives the choice as it stands at that moment.
    UI_Bag2::Static_BagHighReset(E_BagKind::CharacterBag);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BAG_CHARACTER, [] { UI_CharacterStarUp_cpp::BagChooseCard(*UI_Bag2::Inst(), MainCharIndex); },
        [] { UI_Bag2::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_CharacterStarUp::ShowCharData(const TCharacterData& mainData) {
    UI_CharacterInfomationMini* mini = UI_CharacterInfomationMini::Inst();
    mini->ResetPageState();
    mini->SetData(mainData, nullptr);
    mini->Show(true);
}

// Builds a preview in a local record by replacing just the card id with that of the successor;
// level, rank and the rest come from the owned card.
void UI_CharacterStarUp::ShowStartUpData(std::int32_t mainIndex) {
    TCharacterData future = GFunction::FindCharacterByIndex(mainIndex);
    future.CardID = GFunction::GetCharExceedData(future.CardID).afterID;
    ShowCharData(future);
}

void UI_CharacterStarUp::OnLongClick_CharacterDetail(engine::SceneObject*) {
    if (MainCharIndex != -1) ShowCharData(GFunction::FindCharacterByIndex(MainCharIndex));
}

void UI_CharacterStarUp::OnLongClick_CharacterDetailStarUp(engine::SceneObject*) {
    if (MainCharIndex != -1) ShowStartUpData(MainCharIndex);
}

void UI_CharacterStarUp::OnClick_OpenDetail(engine::SceneObject* box) {
    if (MainCharIndex == -1 || !box) return;
    // The box's name is its slot number; the range test below guards against names that do not fit
    // the row.
    const std::int32_t slot = StringUtil::ToInt(engine::text::toUtf16(box->name()));
    const TCharExceed row = GFunction::GetCharExceedData(GFunction::FindCharacterByIndex(MainCharIndex).CardID);
    if (slot < 0 || slot >= static_cast<std::int32_t>(row.material.size())) return;
    const std::uint16_t itemID = row.material[static_cast<std::size_t>(slot)].itemID;
    // Empty slots have nothing to show, and a detail window that is already visible is left alone.
    if (itemID == 0 || UI_CommonUI::ExistAndVisible()) return;
    UI_CommonUI::Inst()->Value_OpenDetail_ID(EItemHintKind::Item, itemID, nullptr, 200);
}

void UI_CharacterStarUp::OnClickHelpBtn(engine::SceneObject*) { UI_Help::OpenAvgHelp(6, 603); }

// ---- OK, coins, request ----

void UI_CharacterStarUp::Onclick_StarupOk(engine::SceneObject*) {
    if (!mOkEnabled || MainCharIndex == -1) return;
    const TCharacterData card = GFunction::FindCharacterByIndex(MainCharIndex);
    const TCharExceed row = GFunction::GetCharExceedData(card.CardID);
    const std::u16string a = GFunction::GetFormatCommStr(
        CharacterTexts::StarUpCost, u"[06dcdc]" + UI_CharacterStarUp_cpp::Num(row.costMoney) + u"[D2FEFE]");
    const std::u16string b = GFunction::GetFormatCommStr(
        CharacterTexts::StarUpRarity, UI_CharacterStarUp_cpp::Num(card.BattleData().rareVal),
        UI_CharacterStarUp_cpp::Num(GFunction::GetBattleCharData(row.afterID).rareVal));
    // The callback keeps this number, so the coin check after the confirmation uses the very cost
    // shown in the message.
    const std::uint32_t cost = row.costMoney;
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        u"[D2FEFE]" + a + u"\n[ffc000]" + b,
        [self = engine::Ref<UI_CharacterStarUp>(this), cost](const std::vector<std::int32_t>&) {
            if (self) self->CheckCoinEnough(cost);
        },
        nullptr, true, {});
}

// Goes on to the request if the coins suffice; otherwise nothing is sent.
void UI_CharacterStarUp::CheckCoinEnough(std::uint32_t coin) {
    if (GFunction::IsCoinEnough(coin, nullptr)) Send_Server();
}

// Looks up the chosen card and its materials afresh and sends one request, or nothing at all if
// any condition fails. The material slots considered are the ones SpendItemDataP checked, limited
// by both the boxes and the row.
void UI_CharacterStarUp::Send_Server() {
    const TCharacterData card = UI_CharacterStarUp_cpp::ChosenCard(MainCharIndex);
    const TCharExceed row = GFunction::GetCharExceedData(card.CardID);
    // Copied before the request goes out, so that PlayAni can still hand over the card as it was
    // before the change.
    mBeforMemberData = card.Copy();
    if (MainCharIndex == -1) return;
    std::vector<TItemData> items;
    for (std::size_t i = 0; i < SpendObjectS.size() && i < row.material.size(); ++i) {
        const std::uint16_t itemID = row.material[i].itemID;
        if (itemID == 0) continue;
        TItemData owned = GFunction::SearchItemInBagByItemID(itemID);
        // One material missing from the bag abandons the whole request; a partial list is never
        // sent.
        if (owned.Index == -1) return;
        items.push_back(std::move(owned));
    }
    QEVSocket* socket = GData::mQEVSocket.get();
    // Without a socket, or while it is still connecting, the press has no effect and the player
    // can try again.
    if (!socket || socket->NowIsConnecting()) return;
    auto request = std::make_shared<PacketData>();
    // The packet holds the card's bag order, bag index and card id, then a one-byte item count,
    // then order, index and a 16-bit id for each item. The receiver depends on this sequence and
    // on the width of each value, so neither may change on this side alone.
    request->Push(GFunction::GetCardBagOrder(MainCharIndex));
    request->Push(GFunction::GetCardBagIndex(MainCharIndex));
    request->Push(card.CardID);
    request->Push(static_cast<std::uint8_t>(items.size()));
    for (const TItemData& item : items) {
        // Checked before the cast to 16 bits, which would otherwise turn 65536 into 0 and name
        // another item. Leaving here drops the half-built packet.
        if (item.ItemId < 0 || item.ItemId > std::numeric_limits<std::uint16_t>::max()) {
            engine::logf(engine::LogLevel::Warning, "UI_CharacterStarUp", "item id {} out of range: nothing sent",
                         item.ItemId);
            return;
        }
        request->Push(GFunction::GetCardBagOrder(item.Index));
        request->Push(GFunction::GetCardBagIndex(item.Index));
        request->Push(static_cast<std::uint16_t>(item.ItemId));
    }
    GFunction::SendAndWait(request, UI_CharacterStarUp_cpp::kMain, UI_CharacterStarUp_cpp::kSubStarUp, false);
}

// ---- the presentation ----

void UI_CharacterStarUp::PlayAni() {
    // Created once and kept, which works because it captures nothing and fetches the page through
    // Inst() when it runs.
    static const Action back = [] {
        // The state must be set before Show(true), since OnShow reads it to decide that the old
        // choice is dropped.
        ChangeUIState(UIStarUpState::Clear);
        Inst()->Show(true);
        UI_Character_Animation::CloseAndDestroy();
        RMS::Inst()->DoClearUnusedObj();
    };
    // The presentation gets its data and back action before this page hides.
    UI_Character_Animation::Inst()->Value_StarUpAni_Open(mBeforMemberData, back);
    Show(false);
}

// Handlers named as text in AddBtnEvent have to appear here under the same spelling, so rename
// them in both places.
ENGINE_METHODS(UI_CharacterStarUp, Onclick_BaseCard, Onclick_StarupOk, OnLongClick_CharacterDetail,
               OnLongClick_CharacterDetailStarUp, OnClick_OpenDetail, OnClickHelpBtn)
