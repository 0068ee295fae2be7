#pragma once

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "net/NetTestUtil.h"
#include "support/tables/SampleData.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/shop/UI_ApAdd.h"
#include "ui/versus/UI_DropItem.h"
#include "ui/versus/teamfight/UI_TeamFightInfo.h"
#include "ui/versus/teamfight/UI_TeamFightMain.h"
#include "ui/versus/teamfight/UI_TeamFightRanking.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"
#include "ui/versus/teamfight/UI_TeamFightStage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace team_fight_test {

constexpr std::uint32_t kMe = 100001;

// The co-op screens on their content layouts over the small sample tables, for the player kMe with the stages 1 to 3
// open; a capture backend given draws every frame into it. Each test ends with every co-op screen closed.
class TeamFightFixture : public ui_test::ScreenCaptureTest {
protected:
    explicit TeamFightFixture(std::shared_ptr<engine::render::CaptureBackend> drawnInto = nullptr)
        : ScreenCaptureTest(std::move(drawnInto)) {}
    void SetUp() override {
        net_test::ResetNetState();
        GData::ResetStore();
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        GData::mPlayerLoginInfo.playerID = kMe;
        GData::mConnBattStageList = {1, 2, 3};
        ui_test::InstallLayouts(t);
    }
    void TearDown() override {
        UI_TeamFightMain::CloseAndDestroy();
        UI_TeamFightInfo::CloseAndDestroy();
        UI_TeamFightStage::CloseAndDestroy();
        UI_TeamFightRoom::CloseAndDestroy();
        UI_DropItem::CloseAndDestroy();
        UI_TeamFightRanking::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        UI_ApAdd::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        t.step(3);
        GData::ResetStore();
        net_test::ResetNetState();
    }
};

}  // namespace team_fight_test
