/*
 * Turns the weekly and monthly rows of the product table into tappable banners and shows the
 * tapped card in a detail view where it can be bought. A tap stores the product key in
 * mSelectedKey, and the detail view, the remaining count and the purchase each look the row up
 * again by that key. ShowUI switches views through callbacks handed to the bottom bar, so the new
 * view is filled when the bar runs them. While a card is open, the bar's back action is redirected
 * here; BackPage and onDestroy both undo that.
 */
#include "ui/shop/UI_CardPayBag.h"

#include "app/FrameTaskManager.h"
#include "app/PlatformCalls.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"
#include "ui/kit/WidgetFind.h"

#include <algorithm>

namespace UI_CardPayBag_cpp {

// Text ids of one card kind; left is a format string that GetLeftText fills with the count held.
struct TCardTexts {
    std::int32_t name, info, left;
};

// By Kind: 2 weekly, 3 monthly 1, 4 monthly 2; none for another kind.
const TCardTexts* TextsOf(std::uint8_t kind) {
    // The rows must stay in Kind order, since the index is Kind minus 2: Kind 4 reads row 2, the
    // second monthly card.
    static constexpr TCardTexts kTexts[] = {
        {ShopTexts::CardNameWeekly, ShopTexts::CardInfoWeekly, ShopTexts::CardLeftWeekly},
        {ShopTexts::CardNameMonthly1, ShopTexts::CardInfoMonthly1, ShopTexts::CardLeftMonthly},
        {ShopTexts::CardNameMonthly2, ShopTexts::CardInfoMonthly2, ShopTexts::CardLeftMonthly},
    };
    // The range test comes first, as a kind of 0 or 1 would give a negative index.
    return kind >= 2 && kind <= 4 ? &kTexts[kind - 2] : nullptr;
}

// Loads the picture as a frame task tied to the owner, so the widget gets its texture from that
// task and not from this call. A missing widget is skipped.
void StartPicture(engine::TextureWidget* tex, std::uint8_t textureId, UI_CardPayBag* owner) {
    if (!tex) return;
    FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(tex, UI_CardPayBag::CardPicture(textureId)),
                                       FrameTaskManager::FrameTaskResNotify(), owner);
}

}  // namespace UI_CardPayBag_cpp

// The number is padded to five digits: 92 gives "CS00092", and the 8-bit parameter ends the range
// at "CS00255".
std::string UI_CardPayBag::CardPicture(std::uint8_t textureId) {
    // "CS" and five digits is also how the character head pictures are named ("CS00000" is the empty head), and
    // pictures load by name from one index. The cards keep the name the product table gives them, so the table's
    // card picture numbers are kept clear of the character models' numbers (and of 0): the content, not the code,
    // parts the two, and the sample content numbers its cards from 92.
    return engine::text::format8("CS{0:D5}", textureId);
}

// Drops the texture from the widget before its object is destroyed, then resets the references, so
// a second call finds nothing to do.
void UI_CardPayBag::TBanner::Release() {
    if (engine::TextureWidget* tex = BannerTexture.get()) tex->mainTexture = {};
    if (engine::SceneObject* obj = BannerObj.get()) engine::scene::destroy(obj);
    BannerTexture = nullptr;
    TimeLabel = nullptr;
    BannerObj = nullptr;
}

void UI_CardPayBag::OnLoadComplete() {
    mListPage = FindInLayout("G1");
    mInfoPage = FindInLayout("G2");
    mBannerSample = FindInLayout("G1/BannerSample");
    mListPanel = FindInLayout("G1/ListPanel");
    mBannerTexture = FindInLayout<engine::TextureWidget>("G2/Banner");
    mMoneyLabel = FindInLayout<engine::Label>("G2/L_HowMuch");
    mMoneyTitleSprite = FindInLayout<engine::Sprite>("G2/S2");
    mContentLabel = FindInLayout<engine::Label>("G2/L_Text");
    mLeftLabel = FindInLayout<engine::Label>("G2/L_Left");
    mBuyBtn = FindInLayout("G2/B_Buy");
    BindClick(mBuyBtn.get(), &UI_CardPayBag::BuyCard);
    // The sample is only a template. It stays hidden, and BuildList turns on each copy once that
    // copy is filled.
    if (engine::SceneObject* sample = mBannerSample.get()) sample->setActive(false);
    mLegal.bind(FindInLayout("LegalPanel/L_Legal"));
}

// The counts must be stored before Show, because showing the page builds the banners and their
// texts are made from these counts.
void UI_CardPayBag::OpenCardPayBag(std::uint16_t month1, std::uint16_t month2, std::uint16_t week) {
    engine::logf(engine::LogLevel::Info, "UI_CardPayBag", "OpenCardPayBag {} {} {}", month1, month2, week);
    mMonthOneLefts = month1;
    mMonthTwoLefts = month2;
    mWeekLefts = week;
    mUIPage = EUIPage::LIST;
    Show(true);
}

