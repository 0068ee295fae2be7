/*
 * Appends values to one byte vector in call order, with no padding or field names, so the sequence
 * and widths of the calls are the file layout. Text passes through utf8Of and str8, which puts a
 * length in front. The writeRow overloads turn one record into bytes, and the table builders add
 * counts and lead values around such rows. Each builder returns a fresh TableWriter, which a test
 * can cut short with truncated or hand to a loader through packet.
 */
#include "support/TableWriter.h"

#include <bit>
#include <cstring>

namespace support {

namespace {

// UTF-16 to UTF-8 by hand, so that the fixture does not share the client's conversion. Lone surrogates become
// U+FFFD, as the client's lenient reading does.
std::string utf8Of(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // Joins a high and a low surrogate into one code point: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600, written below as F0 9F 98 80. The size check comes before text[i
        // + 1] is read, so a high surrogate at the end counts as a lone one.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // Steps over the low half, which would otherwise be taken for a lone surrogate on the
            // next pass and add a U+FFFD.
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // The replacement then takes the three-byte branch and comes out as EF BF BD.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // The lead byte carries the top bits and each following byte six more: U+00E9 becomes
            // C3 A9.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace

// Writes the bit pattern, not a converted number: 1.0f is 0x3F800000 and appears as 00 00 80 3F.
TableWriter& TableWriter::f32(float v) { return u32(std::bit_cast<std::uint32_t>(v)); }
TableWriter& TableWriter::f64(double v) { return u64(std::bit_cast<std::uint64_t>(v)); }

TableWriter& TableWriter::str(std::u16string_view text) { return str8(utf8Of(text)); }

TableWriter& TableWriter::str8(std::string_view utf8) {
    // Counts bytes and not characters: U+00E9 alone is written as 02 00 C3 A9. A ushort count
    // limits a text to 65535 bytes.
    u16(static_cast<std::uint16_t>(utf8.size()));
    for (char c : utf8) bytes_.push_back(static_cast<std::uint8_t>(c));
    return *this;
}

TableWriter& TableWriter::wstr(std::u16string_view text) {
    // A surrogate pair counts as two units here, and a lone surrogate is written unchanged, unlike
    // in str.
    u16(static_cast<std::uint16_t>(text.size()));
    for (char16_t c : text) u16(c);
    return *this;
}

TableWriter& TableWriter::item(std::uint8_t kind, std::uint8_t rarity, std::int32_t p0, std::int32_t p1) {
    u8(kind);
    // For kind 0 the other arguments are dropped and the item is one byte long; any other kind
    // makes it ten.
    if (kind != 0) u8(rarity).i32(p0).i32(p1);
    return *this;
}

TableWriter& TableWriter::fixedItem(std::uint8_t kind, std::uint8_t rarity, std::int32_t p0, std::int32_t p1) {
    return u8(kind).u8(rarity).i32(p0).i32(p1);
}

TableWriter& TableWriter::hourDate(engine::DateTime when) {
    // The default date-time is caught first, so its year never reaches the subtraction below.
    // Other years must lie between 2000 and 2255 to fit the byte, 2024 being written as 24;
    // minutes and seconds are not kept.
    if (when == engine::DateTime()) return u8(0).u8(0).u8(0).u8(0);
    return u8(static_cast<std::uint8_t>(when.year() - 2000))
        .u8(static_cast<std::uint8_t>(when.month()))
        .u8(static_cast<std::uint8_t>(when.day()))
        .u8(static_cast<std::uint8_t>(when.hour()));
}

TableWriter& TableWriter::raw(std::span<const std::uint8_t> bytes) {
    // The bytes must come from another buffer, because vector::insert does not accept a range of
    // the vector itself. The same holds for append, which ends up here.
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

TableWriter TableWriter::truncated(std::size_t n) const {
    TableWriter w;
    // Limits n to the size, since an iterator past the end would be invalid: truncated(9) of five
    // bytes returns all five. This writer stays unchanged.
    w.bytes_.assign(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(n < size() ? n : size()));
    return w;
}

PacketData TableWriter::packet() const {
    PacketData pd;
    pd.PushBytes(bytes_);
    return pd;
}

namespace tables {

// The record's type selects the overload, and with it the ID's width. ID 1 with the text "OK" is
// 01 00 00 00 02 00 4F 4B here, but starts with 01 00 for the ushort record and 01 for the byte
// record.
void writeRow(TableWriter& w, const TTextData& r) { w.i32(r.textID).str(r.textStr); }
void writeRow(TableWriter& w, const TTextUshortIdData& r) { w.u16(r.textID).str(r.textStr); }
void writeRow(TableWriter& w, const TTextByteIdData& r) { w.u8(r.textID).str(r.textStr); }
void writeRow(TableWriter& w, const TTwoTextData& r) { w.u16(r.textID).str(r.textStr1).str(r.textStr2); }
void writeRow(TableWriter& w, const TTriStrData& r) { w.u16(r.textID).str(r.textStr1).str(r.textStr2).str(r.textStr3); }
void writeRow(TableWriter& w, const TDemoTextData& r) { w.i32(r.textID).str(r.textStr).u16(r.talkTime); }
void writeRow(TableWriter& w, const TMailTextData& r) { w.u16(r.mailID).str(r.textStr1).str(r.textStr2).u16(r.charId); }
void writeRow(TableWriter& w, const TCharStrData& r) {
    w.u16(r.charID).str(r.charName).str(r.charInfo).str(r.illustName).str(r.vocalName);
}
void writeRow(TableWriter& w, const TLoadingCharData& r) {
    w.u8(r.ID).u16(r.CharOneID).u8(r.ExperssOneID).u16(r.CharTwoID).u8(r.ExperssTwoID);
}
void writeRow(TableWriter& w, const TDefence& r) {
    // Without text each row has a fixed size: five ushorts and two bytes, 12 in all.
    w.u16(r.id).u16(r.battleID).u16(r.wordID).u16(r.picID).u16(r.rewardID).u8(r.cityID).u8(r.isOn);
}

TableWriter GachaStr(const std::vector<TTextData>& texts, const std::vector<TTextUshortIdData>& npcLines) {
    TableWriter w;
    // Each list has its own count, written even when the list is empty, so two empty lists give
    // eight zero bytes. The IDs take four bytes in the first list and two in the second.
    w.u32(static_cast<std::uint32_t>(texts.size()));
    for (const auto& r : texts) writeRow(w, r);
    w.u32(static_cast<std::uint32_t>(npcLines.size()));
    for (const auto& r : npcLines) writeRow(w, r);
    return w;
}

TableWriter ExchangeStr(const std::vector<TTextUshortIdData>& items, const std::vector<TTwoTextData>& names,
                        const std::vector<TTwoTextData>& collects, const std::vector<TTextUshortIdData>& groups) {
    TableWriter w;
    // The order of the four sections is fixed. Items and groups share a record type, as do names
    // and collects, so arguments passed in the wrong order still compile and land in the wrong
    // section.
    w.u32(static_cast<std::uint32_t>(items.size()));
    for (const auto& r : items) writeRow(w, r);
    w.u32(static_cast<std::uint32_t>(names.size()));
    for (const auto& r : names) writeRow(w, r);
    w.u32(static_cast<std::uint32_t>(collects.size()));
    for (const auto& r : collects) writeRow(w, r);
    w.u32(static_cast<std::uint32_t>(groups.size()));
    for (const auto& r : groups) writeRow(w, r);
    return w;
}

TableWriter CharacterStr(const std::vector<TCharStrData>& rows) {
    TableWriter w;
    w.u32(static_cast<std::uint32_t>(rows.size()));
    for (const auto& r : rows) writeRow(w, r);
    return w;
}

TableWriter StepNpcTalkStr(const std::vector<TNpcMessageData>& rows) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(rows.size()));
    for (const auto& r : rows) w.i32(r.stageId).u8(r.stepId).str(r.textStr);
    return w;
}

TableWriter CrusadeStr(const std::vector<TCrusadeTextData>& rows) {
    TableWriter w;
    w.u32(static_cast<std::uint32_t>(rows.size()));
    for (const auto& r : rows) w.u16(r.id).str(r.actName).str(r.bannerName).str(r.actInfo).str(r.actHint);
    return w;
}

TableWriter BattleTalkStr(const std::vector<TalkGroup>& groups) {
    TableWriter w;
    for (const auto& g : groups) {
        // No count of groups is written: they follow one another to the end of the bytes, and an
        // empty input gives an empty file. Only the lines within a group are counted.
        w.i32(0).u16(g.groupId).i32(static_cast<std::int32_t>(g.lines.size()));
        for (const auto& l : g.lines) w.u16(l.charID).str(l.talkStr).u16(l.showSec);
    }
    return w;
}

TableWriter HelpStr(const std::vector<THelp>& groups) {
    TableWriter w;
    for (const auto& g : groups) {
        // As in BattleTalkStr the groups themselves are not counted, but here the lead int is 1,
        // which sets a group apart from the row of HelpStrEmptyRow.
        w.i32(1).u16(g.groupId).str(g.groupStr).i32(static_cast<std::int32_t>(g.childDataAy.size()));
        for (const auto& p : g.childDataAy) {
            w.u16(p.childId).str(p.titleStr).str(p.contentStr).str(p.topPicName).u16(p.topPicX).u16(p.topPicY);
            w.str(p.bottomPicName).u16(p.bottomPicX).u16(p.bottomPicY);
        }
    }
    return w;
}

TableWriter HelpStrEmptyRow() {
    TableWriter w;
    // Nothing follows the zero, so this row can be appended before, between or after the groups of
    // HelpStr.
    w.i32(0);
    return w;
}

TableWriter KeywordControl(const std::vector<std::pair<std::uint16_t, std::int32_t>>& rows) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(rows.size()));
    for (const auto& [page, stage] : rows) w.u16(page).i32(stage);
    return w;
}

TableWriter LoginNews(const std::vector<AnnounceData>& rows) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(rows.size()));
    for (const auto& r : rows) {
        w.u16(r.ID).str(r.PicID).u8(r.Type).date(r.StartDate).date(r.EndDate);
        // The texts carry no count of their own, so a row holds as many text and ID pairs as the
        // record's array, with the text ahead of its ID.
        for (const auto& b : r.TexStrAy) w.str(b.textStr).u16(b.textID);
    }
    return w;
}

