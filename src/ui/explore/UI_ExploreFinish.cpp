/*
 * Presents a stage's reward and then leads on from it. Opening stores the reward and shows the
 * window; the end of the name's fade starts the effect, the effect's length holds back closing,
 * and a touch or the round's next step runs the character presentation, the fade and the final
 * hand-over. Two flags keep the order: mEffStarted lets the effect start once per showing, and
 * mIsCanClose opens the way to the close after the effect and shuts it when the fade begins.
 */
#include "ui/explore/UI_ExploreFinish.h"

#include "app/FrameTaskManager.h"
#include "app/StageCalls.h"
#include "data/GData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/widgets/TweenComponents.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "ui/character/UI_Meet.h"
#include "ui/tutorial/UI_NoviceTeaching.h"
#include "ui/versus/tower/UI_InFinity.h"

#include <vector>

void UI_ExploreFinish::OpenExploreFinish(const TCommItemData& itemReward) {
    if (GFunction::ChkIsFrontierStage(StageCalls::StageID())) GFunction::AddSaveFrontierPoint(itemReward);
    ++mOpenCount;
    mLastReward = itemReward;
    UI_ExploreFinish* window = Inst();
    window->mItemReward = TCommItemData{};
    window->mItemReward.Copy(itemReward);
    // The reward has to be in place before this call, because OnShow fills the item view from
    // mItemReward.
    window->Show(true);
}

void UI_ExploreFinish::OnLoadComplete() {
    mItemObj = FindInLayout("P_Top/G_Items");
    mEffObj = FindInLayout("EF00007");
    mTouchObj = FindInLayout("Info_OnTouch/TouchObject");
    mTouchHint = FindInLayout("Info_OnTouch/T_touch");
    mTouchTweenScale = FindInLayout<engine::TweenScale>("Info_OnTouch/T_touch");
    mTouchTweenColor = FindInLayout<engine::TweenColor>("Info_OnTouch/T_touch/T_touchW");
    mNameTween = FindInLayout<engine::TweenAlpha>("P_Top/G_Items/L_Name");
    if (engine::SceneObject* root = LayoutRoot()) mUITweenAlpha = root->getComponent<engine::TweenAlpha>();
    if (engine::SceneObject* eff = mEffObj.get()) {
        eff->setActive(false);
        // The particle system's own duration replaces the five-second default, so the wait in
        // EnableCloseLater matches the effect; without a particle system the default holds.
        if (const auto* particles = eff->getComponent<engine::ParticleSystem>()) mEffTime = particles->duration;
    }
    BindClick(mTouchObj.get(), &UI_ExploreFinish::BtnCloseClick);
    // The tween callbacks test this reference when they run, so one that comes after the window is
    // gone does nothing.
    engine::Ref<UI_ExploreFinish> self(this);
    // The effect starts when the reward's name has faded in; the window may close once it has played.
    if (engine::UITweener* name = mNameTween.get())
        name->setOnFinished([self] {
            UI_ExploreFinish* w = self.get();
            if (!w || w->mEffStarted) return;
            w->mEffStarted = true;
            if (engine::SceneObject* eff = w->mEffObj.get()) eff->setActive(true);
            FrameTaskManager::StartFrameTaskEx(w->EnableCloseLater(), FrameTaskManager::FrameTaskResNotify(), w);
        });
    if (engine::UITweener* fade = mUITweenAlpha.get()) {
        fade->setOnFinished([self] {
            if (UI_ExploreFinish* w = self.get()) w->OnCloseEnd();
        });
    }
}

