// The battle screen's commands: taps, presses, swipes and long presses on the member cards, the action hint and the
// fatal-skill tip frame, target locks by dragging from a member's model or tapping an enemy's, the tip labels, and
// the member cards' redraws that the battle asks for.

#include "battle/BattleCharCtrl.h"
#include "battle/BattleSys.h"
#include "battle/BattleTalk.h"
#include "battle/view/Com_Dottedline.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/EventSystem.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "ui/battle/Com_Battle_CharacterBox.h"
#include "ui/battle/UI_Battle.h"
#include "ui/common/Com_LongClick.h"
#include "ui/kit/WidgetSet.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <cmath>

namespace UI_Battle_Input_cpp {

// A target marker shows this long; a drag this long is a swipe.
constexpr float Time_LockTarget = 1.0f;
// Measured in a straight line from press to release, and the drag must be longer than this:
// exactly 150 pixels is still no swipe.
constexpr float SWIPE_MIN_PIXELS = 150.0f;

// The loaded screen, or null: the battle rules also run without one.
UI_Battle* Screen() { return UI_Battle::IsExist() && UI_Battle::Inst()->mSetReady ? UI_Battle::Inst() : nullptr; }

// Sound is optional, so a battle running without the audio system passes through here silently.
void PlaySound(std::int32_t id) {
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(id);
}

// A member card of the screen by member index; null without the screen or for an index that has none.
Com_Battle_CharacterBox* Box(int member) {
    // The redraw commands below lean on this check: they pass the index they were given and do
    // nothing when null comes back.
    UI_Battle* s = Screen();
    if (!s || member < 0 || member >= int(s->BattleCharacterBox_cs.size())) return nullptr;
    return s->BattleCharacterBox_cs[static_cast<std::size_t>(member)].get();
}

// The member a card object stands for: its card's place; a card without the component reads its name.
int BoxMember(engine::SceneObject* box) {
    // Gives -1 for a null object or a name that is not a number. Callers must check the range
    // before using the result as an index.
    if (!box) return -1;
    if (const auto* card = box->getComponent<Com_Battle_CharacterBox>()) return card->BoxIndex;
    return UI_Battle::ModelIndexOf(*box);
}

// A long press completed during the touch that ends now: its tap must not act.
bool LongPressDone(engine::SceneObject* obj) {
    // An object without the long-press component cannot have completed one, so its taps go
    // through.
    const auto* hold = obj ? obj->getComponent<Com_LongClick>() : nullptr;
    return hold && hold->mCheckSuccess();
}

// The centre of a model's trigger box added to its local position, the box's x taken mirrored (the box is authored
// for the enemy's side).
engine::Vec3 LockPoint(const engine::SceneObject& model) {
    // For a model at local (300, 50, 0) with the box centre (-20, 100, 0), the result is (320,
    // 150, 0): subtracting the negative x moves the point right. A model without a box yields its
    // plain local position.
    engine::Vec3 p = model.transform().localPosition();
    if (const auto* box = model.getComponent<engine::BoxCollider>()) {
        p.x -= box->center.x;
        p.y += box->center.y;
        p.z += box->center.z;
    }
    return p;
}

// The tutorial steps of script 201 at which a card tap attacks at once.
// clang-format off
constexpr std::int32_t kTutorialAttackSteps[] = {4, 161, 201006, 201008, 201011, 201013, 201015, 201041, 201043,
                                                 201045, 201047, 201049, 201051};
// clang-format on

// What a card tap does in the tutorial: 1 attack at once, 0 go on as outside it, -1 nothing.
int TutorialTap() {
    // The scripts are asked in the order 201, 205, 220, and the first that answers at least 1
    // decides. With none of them running the tap is treated as outside the tutorial.
    const std::int32_t step = UI_NoviceTeaching::mCurrentStep;
    if (UI_NoviceTeaching::CheckStep(201, -1) >= 1) {
        if (std::find(std::begin(kTutorialAttackSteps), std::end(kTutorialAttackSteps), step) !=
            std::end(kTutorialAttackSteps))
            return 1;
        // Within script 201, step 161 is in the list and attacks, step 20 lets the normal tap
        // rules decide, and a step such as 5 swallows the tap.
        return step == 20 ? 0 : -1;
    }
    // Script 205 works the other way round from the other two: taps pass as normal except during
    // steps 546 to 552, where they are swallowed. Script 220 allows a single step to attack and
    // blocks the rest.
    if (UI_NoviceTeaching::CheckStep(205, -1) >= 1) return step >= 546 && step <= 552 ? -1 : 0;
    if (UI_NoviceTeaching::CheckStep(220, -1) >= 1) return step == 220023 ? 1 : -1;
    return 0;
}

}  // namespace UI_Battle_Input_cpp

