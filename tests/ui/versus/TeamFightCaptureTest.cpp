// The co-op screens drawn at 720x1280 and written as captures: the lobby empty and full, a room's information, the
// drop list, the stage choice, the room with one and with two members, its chat (a notice, an invitation line, a
// sticker) and its sticker grid, the invitation window's two pages, and a battle's ranking with a tie.

#include "content/build/HeadContent.h"
#include "content/build/HomeContent.h"
#include "content/build/StickerContent.h"
#include "data/GData.h"
#include "data/TCharacterData.h"
#include "data/TTeamData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "net/NetTestUtil.h"
#include "rules/GFunction.h"
#include "support/app/SampleContent.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/versus/TeamFightFixture.h"
#include "ui/versus/UI_DropItem.h"
#include "ui/versus/teamfight/UI_TeamFightInfo.h"
#include "ui/versus/teamfight/UI_TeamFightInvite.h"
#include "ui/versus/teamfight/UI_TeamFightMain.h"
#include "ui/versus/teamfight/UI_TeamFightRanking.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"
#include "ui/versus/teamfight/UI_TeamFightStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace team_fight_capture_test {

using team_fight_test::kMe;

TConnBattSearRoom Room(std::int32_t id, std::u16string message) {
    return TConnBattSearRoom{.roomID = id,
                             .connectID = static_cast<std::uint16_t>(1 + id % 3),
                             .require = static_cast<EConnBattRequire>(id % 8),
                             .hostID = static_cast<std::uint32_t>(500 + id),
                             .hostName = u"Host " + engine::text::toString(id),
                             .hostLv = static_cast<std::uint8_t>(20 + id),
                             .hostHeadID = static_cast<std::uint16_t>(1 + id % 6),
                             .nowNum = static_cast<std::uint16_t>(1 + id % 4),
                             .isLock = static_cast<std::uint8_t>(id % 2),
                             .message = std::move(message)};
}

class TeamFightCaptureTest : public team_fight_test::TeamFightFixture {
protected:
    TeamFightCaptureTest() : TeamFightFixture(std::make_shared<engine::render::CaptureBackend>()) {}
    void SetUp() override {
        TeamFightFixture::SetUp();
        // The pictures the screens load, downloaded as the client gets them: the stages' banners, the stickers the
        // room preloads and the members' faces.
        ui_test::InstallPictures(t, content::kCoopBannerBundle,
                                 content::coopBannerBundle(support::app::SampleCoopBanners()));
        std::vector<std::string> stickers;
        for (int k = 1; k <= content::kSampleStickerCount; ++k) stickers.push_back(GFunction::GetStickerName(k));
        ui_test::InstallPictures(t, content::kStickerBundle, content::stickerPictureBundle(stickers));
        ui_test::InstallPictures(t, content::kHeadPictureBundle,
                                 content::headPictureBundle({"CS1", "CS2", "CS3", "CS4"}));
    }
    template <class S>
    void Loaded() {
        ASSERT_TRUE(t.stepUntil([] { return S::IsExist() && S::Inst()->IsLoaded(); }, 300));
        t.step(30);
    }
};

// The list answered while the layout is hidden under the loading is drawn once the lobby shows.
TEST_F(TeamFightCaptureTest, RoomsListedWhileTheLobbyLoadsAreDrawnWhenItShows) {
    UI_TeamFightMain::Inst()->Show(true);
    Loaded<UI_TeamFightMain>();
    // Shown again: the show task hides the layout while it asks, and the list comes meanwhile.
    UI_TeamFightMain::Inst()->Show(false);
    t.step(1);
    UI_TeamFightMain::Inst()->Show(true);
    t.step(1);
    GData::mConnSearchList = {Room(1, u"Come along")};
    UI_TeamFightMain::Inst()->UpdateRoomData();
    t.step(30);
    engine::testkit::UiDriver ui(t, &UI_TeamFightMain::Inst()->object());
    ASSERT_TRUE(ui.active("UI_TeamFightMain/ListPanel/0"));
    // The first row's box, below the filter bar: the backdrop alone is one colour.
    EXPECT_GT(ui_test::ColoursIn(capture->lastFrame(), {30, 850, 690, 1040}), 8);
}

