/*
 * Holds one player's sort and filter choice per list page and moves it between memory and a JSON
 * file. ChkLoginPlayer drives a change of player: it saves the old store, then loads the new one.
 * Loading runs file text through DecodeSortData and ReadEntry into mDic_FilterSortData; saving
 * runs the store through EncodeSortData to the file. mIsDataLoaded and mLoadedPlayerID tie the
 * store to its owner, so a save goes to the player it was loaded for, even when the login info
 * already names another.
 */
#include "data/GFilterSortStore.h"

#include "app/StringUtil.h"
#include "data/GData.h"
#include "data/TRoleData.h"
#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/text/Parse.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace GFilterSortStore_cpp {

constexpr const char* kSender = "UI_FilterSortCommon";

using engine::codec::Json;

// A linear search where the first match wins. GetSortData and SetSortData both look here before
// they append, which keeps them from adding a page kind twice.
GFilterSortStore::SortStore::iterator FindEntry(std::int32_t key) {
    auto& store = GFilterSortStore::mDic_FilterSortData;
    return std::find_if(store.begin(), store.end(), [key](const auto& entry) { return entry.first == key; });
}

// Takes whole numbers from 0 to T's maximum and leaves `out` untouched otherwise. With an 8-bit T,
// 255 passes, while 256, -1 and 2.5 are refused instead of being cut to fit.
template <class T>
bool ReadNumber(const Json& value, T& out) {
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned()) {
        const auto raw = value.get<std::uint64_t>();
        if (raw > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(raw);
        return true;
    }
    const auto raw = value.get<std::int64_t>();
    // The sign is tested before the cast, because -1 as an unsigned 64-bit number would be a huge
    // value.
    if (raw < 0 || static_cast<std::uint64_t>(raw) > std::numeric_limits<T>::max()) return false;
    out = static_cast<T>(raw);
    return true;
}

// Nullopt unless the object carries all three fields in their types and ranges.
std::optional<TSortFilterDataSave> ReadEntry(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto kind = value.find("SortKind");
    const auto htol = value.find("SortHTOL");
    const auto filter = value.find("FilterData");
    if (kind == value.end() || htol == value.end() || filter == value.end()) return std::nullopt;
    TSortFilterDataSave entry;
    if (!ReadNumber(*kind, entry.SortKind) || !htol->is_boolean() || !filter->is_array()) return std::nullopt;
    entry.SortHTOL = htol->get<bool>();
    for (const Json& page : *filter) {
        if (!page.is_array()) return std::nullopt;
        auto& keys = entry.FilterData.emplace_back();
        for (const Json& key : page) {
            // The slot is appended first and filled in place. One bad key gives up the whole
            // entry, so a half-read list never leaves this function.
            if (!ReadNumber(key, keys.emplace_back())) return std::nullopt;
        }
    }
    return entry;
}

}  // namespace GFilterSortStore_cpp

TSortFilterDataSave& GFilterSortStore::GetSortData(ESortPage pageKind, const TSortFilterDataSave& defaultData) {
    const auto key = static_cast<std::int32_t>(pageKind);
    // A stored setting wins; the caller's default matters only the first time a page kind is asked
    // for.
    if (auto it = GFilterSortStore_cpp::FindEntry(key); it != mDic_FilterSortData.end()) return it->second;
    // A record cannot tell "no filter lists" from "no filter pages"; either stands for the plain setting.
    TSortFilterDataSave stored = defaultData.FilterData.empty() ? TSortFilterDataSave{} : defaultData;
    // Appending to a deque leaves references to its other elements valid, so entries handed out
    // earlier survive this. A vector could move them.
    return mDic_FilterSortData.emplace_back(key, std::move(stored)).second;
}

void GFilterSortStore::SetSortData(ESortPage pageKind, const TSortFilterDataSave& setData) {
    const auto key = static_cast<std::int32_t>(pageKind);
    // An existing entry is assigned in place: it keeps its position, and a reference got from
    // GetSortData shows the new setting.
    if (auto it = GFilterSortStore_cpp::FindEntry(key); it != mDic_FilterSortData.end())
        it->second = setData;
    else
        mDic_FilterSortData.emplace_back(key, setData);
}

std::string GFilterSortStore::GetSortdataSavePath() { return GetSortdataSavePath(GData::mPlayerLoginInfo.playerID); }

std::string GFilterSortStore::GetSortdataSavePath(std::uint32_t playerID) {
    // The file name holds digits alone, so it needs none of the checks of a name from outside.
    return engine::io::paths().persistent() + "/data/dat0048_" + std::to_string(playerID) + ".sav";
}

