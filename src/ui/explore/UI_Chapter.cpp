/*
 * Runs the title card as a chain in which each step starts the next. OpenUI stores the caller's
 * action and shows the card, OnShow hides the parts, and ShowBak fades the background in and then
 * calls PlayEff. PlayEff fades the texts in and starts the CloseChapter task, which waits, fades
 * everything out and ends in Finish. A missing widget is skipped at each step, so the chain still
 * reaches the caller's action.
 */
#include "ui/explore/UI_Chapter.h"

#include "app/StageCalls.h"
#include "data/GData.h"
#include "data/TTextData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "present/TweenUtil.h"
#include "ui/frame/QuickLoadingEff.h"

#include <utility>

void UI_Chapter::OpenUI(std::function<void()> endFunc) {
    QuickLoadingEff::LoadingEnd();
    UI_Chapter& card = *Inst();
    // Stored before Show, because a failed load goes straight to Finish, which runs whatever
    // action is held by then.
    card.mEndFunc = std::move(endFunc);
    card.Show(true);
}

// Splits at the first "@" only: "Forest@3" gives "Forest" and "3", and "A@B@C" gives "A" and
// "B@C". A text ending in "@" still has hasNum true, with an empty number.
UI_Chapter::ChapterText UI_Chapter::SplitChapterStr(std::u16string_view text) {
    const auto at = text.find(u'@');
    if (at == std::u16string_view::npos) return {std::u16string(text), {}, false};
    return {std::u16string(text.substr(0, at)), std::u16string(text.substr(at + 1)), true};
}

std::u16string UI_Chapter::ChapterStrOf(std::int32_t stageId) {
    const auto it = GData::mStageNameDic.find(stageId);
    if (it != GData::mStageNameDic.end()) return it->second.textStr.str();
    // A stage without a name text still gets a card: a plain name made of its id.
    engine::logf(engine::LogLevel::Error, "UI_Chapter", "no name text for stage {}", stageId);
    // This name has no "@", so SetChapterStr logs a second error for the same stage and leaves the
    // number label alone.
    return engine::text::format(u"Stage-{0}", stageId);
}

void UI_Chapter::OnLoadComplete() {
    mBakTexture = FindInLayout<engine::TextureWidget>("LoginBak");
    mChapterTitle = FindInLayout<engine::Label>("L_Name");
    mChapterNum = FindInLayout<engine::Label>("L_Num");
    mChapterSprite = FindInLayout<engine::Sprite>("Chapter");
    mOpenEff = FindInLayout<engine::ParticleSystem>("EF00000");
}

void UI_Chapter::OnShow(bool isShow) {
    if (!isShow) return;
    if (mOpenEff) mOpenEff->object().setActive(false);
    if (mChapterTitle) mChapterTitle->object().setActive(false);
    if (mChapterNum) mChapterNum->object().setActive(false);
    if (mChapterSprite) mChapterSprite->object().setActive(false);
    ShowBak();
}

void UI_Chapter::ShowBak() {
    if (mOpenEff) mOpenEff->object().setActive(true);
    for (engine::Widget* w :
         {static_cast<engine::Widget*>(mChapterTitle.get()), static_cast<engine::Widget*>(mChapterNum.get()),
          static_cast<engine::Widget*>(mChapterSprite.get())})
        if (w) {
            w->object().setActive(true);
            // Active but transparent: PlayEff then only has to raise the alpha.
            w->setAlpha(0.0f);
        }
    SetChapterStr();
    engine::Ref<UI_Chapter> self(this);
    const auto next = [self] {
        if (UI_Chapter* s = self.get()) s->PlayEff();
    };
    // Without a background there is no fade to call next, so the chain is continued by hand.
    if (!mBakTexture) {
        next();
        return;
    }
    mBakTexture->setAlpha(0.0f);
    TweenUtil::FadeAlpha(*mBakTexture, 0.0f, 1.0f, kFadeSeconds, 0.0f, TweenUtil::Ease::Linear, next);
}

void UI_Chapter::SetChapterStr() {
    const ChapterText text = SplitChapterStr(ChapterStrOf(StageCalls::StageDataID()));
    if (!text.hasNum)
        engine::logf(engine::LogLevel::Error, "UI_Chapter", "the chapter text of stage {} has no \"@\"",
                     StageCalls::StageDataID());
    if (mChapterTitle) mChapterTitle->setText(text.name);
    if (text.hasNum && mChapterNum) mChapterNum->setText(text.num);
}

void UI_Chapter::PlayEff() {
    if (mOpenEff) mOpenEff->play();
    for (engine::Widget* w :
         {static_cast<engine::Widget*>(mChapterTitle.get()), static_cast<engine::Widget*>(mChapterNum.get()),
          static_cast<engine::Widget*>(mChapterSprite.get())})
        if (w) TweenUtil::FadeAlpha(*w, 0.0f, 1.0f, kFadeSeconds, 0.0f, TweenUtil::Ease::Linear, nullptr);
    // Starts together with the fade-in, so the 3 s hold includes its 0.25 s and the texts stand at
    // full strength for about 2.75 s.
    FrameTaskManager::StartFrameTaskEx(CloseChapter(), FrameTaskManager::FrameTaskResNotify(), this);
}

FrameTask UI_Chapter::CloseChapter() {
    co_yield engine::seconds(kHoldSeconds);
    for (engine::Widget* w :
         {static_cast<engine::Widget*>(mChapterTitle.get()), static_cast<engine::Widget*>(mChapterNum.get()),
          static_cast<engine::Widget*>(mChapterSprite.get())})
        if (w) TweenUtil::FadeAlpha(*w, 1.0f, 0.0f, kFadeSeconds, 0.0f, TweenUtil::Ease::Linear, nullptr);
    // Only the background's fade carries the callback; the texts fade for the same time, so one
    // signal is enough for all of them.
    engine::Ref<UI_Chapter> self(this);
    const auto done = [self] {
        if (UI_Chapter* s = self.get()) s->Finish();
    };
    if (mBakTexture)
        TweenUtil::FadeAlpha(*mBakTexture, 1.0f, 0.0f, kFadeSeconds, 0.0f, TweenUtil::Ease::Linear, done);
    else
        done();
}

// The action runs once, before the card goes: the caller's next step may open what lies under it.
void UI_Chapter::Finish() {
    // Taken out and cleared before the call, so a Finish reached again from inside the action
    // finds nothing to run. The explicit null is needed because a moved-from std::function is not
    // guaranteed to be empty.
    std::function<void()> end = std::move(mEndFunc);
    mEndFunc = nullptr;
    if (end) end();
    CloseAndDestroy();
}
