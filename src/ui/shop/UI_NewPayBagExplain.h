#pragma once

#include "data/TNewPayBagData.h"
#include "data/TOfferReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"
#include "ui/shop/OfferLegalNotice.h"
#include "ui/shop/UI_NewPayBagList.h"

#include <cstdint>
#include <optional>
#include <string>

// The page of one bundle: its banner, price, purchases left and description, and its purchase, with real money
// through the purchase manager or with crystals or coins through the game server. The legal notice scrolls along it.
class UI_NewPayBagExplain : public UISingleton<UI_NewPayBagExplain> {
    ENGINE_COMPONENT(UI_NewPayBagExplain, engine::Component)

public:
    TNewPayBagData mNewPayBagData;
    std::uint8_t mRemain_Count = 0;

    void OpenUI(const TNewPayBagData& data, std::uint8_t count) {
        mNewPayBagData = data;
        mRemain_Count = count;
        Show(true);
    }
    void Btn_Buy_Click(engine::SceneObject* = nullptr);
    // The yes of the game-currency question: the balance check, then (14, 15).
    void AskServerNonCashNewPayBagData();
    void AskServerToBuyNewPaybag();
    void AskServerNewPaybagData();
    void CloseUI();

    // (14, 11): buys the bundle the server allows, or says it cannot be bought and goes back.
    void AskServerIsCanBuyCallback(const TPayBagCanBuy& answer);
    // (14, 15): the handler's text for the result.
    void BuyProductByNonCashWayCallBack(bool isSuccess, std::u16string showstr);
    std::u16string mShowStr;  // the text of the last game-currency result
    // (14, 21) while shown: credited (true) or not.
    void BuyProductCallback(bool isSuccess);
    // A bundle list: redraws with the new count, or goes back; nothing (the list's entries were taken before)
    // goes back too.
    void RefreshData(const std::optional<std::vector<TNewPayBagEntry>>& entries);

    // The drawing, at once (the banner picture loads in a frame task).
    void SetUIData();
    const OfferLegalNotice& Legal() const { return mLegal; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    engine::Ref<engine::Label> mLabel_Price, mLabel_BuyCount, mLabel_Instructions;
    engine::Ref<engine::Sprite> mSprite_IconOfKind, mSprite_IconOfHuawei;
    engine::Ref<engine::TextureWidget> mTopBannerTexture;
    OfferLegalNotice mLegal;
    // The handlers publish the lists and the game-currency result only where this page is up or shown.
    ReplyFollow<UI_NewPayBagExplain, TNewPayBagRefresh> mListFollow{
        this, [](UI_NewPayBagExplain& s, const TNewPayBagRefresh& list) { s.RefreshData(list.entries); }};
    ReplyFollow<UI_NewPayBagExplain, TPayBagCanBuy> mCanBuyFollow{this,
                                                                  &UI_NewPayBagExplain::AskServerIsCanBuyCallback};
    ReplyFollow<UI_NewPayBagExplain, TNonCashPurchase> mNonCashFollow{
        this,
        [](UI_NewPayBagExplain& s, const TNonCashPurchase& bought) {
            s.BuyProductByNonCashWayCallBack(bought.bought, bought.text);
        },
        EFollowWhen::Shown};
    ReplyFollow<UI_NewPayBagExplain, TPurchaseCredit> mCreditFollow{
        this, [](UI_NewPayBagExplain& s, const TPurchaseCredit& credit) { s.BuyProductCallback(credit.credited); },
        EFollowWhen::Shown};
};
