#pragma once

#include "data/TCashFlowData.h"
#include "data/TOfferReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"
#include "ui/shop/OfferLegalNotice.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The page of the monthly and weekly cards: the list of their banners and, after a tap, one card's information
// view with its price, description, what is left of it and a buy button. The legal notice scrolls along it.
class UI_CardPayBag : public UISingleton<UI_CardPayBag> {
    ENGINE_COMPONENT(UI_CardPayBag, engine::Component)

public:
    static constexpr float BANNER_SPACING = 210.0f;
    static constexpr float LIST_ORI_POS_Y = 320.0f;
    enum class EUIPage : std::uint8_t { LIST = 0, INFO = 1 };

    struct TBanner {
        engine::Ref<engine::TextureWidget> BannerTexture;
        engine::Ref<engine::Label> TimeLabel;
        engine::Ref<engine::SceneObject> BannerObj;
        void Release();
    };

    void OpenCardPayBag(std::uint16_t month1, std::uint16_t month2, std::uint16_t week);
    void UpdateTimeLeft(std::uint16_t month1, std::uint16_t month2, std::uint16_t week);
    void ClickBanner(engine::SceneObject* banner);
    void BuyCard(engine::SceneObject* = nullptr);
    void BackPage();
    void ShowUI(EUIPage page, bool isBlackEff);

    // The left text of a card kind with the counts held: empty at 0 or for another kind.
    std::u16string GetLeftText(std::uint8_t kind) const;
    // The picture of a card's banner.
    static std::string CardPicture(std::uint8_t textureId);

    std::uint16_t mMonthOneLefts = 0, mMonthTwoLefts = 0, mWeekLefts = 0;
    std::u16string mSelectedKey;
    EUIPage mUIPage = EUIPage::LIST;
    const std::vector<TBanner>& Banners() const { return mBannerList; }
    // Monthly 1, monthly 2, weekly, as last received.
    std::array<std::uint16_t, 3> DaysLeft() const { return {mMonthOneLefts, mMonthTwoLefts, mWeekLefts}; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void BuildList();
    void ReleaseBanners();
    void FillInfo();

    engine::Ref<engine::TextureWidget> mBannerTexture;
    engine::Ref<engine::Label> mMoneyLabel, mContentLabel, mLeftLabel;
    engine::Ref<engine::Sprite> mMoneyTitleSprite;
    engine::Ref<engine::SceneObject> mBuyBtn, mListPanel, mBannerSample, mListPage, mInfoPage;
    std::vector<TBanner> mBannerList;
    OfferLegalNotice mLegal;
    ReplyFollow<UI_CardPayBag, TCardDays> mDaysFollow{this,
                                                      [](UI_CardPayBag& s, const TCardDays& days) {
                                                          s.UpdateTimeLeft(days.firstMonthly, days.secondMonthly,
                                                                           days.weekly);
                                                      },
                                                      EFollowWhen::Shown};
};
