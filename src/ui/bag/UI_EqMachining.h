#pragma once

#include "data/TEquipGrowth.h"
#include "data/TEquipReplies.h"
#include "data/TEquipment.h"
#include "data/TGrowthReplies.h"
#include "data/TItem.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "ui/bag/UI_EqEnhance.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The machining screen, two pages: decoration (a bead into one of a piece's two sockets, (5,24), with a keep/reject
// choice (5,27) for an occupied socket) and weapon reorder (a new attack order for crystals or a ticket, (5,26)).
// The choices are kept across openings, since the bag page replaces the screen while the player picks. The results
// update the bag whether or not the screen is shown; only a shown screen plays their effects.
class UI_EqMachining : public UISingleton<UI_EqMachining> {
    ENGINE_COMPONENT(UI_EqMachining, engine::Component)

public:
    static constexpr std::int32_t UIKIND_DECORATION = 0;
    static constexpr std::int32_t UIKIND_WPREORDER = 1;
    static constexpr std::int32_t PAGE_NUM = 2;

    struct TBeadHintItem {
        engine::Ref<engine::SceneObject> itemObj;
        engine::Ref<engine::Sprite> imgBead;
        engine::Ref<engine::Sprite> imgLock;
    };
    struct TDecorationGrpItem {
        engine::Ref<engine::SceneObject> itemObj;
        engine::Ref<engine::SceneObject> effObj;
        engine::Ref<engine::Label> lblEffText;
        engine::Ref<engine::Sprite> imgBg;
    };

    // ---- the choices, kept while the screen is closed ----
    inline static std::int32_t mUiKind = UIKIND_DECORATION;
    inline static std::int32_t mDecorationWpIdx = -1;
    inline static std::int32_t mDecorationArIdx = -1;
    inline static std::int32_t mReOrderWpIdx = -1;
    inline static std::int32_t mBeadIdx = -1;
    inline static std::int32_t mNowDecorationIdx = 0;
    inline static std::int32_t mRecastWpIdx = -1;
    inline static std::string cDecoSelBg = "UI_059";
    inline static std::string cDecoUnselBg = "bak_008";
    static void Reset() { mUiKind = UIKIND_DECORATION; }
    // The home menu's page action.
    void OpenUI() { Show(true); }
    static void SetUIKindDecoration() { mUiKind = UIKIND_DECORATION; }
    static void ResetStatics() {
        mUiKind = UIKIND_DECORATION;
        mDecorationWpIdx = mDecorationArIdx = mReOrderWpIdx = mBeadIdx = mRecastWpIdx = -1;
        mNowDecorationIdx = 0;
        mPending = {};
        mNewDecoAy = {};
        mOldDecoAy = {};
    }
    // The piece the bag chose: the reorder page's weapon, or the decoration page's weapon or armour (the other
    // cleared, the socket back to the first, a bead that does not fit the new piece dropped).
    static void SetEquip(std::int32_t wpIdx, std::int32_t arIdx);
    // The bead the bag chose; only the decoration page takes one.
    static void SetBead(std::int32_t beadIdx) {
        if (mUiKind == UIKIND_DECORATION) mBeadIdx = beadIdx;
    }
    // The chosen piece of the page shown, as the bag holds it now; eqID 0 when there is none.
    static TEquipData GetNowSelEquipData();
    static TItemData GetNowSelBeadItem();

    // ---- rules ----
    // Whether a bead of set-kind mask setKind fits the chosen piece: bit (profession - 1) for a weapon, (armour
    // kind + 4) for armour; every bead passes while no piece is chosen. mBeadSetKindCheck, when set, decides instead.
    static bool CheckBeadSetKind(std::int32_t setKind);
    inline static std::function<bool(std::int32_t)> mBeadSetKindCheck;
    static bool ChkBeadKind();
    // 2 at the maximum, 1 from 95 % of it, else 0; a graded group 1 overrides group 0.
    static std::int32_t DecorationGrade(std::uint16_t beadID, std::uint16_t effVal1, std::uint16_t effVal2);

