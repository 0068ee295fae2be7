// The strengthen presentation: the intro with the material cards, then the result panel whose bar runs through
// every level gained and whose rank bonus steps in; taps skip ahead, and a tap on the finished panel leaves.

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Decimal.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/UITweener.h"
#include "present/AudioSys.h"
#include "present/ModelAnimController.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/CharacterTexts.h"
#include "rules/texts/CommonTexts.h"
#include "ui/character/UI_Character_Animation.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_StoryHint.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace UI_Character_Animation_Strengthen_cpp {

// This count drives both the lookup of M_Texture_1 to M_Texture_8 and the loop that fills or
// removes material slots, so it has to match the layout.
constexpr std::size_t kSlots = 8;
constexpr float EXPRUN_BAR_SPEED = 1.0f;
constexpr std::int32_t kStandMusic = 25;
// The start sound is cut off when the absorbed sound plays, so these two work as a pair.
constexpr std::int32_t kSoundCardStart = 411, kSoundCardAbsorbed = 412, kSoundIntroEnd = 413;
constexpr std::int32_t kSoundBarRun = 102, kSoundLevelUp = 8;
// The pause between two steps of the rank bonus, passed to WaitAndDo by RunExpFinish.
constexpr float kRankStep = 0.8f;

// The labels of an object's children, in child order.
std::vector<engine::Ref<engine::Label>> ChildLabels(engine::SceneObject* parent) {
    // A child without a label still gets an entry, an empty one, so an index keeps meaning the
    // same row across the value, gain and bonus lists. Users of these lists test the entry before
    // using it.
    std::vector<engine::Ref<engine::Label>> out;
    if (!parent) return out;
    for (int i = 0; i < parent->transform().childCount(); ++i)
        out.emplace_back(parent->transform().child(i)->object().getComponent<engine::Label>());
    return out;
}

std::u16string Num(std::int64_t n) { return engine::text::toUtf16(std::to_string(n)); }

// The number a label shows, 0 when it shows none.
float ShownNumber(const engine::Label& label) {
    // The whole text has to parse as a number: "350" gives 350, while "350 %" gives 0 because
    // characters remain after the number. The result is where a rolling number starts.
    const std::string s = engine::text::toUtf8(label.text());
    if (s.empty()) return 0.0f;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    return end && *end == '\0' ? static_cast<float>(v) : 0.0f;
}

// The fraction is taken from the need of the member's own level: 50 experience at a level that
// needs 200 gives 0.25. It is not clamped, so experience above the need gives more than 1.
float Fill(const TCharacterData& c) {
    const std::uint32_t need = GFunction::GetCharLevelExp(c.Level);
    // A level row of exp 0 fills nothing rather than dividing by zero.
    return need == 0 ? 0.0f : static_cast<float>(c.Exp) / static_cast<float>(need);
}

// Clears the handle as well as stopping the tween, so the slot can be tested or filled again
// without referring to the old one.
void Kill(engine::tween::Tween& tw) {
    if (tw.isActive()) tw.kill();
    tw = {};
}

}  // namespace UI_Character_Animation_Strengthen_cpp

engine::Sprite* UI_Character_Animation::ExpBar() const { return mStrengthen.mExpRun_ExpBar.get(); }

// Before and after fills are fractions of two different levels once a level is gained, so they can
// be compared only together with the level difference, as ShowPercent does.
float UI_Character_Animation::BeforeFill() const { return UI_Character_Animation_Strengthen_cpp::Fill(mBeforeMember); }
float UI_Character_Animation::AfterFill() const { return UI_Character_Animation_Strengthen_cpp::Fill(mAfterMember); }

// The row index doubles as the stat number. The card is the before member's even for values at the
// new level and rank, since strengthening is shown as a change of those two alone.
std::int32_t UI_Character_Animation::StatValue(std::size_t row, std::int32_t level, std::uint8_t rank) const {
    return GFunction::GetCharData(static_cast<std::uint8_t>(row), GFunction::GetBattleCharData(mBeforeMember.CardID),
                                  level, rank);
}

