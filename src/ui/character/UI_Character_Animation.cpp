/*
 * Holds what the two growth presentations share: the timeline of delayed events, the frame tasks
 * that load models, clips and figures, and the screen's set-up and exit. An open call stores its
 * data and mTaskIndex and then shows the screen; OnLoadComplete binds the panel for that index and
 * OnShow starts its steps. From there update drives the timeline, while the loading coroutines run
 * as frame tasks of their own and leave their results in mMainAniC and mFigure. Each coroutine
 * carries a Ref to the screen and, after a wait, tests it before touching a member.
 */
#include "ui/character/UI_Character_Animation.h"

#include "app/SceneObjectUtil.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DFigure.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "present/AudioSys.h"
#include "present/ModelAnimController.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_StoryHint.h"
#include "ui/kit/FigureLoad.h"
#include "ui/kit/WidgetFind.h"

#include <algorithm>
#include <utility>

namespace UI_Character_Animation_cpp {

constexpr const char* kSender = "UI_Character_Animation";
// Pop scales an object from half to full size; the elastic ease overshoots the full size before it
// settles.
constexpr float POP_SIZE_MIN = 0.5f;
constexpr float POP_SIZE_MAX = 1.0f;
constexpr float POP_SIZE_TIME = 0.5f;
constexpr engine::tween::Ease POP_SIZE_TYPE = engine::tween::Ease::OutElastic;

}  // namespace UI_Character_Animation_cpp

void UI_Character_Animation::Value_StrengthenAni_Open(const TCharacterData& beforMember,
                                                      const TCharacterData& afterMember,
                                                      std::shared_ptr<std::vector<std::uint16_t>> CostCardId,
                                                      std::uint8_t successKind, Action backFunction) {
    // mTaskIndex selects the panel to bind and the steps to start, while mUIKind selects the
    // per-frame work and the tap handler. The two must be set as a pair: 1 with StrengthenAni, 2
    // with StarUpAni.
    mTaskIndex = 1;
    mBeforeMember = beforMember.Copy();
    mAfterMember = afterMember.Copy();
    mCostMemberCardId = std::move(CostCardId);
    mAnimationKind = successKind;
    mUIKind = UIKind::StrengthenAni;
    mCS_State = CS_State::None;
    mBackFunction = std::move(backFunction);
    // Show comes last because OnLoadComplete and OnShow read the fields set above.
    Show(true);
}

// Only the card as it was is stored here; mAfterMember, the cost list and the success kind keep
// whatever they held and mean nothing for a star-up.
void UI_Character_Animation::Value_StarUpAni_Open(const TCharacterData& member, Action backFunction) {
    mTaskIndex = 2;
    mBeforeMember = member.Copy();
    mBackFunction = std::move(backFunction);
    mUIKind = UIKind::StarUpAni;
    mCS_State = CS_State::None;
    Show(true);
}

const std::vector<std::uint16_t>& UI_Character_Animation::CostIds() const {
    // Stands in for a null list, so that callers can loop over the returned reference without a
    // check.
    static const std::vector<std::uint16_t> none;
    return mCostMemberCardId ? *mCostMemberCardId : none;
}

ModelAnimController* UI_Character_Animation::MainModel() const { return mMainAniC.get(); }
L2DModel* UI_Character_Animation::Figure() const { return mFigure.mL2DModel.get(); }

// ---- the timeline ----

void UI_Character_Animation::CreatWaitEvent(std::int32_t id, float time, Action doFunc) {
    // The old event must go before the push, since StopOneWaitEvent removes every entry with this
    // id and would take the new one too.
    StopOneWaitEvent(id);
    mWaitTimeDo.push_back(WaitTimeDo{id, time, std::move(doFunc)});
}

void UI_Character_Animation::StopOneWaitEvent(std::int32_t id) {
    std::erase_if(mWaitTimeDo, [id](const WaitTimeDo& e) { return e.Id == id; });
}

