// The friend pop-up drawn at 720x1280 in each of its kinds and written as captures: a friend's card, a player found
// by the search, a guest helper offered after a stage, a chat speaker who is not a friend, the remove check and the
// refusal check. The pop-up stands alone over the page it was opened from, its buttons labelled by kind.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "net/NetTestUtil.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/net/WireCodec.h"
#include "support/peers/FriendRoad.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/social/UI_Friend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace FriendCaptureTest_cpp {

using Kind = UI_Friend::EFriendInfoTpye;
const std::string kFriend = "UI Root (2D)/Camera/UI_Friend/UI_Friend/";

TFriendData Record(std::uint32_t id, std::u16string name, std::u16string message) {
    TFriendData f;
    f.friendId = id;
    f.friendIdx = 1;
    f.friendName = std::move(name);
    f.friendLv = 42;
    f.friendLeaderId = 1;
    f.friendLeaderLv = 30;
    f.friendMessage = std::move(message);
    f.lastOnline = static_cast<std::uint32_t>(GFunction::GetUtcNowFixedServerUnix()) - 2700;
    return f;
}

class FriendCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        net_test::ResetNetState();
        GData::ResetStore();
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        GData::mPlayerLoginInfo.playerID = 4242;
        GData::mPlayerLoginInfo.serverGroupID = 3;
        GData::mFriendDataList = {Record(77, u"Aster", u"Happy to lend my leader")};
        GData::mParnterDataList = {Record(88, u"Briar", u"Hi!"), Record(89, u"Dahlia", u"See you in the lobby")};
        GData::mChkFriendDataList = {Record(99, u"Cedar", u"Let us be friends")};
        ui_test::InstallLayouts(t);
    }
    void TearDown() override {
        UI_Friend::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        t.step(3);
        GData::ResetStore();
        net_test::ResetNetState();
    }
    // The pop-up opened and its box slid in.
    void Open(Kind kind, std::uint32_t id) {
        UI_Friend::OpenFriendInfo(kind, id);
        ASSERT_TRUE(t.stepUntil([] { return UI_Friend::IsExist() && UI_Friend::Inst()->IsLoaded(); }, 300));
        t.step(30);
    }
    void Close() {
        UI_Friend::CloseAndDestroy();
        t.step(3);
    }
    std::u16string Label(const std::string& path) { return engine::testkit::UiDriver(t).plainText(kFriend + path); }
};

TEST_F(FriendCaptureTest, EachKindOfThePopUpIsDrawn) {
    ui_test::CaptureSeries shots;
    const struct {
        Kind kind;
        std::uint32_t id;
        const char* name;
        const char* box;
    } kinds[] = {{Kind::FRIEND_MESSAGE, 77, "friend_popup_friend", "FriendMessage"},
                 {Kind::FRIEND_ADD_GUEST, 88, "friend_popup_guest", "FriendMessage"},
                 {Kind::FRIEND_ADD_CHAT, 89, "friend_popup_chat", "FriendMessage"},
                 {Kind::FRIEND_REMOVE, 77, "friend_popup_remove", "RemoveCheck"},
                 {Kind::FRIEND_REFUSE, 99, "friend_popup_refuse", "RemoveCheck"}};
    for (const auto& k : kinds) {
        Open(k.kind, k.id);
        EXPECT_TRUE(engine::testkit::UiDriver(t).active(kFriend + k.box)) << k.name;
        EXPECT_TRUE(shots.Shot(*capture, k.name)) << k.name;
        Close();
    }

    // A player found by the search: the card the server's answer fills, with its add button.
    UI_Friend::OpenFriendInfo(Kind::FRIEND_ADD, 200001);
    ASSERT_TRUE(t.stepUntil([] { return UI_Friend::IsExist() && UI_Friend::Inst()->IsLoaded(); }, 300));
    peers::friends::Player found;
    found.id = 200001;
    found.name = u"Linden";
    found.lv = 12;
    found.message = u"Looking for a healer";
    wire::Writer w;
    peers::FriendRoad::PutEntry(w, found);
    PacketData reply;
    reply.PushBytes(w.bytes());
    UI_Friend::Inst()->GetSearchFriendData(GFunction::ReadFriendEntry(reply));
    t.step(30);
    EXPECT_EQ(Label("FriendMessage/Tween/FriendSample/L_Name"), u"Linden");
    EXPECT_TRUE(shots.Shot(*capture, "friend_popup_found"));
}

// A greeting too long for the card runs across it: drawn mid-run, cut at the card's soft edges.
TEST_F(FriendCaptureTest, ALongGreetingRunsAcrossTheCard) {
    GData::mFriendDataList = {
        Record(77, u"Aster", u"Happy to lend my leader to anyone who clears the tower with me this week, ask away!")};
    Open(Kind::FRIEND_MESSAGE, 77);
    t.step(120);
    ui_test::CaptureSeries shots;
    EXPECT_TRUE(shots.Shot(*capture, "friend_popup_greeting_runs"));
}

}  // namespace FriendCaptureTest_cpp
