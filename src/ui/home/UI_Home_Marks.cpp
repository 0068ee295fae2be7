/*
 * Keeps the home screen's hint marks, offer icons and countdowns in step with GData and handles
 * their clicks. The panel binds the widgets and follows data events; the update methods then read
 * GData and show, hide or relabel what belongs to it. Offer icons are copies of one template, held
 * in the order of GData::mNowPayBagData so that an index fits both lists. Icons in the right
 * column are placed by whether they are active, so a change of visibility there has to be followed
 * by LayOutRightIcons. Clicks either open a page through the bottom bar or send a request to the
 * server.
 */
#include "ui/home/UI_Home.h"

#include "data/GData.h"
#include "data/GTimes.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/CameraEff.h"
#include "rules/GFunction.h"
#include "rules/texts/ShopTexts.h"
#include "rules/texts/TeamFightTexts.h"
#include "ui/event/UI_EventEntrance.h"
#include "ui/event/UI_FirstWeekBonus.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Feast.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_FirstCharge.h"
#include "ui/shop/UI_NewPayBag.h"
#include "ui/shop/UI_PayBag.h"
#include "ui/shop/UI_RotaryTable.h"
#include "ui/social/UI_Chat.h"
#include "ui/social/UI_Mail.h"
#include "ui/system/UI_MovieTexture.h"
#include "ui/versus/teamfight/UI_TeamFightInvite.h"

#include <cmath>
#include <memory>
#include <string>

namespace UI_Home_Marks_cpp {

constexpr float kColumnX = 317.0f;
constexpr float kColumnTop = 448.0f;
constexpr float kColumnStep = 100.0f;
// Height at which inactive icons of the column are parked, well above its top slot.
constexpr float kColumnParkedY = 1000.0f;
// Steps 0 to 6 are the days of the bonus; a step of 7 means it has been used up.
constexpr std::uint8_t kFirstWeekDays = 7;
// DateTime ticks are 100 ns long, so ten million make a second.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Pages are opened by the bottom bar, so without it the call does nothing and neither action runs.
void OpenPage(EPage page, UI_MainBottom::Action open, UI_MainBottom::Action close) {
    if (UI_MainBottom::IsExist())
        UI_MainBottom::Inst()->openLvAPage(page, std::move(open), std::move(close), u"", true, 1, true, true);
}

void OpenLvBPage(EPage page, UI_MainBottom::Action open, UI_MainBottom::Action close) {
    if (UI_MainBottom::IsExist())
        UI_MainBottom::Inst()->openLvBPage(page, std::move(open), std::move(close), u"", true, true);
}

// Gate for the pay bag icons: the player must be past the novice stage and the login flag must be
// set. The novice offer does not use it and tests the flag alone.
bool ShowsOffers() { return !GData::mIsNovice && GData::mPlayerLoginInfo.NotInReview; }

// Offer stamps are taken on the monotonic real-time clock (in 100 ns ticks), never the device's wall clock: a
// player who moves the device clock neither lengthens nor ends an offer.
double SecondsSince(std::int64_t stampTicks) { return GTimes::SecondsSinceRealTicks(stampTicks); }

// The cap itself is still written out: with a cap of 99, 99 gives 99 and 100 gives 99+.
std::u16string CountText(std::int32_t n, std::int32_t cap) {
    return n > cap ? engine::text::format(u"{0}+", cap) : engine::text::format(u"{0}", n);
}

}  // namespace UI_Home_Marks_cpp

// A changed offer list rebuilds the icons through ResetPayBag, while a changed count only
// re-evaluates which of the existing ones are shown.
UI_Home::MarksPanel::MarksPanel(UI_Home* screen)
    : mSearchTeamsFollow{screen, [](UI_Home& s, const TSearchTeamsStored&) { s.UpdateSearchTeamHint(); },
                         EFollowWhen::Shown},
      mPayBagCountFollow{screen,
                         [](UI_Home& s, const TPayBagCountChanged&) {
                             // Visibility first, then positions, because the layout counts the
                             // active icons.
                             s.UpdatePayBagUI();
                             s.UpdateRightIconPosition();
                         },
                         EFollowWhen::Shown},
      mPayBagListFollow{screen, [](UI_Home& s, const TPayBagListStored&) { s.ResetPayBag(); }, EFollowWhen::Shown},
      mCoopInviteFollow{screen, [](UI_Home& s, const TCoopInviteHintChanged&) { s.UpdateConnectInviteHint(); },
                        EFollowWhen::Shown},
      mApplicantsFollow{screen, [](UI_Home& s, const TGuildApplicantsStored&) { s.UpdateGuildHint(); }} {}

