/*
 * Checks when a screen with a ReplyFollow member receives the records published through
 * ReplyNotice. Two probe screens follow one record type, one for as long as it exists and the
 * other while shown, and both write a tagged string to a vector behind a global pointer. The
 * fixture aims that pointer at its own vector and empties it before publishing, so a result tells
 * who took one record and in what order.
 */
#include "data/ReplyNotice.h"
#include "engine/testkit/TestEngine.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Two screens following one record, one of them only while shown. Outside the anonymous namespace, as the
// component registration asks.
namespace replyfollow_test {

struct TProbeReply {
    int value = 0;
};

// Must point at a vector before a record is published, since the probes write through it
// unchecked.
std::vector<std::string>* gTaken = nullptr;

class UI_FollowAlways : public UISingleton<UI_FollowAlways> {
    ENGINE_COMPONENT(UI_FollowAlways, engine::Component)

public:
    void Take(const TProbeReply& reply) { gTaken->push_back("always " + std::to_string(reply.value)); }

private:
    ReplyFollow<UI_FollowAlways, TProbeReply> mFollow{this, &UI_FollowAlways::Take};
};

class UI_FollowShown : public UISingleton<UI_FollowShown> {
    ENGINE_COMPONENT(UI_FollowShown, engine::Component)

private:
    ReplyFollow<UI_FollowShown, TProbeReply> mFollow{
        this,
        [](UI_FollowShown&, const TProbeReply& reply) { gTaken->push_back("shown " + std::to_string(reply.value)); },
        EFollowWhen::Shown};
};

}  // namespace replyfollow_test

namespace {

using replyfollow_test::TProbeReply;
using replyfollow_test::UI_FollowAlways;
using replyfollow_test::UI_FollowShown;
using Notice = ReplyNotice<TProbeReply>;
using Taken = std::vector<std::string>;

class ReplyFollowTest : public ::testing::Test {
protected:
    void SetUp() override { replyfollow_test::gTaken = &taken; }
    // The probes go first and the step completes their destruction; only then may the pointer be
    // cleared.
    void TearDown() override {
        UI_FollowAlways::CloseAndDestroy();
        UI_FollowShown::CloseAndDestroy();
        t.step();
        replyfollow_test::gTaken = nullptr;
    }
    // Reads the result without a step in between, so delivery has to happen inside the publish
    // call.
    Taken Publish(int value) {
        taken.clear();
        Notice::Publish({value});
        return taken;
    }

    engine::testkit::TestEngine t;
    Taken taken;
};

TEST_F(ReplyFollowTest, AScreenTakesTheRecordsPublishedWhileItIsUpInTheOrderTheScreensCameUp) {
    EXPECT_FALSE(Notice::Followed());
    EXPECT_EQ(Publish(1), Taken{}) << "no screen up, nobody takes it";

    // Created first, so its entry precedes the other one's when both take record 3.
    UI_FollowShown::Inst();
    UI_FollowAlways::Inst();
    EXPECT_TRUE(Notice::Followed());
    EXPECT_EQ(Publish(2), Taken{"always 2"}) << "hidden: only the screen that takes it whenever it exists";
    UI_FollowShown::Inst()->Show(true);
    EXPECT_EQ(Publish(3), (Taken{"shown 3", "always 3"})) << "shown, also while the layout loads";
    UI_FollowShown::Inst()->Show(false);
    EXPECT_EQ(Publish(4), Taken{"always 4"});

    UI_FollowAlways::CloseAndDestroy();
    EXPECT_TRUE(UI_FollowAlways::IsExist()) << "until the destroy flush";
    EXPECT_EQ(Publish(5), Taken{}) << "a screen on its way out takes nothing";
    t.step();
    UI_FollowShown::CloseAndDestroy();
    t.step();
    EXPECT_FALSE(Notice::Followed()) << "a destroyed screen follows nothing";
    EXPECT_EQ(Publish(6), Taken{});
}

TEST_F(ReplyFollowTest, ACopiedScreenFollowsNothingThroughTheCopy) {
    UI_FollowAlways* original = UI_FollowAlways::Inst();
    {
        // The copied member must not register a second observer, nor may its destruction remove
        // the original's.
        const UI_FollowAlways copy(*original);
        EXPECT_EQ(Notice::Published().Observers().size(), 1u);
        EXPECT_EQ(Publish(1), Taken{"always 1"});
    }
    EXPECT_EQ(Publish(2), Taken{"always 2"}) << "the original follows on after the copy is gone";
}

}  // namespace
