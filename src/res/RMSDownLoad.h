#pragma once

#include "app/FrameTask.h"
#include "app/ZLibUtil.h"
#include "engine/codec/Bytes.h"
#include "engine/core/Containers.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The one status value of the download; the start-up turns it into its messages.
enum class EDownLoadStep : std::int32_t {
    SomeError = 0,
    WriteProcError = 1,
    NeedNewVersion = 2,
    VersionOk = 3,
    GetListOver = 4,
    DownloadOver = 5,
    ResMagDLOver = 6,
    EnterGame = 7,
    SvrListOk = 8,
};

// One file of a file list.
struct FileItem {
    std::int64_t fileVer = 0;
    std::string fileMD5;   // of the unpacked content, 32 upper-case hex digits; empty: no check
    std::string filePath;  // relative to the data folders, with its extension
};

// Keeps the client's files in step with the resource server: version check, maintenance status, the resource
// index, the file-list comparison and the download of every changed file. Static; routines on the main thread.
//
// Each file is unpacked, verified and written by a package worker, one at a time. Hand-over: the main thread sets
// the file's fields, then gives the worker a job of its own holding everything it uses (the bytes, moved in whole,
// the paths, the flags and a share of ZLibUtil's inflate buffer) and starts it; the worker writes its result into
// the job, drops the bytes and the buffer, and then sets the job's done mark with release order; the main thread
// polls the mark once per frame with acquire order and reads the result only after seeing it set. Nothing the
// worker touches is owned by the statics, so Reset and ReleaseBuffer free nothing under a running worker. Files
// are written by temporary file and rename, and enter the local list only once written, so a broken or missing
// file is fetched again at the next start.
class RMSDownLoad {
public:
    using FileDic = engine::OrderedMap<std::string, FileItem>;

    RMSDownLoad() = delete;

    // ---- routines ----
    static FrameTask LoadVersion();
    static FrameTask LoadMaintainURL();
    static FrameTask LoadMaintainMsg();
    static FrameTask LoadMycardBtn();
    static FrameTask DownloadResMagData();
    static FrameTask LoadDataList(bool chkIgnoreSound);
    // The whole queue with the download screen.
    static FrameTask DownloadFiles();
    // The queued first-pack and basic files with the short loading indicator; the queue keeps them.
    static FrameTask DownloadFstPack();
    // A list of files, one after another.
    static FrameTask DownloadFiles(std::vector<FileItem> dlList, bool downloadUI);
    // One file: fetches it and starts its worker; the caller waits until IsWriting() is false.
    static FrameTask DownloadFile(std::string filePath, std::int64_t fileVer, std::string fileMD5);

    // Writes the local file list (atomically); an empty list writes nothing.
    static void SaveLocalDataList();
    // Deletes the local file list, so that the next list comparison fetches every file again: for content that
    // was downloaded whole and still cannot be read.
    static void ForgetLocalDataList();
    // False only for a sound bundle path whose package is missing from the local list (Asset load type).
    static bool ChkSoundDownloaded(std::string_view pathName);
    static EDownLoadStep DownloadStep() { return mDownloadStep; }
    static void DownloadStep(EDownLoadStep step) { mDownloadStep = step; }
    static bool IsNeedDownload() { return !mDownloadABDataDic.empty(); }

    // Compares a local and a server list text and fills the queue (mLocalABDataDic from the local text).
    static void GetDownloadDataList(std::string_view localList, std::string_view latestList, bool chkIgnoreSound);
    // Records a written file in the local list unless the list has it at an equal or greater version.
    static void UpdateLocalDataList(const std::string& dataName, std::int64_t fileVer, const std::string& fileMD5);

    // The local save path of a list path (a PNG container's folder, or the file), its folder created; isPNG tells
    // which. The path must have passed RMSGlobal::ChkSafeFileName.
    static std::string PrepareSavePath(std::string_view filePath, bool& isPNG);

    // One downloaded file handed to the package worker whole, owned jointly with the main thread: whatever the
    // downloader does meanwhile, the worker's memory stays alive until it lets go.
    struct Job {
        engine::codec::Bytes bytes;
        std::string savePath;
        std::string md5;
        bool isDecompress = false;
        bool isPNG = false;
        std::shared_ptr<ZLibUtil::PackageBuffer> buffer;
        // Written by the worker before `done` is released.
        int result = ZLibUtil::kFailed;
        std::string error;
        std::atomic<bool> done{false};
    };
    // The worker's body: writes the file, drops its bytes and buffer, then releases `done`.
    static void WriteProc(Job& job);

    // Writes, inflates or unpacks downloaded bytes to savePath (each file flushed to a temporary file, then renamed),
    // inflating into `buffer` (a package without one fails), when the bytes (a plain file) or the inflated content
    // (a package) match `md5` or it is empty; a ZLibUtil result code (kSaved, kFailed for the disk,
    // kMismatch or kBadData for the download), the reason in error. Never throws; worker-safe.
    static int WriteDownloaded(engine::codec::ByteView bytes, const std::string& savePath, const std::string& md5,
                               bool isDecompress, bool isPNG, ZLibUtil::PackageBuffer* buffer, std::string& error);

    // A worker holds a file (acquire read of its done mark); also one still running from before a Reset, which the
    // next file waits for.
    static bool IsWriting();

    // Points the connections' hooks (NetServices: GetDataServerUrl, SetDownloadStep, LoadMaintainMsg) at this
    // class and RMSGlobal. Called by the start-up; idempotent.
    static void InstallNetServices();
    // Back to the start-up state (tests; registered as an engine reset hook on first use). A worker still running
    // keeps its job alive and finishes on its own; its result is not applied.
    static void Reset();

    // ---- state ----
    inline static EDownLoadStep mDownloadStep = EDownLoadStep::SomeError;
    inline static FileDic mLocalABDataDic;
    inline static FileDic mDownloadABDataDic;
    // Save path of the file in hand; set by the main thread before the worker starts, emptied by the main thread
    // once the worker is done.
    inline static std::string mNowDownloadPath;
    // The fetched bytes on their way to the worker; empty once its job has them.
    inline static engine::codec::Bytes mNowDownloadBytes;
    inline static std::string mChkMD5;
    inline static bool mDownloadOk = false;
    inline static bool mIsPNG = false;
    inline static bool mIsDecompress = false;
    // How many times the local list has been written (diagnostics).
    inline static int mSaveCount = 0;

private:
    // Applies the worker's result on the main thread once it is done.
    static void FinishFile();

    // The file in hand, shared with its worker.
    inline static std::shared_ptr<Job> mJob;
};
