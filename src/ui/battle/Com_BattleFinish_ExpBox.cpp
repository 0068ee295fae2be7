/*
 * Plays the gains of one team member after a battle as two bars that run independently. SetStart
 * must come first to find the widgets; SetData then loads the records, works out both gains and
 * ends in PrintBox, which draws the starting values and starts the bars. The experience bar is
 * stepped by update through ExpStep, while the affection bar is a chain of tweens in which
 * KizunaTween and KizunaLevelUp call each other once per level. MemberData is the starting record
 * and NowMemberData the one the bar runs towards. Flags and the list of reached affection levels
 * are shared with the other boxes through UI_BattleFinish.
 */
#include "ui/battle/Com_BattleFinish_ExpBox.h"

#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "present/AudioSys.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/BattleTexts.h"
#include "rules/texts/CommonTexts.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/kit/WidgetSet.h"

#include <cctype>
#include <string>

namespace Com_BattleFinish_ExpBox_cpp {

std::u16string WithNumber(std::int32_t textId, std::int32_t n) {
    return GFunction::GetCommStr(textId) + engine::text::fromAscii(std::to_string(n));
}

// Joins all digits of the name into one number: "Box2" gives 2, "A1B2" gives 12, and a name
// without digits gives 0. The box's slot comes from this, so renaming the scene object can move it
// to another member.
std::int32_t NumberInName(const std::string& name) {
    std::int32_t n = 0;
    for (const char c : name)
        if (std::isdigit(static_cast<unsigned char>(c))) n = n * 10 + (c - '0');
    return n;
}

template <class C = engine::SceneObject>
C* Find(engine::SceneObject& root, std::string_view path) {
    engine::Transform* found = root.transform().find(path);
    if (!found) return nullptr;
    // A SceneObject is the found node itself and not a component on it, so it needs its own
    // branch.
    if constexpr (std::is_same_v<C, engine::SceneObject>)
        return &found->object();
    else
        return found->object().template getComponent<C>();
}

}  // namespace Com_BattleFinish_ExpBox_cpp

void Com_BattleFinish_ExpBox::SetStart() {
    engine::SceneObject& root = object();
    mUI_MainTexture = Com_BattleFinish_ExpBox_cpp::Find<engine::TextureWidget>(root, "MainSprite");
    mUI_ExpBar = Com_BattleFinish_ExpBox_cpp::Find<engine::Sprite>(root, "Exp/ExpBar/Bar");
    mUI_Level = Com_BattleFinish_ExpBox_cpp::Find<engine::Label>(root, "Exp/LevelText");
    mUI_LevelUp = Com_BattleFinish_ExpBox_cpp::Find(root, "LevelUp");
    mUI_KizunaObj = Com_BattleFinish_ExpBox_cpp::Find(root, "LoveExp");
    mUI_KizunaBar = Com_BattleFinish_ExpBox_cpp::Find<engine::Sprite>(root, "LoveExp/Bar");
    mUI_KizunaLv = Com_BattleFinish_ExpBox_cpp::Find<engine::Label>(root, "LoveExp/Lv");
    mUI_KizunaUp = Com_BattleFinish_ExpBox_cpp::Find(root, "LoveUp");
    // ExpStep plays the level-up sound only while this marker is inactive, so it has to start
    // hidden.
    kit::SetShown(mUI_LevelUp.get(), false);
    kit::SetShown(mUI_KizunaUp.get(), false);
}

