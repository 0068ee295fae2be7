// The battle screen's buttons: one gate table for the item, change, end-round, auto and menu buttons, and what
// each opens.

#include "app/FrameTaskManager.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/BattleTalk.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/widgets/EventListener.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "rules/texts/BattleTexts.h"
#include "stage/GStageRound.h"
#include "ui/battle/UI_AutoLoop.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleAuto.h"
#include "ui/kit/WidgetSet.h"
#include "ui/system/UI_Help.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <utility>

namespace UI_Battle_Buttons_cpp {

constexpr std::int32_t kRefused = 4;
constexpr std::uint8_t kTipSwitchedOff = 3;

using Gate = UI_Battle::ButtonGate;
// PassGate reads the three flags as open, sound and tip: kSilent ignores a click with neither
// sound nor tip, kRefuse answers it with the refusal sound alone.
constexpr Gate kOpen{true, false, false};
constexpr Gate kSilent{false, false, false};
constexpr Gate kRefuse{false, true, false};

bool ActingNow() {
    return !BattleSys::mIsLose && BattlePhaseCtrl::BattlePhase == EBattlePhase::ActPhase && !BattleTalk::talkPhase;
}

// The item bag and the member change share one rule: my own round, auto play off, nobody of mine has acted yet.
Gate PanelGate(bool tutorialAllows, bool startFlag) {
    // A tutorial block comes first and is silent, so a novice hears no refusal for a button the
    // current step does not allow.
    if (GData::mIsNovice && !tutorialAllows) return kSilent;
    if (!ActingNow()) return kRefuse;
    if (!BattleSys::isClickAI() && UI_Battle::BattleState == BattleControlState::Rire_Time && startFlag &&
        !UI_Battle::mRireTimeHaveAttack)
        return kOpen;
    // The tip appears only when the start flag is down; a click at the wrong moment, such as after
    // a member has acted, gets the sound alone.
    return {false, true, !startFlag};
}

}  // namespace UI_Battle_Buttons_cpp

UI_Battle::ButtonGate UI_Battle::GateOf(BattleButton button) const {
    switch (button) {
        case BattleButton::Item:
            return UI_Battle_Buttons_cpp::PanelGate(UI_NoviceTeaching::CheckStep(201, 12) == 2,
                                                    mButtonsPanel.mCanUseItem_Start);
        case BattleButton::Change:
            return UI_Battle_Buttons_cpp::PanelGate(UI_NoviceTeaching::CheckStep(221, 221007) == 2,
                                                    mButtonsPanel.mCanChange_Start);
        case BattleButton::Over:
            // Unlike the item and change gates, this one does not ask whether a member has acted,
            // so a round can be ended part way through.
            if (!UI_Battle_Buttons_cpp::ActingNow() || !mButtonsPanel.mCanOver_Start || BattleSys::isClickAI() ||
                BattleState != BattleControlState::Rire_Time)
                return UI_Battle_Buttons_cpp::kRefuse;
            return UI_Battle_Buttons_cpp::kOpen;
        case BattleButton::Auto:
            // Auto play being on does not close this gate, nor does the enemy's round, because the
            // same button also has to switch auto play off.
            if (!mButtonsPanel.mCanAuto_Start) return UI_Battle_Buttons_cpp::kRefuse;
            if (GData::mIsNovice && UI_NoviceTeaching::CheckStep(221, -1) < 1 &&
                UI_NoviceTeaching::CheckStep(205, 554) != 2)
                return UI_Battle_Buttons_cpp::kSilent;
            if (BattleState == BattleControlState::Choose_State) return UI_Battle_Buttons_cpp::kRefuse;
            return UI_Battle_Buttons_cpp::kOpen;
        case BattleButton::Menu: {
            for (const std::int32_t id : {201, 205, 206, 221})
                if (UI_NoviceTeaching::CheckStep(id, -1) == 1) return UI_Battle_Buttons_cpp::kSilent;
            if (GData::mIsInFirstTime && UI_NoviceTeaching::CheckFirstTimeTeachStep(214, -1) > 0)
                return UI_Battle_Buttons_cpp::kSilent;
            const bool coopOut = BattleSys::battleMode() == EBattle::Connect && BattleSys::mIsLose;
            // A player beaten in a Connect battle may still open the menu during talk or auto
            // play; the Rire_Time rule below holds for them too.
            if ((BattleTalk::talkPhase || BattleSys::isClickAI()) && !coopOut) return UI_Battle_Buttons_cpp::kSilent;
            return BattleState == BattleControlState::Rire_Time ? UI_Battle_Buttons_cpp::kOpen
                                                                : UI_Battle_Buttons_cpp::kSilent;
        }
    }
    return UI_Battle_Buttons_cpp::kSilent;
}

