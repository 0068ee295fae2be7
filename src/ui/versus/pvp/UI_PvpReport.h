#pragma once

#include "data/TBoardData.h"
#include "data/TClassReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/Forward.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

// The battle report page: the player's recent class battles, exploration encounters or robberies, one row each with
// the opponent's leader and a sentence. Each showing asks the server for its kind's list.
class UI_PvpReport : public UISingleton<UI_PvpReport> {
    ENGINE_COMPONENT(UI_PvpReport, engine::Component)

public:
    enum class EReportType : std::uint8_t { NONE = 0, RANK_TYPE = 1, EXPLORE_TYPE = 2, FIGHT_TYPE = 3 };

    static constexpr std::uint8_t REPORT_COUNT = TClassReports::REPORT_COUNT;
    static constexpr float BOX_SPACING = 180.0f;
    static constexpr float BOX_TOP_POSY = 450.0f;
    static constexpr const char* DEFAULT_ICON_ID = "CS10000";
    static constexpr std::uint32_t kFirstPlayerId = TReportData::kFirstPlayerId;

    // One row on the page.
    struct TReportObject {
        TReportObject() = default;
        TReportObject(engine::SceneObject* row, std::u16string text);
        engine::Ref<engine::SceneObject> rowObj;
        engine::Ref<engine::Sprite> playerRarity;
        engine::Ref<engine::Sprite> playerProfession;
        engine::Ref<engine::TextureWidget> playerCharHeadPic;
        engine::Ref<engine::Label> playerReportInfo;
        std::u16string mReportSampleStr;
    };

    // Sets the kind and shows the page, which asks for its list.
    void OpenPvpReport(std::int32_t openType);

    // The replies' records (at least one), shown in place of the list held. The exploration ring's come in wire
    // order with the ring's index of the newest.
    void GetServerRankReportList(std::vector<TReportData> reports);
    void GetServerExploreReportList(std::uint8_t dataIdx, std::vector<TReportData> reports);
    void GetServerFightReportList(std::vector<TReportData> reports);

    // The order in which the exploration ring's records are shown: wire positions, newest first.
    static std::vector<std::size_t> ExploreOrder(std::uint8_t dataIdx, std::size_t count) {
        return TClassReports::ExploreOrder(dataIdx, count);
    }
    // The report's sentence and the text it is formatted into, for the kind shown.
    static std::int32_t ReportTextId(EReportType type, const TReportData& report);
    static std::u16string ReportSentence(EReportType type, const TReportData& report, const std::u16string& text);
    static std::u16string GetPlayerName(const TReportData& report);

    EReportType mReportType = EReportType::NONE;
    inline static std::vector<TReportData>& mReportDataList = TClassReports::mReportDataList;
    const std::vector<TReportObject>& Rows() const { return mReportObjList; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void ShowUI();
    void ClearReference();
    void GetReportDataList();

    engine::Ref<engine::SceneObject> mReportSample;
    engine::Ref<engine::SceneObject> mListPanel;
    std::vector<TReportObject> mReportObjList;
    std::vector<engine::Ref<engine::SceneObject>> mRowObjects;
    ReplyFollow<UI_PvpReport, TClassReportsStored> mReportsFollow{
        this, [](UI_PvpReport& screen, const TClassReportsStored&) { screen.GetReportDataList(); }};
};
