/*
 * Declares a single-instance page that swaps between a main view, two reward lists and a player
 * ranking. Control enters through the show hook, the button and drag handlers, and a followed
 * event that opens the ranking once its data has been stored. Reward rows and player rows have
 * their own types and vectors, but both lists share one panel, one set of counts, one list index
 * and one spacing. That shared state describes a single list at a time, so it has to be set again
 * when the page changes from one list to the other.
 */
#pragma once

#include "data/TBoardData.h"
#include "data/TRewardData.h"
#include "data/TVersusReplies.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"
#include "ui/versus/RankRowLayout.h"

#include <array>
#include <cstdint>
#include <functional>
#include <stack>
#include <string>
#include <vector>

// The frontier ranking event's information page: the event itself with the player's points and rank, the rewards
// by rank range, the rewards by points, and the way to the rankings, which the shared ranking board shows. Its
// pages keep a back stack of their own inside the one page of the bottom bar. Every list draws any number of
// entries through a few pooled rows, moved and refilled as the list scrolls.
class UI_Frontier : public UISingleton<UI_Frontier>, public RankRowLayout {
    ENGINE_COMPONENT(UI_Frontier, engine::Component)

public:
    // A scoped enum does not convert to an integer by itself, so a page cannot be passed by
    // accident where SendServerPlayerRank expects its plain byte. NONE is zero and serves as the
    // unset value of the page fields.
    enum class EShowPage : std::uint8_t { NONE = 0, MAIN = 1, RANK_REWARD = 2, POINT_REWARD = 3, PLAYER_RANK = 4 };

    static constexpr int RANK_OBJ_COUNT = 6;
    static constexpr int POINT_OBJ_COUNT = 7;
    static constexpr int PLAYER_OBJ_COUNT = 8;
    // The reward lists' rows are spaced as the ranking's, BOX_SPACING apart.
    static constexpr float RANK_BOX_INIT_POS_Y = 225.0f;
    static constexpr float POINT_BOX_INIT_POS_Y = 310.0f;
    static constexpr int MAIN_LABEL_SIZE = 30;
    static constexpr int RANK_POINT_LABEL_SIZE = 32;
    // Sizes the mRank array in each player row, so an index into that array must stay within 0 to
    // 3.
    static constexpr int PLAYERRANK_TYPE_COUNT = 4;
    static constexpr engine::Vec4 RANK_REWARD_PANEL_VALUE{0.0f, -90.0f, 720.0f, 820.0f};
    static constexpr engine::Vec4 POINT_REWARD_PANEL_VALUE{0.0f, -50.0f, 720.0f, 875.0f};
    static constexpr engine::Vec4 PLAYER_RANK_PANEL_VALUE{0.0f, -30.0f, 720.0f, 1000.0f};
    static constexpr engine::Vec3 MAIN_RAMK_LABEL_POS{0.0f, -25.0f, 0.0f};
    static constexpr engine::Vec3 MAIN_POINT_LABEL_POS{0.0f, 20.0f, 0.0f};
    static constexpr engine::Vec3 POINT_RANK_LABEL_POS{0.0f, 425.0f, 0.0f};

    // One pooled reward row: references to a scene object and its parts, filled again for
    // whichever entry the row currently shows. A default-constructed row refers to nothing until
    // it is replaced by one built from an object.
    struct TRewardBox {
        TRewardBox() = default;
        explicit TRewardBox(engine::SceneObject* obj);
        void SetRewardData(const TFrontierReward& rewardData, int idx);
        void SetGet(bool isGet);

        engine::Ref<engine::SceneObject> mObj;
        engine::Ref<engine::SceneObject> getHint;
        engine::Ref<engine::SceneObject> cardObj;
        engine::Ref<engine::Label> ptL;
        engine::Ref<engine::Label> itemNameL;
    };

