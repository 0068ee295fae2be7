/*
 * Fills the card page: lock, bond, potential button, level, stats, stars, name, introduction and
 * skills. FilePanel::bind finds the widgets once and hooks up the buttons; SetCharInfo then
 * rewrites them for each card it is given, and calls SetCharStatsInfo, which calls SetRarityStar.
 * What is shown depends on the shared flags isShowStory and isVirtualData, with the player's own
 * card as the remaining case. OnClickStar swaps the card list for a generated card of another
 * rarity and runs SetCharInfo again.
 */
#include "app/SceneObjectUtil.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "rules/GFunction.h"
#include "rules/texts/CharacterTexts.h"
#include "ui/character/CharacterInfoParts.h"
#include "ui/character/UI_CharacterInfomation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace UI_CharacterInfomation_File_cpp {

// Rarity from which the potential button no longer needs a special view to appear, and from which
// a level is printed on it.
constexpr std::int32_t kPotentialNeedRarity = 7;

std::u16string Num(std::int64_t v) { return engine::text::format(u"{0}", v); }

}  // namespace UI_CharacterInfomation_File_cpp

// The labels only the full page fills, beside the stat labels both character pages have.
namespace UI_CharacterInfomation_File_cpp {
// These strings are also the keys for writing: SetCharInfo passes the same spelling to
// mLabels.Set, so a path changed here has to be changed there as well.
constexpr auto kOwnLabelPaths =
    std::to_array<const char*>({"Info_File/Love/Label", "Info_File/LoveInfo/L_Text", "Info_Introduction/L_Text1",
                                "Info_Introduction/L_Designer", "Info_Introduction/L_Cv"});
}  // namespace UI_CharacterInfomation_File_cpp

void UI_CharacterInfomation::FilePanel::bind(UI_CharacterInfomation& screen) {
    using namespace std::string_literals;
    mInfoRoot = screen.FindInLayout("Info_File");
    mLockBtn = screen.FindInLayout("Info_File/Lock");
    mLockIcon = screen.FindInLayout<engine::Sprite>("Info_File/Lock/Sprite");
    // Handlers are given by method name as text, so renaming a handler means changing its string
    // here too; the compiler will not point it out.
    screen.AddBtnEvent(mLockBtn.get(), "OnClickLockIcon", 0);
    mLoveIcon = screen.FindInLayout<engine::Sprite>("Info_File/Love/Sprite");
    mLoveInfoObj = screen.FindInLayout("Info_File/LoveInfo");
    mBattleInfoObj = screen.FindInLayout("Info_File/FightInfo");
    // Both info boxes start hidden, as they belong to the press-and-hold pairs bound further down.
    SceneObjectUtil::SetGobjActive(mBattleInfoObj, false);
    SceneObjectUtil::SetGobjActive(mLoveInfoObj, false);
    // Sprite names count from 1 while the array counts from 0, so entry 0 is S1.
    for (std::size_t i = 0; i < mLimitBreakAy.size(); ++i)
        mLimitBreakAy[i] = screen.FindInLayout<engine::Sprite>("Info_File/LvUp/S"s + std::to_string(i + 1));
    screen.BindHold(screen.FindInLayout("Info_File/Love"), "OnLoveIconDown", "OnLoveIconUp");
    screen.BindHold(screen.FindInLayout("Info_File/S10"), "OnBattleInfoDown", "OnBattleInfoUp");
    screen.AddBtnEvent(screen.FindInLayout("Info_File/B01"), "OnClickResistBtn", 0);
    mPotentialBtn = screen.FindInLayout("Gene");
    screen.BindPotentialButton();
    mGeneRankL = ComponentOf<engine::Label>(screen.FindInLayout("Gene/Label"));

    mResistRoot = screen.FindInLayout("Info_Patience");
    screen.AddBtnEvent(screen.FindInLayout("Info_Patience/B01"), "OnClickResistBackBtn", 0);

    mIntroRoot = screen.FindInLayout("Info_Introduction");
    mLabels.bind(screen.LayoutRoot(), UI_CharacterInfomation_File_cpp::kOwnLabelPaths);
    mClassSprite = screen.FindInLayout<engine::Sprite>("Info_File/S2");
    mIntroSplitLine = screen.FindInLayout("Info_Introduction/S1");
}

