#pragma once

#include "data/TEquipGrowth.h"
#include "data/TEquipReplies.h"
#include "data/TEquipment.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Toggle.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The equipment enhance page: one owned weapon or armour piece gains one level per (5,22) step, paid in coins and
// one stone, with a blessing ticket from level 7. The automatic enhance on the same page sends step after step.
// The reply updates the bag whether or not the page is shown; only a shown page plays the outcome.
class UI_EqEnhance : public UISingleton<UI_EqEnhance> {
    ENGINE_COMPONENT(UI_EqEnhance, engine::Component)

public:
    struct TBeadItem {
        engine::Ref<engine::SceneObject> gObj;
        engine::Ref<engine::Sprite> imgBead;
        engine::Ref<engine::Sprite> imgLock;
        engine::Ref<engine::SceneObject> effLock;
    };
    struct TEffItem {
        engine::Ref<engine::SceneObject> itemObj;
        void PlayEff() const;
        void Hide() const;
    };

    static constexpr std::uint8_t kMain = 5;
    static constexpr std::uint8_t kSubEnhance = 22;
    static constexpr std::int32_t kMaxLevel = 10;
    static constexpr std::int32_t kBlessFrom = 7;
    inline static const engine::Vec3 OUT_POS{800.0f, 0.0f, 0.0f};
    inline static const engine::Vec3 IN_POS{0.0f, 0.0f, 0.0f};
    inline static const engine::Vec3 LIQUID_OUT_POS{800.0f, -117.0f, 0.0f};
    inline static const engine::Vec3 LIQUID_IN_POS{0.0f, -117.0f, 0.0f};

    // The chosen piece, kept while the page is closed.
    inline static std::int32_t mWeaponIdx = -1;
    inline static std::int32_t mArmorIdx = -1;
    static bool IsEmpty() { return mWeaponIdx == -1 && mArmorIdx == -1; }
    static void SetEquip(std::int32_t wpIdx, std::int32_t arIdx);

    // ---- the rules ----
    // Coins for the step from enLv; 0 (no step) for a rarity below 1 or a place outside the price table.
    static std::uint32_t GetNeedCoin(std::int32_t rareVal, std::int32_t enLv);
    static std::int32_t GetEnStoneIdx(std::int32_t rareVal);
    // Stones held of the index the chosen piece needs.
    std::uint32_t GetEnStoneNum(std::int32_t rareVal) const;
    // The chosen piece as the bag holds it now; an empty view (eqID 0) when it is gone.
    static TEquipData ChosenEquip();
    bool ChkEnhance(bool chkMoney);
    // The (5,22) request for one step of `eq`; the blessing byte only counts from level 7.
    static std::shared_ptr<PacketData> BuildEnhanceRequest(const TEquipData& eq, bool bless);

    // What a (5,22) reply did to the card, played: the outcome's effect and sound, the refresh a second later.
    void ReceiveEqEnhance(const TEqEnhanceOutcome& out);
    // The home menu's page action.
    void OpenUI() { Show(true); }

    // ---- buttons ----
    void BtnOkClick(engine::SceneObject* = nullptr);
    void BtnEqSelClick(engine::SceneObject* = nullptr);
    void BtnHelpClick(engine::SceneObject* = nullptr);
    void BtnGoForgClick(engine::SceneObject* = nullptr);
    void TglBlessValChange();
    void SetUI();

    // ---- the automatic enhance ----
    void BtnOpenAuto(engine::SceneObject* = nullptr);
    void BtnAutoCancel(engine::SceneObject* = nullptr);
    void BtnAutoStart(engine::SceneObject* = nullptr);
    void BtnStopAutoEnhance(engine::SceneObject* = nullptr);
    void ClickCountAdd(engine::SceneObject* = nullptr) { AddEnTargetCount(1, true); }
    void ClickCountDec(engine::SceneObject* = nullptr) { AddEnTargetCount(-1, true); }
    void ClickLvAdd(engine::SceneObject* = nullptr) { AddEnTargetLv(1); }
    void ClickLvDec(engine::SceneObject* = nullptr) { AddEnTargetLv(-1); }
    void LongClickCountAdd(engine::SceneObject*, int n) { AddEnTargetCount(std::min(n, 20), true); }
    void LongClickCountDec(engine::SceneObject*, int n) { AddEnTargetCount(-std::min(n, 20), true); }
    void LongClickLvAdd(engine::SceneObject*, int) { AddEnTargetLv(1); }
    void LongClickLvDec(engine::SceneObject*, int) { AddEnTargetLv(-1); }
    void TglAutoBlessValChange();
    bool DoAutoEnhance();
    bool ChkAutoEnhance() const;
    bool ChkNextAutoEnhance();
    void CancelAuto();
    void CancelLock();
    void AddEnTargetCount(std::int32_t n, bool refreshStart);
    void AddEnTargetLv(std::int32_t n);

