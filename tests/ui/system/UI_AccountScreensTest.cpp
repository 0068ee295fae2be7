// Character creation, account binding and the event video screen.

#include "data/GPlayerPrefs.h"
#include "engine/testkit/FakeVideo.h"
#include "engine/testkit/UiDriver.h"
#include "present/CameraEff.h"
#include "res/RMSGlobal.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"
#include "ui/system/UI_Binding.h"
#include "ui/system/UI_CharacterCreate.h"
#include "ui/system/UI_MovieTexture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void SetCommon(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

class UI_AccountScreensTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        SetCommon(60066, u"[name]");
        SetCommon(60065, u"[long]");
        SetCommon(60027, u"[word]");
        SetCommon(60180, u"not bound");
        SetCommon(60181, u"bound to {0}");
        SetCommon(60182, u"Facebook");
        SetCommon(60183, u"Google");
        SetCommon(10085, u"the video failed");
        GData::mDirtyStrDic.clear();
        GData::mDirtyStrDic.insert_or_assign(7, TTextUshortIdData{7, u"bad"});
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);  // greeted: no wait runs
    }
    void TearDown() override {
        GData::mDirtyStrDic.clear();
        GData::mCommonStrDic.clear();
        UI_MovieTexture::SetUI(0, true, nullptr);
        LoginBench::TearDown();
    }
};

// The name rules: at most 8 characters and no forbidden word (an empty name counts as one); a name that passes
// goes out as typed.
TEST_F(UI_AccountScreensTest, CharacterNamesAreCheckedAndSentAsTyped) {
    struct Case {
        std::u16string name;
        std::u16string box;  // empty: sent
    };
    const std::vector<Case> cases = {
        {u"abcdefgh", u""},
        {u"Ab Cd", u""},
        {u"abcdefghi", u"[name][long]"},
        {u"abcdefbad", u"[name][long][word]"},
        {u"a bad", u"[name][word]"},
        {u"", u"[name][word]"},
    };
    ShowLoaded<UI_CharacterCreate>(t);
    UI_CharacterCreate* create = UI_CharacterCreate::Inst();
    // The rule holds for whatever reaches the confirm button, a field without its length limit too.
    create->NameInput()->characterLimit = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::text::toUtf8(c.name));
        UI_MsgBox::CloseAndDestroy();
        t.step();
        const std::size_t before = SentAs(2, 2).size();
        create->NameInput()->setValue(c.name);
        create->OnClickOkBtn(nullptr);
        t.step(2);
        if (c.box.empty()) {
            const std::vector<wire::ClientFrame> sent = SentAs(2, 2);
            ASSERT_EQ(sent.size(), before + 1);
            EXPECT_EQ(wire::Reader(sent.back().payload).text(), c.name);
            Deliver(2, 2, wire::Writer().u8(1));
        } else {
            EXPECT_EQ(SentAs(2, 2).size(), before) << "nothing is sent";
            EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, c.box);
        }
    }
}

