/*
 * Runs the page of a money event, from the request for its data to the claiming of its tiers. The
 * static OpenUI stores the kind in mNowEvtKind, which the rest of the page reads to find its
 * event, and then opens the page or asks the server; OpenReceived carries on from there, by way of
 * the video if it is still unwatched. Loading the layout binds the widgets, fills the header and
 * the tiers, and starts a frame task for the figure and the background. A claim leaves through
 * GetReward, and ReceiveGetReward advances the event's clearMark and redraws the two tiers it
 * affects.
 */
#include "ui/event/UI_MoneyEvent.h"

#include "app/GBits.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Format.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/TweenComponents.h"
#include "live2d/L2DModel.h"
#include "live2d/L2DRender.h"
#include "live2d/T2DModel.h"
#include "packet/PacketData.h"
#include "present/CameraEff.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/EventTexts.h"
#include "ui/event/UI_EventEntrance.h"
#include "ui/frame/EPage.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_Reward.h"
#include "ui/kit/FigureLoad.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"
#include "ui/system/UI_MovieTexture.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace UI_MoneyEvent_cpp {

constexpr const char* kSender = "UI_MoneyEvent";

bool KindInRange(std::int32_t kind) { return TMoneyEventReply::KindHeld(kind); }

// Kinds start at 1 and the array at 0, so kind 3 is element 2. There is no range check here: a
// kind of 0 would become a huge index, which is why callers taking an uncertain kind test
// KindInRange first.
TMoneyEvent& EventOf(std::int32_t kind) { return GData::mMoneyEvtDataAy[static_cast<std::size_t>(kind - 1)]; }

std::int32_t TitleText(std::int32_t kind) {
    switch (kind) {
        case 2:
        case 4: return 10061;
        case 3: return 10062;
        default: return 10060;
    }
}

std::int32_t InfoText(std::int32_t kind) { return kind == 2 || kind == 4 ? 10136 : 10135; }

// Kind 2 with serial 15 gives "2_15". The serial is part of the key so that a new event of the
// same kind counts as unwatched.
std::u16string WatchKey(std::int32_t kind, std::uint16_t evtSN) {
    return engine::text::format(u"{0}_{1}", kind, static_cast<std::int32_t>(evtSN));
}

// A tier as the reply carries it: every prize whole, an empty one (kind 0) as well, unlike the short form a
// common item has when read as a record.
// Under the figure camera's root, scaled for figures: a card without a figure stands its picture shrunk to match.
const FigureLoad::FigureStand kStand{"UI_MoneyEvent", {0.0f, 0.0f, 0.0f}, {0.0f, -0.09f, 0.0f}, 0.00025f, true};

const StaticsReset kStaticsReset(&UI_MoneyEvent::ResetStatics);

}  // namespace UI_MoneyEvent_cpp

void UI_MoneyEvent::ResetStatics() { mNowEvtKind = 0; }

engine::Sprite* UI_MoneyEvent::ChargeBar() const { return mImgChargeBar.get(); }

engine::Label* UI_MoneyEvent::TimeLabel() const { return mLblTimeText.get(); }

// ---- entry points ----

void UI_MoneyEvent::OpenUI(std::int32_t evtKind) {
    engine::logf(engine::LogLevel::Info, UI_MoneyEvent_cpp::kSender, "OpenUI {}", evtKind);
    // The check comes before the store, so a bad kind leaves the current one in place.
    if (!UI_MoneyEvent_cpp::KindInRange(evtKind)) return;
    mNowEvtKind = evtKind;
    // A serial of 0 means that no data is held for the kind. Held data opens the page directly,
    // without the video check that OpenReceived makes.
    if (UI_MoneyEvent_cpp::EventOf(evtKind).evtSN != 0) {
        Inst()->OpenUI();
        return;
    }
    auto request = std::make_shared<PacketData>();
    request->Push(static_cast<std::uint8_t>(evtKind));
    GFunction::SendAndWait(request, 6, 11, true);
}

void UI_MoneyEvent::OpenUI() {
    // The title is looked up from mNowEvtKind at this call, so the kind has to be set before the
    // page is opened. The closing callback removes the figure before the page is destroyed;
    // onDestroy calls UnLoad as well, for a page that goes away by another route.
    UI_MainBottom::Inst()->openLvAPage(
        EPage::MONEY_EVENT, [] { Inst()->Show(true); },
        [] {
            if (IsExist()) Inst()->UnLoad();
            CloseAndDestroy();
        },
        GFunction::GetCommStr(UI_MoneyEvent_cpp::TitleText(mNowEvtKind)), true, 1, true, true);
}