    // Coins for decorating a piece of that rarity; 0 outside the price table.
    static std::uint32_t GetDecorationCost(std::int32_t rareVal);
    // The bead chosen, fitting the piece, and (isChkCoin) the coins held, else the shortage box.
    bool ChkDecoration(bool isChkCoin, std::int32_t rareVal);
    // The crystals (costType 1, else the store offer) or a ticket (2) for one reorder.
    bool ChkReorder(std::int32_t costType);
    static std::shared_ptr<PacketData> BuildDecorationRequest(const TEquipData& eq, const TItemData& bead,
                                                              std::int32_t slot);
    static std::shared_ptr<PacketData> BuildReorderRequest(const TEquipData& eq, std::uint8_t costType);

    // What the (5,24), (5,27) and (5,26) replies did to the bag, played; a decoration for an occupied socket
    // shows the keep/reject choice with the new and old values in mNewDecoAy and mOldDecoAy.
    void ReceiveDecoration(const TDecorationOutcome& out);
    void ReceiveDecorationConfirm(const TDecorationConfirmOutcome& out);
    void ReceiveReorder(const TReorderOutcome& out);
    // The recast result carries nothing the client uses.
    void ReceiveRecast() {}
    // The grade's effects and sounds; mode 2 a keep/reject choice follows, 1 the kept decoration, 0 a plain one.
    void ShowDecoEff(std::uint8_t decoIdx, std::uint16_t beadID, std::uint16_t effVal1, std::uint16_t effVal2,
                     std::uint8_t showSuccessEff);
    void OnEffEnd(float t);
    void OnEff1End(float t);

    // ---- the refresh ----
    void SetUI();
    void SetPage();
    void SetEqSel();
    void SetInfo();
    // Releases the input lock taken for a request; the page's buttons follow.
    void SetButton();
    void SetBeadSel();
    void SetDecoIdx();

    // ---- buttons and box actions ----
    void BtnTabClick(engine::SceneObject* tab);
    void BtnEqSelClick(engine::SceneObject* = nullptr);
    void BtnHelpClick(engine::SceneObject* = nullptr);
    void BtnBeadSelClick(engine::SceneObject* = nullptr);
    void BtnDecoGrpClick(engine::SceneObject* grp);
    void BtnDecorationOkClick(engine::SceneObject* = nullptr);
    void BtnConfirmDecoClick(engine::SceneObject* = nullptr);
    void BtnRejectDecoClick(engine::SceneObject* = nullptr);
    void BtnReOrderMoneyClick(engine::SceneObject* = nullptr);
    void BtnReOrderTicketClick(engine::SceneObject* = nullptr);
    void SureDecoration();
    void CancelDecoration() { SetButton(); }
    void SureReorder(const std::vector<std::int32_t>& praAy);
    void CancelReorder() { SetButton(); }
    void CancelLock();

    // The new and old values of a decoration that waits for the player's confirmation.
    static const TPendingDecoration& PendingDecoration() { return mPending; }
    inline static std::array<std::uint16_t, 3>& mNewDecoAy = GEquipGrowthChoices::mNewDecoAy;
    inline static std::array<std::uint16_t, 3>& mOldDecoAy = GEquipGrowthChoices::mOldDecoAy;

    // ---- read by tests: the effects (id, anchor name) and sounds the page asked for, in order ----
    struct TPlayedEffect {
        std::int32_t id = 0;
        std::string anchor;
    };
    const std::vector<TPlayedEffect>& PlayedEffects() const { return mPlayedEffects; }
    const std::vector<std::int32_t>& PlayedSounds() const { return mPlayedSounds; }
    void ClearPlayed() {
        mPlayedEffects.clear();
        mPlayedSounds.clear();
    }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void ShowMachiningError();
    // What the end of an effect refreshes: nothing, the buttons (OnEffEnd) or the page (OnEff1End).
    enum class EEffEnd : std::uint8_t { None, Buttons, Info };
    void PlayEffect(std::int32_t id, engine::SceneObject* anchor, EEffEnd end, bool ownPanel);
    void PlaySound(std::int32_t id);
    void SendConfirm(std::uint8_t keepOld);
    inline static TPendingDecoration& mPending = GEquipGrowthChoices::mPending;

