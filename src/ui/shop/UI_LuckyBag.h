#pragma once

#include "app/FrameTask.h"
#include "data/GLuckyBagQueue.h"
#include "data/TCommItemData.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// Rewards just received, opened on screen one bag at a time: a single reward as one large icon, a package of up to
// ten as icons laid out by their number. The queue is class-wide so that callers fill it before the screen exists;
// every show presents the next queued bag, and a click first hands the bag's rewards to the new-character
// presentation, then finishes the opening, moves on or closes.
class UI_LuckyBag : public UISingleton<UI_LuckyBag> {
    ENGINE_COMPONENT(UI_LuckyBag, engine::Component)

public:
    using Action = std::function<void()>;
    using EUILuckyBagState = ELuckyBagShow;

    static constexpr const char* REWARD_SPRITE_NAME = "UIw_08";
    static constexpr const char* BONUS_SPRITE_NAME = "UIw_21";
    static constexpr std::size_t PACKAGE_SIZE = GLuckyBagQueue::PACKAGE_SIZE;

    // ---- class-wide: the queue, oldest first, and the bag on display ----
    inline static std::vector<std::vector<TCommItemData>>& mBagContentList = GLuckyBagQueue::mBagContentList;
    inline static std::vector<EUILuckyBagState>& mOpenStateList = GLuckyBagQueue::mOpenStateList;
    inline static std::vector<std::int32_t>& mPicIdList = GLuckyBagQueue::mPicIdList;
    inline static std::array<TCommItemData, PACKAGE_SIZE> mBagContent{};
    inline static EUILuckyBagState mOpenState = EUILuckyBagState::None;
    inline static std::int32_t mPicId = 0;
    inline static bool mIsBonus = false;
    inline static Action mCallback;

    static void ResetData() { GLuckyBagQueue::ResetData(); }
    static void AddData(const TCommItemData& bagContent) { GLuckyBagQueue::AddData(bagContent); }
    static void AddData(const std::vector<TCommItemData>& bagContent, std::int32_t picId) {
        GLuckyBagQueue::AddData(bagContent, picId);
    }
    static bool AddOpening(const TLuckyBagOpenData& bag) { return GLuckyBagQueue::AddOpening(bag); }
    // Stays for every later bag until set again.
    static void SetTitle(bool isBonus) { mIsBonus = isBonus; }
    static void SetCallback(Action callback) { mCallback = std::move(callback); }

    // ---- the screen ----
    void OnClickBackPanel(engine::SceneObject* = nullptr);
    void OnMeetEnd();

    // ---- read by tests ----
    bool IsProcessFinished() const { return isProcessFinished; }
    // The sounds played for the bags on display, in order.
    std::vector<std::int32_t> mPlayedSounds;
    engine::Vec3 IconPosition(std::size_t n, std::size_t k) const { return mIconPositionAy[n - 1][k - 1]; }
    engine::SceneObject* PackageIcon(std::size_t i) const { return mIconObjectAy[i].rootObject.get(); }
    const std::vector<TCommItemData>& CurDisplayItemList() const { return mCurDisplayItemList; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    // One reward widget of the layout with the tweens of its parts.
    struct TIconObject {
        engine::Ref<engine::SceneObject> rootObject;
        engine::Ref<engine::UITweener> rarityTween, cardRootTween, mainTextureTween, professionTween, otherRootTween,
            nameLabelTween, numLabelTween;
        bool mIsStarted = false;
        void bind(engine::SceneObject* root);
        void ResetTween();
        void PlayTween();
        void SampleTween(float factor);
        bool IsTweenStarted() const { return mIsStarted; }
        bool IsTweenFinished() const;
    };

    void UpdateDisplay();
    void UpdateSettlementDisplay();
    void UpdateOpenDisplay();
    void ShowEffects(bool on);
    void FastForwardTween();
    void PlaySound(std::int32_t id);
    void PlaySoundOnce();
    FrameTask PackageOpening(engine::Ref<UI_LuckyBag> self);

    std::array<std::vector<engine::Vec3>, PACKAGE_SIZE> mIconPositionAy;
    std::array<TIconObject, PACKAGE_SIZE> mIconObjectAy;
    TIconObject mIconObject;
    std::vector<TCommItemData> mCurDisplayItemList;
    engine::Ref<engine::SceneObject> mSettlementRoot, mOpenRoot, mMask, mPackageEffect, mPackageEffect2,
        mPackageEffect3, mClickPanel;
    engine::Ref<engine::Sprite> mTitleSprite;
    std::array<engine::Ref<engine::UITweener>, 4> mScreenTweens;  // sprite, touch prompt, light alpha, light move
    FrameTaskManager::FrameTaskExPtr mPackageTask;
    bool isProcessFinished = false;
    bool hasProcessPlaySound = false;
};