void UI_MoneyEvent::OpenReceived() {
    const TMoneyEvent& e = UI_MoneyEvent_cpp::EventOf(mNowEvtKind);
    // A VideoID of 0 means the event has no video. The movie screen gets its video and its end
    // callback before the fade starts, since OpenMovie runs when the fade calls back and passes on
    // neither. Nothing is marked as watched here: OnShow does that once the page itself appears.
    if (e.VideoID != 0 && !ChkIsVideoWatched(mNowEvtKind, e.evtSN)) {
        UI_MovieTexture::SetUI(e.VideoID, false, [] { Inst()->OpenUI(); });
        CameraEff::Inst()->StartEff(ENewCamEffect::FadeOut, 1.0f, [] { OpenMovie(); });
        return;
    }
    Inst()->OpenUI();
}

void UI_MoneyEvent::OpenMovie() {
    if (UI_EventEntrance::ExistAndVisible()) UI_EventEntrance::Inst()->Show(false);
    if (ExistAndVisible()) Inst()->Show(false);
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->Show(false);
    if (UI_MainTop::IsExist()) UI_MainTop::Inst()->Show(false);
    UI_MovieTexture::OpenUI();
}

void UI_MoneyEvent::MovieEndCallback() {
    // This is the way back from a replay started on the page: the page and both bars were hidden
    // by OpenMovie and are shown again. The first viewing ends differently, by opening the page.
    if (IsExist()) Inst()->Show(true);
    if (UI_MainBottom::IsExist()) UI_MainBottom::Inst()->Show(true);
    if (UI_MainTop::IsExist()) UI_MainTop::Inst()->Show(true);
}

bool UI_MoneyEvent::ChkIsVideoWatched(std::int32_t evtKind, std::uint16_t evtSN) {
    return GData::mVideoWatchLogDic.contains(UI_MoneyEvent_cpp::WatchKey(evtKind, evtSN));
}

void UI_MoneyEvent::AddVideoWatched(std::int32_t evtKind, std::uint16_t evtSN) {
    const std::u16string key = UI_MoneyEvent_cpp::WatchKey(evtKind, evtSN);
    if (!GData::mVideoWatchLogDic.contains(key)) GData::mVideoWatchLogDic.insert_or_assign(key, std::uint8_t{1});
}

// ---- the layout ----

bool UI_MoneyEvent::BindRow(engine::SceneObject* obj, int number, TEvtItem& item) {
    if (!obj) return false;
    // The number is part of the child names, so row 3 must hold "B_Clear_3", "G_Reward_3_1" and
    // "G_Reward_3_2" before it is bound. BtnClearClick later reads the row back from the button's
    // name.
    const std::string n = std::to_string(number);
    item.itemObj = obj;
    item.lblInfo = FindUnder<engine::Label>(obj, "L_InfoText");
    item.lblNowVal = FindUnder<engine::Label>(obj, "L_NowVal");
    item.btnClearObj = FindUnder(obj, "B_Clear_" + n);
    item.btnClear = ComponentOf<engine::Button>(item.btnClearObj.get());
    item.lblClear = FindUnder<engine::Label>(item.btnClearObj.get(), "Label");
    item.trBtnClear = ComponentOf<engine::TweenRotation>(item.btnClearObj.get());
    // The wiggle stays off until ShowItem finds the tier claimable.
    if (engine::TweenRotation* wiggle = item.trBtnClear.get()) wiggle->setEnabled(false);
    item.rewardObjAy = {FindUnder(obj, "G_Reward_" + n + "_1"), FindUnder(obj, "G_Reward_" + n + "_2")};
    item.imgMask = FindUnder<engine::Sprite>(obj, "Mask");
    item.imgGet = FindUnder<engine::Label>(obj, "Get");
    BindClick(item.btnClearObj.get(), &UI_MoneyEvent::BtnClearClick);
    return true;
}

