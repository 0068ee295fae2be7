#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/Forward.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The boss a search has just found: its name and level over the character, shown above every other screen until
// the player touches it. While it shows, the other open screens below the 2D UI camera are hidden, and exactly
// those come back when it goes.
class UI_Crusade_Boss : public UISingleton<UI_Crusade_Boss> {
    ENGINE_COMPONENT(UI_Crusade_Boss, engine::Component)

public:
    static constexpr std::int32_t kRevealSound = 406;

    // The boss to show and what runs once when the view goes; the caller then shows the view.
    static void SetInfo(std::uint16_t charId, std::uint16_t level, std::function<void()> callback);
    static void ResetStatics();

    void OnClick_TouchSceen(engine::SceneObject* = nullptr);

    // For tests.
    const std::vector<engine::Ref<engine::SceneObject>>& HiddenOthers() const { return mOpenChildList; }
    bool HasChar() const;

    inline static std::uint16_t mCharId = 0;
    inline static std::uint16_t mLevel = 0;
    inline static std::function<void()> mCallback;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void ShowOtherUI(bool show);
    FrameTask LoadChar(engine::Ref<UI_Crusade_Boss> self, std::uint16_t charId);
    void ReleaseChar();

    engine::Ref<engine::SceneObject> mL2DRoot;
    engine::Ref<L2DRender> mL2DRender;
    engine::Ref<engine::Camera> mL2DCamera;
    std::shared_ptr<engine::render::RenderTexture> mL2DTexture;
    engine::Ref<L2DModel> mL2DModel;
    engine::Ref<T2DModel> mPicture;
    engine::Ref<engine::TextureWidget> mCharTexture;
    std::vector<engine::Ref<engine::SceneObject>> mOpenChildList;
    engine::Ref<engine::SceneObject> mTouchBtn;
    engine::Ref<engine::Label> mNameLabel;
    engine::Ref<engine::Label> mLevelLabel;
};
