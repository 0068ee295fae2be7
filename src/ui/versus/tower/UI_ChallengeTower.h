#pragma once

#include "data/TTowerReplies.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The challenge tower: the floors cleared so far and the next one as a scrolling list drawn through a ring of ten
// rows, each row's condition line cycling through the floor's three star conditions, a floor's information panel,
// the panel of the stars a battle has just earned, and the tower energy. The tower data is asked at most once a
// minute of game clock; in between the page opens from what the store holds, which the battle result keeps
// current.
class UI_ChallengeTower : public UISingleton<UI_ChallengeTower> {
    ENGINE_COMPONENT(UI_ChallengeTower, engine::Component)

public:
    static constexpr double ASK_SVR_TIMESEC = 60.0;
    static constexpr int OBJ_COUNT = 10;
    static constexpr int OBJ_TOP_OFFSET = 2;
    static constexpr int OBJ_BOTTOM_OFFSET = 8;
    static constexpr double MOVE_TIME = 0.5;
    static constexpr double STAY_TIME = 5.0;
    static constexpr engine::Vec3 INFO_HIDE_POS{1000.0f, 0.0f, 0.0f};
    static constexpr engine::Vec3 INFO_SHOW_POS{0.0f, 0.0f, 0.0f};

    // One slot of the ring.
    struct TItemObj {
        engine::Ref<engine::SceneObject> objItem;
        engine::Ref<engine::Label> lblName;
        engine::Ref<engine::Label> lblCond;
        engine::Ref<engine::Label> lblBattleVal;
        engine::Ref<engine::Sprite> imgStar;
        engine::Ref<engine::SceneObject> objChar;
        std::int32_t dataIdx = -1;
        std::int32_t condIdx = 0;
        // The floor's three condition texts, kept by the page (CondTexts): the line turns to the next one every few
        // seconds, and rows are refilled as the list moves, neither of which must build a text each time.
        const std::array<std::u16string, 3>* condInfo = nullptr;
        // The next of the floor's three conditions on the condition line.
        void SetNextCondMsg();
    };
    struct TGetStarItem {
        engine::Ref<engine::SceneObject> objRewarditem;
        engine::Ref<engine::SceneObject> objEffGet;
        engine::Ref<engine::TweenAlpha> taGet;
        engine::Ref<engine::TweenScale> tsGet;
        engine::Ref<engine::TweenScale> tsGetRoot;
        engine::Ref<engine::ParticleSystem> effGet;
        engine::Ref<engine::Sprite> imgChk;
        engine::Ref<engine::Label> lblCond;
    };

    // The mode menu's tower entry: asks for the tower data, or opens the page from what is held.
    static void OpenUI();
    // The tower progress (the floor and its star bits) is kept; then the tower page opens.
    static void ReceiveTowerData(const TTowerProgress& progress);
    // A tower battle's result: new stars are kept; the battle screen closes and the tower page opens.
    static void ReceiveTowerResult(const TTowerResult& result);
    // The tower page as the data reply and the mode menu open it (leaving it forgets the list's position), and as
    // a battle's result opens it (the position is kept for the next floor).
    static void OpenTowerPage();
    static void OpenTowerPageAfterBattle();
    // The battle screen goes and the tower page opens after it.
    static void OpenTowerPageFromBattle();
    // A floor of the list can be entered: a listed floor while there is tower energy (message 10174 without).
    static bool ChkEnterTower(std::int32_t dataIdx);
    // The star "★" or "☆" and the condition's text, in the colour of earned or not.
    static void SetCondLabel(engine::Label* label, std::int32_t floor, std::int32_t condIdx);
    static void SetCondLabel(engine::Label* label, std::int32_t floor, std::int32_t condIdx, std::u16string_view info);
    static void ResetStatics();

    void UpdateTowerAct();

    void BtnEnterTowerClick(engine::SceneObject* obj);
    void BtnShowInfoClick(engine::SceneObject* obj);
    void BtnHideInfoClick(engine::SceneObject* = nullptr);
    void BtnHideGetStarClick(engine::SceneObject* = nullptr);
    void BtnRewardListClick(engine::SceneObject* = nullptr);
    void BtnRankListClick(engine::SceneObject* = nullptr);
    void BtnHelpClick(engine::SceneObject* = nullptr);

    void ResetObjList();
    void UpdateObjList();
    void SetData(int objIdx, int dataIdx);
    // A floor's three condition texts, made the first time a row shows it (the floors are sized afresh when the list
    // is reset, and the rows filled again then).
    const std::array<std::u16string, 3>& CondTexts(std::int32_t floor);
    void UpdateCondMove();
    void SetInfo(int dataIdx);
    void ShowGetStar();

    // For tests.
    const std::array<TItemObj, OBJ_COUNT>& Rows() const { return mItemObjAy; }
    int DataCount() const { return mDataCount; }
    int MoveStat() const { return mMoveStat; }
    engine::Panel* ListPanel() const;
    float GapY() const { return cGapY; }

    // Game-clock second of the last tower data reply; 0 = none yet.
    inline static std::uint32_t& mLastOpenTime = TTowerState::mLastOpenTime;
    // The floor just fought, which of its stars this battle won, and whether any did.
    inline static std::int32_t& mFloor = TTowerState::mFloor;
    inline static std::array<std::uint8_t, 3>& mGetStarStatAy = TTowerState::mGetStarStatAy;
    inline static bool& mNeedShowGetStar = TTowerState::mNeedShowGetStar;
    // The list's scroll bar, kept across the team set-up and the battle of a floor.
    inline static float mScrollBarVal = 0.0f;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    std::array<TItemObj, OBJ_COUNT> mItemObjAy;
    std::vector<std::optional<std::array<std::u16string, 3>>> mCondTexts;  // by floor - 1, once made
    std::array<TGetStarItem, 3> mGetStarItemAy;
    engine::Ref<engine::Panel> mPanList;
    engine::Ref<engine::ScrollView> mScrollView;
    engine::Ref<engine::SceneObject> mBottomTrans;
    engine::Ref<engine::ScrollBar> mScroll;
    engine::Ref<engine::Label> mLblTowerAct;
    engine::Ref<engine::SceneObject> mTransInfo;
    engine::Ref<engine::Label> mLblBattleVal;
    std::array<engine::Ref<engine::Label>, 3> mLblCondStrAy;
    std::array<engine::Ref<engine::SceneObject>, 3> mObjRewardAy;
    std::array<engine::Ref<engine::Sprite>, 3> mImgCondChkAy;
    std::array<engine::Ref<engine::Sprite>, 3> mImgRewardGetAy;
    std::array<engine::Ref<engine::SceneObject>, 3> mObjCharAy;
    engine::Ref<engine::SceneObject> mTransGetStar;
    engine::Ref<engine::SceneObject> mObjEffGetStarBG;
    float cTopY = 0.0f;
    float cGapY = 1.0f;
    float cOriClipY = 0.0f;
    float cCondOriPosX = 0.0f;
    float cCondWidth = 0.0f;
    float mLastClipY = 0.0f;
    float mNowClipY = 0.0f;
    int mDataCount = 0;
    int mNowDataIdx = 0;
    int mLastDataIdx = 0;
    int mNowCenterObjIdx = 0;
    double mCondMoveTime = 0.0;
    int mMoveStat = 0;

    // A new energy is shown while the page is up; the page reads the stored one when it next shows.
    ReplyFollow<UI_ChallengeTower, TTowerAct> mActFollow{
        this, [](UI_ChallengeTower& s, const TTowerAct&) { s.UpdateTowerAct(); }, EFollowWhen::Shown};
};