void UI_CharacterInfomation::SetCharInfo(const TCharacterData& iData) {
    const TBattleCharData row = iData.BattleData();
    if (engine::Sprite* icon = mFile.mLockIcon.get()) icon->setSpriteName(isLock ? SPRITE_LOCK_ON : SPRITE_LOCK_OFF);
    if (engine::Sprite* love = mFile.mLoveIcon.get()) {
        love->setSpriteName(SPRITE_LOVE_OFF);
        const bool show = GFunction::ChkCharKizunaShow(row.npcID);
        // The switch is made on the icon's parent, so the whole bond group appears or disappears
        // and not just the heart sprite.
        if (engine::Transform* parent = love->transform().parent()) parent->object().setActive(show);
        if (show) {
            const std::uint8_t lv = iData.KizunaLv();
            // The bond needed for the next level is looked up with the current level plus one. If
            // that is 500 and the card has 420, the hint shows 80; a card already past the
            // threshold shows 0 and not a negative number.
            const std::int32_t next = GFunction::GetCharKizunaMin(row.npcID, static_cast<std::uint8_t>(lv + 1));
            mFile.mLabels.Set("Info_File/Love/Label", GFunction::GetFormatCommStr(CharacterTexts::BondLevel, lv));
            mFile.mLabels.Set("Info_File/LoveInfo/L_Text",
                              GFunction::GetFormatCommStr(
                                  CharacterTexts::BondToNext,
                                  std::max<std::int32_t>(next - static_cast<std::int32_t>(iData.KizunaVal()), 0)));
        }
    }
    // Closes a box left open from the card shown before.
    SceneObjectUtil::SetGobjActive(mFile.mLoveInfoObj, false);

    // The caption is emptied first because only one of the cases below writes it; otherwise the
    // previous card's level would remain.
    if (engine::Label* gene = mFile.mGeneRankL.get()) gene->setText(u"");
    const bool tables = GFunction::CheckPotentialData(row.potentialGroupID);
    const std::int32_t rare = row.rareVal;
    bool showGene = false;
    // Below rarity 7 the button appears in the story view if the character has potential tables,
    // and for a virtual card if it also brings potential data. The player's own card keeps it
    // hidden.
    if (rare < UI_CharacterInfomation_File_cpp::kPotentialNeedRarity) {
        if (isShowStory)
            showGene = tables;
        else if (isVirtualData)
            showGene = tables && mVirtualCard.mHasPotentialData;
    } else {
        showGene = tables;
        // Levels start at 1 on the threshold: rarity 7 gives 7 + 1 - 7 = 1, rarity 8 gives 2. The
        // story view leaves the caption empty.
        if (!isShowStory)
            if (engine::Label* gene = mFile.mGeneRankL.get())
                gene->setText(GFunction::GetFormatCommStr(
                    CharacterTexts::BondLevel, rare + 1 - UI_CharacterInfomation_File_cpp::kPotentialNeedRarity));
    }
    SceneObjectUtil::SetGobjActive(mFile.mPotentialBtn, showGene);
    SceneObjectUtil::SetGobjActive(mFile.mBattleInfoObj, false);

    mFile.mLabels.Set("Info_File/L_Class2", GFunction::GetCharacterProfessionStr(row.occuType));
    if (engine::Sprite* cls = mFile.mClassSprite.get()) cls->setSpriteName(GFunction::GetProfessionPic2(row.occuType));

    const std::u16string cap = UI_CharacterInfomation_File_cpp::Num(GFunction::GetCharLevelMax(rare, iData.Rank));
    // Bracketed codes are label markup: a colour opens and [-] closes it. Level 40 with cap 60
    // reads "40 / 60", with the cap in a colour of its own once Rank is not 0.
    mFile.mLabels.Set("Info_File/L_LvNum", u"[D2FEFE]" + UI_CharacterInfomation_File_cpp::Num(iData.Level) + u" / [-]" +
                                               (iData.Rank != 0 ? u"[FFF799]" + cap + u"[-]" : cap));
    SetCharStatsInfo(iData);

    const std::u16string ownName = GFunction::GetCharName(iData.CardID, false);
    std::u16string name;
    // Each of the three branches sets the name and the lock button and writes the third tab's
    // caption, since the same widgets serve all modes and would otherwise keep what the previous
    // mode left.
    if (isShowStory) {
        if (engine::Label* tab = mTabs.mTabTextAy[2].get())
            tab->setText(GFunction::GetCommStr(CharacterTexts::StoryPage));
        name = ownName;
        SceneObjectUtil::SetGobjActive(mFile.mLockBtn, false);
    } else if (isVirtualData) {
        UpdateEquipInfoVirtual();
        SetEquipBtnState(false);
        // A virtual card may carry its own display name; an empty one falls back to the
        // character's name.
        name = mVirtualCard.mVirtualDataName.empty() ? ownName : mVirtualCard.mVirtualDataName;
        SceneObjectUtil::SetGobjActive(mFile.mLockBtn, false);
        if (engine::Label* tab = mTabs.mTabTextAy[2].get())
            tab->setText(GFunction::GetCommStr(CharacterTexts::EquipPage));
    } else {
        SetEquipBtnState(false);
        UpdateEquipInfo();
        name = ownName;
        SceneObjectUtil::SetGobjActive(mFile.mLockBtn, true);
        if (engine::Label* tab = mTabs.mTabTextAy[2].get())
            tab->setText(GFunction::GetCommStr(CharacterTexts::EquipPage));
    }
    if (engine::Label* label = mHeader.mName.get()) label->setText(name);

    mFile.mLabels.SetIntroduction("Info_Introduction/", iData);
    SetSkillInfo(row);
    if (isShowStory) UpdateStoryInfo();
}

