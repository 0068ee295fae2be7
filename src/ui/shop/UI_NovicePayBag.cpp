/*
 * Offers the novice bundles as a row of banners under one shared countdown, and opens the bundle
 * page once the server agrees. OpenNovicePayBag starts CheckList, which waits for message boxes to
 * go, copies the offer out of GData through TakeOverList and then shows the page; OnShow builds
 * the banners from that copy. A tap goes from B_Banner to AskServerPayBag, and RecivePayBag
 * handles the answer. UpdateListData tears the list down and starts again from OpenNovicePayBag.
 * An mOfferTime above 0 means that the countdown is running.
 */
#include "ui/shop/UI_NovicePayBag.h"

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "data/GTimes.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/ShopTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_NewPayBagExplain.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

void UI_NovicePayBag::OnLoadComplete() {
    mBannerSample = FindInLayout("Banner");
    mListPanel = FindInLayout("ListPanel");
    mOfferTimeL = FindInLayout<engine::Label>("TimeLeft");
    if (engine::SceneObject* sample = mBannerSample.get()) {
        const engine::Vec3 p = sample->transform().localPosition();
        // The sample isn't switched off but moved far to the side. BuildList gives each copy its
        // own position, so the shift doesn't carry over.
        sample->transform().setLocalPosition({10000.0f, p.y, p.z});
    }
}

void UI_NovicePayBag::OpenNovicePayBag() {
    FrameTaskManager::StartFrameTaskEx(CheckList(engine::Ref<UI_NovicePayBag>(this)), {}, this);
}

// Can run over several frames. The page may be destroyed while it waits, so self is tested before
// any member is used.
FrameTask UI_NovicePayBag::CheckList(engine::Ref<UI_NovicePayBag> self) {
    while (UI_MsgBox::ExistAndVisible()) co_yield nullptr;
    if (!self) co_return;
    if (GData::mNovicePayBagList.empty()) {
        // Without an offer the page isn't shown; answering the box leads to the home page.
        UI_MsgBox::Inst()->ShowOneBtnMsg(ShopTexts::NoNoviceBundle,
                                         [](const std::vector<std::int32_t>&) {
                                             UI_MainBottom::Inst()->openLvAPage(
                                                 EPage::HOME, [] { UI_Home::Inst()->Show(true); },
                                                 [] { UI_Home::CloseAndDestroy(); },
                                                 GFunction::GetHometownNameByStageClear(), true, 1, true, true);
                                         },
                                         {});
        co_return;
    }
    // Must come before Show, since OnShow builds the banners from mPayBagDataList and starts the
    // label from mOfferTime.
    TakeOverList();
    Show(true);
}

// Copies the table rows of the offered bundles and starts one countdown for the whole page with
// the longest time among them: bags with 3600 and 7200 seconds left give 7200.
void UI_NovicePayBag::TakeOverList() {
    mPayBagDataList.clear();
    double longest = 0;
    for (const TNovicePayBag& bag : GData::mNovicePayBagList) {
        // Taken before the row check, so a bundle that gets no banner still counts towards the
        // time.
        longest = std::max(longest, bag.overageTime);
        // The list expects a row for every offered bundle. One the table lacks gets no banner: a banner without its
        // row could show nothing and buy nothing.
        const auto row = GData::mNewPayBagDataDic.find(bag.paybagId);
        if (row == GData::mNewPayBagDataDic.end()) {
            engine::logf(engine::LogLevel::Warning, "UI_NovicePayBag",
                         "novice bundle {} is not in the table; no banner", bag.paybagId);
            continue;
        }
        mPayBagDataList.push_back(row->second);
    }
    // The offer's clock: the monotonic real time, as the login data's stamp, so a changed device clock moves no end.
    GData::mNovicePayBagTimeTicks = GTimes::GetRealTimeTicks();
    // A length counted from the stamp just above, so the two have to be set together.
    mOfferTime = longest;
    // A countdown is never negative, so -1 makes UpdateOfferTime write the label the first time.
    mShownSecs = -1;
}

void UI_NovicePayBag::OnShow(bool isShow) {
    if (!isShow) {
        // Drops just the texture references; the banner objects stay in mBannerObjs until
        // DestroyBanners runs.
        mBannerList.clear();
        return;
    }
    BuildList();
    UpdateOfferTime();
}

void UI_NovicePayBag::BuildList() {
    // The old banners go first, or each show would add another set on top of them.
    DestroyBanners();
    engine::SceneObject* sample = mBannerSample.get();
    engine::SceneObject* panel = mListPanel.get();
    if (!sample || !panel) return;
    for (std::size_t i = 0; i < mPayBagDataList.size(); ++i) {
        engine::SceneObject* copy = engine::scene::instantiate(*sample, panel);
        if (!copy) break;
        copy->transform().setLocalPosition({-13.0f, LIST_ORI_POS_Y + BANNER_SPACING * static_cast<float>(i), 0.0f});
        copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        // A provisional name, replaced by the bundle id after the sort.
        copy->setName(std::to_string(i));
        copy->setActive(true);
        BindClick(copy, &UI_NovicePayBag::B_Banner);
        // Both lists grow together, so index i means the same banner in each, even for a copy
        // without a TextureWidget.
        mBannerObjs.emplace_back(copy);
        mBannerList.emplace_back(ComponentOf<engine::TextureWidget>(copy));
    }
    // Highest sortId first, the reverse of UI_NewPayBag. The banners are placed by index and get
    // their bundle in the loop below, so sorting the rows here moves no object.
    std::stable_sort(mPayBagDataList.begin(), mPayBagDataList.end(),
                     [](const TNewPayBagData& a, const TNewPayBagData& b) { return a.sortId > b.sortId; });
    for (std::size_t i = 0; i < mBannerObjs.size() && i < mPayBagDataList.size(); ++i) {
        // B_Banner reads the id back from this name.
        if (engine::SceneObject* obj = mBannerObjs[i].get()) obj->setName(std::to_string(mPayBagDataList[i].id));
        if (engine::TextureWidget* tex = i < mBannerList.size() ? mBannerList[i].get() : nullptr)
            FrameTaskManager::StartFrameTaskEx(
                GTextureSys::SetTexture(tex, engine::text::toUtf8(mPayBagDataList[i].bannerStr.str())),
                FrameTaskManager::FrameTaskResNotify(), this);
    }
}

