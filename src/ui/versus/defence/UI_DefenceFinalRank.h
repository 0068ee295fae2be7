#pragma once

#include "data/TBoardData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <vector>

// The final guild ranking of a finished defence event, opened from the defence map: the board in the server's
// order with the ranks it gives, and the own guild's row; a notice instead of rows when the board is empty.
class UI_DefenceFinalRank : public UISingleton<UI_DefenceFinalRank> {
    ENGINE_COMPONENT(UI_DefenceFinalRank, engine::Component)

public:
    static constexpr float OBJ_HEIGH = 110.0f;

    void OpenUI(std::uint16_t defID, std::int32_t selfRank, std::int32_t selfPoint,
                std::vector<TDefenceBoard> defBoard);
    void clickedHelpBtn(engine::SceneObject* obj);

    const std::vector<engine::Ref<engine::SceneObject>>& Rows() const { return mRankObjList; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void InitUI();
    void SetRankObjList();
    void ClearRows();

    engine::Ref<engine::Label> mTitleLabel;
    engine::Ref<engine::SceneObject> mRankParent;
    engine::Ref<engine::SceneObject> mRankObj;
    engine::Ref<engine::ScrollBar> mRankScrollBar;
    engine::Ref<engine::SceneObject> mRankEmptyObj;
    engine::Ref<engine::SceneObject> mRankSelfObj;
    std::vector<engine::Ref<engine::SceneObject>> mRankObjList;
    std::uint16_t mDefenceID = 0;
    std::vector<TDefenceBoard> mDefenceBoard;
    std::int32_t mSelfRank = 0;
    std::int32_t mSelfPoint = 0;
};
