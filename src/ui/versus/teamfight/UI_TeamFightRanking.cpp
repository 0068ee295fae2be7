/*
 * Shows the party of a finished co-op battle in order of damage. Opening stores the outcome and
 * shows the screen, which sorts a copy of GData::mConnMemAry and fills one slot per place. Members
 * who tie with the top damage get the first place's background. A click on the backdrop hands the
 * stored outcome to the battle code and closes the screen.
 */
#include "ui/versus/teamfight/UI_TeamFightRanking.h"

#include "app/BattleCalls.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "rules/GFunction.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/kit/WidgetFind.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <algorithm>
#include <string>

void UI_TeamFightRanking::openTeamFightRanking(bool isWin) {
    UI_TeamFightRanking* ranking = Inst();
    ranking->mIsWin = isWin;
    ranking->Show(true);
}

// Sorts a copy, so the party order in GData stays as it was. Damages 30, 70, 30 come out as 70,
// 30, 30, and the stable sort keeps the two equal members in party order.
std::array<TConnBattMemInfo, UI_TeamFightRanking::kPlaces> UI_TeamFightRanking::Ranked(
    const std::array<TConnBattMemInfo, kPlaces>& members) {
    std::array<TConnBattMemInfo, kPlaces> out = members;
    std::stable_sort(out.begin(), out.end(), [](const TConnBattMemInfo& a, const TConnBattMemInfo& b) {
        // Empty places (player id 0) go behind the members. Two empty places compare as equal,
        // which the sort needs for a consistent order.
        if ((a.playerID != 0) != (b.playerID != 0)) return a.playerID != 0;
        return a.playerID != 0 && a.damage > b.damage;
    });
    return out;
}

void UI_TeamFightRanking::OnLoadComplete() {
    for (int i = 0; i < kPlaces; ++i) {
        mPlayerObj[static_cast<std::size_t>(i)] = FindInLayout("PartyMember" + std::to_string(i));
        mBackObj[static_cast<std::size_t>(i)] = FindInLayout("Background" + std::to_string(i));
    }
    BindClick(FindInLayout("Background"), &UI_TeamFightRanking::clickedBackground);
}

void UI_TeamFightRanking::OnShow(bool isShow) {
    if (!isShow) return;
    setAllPlayerInfo();
    QuickLoadingEff::LoadingEnd();
}

void UI_TeamFightRanking::setAllPlayerInfo() {
    const std::array<TConnBattMemInfo, kPlaces> ranked = Ranked(GData::mConnMemAry);
    for (int k = 0; k < kPlaces; ++k) {
        const TConnBattMemInfo& m = ranked[static_cast<std::size_t>(k)];
        engine::SceneObject* slot = mPlayerObj[static_cast<std::size_t>(k)].get();
        // Empty places come last after sorting, so the slots hidden here are the ones at the end.
        if (m.playerID == 0) {
            if (slot) slot->setActive(false);
            if (engine::SceneObject* back = mBackObj[static_cast<std::size_t>(k)].get()) back->setActive(false);
            continue;
        }
        // The player's own row takes its name and leader card from the local role data, not from
        // the battle record.
        if (GFunction::IsMe(m.playerID))
            setPlayerObj(slot, m, GData::mRoleData.roleName,
                         GFunction::GetLeaderCardID(GData::mRoleData.BattleTeamUse));
        else
            setPlayerObj(slot, m, m.playerName, m.cardID);
        // With damages 70, 70, 30 the second place gets the first background and the third keeps
        // its own.
        if (k > 0 && m.damage == ranked[0].damage) setPlayerBackAsFirst(k);
    }
}

void UI_TeamFightRanking::setPlayerObj(engine::SceneObject* obj, const TConnBattMemInfo& member,
                                       const std::u16string& name, std::uint16_t cardID) {
    if (!obj) return;
    TConnBattMemInfo shown = member;
    shown.playerName = name;
    if (auto* l = FindUnder<engine::Label>(obj, "L_Name")) l->setText(UI_TeamFightRoom::MemberName(shown));
    // MemberName takes a whole record, so the damage is put in the name field of the local copy to
    // go through the same formatting as the name.
    shown.playerName = engine::text::toString(member.damage);
    if (auto* l = FindUnder<engine::Label>(obj, "L_Damage")) l->setText(UI_TeamFightRoom::MemberName(shown));
    GFunction::SetCharHead(FindUnder(obj, "CardObject"), cardID, true, false);
    obj->setActive(true);
}

// Place 0 is the source of the copy and is refused as a target.
void UI_TeamFightRanking::setPlayerBackAsFirst(int k) {
    if (k < 1 || k >= kPlaces) return;
    engine::SceneObject* first = mBackObj[0].get();
    engine::SceneObject* own = mBackObj[static_cast<std::size_t>(k)].get();
    if (!first || !own) return;
    // Position and name are read before the old background is destroyed; the copy takes over both,
    // and its reference replaces the old one in mBackObj.
    const engine::Vec3 at = own->transform().localPosition();
    const std::string name = own->name();
    engine::scene::destroyImmediate(own);
    engine::SceneObject* copy = engine::scene::instantiate(*first, first->parent(), false);
    copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    copy->transform().setLocalPosition(at);
    copy->setName(name);
    mBackObj[static_cast<std::size_t>(k)] = copy;
}

void UI_TeamFightRanking::clickedBackground(engine::SceneObject*) {
    // The battle screen behind goes with a loss, as it does when a battle leaves without the ranking.
    BattleCalls::leaveConnectBattle(mIsWin, false);
    CloseAndDestroy();
}