void UI_Character_Animation::StrengthenPanel::bind(UI_Character_Animation& screen) {
    engine::SceneObject* cs = screen.mInfo_CS.get();
    mCS_Info_Strengthen = FindUnder(cs, "StrengthenAni");
    // The lists filled by appending are cleared first, so binding again does not shift the slot
    // indexes.
    mStrengthenAni_CostMember.clear();
    // Names count from 1 and the list from 0, so M_Texture_1 is entry 0. Each lookup adds an entry
    // whatever it finds, which keeps picture, talk line and start line on the same index.
    for (std::size_t i = 1; i <= UI_Character_Animation_Strengthen_cpp::kSlots; ++i)
        mStrengthenAni_CostMember.emplace_back(FindUnder<engine::TextureWidget>(cs, "M_Texture_" + std::to_string(i)));
    mStrengthenAni_CostMember_Talk = UI_Character_Animation_Strengthen_cpp::ChildLabels(FindUnder(cs, "Panel_TEXT"));
    mStrengthenAni_StartLineS.clear();
    if (engine::SceneObject* lines = FindUnder(cs, "EF00000"))
        for (int i = 0; i < lines->transform().childCount(); ++i)
            mStrengthenAni_StartLineS.emplace_back(&lines->transform().child(i)->object());
    MainStandPos = FindUnder(mCS_Info_Strengthen.get(), "G_CuteCharStand");
    mCS_Info_ExpRun = FindUnder(cs, "ExpRun");
    engine::SceneObject* run = mCS_Info_ExpRun.get();
    mExpRun_CharacterInfo = FindUnder(run, "CharacterInfo");
    mExpRun_MainTexture = FindUnder<engine::TextureWidget>(run, "CharacterTexture");
    mExpRun_CS_Success = FindUnder<engine::Sprite>(cs, "CS_Sprite");
    mExpRun_LevelBar = FindUnder(cs, "LevelBar");
    mExpRun_ExpBar = FindUnder<engine::Sprite>(mExpRun_LevelBar.get(), "Bar");
    mExpRun_LevelNow = FindUnder<engine::Label>(cs, "nowlevel");
    mExpRun_LevelMax_1 = FindUnder<engine::Label>(cs, "maxlevel_1");
    mExpRun_LevelMax_2 = FindUnder<engine::Label>(cs, "maxlevel_2");
    mExpRun_ExpPercent = FindUnder<engine::Label>(cs, "percentNum");
    engine::SceneObject* info = mExpRun_CharacterInfo.get();
    mExpRun_CharacterInfo_NowAble = UI_Character_Animation_Strengthen_cpp::ChildLabels(FindUnder(info, "LabelNowS"));
    mExpRun_CharacterInfo_ChangeAble =
        UI_Character_Animation_Strengthen_cpp::ChildLabels(FindUnder(info, "LabelChangeS"));
    mExpRun_CharacterInfo_BonusLable =
        UI_Character_Animation_Strengthen_cpp::ChildLabels(FindUnder(info, "LabelBounsS"));
    mExpRun_LvUpEff = FindUnder(mExpRun_LevelBar.get(), "LevelUp");
    mExpRun_BreakUpEff = FindUnder(cs, "BreakUpEff");
    mExpRun_LightEff = FindUnder(cs, "LightEff");
    // One tween handle per label, sized after the label lists are filled. The animation code
    // checks these sizes before it takes a handle by index.
    mRunExp_Able_Tweener.assign(mExpRun_CharacterInfo_NowAble.size(), {});
    mRunExp_Change_Tweener.assign(mExpRun_CharacterInfo_ChangeAble.size(), {});
    mRunExp_Bonus_Tweener.assign(mExpRun_CharacterInfo_BonusLable.size(), {});
    // The effects and the touch hint start hidden; the run switches them on when their moment
    // comes, the touch hint last, in SkipStrengthenToFinish.
    for (const auto* hide : {&mExpRun_LightEff, &mExpRun_LvUpEff, &mExpRun_BreakUpEff, &screen.TouchScreenObject_P})
        SceneObjectUtil::SetGobjActive(*hide, false);
}

// ---- the intro ----

void UI_Character_Animation::Do_StrengthenAni() {
    // Begins the presentation. The callbacks below prepare the slots and open the intro;
    // StrengthenFrame sees the intro end and opens the result panel, where RunExpStart sets the
    // bar going. RunExpFinish is then called after each leg and each rank step until
    // SkipStrengthenToFinish writes the final state.
    mStrengthen.mRunExpNowLevel = 0;
    LoadL2D(mStrengthen.mExpRun_MainTexture.get(), mBeforeMember.CardID);
    const engine::Ref<UI_Character_Animation> self(this);
    SetCharacter(
        mBeforeMember.CardID, 0, mStrengthen.MainStandPos.get(),
        [self] {
            if (!self) return;
            self->Strengthen_Prepare();
            UI_MainBottom::Inst()->OpenCloseUI(false);
        },
        [self] {
            if (self) self->Info_StrengthenAni_Open();
        });
}