void UI_Home::MarksPanel::bind(UI_Home& screen) {
    mGiftBoxObj = screen.FindInLayout("GiftBox");
    mGiftBoxCollider = screen.FindInLayout<engine::Collider>("GiftBox");
    mGiftBoxHint = screen.FindInLayout("GiftBox/MsgObj");
    mGiftBoxHintLabel = screen.FindInLayout<engine::Label>("GiftBox/MsgObj/Label");
    mChatHintObj = screen.FindInLayout("ChatHint");
    mChatMsgObj = screen.FindInLayout("ChatHint/MsgObj");
    mMsgNumLabel = screen.FindInLayout<engine::Label>("ChatHint/MsgObj/Label");
    mEventEntryBtn = screen.FindInLayout("EventHint");
    mEventEntryHint = screen.FindInLayout("EventHint/MsgObj");
    mEventEntry1 = screen.FindInLayout("EventHint/Background");
    mEventEntry2 = screen.FindInLayout("EventHint/BackgroundMove");
    mBtnFirstChargeObj = screen.FindInLayout("FirstCharge");
    mFirstChargeHintObj = screen.FindInLayout("FirstCharge/MsgObj");
    mFirstWeekBonusBtn = screen.FindInLayout("FirstWeekBonus");
    mFirstWeekBonusHint = screen.FindInLayout("FirstWeekBonus/GetHint");
    mFirstWeekBonusHintLabel = screen.FindInLayout<engine::Label>("FirstWeekBonus/TimeLeft");
    mFirstWeekBonusDayLabel = screen.FindInLayout<engine::Label>("FirstWeekBonus/L_Day");
    mFirstWeekBonusBox1 = screen.FindInLayout("FirstWeekBonus/Background");
    mFirstWeekBonusBox2 = screen.FindInLayout("FirstWeekBonus/BackgroundMove");
    mPayBagParent = screen.FindInLayout("PayBagParent");
    // Only a template for the offer icons, so it gets no click handler here; the copies receive
    // theirs in SetPayBagObject.
    mPayBagBtn = screen.FindInLayout("PayBagParent/PayBag");
    mNovicePayBagBtn = screen.FindInLayout("B_Tifa");
    mNovicePayBagTimeL = screen.FindInLayout<engine::Label>("B_Tifa/TimeLeft");
    mNewPayBagBtn = screen.FindInLayout("B_Preferential");
    mCardPayBagBtn = screen.FindInLayout("B_PB");
    mRotaryBtnObj = screen.FindInLayout("B_RotaryTable");
    mRotaryHintObj = screen.FindInLayout("B_RotaryTable/Hint");
    mRotaryCountabel = screen.FindInLayout<engine::Label>("B_RotaryTable/TimeLeft");
    mConnInviBtn = screen.FindInLayout("TeamFightHint");
    mConnInviHint = screen.FindInLayout("TeamFightHint/MsgObj");
    screen.AddBtnEvent(mGiftBoxObj.get(), "OnClickGiftBox", 0);
    screen.AddBtnEvent(mChatHintObj.get(), "OnClickChatBtn", 0);
    screen.AddBtnEvent(mEventEntryBtn.get(), "OnClickEventEntry", 0);
    screen.AddBtnEvent(mBtnFirstChargeObj.get(), "OnBtnFirstChargeClick", 0);
    screen.AddBtnEvent(mFirstWeekBonusBtn.get(), "OnClickFirstWeekBonus", 0);
    screen.AddBtnEvent(mNovicePayBagBtn.get(), "ClickNovicePayBag", 0);
    screen.AddBtnEvent(mNewPayBagBtn.get(), "ClickNewPayBag", 0);
    screen.AddBtnEvent(mCardPayBagBtn.get(), "ClickCardPayBag", 0);
    screen.AddBtnEvent(mRotaryBtnObj.get(), "OnClickRotary", 0);
    screen.AddBtnEvent(mConnInviBtn.get(), "OnClickdConnectInvite", 0);
    // The index is the button's number in the layout, and slot 2 is left unfilled.
    // UpdateSearchTeamHint relies on slot 3 and UpdateGuildHint on slot 4.
    for (int i = 0; i < 5; ++i)
        if (i != 2)
            mLeftMenuHint[static_cast<std::size_t>(i)] =
                screen.FindInLayout("MainMenu/Button" + std::to_string(i) + "/Hint");
    mLeftMenu0_4HintObj = screen.FindInLayout("ClipPanel1/SlidePanel/Button0_4/Hint");
}

