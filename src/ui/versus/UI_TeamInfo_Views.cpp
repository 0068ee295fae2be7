// Other players' teams as the defence screen, the class ladder entrance and the full team pop-up read them from
// the team-view messages, each with the player's name from its own board.

#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/versus/UI_TeamInfo.h"
#include "ui/versus/UI_TeamInfoFull.h"
#include "ui/versus/defence/UI_Defence.h"
#include "ui/versus/pvp/UI_PvpClassEnterance.h"

#include <string>
#include <vector>

namespace {

// The header and count member entries; false when a slot is out of range or the view is cut short.
bool ReadTeamView(PacketData& pd, std::int32_t count, GFunction::TTeamViewHeader& header,
                  std::vector<TTeamInfoData>& team) {
    if (!GFunction::ReadTeamViewHeader(pd, count, header)) return false;
    team = GFunction::GetTeamInfoList(header.friendIdx, pd, count);
    return !pd.CutShort("UI_TeamInfo", "team view");
}

// The pop-up with no buttons of its own: the close button is the way out.
void OpenTeamInfo(const GFunction::TTeamViewHeader& header, std::vector<TTeamInfoData> team, std::u16string name) {
    UI_TeamInfo* info = UI_TeamInfo::Inst();
    info->SetData(header.friendIdx, header.leaderIdx, std::move(team));
    info->ShowPlayerTeamInfo(std::move(name), true, u"", nullptr, true, u"", nullptr);
}

}  // namespace

void UI_Defence::getMainTeamInfo(PacketData& pd) {
    GFunction::TTeamViewHeader header;
    std::vector<TTeamInfoData> team;
    if (!ReadTeamView(pd, 5, header, team)) return;
    std::u16string name;
    for (const TDefenceBoard& row : GData::mDefenceSelfBoard)
        if (row.id >= 0 && static_cast<std::uint32_t>(row.id) == header.playerId) name = row.name;
    OpenTeamInfo(header, std::move(team), std::move(name));
}

void UI_PvpClassEnterance::getAtkTeamInfo(PacketData& pd) {
    GFunction::TTeamViewHeader header;
    std::vector<TTeamInfoData> team;
    if (!ReadTeamView(pd, 5, header, team)) return;
    std::u16string name;
    for (const TClassBoard& row : GData::mPlayerRankList)
        if (row.playerID == header.playerId) name = row.name;
    OpenTeamInfo(header, std::move(team), std::move(name));
}

void UI_TeamInfoFull::SetData(PacketData& pd) {
    GFunction::TTeamViewHeader header;
    std::vector<TTeamInfoData> team;
    if (!ReadTeamView(pd, 9, header, team)) return;
    SetData(GFunction::GetPlayerNameFromCache(header.playerId, true), header.friendIdx, header.leaderIdx,
            std::move(team));
}