TableWriter CashFlowData_C(const std::vector<TCashFlowData>& rows) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(rows.size()));
    for (const auto& r : rows) {
        // The fields before ProductID take 11 bytes in every row; only the product's text varies
        // in length.
        w.u8(r.Idx).u16(r.Point).u16(r.ExtraPoint).u16(r.Price).u8(r.Kind).u8(r.Version).u8(r.BitSavePos);
        w.u8(r.TextureID).str(r.ProductID);
    }
    return w;
}

TableWriter NewPaybag_C(const std::vector<TNewPayBagData>& first, const std::vector<TNewPayBagData>& second) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(first.size()));
    for (const auto& r : first) {
        // The two lists share a record but not a layout. This one writes cashflowId and leaves out
        // kind and parameter, the second does the reverse, so a value set for the wrong list never
        // reaches the bytes.
        w.u8(r.id).u8(r.sortId).str(r.bannerStr).u8(r.count).i32(r.packageId).i32(r.packageId2).str(r.cashflowId);
        w.hourDate(r.startTime).hourDate(r.endTime).str(r.instructions);
    }
    w.i32(static_cast<std::int32_t>(second.size()));
    for (const auto& r : second) {
        w.u8(r.id).u8(r.sortId).str(r.bannerStr).u8(r.count).u8(r.kind).i32(r.parameter).i32(r.packageId);
        w.i32(r.packageId2).hourDate(r.startTime).hourDate(r.endTime).str(r.instructions);
    }
    return w;
}

}  // namespace tables
}  // namespace support
