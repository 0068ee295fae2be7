// The glue to the device's outside services: the game's Android plug-in, the Facebook login's answer when its
// screen may be gone, and LINE's share addresses.

#include "platform/GAndroidKit.h"
#include "platform/GoogleSignInFacade.h"
#include "platform/LineShare.h"
#include "platform/ZUNFacebook.h"

#include "app/Secrets.h"
#include "engine/codec/Xor.h"
#include "engine/codec/Zlib.h"
#include "engine/io/Files.h"
#include "engine/render/Texture2D.h"
#include "engine/testkit/FakeServices.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "ui/frame/UI_MsgBox.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::testkit::FakeAndroidPlugin;

// Drives the Android, Facebook, Google and LINE glue against fakes and looks at what reached them:
// plug-in calls, the message box, opened addresses and the written picture. Much of the glue keeps
// its state in static members, which the fixture clears after a test. The plug-in is not installed
// at first, so a test chooses when it appears. Work that ends later, such as a login answer or a
// picture, needs engine steps before its result can be checked.
class OutsideServicesTest : public ::testing::Test {
protected:
    // The statics outlive the test. The sign-in actions hold a reference to a local list of their
    // test, so they must not stay behind for a later one. This body runs before the members are
    // destroyed, while the engine still exists.
    ~OutsideServicesTest() override {
        ZUNFacebook::mCallingUI.clear();
        GoogleSignInFacade::mSuccessCallBack = nullptr;
        GoogleSignInFacade::mFailCallBack = nullptr;
        GoogleSignInFacade::messages.clear();
    }
    engine::device::NativeBridge& Bridge() { return engine::device::device().nativeBridge(); }
    // Gives the bridge a current activity with the handle 0x7f00, which is 32512 in decimal. That
    // is the text InitPlugin is later seen to receive.
    void GiveActivity() {
        Bridge().registerClass(GAndroidKit::ACTIVITY_CLASS).method("currentActivity", [](const auto&) {
            return engine::device::Variant(std::int64_t{0x7f00});
        });
    }
    // Answers 0 when no box is open, so one number covers both whether a box is shown and which
    // text it has.
    std::int32_t BoxShown() {
        UI_MsgBox* box = UI_MsgBox::Inst();
        return box->IsShow() ? box->Shown().strID : 0;
    }

    // Declared before the plug-in, so the engine is built first and destroyed last.
    engine::testkit::TestEngine t;
    FakeAndroidPlugin plugin;
};

TEST_F(OutsideServicesTest, WithoutThePluginQueriesAnswerFalseOrEmpty) {
    // The activity is there and only the plug-in is missing, so the empty answers below come from
    // the missing plug-in.
    GiveActivity();
    EXPECT_FALSE(GAndroidKit::IsPackageInstalled("com.facebook.katana"));
    EXPECT_EQ(GAndroidKit::GetKeyHash(), "");
    EXPECT_EQ(GAndroidKit::GetClipboardStr(), "");
    // There is nothing to receive the text; the call just has to return.
    GAndroidKit::SetClipboardStr("lost");
    GAndroidKit::InitAndroidPligin();
    EXPECT_FALSE(GAndroidKit::mAndroidClass);

    // The same queries now get answers, so the earlier failures and the failed initialisation are
    // not remembered.
    plugin.install(Bridge());
    plugin.setInstalledPackages({"com.facebook.katana"});
    EXPECT_TRUE(GAndroidKit::IsPackageInstalled("com.facebook.katana"));
    EXPECT_FALSE(GAndroidKit::IsPackageInstalled("jp.naver.line.android"));
    EXPECT_EQ(GAndroidKit::GetKeyHash(), "c2FtcGxlLWtleS1oYXNo");
}

