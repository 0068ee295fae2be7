/*
 * Runs the downloader's maintenance and payment-button queries against a scripted HTTP reply and
 * checks the flags and text they leave in GData. Before a query runs, the tests put stale values
 * into those globals, so a routine that forgets to set one is caught. RunServiceTask steps the
 * engine until the task ends. The last test goes through the NetServices hooks instead, which have
 * to be installed first.
 */
#include "res/RMSDownLoad.h"

#include "app/FrameTaskManager.h"
#include "app/GDefine.h"
#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "net/NetServices.h"
#include "rules/GFunction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::testkit::TestEngine;

constexpr const char* kMaintain = "http://maintain.example/svc/";

// The maintenance address is a process-wide setting that no engine reset restores.
class DownloadServicesTest : public ::testing::Test {
protected:
    // gtest calls this even when an ASSERT ended the body early, so the next test still starts
    // from the original address.
    void TearDown() override { GDefine::MAINTAIN_URL = saved_; }

private:
    // Read while the fixture is constructed, which gtest does anew for each test, so it holds the
    // address from before the body changes it.
    std::string saved_ = GDefine::MAINTAIN_URL;
};

// The ASSERT returns from this helper only: after a timeout the calling test is marked failed but
// runs on to its own checks.
void RunServiceTask(TestEngine& t, FrameTask task) {
    auto handle = FrameTaskManager::StartFrameTaskEx(std::move(task));
    ASSERT_TRUE(t.stepUntil([&] { return !handle->IsRunning(); }, 20));
}

TEST_F(DownloadServicesTest, MaintenanceStatusReplies) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool maintain;
        const char* msg;  // nullptr: the default common text
    };
    // Only the string "1" counts as maintenance. With the number 1 the flag stays false, yet the
    // text "x" is still taken, so the two members are read independently. The 500 row carries a
    // well-formed body to show that the status code alone rules it out.
    const std::vector<Case> cases = {
        {"under maintenance", 200, R"({"msg":{"status":"1","msg":"Back at 10:00"}})", true, "Back at 10:00"},
        {"open", 200, R"({"msg":{"status":"0","msg":"ok"}})", false, "ok"},
        {"status as a number", 200, R"({"msg":{"status":1,"msg":"x"}})", false, "x"},
        {"no msg member", 200, R"({"msg":{"status":"1"}})", true, nullptr},
        {"msg not an object", 200, R"({"msg":"1"})", false, nullptr},
        {"not an object", 200, R"(["msg"])", false, nullptr},
        {"broken json", 200, R"({"msg":{"status":"1")", false, nullptr},
        {"empty reply", 200, "", false, nullptr},
        {"server error", 500, R"({"msg":{"status":"1","msg":"no"}})", false, nullptr},
    };
    for (const Case& c : cases) {
        TestEngine t;
        GDefine::MAINTAIN_URL = kMaintain;
        // Left over from a previous reply; the routine starts from the defaults.
        GData::mNowIsMaintain = true;
        GData::mMaintainMsg = u"stale";
        t.http().on(std::string(kMaintain).append("c_status")).respond(c.status, c.body);
        RunServiceTask(t, RMSDownLoad::LoadMaintainMsg());
        EXPECT_EQ(GData::mNowIsMaintain, c.maintain) << c.name;
        // Rows without a text of their own must end with common string 134, which also proves that
        // "stale" was overwritten.
        const std::u16string msg = c.msg ? engine::text::toUtf16(c.msg) : GFunction::GetCommStr(134);
        EXPECT_EQ(GData::mMaintainMsg, msg) << c.name;
        EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::SomeError) << c.name;  // the step is not touched
    }
}

TEST_F(DownloadServicesTest, NoMaintenanceAddressAsksNothing) {
    TestEngine t;
    GDefine::MAINTAIN_URL.clear();
    GData::mNowIsMaintain = true;
    GData::mIsiOSHideMyCardBtn = true;
    GData::mIsAndroidHideMyCardBtn = true;
    RunServiceTask(t, RMSDownLoad::LoadMaintainMsg());
    RunServiceTask(t, RMSDownLoad::LoadMycardBtn());
    EXPECT_FALSE(GData::mNowIsMaintain);
    EXPECT_FALSE(GData::mIsiOSHideMyCardBtn);
    // The iOS flag is reset before anything is asked, while the Android flag changes only once a
    // reply has been parsed, so here it keeps its old value.
    EXPECT_TRUE(GData::mIsAndroidHideMyCardBtn);
    EXPECT_TRUE(t.http().requests().empty());
}

TEST_F(DownloadServicesTest, PaymentButtonReplies) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool ios;
        bool android;  // the previous value is true
    };
    const std::vector<Case> cases = {
        {"both hidden", 200, R"({"ios_status":"true","android_status":"true"})", true, true},
        {"both shown", 200, R"({"ios_status":"false","android_status":"false"})", false, false},
        {"only exact true counts", 200, R"({"ios_status":"TRUE","android_status":true})", false, false},
        {"members missing", 200, R"({})", false, false},
        {"broken json keeps android", 200, R"({"ios_status":"true")", false, true},
        {"array keeps android", 200, R"(["true"])", false, true},
        {"empty keeps android", 200, "", false, true},
        {"error keeps android", 404, R"({"android_status":"false"})", false, true},
    };
    for (const Case& c : cases) {
        TestEngine t;
        GDefine::MAINTAIN_URL = kMaintain;
        // Both flags start as true: a false iOS flag in the failure rows then proves the reset,
        // and a true Android flag proves that it was left alone.
        GData::mIsiOSHideMyCardBtn = true;
        GData::mIsAndroidHideMyCardBtn = true;
        t.http().on(std::string(kMaintain).append("c_mycard_btn")).respond(c.status, c.body);
        RunServiceTask(t, RMSDownLoad::LoadMycardBtn());
        EXPECT_EQ(GData::mIsiOSHideMyCardBtn, c.ios) << c.name;
        EXPECT_EQ(GData::mIsAndroidHideMyCardBtn, c.android) << c.name;
    }
}

TEST_F(DownloadServicesTest, ConnectionHooksReachTheDownloader) {
    TestEngine t;
    RMSDownLoad::InstallNetServices();
    GDefine::MAINTAIN_URL = kMaintain;
    t.http().on(std::string(kMaintain).append("c_status")).respond(200, R"({"msg":{"status":"1","msg":"m"}})");
    NetServices& s = NetServices::Get();
    s.SetDownloadStep(static_cast<std::int32_t>(EDownLoadStep::SvrListOk));
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::SvrListOk);
    // The hook takes a plain integer, so a value that names no step has to become SomeError
    // instead of being cast blindly.
    s.SetDownloadStep(42);  // out of range
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::SomeError);
    s.LoadMaintainMsg();
    // The test gets no task handle from the hook, so it waits for the flag. The text is compared
    // right after that, so both must be set within the same frame.
    ASSERT_TRUE(t.stepUntil([] { return GData::mNowIsMaintain; }, 20));
    EXPECT_EQ(GData::mMaintainMsg, u"m");
}

}  // namespace
