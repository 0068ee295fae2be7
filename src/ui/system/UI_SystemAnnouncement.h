#pragma once

#include "app/FrameTask.h"
#include "data/TTextData.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The bulletin dialog: every announcement of the table, highest id first, in a list of twelve recycled rows of
// variable height; a tapped entry opens its content page of paragraphs and pictures. Closing it ends the bulletin
// until the next load or server day and lets the login flow go on to its pay-bag offers.
class UI_SystemAnnouncement : public UISingleton<UI_SystemAnnouncement> {
    ENGINE_COMPONENT(UI_SystemAnnouncement, engine::Component)

public:
    static constexpr int ANNOUNCE_OBJECT_COUNT = 12;
    static constexpr int COMPONENT_GAP = 15;
    static constexpr int BANNER_HEIGHT = 134;
    static constexpr int TYPE_HEIGHT = 32;
    static constexpr int MINIMUM_TITLE_WIDTH = 216;

    // One reusable row of the list.
    class AnnounceObject {
    public:
        static constexpr int COLLIDER_GAP = 10;

        explicit AnnounceObject(engine::SceneObject* announceObj);
        // Shows entry curIdx of the sorted list at local y posY.
        void SetAnnounce(UI_SystemAnnouncement& owner, float posY, int curIdx);
        void ShowAnnounceObj(bool isShow);
        int GetAnnounceHeight() const;

        engine::Ref<engine::TextureWidget> AnnounceBanner;
        engine::Ref<engine::Sprite> AnnounceType;
        engine::Ref<engine::Label> AnnounceDate;
        engine::Ref<engine::Label> AnnounceContent;
        engine::Ref<engine::Widget> ColliderWidget;
        engine::Ref<engine::SceneObject> AnnounceObj;
        int CurrentIndex = 0;
    };

    void OnDragStart();
    void OnDragEnd();
    void OnClickClose(engine::SceneObject* obj);
    void OnClickContentBack(engine::SceneObject* obj);
    void OnClickAnnounce(engine::SceneObject* targetObj);

    // "20{0}/{1}/{2} {3}:00" of the start, when both years are set; else empty.
    static std::u16string ScheduleText(const AnnounceData& data);

    // For tests.
    const std::vector<AnnounceData>& AnnounceList() const { return mAnnounceDataList; }
    const std::vector<AnnounceObject>& Rows() const { return mAnnounceObjAy; }
    int CurrentStartIndex() const { return mCurrentStartIndex; }
    float AnnounceObjInitPosY() const { return mAnnounceObjInitPosY; }
    engine::ScrollView* AnnounceScrollView() const { return mAnnounceScrollView.get(); }
    engine::SceneObject* EndObject() const { return mAnnounceEndObject.get(); }
    // How often an entry's text was measured: once per entry, never per scroll step.
    int MeasureCount() const { return mMeasureCount; }
    const std::vector<engine::SceneObject*> ContentParagraphs() const;
    const std::vector<engine::SceneObject*> ContentPictures() const;
    bool IsDragging() const { return mIsDragging; }

    int GetStartIndexByHeight(float heightVal) const;
    float GetAnnounceHeightByIndex(int beforeIndex) const;
    // Runs the recycling as a frame of dragging would.
    void UpdateAnnounceObject(bool forceUpdate);

protected:
    void OnLoadComplete() override;
    void onDestroy() override;
    void update() override;

private:
    void TransferAnnounceData();
    void InitAnnounceObj();
    void OpenMainPage(bool reset);
    void ResetAnnouncePanel();
    float CaculateLabelHeight(int dataIndex);
    static float GetBannerHeight(const AnnounceData& data);
    void SetTitle(const std::u16string& titleStr);
    static FrameTask OpenContentPage(engine::Ref<UI_SystemAnnouncement> self, AnnounceData saData);
    void RecycleContent();
    void DestroyContent();
    engine::SceneObject* TakeFromQueue(std::deque<engine::Ref<engine::SceneObject>>& queue,
                                       const engine::Ref<engine::SceneObject>& templ);

    bool mIsInitialized = false;
    bool mIsDragging = false;
    engine::Ref<engine::Label> mTitleLabel;
    engine::Ref<engine::Sprite> mTitleSprite;
    engine::Ref<engine::Label> mTestLabel;
    engine::Ref<engine::SceneObject> mCloseButton;
    engine::Ref<engine::SceneObject> mAnnouncePage;
    engine::Ref<engine::Panel> mAnnouncePanel;
    engine::Ref<engine::ScrollView> mAnnounceScrollView;
    engine::Ref<engine::SceneObject> mAnnounceTemplate;
    engine::Ref<engine::SceneObject> mAnnounceEndObject;
    float mAnnounceObjInitPosY = 0.0f;
    std::vector<AnnounceObject> mAnnounceObjAy;
    int mCurrentStartIndex = -1;
    std::vector<AnnounceData> mAnnounceDataList;
    // The top of entry i is at mHeightSums[i] below the first; the last element is the whole list. Measured once
    // when the list is built, so scrolling only looks them up.
    std::vector<float> mHeightSums;
    int mMeasureCount = 0;
    engine::Ref<engine::SceneObject> mContentPage;
    engine::Ref<engine::Panel> mContentPanel;
    engine::Ref<engine::ScrollView> mContentScrollView;
    engine::Ref<engine::SceneObject> mContentBackButton;
    engine::Ref<engine::SceneObject> mLabelTemplate;
    engine::Ref<engine::SceneObject> mTextureTemplate;
    std::vector<engine::Ref<engine::SceneObject>> mLabelList;
    std::vector<engine::Ref<engine::SceneObject>> mTextureList;
    std::deque<engine::Ref<engine::SceneObject>> mLabelObjQueue;
    std::deque<engine::Ref<engine::SceneObject>> mTextureObjQueue;
};