// The gated click handlers ask here first and leave on false. A refused click gets its sound or
// tip here, so the handler adds none; ask once a click, or the sound repeats.
bool UI_Battle::PassGate(BattleButton button) {
    const ButtonGate gate = GateOf(button);
    Port("ButtonGate", {double(static_cast<int>(button)), gate.open ? 1.0 : 0.0});
    if (gate.sound) AudioSys::Inst()->PlaySound(UI_Battle_Buttons_cpp::kRefused);
    if (gate.tip) UIport_TipLable_Ptrint(UI_Battle_Buttons_cpp::kTipSwitchedOff, BattleConst::WORD_SHOW_TIME);
    return gate.open;
}

// Clears the screen for the next window. It also hides the tip window, the change panel and the
// menu, so callers run it before they show their own window; run afterwards, it would close what
// was just opened.
void UI_Battle::CloseInfoOnChangeTime() {
    kit::SetShown(mChangePanel.mInfo_Change, false);
    kit::SetShown(mItemPanel.mInfo_UseItemObject, false);
    kit::SetShown(mTipWindow.mInfoTipWindow, false);
    kit::SetShown(mMenuPanel.mMenu1_Object, false);
    Info_Menu_OpenClose(false);
    kit::SetShown(mInputPanel.mInfo_BigAttackDetailPrint, false);
}

// The window is shown last, once both buttons carry the new answers. A missing label or button is
// passed over, and an empty answer just closes the window.
void UI_Battle::OpenTip(const std::u16string& text, std::function<void()> yes, std::function<void()> no) {
    if (mTipWindow.mInfoTipLabel) mTipWindow.mInfoTipLabel->setText(text);
    engine::Ref<UI_Battle> self(this);
    // Each answer hides the window before it acts; a newer question replaces both answers.
    auto bind = [self](const Obj& button, std::function<void()> act) {
        if (!button) return;
        engine::EventListener::get(*button).onClick = [self, act = std::move(act)](engine::SceneObject*) {
            if (UI_Battle* s = self.get()) kit::SetShown(s->mTipWindow.mInfoTipWindow, false);
            if (act) act();
        };
    };
    bind(mTipWindow.mInfoTipYes, std::move(yes));
    bind(mTipWindow.mInfoTipNo, std::move(no));
    kit::SetShown(mTipWindow.mInfoTipWindow, true);
}

void UI_Battle::OnClick_Item(engine::SceneObject*) {
    if (!PassGate(BattleButton::Item)) return;
    CloseInfoOnChangeTime();
    UseItemObject_OpenItemBag();
    UI_NoviceTeaching::CheckNovice(201, 12);
}

void UI_Battle::OnClick_Change(engine::SceneObject*) {
    if (!PassGate(BattleButton::Change)) return;
    // The lesson locks confirm and close here; Change_OnPressBox unlocks them after the guided
    // drop, so the player can't leave the panel half way.
    if (GData::mIsNovice && UI_NoviceTeaching::CheckNovice(221, 221007)) {
        EnableBtn(mChangePanel.mChange_Ok.get(), false);
        EnableBtn(mChangePanel.mChange_Close.get(), false);
    }
    CloseInfoOnChangeTime();
    Change_OpenChangeMember();
}

void UI_Battle::OnClick_Over(engine::SceneObject*) {
    if (!PassGate(BattleButton::Over)) return;
    CloseInfoOnChangeTime();
    OpenTip(
        GFunction::GetUIStr(114), [] { BattleSys::uiEndTurn(); }, [] {});
}

void UI_Battle::OnClick_Auto(engine::SceneObject*) {
    if (!PassGate(BattleButton::Auto)) return;
    CloseInfoOnChangeTime();
    // A click while auto play is on passes 0; the mode below is chosen only when it is off.
    if (BattleSys::isClickAI()) {
        BattleSys::clickAIBtn(0);
        return;
    }
    const bool coop = BattleSys::battleMode() == EBattle::Connect || BattleSys::battleMode() == EBattle::ConnectOut;
    // Mode 2 needs both the saved preference and a battle that is not coop: with the preference
    // set, a Connect battle still passes 1.
    BattleSys::clickAIBtn(GPlayerPrefs::IsAiTwice() && !coop ? 2 : 1);
}

