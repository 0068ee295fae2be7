/*
 * Checks how a card object finds its widgets by name and what one call to SetCharCard writes into
 * them. The fixture fills the shared GData store with one card's rows, MakeCard builds the card's
 * objects by hand and keeps pointers to the widgets, and the tests compare those widgets with what
 * the card object holds or has set. The store outlives a test, so it is reset on both sides of
 * each one.
 */
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/common/TCardItemObj.h"

#include "support/tables/StoreRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Label;
using engine::SceneObject;
using engine::Sprite;
using engine::TextureWidget;

class CardItemObjTest : public ::testing::Test {
protected:
    CardItemObjTest() {
        GData::ResetStore();
        support::rows::PutCardFive();
    }
    ~CardItemObjTest() override { GData::ResetStore(); }

    // The card as its layout builds it; the level label sits one level deeper.
    SceneObject* MakeCard() {
        SceneObject* card = engine::scene::createObject("Card");
        picture = engine::scene::createObject("T_Card", card)->addComponent<TextureWidget>();
        classMark = engine::scene::createObject("S_Class", card)->addComponent<Sprite>();
        frame = engine::scene::createObject("S_Rarity", card)->addComponent<Sprite>();
        SceneObject* info = engine::scene::createObject("Info", card);
        level = engine::scene::createObject("L_CardLv", info)->addComponent<Label>();
        return card;
    }

    // Built before the constructor's body and destroyed after the destructor's, so the store is
    // filled and reset while the engine exists. The pointers below are set by MakeCard and stay
    // null in a test that does not call it.
    engine::testkit::TestEngine t;
    TextureWidget* picture = nullptr;
    Sprite* classMark = nullptr;
    Sprite* frame = nullptr;
    Label* level = nullptr;
};

TEST_F(CardItemObjTest, FindsItsWidgetsByNameBelowTheCard) {
    SceneObject* card = MakeCard();
    const TCardItemObj obj(card);
    EXPECT_EQ(obj.gObj.get(), card);
    EXPECT_EQ(obj.objTrans.get(), &card->transform());
    EXPECT_EQ(obj.imgCard.get(), picture);
    EXPECT_EQ(obj.imgClass.get(), classMark);
    EXPECT_EQ(obj.imgRarity.get(), frame);
    EXPECT_EQ(obj.lblLv.get(), level);
    EXPECT_EQ(obj.dataIdx, -1);
}

TEST_F(CardItemObjTest, ACharacterShowsItsMarksAndTheEmptyCardHidesThem) {
    TCardItemObj obj(MakeCard());
    struct Step {
        std::uint16_t cardID, cardLV;
        std::u16string levelText;
        float classAlpha;
        std::string classSprite, raritySprite, picture;
    };
    // In order on one card: each step also shows what the one before it leaves behind.
    const std::vector<Step> steps = {
        {5, 12, u"LV.12", 1.0f, "class_03", "04_SSRs", "CS205_2"},
        {0, 0, u"", 0.0f, "class_03", "00_Ns", "CS10000"},
        {0, 7, u"LV.7", 0.0f, "class_03", "00_Ns", "CS10000"},
        {5, 0, u"", 1.0f, "class_03", "04_SSRs", "CS205_2"},
        {9, 65535, u"LV.65535", 1.0f, "class_00", "00_Ns", "CS10003"},
    };
    // The second step expects class_03 at alpha 0: card 0 hides the class mark but leaves the
    // sprite of the step before, so reordering the steps changes what is expected.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        obj.SetCharCard(s.cardID, s.cardLV);
        EXPECT_EQ(level->text(), s.levelText);
        EXPECT_EQ(classMark->alpha(), s.classAlpha);
        EXPECT_EQ(classMark->spriteName(), s.classSprite);
        EXPECT_EQ(frame->spriteName(), s.raritySprite);
        EXPECT_EQ(picture->wantedName, s.picture) << "the picture load has begun";
        // Stepped after the checks, so wantedName is read as the call left it, before a frame has
        // run.
        t.step(3);
    }
}

TEST_F(CardItemObjTest, MissingWidgetsAreSkipped) {
    SceneObject* bare = engine::scene::createObject("Card");
    Label* only = engine::scene::createObject("L_CardLv", bare)->addComponent<Label>();
    TCardItemObj partial(bare);
    EXPECT_FALSE(partial.imgCard);
    EXPECT_FALSE(partial.imgClass);
    EXPECT_FALSE(partial.imgRarity);
    // The text is read after both calls, so LV.3 comes from the one with card 0: the level is
    // written for the empty card too.
    for (std::uint16_t cardID : {std::uint16_t{5}, std::uint16_t{0}}) partial.SetCharCard(cardID, 3);
    EXPECT_EQ(only->text(), u"LV.3");

    // A null card leaves the references empty, and setting a card on it and running three frames
    // must still pass without a crash.
    TCardItemObj none(nullptr);
    EXPECT_FALSE(none.gObj);
    EXPECT_FALSE(none.objTrans);
    none.SetCharCard(5, 1);
    t.step(3);
}

}  // namespace
