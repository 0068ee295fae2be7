/*
 * Keeps the points, level and money on the top bar in step with the role store. OnRoleChange turns
 * a change of action points into an animated run through TakeAP, and answers the other fields it
 * follows by rewriting the whole bar. A run stops the tween before it, takes its start from the
 * label and sets mShownAct to the goal at once. The tween then moves mApValue, which update paints
 * until EndAPAction writes the exact result. mIsAPAction marks that span, and the bottom bar's
 * screen lock is taken and given back with it.
 */
#include "ui/frame/UI_MainTop.h"

#include "data/GData.h"
#include "data/GRoleStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Decimal.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/system/UI_PlayerInfomation.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace UI_MainTop_cpp {

// Played in place of the action when a press on the bar is refused because the buttons are locked.
constexpr int kSoundLocked = 4;

std::u16string Number(std::uint32_t value) { return engine::text::toUtf16(std::to_string(value)); }

// A fill of `part` over `whole`; an empty whole (tables not there yet) shows an empty bar rather than a broken one.
float Fill(float part, float whole) {
    // Written as a negated test so that a NaN whole also ends here, which `whole <= 0` would let
    // through.
    if (!(whole > 0.0f)) return 0.0f;
    const float f = part / whole;
    return std::isfinite(f) ? f : 0.0f;
}

// The fill is tested again here because the experience share comes straight from GFunction and
// never passes through Fill. Nothing is clamped to 1: 120 points of 100 are handed on as 1.2.
void SetFill(const engine::Ref<engine::Sprite>& sprite, float fill) {
    if (engine::Sprite* s = sprite.get()) s->setFillAmount(std::isfinite(fill) ? fill : 0.0f);
}

// The point timer as GFunction::GetPlayerApTime writes it ("m:ss", from an hour "h:mm:ss"), into a kept text: it
// changes every second on every screen under the bar, and the general formatter would take the heap each time.
const std::u16string& ApTimeText(double secondsLeft) {
    // The caller gets a reference to this one buffer, so the text holds only until the next call.
    static std::u16string text;
    // The range is cut before the cast because converting a double outside the target's range is
    // undefined. A timer that has run out reads as 0.
    const auto secs = secondsLeft <= 0.0            ? std::uint32_t{0}
                      : secondsLeft >= 4294967295.0 ? std::numeric_limits<std::uint32_t>::max()
                                                    : static_cast<std::uint32_t>(secondsLeft);
    text.clear();
    // 3725 seconds give "1:02:05" and 125 give "2:05": the leading part is unpadded, the later
    // ones take two digits.
    if (secs >= 3600) {
        engine::text::appendDecimal(text, secs / 3600);
        text.push_back(u':');
        engine::text::appendDecimal(text, secs % 3600 / 60, 2);
    } else {
        engine::text::appendDecimal(text, secs / 60);
    }
    text.push_back(u':');
    engine::text::appendDecimal(text, secs % 60, 2);
    return text;
}

}  // namespace UI_MainTop_cpp

void UI_MainTop::OnLoadComplete() {
    mPlayerAPLabel = FindInLayout<engine::Label>("L_AP");
    mPlayerAPMaxLabel = FindInLayout<engine::Label>("L_APMAX");
    mPlayerAPBar = FindInLayout<engine::Sprite>("S_AP");
    mPlayerAPTimeLabel = FindInLayout<engine::Label>("L_APcount");
    mPlayerLv = FindInLayout<engine::Label>("L_PlayerLv");
    mPlayerLvPercent = FindInLayout<engine::Label>("L_PlayerLvP");
    mPlayerLvPercentBar = FindInLayout<engine::Sprite>("S_expBar");
    mPlayerShopMoney = FindInLayout<engine::Label>("Crystal/L_Cri");
    mPlayerGameMoney = FindInLayout<engine::Label>("Coin/L_Con");
    mPlayeraAPBtn = FindInLayout("B_Ap");

    // The handlers outlive this call, so they hold a Ref and test it on each click instead of
    // trusting a bare `this`.
    const engine::Ref<UI_MainTop> self(this);
    if (engine::SceneObject* button = mPlayeraAPBtn.get()) {
        engine::EventListener::get(*button).onClick = [self](engine::SceneObject* clicked) {
            if (UI_MainTop* top = self.get()) top->clickedChargeAP(clicked);
        };
    }
    // The level label doubles as the button that opens the player's information.
    if (engine::Label* level = mPlayerLv.get()) {
        engine::EventListener::get(level->object()).onClick = [self](engine::SceneObject* clicked) {
            if (UI_MainTop* top = self.get()) top->clickedOpenPlayerInfo(clicked);
        };
    }
}

