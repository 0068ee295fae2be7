// The lucky bags: the class-wide queue, the package opening and the clicks that step through the bags.

#include "ui/shop/UI_LuckyBag.h"

#include "data/GData.h"
#include "data/TLuckyBagOpenData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Wait.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenComponents.h"
#include "engine/widgets/UITweener.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "ui/character/UI_Meet.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <string>

namespace UI_LuckyBag_cpp {

constexpr std::int32_t kOpenSound = 7;
constexpr std::int32_t kRevealSound = 8;

// A part missing from the layout gives null here, and the tween loops below skip null entries, so
// a reward widget can lack some of its parts.
engine::UITweener* TweenOn(engine::SceneObject* root, const char* name) {
    engine::SceneObject* o = FindUnder(root, name);
    return o ? o->getComponent<engine::UITweener>() : nullptr;
}

}  // namespace UI_LuckyBag_cpp

// ---- the icons ----

void UI_LuckyBag::TIconObject::bind(engine::SceneObject* root) {
    using UI_LuckyBag_cpp::TweenOn;
    // Stored even when null, because the display methods test rootObject before they use an icon.
    rootObject = root;
    if (!root) return;
    rarityTween = TweenOn(root, "S_Rarity");
    cardRootTween = TweenOn(root, "G_Card");
    mainTextureTween = TweenOn(root, "T_Card");
    professionTween = TweenOn(root, "S_Class");
    otherRootTween = TweenOn(root, "G_Reward");
    nameLabelTween = TweenOn(root, "L_Name");
    numLabelTween = TweenOn(root, "L_Num");
}

// Rewinds the parts and holds them there. Clearing mIsStarted makes IsTweenFinished answer false
// until the icon is played or sampled, so a click that comes before the icons appear still counts
// as a skip.
void UI_LuckyBag::TIconObject::ResetTween() {
    for (auto* t : {&rarityTween, &cardRootTween, &mainTextureTween, &professionTween, &otherRootTween, &nameLabelTween,
                    &numLabelTween})
        if (engine::UITweener* tw = t->get()) {
            tw->setEnabled(false);
            tw->resetToBeginning();
        }
    mIsStarted = false;
}

void UI_LuckyBag::TIconObject::PlayTween() {
    for (auto* t : {&rarityTween, &cardRootTween, &mainTextureTween, &professionTween, &otherRootTween, &nameLabelTween,
                    &numLabelTween})
        if (engine::UITweener* tw = t->get()) {
            tw->resetToBeginning();
            tw->playForward();
        }
    mIsStarted = true;
}

// Puts every part at the given point of its tween, with 1 as the end pose, and stops it there.
// mIsStarted is set even if PlayTween never ran, so that after a skip IsTweenFinished is true and
// the next click moves on.
void UI_LuckyBag::TIconObject::SampleTween(float factor) {
    for (auto* t : {&rarityTween, &cardRootTween, &mainTextureTween, &professionTween, &otherRootTween, &nameLabelTween,
                    &numLabelTween})
        if (engine::UITweener* tw = t->get()) {
            tw->sample(factor, true);
            tw->setEnabled(false);
        }
    mIsStarted = true;
}

// The number label's tween stands for all seven: once started, the icon counts as finished when
// that tween is no longer enabled. An icon without a number tween is finished as soon as it
// starts.
bool UI_LuckyBag::TIconObject::IsTweenFinished() const {
    if (!mIsStarted) return false;
    const engine::UITweener* tw = numLabelTween.get();
    return !tw || !tw->enabled();
}

// ---- the screen ----

