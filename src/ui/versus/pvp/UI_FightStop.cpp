/*
 * Draws the shield dialog and turns a tap on one of its two item cards into a request to the
 * server. The caller's callbacks and the open kind are stored first, then showing the dialog draws
 * the item window from the counts in GData::mPvpData. A tapped card swaps that window for the info
 * panel, and mInfoItem carries the chosen kind from there to the use button. The dialog stays open
 * after the request and goes when showRobStopHasUseMsg runs or the player closes it.
 */
#include "ui/versus/pvp/UI_FightStop.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/RobberyTexts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"

#include <memory>

namespace UI_FightStop_cpp {

// The reward kind of the shield items.
constexpr std::uint8_t kRobStopItem = 29;

// Any kind other than 1 reads the 24-hour count, so callers must pass just 1 or 2.
std::uint32_t Count(std::uint8_t kind) { return kind == 1 ? GData::mPvpData.robStop8hr : GData::mPvpData.robStop24hr; }

}  // namespace UI_FightStop_cpp

void UI_FightStop::Card::bind(engine::SceneObject* card) {
    obj = card;
    sprite = FindUnder<engine::Sprite>(card, "Sprite");
    label = FindUnder<engine::Label>(card, "Label");
    mask = FindUnder(card, "Mask");
}

// The kind is set before Show because OnShow draws the item window only for OpenKind::ROB.
void UI_FightStop::openRobAdd(Action useFunc, Action cancelFunc) {
    UI_FightStop* box = Inst();
    box->mOpenKind = OpenKind::ROB;
    box->mUseFunc = std::move(useFunc);
    box->mCancelFunc = std::move(cancelFunc);
    box->Show(true);
}

void UI_FightStop::OnLoadComplete() {
    mWindowObj = FindInLayout("ItemWindow");
    mItem1.bind(FindInLayout("ItemWindow/Item1"));
    mItem2.bind(FindInLayout("ItemWindow/Item2"));
    mInfoWindowObj = FindInLayout("InfoWindow");
    mInfoSprite = FindInLayout<engine::Sprite>("InfoWindow/Sprite");
    mInfoTitleLabel = FindInLayout<engine::Label>("InfoWindow/TitleLabel");
    mInfoLabel = FindInLayout<engine::Label>("InfoWindow/InfoLabel");
    mInfoOkBtn = FindInLayout("InfoWindow/B_Right");
    BindClick(FindInLayout("ItemWindow/B_Close"), &UI_FightStop::clickCloseWindow);
    BindClick(FindInLayout("InfoWindow/B_Left"), &UI_FightStop::clickCloseInfo);
    BindClick(mItem1.obj.get(), &UI_FightStop::clickRob8hr);
    BindClick(mItem2.obj.get(), &UI_FightStop::clickRob24hr);
    BindClick(mInfoOkBtn.get(), &UI_FightStop::ClickInfoOk);
}

// Covers the two close buttons as well, which are looked up again here because no field keeps
// them.
bool UI_FightStop::HasWidgets() const {
    return mWindowObj && mItem1.obj && mItem1.sprite && mItem1.label && mItem1.mask && mItem2.obj && mItem2.sprite &&
           mItem2.label && mItem2.mask && mInfoWindowObj && mInfoSprite && mInfoTitleLabel && mInfoLabel &&
           mInfoOkBtn && FindInLayout("ItemWindow/B_Close") && FindInLayout("InfoWindow/B_Left");
}

void UI_FightStop::OnShow(bool isShow) {
    if (isShow && mOpenKind == OpenKind::ROB) openRobWindow();
}

// Also the way back from the info panel. Both cards are redrawn because updateWindow skips them
// while the item window is hidden, so a count that changed meanwhile would otherwise show its old
// value.
void UI_FightStop::openRobWindow() {
    mInfoItem = 0;
    updateRob8hrLabel();
    updateRob24hrLabel();
    SceneObjectUtil::SetGobjActive(mWindowObj.get(), true);
    SceneObjectUtil::SetGobjActive(mInfoWindowObj.get(), false);
}