void UI_ExploreFinish::OnShow(bool isShow) {
    if (!isShow) {
        UI_NoviceTeaching::CheckNovice(206, 608);
        return;
    }
    // A round enters its UI phase first and is finished after that; outside a round neither call
    // is made.
    if (StageCalls::IsNowStageRound()) {
        StageCalls::SetUIPhase();
        StageCalls::StageFinish();
    }
    GFunction::SetReward(mItemObj.get(), mItemReward, true, false, false, false, false);
    GFunction::PlayBoxOpenSound();
    if (AudioSys* audio = AudioSys::Inst()) audio->PlayMusic(kMusic);
    GFunction::CheckLuckyBagHint(mItemReward);
    // Both flags go back before the name tween plays, since its end callback leaves early while
    // mEffStarted is set.
    mIsCanClose = false;
    mEffStarted = false;
    // The touch hint shows once a touch goes on.
    if (engine::SceneObject* hint = mTouchHint.get()) hint->setActive(false);
    if (engine::UITweener* name = mNameTween.get()) {
        name->resetToBeginning();
        name->playForward();
    } else {
        // With no name tween there is no callback to wait for, so the effect and the close timer
        // start here.
        mEffStarted = true;
        if (engine::SceneObject* eff = mEffObj.get()) eff->setActive(true);
        FrameTaskManager::StartFrameTaskEx(EnableCloseLater(), FrameTaskManager::FrameTaskResNotify(), this);
    }
}

// Waits mEffTime seconds, then allows the close and shows the touch hint. The hint's scale tween
// runs first, and its end starts the colour tween.
FrameTask UI_ExploreFinish::EnableCloseLater() {
    co_yield engine::seconds(mEffTime);
    mIsCanClose = true;
    if (engine::SceneObject* hint = mTouchHint.get()) hint->setActive(true);
    if (engine::UITweener* scale = mTouchTweenScale.get()) {
        engine::Ref<UI_ExploreFinish> self(this);
        scale->setOnFinished([self] {
            if (UI_ExploreFinish* w = self.get())
                if (engine::UITweener* glow = w->mTouchTweenColor.get()) glow->playForward();
        });
        scale->playForward();
    }
}

// During a round a touch is ignored and the round goes on through ClickNextStep; both ways meet in
// NextStep.
void UI_ExploreFinish::BtnCloseClick(engine::SceneObject*) {
    if (StageCalls::IsNowStageRound()) return;
    NextStep();
}

void UI_ExploreFinish::ClickNextStep() { NextStep(); }

// A step before the effect has played is dropped. The flag stays set here, because OnClose tests
// it again when the presentation calls back.
void UI_ExploreFinish::NextStep() {
    if (!mIsCanClose) return;
    engine::Ref<UI_ExploreFinish> self(this);
    UI_Meet::Meet(
        UI_Meet::EMeetType::ExploFiin,
        [self] {
            if (UI_ExploreFinish* w = self.get()) w->OnClose();
        },
        std::vector<TCommItemData>{mItemReward});
}

void UI_ExploreFinish::OnClose() {
    // The presentation may call back more than once: only the first starts the fade.
    if (!mIsCanClose) return;
    mIsCanClose = false;
    // The end of the fade reaches OnCloseEnd through the callback set in OnLoadComplete; with no
    // fade tween it is called directly.
    if (engine::UITweener* fade = mUITweenAlpha.get()) {
        fade->resetToBeginning();
        fade->playForward();
        return;
    }
    OnCloseEnd();
}

// The tutorial is asked first, and if either check answers true no next screen is opened.
// Otherwise mode 1 opens the tower, mode 0 hands the reward to the round or opens the map, and
// another value opens nothing. The window is destroyed in every case, and the mode is reset last
// because the branches read it.
void UI_ExploreFinish::OnCloseEnd() {
    const bool tutorialTakesOver = GData::mIsNovice && (UI_NoviceTeaching::CheckNovice(221, 221999) ||
                                                        UI_NoviceTeaching::CheckNovice(221, 221010));
    if (!tutorialTakesOver) {
        if (mOnCloseMode == 1) {
            UI_InFinity::Inst()->OpenUI();
        } else if (mOnCloseMode == 0) {
            if (StageCalls::IsNowStageRound())
                StageCalls::RecieveBattleReward(mItemReward);
            else
                FrameTaskManager::StartFrameTaskEx(StageCalls::OpenMapM(true));
        }
    }
    CloseAndDestroy();
    mOnCloseMode = 0;
}

ENGINE_METHODS(UI_ExploreFinish, BtnCloseClick)
