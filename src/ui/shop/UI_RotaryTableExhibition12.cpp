// The exhibition wheel: building, the opening and refresh, the draw and its turn, the prize frame, and the
// settings behind the access code.

#include "ui/shop/UI_RotaryTableExhibition12.h"

#include "app/SceneObjectUtil.h"
#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Wait.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "present/AudioSys.h"
#include "present/EffectManager.h"

#include <cmath>
#include <numbers>
#include <string>

namespace UI_RotaryTableExhibition12_cpp {

// Where a picture i steps round the wheel from the top, clockwise: the middle of slot i at radius r.
engine::Vec3 AroundWheel(int i, float r) {
    // The angle runs from the y axis towards positive x and falls as i rises. With r = 260, slot 0
    // stands at 345 degrees, about (-67, 251), slot 1 at 315 degrees, about (-184, 184), and slot
    // 11 at 15 degrees, about (67, 251). The top therefore lies between two slots, not on the
    // middle of one.
    const float a = (345.0f - 30.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
    return {r * std::sin(a), r * std::cos(a), 0.0f};
}

// A missing input field reads as empty text. The result is a copy, which the caller must keep
// alive while it uses views into it.
std::u16string InputText(const engine::Ref<engine::InputField>& input) {
    const engine::InputField* f = input.get();
    return f ? f->value() : std::u16string();
}

void ShowTotal(const engine::Ref<engine::Label>& label, int total, bool right) {
    engine::Label* l = label.get();
    if (!l) return;
    l->setText(engine::text::toUtf16(std::to_string(total)));
    l->setColor(right ? engine::Color::white : engine::Color::red);
}

}  // namespace UI_RotaryTableExhibition12_cpp

// ---- building ----

void UI_RotaryTableExhibition12::OnLoadComplete() {
    // The table starts hidden and locked, and Opening later shows and unlocks it.
    EffectManager::LoadTouchEffect();
    for (int i = 0; i < PRIZE_COUNT; ++i)
        mMaterialAy[i] = FindInLayout<engine::Sprite>("Prizes/PrizeTexture" + std::to_string(i));

    mTable = FindInLayout("Table");
    mWheel = FindInLayout("Table/Wheel");
    mRewards = FindInLayout("Table/Wheel/Rewards");
    mFirstPrizeMark = FindInLayout("Table/Wheel/FirstPrizeMark");
    mStartBtn = FindInLayout("Table/B_Start");
    mTouchEffect = FindInLayout("Table/B_Start/TouchEffect");
    mConfigBtn = FindInLayout("B_Config");
    mLock = FindInLayout("Lock");
    BindClick(mStartBtn.get(), &UI_RotaryTableExhibition12::OnStartRotaryEvent);
    BindClick(mConfigBtn.get(), &UI_RotaryTableExhibition12::OnPasswordOpenEvent);
    SceneObjectUtil::SetGobjActive(mLock, false);
    SceneObjectUtil::SetGobjActive(mFirstPrizeMark, false);

    for (int i = 0; i < PRIZE_COUNT; ++i) {
        engine::SceneObject* slot = FindInLayout("Table/Wheel/Rewards/Reward" + std::to_string(i));
        mPrizeTextureAy[i] = slot ? slot->getComponent<engine::Sprite>() : nullptr;
        if (!slot) continue;
        slot->transform().setLocalPosition(UI_RotaryTableExhibition12_cpp::AroundWheel(i, SLOT_RADIUS));
        // For each slot this tilt and the angle in AroundWheel add up to 360 degrees: slot 2
        // stands at 285 and is tilted by 75. AroundWheel has 345 and 30 written out, so a change
        // to ANGLE or OFFSET has to be made there too.
        slot->transform().setLocalEulerAngles({0.0f, 0.0f, ANGLE * static_cast<float>(i) + OFFSET});
    }

    // OnShow starts the opening only while mIsLockBtn is set, and the member begins as false.
    // Without this call the first show would leave the table hidden.
    LockAllBtn(true);
    ShowStartButton(false);
    SceneObjectUtil::SetGobjActive(mTable, false);

    // The effects are pictures turning with the wheel, so that the prize's effect stands on its slot wherever the
    // wheel came to rest.
    mStartEffect = FindInLayout("Table/StartEffect");
    mFirstPrizeEffect = FindInLayout("Table/Wheel/EffFirst");
    mNormalPrizeEffect = FindInLayout("Table/Wheel/EffNormal");
    mChangeEffect = FindInLayout("Table/Wheel/ChangeEffect");
    for (const auto* e : {&mStartEffect, &mFirstPrizeEffect, &mNormalPrizeEffect, &mChangeEffect})
        SceneObjectUtil::SetGobjActive(*e, false);

    mPrizeFrame = FindInLayout("PrizeFrame");
    mPrizePicture = FindInLayout<engine::Sprite>("PrizeFrame/Picture");
    mPrizeArea = FindInLayout("PrizeFrame/ClickArea");
    BindClick(mPrizeArea.get(), &UI_RotaryTableExhibition12::OnClickPrizeArea);
    SceneObjectUtil::SetGobjActive(mPrizeFrame, false);

    mSettingPanel = FindInLayout("Setting");
    mSettingOk = FindInLayout("Setting/B_OK");
    mSettingCancel = FindInLayout("Setting/B_Cancel");
    mNumTotal = FindInLayout<engine::Label>("Setting/L_NumTotal");
    mRateTotal = FindInLayout<engine::Label>("Setting/L_RateTotal");
    for (int i = 0; i < PRIZE_COUNT; ++i) {
        const std::string row = "Setting/Row" + std::to_string(i) + "/";
        mNumInputAy[i] = FindInLayout<engine::InputField>(row + "Num" + std::to_string(i));
        mRateInputAy[i] = FindInLayout<engine::InputField>(row + "Rate" + std::to_string(i));
    }
    BindClick(mSettingOk.get(), &UI_RotaryTableExhibition12::OnRateSettingOkEvent);
    BindClick(mSettingCancel.get(), &UI_RotaryTableExhibition12::OnRateSettingCancelEvent);
    SceneObjectUtil::SetGobjActive(mSettingPanel, false);

    mPasswordPanel = FindInLayout("Password");
    mPasswordOk = FindInLayout("Password/B_OK");
    mPasswordCancel = FindInLayout("Password/B_Cancel");
    mPasswordInput = FindInLayout<engine::InputField>("Password/Input");
    BindClick(mPasswordOk.get(), &UI_RotaryTableExhibition12::OnPasswordOkEvent);
    BindClick(mPasswordCancel.get(), &UI_RotaryTableExhibition12::OnPasswordCancelEvent);
    SceneObjectUtil::SetGobjActive(mPasswordPanel, false);

    mPrizes.SetLists(mPrizes.NumList(), mPrizes.RateList());
    mIsInitialized = true;
}

// The opening needs three things: no running task, locked buttons and no spin in process. Hiding
// stops the task at its current wait. An opening cut off that way leaves the buttons locked, so
// the next show starts it from the beginning; once the buttons are unlocked, a new show changes
// nothing.
void UI_RotaryTableExhibition12::OnShow(bool isShow) {
    if (isShow) {
        if (!IsTaskRunning() && mIsLockBtn && !mIsInRotaryProcess)
            StartTask(Opening(engine::Ref<UI_RotaryTableExhibition12>(this)));
        return;
    }
    if (mTask) mTask->Stop();
    mTask.reset();
}

void UI_RotaryTableExhibition12::onDestroy() {
    if (mTask) mTask->Stop();
    mTask.reset();
    for (auto& slot : mPrizeTextureAy) slot = nullptr;
    UISingleton<UI_RotaryTableExhibition12>::onDestroy();
}

// One task at a time: a refresh started over a running one would shuffle and unlock out of turn.
void UI_RotaryTableExhibition12::StartTask(FrameTask task) {
    if (mTask) mTask->Stop();
    mTask = FrameTaskManager::StartFrameTaskEx(std::move(task), {}, this);
}

// mIsLockBtn is the state; the start button's collider and the Lock object follow it.
// OnStartRotaryEvent reads the flag as well, so a start does not depend on the collider alone.
void UI_RotaryTableExhibition12::LockAllBtn(bool flag) {
    mIsLockBtn = flag;
    if (engine::SceneObject* b = mStartBtn.get()) EnableCollider(b, !flag);
    SceneObjectUtil::SetGobjActive(mLock, flag);
}

void UI_RotaryTableExhibition12::ShowStartButton(bool isShow) {
    if (engine::SceneObject* b = mStartBtn.get()) {
        EnableCollider(b, isShow && !mIsLockBtn);
        b->setActive(isShow);
    }
    SceneObjectUtil::SetGobjActive(mTouchEffect, isShow);
}

// A group outside 0 to 11, or one without a picture, leaves the target as it was.
void UI_RotaryTableExhibition12::ShowPrizePicture(engine::Sprite* target, int group) const {
    if (!target || group < 0 || group >= PRIZE_COUNT) return;
    const engine::Sprite* picture = mMaterialAy[group].get();
    if (!picture) return;
    target->setAtlas(picture->atlas());
    target->setSpriteName(picture->spriteName());
}

void UI_RotaryTableExhibition12::UpdateState() {
    // Hidden first, because an order in which no slot shows group 0 must not keep the mark of the
    // order before it.
    SceneObjectUtil::SetGobjActive(mFirstPrizeMark, false);
    mPrizes.Shuffle(GData::mRandomSeed);
    const std::vector<int>& scatter = mPrizes.ScatterList();
    for (int slot = 0; slot < PRIZE_COUNT && slot < static_cast<int>(scatter.size()); ++slot) {
        // Two lookups lead from slot to picture: the scatter list names the column lying on the
        // slot, and the column belongs to a prize group. A negative group hides this one picture
        // and the loop goes on.
        const int group = mPrizes.ColumnIndexToPrizeGroup(scatter[slot]);
        engine::Sprite* picture = mPrizeTextureAy[slot].get();
        if (group < 0) {
            if (picture) picture->object().setActive(false);
            engine::log(engine::LogLevel::Warning, "UI_RotaryTableExhibition12",
                        "Column index to prize group id error");
            continue;
        }
        if (group == 0) {
            // With several first-prize slots the mark ends on the last of them.
            if (engine::SceneObject* mark = mFirstPrizeMark.get()) {
                // For slot 3 the angle is 255 degrees, which puts the mark at about (-309, -83),
                // tilted by 150 degrees.
                mark->transform().setLocalPosition(UI_RotaryTableExhibition12_cpp::AroundWheel(slot, MARK_RADIUS));
                mark->transform().setLocalEulerAngles({0.0f, 0.0f, ANGLE * static_cast<float>(slot) + 60.0f});
                mark->setActive(true);
            }
        }
        if (picture) {
            // An earlier order may have hidden this picture because of a bad group, so it is
            // switched on again.
            picture->object().setActive(true);
            ShowPrizePicture(picture, group);
        }
    }
}

// The slots are filled before the first wait; the start effect then runs for one second and the
// change effect for another, and the button unlocks after two. self is tested after each wait
// because the screen can be destroyed meanwhile, and the lines that follow use its members.
FrameTask UI_RotaryTableExhibition12::Opening(engine::Ref<UI_RotaryTableExhibition12> self) {
    if (!self) co_return;
    AudioSys::Inst()->PlayMusic(MUSIC);
    SceneObjectUtil::SetGobjActive(mTable, true);
    UpdateState();
    SceneObjectUtil::SetGobjActive(mStartEffect, true);
    co_yield engine::seconds(1.0f);
    if (!self) co_return;
    SceneObjectUtil::SetGobjActive(mStartEffect, false);
    SceneObjectUtil::SetGobjActive(mChangeEffect, true);
    co_yield engine::seconds(1.0f);
    if (!self) co_return;
    SceneObjectUtil::SetGobjActive(mChangeEffect, false);
    LockAllBtn(false);
    ShowStartButton(true);
}

FrameTask UI_RotaryTableExhibition12::Refresh(engine::Ref<UI_RotaryTableExhibition12> self) {
    if (!self) co_return;
    SceneObjectUtil::SetGobjActive(mChangeEffect, true);
    // The slot pictures are hidden while UpdateState swaps them, so they are not seen changing
    // places. They return after 0.75 seconds, still under the change effect, which ends at one
    // second as the lock is lifted.
    SceneObjectUtil::SetGobjActive(mRewards, false);
    SceneObjectUtil::SetGobjActive(mPrizeFrame, false);
    UpdateState();
    // The motion keeps its own angle, and update() copies it to the wheel only while the wheel
    // moves. Both are set to zero here so that they agree before the next spin.
    mMotion.SetRotaryRotation(0.0f);
    if (engine::SceneObject* w = mWheel.get()) w->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    co_yield engine::seconds(0.75f);
    if (!self) co_return;
    SceneObjectUtil::SetGobjActive(mRewards, true);
    co_yield engine::seconds(0.25f);
    if (!self) co_return;
    SceneObjectUtil::SetGobjActive(mChangeEffect, false);
    LockAllBtn(false);
    ShowStartButton(true);
}

// ---- the spin ----

void UI_RotaryTableExhibition12::OnStartRotaryEvent(engine::SceneObject*) {
    if (mIsLockBtn) return;
    // Locked before the draw, so that a further tap ends at the check above.
    LockAllBtn(true);
    ShowStartButton(false);
    OnRolletStart();
}

// The prize is settled before the wheel moves: the roll gives a group, the group a slot, and the
// motion starts with that slot. mGetItemIndex is written even for a failed draw, mGetRolletIndex
// only for one that can be shown.
void UI_RotaryTableExhibition12::OnRolletStart() {
    mIsInRotaryProcess = true;
    const int r = RotaryExhibitionPrizes::DrawRoll(GData::mRandomSeed);
    const int group = mPrizes.GroupForRoll(r);
    mGetItemIndex = group;
    const int slot = mPrizes.FirstSlotOfGroup(group);
    if (group < 0 || slot < 0) {
        engine::logf(engine::LogLevel::Warning, "UI_RotaryTableExhibition12", "roll {} shows on no slot", r);
        // The wheel has not started, so no presentation or refresh will follow to undo the lock.
        // Button, lock and process flag are put back here and the visitor can tap again.
        LockAllBtn(false);
        ShowStartButton(true);
        mIsInRotaryProcess = false;
        return;
    }
    mGetRolletIndex = slot;
    mMotion.Start(slot);
}

void UI_RotaryTableExhibition12::update() {
    if (!mIsInitialized || !mMotion.IsMoving()) return;
    const bool stopped = mMotion.Step(engine::clock().delta(), engine::random());
    // The last angle reaches the wheel before the presentation starts, so the prize effect, a
    // child of the wheel, appears where the wheel came to rest.
    if (engine::SceneObject* w = mWheel.get())
        w->transform().setLocalEulerAngles({0.0f, 0.0f, mMotion.mCurrentRotation_Z});
    if (stopped) StartTask(StopPresentation(engine::Ref<UI_RotaryTableExhibition12>(this)));
}

void UI_RotaryTableExhibition12::PlaySound(std::int32_t id) {
    mPlayedSounds.push_back(id);
    AudioSys::Inst()->PlaySound(id);
}

FrameTask UI_RotaryTableExhibition12::StopPresentation(engine::Ref<UI_RotaryTableExhibition12> self) {
    if (!self) co_return;
    const bool first = mGetItemIndex == 0;
    const engine::Ref<engine::SceneObject>& effect = first ? mFirstPrizeEffect : mNormalPrizeEffect;
    if (engine::SceneObject* e = effect.get()) {
        // The same formula as the slot's own tilt, local to the wheel: slot 4 gives 135 degrees
        // however far the wheel has turned.
        e->transform().setLocalEulerAngles({0.0f, 0.0f, ANGLE * static_cast<float>(mGetRolletIndex) + OFFSET});
        e->setActive(true);
    }
    PlaySound(first ? SOUND_FIRST_PRIZE : SOUND_PRIZE);
    co_yield engine::seconds(1.0f);
    if (!self) co_return;
    PlaySound(SOUND_REVEAL);
    SceneObjectUtil::SetGobjActive(mFirstPrizeEffect, false);
    SceneObjectUtil::SetGobjActive(mNormalPrizeEffect, false);
    // The frame may wait for its tap long after this task has ended, so the callback holds its own
    // reference and checks the screen again when it runs.
    OpenRewardInfoFrame(mGetItemIndex, [self] {
        if (UI_RotaryTableExhibition12* s = self.get()) s->Acknowledge();
    });
}

// The frame has no time limit. A tap runs onOk, and it is the Refresh started by Acknowledge that
// hides the frame.
void UI_RotaryTableExhibition12::OpenRewardInfoFrame(int group, Action onOk) {
    SceneObjectUtil::SetGobjActive(mPrizeFrame, true);
    ShowPrizePicture(mPrizePicture.get(), group);
    mPrizeOk = std::move(onOk);
}

// Taken before it runs, so that a second tap in the same frame acknowledges nothing twice.
void UI_RotaryTableExhibition12::OnClickPrizeArea(engine::SceneObject*) {
    Action ok = std::move(mPrizeOk);
    mPrizeOk = nullptr;
    if (ok) ok();
}

void UI_RotaryTableExhibition12::Acknowledge() {
    mIsInRotaryProcess = false;
    LockAllBtn(true);
    StartTask(Refresh(engine::Ref<UI_RotaryTableExhibition12>(this)));
}

// ---- the settings ----

void UI_RotaryTableExhibition12::OnPasswordOpenEvent(engine::SceneObject*) {
    SceneObjectUtil::SetGobjActive(mPasswordPanel, true);
}

void UI_RotaryTableExhibition12::OnPasswordOkEvent(engine::SceneObject*) {
    engine::InputField* input = mPasswordInput.get();
    if (!input || input->value() != Secrets::Get().EXHIBITION_ACCESS_CODE) return;
    // Filled anew from the lists in force each time the code is accepted, so figures typed earlier
    // and then cancelled do not come back.
    for (int i = 0; i < PRIZE_COUNT; ++i) {
        if (engine::InputField* n = mNumInputAy[i].get())
            n->setValue(engine::text::toUtf16(std::to_string(mPrizes.NumList()[i])));
        if (engine::InputField* r = mRateInputAy[i].get())
            r->setValue(engine::text::toUtf16(std::to_string(mPrizes.RateList()[i])));
    }
    SceneObjectUtil::SetGobjActive(mSettingPanel, true);
    SceneObjectUtil::SetGobjActive(mPasswordPanel, false);
    input->setValue(u"");
}

void UI_RotaryTableExhibition12::OnPasswordCancelEvent(engine::SceneObject*) {
    SceneObjectUtil::SetGobjActive(mPasswordPanel, false);
}

void UI_RotaryTableExhibition12::OnRateSettingOkEvent(engine::SceneObject*) {
    using UI_RotaryTableExhibition12_cpp::InputText;
    // The views point into these strings, so both arrays must stay unchanged until CheckSettings
    // has returned.
    std::array<std::u16string, PRIZE_COUNT> nums, rates;
    std::array<std::u16string_view, PRIZE_COUNT> numViews, rateViews;
    for (int i = 0; i < PRIZE_COUNT; ++i) {
        nums[i] = InputText(mNumInputAy[i]);
        rates[i] = InputText(mRateInputAy[i]);
        numViews[i] = nums[i];
        rateViews[i] = rates[i];
    }
    const RotaryExhibitionPrizes::SettingsCheck check = RotaryExhibitionPrizes::CheckSettings(numViews, rateViews);
    // Both totals are shown before the result is acted on, so with refused settings the operator
    // can see a wrong total in red. The panel then stays open and the wheel keeps its old lists.
    UI_RotaryTableExhibition12_cpp::ShowTotal(mNumTotal, check.countTotal, check.countRight);
    UI_RotaryTableExhibition12_cpp::ShowTotal(mRateTotal, check.rateTotal, check.rateRight);
    if (!check.Applicable()) return;
    // The new lists go in before Refresh, whose UpdateState makes the next order from mPrizes.
    mPrizes.SetLists(check.nums, check.rates);
    LockAllBtn(true);
    ShowStartButton(false);
    StartTask(Refresh(engine::Ref<UI_RotaryTableExhibition12>(this)));
    SceneObjectUtil::SetGobjActive(mSettingPanel, false);
}

void UI_RotaryTableExhibition12::OnRateSettingCancelEvent(engine::SceneObject*) {
    SceneObjectUtil::SetGobjActive(mSettingPanel, false);
}

ENGINE_METHODS(UI_RotaryTableExhibition12, OnStartRotaryEvent, OnPasswordOpenEvent, OnPasswordOkEvent,
               OnPasswordCancelEvent, OnRateSettingOkEvent, OnRateSettingCancelEvent)
