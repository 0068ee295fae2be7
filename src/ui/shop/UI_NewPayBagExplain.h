#pragma once

#include "ui/frame/UISingleton.h"
#include "ui/shop/UI_NewPayBagList.h"

#include <cstddef>
#include <string>
#include <vector>

// The explanation page of one new pay bag. For now only what its callers need; the screen fills it in later.
class UI_NewPayBagExplain : public UISingleton<UI_NewPayBagExplain> {
    ENGINE_COMPONENT(UI_NewPayBagExplain, engine::Component)

public:
    std::vector<TNewPayBagEntry> mList;
    // Reads the list and shows it.
    void RefreshData(PacketData& datastr) {
        mList = ReadNewPayBagList(datastr);
        engine::logf(engine::LogLevel::Info, "UI_NewPayBagExplain", "RefreshData {}", mList.size());
    }
    // Whether the bag may be bought; the answer's fields stay in the packet for the screen, from its read
    // position on.
    std::size_t mCanBuyBytes = 0;
    void AskServerIsCanBuyCallback(PacketData& datastr) {
        mCanBuyBytes = static_cast<std::size_t>(datastr.Size() - datastr.Index());
        engine::logf(engine::LogLevel::Info, "UI_NewPayBagExplain", "AskServerIsCanBuyCallback {}", mCanBuyBytes);
    }
    void BuyProductByNonCashWayCallBack(bool isSuccess, std::u16string showstr) {
        mShowStr = std::move(showstr);
        engine::logf(engine::LogLevel::Info, "UI_NewPayBagExplain", "BuyProductByNonCashWayCallBack {}", isSuccess);
    }
    std::u16string mShowStr;
    void BuyProductCallback(bool isSuccess) {
        engine::logf(engine::LogLevel::Info, "UI_NewPayBagExplain", "BuyProductCallback {}", isSuccess);
    }
};
