#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/TCommItemData.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/kit/Forward.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A draw played card by card: each card first as a sealed envelope dressed for a rarity band, then, on a click,
// the character with name, class, stars and voice. An envelope may show a lower band than its card; such a card's
// reveal plays the star-up, which turns the envelope to its true band first. Only character draws advance by
// clicks; every draw can be skipped.
class UI_GashaponAnime : public UISingleton<UI_GashaponAnime> {
    ENGINE_COMPONENT(UI_GashaponAnime, engine::Component)

public:
    using Action = std::function<void()>;
    enum class EShowKind : std::int32_t { Envelope = 0, Character = 1 };
    struct EActionState {
        float waitTime = 0.0f;
        Action endAction;
    };

    static constexpr std::int32_t STAR_UP_3_TO_4 = 10;
    static constexpr std::int32_t STAR_UP_3_TO_5 = 10;
    static constexpr std::int32_t STAR_UP_4_TO_5 = 20;
    static constexpr double GACHA_LOCK_NORMAL_TIME = 1.0;
    static constexpr double GACHA_LOCK_STAR_TIME = 5.0;
    static constexpr std::size_t ENVELOPE_COUNT = 10;
    // How long the opening state of the animation root lasts before clicks are taken.
    static constexpr float OPENING_TIME = 0.8f;
    inline static const engine::Vec3 OUT_POS{10000.0f, 10000.0f, 0.0f};
    inline static const engine::Vec3 IN_L2D_POS{0.0f, 0.08f, 0.0f};
    inline static const engine::Vec3 IN_TEX_POS{0.0f, 0.0f, 0.0f};

    // The rarity an envelope shows for a card of `rare`, from one roll of the game's generator (none for a card
    // below 4 or for the card that keeps its band).
    static std::int32_t DisguisedRarity(std::int32_t rare, bool keepsTrueRarity);

    void OpenUI(std::uint8_t hireKind, std::vector<TCommItemData> hireList,
                const std::vector<std::uint16_t>& newNpcList, std::int32_t unStarUpIdx, Action endAction);
    void CloseUI();
    void ClickedBack(engine::SceneObject* = nullptr);
    void ClickedSkip(engine::SceneObject* = nullptr);
    void update() override;

    // ---- read by tests ----
    std::int32_t Idx() const { return mIdx; }
    EShowKind NowShowKind() const { return mNowShowKind; }
    const std::array<std::int32_t, ENVELOPE_COUNT>& EnvelopeRare() const { return mEnvelopeRare; }
    std::size_t PendingActions() const { return mActionWaitList.size(); }
    double ClickLockTime() const { return mClickLockTime; }
    bool IsLoadComplete() const { return mIsLoadComplete; }
    // The animation root's state: "Gasha" while the opening plays, else the last trigger's.
    const std::string& AnimState() const { return mAnimState; }
    // Every trigger and timed step, in order ("Gasha", "Tap", "Tap_StarUp", "dress", "voice").
    std::vector<std::string> mSteps;
    std::size_t CharObjectCount() const { return mCharObjDic.size(); }
    engine::SceneObject* CharObject(std::uint16_t cardID) const;
    bool NewEffectShown() const;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    FrameTask DoLoadComplete(engine::Ref<UI_GashaponAnime> self);
    FrameTask ShowWhenReady(engine::Ref<UI_GashaponAnime> self);
    FrameTask StartAnime(engine::Ref<UI_GashaponAnime> self);
    void NextAnime();
    void PlayEnvelope();
    void PlayCharacter(bool isStarUp);
    void SetEnvelope(engine::SceneObject* obj, std::int32_t rare);
    void SetEnvelopeStarUp(std::int32_t rare);
    void SetEnvelopeShow(std::int32_t rare);
    void SetCharShow(std::int32_t idx);
    void SetWaitAction(float waitTime, Action action) { mActionWaitList.push_back({waitTime, std::move(action)}); }
    void Trigger(const char* name);
    void PlayVoice(std::uint16_t npcID);
    void ShowEnvelopeOnly(engine::SceneObject* env);
    void EndLoading();

    engine::Ref<engine::SceneObject> mParent, mEf_S4, mEf_S5, mEnvelopeExObj, mEf_New, mL2DParent, mTexParent, mSkipBtn,
        mStarRoot;
    std::array<engine::Ref<engine::SceneObject>, ENVELOPE_COUNT> mEnvelopeAry;
    engine::Ref<engine::Sprite> mTexture_StarUp, mT_Wax_StarUP, mProfSprite;
    std::array<engine::Ref<engine::SceneObject>, 5> mStarEffect;
    engine::Ref<engine::Label> mCharName, mProfLabel;
    engine::Ref<L2DRender> mL2DRender;
    engine::Ref<engine::TextureWidget> mCharTexture;
    std::int32_t mIdx = 0;
    EShowKind mNowShowKind = EShowKind::Character;
    std::map<std::uint16_t, engine::Ref<engine::SceneObject>> mCharObjDic;
    std::map<std::uint16_t, bool> mNewNpcDic;
    std::array<std::int32_t, ENVELOPE_COUNT> mEnvelopeRare{};
    engine::Ref<SoundBox> mNowSound;
    double mLastPlayTime = 0.0;
    double mClickLockTime = 1.0;
    std::vector<EActionState> mActionWaitList;
    std::uint8_t mHireKind = 0;
    std::vector<TCommItemData> mHireList;
    std::int32_t mUnStarUpIdx = -1;
    Action mUiEndAction;
    bool mIsLoadComplete = false;
    bool mIsClosed = false;
    bool mIsLoadingShown = false;
    std::string mAnimState;
    float mAnimStateLeft = 0.0f;
};
