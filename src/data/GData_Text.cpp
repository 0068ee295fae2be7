// The text tables with loaders of their own, and the two whole texts.

#include "data/GData.h"
#include "data/TTextData.h"
#include "data/TableRead.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"

#include <tsl/ordered_set.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using tableread::CappedCount;

using tableread::Table;

namespace {

using tableread::AddFirst;
using tableread::FormatError;
using tableread::KeyedBlock;
constexpr auto ReadStr = tableread::PooledStr;

// Rows of (ushort id, string) into one text dictionary, after a uint count.
void ReadUshortTexts(PacketData& pd, GData::Dic<std::uint16_t, TTextUshortIdData>& dic) {
    KeyedBlock<std::uint32_t>(
        pd, dic,
        [](PacketData& p) {
            TTextUshortIdData row;
            row.textID = p.Get<std::uint16_t>();
            row.textStr = ReadStr(p);
            return row;
        },
        &TTextUshortIdData::textID);
}

// Rows of (ushort id, string, string), after a uint count.
void ReadTwoTexts(PacketData& pd, GData::Dic<std::uint16_t, TTwoTextData>& dic) {
    KeyedBlock<std::uint32_t>(
        pd, dic,
        [](PacketData& p) {
            TTwoTextData row;
            row.textID = p.Get<std::uint16_t>();
            row.textStr1 = ReadStr(p);
            row.textStr2 = ReadStr(p);
            return row;
        },
        &TTwoTextData::textID);
}

void AddOnce(std::vector<std::u16string>& list, std::u16string_view name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.emplace_back(name);
}

}  // namespace

void GData::LoadGachaStrData(PacketData& pdata) {
    mGachaStrDic.clear();
    mGachaNpcStrDic.clear();
    Table(pdata, [&] {
        KeyedBlock<std::uint32_t>(
            pdata, mGachaStrDic,
            [](PacketData& p) {
                TTextData row;
                row.textID = p.Get<std::int32_t>();
                row.textStr = ReadStr(p);
                return row;
            },
            &TTextData::textID);
        ReadUshortTexts(pdata, mGachaNpcStrDic);
    });
}

void GData::LoadExchangeStrData(PacketData& pdata) {
    mExchangeItemStrDic.clear();
    mExchangeNameStrDic.clear();
    mCollectStrDic.clear();
    mExchangeGroupStrDic.clear();
    Table(pdata, [&] {
        ReadUshortTexts(pdata, mExchangeItemStrDic);
        ReadTwoTexts(pdata, mExchangeNameStrDic);
        ReadTwoTexts(pdata, mCollectStrDic);
        ReadUshortTexts(pdata, mExchangeGroupStrDic);
    });
}

void GData::LoadCharStrData(PacketData& pdata) {
    mCharStrDic.clear();
    Table(pdata, [&] {
        KeyedBlock<std::uint32_t>(
            pdata, mCharStrDic,
            [](PacketData& p) {
                TCharStrData row;
                row.charID = p.Get<std::uint16_t>();
                row.charName = ReadStr(p);
                row.charInfo = ReadStr(p);
                row.illustName = ReadStr(p);
                row.vocalName = ReadStr(p);
                // Repeated rows still bring their names.
                AddOnce(mIllustratorList, row.illustName);
                AddOnce(mVocalList, row.vocalName);
                return row;
            },
            &TCharStrData::charID);
    });
}

namespace {

// Step keys are (stage << 8 | step): their low bits, which pick the set's bucket, hardly vary, so the identity
// hash would put every step of a table into one run of buckets and each insert would probe all of it.
struct StepKeyHash {
    std::size_t operator()(std::uint64_t key) const noexcept {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        return static_cast<std::size_t>(key);
    }
};

}  // namespace

void GData::LoadNpcMessageData(PacketData& pdata) {
    mNpcMessageList.clear();
    Table(pdata, [&] {
        const std::int32_t n = CappedCount(pdata, pdata.Get<std::int32_t>());
        // A line takes at least its stage, step and text length: seven bytes.
        const auto fit = static_cast<std::size_t>(CappedCount(pdata, n, 7));
        mNpcMessageList.reserve(fit);
        // Flat storage: a node per line would double the allocations of the table.
        tsl::ordered_set<std::uint64_t, StepKeyHash, std::equal_to<std::uint64_t>, std::allocator<std::uint64_t>,
                         std::vector<std::uint64_t>>
            steps;
        steps.reserve(fit);
        for (std::int32_t i = 0; i < n; ++i) {
            TNpcMessageData row;
            row.stageId = pdata.Get<std::int32_t>();
            row.stepId = pdata.Get<std::uint8_t>();
            row.textStr = ReadStr(pdata);
            const std::uint64_t step =
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(row.stageId)) << 8 | row.stepId;
            // The lines of one step follow each other, so they count on from the line before.
            if (!steps.insert(step).second && !mNpcMessageList.empty())
                row.npcIdx = static_cast<std::uint8_t>(mNpcMessageList.back().npcIdx + 1);
            mNpcMessageList.push_back(std::move(row));
        }
    });
}