void UI_MainTop::OnShow(bool isShow) {
    if (isShow) updatePlayerInfo();
}

void UI_MainTop::updatePlayerInfo() {
    // Taken before the load test, so ShownAct() is right even while there is no layout to write
    // to.
    mShownAct = GUIUpdate::ShownNowAct();
    if (!IsLoaded()) return;
    const TRoleData& role = GData::mRoleData;
    kit::SetText(mPlayerAPLabel, UI_MainTop_cpp::Number(mShownAct));
    kit::SetText(mPlayerAPMaxLabel, u"/" + UI_MainTop_cpp::Number(role.maxAct));
    SetAPTimeLabel(GFunction::GetPlayerApTime());
    kit::SetText(mPlayerLv, UI_MainTop_cpp::Number(role.roleLV));
    kit::SetText(mPlayerLvPercent, GFunction::GetRoleExpPercentStr());
    // Free and paid crystals are shown as one sum.
    kit::SetText(mPlayerShopMoney, UI_MainTop_cpp::Number(GUIUpdate::ShownFreeMoney() + GUIUpdate::ShownPayMoney()));
    kit::SetText(mPlayerGameMoney, UI_MainTop_cpp::Number(GUIUpdate::ShownCoin()));
    UI_MainTop_cpp::SetFill(mPlayerAPBar, UI_MainTop_cpp::Fill(mShownAct, role.maxAct));
    UI_MainTop_cpp::SetFill(mPlayerLvPercentBar, GFunction::GetRoleExpPercentage());
}

void UI_MainTop::update() {
    if (!IsLoaded() || !Visible()) return;
    const TRoleData& role = GData::mRoleData;
    if (mIsAPAction) {
        // Rounded down to whole points, so a running value of 57.9 shows as 57.
        const float shown = std::floor(mApValue);
        kit::SetText(mPlayerAPLabel, UI_MainTop_cpp::Number(static_cast<std::uint32_t>(shown < 0.0f ? 0.0f : shown)));
        UI_MainTop_cpp::SetFill(mPlayerAPBar, UI_MainTop_cpp::Fill(shown, role.maxAct));
    }
    // Only a bar below its maximum counts down. At or above it the text is left alone, which keeps
    // the timer blank after a fill.
    if (mShownAct < role.maxAct) {
        const double left = std::floor(role.actRecTime - GFunction::GetRealTimeTotalSecs());
        // NaN is unequal to everything, so the first pass after SetAPTimeLabel always writes.
        if (left != mApTimeLeft) {
            SetAPTimeLabel(UI_MainTop_cpp::ApTimeText(left));
            mApTimeLeft = left;
        }
    }
}

void UI_MainTop::SetAPTimeLabel(const std::u16string& text) {
    // Any other writer of the text makes the next frame write the timer again.
    mApTimeLeft = std::numeric_limits<double>::quiet_NaN();
    if (engine::Label* label = mPlayerAPTimeLabel.get(); label && label->text() != text) label->assignText(text);
}

// Starting from the number on screen lets a new run take over from an interrupted one without a
// jump: a run from 100 to 80 stopped at 90 goes on from 90. A label that doesn't parse as a number
// falls back to mShownAct.
float UI_MainTop::ShownAP() const {
    if (const engine::Label* label = mPlayerAPLabel.get())
        if (const auto shown = engine::text::parseInt<std::uint32_t>(label->text())) return static_cast<float>(*shown);
    return static_cast<float>(mShownAct);
}

bool UI_MainTop::minusAP(std::int32_t cost) {
    TRoleData& role = GData::mRoleData;
    // Keeps the subtraction below from wrapping the unsigned count.
    if (cost < 1 || mShownAct < cost) return false;
    // Must be tested before the points drop, since afterwards the bar no longer looks full.
    if (mShownAct >= role.maxAct) {
        // The bar was full, so the countdown to the next point starts now.
        role.actRecTime = GFunction::GetRealTimeTotalSecs() + AP_RECOVER_SECS;
        SetAPTimeLabel(GFunction::GetPlayerApTime());
    }
    // The old tween has to stop first, or it would go on writing mApValue against the new one.
    mAPAction.kill();
    const float start = ShownAP();
    mShownAct = static_cast<std::uint16_t>(mShownAct - cost);
    StartAPAction(start, mShownAct);
    return true;
}

