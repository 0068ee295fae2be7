#pragma once

#include "app/FrameTask.h"
#include "data/TNewPayBagData.h"
#include "data/TOfferReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <vector>

// The page of the bundles offered to new players for a while after they start, with one countdown for the whole
// offer. A banner asks the server whether its bundle may be bought, then opens the bundle page, which buys it.
class UI_NovicePayBag : public UISingleton<UI_NovicePayBag> {
    ENGINE_COMPONENT(UI_NovicePayBag, engine::Component)

public:
    static constexpr float BANNER_SPACING = 200.0f;
    static constexpr float LIST_ORI_POS_Y = 400.0f;

    // The page's open action: waits for any box to close, then takes over the list and shows it.
    void OpenNovicePayBag();
    // A newer list arrived while the page is visible.
    void UpdateListData();
    // (14, 11) while visible: opens the bundle's page when it may be bought.
    void RecivePayBag(const TPayBagCanBuy& answer);
    void AskServerPayBag(std::uint8_t payBagId);
    void B_Banner(engine::SceneObject* banner);

    // The rows of the offered bundles, in display order; the offer's length counted from the take-over.
    const std::vector<TNewPayBagData>& PayBagDataList() const { return mPayBagDataList; }
    double OfferTime() const { return mOfferTime; }
    const std::vector<engine::Ref<engine::SceneObject>>& BannerObjects() const { return mBannerObjs; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    FrameTask CheckList(engine::Ref<UI_NovicePayBag> self);
    void TakeOverList();
    void BuildList();
    void DestroyBanners();
    void UpdateOfferTime();

    engine::Ref<engine::SceneObject> mBannerSample, mListPanel;
    engine::Ref<engine::Label> mOfferTimeL;
    double mOfferTime = 0;
    std::int64_t mShownSecs = -1;
    std::vector<engine::Ref<engine::TextureWidget>> mBannerList;
    std::vector<engine::Ref<engine::SceneObject>> mBannerObjs;
    std::vector<TNewPayBagData> mPayBagDataList;
    ReplyFollow<UI_NovicePayBag, TNovicePayBagsStored> mListFollow{
        this, [](UI_NovicePayBag& s, const TNovicePayBagsStored&) { s.UpdateListData(); }, EFollowWhen::Shown};
    ReplyFollow<UI_NovicePayBag, TNovicePayBagCanBuy> mCanBuyFollow{
        this, [](UI_NovicePayBag& s, const TNovicePayBagCanBuy& can) { s.RecivePayBag(can.answer); },
        EFollowWhen::Shown};
};