// ---- the right column ----

void UI_Home::UpdateRightIconPosition() {
    // The logged entry point. The countdown code calls LayOutRightIcons directly and so adds no
    // log lines.
    LogAction("UpdateRightIconPosition");
    LayOutRightIcons();
}

// Stacks the active icons from the top in list order and leaves no gaps. With three icons of which
// the second is hidden, the first sits at 448, the third at 348 and the hidden one is parked at
// 1000. Empty references take up no slot.
void UI_Home::LayOutRightIcons() {
    std::int32_t k = 0;
    for (const auto& ref : mFacilities.mRightIconList) {
        engine::SceneObject* icon = ref.get();
        if (!icon) continue;
        if (icon->activeSelf()) {
            icon->transform().setLocalPosition(
                {UI_Home_Marks_cpp::kColumnX,
                 UI_Home_Marks_cpp::kColumnTop - UI_Home_Marks_cpp::kColumnStep * static_cast<float>(k), 0.0f});
            ++k;
        } else {
            icon->transform().setLocalPosition({UI_Home_Marks_cpp::kColumnX, UI_Home_Marks_cpp::kColumnParkedY, 0.0f});
        }
    }
}

// ---- offers ----

void UI_Home::TPayBagIcon::SetPayBagIcon(const TPayBag& data) {
    // Kinds count from 1 and the effects from 0, so kind 2 switches on iconEff[1] and turns the
    // others off.
    const char* sprite = data.paybagKind == 1   ? "UI_029"
                         : data.paybagKind == 2 ? "UI_097"
                         : data.paybagKind == 3 ? "UI_098"
                                                : "";
    for (std::size_t i = 0; i < iconEff.size(); ++i)
        if (engine::SceneObject* eff = iconEff[i].get()) eff->setActive(static_cast<int>(i) == data.paybagKind - 1);
    if (engine::Sprite* s = paybagIconSpr.get()) s->setSpriteName(sprite);
    // Offer names lie in the text table at PayBagNameBase plus the offer's id, so a new id needs
    // its text at that place.
    if (engine::Label* l = paybagName.get())
        l->setText(GFunction::GetCommStr(ShopTexts::PayBagNameBase + data.paybagId));
}

// Makes one icon per current offer. They are pushed in the order of mNowPayBagData, on which the
// index lookups in ApplyPayBagUI and UpdatePayBagTime rely. It only appends, so ResetPayBag clears
// the list beforehand.
void UI_Home::SetPayBagObject() {
    engine::SceneObject* templ = mMarks.mPayBagBtn.get();
    if (!templ) return;
    templ->setActive(false);
    for (const TPayBag& offer : GData::mNowPayBagData) {
        engine::SceneObject* copy = engine::scene::instantiate(*templ, mMarks.mPayBagParent.get(), false);
        if (!copy) continue;
        // The name carries the offer's id: ClickPayBag reads it back from there, and
        // SetPaybagRightIcon uses the name to find an older entry.
        copy->setName("paybag_" + std::to_string(offer.paybagId));
        copy->setActive(true);
        TPayBagIcon icon;
        icon.paybagIcon = copy;
        // Index 0 looks for EF01907, index 1 for EF01908 and so on. A child that is missing leaves
        // its slot empty, which SetPayBagIcon skips.
        for (std::size_t i = 0; i < icon.iconEff.size(); ++i)
            if (engine::Transform* eff = copy->transform().find("EF0190" + std::to_string(7 + i)))
                icon.iconEff[i] = &eff->object();
        if (engine::Transform* s = copy->transform().find("Sprite"))
            icon.paybagIconSpr = s->object().getComponent<engine::Sprite>();
        if (engine::Transform* n = copy->transform().find("Name"))
            icon.paybagName = n->object().getComponent<engine::Label>();
        if (engine::Transform* t = copy->transform().find("TimeLeft"))
            icon.paybagTime = t->object().getComponent<engine::Label>();
        icon.SetPayBagIcon(offer);
        mMarks.mPayBagIcon.push_back(icon);
        AddBtnEvent(copy, "ClickPayBag", 0);
    }
}