TEST_F(OutsideServicesTest, TheClipboardInitialisesTheBridgeOnce) {
    GiveActivity();
    plugin.install(Bridge());
    // Writing to the clipboard initialises the plug-in by itself when that has not happened yet.
    Uni::Clipboard::value("FRCODE");
    EXPECT_EQ(plugin.initCount(), 1) << "set before start-up's initialisation";
    EXPECT_EQ(plugin.clipboard(), "FRCODE");
    EXPECT_EQ(Uni::Clipboard::value(), "FRCODE");
    // The regular initialisation comes second here and must find the work done: the count stays at
    // 1 and the clipboard still works.
    GAndroidKit::InitAndroidPligin();
    GAndroidKit::SetClipboardStr("again");
    EXPECT_EQ(plugin.initCount(), 1);
    EXPECT_EQ(plugin.calls("InitPlugin")[0].args, std::vector<std::string>{"32512"});
    EXPECT_EQ(plugin.clipboard(), "again");
}

TEST_F(OutsideServicesTest, AFacebookLoginWhoseScreenIsGoneSaysSo) {
    struct Case {
        std::string calling;
        bool loggedIn;
        std::int32_t box;
    };
    // The box 50200 needs both a successful login and one of the two known screen names. A failed
    // login, an empty name or an unknown one shows nothing.
    const std::vector<Case> cases = {
        {"login", true, 50200}, {"Binding", true, 50200}, {"login", false, 0}, {"Binding", false, 0},
        {"", true, 0},          {"other", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calling + (c.loggedIn ? " in" : " out"));
        // Set by hand in place of the button, with no such screen open to take the answer.
        ZUNFacebook::mCallingUI = c.calling;
        ZUNFacebook::AuthCallback({c.loggedIn, c.loggedIn ? "10001" : ""});
        t.step(2);
        EXPECT_EQ(BoxShown(), c.box);
        // Closes the box before the next case; a box left open would be read as the result of a
        // case that expects 0.
        UI_MsgBox::Inst()->Close();
        t.step(1);
    }

    // Through the SDK: the button's screen is named before the login starts.
    ZUNFacebook::FBLoginByUI_Binding();
    EXPECT_EQ(ZUNFacebook::mCallingUI, "Binding");
    t.services().social->nextLogIn().succeeds("10002");
    ZUNFacebook::FBLoginByUI_Login();
    EXPECT_EQ(ZUNFacebook::mCallingUI, "login");
}

TEST_F(OutsideServicesTest, AGoogleSignInKeepsItsActionsAndTheLastFiveStatuses) {
    std::vector<std::string> got;
    t.services().signIn->succeeds("ACC-1");
    // The actions write into the local list, and the facade keeps them after the first answer, so
    // the replies by message below reach them too.
    GoogleSignInFacade::SignIn([&](const std::string& id) { got.push_back("ok " + id); },
                               [&](const std::string& why) { got.push_back(why); });
    t.step(2);
    EXPECT_EQ(got, std::vector<std::string>{"ok ACC-1"});
    // A reply by message reaches the same actions.
    GoogleSignInFacade::AndroidCallBack("Fail,12");
    // The failure action gets the whole message, not just its number.
    EXPECT_EQ(got.back(), "google signin failed: Fail,12");
    // The account is the last item, the sixth between the commas; the ones before it are passed
    // over.
    GoogleSignInFacade::AndroidCallBack("Success,a,b,c,d,123456");
    EXPECT_EQ(got.back(), "ok 123456");
    // Four lines are still within the limit of five, so none has been dropped. The Fail reply has
    // left no line here.
    EXPECT_EQ(GoogleSignInFacade::messages,
              (std::deque<std::string>{"Calling Google SignIn", "google signin success!", "google signin success!",
                                       "google signin success: Success,a,b,c,d,123456"}));
    for (int i = 0; i < 3; ++i) GoogleSignInFacade::AddStatusText(std::to_string(i));
    // Four lines and three more make seven, so the two oldest go and the order of the rest is
    // kept.
    EXPECT_EQ(GoogleSignInFacade::messages,
              (std::deque<std::string>{"google signin success!", "google signin success: Success,a,b,c,d,123456", "0",
                                       "1", "2"}));
}

