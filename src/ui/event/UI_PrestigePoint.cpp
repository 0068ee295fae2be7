/*
 * Plays the climb from an old rank and point count to the role's present ones. The old state waits
 * in statics, so it can be set before the window exists; showing the window runs initialPage,
 * which draws that old state and hands three callbacks to mClimb. update then drives the climb,
 * and the callbacks move the bar, the count and the rank texts. The end callback puts the live
 * role values in place and clears mIsTween, which until then makes clickedOk ignore the button.
 */
#include "ui/event/UI_PrestigePoint.h"

#include "data/GData.h"
#include "data/GTexts.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "rules/texts/EventTexts.h"
#include "rules/texts/SystemTexts.h"
#include "ui/event/UI_PrestigeLvUpNew.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"

#include <charconv>
#include <string>

namespace UI_PrestigePoint_cpp {

// The number a label shows, 0 when it shows none.
std::uint32_t NumberOf(const engine::Label* label) {
    // The whole text must be a plain unsigned number: "250" gives 250, while "250/300", an empty
    // text or a value too large for 32 bits gives 0.
    if (!label) return 0;
    const std::string text = engine::text::toUtf8(label->text());
    std::uint32_t value = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    return err == std::errc() && end == text.data() + text.size() ? value : 0;
}

void SetNumber(engine::Label* label, std::uint32_t value) {
    if (label) label->setText(engine::text::format(u"{0}", value));
}

const StaticsReset kStaticsReset(&UI_PrestigePoint::ResetStatics);

}  // namespace UI_PrestigePoint_cpp

// The three values are static and outlive every window, so closing one doesn't clear them.
void UI_PrestigePoint::ResetStatics() {
    mOldRank = 0;
    mOldPoint = 0;
    mIsNeedOpen = false;
}

// A second call before the window is shown replaces the first old state; the two changes are not
// queued.
void UI_PrestigePoint::SetPrestigePoint(std::uint8_t oldRank, std::uint32_t oldPoint) {
    mOldRank = oldRank;
    mOldPoint = oldPoint;
    mIsNeedOpen = true;
    engine::log(engine::LogLevel::Info, "UI_PrestigePoint", "SetPrestigePoint");
}

void UI_PrestigePoint::OnLoadComplete() {
    mGetPointLabel = FindInLayout<engine::Label>("L_Prestige");
    mNextPointLabel = FindInLayout<engine::Label>("L_Next");
    engine::SceneObject* exp = FindInLayout("UserExp");
    mRankLabel = FindUnder<engine::Label>(exp, "PlayerLv");
    engine::SceneObject* texts = FindUnder(exp, "LevelText");
    mNowPointLabel = FindUnder<engine::Label>(texts, "Text1");
    mTotalPointLabel = FindUnder<engine::Label>(texts, "ExpCound");
    mBarSprite = FindUnder<engine::Sprite>(FindUnder(exp, "ExpBar"), "Bar");
    mLvUpObj = FindUnder(exp, "LevelUp");
    BindClick(FindInLayout("B_Ok"), &UI_PrestigePoint::clickedOk);
}

void UI_PrestigePoint::OnShow(bool isShow) {
    if (isShow) initialPage();
}

void UI_PrestigePoint::SetRankTexts(std::uint8_t rank) {
    if (engine::Label* label = mRankLabel.get()) label->setText(GTexts::GetFormatCommStr(EventTexts::VipRank, rank));
    if (engine::Label* label = mTotalPointLabel.get())
        label->setText(UI_PrestigeClimb::IsTopRank(rank) ? GTexts::GetCommStr(SystemTexts::VipTop)
                                                         : engine::text::format(u"{0}", UI_PrestigeClimb::UpVal(rank)));
}

