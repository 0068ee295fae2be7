/*
 * Runs web requests through the curl transport against a real HTTP server on the loopback address,
 * and reads file addresses from disk. The fixture tests create requests, step frames until they
 * are done, and check status, error text and body. The server answers on its own threads, so
 * results arrive in real time and not after a fixed number of frames. A gate holds one page back,
 * which gives the time-out and cancel tests a transfer that is sure to be unfinished.
 */
#include "engine/io/Files.h"
#include "engine/io/TempDir.h"
#include "engine/net/Http.h"
#include "engine/net/NetFrames.h"
#include "engine/testkit/FakeHttp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::net {
namespace {

using ::testing::HasSubstr;
using testing::NetFrames;
using testing::waitFor;

// A cpp-httplib server on an ephemeral loopback port, on its own thread for the lifetime of the object.
// "/slow" holds its answer until release(), which the destructor also calls, so no handler outlives the test.
class LoopbackServer {
public:
    // Handlers are registered before the thread starts, since the server reads them while serving.
    // The port is bound here too, so url() is usable as soon as the constructor returns.
    LoopbackServer() {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server.Get("/bom", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("\xEF\xBB\xBFh\xC3\xA9\xFF", "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(
                req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Test") + "|" + req.body,
                "application/octet-stream");
        });
        server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            std::string out;
            for (const char* key : {"name", "sym", "empty"}) {
                // An empty field and a field that was not sent give different lines, and the fixed
                // key list keeps the order of the answer independent of the request.
                out += std::string(key) + "=" + (req.has_param(key) ? req.get_param_value(key) : "<absent>") + "\n";
            }
            res.set_content(out, "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Set before the wait, so a test that sees it knows the request has reached the
            // server.
            entered.store(true);
            std::unique_lock lock(mutex_);
            // The predicate covers a release() that came before the wait, and the time bound lets
            // the handler end even if the gate is not opened.
            gate_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        // "/sized?n=N" answers N bytes with their length announced, "/chunked?n=N" without it.
        server.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "application/octet-stream");
        });
        server.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t n = std::stoul(req.get_param_value("n"));
            // The provider is called repeatedly with the offset reached so far, and a call adds at
            // most 64 KiB. For n = 200000 that makes three pieces of 65536 bytes and one of 3392,
            // then done(). n is copied because the provider runs after this handler has returned.
            res.set_chunked_content_provider("application/octet-stream", [n](std::size_t at, httplib::DataSink& sink) {
                if (at >= n) {
                    sink.done();
                    return true;
                }
                const std::string piece(std::min<std::size_t>(n - at, 64 * 1024), 'x');
                return sink.write(piece.data(), piece.size());
            });
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // stop() is ignored until the loop runs, so wait for it.
        EXPECT_TRUE(waitFor([this] { return server.is_running(); }));
    }
    ~LoopbackServer() {
        // The gate opens before stop(), since a handler still held in "/slow" would keep the
        // server, and so the join, waiting.
        release();
        server.stop();
        if (thread_.joinable()) thread_.join();
    }

    void release() {
        {
            // Set under the mutex so that a handler between its check and its sleep cannot miss
            // the notification. The flag is not cleared again: after the first release, "/slow"
            // answers at once.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        gate_.notify_all();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    int port = 0;
    std::atomic<bool> entered{false};

private:
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable gate_;
    bool released_ = false;
};

class HttpLoopback : public ::testing::Test {
protected:
    // The real transport answers and times out on real time, so only the wall-time bound may end the wait: on a
    // busy machine the frame budget alone ran out before a 0.2 s timeout fired.
    std::shared_ptr<WebRequest> finished(std::shared_ptr<WebRequest> request) {
        // This is EXPECT because ASSERT needs a function that returns void. A request that did not
        // finish is therefore still returned, and the caller goes on to its own checks.
        EXPECT_TRUE(f.stepUntil([&] { return request->isDone(); }, std::numeric_limits<int>::max())) << request->url();
        return request;
    }

    // Declared first because the transport takes its clock from here; members are built in this
    // order and destroyed in reverse.
    NetFrames f;
    LoopbackServer server;
    // Destroyed before the server, so that the server is not left waiting on the transport's kept-alive connections.
    CurlTransport transport{f.clock};
};

// All four requests are created before the next step, so they are under way together. A bad status
// sets the error but keeps its body, and the redirect is followed, so "/old" reports the 200 and
// the text of "/hello".
TEST_F(HttpLoopback, GetAnswersInParallelWithErrorsForBadStatusesAndRedirectsFollowed) {
    struct Case {
        const char* path;
        int code;
        const char* error;
        const char* body;
    };
    const std::vector<Case> cases = {
        {"/hello", 200, "", "hello world"},
        {"/missing", 404, "HTTP 404", "no such page"},
        {"/broken", 500, "HTTP 500", "oops"},
        {"/old", 200, "", "hello world"},
    };
    f.step();
    const std::int64_t firstFrame = f.frame();
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const Case& c : cases) requests.push_back(WebRequest::get(server.url(c.path), transport, f.scheduler));
    ASSERT_TRUE(f.stepUntil([&] {
        for (const auto& r : requests)
            if (!r->isDone()) return false;
        return true;
    }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(requests[i]->responseCode(), cases[i].code);
        EXPECT_EQ(requests[i]->error(), cases[i].error);
        EXPECT_EQ(requests[i]->textUtf8(), cases[i].body);
        EXPECT_FLOAT_EQ(requests[i]->progress(), 1.0f);
    }
    EXPECT_LE(transport.performCount(), f.frame() - firstFrame);  // never more than once per frame
    EXPECT_EQ(transport.runningCount(), 0u);
}

// The limit is inclusive: 1000 bytes pass at 1000 and fail at 999. It holds both for an announced
// length and for a body whose length is not known ahead. With a limit of 150000, two server pieces
// (131072 bytes) still fit and the third, at 196608, goes past it.
TEST_F(HttpLoopback, ABodyPastTheRequestsLimitFailsClearly) {
    struct Case {
        const char* path;
        std::size_t size;
        std::size_t limit;  // 0: the default
        bool ok;
    };
    const std::size_t big = kDefaultMaxBodyBytes + 1;
    const std::vector<Case> cases = {
        {"/sized", 1000, 1000, true},   {"/chunked", 1000, 1000, true},        {"/sized", 1000, 999, false},
        {"/chunked", 1000, 999, false}, {"/chunked", 200'000, 150'000, false}, {"/chunked", big, 0, false},
    };
    for (const Case& c : cases) {
        const std::string url = server.url(std::string(c.path) + "?n=" + std::to_string(c.size));
        SCOPED_TRACE(url);
        auto request = WebRequest::get(url, transport, f.scheduler);
        if (c.limit) request->setMaxBodyBytes(c.limit);
        finished(request);
        if (c.ok) {
            EXPECT_EQ(request->error(), "");
            EXPECT_EQ(request->bytes().size(), c.size);
        } else {
            EXPECT_EQ(request->error(), bodyTooLargeError(c.limit ? c.limit : kDefaultMaxBodyBytes));
            // The part that arrived before the limit was passed is not handed out.
            EXPECT_TRUE(request->bytes().empty());
        }
    }
}

TEST_F(HttpLoopback, PostSendsRawBodyAndHeaders) {
    // The length is given because a plain C string would end at the zero byte: 3 + 1 + 4 + 1 = 9
    // bytes.
    const std::string body("raw\0body\xFF", 9);
    auto request = WebRequest::post(server.url("/echo"), body, "application/octet-stream", transport, f.scheduler);
    request->setHeader("X-Test", "first");
    request->setHeader("x-test", "second");  // same header, any case: replaced
    finished(request);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    const std::string expected = "application/octet-stream|second|" + body;
    EXPECT_EQ(std::string(request->bytes().begin(), request->bytes().end()), expected);
}

// The values make a round trip through the form encoding and the server's decoder. A space travels
// as a plus and a plus as %2B, so "c+d%" comes back unchanged, and the empty field must arrive as
// present.
TEST_F(HttpLoopback, PostFormArrivesDecodedAsUtf8Fields) {
    const FormFields fields = {{"name", "Jos\xC3\xA9 \xE2\x98\x85"}, {"sym", "a&b=c+d%"}, {"empty", ""}};
    auto request = finished(WebRequest::postForm(server.url("/form"), fields, transport, f.scheduler));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->textUtf8(), "name=Jos\xC3\xA9 \xE2\x98\x85\nsym=a&b=c+d%\nempty=\n");
}