// At most one event fires per call, and the events behind it are not counted down in that frame.
// With A at 0.3 and B at 0.05, a step of 0.1 leaves A at 0.2 and fires B. With both at 0.1, A
// fires and B still holds 0.1 for the next step, so list order affects timing.
void UI_Character_Animation::StepWaitEvents(float elapsed) {
    for (std::size_t i = 0; i < mWaitTimeDo.size(); ++i) {
        WaitTimeDo& event = mWaitTimeDo[i];
        event.RemainingTime -= elapsed;
        if (event.RemainingTime > 0.0f) continue;
        // The id is copied out because the action may grow or shrink the list, after which the
        // event reference may no longer be valid.
        const std::int32_t id = event.Id;
        // The action may change the list (stop events, schedule new ones): it runs from a moved-out copy, which
        // the fired event no longer needs.
        const Action run = std::move(event.DoFunc);
        if (run) run();
        // The fired event goes, if it is still where it was. An event that re-created its own id as the last in
        // the list sits at that same place and goes with it; the repeating steps alternate two ids for that.
        if (i < mWaitTimeDo.size() && mWaitTimeDo[i].Id == id)
            mWaitTimeDo.erase(mWaitTimeDo.begin() + static_cast<std::ptrdiff_t>(i));
        // Stopping here also avoids walking on through a list that the action may have rearranged.
        return;
    }
}

void UI_Character_Animation::update() {
    // The strengthen frame runs before the timeline, so it sees the state left by the previous
    // frame's events.
    if (mUIKind == UIKind::StrengthenAni) StrengthenFrame();
    if (!mWaitTimeDo.empty()) StepWaitEvents(engine::clock().delta());
}

// The bands were drawn for the portrait client: the 720 x 1280 canvas is 1.78 high per width and takes the first
// band; the others are the tablet shapes, and a ratio between two bands takes the full width.
std::u16string UI_Character_Animation::GainText(std::int64_t gain) {
    const std::string sign = gain < 0 ? "-" : "+";
    // Negating in unsigned arithmetic gives the right size even for the lowest 64-bit value, which
    // has no positive signed counterpart. A gain of -5 gives "(-5)" and 0 gives "(+0)".
    const std::uint64_t size = gain < 0 ? 0u - static_cast<std::uint64_t>(gain) : static_cast<std::uint64_t>(gain);
    return engine::text::toUtf16("(" + sign + std::to_string(size) + ")");
}

std::array<float, 4> UI_Character_Animation::ViewportForRatio(float ratio) { return FigureLoad::FigureViewport(ratio); }

// ---- frame tasks ----

FrameTaskManager::FrameTaskExPtr UI_Character_Animation::WaitAndDo(float time, Action doFunc) {
    return FrameTaskManager::StartFrameTaskEx(
        WaitAndDoRoutine(engine::Ref<UI_Character_Animation>(this), time, std::move(doFunc)), {}, this);
}

// The coroutine can outlive the screen, and its implicit this pointer would not show that. The Ref
// passed by value does, so doFunc is dropped when the screen has gone during the wait.
FrameTask UI_Character_Animation::WaitAndDoRoutine(engine::Ref<UI_Character_Animation> self, float time,
                                                   Action doFunc) {
    co_yield engine::Wait::seconds(time);
    if (self && doFunc) doFunc();
}

void UI_Character_Animation::SetCharacter(std::uint16_t charId, std::uint16_t weaponId, engine::SceneObject* StandPos,
                                          Action StartFunction, Action finishFunction) {
    FrameTaskManager::StartFrameTaskEx(SetCharacterRoutine(engine::Ref<UI_Character_Animation>(this), charId, weaponId,
                                                           engine::Ref<engine::SceneObject>(StandPos),
                                                           std::move(StartFunction), std::move(finishFunction)),
                                       {}, this);
}

