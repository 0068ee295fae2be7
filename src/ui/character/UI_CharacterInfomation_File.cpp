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

constexpr std::int32_t kPotentialNeedRarity = 7;

std::u16string Num(std::int64_t v) { return engine::text::format(u"{0}", v); }

}  // namespace UI_CharacterInfomation_File_cpp

// The labels the file, resistance and intro pages fill, by their path below the layout root.
namespace UI_CharacterInfomation_File_cpp {
constexpr auto kLabelPaths = std::to_array<const char*>({"Info_File/Love/Label",
                                                         "Info_File/LoveInfo/L_Text",
                                                         "Info_File/L_Class2",
                                                         "Info_File/L_LvNum",
                                                         "Info_File/L_HpNum",
                                                         "Info_File/L_StrNum",
                                                         "Info_File/L_DefNum",
                                                         "Info_File/L_HpNumPlus",
                                                         "Info_File/L_StrNumPlus",
                                                         "Info_File/L_DefNumPlus",
                                                         "Info_File/L_CritNum",
                                                         "Info_File/L_CritNumPlus",
                                                         "Info_File/L_Crit%Num",
                                                         "Info_File/L_Crit%NumPlus",
                                                         "Info_File/L_SkyNum",
                                                         "Info_File/L_SkyNumPlus",
                                                         "Info_File/L_AtkNum",
                                                         "Info_File/FightInfo/L_FightNum",
                                                         "Info_File/S10/L_FightNum",
                                                         "Info_Patience/L_FireNum",
                                                         "Info_Patience/L_IceNum",
                                                         "Info_Patience/L_ControlNum",
                                                         "Info_Patience/L_FearNum",
                                                         "Info_Patience/L_ParalysisNum",
                                                         "Info_Patience/L_DisabledNum",
                                                         "Info_Patience/L_FireNumPlus",
                                                         "Info_Patience/L_IceNumPlus",
                                                         "Info_Patience/L_L_ControlNumPlus",
                                                         "Info_Patience/L_FearNumPlus",
                                                         "Info_Patience/L_ParalysisNumPlus",
                                                         "Info_Patience/L_DisabledNumPlus",
                                                         "Info_Introduction/L_Text1",
                                                         "Info_Introduction/L_Designer",
                                                         "Info_Introduction/L_Cv"});
}  // namespace UI_CharacterInfomation_File_cpp

void UI_CharacterInfomation::BindPageLabels() {
    for (const char* path : UI_CharacterInfomation_File_cpp::kLabelPaths) {
        if (engine::Label* label = FindInLayout<engine::Label>(path)) mPageLabels.insert_or_assign(path, label);
    }
    mClassSprite = FindInLayout<engine::Sprite>("Info_File/S2");
    mIntroSplitLine = FindInLayout("Info_Introduction/S1");
}

void UI_CharacterInfomation::SetPageLabel(std::string_view path, const std::u16string& text) {
    CharacterInfoParts::SetPageLabel(mPageLabels, path, text);
}

void UI_CharacterInfomation::SetBonusLabel(std::string_view path, std::int32_t value) {
    CharacterInfoParts::SetBonusLabel(mPageLabels, path, value);
}

