#pragma once

#include "app/FrameTask.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>

// The first-week bonus: seven stamps, one per bonus collected. Opening it asks the server for the next bonus once
// its time has come, else shows the stamps at once; a bonus just received gets its stamp pressed with an effect
// before the panel of what it held shows.
class UI_FirstWeekBonus : public UISingleton<UI_FirstWeekBonus> {
    ENGINE_COMPONENT(UI_FirstWeekBonus, engine::Component)

public:
    static constexpr int DAYS = 7;
    static constexpr const char* MAIN_PICTURE = "EV000";
    static constexpr std::int32_t SOUND_STAMP = 8;
    static constexpr float STAMP_DELAY_SEC = 0.2f;
    static constexpr float EFFECT_SEC = 1.5f;

    // The home's first-week icon.
    static void SendCheckTimeProtocol();
    // The reply (2,13): result 0 when the step was just granted.
    static void OnSendCheckTimeProtocolResult(std::uint8_t res, std::uint8_t bonus);
    static void SetState(bool isGet, bool isSendProtocol, std::uint8_t bonus);

    void OnClickCloseBtn(engine::SceneObject* = nullptr);
    void OnClickInfoCloseBtn(engine::SceneObject* = nullptr);

    inline static std::uint8_t mBonusAlreadyGet = 0;
    inline static std::uint8_t mBonusJustGet = 0;
    inline static bool mIsSendProtocol = false;
    static void ResetStatics();

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    FrameTask OnShowTask();
    FrameTask UpdateGetState();
    void SetUpStamp();

    std::array<engine::Ref<engine::Sprite>, DAYS> mGetStampAy;
    engine::Ref<engine::SceneObject> mGetEffect1, mGetEffect2;
    engine::Ref<engine::TextureWidget> mMainTexture;
    engine::Ref<engine::SceneObject> mCloseBtn;
    engine::Ref<engine::SceneObject> mInfoRoot, mInfoClose, mInfoIcon;
    engine::Ref<engine::Label> mInfoText;
};