// Fits the intro to the number of material cards. With three cards, slots 0 to 2 get a picture and
// a talk line, and slots 3 to 7 lose their line text, their start line and the slot object itself.
// Without a list the slots are left as they are.
void UI_Character_Animation::Strengthen_Prepare() {
    if (mCostMemberCardId) {
        const std::vector<std::uint16_t>& ids = *mCostMemberCardId;
        for (std::size_t i = 0; i < UI_Character_Animation_Strengthen_cpp::kSlots; ++i) {
            engine::TextureWidget* pic = i < mStrengthen.mStrengthenAni_CostMember.size()
                                             ? mStrengthen.mStrengthenAni_CostMember[i].get()
                                             : nullptr;
            const engine::Ref<engine::Label> talk = i < mStrengthen.mStrengthenAni_CostMember_Talk.size()
                                                        ? mStrengthen.mStrengthenAni_CostMember_Talk[i]
                                                        : nullptr;
            if (i < ids.size()) {
                if (pic) {
                    FrameTaskManager::StartFrameTaskEx(
                        GTextureSys::SetCharPic(pic, engine::text::toUtf8(GFunction::GetAvgCharPicName(ids[i]))), {},
                        this);
                }
                kit::SetText(talk, GFunction::GetStrengthenStr(GFunction::GetBattleCharData(ids[i]).npcID));
                continue;
            }
            kit::SetText(talk, u"");
            if (i < mStrengthen.mStrengthenAni_StartLineS.size())
                if (engine::SceneObject* line = mStrengthen.mStrengthenAni_StartLineS[i].get())
                    engine::scene::destroy(line);
            // The slot is the object three levels above its picture.
            engine::Transform* slot = pic ? &pic->transform() : nullptr;
            // The climb ends early when a parent is missing, and then nothing is destroyed.
            for (int up = 0; up < 3 && slot; ++up) slot = slot->parent();
            if (slot) engine::scene::destroy(&slot->object());
        }
    }
    // The bonus column stays out of sight until SetBonusLabels activates it.
    for (const engine::Ref<engine::Label>& bonus : mStrengthen.mExpRun_CharacterInfo_BonusLable)
        if (engine::Label* l = bonus.get()) l->object().setActive(false);
    for (std::size_t i = 0; i < mStrengthen.mExpRun_CharacterInfo_ChangeAble.size(); ++i)
        if (engine::Label* l = mStrengthen.mExpRun_CharacterInfo_ChangeAble[i].get())
            Pop(&l->object(),
                i < mStrengthen.mRunExp_Bonus_Tweener.size() ? &mStrengthen.mRunExp_Bonus_Tweener[i] : nullptr);
}

void UI_Character_Animation::Info_StrengthenAni_Open() {
    AudioSys::Inst()->PlayMusic(UI_Character_Animation_Strengthen_cpp::kStandMusic);
    // If the result is already on screen, going on would set the state back to Ani and start the
    // intro under it.
    if (mCS_State == CS_State::Print || mCS_State == CS_State::Finish) return;
    mCS_State = CS_State::Ani;
    SceneObjectUtil::SetGobjActive(mStrengthen.mCS_Info_Strengthen, true);
    if (ModelAnimController* model = mMainAniC.get()) model->Play(ESkillAnimation::Idle);
    // The intro's own animation hides the stand at its end; the frame step watches for that.
    if (engine::SceneObject* stand = mStrengthen.MainStandPos.get())
        if (auto* intro = stand->getComponent<engine::UITweener>()) {
            // Rewound first so that the intro plays from its start even if the tweener had already
            // moved.
            intro->resetToBeginning();
            const engine::Ref<engine::SceneObject> at(stand);
            // Hiding the stand is the signal StrengthenFrame waits for. Removing this would leave
            // the intro open until a tap.
            intro->onFinished.add([at] { SceneObjectUtil::SetGobjActive(at, false); }, true);
            intro->playForward();
        }
    const std::size_t n = mCostMemberCardId ? mCostMemberCardId->size() : 0;
    // Cards follow each other by half a second, with the absorbed sound one second after the start
    // sound: card 0 sounds at 1.0 and 2.0 seconds, card 2 at 2.0 and 3.0. With eight cards the
    // last absorbed sound falls at 5.5, together with the closing one below. The ids 100 and 200
    // plus the index keep the two series apart for up to 100 cards.
    for (std::size_t i = 0; i < n; ++i) {
        const auto id = static_cast<std::int32_t>(i);
        const float at = static_cast<float>(i) * 0.5f;
        CreatWaitEvent(100 + id, 1.0f + at,
                       [] { AudioSys::Inst()->PlaySound(UI_Character_Animation_Strengthen_cpp::kSoundCardStart); });
        CreatWaitEvent(200 + id, 2.0f + at, [] {
            AudioSys::Inst()->PlaySound(UI_Character_Animation_Strengthen_cpp::kSoundCardAbsorbed);
            AudioSys::Inst()->StopSound(UI_Character_Animation_Strengthen_cpp::kSoundCardStart);
        });
    }
    CreatWaitEvent(400, 5.5f,
                   [] { AudioSys::Inst()->PlaySound(UI_Character_Animation_Strengthen_cpp::kSoundIntroEnd); });
}