FrameTask UI_Character_Animation::SetCharacterRoutine(engine::Ref<UI_Character_Animation> self, std::uint16_t charId,
                                                      std::uint16_t weaponId, engine::Ref<engine::SceneObject> StandPos,
                                                      Action StartFunction, Action finishFunction) {
    MMS* mms = MMS::IsExist() ? MMS::Inst() : nullptr;
    // The preload is started before StartFunction and awaited after it, so the caller's opening
    // step overlaps the loading.
    if (mms) mms->PreLoadAsync(charId, weaponId);
    if (StartFunction) StartFunction();
    // StartFunction is the caller's code and may have closed the screen, hence a test even though
    // nothing has been awaited yet.
    if (!self) co_return;
    if (mms) {
        FrameTask wait = mms->WaitPreLoadAsync();
        co_yield std::move(wait);
    }
    if (!self) co_return;
    // Fetched again because the pointer taken before the wait may be stale by now.
    mms = MMS::IsExist() ? MMS::Inst() : nullptr;
    if (mms && StandPos) {
        TModelInfo request(
            charId, weaponId, StandPos.get(), {}, {}, {1.0f, 1.0f, 1.0f},
            [self](ModelAnimController* c) {
                if (UI_Character_Animation* me = self.get()) me->SetModelAnimController(c);
            },
            nullptr);
        if (ModelAnimController* made = mms->InitNewInGameModel(request)) SetModelAnimController(made);
    }
    if (!mMainAniC)
        engine::logf(engine::LogLevel::Warning, UI_Character_Animation_cpp::kSender, "no model for card {}", charId);
    // Runs whether or not a model was made, so a sequence waiting on it still moves on; the
    // callback must cope with an empty MainModel.
    if (finishFunction) finishFunction();
}

void UI_Character_Animation::SetModelAnimController(ModelAnimController* controller) {
    // A null controller is ignored and the model already held stays.
    if (controller) mMainAniC = controller;
}

void UI_Character_Animation::PreLoadClip(std::string aniName, Action startFunc, Action endFunc) {
    FrameTaskManager::StartFrameTaskEx(PreLoadClipRoutine(engine::Ref<UI_Character_Animation>(this), std::move(aniName),
                                                          std::move(startFunc), std::move(endFunc)),
                                       {}, this);
}

// Without an MMS instance there is nothing to wait for, and startFunc and endFunc run back to back
// in the same step. endFunc is skipped when the screen has gone.
FrameTask UI_Character_Animation::PreLoadClipRoutine(engine::Ref<UI_Character_Animation> self, std::string aniName,
                                                     Action startFunc, Action endFunc) {
    if (startFunc) startFunc();
    if (MMS::IsExist()) {
        FrameTask load = MMS::Inst()->PreLoadPreviewClip(std::move(aniName));
        co_yield std::move(load);
    }
    if (self && endFunc) endFunc();
}

void UI_Character_Animation::LoadL2D(engine::TextureWidget* charTex, std::uint16_t charID) {
    FrameTaskManager::StartFrameTaskEx(
        LoadL2DRoutine(engine::Ref<UI_Character_Animation>(this), engine::Ref<engine::TextureWidget>(charTex), charID),
        {}, this);
}