void UI_MoneyEvent::OnLoadComplete() {
    mLblTimeText = FindInLayout<engine::Label>("TimeText");
    mLblInfoText = FindInLayout<engine::Label>("ChaInfo/InfoText");
    mScrollPanItem = FindInLayout<engine::ScrollView>("P_Items");
    for (int n = 1; n <= 2; ++n) {
        TEvtItem item;
        // A row missing from the layout is skipped, and the rows found stay hidden until ShowItem
        // fills them.
        if (!BindRow(FindInLayout("P_Items/G_Item_" + std::to_string(n)), n, item)) continue;
        SceneObjectUtil::SetGobjActive(item.itemObj, false);
        mEvtItemList.push_back(std::move(item));
    }
    // The two layout rows set the spacing for the rows cloned later. With the first at y 100 and
    // the second at -20, cDisY is 120 and a third row goes to 100 - 2 * 120 = -140.
    if (mEvtItemList.size() == 2) {
        cTopY = mEvtItemList[0].itemObj->transform().localPosition().y;
        cDisY = cTopY - mEvtItemList[1].itemObj->transform().localPosition().y;
        mTransParent = mEvtItemList[0].itemObj->transform().parent()
                           ? &mEvtItemList[0].itemObj->transform().parent()->object()
                           : nullptr;
    }
    mImgBg = FindUnder<engine::TextureWidget>(FindInLayout("Background"), "S1");
    engine::SceneObject* info = FindInLayout("ChaInfo");
    mBtnPlayObj = FindUnder(info, "B_Play");
    BindClick(mBtnPlayObj.get(), &UI_MoneyEvent::BtnPlayClick);
    mImgChargeBar = FindUnder<engine::Sprite>(info, "S_Bar");
    mObjInfoTrans = FindUnder(info, "Info");
    engine::SceneObject* panel = mObjInfoTrans.get();
    // The panel's place must be saved before ShowTitleInfoText runs below, because that call may
    // move the panel to INFO_HIDE_POS and the original position would be lost.
    if (panel) cOriCharInfoPos = panel->transform().localPosition();
    mImgCharClass = FindUnder<engine::Sprite>(panel, "S_Class");
    mLblCharName = FindUnder<engine::Label>(panel, "L_Name");
    mLblCharMaxHP = FindUnder<engine::Label>(panel, "L_HpNum");
    mLblCharMaxATK = FindUnder<engine::Label>(panel, "L_AtkNum");
    mLblCharMaxDEF = FindUnder<engine::Label>(panel, "L_DefNum");
    for (std::size_t k = 0; k < mImgStarAy.size(); ++k)
        mImgStarAy[k] = FindUnder<engine::Sprite>(panel, "S_Star" + std::to_string(k + 1));
    engine::Camera* camera = FindInLayout<engine::Camera>("L2D_Camera");
    if (camera) mL2DRender = camera->object().getOrAddComponent<L2DRender>();
    // The camera stands off screen and draws into the picture beside the character's panel: drawn straight to the
    // screen it came before the screen's own backdrop, which covered it.
    mL2DTexture = FigureLoad::DrawInto(camera, FindInLayout<engine::TextureWidget>("CharTexture"));
    mL2DTransParent = FindInLayout("G_CharL2D");
    ShowTitleInfoText();
    if (engine::ScrollView* view = mScrollPanItem.get()) view->resetPosition();
    UpdateUI();
    // The header and the tiers are already filled at this point; the figure and the background
    // follow over later frames. The task gets a Ref to the page so that it can notice when the
    // page has gone while it waited.
    FrameTaskManager::StartFrameTaskEx(LoadMoneyEvent(engine::Ref<UI_MoneyEvent>(this)));
}

void UI_MoneyEvent::OnShow(bool isShow) {
    if (isShow) {
        // Showing the page marks the current serial as watched in memory; the log is handed to the
        // preferences when the page is hidden.
        if (UI_MoneyEvent_cpp::KindInRange(mNowEvtKind))
            AddVideoWatched(mNowEvtKind, UI_MoneyEvent_cpp::EventOf(mNowEvtKind).evtSN);
        return;
    }
    GPlayerPrefs::SetVideoWatchLog(GData::mVideoWatchLogDic);
}

void UI_MoneyEvent::onDestroy() {
    UnLoad();
    UISingleton<UI_MoneyEvent>::onDestroy();
}

void UI_MoneyEvent::UnLoad() { FigureLoad::RemoveFigure(mL2DModel, mPicture); }

// ---- the header ----

