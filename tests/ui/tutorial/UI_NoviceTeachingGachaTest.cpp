// The last segments of the first-run tutorial on the scripted hook driver: the partner battle (record 221, found
// by name), the first gacha with lent crystals (202) and the team set-up (203) to the end window.
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/kit/WidgetUtil.h"
#include "ui/tutorial/NoviceScriptDriver.h"
#include "ui/tutorial/UI_NoviceTeachingFinish.h"

namespace ui_novice_gacha_test {

using namespace novice_script_driver;
using NoviceGachaTest = NoviceScriptDriver;

TEST_F(NoviceGachaTest, ThePartnerBattleStartsStageTwoDrillsTheChangeAndHandsOverToTheGacha) {
    T::SetData(GData::mNoviceTeachData.at(guide::kPartnerBattle));
    T::mCurrentSubStep = 3;
    T::mCurrentStep = 221999;
    T::PresetNoviceTeamMemberData();
    Play({
        Hook(221, 221004, 221999, 3, -1, false),  // another step's name is not run
        Hook(221, 221999, 221005, 3, 0),          // the result window closed: stage 2 starts
        Hook(221, 221006, 221005, 3, -1, false), Hook(221, 221005, 221006, 3, 0),  // the first turn's talk
        Hook(221, 221006, 221007, 4, 0),  // the second: auto battle off, the change button
        Hook(221, 221007, 221008, 5, 0), Hook(221, 221008, 221009, 6, 0), Hook(221, 221009, 221010, 6, 0),
        Hook(221, 221010, 202001, -1, 1),  // stage 2's result closed
    });
    EXPECT_EQ(T::mCurrentData.id, guide::kFirstGacha);
    // The check string, stage 2, no friend, team 1.
    EXPECT_EQ(SentOf(7, 6), (std::vector<Bytes>{{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1}}));
    EXPECT_EQ(SentOf(7, 1), (std::vector<Bytes>{{5, 255}}));
    EXPECT_EQ(GData::BattleTeam[0].charIdx[2], -1) << "the lent team was taken back";
}

TEST_F(NoviceGachaTest, TheFirstGachaLendsCrystalsForOneDrawAndTheTeamSetUpEndsTheTutorial) {
    T::SetData(GData::mNoviceTeachData.at(guide::kFirstGacha));
    T::FirstGacha_000();
    EXPECT_EQ(T::mCurrentStep, 202001);
    Play({
        Hook(202, 202001, 201, 0, 0),  // the bottom bar shows
        Confirm(201, 0),
        Confirm(202, 1),
        Confirm(202, 1),  // only the gacha button moves on
        Hook(202, 202, 203, 1, 1),
    });
    // The gacha screen hands its TopInfo: the arrow goes 65 to its right.
    engine::SceneObject* topInfo = engine::scene::createObject("TopInfo", &WidgetUtil::CameraFor2DUI()->object());
    topInfo->transform().setPosition({0.25f, 0.5f, 0.0f});
    EXPECT_TRUE(T::CheckNovice(202, 203, {std::any(topInfo)}));
    EXPECT_EQ(T::mCurrentStep, 204);
    EXPECT_EQ(T::mCurrentSubStep, 2);
    EXPECT_EQ(GUIUpdate::ShownFreeMoney(), T::NOVICE_FREE_MONEY);
    const engine::SceneObject* arrow = T::Inst()->mArrows.mArrowRoot.get();
    ASSERT_NE(arrow, nullptr);
    const engine::Vec3 at = arrow->transform().localPosition();
    engine::SceneObject* arrowObj = T::Inst()->mArrows.mArrowRoot.get();
    arrowObj->transform().setPosition(topInfo->transform().position());
    EXPECT_FLOAT_EQ(at.x, arrowObj->transform().localPosition().x + T::GACHA_ARROW_SHIFT);
    Play({
        Confirm(205, 3), Hook(202, 2081, 205, 3, -1, false),                             // a refused draw runs nothing
        Hook(202, 205, 2081, 3, 0),                                                      // the draw's reply
        Hook(202, 2081, 208, 4, 0), Hook(202, 208, 209, 5), Hook(202, 209, 300, -1, 1),  // the bottom bar's home button
    });
    EXPECT_EQ(GUIUpdate::ShownFreeMoney(), T::NOVICE_FREE_MONEY_AFTER);
    ASSERT_EQ(T::mCurrentData.id, guide::kTeamSetUp);
    Play({
        Hook(203, 300, 302, 0, 0), Hook(203, 302, 303, 0, 1),                   // the first main menu: the lounge
        Hook(203, 303, 305, 1, 0), Hook(203, 305, 306, 1, 1),                   // the team set-up
        Hook(203, 306, 307, 2, 0), Confirm(308, 3), Hook(203, 308, 309, 3, 1),  // to the character bag
        Hook(203, 309, 310, 4, 0), Hook(203, 310, 203011, 4, 1),                // the drawn character
        Hook(203, 306, 203011, 4, -1, false), Hook(203, 203011, 203012, 5, 0),  // the set-up shows again
    });
    EXPECT_EQ(T::Inst()->mMask.mMaskAll->transform().localPosition().z, 1.0f);
    Play({
        Hook(203, 203012, 311, 5, 1),  // the drag
    });
    EXPECT_EQ(T::Inst()->mMask.mMaskAll->transform().localPosition().z, 0.0f);
    Play({
        Hook(203, 311, 312, 6, 0),
        Confirm(313, 7),
        Hook(203, 313, 314, 8, 0),  // the set-up closes
        Confirm(315, 9),
        Confirm(316, 10),
        Hook(203, 316, 317, 11),  // the home's menu and its button race: the first wins
        Hook(203, 316, 317, 11, -1, false),
        Confirm(318, 12),
    });
    T::NextDataStep();
    t.step(2);
    EXPECT_FALSE(GData::mIsNovice);
    EXPECT_EQ(T::mCurrentStep, 0);
    EXPECT_EQ(T::mCurrentData.id, 0);
    EXPECT_FALSE(T::IsExist());
    EXPECT_TRUE(UI_NoviceTeachingFinish::IsExist());
    EXPECT_EQ(GData::mNoviceStep, 8);
    EXPECT_EQ(SentOf(7, 1), (std::vector<Bytes>{{7, 255}, {8, 255}}));
    for (const std::int32_t step : {0, 300, 316, 318}) EXPECT_FALSE(T::CheckNovice(203, step));
}

}  // namespace ui_novice_gacha_test
