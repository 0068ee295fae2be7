#pragma once

#include "app/FrameTask.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
class Sprite;
class SceneObject;
class Transform;
}  // namespace engine

// A floating label (a signed amount with an item icon) that rises above a widget, fades and goes after 1 s.
class EffectPopUpLabel : public engine::Component {
    ENGINE_COMPONENT(EffectPopUpLabel, engine::Component)

public:
    static constexpr float EFF_TIME = 1.0f;
    static constexpr float FADE_TIME = 0.7f;
    static constexpr std::string_view TEMPLATE_NAME = "PopUpLabel";

    // Loads the label template once.
    static FrameTask PreLoadRewardLbl();
    // Shows addVal ("+" before 0 and up) on "L_Plus" (0 and up) or "L_Minus", with the small picture of the
    // reward. Always returns none.
    static EffectPopUpLabel* PlayPopUpLabel(std::uint8_t itemKind, std::int32_t itemPra1, std::int32_t addVal,
                                            engine::SceneObject* parentObj, float offsetX, float offsetY,
                                            float popHeight);
    // A label with that text under the parent; none when the parent is gone or the template is not loaded.
    static EffectPopUpLabel* PlayPopUpLabel(std::u16string showStr, engine::SceneObject* parentObj, float offsetX,
                                            float offsetY, float popHeight);

    std::u16string mShowStr = u"+1";
    std::string mShowPicName = "UIr_001";
    bool mIsAdd = false;
    float mPopHeight = 0;

    inline static engine::AssetRef<> mPopUpLblObj;

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    void Play();

    engine::Ref<engine::Label> mLblPlusStr;
    engine::Ref<engine::Label> mLblMinusStr;
    engine::Ref<engine::Sprite> mImgRwd;
    engine::Transform* mObjTrans = nullptr;
    float mOverTime = 0;
    bool mIsPlay = false;
};