TEST_F(TeamFightCaptureTest, TheCoopScreensAreDrawn) {
    const std::size_t stickers = content::kSampleStickerCount;
    UI_TeamFightMain::Inst()->Show(true);
    Loaded<UI_TeamFightMain>();
    UI_TeamFightMain::Inst()->UpdateRoomData();
    t.step(3);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "coop_lobby_empty"));

    for (int i = 1; i <= 6; ++i)
        GData::mConnSearchList.push_back(
            Room(i, i == 2 ? u"A long message that is far wider than the line it scrolls along, so it moves"
                           : u"Come along"));
    UI_TeamFightMain::Inst()->UpdateRoomData();
    t.step(3);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "coop_lobby_full"));
    // The first row's "Come along": its clipping panel draws above the list's rows, not under their backdrop.
    EXPECT_GT(ui_test::ColoursIn(capture->lastFrame(), {205, 854, 345, 882}), 2);

    TConnBattSearRoom locked = Room(3, u"Bring a healer");
    UI_TeamFightInfo::OpenUI(locked, u"1234");
    Loaded<UI_TeamFightInfo>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "coop_information"));
    UI_TeamFightInfo::CloseAndDestroy();

    const auto& drops = GFunction::GetConnectDropData(1);
    UI_DropItem::OpenUI(std::vector<TCommItemData>(drops.begin(), drops.end()));
    Loaded<UI_DropItem>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "coop_drops"));
    UI_DropItem::CloseAndDestroy();
    UI_TeamFightMain::CloseAndDestroy();
    t.step(3);

    UI_TeamFightStage::OpenForCreate();
    Loaded<UI_TeamFightStage>();
    UI_TeamFightStage::Inst()->ClickedStageObj(UI_TeamFightStage::Inst()->StageObjs()[1].get());
    t.step(3);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "coop_stage_choice"));
    UI_TeamFightStage::CloseAndDestroy();
    t.step(3);

    GData::mConnRoomID = 301;
    GData::mConnStageID = 1;
    GData::mConnRoomPw = u"pw";
    GData::mConnMemAry[0] = TConnBattMemInfo{
        .playerID = kMe, .playerLv = 30, .cardID = 1, .playerName = u"Me", .colorKind = 1, .isHost = true};
    UI_TeamFightRoom::Inst()->Show(true);
    Loaded<UI_TeamFightRoom>();
    UI_TeamFightRoom& room = *UI_TeamFightRoom::Inst();
    ASSERT_TRUE(t.stepUntil([&] { return room.StickerList().size() == stickers; }, 300)) << "the stickers preload";
    ASSERT_TRUE(t.stepUntil([&] { return room.mBannerPic->mainTexture != nullptr; }, 300)) << "the stage's banner";
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "coop_room_one"));
    // The stage's banner between the requirement and the lock.
    EXPECT_GT(ui_test::ColoursIn(capture->lastFrame(), {120, 1040, 500, 1110}), 1);
    GData::mConnMemAry[1] = TConnBattMemInfo{
        .playerID = 200, .playerLv = 25, .cardID = 2, .playerName = u"Partner", .colorKind = 2, .isReady = true};
    UI_TeamFightRoom::Inst()->UpdateCharObj(1);
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "coop_room_two"));

    // The room's chat: the partner's line and sticker, an invitation line, the player's own line and a notice.
    GFunction::SetPlayerNameToCache(200, u"Partner");
    GData::mRoleData.roleName = u"Me";
    auto line = [](std::uint32_t speaker, std::u16string text, double minutesAgo) {
        TChatData d;
        d.RoomKind = 1;
        d.SpeakerID = speaker;
        d.ContentStr = std::move(text);
        d.TimeUnix = GFunction::GetUtcNowFixedServerUnix() - minutesAgo * 60.0;
        return d;
    };
    TChatData invite = line(0xFFFFFFFF, u"Partner invites you to co-op room 302", 4);
    invite.ReceiverID = 302;
    TChatData sticker = line(200, u"", 3);
    sticker.StickerID = 1;
    for (const TChatData& d : {line(200, u"Ready when you are!", 6), invite, sticker, line(kMe, u"On my way", 1)})
        GFunction::AddChatData(d);
    room.ChatInput()->setValue(u"");
    room.B_SendMsg();
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "coop_room_chat"));
    room.B_Sticker();
    ASSERT_TRUE(t.stepUntil(
        [&] {
            for (std::size_t k = 0; k < stickers; ++k)
                if (!room.StickerCells()[k].SticketTexture->mainTexture) return false;
            return true;
        },
        300))
        << "every sticker of the grid gets its picture";
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "coop_room_stickers"));
    // Three full rows of faces in the grid.
    EXPECT_GT(ui_test::ColoursIn(capture->lastFrame(), {40, 420, 680, 800}), 12);
    UI_TeamFightRoom::CloseAndDestroy();
    t.step(3);

    const double now = GFunction::GetUtcNowTimeUnix();
    for (std::uint32_t i = 1; i <= 3; ++i)
        GData::mConnGetInviList.push_back(TConnInvite{.playerID = 900 + i,
                                                      .playerName = u"Inviter " + engine::text::toString(i),
                                                      .playerLv = static_cast<std::uint8_t>(10 * i),
                                                      .roomID = 300 + i,
                                                      .cardID = static_cast<std::uint16_t>(i),
                                                      .cardLv = static_cast<std::uint8_t>(5 * i),
                                                      .lastOnline = static_cast<std::uint32_t>(now) - 7200 * i,
                                                      .roomPw = {}});
    UI_TeamFightInvite::Inst()->OpenForGetInvite();
    Loaded<UI_TeamFightInvite>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "coop_invitations"));
    UI_TeamFightInvite::CloseAndDestroy();
    t.step(3);

    for (std::uint32_t i = 1; i <= 4; ++i) {
        TFriendData f;
        f.friendId = 700 + i;
        f.friendName = u"Friend " + engine::text::toString(i);
        f.friendLv = 10 + i;
        f.lastOnline = static_cast<std::uint32_t>(now) - 600 * i;
        f.friendLeaderId = static_cast<std::uint16_t>(i);
        f.friendLeaderLv = static_cast<std::uint16_t>(i * 3);
        f.friendMessage = i == 2 ? u"A message far wider than its line, which scrolls along it" : u"Hi";
        GData::mFriendDataList.push_back(f);
    }
    GData::mConnInviList = {702};
    UI_TeamFightInvite::Inst()->OpenForInviteFriend();
    Loaded<UI_TeamFightInvite>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "coop_invite_friends"));
    // The first friend's message over its row, as the lobby's.
    EXPECT_GT(ui_test::ColoursIn(capture->lastFrame(), {225, 955, 260, 975}), 2);
    UI_TeamFightInvite::CloseAndDestroy();
}

