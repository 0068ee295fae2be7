#pragma once

#include "data/TCommRecords.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

// The crusade act's information page: its banner and texts, the bosses defeated, the next milestone with its
// reward, and the buttons to the milestone reward list, the crusade ranking, the exchange store and the help.
class UI_CrusadeInfo : public UISingleton<UI_CrusadeInfo> {
    ENGINE_COMPONENT(UI_CrusadeInfo, engine::Component)

public:
    static constexpr std::uint16_t kHelpCrusade = 32768;

    // The rank board of GData::mPlayerCrusadeData.crusadeRankList, or message 61004 while it is empty.
    void GetRankList();
    void SetUpText();
    // The milestones as one reward group, each marked got once its count is reached.
    static TCommRewardGrp MilestoneRewards();

    void OnClickRewardListBtn(engine::SceneObject* = nullptr);
    void OnClickRankListBtn(engine::SceneObject* = nullptr);
    void OnClickExchangeBtn(engine::SceneObject* = nullptr);
    void OnClickHelpBtn(engine::SceneObject* = nullptr);

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    engine::Ref<engine::TextureWidget> mBannerTexture;
    engine::Ref<engine::Label> mBannerText;
    engine::Ref<engine::Label> mEnemyKillNum;
    engine::Ref<engine::Label> mNextLabel;
    engine::Ref<engine::Label> mInfoText;
    engine::Ref<engine::Label> mNextNum;
    engine::Ref<engine::SceneObject> mRewardObject;
    engine::Ref<engine::SceneObject> mRewardListBtn;
    engine::Ref<engine::SceneObject> mRankListBtn;
    engine::Ref<engine::SceneObject> mExchangeBtn;
    engine::Ref<engine::SceneObject> mAllGetMask;
    engine::Ref<engine::SceneObject> mAllGetSprite;
    engine::Ref<engine::SceneObject> mHelpBtn;
    ReplyFollow<UI_CrusadeInfo, TCrusadeRankingStored> mRankingFollow{
        this, [](UI_CrusadeInfo& s, const TCrusadeRankingStored&) { s.GetRankList(); }, EFollowWhen::Shown};
};
