#pragma once

#include "data/TBoardData.h"
#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "ui/kit/UISingleton.h"
#include "ui/versus/RankRowLayout.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One ranking as a scrolling list: the class board, the frontier ranking or the crusade ranking. However long the
// ranking, seven rows are moved and refilled as the list scrolls; a message wider than its field runs sideways in a
// loop.
class UI_RankList : public UISingleton<UI_RankList>, public RankRowLayout {
    ENGINE_COMPONENT(UI_RankList, engine::Component)

public:
    enum class ERankType : std::int32_t { PVP_RANK = 0, FRONTIER_RANK = 1, CRUSADE_RANK = 2 };

    static constexpr int PLAYER_OBJ_COUNT = 7;
    // Messages printed wider than this run sideways.
    static constexpr float kMessageField = 430.0f;
    const engine::Vec3 START_POS{-130.0f, -36.0f, 0.0f};
    const engine::Vec3 RESTART_POS{300.0f, -36.0f, 0.0f};
    const engine::Vec4 PLAYER_RANK_PANEL_VALUE{0.0f, -30.0f, 720.0f, 1000.0f};

    // One pooled row.
    struct TPlayerBox {
        TPlayerBox() = default;
        TPlayerBox(engine::SceneObject* obj, ERankType type);

        // Fills the row; callBack runs at the end of each message pass.
        void SetPlayerRankData(const TPlayerRank& playerData, std::function<void()> callBack);
        void SetRank(std::int32_t rank);
        void SetPointText(const TPlayerRank& playerData);
        void SetRunText(std::function<void()> callBack);
        void MoveSkillText(float delaySecs);
        // The loop at the end of a pass: again from the right edge while the message is too wide.
        void LoopMessage();
        bool MessageRuns() const;

        engine::Ref<engine::SceneObject> mObj;
        std::array<engine::Ref<engine::SceneObject>, 4> mRank;
        engine::Ref<engine::Label> playerNameL;
        engine::Ref<engine::Label> playerLvL;
        engine::Ref<engine::Label> playerPtL;
        engine::Ref<engine::Label> playerRank;
        engine::Ref<engine::Panel> playerMessagePanel;
        engine::Ref<engine::Label> playerMessageL;
        engine::Ref<engine::Sprite> cardRarityS;
        engine::Ref<engine::Label> cardLvL;
        engine::Ref<engine::Sprite> cardProfessionS;
        engine::Ref<engine::TextureWidget> cardT;
        ERankType rankType = ERankType::PVP_RANK;
        engine::tween::Tween mMoveTween;
        std::function<void()> action;
        engine::Vec3 mEndPos{-130.0f, -36.0f, 0.0f};
        std::int32_t dataIdx = -1;
    };

    // The list is the caller's own; the screen keeps a view of it, not a copy.
    void OpenPvpRankList(const std::vector<TPlayerRank>& listData) { Open(ERankType::PVP_RANK, listData); }
    void OpenFrontierRankList(const std::vector<TPlayerRank>& listData) { Open(ERankType::FRONTIER_RANK, listData); }
    void OpenCrusadeRankList(const std::vector<TPlayerRank>& listData) { Open(ERankType::CRUSADE_RANK, listData); }

    // The crusade row's time line; the point lines of the other kinds.
    static std::u16string PointLine(ERankType type, const TPlayerRank& playerData);

    // For tests.
    const std::vector<TPlayerBox>& Rows() const { return mPlayerObjList; }
    int TopIndex() const { return mListIdx; }
    const std::vector<TPlayerRank>* ListData() const { return mPlayerListData; }
    int NowDataIdx() const { return mNowDataIdx; }
    engine::Panel* ListPanel() const;
    engine::SceneObject* BottomMarker() const { return mBottomObj.get(); }
    // The top index for a clip offset, held inside the list.
    int IndexForOffset(float offsetY) const;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    void Open(ERankType type, const std::vector<TPlayerRank>& listData);
    void SetList();
    void ClearRows();
    void UpdateObjList();
    void Fill(TPlayerBox& box, std::int32_t idx);

    const std::vector<TPlayerRank>* mPlayerListData = nullptr;
    std::vector<TPlayerBox> mPlayerObjList;
    int mDataCount = 0;
    int mObjCount = 0;
    int mNowDataIdx = 0;
    int mListIdx = 0;
    int mLastListIdx = 0;
    int mObjListIdx = 0;
    float mMoveSpacing = BOX_SPACING;
    float mOriClipOffset = 0.0f;
    float mNowClipOffset = 0.0f;
    float mChkDragClipOffset = 0.0f;
    bool mIsDragUp = false;
    bool mIsLoadOk = false;
    ERankType mRankType = ERankType::PVP_RANK;
    engine::Ref<engine::SceneObject> mPlayerSample;
    engine::Ref<engine::SceneObject> mBottomObj;
    engine::Ref<engine::SceneObject> mTopObj;
    engine::Ref<engine::Panel> mListPanel;
};