TEST_F(HttpLoopback, TextSkipsTheBomAndReplacesMalformedBytes) {
    auto request = finished(WebRequest::get(server.url("/bom"), transport, f.scheduler));
    // bytes() keeps everything received, the mark included. The text forms drop the mark and turn
    // the lone FF into U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(request->bytes().size(), 7u);
    EXPECT_EQ(request->text(), u"h\u00E9\uFFFD");
    EXPECT_EQ(request->textUtf8(), "h\xC3\xA9\xEF\xBF\xBD");
}

TEST_F(HttpLoopback, TimeOutFailsWithTheTransportText) {
    auto request = WebRequest::get(server.url("/slow"), transport, f.scheduler);
    request->setTimeoutSeconds(0.2f);
    finished(request);
    // The handler is still held at the gate although the client has given up; this lets it finish.
    server.release();
    EXPECT_THAT(request->error(), HasSubstr("timed out"));
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_TRUE(request->bytes().empty());
}

TEST_F(HttpLoopback, RefusedPortFails) {
    // A bound socket that does not listen keeps the port ours and refuses connections.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Port 0 in the zeroed address asks for any free port, and getsockname() then tells which one
    // was taken.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    auto request = finished(WebRequest::get(url, transport, f.scheduler));
    ::close(fd);
    EXPECT_FALSE(request->error().empty());
    // The first letter is left out so that "Connect" and "connect" both match.
    EXPECT_THAT(request->error(), HasSubstr("onnect"));
    EXPECT_EQ(request->responseCode(), 0);
}