void UI_LuckyBag::OnLoadComplete() {
    mSettlementRoot = FindInLayout("SettlementRoot");
    mOpenRoot = FindInLayout("OpenRoot");
    mMask = FindInLayout("Mask");
    mPackageEffect = FindInLayout("PackageEffect");
    mPackageEffect2 = FindInLayout("PackageEffect2");
    mPackageEffect3 = FindInLayout("PackageEffect3");
    mClickPanel = FindInLayout("ClickPanel");
    mTitleSprite = FindInLayout<engine::Sprite>("Title");
    // The order matters: PackageOpening plays index 1, the touch prompt, on its own.
    mScreenTweens = {FindInLayout<engine::TweenAlpha>("OpenRoot/Glow"), FindInLayout<engine::TweenScale>("TouchPrompt"),
                     FindInLayout<engine::TweenAlpha>("OpenRoot/Light"),
                     FindInLayout<engine::TweenPosition>("OpenRoot/Light")};
    engine::SceneObject* settlement = mSettlementRoot.get();
    // Each group Grp<n> holds markers that show where n icons go. Only their positions are kept,
    // and the group is hidden. For example, the second marker of Grp3 lands in
    // mIconPositionAy[2][1]; a missing marker leaves a zero position.
    for (std::size_t n = 1; n <= PACKAGE_SIZE; ++n) {
        engine::SceneObject* grp = FindUnder(settlement, "Grp" + std::to_string(n));
        mIconPositionAy[n - 1].assign(n, engine::Vec3{});
        for (std::size_t k = 1; k <= n; ++k)
            if (engine::SceneObject* marker = FindUnder(grp, "CardObject" + std::to_string(k)))
                mIconPositionAy[n - 1][k - 1] = marker->transform().localPosition();
        if (grp) grp->setActive(false);
    }
    // The real icons share the markers' names but are looked up directly under SettlementRoot, not
    // inside a group.
    for (std::size_t i = 0; i < PACKAGE_SIZE; ++i)
        mIconObjectAy[i].bind(FindInLayout("SettlementRoot/CardObject" + std::to_string(i + 1)));
    mIconObject.bind(FindInLayout("OpenRoot/Item"));
    AddBtnEvent(mClickPanel.get(), "OnClickBackPanel", 0);
}

void UI_LuckyBag::OnShow(bool isShow) {
    if (isShow) {
        UpdateDisplay();
        return;
    }
    if (mCallback) {
        // Moved out and cleared before the call, so it runs once and can itself register a new
        // callback for a later bag.
        Action callback = std::move(mCallback);
        mCallback = nullptr;
        callback();
    }
}

void UI_LuckyBag::onDestroy() {
    // The opening works on this object's members between its waits, so it is stopped before the
    // object goes.
    if (mPackageTask) mPackageTask->Stop();
    mPackageTask.reset();
    UISingleton<UI_LuckyBag>::onDestroy();
}

void UI_LuckyBag::FastForwardTween() {
    for (const auto& t : mScreenTweens)
        if (engine::UITweener* tw = t.get()) tw->finishNow();
}

void UI_LuckyBag::ShowEffects(bool on) {
    for (auto* e : {&mPackageEffect, &mPackageEffect2, &mPackageEffect3}) kit::SetShown(*e, on);
}

void UI_LuckyBag::PlaySound(std::int32_t id) {
    mPlayedSounds.push_back(id);
    AudioSys::Inst()->PlaySound(id);
}

// Both PackageOpening and a skipping click in OnMeetEnd reach this. Whichever comes first plays
// the reveal sound, and the flag silences the other.
void UI_LuckyBag::PlaySoundOnce() {
    if (hasProcessPlaySound) return;
    hasProcessPlaySound = true;
    PlaySound(UI_LuckyBag_cpp::kRevealSound);
}

