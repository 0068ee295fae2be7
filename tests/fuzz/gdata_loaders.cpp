// Hostile table files for the store's loaders: every loader reads the same bytes, and none may hang, read past
// the end or leave the read index outside the buffer. The gift-box payload and the payment lookups run too.

#include "app/GConst.h"
#include "data/GData.h"
#include "engine/assets/TextAsset.h"
#include "net/PacketData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

constexpr std::string_view kFiles[] = {
    GConst::FILE_NAME_DEFENCE_DATA,
    GConst::FILE_NAME_LOADING_CHAR_DATA,
    GConst::FILE_NAME_CASHFLOW_DATA,
    GConst::FILE_NAME_NEWPAYBAG_DATA,
    GConst::FILE_NAME_CHARSTR_DATA,
    GConst::FILE_NAME_STEP_NPCTALK_DATA,
    GConst::FILE_NAME_EXCHANGESTR_DATA,
    GConst::FILE_NAME_CRUSADE_STR_DATA,
    GConst::FILE_NAME_TEXT_DATA,
    GConst::FILE_NAME_TIP_STR_DATA,
    GConst::FILE_NAME_ITEMSTR_DATA,
    GConst::FILE_NAME_MAIL_STR_DATA,
    GConst::FILE_NAME_GACHASTR_DATA,
    GConst::FILE_NAME_SKILLSTR_DATA,
    GConst::FILE_NAME_COMMSTR_DATA,
    GConst::FILE_NAME_STORE_STR_DATA,
    GConst::FILE_NAME_EFFECTSTR_DATA,
    GConst::FILE_NAME_CITYNAMESTR_DATA,
    GConst::FILE_NAME_MEMORY_STR_DATA,
    GConst::FILE_NAME_NPCTEAMSTR_DATA,
    GConst::FILE_NAME_PACKAGE_STR_DATA,
    GConst::FILE_NAME_DIRTYWORD_STR_DATA,
    GConst::FILE_NAME_CHANCEEVTSTR_DATA,
    GConst::FILE_NAME_STAGENAMESTR_DATA,
    GConst::FILE_NAME_LUCKYBAG_STR_DATA,
    GConst::FILE_NAME_STRENGTHENSTR_DATA,
    GConst::FILE_NAME_RANDOMNAME_STR_DATA,
    GConst::FILE_NAME_LIVE2D_TALK_STR_DATA,
    GConst::FILE_NAME_STAGE_NPCTALK_DATA,
    GConst::FILE_NAME_SYSTEMSAY_STR_DATA,
    GConst::FILE_NAME_CONNECT_BATTLE_STR_DATA,
    GConst::FILE_NAME_EQUIPSTR_DATA,
    GConst::FILE_NAME_DEFENCE_STR_DATA,
    GConst::FILE_NAME_EVENT_STR_DATA,
    GConst::FILE_NAME_MISSION_STR_DATA,
    GConst::FILE_NAME_BATTLE_TALK_STR_DATA,
    GConst::FILE_NAME_SUIT_STR_DATA,
    GConst::FILE_NAME_SUITEFF_STR_DATA,
    GConst::FILE_NAME_UISTR_DATA,
    GConst::FILE_NAME_TOWERSTR_DATA,
    GConst::FILE_NAME_HELPSTR_DATA,
    GConst::FILE_NAME_KEYWORD_CONTROL,
    GConst::FILE_NAME_SYSTEMSAY_DATA,
};

class QuietLog : public engine::LogSink {
public:
    void write(const engine::LogLine&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietLog quiet;
    engine::setLogSink(&quiet);
    // The two name lists only ever grow, by design; across inputs that would be a leak of the fuzzer's making.
    GData::mIllustratorList.clear();
    GData::mVocalList.clear();
    const std::vector<std::uint8_t> bytes(data, data + size);
    PacketData pd;
    for (std::string_view file : kFiles) {
        pd.Clear();
        pd.PushBytes(bytes);
        check(GData::LoadDataFile(file, pd));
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
