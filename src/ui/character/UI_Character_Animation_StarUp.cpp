// The star-up presentation: the character floats in the intro, then the result panel shows the new card's star,
// its level cap and its stats with their gains; a tap leaves once the new values are in.

#include "app/SceneObjectUtil.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "present/AudioSys.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "ui/character/UI_Character_Animation.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <string>

namespace UI_Character_Animation_StarUp_cpp {

// These two sounds are kept apart because they end differently: StarUpSkip stops kSoundIntro,
// while kSoundStar is just played.
constexpr std::int32_t kMusic = 25, kSoundIntro = 414, kSoundStar = 8;
constexpr float kRootDrop = 50.0f;

std::u16string Num(std::int64_t n) { return engine::text::toUtf16(std::to_string(n)); }

}  // namespace UI_Character_Animation_StarUp_cpp

void UI_Character_Animation::StarUpPanel::bind(UI_Character_Animation& screen) {
    engine::SceneObject* root = screen.mInfo_StarUpUI.get();
    mInfo_StarUpAni = FindUnder(root, "StarUpAni");
    mStarUpStandPos = FindUnder(mInfo_StarUpAni.get(), "G_CuteCharStand");
    mInfo_StarUpPrint = FindUnder(root, "CharacterStarUp");
    engine::SceneObject* print = mInfo_StarUpPrint.get();
    mStartUpPrint_MainTexture = FindUnder<engine::TextureWidget>(print, "CharacterTexture");
    mStartUpPrint_NowLevel = FindUnder<engine::Label>(print, "nowlevel");
    mStartUpPrint_MaxLevel_1 = FindUnder<engine::Label>(print, "maxlevel_1");
    mStartUpPrint_MaxLevel_2 = FindUnder<engine::Label>(print, "maxlevel_2");
    // The fixed slots are emptied before the search, so binding again leaves no star from an
    // earlier layout where the new one has fewer children.
    StarEffObject = {};
    if (engine::SceneObject* stars = FindUnder(root, "StarEff"))
        for (int i = 0; i < stars->transform().childCount() && i < static_cast<int>(StarEffObject.size()); ++i) {
            // Child order decides the slot: child 0 becomes slot 0, which StarUpPrint_StarEffShow
            // lights for rarity 1. Reordering the children in the layout would light the wrong
            // star.
            StarEffObject[static_cast<std::size_t>(i)] = &stars->transform().child(i)->object();
            StarEffObject[static_cast<std::size_t>(i)]->setActive(false);
        }
    StarUpEff = FindUnder(root, "StarUpEff");
    // Rows are appended below, so without this a second bind would double them.
    mStartUpAbleText.clear();
    engine::SceneObject* now = FindUnder(print, "LabelNowS");
    engine::SceneObject* change = FindUnder(print, "LabelChangeS");
    if (now) {
        for (int i = 0; i < now->transform().childCount(); ++i) {
            AbleText row;
            // A value label and its gain label are paired by child index. When LabelChangeS is
            // missing or has no such child, AbleAddText stays empty and SetStartUpAbleInfo skips
            // the gain for that row.
            row.AbleOrigText = now->transform().child(i)->object().getComponent<engine::Label>();
            if (engine::Transform* add = change ? change->transform().child(i) : nullptr) {
                row.AbleAddText = add->object().getComponent<engine::Label>();
                // The gain stays hidden until SetStartUpAbleInfo runs with kind 2 and switches it
                // on.
                add->object().setActive(false);
            }
            mStartUpAbleText.push_back(row);
        }
    }
}

// Works out stats 0 to 2 for the given card at the level and rank held in mBeforeMember. Both the
// old and the next card are read this way, so the difference between two results comes from the
// card alone.
std::array<std::int32_t, 3> UI_Character_Animation::StarUpValues(std::uint16_t cardId) const {
    const TBattleCharData row = GFunction::GetBattleCharData(cardId);
    std::array<std::int32_t, 3> v{};
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = GFunction::GetCharData(static_cast<std::uint8_t>(i), row, mBeforeMember.Level, mBeforeMember.Rank);
    return v;
}

// Starts the chain of callbacks and timed events. StarUp_PreLoadClip leads to Info_StarUpAni_Open,
// whose 7.5 second event or a tap runs StarUpSkip; that opens the result panel, and the panel's
// own events bring in the star and then the new values.
void UI_Character_Animation::Do_StarUpAni() {
    if (engine::SceneObject* root = mFigure.mL2DRoot.get()) {
        engine::Vec3 p = root->transform().localPosition();
        // The drop is taken from the current position, so this belongs to one run per
        // presentation: y 10 becomes -40, and another run would make it -90.
        p.y -= UI_Character_Animation_StarUp_cpp::kRootDrop;
        root->transform().setLocalPosition(p);
    }
    // The callbacks may run after the screen is gone, so they hold a reference they can test
    // instead of a bare this.
    const engine::Ref<UI_Character_Animation> self(this);
    SetCharacter(
        mBeforeMember.CardID, 0, mStarUp.mStarUpStandPos.get(),
        [self] {
            if (self) self->StarUp_Prepare();
        },
        [self] {
            if (self) self->StarUp_PreLoadClip();
        });
}

