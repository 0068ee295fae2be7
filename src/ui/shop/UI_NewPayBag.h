#pragma once

#include "data/TNewPayBagData.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"
#include "ui/shop/UI_NewPayBagList.h"

#include <cstdint>
#include <string>
#include <vector>

// The page of the limited bundles on sale now: a vertical list of banners, each with its time left, each opening the
// bundle page. In the store-review mode every bundle of the table is listed, without times and nothing asked.
class UI_NewPayBag : public UISingleton<UI_NewPayBag> {
    ENGINE_COMPONENT(UI_NewPayBag, engine::Component)

public:
    inline static const engine::Vec3 BANNER_GAP{0.0f, -200.0f, 0.0f};
    inline static const engine::Vec3 BANNER_START_POS{0.0f, 715.0f, 0.0f};
    static constexpr std::size_t COUNT_PAGE_BANNER = 4;

    struct TPackageData {
        TNewPayBagData Data;
        std::uint8_t Count = 0;  // purchases the player has left
        double EndTime = 0;      // the end of the sale on the monotonic clock (GFunction::GetRealTimeTotalSecs)
    };
    struct TEventEntranceBanner {
        std::uint8_t dataId = 0;
        std::u16string textureName;
        bool isNew = false;
        bool isLimitTime = false;
        std::uint8_t sortPriority = 0;
        bool isEnable = false;
    };
    struct TBanner {
        engine::Ref<engine::SceneObject> mObj;
        engine::Ref<engine::TextureWidget> mMainTexture;
        engine::Ref<engine::Label> mText_RemainTime;
        std::int64_t mShownSecs = -1;  // the seconds the label was last written for, so a frame writes no new text
    };

    // The server's list of the new bundles, read whole.
    void OpenUI(const std::vector<TNewPayBagEntry>& list);
    void OnClickBanner(engine::SceneObject* banner);

    // What the page holds, in insertion order of the list; the banners to show, in display order.
    const std::vector<std::pair<std::uint8_t, TPackageData>>& Packages() const { return mPackageDataDic; }
    inline static std::vector<TEventEntranceBanner> mBannerInfoList;
    const std::vector<TBanner>& Banners() const { return mBannerList; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    const TPackageData* FindPackage(std::uint8_t id) const;
    void BuildBannerInfo();
    void SetBanners();
    void ReviewList();

    engine::Ref<engine::SceneObject> mBannerScrollView;
    engine::Ref<engine::SceneObject> mBannerTemplate;
    std::vector<TBanner> mBannerList;
    // Few entries and looked up by id: a small vector keeps the list's order and costs no hashing.
    std::vector<std::pair<std::uint8_t, TPackageData>> mPackageDataDic;
    bool mListed = false;  // the list came (or the review list was built): the banners follow it
};