// Takes out an entry with the same name before adding the new icon, so an offer is not listed
// twice. The offers thereby end up behind the other icons in the column.
void UI_Home::SetPaybagRightIcon() {
    for (const TPayBagIcon& icon : mMarks.mPayBagIcon) {
        engine::SceneObject* obj = icon.paybagIcon.get();
        if (!obj) continue;
        for (auto it = mFacilities.mRightIconList.begin(); it != mFacilities.mRightIconList.end(); ++it) {
            if (*it && (*it)->name() == obj->name()) {
                mFacilities.mRightIconList.erase(it);
                // The erase has invalidated the iterator, so the loop must stop here.
                break;
            }
        }
        mFacilities.mRightIconList.emplace_back(obj);
    }
}

// Rebuilds from scratch, and the order counts: old copies are destroyed before their list is
// cleared, new ones are registered in the column, and the layout comes last because it needs the
// final visibility. Without the template nothing is touched.
void UI_Home::ResetPayBag() {
    LogAction("ResetPayBag");
    if (!mMarks.mPayBagBtn) return;
    for (const TPayBagIcon& icon : mMarks.mPayBagIcon)
        if (engine::SceneObject* obj = icon.paybagIcon.get()) engine::scene::destroy(obj);
    mMarks.mPayBagIcon.clear();
    SetPayBagObject();
    SetPaybagRightIcon();
    ApplyPayBagUI();
    LayOutRightIcons();
}

// The index comes from the offer data, which can be longer than the icon list while the icons have
// not been rebuilt, hence the range check. ShowsOffers can still keep a wanted icon hidden.
void UI_Home::UpdatePayBagUI(bool isShowBtn, std::int32_t idx) {
    if (idx < 0 || idx >= static_cast<std::int32_t>(mMarks.mPayBagIcon.size())) return;
    if (engine::SceneObject* obj = mMarks.mPayBagIcon[static_cast<std::size_t>(idx)].paybagIcon.get())
        obj->setActive(isShowBtn && UI_Home_Marks_cpp::ShowsOffers());
}

void UI_Home::UpdatePayBagUI() {
    LogAction("UpdatePayBagUI");
    ApplyPayBagUI();
}

void UI_Home::ApplyPayBagUI() {
    for (std::size_t i = 0; i < GData::mNowPayBagData.size(); ++i)
        UpdatePayBagUI(GFunction::ChkIsPayBagStart(GData::mNowPayBagData[i]), static_cast<std::int32_t>(i));
}

// The remaining time is worked out from the stored seconds and the stamp on each call instead of
// being counted down, so errors do not add up. With 600 s stored and 45 s since the stamp, 555 s
// are left.
void UI_Home::UpdatePayBagTime() {
    for (std::size_t i = 0; i < GData::mNowPayBagData.size(); ++i) {
        const TPayBag& offer = GData::mNowPayBagData[i];
        const auto idx = static_cast<std::int32_t>(i);
        if (!GFunction::ChkIsPayBagStart(offer)) {
            // An offer that is not running is hidden and the gap in the column closed; its time
            // label is not updated.
            UpdatePayBagUI(false, idx);
            LayOutRightIcons();
            continue;
        }
        std::int32_t& stored = GData::mNowPayBagTime[offer.paybagId];
        double left = static_cast<double>(stored) - UI_Home_Marks_cpp::SecondsSince(GData::mPayBagTimeTicks);
        if (left <= 0.0) {
            // With 0 stored, the result stays at or below zero on later calls, so the offer
            // remains expired.
            stored = 0;
            if (Visible()) {
                UpdatePayBagUI(false, idx);
                LayOutRightIcons();
            }
            left = 0.0;
        }
        if (i < mMarks.mPayBagIcon.size())
            if (engine::Label* l = mMarks.mPayBagIcon[i].paybagTime.get()) {
                char16_t time[GTimes::kTimeUnits];
                l->assignText(GFunction::WriteFullTime(time, GTimes::CountdownSecs(left)));
            }
    }
}

