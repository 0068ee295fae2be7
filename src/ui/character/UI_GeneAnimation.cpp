/*
 * Plays the gene unlock presentation as one chain of coroutines run by a frame task.
 * PlayGeneAnimation stores the input and shows the window, OnShow starts SetUI, and SetUI fills
 * the widgets, loads picture, model and clips, then runs PlayAnimation and PlayCharLv. Steps pass
 * their yields up to their caller, so stopping mTimeline halts the whole chain wherever it is. Two
 * flags decide what a tap does: mIsSkip is open while the model animates, mIsEnd once the level
 * count is over. The window can be destroyed during a wait, so steps test their Ref before
 * touching members again.
 */
#include "ui/character/UI_GeneAnimation.h"

#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "engine/core/Log.h"
#include "engine/tasks/Wait.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/tween/Ease.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/L2DFigure.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "present/AudioSys.h"
#include "present/ModelAnimController.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "res/MMS.h"
#include "res/TModelInfo.h"
#include "rules/GFunction.h"
#include "rules/texts/CharacterTexts.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/kit/FigureLoad.h"
#include "ui/kit/WidgetFind.h"

#include <memory>
#include <utility>

namespace UI_GeneAnimation_cpp {

constexpr const char* kSender = "UI_GeneAnimation";
constexpr std::int32_t kMusicShown = 25;
constexpr std::int32_t kMusicHidden = 2;
// PlayAnimation divides the clip length by a literal 5.0f to time its wait; the two values have to
// change together.
constexpr float kDropSpeed = 5.0f;

}  // namespace UI_GeneAnimation_cpp

int UI_GeneAnimation::RankEffectIndex(std::int32_t rarity) { return rarity >= 7 && rarity <= 11 ? rarity - 7 : -1; }

// For k = 2 the name is "EF_Gene23", the object lit for rarity 9.
std::string UI_GeneAnimation::RankEffectName(int k) {
    return std::string(RANKUP_EFF_STR) + std::to_string(k) + std::to_string(k + 1);
}

ModelAnimController* UI_GeneAnimation::Model() const { return mModelController.get(); }

// Reads the answer from the scene objects themselves, so slots whose object was not found in the
// layout are passed over.
int UI_GeneAnimation::LitRankEffect() const {
    for (std::size_t k = 0; k < mRankUpEff.size(); ++k)
        if (mRankUpEff[k] && mRankUpEff[k]->activeSelf()) return static_cast<int>(k);
    return -1;
}

// ---- layout and cycle ----

void UI_GeneAnimation::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    mGeneAnimation = FindUnder(root, GENE_ANIMATION_1);
    if (mGeneAnimation) mGeneAnimation->setActive(false);
    engine::SceneObject* labels = FindUnder(root, "G_Label");
    mNowLvL = FindUnder<engine::Label>(labels, "L1");
    mMaxLvL = FindUnder<engine::Label>(labels, "L2");
    mCharTex = FindUnder<engine::TextureWidget>(FindUnder(root, "G_CharaPic"), "Texture");
    engine::SceneObject* itemFrame = FindUnder(FindUnder(root, "Item"), "Sprite");
    mItemFrame = ComponentOf<engine::Sprite>(itemFrame);
    mItemTex = FindUnder<engine::TextureWidget>(itemFrame, "Texture");
    engine::SceneObject* ranks = FindUnder(root, "G_GeneLevel");
    for (std::size_t k = 0; k < mRankUpEff.size(); ++k) {
        mRankUpEff[k] = FindUnder(ranks, RankEffectName(static_cast<int>(k)));
        // All effects start dark because SetUI only switches one on and never turns the others
        // off.
        if (mRankUpEff[k]) mRankUpEff[k]->setActive(false);
    }
    mCharObj = FindUnder(FindUnder(root, "CuteCharStand"), "CuteChar");
    mClickObject = FindUnder(root, "ClickCollider");
    AddBtnEvent(mClickObject.get(), "B_SkipAndEnd", 0);
    if (engine::SceneObject* cam = FindUnder(root, "Live2DCamera")) mL2DRender = cam->getOrAddComponent<L2DRender>();
    mLive2DRoot = FindUnder(root, "Live2DRoot");
}