bool UI_MainTop::plusAP(std::int32_t add) {
    if (add < 1) return false;
    // Clears the countdown when the addition reaches the maximum: at 95 of 100, adding 5 does. The
    // signed casts matter when the points already exceed the maximum and the room left is
    // negative.
    if (add >= static_cast<std::int32_t>(GData::mRoleData.maxAct) - static_cast<std::int32_t>(mShownAct))
        SetAPTimeLabel(u"");
    mAPAction.kill();
    const float start = ShownAP();
    mShownAct = static_cast<std::uint16_t>(mShownAct + add);
    StartAPAction(start, mShownAct);
    return true;
}

bool UI_MainTop::plusAP() {
    mAPAction.kill();
    const float start = ShownAP();
    // Set outright, so points above the maximum come down to it.
    mShownAct = GData::mRoleData.maxAct;
    SetAPTimeLabel(u"");
    StartAPAction(start, mShownAct);
    return true;
}

void UI_MainTop::TakeAP(std::uint16_t shownBefore, std::uint16_t now) {
    // The operations below apply a difference to mShownAct, so it is first put back to the old
    // value. From 50 to 30, minusAP(20) then lands on 30.
    mShownAct = shownBefore;
    if (now == GData::mRoleData.maxAct)
        plusAP();
    else if (now < shownBefore)
        minusAP(shownBefore - now);
    else if (now > shownBefore)
        plusAP(now - shownBefore);
}

void UI_MainTop::StartAPAction(float startValue, float target) {
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(true);
    mIsAPAction = true;
    // Set before the tween's first step, so that update can't paint the value left by an earlier
    // run.
    mApValue = startValue;
    const engine::Ref<UI_MainTop> self(this);
    mAPAction = engine::tween::to<float>([self] { return self ? self->mApValue : 0.0f; },
                                         [self](float v) {
                                             if (UI_MainTop* top = self.get()) top->mApValue = v;
                                         },
                                         target, AP_ACTION_TOTAL_TIME)
                    .from(startValue)
                    .ease(engine::tween::Ease::OutQuad)
                    .target(self)
                    .onComplete([self] {
                        if (UI_MainTop* top = self.get()) top->EndAPAction();
                    });
}

void UI_MainTop::EndAPAction() {
    // Written from mShownAct rather than the tweened float, because update stops painting the
    // points once the flag below falls.
    kit::SetText(mPlayerAPLabel, UI_MainTop_cpp::Number(mShownAct));
    UI_MainTop_cpp::SetFill(mPlayerAPBar, UI_MainTop_cpp::Fill(mShownAct, GData::mRoleData.maxAct));
    mIsAPAction = false;
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
}

// With the bottom bar absent or hidden, nothing counts as locked.
bool UI_MainTop::isLockButton() { return UI_MainBottom::ExistAndVisible() && UI_MainBottom::Inst()->isLockButton(); }

void UI_MainTop::clickedChargeAP(engine::SceneObject*) {
    if (isLockButton()) {
        AudioSys::Inst()->PlaySound(UI_MainTop_cpp::kSoundLocked);
        return;
    }
    UI_ApAdd::openApAdd(nullptr, nullptr);
}

void UI_MainTop::clickedOpenPlayerInfo(engine::SceneObject*) {
    if (isLockButton()) {
        AudioSys::Inst()->PlaySound(UI_MainTop_cpp::kSoundLocked);
        return;
    }
    // A second press on the level closes the window that the first one opened.
    if (UI_PlayerInfomation::ExistAndVisible())
        UI_PlayerInfomation::CloseAndDestroy();
    else
        UI_PlayerInfomation::Inst()->Show(true);
}

void UI_MainTop::onDestroy() {
    // A bar destroyed mid-animation (a battle starting) gives the lock back; its tween ends with it, silently.
    if (mIsAPAction && UI_MainBottom::IsExist()) UI_MainBottom::Inst()->ScreenLock(false);
    // Stopped before the base class tears the bar down.
    mAPAction.kill();
    UISingleton<UI_MainTop>::onDestroy();
}

void UI_MainTop::OnRoleChange(const TRoleChange& change) {
    switch (change.field) {
        case ERoleField::NowAct:
            // The store already holds the new points, so the run's starting value has to come from
            // the change itself.
            if (GUIUpdate::BarsTake(change))
                TakeAP(static_cast<std::uint16_t>(change.oldValue), GData::mRoleData.nowAct);
            return;
        case ERoleField::MaxAct:
        case ERoleField::RoleExp:
        case ERoleField::RoleLV:
        case ERoleField::ActRecTime:
        case ERoleField::Coin:
        case ERoleField::Crystals:
            if (GUIUpdate::BarsTake(change)) updatePlayerInfo();
            return;
        default: return;
    }
}