// Loads the figure into the result panel's texture while the intro is still ahead, because
// Info_StarUpPrint_Open does no loading of its own.
void UI_Character_Animation::StarUp_Prepare() {
    UI_MainBottom::Inst()->OpenCloseUI(false);
    LoadL2D(mStarUp.mStartUpPrint_MainTexture.get(), mBeforeMember.CardID);
}

void UI_Character_Animation::StarUp_PreLoadClip() {
    // A sex of 1 selects the clip ending in _m; any other value falls to the one ending in _g.
    const bool male = GFunction::GetBattleCharData(mBeforeMember.CardID).sex == 1;
    const std::string clip = male ? "s_float_001_m" : "s_float_001_g";
    const engine::Ref<UI_Character_Animation> self(this);
    // The intro opens from this callback, after the clip has been requested. Only the playback
    // depends on the model controller, so a screen without one still moves on to
    // Info_StarUpAni_Open.
    PreLoadClip(clip, {}, [self, clip] {
        if (!self) return;
        if (ModelAnimController* model = self->mMainAniC.get())
            model->PlayAnimationClip(engine::text::toUtf16(clip), 0.0f, 0.0f, 1.0f, 1.0f,
                                     static_cast<std::int32_t>(ClipWrapMode::Loop), 1.0f);
        self->Info_StarUpAni_Open();
    });
}

void UI_Character_Animation::Info_StarUpAni_Open() {
    AudioSys::Inst()->PlayMusic(UI_Character_Animation_StarUp_cpp::kMusic);
    CreatWaitEvent(100, 1.0f, [] { AudioSys::Inst()->PlaySound(UI_Character_Animation_StarUp_cpp::kSoundIntro); });
    // From here a tap counts as a skip in OnClick_StarUpTouch.
    mCS_State = CS_State::Ani;
    SceneObjectUtil::SetGobjActive(mStarUp.mInfo_StarUpAni, true);
    // The old card's stats are written while the intro runs, so the result panel already holds
    // them when it opens.
    SetStartUpAbleInfo(1, StarUpValues(mBeforeMember.CardID));
    // Moves on by itself if nobody taps. The check avoids opening the panel a second time; a
    // missing panel object counts as not open, so the state still advances.
    CreatWaitEvent(1, 7.5f, [this] {
        engine::SceneObject* print = mStarUp.mInfo_StarUpPrint.get();
        if (!(print && print->activeSelf())) StarUpSkip();
    });
}

// Ends the intro for both the timed event and a tap. A tap within the first second finds the intro
// sound still waiting in event 100, a later one finds it already started, so both the event and
// the sound are stopped.
void UI_Character_Animation::StarUpSkip() {
    mCS_State = CS_State::Print;
    StopOneWaitEvent(1);
    StopOneWaitEvent(100);
    AudioSys::Inst()->StopSound(UI_Character_Animation_StarUp_cpp::kSoundIntro);
    SceneObjectUtil::SetGobjActive(mStarUp.mInfo_StarUpAni, false);
    Info_StarUpPrint_Open();
}

void UI_Character_Animation::Info_StarUpPrint_Open() {
    // This has to come before the events created below, or it would remove them too.
    StopAllWaitEvent();
    if (mFigure.mL2DCamera)
        SceneObjectUtil::SetGobjActive(engine::Ref<engine::SceneObject>(&mFigure.mL2DCamera->object()), true);
    mCS_State = CS_State::Print;
    SceneObjectUtil::SetGobjActive(mStarUp.mInfo_StarUpPrint, true);
    kit::SetText(mStarUp.mStartUpPrint_NowLevel, u"LV: " + UI_Character_Animation_StarUp_cpp::Num(mBeforeMember.Level));
    const TBattleCharData row = GFunction::GetBattleCharData(mBeforeMember.CardID);
    // The old cap goes in the first label and the second stays blank; StrUpPrint_LevelMaxAni later
    // swaps them.
    kit::SetText(mStarUp.mStartUpPrint_MaxLevel_1,
                 UI_Character_Animation_StarUp_cpp::Num(GFunction::GetCharLevelMax(row.rareVal, mBeforeMember.Rank)));
    kit::SetText(mStarUp.mStartUpPrint_MaxLevel_2, u"");
    SceneObjectUtil::SetGobjActive(mStarUp.StarUpEff, true);
    // The sound number is built from the character's npcID: 12 gives 1205.
    AudioSys::Inst()->PlaySound(row.npcID * 100 + 5);
    CreatWaitEvent(5, 1.0f, [this] { StarUpPrint_StarEffShow(); });
    // The new values and the permission to leave arrive in the same event, 2.1 seconds in and 1.1
    // seconds after the star, so a tap cannot close the panel before the result is shown.
    CreatWaitEvent(3, 2.1f, [this] {
        StrUpPrint_LevelMaxAni();
        mCheck_SkipFinish = true;
        SceneObjectUtil::SetGobjActive(TouchScreenObject_P, true);
    });
}

