// The chat window on its layout over both connections: every object it looks up, the tab walk outside a guild,
// the 36-row pool and where it starts, the scroll bar's end, the rows by speaker, touches on names, the channel,
// the filters' consent, the sticker grid, and the sending side: the flood mute, the private wait for a name, a
// notice under a pending send, "clear" and the text as sent.

#include "app/GConst.h"
#include "content/build/StickerContent.h"
#include "data/GPlayerPrefs.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/testkit/UiDriver.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/GuildTexts.h"
#include "support/net/ChatSendWire.h"
#include "support/net/SecondServerLink.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/common/Com_LongClick.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/social/UI_Chat.h"
#include "ui/social/UI_Friend.h"
#include "ui/system/UI_Connect.h"
#include "ui/versus/TowerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UI_ChatTest_cpp {

using tower_test::Text;
// Prefix for the scene paths in these tests. It ends in a slash, so a relative path such as
// "Page0/Hint0" can be appended directly.
const std::string kRoot = "UI Root (2D)/Camera/UI_Chat/UI_Chat/";
// The id Prepare logs in with. A line spoken by it is the player's own, so it has to differ from
// kOther.
constexpr std::uint32_t kMe = 4242;
constexpr std::uint32_t kOther = 31;

// Drives the real chat window against two scripted connections and checks what it shows, stores
// and sends. Prepare sets the texts, the player and the saved settings; SetUp then adds the second
// connection, over which the chat requests go, while name questions use the connection of the base
// fixture. A test usually adds records to the chat log, opens the window with Opened, acts through
// its handlers or by touch, and delivers the server's answers itself. Since nothing is confirmed
// unless a test does it, the state between request and answer can be checked too.
class UI_ChatTest : public tower_test::TowerFixture {
protected:
    // The chat lists are static, so lines from one test would otherwise show up in the next.
    void ResetScreens() override { GFunction::ClearChatLog(); }
    // The texts are short and distinct, so a test can tell from the last line which notice was
    // given. Those with {0} also show the number that was filled in.
    void Prepare() override {
        Text(FriendTexts::NoticeSpeaker, u"Notice");
        Text(FriendTexts::ChatChannelBad, u"bad channel");
        Text(FriendTexts::ChatChannelNow, u"channel {0}");
        Text(FriendTexts::ChatNoReceiver, u"no receiver");
        Text(FriendTexts::ChatEmptyInput, u"empty");
        Text(GuildTexts::NotInGuild, u"no guild");
        Text(FriendTexts::ChatMuted, u"wait {0}");
        Text(CommonTexts::SwitchOn, u"ON");
        Text(CommonTexts::SwitchOff, u"OFF");
        Text(15054, u"no such player");
        GData::mPlayerLoginInfo.playerID = kMe;
        GData::mPlayerLoginInfo.serverGroupID = 1;
        GData::mRoleData.roleName = u"Me";
        // Guild 0 means no guild. The tests of the disabled guild tab and of the "no guild" notice
        // rest on this.
        GData::mRoleData.guildId = 0;
        // These are saved settings that tests change, so they are written back each time. The
        // filter flags say "off", which is why false is shown as "ON".
        GPlayerPrefs::ChannelID(1);
        GPlayerPrefs::IsLobbyFilterOFF(false);
        GPlayerPrefs::IsGuildFilterOFF(false);
    }
    void CloseScreens() override {
        UI_Friend::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        UI_Chat::CloseAndDestroy();
    }
    void SetUp() override {
        // The base comes first, because the link is built on the engine it prepares. A failed
        // connection ends the test here.
        TowerFixture::SetUp();
        link = std::make_unique<peers::SecondServerLink>(t);
        ASSERT_TRUE(link->Connect());
    }

    // Shows the window, waits until it is loaded and runs two more frames so the first layout is
    // done. Records added before the call are part of that layout. It has to use EXPECT, since an
    // ASSERT cannot leave a function that returns a value.
    UI_Chat& Opened() {
        UI_Chat::Inst()->Show(true);
        EXPECT_TRUE(Loaded<UI_Chat>());
        t.step(2);
        return *UI_Chat::Inst();
    }
    // Builds a record without adding it, so a test can still set the receiver or the speaker's
    // name. The text is taken as given and not escaped. The time is fixed.
    static TChatData Line(std::uint8_t room, std::uint32_t speaker, std::u16string text) {
        TChatData row;
        row.RoomKind = room;
        row.SpeakerID = speaker;
        row.ContentStr = std::move(text);
        row.TimeUnix = 1700000000;
        return row;
    }
    // n text lines from the other player on the page of that room kind: 3 records each.
    static void Lines(std::uint8_t room, int n) {
        for (int i = 0; i < n; ++i) GFunction::AddChatData(Line(room, kOther, u"line " + engine::text::toString(i)));
    }
    // Finds a row by the index of the record it shows, not by its place in the pool, since rows
    // are reused. With three records to a line, the second line is index 3. Hidden rows are
    // skipped, and null means that the record is not on show. Any label name other than the two
    // tested gives the time label.
    engine::Label* RowLabel(UI_Chat& chat, std::int32_t index, const char* label) {
        for (const UI_Chat::ChatObject& row : chat.ChatRows())
            if (row.CurrentIndex == index && row.ChatObj && row.ChatObj->activeSelf()) {
                if (std::string(label) == "NameLabel") return row.NameLabel.get();
                if (std::string(label) == "ContentLabel") return row.ContentLabel.get();
                return row.TimeLabel.get();
            }
        return nullptr;
    }
    // The chat messages sent so far on the second connection. The same main number with 2 is a
    // filter request and with 3 a channel request. The list grows until ClearSent, so tests
    // compare counts before and after.
    std::vector<std::vector<std::uint8_t>> Sends() const { return link->Requests(110, 1); }
    // Types a text and presses send, then lets the server confirm it.
    void Say(UI_Chat& chat, std::u16string text, bool confirm = true) {
        chat.ChatInput()->setValue(text);
        const std::size_t before = Sends().size();
        chat.B_SendMsg(nullptr);
        t.step(1);
        // Confirms only when a request really went out. A muted or refused text sends none, and a
        // confirmation for it would answer nothing. The byte 0 means accepted.
        if (confirm && Sends().size() > before) link->Deliver(110, 1, std::vector<std::uint8_t>{0});
    }
    // Walks back over the filler records, which are empty, to the last one with content. Pages
    // count from 0 while room kinds count from 1, so a line of kind 2 is found on page 1.
    const TChatData& LastRecordOf(std::size_t page) {
        const auto& list = GData::mChatDataListAy[page];
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (!it->IsEmpty()) return *it;
        // Static, because the function returns a reference and an empty page has no record to
        // refer to.
        static const TChatData none;
        return none;
    }

