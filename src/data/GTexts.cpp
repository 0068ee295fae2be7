// Texts by id from the downloaded text tables.

#include "data/GTexts.h"

#include "data/GData.h"
#include "engine/core/Log.h"

#include <set>
#include <string>
#include <utility>

void GTexts::WarnMissingText(std::string_view table, std::int64_t id) {
    // Once per table and id: a screen redrawn every frame would otherwise fill the log with one missing word.
    static std::set<std::pair<std::string, std::int64_t>> warned;
    if (warned.emplace(std::string(table), id).second)
        engine::logf(engine::LogLevel::Warning, "GFunction", "text {} {} missing", table, id);
}

std::u16string GTexts::GetCharName(std::uint16_t charID, bool ignoreSelf) {
    if (!ignoreSelf && GetBattleCharData(charID).npcID == 10001) return GData::mRoleData.roleName;
    const auto it = GData::mCharStrDic.find(charID);
    return it != GData::mCharStrDic.end() ? it->second.charName.str() : std::u16string();
}