// The -1 for a name that does not parse falls outside the ranges the callers here accept, so a
// touch on such an object is dropped by their ordinary checks.
int UI_Battle::ModelIndexOf(const engine::SceneObject& obj) {
    // Model objects are named by their index; anything else (an effect's box, a widget) names no fighter.
    return engine::text::parseInt<std::int32_t>(obj.name()).value_or(-1);
}

// ---- the member cards ----

void UI_Battle::OnClick_CharacterBox(engine::SceneObject* box) {
    const int member = UI_Battle_Input_cpp::BoxMember(box);
    if (member < 0 || member >= BattleConst::MAX_PEOPLE_NUM) return;
    // The tutorial's verdict comes before the long-press check, so a step that demands an attack
    // gets it even if the card was held long enough to count as a long press.
    if (GData::mIsNovice) {
        const int tutorial = UI_Battle_Input_cpp::TutorialTap();
        if (tutorial < 0) return;
        if (tutorial > 0) {
            OnClick_CharacterBox_Attack(static_cast<std::uint8_t>(member), false);
            return;
        }
    }
    // A hold has already opened the fatal-skill tip; without this check, letting go would also
    // launch an attack.
    if (UI_Battle_Input_cpp::LongPressDone(box)) return;
    OnClick_CharacterBox_Attack(static_cast<std::uint8_t>(member), false);
}

// Press and release both arrive here. The press stores where the touch began and shows the action
// hint; the release compares the end point with it and turns a long enough drag into a defend or a
// fatal attack.
void UI_Battle::OnPress_CharacterBox(engine::SceneObject* box, bool pressed) {
    const int member = UI_Battle_Input_cpp::BoxMember(box);
    const bool inRange = member >= 0 && member < BattleConst::MAX_PEOPLE_NUM;
    // An index out of range is replaced by 0 to keep the cast valid. inRange comes first in the
    // condition below, so member 0 is not queried or commanded in its place.
    const auto idx = static_cast<std::uint8_t>(inRange ? member : 0);
    // This is worked out anew at release, so a member that became locked during the drag does not
    // act, unless its fatal skill was already clicked in advance.
    const bool handled = inRange && BattleState == BattleControlState::Rire_Time &&
                         (!BattleSys::isOnLockButton(idx, false, false) || BattleSys::isPreClickFatal(idx));
    const engine::Vec3 touch = engine::widgets::eventSystem().lastTouchPosition();
    if (handled && pressed) {
        mInputPanel.Box_MouseTouch_Pos = {touch.x, touch.y, 0.0f};
        PrintDoTaskPoint(box);
        return;
    }
    // A zero vector stands for no stored start point, which is why the start is set back to zero
    // once a release has been handled.
    if (!pressed && handled && !(mInputPanel.Box_MouseTouch_Pos == engine::Vec3{})) {
        // A drag from (400, 200) to (600, 260) gives (200, 60), about 209 pixels long and mainly
        // along positive x, so the member defends. One of (20, 180) is mainly along positive y and
        // triggers the big attack. Drags toward negative x or y, and exact diagonals, do nothing.
        const engine::Vec2 d{touch.x - mInputPanel.Box_MouseTouch_Pos.x, touch.y - mInputPanel.Box_MouseTouch_Pos.y};
        if (std::sqrt(d.x * d.x + d.y * d.y) > UI_Battle_Input_cpp::SWIPE_MIN_PIXELS) {
            if (d.x > 0.0f && std::abs(d.x) > std::abs(d.y))
                UIport_Def(idx, false);
            else if (d.y > 0.0f && std::abs(d.y) > std::abs(d.x))
                UIport_BigAttack(idx, false);
        }
        mInputPanel.Box_MouseTouch_Pos = {};
    }
    // The hint and the tip close on release whether or not the touch was handled; otherwise a
    // change of battle state during the hold would leave them on screen.
    if (!pressed) {
        kit::SetShown(mInputPanel.mDoTaskPoint, false);
        BigAttackTipFrameClose();
    }
}