// Takes the oldest bag off the queue and starts its opening. When the queue is empty, the
// class-wide bag taken last is presented again.
void UI_LuckyBag::UpdateDisplay() {
    mIconObject.ResetTween();
    for (const auto& t : mScreenTweens)
        if (engine::UITweener* tw = t.get()) {
            tw->setEnabled(false);
            tw->resetToBeginning();
        }
    for (TIconObject& icon : mIconObjectAy) icon.ResetTween();
    if (engine::Sprite* s = mTitleSprite.get()) s->setSpriteName(mIsBonus ? BONUS_SPRITE_NAME : REWARD_SPRITE_NAME);

    if (!mBagContentList.empty()) {
        // A reference into the list's front entry, so the items are cloned before the erase
        // further down destroys it.
        const std::vector<TCommItemData>& bag = mBagContentList.front();
        mOpenState = mOpenStateList.front();
        mPicId = mPicIdList.front();
        // Clears what a longer bag left behind; UpdateSettlementDisplay counts up to the first
        // empty slot and would otherwise show old items.
        mBagContent.fill(TCommItemData{});
        const std::size_t n = mOpenState == EUILuckyBagState::LuckyBag ? 1 : PACKAGE_SIZE;
        mCurDisplayItemList.clear();
        for (std::size_t k = 0; k < n && k < bag.size(); ++k) {
            mBagContent[k] = bag[k].Clone();
            mCurDisplayItemList.push_back(bag[k].Clone());
        }
        // The three lists run in parallel, so their front entries go together; otherwise a later
        // bag would get another bag's state or picture.
        mBagContentList.erase(mBagContentList.begin());
        mOpenStateList.erase(mOpenStateList.begin());
        mPicIdList.erase(mPicIdList.begin());
    }

    if (mOpenState == EUILuckyBagState::None) {
        // Nothing was ever queued: there is no bag to click through, so the screen would hold the player forever.
        engine::log(engine::LogLevel::Warning, "UI_LuckyBag", "shown with no bag ever queued: closed");
        CloseAndDestroy();
        return;
    }
    kit::SetShown(mSettlementRoot, false);
    kit::SetShown(mMask, true);
    kit::SetShown(mOpenRoot, false);
    kit::SetShown(mClickPanel, true);
    // Left true by a skip of the bag before, this would end the new PackageOpening at its first
    // check.
    isProcessFinished = false;
    hasProcessPlaySound = false;
    ShowEffects(false);
    // With isProcessFinished just cleared, an older opening still in one of its waits would carry
    // on into this bag, so it is stopped first.
    if (mPackageTask) mPackageTask->Stop();
    mPackageTask.reset();
    if (mOpenState == EUILuckyBagState::LuckyPackageBag) {
        // The icons are filled and placed while SettlementRoot is still hidden; PackageOpening
        // reveals them later.
        UpdateSettlementDisplay();
        mPackageTask = FrameTaskManager::StartFrameTaskEx(PackageOpening(engine::Ref<UI_LuckyBag>(this)), {}, this);
        return;
    }
    kit::SetShown(mIconObject.rootObject, false);
    UpdateOpenDisplay();
    kit::SetShown(mOpenRoot, true);
    kit::SetShown(mIconObject.rootObject, true);
    mIconObject.PlayTween();
    // A single reward starts all the screen tweens at once, along with its icon.
    for (const auto& t : mScreenTweens)
        if (engine::UITweener* tw = t.get()) tw->playForward();
    PlaySound(UI_LuckyBag_cpp::kRevealSound);
}

void UI_LuckyBag::UpdateOpenDisplay() {
    if (engine::SceneObject* icon = mIconObject.rootObject.get())
        GFunction::SetReward(icon, mBagContent[0], true, false, false, false, false);
}

void UI_LuckyBag::UpdateSettlementDisplay() {
    // Counts the items up to the first empty slot. With slots 0 to 3 filled, n is 4: icons 0 to 3
    // take the positions of Grp4 and the rest are hidden.
    std::size_t n = 0;
    while (n < PACKAGE_SIZE && mBagContent[n].itemKind != 0) ++n;
    // There is no arrangement for zero icons, and n - 1 would wrap round as an unsigned index.
    if (n == 0) return;
    for (std::size_t i = 0; i < PACKAGE_SIZE; ++i) {
        engine::SceneObject* icon = mIconObjectAy[i].rootObject.get();
        if (!icon) continue;
        if (i >= n) {
            icon->setActive(false);
            continue;
        }
        GFunction::SetReward(icon, mBagContent[i], true, false, false, false, false);
        icon->setActive(true);
        icon->transform().setLocalPosition(mIconPositionAy[n - 1][i]);
    }
}