void UI_CharacterInfomation::SetCharInfo(const TCharacterData& iData) {
    const TBattleCharData row = iData.BattleData();
    if (engine::Sprite* icon = mLockIcon.get()) icon->setSpriteName(isLock ? SPRITE_LOCK_ON : SPRITE_LOCK_OFF);
    if (engine::Sprite* love = mLoveIcon.get()) {
        love->setSpriteName(SPRITE_LOVE_OFF);
        const bool show = GFunction::ChkCharKizunaShow(row.npcID);
        if (engine::Transform* parent = love->transform().parent()) parent->object().setActive(show);
        if (show) {
            const std::uint8_t lv = iData.KizunaLv();
            const std::int32_t next = GFunction::GetCharKizunaMin(row.npcID, static_cast<std::uint8_t>(lv + 1));
            SetPageLabel("Info_File/Love/Label", GFunction::GetFormatCommStr(CharacterTexts::BondLevel, lv));
            SetPageLabel("Info_File/LoveInfo/L_Text",
                         GFunction::GetFormatCommStr(
                             CharacterTexts::BondToNext,
                             std::max<std::int32_t>(next - static_cast<std::int32_t>(iData.KizunaVal()), 0)));
        }
    }
    SceneObjectUtil::SetGobjActive(mLoveInfoObj, false);

    if (engine::Label* gene = mGeneRankL.get()) gene->setText(u"");
    const bool tables = GFunction::CheckPotentialData(row.potentialGroupID);
    const std::int32_t rare = row.rareVal;
    bool showGene = false;
    if (rare < UI_CharacterInfomation_File_cpp::kPotentialNeedRarity) {
        if (isShowStory)
            showGene = tables;
        else if (isVirtualData)
            showGene = tables && mHasPotentialData;
    } else {
        showGene = tables;
        if (!isShowStory)
            if (engine::Label* gene = mGeneRankL.get())
                gene->setText(GFunction::GetFormatCommStr(
                    CharacterTexts::BondLevel, rare + 1 - UI_CharacterInfomation_File_cpp::kPotentialNeedRarity));
    }
    SceneObjectUtil::SetGobjActive(mPotentialBtn, showGene);
    SceneObjectUtil::SetGobjActive(mBattleInfoObj, false);

    SetPageLabel("Info_File/L_Class2", GFunction::GetCharacterProfessionStr(row.occuType));
    if (engine::Sprite* cls = mClassSprite.get()) cls->setSpriteName(GFunction::GetProfessionPic2(row.occuType));

    const std::u16string cap = UI_CharacterInfomation_File_cpp::Num(GFunction::GetCharLevelMax(rare, iData.Rank));
    SetPageLabel("Info_File/L_LvNum", u"[D2FEFE]" + UI_CharacterInfomation_File_cpp::Num(iData.Level) + u" / [-]" +
                                          (iData.Rank != 0 ? u"[FFF799]" + cap + u"[-]" : cap));
    SetCharStatsInfo(iData);

    const std::u16string ownName = GFunction::GetCharName(iData.CardID, false);
    std::u16string name;
    if (isShowStory) {
        if (engine::Label* tab = mTabTextAy[2].get()) tab->setText(GFunction::GetCommStr(CharacterTexts::StoryPage));
        name = ownName;
        SceneObjectUtil::SetGobjActive(mLockBtn, false);
    } else if (isVirtualData) {
        UpdateEquipInfoVirtual();
        SetEquipBtnState(false);
        name = mVirtualDataName.empty() ? ownName : mVirtualDataName;
        SceneObjectUtil::SetGobjActive(mLockBtn, false);
        if (engine::Label* tab = mTabTextAy[2].get()) tab->setText(GFunction::GetCommStr(CharacterTexts::EquipPage));
    } else {
        SetEquipBtnState(false);
        UpdateEquipInfo();
        name = ownName;
        SceneObjectUtil::SetGobjActive(mLockBtn, true);
        if (engine::Label* tab = mTabTextAy[2].get()) tab->setText(GFunction::GetCommStr(CharacterTexts::EquipPage));
    }
    if (engine::Label* label = mName.get()) label->setText(name);

    const TCharStrData str = iData.StringData();
    SetPageLabel("Info_Introduction/L_Text1", str.charInfo.str());
    SetPageLabel("Info_Introduction/L_Designer",
                 GFunction::GetCommStr(CharacterTexts::Illustrator) + u" ： " + str.illustName.str());
    SetPageLabel("Info_Introduction/L_Cv",
                 GFunction::GetCommStr(CharacterTexts::Voice) + u" ： " + str.vocalName.str());
    SetSkillInfo(row);
    if (isShowStory) UpdateStoryInfo();
}