// Shows which swipes the pressed card would accept. Nothing appears when neither action is open or
// the battle is not in Rire_Time.
void UI_Battle::PrintDoTaskPoint(engine::SceneObject* box) {
    const int member = UI_Battle_Input_cpp::BoxMember(box);
    if (member < 0 || member >= BattleConst::MAX_PEOPLE_NUM || !mInputPanel.mDoTaskPoint) return;
    const auto idx = static_cast<std::uint8_t>(member);
    // A fatal skill that was clicked in advance still counts as available although its lock is on,
    // in line with the exception made in OnPress_CharacterBox.
    const bool fatal = BattleSys::isCharCanFatal(idx, false, true) &&
                       (!BattleSys::isOnLockFatalSkill(idx, false, true) || BattleSys::isPreClickFatal(idx));
    const bool defend = !BattleSys::isOnLockDefend(idx, false);
    if ((!fatal && !defend) || BattleState != BattleControlState::Rire_Time) return;
    mInputPanel.mDoTaskPoint->setActive(true);
    if (engine::SceneObject* picture = FindUnder(box, "MainTexture"))
        mInputPanel.mDoTaskPoint->transform().setPosition(picture->transform().position());
    // Both parts are set on each showing, on or off, because the one hint object serves all cards
    // and would otherwise keep the state of the card pressed before.
    DoTaskPointControl(1, fatal);
    DoTaskPointControl(2, defend);
}

// Kind 1 is the big attack's part of the hint and kind 2 the defend part; other values change
// nothing.
void UI_Battle::DoTaskPointControl(int kind, bool can) {
    if (kind == 1) kit::SetShown(mInputPanel.mDoTaskPoint_BigAttack, can);
    if (kind == 2) kit::SetShown(mInputPanel.mDoTaskPoint_Def, can);
}

void UI_Battle::LongClick_CharacterBox(engine::SceneObject* box) {
    const int member = UI_Battle_Input_cpp::BoxMember(box);
    if (member < 0 || member >= BattleConst::MAX_PEOPLE_NUM || BattleState != BattleControlState::Rire_Time) return;
    const auto idx = static_cast<std::uint8_t>(member);
    // Stricter than the hint: a fatal skill that is locked opens no tip here, even if it was
    // clicked in advance.
    if (!BattleSys::isOnLockFatalSkill(idx, false, true) && BattleSys::isCharCanFatal(idx, false, true))
        BigAttackTipFrameOpen(box);
}

void UI_Battle::Onclick_BigAttackTipFrameOpen(engine::SceneObject* widget) { BigAttackTipFrameOpen(widget); }

