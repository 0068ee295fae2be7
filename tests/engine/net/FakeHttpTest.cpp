/*
 * Runs web requests against a scripted transport, with frames stepped by hand so that results land
 * in known frames. Rules are set on the fake first, requests are created against it and the
 * scheduler, and the next step starts them, so headers and time-outs must be set before that step.
 * The tests then compare what the fake recorded with what the request reports. The last test needs
 * no transport and checks the form encoding by itself.
 */
#include "engine/net/Http.h"
#include "engine/net/NetFrames.h"
#include "engine/tasks/Routine.h"
#include "engine/testkit/FakeHttp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::net {
namespace {

using testing::NetFrames;
using testkit::FakeHttp;

// The rules overlap: the first URL fits all three, so its 200 shows that an exact rule beats both
// prefixes. With ?q=1 added the URL no longer equals the exact rule, since the query is part of
// the comparison, and the longer prefix answers with 202.
TEST(FakeHttp, ExactUrlWinsThenTheLongestPrefixAndUnmatchedRequestsFail) {
    NetFrames f;
    FakeHttp http;
    http.onPrefix("http://a/").respond(201, "short prefix");
    http.onPrefix("http://a/long/").respond(202, "long prefix");
    http.on("http://a/long/exact").respond(200, "exact");
    struct Case {
        const char* url;
        int code;
        const char* body;
    };
    const std::vector<Case> cases = {
        {"http://a/long/exact", 200, "exact"},
        {"http://a/long/other", 202, "long prefix"},
        {"http://a/x", 201, "short prefix"},
        {"http://a/long/exact?q=1", 202, "long prefix"},
    };
    f.step();
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const Case& c : cases) requests.push_back(WebRequest::get(c.url, http, f.scheduler));
    auto unmatched = WebRequest::get("http://b/", http, f.scheduler);
    f.step();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        ASSERT_TRUE(requests[i]->isDone());
        EXPECT_EQ(requests[i]->responseCode(), cases[i].code);
        EXPECT_EQ(requests[i]->textUtf8(), cases[i].body);
        EXPECT_EQ(requests[i]->error(), "");
    }
    ASSERT_TRUE(unmatched->isDone());
    EXPECT_EQ(unmatched->error(), "no fake response for GET http://b/");
    EXPECT_TRUE(f.loggedContaining(LogLevel::Warning, "no fake response for GET http://b/"));
    // The unmatched request is recorded too, so four cases give five entries. It also counts as
    // closed, or the open count below would not be zero.
    EXPECT_EQ(http.requests().size(), cases.size() + 1);
    EXPECT_EQ(http.openCount(), 0u);
}

TEST(FakeHttp, RecordsMethodUrlHeadersAndBody) {
    NetFrames f;
    FakeHttp http;
    http.onPrefix("http://game/").respond(200, "ok");
    auto get = WebRequest::get("http://game/list", http, f.scheduler);
    get->setHeader("Authorization", "x");
    get->setHeader("X-Bad", "v\r\nInjected: 1");  // would smuggle in a header: dropped
    get->setHeader("Bad:Name", "v");
    get->setTimeoutSeconds(7.5f);
    auto form = WebRequest::postForm("http://game/login", {{"user", "A B"}, {"pass", "p&q"}}, http, f.scheduler);
    form->setHeader("content-type", "text/plain");  // replaces the form's own, ignoring case
    f.step();
    ASSERT_EQ(http.requests().size(), 2u);
    const FakeHttp::Recorded& g = http.requests()[0];
    EXPECT_EQ(g.method, "GET");
    EXPECT_EQ(g.url, "http://game/list");
    EXPECT_EQ(g.header("AUTHORIZATION"), "x");
    // Three headers were set and one is left: a line break in a value or a colon in a name drops
    // that header, while the request itself is still sent.
    EXPECT_EQ(g.headers.size(), 1u);
    EXPECT_TRUE(f.loggedContaining(LogLevel::Warning, "X-Bad"));
    EXPECT_FLOAT_EQ(g.timeoutSeconds, 7.5f);
    EXPECT_TRUE(g.body.empty());
    const FakeHttp::Recorded& p = http.requests()[1];
    EXPECT_EQ(p.method, "POST");
    EXPECT_EQ(p.bodyText(), "user=A+B&pass=p%26q");
    EXPECT_EQ(p.header("Content-Type"), "text/plain");
    EXPECT_EQ(p.headers.size(), 1u);
}

