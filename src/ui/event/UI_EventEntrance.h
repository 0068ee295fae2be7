#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/TOfferReplies.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

// The event entrance: the events running now as a column of picture banners, each opening the screen (or asking
// the request) of its function type. Banner objects are made once and reused by every later build; the pictures
// load one at a time and each banner shows once its own picture has come.
class UI_EventEntrance : public UISingleton<UI_EventEntrance> {
    ENGINE_COMPONENT(UI_EventEntrance, engine::Component)

public:
    struct TEventEntranceBanner {
        std::uint8_t functionType = 0;
        std::string textureName;
        bool isNew = false;
        bool isLimitTime = false;
        std::uint8_t sortPriority = 0;
        bool isEnable = true;
    };
    struct TBanner {
        engine::Ref<engine::SceneObject> mObj;
        engine::Ref<engine::TextureWidget> mMainTexture;
        engine::Ref<engine::Sprite> mHint;
        engine::Ref<engine::Sprite> mHint2;
        engine::Ref<engine::SceneObject> mHint3;
    };

    static constexpr engine::Vec3 BANNER_GAP{0.0f, -172.0f, 0.0f};
    static constexpr engine::Vec3 BANNER_START_POS{0.0f, 137.0f, 0.0f};
    static constexpr int FUNCTION_TYPE_COUNT = 11;

    // Rebuilt before every build; shared by every instance and kept after the screen is gone.
    static std::vector<TEventEntranceBanner> mBannerInfoList;
    static void SetBannerInfo();
    static void ResetStatics();

    // As a show does: the list again from the store, and the banners built anew.
    void RefreshList();

    void OnClickBannerFuctionType_1(engine::SceneObject* = nullptr);
    void OnClickBannerFuctionType_2(engine::SceneObject* = nullptr);
    void OnClickBannerFuctionType_3(engine::SceneObject* = nullptr);
    void OnClickBannerFuctionType_4(engine::SceneObject* = nullptr);
    void OnClickBannerFuctionType_5(engine::SceneObject* = nullptr);
    void OnClickBannerFuctionType_6(engine::SceneObject* = nullptr);
    void OnClickBannerFuctionType_7(engine::SceneObject* = nullptr);
    void OnClickBannerFuctionType_8(engine::SceneObject* = nullptr);
    void OnClickBannerFuctionType_9(engine::SceneObject* = nullptr);
    void OnClickBannerFuctionType_10(engine::SceneObject* = nullptr);
    void OnClickBannerFuctionType_11(engine::SceneObject* = nullptr);

    // For tests.
    const std::vector<TBanner>& BannerList() const { return mBannerList; }
    bool IsBuilding() const { return mSetupTask && mSetupTask->IsRunning(); }
    int StoppedBuilds() const { return mStoppedBuilds; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    void StartSetup();
    FrameTask SetupBannerList();
    void ApplyHintRule(TBanner& banner, std::uint8_t functionType) const;

    engine::Ref<engine::SceneObject> mBannerListRoot;
    engine::Ref<engine::ScrollView> mBannerScrollView;
    engine::Ref<engine::SceneObject> mBannerTemplate;
    engine::Ref<engine::TextureWidget> mTopBannerTexture;
    std::vector<TBanner> mBannerList;
    FrameTaskManager::FrameTaskExPtr mSetupTask;
    int mStoppedBuilds = 0;
    ReplyFollow<UI_EventEntrance, TEventListChanged> mListFollow{
        this, [](UI_EventEntrance& s, const TEventListChanged&) { s.RefreshList(); }, EFollowWhen::Shown};
};
