#pragma once

#include "app/FrameTask.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/Forward.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <functional>
#include <vector>

// One affection level reached: the sort key, the card and the level's first value.
struct TKizunaShow {
    std::int32_t order = 0;
    std::uint16_t charID = 0;
    std::uint16_t kizunaVal = 0;
};

// The affection level-up pop-up: the characters whose bond level rose, one after another, each with the story and
// the reward the new level brings; a tap (or the stage round's driver) moves on, and after the last the end action
// runs and the pop-up goes.
class UI_LoveValUp : public UISingleton<UI_LoveValUp> {
    ENGINE_COMPONENT(UI_LoveValUp, engine::Component)

public:
    static void OpenUI(const std::vector<TKizunaShow>& showList, std::function<void()> endAction);
    // Set while an entry's figure or picture loads; the stage round's driver clears it after its time-out.
    bool IsCharLoading = false;
    // The next entry, or the end (for the stage round's driver).
    void ClickNextStep();
    // The tap on the pop-up: as ClickNextStep, but not during a stage round.
    void ClickedBack();

    // ---- read by tests ----
    inline static std::vector<TKizunaShow> mLastShowList;
    inline static int mOpenCount = 0;
    const std::vector<TKizunaShow>& ShowList() const { return mShowList; }
    std::int32_t ShowIdx() const { return mShowIdx; }
    L2DModel* Figure() const;
    std::uint16_t L2DCharID() const { return mL2DCharID; }
    // Figures loaded so far (a repeat of the loaded character loads none).
    int FigureLoads() const { return mFigureLoads; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void InitUI();
    void ShowUI();
    void Advance();
    FrameTask SetCharPic(engine::Ref<UI_LoveValUp> self, std::uint16_t charID);
    void DestroyFigure();

    std::vector<TKizunaShow> mShowList;
    std::int32_t mShowIdx = 0;
    std::function<void()> mEndAction;
    std::uint16_t mTexCharID = 0;
    std::uint16_t mL2DCharID = 0;
    int mFigureLoads = 0;
    engine::Ref<L2DRender> mL2DRender;
    engine::Ref<engine::SceneObject> mLive2DRoot;
    engine::Ref<engine::SceneObject> mTopObj;
    engine::Ref<engine::Label> mTopName;
    engine::Ref<engine::Label> mTopStory;
    engine::Ref<engine::SceneObject> mDownObj;
    engine::Ref<engine::Label> mDownName;
    engine::Ref<engine::SceneObject> mDownRewardObj;
    engine::Ref<engine::SceneObject> mEffectObj;
    engine::Ref<engine::TextureWidget> mCharTexture;
    engine::Ref<L2DModel> mL2DModel;
};
