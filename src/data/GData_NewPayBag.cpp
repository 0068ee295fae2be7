// The new pay-bag offers: the table, and the seen-offer file that marks offers the player has not looked at.

#include "app/GConst.h"
#include "data/GData.h"
#include "data/TNewPayBagData.h"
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

using tableread::PooledStr;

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

// The rows of both blocks: the first block's carry their payment product id, the second's a kind and its
// parameter.
TNewPayBagData ReadOffer(PacketData& pd, bool paid) {
    TNewPayBagData row;
    row.id = pd.Get<std::uint8_t>();
    row.sortId = pd.Get<std::uint8_t>();
    row.bannerStr = PooledStr(pd);
    row.count = pd.Get<std::uint8_t>();
    if (!paid) {
        row.kind = pd.Get<std::uint8_t>();
        row.parameter = pd.Get<std::int32_t>();
    }
    row.packageId = pd.Get<std::int32_t>();
    row.packageId2 = pd.Get<std::int32_t>();
    if (paid) row.cashflowId = PooledStr(pd);
    row.startTime = ReadHourDate(pd);
    row.endTime = ReadHourDate(pd);
    row.instructions = PooledStr(pd);
    return row;
}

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
        for (const bool paid : {true, false})
            tableread::KeyedBlock<std::int32_t>(
                pdata, mNewPayBagDataDic, [paid](PacketData& pd) { return ReadOffer(pd, paid); }, &TNewPayBagData::id);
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
