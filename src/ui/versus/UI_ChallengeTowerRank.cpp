#include "ui/versus/UI_ChallengeTowerRank.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <utility>
#include <vector>

void UI_ChallengeTowerRank::ReceiveRank(PacketData& aMsg) {
    const auto result = aMsg.Get<std::uint8_t>();
    if (result == 1) GData::mTowerRankList.clear();
    if (result == 0) {
        const auto serial = aMsg.Get<std::uint32_t>();
        const auto n = aMsg.Get<std::uint8_t>();
        std::vector<std::pair<TTowerRankData, std::u16string>> rows;
        for (int i = 0; i < n && !aMsg.HasReadError(); ++i) {
            TTowerRankData row;
            row.playerID = aMsg.Get<std::uint32_t>();
            std::u16string name = aMsg.Get<std::u16string>();
            row.headPic = aMsg.Get<std::uint16_t>();
            row.playerLV = aMsg.Get<std::uint16_t>();
            row.playerMsg = aMsg.Get<std::u16string>();
            row.getStarNum = aMsg.Get<std::uint16_t>();
            rows.emplace_back(std::move(row), std::move(name));
        }
        if (aMsg.HasReadError()) {
            engine::log(engine::LogLevel::Error, "UI_ChallengeTowerRank", "tower ranking is cut short; dropped");
            return;
        }
        GData::mTowerRankList.clear();
        GData::mTowerRankSN = serial;
        for (auto& [row, name] : rows) {
            GFunction::SetPlayerNameToCache(row.playerID, name);
            GData::mTowerRankList.push_back(std::move(row));
        }
    }
    LogAction("OpenRank");
}
