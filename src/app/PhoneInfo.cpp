#include "app/PhoneInfo.h"

#include "app/GBits.h"
#include "engine/text/Utf.h"

#include <utility>

namespace {

std::function<std::string()>& udidSource() {
    static std::function<std::string()> source;
    return source;
}

}  // namespace

std::u16string PhoneInfo::GetPhoneUDID() {
    const auto& source = udidSource();
    return source ? engine::text::toUtf16(source()) : std::u16string();
}

void PhoneInfo::SetPhoneUDIDSource(std::function<std::string()> source) { udidSource() = std::move(source); }

void PhoneInfo::SetPhoneInfo(std::uint8_t& infoByte, std::uint8_t bitIndex, bool isTrue) {
    GBits::SetBit0_7(infoByte, bitIndex, isTrue ? 1 : 0);
}
