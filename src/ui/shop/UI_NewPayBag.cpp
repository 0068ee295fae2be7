/*
 * Turns a list of bundles into a scrolling column of banners with running countdowns, and opens
 * the bundle page for the one tapped. Both sources, the server's entries in OpenUI and the whole
 * table in ReviewList, fill mPackageDataDic; BuildBannerInfo then derives the sorted
 * mBannerInfoList and SetBanners draws it, and the steps must run in that order. Entry i of
 * mBannerInfoList belongs to entry i of mBannerList, and update relies on that pairing. A banner
 * object's name carries the bundle id back to OnClickBanner.
 */
#include "ui/shop/UI_NewPayBag.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextureWidget.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_NewPayBagExplain.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace UI_NewPayBag_cpp {

constexpr std::int64_t kOneDay = 86400;

// Whole seconds from now to `end`, 0 when past.
std::int64_t SecondsLeft(double end) {
    // Rounded down, so 59.9 seconds left count as 59, and anything under one second is already 0.
    const double left = std::floor(end - GFunction::GetRealTimeTotalSecs());
    return left > 0 ? static_cast<std::int64_t>(left) : 0;
}

// The text GFunction::GetExpireTimeString gives changes only at these steps: a label is written again only when
// its step changes, so a counting list makes no new text in most frames.
std::int64_t TextStep(std::int64_t secs) {
    // The ranges can't collide: minutes give 1 to 59, hours 101 to 123, days 1001 and up. 3599
    // seconds give 59, 3600 give 101 and 90000 give 1001, so crossing into another unit is a
    // change of step too.
    if (secs <= 0) return -2;
    if (secs < 60) return -1;
    if (secs < 3600) return secs / 60;
    if (secs < kOneDay) return 100 + secs / 3600;
    return 1000 + secs / kOneDay;
}

void ShowTimeLeft(UI_NewPayBag::TBanner& banner, std::int64_t secs) {
    const std::int64_t step = TextStep(secs);
    if (step == banner.mShownSecs) return;
    // The field holds the step from TextStep, not a number of seconds.
    banner.mShownSecs = step;
    engine::Label* l = banner.mText_RemainTime.get();
    if (!l) return;
    // One scratch text for every banner: the label copies it into its own kept storage.
    static std::u16string text;
    // The text function is given 32 bits, so a longer time is capped at UINT32_MAX instead of
    // wrapping to a small one.
    GFunction::WriteExpireTimeString(text, static_cast<std::uint32_t>(std::min<std::int64_t>(secs, UINT32_MAX)));
    l->assignText(text);
}

}  // namespace UI_NewPayBag_cpp

// Linear search, null for an unknown id. The pointer leads into mPackageDataDic and is valid until
// that vector is cleared or grows, so use it at once and don't keep it.
const UI_NewPayBag::TPackageData* UI_NewPayBag::FindPackage(std::uint8_t id) const {
    for (const auto& [key, package] : mPackageDataDic)
        if (key == id) return &package;
    return nullptr;
}

void UI_NewPayBag::OnLoadComplete() {
    mBannerScrollView = FindInLayout("ListPanel");
    mBannerTemplate = FindInLayout("Bannertmp");
    // The template itself stays hidden; SetBanners copies it and switches on the banners it uses.
    if (engine::SceneObject* templ = mBannerTemplate.get()) templ->setActive(false);
}

void UI_NewPayBag::OnShow(bool isShow) {
    if (!isShow) return;
    if (!GData::mPlayerLoginInfo.NotInReview) {
        ReviewList();
        return;
    }
    // A list held from before is drawn at once while a fresh one is requested; until the first
    // list has come mListed is false and there is nothing to draw.
    if (mListed) SetBanners();
    GFunction::AskServerNewPaybagData();
}

void UI_NewPayBag::ReviewList() {
    mPackageDataDic.clear();
    // There is no count or end time in this mode, so both are 0; this page and the bundle page
    // hide the labels that would show them.
    for (const auto& [id, row] : GData::mNewPayBagDataDic)
        mPackageDataDic.emplace_back(row.id, TPackageData{row, 0, 0});
    mListed = true;
    BuildBannerInfo();
    SetBanners();
}