void UI_Character_Animation::StrengthenFrame() {
    if (mCS_State == CS_State::Ani) {
        engine::SceneObject* stand = mStrengthen.MainStandPos.get();
        engine::SceneObject* run = mStrengthen.mCS_Info_ExpRun.get();
        // The intro is over when the stand exists but is inactive. The test on the panel prevents
        // a second opening, and a missing panel counts as not open.
        if (stand && !(run && run->activeSelf()) && !stand->activeSelf()) {
            Info_RunExp_Open(false);
            // The reference is dropped because its job as end signal is done.
            mStrengthen.MainStandPos = nullptr;
        }
    }
    // The percentage follows the moving bar until the run is finished; after that
    // SkipStrengthenToFinish has written the last number itself.
    if (mCS_State == CS_State::Print && !mCheck_SkipFinish) ShowPercent();
}

// ---- the result panel ----

void UI_Character_Animation::Info_RunExp_Open(bool skipSwi) {
    if (mFigure.mL2DCamera)
        SceneObjectUtil::SetGobjActive(engine::Ref<engine::SceneObject>(&mFigure.mL2DCamera->object()), true);
    mCS_State = CS_State::Print;
    // The bar starts from the old experience, also on the call from SkipStrengthenToFinish, which
    // sets the final fill afterwards.
    if (engine::Sprite* bar = mStrengthen.mExpRun_ExpBar.get()) bar->setFillAmount(BeforeFill());
    // With skipSwi true the panel is redrawn with its starting values, but the progress flags are
    // kept and neither the voice nor the run is started again. SkipStrengthenToFinish relies on
    // this, since resetting the flags would undo the finished state.
    if (!skipSwi) {
        mStrengthen.mCheck_RunFinish = false;
        mStrengthen.mCheck_RunBonusFinish = false;
        mCheck_SkipFinish = false;
    }
    if (engine::Sprite* stamp = mStrengthen.mExpRun_CS_Success.get()) {
        // Kind 1 and kind 2 choose different stamps, and kind 2 also gets the light effect;
        // another kind keeps the sprite already set. The size is fitted after the name, because it
        // depends on the chosen sprite.
        if (mAnimationKind == 1) {
            stamp->setSpriteName("UIw_17");
        } else if (mAnimationKind == 2) {
            stamp->setSpriteName("UIw_18");
            SceneObjectUtil::SetGobjActive(mStrengthen.mExpRun_LightEff, true);
        }
        stamp->makePixelPerfect();
    }
    kit::SetText(mStrengthen.mExpRun_LevelNow, GFunction::GetCommStr(CommonTexts::Level) + u": " +
                                                   UI_Character_Animation_Strengthen_cpp::Num(mBeforeMember.Level));
    // The cap is that of the after member from the start, so it does not change while the bar
    // runs.
    const std::u16string cap = UI_Character_Animation_Strengthen_cpp::Num(
        GFunction::GetCharLevelMax(GFunction::GetBattleCharData(mAfterMember.CardID).rareVal, mAfterMember.Rank));
    // A raised rank moves the cap to the second label and blanks the first; exactly one of the two
    // receives it.
    const bool rankUp = mBeforeMember.Rank < mAfterMember.Rank;
    kit::SetText(mStrengthen.mExpRun_LevelMax_1, rankUp ? u"" : cap);
    kit::SetText(mStrengthen.mExpRun_LevelMax_2, rankUp ? cap : u"");
    // Measured against itself, the old level and rank give a gain of 0 in every row.
    MainAbleP(mBeforeMember.Level, mBeforeMember.Rank, false);
    mStrengthen.mRunExpNowLevel = mBeforeMember.Level;
    mStrengthen.mRunExpNowRank = mBeforeMember.Rank;
    if (!skipSwi) {
        AudioSys::Inst()->PlaySound(GFunction::GetBattleCharData(mBeforeMember.CardID).npcID * 100 + 5);
        // A raised rank puts its effect at 1 second and the bar at 2; otherwise the bar starts at
        // 1 second. Both branches use id 1 for the start of the run.
        if (!rankUp) {
            CreatWaitEvent(1, 1.0f, [this] { RunExpStart(); });
        } else {
            CreatWaitEvent(2, 1.0f, [this] { SceneObjectUtil::SetGobjActive(mStrengthen.mExpRun_BreakUpEff, true); });
            CreatWaitEvent(1, 2.0f, [this] { RunExpStart(); });
        }
    }
    // Switched on last, when the texts and the bar already hold their starting values.
    SceneObjectUtil::SetGobjActive(mStrengthen.mCS_Info_ExpRun, true);
}