TEST(FakeHttp, AfterFramesFailAndProgress) {
    NetFrames f;
    FakeHttp http;
    // Delays of 2 and 3 frames end in frames 3 and 4, so they count from frame 1, in which the
    // requests are created. Progress is checked one step later, while slow is still open.
    http.on("http://slow/").respond(200, "late").afterFrames(3);
    http.on("http://down/").fail("Could not resolve host: down").afterFrames(2);
    f.step();
    auto slow = WebRequest::get("http://slow/", http, f.scheduler);
    auto down = WebRequest::get("http://down/", http, f.scheduler);
    std::vector<std::string> doneAt;
    slow->onComplete = [&] { doneAt.push_back("slow@" + std::to_string(f.frame())); };
    down->onComplete = [&] { doneAt.push_back("down@" + std::to_string(f.frame())); };
    f.step();
    EXPECT_FALSE(slow->isDone());
    EXPECT_GT(slow->progress(), 0.0f);
    EXPECT_LT(slow->progress(), 1.0f);
    f.step(2);
    EXPECT_EQ(doneAt, (std::vector<std::string>{"down@3", "slow@4"}));
    EXPECT_EQ(down->error(), "Could not resolve host: down");
    EXPECT_EQ(down->responseCode(), 0);
    EXPECT_EQ(slow->error(), "");
    EXPECT_EQ(slow->textUtf8(), "late");
}

// A 404 is a finished request: the await resumes normally, with the error text set and the body
// still readable. Both entries carry frame 3, so the callback and the waiting routine run in the
// same frame, callback first.
TEST(FakeHttp, RoutinesAwaitRequestsAndOnCompleteRunsFirst) {
    NetFrames f;
    FakeHttp http;
    http.on("http://x/").respond(404, "gone").afterFrames(2);
    f.step();
    auto request = WebRequest::get("http://x/", http, f.scheduler);
    std::vector<std::string> seen;
    request->onComplete = [&] { seen.push_back("complete@" + std::to_string(f.frame())); };
    f.scheduler.start(
        makeRoutine([&]() -> Routine {
            co_await *request;
            seen.push_back("resumed@" + std::to_string(f.frame()) + " " + request->error() + " " + request->textUtf8());
        }),
        {1, 1}, "Owner");
    f.step(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"complete@3", "resumed@3 HTTP 404 gone"}));
}

TEST(FakeHttp, DestroyingARunningRequestCancelsItAndLateHeadersAreIgnored) {
    NetFrames f;
    FakeHttp http;
    http.onPrefix("http://").respond(200, "").afterFrames(5);
    auto request = WebRequest::get("http://x/", http, f.scheduler);
    f.step();  // the transfer starts
    request->setHeader("X-Late", "1");
    EXPECT_TRUE(f.loggedContaining(LogLevel::Warning, "X-Late"));
    EXPECT_TRUE(http.requests()[0].headers.empty());
    EXPECT_EQ(http.openCount(), 1u);
    // This drops the last reference, so the destructor runs here and has to end the transfer at
    // once, without another step.
    request.reset();
    EXPECT_EQ(http.openCount(), 0u);
    EXPECT_EQ(http.cancelledCount(), 1u);
    f.step(6);  // the scheduler must not touch the freed request
}

TEST(FormUrlEncode, KeepsUnreservedBytesAndEscapesTheRest) {
    struct Case {
        FormFields fields;
        const char* encoded;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{{"a", "b"}}, "a=b"},
        {{{"name", "J D"}, {"q", "a&b=c+d"}}, "name=J+D&q=a%26b%3Dc%2Bd"},
        {{{"u", "\xC3\xA9\xE2\x98\x85"}}, "u=%C3%A9%E2%98%85"},
        {{{"keep", "AZaz09*-._"}, {"esc", "~/?#%"}}, "keep=AZaz09*-._&esc=%7E%2F%3F%23%25"},
        {{{"", ""}, {"k", ""}}, "=&k="},
    };
    for (const Case& c : cases) EXPECT_EQ(formUrlEncode(c.fields), c.encoded);
}

}  // namespace
}  // namespace engine::net