void UI_FightStop::updateWindow() {
    if (WindowShown() && mOpenKind == OpenKind::ROB) {
        updateRob8hrLabel();
        updateRob24hrLabel();
    }
}

namespace UI_FightStop_cpp {

// A count of 3 gives "X3" with the mask off; a count of 0 gives "X0" with the mask on. The mask is
// just the picture of an empty card; ClickCard does its own count check.
void DrawCard(engine::Sprite* sprite, engine::Label* label, engine::SceneObject* mask, std::uint8_t kind) {
    const std::uint32_t n = Count(kind);
    if (sprite) sprite->setSpriteName(GFunction::GetRewardPicName(kRobStopItem, kind, false));
    if (label) label->setText(u"X" + engine::text::toString(n));
    SceneObjectUtil::SetGobjActive(mask, n == 0);
}

}  // namespace UI_FightStop_cpp

void UI_FightStop::updateRob8hrLabel() {
    UI_FightStop_cpp::DrawCard(mItem1.sprite.get(), mItem1.label.get(), mItem1.mask.get(), 1);
}

void UI_FightStop::updateRob24hrLabel() {
    UI_FightStop_cpp::DrawCard(mItem2.sprite.get(), mItem2.label.get(), mItem2.mask.get(), 2);
}

// An empty card does nothing. Otherwise mInfoItem is set here and stays until openRobWindow clears
// it, so the use button acts on the card whose texts are on the panel.
void UI_FightStop::ClickCard(std::uint8_t kind) {
    if (UI_FightStop_cpp::Count(kind) == 0) return;
    mInfoItem = kind;
    if (engine::Sprite* s = mInfoSprite.get())
        s->setSpriteName(GFunction::GetRewardPicName(UI_FightStop_cpp::kRobStopItem, kind, false));
    if (engine::Label* l = mInfoTitleLabel.get())
        l->setText(GFunction::GetCommStr(kind == 1 ? RobberyTexts::Shield8hrTitle : RobberyTexts::Shield24hrTitle));
    if (engine::Label* l = mInfoLabel.get())
        l->setText(GFunction::GetCommStr(kind == 1 ? RobberyTexts::Shield8hrText : RobberyTexts::Shield24hrText));
    SceneObjectUtil::SetGobjActive(mWindowObj.get(), false);
    SceneObjectUtil::SetGobjActive(mInfoWindowObj.get(), true);
}

// With mInfoItem at 0 neither branch runs and nothing is sent.
void UI_FightStop::ClickInfoOk(engine::SceneObject*) {
    if (mInfoItem == 1) clickUseRob8hr();
    if (mInfoItem == 2) clickUseRob24hr();
}

// While a reply is awaited the tap is dropped before mUseFunc runs, so the callback runs only for
// a tap that goes on to send. The request's one value is the kind, 1 or 2.
void UI_FightStop::UseShield(std::uint8_t kind) {
    if (GFunction::IsWaitServer()) return;
    if (mUseFunc) mUseFunc();
    auto request = std::make_shared<PacketData>();
    request->Push(kind);
    GFunction::SendAndWait(request, 2, 38, false);
}

void UI_FightStop::clickCloseInfo(engine::SceneObject*) {
    if (mOpenKind == OpenKind::ROB) openRobWindow();
}

// The callback is moved out and the field emptied before the call, so a callback that leads back
// here can't run a second time. Setting nullptr is needed because a moved-from std::function isn't
// guaranteed to be empty.
void UI_FightStop::clickCloseWindow(engine::SceneObject*) {
    Action cancel = std::move(mCancelFunc);
    mCancelFunc = nullptr;
    if (cancel) cancel();
    closeWindow();
}

void UI_FightStop::showRobStopHasUseMsg() {
    UI_MsgBox::ShowOk(RobberyTexts::ShieldUsed);
    CloseAndDestroy();
}

void UI_FightStop::OnRoleChange(const TRoleChange& change) {
    if (change.field == ERoleField::RobStopItem) updateWindow();
}
