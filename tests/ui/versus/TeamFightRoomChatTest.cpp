// The co-op room's chat list on its layout: the lobby page's lines and stickers drawn by a pool of 16 rows, a
// record always in row k mod 16, and the list kept at its top or its newest lines by its length.

#include "data/GData.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "rules/GFunction.h"
#include "support/net/SecondServerLink.h"
#include "ui/versus/TeamFightFixture.h"
#include "ui/versus/UI_TeamFightRoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace team_fight_room_chat_test {

using team_fight_test::kMe;

TChatData Line(std::uint32_t speaker, std::u16string text, std::uint8_t sticker = 255) {
    TChatData d;
    d.isRead = false;
    d.StickerID = sticker;
    d.RoomKind = 1;
    d.ChannelID = 1;
    d.SpeakerID = speaker;
    d.SpeakerName = u"Speaker " + engine::text::toString(speaker);
    d.ContentStr = std::move(text);
    d.TimeUnix = 1'800'000'000.0;
    return d;
}

class TeamFightRoomChatTest : public team_fight_test::TeamFightFixture {
protected:
    UI_TeamFightRoom& Room(peers::SecondServerLink& link) {
        GData::mConnRoomID = 301;
        GData::mConnStageID = 1;
        GData::mConnMemAry[0] = TConnBattMemInfo{
            .playerID = kMe, .playerLv = 30, .cardID = 1, .playerName = u"H", .colorKind = 1, .isHost = true};
        UI_TeamFightRoom::Inst()->Show(true);
        EXPECT_TRUE(
            t.stepUntil([] { return UI_TeamFightRoom::IsExist() && UI_TeamFightRoom::Inst()->IsLoaded(); }, 300));
        EXPECT_TRUE(t.stepUntil([&] { return !link.Requests(120, 34).empty(); }, 10));
        link.Deliver(120, 34, std::vector<std::uint8_t>{0, 0});
        t.step(3);
        return *UI_TeamFightRoom::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_TeamFightRoom::Inst()->object()); }
};

TEST_F(TeamFightRoomChatTest, ALineAndAStickerAreDrawnOnTheLobbyPage) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    UI_TeamFightRoom& room = Room(link);
    auto& lobby = GData::mChatDataListAy[0];
    // A line takes three rows (the record and two blanks), a sticker five.
    lobby = {Line(900002, u"Hello!"), {}, {}, Line(900002, u"", 2), {}, {}, {}, {}};
    for (std::size_t i : {1u, 2u, 4u, 5u, 6u, 7u}) lobby[i].isRead = true;
    room.UpdateChatPanel(1);
    t.step(2);
    const auto& rows = room.ChatRows();
    ASSERT_TRUE(rows[0].mObj && rows[0].mObj->activeSelf());
    EXPECT_EQ(rows[0].mContent->text(), u"Hello!");
    EXPECT_EQ(rows[0].mName->text(), u"[u]Speaker 900002[/u]");
    EXPECT_FALSE(rows[0].mSticker->object().activeSelf());
    EXPECT_TRUE(rows[3].mSticker->object().activeSelf()) << "a sticker record without text shows its picture";
    EXPECT_EQ(rows[1].mContent->text(), u"");
    EXPECT_FALSE(rows[8].mObj->activeSelf()) << "past the list";
    EXPECT_TRUE(lobby[0].isRead);
    const float gap = UI_TeamFightRoom::CHAT_OBJECT_GAP;
    EXPECT_FLOAT_EQ(rows[0].mObj->transform().localPosition().y - rows[3].mObj->transform().localPosition().y, 3 * gap);

    // Another page's record leaves the lobby page as it is.
    room.UpdateChatPanel(4);
    EXPECT_EQ(rows[0].mContent->text(), u"Hello!");
}

TEST_F(TeamFightRoomChatTest, FortyRecordsReuseTheRowsAndRowThreeDrawsThreeThenNineteen) {
    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    UI_TeamFightRoom& room = Room(link);
    auto& lobby = GData::mChatDataListAy[0];
    lobby.clear();
    for (int i = 0; i < 40; ++i) lobby.push_back(Line(900002, u"Line " + engine::text::toString(i)));
    room.UpdateChatPanel(1);
    t.step(3);
    // Scrolled to the top, then one row past the pool's first 16: record k is always drawn by row k mod 16.
    engine::SceneObject* view = Ui().find("UI_TeamFightRoom/ChatPanel");
    ASSERT_NE(view, nullptr);
    struct Case {
        float y;
        std::int32_t start, row3;
    };
    for (const Case c : {Case{0.0f, 0, 3}, Case{17 * 25.0f, 16, 19}}) {
        engine::Vec3 p = view->transform().localPosition();
        p.y = c.y;
        view->transform().setLocalPosition(p);
        t.step(1);
        EXPECT_EQ(room.CurrentStartIndex(), c.start) << c.y;
        EXPECT_EQ(room.ChatRows()[3].mCurrentIndex, c.row3) << c.y;
        EXPECT_EQ(room.ChatRows()[3].mContent->text(), u"Line " + engine::text::toString(c.row3));
    }
    EXPECT_EQ(UI_TeamFightRoom::ChatStartIndex(10.0f), 0);
}

}  // namespace team_fight_room_chat_test