std::uint32_t UI_MoneyEvent::GetLastTime(std::int32_t kind) {
    if (!UI_MoneyEvent_cpp::KindInRange(kind)) return 0;
    // The subtraction is done in double and converted only when positive, since converting a
    // negative double to an unsigned integer is undefined. An end of 1000 at time 940 gives 60; at
    // or after the end the result is 0.
    const double now = static_cast<double>(static_cast<std::int64_t>(GFunction::GetUtcNowFixedServerUnix()));
    const double end = UI_MoneyEvent_cpp::EventOf(kind).endTimeUnix;
    return end > now ? static_cast<std::uint32_t>(end - now) : 0;
}

std::u16string UI_MoneyEvent::GetTimeStr(std::uint32_t secs) {
    return GFunction::GetCommStr(CommonTexts::TimeLeft) + u"\n" + GFunction::GetExtraTime(secs);
}

void UI_MoneyEvent::ShowTitleInfoText() {
    engine::SceneObject* panel = mObjInfoTrans.get();
    // The panel is moved aside rather than deactivated, so bringing it back means restoring
    // cOriCharInfoPos.
    const auto hidePanel = [panel] {
        if (panel) panel->transform().setLocalPosition(INFO_HIDE_POS);
    };
    // Without a valid kind there is no event to read, so the layout's own texts are blanked and
    // the class icon is made transparent.
    if (!UI_MoneyEvent_cpp::KindInRange(mNowEvtKind)) {
        hidePanel();
        if (engine::Label* l = mLblTimeText.get()) l->setText(u"");
        if (engine::Label* l = mLblInfoText.get()) l->setText(u"");
        if (engine::Sprite* s = mImgCharClass.get()) s->setAlpha(0.0f);
        for (engine::Label* l : {mLblCharName.get(), mLblCharMaxHP.get(), mLblCharMaxATK.get(), mLblCharMaxDEF.get()})
            if (l) l->setText(u"");
        return;
    }
    const TMoneyEvent& e = UI_MoneyEvent_cpp::EventOf(mNowEvtKind);
    const std::uint32_t left = GetLastTime(mNowEvtKind);
    // LONG_EVENT_SEC is 60 days. UpdateTime repeats this test; if the two differed, the label
    // blanked here would be filled again by the next update.
    if (engine::Label* l = mLblTimeText.get())
        l->setText(mNowEvtKind == 2 && left > LONG_EVENT_SEC ? std::u16string() : GetTimeStr(left));
    SceneObjectUtil::SetGobjActive(mBtnPlayObj, e.VideoID != 0);
    const std::uint32_t now = GFunction::GetMoneyEvtNowValByKind(mNowEvtKind);
    // The zero test avoids a division by zero, and the cap keeps the bar full once the goal is
    // passed: 250 of 1000 gives 0.25, 1500 of 1000 gives 1.
    if (engine::Sprite* bar = mImgChargeBar.get())
        bar->setFillAmount(
            e.needValMax == 0 ? 0.0f : std::min(1.0f, static_cast<float>(now) / static_cast<float>(e.needValMax)));
    if (engine::Label* l = mLblInfoText.get())
        l->setText(GFunction::GetFormatCommStr(UI_MoneyEvent_cpp::InfoText(mNowEvtKind), now, e.needValMax));
    // The panel needs both a character and the lowest bit of flagVal: a flag of 3 passes, a flag
    // of 2 does not. LoadMoneyEvent looks at the character alone, so the figure can appear while
    // this panel stays hidden.
    if (e.ShowCharID != 0 && (e.flagVal & 1) != 0) {
        const TBattleCharData record = GFunction::GetBattleCharData(e.ShowCharID);
        if (record.charID != 0) {
            if (panel) panel->transform().setLocalPosition(cOriCharInfoPos);
            // The numbers shown come from a character generated at the maximum level for its
            // rarity, not from one the player owns.
            const TCharacterData preview = GFunction::GenerateVirtualCharacterData(
                e.ShowCharID, GFunction::GetCharLevelMax(record.rareVal, 0), 0, 5);
            if (engine::Sprite* s = mImgCharClass.get()) {
                s->setSpriteName(GFunction::GetCharacterProfessionPic(e.ShowCharID));
                s->setAlpha(1.0f);
            }
            if (engine::Label* l = mLblCharName.get()) l->setText(GFunction::GetCharName(e.ShowCharID, false));
            if (engine::Label* l = mLblCharMaxHP.get()) l->setText(engine::text::format(u"{0}", preview.CharHp()));
            if (engine::Label* l = mLblCharMaxATK.get()) l->setText(engine::text::format(u"{0}", preview.CharAtk()));
            if (engine::Label* l = mLblCharMaxDEF.get()) l->setText(engine::text::format(u"{0}", preview.CharDef()));
            for (std::size_t k = 0; k < mImgStarAy.size(); ++k) {
                engine::Sprite* star = mImgStarAy[k].get();
                if (!star) continue;
                // From rarity 6 on, all six stars use the other sprite. Below that, star k is
                // visible while k + 1 does not exceed the rarity, so rarity 4 shows the first four
                // and makes the last two transparent.
                if (record.rareVal >= 6) {
                    star->setSpriteName("UIp_048a");
                    star->setAlpha(1.0f);
                } else {
                    star->setSpriteName("UIp_048");
                    star->setAlpha(k + 1 <= record.rareVal ? 1.0f : 0.0f);
                }
            }
            // Leaving here keeps the panel in view; a missing character, a clear flag or an empty
            // record falls through to hidePanel.
            return;
        }
    }
    hidePanel();
}