// Gets the offer's id from the digits behind the underscore in the icon's name: paybag_12 gives
// 12. Names without an underscore or with anything else behind it are ignored.
void UI_Home::ClickPayBag(engine::SceneObject* obj) {
    if (!obj) return;
    const std::string& name = obj->name();
    const std::size_t cut = name.find('_');
    if (cut == std::string::npos || cut + 1 >= name.size()) return;
    std::int32_t id = 0;
    for (std::size_t i = cut + 1; i < name.size(); ++i) {
        // The size is tested before the next digit is added, so id cannot grow beyond 255 * 10 + 9
        // = 2559 and a long name cannot overflow it.
        if (name[i] < '0' || name[i] > '9' || id > 255) return;
        id = id * 10 + (name[i] - '0');
    }
    TPayBag offer{};
    for (const TPayBag& o : GData::mNowPayBagData)
        if (o.paybagId == id) {
            offer = o;
            break;
        }
    if (!GFunction::ChkIsPayBagStart(offer) || UI_PayBag::ExistAndVisible()) return;
    UI_PayBag::OpenPayBag(offer.paybagId);
}

// Stamps the moment from which the stored seconds count; UpdateNovicePayBagTime subtracts the time
// passed since then. Call it when mNovicePayBagTime has been set anew.
void UI_Home::SetNovicePayBag() {
    GData::mNovicePayBagTimeTicks = GTimes::GetRealTimeTicks();
    kit::SetShown(mMarks.mNovicePayBagBtn, GData::mNovicePayBagTime >= 1 && GData::mPlayerLoginInfo.NotInReview);
}

// With 90 s stored and 30 s passed, 60 s are shown. Expiry is recorded even while the screen is
// hidden, but the label is written only when it is visible.
void UI_Home::UpdateNovicePayBagTime() {
    if (GData::mNovicePayBagTime < 1) {
        kit::SetShown(mMarks.mNovicePayBagBtn, false);
        return;
    }
    double left =
        static_cast<double>(GData::mNovicePayBagTime) - UI_Home_Marks_cpp::SecondsSince(GData::mNovicePayBagTimeTicks);
    if (left <= 0.0) {
        // Makes later calls take the early exit above, which also hides the button if the offer
        // ran out while the screen was not visible.
        GData::mNovicePayBagTime = 0;
        if (Visible()) kit::SetShown(mMarks.mNovicePayBagBtn, false);
        left = 0.0;
    }
    if (!Visible()) return;
    if (engine::Label* l = mMarks.mNovicePayBagTimeL.get()) {
        char16_t time[GTimes::kTimeUnits];
        l->assignText(GFunction::WriteFullTime(time, GTimes::CountdownSecs(left)));
    }
}

void UI_Home::ClickNovicePayBag(engine::SceneObject*) { GFunction::AskServerNovicePayBag(); }

void UI_Home::ClickNewPayBag(engine::SceneObject*) {
    GData::mNewPayBagScrollBarValue = 0.0f;
    UI_Home_Marks_cpp::OpenPage(
        EPage::NEW_PAYBAG,
        [] {
            // The hint is cleared and the id list saved in the open action, not on the click, so
            // an offer page that did not open does not count as seen.
            GData::mShowNewPayBagHint = false;
            GData::SaveNewPayBagIDList();
            UI_NewPayBag::Inst()->Show(true);
        },
        [] { UISingleton<UI_NewPayBag>::CloseAndDestroy(); });
}

void UI_Home::ClickCardPayBag(engine::SceneObject*) {
    auto request = std::make_shared<PacketData>();
    GFunction::SendAndWait(request, 14, 26, true);
}

// ---- first purchase, first week, events ----

void UI_Home::UpdateFirstCharge() {
    LogAction("UpdateFirstCharge");
    kit::SetShown(mMarks.mBtnFirstChargeObj, false);
    kit::SetShown(mMarks.mFirstChargeHintObj, GFunction::ChkShowFirstChargeHint());
}

