/*
 * Takes the player into the endless tower in two ways. A frame task waits out the top bar's action
 * point display and then starts the battle load, and a packet handler files the friends by floor
 * and opens the tower page.
 */
#include "ui/versus/UI_InFinity.h"

#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"

#include <tuple>
#include <vector>

// The wait ends at once when no top bar exists, and the bar is looked up anew at every resume.
FrameTask UI_InFinity::WaitAPAndEnterFloor() {
    while (UI_MainTop::IsExist() && UI_MainTop::Inst()->isAPAction()) co_yield nullptr;
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->closeMain();
    UI_MainBottom::ClearPageStackLast();
    FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(false));
}

void UI_InFinity::ReceiveFriendFloor(PacketData& aMsg) {
    struct Row {
        std::uint32_t playerId;
        std::u16string name;
        std::uint16_t headPic;
        std::uint16_t floor;
    };
    std::vector<Row> rows = aMsg.ReadList<std::uint8_t>([&](PacketData& p) {
        Row row{};
        row.playerId = p.Get<std::uint32_t>();
        row.name = p.Get<std::u16string>();  // escaped by the name cache
        row.headPic = p.Get<std::uint16_t>();
        row.floor = p.Get<std::uint16_t>();
        return row;
    });
    // Checked before the dictionary is cleared, so a truncated packet leaves the old floors in
    // place and opens no page.
    if (aMsg.CutShort("UI_InFinity", "friends' floors")) return;
    GData::mFriendFloorDataDic.clear();
    for (const Row& row : rows) {
        if (row.playerId == 0) continue;
        GFunction::SetPlayerNameToCache(row.playerId, row.name);
        // Friends on the same floor share one entry, in packet order.
        GData::mFriendFloorDataDic[row.floor].push_back(TInFinityFriendData{row.playerId, row.headPic});
    }
    UI_MainBottom::Inst()->openLvAPage(
        EPage::INFINITY_, [] { Inst()->Show(true); }, [] { CloseAndDestroy(); }, u"", true, 1, true, false);
}
