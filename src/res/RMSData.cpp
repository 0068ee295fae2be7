/*
 * Builds the resource index from its file: the bytes are read, unscrambled and parsed, and entries
 * that fail the path check are left out. ReadFile and Decode fill a separate map, which Load or
 * LoadRaw moves into ResDataList only once it is complete, so a look-up between two frames never
 * sees half an index. A file that was read but did not decode sends Load on to LoadRaw.
 */
#include "res/RMSData.h"

#include "app/GDefine.h"
#include "app/Secrets.h"
#include "app/StringUtil.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/net/Http.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"
#include "res/RMSGlobal.h"

#include <utility>

namespace {

constexpr std::string_view kRMSDataSender = "RMSData";

std::string lowered(std::string_view text) {
    return engine::text::toUtf8(engine::text::toLowerRoot(engine::text::toUtf16(text)));
}

// A bundle path from the index is joined to a data folder: it must name a file and stay inside.
bool safeEntry(const ResData& data) {
    // The name is tested on its own because a folder with an empty name still gives a path that is
    // not empty, such as "ui/".
    return !data.AstbdlName.empty() && RMSGlobal::ChkSafeFileName(data.GetBundlePath());
}

}  // namespace

// "UI/Common/Title" becomes name "title" in folder "ui/common". "/Title" leaves the folder empty,
// just as "Title" does.
ResData::ResData(std::string_view fullPath) {
    const std::size_t slash = fullPath.find_last_of('/');
    if (slash == std::string_view::npos) {
        AstbdlName = lowered(fullPath);
    } else {
        AstbdlName = lowered(fullPath.substr(slash + 1));
        FolderPath = lowered(fullPath.substr(0, slash));
    }
}

std::string ResData::GetBundlePath() const {
    if (FolderPath.empty()) return AstbdlName;
    return FolderPath + "/" + AstbdlName;
}

std::uint8_t RMSData::XOR_BYTE() { return Secrets::Get().RES_INDEX_XOR_BYTE; }

void RMSData::AddData(const std::string& key, const ResData& data) {
    if (ResDataList.contains(key)) {
        engine::log(engine::LogLevel::Warning, kRMSDataSender, "Repeat to add : " + key);
        return;
    }
    if (!ResDataList.emplace(key, data).second)
        engine::log(engine::LogLevel::Error, kRMSDataSender, "Add Data Error : " + key);
}

std::optional<RMSData::Map> RMSData::Decode(engine::codec::Bytes& bytes) {
    // XOR with the same byte undoes itself, so Encode makes the same call. Decoding one buffer
    // twice would scramble it again.
    StringUtil::XorBytes(std::span<std::uint8_t>(bytes), XOR_BYTE(), 0);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const auto json = engine::codec::parseJson(engine::text::toUtf8(engine::text::toUtf16(text)));
    // Only something other than an object counts as undecodable. An empty object gives an empty
    // map, which Load accepts as a good index without names.
    if (!json || !json->is_object()) return std::nullopt;
    Map map;
    map.reserve(json->size());
    int dropped = 0;
    for (const auto& [name, value] : json->items()) {
        ResData data;
        // A value that is not an object, or has no string under "AstbdlName", keeps an empty name
        // and is refused by the check below.
        if (value.is_object()) {
            if (auto it = value.find("AstbdlName"); it != value.end() && it->is_string())
                data.AstbdlName = it->get<std::string>();
            if (auto it = value.find("FolderPath"); it != value.end() && it->is_string())
                data.FolderPath = it->get<std::string>();
        }
        // An unusable entry stays out, so that loading the name fails rather than reading outside the folder.
        if (!safeEntry(data)) {
            // The first eight refusals are logged by name. With 20 bad entries the log gets those
            // eight lines and then one with the total of 20.
            if (dropped++ < 8)
                engine::logf(engine::LogLevel::Warning, kRMSDataSender, "entry {} has an unusable bundle path", name);
            continue;
        }
        map.insert_or_assign(name, std::move(data));
    }
    if (dropped > 8)
        engine::logf(engine::LogLevel::Warning, kRMSDataSender, "{} entries with unusable bundle paths", dropped);
    return map;
}

