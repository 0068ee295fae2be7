/*
 * Shows a list of battle reports of one kind, chosen when the page is opened. Showing it only
 * sends a request; the reply's records go into TClassReports, and the resulting
 * TClassReportsStored makes mReportsFollow call GetReportDataList, which draws them. Row objects
 * are kept in mRowObjects and used again from one list to the next, while mReportObjList, with the
 * widgets and text of each row, is rebuilt every time. The kind must not change between request
 * and reply, since it selects both the request and how the records are read.
 */
#include "ui/versus/pvp/UI_PvpReport.h"

#include "app/FrameTaskManager.h"
#include "app/SceneObjectUtil.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetFind.h"

#include <algorithm>
#include <string>
#include <utility>

namespace UI_PvpReport_cpp {

std::u16string Number(std::int64_t v) { return engine::text::format(u"{0}", v); }

}  // namespace UI_PvpReport_cpp

// A widget that the row does not have stays null here, and GetReportDataList then skips that part
// of the row.
UI_PvpReport::TReportObject::TReportObject(engine::SceneObject* row, std::u16string text)
    : rowObj(row),
      playerRarity(FindUnder<engine::Sprite>(row, "RaritySprite")),
      playerProfession(FindUnder<engine::Sprite>(row, "Profession")),
      playerCharHeadPic(FindUnder<engine::TextureWidget>(row, "MainPicture")),
      playerReportInfo(FindUnder<engine::Label>(row, "L_ReportInfo")),
      mReportSampleStr(std::move(text)) {}

void UI_PvpReport::OpenPvpReport(std::int32_t openType) {
    // Set before Show, because the showing reads it to choose the request. The number is cast
    // unchecked; one outside 1 to 3 makes ShowUI return without asking for anything.
    mReportType = static_cast<EReportType>(openType);
    Show(true);
}

void UI_PvpReport::OnLoadComplete() {
    mReportSample = FindInLayout("ReportSample");
    mListPanel = FindInLayout("ListPanel");
    SceneObjectUtil::SetGobjActive(mReportSample, false);
}

void UI_PvpReport::OnShow(bool isShow) {
    if (isShow)
        ShowUI();
    else
        ClearReference();
}

void UI_PvpReport::ShowUI() {
    std::uint8_t sub = 0;
    switch (mReportType) {
        case EReportType::RANK_TYPE: sub = 3; break;
        case EReportType::EXPLORE_TYPE: sub = 14; break;
        case EReportType::FIGHT_TYPE: sub = 25; break;
        default: return;
    }
    PacketData msg(false);
    GFunction::SendAndWait(msg, 8, sub, [] { UI_MainBottom::Inst()->closeLvAPage(1); });
}

void UI_PvpReport::ClearReference() { mReportObjList.clear(); }

void UI_PvpReport::GetServerRankReportList(std::vector<TReportData> reports) {
    // Nothing is drawn here; the page follows the store, so the redraw comes from there.
    TClassReports::Store(std::move(reports));
}

void UI_PvpReport::GetServerExploreReportList(std::uint8_t dataIdx, std::vector<TReportData> wire) {
    TClassReports::StoreExplore(dataIdx, std::move(wire));
}

void UI_PvpReport::GetServerFightReportList(std::vector<TReportData> reports) {
    TClassReports::Store(std::move(reports));
}

// Returns 0 when the record has no sentence, which leaves its row's text blank. The ids do not
// follow the order of the states (2 gives 50040, 3 gives 50036), so they cannot be computed from
// them.
std::int32_t UI_PvpReport::ReportTextId(EReportType type, const TReportData& r) {
    // Any state other than 0 counts as won for the rank and fight kinds; exploration uses the
    // number itself.
    const bool won = r.reportState != 0;
    switch (type) {
        case EReportType::RANK_TYPE:
            if (r.rankReportKind == 1) return won ? 50029 : 50030;
            return won ? 50031 : 50032;
        case EReportType::EXPLORE_TYPE:
            switch (r.reportState) {
                case 1: return 50035;
                case 2: return 50040;
                case 3: return 50036;
                case 4: return 50037;
                case 5: return 50038;
                case 6: return 50039;
                case 7: return 50041;
                case 255: return 50034;
                default: return 0;
            }
        // Both sides of the outcome depend on isSucFight, except a loss of kind 1. Kind 1 won
        // without it gives 50074; another kind lost without it gives 50215.
        case EReportType::FIGHT_TYPE:
            if (r.rankReportKind == 1) {
                if (!won) return 50071;
                return r.isSucFight ? 50070 : 50074;
            }
            if (won) return 50072;
            return r.isSucFight ? 50073 : 50215;
        default: return 0;
    }
}

std::u16string UI_PvpReport::GetPlayerName(const TReportData& r) {
    // For an NPC only the low byte of the id picks the name: 0x0105 looks up 5.
    return r.isNpc ? GFunction::GetNpcTeamStr(static_cast<std::uint8_t>(r.playerId & 0xFF)) : r.playerName;
}