// With a level to gain, the first leg fills the current level to the end and RunExpFinish takes it
// from there. Within the same level a single leg goes straight to the new fill: from 0.25 to 0.6,
// for example.
void UI_Character_Animation::RunExpStart() {
    SoundLoop(4);
    if (mBeforeMember.Level < mAfterMember.Level)
        RunExpBar(BeforeFill(), 1.0f);
    else
        RunExpBar(BeforeFill(), AfterFill());
}

// Restarts the bar sound every 2 seconds. The ids 4 and 5 take turns, so a running event never
// creates a new one under its own id. The loop has no end of its own: CancelRunEvents has to break
// it, and a sound already playing must be stopped separately.
void UI_Character_Animation::SoundLoop(std::int32_t x) {
    AudioSys::Inst()->StopSound(UI_Character_Animation_Strengthen_cpp::kSoundBarRun);
    AudioSys::Inst()->PlaySound(UI_Character_Animation_Strengthen_cpp::kSoundBarRun);
    const std::int32_t next = x == 4 ? 5 : 4;
    CreatWaitEvent(x, 2.0f, [this, next] { SoundLoop(next); });
}

void UI_Character_Animation::RunExpBar(float startPos, float endPos) {
    // An earlier leg is ended first, so two tweens never drive the bar together.
    UI_Character_Animation_Strengthen_cpp::Kill(mStrengthen.mRunExp_ExpRun_Tweener);
    engine::Sprite* bar = mStrengthen.mExpRun_ExpBar.get();
    if (!bar) {
        // A layout without the bar still runs its phases, a step at a time.
        RunExpFinish();
        return;
    }
    // The end of the tween calls RunExpFinish, which decides whether another leg follows.
    mStrengthen.mRunExp_ExpRun_Tweener = TweenUtil::SpriteBar(
        *bar, startPos, endPos, UI_Character_Animation_Strengthen_cpp::EXPRUN_BAR_SPEED, [this] { RunExpFinish(); },
        0.0f, engine::tween::Ease::Linear);
}

void UI_Character_Animation::CancelRunEvents() {
    StopOneWaitEvent(4);
    StopOneWaitEvent(5);
    StopAllWaitEvent();
}

