/*
 * Reads the challenge tower ranking into GData and opens the ranking screen. The rows are read
 * into a local list first, so a cut-short message leaves the stored ranking, its serial and the
 * name cache as they were.
 */
#include "ui/versus/UI_ChallengeTowerRank.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <utility>
#include <vector>

void UI_ChallengeTowerRank::ReceiveRank(PacketData& aMsg) {
    const auto result = aMsg.Get<std::uint8_t>();
    // Result 1 empties the list and result 0 replaces it; another result opens the ranking with
    // the list already held.
    if (result == 1) GData::mTowerRankList.clear();
    if (result == 0) {
        const auto serial = aMsg.Get<std::uint32_t>();
        std::vector<std::pair<TTowerRankData, std::u16string>> rows = aMsg.ReadList<std::uint8_t>([&](PacketData& p) {
            TTowerRankData row;
            row.playerID = p.Get<std::uint32_t>();
            std::u16string name = p.Get<std::u16string>();  // escaped by the name cache
            row.headPic = p.Get<std::uint16_t>();
            row.playerLV = p.Get<std::uint16_t>();
            row.playerMsg = GFunction::EscapeMarkup(p.Get<std::u16string>());
            row.getStarNum = p.Get<std::uint16_t>();
            return std::pair<TTowerRankData, std::u16string>{std::move(row), std::move(name)};
        });
        if (aMsg.CutShort("UI_ChallengeTowerRank", "tower ranking")) return;
        GData::mTowerRankList.clear();
        GData::mTowerRankSN = serial;
        for (auto& [row, name] : rows) {
            // The id is read here, before the next statement moves the row away.
            GFunction::SetPlayerNameToCache(row.playerID, name);
            GData::mTowerRankList.push_back(std::move(row));
        }
    }
    LogAction("OpenRank");
}
