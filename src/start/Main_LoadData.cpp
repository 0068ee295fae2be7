// The data load: every table of the start-up list, then the preparations that need the tables.

#include "start/Main.h"

#include "data/DataLoadOrder.h"
#include "data/GData.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "present/EffectPopUpLabel.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "stage/GStageAdvMgr.h"
#include "ui/system/UI_Downloading.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

bool Main::ReadLoadedTable(std::string_view fileName) {
    EnsureLoadHolders();
    PacketData& pdata = *mPdata;
    const engine::AssetRef<engine::assets::TextAsset> text = mResObj->loadedObj.as<engine::assets::TextAsset>();
    // A table fails the load (message 307 at the start) when its resource is missing ("resource not loaded"), is
    // not readable as a table ("not a text asset"), or its bytes are cut or malformed ("format error"). A table
    // that is there and well formed without rows loads as empty: an empty tip or news table is a normal thing to
    // ship.
    std::string_view failure;
    if (!text) failure = mResObj->loadedObj ? "not a text asset" : "resource not loaded";

    if (gdata::IsWholeTextFile(fileName)) {
        if (fileName == GConst::FILE_NAME_LEGAL_STR_DATA)
            GData::SetLegalStrData(text.get());
        else
            GData::SetUserRuleStrData(text.get());
    } else {
        // Read where the asset holds the bytes, which it does until DelObj below.
        pdata.ReadInPlace(text.get());
        // The reader runs whatever came: on an empty buffer it empties its tables, as the list expects. It fails
        // the table when a read ran past the end of the bytes (also one inside a row whose first fields were
        // there) or when it found bytes it cannot take and said so. An empty resource is no table cut short but
        // one without rows: a count read from no bytes is 0, and every reader leaves its containers empty on it.
        if (!GData::LoadDataFile(fileName, pdata) && failure.empty())
            failure = pdata.HasReadError() ? "format error" : "no reader";
    }
    pdata.Clear();
    mResObj->DelObj();

    if (failure.empty()) return true;
    engine::logf(engine::LogLevel::Error, typeName(), "table {} not loaded: {}", fileName, failure);
    mUnreadTables.emplace_back(fileName);
    return false;
}

FrameTask Main::DoLoadData() {
    if (GData::mIsLoaded) {
        mPdata.reset();
        mResObj.reset();
        co_return;
    }
    GData::NeedShowBulletin = true;
    co_yield UI_Downloading::ShowDownloading(10041, 99);

    EnsureLoadHolders();
    mUnreadTables.clear();
    std::vector<std::string_view> failed;
    // The bar counts the tables here, one step each: not every reader steps it (six do not), and a count that
    // depends on the readers would stop the bar short of its end.
    const float tableCount = static_cast<float>(gdata::kDataLoadOrder.size());
    float tablesDone = 0.0f;
    for (const std::string_view fileName : gdata::kDataLoadOrder) {
        co_yield RMS::Inst()->LoadEx(std::string(fileName), mResObj, {}, {});
        if (!ReadLoadedTable(fileName)) failed.push_back(fileName);
        tablesDone += 1.0f;
        UI_Downloading::GoNext(tablesDone / tableCount);
    }

    co_yield MMS::Inst()->InitData();
    co_yield GStageAdvMgr::Init();
    co_yield EffectPopUpLabel::PreLoadRewardLbl();

    // A table that did not load leaves the flag clear: the start task then reports it, and the next start loads
    // the whole list again.
    if (failed.empty()) {
        GData::mIsLoaded = true;
        engine::logf(engine::LogLevel::Info, typeName(), "all {} tables loaded", gdata::kDataLoadOrder.size());
    } else {
        engine::logf(engine::LogLevel::Error, typeName(), "{} of {} tables not loaded: {}", failed.size(),
                     gdata::kDataLoadOrder.size(), fmt::join(failed, ", "));
    }
    if (mPdata) mPdata->Release();
    if (mResObj) mResObj->DelObj();
    mPdata.reset();
    mResObj.reset();
}
