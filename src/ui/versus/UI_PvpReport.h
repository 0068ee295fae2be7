#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

class PacketData;

// The battle report screen: the class battle, expedition and robbery reports. For now only what its callers need:
// the lists are read and kept, then the screen is shown.
class UI_PvpReport : public UISingleton<UI_PvpReport> {
    ENGINE_COMPONENT(UI_PvpReport, engine::Component)

public:
    // One report as the server sends it; the screen gives the fields their meaning when it lands (the 16-bit
    // value is signed in some lists, so it is kept as it came).
    struct TReport {
        std::uint16_t id = 0;
        std::u16string name;
        std::uint32_t time = 0;
        std::uint8_t kind = 0;
        std::uint16_t value = 0;
        std::uint8_t result = 0;
    };
    enum class EList : std::uint8_t { None = 0, Rank = 1, Explore = 2, Fight = 3 };
    // Shows the screen on a list kind (an EList value).
    void OpenPvpReport(std::int32_t kind) {
        LogAction("OpenPvpReport " + std::to_string(kind));
        Show(true);
    }

    void GetServerRankReportList(std::uint8_t count, PacketData& aMsg) { ReadList(EList::Rank, count, aMsg); }
    void GetServerExploreReportList(std::uint8_t dataIdx, std::uint8_t count, PacketData& aMsg) {
        mDataIdx = dataIdx;
        ReadList(EList::Explore, count, aMsg);
    }
    void GetServerFightReportList(std::uint8_t count, PacketData& aMsg) { ReadList(EList::Fight, count, aMsg); }

    EList mList = EList::None;
    std::uint8_t mDataIdx = 0;
    std::vector<TReport> mReports;

private:
    // A list cut short keeps nothing of it and shows nothing.
    void ReadList(EList list, std::uint8_t count, PacketData& aMsg);
};