void UI_Character_Animation::StarUpPrint_StarEffShow() {
    // An afterID of 0 means there is no next card; no star is lit then, but the sound still plays.
    const std::uint16_t next = GFunction::GetCharExceedData(mBeforeMember.CardID).afterID;
    if (next != 0) {
        const std::uint8_t r = GFunction::GetBattleCharData(next).rareVal;
        // Rarity counts from 1 and the slots from 0, so rarity 4 lights slot 3. The lower bound
        // keeps 0 from wrapping to a huge index, the upper one keeps to the slots that exist.
        if (r >= 1 && r <= mStarUp.StarEffObject.size())
            SceneObjectUtil::SetGobjActive(mStarUp.StarEffObject[r - 1u], true);
    }
    AudioSys::Inst()->PlaySound(UI_Character_Animation_StarUp_cpp::kSoundStar);
}

void UI_Character_Animation::StrUpPrint_LevelMaxAni() {
    const std::uint16_t next = GFunction::GetCharExceedData(mBeforeMember.CardID).afterID;
    kit::SetText(mStarUp.mStartUpPrint_MaxLevel_1, u"");
    kit::SetText(mStarUp.mStartUpPrint_MaxLevel_2,
                 UI_Character_Animation_StarUp_cpp::Num(
                     GFunction::GetCharLevelMax(GFunction::GetBattleCharData(next).rareVal, mBeforeMember.Rank)));
    if (engine::Label* cap = mStarUp.mStartUpPrint_MaxLevel_2.get()) Pop(&cap->object(), nullptr);
    // The after member is rebuilt from defaults with the next card's id and the old level and
    // rank, so its other fields hold no star-up result.
    mAfterMember = TCharacterData();
    mAfterMember.CardID = next;
    mAfterMember.Level = mBeforeMember.Level;
    mAfterMember.Rank = mBeforeMember.Rank;
    const std::array<std::int32_t, 3> after = StarUpValues(next);
    const std::array<std::int32_t, 3> before = StarUpValues(mBeforeMember.CardID);
    // Kind 1 replaces the old totals with the new ones and kind 2 adds the gains beside them: a
    // stat going from 120 to 150 shows 150 and a gain of 30.
    SetStartUpAbleInfo(1, after);
    std::array<std::int32_t, 3> gains{};
    for (std::size_t i = 0; i < gains.size(); ++i) gains[i] = after[i] - before[i];
    SetStartUpAbleInfo(2, gains);
}

// Kind 1 writes the value column and kind 2 reveals and pops the gain column; other kinds change
// nothing. The loop stops at the shorter of the rows and the three stats, so a layout with extra
// rows keeps their text.
void UI_Character_Animation::SetStartUpAbleInfo(std::int32_t kindIndex, const std::array<std::int32_t, 3>& ableData) {
    for (std::size_t i = 0; i < mStarUp.mStartUpAbleText.size() && i < ableData.size(); ++i) {
        const AbleText& row = mStarUp.mStartUpAbleText[i];
        if (kindIndex == 1) {
            kit::SetText(row.AbleOrigText, UI_Character_Animation_StarUp_cpp::Num(ableData[i]));
        } else if (kindIndex == 2) {
            if (engine::Label* add = row.AbleAddText.get()) {
                add->object().setActive(true);
                add->setText(GainText(ableData[i]));
                Pop(&add->object(), nullptr);
            }
        }
    }
}

void UI_Character_Animation::OnClick_StarUpTouch() {
    if (mCS_State == CS_State::Ani) {
        StarUpSkip();
        return;
    }
    // While the result is still coming in, a tap is ignored, since mCheck_SkipFinish is set by the
    // 2.1 second event.
    if ((mCS_State == CS_State::Print || mCS_State == CS_State::Finish) && mCheck_SkipFinish) Leave();
}