// Advances the run by one step per call. From level 3 to 5, the first call shows 4 and runs a full
// bar, the second shows 5 and runs to the final fill, and the third passes on to the ranks. From
// rank 1 to 3, one call shows the bonus for 2, the next the bonus for 3, and the one after that
// finishes. The two flags keep a completed phase from running again.
void UI_Character_Animation::RunExpFinish() {
    const std::int32_t afterLevel = mAfterMember.Level;
    if (!mStrengthen.mCheck_RunFinish) {
        if (mStrengthen.mRunExpNowLevel < afterLevel) {
            ++mStrengthen.mRunExpNowLevel;
            if (mStrengthen.mRunExpNowLevel < afterLevel) {
                RunExpBar(0.0f, 1.0f);
            } else {
                RunExpBar(0.0f, AfterFill());
                // Set while the last leg is still moving, so a tap during that leg is handled as a
                // skip of the rank phase.
                mStrengthen.mCheck_RunFinish = true;
                // Breaks the sound loop before it can start the sound once more during or after
                // the last leg.
                CancelRunEvents();
            }
            // Switching the effect off first makes it activate afresh when it is still on from the
            // previous level.
            SceneObjectUtil::SetGobjActive(mStrengthen.mExpRun_LvUpEff, false);
            SceneObjectUtil::SetGobjActive(mStrengthen.mExpRun_LvUpEff, true);
            kit::SetText(mStrengthen.mExpRun_LevelNow,
                         GFunction::GetCommStr(CommonTexts::Level) + u": " +
                             UI_Character_Animation_Strengthen_cpp::Num(mStrengthen.mRunExpNowLevel));
            AudioSys::Inst()->PlaySound(UI_Character_Animation_Strengthen_cpp::kSoundLevelUp);
            // The stats rise at the old rank during the levels; the share that comes from the new
            // rank is added later by SetBonusLabels.
            MainAbleP(mStrengthen.mRunExpNowLevel, mBeforeMember.Rank, true);
            return;
        }
        // A run that gains no level gets here after its single leg.
        mStrengthen.mCheck_RunFinish = true;
    }
    if (!mStrengthen.mCheck_RunBonusFinish) {
        if (mStrengthen.mRunExpNowRank < mAfterMember.Rank) {
            ++mStrengthen.mRunExpNowRank;
            if (mStrengthen.mRunExpNowRank < mAfterMember.Rank) {
                SetBonusLabels(afterLevel, mStrengthen.mRunExpNowRank, mBeforeMember.Rank, true);
            } else {
                mStrengthen.mCheck_RunBonusFinish = true;
                SetBonusLabels(afterLevel, mAfterMember.Rank, mBeforeMember.Rank, true);
            }
            // Stops a wait still held from an earlier step, so just one later call to RunExpFinish
            // is pending.
            if (mWaitAndDoTask) mWaitAndDoTask->Stop();
            mWaitAndDoTask = WaitAndDo(UI_Character_Animation_Strengthen_cpp::kRankStep, [this] { RunExpFinish(); });
            return;
        }
        // Reached when the rank did not rise, in which case the bonus steps are passed over.
        mStrengthen.mCheck_RunBonusFinish = true;
    }
    SkipStrengthenToFinish();
}

// Writes each stat at the given level and rank, with its gain over the before member: 100 at the
// start and 130 now shows 130 and a gain of 30. With eff set, the gain pops and the value rolls to
// its target; without it the value is written at once, which the skips need.
void UI_Character_Animation::MainAbleP(std::int32_t level, std::uint8_t breakCount, bool eff) {
    for (std::size_t i = 0; i < mStrengthen.mExpRun_CharacterInfo_NowAble.size(); ++i) {
        const std::int32_t now = StatValue(i, level, breakCount);
        const std::int32_t gain = now - StatValue(i, mBeforeMember.Level, mBeforeMember.Rank);
        engine::Label* change = i < mStrengthen.mExpRun_CharacterInfo_ChangeAble.size()
                                    ? mStrengthen.mExpRun_CharacterInfo_ChangeAble[i].get()
                                    : nullptr;
        if (change) change->setText(GainText(gain));
        engine::Label* value = mStrengthen.mExpRun_CharacterInfo_NowAble[i].get();
        if (eff) {
            if (change)
                Pop(&change->object(),
                    i < mStrengthen.mRunExp_Change_Tweener.size() ? &mStrengthen.mRunExp_Change_Tweener[i] : nullptr);
            // The roll begins at the number currently on the label, so a new level continues from
            // what the player sees instead of jumping back.
            if (value && i < mStrengthen.mRunExp_Able_Tweener.size())
                mStrengthen.mRunExp_Able_Tweener[i] = TweenUtil::LabelNumRun(
                    *value, UI_Character_Animation_Strengthen_cpp::ShownNumber(*value), static_cast<float>(now), 0.5f,
                    {}, 0.0f, engine::tween::Ease::Linear, u"", u"");
        } else if (value) {
            value->setText(UI_Character_Animation_Strengthen_cpp::Num(now));
        }
    }
}