// Takes newly received counts and rewrites the detail view's label for the selected card. The
// banners pick the counts up when BuildList next runs.
void UI_CardPayBag::UpdateTimeLeft(std::uint16_t month1, std::uint16_t month2, std::uint16_t week) {
    engine::logf(engine::LogLevel::Info, "UI_CardPayBag", "UpdateTimeLeft {} {} {}", month1, month2, week);
    mMonthOneLefts = month1;
    mMonthTwoLefts = month2;
    mWeekLefts = week;
    TCashFlowData row;
    if (!GData::GetCashFlowData(mSelectedKey, row)) row = {};
    if (engine::Label* l = mLeftLabel.get()) l->setText(GetLeftText(row.Kind));
}

// Each showing starts from the list: the detail view is hidden and the banners are rebuilt. The
// legal notice is restarted on hiding as well as on showing.
void UI_CardPayBag::OnShow(bool isShow) {
    if (isShow) {
        if (engine::SceneObject* info = mInfoPage.get()) info->setActive(false);
        BuildList();
    }
    mLegal.Restart();
}

// Kinds 3 and 4 share one format and differ only in the count: with mMonthOneLefts at 12, Kind 3
// puts 12 into the monthly text.
std::u16string UI_CardPayBag::GetLeftText(std::uint8_t kind) const {
    const UI_CardPayBag_cpp::TCardTexts* texts = UI_CardPayBag_cpp::TextsOf(kind);
    if (!texts) return {};
    // The last branch can only be Kind 2, since TextsOf has already turned away other kinds.
    const std::uint16_t count = kind == 4 ? mMonthTwoLefts : kind == 3 ? mMonthOneLefts : mWeekLefts;
    if (count == 0) return {};
    return GFunction::GetFormatCommStr(texts->left, count);
}

// Can be run again at will, as the old banners are released first. Both OnShow and the return from
// the detail view come through here.
void UI_CardPayBag::BuildList() {
    ReleaseBanners();
    std::vector<TCashFlowData> cards;
    for (const auto& [id, row] : GData::mCashFlowPlatformDataDic)
        if (row.Kind >= 2 && row.Kind <= 4) cards.push_back(row);
    // Weekly comes first, then the two monthly kinds; cards of the same Kind keep the order in
    // which the table gave them.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const TCashFlowData& a, const TCashFlowData& b) { return a.Kind < b.Kind; });
    engine::SceneObject* sample = mBannerSample.get();
    engine::SceneObject* panel = mListPanel.get();
    if (sample && panel) {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            engine::SceneObject* copy = engine::scene::instantiate(*sample, panel);
            if (!copy) break;
            // Banners run downwards from LIST_ORI_POS_Y: the first three sit at y 320, 110 and
            // -100.
            copy->transform().setLocalPosition({0.0f, LIST_ORI_POS_Y - BANNER_SPACING * static_cast<float>(i), 0.0f});
            copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            TBanner banner;
            banner.BannerObj = copy;
            banner.BannerTexture = FindUnder<engine::TextureWidget>(copy, "Banner");
            banner.TimeLabel = FindUnder<engine::Label>(copy, "OverageTimeL");
            // The object's name carries the product key. ClickBanner reads it back as
            // mSelectedKey, so renaming a copy would break the lookup.
            copy->setName(engine::text::toUtf8(GData::GetCashFlowDataPartialIDByPoint(cards[i].Point)));
            UI_CardPayBag_cpp::StartPicture(banner.BannerTexture.get(), cards[i].TextureID, this);
            if (engine::Label* l = banner.TimeLabel.get()) l->setText(GetLeftText(cards[i].Kind));
            copy->setActive(true);
            BindClick(copy, &UI_CardPayBag::ClickBanner);
            mBannerList.push_back(std::move(banner));
        }
    }
    if (engine::SceneObject* list = mListPage.get()) list->setActive(true);
}

void UI_CardPayBag::ReleaseBanners() {
    for (TBanner& banner : mBannerList) banner.Release();
    mBannerList.clear();
}

void UI_CardPayBag::ClickBanner(engine::SceneObject* banner) {
    if (!banner) return;
    mSelectedKey = engine::text::toUtf16(banner->name());
    ShowUI(EUIPage::INFO, false);
}