void UI_CharacterInfomation::SetCharStatsInfo(const TCharacterData& iData) {
    const TBattleCharData row = iData.BattleData();
    SetRarityStar(iData.CardID, row.rareVal);
    CharacterInfoParts::StatPagesWay way;
    // The collection view counts the collection's bonus.
    way.collectionBonus = isShowStory;
    // The virtual card's extra data is handed over only in virtual mode; null tells the stat pages
    // there is none.
    CharacterInfoParts::SetStatPages(mFile.mLabels.mPageLabels, mFile.mLimitBreakAy, iData, row,
                                     isVirtualData ? &mVirtualCard : nullptr, way);
}

// Stars up to the highest rarity the character can reach are shown, and those up to the current
// rarity get the lit sprite. With rarity 3 and reach 5, stars 0 to 2 use UIp_048, 3 and 4 use
// UIp_048b, and the rest are hidden.
void UI_CharacterInfomation::SetRarityStar(std::uint16_t charID, std::int32_t rareValue) {
    std::int32_t reach = GFunction::GetMaxExceedBattleCharData(charID).rareVal;
    // For this id range the story view rounds the reach: 1 to 3 become 3, 4 and 5 become 5, and 6
    // or more stays as it is.
    if (isShowStory && charID >= 29901 && charID <= 29999) reach = reach < 4 ? 3 : (reach <= 5 ? 5 : reach);
    for (std::size_t i = 0; i < mHeader.mStarSpriteAy.size(); ++i) {
        engine::Sprite* star = mHeader.mStarSpriteAy[i].get();
        if (!star) continue;
        const auto at = static_cast<std::int32_t>(i);
        star->object().setActive(at < reach);
        if (at >= reach) continue;
        star->setSpriteName(at < rareValue ? (rareValue >= 6 ? "UIp_048a" : "UIp_048") : "UIp_048b");
    }
}

// The clicked star's object name is its index into RarityCharIDArray. Nothing happens outside the
// rarity mode, for an index past the array, for an empty entry, or for the card already shown.
void UI_CharacterInfomation::OnClickStar(engine::SceneObject* gObj) {
    if (!mHasRarityChange || !gObj || mDataList.empty()) return;
    // A name that is no number counts as the first star.
    const std::optional<std::int64_t> parsed = engine::text::parseInt<std::int64_t>(std::string_view(gObj->name()));
    const std::int64_t k = parsed && *parsed >= 0 && *parsed <= 255 ? *parsed : 0;
    if (k >= static_cast<std::int64_t>(RarityCharIDArray.size())) return;
    const std::uint16_t cardId = RarityCharIDArray[static_cast<std::size_t>(k)];
    if (cardId == 0 || cardId == mDataList.front().CardID) return;
    // Index and rarity differ by one: star "3" takes entry 3 and the level cap of rarity 4 at rank
    // 0. The generated card replaces the whole list.
    mDataList.assign(1, GFunction::GenerateVirtualCharacterData(
                            cardId, GFunction::GetCharLevelMax(static_cast<std::int32_t>(k) + 1, 0), 0, 5));
    // The list now holds one card, so any other index would point past its end.
    mCurrentIdx = 0;
    SetCharInfo(mDataList.front());
}

void UI_CharacterInfomation::OnClickStarInfo(engine::SceneObject*) {}