void UI_CharacterInfomation::SetCharStatsInfo(const TCharacterData& iData) {
    const TBattleCharData row = iData.BattleData();
    SetRarityStar(iData.CardID, row.rareVal);
    CharacterInfoParts::SetBaseStats(mPageLabels, iData, row);

    TBonusStats bonus{};
    std::int32_t battleVal = 0;
    if (isVirtualData) {
        const std::vector<TArmorData> armors = {mHeadData, mBodyData, mPantsData, mHandData, mAccData};
        const std::vector<std::uint16_t> potential =
            CharacterInfoParts::VirtualPotentialSkills(iData.CardID, mHasPotentialData, mPotentialData);
        if (isShowStory)
            GFunction::GetCharCollectBonus(iData, mWeaponData, armors, bonus);
        else
            GFunction::GetCharEquipBonus(iData, mCharSkillState, mWeaponData, armors, potential, bonus);
    } else {
        battleVal = GFunction::GetCharBattleVal(iData);
        GFunction::GetCharEquipBonus(iData, bonus);
    }
    if (isVirtualData) {
        const std::vector<TArmorData> armors = {mHeadData, mBodyData, mPantsData, mHandData, mAccData};
        const std::vector<std::uint16_t> potential =
            CharacterInfoParts::VirtualPotentialSkills(iData.CardID, mHasPotentialData, mPotentialData);
        battleVal = GFunction::GetCharBattleVal(iData, mCharSkillState, mWeaponData, armors, potential);
    }
    CharacterInfoParts::SetFileBonuses(mPageLabels, battleVal, bonus);
    for (std::size_t i = 0; i < mLimitBreakAy.size(); ++i)
        if (engine::Sprite* mark = mLimitBreakAy[i].get())
            mark->setSpriteName(i < iData.Rank ? "UIp_094b" : "UIp_094a");

    CharacterInfoParts::SetResistances(mPageLabels, row, bonus);
}

void UI_CharacterInfomation::SetRarityStar(std::uint16_t charID, std::int32_t rareValue) {
    std::int32_t reach = GFunction::GetMaxExceedBattleCharData(charID).rareVal;
    if (isShowStory && charID >= 29901 && charID <= 29999) reach = reach < 4 ? 3 : (reach <= 5 ? 5 : reach);
    for (std::size_t i = 0; i < mStarSpriteAy.size(); ++i) {
        engine::Sprite* star = mStarSpriteAy[i].get();
        if (!star) continue;
        const auto at = static_cast<std::int32_t>(i);
        star->object().setActive(at < reach);
        if (at >= reach) continue;
        star->setSpriteName(at < rareValue ? (rareValue >= 6 ? "UIp_048a" : "UIp_048") : "UIp_048b");
    }
}

void UI_CharacterInfomation::OnClickStar(engine::SceneObject* gObj) {
    if (!mHasRarityChange || !gObj || mDataList.empty()) return;
    // A name that is no number counts as the first star.
    const std::optional<std::int64_t> parsed = engine::text::parseInt<std::int64_t>(std::string_view(gObj->name()));
    const std::int64_t k = parsed && *parsed >= 0 && *parsed <= 255 ? *parsed : 0;
    if (k >= static_cast<std::int64_t>(RarityCharIDArray.size())) return;
    const std::uint16_t cardId = RarityCharIDArray[static_cast<std::size_t>(k)];
    if (cardId == 0 || cardId == mDataList.front().CardID) return;
    mDataList.assign(1, GFunction::GenerateVirtualCharacterData(
                            cardId, GFunction::GetCharLevelMax(static_cast<std::int32_t>(k) + 1, 0), 0, 5));
    mCurrentIdx = 0;
    SetCharInfo(mDataList.front());
}

void UI_CharacterInfomation::OnClickStarInfo(engine::SceneObject*) {}
