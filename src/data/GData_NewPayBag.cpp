// The new pay-bag offers: the table, and the seen-offer file that marks offers the player has not looked at.

#include "app/GConst.h"
#include "data/GData.h"
#include "data/TableRead.h"
#include "engine/codec/Json.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "packet/PacketData.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

using tableread::Table;

namespace {

constexpr auto ReadStr = tableread::Str;

// Year - 2000, month, day and hour; a year byte of 0 is the zero date-time, and so is a date that does not exist
// (month 0, February 30), which no sale period can mean.
engine::DateTime ReadHourDate(PacketData& pd) {
    const auto year = pd.Get<std::uint8_t>();
    const auto month = pd.Get<std::uint8_t>();
    const auto day = pd.Get<std::uint8_t>();
    const auto hour = pd.Get<std::uint8_t>();
    if (year == 0) return engine::DateTime();
    return engine::DateTime::tryMake(2000 + year, month, day, hour).value_or(engine::DateTime());
}

void AddFirst(TNewPayBagData&& row) { tableread::AddFirst(GData::mNewPayBagDataDic, row.id, std::move(row)); }

std::string SaveFolder() { return engine::io::paths().persistent() + "/data"; }

// The seen list of the file, or none when it is missing or not an object of integers.
std::optional<GData::Dic<std::int32_t, std::int32_t>> ReadSeenList(const std::string& path) {
    if (!engine::io::exists(path)) return std::nullopt;
    const std::optional<std::string> text = engine::io::readText(path);
    if (!text) return std::nullopt;
    const std::optional<engine::codec::Json> json = engine::codec::parseJson(*text);
    if (!json || !json->is_object()) return std::nullopt;
    GData::Dic<std::int32_t, std::int32_t> seen;
    for (auto it = json->begin(); it != json->end(); ++it) {
        std::int32_t key = 0;
        try {
            std::size_t used = 0;
            key = std::stoi(it.key(), &used);
            if (used != it.key().size()) return std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
        const auto& value = it.value();
        if (!value.is_number_integer()) return std::nullopt;
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        seen.insert_or_assign(key, static_cast<std::int32_t>(v));
    }
    return seen;
}

}  // namespace

void GData::LoadNewPayBagData(PacketData& pdata) {
    mNewPayBagDataDic.clear();
    Table(pdata, [&] {
        const std::int32_t a = tableread::CappedCount(pdata, pdata.Get<std::int32_t>());
        for (std::int32_t i = 0; i < a; ++i) {
            TNewPayBagData row;
            row.id = pdata.Get<std::uint8_t>();
            row.sortId = pdata.Get<std::uint8_t>();
            row.bannerStr = ReadStr(pdata);
            row.count = pdata.Get<std::uint8_t>();
            row.packageId = pdata.Get<std::int32_t>();
            row.packageId2 = pdata.Get<std::int32_t>();
            row.cashflowId = ReadStr(pdata);
            row.startTime = ReadHourDate(pdata);
            row.endTime = ReadHourDate(pdata);
            row.instructions = ReadStr(pdata);
            AddFirst(std::move(row));
        }
        const std::int32_t b = tableread::CappedCount(pdata, pdata.Get<std::int32_t>());
        for (std::int32_t i = 0; i < b; ++i) {
            TNewPayBagData row;
            row.id = pdata.Get<std::uint8_t>();
            row.sortId = pdata.Get<std::uint8_t>();
            row.bannerStr = ReadStr(pdata);
            row.count = pdata.Get<std::uint8_t>();
            row.kind = pdata.Get<std::uint8_t>();
            row.parameter = pdata.Get<std::int32_t>();
            row.packageId = pdata.Get<std::int32_t>();
            row.packageId2 = pdata.Get<std::int32_t>();
            row.startTime = ReadHourDate(pdata);
            row.endTime = ReadHourDate(pdata);
            row.instructions = ReadStr(pdata);
            AddFirst(std::move(row));
        }
    });
}

std::string GData::GetNewPayBagISavePath() { return SaveFolder() + "/" + std::string(GConst::NEWPAYBAG_ID_SAVE_FILE); }

void GData::SaveNewPayBagIDList() {
    if (!engine::io::createDirectories(SaveFolder())) return;
    engine::codec::Json json = engine::codec::Json::object();
    for (const auto& [id, value] : mNewPayBagIDDic) json[std::to_string(id)] = value;
    engine::io::writeAtomic(GetNewPayBagISavePath(), engine::codec::dumpJson(json));
}

void GData::ChkNewPayBagHasChange() {
    if (mCheckedNewPayBagHint) return;
    const auto seen = ReadSeenList(GetNewPayBagISavePath());
    if (mNewPayBagCount <= 0) {
        mShowNewPayBagHint = false;
    } else if (!seen || seen->size() != mNewPayBagIDDic.size()) {
        mShowNewPayBagHint = true;
    } else {
        for (const auto& [key, value] : *seen) {
            if (!mNewPayBagIDDic.contains(value & 0xFF)) {
                mShowNewPayBagHint = true;
                break;
            }
        }
    }
    mCheckedNewPayBagHint = true;
}