TEST_F(OutsideServicesTest, LineAddressesKeepTheirBracesRuleAndAreNormalised) {
    struct Case {
        std::u16string text;
        std::optional<std::string> opened;
    };
    // Braces follow the rule of a format text: a doubled brace gives one, and a single one makes
    // the whole text fail. {{{ is a pair plus a lone brace, so it fails as well. A percent sign
    // stays if two hex digits follow, as in a%20b, and otherwise becomes %25, as in 50% off.
    // Characters such as & and ? pass unchanged, while others are written as their UTF-8 bytes.
    const std::vector<Case> cases = {
        {u"My code FRCODE", "line://msg/text/My%20code%20FRCODE"},
        {u"{{team}}", "line://msg/text/%7Bteam%7D"},
        {u"50% off", "line://msg/text/50%25%20off"},
        {u"a%20b", "line://msg/text/a%20b"},
        {u"好友 1", "line://msg/text/%E5%A5%BD%E5%8F%8B%201"},
        {u"a&b=c?d#e", "line://msg/text/a&b=c?d#e"},
        {u"code {0}", std::nullopt},
        {u"}", std::nullopt},
        {u"{{{", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::text::toUtf8(c.text));
        // The list of opened addresses grows over the cases, so the count before the call is what
        // shows whether this one opened anything.
        const std::size_t before = t.device().openedUrls().size();
        LineShare::PostText(c.text);
        if (c.opened) {
            ASSERT_EQ(t.device().openedUrls().size(), before + 1);
            EXPECT_EQ(t.device().openedUrls().back(), *c.opened);
        } else {
            EXPECT_EQ(t.device().openedUrls().size(), before) << "a lone brace opens nothing";
        }
    }
    // An address needs a scheme, and a scheme may not begin with a digit.
    EXPECT_EQ(LineShare::NormaliseUri("msg/text/no-scheme"), std::nullopt);
    EXPECT_EQ(LineShare::NormaliseUri("1line://x"), std::nullopt);
}

TEST_F(OutsideServicesTest, TheSharedPictureReplacesTheWholeFileBeforeLineOpens) {
    // One small picture as the resource packer writes it.
    constexpr int kSide = 2;
    const std::size_t size = *engine::render::Texture2D::dataSize(kSide, kSide, 4, false);
    // Three header bytes come first, then as many bytes of 0x7F as dataSize gives for a picture of
    // this side.
    engine::codec::Bytes content{kSide, 0, 4};
    content.resize(3 + size, 0x7F);
    engine::codec::Bytes package = engine::codec::deflate(content);
    // The XOR is applied after compression, so loading has to undo it first and then inflate.
    engine::codec::xorInPlace(package, Secrets::Get().PNG_XOR_BYTE);
    const std::string data = t.persistentDir() + "/data/";
    ASSERT_TRUE(engine::io::createDirectories(data + "png"));
    ASSERT_TRUE(engine::io::writeAll(data + "png/cspng01.pkg", package));
    // Ties the name CSPNG01 to the file cspng01 in the folder png, the path written just above.
    // Both files must be in place before PostImage asks for the resource.
    ASSERT_TRUE(engine::io::writeAll(data + "ResMagData.txt", RMSData::Encode({{"CSPNG01", {"cspng01", "png"}}})));

    // A larger picture shared before.
    const std::string image = t.persistentDir() + "/data/image.png";
    // Much longer than the new picture. If the old file were overwritten from the start without
    // being cut, its size would remain 4096.
    ASSERT_TRUE(engine::io::writeAll(image, std::string(4096, 'x')));

    LineShare::PostImage("CSPNG01");
    // The picture is loaded and written over several steps, so the test waits for the address to
    // open, for 50 steps at most.
    ASSERT_TRUE(t.stepUntil([&] { return !t.device().openedUrls().empty(); }, 50));
    const auto written = engine::io::readAll(image);
    ASSERT_TRUE(written);
    const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G'};
    // Makes sure that the first four bytes can be read, and that there is more than the eight
    // bytes of a PNG signature.
    ASSERT_GT(written->size(), 8u);
    EXPECT_LT(written->size(), 4096u) << "nothing of the older file is left";
    EXPECT_EQ(std::vector<std::uint8_t>(written->begin(), written->begin() + 4), signature);
    EXPECT_EQ(t.device().openedUrls().back(), "line://msg/image/" + image);

    // A resource that is not there ends silently.
    LineShare::PostImage("NOSUCHPNG");
    t.step(10);
    // The one address is still that of the first picture.
    EXPECT_EQ(t.device().openedUrls().size(), 1u);
}

}  // namespace