// A bonus that can be claimed opens its page at once. Otherwise the screen fades out first, and
// the movie page opens from the effect's callback.
void UI_Home::OnBtnFirstChargeClick(engine::SceneObject*) {
    if (GFunction::ChkCanGetFirstChargeBonus()) {
        UI_FirstCharge::OpenUI();
        return;
    }
    CameraEff::Inst()->StartEff(ENewCamEffect::FadeOut, 1.0f, std::function<void()>([] { UI_MovieTexture::OpenUI(); }));
}

// Sorts the bonus into four cases: hidden from novices, finished after the last step, ready to
// collect, or waiting with a countdown. mIsUpdateFirstWeekBonus is set only in the waiting case.
void UI_Home::UpdateFirstWeekBonus() {
    if (GData::mIsNovice) {
        mMarks.mIsShowFirstWeekBonus = false;
        return;
    }
    if (GData::mFirstWeekBonusStep > UI_Home_Marks_cpp::kFirstWeekDays - 1) {
        mMarks.mIsUpdateFirstWeekBonus = false;
        mMarks.mIsShowFirstWeekBonus = false;
        kit::SetShown(mMarks.mFirstWeekBonusBtn, false);
        return;
    }
    mMarks.mIsShowFirstWeekBonus = true;
    // The due moment itself counts as ready. UpdateFirstWeekBonusTime tests the exact opposite
    // with >, so at that moment both methods take the ready side and do not call each other in
    // circles.
    const bool ready = GFunction::GetFixedServerUtcTime() >= GData::mNextFirstWeekBonusTime;
    mMarks.mIsUpdateFirstWeekBonus = !ready;
    kit::SetShown(mMarks.mFirstWeekBonusHint, ready);
    if (engine::Label* l = mMarks.mFirstWeekBonusHintLabel.get()) l->object().setActive(!ready);
    kit::SetShown(mMarks.mFirstWeekBonusBox1, !ready);
    kit::SetShown(mMarks.mFirstWeekBonusBox2, ready);
    if (!ready) UpdateFirstWeekBonusTime();
    // Shows the days still to come: at step 2 the label reads 5.
    kit::SetText(mMarks.mFirstWeekBonusDayLabel,
                 engine::text::format(u"{0}", UI_Home_Marks_cpp::kFirstWeekDays - GData::mFirstWeekBonusStep));
}

// Writes the time left, or switches to the ready state once it is over. 93784 s split into 1 day,
// 2 h, 3 min and 4 s and read 1:02:03:04; below a day the first field is dropped, so 3725 s read
// 01:02:05.
void UI_Home::UpdateFirstWeekBonusTime() {
    const engine::DateTime now = GFunction::GetFixedServerUtcTime();
    if (GData::mNextFirstWeekBonusTime > now) {
        const std::int64_t secs =
            (GData::mNextFirstWeekBonusTime.ticks() - now.ticks()) / UI_Home_Marks_cpp::kTicksPerSecond;
        const std::int64_t d = secs / 86400;
        const std::int64_t h = secs / 3600 % 24;
        const std::int64_t m = secs / 60 % 60;
        const std::int64_t s = secs % 60;
        kit::SetText(mMarks.mFirstWeekBonusHintLabel,
                     d < 1 ? engine::text::format(u"{0:00}:{1:00}:{2:00}", h, m, s)
                           : engine::text::format(u"{0:0}:{1:00}:{2:00}:{3:00}", d, h, m, s));
        return;
    }
    // The wait is over, so the complete update swaps the countdown for the collect hint before the
    // column is laid out again.
    UpdateFirstWeekBonus();
    LayOutRightIcons();
}

void UI_Home::OnClickFirstWeekBonus(engine::SceneObject*) { UI_FirstWeekBonus::SendCheckTimeProtocol(); }

void UI_Home::UpdateEventEntry() {
    mMarks.mIsShowEventEntry = !GData::mIsNovice;
    // Any one of the three reasons is enough. The feast counts only from story stage 10 on.
    const bool wanted = GData::mIsMoneyEvtHint != 0 || (GData::mNowStoryStageID >= 10 && UI_Feast::IsAvailable()) ||
                        GFunction::ChkIsGetLvPresent();
    kit::SetShown(mMarks.mEventEntryHint, wanted);
    // Exactly one of the two backgrounds is shown, depending on whether something waits behind the
    // entry.
    kit::SetShown(mMarks.mEventEntry1, !wanted);
    kit::SetShown(mMarks.mEventEntry2, wanted);
}