    // Owned by the fixture and made anew in SetUp, so the requests recorded by one test do not
    // reach the next.
    std::unique_ptr<peers::SecondServerLink> link;
};

TEST_F(UI_ChatTest, EveryObjectTheScreenLooksUpIsThere) {
    UI_Chat& chat = Opened();
    engine::testkit::UiDriver ui = Ui();
    const std::vector<std::string> paths = {"BackSprite",
                                            "Page0/Label0",
                                            "Page0/Sprite0",
                                            "Page0/Hint0",
                                            "Page1/Label1",
                                            "Page1/Hint1",
                                            "Page2/Sprite2",
                                            "Page2/Lock2",
                                            "Page3/Hint3",
                                            "ConfigObj/AllSwitchLabel",
                                            "ConfigObj/GuildSwitchLabel",
                                            "ConfigObj/AlphaSlider",
                                            "ConfigObj/B_AllSwitch",
                                            "ConfigObj/B_GuildSwitch",
                                            "ConfigObj/B_CloseConfig",
                                            "B_OpenConfig",
                                            "B_Back",
                                            "ChatPanel/ChatEndObject",
                                            "ChatSlideBar",
                                            "I_Channel",
                                            "ChannelCountLabel",
                                            "I_Subject",
                                            "InputObj/I_Chat",
                                            "InputObj/B_Sticker",
                                            "InputObj/B_SendMsg",
                                            "InputObj/Mask",
                                            "InputObj/StickerPanel/StartObject",
                                            "InputObj/StickerPanel/EndObject"};
    // An expectation per path, with the path as its message, so one run lists all that are
    // missing. The lookup also finds hidden objects: the children of ConfigObj are found here
    // although it is inactive.
    for (const std::string& p : paths) EXPECT_NE(ui.find(kRoot + p), nullptr) << p;
    EXPECT_TRUE(chat.ChatScrollView() && chat.ChatInput() && chat.ChannelInput() && chat.SubjectInput());
    // The labels and textures of the whole pool are checked, since the other tests use them
    // without asking.
    for (const UI_Chat::ChatObject& row : chat.ChatRows()) {
        EXPECT_TRUE(row.ChatObj && row.NameLabel && row.ContentLabel && row.TimeLabel && row.SticketTexture &&
                    row.Collider);
    }
    for (const UI_Chat::StickerObject& s : chat.StickerObjs()) EXPECT_TRUE(s.StickerObj && s.SticketTexture);
    EXPECT_FALSE(ui.active(kRoot + "ChatPanel/ChatTemplate"));
    EXPECT_FALSE(ui.active(kRoot + "ConfigObj"));
    EXPECT_FALSE(ui.active(kRoot + "Page3")) << "the room's tab shows only with a room";
    EXPECT_FALSE(ui.active(kRoot + "Page2/Lock2"));
    EXPECT_EQ(ui.text(kRoot + "ChannelCountLabel"), u"/100");
    // Comes from the saved channel that Prepare set to 1.
    EXPECT_EQ(chat.ChannelInput()->value(), u"1");
    EXPECT_EQ(ui.text(kRoot + "ConfigObj/AllSwitchLabel"), u"ON");
}