    class TPlayerBox {
    public:
        static constexpr engine::Vec3 START_POS{-130.0f, -36.0f, 0.0f};
        // Lies exactly one MESSAGE_FIELD to the right of START_POS: -130 + 430 = 300, at the same
        // height. Changing the field width or either position alone breaks that match.
        static constexpr engine::Vec3 RESTART_POS{300.0f, -36.0f, 0.0f};
        // Messages printed wider than this run sideways.
        static constexpr float MESSAGE_FIELD = 430.0f;

        TPlayerBox() = default;
        explicit TPlayerBox(engine::SceneObject* obj);
        void SetPlayerRankData(const TPlayerRank& playerData);
        void SetRunText();
        void MoveSkillText(float delaySecs);
        // Ends the sideways run only; the label's position and text are not touched here.
        void Stop() { mMoveTween.kill(); }
        // A message printed this wide runs sideways.
        static bool MessageRuns(float printedWidth) { return printedWidth > MESSAGE_FIELD; }
        bool IsRunning() const { return mMoveTween.isActive(); }

        engine::Ref<engine::SceneObject> mObj;
        std::array<engine::Ref<engine::SceneObject>, PLAYERRANK_TYPE_COUNT> mRank;
        engine::Ref<engine::Label> playerNameL;
        engine::Ref<engine::Label> playerLvL;
        engine::Ref<engine::Label> playerPtL;
        engine::Ref<engine::Label> playerRank;
        engine::Ref<engine::Label> cardLvL;
        engine::Ref<engine::Panel> playerMessagePanel;
        engine::Ref<engine::Label> playerMessageL;
        engine::Ref<engine::Sprite> cardRarityS;
        engine::Ref<engine::Sprite> cardProfessionS;
        engine::Ref<engine::TextureWidget> cardT;
        engine::tween::Tween mMoveTween;
        // Begins at the resting position, so a row whose message has never been measured has no
        // distance to travel.
        engine::Vec3 mEndPos = START_POS;
    };

    // The page the next show opens on; NONE means MAIN.
    inline static EShowPage mFirstPage = EShowPage::NONE;
    // The first page is static and outlives any one instance, so a value left in it would also
    // steer a later show. This puts it back to NONE, which opens MAIN.
    static void InitFirstPage() { mFirstPage = EShowPage::NONE; }
    static void ResetStatics();

    // Takes no page argument: a caller wanting another page than MAIN has to set mFirstPage before
    // this call.
    void OpenFrontierInfo() { Show(true); }
    // The frontier's information page through the bottom bar, on its main page.
    static void OpenFrontierPage();
    // The ranking the server sent is in the store.
    void ReciveSeverPlayerData() {
        LogAction("ReciveSeverPlayerData");
        // Goes through the same ShowUI as other page changes, with the screen effect requested.
        // The data must be stored before this runs, since nothing is passed in.
        ShowUI(EShowPage::PLAYER_RANK, true);
    }
    void ReciveSeverRankData() {}

    void ShowUI(EShowPage showPage, bool isScreenEff);
    void BackUI();
    void ResetList();
    // Static, so it can be called without an instance. The answer is not returned here; the
    // ranking page opens when mRankingFollow hears that a ranking was stored.
    static void SendServerPlayerRank(std::uint8_t aKind);

    // The clicked object defaults to null, so code can trigger this handler directly as well as a
    // button; the body must not count on having an object.
    void B_RankReward(engine::SceneObject* = nullptr);
    void B_PointReward(engine::SceneObject* = nullptr);
    void B_BestRank(engine::SceneObject* = nullptr);
    void B_AroundRank(engine::SceneObject* = nullptr);
    void B_PointHide(engine::SceneObject* = nullptr);
    void B_ShowInfomation(engine::SceneObject* clickObj);
    void RewardListOnDragEvent(engine::SceneObject* obj, engine::Vec2 delta);
    void PlayerListOnDragEvent(engine::SceneObject* obj, engine::Vec2 delta);

