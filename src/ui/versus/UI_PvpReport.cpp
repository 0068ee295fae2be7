#include "ui/versus/UI_PvpReport.h"

#include "packet/PacketData.h"

void UI_PvpReport::ReadList(EList list, std::uint8_t count, PacketData& aMsg) {
    std::vector<TReport> reports;
    for (std::uint8_t i = 0; i < count && !aMsg.HasReadError(); ++i) {
        TReport r;
        r.id = aMsg.Get<std::uint16_t>();
        r.name = aMsg.Get<std::u16string>();
        r.time = aMsg.Get<std::uint32_t>();
        r.kind = aMsg.Get<std::uint8_t>();
        r.value = aMsg.Get<std::uint16_t>();
        r.result = aMsg.Get<std::uint8_t>();
        reports.push_back(std::move(r));
    }
    if (aMsg.HasReadError()) {
        engine::log(engine::LogLevel::Error, typeName(), "report list is cut short; dropped");
        return;
    }
    mList = list;
    mReports = std::move(reports);
    Show(true);
}
