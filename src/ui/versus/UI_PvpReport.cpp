/*
 * Reads a report list into a local vector and hands it to the screen, kind and rows together, only
 * once the packet has proved complete.
 */
#include "ui/versus/UI_PvpReport.h"

#include "packet/PacketData.h"
#include "rules/GFunction.h"

void UI_PvpReport::ReadList(EList list, std::uint8_t count, PacketData& aMsg) {
    std::vector<TReport> reports = aMsg.ReadItems(count, [](PacketData& p) {
        TReport r;
        r.id = p.Get<std::uint16_t>();
        // Escaped here, since the name stays in the report itself.
        r.name = GFunction::EscapeMarkup(p.Get<std::u16string>());
        r.time = p.Get<std::uint32_t>();
        r.kind = p.Get<std::uint8_t>();
        r.value = p.Get<std::uint16_t>();
        r.result = p.Get<std::uint8_t>();
        return r;
    });
    if (aMsg.CutShort(typeName(), "report list")) return;
    mList = list;
    mReports = std::move(reports);
    Show(true);
}
