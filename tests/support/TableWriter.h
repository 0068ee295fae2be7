#pragma once

// Data-table fixtures: the bytes of any table file from a compact description of its rows, so that a loader's
// test states only the rows it needs. Written from the table layouts with a writer of its own, never with the
// client's PacketData, so that a mistake in one is caught by the other.
//
//     auto bytes = tables::block(std::vector<TTextData>{{1, u"OK"}, {2, u"Cancel"}});
//     PacketData pd = bytes.packet();
//     GData::LoadStructData<std::int32_t, TTextData>(pd, "UIStr", true, {&GData::mUIStrDic});
//
// Rows are the game's own records, filled with designated initialisers; each builder writes their fields one by
// one in the order of the file, which need not be the record's. A later table adds a writeRow overload for a
// block table or a builder function below.

#include "data/TCashFlowData.h"
#include "data/TCommItemData.h"
#include "data/TCommRecords.h"
#include "data/TNewPayBagData.h"
#include "data/TTextData.h"
#include "engine/time/DateTime.h"
#include "packet/PacketData.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace support {

// Little-endian values, the two string forms and the two item forms, appended in call order.
class TableWriter {
public:
    TableWriter& u8(std::uint8_t v) { return le(v, 1); }
    TableWriter& boolean(bool v) { return u8(v ? 1 : 0); }
    TableWriter& i16(std::int16_t v) { return le(static_cast<std::uint16_t>(v), 2); }
    TableWriter& u16(std::uint16_t v) { return le(v, 2); }
    TableWriter& i32(std::int32_t v) { return le(static_cast<std::uint32_t>(v), 4); }
    TableWriter& u32(std::uint32_t v) { return le(v, 4); }
    TableWriter& i64(std::int64_t v) { return le(static_cast<std::uint64_t>(v), 8); }
    TableWriter& u64(std::uint64_t v) { return le(v, 8); }
    TableWriter& f32(float v);
    TableWriter& f64(double v);
    // A table string: its UTF-8 byte count as a ushort, then the bytes.
    TableWriter& str(std::u16string_view text);
    // The same from UTF-8 bytes as they are (malformed ones included).
    TableWriter& str8(std::string_view utf8);
    // The UTF-16 form (MotionData, CharSkill, server messages): the count of code units, then UTF-16LE.
    TableWriter& wstr(std::u16string_view text);
    // A common item by its own rule: the kind byte, and only for a kind other than 0 the rarity and both
    // parameters.
    TableWriter& item(std::uint8_t kind, std::uint8_t rarity = 0, std::int32_t p0 = 0, std::int32_t p1 = 0);
    TableWriter& item(const TCommItemData& it) { return item(it.itemKind, it.itemRarity, it.Param(0), it.Param(1)); }
    // A fixed item: all ten bytes, whatever the kind.
    TableWriter& fixedItem(std::uint8_t kind, std::uint8_t rarity, std::int32_t p0, std::int32_t p1);
    TableWriter& fixedItem(const TCommItemData& it) {
        return fixedItem(it.itemKind, it.itemRarity, it.Param(0), it.Param(1));
    }
    TableWriter& date(const TDate& d) { return u8(d.Year).u8(d.Month).u8(d.Day).u8(d.Hour); }
    TableWriter& date(const TDateCustom& d) { return u8(d.Year).u8(d.Month).u8(d.Day).u8(d.Hour).u8(d.Minute); }
    // Four bytes year - 2000, month, day, hour; the zero date-time as four zeros.
    TableWriter& hourDate(engine::DateTime when);
    TableWriter& raw(std::span<const std::uint8_t> bytes);
    TableWriter& raw(std::initializer_list<std::uint8_t> bytes) { return raw(std::span(bytes.begin(), bytes.size())); }
    TableWriter& append(const TableWriter& other) { return raw(other.bytes()); }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    // The first n bytes only: a file cut short.
    TableWriter truncated(std::size_t n) const;
    // A buffer holding the bytes with the read index at 0, as a loader receives a file.
    PacketData packet() const;

private:
    TableWriter& le(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }

    std::vector<std::uint8_t> bytes_;
};

namespace tables {

// ---- rows of the generic block tables, fields in file order ----
void writeRow(TableWriter& w, const TTextData& r);
void writeRow(TableWriter& w, const TTextUshortIdData& r);
void writeRow(TableWriter& w, const TTextByteIdData& r);
void writeRow(TableWriter& w, const TTwoTextData& r);
void writeRow(TableWriter& w, const TTriStrData& r);
void writeRow(TableWriter& w, const TDemoTextData& r);
void writeRow(TableWriter& w, const TMailTextData& r);
void writeRow(TableWriter& w, const TCharStrData& r);
void writeRow(TableWriter& w, const TLoadingCharData& r);
void writeRow(TableWriter& w, const TDefence& r);

// One block: an int count, then the rows. declaredCount replaces the count (a count that lies).
template <class Row>
TableWriter block(const std::vector<Row>& rows, std::int64_t declaredCount = -1) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(declaredCount >= 0 ? declaredCount : static_cast<std::int64_t>(rows.size())));
    for (const Row& r : rows) writeRow(w, r);
    return w;
}

// Several blocks, one per target dictionary (EquipmentStr: weapons, then armour).
template <class Row>
TableWriter blocks(std::initializer_list<std::vector<Row>> perDictionary) {
    TableWriter w;
    for (const auto& rows : perDictionary) w.append(block(rows));
    return w;
}

// ---- the text tables with layouts of their own ----
TableWriter GachaStr(const std::vector<TTextData>& texts, const std::vector<TTextUshortIdData>& npcLines);
TableWriter ExchangeStr(const std::vector<TTextUshortIdData>& items, const std::vector<TTwoTextData>& names,
                        const std::vector<TTwoTextData>& collects, const std::vector<TTextUshortIdData>& groups);
// A uint count, then the rows (the same bytes as the block form).
TableWriter CharacterStr(const std::vector<TCharStrData>& rows);
// npcIdx is not in the file.
TableWriter StepNpcTalkStr(const std::vector<TNpcMessageData>& rows);
TableWriter CrusadeStr(const std::vector<TCrusadeTextData>& rows);
struct TalkGroup {
    std::uint16_t groupId = 0;
    std::vector<TBattleTalkStr> lines;
};
TableWriter BattleTalkStr(const std::vector<TalkGroup>& groups);
// Each group as a non-zero lead int, its id, title, page count and pages (a group without pages has count 0).
TableWriter HelpStr(const std::vector<THelp>& groups);
// The four-byte row that stands for no group.
TableWriter HelpStrEmptyRow();
TableWriter KeywordControl(const std::vector<std::pair<std::uint16_t, std::int32_t>>& rows);
TableWriter LoginNews(const std::vector<AnnounceData>& rows);

// ---- payment products and new pay-bag offers ----
TableWriter CashFlowData_C(const std::vector<TCashFlowData>& rows);
// The first list (offers sold through a payment product), then the second (offers with a kind).
TableWriter NewPaybag_C(const std::vector<TNewPayBagData>& first, const std::vector<TNewPayBagData>& second);

}  // namespace tables
}  // namespace support