// Fills the tip from the member's card data: the fatal skill's name, its text and its cost. The
// text widgets are optional, so a layout lacking one still shows the rest. OnPress_CharacterBox
// closes the frame on release.
void UI_Battle::BigAttackTipFrameOpen(engine::SceneObject* widget) {
    const int member = UI_Battle_Input_cpp::BoxMember(widget);
    if (member < 0 || member >= BattleConst::MAX_PEOPLE_NUM) {
        engine::logf(engine::LogLevel::Warning, "UI_Battle", "fatal-skill tip for no member ({})",
                     widget ? widget->name() : std::string());
        return;
    }
    kit::SetShown(mInputPanel.mInfo_BigAttackDetailPrint, true);
    // The skill is looked up through the card id in the battle team, which is why the member index
    // has to be checked before this.
    const TFatalConsume fatal =
        GFunction::GetBattleCharData(BattleSys::BattleTeam[static_cast<std::size_t>(member)].CardId).fatalSkillID;
    if (auto* name = mInputPanel.mInfo_BigAttackDetailPrint_SkillName.get())
        name->setText(GFunction::GetSkillIntroNameStr(fatal.skillID));
    if (auto* text = mInputPanel.mInfo_BigAttackDetailPrint_SkillContent.get())
        text->setText(GFunction::GetSkillIntroTextStr(fatal.skillID));
    if (auto* bp = mInputPanel.mInfo_BigAttackDetailPrint_SkillBp.get())
        bp->setText(engine::text::toUtf16(std::to_string(fatal.consumeVal)));
}

void UI_Battle::BigAttackTipFrameClose() { kit::SetShown(mInputPanel.mInfo_BigAttackDetailPrint, false); }

// ---- target locks ----

void UI_Battle::BindModelTouch(engine::SceneObject& model, std::uint8_t standIdx) {
    // Handlers are added to whatever the listener already holds, so this is meant to run once for
    // a model. Which handlers it gets depends on the stand at placement, but they read the
    // object's name when touched, so after mecaSwitch they act for the new stand.
    engine::EventListener& touch = engine::EventListener::get(model);
    // The handlers live on the model, not on the screen, so they hold a reference and test it at
    // each touch instead of capturing a bare this.
    engine::Ref<UI_Battle> self(this);
    touch.onClick += [self](engine::SceneObject* o) {
        if (UI_Battle* s = self.get()) s->AllLocking(o);
    };
    // Members can be dragged from to aim at an enemy. Enemies open their detail panel on a tap, in
    // addition to being locked. Models behind the field get just the common tap handler.
    if (standIdx < BattleConst::MAX_PEOPLE_NUM) {
        touch.onPress += [self](engine::SceneObject* o, bool pressed) {
            if (UI_Battle* s = self.get()) s->SingleLocking(o, pressed);
        };
    } else if (standIdx < BattleConst::STAND_OVER_FIELD) {
        touch.onClick += [self](engine::SceneObject* o) {
            if (UI_Battle* s = self.get()) s->LongClick_MemberDetail(o);
        };
    }
}

// Drag targeting for a single member: the press shows the dotted line starting at the member's
// lock point, and the release picks whatever lies under the touch. The member comes from the
// pressed model and the enemy from the object that was hit.
void UI_Battle::SingleLocking(engine::SceneObject* model, bool pressed) {
    if (!model || BattleState != BattleControlState::Rire_Time) return;
    const int member = ModelIndexOf(*model);
    if (member < 0 || member >= BattleConst::MAX_PEOPLE_NUM) return;
    engine::SceneObject* line = mInputPanel.mDottedline_Object.get();
    if (pressed) {
        if (!line) return;
        if (auto* dotted = line->getComponent<Com_Dottedline>())
            dotted->SetStartLocalPos(UI_Battle_Input_cpp::LockPoint(*model));
        line->setActive(true);
        return;
    }
    // Hidden before the checks that follow, so a release over empty space or over another member
    // still removes the line.
    if (line) line->setActive(false);
    const engine::Camera* camera = mMainCamera.get();
    if (!camera) return;
    const engine::Vec3 touch = engine::widgets::eventSystem().lastTouchPosition();
    const std::optional<engine::physics::Hit> hit = engine::physics::raycast(camera->screenPointToRay(touch));
    if (!hit || !hit->object) return;
    const int enemy = ModelIndexOf(*hit->object);
    // Enemy indices run from MAX_PEOPLE_NUM up to but not including ENEMY_MAX_PEOPLE. This also
    // rejects the -1 of an object whose name is no number.
    if (enemy < BattleConst::MAX_PEOPLE_NUM || enemy >= BattleConst::ENEMY_MAX_PEOPLE) return;
    // A number for a name is not proof enough that a fighter was hit. The hit counts if it is the
    // very object found under a stand by that stand's name; anything else leaves the lock
    // unchanged.
    for (const Obj& stand : mFieldPanel.mStand) {
        if (!stand || FindUnder(stand.get(), stand->name()) != hit->object) continue;
        LockTarget(0, UI_Battle_Input_cpp::LockPoint(*hit->object));
        // The second argument names the member who aims; AllLocking leaves it out when an enemy is
        // tapped.
        BattleSys::lockEnemy(static_cast<std::uint8_t>(enemy), static_cast<std::uint8_t>(member));
        return;
    }
}

