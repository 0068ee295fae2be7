// The strengthen and star-up pages drawn by the capture backend, to be looked at.

#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "rules/GFunction.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/character/UI_CharacterStarUp.h"
#include "ui/character/UI_CharacterStrengthen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a small hand-made world in the static tables of GData, then drives the strengthen page
// and the star-up page through it and saves three pictures. SetUp fills character, level, cost and
// text tables plus a bag of five cards. The test then imitates a return from the bag by writing
// the bag's static selection and changing the page's state. Selections and store are static, so
// TearDown has to put them back for whatever runs next.
class GrowthScreensCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        StartScreensOnAnEmptyStore();
        for (std::uint16_t lv = 1; lv <= 120; ++lv) {
            TCharLvData row;
            row.lv = lv;
            row.exp = 150;
            row.money = 120;
            GData::mCharLvDic.insert_or_assign(lv, row);
        }
        GData::mCharExpDic.insert_or_assign(1, TCharExpData{1, 100});
        // The picture id is the npc id, and giveExpID 1 is the key of the experience row just
        // stored, so that row has to exist for these characters.
        auto row = [](std::uint16_t id, std::uint16_t npc, std::uint8_t occu, std::uint8_t rare, std::u16string name) {
            TBattleCharData c;
            c.charID = id;
            c.npcID = npc;
            c.picID = npc;
            c.occuType = occu;
            c.rareVal = rare;
            c.giveExpID = 1;
            GData::mBattleCharDic.insert_or_assign(id, c);
            TCharStrData str;
            str.charID = id;
            str.charName = engine::text::PooledText(std::move(name));
            GData::mCharStrDic.insert_or_assign(id, str);
        };
        // Ids 100 and 101 are one npc at the same rarity, while 200 and 201 are one npc at
        // rarities 3 and 4, the pair that the star-up row below joins.
        row(100, 10, 1, 4, u"Aria");
        row(101, 10, 1, 4, u"Aria");
        row(102, 12, 2, 3, u"Bram");
        row(200, 20, 3, 3, u"Cleo");
        row(201, 20, 3, 4, u"Cleo");
        TCardCollectInfo info;
        info.npcId = 10;
        info.originRare = 4;
        GData::mCardCollectInfoDic.insert_or_assign(10, info);
        for (const auto& [id, level, rank] :
             {std::tuple{100, 20, 1}, {101, 1, 0}, {102, 5, 0}, {102, 1, 0}, {200, 30, 1}}) {
            TCharacterData c;
            c.CardID = static_cast<std::uint16_t>(id);
            c.Level = static_cast<std::uint16_t>(level);
            c.Rank = static_cast<std::uint8_t>(rank);
            c.BagOrder = 1;
            // The slot is the bag's size before the push, so the five cards take slots 0 to 4 in
            // list order. Index is computed from the slot, so reordering the list changes which
            // cards the test's selections pick.
            c.BagIndex = static_cast<std::uint8_t>(GData::PlayerCharacterBag.size());
            c.Index = GFunction::GetCardIndex(1, c.BagIndex);
            c.Exp = 40;
            GData::PlayerCharacterBag.push_back(c);
        }
        TCharExceed exceed;
        exceed.beforeID = 200;
        exceed.afterID = 201;
        // Only part of the cost can be paid: 5 of item 501 are asked and 3 held, 2 of item 502 are
        // asked and 4 held, and 30000 coins are asked with 25000 in hand.
        exceed.material[0] = TItemComsume{501, 5};
        exceed.material[1] = TItemComsume{502, 2};
        exceed.costMoney = 30000;
        GData::mCharExceedDic.insert_or_assign(200, exceed);
        TItemData item;
        item.ItemId = 501;
        item.ItemCount = 3;
        item.Index = 4001;
        GData::PlayerItemBag.push_back(item);
        item.ItemId = 502;
        item.ItemCount = 4;
        item.Index = 4002;
        GData::PlayerItemBag.push_back(item);
        GData::mRoleData.gameCoin = 25000;
        GData::mCommonStrDic.insert_or_assign(10140, TTextData{10140, u"{0} / {1} chosen"});
        GData::mCommonStrDic.insert_or_assign(55005, TTextData{55005, u"This card cannot grow any further."});
        GData::mCommonStrDic.insert_or_assign(50253, TTextData{50253, u"Notice"});
    }
    void TearDown() override {
        UI_CharacterStrengthen::CloseAndDestroy();
        UI_CharacterStarUp::CloseAndDestroy();
        // The closed pages get two frames to go away before the selections and the store they draw
        // from are emptied.
        t.step(2);
        UI_CharacterStrengthen::MainCharIndex = -1;
        UI_CharacterStrengthen::SpendMemberIndex.clear();
        UI_CharacterStarUp::MainCharIndex = -1;
        GData::ResetStore();
    }
};

TEST_F(GrowthScreensCaptureTest, CapturesOfTheGrowthPages) {
    using State = UI_CharacterStrengthen::CharStrengthenState_Back;
    // ChangeState takes no card, so the selection has to be written before the call.
    UI_Bag2::Get_SelectIndex = 1000;
    UI_CharacterStrengthen::ChangeState(State::BagBack_MainChar);
    Shown<UI_CharacterStrengthen>(3);
    UI_Bag2::Get_SelectIndexS = {1002, 1001, 1003};
    UI_CharacterStrengthen::ChangeState(State::BagBack_SpendChar);
    UI_CharacterStrengthen::Inst()->Show(true);
    Shot("ui_growth_strengthen_rank");
    // Opened after the first picture is saved, so that one shows the page without the box and this
    // one shows the box with a title.
    UI_CharacterStrengthen::Inst()->InfoMsgPrint(u"[c][D2FEFE]This card cannot grow any further.", nullptr, nullptr,
                                                 u"[c][C00000]Notice");
    Shot("ui_growth_strengthen_titled_box");
    // Without the close and the two frames the strengthen page could still stand in the star-up
    // picture.
    UI_CharacterStrengthen::CloseAndDestroy();
    t.step(2);

    using StarState = UI_CharacterStarUp::UIStarUpState;
    // The fifth card is card 200, the only one with a star-up row.
    UI_Bag2::Get_SelectIndex = 1004;
    UI_CharacterStarUp::ChangeUIState(StarState::Back_Main);
    Shown<UI_CharacterStarUp>(3);
    Shot("ui_growth_starup_short");
}

}  // namespace
