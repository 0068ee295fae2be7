#include "packet/PacketData.h"

#include "engine/codec/Xor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"

namespace {

engine::RandomSource* gSaveMaskRandom = nullptr;

}  // namespace

void PacketData::SetSaveMaskRandom(engine::RandomSource* source) { gSaveMaskRandom = source; }

bool PacketData::SaveToFile(std::string_view fPath, bool isXor) {
    std::string scratch;
    return SaveToFile(fPath, isXor, scratch);
}

bool PacketData::SaveToFile(std::string_view fPath, bool isXor, std::string& scratch) {
    std::uint8_t mask = 0;
    std::span<const std::uint8_t> head;
    std::span<const std::uint8_t> body;
    // The mask is applied to the buffer's own array, never to bytes it only reads.
    if (mView.data()) ownViewedBytes();
    if (mData) {
        if (isXor) {
            // The presentation generator, so that saving never shifts a roll of the game rules.
            engine::RandomSource& random = gSaveMaskRandom ? *gSaveMaskRandom : engine::random();
            mask = static_cast<std::uint8_t>(random.next(0, 256));
            engine::codec::xorInPlace(*mData, mask);
            head = std::span<const std::uint8_t>(&mask, 1);
        }
        body = std::span<const std::uint8_t>(*mData).first(static_cast<std::size_t>(mPushIndex));
    }
    // A crash or a failed write keeps the previous save.
    if (engine::io::writeAtomic(fPath, head, body, scratch)) return true;
    engine::logf(engine::LogLevel::Warning, "PacketData", "cannot save {}", fPath);
    return false;
}

void PacketData::ReadFromFile(std::string_view fPath, bool isXor) {
    mView = {};
    mPushIndex = 0;
    mGetIndex = 0;
    mReadError = false;
    std::optional<std::vector<std::uint8_t>> bytes = engine::io::readAll(fPath);
    if (!bytes || bytes->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return;
    mData = std::move(*bytes);
    mPushIndex = static_cast<std::int32_t>(mData->size());
    if (isXor) {
        mGetIndex = 1;
        if (!mData->empty()) engine::codec::xorInPlace(*mData, (*mData)[0]);
    }
}
