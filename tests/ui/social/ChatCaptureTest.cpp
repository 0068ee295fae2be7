// The chat window drawn at 720x1280 and written as captures: the lobby with another player's lines (hostile markup
// among them), a sticker line, an invitation and a system line; the private page; the sticker panel open; and the
// mute's notice.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/PooledText.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "net/NetTestUtil.h"
#include "rules/GFunction.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/social/UI_Chat.h"

#include <gtest/gtest.h>

#include <memory>

namespace ChatCaptureTest_cpp {

constexpr std::uint32_t kMe = 4242;
constexpr std::uint32_t kBea = 31;

class ChatCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        net_test::ResetNetState();
        GData::ResetStore();
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        GFunction::ClearChatLog();
        GData::mPlayerLoginInfo.playerID = kMe;
        GData::mRoleData.roleName = u"Me";
        ui_test::InstallLayouts(t);
    }
    void TearDown() override {
        // Both windows are closed and the engine stepped before the stores are emptied, so no
        // frame runs with a window open over cleared data.
        UI_Chat::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        t.step(3);
        GFunction::ClearChatLog();
        GData::ResetStore();
        net_test::ResetNetState();
    }
    static TChatData Line(std::uint8_t room, std::uint32_t speaker, std::u16string text, double minutesAgo) {
        TChatData row;
        row.RoomKind = room;
        row.SpeakerID = speaker;
        row.ContentStr = std::move(text);
        row.TimeUnix = GFunction::GetUtcNowFixedServerUnix() - minutesAgo * 60.0;
        return row;
    }
};

TEST_F(ChatCaptureTest, TheLobbyPrivatePageStickersAndMuteAreDrawn) {
    GFunction::SetPlayerNameToCache(kBea, u"Bea");
    // The name goes into the cache with its colour tags raw, while this speaker's message below
    // passes through EscapeMarkup first.
    GFunction::SetPlayerNameToCache(66, u"[FF0000]GM[-]");
    TChatData system = Line(1, 0, u"Maintenance tonight at 2:00.", 30);
    system.SpeakerName = u"System";
    TChatData invite = Line(1, 0xFFFFFFFF, u"Bea invites you to co-op room 301", 5);
    invite.ReceiverID = 301;
    // The text is empty and the sticker id is 0, so zero has to count as a real sticker here, not
    // as none.
    TChatData sticker = Line(1, kBea, u"", 3);
    sticker.StickerID = 0;
    // The lines are added oldest first: 30, 12, 8, 5, 3 and 1 minutes ago.
    for (TChatData row : {system, Line(1, kBea, u"Anyone up for the tower?", 12),
                          Line(1, 66, GFunction::EscapeMarkup(u"[u][c][00FF00]x"), 8), invite, sticker,
                          Line(1, kMe, u"Count me in", 1)})
        GFunction::AddChatData(row);
    TChatData mine = Line(2, kMe, u"See you there", 2);
    mine.ReceiverID = kBea;
    GFunction::AddChatData(mine);
    GFunction::AddChatData(Line(2, kBea, u"Bring a healer!", 1));

    UI_MainBottom::Inst()->openLvBPage(
        EPage::CHAT, [] { UI_Chat::Inst()->Show(true); }, [] { UI_Chat::CloseAndDestroy(); }, u"", true, true);
    // IsExist is tested before Inst is called, and the assert ends the test if no window has
    // loaded within 300 steps, since the rest works on that window.
    ASSERT_TRUE(t.stepUntil([] { return UI_Chat::IsExist() && UI_Chat::Inst()->IsLoaded(); }, 300));
    UI_Chat& chat = *UI_Chat::Inst();
    // What is typed shows in the input's own label.
    chat.ChatInput()->setValue(u"Who is up for co-op?");
    t.step(30);
    ASSERT_TRUE(chat.ChatInput()->label);
    EXPECT_EQ(chat.ChatInput()->label->text(), u"Who is up for co-op?");
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "chat_lobby"));
    // Emptied so that the typed text does not show in the captures that follow.
    chat.ChatInput()->setValue(u"");

    chat.B_Page1(nullptr);
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "chat_private"));

    chat.B_Page0(nullptr);
    chat.B_Sticker(nullptr);
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "chat_stickers"));
    // The same handler that opened the panel is called again to put it away before the mute is
    // captured.
    chat.B_Sticker(nullptr);

    // Six equal messages with no engine step between them have to end in the mute; which round
    // brings it on is not checked.
    for (int i = 0; i < 6; ++i) {
        chat.ChatInput()->setValue(u"spam");
        chat.B_SendMsg(nullptr);
        chat.AddMyMsg();
    }
    t.step(30);
    EXPECT_TRUE(chat.IsForbidden());
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "chat_muted"));
}

}  // namespace ChatCaptureTest_cpp