void UI_MoneyEvent::update() { UpdateTime(); }

void UI_MoneyEvent::UpdateTime() {
    engine::Label* label = mLblTimeText.get();
    if (!label || !UI_MoneyEvent_cpp::KindInRange(mNowEvtKind)) return;
    const std::uint32_t left = GetLastTime(mNowEvtKind);
    // Once the time left drops to the limit this test stops holding, and the countdown appears on
    // a page that is already open.
    if (mNowEvtKind == 2 && left > LONG_EVENT_SEC) return;
    // The text is rebuilt only on frames where ChkTimeOut returns true, with mDeltaTime kept
    // between frames for it.
    if (GFunction::ChkTimeOut(mDeltaTime, static_cast<float>(engine::clock().delta()), mChkTime))
        label->setText(GetTimeStr(left));
}

// ---- the tiers ----

void UI_MoneyEvent::UpdateUI() {
    if (!UI_MoneyEvent_cpp::KindInRange(mNowEvtKind)) return;
    // Rows are activated one by one in ShowItem, so an event with a single tier leaves the second
    // layout row hidden.
    const std::size_t n = UI_MoneyEvent_cpp::EventOf(mNowEvtKind).mItemList.size();
    for (std::size_t i = 0; i < n; ++i) ShowItem(static_cast<int>(i));
}

UI_MoneyEvent::TEvtItem* UI_MoneyEvent::GetEvtItem(int i) {
    // Row 0 is the template for new rows, so an empty list leaves nothing to clone and yields
    // null.
    if (i < 0 || mEvtItemList.empty()) return nullptr;
    // Missing rows are added in order up to i, so list position and row number stay in step: the
    // entry at index 2 is "G_Item_3".
    while (static_cast<int>(mEvtItemList.size()) <= i) {
        const int at = static_cast<int>(mEvtItemList.size());
        engine::SceneObject* first = mEvtItemList[0].itemObj.get();
        if (!first) return nullptr;
        engine::SceneObject* obj = engine::scene::instantiate(*first, mTransParent.get());
        const std::string n = std::to_string(at + 1);
        obj->setName("G_Item_" + n);
        obj->transform().setLocalPosition({3.0f, cTopY - static_cast<float>(at) * cDisY, 0.0f});
        obj->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        // The clone still carries the children's names of row 1. They have to be renamed before
        // BindRow searches for them by the new number.
        if (engine::SceneObject* b = FindUnder(obj, "B_Clear_1")) b->setName("B_Clear_" + n);
        if (engine::SceneObject* r = FindUnder(obj, "G_Reward_1_1")) r->setName("G_Reward_" + n + "_1");
        if (engine::SceneObject* r = FindUnder(obj, "G_Reward_1_2")) r->setName("G_Reward_" + n + "_2");
        TEvtItem item;
        BindRow(obj, at + 1, item);
        SceneObjectUtil::SetGobjActive(item.itemObj, false);
        mEvtItemList.push_back(std::move(item));
    }
    // The pointer goes into the vector, so a later call that adds rows can invalidate it. Use it
    // before asking for another row.
    return &mEvtItemList[static_cast<std::size_t>(i)];
}

