#include "res/RMSDownLoadEX.h"

#include "app/ZLibUtil.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/tasks/Worker.h"
#include "res/RMSGlobal.h"

#include <utility>

namespace {
constexpr std::string_view kRMSDownLoadEXSender = "RMSDownLoadEX";
}

void RMSDownLoadEX::Initial() {
    DropRequest();
    mDownloadQueue.clear();
    mDownloadFinishCallback = nullptr;
    mDownloadStart = false;
    mFailedFiles.clear();
    // A worker in hand keeps running on its own job; its end is still awaited in update().
}

void RMSDownLoadEX::Download(FileItem mFileItem) { mDownloadQueue.push_back(std::move(mFileItem)); }

void RMSDownLoadEX::Download(std::string filePath) { mDownloadQueue.push_back(FileItem{0, {}, std::move(filePath)}); }

void RMSDownLoadEX::StartDownload(std::function<void()> callBack) {
    mDownloadFinishCallback = std::move(callBack);
    mDownloadStart = true;
}

void RMSDownLoadEX::update() {
    mSpentClient.reset();
    if (mJob && mJob->done.load(std::memory_order_acquire)) {
        const std::shared_ptr<Job> job = std::move(mJob);
        EndFile(job->result == ZLibUtil::kSaved, job->error);
    }
    if (!mDownloadStart || mIsDownloading) return;
    if (mDownloadQueue.empty()) {
        mDownloadStart = false;
        mBuffer.reset();
        // Taken first, so that the callback may queue and start again.
        std::function<void()> callBack = std::move(mDownloadFinishCallback);
        mDownloadFinishCallback = nullptr;
        if (callBack) callBack();
        return;
    }
    StartNext();
}

void RMSDownLoadEX::StartNext() {
    FileItem item = std::move(mDownloadQueue.front());
    mDownloadQueue.pop_front();
    mNowFile = item.filePath;
    if (item.filePath.empty() || !RMSGlobal::ChkSafeFileName(item.filePath)) {
        engine::logf(engine::LogLevel::Error, kRMSDownLoadEXSender, "refused unsafe path \"{}\"", item.filePath);
        mFailedFiles.push_back(mNowFile);
        return;
    }
    const std::string_view ext = RMSGlobal::PACKAGE_DATA_EXT;
    mIsDecompress = item.filePath.size() >= ext.size() && item.filePath.ends_with(ext);
    mChkMD5 = std::move(item.fileMD5);
    mNowDownloadPath = RMSDownLoad::PrepareSavePath(item.filePath, mIsPNG);
    if (mIsDecompress && !mBuffer) mBuffer = ZLibUtil::NewBuffer();
    mIsDownloading = true;
    mClient = engine::net::WebRequest::get(RMSGlobal::GetDataServerUrl(item.filePath, item.fileVer));
    engine::net::WebRequest* client = mClient.get();
    // Cleared by DropRequest before the component goes, so `this` is alive whenever it runs.
    mClient->onComplete = [this, client] {
        if (mClient.get() != client) return;
        const bool completed = client->error().empty();
        if (!completed)
            engine::logf(engine::LogLevel::Error, kRMSDownLoadEXSender, "{}: {}", mNowFile, client->error());
        engine::codec::Bytes bytes = completed ? client->bytes() : engine::codec::Bytes();
        DownloadDataCallback(completed, std::move(bytes));
    };
}

void RMSDownLoadEX::DownloadDataCallback(bool completed, engine::codec::Bytes bytes) {
    if (!mIsDownloading || mJob) return;  // no transfer in hand
    // Released at the next update: this may run inside the request's own completion handler.
    mSpentClient = std::move(mClient);
    if (!completed) {
        EndFile(false, std::string());
        return;
    }
    StartWorker(std::move(bytes));
}

void RMSDownLoadEX::StartWorker(engine::codec::Bytes bytes) {
    auto job = std::make_shared<Job>();
    job->bytes = std::move(bytes);
    job->savePath = mNowDownloadPath;
    job->md5 = mChkMD5;
    job->isDecompress = mIsDecompress;
    job->isPNG = mIsPNG;
    if (mIsDecompress) job->buffer = mBuffer;
    mJob = job;
    const bool started =
        engine::tasks::startWorker(engine::WorkerKind::Package, [job] { RMSDownLoad::WriteProc(*job); });
    if (!started) {
        mJob.reset();
        EndFile(false, "cannot start the package worker");
    }
}

void RMSDownLoadEX::EndFile(bool ok, const std::string& error) {
    if (!ok) {
        if (!error.empty())
            engine::logf(engine::LogLevel::Error, kRMSDownLoadEXSender, "{} refused: {}", mNowFile, error);
        mFailedFiles.push_back(mNowFile);
    }
    mNowDownloadPath.clear();
    mNowFile.clear();
    mIsDownloading = false;
}

void RMSDownLoadEX::DropRequest() {
    if (!mClient) return;
    mClient->onComplete = nullptr;
    mClient.reset();
    EndFile(false, std::string());
}

void RMSDownLoadEX::onDestroy() {
    DropRequest();
    mDownloadFinishCallback = nullptr;
    mDownloadStart = false;
    // A running worker keeps its own share of the buffer.
    mBuffer.reset();
    ComponentSingleton<RMSDownLoadEX>::onDestroy();
}