// What a tap on a model does depends on the battle state. While a target for an item is being
// chosen, a tap on a member cancels the choice and a tap on another model uses it as the target.
// In Rire_Time a tap on an enemy locks it, and in other states the tap is ignored.
void UI_Battle::AllLocking(engine::SceneObject* model) {
    if (!model || UI_Battle_Input_cpp::LongPressDone(model)) return;
    const int index = ModelIndexOf(*model);
    if (index < 0) return;
    if (BattleState == BattleControlState::Choose_State) {
        if (index < BattleConst::MAX_PEOPLE_NUM)
            UseItemObject_CloseItemBag(nullptr);
        else
            UseItemObject_TouchTargetMemberEnemy(index);
        return;
    }
    if (BattleState != BattleControlState::Rire_Time || index < BattleConst::MAX_PEOPLE_NUM ||
        index >= BattleConst::ENEMY_MAX_PEOPLE)
        return;
    LockTarget(0, UI_Battle_Input_cpp::LockPoint(*model));
    BattleSys::lockEnemy(static_cast<std::uint8_t>(index));
    UI_NoviceTeaching::CheckNovice(205, 530004);
}

// Runs for the same tap as AllLocking, as a second click handler on enemy models. It has no
// long-press check of its own, so the details open after a hold as well.
void UI_Battle::LongClick_MemberDetail(engine::SceneObject* model) {
    if (!model || BattleState != BattleControlState::Rire_Time) return;
    const int index = ModelIndexOf(*model);
    if (index >= 0 && index < BattleConst::ENEMY_MAX_PEOPLE)
        Info_BossState_DataSet_forciblyChange(static_cast<std::uint8_t>(index), true);
}

// The widget has to be named by the fighter's index, as the models are. Unlike the tap on a model,
// this works in whatever state the battle is in.
void UI_Battle::Onclck_BossState(engine::SceneObject* widget) {
    const int index = widget ? ModelIndexOf(*widget) : -1;
    if (index >= 0 && index < BattleConst::ENEMY_MAX_PEOPLE)
        Info_BossState_DataSet_forciblyChange(static_cast<std::uint8_t>(index), true);
}

// Puts one of the target markers at a local position and starts its display time. A slot outside
// the array or without a marker is ignored, and then no sound plays either.
void UI_Battle::LockTarget(int objIdx, engine::Vec3 localPos) {
    if (objIdx < 0 || objIdx >= int(mInputPanel.mDottedline_Target.size())) return;
    engine::SceneObject* marker = mInputPanel.mDottedline_Target[static_cast<std::size_t>(objIdx)].get();
    if (!marker) return;
    // Off and on again, so that its effect starts over.
    marker->setActive(false);
    marker->setActive(true);
    // UpdateInput counts this down and hides the marker. Locking again while it is showing starts
    // the full time over.
    mInputPanel.mDottedLine_TargetTime[static_cast<std::size_t>(objIdx)] = UI_Battle_Input_cpp::Time_LockTarget;
    marker->transform().setLocalPosition(localPos);
    UI_Battle_Input_cpp::PlaySound(1);
}

void UI_Battle::UseItemObject_CloseItemBag(engine::SceneObject*) {
    kit::SetShown(mItemPanel.mInfo_UseItemObject, false);
    // The state goes back to Rire_Time from Choose_State alone; closing the bag at another moment
    // must not force the battle into it.
    if (BattleState == BattleControlState::Choose_State) BattleState = BattleControlState::Rire_Time;
    if (UI_NoviceTeaching::CheckNovice(201, 16)) {
        mButtonsPanel.mCanUseItem_Start = false;
        ButtonMaskControl(mButtonsPanel.mButton_Item.get(), false);
    }
}