void GData::LoadCrusadeTextData(PacketData& pdata) {
    mCrusadeTextDataDic.clear();
    Table(pdata, [&] {
        KeyedBlock<std::uint32_t>(
            pdata, mCrusadeTextDataDic,
            [](PacketData& pd) {
                TCrusadeTextData row;
                row.id = pd.Get<std::uint16_t>();
                row.actName = ReadStr(pd);
                row.bannerName = ReadStr(pd);
                row.actInfo = ReadStr(pd);
                row.actHint = ReadStr(pd);
                return row;
            },
            [](const TCrusadeTextData& row) { return row.id; });
    });
}

void GData::LoadBattleTalkStrData(PacketData& pdata) {
    mBattleTalkStrDic.clear();
    Table(pdata, [&] {
        while (pdata.Index() < pdata.Size()) {
            pdata.Get<std::int32_t>();
            // Fewer than four bytes left: no group can follow, and nothing more would be consumed.
            if (pdata.IsGetError()) break;
            const auto groupId = pdata.Get<std::uint16_t>();
            const std::int32_t n = CappedCount(pdata, pdata.Get<std::int32_t>());
            engine::TableVec<TBattleTalkStr> lines;
            lines.reserve(static_cast<std::size_t>(std::min(n, 64)));
            for (std::int32_t i = 0; i < n; ++i) {
                TBattleTalkStr line;
                line.charID = pdata.Get<std::uint16_t>();
                line.talkStr = ReadStr(pdata);
                line.showSec = pdata.Get<std::uint16_t>();
                lines.push_back(std::move(line));
            }
            AddFirst(mBattleTalkStrDic, groupId, std::move(lines));
        }
    });
}

// Read field by field: data that ends anywhere, inside a page included, is a format error that stops the table.
// The groups read whole are kept, and so is the group the data ends in when its header was whole, with the pages
// read whole before the end.
void GData::LoadHelpStrData(PacketData& pdata) {
    static constexpr std::string_view kFile = "HelpStr";
    mHelpDataDic.clear();
    Table(pdata, [&] {
        while (pdata.Index() < pdata.Size()) {
            const auto head = pdata.Get<std::int32_t>();
            if (pdata.HasReadError()) {
                FormatError(pdata, kFile);
                break;
            }
            if (head == 0) continue;
            THelp group;
            group.groupId = pdata.Get<std::uint16_t>();
            group.groupStr = ReadStr(pdata);
            const auto pages = pdata.Get<std::int32_t>();
            if (pdata.HasReadError() || pages < 0) {
                // A negative page count is malformed, not cut: the table fails all the same.
                FormatError(pdata, kFile);
                break;
            }
            if (pages == 0) continue;
            // Room bounded by the bytes left, so that a hostile count reserves nothing; the reads below run out of data
            // (every page takes bytes) long before such a count.
            group.childDataAy.reserve(static_cast<std::size_t>(CappedCount(pdata, pages)));
            for (std::int32_t i = 0; i < pages; ++i) {
                THelpChildData page;
                page.childId = pdata.Get<std::uint16_t>();
                page.titleStr = ReadStr(pdata);
                page.contentStr = ReadStr(pdata);
                page.topPicName = ReadStr(pdata);
                page.topPicX = pdata.Get<std::uint16_t>();
                page.topPicY = pdata.Get<std::uint16_t>();
                page.bottomPicName = ReadStr(pdata);
                page.bottomPicX = pdata.Get<std::uint16_t>();
                page.bottomPicY = pdata.Get<std::uint16_t>();
                if (pdata.HasReadError()) break;
                group.childDataAy.push_back(std::move(page));
            }
            AddFirst(mHelpDataDic, group.groupId, std::move(group));
            if (pdata.HasReadError()) {
                FormatError(pdata, kFile);
                break;
            }
        }
    });
}

void GData::LoadHelpKeywordControl(PacketData& pdata) {
    mHelpKeywordControl.clear();
    Table(pdata, [&] {
        const std::int32_t n = CappedCount(pdata, pdata.Get<std::int32_t>());
        for (std::int32_t i = 0; i < n; ++i) {
            const auto pageId = pdata.Get<std::uint16_t>();
            // A later row of the same page replaces the earlier one.
            mHelpKeywordControl[pageId] = pdata.Get<std::int32_t>();
        }
    });
}

void GData::LoadSystemSayData(PacketData& pdata) {
    mAnnounceData.clear();
    // The row is the record's fields in order: id, picture, type, two five-byte dates, five blocks.
    Table(pdata,
          [&] { KeyedBlock<std::int32_t>(pdata, mAnnounceData, tableread::Record<AnnounceData>, &AnnounceData::ID); });
}

void GData::SetUserRuleStrData(const engine::assets::TextAsset* textAst) {
    mUserRuleText = textAst ? textAst->text() : std::u16string();
}

void GData::SetLegalStrData(const engine::assets::TextAsset* textAst) {
    mLegalText = textAst ? textAst->text() : std::u16string();
}