// The old timeline is stopped before a new one starts, so two chains never write to the same
// labels and flags. Hiding changes the music and leaves the timeline alone.
void UI_GeneAnimation::OnShow(bool isShow) {
    if (isShow) {
        AudioSys::Inst()->PlayMusic(UI_GeneAnimation_cpp::kMusicShown);
        if (mTimeline) mTimeline->Stop();
        mTimeline = FrameTaskManager::StartFrameTaskEx(SetUI(engine::Ref<UI_GeneAnimation>(this)), {}, this);
    } else {
        AudioSys::Inst()->PlayMusic(UI_GeneAnimation_cpp::kMusicHidden);
    }
}

void UI_GeneAnimation::onDestroy() {
    // The timeline is stopped first so that no step resumes while the members are being taken
    // down. The figure's scene object is destroyed explicitly here, and the base class does its
    // own teardown last.
    if (mTimeline) mTimeline->Stop();
    mTimeline = {};
    if (L2DModel* m = mL2DModel.get()) engine::scene::destroy(&m->object());
    mL2DModel = {};
    UISingleton<UI_GeneAnimation>::onDestroy();
}

// The fields are filled before Show because the timeline started by OnShow reads them. Both flags
// are cleared as well, which makes taps do nothing until SetUI has finished loading.
void UI_GeneAnimation::PlayGeneAnimation(const TCharacterData& cData, std::uint16_t beforeLv, std::uint16_t itemID,
                                         Action backFunc) {
    QuickLoadingEff::LoadingStart(u"");
    mCharacterData = cData;
    mBeforeLv = beforeLv;
    mItemID = itemID;
    mBackFunc = std::move(backFunc);
    mIsSkip = false;
    mIsEnd = false;
    mAnimStep.clear();
    Show(true);
}

// Null is ignored because LoadCharacter delivers the controller by two routes, a callback and a
// return value. An empty result from one must not wipe what the other supplied.
void UI_GeneAnimation::SetModelAnimController(ModelAnimController* controller) {
    if (controller) mModelController = controller;
}

// ---- the timeline ----

FrameTask UI_GeneAnimation::SetUI(engine::Ref<UI_GeneAnimation> self) {
    // Rarity 9 gives k = 2 and lights the third effect. The error is logged only for a rarity
    // outside 7 to 11; a missing layout object is passed over silently.
    const std::int32_t rarity = GFunction::GetBattleCharData(mCharacterData.CardID).rareVal;
    const int k = RankEffectIndex(rarity);
    if (k >= 0 && mRankUpEff[static_cast<std::size_t>(k)])
        mRankUpEff[static_cast<std::size_t>(k)]->setActive(true);
    else if (k < 0)
        engine::logf(engine::LogLevel::Error, UI_GeneAnimation_cpp::kSender,
                     "card {} has rarity {}: no gene rank effect is shown", mCharacterData.CardID, rarity);
    // Despite the names, mNowLvL shows the character's level followed by a slash and mMaxLvL the
    // cap after it. The cap starts at the old value, from which PlayCharLv counts up.
    if (mMaxLvL) mMaxLvL->setText(engine::text::format(u"{0}", mBeforeLv));
    if (mNowLvL) mNowLvL->setText(GFunction::GetFormatCommStr(CharacterTexts::BondLevel, mCharacterData.Level) + u"/");
    if (engine::TextureWidget* tex = mItemTex.get()) GTextureSys::SetItemHeadTexEX(tex, mItemID);
    if (engine::Sprite* frame = mItemFrame.get()) frame->setSpriteName(GFunction::GetItemRarityPic(mItemID, false));
    // The nested task is stepped by hand and its yields are handed on, which keeps it part of this
    // timeline. All loading comes before the layout animation is switched on, so the animation
    // does not run under the loading screen.
    for (FrameTask t = LoadCharacter(self); t.MoveNext();) co_yield t.TakeYielded();
    if (!self) co_return;
    for (FrameTask t = LoadCharAnimation(self); t.MoveNext();) co_yield t.TakeYielded();
    if (!self) co_return;
    if (mGeneAnimation) mGeneAnimation->setActive(true);
    mAnimStep = GENE_ANIMATION_1;
    // From here a tap may skip. Opening this earlier would let a tap stop the timeline before the
    // loading screen is ended two lines below.
    mIsSkip = true;
    mIsEnd = false;
    QuickLoadingEff::LoadingEnd();
    for (FrameTask t = PlayAnimation(self); t.MoveNext();) co_yield t.TakeYielded();
}