// An entry with key 7, SortKind 2, SortHTOL true and one page of keys 1 and 3 becomes the member
// "7" with those two values and FilterData [[1,3]].
std::string GFilterSortStore::EncodeSortData(const SortStore& store) {
    engine::codec::Json root = engine::codec::Json::object();
    for (const auto& [key, entry] : store) {
        // Started as an array so that an entry without pages is written as [], the type ReadEntry
        // demands.
        engine::codec::Json pages = engine::codec::Json::array();
        for (const auto& keys : entry.FilterData) pages.push_back(keys);
        engine::codec::Json value = engine::codec::Json::object();
        value["SortKind"] = entry.SortKind;
        value["SortHTOL"] = entry.SortHTOL;
        value["FilterData"] = std::move(pages);
        root[std::to_string(key)] = std::move(value);
    }
    return engine::codec::dumpJson(root);
}

// Damage counts on two levels: a wrong root or a member name that is no number rejects the whole
// text, while a bad value costs only its own entry. If entries 7 and 9 are bad, `dropped` reads
// "7,9".
std::optional<GFilterSortStore::SortStore> GFilterSortStore::DecodeSortData(std::string_view text,
                                                                            std::string* dropped) {
    const std::optional<engine::codec::Json> root = engine::codec::parseJson(text);
    if (!root || !root->is_object()) return std::nullopt;
    SortStore store;
    for (const auto& [name, value] : root->items()) {
        const auto key = engine::text::parseInt<std::int32_t>(name);
        // The number is not checked against ESortPage: an entry of an unknown page kind stays in
        // the store and is written back by the next save.
        if (!key) return std::nullopt;
        auto entry = GFilterSortStore_cpp::ReadEntry(value);
        if (!entry) {
            if (dropped) *dropped += (dropped->empty() ? "" : ",") + name;
            continue;
        }
        store.emplace_back(*key, std::move(*entry));
    }
    return store;
}

void GFilterSortStore::SaveSortData() {
    // Without this check, a save before the first load would write an empty store to the file of
    // player 0.
    if (!mIsDataLoaded) {
        engine::log(engine::LogLevel::Info, GFilterSortStore_cpp::kSender,
                    "SaveSortData: no player loaded, nothing written");
        return;
    }
    const std::string path = GetSortdataSavePath(mLoadedPlayerID);
    // A failure ends in a warning and is not passed on, so ChkLoginPlayer still reaches its load.
    try {
        if (path.empty() || !StringUtil::CheckDirectory(path) ||
            !engine::io::writeAtomic(path, EncodeSortData(mDic_FilterSortData))) {
            engine::logf(engine::LogLevel::Warning, GFilterSortStore_cpp::kSender, "SaveSortData: cannot write \"{}\"",
                         path);
            return;
        }
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warning, GFilterSortStore_cpp::kSender, "SaveSortData: \"{}\": {}", path,
                     e.what());
        return;
    }
    engine::logf(engine::LogLevel::Info, GFilterSortStore_cpp::kSender, "SaveSortData: {} entries to \"{}\"",
                 mDic_FilterSortData.size(), path);
}

void GFilterSortStore::LoadSortData() {
    mIsDataLoaded = false;
    mDic_FilterSortData.clear();
    // From here on a save would go to the new player's file, which is why the old store must be
    // saved before this method runs.
    mLoadedPlayerID = GData::mPlayerLoginInfo.playerID;
    const std::string path = GetSortdataSavePath(mLoadedPlayerID);
    if (!path.empty() && engine::io::exists(path)) {
        std::string why;
        std::string dropped;
        std::optional<std::string> text = engine::io::readText(path);
        if (!text) {
            why = "cannot be read";
        } else if (auto store = DecodeSortData(*text, &dropped)) {
            mDic_FilterSortData = std::move(*store);
            if (!dropped.empty()) why = "entries " + dropped + " are damaged and left out";
        } else {
            why = "is not a sort settings file; starting empty";
        }
        // Set for each kind of damage. A file that could not be read at all has no text to copy,
        // so only the other two cases can leave a .bad file.
        if (!why.empty()) {
            // The next save replaces the file, so what could not be read is kept beside it.
            const bool kept = text && engine::io::writeAtomic(path + ".bad", *text);
            engine::logf(engine::LogLevel::Error, GFilterSortStore_cpp::kSender, "LoadSortData: \"{}\" {}{}", path, why,
                         kept ? " (kept as .bad)" : "");
        }
    }
    // Set for a missing or damaged file too; otherwise a new player's choices could never be
    // saved.
    mIsDataLoaded = true;
    engine::logf(engine::LogLevel::Info, GFilterSortStore_cpp::kSender, "LoadSortData: {} entries for player {}",
                 mDic_FilterSortData.size(), mLoadedPlayerID);
}

void GFilterSortStore::ChkLoginPlayer() {
    if (mIsDataLoaded && mLoadedPlayerID == GData::mPlayerLoginInfo.playerID) return;
    // The previous player's changes since the last background save would be lost otherwise.
    SaveSortData();
    // Must follow the save, since loading clears the store and changes its owner. At the first
    // login the save writes nothing.
    LoadSortData();
}

void GFilterSortStore::ResetStore() {
    // Nothing is saved here. With the flag down, the next ChkLoginPlayer loads again, whatever the
    // player id.
    mIsDataLoaded = false;
    mDic_FilterSortData.clear();
    mLoadedPlayerID = 0;
}
