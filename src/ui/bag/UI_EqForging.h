#pragma once

#include "app/FrameTask.h"
#include "data/TEquipGrowth.h"
#include "data/TEquipReplies.h"
#include "data/TEquipment.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "present/SoundBox.h"
#include "ui/bag/UI_EqEnhance.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PacketData;

namespace engine {
class ScrollView;
class EventTrigger;
}  // namespace engine

// The forging screen: one owned weapon (the base) becomes another (the main weapon) chosen from the forging table's
// rows of that base, for coins and up to six materials; the server does the forging (5,25). The choices and the
// page state are static: the bag page replaces this screen while the player picks the base weapon.
//
// How it opens: the laboratory's sub-menu on the home screen, and the enhance screen's "B_GoForg" button on a weapon
// at its top level, which opens this screen with that weapon as the base.
class UI_EqForging : public UISingleton<UI_EqForging> {
    ENGINE_COMPONENT(UI_EqForging, engine::Component)

public:
    static constexpr std::int32_t UISTATE_NORMAL = 0;
    static constexpr std::int32_t UISTATE_OPENBAG = 1;
    static constexpr std::int32_t UISTATE_SHOWLIST = 2;
    static constexpr std::int32_t UISTATE_BAGSHOWLIST = 3;
    static constexpr float FORGANI_CHANGE_TIME = 3.25f;
    static constexpr std::int32_t SOUND_FORGE_LOOP = 416;

    struct TCardItem {
        engine::Ref<engine::SceneObject> itemObj;
        engine::Ref<engine::Label> lblNum;
        std::int32_t itemParseIdx = -1;
        std::int32_t itemID = 0;
        engine::Ref<engine::SceneObject> addImgObj;
        engine::Ref<engine::SceneObject> lblSelHint1Obj;
        engine::Ref<engine::SceneObject> lblSelHint2Obj;
    };
    struct TMatItem {
        engine::Ref<engine::SceneObject> matCardObj;
        engine::Ref<engine::Label> lblMatNum;
    };
    struct TForgListItem {
        engine::Ref<engine::SceneObject> itemObj;
        engine::Ref<engine::SceneObject> wpCardObj;
        engine::Ref<engine::SceneObject> btnSel;
        std::array<TMatItem, 6> matCardObjAy{};
        engine::Ref<engine::Label> lblCost;
        engine::Ref<engine::Label> lblWpName;
        engine::Ref<engine::SceneObject> matGrpObj;
        engine::Ref<engine::SceneObject> costGrpObj;
        engine::Ref<engine::Label> lblHint;
        engine::Ref<engine::EventTrigger> btnCard;
        bool locked = false;
    };
    struct TContentItem {
        engine::Ref<engine::SceneObject> itemObj;
        engine::Ref<engine::Label> lblContent;
        engine::Ref<engine::Sprite> imgContent;
    };

    // ---- the choices and the page state, kept for the whole run ----
    // The base weapon is the growth store's, which the (5,25) reply reads for the weapon it replaced.
    inline static std::int32_t& mBaseWpIdx = GEquipGrowthChoices::mBaseWpIdx;
    inline static std::int32_t mMainWpID = 0;
    inline static std::int32_t mForgedWpIdx = -1;
    // Read and written by the bottom bar and the home screen.
    inline static std::int32_t UIState = UISTATE_NORMAL;
    static void ResetStatics() {
        mBaseWpIdx = -1;
        mMainWpID = 0;
        mForgedWpIdx = -1;
        UIState = UISTATE_NORMAL;
    }

    // The menus' page action.
    void OpenUI() { Show(true); }
    // The forging page on that weapon as the base: the list of what it forges into opens at once.
    static void OpenOnWeapon(std::int32_t wpIdx);
    // The base weapon the bag chose; another weapon than before drops the main weapon.
    static void SetEquip(std::int32_t wpIdx);
    // The base weapon as the bag holds it now; eqID 0 when there is none.
    static TEquipData GetBaseWpData();
    static std::uint32_t GetCostCoin();

    // Level, pairing, (unless skipPriceChk) the coins, then every material row that names an item.
    bool ChkForging(bool skipPriceChk);
    // The (5,25) request from the main page's slots as they stand.
    std::shared_ptr<PacketData> BuildForgingRequest(const TEquipData& base) const;
    // What a (5,25) answer did to the bag, played: the card's detail and the forging animation.
    void ReceiveEqForg(const TEqForgeOutcome& out);
    void CloseUI();

    // ---- the main page ----
    void SetUI();
    void SetBaseWp();
    void SetMainWp();
    void SetMaterial();
    void SetCostCoin();
    void SetBtn();
    void SetForgList();
    void OpenForgList();
    void MoveMainPage(float x);
    void MoveForgList(float x);

    // ---- buttons ----
    void BtnBaseWpClick(engine::SceneObject* = nullptr);
    void BtnMainWpClick(engine::SceneObject* = nullptr);
    void BtnListClick(engine::SceneObject* row);
    void BtnForgOkClick(engine::SceneObject* = nullptr);
    void BtnHelpClick(engine::SceneObject* = nullptr);
    void BtnBaseWpLongClick(engine::SceneObject* = nullptr);
    void BtnMainWpLongClick(engine::SceneObject* = nullptr);
    void BtnListWpLongClick(engine::SceneObject* card);
    void BtnMaterialLongClick(engine::SceneObject* slot);
    void SureForg();
    void CancelForg() { SetBtn(); }