void UI_Home::OnClickEventEntry(engine::SceneObject*) {
    UI_Home_Marks_cpp::OpenPage(
        EPage::EVENT_ENTRANCE, [] { UI_EventEntrance::Inst()->Show(true); },
        [] { UISingleton<UI_EventEntrance>::CloseAndDestroy(); });
}

// ---- gift box and chat ----

void UI_Home::UpdateHint() {
    LogAction("UpdateHint");
    if (GData::mIsNovice) {
        kit::SetShown(mMarks.mGiftBoxHint, false);
        return;
    }
    // Packages and unread mails share one number: 60 and 45 make 105, shown as 99+. At zero the
    // mark is hidden and its old text stays unseen.
    const std::int32_t n = GData::PlayerPackageCount + GData::PlayerUnreadMailCount;
    kit::SetShown(mMarks.mGiftBoxHint, n > 0);
    if (n > 0) kit::SetText(mMarks.mGiftBoxHintLabel, UI_Home_Marks_cpp::CountText(n, 99));
}

// The mail page's state is reset before it opens, so it does not come up where it was left.
// Closing only hides the page, unlike most pages here, which are destroyed.
void UI_Home::OpenMailPage() {
    UI_Mail::ResetState();
    UI_Home_Marks_cpp::OpenPage(
        EPage::MAIL, [] { UI_Mail::Inst()->OpenWithDefaultPage(); },
        [] {
            if (UI_Mail::IsExist()) UI_Mail::Inst()->Show(false);
        });
}

// The talk box and the voice are stopped first; otherwise the character would go on talking behind
// the mail page.
void UI_Home::OnClickGiftBox(engine::SceneObject*) {
    if (!mInitailized) return;
    SetTalkBoxDisplay(false, 0.0f);
    StopCurrentLive2DVoice();
    OpenMailPage();
}

// Entry point for callers elsewhere. With the home screen up and initialized it takes the same
// path as a click, so speech is stopped; otherwise it opens the mail page directly.
void UI_Home::GoToGiftBox() {
    engine::log(engine::LogLevel::Info, "UI_Home", "GoToGiftBox");
    if (ExistAndVisible() && Inst()->Initialized()) {
        Inst()->OnClickGiftBox(nullptr);
        return;
    }
    UI_Mail::ResetState();
    UI_Home_Marks_cpp::OpenPage(
        EPage::MAIL, [] { UI_Mail::Inst()->OpenWithDefaultPage(); },
        [] {
            if (UI_Mail::IsExist()) UI_Mail::Inst()->Show(false);
        });
}

void UI_Home::UpdateMsgNum() {
    LogAction("UpdateMsgNum");
    if (!mInitailized) return;
    if (GData::mIsNovice) {
        kit::SetShown(mMarks.mChatHintObj, false);
        return;
    }
    // While the chat is open its lines are in view, so the mark is hidden without counting.
    if (UI_Chat::ExistAndVisible()) {
        kit::SetShown(mMarks.mChatMsgObj, false);
        return;
    }
    std::int32_t unread = 0;
    // Counting starts at channel 1; unread lines in channel 0 do not add to the number.
    for (std::size_t c = 1; c < GData::mChatDataListAy.size(); ++c)
        for (const TChatData& line : GData::mChatDataListAy[c])
            if (!line.isRead) ++unread;
    kit::SetText(mMarks.mMsgNumLabel, UI_Home_Marks_cpp::CountText(unread, 200));
    kit::SetShown(mMarks.mChatMsgObj, unread != 0);
}

void UI_Home::OnClickChatBtn(engine::SceneObject*) {
    UI_Home_Marks_cpp::OpenLvBPage(
        EPage::CHAT,
        [] {
            // Shown before the count is refreshed, because UpdateMsgNum hides the mark only if it
            // finds the chat visible.
            UI_Chat::Inst()->Show(true);
            if (UI_Home::IsExist()) UI_Home::Inst()->UpdateMsgNum();
        },
        [] {
            // The reverse order of opening: the chat must be gone before the refresh, or the mark
            // would stay hidden despite unread lines.
            UISingleton<UI_Chat>::CloseAndDestroy();
            if (UI_Home::IsExist()) UI_Home::Inst()->UpdateMsgNum();
        });
}