void UI_Battle::OnClick_Menu(engine::SceneObject*) {
    if (!PassGate(BattleButton::Menu)) return;
    CloseInfoOnChangeTime();
    Info_Menu_OpenClose(true);
}

void UI_Battle::Onclick_Menu_Close(engine::SceneObject*) { Info_Menu_OpenClose(false); }

void UI_Battle::Event_FleeButton(engine::SceneObject*) {
    CloseInfoOnChangeTime();
    engine::Ref<UI_Battle> self(this);
    // CloseInfoOnChangeTime has hidden the menu, so a no brings it back, provided the screen still
    // lives and the battle is still in ActPhase when the answer comes.
    OpenTip(
        GFunction::GetUIStr(113), [] { BattleSys::battleLoseBtn(); },
        [self] {
            if (UI_Battle* s = self.get(); s && BattlePhaseCtrl::BattlePhase == EBattlePhase::ActPhase)
                s->Info_Menu_OpenClose(true);
        });
}

void UI_Battle::OnClick_Exit(engine::SceneObject*) {
    if (BattleState != BattleControlState::Enemy_Round && BattleState != BattleControlState::Rire_Time) return;
    // The battle is paused while the question stands, so both answers have to lift the pause; the
    // no does nothing else.
    BattleSys::pauseOn();
    // One pauseOff ends every pause, so the yes lifts this one before the battle is given up.
    OpenTip(
        GFunction::GetCommStr(BattleTexts::GiveUpAsk),
        [] {
            BattleSys::pauseOff();
            BattleSys::battleLoseBtn();
        },
        [] { BattleSys::pauseOff(); });
}

// Fills the working records, the field from BattleTeam and slots 6 onward from SupTeam, so
// SupTeam[1] becomes slot 7 with MainState 7. They are all copied before the first box is drawn,
// because a box's range mark looks at the whole arrangement.
void UI_Battle::Change_OpenChangeMember() {
    Port("Change_OpenChangeMember");
    // Each working record remembers the position it came from, which the confirmation hands to the exchange.
    for (std::size_t j = 0; j < BattleSys::BattleTeam.size(); ++j) {
        mChangePanel.mChange_BattleData_Battle[j] = BattleSys::BattleTeam[j];
        mChangePanel.mChange_BattleData_Battle[j].MainState = static_cast<std::int32_t>(j);
    }
    for (std::size_t j = 0; j < BattleSys::SupTeam.size(); ++j) {
        mChangePanel.mChange_BattleData_Battle[6 + j] = BattleSys::SupTeam[j];
        mChangePanel.mChange_BattleData_Battle[6 + j].MainState = static_cast<std::int32_t>(6 + j);
    }
    kit::SetShown(mChangePanel.mInfo_Change, true);
    mChangePanel.mChange_PressSlot = -1;
    kit::SetShown(mChangePanel.mChange_MainPicture, false);
    for (int n = 0; n < int(mChangePanel.mChange_BattleTeam.size()); ++n) Change_DrawBox(n);
    Change_MemberChooseMask(nullptr);
    AttachPanelPaging(mChangePanel.mInfo_Change.get());
}

// plan[i] names the old position of the member now in slot i. After a swap of slots 6 and 2 it
// reads 0, 1, 6, 3, 4, 5, 2, 7, 8, 9.
void UI_Battle::Change_SureOnClick(engine::SceneObject*) {
    std::array<std::uint8_t, 10> plan{};
    for (std::size_t i = 0; i < plan.size(); ++i)
        plan[i] = static_cast<std::uint8_t>(mChangePanel.mChange_BattleData_Battle[i].MainState);
    BattleSys::charExchange(plan);
    kit::SetShown(mChangePanel.mInfo_Change, false);
    // Step 221009 is asked about only when the check of step 20505502 returned false. It takes the
    // start flag down, so the change gate stays shut until the flag is set again.
    if (GData::mIsNovice && !UI_NoviceTeaching::CheckNovice(205, 20505502) &&
        UI_NoviceTeaching::CheckNovice(221, 221009)) {
        mButtonsPanel.mCanChange_Start = false;
        EnableBtn(mButtonsPanel.mButton_Change.get(), false);
    }
}

