/*
 * Drives the platform glue against the fake services and the native bridge of a TestEngine:
 * sign-in replies, store start-up, the social SDK, and the Android plug-in's key hash and activity
 * hand-over. Calls go through static members or singletons, so state such as the stored callbacks
 * and the held activity sits outside the fixture. Where an answer arrives later, as with the
 * social SDK, a test makes the call, steps the engine and then reads the fake's call counts.
 */
#include "engine/device/Device.h"
#include "engine/testkit/TestEngine.h"
#include "platform/CashFlowManager.h"
#include "platform/GAndroidKit.h"
#include "platform/GoogleSignInFacade.h"
#include "platform/ZUNFacebook.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::device::Variant;
using engine::device::VariantList;

class PlatformTest : public ::testing::Test {
protected:
    // The callbacks are static and the sign-in test stores lambdas that refer to its own locals.
    // Clearing them here covers a test that leaves early, so no later sign-in reply can call into
    // a dead stack frame.
    ~PlatformTest() override {
        GoogleSignInFacade::mSuccessCallBack = nullptr;
        GoogleSignInFacade::mFailCallBack = nullptr;
    }

    engine::testkit::TestEngine t;
};

TEST_F(PlatformTest, SignInRepliesGoToTheMatchingCallback) {
    struct Case {
        std::string reply;
        std::optional<std::string> account;  // none: a failure
    };
    // Success needs the exact first word and at least six comma-separated fields; the sixth is the
    // account. "Success,,,,," has six fields with an empty sixth, so it succeeds with "", while
    // five fields fail.
    const std::vector<Case> cases = {
        {"Success,name,mail,photo,token,ACC-1", "ACC-1"},
        {"Success,name,mail,photo,token,ACC-2,extra", "ACC-2"},
        {"Success,,,,,", ""},
        {"Fail,name,mail,photo,token,ACC-3", std::nullopt},
        {"success,name,mail,photo,token,ACC-4", std::nullopt},
        {"Success,name,mail,photo,token", std::nullopt},
        {"Success", std::nullopt},
        {"", std::nullopt},
    };
    std::vector<std::string> succeeded;
    std::vector<std::string> failed;
    GoogleSignInFacade::mSuccessCallBack = [&](std::string account) { succeeded.push_back(std::move(account)); };
    GoogleSignInFacade::mFailCallBack = [&](std::string reason) { failed.push_back(std::move(reason)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        succeeded.clear();
        failed.clear();
        GoogleSignInFacade::AndroidCallBack(c.reply);
        if (c.account) {
            EXPECT_EQ(succeeded, std::vector<std::string>{*c.account});
            EXPECT_TRUE(failed.empty());
        } else {
            EXPECT_TRUE(succeeded.empty());
            EXPECT_EQ(failed, std::vector<std::string>{"google signin failed: " + c.reply});
        }
    }

    GoogleSignInFacade::mSuccessCallBack = nullptr;
    GoogleSignInFacade::mFailCallBack = nullptr;
    GoogleSignInFacade::AndroidCallBack("Success,a,b,c,d,e");
    GoogleSignInFacade::AndroidCallBack("Fail");  // no callbacks stored: nothing to call
}

TEST_F(PlatformTest, StartUpPluginsAreSetUp) {
    GoogleSignInFacade::InitializeGoogleSighIn();
    EXPECT_EQ(t.services().signIn->count("configure"), 1);

    CashFlowManager* cash = CashFlowManager::Inst();
    EXPECT_EQ(cash->mNowCashFlowKind, ECashFlowType::None);
    cash->InitPlugin();
    EXPECT_EQ(cash->mNowCashFlowKind, ECashFlowType::Google);
    EXPECT_NE(cash->mSwitch, nullptr);
    EXPECT_EQ(t.services().billing->count("init"), 1);
}

TEST_F(PlatformTest, TheSocialSdkIsInitialisedOnceAndActivatedWhenUp) {
    auto& social = *t.services().social;
    ZUNFacebook::FBInit();
    // FBInit merely starts the initialisation; its outcome is handled during the next step.
    EXPECT_EQ(social.count("activate"), 0) << "not before the SDK has settled";
    t.step();
    EXPECT_EQ(social.count("init"), 1);
    EXPECT_EQ(social.count("activate"), 1);

    ZUNFacebook::FBInit();
    t.step();
    EXPECT_EQ(social.count("init"), 1);
    // The second FBInit finds the SDK up, so it activates again without a second init.
    EXPECT_EQ(social.count("activate"), 2);
}

TEST_F(PlatformTest, AFailedSocialInitIsNotActivated) {
    auto& social = *t.services().social;
    social.setInitSucceeds(false);
    ZUNFacebook::FBInit();
    t.step();
    EXPECT_EQ(social.count("init"), 1);
    EXPECT_EQ(social.count("activate"), 0);
}

TEST_F(PlatformTest, TheKeyHashIsTextFromThePluginOrEmpty) {
    auto& bridge = engine::device::device().nativeBridge();
    EXPECT_EQ(GAndroidKit::GetKeyHash(), "") << "no plug-in";

    // The registered method captures this variable by reference, so assigning to it below changes
    // the plug-in's reply without registering again.
    Variant answer = Variant("Zm9vYmFy=");
    bridge.registerClass(GAndroidKit::PLUGIN_CLASS).method("GetKeyHash", [&](const VariantList&) { return answer; });
    EXPECT_EQ(GAndroidKit::GetKeyHash(), "Zm9vYmFy=");
    answer = Variant(nullptr);
    EXPECT_EQ(GAndroidKit::GetKeyHash(), "") << "a failed call";
    // A number is not turned into the text "17"; a reply of another type counts as no hash.
    answer = Variant(17);
    EXPECT_EQ(GAndroidKit::GetKeyHash(), "") << "not text";
}

TEST_F(PlatformTest, ThePluginIsInitialisedWithTheCurrentActivity) {
    auto& bridge = engine::device::device().nativeBridge();
    std::vector<VariantList> inits;
    bridge.registerClass(GAndroidKit::PLUGIN_CLASS).method("InitPlugin", [&](const VariantList& args) {
        inits.push_back(args);
        return Variant();
    });
    GAndroidKit::InitAndroidPligin();
    EXPECT_TRUE(inits.empty()) << "no activity to hand over";

    bridge.registerClass(GAndroidKit::ACTIVITY_CLASS).method("currentActivity", [](const VariantList&) {
        return Variant(std::int64_t{0x7f00});
    });
    GAndroidKit::InitAndroidPligin();
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0], VariantList{Variant(std::int64_t{0x7f00})});

    // Once held, the activity and the plug-in stay: a second start-up call initialises nothing again.
    bridge.registerClass(GAndroidKit::ACTIVITY_CLASS).method("currentActivity", [](const VariantList&) {
        // The handle differs from the first one, so a renewed lookup would show up in mContext.
        return Variant(std::int64_t{0x8f00});
    });
    GAndroidKit::InitAndroidPligin();
    EXPECT_EQ(inits.size(), 1u);
    EXPECT_EQ(GAndroidKit::mContext, Variant(std::int64_t{0x7f00}));
}

}  // namespace
