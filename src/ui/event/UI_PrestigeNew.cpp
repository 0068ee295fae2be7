#include "ui/event/UI_PrestigeNew.h"

#include "data/GData.h"
#include "data/GTexts.h"

#include <algorithm>
#include <vector>

namespace UI_PrestigeNew_cpp {

constexpr std::int32_t kLoopTime = 145014;
constexpr std::int32_t kRotaryCount = 145015;
constexpr std::int32_t kRotaryTime = 145016;
constexpr std::int32_t kSearchTime = 145017;
constexpr std::int32_t kNewBenefit = 145018;
constexpr std::int32_t kMoreBenefit = 145019;

// A quantity of the table at a 1-based rank; a rank the array does not reach has none.
std::uint16_t QuantityAt(const TPrestigeData& data, int rank) {
    if (rank < 1 || static_cast<std::size_t>(rank) > data.QuantityAy.size()) return 0;
    return data.QuantityAy[static_cast<std::size_t>(rank - 1)];
}

}  // namespace UI_PrestigeNew_cpp

std::u16string UI_PrestigeNew::GetVipPowerText(std::uint8_t v) {
    namespace P = UI_PrestigeNew_cpp;
    if (v == 0 || v > GData::mVipDataList.size()) return {};
    const TVip& row = GData::mVipDataList[v - 1u];
    std::u16string text = GTexts::GetFormatCommStr(P::kLoopTime, row.loopTime) + u"\n" +
                          GTexts::GetFormatCommStr(P::kRotaryCount, row.rotaryCount) + u"\n" +
                          GTexts::GetFormatCommStr(P::kRotaryTime, row.rotaryTime) + u"\n" +
                          GTexts::GetFormatCommStr(P::kSearchTime, row.searchTime);
    std::vector<std::uint16_t> ids;
    for (const auto& [id, data] : GData::mPrestigeDataDic) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (const std::uint16_t id : ids) {
        const TPrestigeData& data = GData::mPrestigeDataDic.at(id);
        // Both ranks' quantities only where the array holds them: a rank past it has none.
        const std::uint16_t now = P::QuantityAt(data, v);
        const std::uint16_t before = P::QuantityAt(data, v - 1);
        if (now == 0 || now == before) continue;
        text += u"\n" +
                GTexts::GetFormatCommStr(before == 0 ? P::kNewBenefit : P::kMoreBenefit, data.PrestigeName.str(), now);
    }
    return text;
}