void Com_BattleFinish_ExpBox::SetData(std::int32_t teamIndex, std::int32_t addExpCharacter, std::int32_t addKizuna) {
    (void)addExpCharacter;
    mBox_Index = Com_BattleFinish_ExpBox_cpp::NumberInName(object().name());
    TBattleTeam team;
    if (teamIndex >= 0 && static_cast<std::size_t>(teamIndex) < GData::BattleTeam.size())
        team = GData::BattleTeam[static_cast<std::size_t>(teamIndex)];
    else
        engine::logf(engine::LogLevel::Error, "Com_BattleFinish_ExpBox", "no battle team {}", teamIndex);
    // The friend's slot gets no box, so boxes from there on move up by one: with friendIdx 2,
    // boxes 0 and 1 keep their slots and box 2 shows slot 3.
    if (mBox_Index >= team.friendIdx) ++mBox_Index;
    const std::int32_t cardIndex = static_cast<std::size_t>(mBox_Index) < team.charIdx.size()
                                       ? team.charIdx[static_cast<std::size_t>(mBox_Index)]
                                       : -1;
    MemberData = GFunction::FindCharacterByIndex(cardIndex);
    const auto now = UI_BattleFinish::mDic_BattleTeamMemberData.find(MemberData.Index);
    // Without an entry in the map both records are the same, which makes the gain 0.
    NowMemberData = now != UI_BattleFinish::mDic_BattleTeamMemberData.end() ? now->second : MemberData;
    mChatacterMaxLevel =
        MemberData.Index == -1 ? 99 : GFunction::GetCharLevelMax(MemberData.BattleData().rareVal, MemberData.Rank);
    mExp_Add = 0.0f;
    mCharacterIndex = MemberData.Index;
    mLevel = MemberData.Level;
    mExp_Now = static_cast<float>(MemberData.Exp);
    mExp_Max = static_cast<float>(GFunction::GetCharLevelExp(static_cast<std::uint16_t>(mLevel)));

    std::uint32_t gain = 0;
    // The gain is unsigned, so a record that went down must be caught here; the subtraction below
    // would wrap round to a huge number.
    if (NowMemberData.Level < MemberData.Level ||
        (NowMemberData.Level == MemberData.Level && NowMemberData.Exp < MemberData.Exp)) {
        engine::logf(engine::LogLevel::Error, "Com_BattleFinish_ExpBox", "card {} is lower after the battle: no gain",
                     MemberData.Index);
    } else {
        // Sums the full need of each level passed, then corrects both ends. From level 3 with 50
        // to level 5 with 20, where levels 3 and 4 need 100 and 120, the gain is 100 + 120 + 20 -
        // 50 = 190.
        for (std::uint32_t l = MemberData.Level; l < NowMemberData.Level; ++l)
            gain += GFunction::GetCharLevelExp(static_cast<std::uint16_t>(l));
        gain += NowMemberData.Exp;
        gain -= MemberData.Exp;
    }
    // The extra 0.01 lets a gain that ends exactly on a level boundary reach it in spite of small
    // rounding losses. A gain of 0 becomes 0.01, which ExpStep treats as finished because it is
    // below 0.9.
    mAddCharacterExp = static_cast<float>(gain) + 0.01f;

    const std::uint16_t npc = NpcId();
    if (addKizuna < 0 || !GFunction::ChkCharKizunaShow(npc)) {
        mKizunaShow = false;
    } else {
        mKizunaShow = true;
        const auto old = UI_BattleFinish::mTeamKizunaOldDic.find(npc);
        mOldKizuna = old != UI_BattleFinish::mTeamKizunaOldDic.end() ? old->second : 0;
        mNewKizuna = static_cast<std::uint16_t>(mOldKizuna + addKizuna);
        // The number of levels gained sets how the running time is shared out in KizunaTween.
        const std::int32_t up = std::int32_t{KizunaLv(mNewKizuna)} - KizunaLv(mOldKizuna);
        mKizunaUpLv = up > 0 ? up : 0;
    }
    PrintBox();
}

std::uint16_t Com_BattleFinish_ExpBox::NpcId() const { return MemberData.BattleData().npcID; }

std::uint8_t Com_BattleFinish_ExpBox::KizunaLv(std::uint16_t v) const { return GFunction::GetCharKizunaLv(NpcId(), v); }

// The position of v inside its own level: with bounds 100 and 200, 150 gives 0.5. A level whose
// maximum is not above its minimum counts as full, which also avoids dividing by zero.
float Com_BattleFinish_ExpBox::KizunaBarValue(std::uint16_t v) const {
    const std::uint8_t lv = KizunaLv(v);
    const float m = GFunction::GetCharKizunaMin(NpcId(), lv);
    const float M = GFunction::GetCharKizunaMax(NpcId(), lv);
    return M > m ? (static_cast<float>(v) - m) / (M - m) : 1.0f;
}

float Com_BattleFinish_ExpBox::ExpFill() const { return mUI_ExpBar ? mUI_ExpBar->fillAmount() : 0.0f; }

float Com_BattleFinish_ExpBox::KizunaFill() const { return mUI_KizunaBar ? mUI_KizunaBar->fillAmount() : 0.0f; }