FrameTask UI_GeneAnimation::LoadCharacter(engine::Ref<UI_GeneAnimation> self) {
    for (FrameTask t = SetCharacterPic(self); t.MoveNext();) co_yield t.TakeYielded();
    // Both the window and the model manager are tested after a wait, since either may have gone in
    // the meantime.
    if (!self || !MMS::IsExist()) co_return;
    {
        FrameTask load = MMS::Inst()->LoadSimpleModel(mCharacterData.CardID, 0, nullptr, false, true, nullptr);
        co_yield std::move(load);
    }
    if (!self || !MMS::IsExist()) co_return;
    {
        FrameTask wait = MMS::Inst()->WaitPreLoadAsync();
        co_yield std::move(wait);
    }
    if (!self || !MMS::IsExist() || !mCharObj) co_return;
    // The callback holds a Ref instead of a bare this, so a controller that arrives after the
    // window is destroyed is dropped.
    const TModelInfo request(
        mCharacterData.CardID, 0, mCharObj.get(),
        [self](ModelAnimController* c) {
            if (UI_GeneAnimation* me = self.get()) me->SetModelAnimController(c);
        },
        nullptr);
    SetModelAnimController(MMS::Inst()->InitNewInGameModel(request));
}

FrameTask UI_GeneAnimation::SetCharacterPic(engine::Ref<UI_GeneAnimation> self) {
    const std::uint16_t card = mCharacterData.CardID;
    auto showTex = [this](bool on) {
        if (engine::TextureWidget* t = mCharTex.get()) t->object().setActive(on);
    };
    // A card has either a Live2D figure or a flat picture. Each branch hides the other's display
    // first, since the window may have shown a different card before.
    if (GFunction::ChkCharacterLive2D(card)) {
        showTex(false);
        if (mLive2DRoot) mLive2DRoot->setActive(true);
        bool isFigure = false;
        engine::Ref<L2DModel> figure;
        for (FrameTask make =
                 FigureLoad::LoadNamedFigure(self, engine::text::toUtf8(GFunction::GetT2DCharPicName(card)),
                                             mLive2DRoot, mL2DRender, UI_GeneAnimation_cpp::kSender, isFigure, figure);
             make.MoveNext();)
            co_yield make.TakeYielded();
        if (!self) co_return;
        // The figure is kept so that onDestroy can destroy its object; a failed load leaves the
        // member as it was.
        if (figure) mL2DModel = figure;
    } else {
        if (mLive2DRoot) mLive2DRoot->setActive(false);
        showTex(true);
        if (engine::TextureWidget* t = mCharTex.get()) {
            FrameTask pic = GTextureSys::SetCharPic(t, engine::text::toUtf8(GFunction::GetBigAttackPicture(card)));
            co_yield std::move(pic);
        }
    }
}

FrameTask UI_GeneAnimation::LoadCharAnimation(engine::Ref<UI_GeneAnimation> self) {
    const bool male = GFunction::GetBattleCharData(mCharacterData.CardID).sex == 1;
    mAniStr1 = male ? M_CHAR_ANIMATION_DROP : G_CHAR_ANIMATION_DROP;
    mAniStr2 = male ? M_CHAR_ANIMATION_FLOAT : G_CHAR_ANIMATION_FLOAT;
    // The braces build a list holding copies of both names, so clip stays valid across the yield
    // even if the window and its strings are gone by then.
    for (const std::string& clip : {mAniStr1, mAniStr2}) {
        if (!self || !MMS::IsExist()) co_return;
        FrameTask load = MMS::Inst()->PreLoadPreviewClip(clip);
        co_yield std::move(load);
    }
}

