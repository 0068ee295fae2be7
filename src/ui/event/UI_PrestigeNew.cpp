/*
 * Builds the prestige window: the player's badge and bar, a scrolling list with a reward row for
 * each rank, and a panel with each rank's benefits. InitUI builds everything anew on each show,
 * while OnRoleChange takes the lighter UpdateUI, which redraws the top and the reached marks and
 * leaves rows, panel and scroll positions alone. Both lists clone a hidden template in rank order,
 * so entry k stands for rank k + 1. CreateVipPowerObjList leaves the panel active, so
 * CloseVipPower has to follow it.
 */
#include "ui/event/UI_PrestigeNew.h"

#include "data/GData.h"
#include "data/GTexts.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "rules/texts/EventTexts.h"
#include "rules/texts/SystemTexts.h"
#include "ui/event/UI_PrestigeClimb.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <algorithm>
#include <string>

namespace UI_PrestigeNew_cpp {

// A quantity of the table at a 1-based rank; a rank the array does not reach has none.
std::uint16_t QuantityAt(const TPrestigeData& data, int rank) {
    // GetVipPowerText asks for the rank before as well, which is 0 at rank 1; that must answer 0
    // and not read index -1.
    if (rank < 1 || static_cast<std::size_t>(rank) > data.QuantityAy.size()) return 0;
    return data.QuantityAy[static_cast<std::size_t>(rank - 1)];
}

// A copy of a list's row template under the template's parent, `index` pitches below it, named after its rank.
engine::SceneObject* CloneRow(engine::SceneObject& templ, std::uint8_t v, float pitch) {
    engine::Transform* parentTransform = templ.transform().parent();
    engine::SceneObject* parent = parentTransform ? &parentTransform->object() : nullptr;
    engine::SceneObject* row = engine::scene::instantiate(templ, parent);
    row->setName(templ.name() + "_" + std::to_string(v));
    row->transform().setLocalScale(templ.transform().localScale());
    engine::Vec3 at = templ.transform().localPosition();
    // Rank 1 takes the template's own place and each further rank goes one pitch lower: with the
    // template at y = 40 and a pitch of 100, rank 3 lands at -160.
    at.y -= pitch * static_cast<float>(v - 1);
    row->transform().setLocalPosition(at);
    return row;
}

void SetSprite(engine::Sprite* sprite, const std::u16string& name) {
    if (sprite) sprite->setSpriteName(engine::text::toUtf8(name));
}

// The reward row of a rank's row: its rank-up or login rewards, tap for the detail, no counts on single items.
template <std::size_t N>
void FillRewards(engine::SceneObject* group, const std::array<TCommItemData, N>& items) {
    // This list is dropped on return. The clones stand beside their template inside the row, and
    // the window keeps track of the row itself.
    std::vector<engine::Ref<engine::SceneObject>> made;
    UI_PrestigeClimb::LayoutRewardRow(FindUnder(FindUnder(group, "Grp1"), "RewardObj"), items, true, false, true, false,
                                      false, made);
}

}  // namespace UI_PrestigeNew_cpp

std::u16string UI_PrestigeNew::GetVipPowerText(std::uint8_t v) {
    // Rank 0 and ranks past the table have no row; returning here also keeps the index v - 1 in
    // range.
    if (v == 0 || v > GData::mVipDataList.size()) return {};
    const TVip& row = GData::mVipDataList[v - 1u];
    std::u16string text = GTexts::GetFormatCommStr(EventTexts::VipLoopTime, row.loopTime) + u"\n" +
                          GTexts::GetFormatCommStr(EventTexts::VipRotaryCount, row.rotaryCount) + u"\n" +
                          GTexts::GetFormatCommStr(EventTexts::VipRotaryTime, row.rotaryTime) + u"\n" +
                          GTexts::GetFormatCommStr(EventTexts::VipSearchTime, row.searchTime);
    // The ids are sorted so that the benefit lines come in the same order for every rank, whatever
    // order the dictionary gives.
    std::vector<std::uint16_t> ids;
    for (const auto& [id, data] : GData::mPrestigeDataDic) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (const std::uint16_t id : ids) {
        const TPrestigeData& data = GData::mPrestigeDataDic.at(id);
        // Both ranks' quantities only where the array holds them: a rank past it has none.
        const std::uint16_t now = UI_PrestigeNew_cpp::QuantityAt(data, v);
        const std::uint16_t before = UI_PrestigeNew_cpp::QuantityAt(data, v - 1);
        // Only benefits that differ from the rank before get a line. Quantities of 0, 2, 2 and 5
        // at ranks 1 to 4 give nothing at 1, a new benefit at 2, nothing at 3 and the other text
        // at 4. A quantity that falls to 0 gives no line.
        if (now == 0 || now == before) continue;
        text += u"\n" + GTexts::GetFormatCommStr(before == 0 ? EventTexts::VipNewBenefit : EventTexts::VipMoreBenefit,
                                                 data.PrestigeName.str(), now);
    }
    return text;
}