// The name field takes no more than the 8 characters its hint promises, typed, pasted (one frame's text) or set,
// and a name cut to them is sent as the field shows it.
TEST_F(UI_AccountScreensTest, TheNameFieldTakesEightCharactersAsItsHintSays) {
    ShowLoaded<UI_CharacterCreate>(t);
    UI_CharacterCreate* create = UI_CharacterCreate::Inst();
    engine::testkit::UiDriver ui(t, &create->object());
    EXPECT_EQ(ui.text("UI_CharacterCreate/L_Hint"), u"Up to 8 characters");
    ASSERT_TRUE(ui.tap("UI_CharacterCreate/InputUserName/InputUserName"));
    ASSERT_TRUE(create->NameInput()->isSelected());
    t.input().type(u"GuestName");
    t.step();
    EXPECT_EQ(create->NameInput()->value(), u"GuestNam");
    t.input().type(u"x");
    t.step();
    EXPECT_EQ(create->NameInput()->value(), u"GuestNam") << "a full field takes nothing more";
    create->NameInput()->setValue(u"A name set too long");
    EXPECT_EQ(create->NameInput()->value(), u"A name s");
    create->OnClickOkBtn(nullptr);
    t.step(2);
    const std::vector<wire::ClientFrame> sent = SentAs(2, 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(wire::Reader(sent.back().payload).text(), u"A name s");
}

// While (2,2) is awaited the confirm button does not react; the answer gives it back.
TEST_F(UI_AccountScreensTest, CreatingACharacterHoldsTheConfirmButtonUntilTheAnswer) {
    ShowLoaded<UI_CharacterCreate>(t);
    UI_CharacterCreate* create = UI_CharacterCreate::Inst();
    ASSERT_NE(create->OkCollider(), nullptr);
    create->NameInput()->setValue(u"Mira");
    engine::testkit::UiDriver ui(t, &create->object());
    ui.click("UI_CharacterCreate/B_Right");
    t.step(3);
    EXPECT_FALSE(create->OkCollider()->enabled());
    EXPECT_TRUE(GFunction::IsWaitServer());
    t.step(30);
    EXPECT_FALSE(create->OkCollider()->enabled()) << "still waiting";
    Deliver(2, 2, wire::Writer().u8(1));
    t.step(2);
    EXPECT_TRUE(create->OkCollider()->enabled());
    EXPECT_EQ(SentAs(2, 2).size(), 1u);
}

TEST_F(UI_AccountScreensTest, TheBindingPageShowsWhichAccountIsBound) {
    struct Case {
        std::u16string account;
        std::u16string message;
        bool bound;
    };
    const std::vector<Case> cases = {
        {u"guest123", u"not bound", false},
        {u"12345@fb", u"bound to Facebook", true},
        {u"gid@goo", u"bound to Google", true},
        {u"x@goo@fb", u"bound to Facebook", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::text::toUtf8(c.account));
        GPlayerPrefs::AccountName(c.account);
        ShowLoaded<UI_Binding>(t);
        engine::testkit::UiDriver ui(t, &UI_Binding::Inst()->object());
        EXPECT_EQ(ui.text("UI_Binding/L_Info"), c.message);
        EXPECT_EQ(ui.color("UI_Binding/L_Info"), c.bound ? engine::Color(1, 0, 0, 1) : engine::Color::white);
        EXPECT_EQ(ui.color("UI_Binding/B1/Background") == engine::Color::white, !c.bound);
        UI_Binding::CloseAndDestroy();
        t.step();
    }
}

// A binding sends the outside account with its derived password, a second press within a second is ignored, and
// the answer makes the outside account the saved login account; result 3 signs out first.
TEST_F(UI_AccountScreensTest, BindingSavesTheOutsideAccountAndResultThreeSignsOut) {
    GPlayerPrefs::AccountName(u"guest123");
    GPlayerPrefs::Password(u"AB12CD");
    ShowLoaded<UI_Binding>(t);
    UI_Binding* binding = UI_Binding::Inst();
    t.services().social->nextLogIn().succeeds("998877");
    binding->Btn_FBBind_Click();
    binding->Btn_FBBind_Click();  // within the second: ignored
    t.step(3);
    std::vector<wire::ClientFrame> sent = SentAs(2, 9);
    ASSERT_EQ(sent.size(), 1u);
    wire::Reader r(sent[0].payload);
    EXPECT_EQ(r.text(), u"998877@fb");
    EXPECT_EQ(r.text(), UI_Login::GetAccountPassword(u"998877@fb"));
    EXPECT_EQ(binding->BindStr, u"@fb");

    Deliver(2, 9, wire::Writer().u8(3));
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 60190);
    EXPECT_EQ(t.services().social->count("logOut"), 1) << "signed out of the account whose binding was under way";

    const std::u16string pw = UI_Login::GetAccountPassword(u"998877@fb");
    Deliver(2, 9, wire::Writer().u8(0).text(u"998877@fb").text(pw));
    EXPECT_EQ(GPlayerPrefs::AccountName(), u"998877@fb");
    EXPECT_EQ(GPlayerPrefs::Password(), pw);
    EXPECT_TRUE(binding->FBBind);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"bound to Facebook");
    for (const engine::LogLine& line : t.log().lines())
        EXPECT_EQ(line.formatted().find(engine::text::toUtf8(pw)), std::string::npos) << line.formatted();

    // Already bound: the buttons do nothing.
    binding->Btn_GoogleBind_Click();
    t.step(3);
    EXPECT_EQ(SentAs(2, 9).size(), 1u);
}

TEST_F(UI_AccountScreensTest, TheEventVideoSkipsReplaysAndCloses) {
    int closed = 0;
    UI_MovieTexture::SetUI(0, true, [&closed] { ++closed; });
    UI_MovieTexture::OpenUI();
    EXPECT_EQ(closed, 1) << "no video: the close action runs instead";
    EXPECT_FALSE(UI_MovieTexture::IsExist());

    EXPECT_TRUE(UI_MovieTexture::VideoUrl(7).ends_with("Video/evtvideo_7.mp4"));
    EXPECT_EQ(UI_MovieTexture::VideoUrl(7), RMSGlobal::DATA_SERVER_URL + "Video/evtvideo_7.mp4");

    closed = 0;
    UI_MovieTexture::SetUI(7, false, [&closed] { ++closed; });
    UI_MovieTexture::OpenUI();
    ASSERT_TRUE(t.stepUntil([] { return UI_MovieTexture::Inst()->IsLoaded(); }, 60));
    UI_MovieTexture* movie = UI_MovieTexture::Inst();
    EXPECT_FALSE(movie->SkipButton()->activeSelf()) << "no skip allowed";
    EXPECT_EQ(movie->Player()->source(), UI_MovieTexture::VideoUrl(7));

    // An error offers skip or replay and shows the skip button whatever was set.
    engine::testkit::FakeVideo::fail(*movie->Player(), 1, 2);
    t.step(2);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"the video failed");
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().btnLStr, u"SKIP");
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().btnRStr, u"REPLAY");
    EXPECT_TRUE(movie->SkipButton()->activeSelf());
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::Inst()->IsLoaded(); }, 60));
    UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Right);
    t.step(2);
    EXPECT_EQ(movie->Player()->source(), UI_MovieTexture::VideoUrl(7)) << "replay loads the same address";

    // The natural end: muted, then a fade to black, then the screen goes and the close action runs once.
    engine::testkit::FakeVideo::finish(*movie->Player());
    t.step(2);
    EXPECT_EQ(movie->Player()->volume(), 0.0f);
    movie->BtnSkipClick();  // a press during the fade starts nothing more
    EXPECT_EQ(closed, 0);
    t.stepFor(1.5);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(UI_MovieTexture::ExistAndVisible());
    t.stepFor(1.5);
    EXPECT_EQ(closed, 1);
}

}  // namespace
