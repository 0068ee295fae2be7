/*
 * Opens the battle setting page from the friend list for a stage, a crusade or a defence. Each
 * opener first clears the setting screen's static data, then gives the bottom bar one callback
 * that opens the setting and one that closes it. The callbacks copy the ids they need, so they do
 * not depend on the list screen. SetDefendData must run before OpenDefendPartnerList, which takes
 * its id and title from the fields.
 */
#include "rules/GFunction.h"
#include "ui/battle/UI_ExploreSetting.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/social/UI_FriendList.h"

void UI_FriendList::OpenExploreSetting(std::int32_t stageId, std::uint32_t friendId, std::uint16_t cardId, bool isNpc) {
    UI_ExploreSetting::ClearStaticData();
    UI_MainBottom::Inst()->openLvAPage(
        EPage::EXPLORE_INFO,
        [stageId, friendId, cardId, isNpc] {
            // An NPC helper is named by its card alone; friendId is not used.
            if (isNpc)
                UI_ExploreSetting::OpenNpcExploreSetting(stageId, 0, cardId, 0);
            else
                UI_ExploreSetting::OpenExploreSetting(stageId, friendId, cardId, 0);
        },
        [] { UI_ExploreSetting::CloseExploreSetting(); }, GFunction::GetStageName(stageId), true, 1, true, true);
}

void UI_FriendList::OpenCrusadePartnerList() {
    LogAction("OpenCrusadePartnerList");
    UI_ExploreSetting::ClearStaticData();
    const std::uint64_t serial = mCrusadeSN;
    const std::uint8_t kind = mCrusadeKind;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::EXPLORE_INFO, [serial, kind] { UI_ExploreSetting::OpenCrusadeSetting(serial, kind, 0, 0); },
        [] { UI_ExploreSetting::CloseExploreSetting(); }, mCrusadeName, true, 1, true, true);
}

void UI_FriendList::SetDefendData(std::uint16_t defenceID) {
    mDefendId = defenceID;
    mDefendName = GFunction::GetDefenceStageTitle(defenceID);
}

void UI_FriendList::OpenDefendPartnerList() {
    UI_ExploreSetting::ClearStaticData();
    UI_MainBottom::Inst()->openLvAPage(
        EPage::EXPLORE_INFO, [id = mDefendId] { UI_ExploreSetting::OpenDefendBattleSetting(id, 0, 0); },
        [] { UI_ExploreSetting::CloseExploreSetting(); }, mDefendName, true, 1, true, true);
}