// ---- tip labels ----

void UI_Battle::UIport_TipLable_Ptrint(std::uint8_t Kind, float Sec) {
    Port("UIport_TipLable_Ptrint", {double(Kind), double(Sec)});
    UI_Battle* s = UI_Battle_Input_cpp::Screen();
    if (!s) return;
    // The frame holds one label for each kind, and a previous tip may still be showing. Clearing
    // them first keeps two messages from overlapping.
    UIport_TipLable_DestroyAllLable();
    s->mInputPanel.mTipLableTime = Sec;
    kit::SetShown(s->mInputPanel.mInfo_TipLable, true);
    // clang-format off
    static constexpr const char* kChildren[] = {"NotRange", "FriendNotChange", "CannotUse", "AllDeadNotChange",
                                                "EmptyNotChange", "OneDeadNotChange", "NoAliveChange",
                                                "MemberNumberOut"};
    // clang-format on
    if (Kind >= 1 && Kind <= std::size(kChildren))
        if (engine::SceneObject* child = FindUnder(s->mInputPanel.mInfo_TipLable.get(), kChildren[Kind - 1]))
            child->setActive(true);
}

void UI_Battle::UIport_TipLable_DestroyAllLable() {
    UI_Battle* s = UI_Battle_Input_cpp::Screen();
    engine::SceneObject* group = s ? s->mInputPanel.mInfo_TipLable.get() : nullptr;
    if (!group) return;
    // Switches off the direct children and leaves the frame itself as it was; hiding that is up to
    // the timer in UpdateInput.
    for (int k = 0; k < group->transform().childCount(); ++k) group->transform().child(k)->object().setActive(false);
}

// Shows the frame for Sec seconds without touching its labels, so whichever labels are active at
// that moment are what appears.
void UI_Battle::UIport_TipLable_Appear(float Sec) {
    UI_Battle* s = UI_Battle_Input_cpp::Screen();
    if (!s) return;
    s->mInputPanel.mTipLableTime = Sec;
    kit::SetShown(s->mInputPanel.mInfo_TipLable, true);
}

// ---- the member cards' redraws ----

void UI_Battle::UIport_UpdateBoxData_All() {
    Port("UIport_UpdateBoxData_All");
    for (int m = 0; m < BattleConst::MAX_PEOPLE_NUM; ++m)
        if (Com_Battle_CharacterBox* box = UI_Battle_Input_cpp::Box(m)) box->UpdateBoxData();
}

void UI_Battle::UIport_UpdateBoxData_One(int member) {
    Port("UIport_UpdateBoxData_One", {double(member)});
    // An index without a card, or a battle without the screen, makes this a no-op.
    if (Com_Battle_CharacterBox* box = UI_Battle_Input_cpp::Box(member)) box->UpdateBoxData();
}

void UI_Battle::Uiport_UpdateBuffStateAll() {
    Port("Uiport_UpdateBuffStateAll");
    for (int m = 0; m < BattleConst::MAX_PEOPLE_NUM; ++m)
        if (Com_Battle_CharacterBox* box = UI_Battle_Input_cpp::Box(m)) box->BuffStateControl();
}

void UI_Battle::UIport_UpdateBuffState(int member) {
    Port("UIport_UpdateBuffState", {double(member)});
    if (Com_Battle_CharacterBox* box = UI_Battle_Input_cpp::Box(member)) box->BuffStateControl();
}

void UI_Battle::UIport_CharacterBoxStateSet(int Index, int StateIndex) {
    Port("UIport_CharacterBoxStateSet", {double(Index), double(StateIndex)});
    // The state lives in the battle record, where the battle reads it with or without the screen.
    if (Com_Battle_CharacterBox* box = UI_Battle_Input_cpp::Box(Index))
        box->CharacterBoxStateSet(StateIndex);
    else if (Index >= 0 && Index < BattleConst::MAX_PEOPLE_NUM)
        BattleSys::BattleTeam[static_cast<std::size_t>(Index)].MainState = StateIndex;
}