// Closing drops the edits without undoing them: the next opening copies both teams afresh.
void UI_Battle::Change_CloseOnClick(engine::SceneObject*) { kit::SetShown(mChangePanel.mInfo_Change, false); }

void UI_Battle::OnClick_AiSet(engine::SceneObject*) {
    if (BattleState != BattleControlState::Rire_Time) return;
    CloseInfoOnChangeTime();
    engine::Ref<UI_Battle> self(this);
    // Handed to the settings window to reopen the menu that was closed above; it does nothing if
    // the screen is gone or ActPhase has ended.
    auto back = [self] {
        if (UI_Battle* s = self.get(); s && BattlePhaseCtrl::BattlePhase == EBattlePhase::ActPhase)
            s->Info_Menu_OpenClose(true);
    };
    constexpr std::int32_t kDepth = 300;
    if (BattleSys::isPveMode())
        UI_BattleAuto::OpenForPve(kDepth, back);
    else
        UI_BattleAuto::OpenForPvpAtk(kDepth, back);
}

void UI_Battle::OnClick_AutoLoop(engine::SceneObject*) {
    if (GStageRound::IsNowStageRound()) UI_AutoLoop::OpenInfoUI();
}

void UI_Battle::Event_HelperButton(engine::SceneObject*) {
    UI_Help::OpenHelp(UI_Help::EHelpType::BATTLE, UI_Help::EHelpShowData::BATTLE);
}

// ---- the volume panel ----

void UI_Battle::OnClick_MenuSetting(engine::SceneObject*) {
    // Has to come before the panel is shown, since it hides mMenu1_Object as well.
    CloseInfoOnChangeTime();
    kit::SetShown(mMenuPanel.mMenu1_Object, true);
    AudioSys* audio = AudioSys::Inst();
    // Both volumes are read before a slider moves, so nothing a slider sets off can change the
    // values written back.
    const float music = audio->BGMVol();
    const float effects = audio->SEVol();
    if (mMenuPanel.mMenu1_BGMSlider) mMenuPanel.mMenu1_BGMSlider->setValue(music);
    if (mMenuPanel.mMenu1_SESlider) mMenuPanel.mMenu1_SESlider->setValue(effects);
    // Written back unchanged, so that each switch's label says its volume.
    SetVol(music, true);
    SetVol(effects, false);
}

void UI_Battle::Event_ChangeVol(engine::SceneObject* obj, engine::Vec2) {
    FrameTaskManager::StartFrameTaskEx(DoChangeVol(engine::Ref<engine::SceneObject>(obj)));
}

void UI_Battle::Event_ChangeForOnclick(engine::SceneObject* obj, bool) {
    // The slider holds the touched value only once its own press handler has run: read it at the frame's end.
    FrameTaskManager::StartFrameTaskEx(DoChangeVol(engine::Ref<engine::SceneObject>(obj)));
}

void UI_Battle::Event_VolSwitchControl(engine::SceneObject* obj) {
    const bool isBGM = mMenuPanel.mMenu1_BGMSwitch && obj == mMenuPanel.mMenu1_BGMSwitch.get();
    if (!isBGM && !(mMenuPanel.mMenu1_SESwitch && obj == mMenuPanel.mMenu1_SESwitch.get())) return;
    AudioSys* audio = AudioSys::Inst();
    // Back on at half volume, not at the volume it had.
    const float next = (isBGM ? audio->BGMVol() : audio->SEVol()) != 0.0f ? 0.0f : 0.5f;
    // The new value goes to the sound and the slider alike: 0.3 becomes 0 on both, and the next
    // press makes it 0.5.
    SetVol(next, isBGM);
    const engine::Ref<engine::Slider>& slider = isBGM ? mMenuPanel.mMenu1_BGMSlider : mMenuPanel.mMenu1_SESlider;
    if (slider) slider->setValue(next);
}

void UI_Battle::Event_CloseMenu1Button(engine::SceneObject*) {
    kit::SetShown(mMenuPanel.mMenu1_Object, false);
    // The menu returns only while ActPhase lasts; in another phase the screen is left clear.
    if (BattlePhaseCtrl::BattlePhase == EBattlePhase::ActPhase) Info_Menu_OpenClose(true);
}
