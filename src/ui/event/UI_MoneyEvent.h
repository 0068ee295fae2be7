#pragma once

#include "app/FrameTask.h"
#include "data/GMoneyEventAsked.h"
#include "data/TOfferReplies.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "rules/texts/EventTexts.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One money event: reward tiers on the counter of the player's top-ups or spending that the event's kind (1-4)
// selects, claimed strictly in tier order, with a featured character, the time left and an introduction video
// that plays by itself on the first opening of each event serial. The event's data is asked from the server when
// the kind holds none and kept per kind in the store.
class UI_MoneyEvent : public UISingleton<UI_MoneyEvent> {
    ENGINE_COMPONENT(UI_MoneyEvent, engine::Component)

public:
    static constexpr engine::Vec3 INFO_HIDE_POS{1000.0f, 0.0f, 0.0f};
    static constexpr std::int32_t BGPICID = 203;
    // How far a claimed tier's mask darkens it: the stamp shows over the tier, which stays readable beneath.
    static constexpr float CLAIMED_DIM = 0.6f;
    // The tier text of each kind, by kind.
    static constexpr std::array<std::int32_t, 5> COND_KIND{0, EventTexts::TopUpCrystals, EventTexts::TopUpDays,
                                                           EventTexts::SpendCrystals, EventTexts::TopUpDays};
    // Kind 2 shows no time while more than this is left.
    static constexpr std::uint32_t LONG_EVENT_SEC = 5184000;

    class TEvtItem {
    public:
        engine::Ref<engine::SceneObject> itemObj;
        engine::Ref<engine::Label> lblInfo;
        engine::Ref<engine::Label> lblNowVal;
        engine::Ref<engine::SceneObject> btnClearObj;
        engine::Ref<engine::Button> btnClear;
        engine::Ref<engine::Label> lblClear;
        engine::Ref<engine::TweenRotation> trBtnClear;
        std::array<engine::Ref<engine::SceneObject>, 2> rewardObjAy;
        engine::Ref<engine::Sprite> imgMask;
        engine::Ref<engine::Label> imgGet;
        std::uint8_t mIdx = 0;
    };

    // The event entrance's and the home banners' way in: kinds outside 1-4 are ignored; a kind whose data is held
    // opens at once, else its data is asked (6,11) and the reply opens it.
    static void OpenUI(std::int32_t evtKind);
    // The page of the event whose data has just been stored, or first its video when it is not yet watched.
    static void OpenReceived();
    // The (6,12) reply.
    void ReceiveGetReward(const TMoneyEventClaim& claim);
    static bool ChkIsVideoWatched(std::int32_t evtKind, std::uint16_t evtSN);
    static void AddVideoWatched(std::int32_t evtKind, std::uint16_t evtSN);
    // The page of the bottom bar's page stack.
    void OpenUI();
    static void OpenMovie();
    static void MovieEndCallback();

    void BtnClearClick(engine::SceneObject* obj);
    void BtnPlayClick(engine::SceneObject* = nullptr);

    // The kind shown or asked for; 0 before any.
    inline static std::int32_t& mNowEvtKind = GMoneyEventAsked::mNowEvtKind;
    static void ResetStatics();

    // For tests.
    const std::vector<TEvtItem>& EvtItemList() const { return mEvtItemList; }
    engine::SceneObject* InfoPanel() const { return mObjInfoTrans.get(); }
    engine::Sprite* ChargeBar() const;
    engine::Label* TimeLabel() const;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    bool BindRow(engine::SceneObject* obj, int number, TEvtItem& item);
    TEvtItem* GetEvtItem(int i);
    void ShowTitleInfoText();
    void UpdateUI();
    void ShowItem(int i);
    void UpdateTime();
    void GetReward(std::uint8_t tierIdx);
    void UnLoad();
    static std::uint32_t GetLastTime(std::int32_t kind);
    static std::u16string GetTimeStr(std::uint32_t secs);
    FrameTask LoadMoneyEvent(engine::Ref<UI_MoneyEvent> self);

    engine::Vec3 cOriCharInfoPos{};
    float cTopY = 0.0f;
    float cDisY = 0.0f;
    std::vector<TEvtItem> mEvtItemList;
    engine::Ref<engine::Label> mLblTimeText;
    engine::Ref<engine::Label> mLblInfoText;
    engine::Ref<engine::TextureWidget> mImgBg;
    engine::Ref<engine::SceneObject> mTransParent;
    engine::Ref<engine::ScrollView> mScrollPanItem;
    engine::Ref<engine::Sprite> mImgChargeBar;
    engine::Ref<engine::SceneObject> mBtnPlayObj;
    float mDeltaTime = 0.0f;
    float mChkTime = 1.0f;
    engine::Ref<engine::SceneObject> mObjInfoTrans;
    engine::Ref<engine::Sprite> mImgCharClass;
    engine::Ref<engine::Label> mLblCharName;
    engine::Ref<engine::Label> mLblCharMaxHP;
    engine::Ref<engine::Label> mLblCharMaxATK;
    engine::Ref<engine::Label> mLblCharMaxDEF;
    std::array<engine::Ref<engine::Sprite>, 6> mImgStarAy;
    engine::Ref<L2DRender> mL2DRender;
    // What the figure camera draws, shown among the screen's widgets over the event's picture.
    std::shared_ptr<engine::render::RenderTexture> mL2DTexture;
    engine::Ref<engine::SceneObject> mL2DTransParent;
    engine::Ref<L2DModel> mL2DModel;
    engine::Ref<T2DModel> mPicture;

    // A claim's answer reaches the page that is up; its handler reads none for a page that is not.
    ReplyFollow<UI_MoneyEvent, TMoneyEventClaim> mClaimFollow{this, &UI_MoneyEvent::ReceiveGetReward,
                                                              EFollowWhen::Shown};
};
