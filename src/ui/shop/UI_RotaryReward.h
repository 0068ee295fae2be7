#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

// Every prize of the running roulette event, grouped by rank in one scroll list, built once from the static prize
// table when the page loads. The roulette page stores the event here before it opens this one.
class UI_RotaryReward : public UISingleton<UI_RotaryReward> {
    ENGINE_COMPONENT(UI_RotaryReward, engine::Component)

public:
    enum class EGroupType : std::uint8_t {
        None = 0,
        FirstPrize = 1,
        SecondPrize = 2,
        ThirdPrize = 3,
        FourthPrize = 4,
        NormalizedPrize = 5
    };

    inline static std::uint16_t mEventId = 0;
    static void SetEventId(std::uint16_t eventId) { mEventId = eventId; }

    // The outline sprite and width of a group's title; an unknown group has no sprite and width 92.
    struct TitleLook {
        const char* sprite;
        int width;
    };
    static TitleLook TitleOf(std::uint8_t groupID);

    // What the list shows, top to bottom, for tests and roads.
    struct Row {
        bool isTitle = false;
        std::uint8_t groupID = 0;
        std::uint8_t itemId = 0;
        engine::Vec3 position{};
        engine::Ref<engine::SceneObject> object;
    };
    const std::vector<Row>& Rows() const { return mRows; }
    engine::Vec3 GapTitleToReward() const { return mGapTitleToReward; }
    engine::Vec3 GapRewardToReward() const { return mGapRewardToReward; }
    engine::Vec3 PanelStart() const { return mPanelStart; }

protected:
    void OnLoadComplete() override;
    void onDestroy() override;

private:
    void SetPrize(std::uint8_t groupID);

    engine::Ref<engine::SceneObject> mListRoot, mScrollView, mTitleTemplate, mRewardTemplate;
    engine::Vec3 mPanelStart{}, mGapTitleToReward{}, mGapRewardToReward{}, mCurrentPosition{};
    bool mFirstTitle = true;
    std::vector<Row> mRows;
};