// Settles on one of four paths: the card already asked for only has its visibility switched, a
// cached figure is shown again, a Live2D card is loaded, and any other card gets its picture. The
// texture and the figure are switched opposite to each other.
FrameTask UI_Character_Animation::LoadL2DRoutine(engine::Ref<UI_Character_Animation> self,
                                                 engine::Ref<engine::TextureWidget> charTex, std::uint16_t charID) {
    // Capturing charTex by reference is sound because the parameter lives in the coroutine frame,
    // as the lambda does. The widget itself may vanish during a wait, so it is looked up on each
    // use.
    auto showTex = [&charTex](bool on) {
        if (engine::TextureWidget* tex = charTex.get()) tex->object().setActive(on);
    };
    const bool hasL2D = GFunction::ChkCharacterLive2D(charID);
    if (charID == mFigure.mNowCharID) {
        if (hasL2D) {
            if (L2DModel* m = mFigure.mL2DModel.get()) m->Visible(true);
            showTex(false);
        } else {
            if (L2DModel* m = mFigure.mL2DModel.get()) m->Visible(false);
            showTex(true);
        }
    } else {
        // Recorded before the first wait, so a second request for the same card during loading
        // does not start another load.
        mFigure.mNowCharID = charID;
        // The previous figure is only hidden; it stays in mL2DModelDic, ready to be shown again.
        if (L2DModel* m = mFigure.mL2DModel.get()) m->Visible(false);
        const auto cached = mFigure.mL2DModelDic.find(charID);
        // An entry whose figure no longer exists counts as a miss: the card is loaded again and
        // insert_or_assign below replaces the dead entry.
        if (cached != mFigure.mL2DModelDic.end() && cached->second) {
            mFigure.mL2DModel = cached->second;
            mFigure.mL2DModel->Visible(true);
            showTex(false);
        } else if (hasL2D) {
            const std::string name = engine::text::toUtf8(GFunction::GetCharPicName(charID));
            const ResObjPtr holder = std::make_shared<ResObj>();
            if (RMS::IsExist()) {
                FrameTask load = RMS::Inst()->LoadEx(name, holder, nullptr, nullptr);
                co_yield std::move(load);
            }
            if (!self) co_return;
            showTex(false);
            // These two receive the result of L2DMakeFigure. They must outlive the whole loop
            // below, which they do as locals of this coroutine.
            bool isFigure = false;
            engine::Ref<L2DModel> figure;
            // Steps the nested task by hand and passes each of its waits on to the scheduler; the
            // results may be read only once MoveNext returns false.
            for (FrameTask make = L2DMakeFigure(holder->loadedObj, mFigure.mL2DRoot.get(), mFigure.mL2DRender.get(),
                                                isFigure, figure);
                 make.MoveNext();)
                co_yield make.TakeYielded();
            if (isFigure) {
                if (!self) co_return;
                if (figure) {
                    figure->Visible(true);
                    mFigure.mL2DModel = figure;
                    mFigure.mL2DModelDic.insert_or_assign(charID, figure);
                }
            } else {
                // A resource without a figure component (or none at all) is no figure: the picture stands in.
                engine::logf(engine::LogLevel::Error, UI_Character_Animation_cpp::kSender,
                             "{} is not a figure: the picture is shown", name);
                showTex(true);
                if (charTex) {
                    // The picture comes from GetAvgCharPicName here, because the name from
                    // GetCharPicName was just loaded and turned out not to be a figure.
                    FrameTask pic = GTextureSys::SetCharPic(charTex.get(),
                                                            engine::text::toUtf8(GFunction::GetAvgCharPicName(charID)));
                    co_yield std::move(pic);
                }
            }
            holder->DelObj();
        } else {
            showTex(true);
            if (charTex) {
                FrameTask pic =
                    GTextureSys::SetCharPic(charTex.get(), engine::text::toUtf8(GFunction::GetCharPicName(charID)));
                co_yield std::move(pic);
            }
        }
    }
    // The picture loads above also wait, so the screen is tested again before mFigure is read. A
    // hidden figure, as when the picture is shown, plays no emotion.
    if (!self) co_return;
    if (L2DModel* m = mFigure.mL2DModel.get(); m && m->Visible()) m->PlayEmo(1);
}

// ---- layout, cycle, leaving ----

void UI_Character_Animation::FigurePanel::bind(UI_Character_Animation& screen) {
    engine::SceneObject* root = screen.LayoutRoot();
    if (engine::SceneObject* cam = FindUnder(root, "Live2DCamera")) {
        FigureLoad::BindFigureCamera(cam, mL2DCamera, mL2DRender);
        cam->setActive(false);
    }
    mL2DRoot = FindUnder(root, "Live2DRoot");
}