TEST_F(UI_ChatTest, StartRowsStickerRowsAndTaggedNames) {
    struct Case {
        float y;
        std::int32_t start;
    };
    // The results fit rounding y to a whole number, dividing by 25 and stepping back one row, but
    // not below 0. So 49.4 becomes 49, then 1, then 0, while 49.6 becomes 50, then 2, then 1. A
    // half at 74.5 goes down to 74 and gives 1. There is no upper limit here: 1000 gives 39, and
    // keeping the start inside the list is left to the layout.
    for (const Case c : {Case{0.0f, 0}, Case{24.0f, 0}, Case{49.4f, 0}, Case{49.6f, 1}, Case{50.0f, 1}, Case{74.5f, 1},
                         Case{75.5f, 2}, Case{275.0f, 10}, Case{-300.0f, 0}, Case{1000.0f, 39}})
        EXPECT_EQ(UI_Chat::ChatStartIndex(c.y), c.start) << c.y;
    // Four stickers to a row, rounded up: 7 need two rows and 21 need six.
    for (const auto& [count, rows] :
         {std::pair{0, 0}, std::pair{1, 1}, std::pair{4, 1}, std::pair{7, 2}, std::pair{12, 3}, std::pair{21, 6}})
        EXPECT_EQ(UI_Chat::StickerRows(count), rows) << count;
    // Tags are dropped and the text between them is kept, so a name made only of tags comes out
    // empty.
    EXPECT_EQ(UI_Chat::GetName(u"[FF0000]Zed[-]"), u"Zed");
    EXPECT_EQ(UI_Chat::GetName(u"[-]"), u"");
}

TEST_F(UI_ChatTest, OutsideAGuildTheGuildTabStaysDisabledAndAnotherPagesLineOnlyLightsItsHint) {
    Lines(2, 1);  // an unread private line
    UI_Chat& chat = Opened();
    engine::testkit::UiDriver ui = Ui();
    EXPECT_TRUE(ui.active(kRoot + "Page1/Hint1")) << "the reset lights unread pages";
    auto* guild = ui.find(kRoot + "Page2/Sprite2")->getComponent<engine::Sprite>();
    auto* lobby = ui.find(kRoot + "Page0/Sprite0")->getComponent<engine::Sprite>();
    // Read from the screen and not written out here. It must differ from white, or the later check
    // that the guild tab keeps its colour could not tell it from an unselected tab.
    const engine::Color disabled = guild->color();
    EXPECT_NE(disabled, engine::Color::white);
    EXPECT_EQ(lobby->color(), GConst::CLR_SELTAB);
    // The collider being off stops touches. The handler is called directly further down, which
    // shows that it refuses by itself as well.
    EXPECT_FALSE(ui.find(kRoot + "Page2")->getComponent<engine::BoxCollider>()->enabled());

    chat.B_Page1(nullptr);
    EXPECT_EQ(chat.ChatPage(), EChatPage::Private);
    // The tab that was left returns to white, so the walk did reach the lobby's tab before it
    // stopped.
    EXPECT_EQ(lobby->color(), engine::Color::white);
    EXPECT_EQ(guild->color(), disabled) << "the walk stops at the guild tab";
    // Opening a page puts out its unread hint.
    EXPECT_FALSE(ui.active(kRoot + "Page1/Hint1"));
    chat.B_Page2(nullptr);
    EXPECT_EQ(chat.ChatPage(), EChatPage::Private) << "no guild page outside a guild";

    // A lobby line arriving while the private page is open. It may light the lobby's hint but must
    // not switch the page.
    Lines(1, 1);
    EXPECT_TRUE(ui.active(kRoot + "Page0/Hint0"));
    EXPECT_EQ(chat.ChatPage(), EChatPage::Private);
}

TEST_F(UI_ChatTest, ThePoolStartsAtTheNewestLineAndHoldsItsLastRowsAtTheEnd) {
    Lines(1, 10);  // 30 records
    UI_Chat& chat = Opened();
    engine::ScrollBar* bar = Ui().find(kRoot + "ChatSlideBar")->getComponent<engine::ScrollBar>();
    EXPECT_FLOAT_EQ(bar->value(), 0.0f) << "30 records fit: the bar stays at the top";
    EXPECT_EQ(chat.CurrentStartIndex(), 0);
    int shown = 0;
    // Counts the rows in use: 30 records leave 6 of the 36 rows hidden.
    for (const UI_Chat::ChatObject& row : chat.ChatRows()) shown += row.ChatObj->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 30);

    GFunction::AddChatData(Line(1, kOther, u"one more"));  // 33 records
    // With 33 records the bar goes to its end, although the pool of 36 rows could still hold them
    // all.
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    Lines(1, 3);  // 42 records
    const auto count = static_cast<std::int32_t>(chat.CurrentChatDataList().size());
    ASSERT_EQ(count, 42);
    // Laid out from start 10 (y 275): 10 + 36 runs past the end, so only a forced layout moves, to 42 - 36.
    engine::ScrollView* view = chat.ChatScrollView();
    // The spring has to be off before the view is moved by hand, or it could pull the list back
    // from the position being tested.
    view->disableSpring();
    view->transform().setLocalPosition({0.0f, 275.0f, 0.0f});
    const std::int32_t before = chat.CurrentStartIndex();
    // The unforced update leaves the start row where it is, because the wanted range runs past the
    // last record.
    chat.UpdateChatObject(false);
    EXPECT_EQ(chat.CurrentStartIndex(), before);
    chat.UpdateChatObject(true);
    EXPECT_EQ(chat.CurrentStartIndex(), 6);
    // From 6 on, the 36 rows cover records 6 to 41, so none is left over. Each row's object is
    // named after its record, which is what lets other tests find a row by a path such as
    // "ChatPanel/9".
    for (const UI_Chat::ChatObject& row : chat.ChatRows()) {
        EXPECT_GE(row.CurrentIndex, 6);
        EXPECT_LT(row.CurrentIndex, 42);
        EXPECT_EQ(row.ChatObj->name(), std::to_string(row.CurrentIndex));
    }
}

