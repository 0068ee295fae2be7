// The stat pages both character pages fill through one piece: a virtual card's fight value and bonus are counted in
// the page's own order, since a ranged bonus draws from the rules' shared generator.

#include "ui/character/CharacterInfoParts.h"

#include "data/GData.h"
#include "data/TTextData.h"
#include "data/TVirtualCardGear.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "rules/GFunction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace CharacterInfoPartsTest_cpp {

constexpr std::uint16_t kCard = 700;

// Card 700 with one skill that raises its HP by a share drawn between 10% and 50%.
void RangedSkillCard() {
    TBattleCharData row;
    row.charID = kCard;
    row.rareVal = 3;
    // Flat curves: the values at any level are the base ones.
    row.hp.baseNum = row.hp.maxNum = 5000;
    row.atk.baseNum = row.atk.maxNum = 80;
    row.def.baseNum = row.def.maxNum = 40;
    row.charSkill[0].skillID = 9001;
    GData::mBattleCharDic.insert_or_assign(kCard, row);
    TSkill skill;
    skill.skillID = 9001;
    skill.skillEffID = 3;
    skill.skillPar = {1000, 5000};
    GData::mSkillDic.insert_or_assign(skill.skillID, skill);
    GData::mCommonStrDic.insert_or_assign(60193, TTextData{60193, u"+0;-0"});
}

}  // namespace CharacterInfoPartsTest_cpp

TEST(CharacterInfoPartsTest, AVirtualCardsFightValueAndBonusAreDrawnInThePagesOrder) {
    engine::testkit::TestEngine t;
    GData::ResetStore();
    CharacterInfoPartsTest_cpp::RangedSkillCard();
    TCharacterData card;
    card.CardID = CharacterInfoPartsTest_cpp::kCard;
    card.Level = 30;
    TVirtualCardGear gear;
    gear.mCharSkillState = 255;
    const TBattleCharData row = card.BattleData();

    engine::SceneObject* root = engine::scene::createObject("Root");
    CharacterInfoParts::LabelMap labels;
    for (const char* path : {"Info_File/S10/L_FightNum", "Info_File/L_HpNumPlus"})
        labels[path] = engine::scene::createObject(path, root)->addComponent<engine::Label>();

    std::vector<std::u16string> shown;
    for (const bool fightValueFirst : {false, true}) {
        CharacterInfoParts::StatPagesWay way;
        way.fightValueFirst = fightValueFirst;
        GData::mRandomSeed.seed(5);
        CharacterInfoParts::SetStatPages(labels, {}, card, row, &gear, way);

        // The same two counts, in that order, from the same seed.
        GData::mRandomSeed.seed(5);
        const std::vector<TArmorData> armors = gear.Armors();
        std::int32_t battleVal = 0;
        TBonusStats bonus{};
        if (fightValueFirst) battleVal = GFunction::GetCharBattleVal(card, 255, gear.mWeaponData, armors, {});
        GFunction::GetCharEquipBonus(card, 255, gear.mWeaponData, armors, {}, bonus);
        if (!fightValueFirst) battleVal = GFunction::GetCharBattleVal(card, 255, gear.mWeaponData, armors, {});

        const std::u16string fight = labels["Info_File/S10/L_FightNum"]->text();
        EXPECT_EQ(fight, engine::text::format(u"{0}", battleVal)) << "fight value first: " << fightValueFirst;
        EXPECT_EQ(labels["Info_File/L_HpNumPlus"]->text(), engine::text::format(u"+{0}", bonus.hpMax))
            << "fight value first: " << fightValueFirst;
        shown.push_back(fight);
    }
    EXPECT_NE(shown[0], shown[1]) << "the two orders draw differently from seed 5";
    GData::ResetStore();
}