void UI_MoneyEvent::ShowItem(int i) {
    if (!UI_MoneyEvent_cpp::KindInRange(mNowEvtKind)) return;
    const TMoneyEvent& e = UI_MoneyEvent_cpp::EventOf(mNowEvtKind);
    if (i < 0 || static_cast<std::size_t>(i) >= e.mItemList.size()) return;
    TEvtItem* item = GetEvtItem(i);
    if (!item) return;
    const TMoneyEvtItemData& tier = e.mItemList[static_cast<std::size_t>(i)];
    const std::uint32_t now = GFunction::GetMoneyEvtNowValByKind(mNowEvtKind);
    // COND_KIND has an unused entry at 0 and is indexed by the kind itself, unlike the event
    // array, which needs kind - 1.
    if (engine::Label* l = item->lblInfo.get())
        l->setText(GFunction::GetFormatCommStr(COND_KIND[static_cast<std::size_t>(mNowEvtKind)], tier.needVal));
    for (std::size_t j = 0; j < item->rewardObjAy.size(); ++j) {
        engine::SceneObject* widget = item->rewardObjAy[j].get();
        const TCommItemData& prize = tier.PrizeAy[j];
        // A prize of kind 0 is an empty slot: its widget is not filled, and the next line hides
        // it.
        if (prize.itemKind != 0 && widget) GFunction::SetReward(widget, prize, true, false, true, false, false);
        SceneObjectUtil::SetGobjActive(item->rewardObjAy[j], prize.itemKind != 0);
    }
    // The mask is scaled by CLAIMED_DIM while the label takes the alpha as it is, so 1 gives a
    // mask of 0.6 under a fully opaque label.
    const auto overlay = [item](float alpha) {
        if (engine::Sprite* s = item->imgMask.get()) s->setAlpha(alpha * CLAIMED_DIM);
        if (engine::Label* l = item->imgGet.get()) l->setAlpha(alpha);
    };
    const auto wiggle = [item](bool on) {
        engine::TweenRotation* tween = item->trBtnClear.get();
        if (tween) tween->setEnabled(on);
        // Stopping the tween leaves the button at whatever angle it had reached, so the rotation
        // is reset to upright.
        if (!on && item->btnClearObj) item->btnClearObj->transform().setLocalRotation(engine::Quat{});
    };
    engine::Label* progress = item->lblNowVal.get();
    // clearMark counts the claimed tiers, which are always the first ones. With a mark of 2, tiers
    // 0 and 1 show as claimed; tier 2 can be claimed once its value is reached; tier 3, even if
    // reached, shows a disabled button until tier 2 is taken.
    if (static_cast<std::uint32_t>(i) < e.clearMark) {
        if (progress) progress->setText(u"");
        wiggle(false);
        SceneObjectUtil::SetGobjActive(item->btnClearObj, false);
        overlay(1.0f);
    } else if (now < tier.needVal) {
        if (progress) progress->setText(engine::text::format(u"{0}/{1}", now, tier.needVal));
        wiggle(false);
        SceneObjectUtil::SetGobjActive(item->btnClearObj, false);
        overlay(0.0f);
    } else {
        if (progress) progress->setText(u"");
        SceneObjectUtil::SetGobjActive(item->btnClearObj, true);
        const bool claimable = static_cast<std::uint32_t>(i) == e.clearMark;
        EnableBtn(item->btnClear.get(), item->lblClear.get(), claimable);
        wiggle(claimable);
        // The hint bit is only ever set here; ReceiveGetReward clears it.
        if (claimable) GBits::SetBit0_7(GData::mIsMoneyEvtHint, mNowEvtKind - 1, 1);
        overlay(0.0f);
    }
    item->mIdx = static_cast<std::uint8_t>(i);
    SceneObjectUtil::SetGobjActive(item->itemObj, true);
}

void UI_MoneyEvent::BtnClearClick(engine::SceneObject* obj) {
    // The number in the button's name starts at 1, while the list and the tier index sent to the
    // server start at 0. A name whose number matches no row is ignored.
    const std::int32_t n = SceneObjectUtil::GetIDFromObjName(engine::Ref<engine::SceneObject>(obj));
    if (n < 1 || static_cast<std::size_t>(n) > mEvtItemList.size()) return;
    GetReward(mEvtItemList[static_cast<std::size_t>(n - 1)].mIdx);
}

void UI_MoneyEvent::GetReward(std::uint8_t tierIdx) {
    if (!UI_MoneyEvent_cpp::KindInRange(mNowEvtKind)) return;
    auto request = std::make_shared<PacketData>();
    // The order of the fields is part of the request: kind, tier index, event serial.
    request->Push(static_cast<std::uint8_t>(mNowEvtKind));
    request->Push(tierIdx);
    request->Push(UI_MoneyEvent_cpp::EventOf(mNowEvtKind).evtSN);
    GFunction::SendAndWait(request, 6, 12, true);
}