TEST_F(UI_ChatTest, RowsShowEachSpeakerInItsColourWithOtherPlayersMarkupLiteral) {
    // Cached with its tags as typed. The row is expected to show them escaped, so a player cannot
    // colour a name or pass for somebody else.
    GFunction::SetPlayerNameToCache(kOther, u"[FF0000]GM[-]");
    GFunction::SetPlayerNameToCache(77, u"Bea");
    // This speaker id marks an invitation, and its ReceiverID holds a room number, here 9, not a
    // player. The text is drawn in the name label and the content label stays empty.
    TChatData invite = Line(1, 0xFFFFFFFF, u"Join room 9");
    invite.ReceiverID = 9;
    TChatData system = Line(1, 0, u"maintenance");
    system.SpeakerName = u"System";
    // Differs from the system line above only in its receiver. Being addressed to this player is
    // what changes its colour.
    TChatData toPlayer = Line(1, 0, u"for you");
    toPlayer.SpeakerName = u"System";
    toPlayer.ReceiverID = kMe;
    // The order decides the indexes checked below: three records to a line put these at 0, 3, 6
    // and 9.
    for (TChatData row : {Line(1, kOther, GFunction::EscapeMarkup(u"[u][c][00FF00]x")), invite, system, toPlayer})
        GFunction::AddChatData(row);
    // A private line of one's own shows the receiver's name behind a ">", so the receiver must be
    // set and its name cached.
    TChatData mine = Line(2, kMe, u"hello");
    mine.ReceiverID = 77;
    GFunction::AddChatData(mine);
    GFunction::AddChatData(Line(2, 77, u"hi"));

    UI_Chat& chat = Opened();
    struct Case {
        std::int32_t index;
        std::u16string name, content;
        engine::Color colour;
    };
    const std::u16string gm = GFunction::EscapeMarkup(u"[FF0000]GM[-]");
    const Case lobby[] = {
        {0, u"[u]" + gm + u"[/u]", GFunction::EscapeMarkup(u"[u][c][00FF00]x"), GConst::ENABLE_COLOR},
        {3, u"[u]Join room 9[/u] ", u"", engine::Color{0.0f, 1.0f, 0.0f, 1.0f}},
        {6, u"[u]System[/u] maintenance", u"", GConst::SYSTEM_MSG_COLOR},
        {9, u"[u]System[/u] for you", u"", GConst::TO_PLAYER_MSG_COLOR},
    };
    for (const Case& c : lobby) {
        engine::Label* name = RowLabel(chat, c.index, "NameLabel");
        // Stops before the pointer is used. The other labels of the same row can then be read
        // without a check.
        ASSERT_NE(name, nullptr) << c.index;
        EXPECT_EQ(name->text(), c.name) << c.index;
        EXPECT_EQ(RowLabel(chat, c.index, "ContentLabel")->text(), c.content) << c.index;
        EXPECT_EQ(name->color(), c.colour) << c.index;
        EXPECT_EQ(RowLabel(chat, c.index, "TimeLabel")->color(), c.colour) << c.index;
    }
    EXPECT_EQ(RowLabel(chat, 1, "NameLabel")->text(), u"") << "filler rows are blank";
    EXPECT_TRUE(GData::mChatDataListAy[0][0].isRead) << "drawn lines are read";
    // The time reads as a local date.
    EXPECT_EQ(RowLabel(chat, 0, "TimeLabel")->text().front(), u'[');
    // Only the bracket and the length are compared, since the digits depend on the time zone of
    // the machine.
    EXPECT_EQ(RowLabel(chat, 0, "TimeLabel")->text().size(), 13u);

    // The rows are read right after this call with no frame between, so changing the page has to
    // fill them at once.
    chat.B_Page1(nullptr);
    const Case priv[] = {
        {0, u">[u]Bea[/u]", u"hello", GConst::TO_PLAYER_MSG_COLOR},
        {3, u"[u]Bea[/u]", u"hi", GConst::PLAYER_MSG_COLOR},
    };
    for (const Case& c : priv) {
        engine::Label* name = RowLabel(chat, c.index, "NameLabel");
        ASSERT_NE(name, nullptr) << c.index;
        EXPECT_EQ(name->text(), c.name) << c.index;
        EXPECT_EQ(RowLabel(chat, c.index, "ContentLabel")->text(), c.content) << c.index;
        EXPECT_EQ(name->color(), c.colour) << c.index;
    }
}