void UI_Character_Animation::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    // This string is the layout object's name, while the one in the next call is the handler's
    // method name. They differ in spelling and must not be made alike.
    mTouch_Screen = FindUnder(root, "OnClick_TouchSceen");
    AddBtnEvent(mTouch_Screen.get(), "OnClick_TouchScreen", 0);
    TouchScreenObject_P = FindUnder(root, "T_touch");
    SceneObjectUtil::SetGobjActive(TouchScreenObject_P, false);
    mFigure.bind(*this);
    mInfo_CS = FindUnder(root, "CharacterStrengthen");
    mInfo_StarUpUI = FindUnder(root, "CharacterStartUp");
    // Only the panel of the requested presentation is bound; the other one keeps empty references,
    // so its steps must not run on this screen.
    if (mTaskIndex == 2)
        mStarUp.bind(*this);
    else if (mTaskIndex == 1)
        mStrengthen.bind(*this);
}

void UI_Character_Animation::OnShow(bool isShow) {
    // Hiding stops nothing here; pending events stay in the list until they are stopped, fire or
    // the screen is destroyed.
    if (!isShow) return;
    if (mTaskIndex == 2) {
        SceneObjectUtil::SetGobjActive(mInfo_StarUpUI, true);
        Do_StarUpAni();
    } else if (mTaskIndex == 1) {
        SceneObjectUtil::SetGobjActive(mInfo_CS, true);
        Do_StrengthenAni();
    }
}

void UI_Character_Animation::onDestroy() {
    // The pending actions go first, so none of them can fire into the panels being emptied below.
    mWaitTimeDo.clear();
    for (auto* list :
         {&mStrengthen.mRunExp_Able_Tweener, &mStrengthen.mRunExp_Change_Tweener, &mStrengthen.mRunExp_Bonus_Tweener})
        for (engine::tween::Tween& tw : *list) tw = {};
    mFigure.mL2DModelDic.clear();
    mStrengthen.mStrengthenAni_CostMember.clear();
    mStrengthen.mStrengthenAni_CostMember_Talk.clear();
    mStrengthen.mStrengthenAni_StartLineS.clear();
    mStrengthen.mExpRun_CharacterInfo_NowAble.clear();
    mStrengthen.mExpRun_CharacterInfo_ChangeAble.clear();
    mStrengthen.mExpRun_CharacterInfo_BonusLable.clear();
    mStarUp.StarEffObject = {};
    mStarUp.mStartUpAbleText.clear();
    UISingleton<UI_Character_Animation>::onDestroy();
}

void UI_Character_Animation::Close() {
    AudioSys::Inst()->PlayMusic(2);
    UI_MainBottom::Inst()->OpenCloseUI(true);
}

// Close and the back action; the back action destroys this screen, so it runs from a copy.
void UI_Character_Animation::Leave() {
    // Music and bottom bar are restored before the back action, since no member may be touched
    // once that has run.
    Close();
    const Action back = mBackFunction;
    if (back) back();
}

// A missing object is skipped and leaves *keep unchanged. The tween handle is handed out only when
// the caller passes a place for it.
void UI_Character_Animation::Pop(engine::SceneObject* obj, engine::tween::Tween* keep) {
    if (!obj) return;
    engine::tween::Tween tw = TweenUtil::LocalSize(
        obj->transform(), UI_Character_Animation_cpp::POP_SIZE_MIN, UI_Character_Animation_cpp::POP_SIZE_MAX,
        UI_Character_Animation_cpp::POP_SIZE_TIME, UI_Character_Animation_cpp::POP_SIZE_TYPE, {}, 0.0f);
    if (keep) *keep = tw;
}

void UI_Character_Animation::OnClick_TouchScreen(engine::SceneObject*) {
    // Any kind other than StrengthenAni is treated as a star-up, so a third kind would need its
    // own branch here.
    if (mUIKind == UIKind::StrengthenAni)
        OnClick_StrengthenTouch();
    else
        OnClick_StarUpTouch();
}

// OnLoadComplete refers to this handler by its name as a string, so a rename has to change both
// places.
ENGINE_METHODS(UI_Character_Animation, OnClick_TouchScreen)
