// The gift code page: the code typed, trimmed and sent as one text, nothing sent for an empty or too long code,
// and each answer's message with the input emptied.

#include "app/GDefine.h"
#include "data/GData.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/PooledText.h"
#include "engine/widgets/InputField.h"
#include "ui/system/LoginBench.h"
#include "ui/system/UI_Connect.h"
#include "ui/system/UI_SerialCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UI_SerialCodeTest_cpp {

// Runs the gift code page on a connected game socket. The fixture fills the text table and
// connects; one test calls the trimming function directly, while the other opens the page, types
// and taps, then reads the frames sent under the pair (2, 7) and delivers answers under the same
// pair. Closing comes last, because the answers need the page alive.
const std::string kRoot = "UI Root (2D)/Camera/UI_SerialCode/UI_SerialCode/";

class UI_SerialCodeTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        // Each text spells its own id, so a message on the page shows which id was chosen: 50084
        // reads "Text 50084".
        for (std::int32_t id = 50080; id <= 50085; ++id)
            GData::mCommonStrDic.insert_or_assign(
                id, TTextData{id, engine::text::PooledText(u"Text " + engine::text::toString(id))});
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    // The page goes first and gets two steps to disappear before the store and the bench are torn
    // down beneath it.
    void TearDown() override {
        UI_SerialCode::CloseAndDestroy();
        t.step(2);
        GData::ResetStore();
        LoginBench::TearDown();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
    std::vector<std::u16string> CodesSent() {
        std::vector<std::u16string> out;
        // A payload must hold exactly one text: a failed read or bytes left over fail the test.
        for (const wire::ClientFrame& f : SentAs(2, 7)) {
            wire::Reader r(f.payload);
            out.push_back(r.text());
            EXPECT_FALSE(r.failed());
            EXPECT_EQ(r.remaining(), 0u);
        }
        return out;
    }
};

TEST_F(UI_SerialCodeTest, OnlyATrimmedCodeOfOneToFifteenUnitsIsSent) {
    struct Case {
        std::u16string input, sent;
    };
    // An empty result means nothing is to be sent. Length counts after trimming: fifteen letters
    // between two spaces are 17 units typed but pass, while sixteen letters give nothing. The
    // inner space of "A B" stays, and the wide space U+3000 is trimmed like a tab.
    const Case cases[] = {
        {u"  GIFT2026 ", u"GIFT2026"},
        {u"\u3000CODE\t", u"CODE"},
        {u"", u""},
        {u"    ", u""},
        {u"A B", u"A B"},
        {u"ABCDEFGHIJKLMNO", u"ABCDEFGHIJKLMNO"},
        {u"ABCDEFGHIJKLMNOP", u""},
        {u" ABCDEFGHIJKLMNO ", u"ABCDEFGHIJKLMNO"},
    };
    for (const Case& c : cases) EXPECT_EQ(UI_SerialCode::CodeToSend(c.input), c.sent);
}

TEST_F(UI_SerialCodeTest, ACodeTypedIsSentAndEachAnswerShowsItsMessage) {
    UI_SerialCode::OpenSerialCode();
    ASSERT_TRUE(t.stepUntil([] { return UI_SerialCode::Inst()->IsLoaded(); }, 300));
    t.step(10);
    for (const char* part : {"Mask", "L_Message", "InputSerialCode", "EnterButton"})
        EXPECT_NE(Ui().find(kRoot + part), nullptr) << part;
    EXPECT_EQ(Ui().plainText(kRoot + "L_Message"), u"Text 50084");
    EXPECT_NEAR(Ui().alpha(kRoot + "Mask"), UI_SerialCode::MASK_ALPHA, 0.01f);
    // Nothing typed: nothing sent.
    ASSERT_TRUE(Ui().tap(kRoot + "EnterButton"));
    t.step(2);
    EXPECT_TRUE(CodesSent().empty());
    ASSERT_TRUE(Ui().tap(kRoot + "InputSerialCode"));
    t.input().type(u"  GIFT2026  ");
    t.step();
    ASSERT_TRUE(Ui().tap(kRoot + "EnterButton"));
    t.step(2);
    EXPECT_EQ(CodesSent(), (std::vector<std::u16string>{u"GIFT2026"}));
    struct Case {
        std::uint8_t result;
        std::u16string message;
    };
    // The answers do not follow the order of the ids: 1 gives 50082 and 2 gives 50081. The
    // unlisted result 9 shares 50083 with result 4.
    const Case cases[] = {{0, u"Text 50080"}, {1, u"Text 50082"}, {2, u"Text 50081"},
                          {3, u"Text 50085"}, {4, u"Text 50083"}, {9, u"Text 50083"}};
    const engine::InputField* input = Ui().find(kRoot + "InputSerialCode")->getComponent<engine::InputField>();
    ASSERT_NE(input, nullptr);
    for (const Case& c : cases) {
        // The reply's wait is let go, and its waiting overlay with it.
        game->ForceStopWaitServer();
        if (UI_Connect::ExistAndVisible()) UI_Connect::Inst()->CloseUI();
        t.step(2);
        ASSERT_TRUE(Ui().tap(kRoot + "InputSerialCode"));
        // Text is put in before the answer, so an empty input afterwards proves that the answer
        // cleared it.
        t.input().type(u"X");
        t.step();
        Deliver(2, 7, wire::Writer().u8(c.result));
        EXPECT_TRUE(input->value().empty()) << static_cast<int>(c.result);
        EXPECT_EQ(Ui().plainText(kRoot + "L_Message"), c.message) << static_cast<int>(c.result);
    }
    // Closing fades the mask out first.
    UI_SerialCode::CloseSerialCode();
    t.step();
    // One step after closing the page still exists; it is gone only once 0.3 seconds and two more
    // steps have run.
    EXPECT_TRUE(UI_SerialCode::IsExist());
    t.stepFor(0.3);
    t.step(2);
    EXPECT_FALSE(UI_SerialCode::IsExist());
}

}  // namespace UI_SerialCodeTest_cpp