// The arguments of each branch must match the placeholders of the text that ReportTextId picks for
// the same record, so the two methods have to be changed together.
std::u16string UI_PvpReport::ReportSentence(EReportType type, const TReportData& r, const std::u16string& text) {
    const std::u16string month = UI_PvpReport_cpp::Number(r.reportTimeMonth);
    const std::u16string day = UI_PvpReport_cpp::Number(r.reportTimeDay);
    switch (type) {
        case EReportType::RANK_TYPE: {
            if (r.rankReportKind == 1) {
                // This kind's text takes a signed number: state 0 with 15 points is written as
                // -15. The other rank reports give the number only when won and leave it out when
                // lost.
                const std::int32_t points = r.reportState == 0 ? -r.reportPoint : r.reportPoint;
                return engine::text::format(text, month, day, r.playerName, UI_PvpReport_cpp::Number(points));
            }
            if (r.reportState != 0)
                return engine::text::format(text, month, day, r.playerName, UI_PvpReport_cpp::Number(r.reportPoint));
            return engine::text::format(text, month, day, r.playerName);
        }
        case EReportType::EXPLORE_TYPE: {
            const std::u16string name = GetPlayerName(r);
            // These two states name the player but carry no amount, while 255 carries an amount
            // and no player.
            if (r.reportState == 2 || r.reportState == 4) return engine::text::format(text, name);
            if (r.reportState == 255) return engine::text::format(text, UI_PvpReport_cpp::Number(r.reportPoint));
            return engine::text::format(text, name, UI_PvpReport_cpp::Number(r.reportPoint));
        }
        case EReportType::FIGHT_TYPE:
            return engine::text::format(text, GetPlayerName(r), GFunction::GetItemName(r.itemId));
        default: return {};
    }
}

void UI_PvpReport::GetReportDataList() {
    // Done before the early return, so that Rows() does not go on reporting the previous list when
    // the layout nodes are missing.
    ClearReference();
    engine::SceneObject* sample = mReportSample.get();
    engine::SceneObject* panel = mListPanel.get();
    if (!sample || !panel) return;
    for (std::size_t i = 0; i < mReportDataList.size(); ++i) {
        // Rows are added one at a time and never removed, so a missing row is always the next one
        // at the end.
        if (i == mRowObjects.size()) {
            engine::SceneObject* row = engine::scene::instantiate(*sample, panel);
            row->setName(std::to_string(i));
            mRowObjects.emplace_back(row);
        }
        engine::SceneObject* row = mRowObjects[i].get();
        // The sample is inactive and rows beyond an earlier, shorter list were hidden, so both new
        // and reused rows need switching on.
        row->setActive(true);
        // Rows go downwards from the top: 450, 270, 90, -90 and so on.
        row->transform().setLocalPosition({0.0f, BOX_TOP_POSY - BOX_SPACING * static_cast<float>(i), 0.0f});
        const std::int32_t textId = ReportTextId(mReportType, mReportDataList[i]);
        mReportObjList.emplace_back(row, textId == 0 ? std::u16string() : GFunction::GetCommStr(textId));
    }
    // If the last list had five records and this one has three, rows 3 and 4 are hidden here.
    for (std::size_t i = mReportDataList.size(); i < mRowObjects.size(); ++i)
        SceneObjectUtil::SetGobjActive(mRowObjects[i], false);
    // The loop above added one entry per record, so the same index fits both lists.
    for (std::size_t i = 0; i < mReportObjList.size(); ++i) {
        const TReportObject& obj = mReportObjList[i];
        const TReportData& r = mReportDataList[i];
        if (engine::Label* label = obj.playerReportInfo.get())
            label->setText(obj.mReportSampleStr.empty() ? std::u16string()
                                                        : ReportSentence(mReportType, r, obj.mReportSampleStr));
        if (engine::Sprite* rare = obj.playerRarity.get())
            rare->setSpriteName(GFunction::GetCharacterRarityPic(r.playerLeaderId));
        if (engine::Sprite* prof = obj.playerProfession.get())
            prof->setSpriteName(GFunction::GetCharacterProfessionPic(r.playerLeaderId));
        if (engine::TextureWidget* face = obj.playerCharHeadPic.get()) {
            // A record of state 255 has no opponent to show, as its sentence has no name, so it
            // gets the default icon.
            if (r.reportState == 255)
                FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(face, DEFAULT_ICON_ID));
            else
                GTextureSys::SetCharHeadTexEX(face, r.playerLeaderId);
        }
    }
    // Comes after the rows are placed and hidden, so that the new list starts from its beginning.
    if (engine::ScrollView* scroll = panel->getComponent<engine::ScrollView>()) scroll->resetPosition();
}