// Runs the package opening on a timeline: the effect at 0 s, the opening sound at 0.5 s, the icons
// with the reveal sound at 1.3 s and the touch prompt at 1.8 s. self is tested again after each
// wait, since the screen may be gone by then.
FrameTask UI_LuckyBag::PackageOpening(engine::Ref<UI_LuckyBag> self) {
    if (!self) co_return;
    hasProcessPlaySound = false;
    // The picture id picks the effect. An id other than 3, 4 or 5 shows none, but the waits stay
    // the same.
    kit::SetShown(mPicId == 3   ? mPackageEffect
                  : mPicId == 4 ? mPackageEffect2
                  : mPicId == 5 ? mPackageEffect3
                                : nullptr,
                  true);
    co_yield engine::seconds(0.5f);
    // A click that skipped the opening has already shown the icons in their end pose, so going on
    // would replay them.
    if (!self || isProcessFinished) co_return;
    PlaySound(UI_LuckyBag_cpp::kOpenSound);
    co_yield engine::seconds(0.8f);
    if (!self || isProcessFinished) co_return;
    ShowEffects(false);
    kit::SetShown(mSettlementRoot, true);
    for (TIconObject& icon : mIconObjectAy) icon.PlayTween();
    PlaySoundOnce();
    co_yield engine::seconds(0.5f);
    if (!self) co_return;
    if (engine::UITweener* tw = mScreenTweens[1].get()) tw->playForward();
}

void UI_LuckyBag::OnClickBackPanel(engine::SceneObject*) {
    // The callback holds a Ref instead of a bare pointer, so it does nothing if the screen is gone
    // when the presentation ends.
    const engine::Ref<UI_LuckyBag> self(this);
    UI_Meet::Meet(
        UI_Meet::EMeetType::LuckyBag,
        [self] {
            if (UI_LuckyBag* s = self.get()) s->OnMeetEnd();
        },
        mCurDisplayItemList);
}

// Runs after each click's presentation. While the reward is still animating it jumps to the end
// and stays on this bag; otherwise it moves on to the next queued bag or closes.
void UI_LuckyBag::OnMeetEnd() {
    switch (mOpenState) {
        case EUILuckyBagState::None: return;
        case EUILuckyBagState::LuckyPackageBag:
            // The first icon answers for all of them, since they are played and sampled together.
            // It also reads as unfinished before they start, so a click during the opening effect
            // lands here.
            if (!mIconObjectAy[0].IsTweenFinished()) {
                ShowEffects(false);
                kit::SetShown(mSettlementRoot, true);
                for (TIconObject& icon : mIconObjectAy) icon.SampleTween(1.0f);
                FastForwardTween();
                // Tells a PackageOpening that is still waiting to quit at its next check, before
                // it plays the opening sound or the icons.
                isProcessFinished = true;
                PlaySoundOnce();
                return;
            }
            break;
        case EUILuckyBagState::LuckyBag:
            if (!mIconObject.IsTweenFinished()) {
                mIconObject.SampleTween(1.0f);
                FastForwardTween();
                isProcessFinished = true;
                return;
            }
            break;
    }
    if (!mBagContentList.empty()) {
        UpdateDisplay();
        return;
    }
    CloseAndDestroy();
    // The robbery's tutorial goes on once the exchanged reward has been looked at.
    if (GData::mIsInFirstTime) UI_NoviceTeaching::CheckFirstTimeTeach(214, 1418);
}

// AddBtnEvent names the handler by string, so a rename has to reach that string as well as this
// list.
ENGINE_METHODS(UI_LuckyBag, OnClickBackPanel)
