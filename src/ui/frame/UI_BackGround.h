#pragma once

#include "engine/core/Ref.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>

// A full-screen background picture that the equipment screens and the download screen put behind themselves:
// the layout's own picture, or a numbered background picture loaded on demand. Closed with Show(false); it is
// not destroyed.
class UI_BackGround : public UISingleton<UI_BackGround> {
    ENGINE_COMPONENT(UI_BackGround, engine::Component)

public:
    // The local x of the shown picture for placement kind 1.
    static constexpr float KIND1_X = 6400.0f;

    // openKind 0: the picture at x 0; 1: at x 6400; any other: both pictures stay where and as they are. bgID 0
    // shows the layout's own picture, any other the background picture of that number (loaded each opening).
    void OpenBg(std::int32_t openKind, std::int32_t bgID);

    std::int32_t mOpenKind = 0;
    std::int32_t mBgID = 0;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    engine::Ref<engine::SceneObject> mTransBg;
    engine::Ref<engine::TextureWidget> mImgBg;
    engine::Ref<engine::SceneObject> mTransBgManual;
    engine::Ref<engine::TextureWidget> mImgBgManual;
};