TEST_F(UI_ChatTest, TouchingANameChoosesTheReceiverHoldingItOpensThePopUpAndAnInvitationJoinsItsRoom) {
    GFunction::SetPlayerNameToCache(kOther, u"Zed");
    GFunction::AddChatData(Line(1, kOther, u"hi"));
    GFunction::AddChatData(Line(1, kMe, u"mine"));
    TChatData system = Line(1, 0, u"news");
    system.SpeakerName = u"System";
    GFunction::AddChatData(system);
    UI_Chat& chat = Opened();
    // Names that must choose nobody: the player's own id, zero, text that is not entirely a
    // number, and nothing at all. Page and receiver have to stay as they were.
    for (const std::string& name : {std::to_string(kMe), std::string("0"), std::string("12x"), std::string("")})
        chat.B_ClickPlayer(engine::scene::createObject(name));
    EXPECT_EQ(chat.ChatPage(), EChatPage::All);
    EXPECT_EQ(chat.ReceiverID(), 0u);

    // The name object carries the speaker's id. Held, it opens the friend pop-up for that player instead.
    engine::testkit::UiDriver ui = Ui();
    engine::Vec2 at;
    // The point is worked out from the row's place on the screen, so the press goes through the
    // real touch handling and not straight to a handler.
    ASSERT_TRUE(ui.screenPoint(kRoot + "ChatPanel/0/" + std::to_string(kOther), at));
    t.input().longPress(at.x, at.y, 0.8f);
    t.step(60);
    ASSERT_TRUE(UI_Friend::IsExist());
    EXPECT_EQ(chat.ChatPage(), EChatPage::All) << "a hold is no click";
    EXPECT_EQ(chat.ReceiverID(), 0u);
    UI_Friend::CloseAndDestroy();
    // The pop-up's own asks get no answer here; their waiting overlay would cover the list.
    SettleScreen();
    ASSERT_TRUE(ui.tap(kRoot + "ChatPanel/0/" + std::to_string(kOther)));
    t.step(2);
    // A short touch does three things: it opens the private page, stores the receiver and writes
    // the cached name into the subject box.
    EXPECT_EQ(chat.ChatPage(), EChatPage::Private);
    EXPECT_EQ(chat.ReceiverID(), kOther);
    EXPECT_EQ(chat.SubjectInput()->value(), u"Zed");

    // An invitation's line joins its room on a touch and has no long press.
    TChatData invite = Line(1, 0xFFFFFFFF, u"Join room 9");
    invite.ReceiverID = 9;
    GFunction::AddChatData(invite);
    chat.B_Page0(nullptr);
    t.step(2);
    // Forgets earlier requests, so a room request found afterwards can only come from the touch.
    link->ClearSent();
    // Three lines came before, so the invitation is record 9. The second 9 is the name object,
    // which carries the room number in place of a speaker's id.
    ASSERT_TRUE(ui.tap(kRoot + "ChatPanel/9/9"));
    t.step(2);
    EXPECT_FALSE(ui.find(kRoot + "ChatPanel/9/9")->getComponent<Com_LongClick>()->IsEnable());
    bool asked = false;
    // The room request has main number 120, unlike the chat requests, which use 110.
    for (const wire::ClientFrame& f : link->Sent()) asked = asked || f.main == 120;
    EXPECT_TRUE(asked) << "the room is asked for";
    EXPECT_EQ(chat.ChatPage(), EChatPage::All);
}

// A row that showed an invitation, filled again with a player's line as the list changes: its name chooses that
// player and asks for no room.
TEST_F(UI_ChatTest, ARowOnceAnInvitationChoosesThePlayerOfItsNewLine) {
    GFunction::SetPlayerNameToCache(kOther, u"Zed");
    // Three lines of filler put the invitation at record 9. The same three are added again below,
    // so the new line lands on the same index and the row is filled a second time.
    for (int i = 0; i < 3; ++i) GFunction::AddChatData(Line(1, kMe, u"mine"));
    TChatData invite = Line(1, 0xFFFFFFFF, u"Join room 9");
    invite.ReceiverID = 9;
    GFunction::AddChatData(invite);
    UI_Chat& chat = Opened();
    engine::testkit::UiDriver ui = Ui();
    ASSERT_TRUE(ui.find(kRoot + "ChatPanel/9/9"));

    // Clears the records but not the rows, which keep whatever the invitation left in them.
    GFunction::ClearChatLog();
    for (int i = 0; i < 3; ++i) GFunction::AddChatData(Line(1, kMe, u"mine"));
    GFunction::AddChatData(Line(1, kOther, u"back"));
    // Forced, because the page is already the current one and the list was changed behind it.
    chat.SetPage(EChatPage::All, true);
    t.step(2);
    link->ClearSent();
    const std::string name = kRoot + "ChatPanel/9/" + std::to_string(kOther);
    ASSERT_TRUE(ui.tap(name));
    t.step(2);
    EXPECT_EQ(chat.ChatPage(), EChatPage::Private);
    EXPECT_EQ(chat.ReceiverID(), kOther);
    // Fails if the row still carries the invitation's touch action.
    for (const wire::ClientFrame& f : link->Sent()) EXPECT_NE(f.main, 120) << "no room is asked";
    // The invitation had switched the long press off, so filling the row with a player's line has
    // to switch it on again.
    EXPECT_TRUE(ui.find(name)->getComponent<Com_LongClick>()->IsEnable());
}

TEST_F(UI_ChatTest, TheChannelInputRefusesOutOfRangeKeepsTheSameAndSendsAnother) {
    UI_Chat& chat = Opened();
    struct Case {
        std::u16string typed;
        std::u16string notice;
        bool sent;
    };
    // The cases run in order on one window. The first three leave the channel at 1, which the
    // third relies on for its "same channel" notice. 0 is a valid channel, while 101 is above the
    // 100 shown beside the box.
    const Case cases[] = {{u"101", u"bad channel", false},
                          {u"abc", u"bad channel", false},
                          {u"1", u"channel 1", false},
                          {u"0", u"", true}};
    for (const Case& c : cases) {
        link->ClearSent();
        chat.ChannelInput()->setValue(c.typed);
        chat.B_ChangeChannel();
        t.step(1);
        const auto asks = link->Requests(110, 3);
        EXPECT_EQ(asks.size(), c.sent ? 1u : 0u) << engine::text::toUtf8(c.typed);
        if (!c.notice.empty()) {
            EXPECT_EQ(LastRecordOf(0).ContentStr, c.notice);
            // After a refusal the box returns to the channel in use and does not keep the bad
            // text.
            EXPECT_EQ(chat.ChannelInput()->value(), u"1");
        }
        if (c.sent) {
            ASSERT_EQ(asks[0], (std::vector<std::uint8_t>{0, 0}));
            // Once accepted, the window, the saved setting and the notice must all agree on
            // channel 0.
            link->Deliver(110, 3, std::vector<std::uint8_t>{0});
            t.step(2);
            EXPECT_EQ(chat.ChannelID(), 0);
            EXPECT_EQ(GPlayerPrefs::ChannelID(), 0);
            EXPECT_EQ(LastRecordOf(0).ContentStr, u"channel 0");
        }
    }
}