// ---- guild, expeditions, roulette, co-op ----

void UI_Home::UpdateGuildHint() {
    LogAction("UpdateGuildHint");
    kit::SetShown(mMarks.mLeftMenuHint[4], GData::mIsNewApply);
}

void UI_Home::UpdateSearchTeamHint() {
    LogAction("UpdateSearchTeamHint");
    kit::SetShown(mMarks.mLeftMenuHint[3], GFunction::CheckAllStartSearch() > 0);
}

void UI_Home::UpdateRotary() {
    if (IsExist()) Inst()->RotaryStep();
}

// Drives the roulette's countdown label. With all turns used, both label and hint go off; while
// time is left, the label counts and the hint stays off.
void UI_Home::RotaryStep() {
    engine::Label* label = mMarks.mRotaryCountabel.get();
    engine::SceneObject* hint = mMarks.mRotaryHintObj.get();
    if (!label || !hint) return;
    const TRoleData& role = GData::mRoleData;
    if (role.RotaryCountTotal <= role.RotaryCountCurrent) {
        label->setText(u"");
        hint->setActive(false);
        return;
    }
    // No waiting time is set, so there is nothing to count. The hint is not touched here, since
    // UpdateRotaryHint is what turns it on.
    if (role.RotaryNextSeconds == 0) {
        label->setText(u"");
        return;
    }
    // The waiting time counts from mSecondsFromGameStart: with a start at 1000, a wait of 300 and
    // a clock at 1120, 180 s are left.
    const double left = GData::mSecondsFromGameStart + role.RotaryNextSeconds - GFunction::GetRealTimeTotalSecs();
    if (left > 0.0) {
        char16_t time[GTimes::kTimeUnits];
        label->assignText(GFunction::WriteSimpleTime(time, GTimes::CountdownSecs(left)));
        hint->setActive(false);
        return;
    }
    label->setText(u"");
}

// Only ever turns the hint on, when a turn remains and no wait is set; turning it off is left to
// RotaryStep.
void UI_Home::UpdateRotaryHint() {
    LogAction("UpdateRotaryHint");
    engine::SceneObject* hint = mMarks.mRotaryHintObj.get();
    if (!hint || !mMarks.mRotaryCountabel) return;
    const TRoleData& role = GData::mRoleData;
    if (role.RotaryCountTotal > role.RotaryCountCurrent && role.RotaryNextSeconds == 0) hint->setActive(true);
}

void UI_Home::OnClickRotary(engine::SceneObject*) { UI_RotaryTable::SendEnterRotaryProtocol(); }

void UI_Home::UpdateConnectInviteHint() {
    LogAction("UpdateConnectInviteHint");
    kit::SetShown(mMarks.mConnInviHint, !GData::mConnGetInviList.empty());
}

// An empty invitation list gets a notice instead of an empty page.
void UI_Home::OnClickdConnectInvite(engine::SceneObject*) {
    if (GData::mConnGetInviList.empty()) {
        UI_MsgBox::ShowOk(TeamFightTexts::NoInvite);
        return;
    }
    UI_Home_Marks_cpp::OpenLvBPage(
        EPage::CONNECT_GET_INVITE, [] { UI_TeamFightInvite::Inst()->OpenForGetInvite(); },
        [] { UISingleton<UI_TeamFightInvite>::CloseAndDestroy(); });
}

// ---- the more-below mark ----

void UI_Home::UpdateDownHint() {
    engine::ScrollView* list = mLeftMenus.mActiveScrollView.get();
    if (!list) return;
    engine::SceneObject* hint = mLeftMenus.mDownHint.get();
    if (!hint) return;
    // A disabled list does not scroll, so there is nothing further down to point at.
    if (!list->enabled()) {
        hint->setActive(false);
        return;
    }
    // Each button counts for 100 units, and the list's local y is compared with their total. With
    // 6 active buttons the mark shows at y 250 and goes off once y reaches 600.
    hint->setActive(list->transform().localPosition().y < static_cast<float>(mLeftMenus.mActiveBtnCount) * 100.0f);
}
