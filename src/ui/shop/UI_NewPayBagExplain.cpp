/*
 * Draws one bundle and carries its purchase through to the result. mNewPayBagData and
 * mRemain_Count must be set before the page is shown, because OnShow draws from them. With real
 * money the buy button normally asks the server first, AskServerIsCanBuyCallback then starts the
 * platform purchase, and BuyProductCallback takes the outcome. With crystals or coins a question
 * box and a balance check come before the request, and BuyProductByNonCashWayCallBack takes the
 * answer. After a success a bundle list is requested again, and RefreshData redraws the page with
 * the new count or leaves it.
 */
#include "ui/shop/UI_NewPayBagExplain.h"

#include "app/PlatformCalls.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_Store.h"

#include <memory>

namespace UI_NewPayBagExplain_cpp {

constexpr const char* kCrystalIcon = "UIp_065";
constexpr const char* kCoinIcon = "UIp_066";

// Crystal and Crystal3 are treated alike; kinds above 3 share their way of buying but not their
// drawing.
enum EKind : std::uint8_t { RealMoney = 0, Crystal = 1, Coin = 2, Crystal3 = 3 };

// Both requests carry nothing but the bundle id: sub 11 asks whether a real-money purchase is
// allowed, sub 15 buys with game currency.
void SendBundleId(std::uint8_t sub, std::uint8_t id) {
    auto request = std::make_shared<PacketData>();
    request->Push(id);
    GFunction::SendAndWait(request, 14, sub, true);
}

}  // namespace UI_NewPayBagExplain_cpp

void UI_NewPayBagExplain::OnLoadComplete() {
    mTopBannerTexture = FindInLayout<engine::TextureWidget>("Banner");
    mLabel_BuyCount = FindInLayout<engine::Label>("L_Num");
    mLabel_Price = FindInLayout<engine::Label>("G_Money/L_HowMuch");
    mSprite_IconOfKind = FindInLayout<engine::Sprite>("G_Money/Sprite");
    mSprite_IconOfHuawei = FindInLayout<engine::Sprite>("G_Money/S2");
    mLabel_Instructions = FindInLayout<engine::Label>("L_Text");
    BindClick(FindInLayout("B_Buy"), &UI_NewPayBagExplain::Btn_Buy_Click);
    mLegal.bind(FindInLayout("LegalPanel/L_Legal"));
}

void UI_NewPayBagExplain::OnShow(bool isShow) {
    if (isShow) SetUIData();
    // Runs on hiding as well as on showing, whereas the data is drawn on showing alone.
    mLegal.Restart();
}

// Runs on each show and again from RefreshData after a purchase, so the icon and the count label
// are switched both on and off here instead of relying on their earlier state. A widget the layout
// lacks is skipped.
void UI_NewPayBagExplain::SetUIData() {
    const TNewPayBagData& data = mNewPayBagData;
    engine::Label* price = mLabel_Price.get();
    engine::Sprite* icon = mSprite_IconOfKind.get();
    switch (data.kind) {
        case UI_NewPayBagExplain_cpp::RealMoney:
            // The icon stands for crystals or coins, so a cash price goes without it. That price
            // is looked up by the cash-flow id and doesn't come from data.parameter.
            if (icon) icon->object().setActive(false);
            if (price)
                price->setText(GFunction::GetCommStr(ShopTexts::PriceTitle) + u" : " +
                               engine::text::format(u"{0}", GData::GetCashFlowPriceByPartialID(data.cashflowId.str())));
            break;
        case UI_NewPayBagExplain_cpp::Crystal:
        case UI_NewPayBagExplain_cpp::Coin:
        case UI_NewPayBagExplain_cpp::Crystal3:
            if (icon) {
                icon->setSpriteName(data.kind == UI_NewPayBagExplain_cpp::Coin ? UI_NewPayBagExplain_cpp::kCoinIcon
                                                                               : UI_NewPayBagExplain_cpp::kCrystalIcon);
                icon->object().setActive(true);
            }
            // For these kinds parameter is the price itself: 300 is drawn as ": 300" beside the
            // icon.
            if (price) price->setText(engine::text::format(u": {0}", data.parameter));
            break;
        default:
            // Kinds above 3 are paid in crystals; the page draws no price of its own for them.
            break;
    }
    if (engine::Label* left = mLabel_BuyCount.get()) {
        const bool review = !GData::mPlayerLoginInfo.NotInReview;
        // While NotInReview is false, the count handed over by the list page is just a filler 0,
        // so the label is hidden instead of showing it.
        left->object().setActive(!review);
        if (!review) left->setText(GFunction::GetFormatCommStr(ShopTexts::BundleLeft, mRemain_Count));
    }
    if (engine::Sprite* second = mSprite_IconOfHuawei.get()) second->object().setActive(false);
    if (engine::Label* text = mLabel_Instructions.get()) text->setText(data.instructions.str());
    if (engine::TextureWidget* banner = mTopBannerTexture.get())
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(banner, engine::text::toUtf8(data.bannerStr.str())),
                                           FrameTaskManager::FrameTaskResNotify(), this);
}