float UI_PrestigeNew::ScrollValue(std::uint8_t rank, std::size_t count, float pitch, float viewHeight) {
    // The result is the share of the hidden height that lies above the rank's row, which brings
    // that row to the top of the view. With 10 rows of pitch 100 in a view of 400, the spare
    // height is 600: rank 4 gives 300 / 600 = 0.5, and rank 9 gives 800 / 600, clamped to 1. Rank
    // 0 would be negative and is clamped to 0.
    const float spare = pitch * static_cast<float>(count) - viewHeight;
    // Rows that fit the view do not scroll (and would divide by nothing or by a negative).
    if (spare <= 0.0f) return 0.0f;
    return std::clamp((pitch * static_cast<float>(rank) - pitch) / spare, 0.0f, 1.0f);
}

void UI_PrestigeNew::OnLoadComplete() {
    engine::SceneObject* top = FindInLayout("TopGrp");
    mVipSprite = FindUnder<engine::Sprite>(top, "Icon");
    engine::SceneObject* exp = FindUnder(top, "PrestigeExp");
    mVipExpBar = FindUnder<engine::Sprite>(exp, "ExpBar");
    mVipExpLabel = FindUnder<engine::Label>(exp, "Text");
    mVipObj = FindUnder(FindInLayout("RewardList"), "G0");
    mVipScrollBar = FindInLayout<engine::ScrollBar>("ScrollBar");
    mVipPowerParent = FindInLayout("PrestigePower");
    mVipPowerObj = FindUnder(mVipPowerParent.get(), "PowerObj");
    mVipPowerScrollBar = FindUnder<engine::ScrollBar>(mVipPowerParent.get(), "PrestigeScrollBar");
    // Both templates stay hidden for good; the clones are switched on one by one after they are
    // filled.
    if (engine::SceneObject* templ = mVipObj.get()) templ->setActive(false);
    if (engine::SceneObject* templ = mVipPowerObj.get()) templ->setActive(false);
    BindClick(FindInLayout("B1"), &UI_PrestigeNew::OpenVipPower);
    BindClick(FindUnder(mVipPowerParent.get(), "CloseButton"), &UI_PrestigeNew::CloseVipPower);
}

void UI_PrestigeNew::OnShow(bool isShow) {
    if (isShow) InitUI();
}

void UI_PrestigeNew::onDestroy() {
    UI_PrestigeClimb::DestroyAll(mVipObjList);
    UI_PrestigeClimb::DestroyAll(mVipPowerObjList);
    UISingleton<UI_PrestigeNew>::onDestroy();
}

void UI_PrestigeNew::InitUI() {
    UpdateTopInfo();
    CreateVipObjList();
    CreateVipPowerObjList();
    // A window shown again therefore starts with the panel closed, even if it was open before.
    CloseVipPower(nullptr);
}

void UI_PrestigeNew::UpdateUI() {
    LogAction("UpdateUI");
    UpdateTopInfo();
    UpdateVipObjGet();
}

void UI_PrestigeNew::OpenVipPower(engine::SceneObject*) {
    if (engine::SceneObject* panel = mVipPowerParent.get()) panel->setActive(true);
    // The flag follows the panel found in the layout, so without a panel the window does not count
    // as open.
    IsVipPowerOpen = mVipPowerParent.get() != nullptr;
}

void UI_PrestigeNew::CloseVipPower(engine::SceneObject*) {
    LogAction("CloseVipPower");
    if (engine::SceneObject* panel = mVipPowerParent.get()) panel->setActive(false);
    IsVipPowerOpen = false;
}

void UI_PrestigeNew::UpdateTopInfo() {
    const std::uint8_t rank = GData::mRoleData.vipRank;
    const std::uint32_t points = GData::mRoleData.vipPoint;
    UI_PrestigeNew_cpp::SetSprite(mVipSprite.get(), GFunction::GetVipSpriteName(rank));
    if (engine::Sprite* bar = mVipExpBar.get()) bar->setFillAmount(UI_PrestigeClimb::Fill(rank, points));
    // At the top rank a fixed text replaces the number to reach, matching the full bar that Fill
    // returns there.
    const std::u16string whole = UI_PrestigeClimb::IsTopRank(rank)
                                     ? GTexts::GetCommStr(SystemTexts::VipTop)
                                     : engine::text::format(u"{0}", UI_PrestigeClimb::UpVal(rank));
    kit::SetText(mVipExpLabel.get(), engine::text::format(u"{0}/", points) + whole);
}