TEST_F(UI_ChatTest, AFilterChangesOnlyOnTheServersConsent) {
    UI_Chat& chat = Opened();
    engine::testkit::UiDriver ui = Ui();
    // Asks the server to turn the lobby filter off. The saved setting must not move yet.
    chat.B_LobbyFliter(nullptr);
    const auto asks = link->Requests(110, 2);
    ASSERT_EQ(asks.size(), 1u);
    // Both flags are sent, the lobby's first: it goes as 1 because it is to change, and the
    // guild's stays 0.
    EXPECT_EQ(asks[0], (std::vector<std::uint8_t>{1, 0})) << "the request carries the flag as it would be";
    EXPECT_FALSE(GPlayerPrefs::IsLobbyFilterOFF());
    link->Deliver(110, 2, std::vector<std::uint8_t>{1});
    EXPECT_FALSE(GPlayerPrefs::IsLobbyFilterOFF()) << "refused";
    // A refusal must not block another try. This time the answer is 0, and the setting and its
    // label follow.
    chat.B_LobbyFliter(nullptr);
    link->Deliver(110, 2, std::vector<std::uint8_t>{0});
    EXPECT_TRUE(GPlayerPrefs::IsLobbyFilterOFF());
    EXPECT_EQ(ui.text(kRoot + "ConfigObj/AllSwitchLabel"), u"OFF");
    // The guild's switch has to stay as it was, though its flag travelled in the same request.
    EXPECT_EQ(ui.text(kRoot + "ConfigObj/GuildSwitchLabel"), u"ON");
}

TEST_F(UI_ChatTest, StickersThatCannotLoadOnlyShortenTheGrid) {
    UI_Chat& chat = Opened();
    // The stickers are dropped from the list as their loading fails, so the test waits until it is
    // empty and the first cell is hidden.
    ASSERT_TRUE(t.stepUntil(
        [&] { return chat.StickerList().empty() && !chat.StickerObjs()[0].StickerObj->activeSelf(); }, 120));
    chat.B_Sticker(nullptr);
    t.step(20);
    EXPECT_TRUE(chat.IsStickerOn());
    EXPECT_TRUE(Ui().active(kRoot + "InputObj/Mask"));
    for (const UI_Chat::StickerObject& s : chat.StickerObjs()) EXPECT_FALSE(s.StickerObj->activeSelf());
    // Three rows of room however few stickers there are.
    const float top = Ui().find(kRoot + "InputObj/StickerPanel/StartObject")->transform().localPosition().y;
    // Positions fall as the panel goes down, so the end lies three sticker heights below the start
    // even with nothing to show.
    EXPECT_FLOAT_EQ(Ui().find(kRoot + "InputObj/StickerPanel/EndObject")->transform().localPosition().y,
                    top - 3 * UI_Chat::STICKER_HEIGHT);
    // The same button closes the panel again.
    chat.B_Sticker(nullptr);
    EXPECT_FALSE(chat.IsStickerOn());
}

TEST_F(UI_ChatTest, SevenStickersThatLoadFillTwoRowsWithTheirPictures) {
    // Seven of the twelve stickers the window asks for are there: their bundle and index entries beside the
    // layouts', the index read again.
    std::vector<std::string> names;
    // Sticker names are made from numbers starting at 1, while the cells below are counted from 0.
    for (int k = 1; k <= 7; ++k) names.push_back(GFunction::GetStickerName(k));
    // Has to come before the window opens, since that is when it asks for its stickers.
    ui_test::InstallPictures(t, content::kStickerBundle, content::stickerPictureBundle(names));

    UI_Chat& chat = Opened();
    // The five that are missing fall out, which leaves exactly seven.
    ASSERT_TRUE(t.stepUntil([&] { return chat.StickerList().size() == 7u; }, 300));
    chat.B_Sticker(nullptr);
    const auto& cells = chat.StickerObjs();
    // A cell can be on show before its picture has arrived, so the pictures are waited for
    // separately, once the panel is open.
    ASSERT_TRUE(t.stepUntil(
        [&] {
            for (std::size_t k = 0; k < 7; ++k)
                if (!cells[k].SticketTexture->mainTexture) return false;
            return true;
        },
        300))
        << "every shown sticker gets its picture";
    const float top = Ui().find(kRoot + "InputObj/StickerPanel/StartObject")->transform().localPosition().y;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        SCOPED_TRACE(k);
        // The cells after the seventh belong to the pool as well and have to be hidden, not left
        // empty in the grid.
        EXPECT_EQ(cells[k].StickerObj->activeSelf(), k < 7);
        if (k >= 7) continue;
        EXPECT_EQ(cells[k].StickerObj->name(), std::to_string(k));
        const engine::Vec3 at = cells[k].StickerObj->transform().localPosition();
        // The integer division picks the row and the remainder picks the column. Cell 5 is row 1,
        // column 1: one sticker height below the first row and one width right of the first
        // column.
        EXPECT_FLOAT_EQ(at.y, top - 72.0f - static_cast<float>(k / 4) * UI_Chat::STICKER_HEIGHT) << "row " << k / 4;
        EXPECT_FLOAT_EQ(at.x, static_cast<float>(k % 4) * UI_Chat::STICKER_WIDTH - 249.0f);
    }
    // Two rows in use still leave the panel three rows of room.
    EXPECT_FLOAT_EQ(Ui().find(kRoot + "InputObj/StickerPanel/EndObject")->transform().localPosition().y,
                    top - 3 * UI_Chat::STICKER_HEIGHT);
}