void UI_NewPayBag::OpenUI(const std::vector<TNewPayBagEntry>& list) {
    mPackageDataDic.clear();
    // Counts the entries as they came, including those the loop below skips.
    GData::mNewPayBagCount = static_cast<std::int32_t>(list.size());
    // Read once, so bundles with the same seconds left get exactly the same end time.
    const double now = GFunction::GetRealTimeTotalSecs();
    for (const TNewPayBagEntry& e : list) {
        const auto row = GData::mNewPayBagDataDic.find(e.id);
        if (row == GData::mNewPayBagDataDic.end()) {
            engine::logf(engine::LogLevel::Warning, "UI_NewPayBag", "bundle {} is not in the table; not listed", e.id);
            continue;
        }
        // Ids must be unique in mPackageDataDic: FindPackage returns the first match, so a second
        // entry would get a banner with the first one's time.
        if (FindPackage(e.id)) {
            engine::logf(engine::LogLevel::Warning, "UI_NewPayBag", "bundle {} is listed twice; listed once", e.id);
            continue;
        }
        // The entry brings purchases made and seconds left; what is stored is purchases remaining
        // and an absolute end. With a limit of 5 and 2 bought, Count is 3.
        mPackageDataDic.emplace_back(
            e.id, TPackageData{row->second, PayBagLeft(row->second.count, e.count), now + e.seconds});
    }
    mListed = true;
    BuildBannerInfo();
    SetBanners();
}

void UI_NewPayBag::BuildBannerInfo() {
    mBannerInfoList.clear();
    for (const auto& [id, package] : mPackageDataDic) {
        TEventEntranceBanner info;
        info.dataId = package.Data.id;
        info.textureName = package.Data.bannerStr.str();
        info.sortPriority = package.Data.sortId;
        info.isEnable = true;
        mBannerInfoList.push_back(std::move(info));
    }
    // Lowest sortId first; bundles with an equal sortId keep their order from mPackageDataDic.
    std::stable_sort(
        mBannerInfoList.begin(), mBannerInfoList.end(),
        [](const TEventEntranceBanner& a, const TEventEntranceBanner& b) { return a.sortPriority < b.sortPriority; });
}

void UI_NewPayBag::SetBanners() {
    engine::SceneObject* view = mBannerScrollView.get();
    engine::SceneObject* templ = mBannerTemplate.get();
    // A list can come before the layout is loaded. It is kept in mPackageDataDic and
    // mBannerInfoList then, and the next OnShow draws it.
    if (!IsLoaded() || !view || !templ) return;
    const bool review = !GData::mPlayerLoginInfo.NotInReview;
    view->setActive(false);
    // Banner objects are made for the shortfall alone and kept for later lists: with 3 banners and
    // 5 bundles two are added, and with fewer bundles the surplus is hidden below.
    for (std::size_t i = mBannerList.size(); i < mBannerInfoList.size(); ++i) {
        engine::SceneObject* copy = engine::scene::instantiate(*templ, view);
        if (!copy) break;
        const float at = static_cast<float>(i);
        // The third banner, i = 2, stands at y = 715 - 400 = 315.
        copy->transform().setLocalPosition(BANNER_START_POS + BANNER_GAP * at);
        copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        TBanner banner;
        banner.mObj = copy;
        banner.mMainTexture = FindUnder<engine::TextureWidget>(copy, "Banner");
        banner.mText_RemainTime = FindUnder<engine::Label>(copy, "Label_RemainTime");
        mBannerList.push_back(std::move(banner));
    }
    for (std::size_t i = 0; i < mBannerList.size(); ++i) {
        TBanner& banner = mBannerList[i];
        engine::SceneObject* obj = banner.mObj.get();
        if (!obj) continue;
        if (i >= mBannerInfoList.size()) {
            obj->setActive(false);
            continue;
        }
        const TEventEntranceBanner& info = mBannerInfoList[i];
        // OnClickBanner parses this name back into the id, so it must stay a plain decimal number.
        obj->setName(std::to_string(info.dataId));
        if (engine::Label* l = banner.mText_RemainTime.get()) {
            l->object().setActive(!review);
            // TextStep never returns -3, so the next ShowTimeLeft can't mistake the old text for
            // the current one and skip the write.
            banner.mShownSecs = -3;
            // A reused banner shows its own bundle's time, not the one it showed before.
            if (const TPackageData* package = FindPackage(info.dataId); package && !review)
                UI_NewPayBag_cpp::ShowTimeLeft(banner, UI_NewPayBag_cpp::SecondsLeft(package->EndTime));
        }
        if (engine::TextureWidget* tex = banner.mMainTexture.get())
            FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(tex, engine::text::toUtf8(info.textureName)),
                                               FrameTaskManager::FrameTaskResNotify(), this);
        obj->setActive(true);
        BindClick(obj, &UI_NewPayBag::OnClickBanner);
        EnableCollider(obj, true);
    }
    view->setActive(true);
    if (engine::ScrollView* scroll = ComponentOf<engine::ScrollView>(view)) {
        scroll->resetPosition();
        scroll->updateScrollbars(true);
        // The value saved by OnClickBanner is put back after the reset, so the list returns to
        // where the player left it.
        if (engine::ScrollBar* bar = scroll->verticalScrollBar.get())
            bar->setValue(mBannerList.size() > COUNT_PAGE_BANNER ? GData::mNewPayBagScrollBarValue : 0.0f);
        scroll->updatePosition();
    }
}

