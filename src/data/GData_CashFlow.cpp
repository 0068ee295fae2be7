// The payment products: the table, the platform's selection and the lookups.

#include "app/GDefine.h"
#include "data/GData.h"
#include "data/GTexts.h"
#include "data/TableRead.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "packet/PacketData.h"
#include "rules/texts/ShopTexts.h"

using tableread::Table;

namespace {

// Narrows the loaded product table to the rows of the store in use, then answers price, point and
// name lookups from that selection. LoadCashFlowData has to run first and fills mCashFlowDataDic
// by Idx. SetCashFlowPlatformData then picks the store type, copies the rows whose Version equals
// it into mCashFlowPlatformDataDic and empties the full table. The lookups read only the
// selection, so until it is made they find no product. Its key is the part of ProductID after the
// last dot, or the whole id if there is no dot.
std::u16string PartialID(std::u16string_view productID) {
    const std::size_t dot = productID.rfind(u'.');
    return std::u16string(dot == std::u16string_view::npos ? productID : productID.substr(dot + 1));
}

// The pointer leads into the selection itself, so it holds only while that dictionary is
// unchanged. If several products share a point value, the first one in iteration order is
// returned.
const TCashFlowData* FindByPoint(std::uint16_t crystalPoint) {
    for (const auto& [partial, product] : GData::mCashFlowPlatformDataDic)
        if (product.Point == crystalPoint) return &product;
    return nullptr;
}

}  // namespace

void GData::LoadCashFlowData(PacketData& pdata) {
    tableread::KeyedTable<std::int32_t>(pdata, mCashFlowDataDic, tableread::Record<TCashFlowData>, &TCashFlowData::Idx);
}

ECashFlowType GData::StoreCashFlowType() {
    switch (GDefine::_StoreType) {
        case EStoreType::MyCard: return ECashFlowType::MyCard;
        case EStoreType::Huawei: return ECashFlowType::Huawei;
        case EStoreType::Platform:
        case EStoreType::Joint: break;
    }
    // The platform's own store: Apple's on an iPhone, Google's elsewhere.
    if (engine::hasEngine() && engine::device::device().platform() == engine::device::Platform::IPhone)
        return ECashFlowType::iOS;
    // Also the answer when no engine exists, because the device may be asked for its platform only
    // once hasEngine() is true.
    return ECashFlowType::Google;
}

void GData::SetCashFlowPlatformData() {
    // A selection already made is kept, even if the table is loaded again. An empty one, from a
    // table not yet loaded or without matching rows, is tried again on the next call.
    if (!mCashFlowPlatformDataDic.empty()) return;
    mCashFlowType = StoreCashFlowType();
    mCashFlowPlatformDataDic = GetCashFlowDataDicByVersion(static_cast<std::uint8_t>(mCashFlowType));
    // The selection holds copies of its rows, so the full table can go.
    mCashFlowDataDic.clear();
}

GData::Dic<std::u16string, TCashFlowData> GData::GetCashFlowDataDicByVersion(std::uint8_t versionCode) {
    Dic<std::u16string, TCashFlowData> out;
    for (const auto& [idx, product] : mCashFlowDataDic) {
        if (product.Version != versionCode) continue;
        std::u16string partial = PartialID(product.ProductID);
        // Two ids may differ only before the last dot: "a.b.p60" and "c.d.p60" both give "p60".
        // The row met first stays, and the later one is logged and skipped.
        if (out.contains(partial)) {
            engine::log(engine::LogLevel::Error, "GData",
                        "CashFlow data key duplicate : " + engine::text::toUtf8(partial));
            continue;
        }
        out.emplace(std::move(partial), product);
    }
    return out;
}

bool GData::GetCashFlowData(std::u16string_view partialID, TCashFlowData& reslutData) {
    if (partialID.empty()) return false;
    const auto it = mCashFlowPlatformDataDic.find(std::u16string(partialID));
    if (it == mCashFlowPlatformDataDic.end()) return false;
    reslutData = it->second;
    return true;
}

bool GData::GetCashFlowData(std::uint16_t crystalPoint, TCashFlowData& reslutData) {
    if (crystalPoint == 0) return false;
    if (const TCashFlowData* found = FindByPoint(crystalPoint)) reslutData = *found;
    return reslutData.Idx != 0;
}

std::uint16_t GData::GetCashFlowPriceByPartialID(std::u16string_view partialID) {
    TCashFlowData product;
    return GetCashFlowData(partialID, product) ? product.Price : 0;
}

std::uint16_t GData::GetCashFlowPriceByFullID(std::u16string_view fullID) {
    if (fullID.empty()) return 0;
    // The selection is keyed by partial id, so a full id has to be searched for row by row.
    for (const auto& [partial, product] : mCashFlowPlatformDataDic)
        if (product.ProductID == fullID) return product.Price;
    return 0;
}

std::u16string GData::GetCashFlowDataPartialIDByPoint(std::uint16_t crystalPoint) {
    if (crystalPoint == 0) return {};
    for (const auto& [partial, product] : mCashFlowPlatformDataDic)
        if (product.Point == crystalPoint) return partial;
    return {};
}

std::u16string GData::GetProductName(std::uint16_t productPoint) {
    TCashFlowData product;
    GetCashFlowData(productPoint, product);
    if (product.Kind != 0) return {};
    return engine::text::format(GTexts::GetCommStr(ShopTexts::PointsProductName), productPoint);
}
