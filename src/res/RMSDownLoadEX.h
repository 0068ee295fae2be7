#pragma once

#include "app/ComponentSingleton.h"
#include "app/ZLibUtil.h"
#include "engine/codec/Bytes.h"
#include "res/RMSDownLoad.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::net {
class WebRequest;
}

// A second, queue-driven downloader beside RMSDownLoad: files are fetched one at a time, each written, inflated or
// unpacked on a package worker exactly as RMSDownLoad does, with no result kept in the file list. A transfer that
// fails or is cancelled, or a file that cannot be written, is logged and skipped, so the queue always runs to its
// end and the finish callback is called once.
//
// The worker gets its file handed over whole, with a share of this downloader's own inflate buffer (never
// ZLibUtil's, which RMSDownLoad's worker uses), and signals its end through its own atomic flag (release); update()
// reads the flag once per frame (acquire). The component's state is touched on the main thread only.
class RMSDownLoadEX : public ComponentSingleton<RMSDownLoadEX> {
    ENGINE_COMPONENT(RMSDownLoadEX, engine::Component)

public:
    RMSDownLoadEX() = default;
    RMSDownLoadEX(const RMSDownLoadEX&) = delete;
    RMSDownLoadEX& operator=(const RMSDownLoadEX&) = delete;

    // Empties the queue and forgets the callback; a transfer in hand is dropped.
    void Initial();
    void Download(FileItem mFileItem);
    void Download(std::string filePath);
    // Runs the queue; callBack (may be empty) is called once when it is empty.
    void StartDownload(std::function<void()> callBack);
    // The completion handler of the transfer in hand: a completed transfer goes to the worker; any other outcome
    // skips the file.
    void DownloadDataCallback(bool completed, engine::codec::Bytes bytes);

    bool IsDownloading() const { return mIsDownloading; }
    bool IsStarted() const { return mDownloadStart; }
    std::size_t QueueSize() const { return mDownloadQueue.size(); }
    // Paths that were skipped since Initial (diagnostics and tests).
    const std::vector<std::string>& FailedFiles() const { return mFailedFiles; }

    // Save path of the file in hand; empty while idle.
    inline static std::string mNowDownloadPath;

protected:
    void update() override;
    void onDestroy() override;

private:
    using Job = RMSDownLoad::Job;
    void StartNext();
    void StartWorker(engine::codec::Bytes bytes);
    void EndFile(bool ok, const std::string& error);
    void DropRequest();

    std::shared_ptr<engine::net::WebRequest> mClient;
    std::shared_ptr<engine::net::WebRequest> mSpentClient;
    std::deque<FileItem> mDownloadQueue;
    std::function<void()> mDownloadFinishCallback;
    bool mIsDownloading = false;
    bool mDownloadStart = false;
    bool mIsPNG = false;
    bool mIsDecompress = false;
    // Made with the first package of a run, let go when the queue ends; a running worker keeps its share.
    std::shared_ptr<ZLibUtil::PackageBuffer> mBuffer;
    std::string mChkMD5;
    std::string mNowFile;       // list path of the file in hand
    std::shared_ptr<Job> mJob;  // shared with the running worker
    std::vector<std::string> mFailedFiles;
};
