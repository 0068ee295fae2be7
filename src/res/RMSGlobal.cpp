#include "res/RMSGlobal.h"

#include "app/GConst.h"
#include "app/GDefine.h"
#include "app/Secrets.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/net/Http.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Format.h"
#include "engine/text/Uri.h"
#include "engine/time/WallClock.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view kRMSGlobalSender = "RMSGlobal";

void EnsureGlobalResetHook() {
    static const bool registered = [] {
        engine::addResetHook([] { RMSGlobal::Reset(); });
        return true;
    }();
    (void)registered;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool IsHttpAddress(std::string_view url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool JoinDataFolder(const std::string& root, std::string_view fileName, std::string& path) {
    path.clear();
    if (!RMSGlobal::ChkSafeFileName(fileName)) {
        engine::logf(engine::LogLevel::Warning, kRMSGlobalSender, "refused unsafe file name \"{}\"", fileName);
        return false;
    }
    path += root;
    path += "/data/";
    path += fileName;
    return true;
}

std::string JoinDataFolder(const std::string& root, std::string_view fileName) {
    std::string path;
    JoinDataFolder(root, fileName, path);
    return path;
}

}  // namespace

std::uint8_t RMSGlobal::PNG_XOR_BYTE() { return Secrets::Get().PNG_XOR_BYTE; }

std::string RMSGlobal::GetVersionStr() { return GetVersionStr(static_cast<std::int32_t>(GDefine::_Version)); }

std::string RMSGlobal::GetVersionStr(std::int32_t version) {
    switch (version) {
        case 0: return "_TW";
        case 1: return "_CN";
        default: return {};
    }
}

std::string RMSGlobal::GetURLVersion() {
    if (!engine::hasEngine()) return "?v=000000000000";
    const engine::DateTime now = engine::wallClock().localNow();
    return engine::text::format8("?v={0:D2}{1:D2}{2:D2}{3:D2}{4:D2}{5:D2}", now.year() % 100, now.month(), now.day(),
                                 now.hour(), now.minute(), now.second());
}

std::string RMSGlobal::GetDataServerUrl() {
    if (!mAbsoluteURL.empty() && IsHttpAddress(mAbsoluteURL)) {
        const std::size_t slash = mAbsoluteURL.rfind('/');
        return mAbsoluteURL.substr(0, slash + 1);
    }
    return DATA_SERVER_URL;
}

std::string RMSGlobal::GetDataServerUrl(std::string_view fileName, std::int64_t /*fileVer*/) {
    if (!ChkSafeFileName(fileName) || fileName.empty()) {
        engine::logf(engine::LogLevel::Warning, kRMSGlobalSender, "refused unsafe file name \"{}\"", fileName);
        return {};
    }
    std::string url = GetDataServerUrl();
    url += RESOURCES_DIR;
    url += GetVersionStr();
    url += ASSETBUNDLE_PATH;
    url += GConst::BUNDLE_VERSION;
    url += '/';
    url += fileName;
    url += GetURLVersion();
    return url;
}

std::string RMSGlobal::GetListUrl(std::string_view fileName) {
    std::string url = DATA_SERVER_LIST_URL;
    url += RESOURCES_DIR;
    url += GetVersionStr();
    url += '/';
    url += fileName;
    url += GetURLVersion();
    return url;
}

std::string RMSGlobal::GetRawDataPath(std::string_view fileName) {
    return JoinDataFolder(engine::io::paths().data(), fileName);
}

std::string RMSGlobal::GetDLFileSavePath(std::string_view fileName) {
    return JoinDataFolder(engine::io::paths().persistent(), fileName);
}

bool RMSGlobal::GetDLFileSavePath(std::string_view fileName, std::string& out) {
    return JoinDataFolder(engine::io::paths().persistent(), fileName, out);
}

bool RMSGlobal::ChkCacheDataHaveFile(std::string_view fileName) {
    if (GData::mIsLoaded) return true;
    const std::string path = GetDLFileSavePath(fileName);
    return !path.empty() && engine::io::exists(path);
}

std::string RMSGlobal::GetDataPath(std::string_view fileName) {
    return ChkCacheDataHaveFile(fileName) ? GetDLFileSavePath(fileName) : GetRawDataPath(fileName);
}

std::string RMSGlobal::GetPkgDataPath(std::string_view fileName) {
    return GetDataPath(std::string(fileName) + std::string(PACKAGE_DATA_EXT));
}

std::string RMSGlobal::GetDataUrl(std::string_view fileName) {
    const std::string path = GetDataPath(fileName);
    if (path.empty()) return {};
    return engine::text::escapeUri(path.find("file:") != std::string::npos ? path : "file://" + path);
}

std::string RMSGlobal::GetPkgDataUrl(std::string_view fileName) {
    return GetDataUrl(std::string(fileName) + std::string(PACKAGE_DATA_EXT));
}

bool RMSGlobal::ChkIsPNGData(std::string_view pathStr) {
    return pathStr.find(PNG_DATA_CHK_STR) != std::string_view::npos ||
           pathStr.find(PNG_DATA_CHK_STRLOW) != std::string_view::npos;
}

bool RMSGlobal::ChkPassFile(std::string_view pathStr) {
    for (std::string_view name : BUILD_PASS_FILE_AY)
        if (pathStr.find(name) != std::string_view::npos) return true;
    return false;
}

bool RMSGlobal::ChkSafeFileName(std::string_view fileName) {
    if (fileName.empty()) return true;
    if (fileName.front() == '/') return false;
    for (unsigned char c : fileName)
        if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
    std::size_t start = 0;
    while (start <= fileName.size()) {
        std::size_t end = fileName.find('/', start);
        if (end == std::string_view::npos) end = fileName.size();
        const std::string_view segment = fileName.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::vector<std::string_view> RMSGlobal::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> RMSGlobal::SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    const std::string_view sep = SPLIT_STR[0];
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(sep, start);
        if (end == std::string_view::npos) end = line.size();
        if (end > start) fields.push_back(line.substr(start, end - start));
        start = end + sep.size();
    }
    return fields;
}

FrameTask RMSGlobal::LoadDataServerURL() {
    EnsureGlobalResetHook();
    mListError.clear();
    mDataServerListOk = false;
    if (!DATA_SERVER_LIST_OVERRIDE.empty()) {
        DATA_SERVER_LIST_URL = DATA_SERVER_LIST_OVERRIDE;
        co_yield LoadDataServerList();
        co_yield LoadWebUrlList();
        co_return;
    }
    auto request = engine::net::WebRequest::get(engine::io::paths().data() + "/" + std::string(DATA_SERVER_IP_FILE));
    co_yield request;
    if (!request->error().empty()) {
        mListError = fmt::format("{}: {}", DATA_SERVER_IP_FILE, request->error());
        engine::logf(engine::LogLevel::Error, kRMSGlobalSender, "shipped list-server address unreadable: {}",
                     mListError);
        co_return;
    }
    // The whole text is the address; one that is not an http(s) address is refused rather than requested.
    std::string address = request->textUtf8();
    request.reset();
    if (!IsHttpAddress(address)) {
        mListError = fmt::format("{}: not an http address", DATA_SERVER_IP_FILE);
        engine::log(engine::LogLevel::Error, kRMSGlobalSender, "shipped list-server address is not an http(s) address");
        co_return;
    }
    // Kept as written: an https address stays https.
    DATA_SERVER_LIST_URL = std::move(address);
    co_yield LoadDataServerList();
    co_yield LoadWebUrlList();
}

FrameTask RMSGlobal::LoadDataServerList() {
    EnsureGlobalResetHook();
    auto request = engine::net::WebRequest::get(GetListUrl(DATA_SERVER_IP_FILE));
    co_yield request;
    if (!request->error().empty()) {
        mListError = fmt::format("{}: {}", DATA_SERVER_IP_FILE, request->error());
        engine::logf(engine::LogLevel::Error, kRMSGlobalSender, "data-server list failed: {}", mListError);
        co_return;
    }
    const std::string text = request->textUtf8();
    request.reset();
    for (std::string_view line : SplitLines(text)) {
        const auto fields = SplitFields(line);
        if (fields.size() < 2 || !IsHttpAddress(fields[1])) {
            engine::logf(engine::LogLevel::Warning, kRMSGlobalSender, "data-server list: skipped line \"{}\"", line);
            continue;
        }
        std::string name(fields[0]);
        if (GData::mDataServerIpDic.contains(name)) continue;
        GData::mDataServerIpDic.emplace(std::move(name), std::string(fields[1]));
    }
    if (GData::mDataServerIpDic.empty()) {
        mListError = fmt::format("{}: no server entry", DATA_SERVER_IP_FILE);
        engine::logf(engine::LogLevel::Error, kRMSGlobalSender, "data-server list failed: {}", mListError);
        co_return;
    }
    mDataServerListOk = true;
}

FrameTask RMSGlobal::LoadWebUrlList() {
    EnsureGlobalResetHook();
    auto request = engine::net::WebRequest::get(GetListUrl(WEB_URL_LIST_FILE));
    co_yield request;
    if (!request->error().empty()) {
        engine::logf(engine::LogLevel::Warning, kRMSGlobalSender, "web-address list failed: {}", request->error());
        co_return;
    }
    const std::string text = request->textUtf8();
    request.reset();
    for (std::string_view line : SplitLines(text)) {
        const auto fields = SplitFields(line);
        if (fields.empty()) continue;
        std::string key(fields[0]);
        if (GData::mWebUrlDic.contains(key)) continue;
        GData::mWebUrlDic.emplace(std::move(key), fields.size() > 1 ? std::string(fields[1]) : std::string());
    }
}

bool RMSGlobal::ApplyReleaseServer() {
    EnsureGlobalResetHook();
    const auto it = GData::mDataServerIpDic.find(std::string(RELEASE_ENTRY));
    if (it == GData::mDataServerIpDic.end()) {
        if (mListError.empty()) mListError = fmt::format("{}: no \"{}\" entry", DATA_SERVER_IP_FILE, RELEASE_ENTRY);
        engine::logf(engine::LogLevel::Error, kRMSGlobalSender, "no data server: {}", mListError);
        return false;
    }
    DATA_SERVER_URL = it->second;
    return true;
}

void RMSGlobal::Reset() {
    DATA_SERVER_LIST_URL = std::string(DEV_DATA_SERVER_URL);
    DATA_SERVER_URL = std::string(DEV_DATA_SERVER_URL);
    mAbsoluteURL.clear();
    mListError.clear();
    mDataServerListOk = false;
}