    // For tests.
    EShowPage ShowPage() const { return mShowPage; }
    std::size_t BackDepth() const { return mBeforePage.size(); }
    // Returns the live vector and not a copy, so a caller sees later refills, and references to
    // its rows do not survive a rebuild of the pool.
    const std::vector<TRewardBox>& RewardRows() const { return mRewardObjList; }
    const std::vector<TFrontierReward>& RewardData() const { return mRewardListData; }
    const std::vector<TPlayerBox>& PlayerRows() const { return mPlayerObjList; }
    int ListIdx() const { return mListIdx; }
    int DataCount() const { return mDataCount; }
    int ObjCount() const { return mObjCount; }
    bool IsSetListDone() const { return mIsSetListDone; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;
    void update() override;

private:
    void SetUI(EShowPage showPage);
    void SetMain();
    void SetRank();
    void SetPoint();
    // Serves both reward pages; what differs between them comes in as arguments: the entries, the
    // number of pooled rows, the clip, the parent page and the first row's height.
    void SetRewardList(const std::vector<TFrontierReward>& source, int rowCount, const engine::Vec4& clip,
                       engine::SceneObject* page, float firstY);
    void SetPlayerList();
    void ClearRows();
    void PrepareList(const engine::Vec4& clip);
    void PlaceMarkers(float topY, float bottomY);
    void MoveLabel(const engine::Ref<engine::Label>& label, engine::SceneObject* parent, int fontSize,
                   const engine::Vec3& pos);
    // The row recycling of both lists: steps while the scrolled distance asks for it.
    void StepList(bool isDragUp);
    // Takes two different indices: pool picks the row object, dataIdx the entry shown in it. Once
    // the list has scrolled the two no longer match, so they must not be swapped.
    void FillRow(std::size_t pool, int dataIdx);
    bool HideSwitchOn() const;

    EShowPage mShowPage = EShowPage::NONE;
    EShowPage mBackPage = EShowPage::NONE;
    // Only the top page can be reached, so pages come back in the reverse order of being pushed.
    // Check for empty before top or pop, as both are undefined on an empty stack.
    std::stack<EShowPage> mBeforePage;
    // Holds its entries by value, so the rows can be refilled while scrolling without going back
    // to the vector handed to SetRewardList.
    std::vector<TFrontierReward> mRewardListData;
    std::vector<TRewardBox> mRewardObjList;
    std::vector<TPlayerRank> mPlayerListData;
    std::vector<TPlayerBox> mPlayerObjList;
    int mDataCount = 0;
    int mObjCount = 0;
    int mListIdx = 0;
    float mMoveSpacing = BOX_SPACING;
    // Starts false, so a list that has not been built yet reads as not ready.
    bool mIsSetListDone = false;
    int mNowPoint = 0;
    int mSelfRankNum = 0;
    int mActId = 0;
    bool mIsShowLog = false;
    float mLastClipY = 0.0f;

    engine::Ref<engine::SceneObject> mEventInfo;
    engine::Ref<engine::SceneObject> mRankReward;
    engine::Ref<engine::SceneObject> mPtReward;
    engine::Ref<engine::SceneObject> mPlayerSample;
    engine::Ref<engine::SceneObject> mRewardSample;
    engine::Ref<engine::Panel> mList;
    engine::Ref<engine::SceneObject> mPlayerRank;
    engine::Ref<engine::Label> mSummaryLabel;
    engine::Ref<engine::Label> mTextLabel;
    engine::Ref<engine::Label> mPointL;
    engine::Ref<engine::Label> mRankL;
    engine::Ref<engine::TextureWidget> mEventTexture;
    engine::Ref<engine::Sprite> mHideCheck;
    engine::Ref<engine::SceneObject> mTopObject;
    engine::Ref<engine::SceneObject> mBottomObject;
    engine::tween::Tween mHideTween;
    // Declared last, so it is built after and destroyed before the other members declared here;
    // the handler therefore cannot reach fields that are already gone. The handler ignores the
    // event's content and uses it only as a signal. Keep new members above it.
    ReplyFollow<UI_Frontier, TFrontierRankingStored> mRankingFollow{
        this, [](UI_Frontier& s, const TFrontierRankingStored&) { s.ReciveSeverPlayerData(); }};
};