// A missing manager or clip counts as zero length, which turns the wait in PlayAnimation into no
// wait at all.
float UI_GeneAnimation::ClipLength(const std::string& clip) const {
    if (!MMS::IsExist()) return 0.0f;
    const auto found = MMS::Inst()->GetClip(clip);
    return found ? found->length() : 0.0f;
}

FrameTask UI_GeneAnimation::PlayAnimation(engine::Ref<UI_GeneAnimation> self) {
    // Without a model the drop and float are skipped, but the presentation still goes on to the
    // layout wait and the count.
    if (mModelController) {
        const std::u16string drop = engine::text::toUtf16(mAniStr1);
        for (int i = 0; i < 2; ++i) {
            if (ModelAnimController* m = mModelController.get())
                m->PlayAnimationClip(drop, 0.0f, 0.0f, 1.0f, UI_GeneAnimation_cpp::kDropSpeed,
                                     static_cast<std::int32_t>(ClipWrapMode::Once), 1.0f);
            // The drop plays at five times speed, so a 2.5 second clip needs a wait of 0.5
            // seconds. The controller is fetched again after the wait because its object may have
            // been destroyed.
            co_yield engine::Wait::seconds(ClipLength(mAniStr1) / 5.0f);
            if (!self) co_return;
        }
        if (ModelAnimController* m = mModelController.get())
            m->PlayAnimationClip(engine::text::toUtf16(mAniStr2), 1.0f, 0.0f, 1.0f, 1.0f,
                                 static_cast<std::int32_t>(ClipWrapMode::Loop), 1.0f);
    }
    // This wait is added to the two drops: with a 2.5 second drop clip the count begins after 0.5
    // + 0.5 + 2 = 3 seconds. The float clip keeps looping meanwhile.
    co_yield engine::Wait::seconds(GENE_ANIMATION_1_LENGTH);
    if (!self) co_return;
    for (FrameTask t = PlayCharLv(self); t.MoveNext();) co_yield t.TakeYielded();
}

FrameTask UI_GeneAnimation::PlayCharLv(engine::Ref<UI_GeneAnimation> self) {
    // Reached either from PlayAnimation or straight from a tap. Closing the skip here keeps a
    // later tap from restarting the count.
    mIsSkip = false;
    const std::int32_t rarity = GFunction::GetBattleCharData(mCharacterData.CardID).rareVal;
    // The caps of the gene ranks only: a rarity outside them keeps the old level rather than reading past the table.
    std::int32_t target = mBeforeLv;
    if (RankEffectIndex(rarity) >= 0)
        target = GConst::LV_MAX[static_cast<std::size_t>(rarity - 1)];
    else
        engine::logf(engine::LogLevel::Error, UI_GeneAnimation_cpp::kSender,
                     "rarity {} has no gene rank cap: the count stays", rarity);
    if (engine::Label* label = mMaxLvL.get())
        TweenUtil::LabelNumRun(*label, static_cast<float>(mBeforeLv), static_cast<float>(target), LEVEL_COUNT_SECS,
                               nullptr, 0.0f, engine::tween::Ease::Linear, u"", u"");
    // Covers the 0.5 second count and a 1 second pause, so a tap cannot close the window until the
    // final cap has been visible for a moment.
    co_yield engine::Wait::seconds(LEVEL_COUNT_SECS + END_DELAY_SECS);
    if (!self) co_return;
    mIsEnd = true;
}

// ---- taps ----

void UI_GeneAnimation::B_SkipAndEnd(engine::SceneObject*) {
    // A skipping tap cannot also end the window: mIsEnd is still false here, and the new
    // PlayCharLv has to wait before setting it.
    if (mIsSkip) {
        if (mTimeline) mTimeline->Stop();
        mAnimStep = GENE_ANIMATION_2;
        mIsSkip = false;
        mTimeline = FrameTaskManager::StartFrameTaskEx(PlayCharLv(engine::Ref<UI_GeneAnimation>(this)), {}, this);
    }
    if (mIsEnd && mBackFunc) {
        // A copy is called because the action may destroy this window, as the one from
        // UI_GeneUnlock does, and mBackFunc would be destroyed while it was still running.
        const Action back = mBackFunc;
        back();
    }
}

ENGINE_METHODS(UI_GeneAnimation, B_SkipAndEnd)