// Shows the part of each stat that comes from the ranks gained, and moves the value to the total
// that includes it. The bonus covers all ranks since rankOld, not the latest step: going from 1 to
// 3, it is first computed for 1 rank and then for 2.
void UI_Character_Animation::SetBonusLabels(std::int32_t level, std::uint8_t rank, std::uint8_t rankOld, bool eff) {
    const TBattleCharData row = GFunction::GetBattleCharData(mBeforeMember.CardID);
    for (std::size_t i = 0; i < mStrengthen.mExpRun_CharacterInfo_BonusLable.size(); ++i) {
        engine::Label* bonus = mStrengthen.mExpRun_CharacterInfo_BonusLable[i].get();
        if (!bonus) continue;
        bonus->object().setActive(true);
        // The difference is narrowed to an unsigned byte, so rank must not be below rankOld: 1
        // minus 2 would become 255.
        const std::int32_t add = GFunction::GetCharDataRankBonus(static_cast<std::uint8_t>(i), row,
                                                                 static_cast<std::uint8_t>(rank - rankOld));
        bonus->setText(u"(" + GFunction::GetCommStr(CharacterTexts::StrengthenBonus) + u"+" +
                       UI_Character_Animation_Strengthen_cpp::Num(add) + u")");
        engine::Label* value = i < mStrengthen.mExpRun_CharacterInfo_NowAble.size()
                                   ? mStrengthen.mExpRun_CharacterInfo_NowAble[i].get()
                                   : nullptr;
        const std::int32_t target = StatValue(i, level, rank);
        if (eff) {
            Pop(&bonus->object(),
                i < mStrengthen.mRunExp_Bonus_Tweener.size() ? &mStrengthen.mRunExp_Bonus_Tweener[i] : nullptr);
            if (i < mStrengthen.mRunExp_Able_Tweener.size()) {
                // A roll left from the level phase could still be writing this label, so it is
                // ended before its number is read as the new starting point.
                UI_Character_Animation_Strengthen_cpp::Kill(mStrengthen.mRunExp_Able_Tweener[i]);
                if (value)
                    mStrengthen.mRunExp_Able_Tweener[i] = TweenUtil::LabelNumRun(
                        *value, UI_Character_Animation_Strengthen_cpp::ShownNumber(*value), static_cast<float>(target),
                        0.5f, {}, 0.0f, engine::tween::Ease::Linear, u"", u"");
            }
        } else if (value) {
            value->setText(UI_Character_Animation_Strengthen_cpp::Num(target));
        }
    }
}

// The gained experience in percent of a level, written into the label's own storage: this runs every frame.
void UI_Character_Animation::ShowPercent() {
    engine::Label* label = mStrengthen.mExpRun_ExpPercent.get();
    if (!label) return;
    const engine::Sprite* bar = mStrengthen.mExpRun_ExpBar.get();
    // Without a bar the final fill stands in, so the text can still be worked out.
    const float fill = bar ? bar->fillAmount() : AfterFill();
    // Whole levels count as 100 each. Starting at level 3 with a fill of 0.25, the moment level 4
    // begins gives (0 + 1 - 0.25) * 100 = 75, and ending at level 5 with 0.5 gives 225. The fill
    // and mRunExpNowLevel have to move together, or the number jumps by 100.
    const float v =
        (fill + static_cast<float>(mStrengthen.mRunExpNowLevel - mBeforeMember.Level) - BeforeFill()) * 100.0f;
    mStrengthen.mPercentText.clear();
    // Cut toward zero, so 74.9 shows as 74 and a percent appears once it is fully reached.
    engine::text::appendDecimal(mStrengthen.mPercentText, static_cast<std::int64_t>(std::trunc(v)));
    mStrengthen.mPercentText.append(u" % ");
    // The label is touched only when the text differs, which spares it on frames where the whole
    // percent has not changed.
    if (label->text() != mStrengthen.mPercentText) label->assignText(mStrengthen.mPercentText);
}

// ---- skipping ----

void UI_Character_Animation::SkipStrengthenToRunExp() {
    AudioSys::Inst()->StopSound(UI_Character_Animation_Strengthen_cpp::kSoundBarRun);
    // Card sounds still waiting would otherwise play over the result panel. This comes before the
    // panel opens, because opening it creates new events that must survive.
    CancelRunEvents();
    mStrengthen.MainStandPos = nullptr;
    SceneObjectUtil::SetGobjActive(mStrengthen.mCS_Info_Strengthen, false);
    // Passing false starts the run from the beginning, so this tap skips the intro but not the
    // bar.
    Info_RunExp_Open(false);
    mCS_State = CS_State::Print;
}