void UI_PrestigePoint::initialPage() {
    // Disarmed as soon as the page is filled, so one change asks for the window only once.
    mIsNeedOpen = false;
    const std::uint8_t nowRank = GData::mRoleData.vipRank;
    const std::uint32_t nowPoint = GData::mRoleData.vipPoint;
    if (engine::Label* label = mGetPointLabel.get())
        label->setText(
            GTexts::GetFormatCommStr(EventTexts::VipPointsGained, UI_PrestigeClimb::GainedPoints(mOldRank, mOldPoint)));
    // The values are unsigned, hence the test before subtracting: with 100 needed and 130 held the
    // label gets 0, where 100 - 130 would wrap to 4294967266.
    const std::uint32_t up = UI_PrestigeClimb::UpVal(nowRank);
    if (engine::Label* label = mNextPointLabel.get())
        label->setText(GTexts::GetFormatCommStr(EventTexts::VipPointsToNext, up > nowPoint ? up - nowPoint : 0u));
    SetRankTexts(mOldRank);
    // Has to be written before the climb starts, since Start takes its first count from this label
    // through NumberOf.
    UI_PrestigePoint_cpp::SetNumber(mNowPointLabel.get(), mOldPoint);
    const float startFill = UI_PrestigeClimb::Fill(mOldRank, mOldPoint);
    if (engine::Sprite* bar = mBarSprite.get()) bar->setFillAmount(startFill);
    if (engine::SceneObject* effect = mLvUpObj.get()) effect->setActive(false);

    mIsTween = true;
    // Each callback reaches the window through this Ref and does nothing once it yields null.
    engine::Ref<UI_PrestigePoint> self(this);
    UI_PrestigeClimb::View view;
    view.draw = [self](float fill, std::uint32_t count, std::uint8_t) {
        UI_PrestigePoint* s = self.get();
        if (!s) return;
        if (engine::Sprite* bar = s->mBarSprite.get()) bar->setFillAmount(fill);
        UI_PrestigePoint_cpp::SetNumber(s->mNowPointLabel.get(), count);
    };
    // Each new rank counts from 0 on an empty bar; the top rank has nothing left to fill towards,
    // so its bar stands full.
    view.rankUp = [self](std::uint8_t next) {
        UI_PrestigePoint* s = self.get();
        if (!s) return;
        s->SetRankTexts(next);
        UI_PrestigePoint_cpp::SetNumber(s->mNowPointLabel.get(), 0);
        if (engine::Sprite* bar = s->mBarSprite.get())
            bar->setFillAmount(UI_PrestigeClimb::IsTopRank(next) ? 1.0f : 0.0f);
        if (engine::SceneObject* effect = s->mLvUpObj.get()) {
            // Switched off first, so that an effect still active from the previous rank starts
            // again.
            effect->setActive(false);
            effect->setActive(true);
        }
    };
    view.end = [self] {
        UI_PrestigePoint* s = self.get();
        if (!s) return;
        // Read afresh rather than captured at the start, so points that arrived during the climb
        // are in the final bar and count.
        const std::uint8_t rank = GData::mRoleData.vipRank;
        if (engine::Sprite* bar = s->mBarSprite.get())
            bar->setFillAmount(UI_PrestigeClimb::Fill(rank, GData::mRoleData.vipPoint));
        UI_PrestigePoint_cpp::SetNumber(s->mNowPointLabel.get(), GData::mRoleData.vipPoint);
        s->mIsTween = false;
    };
    // The count starts from the number the label shows.
    mClimb.Start(view, mOldRank, UI_PrestigePoint_cpp::NumberOf(mNowPointLabel.get()), startFill);
}

void UI_PrestigePoint::update() {
    // Unscaled time keeps the climb at its own pace when the game's time scale changes.
    if (mClimb.Running()) mClimb.Update(engine::clock().unscaledDelta());
}

void UI_PrestigePoint::clickedOk(engine::SceneObject*) {
    LogAction("clickedOk");
    if (mIsTween) return;
    // A rise over several ranks opens one window, for the rank reached: from 2 to 4 it opens for
    // 4.
    if (mOldRank < GData::mRoleData.vipRank) UI_PrestigeLvUpNew::OpenUI(GData::mRoleData.vipRank, nullptr);
    CloseAndDestroy();
}