void Com_BattleFinish_ExpBox::SetFill(engine::Sprite* bar, float fill) {
    if (bar) bar->setFillAmount(fill);
}

void Com_BattleFinish_ExpBox::PrintBox() {
    // A slot without a card hides the box and returns before either bar is started.
    if (mCharacterIndex < 1) {
        object().setActive(false);
        return;
    }
    if (mUI_MainTexture) {
        if (UI_BattleFinish::IsExist())
            UI_BattleFinish::Inst()->Texture2D_CharSet(MemberData.CardID, mUI_MainTexture.get());
        else
            GTextureSys::SetCharHeadTexEX(mUI_MainTexture.get(), MemberData.CardID);
    }
    if (mKizunaShow) {
        kit::SetShown(mUI_KizunaObj.get(), true);
        kit::SetText(mUI_KizunaLv.get(),
                     Com_BattleFinish_ExpBox_cpp::WithNumber(BattleTexts::Kizuna, KizunaLv(mOldKizuna)));
        SetFill(mUI_KizunaBar.get(), KizunaBarValue(mOldKizuna));
        KizunaTween();
    } else {
        kit::SetShown(mUI_KizunaObj.get(), false);
    }
    kit::SetText(mUI_Level.get(), Com_BattleFinish_ExpBox_cpp::WithNumber(CommonTexts::Level, mLevel));
    mRunExp = true;
}

// Runs the bar over one level only. If the new value lies in a higher level the bar goes to full
// and KizunaLevelUp carries on from the next level; otherwise it stops at the new value and clears
// mRunKizuna.
void Com_BattleFinish_ExpBox::KizunaTween() {
    mRunKizuna = true;
    const std::uint8_t oldLv = KizunaLv(mOldKizuna);
    const std::uint8_t newLv = KizunaLv(mNewKizuna);
    if (mKizunaTweener.isActive()) mKizunaTweener.kill();
    // Each stretch gets an equal share of the time: two levels gained make three stretches of a
    // third of BAR_RUN_SECS each. mKizunaUpLv stays the same during the run, so the shares do too.
    const float secs = UI_BattleFinish::BAR_RUN_SECS / static_cast<float>(mKizunaUpLv + 1);
    const float from = KizunaBarValue(mOldKizuna);
    engine::Ref<Com_BattleFinish_ExpBox> self(this);
    engine::Sprite* bar = mUI_KizunaBar.get();
    if (oldLv < newLv) {
        auto reached = [self, oldLv] {
            if (Com_BattleFinish_ExpBox* live = self.get()) live->KizunaLevelUp(static_cast<std::uint8_t>(oldLv + 1));
        };
        // Without a bar the callback runs directly, so the levels are still recorded and the run
        // still comes to its end.
        if (!bar) return reached();
        mKizunaTweener = TweenUtil::SpriteBar(*bar, from, 1.0f, secs, reached, 0.0f, engine::tween::Ease::Linear);
        return;
    }
    auto ended = [self] {
        if (Com_BattleFinish_ExpBox* live = self.get()) live->mRunKizuna = false;
    };
    if (!bar) return ended();
    mKizunaTweener =
        TweenUtil::SpriteBar(*bar, from, KizunaBarValue(mNewKizuna), secs, ended, 0.0f, engine::tween::Ease::Linear);
}

void Com_BattleFinish_ExpBox::KizunaLevelUp(std::uint8_t level) {
    SetFill(mUI_KizunaBar.get(), 0.0f);
    kit::SetText(mUI_KizunaLv.get(), Com_BattleFinish_ExpBox_cpp::WithNumber(BattleTexts::Kizuna, level));
    // Switching the marker off first makes every level a new activation, even when it is still
    // shown from the level before.
    kit::SetShown(mUI_KizunaUp.get(), false);
    kit::SetShown(mUI_KizunaUp.get(), true);
    const std::uint16_t first = GFunction::GetCharKizunaMin(NpcId(), level);
    // A table whose level starts below that level would never reach the new value: the bar ends there.
    if (KizunaLv(first) < level) {
        engine::logf(engine::LogLevel::Error, "Com_BattleFinish_ExpBox", "affection level {} of {} starts at {}", level,
                     NpcId(), first);
        mRunKizuna = false;
        return;
    }
    // Moving the start up to this level is what makes the chain advance; with the old value
    // KizunaTween would reach the same level again.
    mOldKizuna = first;
    UI_BattleFinish::mKizunaLvUpList.push_back(TKizunaShow{mBox_Index, MemberData.CardID, mOldKizuna});
    KizunaTween();
}