// Damages 400, 400 and 100: the two who tie for the first place both stand on its background, the third on its own,
// the empty place hidden. The player's own place shows its team's leader, whatever the room's entry holds.
TEST_F(TeamFightCaptureTest, ATiedRankingIsDrawn) {
    GData::mRoleData.roleName = u"Me";
    TCharacterData leader;
    leader.CardID = 1;
    leader.Index = 1001;
    GData::PlayerCharacterBag = {leader};
    GData::BattleTeam[0].charIdx[0] = leader.Index;
    GData::mRoleData.BattleTeamUse = 0;
    GData::mConnMemAry[0] =
        TConnBattMemInfo{.playerID = 200, .cardID = 2, .playerName = u"Partner", .damage = 100, .colorKind = 1};
    GData::mConnMemAry[1] =
        TConnBattMemInfo{.playerID = kMe, .cardID = 3, .playerName = u"old", .damage = 400, .colorKind = 2};
    GData::mConnMemAry[2] =
        TConnBattMemInfo{.playerID = 300, .cardID = 4, .playerName = u"Third", .damage = 400, .colorKind = 3};
    UI_TeamFightRanking::openTeamFightRanking(true);
    Loaded<UI_TeamFightRanking>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "coop_ranking_tied"));
    const UI_TeamFightRanking& ranking = *UI_TeamFightRanking::Inst();
    EXPECT_EQ(ranking.mBackObj[1]->getComponent<engine::Sprite>()->spriteName(),
              ranking.mBackObj[0]->getComponent<engine::Sprite>()->spriteName());
    EXPECT_NE(ranking.mBackObj[2]->getComponent<engine::Sprite>()->spriteName(),
              ranking.mBackObj[0]->getComponent<engine::Sprite>()->spriteName());
}

}  // namespace team_fight_capture_test