    std::vector<TPlayedEffect> mPlayedEffects;
    std::vector<std::int32_t> mPlayedSounds;

    std::array<engine::Ref<engine::SceneObject>, PAGE_NUM> mTabAy{};
    std::array<engine::Ref<engine::Sprite>, PAGE_NUM> mImgTabAy{};
    std::array<engine::Ref<engine::Label>, PAGE_NUM> mLblTabAy{};
    std::array<engine::Ref<engine::SceneObject>, PAGE_NUM> mPageAy{};
    engine::Ref<engine::SceneObject> mEffPos;
    engine::Ref<engine::SceneObject> mEqHeadObj;
    engine::Ref<engine::SceneObject> mHintObj;
    engine::Ref<engine::SceneObject> mEqNameObj;
    engine::Ref<engine::Label> mLblEqName;
    std::array<TBeadHintItem, 2> mBeadHintAy{};

    // The decoration page: the bead chosen, the piece's two sockets, the price and the keep/reject question.
    struct DecorationPanel {
        engine::Ref<engine::SceneObject> mDecoInfoObj;
        std::array<TDecorationGrpItem, 2> mDecoGrpAy{};
        engine::Ref<engine::SceneObject> mBeadSelectObj;
        engine::Ref<engine::SceneObject> mBeadHeadObj;
        engine::Ref<engine::SceneObject> mBeadHintObj;
        engine::Ref<engine::Label> mLblBeadName;
        engine::Ref<engine::Label> mLblBeadNum;
        engine::Ref<engine::Label> mLblBeadEffInfo;
        engine::Ref<engine::Label> mLblDecoNeedCoin;
        engine::Ref<engine::Label> mLblDecoNowCoin;
        engine::Ref<engine::SceneObject> mBtnDecoOK;
        engine::Ref<engine::Label> mLblDecoOK;
        engine::Ref<engine::SceneObject> mConfirmObj;
        engine::Ref<engine::Label> mLblNewEff;
        engine::Ref<engine::Label> mLblOldEff;

        void bind(UI_EqMachining& screen);
    };
    // The reorder page: the attack order and its two prices.
    struct ReorderPanel {
        engine::Ref<engine::SceneObject> mOrderInfoObj;
        std::array<engine::Ref<engine::Sprite>, 3> mImgOrderAy{};
        engine::Ref<engine::SceneObject> mBtnReOrderCostTicketObj;
        engine::Ref<engine::SceneObject> mBtnReOrderCostMoneyObj;
        engine::Ref<engine::SceneObject> mReOrderCostTicketInfoObj;
        engine::Ref<engine::SceneObject> mReOrderCostMoneyInfoObj;
        engine::Ref<engine::Label> mLblReOrderCostMoney;
        engine::Ref<engine::Label> mLblReOrderCostTicket;
        engine::Ref<engine::Label> mLblReOrderNowMoney;
        engine::Ref<engine::Label> mLblReOrderNowTicket;

        void bind(UI_EqMachining& screen);
    };
    DecorationPanel mDeco;
    ReorderPanel mOrder;
    ReplyFollow<UI_EqMachining, TDecorationOutcome> mDecorationFollow{this, &UI_EqMachining::ReceiveDecoration,
                                                                      EFollowWhen::Shown};
    ReplyFollow<UI_EqMachining, TDecorationConfirmOutcome> mConfirmFollow{
        this, &UI_EqMachining::ReceiveDecorationConfirm, EFollowWhen::Shown};
    ReplyFollow<UI_EqMachining, TReorderOutcome> mReorderFollow{this, &UI_EqMachining::ReceiveReorder,
                                                                EFollowWhen::Shown};
    ReplyFollow<UI_EqMachining, TRecastDone> mRecastFollow{
        this, [](UI_EqMachining& s, const TRecastDone&) { s.ReceiveRecast(); }, EFollowWhen::Shown};
};