    // ---- read by tests ----
    const TEquipData& EqData() const { return mEqData; }
    bool IsAutoEn() const { return mIsAutoEn; }
    std::int32_t AutoEnCount() const { return mAutoEnCount; }
    std::int32_t AutoEnTargetLv() const { return mAutoEnTargetLv; }
    std::int32_t AutoEnTargetCount() const { return mAutoEnTargetCount; }
    bool BlessOn() const { return mTglBlessUse && mTglBlessUse->value(); }
    void SetBless(bool on) {
        if (mTglBlessUse) mTglBlessUse->setValue(on);
    }
    void SetAutoBless(bool on) {
        if (mTglAutoBlessUse) mTglAutoBlessUse->setValue(on);
    }
    // The last outcome the page played: 1 rise, 0 no change, -1 fall.
    std::int32_t LastShownOutcome() const { return mLastShownOutcome; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void UpdateAutoStartBtn();
    void SetAutoInfo();
    void SendStep(bool bless, bool automatic);
    void UnlockBead(std::size_t slot);
    std::u16string StoneCountText(std::int32_t count) const;

    TEquipData mEqData;
    std::array<TBeadItem, 2> mBeadItemAy{};
    TEffItem mEffSucess;
    TEffItem mEffNoChange;
    TEffItem mEffFail;
    bool mIsAutoEn = false;
    std::int32_t mAutoEnCount = 0;
    std::int32_t mAutoEnTargetLv = 1;
    std::int32_t mAutoEnTargetCount = 1;
    std::int32_t mNowEnLv = 0;
    std::int32_t mLastShownOutcome = 0;
    // Copying one toggle into the other raises the other's change: this stops the echo.
    bool mMirroring = false;

    engine::Ref<engine::SceneObject> mBtnOk;
    engine::Ref<engine::SceneObject> mBtnAuto;
    engine::Ref<engine::SceneObject> mBtnGoForg;
    engine::Ref<engine::SceneObject> mGInfo;
    engine::Ref<engine::Label> mLblEnMax;
    engine::Ref<engine::Label> mLblValueText;
    engine::Ref<engine::Label> mLblValue;
    engine::Ref<engine::Label> mLblAddValue;
    engine::Ref<engine::SceneObject> mLblHint;
    engine::Ref<engine::SceneObject> mAddIcon;
    engine::Ref<engine::SceneObject> mCard;
    engine::Ref<engine::Label> mLblEqName;
    engine::Ref<engine::SceneObject> mMoneyInfo;
    engine::Ref<engine::SceneObject> mStoneInfo;
    engine::Ref<engine::Label> mLblCoinCost;
    engine::Ref<engine::Label> mLblCoinHave;
    engine::Ref<engine::Label> mLblStoneCost;
    engine::Ref<engine::Label> mLblStoneHave;
    std::array<engine::Ref<engine::Sprite>, 2> mImgStone{};
    engine::Ref<engine::SceneObject> mLockLiquid;
    engine::Ref<engine::Toggle> mTglBlessUse;
    engine::Ref<engine::Label> mLblBlessNum;

    engine::Ref<engine::SceneObject> mGrpAuto;
    engine::Ref<engine::Toggle> mTglAutoBlessUse;
    engine::Ref<engine::Label> mLblEnCount;
    engine::Ref<engine::Label> mLblLvTarget;
    engine::Ref<engine::Label> mLblAutoCost;
    engine::Ref<engine::Label> mLblAutoHave;
    std::array<engine::Ref<engine::Sprite>, 2> mImgAutoStone{};
    engine::Ref<engine::SceneObject> mBtnStart;
    engine::Ref<engine::SceneObject> mGAutoInfo;
    engine::Ref<engine::Label> mLblInfo1;
    ReplyFollow<UI_EqEnhance, TEqEnhanceOutcome> mEnhanceFollow{this, &UI_EqEnhance::ReceiveEqEnhance,
                                                                EFollowWhen::Shown};
};