void UI_NewPayBag::update() {
    if (!GData::mPlayerLoginInfo.NotInReview || mBannerList.empty() || !Visible()) return;
    // The two lists can differ in length: banners may be left over from a longer list, or a failed
    // copy may have left too few.
    const std::size_t n = std::min(mBannerList.size(), mBannerInfoList.size());
    for (std::size_t i = 0; i < n; ++i) {
        const TPackageData* package = FindPackage(mBannerInfoList[i].dataId);
        if (!package) continue;
        // A bundle that falls from 86400 to 86399 seconds goes from step 1001 to 123, so its label
        // is rewritten at that moment and follows the clock from then on.
        const std::int64_t secs = UI_NewPayBag_cpp::SecondsLeft(package->EndTime);
        // A bundle with a day or more left keeps the text it was given.
        if (secs < UI_NewPayBag_cpp::kOneDay) UI_NewPayBag_cpp::ShowTimeLeft(mBannerList[i], secs);
    }
}

void UI_NewPayBag::OnClickBanner(engine::SceneObject* banner) {
    // Saved before the checks below can return, so the position is kept even if the tap opens
    // nothing.
    if (engine::ScrollView* scroll = ComponentOf<engine::ScrollView>(mBannerScrollView.get()))
        if (engine::ScrollBar* bar = scroll->verticalScrollBar.get()) GData::mNewPayBagScrollBarValue = bar->value();
    if (!banner) return;
    const std::string& name = banner->name();
    // Parsed wider than an id, so that 300 is seen as such and refused by the check on 255; cast
    // directly it would become 44.
    std::uint16_t id = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (ec != std::errc() || end != name.data() + name.size() || id > 255) return;
    const TPackageData* package = FindPackage(static_cast<std::uint8_t>(id));
    if (!package) return;
    // Copied into the callback by value: the package pointer would dangle if a new list replaced
    // mPackageDataDic before the page opens.
    const TNewPayBagData data = package->Data;
    const std::uint8_t count = package->Count;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::NEW_PAYBAGEXPLAIN,
        [data, count] {
            UI_NewPayBagExplain* page = UI_NewPayBagExplain::Inst();
            page->mNewPayBagData = data;
            page->mRemain_Count = count;
            page->Show(true);
        },
        [] { UI_NewPayBagExplain::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_NewPayBag::onDestroy() {
    UISingleton<UI_NewPayBag>::onDestroy();
    mBannerList.clear();
}

ENGINE_METHODS(UI_NewPayBag, OnClickBanner)