    // ---- the result ----
    void SetDetail(const TWeaponData& wpData);
    FrameTask PlayForgAnimation(std::int32_t oldID, std::int32_t newID);
    FrameTask LoadWeaponModel(std::int32_t wpID);
    void ChangeWeapon();
    void EnableCloseAni();
    void PlayForgAniSound();
    void BtnCloseAniClick(engine::SceneObject* = nullptr);
    void SureCloseAniClick();
    void BtnCloseDetailClick(engine::SceneObject* = nullptr);
    void BtnRecastClick(engine::SceneObject* = nullptr);
    void BtnReformClick(engine::SceneObject* = nullptr);

    // ---- read by tests ----
    bool IsLock() const { return mIsLock; }
    bool IsCanCloseAni() const { return mAni.mIsCanCloseAni; }
    // A page slides in or out (the bar's input lock is held).
    bool IsSliding() const { return mSliding; }
    // The animation has switched to the forged weapon's models.
    bool NewWeaponShown() const { return mAni.mNewWeaponShown; }
    std::int32_t OldCnt() const { return mAni.mOldCnt; }
    const std::vector<engine::Ref<engine::SceneObject>>& TempObjects() const { return mAni.mTempGObjList; }
    float AnimationTime() const { return mAni.FORGANI_TIME; }
    std::size_t ListRows() const { return mList.mForgItemList.size(); }
    // Sounds (positive ids), stopped sounds (negative) and music (1000000 + id), in the order asked.
    const std::vector<std::int32_t>& PlayedAudio() const { return mPlayedAudio; }
    SoundBox* LoopSound() const { return mAni.mForgAniSound.get(); }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    TForgListItem& AddForgItem(std::size_t n);
    void LoadResultLayout();
    void OpenMachining(bool reform);
    void PlayAudio(std::int32_t id);

    bool mIsLock = false;
    bool mSliding = false;
    std::vector<std::int32_t> mPlayedAudio;

    // The main page: the base and main weapons' slots, the six material slots, the coins it costs and the player
    // has, the forge button, and the page's resting height. bind() finds them and binds the slots' taps and long
    // presses, the forge button and the help.
    struct MainPagePanel {
        engine::Ref<engine::SceneObject> mMainPageObj;
        TCardItem mBaseWpItem;
        TCardItem mMainWpItem;
        std::array<TCardItem, 6> mMaterialItemAy{};
        engine::Ref<engine::Label> mLblCostCoin;
        engine::Ref<engine::Label> mLblNowCoin;
        engine::Ref<engine::SceneObject> mBtnOk;
        engine::Ref<engine::Label> mLblBtnOk;
        float MAINPAGE_POSY = 0.0f;
        void bind(UI_EqForging& screen);
    };

    // The list of what the base weapon forges into: its rows (the layout's two, then copies of the first), the
    // scroll, and the heights the rows are placed by. bind() finds them, binds the rows and moves the list out.
    struct ForgListPanel {
        std::vector<TForgListItem> mForgItemList;
        engine::Ref<engine::SceneObject> mForgListObj;
        engine::Ref<engine::SceneObject> mDragListObj;
        engine::Ref<engine::ScrollView> mViewDragList;
        float FORGLIST_POSY = 0.0f;
        float FORGLIST_OBJ_TOPY = 0.0f;
        float FORGLIST_DISY = 0.0f;
        void bind(UI_EqForging& screen);
    };

    // The forged weapon's details: kind, skill order, range, attack, who wields it, name, card, skill texts and the
    // reform button. bind() finds them, binds the recast, reform and close buttons and hides the details.
    struct DetailPanel {
        engine::Ref<engine::SceneObject> mDetailObj;
        engine::Ref<engine::Sprite> mImgWpKind;
        engine::Ref<engine::Label> mLblWpKind;
        std::array<engine::Ref<engine::Sprite>, 3> mImgOrderAy{};
        engine::Ref<engine::Label> mLblWpRange;
        engine::Ref<engine::Label> mLblAtt;
        engine::Ref<engine::SceneObject> mWhoWieldObj;
        engine::Ref<engine::Label> mLblWhoWieldName;
        engine::Ref<engine::Label> mLblWpName;
        engine::Ref<engine::SceneObject> mDetailWeaponObj;
        std::array<TContentItem, 5> mContentAy{};
        engine::Ref<engine::SceneObject> mBtnReform;
        engine::Ref<engine::Label> mLblBtnReform;
        void bind(UI_EqForging& screen);
    };

    // The forging animation: its page, backdrop and animated group with the clip's length, the weapons' anchors
    // by kind (two for a dual weapon), the models made for it, the weapons shown so far, whether a tap may close it
    // and whether it shows the forged weapon yet, and its loop sound. bind() finds them and binds the tap.
    struct ForgAniPanel {
        engine::Ref<engine::SceneObject> mForgAniObj;
        engine::Ref<engine::SceneObject> mAniGroupObj;
        engine::Ref<engine::TextureWidget> mAniBgPic;
        float FORGANI_TIME = 0.0f;
        std::array<engine::Ref<engine::SceneObject>, 11> mWpPosTrans{};
        std::array<engine::Ref<engine::SceneObject>, 2> mWpDualPosTrans{};
        std::vector<engine::Ref<engine::SceneObject>> mTempGObjList;
        std::int32_t mOldCnt = 0;
        bool mIsCanCloseAni = false;
        bool mNewWeaponShown = false;
        engine::Ref<SoundBox> mForgAniSound;
        void bind(UI_EqForging& screen);
    };

    MainPagePanel mMain;
    ForgListPanel mList;
    DetailPanel mDetail;
    ForgAniPanel mAni;
    ReplyFollow<UI_EqForging, TEqForgeOutcome> mForgeFollow{this, &UI_EqForging::ReceiveEqForg, EFollowWhen::Shown};
};
