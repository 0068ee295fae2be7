#include "app/FrameTaskManager.h"
#include "app/ZLibUtil.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Zlib.h"
#include "engine/io/Files.h"
#include "engine/testkit/TestEngine.h"
#include "res/RMSDownLoad.h"
#include "res/RMSDownLoadEX.h"
#include "res/RMSGlobal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::codec::Bytes;
using engine::testkit::TestEngine;

constexpr std::chrono::milliseconds kWallLimit{20000};
// Frames are cheap next to a worker's file write; the wall limit is what bounds a wait.
constexpr int kManyFrames = 50000000;

// A named pipe in place of the temporary file a worker writes first (io::writeAtomic writes "<path>.tmp"): the
// worker blocks opening it until the test drains it, so the test decides when the worker goes on. The worker's
// write then fails (a pipe cannot be synced), which these tests do not mind.
class WorkerGate {
public:
    explicit WorkerGate(std::string path) : path_(std::move(path)) { made_ = ::mkfifo(path_.c_str(), 0600) == 0; }
    ~WorkerGate() {
        // A test that stopped early must not leave the worker blocked: the engine joins it.
        if (made_ && !drained_) Drain();
        ::unlink(path_.c_str());
    }
    WorkerGate(const WorkerGate&) = delete;
    WorkerGate& operator=(const WorkerGate&) = delete;

    bool made() const { return made_; }

    // Lets the worker through and returns all it wrote; nullopt when no worker came within the wall limit.
    std::optional<Bytes> Drain() {
        drained_ = true;
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return std::nullopt;
        Bytes out;
        std::uint8_t chunk[65536];
        for (;;) {
            // Until a writer has come, the pipe reports nothing; once it has gone, it reports a hang-up.
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(kWallLimit.count())) <= 0) {
                ::close(fd);
                return std::nullopt;
            }
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n > 0) {
                out.insert(out.end(), chunk, chunk + n);
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                break;
            }
        }
        ::close(fd);
        return out;
    }

private:
    std::string path_;
    bool made_ = false;
    bool drained_ = false;
};

Bytes Pattern(std::size_t size, std::uint32_t seed) {
    Bytes out(size);
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        out[i] = static_cast<std::uint8_t>(seed >> 24);
    }
    return out;
}

// Real package threads over the fake transport.
std::unique_ptr<TestEngine> ThreadedEngine() {
    return std::make_unique<TestEngine>(
        [](engine::EngineConfig& config) { config.workerPolicy = engine::WorkerPolicy::Threaded; });
}

void Serve(TestEngine& t, const std::string& path, Bytes body) {
    const std::string url = RMSGlobal::GetDataServerUrl(path, 0);
    t.http().onPrefix(url.substr(0, url.find('?'))).respond(200, std::move(body));
}

std::string SavePath(const std::string& path) {
    bool isPNG = false;
    return RMSDownLoad::PrepareSavePath(path, isPNG);
}

bool RunResetTask(TestEngine& t, FrameTask task) {
    auto handle = FrameTaskManager::StartFrameTaskEx(std::move(task));
    return t.stepUntil([&] { return !handle->IsRunning(); }, kManyFrames, kWallLimit);
}

TEST(DownloadResetTest, ResetLeavesARunningWorkerItsFileAndTheNextFileWaitsForIt) {
    auto t = ThreadedEngine();
    const std::string first = "Music/BGM001.mp3";
    const std::string second = "Music/BGM002.mp3";
    // Large enough that freed memory goes back to the system, so a write from it would not pass unnoticed.
    const Bytes payload = Pattern(1 << 20, 1);
    Serve(*t, first, payload);
    Serve(*t, second, Bytes{7, 7, 7});
    WorkerGate gate(SavePath(first) + ".tmp");
    ASSERT_TRUE(gate.made());

    ASSERT_TRUE(RunResetTask(*t, RMSDownLoad::DownloadFile(first, 1, "")));
    ASSERT_TRUE(RMSDownLoad::IsWriting());
    RMSDownLoad::Reset();
    EXPECT_TRUE(RMSDownLoad::IsWriting()) << "the worker is still in its file";

    // The next batch starts while that worker is held: it fetches nothing until the worker is done.
    RMSDownLoad::DownloadStep(EDownLoadStep::GetListOver);
    auto batch = FrameTaskManager::StartFrameTaskEx(RMSDownLoad::DownloadFiles({{1, "", second}}, false));
    t->step(5);
    EXPECT_EQ(t->http().requests().size(), 1u);

    const std::optional<Bytes> written = gate.Drain();
    ASSERT_TRUE(written) << "the worker never reached its file";
    EXPECT_TRUE(*written == payload) << "the worker wrote " << written->size() << " bytes, not its own file";
    ASSERT_TRUE(t->stepUntil([&] { return !batch->IsRunning(); }, kManyFrames, kWallLimit));
    EXPECT_EQ(t->http().requests().size(), 2u);
    EXPECT_EQ(RMSDownLoad::DownloadStep(), EDownLoadStep::DownloadOver) << "the held file's failure is not applied";
    EXPECT_EQ(engine::io::readAll(SavePath(second)), (Bytes{7, 7, 7}));
    EXPECT_TRUE(RMSDownLoad::mLocalABDataDic.contains(second));
    EXPECT_FALSE(RMSDownLoad::mLocalABDataDic.contains(first));
}

TEST(DownloadResetTest, TheTwoDownloadersInflateIntoBuffersOfTheirOwn) {
    auto t = ThreadedEngine();
    const Bytes a = Pattern(300000, 2);
    const Bytes b = Pattern(400000, 3);
    Serve(*t, "ui/a.pkg", engine::codec::deflate(a));
    Serve(*t, "ui/b.pkg", engine::codec::deflate(b));
    const std::string savedA = SavePath("ui/a.pkg");
    WorkerGate gate(savedA + ".tmp");
    ASSERT_TRUE(gate.made());

    // The first downloader's worker inflates a into ZLibUtil's buffer and is held before writing it out.
    ZLibUtil::AllocateBuffer();
    ASSERT_TRUE(RunResetTask(*t, RMSDownLoad::DownloadFile("ui/a.pkg", 1, engine::codec::md5Hex(a))));
    ASSERT_TRUE(RMSDownLoad::IsWriting());

    // Meanwhile the second downloader inflates and writes b from start to end.
    RMSDownLoadEX* ex = RMSDownLoadEX::Inst();
    ex->Initial();
    ex->Download(FileItem{1, engine::codec::md5Hex(b), "ui/b.pkg"});
    bool finished = false;
    ex->StartDownload([&] { finished = true; });
    ASSERT_TRUE(t->stepUntil([&] { return finished; }, kManyFrames, kWallLimit));
    EXPECT_TRUE(ex->FailedFiles().empty());
    EXPECT_TRUE(engine::io::readAll(SavePath("ui/b.pkg")) == b);

    // The batch's end lets go of the buffer while the held worker still writes from it.
    ZLibUtil::ReleaseBuffer();
    const std::optional<Bytes> written = gate.Drain();
    ASSERT_TRUE(written) << "the worker never reached its file";
    EXPECT_TRUE(*written == a) << "the held worker wrote " << written->size() << " bytes, not its own package";
    ASSERT_TRUE(t->stepUntil([] { return !RMSDownLoad::IsWriting(); }, kManyFrames, kWallLimit));
}

}  // namespace
