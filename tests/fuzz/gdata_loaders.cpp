// Hostile table files for the store's loaders: every loader reads the same bytes, and none may hang, read past
// the end or leave the read index outside the buffer. The gift-box payload and the payment lookups run too.

#include "data/GData.h"
#include "data/TCashFlowData.h"
#include "data/THomeData.h"
#include "data/TMailData.h"
#include "engine/assets/TextAsset.h"
#include "packet/PacketData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

class QuietLog : public engine::LogSink {
public:
    void write(const engine::LogLine&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietLog quiet;
    engine::setLogSink(&quiet);
    // The name lists and the home list only ever grow, by design; across inputs that would be a leak of the fuzzer's
    // making.
    GData::mIllustratorList.clear();
    GData::mVocalList.clear();
    GData::mHometownDataList.clear();
    const std::vector<std::uint8_t> bytes(data, data + size);
    PacketData pd;
    static const std::vector<std::string_view> files = GData::LoadableFiles();
    for (std::string_view file : files) {
        pd.Clear();
        pd.PushBytes(bytes);
        // Every file has its loader, so a refused table is one whose bytes were cut or bad, and says so.
        const bool read = GData::LoadDataFile(file, pd);
        check(read || pd.HasReadError());
        check(pd.Index() >= 0 && pd.Index() <= pd.Size());
    }

    pd.Clear();
    pd.PushBytes(bytes);
    GData::ReceivePackage(pd);
    check(pd.Index() <= pd.Size());
    check(GData::PlayerPackageBox.size() == GData::PlayerPackageCount);

    const engine::assets::TextAsset asset("LegalStr", bytes);
    GData::SetLegalStrData(&asset);
    GData::SetUserRuleStrData(&asset);

    // What the payment table held goes through the platform's selection and every lookup.
    pd.Clear();
    pd.PushBytes(bytes);
    GData::LoadCashFlowData(pd);
    GData::mCashFlowPlatformDataDic.clear();
    GData::SetCashFlowPlatformData();
    for (const auto& [partial, product] : GData::mCashFlowPlatformDataDic) {
        TCashFlowData found;
        // An id ending in "." has the empty partial id, which no lookup finds.
        check(GData::GetCashFlowData(std::u16string_view(partial), found) == !partial.empty());
        GData::GetCashFlowPriceByFullID(product.ProductID);
        GData::GetProductName(product.Point);
    }
    engine::setLogSink(nullptr);
    return 0;
}