TEST_F(HttpLoopback, CompletionIsNeverInTheStartingFrame) {
    std::shared_ptr<WebRequest> request;
    std::int64_t startFrame = 0;
    std::int64_t doneFrame = 0;
    // The request is created inside a frame, ahead of that frame's routine phase, where finishing
    // in the same step would be most likely to show. The callback runs on later frames too, so the
    // request pointer doubles as the sign that it has already started.
    f.onUpdate = [&] {
        if (request) return;
        request = WebRequest::get(server.url("/hello"), transport, f.scheduler);
        request->onComplete = [&] { doneFrame = f.frame(); };
        startFrame = f.frame();
    };
    f.step();
    EXPECT_FALSE(request->isDone());
    finished(request);
    EXPECT_GT(doneFrame, startFrame);
}

TEST_F(HttpLoopback, DestroyingARequestMidTransferCancelsIt) {
    auto request = WebRequest::get(server.url("/slow"), transport, f.scheduler);
    // Once the handler has been entered, the transfer is really under way; a reset before that
    // might cancel a request that never reached the server.
    ASSERT_TRUE(f.stepUntil([&] { return server.entered.load(); }));
    EXPECT_EQ(transport.runningCount(), 1u);
    request.reset();
    EXPECT_EQ(transport.runningCount(), 0u);
    server.release();
    f.step(3);
    // The transport is still usable afterwards.
    auto next = finished(WebRequest::get(server.url("/hello"), transport, f.scheduler));
    EXPECT_EQ(next->textUtf8(), "hello world");
}

TEST_F(HttpLoopback, UnsupportedSchemeFailsThroughTheTransport) {
    // This is not a file address, so it goes to the transport, whose refusal has to end up as the
    // request's error.
    auto request = finished(WebRequest::get("ftp://127.0.0.1/x", transport, f.scheduler));
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->responseCode(), 0);
}

// File addresses never reach the transport, which here would fail every request.
// A stepped run blocks on its awaited connections through the transport's wait: input on a given descriptor must
// end the wait at once (were it ignored, the minute's bound below would hang the test past its time-out).
TEST(CurlTransportWait, EndsOnceAGivenDescriptorHasInput) {
    CurlTransport transport{CurlTransport::FrameCounter{}};
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "x", 1), 1);
    // The -1 stands first, so the wait has to get past an entry that is no descriptor and still
    // notice the pipe. The byte was written beforehand, so input is already pending when the wait
    // begins.
    const int descriptors[] = {-1, ends[0]};
    transport.waitNow(descriptors, 60'000);
    ::close(ends[0]);
    ::close(ends[1]);
}

TEST(WebRequestFiles, FileAddressesAndPlainPathsReadFromDiskInTheNextFrame) {
    io::testing::TempDir dir;
    ASSERT_TRUE(io::writeAll(dir.path("a.txt"), std::string_view("file body")));
    ASSERT_TRUE(io::writeAll(dir.path("with space.txt"), std::string_view("spaced")));
    // No file has this literal name: the case passes only if %20 is decoded to the space in the
    // name above.
    std::string escaped = dir.path("with%20space.txt");
    struct Case {
        std::string url;
        const char* error;
        const char* body;
    };
    const std::vector<Case> cases = {
        {"file://" + dir.path("a.txt"), "", "file body"},
        {dir.path("a.txt"), "", "file body"},
        {"FILE://localhost" + dir.path("a.txt"), "", "file body"},
        {"file://" + dir.path("with space.txt"), "", "spaced"},
        {"file://" + escaped, "", "spaced"},
        {"file://" + dir.path("missing.txt"), "file not found", ""},
        {dir.path("missing.txt"), "file not found", ""},
        {dir.path(""), "file not found", ""},  // a folder
        {"", "file not found", ""},
    };
    NetFrames f;
    testkit::FakeHttp fake;
    f.step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::get(c.url, fake, f.scheduler);
        // Even a missing file is reported only after a step and not by get() itself, so callers
        // have time to set onComplete.
        EXPECT_FALSE(request->isDone());
        f.step();
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->textUtf8(), c.body);
        // A file that was read reports 200, as a web page would; a failed read reports 0.
        EXPECT_EQ(request->responseCode(), *c.error ? 0 : 200);
    }
    EXPECT_TRUE(fake.requests().empty());
}

}  // namespace
}  // namespace engine::net
