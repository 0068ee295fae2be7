/*
 * Shows one timed offer in a single window: the offer's id is stored first, then showing the
 * window fills the banner, price, purchase count and reward slots from tables looked up by that
 * id. Loading indexes the layout's reward slots by group size, and showing picks the group that
 * suits the offer's contents. While the window is visible, update redraws the countdown from the
 * seconds and the clock reading kept in GData. Hiding switches the slots off, so that the next
 * offer starts from an empty layout. Destroying the window asks for the next automatic offer.
 */
#include "ui/shop/UI_PayBag.h"

#include "app/FrameTaskManager.h"
#include "data/GPageStates.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/Widget.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/ShopTexts.h"
#include "ui/kit/WidgetFind.h"

#include <charconv>
#include <span>

namespace UI_PayBag_cpp {

// An item of this kind is a bag: SetReward lists what it holds instead of the bag itself.
constexpr std::uint8_t kLuckyBagKind = 8;

void FillSlot(engine::SceneObject* slot, const TCommItemData& item) {
    if (!slot) return;
    slot->setActive(true);
    GFunction::SetReward(slot, item, true, false, true, true, false);
}

}  // namespace UI_PayBag_cpp

void UI_PayBag::OpenPayBag(std::uint8_t paybagId) {
    UI_PayBag* window = Inst();
    // The id must be in place before Show, because OnShow looks up the banner, price, rewards and
    // countdown by it.
    window->mPayBagID = paybagId;
    GLoginRewardRun::SetRunLoginReward(false);
    ++GData::mPayBagOpenCount;
    window->Show(true);
}

void UI_PayBag::OnLoadComplete() {
    // Stays false until the widgets are bound, so that update leaves the countdown alone before
    // then.
    mIsLoadComplete = false;
    mBackBanner = FindInLayout<engine::TextureWidget>("Banner");
    mBuyButton = FindInLayout("B_Right");
    mCloseButton = FindInLayout("B_Left");
    mPrice = FindInLayout<engine::Label>("L_Pay");
    mTime = FindInLayout<engine::Label>("L_Time");
    mBuyCount = FindInLayout<engine::Label>("L_Num");
    mRewardList.clear();
    if (engine::SceneObject* list = FindInLayout("RewardList")) {
        for (engine::SceneObject* group : list->children()) {
            int count = 0;
            const std::string& name = group->name();
            const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), count);
            // The whole name must be a number: a group named "6" is filed under 6, while "6b" or
            // "Title" is passed over.
            if (ec != std::errc() || end != name.data() + name.size()) continue;
            std::vector<engine::Ref<engine::SceneObject>>& slots = mRewardList[count];
            for (engine::SceneObject* slot : group->children()) {
                // Slots start hidden; FillSlot switches on those that get an item, so unused ones
                // stay out of sight.
                slot->setActive(false);
                engine::BoxCollider* box = slot->getComponent<engine::BoxCollider>();
                if (!box) box = slot->addComponent<engine::BoxCollider>();
                box->size = {144.0f, 144.0f, 1.0f};
                if (engine::Widget* w = slot->getComponent<engine::Widget>()) w->setDepth(151);
                slots.emplace_back(slot);
            }
        }
    }
    BindClick(mBuyButton.get(), &UI_PayBag::B_Buy);
    BindClick(mCloseButton.get(), &UI_PayBag::B_Close);
    mIsLoadComplete = true;
}

void UI_PayBag::OnShow(bool isShow) {
    if (!isShow) {
        ClearReference();
        return;
    }
    InitUI();
    SetReward();
    // Forgets the last written value, so that UpdateTime writes the label even if the new offer
    // has exactly as many milliseconds left as the old one showed.
    mShownMs = -1;
    UpdateTime();
}

void UI_PayBag::InitUI() {
    const auto row = GData::mPayBagDic.find(mPayBagID);
    // An offer missing from the table is shown with the defaults of TPayBag rather than stopping
    // the window.
    const TPayBag data = row != GData::mPayBagDic.end() ? row->second : TPayBag{};
    if (engine::TextureWidget* banner = mBackBanner.get())
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(banner, engine::text::toUtf8(data.bannerStr.str())),
                                           FrameTaskManager::FrameTaskResNotify(), this);
    mPayBagPid = data.productId.str();
    TCashFlowData product;
    const std::uint16_t price = GData::GetCashFlowData(mPayBagPid, product) ? product.Price : 0;
    if (engine::Label* l = mPrice.get())
        l->setText(GFunction::GetCommStr(ShopTexts::PriceTitle) + engine::text::format(u"{0}", price));
    if (engine::Label* l = mBuyCount.get())
        l->setText(engine::text::format(u"{0}", GFunction::GetNowPayBagData(mPayBagID).buyCount));
}