engine::codec::Bytes RMSData::Encode(const Map& map) {
    engine::codec::Json json = engine::codec::Json::object();
    for (const auto& [name, data] : map)
        json[name] = {{"AstbdlName", data.AstbdlName}, {"FolderPath", data.FolderPath}};
    const std::string text = engine::codec::dumpJson(json);
    engine::codec::Bytes bytes(text.begin(), text.end());
    StringUtil::XorBytes(std::span<std::uint8_t>(bytes), XOR_BYTE(), 0);
    return bytes;
}

FrameTask RMSData::ReadFile(std::string path, std::shared_ptr<std::optional<std::optional<Map>>> out) {
    std::optional<engine::codec::Bytes> bytes;
    if (path.find("jar") != std::string::npos) {
        // Inside the installed package: only the web request reaches it.
        auto request = engine::net::WebRequest::get(path);
        co_yield request;
        if (!request->error().empty()) {
            engine::logf(engine::LogLevel::Warning, kRMSDataSender, "cannot read the index: {}", request->error());
            co_return;
        }
        bytes = request->bytes();
    } else {
        bytes = engine::io::readAll(path);
        if (!bytes) {
            engine::logf(engine::LogLevel::Warning, kRMSDataSender, "cannot read the index {}", path);
            co_return;
        }
    }
    *out = Decode(*bytes);
    // mUnreadFile follows decoding only; a file that could not be read at all returned earlier and
    // left it unchanged.
    if (**out) {
        mUnreadFile.clear();
    } else {
        engine::logf(engine::LogLevel::Warning, kRMSDataSender, "the index {} is not a JSON object", path);
        mUnreadFile = path;
    }
}

FrameTask RMSData::Load() {
    // The weak pointer tells, after a wait, whether the index still exists and its members may be
    // written.
    const std::weak_ptr<char> alive = mAlive;
    std::string path;
    if constexpr (GDefine::_LoadType == EDataLoadType::Resource) {
        path = engine::io::paths().data() + "/" + std::string(RMSGlobal::RESMAGDATA_FILE);
    } else {
        path = RMSGlobal::GetDataPath(RMSGlobal::RESMAGDATA_FILE);
    }
    // The reading routine hands its result back through this object, which is shared so that it
    // lives as long as either routine needs it. The outer optional says that the file was read,
    // the inner one that it decoded.
    auto result = std::make_shared<std::optional<std::optional<Map>>>();
    // Nested tasks are stepped in place, so that a file read directly costs no frame.
    for (FrameTask read = ReadFile(std::move(path), result); read.MoveNext();) co_yield read.TakeYielded();
    if (alive.expired() || !*result) co_return;  // unreadable: the index stays as it was
    if (!**result) {
        // Under a load type other than Asset, LoadRaw returns at once and the index stays as it
        // was.
        for (FrameTask raw = LoadRaw(); raw.MoveNext();) co_yield raw.TakeYielded();
        co_return;
    }
    // Replaces the whole index without merging, so names missing from the new file are gone.
    ResDataList = std::move(***result);
}

FrameTask RMSData::LoadRaw() {
    if constexpr (GDefine::_LoadType != EDataLoadType::Asset) co_return;
    const std::weak_ptr<char> alive = mAlive;
    auto result = std::make_shared<std::optional<std::optional<Map>>>();
    for (FrameTask read = ReadFile(RMSGlobal::GetRawDataPath(RMSGlobal::RESMAGDATA_FILE), result); read.MoveNext();)
        co_yield read.TakeYielded();
    if (alive.expired() || !*result) co_return;
    // A shipped copy that decodes to nothing leaves the index empty.
    if (!**result) {
        // No further copy is tried here, so later look-ups find no name and those loads end in
        // their error callback.
        ResDataList.clear();
        co_return;
    }
    ResDataList = std::move(***result);
}