// A banner may already be gone, so its Ref is checked before the destroy. Both lists are emptied
// together to keep their indexes matched.
void UI_NovicePayBag::DestroyBanners() {
    for (const auto& o : mBannerObjs)
        if (engine::SceneObject* obj = o.get()) engine::scene::destroy(obj);
    mBannerObjs.clear();
    mBannerList.clear();
}

void UI_NovicePayBag::UpdateListData() {
    LogAction("UpdateListData");
    DestroyBanners();
    mPayBagDataList.clear();
    // The countdown belonged to the list torn down; the next take-over starts it from the new list.
    mOfferTime = 0;
    // CheckList may wait behind a message box for many frames; with mOfferTime at 0, update leaves
    // the label alone until the new list is taken over.
    OpenNovicePayBag();
}

void UI_NovicePayBag::update() {
    // The countdown ends by itself: UpdateOfferTime sets mOfferTime to 0 in the same call that
    // writes the final 0:00:00.
    if (mOfferTime > 0 && Visible() && IsLoaded()) UpdateOfferTime();
}

void UI_NovicePayBag::UpdateOfferTime() {
    double left = 0;
    if (mOfferTime > 0) {
        left = mOfferTime - GTimes::SecondsSinceRealTicks(GData::mNovicePayBagTimeTicks);
        if (left <= 0) {
            left = 0;
            mOfferTime = 0;
        }
        // Never above the offer's own length, whatever the stamp says.
        left = std::min(left, mOfferTime);
    }
    // Stored before the early return below, so the shared value stays current even without a
    // label. The cap comes before the cast, which could otherwise turn a large value negative.
    GData::mNovicePayBagTime = static_cast<std::int32_t>(
        std::min<std::uint32_t>(GTimes::CountdownSecs(left), std::numeric_limits<std::int32_t>::max()));
    // Rounded up, so the label shows 0 only when the time is really over: 3725.2 becomes 3726 and
    // is drawn as 1:02:06. Hours don't roll over into days, so 90000 seconds read 25:00:00.
    const auto secs = static_cast<std::int64_t>(std::ceil(left));
    engine::Label* l = mOfferTimeL.get();
    if (!l || secs == mShownSecs) return;
    mShownSecs = secs;
    if (l)
        l->setText(engine::text::format(u"{0}:{1:D2}:{2:D2}", static_cast<std::int32_t>(secs / 3600),
                                        static_cast<std::int32_t>(secs / 60 % 60),
                                        static_cast<std::int32_t>(secs % 60)));
}

void UI_NovicePayBag::B_Banner(engine::SceneObject* banner) {
    if (!banner) return;
    const std::string& name = banner->name();
    // from_chars reports a number above 255 as out of range for this type, so it is refused below
    // and can't wrap to another id.
    std::uint8_t id = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (ec != std::errc() || end != name.data() + name.size()) return;
    // A well-formed number isn't enough: the id must belong to a row of the current list,
    // otherwise the tap does nothing.
    for (const TNewPayBagData& row : mPayBagDataList) {
        if (row.id != id) continue;
        AskServerPayBag(id);
        return;
    }
}

// Asks whether the bundle may be bought; no purchase happens here. A tap while another answer is
// awaited is dropped.
void UI_NovicePayBag::AskServerPayBag(std::uint8_t payBagId) {
    if (GFunction::IsWaitServer()) return;
    PacketData request;
    request.Push(payBagId);
    GFunction::SendAndWait(request, 14, 11);
}

void UI_NovicePayBag::RecivePayBag(const TPayBagCanBuy& answer) {
    const std::uint8_t paybagId = answer.id;
    const std::uint8_t result = answer.answer;
    const auto row = std::find_if(mPayBagDataList.begin(), mPayBagDataList.end(),
                                  [&](const TNewPayBagData& r) { return r.id == paybagId; });
    const auto& offered = GData::mNovicePayBagList;
    const auto bag =
        std::find_if(offered.begin(), offered.end(), [&](const TNovicePayBag& b) { return b.paybagId == paybagId; });
    // The offer may have changed while the answer was on its way, so a result of 1 still needs the
    // bundle in both lists. In the other cases the box is followed by a request for a fresh novice
    // list.
    if (result != 1 || row == mPayBagDataList.end() || bag == offered.end()) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(ShopTexts::OfferUnavailable,
                                         [](const std::vector<std::int32_t>&) { GFunction::AskServerNovicePayBag(); },
                                         {});
        return;
    }
    // Copied so that the callback doesn't depend on iterators into lists that a new offer would
    // replace.
    const TNewPayBagData data = *row;
    const std::uint8_t left = bag->buyCount;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::NEW_PAYBAGEXPLAIN, [data, left] { UI_NewPayBagExplain::Inst()->OpenUI(data, left); },
        [] { UI_NewPayBagExplain::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_NovicePayBag::onDestroy() {
    DestroyBanners();
    UISingleton<UI_NovicePayBag>::onDestroy();
}

ENGINE_METHODS(UI_NovicePayBag, B_Banner)