// The common end of the run, whether it played through or was skipped. It first redraws the panel
// from the old values and then writes every final value over them, so the order of the steps below
// matters.
void UI_Character_Animation::SkipStrengthenToFinish() {
    AudioSys::Inst()->StopSound(UI_Character_Animation_Strengthen_cpp::kSoundBarRun);
    CancelRunEvents();
    mStrengthen.MainStandPos = nullptr;
    SceneObjectUtil::SetGobjActive(mStrengthen.mCS_Info_Strengthen, false);
    Info_RunExp_Open(true);
    mCheck_SkipFinish = true;
    // Set after Info_RunExp_Open, which puts the state to Print.
    mCS_State = CS_State::Finish;
    SceneObjectUtil::SetGobjActive(TouchScreenObject_P, true);
    // Tweens still running would overwrite the final numbers written below.
    for (auto* list :
         {&mStrengthen.mRunExp_Able_Tweener, &mStrengthen.mRunExp_Change_Tweener, &mStrengthen.mRunExp_Bonus_Tweener})
        for (engine::tween::Tween& tw : *list) UI_Character_Animation_Strengthen_cpp::Kill(tw);
    // A pop that was killed halfway can leave its label at an odd size, so the scale is put back
    // to 1.
    for (const engine::Ref<engine::Label>& change : mStrengthen.mExpRun_CharacterInfo_ChangeAble)
        if (engine::Label* l = change.get()) l->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    // This writes the totals at the old rank, so the gain column shows the level part alone.
    // SetBonusLabels must follow it, as it replaces those totals with the ones at the new rank.
    MainAbleP(mAfterMember.Level, mBeforeMember.Rank, false);
    SetBonusLabels(mAfterMember.Level, mAfterMember.Rank, mBeforeMember.Rank, false);
    UI_Character_Animation_Strengthen_cpp::Kill(mStrengthen.mRunExp_ExpRun_Tweener);
    if (engine::Sprite* bar = mStrengthen.mExpRun_ExpBar.get()) bar->setFillAmount(AfterFill());
    // Info_RunExp_Open has just set this back to the old level; ShowPercent needs the new one to
    // count the levels gained.
    mStrengthen.mRunExpNowLevel = mAfterMember.Level;
    // Called directly, because StrengthenFrame no longer updates the text in the Finish state.
    ShowPercent();
    kit::SetText(mStrengthen.mExpRun_LevelNow, GFunction::GetCommStr(CommonTexts::Level) + u": " +
                                                   UI_Character_Animation_Strengthen_cpp::Num(mAfterMember.Level));
}

// Each tap moves on by one stage: from the intro to the bar, from the bar to the ranks, from the
// ranks to the finished panel, and from there out of the screen.
void UI_Character_Animation::OnClick_StrengthenTouch() {
    switch (mCS_State) {
        case CS_State::None: return;
        case CS_State::Ani: SkipStrengthenToRunExp(); return;
        case CS_State::Finish: break;
        case CS_State::Print:
            if (mCheck_SkipFinish) break;
            if (!mStrengthen.mCheck_RunFinish) {
                // Ended before the final fill is set, so the tween can neither move the bar again
                // nor call RunExpFinish later.
                UI_Character_Animation_Strengthen_cpp::Kill(mStrengthen.mRunExp_ExpRun_Tweener);
                if (engine::Sprite* bar = mStrengthen.mExpRun_ExpBar.get()) bar->setFillAmount(AfterFill());
                MainAbleP(mAfterMember.Level, mBeforeMember.Rank, false);
                mStrengthen.mCheck_RunFinish = true;
                CancelRunEvents();
                // Has to reach the new level before the calls below: ShowPercent counts from it,
                // and RunExpFinish uses it to judge whether levels remain.
                mStrengthen.mRunExpNowLevel = mAfterMember.Level;
                ShowPercent();
                kit::SetText(mStrengthen.mExpRun_LevelNow,
                             GFunction::GetCommStr(CommonTexts::Level) + u": " +
                                 UI_Character_Animation_Strengthen_cpp::Num(mAfterMember.Level));
                // Goes on with the first rank step, or straight to the finish when the rank did
                // not rise.
                RunExpFinish();
            } else if (!mStrengthen.mCheck_RunBonusFinish) {
                mStrengthen.mCheck_RunBonusFinish = true;
                SetBonusLabels(mAfterMember.Level, mAfterMember.Rank, mBeforeMember.Rank, false);
                // The pending wait would otherwise call RunExpFinish again after the finish.
                if (mWaitAndDoTask) mWaitAndDoTask->Stop();
                RunExpFinish();
            }
            return;
    }
    // Waiting stage hints are shown before leaving, and the screen then leaves from the message's
    // callback. The early return keeps Leave from running underneath the message.
    if (!GData::mStageUnlockHintList.empty()) {
        const engine::Ref<UI_Character_Animation> self(this);
        UI_StoryHint::Value_OpenMsg([self] {
            if (self) self->Leave();
        });
        return;
    }
    Leave();
}
