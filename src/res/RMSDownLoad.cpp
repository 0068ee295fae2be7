/*
 * Compares the server's file list with the local one, fetches what is newer and saves it in the
 * download folder; it also asks the server for the version and the maintenance status. Each file
 * goes through DownloadFile, a wait on IsWriting and then FinishFile, in that order, because the
 * current file's state sits in shared members. LoadDataList has to run before the batch routines,
 * which take their work from the map it fills. Outcomes are reported through mDownloadStep. A file
 * enters the local list only after it was saved, so a broken-off batch can go on with what is
 * still lacking.
 */
#include "res/RMSDownLoad.h"
#include "app/ScreenCalls.h"

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "app/GDefine.h"
#include "app/LoadProgress.h"
#include "app/StringUtil.h"
#include "app/ZLibUtil.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "data/GTexts.h"
#include "engine/assets/Assets.h"
#include "engine/codec/Hash.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "engine/runtime/Engine.h"
#include "engine/tasks/Worker.h"
#include "engine/text/Utf.h"
#include "net/NetServices.h"
#include "res/RMS.h"
#include "res/RMSGlobal.h"
#include "rules/texts/SystemTexts.h"

#include <atomic>
#include <charconv>
#include <optional>

#include <fmt/format.h>

namespace {

constexpr std::string_view kRMSDownLoadSender = "RMSDownLoad";

// The function-local static is initialised once, so the hook is registered a single time however
// many routines call this.
void EnsureResetHook() {
    static const bool registered = [] {
        engine::addResetHook([] { RMSDownLoad::Reset(); });
        return true;
    }();
    (void)registered;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

namespace RMSDownLoad_cpp {
bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }
// kSaved when the bytes match the list's digest or the list gives none.
int CheckDigest(engine::codec::ByteView bytes, const std::string& md5, std::string& error) {
    if (md5.empty()) return ZLibUtil::kSaved;
    const std::string digest = engine::codec::md5Hex(bytes);
    // The digests are compared as text, so the list must write its hex digits in the same letter
    // case as md5Hex.
    if (digest == md5) return ZLibUtil::kSaved;
    error = fmt::format("MD5 {} does not match the listed {}", digest, md5);
    return ZLibUtil::kMismatch;
}
}  // namespace RMSDownLoad_cpp

// The whole text has to be a number that fits: "12" gives 12, while an empty text, "12a", " 12"
// and an overflowing value give nullopt.
std::optional<std::int64_t> ParseVersion(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// One list line as {version, md5, path}; nullopt for a line whose path is unsafe or whose version does not parse.
std::optional<FileItem> ParseListLine(std::string_view line) {
    // The fields come in the order in which SaveLocalDataList writes them: path, version, digest.
    // The digest may be missing; fileMD5 is then empty and CheckDigest has nothing to compare.
    const auto fields = RMSGlobal::SplitFields(line);
    if (fields.size() < 2) return std::nullopt;
    const auto version = ParseVersion(fields[1]);
    if (!version) return std::nullopt;
    if (fields[0].empty() || !RMSGlobal::ChkSafeFileName(fields[0])) {
        engine::logf(engine::LogLevel::Warning, kRMSDownLoadSender, "file list: refused path \"{}\"", fields[0]);
        return std::nullopt;
    }
    FileItem item;
    item.fileVer = *version;
    item.fileMD5 = fields.size() > 2 ? std::string(fields[2]) : std::string();
    item.filePath = std::string(fields[0]);
    return item;
}

// The file name without its extension, and the folder of a list path.
std::string Stem(std::string_view path) {
    // Only the last dot ends the name: "ui/title.pkg" gives "title" and "ui/a.b.pkg" gives "a.b".
    const std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}
std::string Folder(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

}  // namespace

// The acquire load pairs with the release store in WriteProc. Once done reads true, the main
// thread also sees the job's result and error text. With no job at all the answer is false.
bool RMSDownLoad::IsWriting() { return mJob && !mJob->done.load(std::memory_order_acquire); }

FrameTask RMSDownLoad::LoadVersion() {
    EnsureResetHook();
    auto request = engine::net::WebRequest::get(RMSGlobal::GetDataServerUrl(RMSGlobal::VERSION_FILE, 0));
    co_yield request;
    if (!request->error().empty()) {
        engine::logf(engine::LogLevel::Error, kRMSDownLoadSender, "{}: {}", RMSGlobal::VERSION_FILE, request->error());
        mDownloadStep = EDownLoadStep::SomeError;
        mNowDownloadPath.clear();
        co_return;
    }
    // The reply must equal BUNDLE_VERSION as text. It is not compared as a number, so a lower
    // version on the server also gives NeedNewVersion.
    mDownloadStep =
        request->textUtf8() == GConst::BUNDLE_VERSION ? EDownLoadStep::VersionOk : EDownLoadStep::NeedNewVersion;
}

FrameTask RMSDownLoad::LoadMaintainURL() {
    auto request = engine::net::WebRequest::get(RMSGlobal::GetDataServerUrl(RMSGlobal::MAINTAIN_FILE, 0));
    co_yield request;
    if (!request->error().empty()) {
        engine::logf(engine::LogLevel::Warning, kRMSDownLoadSender, "{}: {}", RMSGlobal::MAINTAIN_FILE,
                     request->error());
        co_return;
    }
    std::string text = request->textUtf8();
    // An empty reply keeps the address already in place, as a failed request does.
    if (!text.empty()) GDefine::MAINTAIN_URL = std::move(text);
}

FrameTask RMSDownLoad::LoadMaintainMsg() {
    // Both defaults are set before anything can fail, so each early return leaves this text and a
    // cleared flag.
    GData::mMaintainMsg = GTexts::GetCommStr(134);
    GData::mNowIsMaintain = false;
    if (GDefine::MAINTAIN_URL.empty()) co_return;
    auto request = engine::net::WebRequest::get(GDefine::MAINTAIN_URL + std::string(GDefine::ENTRANCE_API));
    co_yield request;
    if (!request->error().empty()) co_return;
    const std::string text = request->textUtf8();
    if (text.empty()) co_return;
    const auto json = engine::codec::parseJson(text);
    const engine::codec::Json* msg = nullptr;
    if (json && json->is_object()) {
        // The expected reply is {"msg": {"msg": "text", "status": "1"}}, with the same key used at
        // both levels. Only the string "1" means maintenance; a number 1 does not.
        auto it = json->find("msg");
        if (it != json->end() && it->is_object()) msg = &*it;
    }
    if (!msg) {
        engine::log(engine::LogLevel::Warning, kRMSDownLoadSender, "maintenance status: unexpected reply");
        co_return;
    }
    if (auto it = msg->find("msg"); it != msg->end() && it->is_string())
        GData::mMaintainMsg = engine::text::toUtf16(it->get<std::string>());
    auto status = msg->find("status");
    GData::mNowIsMaintain = status != msg->end() && status->is_string() && status->get<std::string>() == "1";
}

FrameTask RMSDownLoad::LoadMycardBtn() {
    GData::mIsiOSHideMyCardBtn = false;
    if (GDefine::MAINTAIN_URL.empty()) co_return;
    auto request = engine::net::WebRequest::get(GDefine::MAINTAIN_URL + std::string(GDefine::MYCARDBTN_API));
    co_yield request;
    if (!request->error().empty()) co_return;
    const std::string text = request->textUtf8();
    if (text.empty()) co_return;
    const auto json = engine::codec::parseJson(text);
    if (!json || !json->is_object()) {
        engine::log(engine::LogLevel::Warning, kRMSDownLoadSender, "payment-button flags: unexpected reply");
        co_return;
    }
    // Only the JSON string "true" switches a flag on. A boolean true or a missing key counts as
    // off.
    auto flag = [&](const char* key) {
        auto it = json->find(key);
        return it != json->end() && it->is_string() && it->get<std::string>() == "true";
    };
    GData::mIsiOSHideMyCardBtn = flag("ios_status");
    GData::mIsAndroidHideMyCardBtn = flag("android_status");
}

FrameTask RMSDownLoad::DownloadResMagData() {
    StringUtil::CheckDirectory(RMSGlobal::GetDLFileSavePath(""));
    co_yield DownloadFile(std::string(RMSGlobal::RESMAGDATA_FILE), 0, std::string());
    while (IsWriting()) co_yield nullptr;
    FinishFile();
    // On failure mDownloadStep already holds the reason, set by DownloadFile or FinishFile.
    if (!mDownloadOk) co_return;
    // The index is reloaded before the step changes, so code that sees ResMagDLOver finds the
    // reload finished.
    co_yield RMS::Inst()->ReLoadRD();
    mDownloadStep = EDownLoadStep::ResMagDLOver;
}

FrameTask RMSDownLoad::LoadDataList(bool chkIgnoreSound) {
    EnsureResetHook();
    // Stands at SomeError until the lists are compared, so a task stopped half-way does not leave
    // an earlier GetListOver in place.
    mDownloadStep = EDownLoadStep::SomeError;
    mLocalABDataDic.clear();
    mDownloadABDataDic.clear();
    auto server = engine::net::WebRequest::get(RMSGlobal::GetDataServerUrl(RMSGlobal::ASSET_DATA_FILE_LIST, 0));
    co_yield server;
    if (!server->error().empty()) {
        engine::logf(engine::LogLevel::Error, kRMSDownLoadSender, "{}: {}", RMSGlobal::ASSET_DATA_FILE_LIST,
                     server->error());
        mDownloadStep = EDownLoadStep::SomeError;
        mNowDownloadPath.clear();
        co_return;
    }
    const std::string latest = server->textUtf8();
    // The text has been copied out, so the reply is let go before the second request starts.
    server.reset();
    std::string local;
    auto localRequest = engine::net::WebRequest::get(RMSGlobal::GetDataUrl(RMSGlobal::ASSET_DATA_FILE_LIST));
    co_yield localRequest;
    // An unreadable local list is not an error: local stays empty and each file the server lists
    // counts as new, apart from skipped sounds.
    if (localRequest->error().empty()) {
        local = localRequest->textUtf8();
    } else {
        mNowDownloadPath.clear();
    }
    localRequest.reset();
    GetDownloadDataList(local, latest, chkIgnoreSound);
}

void RMSDownLoad::GetDownloadDataList(std::string_view localList, std::string_view latestList, bool chkIgnoreSound) {
    for (std::string_view line : RMSGlobal::SplitLines(localList)) {
        auto item = ParseListLine(line);
        if (!item) continue;
        // A path named twice keeps its greater version.
        auto it = mLocalABDataDic.find(item->filePath);
        if (it != mLocalABDataDic.end() && it->second.fileVer >= item->fileVer) continue;
        // The path is both the key and part of the value, so it is copied before the value is
        // moved into the map.
        std::string key = item->filePath;
        mLocalABDataDic.insert_or_assign(std::move(key), std::move(*item));
    }
    const bool skipSound = chkIgnoreSound && GPlayerPrefs::IgnoreSoundDL() == 1;
    for (std::string_view line : RMSGlobal::SplitLines(latestList)) {
        auto item = ParseListLine(line);
        if (!item) continue;
        // Sounds are left out only when the caller allows it and the player's setting asks for it.
        if (skipSound && RMSDownLoad_cpp::Contains(item->filePath, RMSGlobal::SOUND_PATH)) continue;
        // The version alone decides; the digest is not compared. With version 5 recorded locally,
        // a listed 4 or 5 is skipped and a 6 is fetched.
        if (auto it = mLocalABDataDic.find(item->filePath);
            it != mLocalABDataDic.end() && it->second.fileVer >= item->fileVer)
            continue;
        if (auto it = mDownloadABDataDic.find(item->filePath); it != mDownloadABDataDic.end()) {
            // A path the server lists twice keeps its greater version, whichever line comes first.
            if (it->second.fileVer >= item->fileVer) continue;
            mDownloadABDataDic.erase(it);
        }
        std::string key = item->filePath;
        mDownloadABDataDic.insert_or_assign(std::move(key), std::move(*item));
    }
    mDownloadStep = EDownLoadStep::GetListOver;
}

FrameTask RMSDownLoad::DownloadFiles() {
    // With nothing to fetch the step goes straight to EnterGame. A batch that does run ends in
    // DownloadOver or an error instead.
    if (mDownloadABDataDic.empty()) {
        mDownloadStep = EDownLoadStep::EnterGame;
        ZLibUtil::ReleaseBuffer();
        co_return;
    }
    std::vector<FileItem> list;
    // The sound setting is applied again here, because the map may have been filled with
    // chkIgnoreSound off.
    const bool skipSound = GPlayerPrefs::IgnoreSoundDL() == 1;
    for (const auto& [path, item] : mDownloadABDataDic)
        if (!(skipSound && RMSDownLoad_cpp::Contains(path, RMSGlobal::SOUND_PATH))) list.push_back(item);
    // Emptied before the batch runs, so files that fail are not in it afterwards. A retry needs a
    // new LoadDataList; without one, this routine would find nothing to do and report EnterGame.
    mDownloadABDataDic.clear();
    if (list.empty()) {
        mDownloadStep = EDownLoadStep::EnterGame;
        ZLibUtil::ReleaseBuffer();
        co_return;
    }
    // One buffer serves the whole batch, which works because only one file is inflated at a time.
    ZLibUtil::AllocateBuffer();
    co_yield DownloadFiles(std::move(list), true);
    ZLibUtil::ReleaseBuffer();
}

FrameTask RMSDownLoad::DownloadFstPack() {
    if (mDownloadABDataDic.empty()) {
        mDownloadStep = EDownLoadStep::DownloadOver;
        co_return;
    }
    std::vector<FileItem> list;
    auto take = [&](std::string_view name) {
        if (auto it = mDownloadABDataDic.find(std::string(name)); it != mDownloadABDataDic.end())
            list.push_back(it->second);
    };
    // The first-pack names come before the basic ones. A name that is not in the download map, for
    // instance because it is up to date, is passed over.
    for (std::string_view name : RMSGlobal::FIRSTPACK_ABNAME_AY) take(name);
    for (std::string_view name : RMSGlobal::BASIC_ABNAME_AY) take(name);
    if (list.empty()) {
        mDownloadStep = EDownLoadStep::DownloadOver;
        co_return;
    }
    ZLibUtil::AllocateBuffer();
    co_yield DownloadFiles(std::move(list), false);
}

FrameTask RMSDownLoad::DownloadFiles(std::vector<FileItem> dlList, bool downloadUI) {
    if (dlList.empty()) co_return;
    if (downloadUI) {
        co_yield ScreenCalls::ShowDownloading(10040, 99);
        while (!ScreenCalls::DownloadingShown()) co_yield nullptr;
    } else {
        ScreenCalls::QuickLoadingStart(GTexts::GetCommStr(SystemTexts::FilesLoading));
    }
    const std::size_t count = dlList.size();
    for (std::size_t i = 0; i < count; ++i) {
        const FileItem& item = dlList[i];
        // This yield ends when the worker has been started, not when the file is on disk, hence
        // the wait and FinishFile after it.
        co_yield DownloadFile(item.filePath, item.fileVer, item.fileMD5);
        while (IsWriting()) co_yield nullptr;
        FinishFile();
        // The share of files that came before this one: with four files it gives 0, 0.25, 0.5 and
        // 0.75.
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        if (downloadUI) {
            ScreenCalls::DownloadingProgress(progress);
        } else {
            ScreenCalls::QuickLoadingProgress(progress);
        }
        if (mDownloadOk) {
            UpdateLocalDataList(item.filePath, item.fileVer, item.fileMD5);
            // Saves after files 10, 20 and so on, which bounds how much would be fetched again if
            // the program ended in the middle of a batch.
            if ((i + 1) % 10 == 0) {
                SaveLocalDataList();
                if (engine::hasEngine()) co_yield engine::assets::unloadUnused();
            }
        } else {
            // Saved at once, so the files finished so far are on record even when the batch ends
            // here. A write failure ends it; after a download error the loop goes on with the next
            // file.
            SaveLocalDataList();
            if (mDownloadStep == EDownLoadStep::WriteProcError) co_return;
        }
    }
    // Nothing in the loop resets SomeError, so one failed file marks the whole batch even if later
    // ones succeed. For the same reason the step must not be SomeError on entry.
    if (mDownloadStep != EDownLoadStep::SomeError) mDownloadStep = EDownLoadStep::DownloadOver;
    mNowDownloadBytes = {};
    SaveLocalDataList();
}

// Fetches one file and hands it to a worker, returning as soon as that has started. The caller
// must then wait until IsWriting is false and call FinishFile. An empty mNowDownloadPath on return
// means that it failed earlier and mDownloadStep is already set.
FrameTask RMSDownLoad::DownloadFile(std::string filePath, std::int64_t fileVer, std::string fileMD5) {
    (void)fileVer;
    EnsureResetHook();
    // One worker at a time, and so one user of the inflate buffer: one left running by a Reset ends first.
    while (IsWriting()) co_yield nullptr;
    mJob.reset();
    if constexpr (GDefine::_Debug) LoadProgress::mDebugStr = engine::text::toUtf16(filePath);
    mIsDecompress = EndsWith(filePath, RMSGlobal::PACKAGE_DATA_EXT);
    mDownloadOk = false;
    mChkMD5 = std::move(fileMD5);
    mIsPNG = false;
    // The loaded mark drops as soon as a file under BINARYDATA_PATH is due, before it is known
    // whether the download succeeds.
    if (GData::mIsLoaded && RMSDownLoad_cpp::Contains(filePath, RMSGlobal::BINARYDATA_PATH)) GData::mIsLoaded = false;
    // Checked here too, because not every path comes from ParseListLine; DownloadResMagData passes
    // its own.
    if (filePath.empty() || !RMSGlobal::ChkSafeFileName(filePath)) {
        engine::logf(engine::LogLevel::Error, kRMSDownLoadSender, "refused unsafe path \"{}\"", filePath);
        mDownloadStep = EDownLoadStep::SomeError;
        mNowDownloadPath.clear();
        co_return;
    }
    // Also sets mIsPNG, which the job copies below, so it has to run before the job is filled.
    mNowDownloadPath = PrepareSavePath(filePath, mIsPNG);
    auto request = engine::net::WebRequest::get(RMSGlobal::GetDataServerUrl(filePath, fileVer));
    co_yield request;
    if (!request->error().empty()) {
        engine::logf(engine::LogLevel::Error, kRMSDownLoadSender, "{}: {}", filePath, request->error());
        mDownloadStep = EDownLoadStep::SomeError;
        mNowDownloadPath.clear();
        co_return;
    }
    mNowDownloadBytes = request->bytes();
    request.reset();
    auto job = std::make_shared<Job>();
    // Moves the bytes into the job and leaves the member empty, so the member does not hold the
    // file while the worker uses it.
    job->bytes = std::exchange(mNowDownloadBytes, {});
    job->savePath = mNowDownloadPath;
    job->md5 = mChkMD5;
    job->isDecompress = mIsDecompress;
    job->isPNG = mIsPNG;
    // The job keeps its own share of the buffer for as long as the worker runs. If it is null,
    // WriteDownloaded reports a failure.
    if (mIsDecompress) job->buffer = ZLibUtil::SharedBuffer();
    mJob = job;
    // The lambda captures the shared pointer by value, so the job outlives a change of mJob on the
    // main thread.
    if (!engine::tasks::startWorker(engine::WorkerKind::Package, [job] { WriteProc(*job); })) {
        // Without a worker the done mark would never be set and IsWriting would stay true for
        // ever, so the job is dropped. Clearing the path below makes FinishFile return early and
        // keep this error.
        mJob.reset();
        engine::log(engine::LogLevel::Error, kRMSDownLoadSender, "cannot start the package worker");
        mDownloadStep = EDownLoadStep::SomeError;
        mNowDownloadPath.clear();
    }
}

// Runs on the worker thread and uses only its arguments, none of the class's shared members.
// kMismatch blames the downloaded bytes and kFailed the writing; FinishFile stops the batch only
// for the latter.
int RMSDownLoad::WriteDownloaded(engine::codec::ByteView bytes, const std::string& savePath, const std::string& md5,
                                 bool isDecompress, bool isPNG, ZLibUtil::PackageBuffer* buffer, std::string& error) {
    // A std::exception is turned into kFailed, since one that left this function would skip the
    // done mark in WriteProc.
    try {
        if (!isDecompress) {
            // A plain file is checked against the list's digest, when it gives one, as a package's content is.
            if (const int checked = RMSDownLoad_cpp::CheckDigest(bytes, md5, error); checked != ZLibUtil::kSaved)
                return checked;
            if (engine::io::writeAtomic(savePath, bytes)) return ZLibUtil::kSaved;
            error = "cannot write " + savePath;
            return ZLibUtil::kFailed;
        }
        if (!buffer) {
            error = "package buffer not allocated";
            return ZLibUtil::kFailed;
        }
        // Every entry is checked before the first is written, and each picture replaces its old file whole.
        if (isPNG) return ZLibUtil::DeCompressPNGSave(bytes, *buffer, savePath, md5, &error);
        // Inflated whole first; the digest is then worked out while the disk takes the bytes, and the file replaces
        // the old one only once it matches.
        const int inflated = ZLibUtil::DeCompressCheck(bytes, *buffer, {}, &error);
        if (inflated != ZLibUtil::kSaved) return inflated;
        // This is a view into the shared buffer, so the buffer must not be reused until the write
        // has ended.
        const engine::codec::ByteView data = buffer->Data();
        // Stays empty until the digest check has run, which shows later whether the write got that
        // far.
        std::optional<int> checked;
        const auto check = [&] {
            checked = RMSDownLoad_cpp::CheckDigest(data, md5, error);
            return *checked == ZLibUtil::kSaved;
        };
        if (engine::io::writeAtomicChecked(savePath, data, check)) return ZLibUtil::kSaved;
        // Bad bytes are a download error even where the disk refused them too.
        if (!checked) check();
        // Reached only when the file was not saved. A wrong digest returns kMismatch and lets the
        // batch go on; with a correct one the disk must be the cause, so the result is kFailed.
        if (*checked != ZLibUtil::kSaved) return *checked;
        error = "cannot write " + savePath;
        return ZLibUtil::kFailed;
    } catch (const std::exception& e) {
        error = e.what();
        return ZLibUtil::kFailed;
    }
}

std::string RMSDownLoad::PrepareSavePath(std::string_view filePath, bool& isPNG) {
    isPNG = false;
    const std::string stem = Stem(filePath);
    // A picture package is saved as a folder, another file under its own name. "ui/icon_png.pkg"
    // gives the new folder "ui/icon_png" and sets isPNG, while "ui/title.pkg" keeps its path and
    // extension.
    if (EndsWith(filePath, RMSGlobal::PACKAGE_DATA_EXT) && RMSGlobal::ChkIsPNGData(stem)) {
        const std::string folder = Folder(filePath);
        std::string path = RMSGlobal::GetDLFileSavePath(folder.empty() ? stem : folder + "/" + stem);
        engine::io::createDirectories(path);
        isPNG = true;
        return path;
    }
    std::string path = RMSGlobal::GetDLFileSavePath(filePath);
    StringUtil::CheckDirectory(path);
    return path;
}

void RMSDownLoad::WriteProc(Job& job) {
    job.result =
        WriteDownloaded(job.bytes, job.savePath, job.md5, job.isDecompress, job.isPNG, job.buffer.get(), job.error);
    // The bytes and the buffer go before the done mark, so that nothing of this file is held once the main thread
    // moves on.
    engine::codec::Bytes().swap(job.bytes);
    job.buffer.reset();
    // Must stay the last statement: once the mark is visible, the main thread reads the result and
    // lets go of the job.
    job.done.store(true, std::memory_order_release);
}

void RMSDownLoad::FinishFile() {
    if (mNowDownloadPath.empty()) return;  // the request failed; its step is set
    // Frees the slot for the next file. Call this only once IsWriting is false, because the result
    // is read without waiting for the worker.
    const std::shared_ptr<Job> job = std::move(mJob);
    mDownloadOk = job && job->result == ZLibUtil::kSaved;
    if (!mDownloadOk) {
        // Only a file the disk would not take stops the batch; bad bytes from the server are a download error.
        mDownloadStep =
            !job || job->result == ZLibUtil::kFailed ? EDownLoadStep::WriteProcError : EDownLoadStep::SomeError;
        engine::logf(engine::LogLevel::Error, kRMSDownLoadSender, "{} refused: {}", mNowDownloadPath,
                     !job || job->error.empty() ? std::string("digest differs") : job->error);
    }
    mNowDownloadPath.clear();
}

void RMSDownLoad::UpdateLocalDataList(const std::string& dataName, std::int64_t fileVer, const std::string& fileMD5) {
    // A recorded version that is equal or greater stays, so an entry at version 7 is not taken
    // back to 6.
    if (auto it = mLocalABDataDic.find(dataName); it != mLocalABDataDic.end() && it->second.fileVer >= fileVer) return;
    mLocalABDataDic.insert_or_assign(dataName, FileItem{fileVer, fileMD5, dataName});
}

void RMSDownLoad::SaveLocalDataList() {
    // An empty map is not written, so a list already on disk stays as it is.
    if (mLocalABDataDic.empty()) return;
    std::string text;
    for (const auto& [path, item] : mLocalABDataDic) {
        // Writes one line per file, such as "ui/title.pkg||12||digest", which ParseListLine reads
        // back. A file without a digest ends in "||".
        text += item.filePath;
        text += "||";
        text += std::to_string(item.fileVer);
        text += "||";
        text += item.fileMD5;
        text += '\n';
    }
    const std::string path = RMSGlobal::GetDLFileSavePath(RMSGlobal::ASSET_DATA_FILE_LIST);
    StringUtil::CheckDirectory(path);
    if (!engine::io::writeAtomic(path, text)) {
        engine::logf(engine::LogLevel::Error, kRMSDownLoadSender, "cannot write {}", path);
        return;
    }
    // Counts only the saves that reached the disk.
    ++mSaveCount;
}

void RMSDownLoad::ForgetLocalDataList() {
    // Only the record is dropped; the downloaded files themselves stay on disk until new ones
    // replace them.
    mLocalABDataDic.clear();
    const std::string path = RMSGlobal::GetDLFileSavePath(RMSGlobal::ASSET_DATA_FILE_LIST);
    if (engine::io::exists(path) && !engine::io::remove(path))
        engine::logf(engine::LogLevel::Error, kRMSDownLoadSender, "cannot delete {}", path);
    else
        engine::log(engine::LogLevel::Info, kRMSDownLoadSender,
                    "the local file list is forgotten: every file is fetched again");
}

// Answers from the local list in memory and not from the disk. Under the Asset load type a sound
// path gives false until that list has been loaded or a download has added the file.
bool RMSDownLoad::ChkSoundDownloaded(std::string_view pathName) {
    if (GDefine::_LoadType != EDataLoadType::Asset) return true;
    if (!RMSDownLoad_cpp::Contains(pathName, RMSGlobal::SOUND_PATH)) return true;
    // Asked at every sound a battle plays: the key is built in a kept buffer.
    static std::string key;
    // The list's paths carry the extension while the caller's name does not, so it is added for
    // the look-up. Because the buffer is shared between calls, only one thread may use this
    // method.
    key.assign(pathName);
    key += RMSGlobal::PACKAGE_DATA_EXT;
    return mLocalABDataDic.contains(key);
}

void RMSDownLoad::InstallNetServices() {
    NetServices& s = NetServices::Get();
    s.GetDataServerUrl = [](std::string_view fileName, std::int64_t fileVer) {
        return RMSGlobal::GetDataServerUrl(fileName, fileVer);
    };
    s.SetDownloadStep = [](std::int32_t step) {
        // The step arrives as a plain number. A value below 0 or above SvrListOk is never cast to
        // the enum but reported as SomeError, while LastDownloadStep keeps the number as it came.
        if (step >= 0 && step <= static_cast<std::int32_t>(EDownLoadStep::SvrListOk)) {
            RMSDownLoad::DownloadStep(static_cast<EDownLoadStep>(step));
        } else {
            RMSDownLoad::DownloadStep(EDownLoadStep::SomeError);
        }
        NetServices::Get().LastDownloadStep = step;
    };
    s.LoadMaintainMsg = [] { FrameTaskManager::StartFrameTaskEx(RMSDownLoad::LoadMaintainMsg()); };
}

// Clears the state in memory only and leaves the files on disk alone. Both lists are empty
// afterwards, so LoadDataList has to run again before another batch.
void RMSDownLoad::Reset() {
    mDownloadStep = EDownLoadStep::SomeError;
    mLocalABDataDic.clear();
    mDownloadABDataDic.clear();
    mNowDownloadPath.clear();
    mNowDownloadBytes = {};
    mChkMD5.clear();
    mDownloadOk = false;
    mIsPNG = false;
    mIsDecompress = false;
    mSaveCount = 0;
    // The worker holds its own share of the job; only a finished one is forgotten, so the next file still waits
    // for one that runs.
    if (mJob && mJob->done.load(std::memory_order_acquire)) mJob.reset();
}