// ---- sending ----

TEST_F(UI_ChatTest, FiveSendsMaySpanAnyTimeButASixthWithinFiveSecondsMutesForThirty) {
    Text(FriendTexts::ChatMuted, u"wait {0}");
    struct Step {
        double at;  // seconds since the first send
        bool sent;
        const char16_t* notice;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the flood, the sixth text comes 4.5 seconds after the first and starts 30 seconds of
    // mute. At 14.5, ten of them have passed and the notice says 20; at 35 the mute, which ran to
    // 34.5, is over. In the spread, the sixth text comes 6 seconds after the first, so it still
    // goes out.
    const Case cases[] = {
        {"flood",
         {{0, true, nullptr},
          {1, true, nullptr},
          {2, true, nullptr},
          {3, true, nullptr},
          {4, true, nullptr},
          {4.5, false, u"wait 30"},
          {14.5, false, u"wait 20"},
          {35.0, true, nullptr}}},
        {"spread",
         {{0, true, nullptr},
          {1, true, nullptr},
          {2, true, nullptr},
          {3, true, nullptr},
          {5.5, true, nullptr},
          {6, true, nullptr}}},
    };
    t.setDelta(10000);
    for (const Case& c : cases) {
        UI_Chat& chat = Opened();
        const double start = engine::clock().realtimeSinceStartup();
        for (const Step& s : c.steps) {
            // Measured anew for each step, because Say runs a frame of its own. Only the time
            // still missing is waited for, so the small steps do not add up.
            const double now = engine::clock().realtimeSinceStartup() - start;
            if (s.at > now) t.stepFor(s.at - now);
            const std::size_t before = Sends().size();
            Say(chat, u"hey");
            // Each text is typed in full and confirmed when sent, so a missing request means that
            // the mute stopped it.
            EXPECT_EQ(Sends().size(), before + (s.sent ? 1u : 0u)) << c.name << " at " << s.at;
            if (s.notice) {
                EXPECT_EQ(LastRecordOf(0).ContentStr, s.notice) << c.name << " at " << s.at;
            }
        }
        // A new window lifts the mute and forgets the sends.
        UI_Chat::CloseAndDestroy();
        t.step(2);
    }
}

TEST_F(UI_ChatTest, TheTextGoesAsTypedWithoutLineBreaksAndTheOwnLineOnlyOnConfirmation) {
    UI_Chat& chat = Opened();
    // Left unconfirmed, so that the state between sending and the server's answer can be looked
    // at.
    Say(chat, u"a\nb[FF0000]", false);
    const auto sends = Sends();
    ASSERT_EQ(sends.size(), 1u);
    // The line break is gone but the tag is sent as typed. Escaping happens when the player's own
    // line is added, as checked after the confirmation.
    EXPECT_EQ(ReadChatTextSend(sends[0]), (TChatSendWire{.channelKind = 1, .kind = 1, .text = u"ab[FF0000]"}))
        << "a lobby text, as typed";
    EXPECT_TRUE(chat.CurrentChatDataList().empty()) << "nothing before the server confirms";

    // A notice while the send waits goes in on its own; the confirmation still adds the player's line.
    chat.ChatInput()->setValue(u"");
    chat.B_SendMsg(nullptr);
    EXPECT_EQ(LastRecordOf(0).ContentStr, u"empty");
    link->Deliver(110, 1, std::vector<std::uint8_t>{0});
    const TChatData& own = LastRecordOf(0);
    // The notice in between must not have replaced the pending line. It is added with its speaker
    // and its escaped text, and the input box is emptied.
    EXPECT_EQ(own.SpeakerID, kMe);
    EXPECT_EQ(own.ContentStr, GFunction::EscapeMarkup(u"ab[FF0000]"));
    EXPECT_EQ(chat.ChatInput()->value(), u"");
    // This counts lines and not records: the notice and the player's own line make 2, although
    // each takes up several records.
    EXPECT_EQ(GData::mRealMsgAy[0], 2);

    // Not online: the pending line is dropped, and a later confirmation adds nothing.
    Say(chat, u"second", false);
    // Any pending line is tied to this answer. The byte 1 refuses it, so only a notice is added.
    link->Deliver(110, 1, std::vector<std::uint8_t>{1});
    link->Deliver(110, 3, std::vector<std::uint8_t>{0});
    EXPECT_EQ(GData::mRealMsgAy[0], 3) << "the not-online notice only";

    // "clear" empties this page alone and sends nothing.
    Lines(2, 1);
    chat.ChatInput()->setValue(u"clear");
    const std::size_t before = Sends().size();
    // The word is handled by the window itself, so the number of requests must not change.
    chat.B_SendMsg(nullptr);
    EXPECT_EQ(Sends().size(), before);
    EXPECT_TRUE(chat.CurrentChatDataList().empty());
    // The private line put in above still has its three records, which shows that only the lobby
    // page was emptied.
    EXPECT_EQ(GData::mChatDataListAy[1].size(), 3u);
}

TEST_F(UI_ChatTest, APrivateTextWaitsForTheNameAskedAndARefusalDropsIt) {
    // Typed into the subject box in place of a name. The window must learn the player's name from
    // the server before it can send.
    const std::u16string longId = GFunction::GetLongId(kOther, 1);
    struct Case {
        const char* name;
        bool refuse;
    };
    // Each case gets a new window, so no receiver or waiting text is carried over from the first
    // to the second.
    for (const Case c : {Case{"answered", false}, Case{"refused", true}}) {
        UI_Chat::CloseAndDestroy();
        t.step(2);
        UI_Chat& chat = Opened();
        chat.B_Page1(nullptr);
        // The answered case leaves a name in the cache. Without clearing it, the second case would
        // have no need to ask and there would be nothing to refuse.
        GData::mPlayerNameCacheDic.clear();
        chat.SubjectInput()->setValue(longId);
        chat.ChatInput()->setValue(u"psst");
        // Requests are kept across both cases, so the test looks for one more than before.
        const std::size_t asked = SentAs(15, 20).size();
        chat.B_SendMsg(nullptr);
        ASSERT_EQ(SentAs(15, 20).size(), asked + 1) << c.name;
        EXPECT_TRUE(chat.IsWaitForSend());
        game->ForceStopWaitServer();
        // Another player's name arriving first sends nothing.
        Deliver(15, 20, wire::Writer().u8(0).u32(99).text(u"Other"));
        // In the first case nothing has been sent at all. In the second, the message of the first
        // is still on record, so the check rests on the window still waiting.
        EXPECT_TRUE(Sends().empty() || chat.IsWaitForSend()) << c.name;
        const std::size_t before = Sends().size();
        if (c.refuse) {
            // The byte 1 refuses the question. The window has to stop waiting and put the notice
            // on the private page.
            Deliver(15, 20, wire::Writer().u8(1));
            EXPECT_FALSE(chat.IsWaitForSend());
            EXPECT_EQ(LastRecordOf(1).ContentStr, u"no such player");
            // The right name arriving late must not bring the dropped text back.
            Deliver(15, 20, wire::Writer().u8(0).u32(kOther).text(u"Zed"));
            EXPECT_EQ(Sends().size(), before) << "a refusal drops the text";
        } else {
            Deliver(15, 20, wire::Writer().u8(0).u32(kOther).text(u"Zed"));
            const auto sends = Sends();
            ASSERT_EQ(sends.size(), before + 1);
            // The text held during the wait goes out unchanged, now with the receiver's id.
            EXPECT_EQ(ReadChatTextSend(sends.back()),
                      (TChatSendWire{.channelKind = 2, .receiver = kOther, .kind = 1, .text = u"psst"}));
            EXPECT_EQ(chat.ReceiverID(), kOther);
            EXPECT_EQ(chat.SubjectInput()->value(), u"Zed");
            link->Deliver(110, 1, std::vector<std::uint8_t>{0});
            // As on the lobby, the player's own line is there after the server has confirmed it.
            EXPECT_EQ(LastRecordOf(1).ContentStr, u"psst");
        }
    }
}

TEST_F(UI_ChatTest, PagesWithoutSomebodyToTalkToRefuseWithTheirNotice) {
    UI_Chat& chat = Opened();
    // Puts the window on the guild page directly, which the tab itself does not allow outside a
    // guild.
    chat.SetPage(EChatPage::Guild, true);
    // The sticker handler takes its index from the name of the object, as the cells of the grid
    // are named.
    engine::SceneObject* sticker = engine::scene::createObject("3");
    chat.B_SendSticker(sticker);
    EXPECT_EQ(LastRecordOf(2).ContentStr, u"no guild");
    chat.SetPage(EChatPage::Private, true);
    chat.SubjectInput()->setValue(u"");
    chat.ChatInput()->setValue(u"x");
    chat.B_SendMsg(nullptr);
    EXPECT_EQ(LastRecordOf(1).ContentStr, u"no receiver");
    chat.SubjectInput()->setValue(u"12345");
    chat.B_SendMsg(nullptr);
    // An empty subject and a subject that names no one each add one notice, so the private page
    // counts 2.
    EXPECT_EQ(GData::mRealMsgAy[1], 2);
    // None of the three attempts, one sticker and two texts, may have reached the server.
    EXPECT_TRUE(Sends().empty());

    // On the lobby a sticker goes with its index.
    chat.SetPage(EChatPage::All, true);
    chat.B_SendSticker(sticker);
    const auto sends = Sends();
    ASSERT_EQ(sends.size(), 1u);
    // The lobby's kind, then 2 where a text has 1, then the sticker's index.
    EXPECT_EQ(sends[0], (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace UI_ChatTest_cpp