void UI_NewPayBagExplain::Btn_Buy_Click(engine::SceneObject*) {
    // A tap is ignored while an answer is still awaited, so a double tap doesn't send two
    // requests.
    if (GFunction::IsWaitServer()) return;
    const TNewPayBagData& data = mNewPayBagData;
    // Tested before NotInReview, so game-currency bundles take this way in either mode. Nothing is
    // sent until the player confirms.
    if (data.kind != UI_NewPayBagExplain_cpp::RealMoney) {
        const std::u16string currency = GFunction::GetCommStr(
            data.kind == UI_NewPayBagExplain_cpp::Coin ? ShopTexts::CoinName : ShopTexts::CrystalName);
        const std::u16string question = GFunction::GetFormatCommStr(ShopTexts::BundleBuyQuestion, currency,
                                                                    engine::text::format(u"{0}", data.parameter));
        // The box can outlive the page, so the callback holds a Ref and does nothing if the page
        // is gone when the button is pressed.
        engine::Ref<UI_NewPayBagExplain> self(this);
        UI_MsgBox::Inst()->ShowTwoBtnMsg(question,
                                         [self](const std::vector<std::int32_t>&) {
                                             if (UI_NewPayBagExplain* page = self.get())
                                                 page->AskServerNonCashNewPayBagData();
                                         },
                                         nullptr, true, {});
        return;
    }
    if (!GData::mPlayerLoginInfo.NotInReview) {
        PlatformCalls::BuyProduct(data.cashflowId.str(), ECashFlowType::None);
        return;
    }
    // This is just the question to the server; the purchase starts in AskServerIsCanBuyCallback
    // once the answer is there.
    UI_NewPayBagExplain_cpp::SendBundleId(11, data.id);
}

// Compares the price with the balance held on the client and sends the purchase if it is covered.
// A balance equal to the price passes: with 100 coins and a price of 100, 100 < 100 is false.
void UI_NewPayBagExplain::AskServerNonCashNewPayBagData() {
    const TNewPayBagData& data = mNewPayBagData;
    // Compared as signed numbers: a negative price is never above a balance.
    if (data.kind == UI_NewPayBagExplain_cpp::Coin) {
        if (static_cast<std::int64_t>(GData::mRoleData.gameCoin) < data.parameter) {
            UI_MsgBox::ShowOk(ShopTexts::NotEnoughCoins);
            return;
        }
    } else if (static_cast<std::int64_t>(GData::mRoleData.realMoney()) < data.parameter) {
        // Kinds other than Coin are measured against crystals, which matches the currency named in
        // the question of Btn_Buy_Click. Confirming this box opens the crystal store instead of
        // buying.
        const std::u16string crystals = GFunction::GetCommStr(ShopTexts::CrystalName);
        UI_MsgBox::Inst()->WayOn().ShowTwoBtnMsg(
            GFunction::GetFormatCommStr(ShopTexts::NotEnoughCrystals, crystals, crystals),
            [](const std::vector<std::int32_t>&) { UI_Store::OpenStore(EEntryType::Crystal, nullptr); }, nullptr, true,
            {});
        return;
    }
    AskServerToBuyNewPaybag();
}

void UI_NewPayBagExplain::AskServerToBuyNewPaybag() { UI_NewPayBagExplain_cpp::SendBundleId(15, mNewPayBagData.id); }

void UI_NewPayBagExplain::AskServerNewPaybagData() { GFunction::AskServerNewPaybagData(); }

void UI_NewPayBagExplain::CloseUI() {
    // Without the bottom bar there is nothing to go back through, and the call does nothing.
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->EscBack();
}

