// Other players' teams as the defence screen, the class ladder entrance and the full team pop-up show them from
// the team-view messages, each with the player's name from its own board.

#include "data/GData.h"
#include "rules/GFunction.h"
#include "ui/versus/UI_TeamInfo.h"
#include "ui/versus/UI_TeamInfoFull.h"
#include "ui/versus/defence/UI_Defence.h"
#include "ui/versus/pvp/UI_PvpClassEnterance.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// The pop-up with no buttons of its own: the close button is the way out.
void OpenTeamInfo(TTeamView view, std::u16string name) {
    UI_TeamInfo* info = UI_TeamInfo::Inst();
    info->SetData(view.friendIdx, view.leaderIdx, std::move(view.team));
    info->ShowPlayerTeamInfo(std::move(name), true, u"", nullptr, true, u"", nullptr);
}

}  // namespace

void UI_Defence::getMainTeamInfo(TTeamView view) {
    std::u16string name;
    for (const TDefenceBoard& row : GData::mDefenceSelfBoard)
        if (row.id >= 0 && static_cast<std::uint32_t>(row.id) == view.playerId) name = row.name;
    OpenTeamInfo(std::move(view), std::move(name));
}

void UI_PvpClassEnterance::getAtkTeamInfo(TTeamView view) {
    std::u16string name;
    for (const TClassBoard& row : GData::mPlayerRankList)
        if (row.playerID == view.playerId) name = row.name;
    OpenTeamInfo(std::move(view), std::move(name));
}

void UI_TeamInfoFull::SetData(TTeamView view) {
    SetData(GFunction::GetPlayerNameFromCache(view.playerId, true), view.friendIdx, view.leaderIdx,
            std::move(view.team));
}
