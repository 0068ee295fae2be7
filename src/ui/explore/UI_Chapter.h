#pragma once

#include "app/FrameTask.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <functional>
#include <string>

// The chapter title card: over its background the chapter's name and number with an opening effect, about three
// and a half seconds, then it fades out, runs the caller's action once and destroys itself.
class UI_Chapter : public UISingleton<UI_Chapter> {
    ENGINE_COMPONENT(UI_Chapter, engine::Component)

public:
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kHoldSeconds = 3.0f;

    // Ends the quick-loading effect, keeps the action and shows the card.
    static void OpenUI(std::function<void()> endFunc);
    // The name and the number of a stage's name text "name@number"; without "@" the whole text is the name and
    // the number is left as it was (hasNum false).
    struct ChapterText {
        std::u16string name;
        std::u16string num;
        bool hasNum = false;
    };
    static ChapterText SplitChapterStr(std::u16string_view text);
    // The name text of a stage; a stage the text table does not hold gets "Stage-<id>".
    static std::u16string ChapterStrOf(std::int32_t stageId);

    engine::Ref<engine::TextureWidget> mBakTexture;
    engine::Ref<engine::Label> mChapterTitle;
    engine::Ref<engine::Label> mChapterNum;
    engine::Ref<engine::Sprite> mChapterSprite;
    engine::Ref<engine::ParticleSystem> mOpenEff;
    std::function<void()> mEndFunc;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    // Without its layout the card still hands on: the caller's road must not stop at a missing picture.
    void OnLoadError() override { Finish(); }

private:
    void ShowBak();
    void SetChapterStr();
    void PlayEff();
    FrameTask CloseChapter();
    void Finish();
};