void UI_NewPayBagExplain::AskServerIsCanBuyCallback(const TPayBagCanBuy& answer) {
    const std::uint8_t id = answer.id;
    const std::uint8_t canBuy = answer.answer;
    // 0 is the refusal; any other value lets the purchase go on.
    if (canBuy == 0) {
        engine::Ref<UI_NewPayBagExplain> self(this);
        UI_MsgBox::Inst()->ShowOneBtnMsg(ShopTexts::OfferUnavailable,
                                         [self](const std::vector<std::int32_t>&) {
                                             if (UI_NewPayBagExplain* page = self.get()) page->CloseUI();
                                         },
                                         {});
        return;
    }
    // The row is found by the id in the answer, not by the bundle on the page, so the product
    // bought is the one the server answered for.
    const auto row = GData::mNewPayBagDataDic.find(id);
    if (row == GData::mNewPayBagDataDic.end()) {
        engine::logf(engine::LogLevel::Warning, "UI_NewPayBagExplain", "bundle {} is not in the table; nothing bought",
                     id);
        return;
    }
    PlatformCalls::BuyProduct(row->second.cashflowId.str(), ECashFlowType::None);
}

void UI_NewPayBagExplain::BuyProductByNonCashWayCallBack(bool isSuccess, std::u16string showstr) {
    engine::logf(engine::LogLevel::Info, "UI_NewPayBagExplain", "BuyProductByNonCashWayCallBack {}", isSuccess);
    // Copied before the std::move below, which may leave the parameter empty.
    mShowStr = showstr;
    engine::Ref<UI_NewPayBagExplain> self(this);
    UI_MsgBox::Inst()->ShowOneBtnMsg(std::move(showstr),
                                     [self, isSuccess](const std::vector<std::int32_t>&) {
                                         UI_NewPayBagExplain* page = self.get();
                                         if (!page) return;
                                         // Decided when the player answers the box, so the text
                                         // can be read first. A success asks for the list, whose
                                         // answer brings the new count through RefreshData; a
                                         // failure leaves the page.
                                         if (isSuccess)
                                             page->AskServerNewPaybagData();
                                         else
                                             page->CloseUI();
                                     },
                                     {});
}

void UI_NewPayBagExplain::BuyProductCallback(bool isSuccess) {
    engine::logf(engine::LogLevel::Info, "UI_NewPayBagExplain", "BuyProductCallback {}", isSuccess);
    if (!isSuccess) {
        CloseUI();
        return;
    }
    // mPayBagSendKind picks the list to ask for again: 1 the novice one, any other value the one
    // UI_NewPayBag shows.
    if (GData::mPayBagSendKind == 1)
        GFunction::AskServerNovicePayBag();
    else
        GFunction::AskServerNewPaybagData();
}

void UI_NewPayBagExplain::RefreshData(const std::optional<std::vector<TNewPayBagEntry>>& entries) {
    // A novice list reaches this page with its entries already taken by the handler: nothing is left to read, and
    // the page goes back (the novice page redraws from the list the handler kept).
    if (!entries) {
        engine::log(engine::LogLevel::Info, "UI_NewPayBagExplain", "a list without entries for the page; back");
        CloseUI();
        return;
    }
    // An empty list differs from a missing one: it still sets the count to 0, and the page closes
    // further down because its bundle isn't found.
    const std::vector<TNewPayBagEntry>& list = *entries;
    GData::mNewPayBagCount = static_cast<std::int32_t>(list.size());
    bool found = false;
    for (const TNewPayBagEntry& e : list) {
        const auto row = GData::mNewPayBagDataDic.find(e.id);
        if (row == GData::mNewPayBagDataDic.end() || e.id != mNewPayBagData.id) continue;
        // The entry's count is purchases made; the limit comes from the table row.
        mRemain_Count = PayBagLeft(row->second.count, e.count);
        found = true;
    }
    // A bundle missing from the list or bought up to its limit leaves nothing to sell, so the page
    // closes. With a limit of 3 and 2 bought it is redrawn with 1 left; with 3 bought it goes
    // back.
    if (found && mRemain_Count != 0)
        SetUIData();
    else
        CloseUI();
}

ENGINE_METHODS(UI_NewPayBagExplain, Btn_Buy_Click)