void UI_MoneyEvent::ReceiveGetReward(const TMoneyEventClaim& claim) {
    const std::uint8_t result = claim.result;
    const std::uint8_t kind = claim.kind;
    const std::uint8_t mark = claim.mark;
    // An answer for a kind other than the current one is dropped, since the rows on the page
    // belong to another event.
    if (result != 1 || kind != mNowEvtKind || !UI_MoneyEvent_cpp::KindInRange(kind)) return;
    TMoneyEvent& e = UI_MoneyEvent_cpp::EventOf(kind);
    // A mark of 0 names no claimed tier, and one past the tiers names none the event has: neither claims anything.
    if (mark == 0 || mark > e.mItemList.size()) {
        engine::logf(engine::LogLevel::Error, UI_MoneyEvent_cpp::kSender, "a claim mark {} of {} tiers is dropped",
                     mark, e.mItemList.size());
        return;
    }
    e.clearMark = mark;
    // The mark is the count of claimed tiers after this claim, so the tier just claimed is one
    // below it: a mark of 3 pays out tier 2. The check above rules out a mark of 0, which would
    // wrap around here.
    const std::size_t c = mark - 1u;
    UI_Reward::SetReward1(e.mItemList[c].PrizeAy[0]);
    UI_Reward::SetReward2(e.mItemList[c].PrizeAy[1]);
    UI_Reward::Inst()->Show(true);
    // The bit must be cleared before the rows are redrawn: if the next tier has already been
    // reached, its ShowItem call sets the bit again, and clearing afterwards would lose that hint.
    GBits::SetBit0_7(GData::mIsMoneyEvtHint, kind - 1, 0);
    ShowItem(static_cast<int>(c));
    // After the last tier this index lies past the end, and ShowItem returns without doing
    // anything.
    ShowItem(static_cast<int>(c) + 1);
}

void UI_MoneyEvent::BtnPlayClick(engine::SceneObject*) {
    if (!UI_MoneyEvent_cpp::KindInRange(mNowEvtKind)) return;
    // A replay ends in MovieEndCallback, which shows the existing page again instead of opening it
    // anew.
    UI_MovieTexture::SetUI(UI_MoneyEvent_cpp::EventOf(mNowEvtKind).VideoID, true, [] { MovieEndCallback(); });
    CameraEff::Inst()->StartEff(ENewCamEffect::FadeOut, 1.0f, [] { OpenMovie(); });
}

// ---- the figure and the background ----

FrameTask UI_MoneyEvent::LoadMoneyEvent(engine::Ref<UI_MoneyEvent> self) {
    QuickLoadingEff::LoadingStart(u"");
    if (UI_MoneyEvent_cpp::KindInRange(mNowEvtKind)) {
        // The kind is copied because mNowEvtKind is shared and may change while the task waits;
        // the background then still matches the kind the loading began with.
        const std::int32_t kind = mNowEvtKind;
        const std::uint16_t charId = UI_MoneyEvent_cpp::EventOf(kind).ShowCharID;
        if (charId != 0) {
            // The loaded models are held in locals until the page is known to exist, and only then
            // moved to the members that UnLoad uses.
            engine::Ref<L2DModel> figure;
            engine::Ref<T2DModel> picture;
            for (FrameTask t = FigureLoad::LoadFigure(self, charId, mL2DTransParent, mL2DRender,
                                                      UI_MoneyEvent_cpp::kStand, figure, picture);
                 t.MoveNext();)
                co_yield t.TakeYielded();
            // The page can be destroyed while the figure loads. Its members must not be touched
            // then, but the loading display still has to be ended.
            if (!self) {
                QuickLoadingEff::LoadingEnd();
                co_return;
            }
            mL2DModel = figure;
            mPicture = picture;
        }
        // The picture number follows the kind: kind 1 gives "EV203" and kind 4 gives "EV206". No
        // member is used after this wait, so the page needs no second check.
        if (engine::TextureWidget* bg = mImgBg.get())
            co_yield GTextureSys::SetTexture(bg, "EV" + std::to_string(kind + BGPICID - 1));
    }
    QuickLoadingEff::LoadingEnd();
}