void UI_PrestigeNew::CreateVipObjList() {
    // Every show builds the rows again, so the old ones must go first or they would lie under the
    // new.
    UI_PrestigeClimb::DestroyAll(mVipObjList);
    engine::SceneObject* templ = mVipObj.get();
    if (!templ) return;
    const std::size_t count = GData::mVipDataList.size();
    // Ranks are bytes on the wire and in the tables: a longer table has no rank to show past 255.
    const std::size_t shown = std::min<std::size_t>(count, 255);
    // The counter is wider than a byte on purpose: with 255 rows a byte would wrap from 255 to 0
    // and the loop would not end. The casts below are exact, since shown is at most 255.
    for (std::size_t v = 1; v <= shown; ++v) {
        engine::SceneObject* row = UI_PrestigeNew_cpp::CloneRow(*templ, static_cast<std::uint8_t>(v), VIP_OBJ_HEIGHT);
        SetVipObj(row, static_cast<std::uint8_t>(v));
        mVipObjList.emplace_back(row);
    }
    // The list opens at the player's own rank, or as near to it as the end of the list allows.
    if (engine::ScrollBar* bar = mVipScrollBar.get())
        bar->setValue(ScrollValue(GData::mRoleData.vipRank, count, VIP_OBJ_HEIGHT, VIP_PANEL_HEIGHT));
}

void UI_PrestigeNew::SetVipObj(engine::SceneObject* row, std::uint8_t v) {
    engine::SceneObject* rankUp = FindUnder(row, "VipRankUp");
    UI_PrestigeNew_cpp::SetSprite(FindUnder<engine::Sprite>(rankUp, "Icon"), GFunction::GetVipSpriteName(v));
    kit::SetText(FindUnder<engine::Label>(rankUp, "L1"), GTexts::GetFormatCommStr(EventTexts::VipRankReached, v));
    // Marks every rank already reached: a player at rank 3 has the mark on rows 1 to 3.
    // UpdateVipObjGet applies the same test later, and the two must agree.
    if (engine::SceneObject* mark = FindUnder(rankUp, "S3")) mark->setActive(GData::mRoleData.vipRank >= v);
    UI_PrestigeNew_cpp::FillRewards(rankUp, GFunction::GetVipData(v).itemData);
    engine::SceneObject* login = FindUnder(row, "VipLogin");
    kit::SetText(FindUnder<engine::Label>(login, "L1"), GTexts::GetFormatCommStr(EventTexts::VipLoginRewards, v));
    UI_PrestigeNew_cpp::FillRewards(login, GFunction::GetVipLoginData(v).itemData);
    // The row was cloned from a hidden template, so it is shown only here, once it is filled.
    row->setActive(true);
}

void UI_PrestigeNew::UpdateVipObjGet() {
    const std::uint8_t rank = GData::mRoleData.vipRank;
    for (std::size_t k = 0; k < mVipObjList.size(); ++k) {
        engine::SceneObject* mark = FindUnder(FindUnder(mVipObjList[k].get(), "VipRankUp"), "S3");
        // Row k is rank k + 1, which holds because CreateVipObjList adds the rows in order from
        // rank 1. Only the marks change here, since the texts and rewards of a row depend on its
        // rank and not on the player.
        if (mark) mark->setActive(rank >= k + 1);
    }
}

void UI_PrestigeNew::CreateVipPowerObjList() {
    UI_PrestigeClimb::DestroyAll(mVipPowerObjList);
    engine::SceneObject* templ = mVipPowerObj.get();
    if (!templ) return;
    const std::size_t count = GData::mVipDataList.size();
    const std::size_t shown = std::min<std::size_t>(count, 255);
    // The scroll view measures only what is shown: the panel stands open while its rows are made and placed (the
    // show hides it again before anything is drawn).
    if (engine::SceneObject* panel = mVipPowerParent.get()) panel->setActive(true);
    for (std::size_t v = 1; v <= shown; ++v) {
        engine::SceneObject* row = UI_PrestigeNew_cpp::CloneRow(*templ, static_cast<std::uint8_t>(v), POWER_OBJ_HEIGHT);
        SetVipPowerObj(row, static_cast<std::uint8_t>(v));
        mVipPowerObjList.emplace_back(row);
    }
    if (engine::ScrollBar* bar = mVipPowerScrollBar.get())
        bar->setValue(ScrollValue(GData::mRoleData.vipRank, count, POWER_OBJ_HEIGHT, POWER_PANEL_HEIGHT));
}

void UI_PrestigeNew::SetVipPowerObj(engine::SceneObject* row, std::uint8_t v) {
    kit::SetText(FindUnder<engine::Label>(row, "L_Lv"), engine::text::format(u"{0}", v));
    kit::SetText(FindUnder<engine::Label>(row, "L_Text"), GetVipPowerText(v));
    // Sets the row of the player's rank apart from the others, as the rank stands when the list is
    // built.
    if (engine::Sprite* back = FindUnder<engine::Sprite>(row, "S0"))
        back->setSpriteName(v == GData::mRoleData.vipRank ? POWER_SELF_SPRITE : POWER_OTHER_SPRITE);
    row->setActive(true);
}

void UI_PrestigeNew::OnRoleChange(const TRoleChange& change) {
    // Other fields are ignored, and a change of rank or points counts only if
    // GUIUpdate::PrestigeShows accepts it. The update keeps the existing rows, so the player's
    // place in the list is not lost.
    if (change.field == ERoleField::VipRankPoint && GUIUpdate::PrestigeShows(change)) UpdateUI();
}