void UI_Battle::UIport_CharacterBoxMaxSkill(int idx, bool show) {
    Port("UIport_CharacterBoxMaxSkill", {double(idx), show ? 1.0 : 0.0});
    if (Com_Battle_CharacterBox* box = UI_Battle_Input_cpp::Box(idx)) box->SkillMaxFrameActive(show);
}

void UI_Battle::UI_port_CharacterBoxMaxSkillReStart() {
    Port("UI_port_CharacterBoxMaxSkillReStart");
    for (int m = 0; m < BattleConst::MAX_PEOPLE_NUM; ++m)
        if (Com_Battle_CharacterBox* box = UI_Battle_Input_cpp::Box(m)) box->SkillMaxFrameReShow();
}

// Sets a member's attack cooldown in the battle record first and then redraws the card, if there
// is one. The rules therefore see the new time even when no screen is loaded.
void UI_Battle::UIport_SetMemberCdTime(int MemberIndex, float CDTime, std::uint8_t cdMaskKind) {
    Port("UIport_SetMemberCdTime", {double(MemberIndex), double(CDTime), double(cdMaskKind)});
    if (MemberIndex < 0 || MemberIndex >= BattleConst::MAX_PEOPLE_NUM) return;
    TCharacter_BattleData& m = BattleSys::BattleTeam[static_cast<std::size_t>(MemberIndex)];
    m.Attack_Cd_Now = CDTime;
    // A cooldown of 3.5 sets both values to 3.5, a full one. For 0 the maximum becomes 1, so that
    // dividing the remaining time by it gives 0 and not a division by zero.
    m.Attack_Cd_Max = CDTime == 0.0f ? 1.0f : CDTime;
    if (Com_Battle_CharacterBox* box = UI_Battle_Input_cpp::Box(MemberIndex)) {
        box->CDMaskKindControl(cdMaskKind);
        box->UpdateBoxData();
    }
}

// ---- the per-frame part ----

void UI_Battle::UpdateInput(float deltaTime) {
    UI_Battle* s = UI_Battle_Input_cpp::Screen();
    if (!s) return;
    s->StepMessages(deltaTime);
    if (BattleTalk::talkPhase || !mCdTimeRun) return;
    for (int m = 0; m < BattleConst::MAX_PEOPLE_NUM; ++m)
        if (Com_Battle_CharacterBox* box = UI_Battle_Input_cpp::Box(m)) box->CdMaskControl();
    s->StepCombo(deltaTime);
    // The frame is hidden in the one step that brings the time to zero or below. A tip opened with
    // a time of 0 is skipped here and stays until something else hides it.
    if (s->mInputPanel.mTipLableTime > 0.0f) {
        s->mInputPanel.mTipLableTime -= deltaTime;
        if (s->mInputPanel.mTipLableTime <= 0.0f) kit::SetShown(s->mInputPanel.mInfo_TipLable, false);
    }
    for (std::size_t k = 0; k < s->mInputPanel.mDottedline_Target.size(); ++k) {
        // Times and markers are paired by index. With the full second from LockTarget and steps of
        // 0.25, the marker goes out on the fourth step; after that the check below passes it over.
        float& left = s->mInputPanel.mDottedLine_TargetTime[k];
        if (left <= 0.0f) continue;
        left -= deltaTime;
        if (left <= 0.0f) kit::SetShown(s->mInputPanel.mDottedline_Target[k], false);
    }
}

void UI_Battle::BoxComboPrint(int MemberIndex, int ComboCount, int PowerCost, std::uint8_t colorType) {
    // The combo display belongs to the card, so without a card for this index there is nothing to
    // print and the call is dropped.
    if (Com_Battle_CharacterBox* box = UI_Battle_Input_cpp::Box(MemberIndex))
        box->ComboPrintControl(ComboCount, PowerCost, colorType);
}