void Com_BattleFinish_ExpBox::ExpStep(float e) {
    // The last step is cut to what is left, so the steps never add up to more than the gain.
    if (mAddCharacterExp < mExp_Add + e || mAddCharacterExp < 0.9f) {
        mRunExp = false;
        e = mAddCharacterExp - mExp_Add;
    }
    mExp_Add += e;
    // One step can pass several levels, above all when TouchSkip hands over the whole rest at
    // once.
    while (mExp_Now + e >= mExp_Max) {
        mLevel += 1;
        // A level that needs nothing would never end the loop: it ends the bar as the cap does.
        if (mLevel >= mChatacterMaxLevel + 1 || mExp_Max <= 0.0f) {
            if (mExp_Max <= 0.0f)
                engine::logf(engine::LogLevel::Error, "Com_BattleFinish_ExpBox", "level {} needs no experience",
                             mLevel - 1);
            // At the cap the raised level is taken back and the bar stays full: with a maximum of
            // 50, reaching 51 shows 50, and the rest of the gain is dropped.
            mLevel = mLevel >= mChatacterMaxLevel + 1 ? mChatacterMaxLevel : mLevel - 1;
            mExp_Now = mExp_Max;
            kit::SetText(mUI_Level.get(), Com_BattleFinish_ExpBox_cpp::WithNumber(CommonTexts::Level, mLevel));
            SetFill(mUI_ExpBar.get(), 1.0f);
            mRunExp = false;
            return;
        }
        UI_BattleFinish* screen = UI_BattleFinish::IsExist() ? UI_BattleFinish::Inst() : nullptr;
        // The flag belongs to the screen, so the voice plays for the first level-up among its
        // boxes and not for each one.
        if (screen && !screen->mCheckLevelUpFirst) {
            screen->mCheckLevelUpFirst = true;
            AudioSys::Inst()->PlayCharSound(NowMemberData.BattleData().npcID, ECharSound::WinPowerLvUp);
        }
        PrintBox();
        // Only the part that filled this level is used up: at 90 of 100 a step of 30 spends 10 and
        // carries 20 into the next level.
        e -= mExp_Max - mExp_Now;
        mExp_Now = 0.0f;
        mExp_Max = static_cast<float>(GFunction::GetCharLevelExp(static_cast<std::uint16_t>(mLevel)));
        if (mUI_LevelUp && !mUI_LevelUp->activeSelf()) {
            if (screen) screen->PlaySoundLevelUp();
            mUI_LevelUp->setActive(true);
        }
    }
    mExp_Now += e;
    SetFill(mUI_ExpBar.get(), mExp_Max > 0.0f ? mExp_Now / mExp_Max : 1.0f);
}

void Com_BattleFinish_ExpBox::update() {
    // Half of the gain per second, so a bar takes about two seconds whether the gain is 40 or
    // 40000.
    if (mRunExp) ExpStep(mAddCharacterExp * 0.5f * engine::clock().delta());
}

void Com_BattleFinish_ExpBox::TouchSkip() {
    if (mRunExp) ExpStep(mAddCharacterExp - mExp_Add);
    if (!mRunKizuna) return;
    // The tween has to stop before the final fill is set, or it would go on writing its own values
    // over it.
    if (mKizunaTweener.isActive()) mKizunaTweener.kill();
    mRunKizuna = false;
    SetFill(mUI_KizunaBar.get(), KizunaBarValue(mNewKizuna));
    kit::SetText(mUI_KizunaLv.get(),
                 Com_BattleFinish_ExpBox_cpp::WithNumber(BattleTexts::Kizuna, KizunaLv(mNewKizuna)));
    kit::SetShown(mUI_KizunaUp.get(), false);
    // mOldKizuna moves up with each level the animation reaches, so the marker comes back only if
    // the skip jumped over a level.
    if (KizunaLv(mOldKizuna) < KizunaLv(mNewKizuna)) kit::SetShown(mUI_KizunaUp.get(), true);
}