void UI_PayBag::SetReward() {
    // Reset first, so that each early return below leaves ShownGroup() at 0.
    mShownGroup = 0;
    const auto row = GData::mPayBagDic.find(mPayBagID);
    if (row == GData::mPayBagDic.end()) return;
    const TCommItemData item = GFunction::GetPackageData(row->second.packId).item;
    std::vector<TCommItemData> contents;
    if (item.itemKind == UI_PayBag_cpp::kLuckyBagKind) {
        // Empty entries of the bag are dropped here, so that the group is chosen by the count of
        // real rewards.
        for (const TCommItemData& c :
             GFunction::GetLuckyBagData(static_cast<std::uint16_t>(item.Param(0))).luckyBagContentAy)
            if (c.itemKind != 0) contents.push_back(c);
    }
    if (item.itemKind != UI_PayBag_cpp::kLuckyBagKind) {
        const auto group = mRewardList.find(1);
        if (group == mRewardList.end()) return;
        for (const auto& slot : group->second) UI_PayBag_cpp::FillSlot(slot.get(), item);
        mShownGroup = 1;
        return;
    }
    if (contents.empty()) return;
    // A count the layout has no group for shows what the largest smaller group holds, first contents first, rather
    // than nothing; what does not fit is left out and logged.
    auto group = mRewardList.upper_bound(static_cast<int>(contents.size()));
    // upper_bound finds the first group larger than the count, and one step back gives the largest
    // that is not larger. With groups 1, 3 and 6, five rewards find 6 and step back to 3, so three
    // are shown; three rewards also end at 3, an exact match. If the first group is already too
    // large, there is nothing to step back to.
    if (group == mRewardList.begin()) {
        engine::logf(engine::LogLevel::Warning, "UI_PayBag", "offer {}: no reward group for {} rewards", mPayBagID,
                     contents.size());
        return;
    }
    --group;
    if (group->first != static_cast<int>(contents.size()))
        engine::logf(engine::LogLevel::Warning, "UI_PayBag", "offer {}: no reward group for {} rewards; {} shown",
                     mPayBagID, contents.size(), group->first);
    for (std::size_t i = 0; i < group->second.size() && i < contents.size(); ++i)
        UI_PayBag_cpp::FillSlot(group->second[i].get(), contents[i]);
    mShownGroup = group->first;
}

void UI_PayBag::ClearReference() {
    for (auto& [count, slots] : mRewardList)
        for (const auto& slot : slots)
            if (engine::SceneObject* s = slot.get()) s->setActive(false);
}

void UI_PayBag::update() {
    if (mIsLoadComplete && Visible()) UpdateTime();
}

void UI_PayBag::UpdateTime() {
    auto it = GData::mNowPayBagTime.find(mPayBagID);
    // Once the offer has run out its seconds are 0, so later frames stop here and the label keeps
    // its last text.
    if (it == GData::mNowPayBagTime.end() || it->second < 1) return;
    // On the monotonic clock of the offer list, in milliseconds.
    const std::int64_t elapsedMs = (GTimes::GetRealTimeTicks() - GData::mPayBagTimeTicks) / 10000;
    // The stored seconds are a fixed starting amount, not a running one: 90 seconds with 30,500 ms
    // elapsed leave 59,500 ms, shown as 0:00:59:500.
    std::int64_t leftMs = static_cast<std::int64_t>(it->second) * 1000 - elapsedMs;
    if (leftMs <= 0) {
        leftMs = 0;
        // Writes the end back into the shared table, so that other readers of mNowPayBagTime also
        // see the offer as over.
        it.value() = 0;
    }
    if (leftMs == mShownMs) return;
    mShownMs = leftMs;
    if (engine::Label* l = mTime.get()) l->assignText(CountdownText(mTimeText, leftMs));
}

// The returned view points into the caller's buffer and lasts until that buffer is written again
// or goes away. 3,725,042 ms is 3,725 s, so hours 1, minutes 62 % 60 = 2, seconds 5 and
// milliseconds 42 give 1:02:05:042.
std::u16string_view UI_PayBag::CountdownText(std::array<char16_t, 24>& buffer, std::int64_t leftMs) {
    if (leftMs < 0) leftMs = 0;
    // Hours, at least one digit, then minutes, seconds and milliseconds at their widths. Even the largest count
    // fits: 13 digits of hours and 10 characters more.
    const std::int64_t secs = leftMs / 1000;
    std::size_t at = engine::text::writeDecimal(buffer, secs / 3600);
    const auto put = [&](std::int64_t v, int width) {
        buffer[at++] = u':';
        at += engine::text::writeDecimal(std::span<char16_t>(buffer).subspan(at), v, width);
    };
    put(secs / 60 % 60, 2);
    put(secs % 60, 2);
    put(leftMs % 1000, 3);
    return {buffer.data(), at};
}

void UI_PayBag::B_Buy(engine::SceneObject*) {
    // A tap while a server request is pending is dropped, so that a double tap does not start two
    // purchases.
    if (GFunction::IsWaitServer()) return;
    GFunction::CheckPayBag(mPayBagID);
}

void UI_PayBag::B_Close(engine::SceneObject*) { CloseAndDestroy(); }

void UI_PayBag::onDestroy() {
    mRewardList.clear();
    UISingleton<UI_PayBag>::onDestroy();
    // Runs last, after the base class has finished its teardown, because it may open an offer in
    // this same singleton class.
    GFunction::AutoOpenPayBag();
}

ENGINE_METHODS(UI_PayBag, B_Buy, B_Close)
