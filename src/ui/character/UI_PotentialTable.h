#pragma once

#include "data/TBattleCharData.h"
#include "ui/frame/UISingleton.h"

#include <string_view>

// The potential table screen. For now only what its callers need: the record of each answer it is told.
class UI_PotentialTable : public UISingleton<UI_PotentialTable> {
    ENGINE_COMPONENT(UI_PotentialTable, engine::Component)

public:
    void ReceiveTableData(const TCharPotentialData& data) { Told("ReceiveTableData", data); }
    void ReceiveSetTableName(const TCharPotentialData& data) { Told("ReceiveSetTableName", data); }
    void ReceiveResetTable(const TCharPotentialData& data) { Told("ReceiveResetTable", data); }
    void ReceiveExpansionTable(const TCharPotentialData& data) { Told("ReceiveExpansionTable", data); }
    std::string_view LastAnswer() const { return mLastAnswer; }
    const TCharPotentialData& LastData() const { return mLastData; }

private:
    void Told(std::string_view answer, const TCharPotentialData& data) {
        mLastAnswer = answer;
        mLastData = data;
        LogAction(answer);
    }
    std::string_view mLastAnswer;
    TCharPotentialData mLastData{};
};
