// The boxes of the store payments that no screen offers, drawn by the capture backend: the wait for a Huawei
// credit, and the "Error" box of a refused MyCard payment.

#include "data/GData.h"
#include "data/TTextData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "platform/CashFlowManager.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace PurchaseBoxesCaptureTest_cpp {

class PurchaseBoxesCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    PurchaseBoxesCaptureTest() : ScreenCaptureTest(Drawing::EveryFrame) {}

    void SetUp() override {
        ui_test::InstallLayouts(t);
        for (const auto& [id, text] : std::initializer_list<std::pair<std::int32_t, std::u16string>>{
                 {15121, u"The purchase did not go through."},
                 {50325, u"Payment received. Waiting for the crystals to be credited..."}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, text});
        // Not logged in: the wait holds its first ask, so the box stays as the player sees it.
        GData::mIsLoginServer = false;
    }
    void TearDown() override {
        GData::mCommonStrDic.clear();
        GData::mIsWaitLogin = false;
    }
    // The credit wait runs on, so the box is settled by its load and its opening, not by idle frame tasks.
    template <class Box>
    void Settle() {
        ASSERT_TRUE(t.stepUntil([] { return Box::Inst()->IsLoaded(); }, 120));
        t.step(40);
    }
};

TEST_F(PurchaseBoxesCaptureTest, TheHuaweiWaitThenARefusedMyCardPayment) {
    CashFlowManager::Inst()->HuaweiVerificationPurchas(
        uR"({"ReturnCode":0,"OrderID":"77c1201500000000000","productID":"com.tarvo.pirsk.c120","Time":"1"})");
    Settle<UI_MsgBox>();
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 50325);
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().buttonCount, 0);
    ASSERT_TRUE(shots.Shot(*capture, "purchase_huawei_wait"));

    UI_MsgBox::CloseAndDestroy();
    CashFlowManager::Inst()->MyCardReceiver(uR"({"returnCode":"1","payResult":"1","returnMsg":"Card declined"})");
    Settle<UI_MsgBoxTitle>();
    ASSERT_TRUE(UI_MsgBoxTitle::ExistAndVisible());
    EXPECT_EQ(UI_MsgBoxTitle::Inst()->MsgStr(), u"The purchase did not go through.\nCard declined");
    ASSERT_TRUE(shots.Shot(*capture, "purchase_error_box"));
}

}  // namespace PurchaseBoxesCaptureTest_cpp