// Both views go dark at once and mUIPage changes at once, but the wanted view is turned on only in
// the bar's first callback, by FillInfo or BuildList.
void UI_CardPayBag::ShowUI(EUIPage page, bool isBlackEff) {
    for (engine::SceneObject* view : {mListPage.get(), mInfoPage.get()})
        if (view) view->setActive(false);
    mUIPage = page;
    // The bar holds these callbacks and may outlive the screen, so they capture a reference and
    // test it before use instead of capturing this.
    engine::Ref<UI_CardPayBag> self(this);
    UI_MainBottom* bar = UI_MainBottom::Inst();
    if (page == EUIPage::INFO) {
        TCashFlowData row;
        if (!GData::GetCashFlowData(mSelectedKey, row)) row = {};
        const UI_CardPayBag_cpp::TCardTexts* texts = UI_CardPayBag_cpp::TextsOf(row.Kind);
        bar->changePageTitle(
            texts ? GFunction::GetCommStr(texts->name) : std::u16string(), isBlackEff,
            [self] {
                UI_CardPayBag* screen = self.get();
                if (!screen) return;
                screen->FillInfo();
                // From here the bar's back leads to the card list through BackPage. Both fields
                // belong to the bar, so they must be reset when the detail view is left.
                UI_MainBottom::Inst()->mIgnoreCloseLvA = true;
                UI_MainBottom::Inst()->mOverrideBackFunc = [self] {
                    if (UI_CardPayBag* s = self.get()) s->BackPage();
                };
            },
            [self] {
                if (UI_CardPayBag* s = self.get()) s->BackPage();
            },
            true);
        return;
    }
    bar->changePageTitle(
        GFunction::getPageTitle(EPage::CARD_PAYBAG), isBlackEff,
        [self] {
            // The list is rebuilt on return rather than just turned on, so its banners show the
            // latest counts.
            if (UI_CardPayBag* screen = self.get()) screen->BuildList();
        },
        [] {
            UI_MainBottom::Inst()->openLvAPage(
                EPage::HOME, [] { UI_Home::Inst()->Show(true); }, [] { UI_Home::CloseAndDestroy(); },
                GFunction::GetHometownNameByStageClear(), true, 1, true, true);
        },
        true);
}

// Fills every widget from the selected row and turns the view on last. With a key that is not in
// the table, an empty row is used.
void UI_CardPayBag::FillInfo() {
    TCashFlowData row;
    if (!GData::GetCashFlowData(mSelectedKey, row)) row = {};
    UI_CardPayBag_cpp::StartPicture(mBannerTexture.get(), row.TextureID, this);
    // The format groups thousands: a price of 1490 reads "NT:1,490".
    if (engine::Label* l = mMoneyLabel.get()) l->setText(u"NT:" + engine::text::format(u"{0:#,0}", row.Price));
    if (engine::Sprite* s = mMoneyTitleSprite.get()) s->object().setActive(false);
    const UI_CardPayBag_cpp::TCardTexts* texts = UI_CardPayBag_cpp::TextsOf(row.Kind);
    if (engine::Label* l = mContentLabel.get()) l->setText(texts ? GFunction::GetCommStr(texts->info) : u"");
    if (engine::Label* l = mLeftLabel.get()) l->setText(GetLeftText(row.Kind));
    if (engine::SceneObject* info = mInfoPage.get()) info->setActive(true);
}

// Gives the back action to the bar again before the list's own title and callbacks are set.
void UI_CardPayBag::BackPage() {
    // Back in the list, the bar's own back leaves the page again.
    if (UI_MainBottom::IsExist()) {
        UI_MainBottom::Inst()->mIgnoreCloseLvA = false;
        UI_MainBottom::Inst()->mOverrideBackFunc = nullptr;
    }
    ShowUI(EUIPage::LIST, false);
}

// Buys the card last tapped. The counts are not changed here; new ones come in through
// UpdateTimeLeft.
void UI_CardPayBag::BuyCard(engine::SceneObject*) {
    TCashFlowData row;
    if (!GData::GetCashFlowData(mSelectedKey, row)) {
        engine::logf(engine::LogLevel::Warning, "UI_CardPayBag", "card {} is not in the product table; nothing bought",
                     engine::text::toUtf8(mSelectedKey));
        return;
    }
    PlatformCalls::BuyProduct(GData::GetCashFlowDataPartialIDByPoint(row.Point), GData::mCashFlowType);
}

// The page can be destroyed with a card still open, and the bar would then keep ignoring its own
// close and hold a back function for a screen that is gone. The bar itself may already be gone,
// hence the test.
void UI_CardPayBag::onDestroy() {
    if (UI_MainBottom::IsExist()) {
        UI_MainBottom::Inst()->mIgnoreCloseLvA = false;
        UI_MainBottom::Inst()->mOverrideBackFunc = nullptr;
    }
    ReleaseBanners();
    UISingleton<UI_CardPayBag>::onDestroy();
}

ENGINE_METHODS(UI_CardPayBag, ClickBanner, BuyCard)
