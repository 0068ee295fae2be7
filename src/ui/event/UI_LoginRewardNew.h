#pragma once

#include "data/TAccountReplies.h"
#include "data/TLoginReplies.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "rules/GFunction.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>

// The monthly calendar of daily login rewards: up to 31 days, the days collected this month marked, the day just
// granted animated while the buttons wait for it, and missed days re-signed for crystals. Mode 1 is the login
// chain's (a granted day), mode 2 the event banner's view with nothing queued, mode 3 the banner's with queued days.
class UI_LoginRewardNew : public UISingleton<UI_LoginRewardNew> {
    ENGINE_COMPONENT(UI_LoginRewardNew, engine::Component)

public:
    static constexpr int MAX_DAY = 31;
    static constexpr float OFFSET_Y = 63.0f;
    static constexpr const char* BAK_NORMAL = "bak_031";
    static constexpr const char* BAK_SPECIAL = "bak_032";
    static constexpr engine::Vec3 HIDE_POS{1000.0f, 0.0f, 0.0f};
    static constexpr std::int32_t SOUND_GET = 8;

    struct TRewardItem {
        engine::Ref<engine::SceneObject> itemObj;
        engine::Ref<engine::SceneObject> itemTrans;
        engine::Ref<engine::SceneObject> effGetObj;
        engine::Ref<engine::TweenAlpha> taGet;
        engine::Ref<engine::TweenScale> tsGet;
        engine::Ref<engine::TweenScale> tsGetRoot;
        engine::Ref<engine::ParticleSystem> effGet;
        engine::Ref<engine::Sprite> imgRarity;
        engine::Ref<engine::Sprite> imgBak;
    };

    static void OpenLoginRewardDay(std::int32_t openMode);

    void BtnOkClick(engine::SceneObject* = nullptr);
    // The back key: the OK, said in the log.
    void EscBack() {
        LogAction("EscBack");
        BtnOkClick();
    }
    void BtnReSignClick(engine::SceneObject* = nullptr);
    void UnLock() { mIsLock = false; }
    void RefreshLoginDay();
    // Whether a missed day can be re-signed now, and its price; with chkCost the crystals must cover it too (else
    // the offer to buy crystals shows). Closes an open message box when it answers true.
    bool CheckResign(bool chkCost, std::uint32_t& needCost);

    // For tests.
    std::int32_t OpenMode() const { return mOpenMode; }
    bool IsLock() const { return mIsLock; }
    std::uint8_t RewardIdx() const { return mRewardIdx; }
    std::int32_t NowMonth() const { return mNowMonth; }
    const std::array<TRewardItem, MAX_DAY>& RewardItems() const { return mRewardItemList; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void SetUI();
    void MoveMarker(engine::SceneObject* marker, int day);

    std::array<TRewardItem, MAX_DAY> mRewardItemList;
    engine::Ref<engine::SceneObject> mTransNextReSign;
    engine::Ref<engine::SceneObject> mTransToday;
    engine::Ref<engine::Label> mDayLabel;
    engine::Ref<engine::SceneObject> mBtnReSignObj;
    std::int32_t mOpenMode = 1;
    std::uint8_t mRewardIdx = 0;
    std::int32_t mNowGSMonth = 0;
    std::int32_t mNowGSDay = 0;
    std::int32_t mNowMonth = 0;
    bool mIsLoaded = false;
    bool mIsLock = false;

    // The calendar turns to the new day while it is up; opened later, it reads the day then.
    ReplyFollow<UI_LoginRewardNew, TLoginDayChanged> mDayFollow{
        this, [](UI_LoginRewardNew& s, const TLoginDayChanged&) { s.RefreshLoginDay(); }, EFollowWhen::Shown};
    // A reward day queued while the calendar is shown is taken at once.
    ReplyFollow<UI_LoginRewardNew, TLoginRewardQueued> mRewardFollow{
        this, [](UI_LoginRewardNew&, const TLoginRewardQueued&) { GFunction::CheckLoginReward(); }, EFollowWhen::Shown};
};
