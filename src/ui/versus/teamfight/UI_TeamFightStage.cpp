/*
 * Fills the stage page from GData, keeps the host's edits in members and hands them on when the OK
 * button is clicked. Both openers set mOpenMode before Show, because OnShow picks the set-up from
 * it. Widget events copy the stage, requirement, password and message into members, and
 * ClickedRoomOk reads those members rather than the widgets. In create mode it stores the edits in
 * GData and opens the team set-up; in modify mode it sends a request, and this page writes GData
 * only once GetModifyRoomSuccess runs.
 */
#include "ui/versus/teamfight/UI_TeamFightStage.h"

#include "app/BattleCalls.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/time/WallClock.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/PopupList.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/TeamFightTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"
#include "ui/versus/teamfight/UI_TeamFightInfo.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace UI_TeamFightStage_cpp {

constexpr std::uint8_t kMain = 120;
constexpr std::uint8_t kModifyRoom = 29;

// Turns the row name given by BuildStageList back into a list index. The whole name must parse as
// a number: "12" gives 12, while "12a", an empty name or a null entry gives 0, the first stage.
int EntryIndex(const engine::SceneObject* entry) {
    if (!entry) return 0;
    const std::string& name = entry->name();
    int d = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), d);
    return ec == std::errc() && end == name.data() + name.size() ? d : 0;
}

}  // namespace UI_TeamFightStage_cpp

void UI_TeamFightStage::OpenForCreate() {
    UI_TeamFightStage* stage = Inst();
    stage->mOpenMode = EOpenMode::Create;
    stage->Show(true);
}

void UI_TeamFightStage::OpenForModify() {
    UI_TeamFightStage* stage = Inst();
    stage->mOpenMode = EOpenMode::Modify;
    stage->Show(true);
}

void UI_TeamFightStage::OnLoadComplete() {
    mStageObj = FindInLayout("Grp_Room/ListPanel/G1");
    // The layout row serves only as the template for BuildStageList, so it is hidden here and each
    // copy is switched on in DrawStage.
    if (engine::SceneObject* tmpl = mStageObj.get()) tmpl->setActive(false);
    mStageScrollBar = FindInLayout<engine::ScrollBar>("Grp_Room/SlideBar");
    mRequirePopupList = FindInLayout<engine::PopupList>("Grp_Room/poplistpanel/FilterSort");
    mPasswordInput = FindInLayout<engine::InputField>("Grp_Room/OtherPanel/PassWordInput");
    mPasswordIcon = FindInLayout("Grp_Room/OtherPanel/B_Choice/S1");
    mMessageInput = FindInLayout<engine::InputField>("Grp_Room/OtherPanel/MessgeInput");
    mRoomOkBtn = FindInLayout("Grp_Room/OtherPanel/B01");
    mRoomOkBtnLabel = FindInLayout<engine::Label>("Grp_Room/OtherPanel/B01/L1");
    BindClick(FindInLayout("Grp_Room/OtherPanel/B_Choice"), &UI_TeamFightStage::ClickedPwSet);
    BindClick(mRoomOkBtn.get(), &UI_TeamFightStage::ClickedRoomOk);
    // The callbacks capture a Ref and look it up at each change, so a change event does nothing
    // once the Ref no longer yields the page.
    const engine::Ref<UI_TeamFightStage> self(this);
    if (engine::PopupList* list = mRequirePopupList.get())
        list->onChange.add([self] {
            if (UI_TeamFightStage* s = self.get()) s->ClickedRequire();
        });
    if (engine::InputField* input = mPasswordInput.get())
        input->onChange.add([self] {
            if (UI_TeamFightStage* s = self.get()) s->ClickedPwInput();
        });
    if (engine::InputField* input = mMessageInput.get())
        input->onChange.add([self] {
            if (UI_TeamFightStage* s = self.get()) s->ClickedMessage();
        });
}

void UI_TeamFightStage::OnShow(bool isShow) {
    if (!isShow) return;
    // The items must be in place before either set-up runs, because ShowChoice selects the
    // requirement by its text.
    SetRequireList();
    if (mOpenMode == EOpenMode::Create) CreateSetUp();
    if (mOpenMode == EOpenMode::Modify) ModifySetUp();
}

void UI_TeamFightStage::onDestroy() {
    // The rows are copies made at run time by this class, so they are destroyed here before the
    // base class does its own teardown.
    ClearStageList();
    UISingleton<UI_TeamFightStage>::onDestroy();
}

void UI_TeamFightStage::SetRequireList() {
    engine::PopupList* list = mRequirePopupList.get();
    if (!list) return;
    list->clear();
    // Item i carries the text RequirementBase + i, so an item's position equals the
    // EConnBattRequire value it stands for. ShowChoice and ClickedRequire both rely on that match.
    for (int i = 0; i < kRequireCount; ++i) list->addItem(GFunction::GetCommStr(TeamFightTexts::RequirementBase + i));
}

void UI_TeamFightStage::ClearStageList() {
    for (const auto& entry : mStageObjList)
        if (engine::SceneObject* obj = entry.get()) engine::scene::destroy(obj);
    mStageObjList.clear();
}

// Makes one row per entry of mConnBattStageList in the same order, so row i, its name and list
// index i all mean the same stage. Without a template the old rows are still removed and the list
// stays empty.
void UI_TeamFightStage::BuildStageList() {
    ClearStageList();
    engine::SceneObject* tmpl = mStageObj.get();
    if (!tmpl) return;
    const engine::Vec3 base = tmpl->transform().localPosition();
    for (std::size_t i = 0; i < GData::mConnBattStageList.size(); ++i) {
        engine::SceneObject* entry = engine::scene::instantiate(*tmpl, tmpl->parent(), false);
        entry->transform().setLocalScale(tmpl->transform().localScale());
        entry->transform().setLocalRotation(tmpl->transform().localRotation());
        // Rows run downward from the template: with it at y 100, row 2 stands at 100 - 180 * 2 =
        // -260.
        entry->transform().setLocalPosition({base.x, base.y - STAGE_Y_SIZE * static_cast<float>(i), base.z});
        entry->setName(std::to_string(i));
        DrawStage(entry, GData::mConnBattStageList[i]);
        mStageObjList.emplace_back(entry);
    }
    if (engine::ScrollBar* bar = mStageScrollBar.get()) bar->setValue(0.0f);
}

// With half a second left the result is 1. A close time that has passed still gives a number, zero
// or negative, so callers can tell it from a date that could not be made.
std::optional<std::int64_t> UI_TeamFightStage::SecondsUntilClose(const TDate& close, const engine::DateTime& now) {
    const std::optional<engine::DateTime> at =
        engine::DateTime::tryMake(2000 + close.Year, close.Month, close.Day, close.Hour);
    if (!at) return std::nullopt;
    return static_cast<std::int64_t>(std::ceil((*at - now).totalSeconds()));
}

// Fills one row from the battle's table record. A child that is not found is skipped and the rest
// is still drawn. The time left is a snapshot taken now; a new one is made when the page is shown
// again.
void UI_TeamFightStage::DrawStage(engine::SceneObject* entry, std::uint16_t connectID) {
    const TConnectBattle battle = GFunction::GetConnectBattleData(connectID);
    if (auto* l = FindUnder<engine::Label>(entry, "L_Ap"))
        l->setText(GFunction::GetFormatCommStr(TeamFightTexts::ApCost, static_cast<int>(battle.costAP)));
    if (auto* l = FindUnder<engine::Label>(entry, "TimeLeft")) {
        // The device's UTC clock read as a plain date, as the table's dates are written.
        const engine::DateTime now = engine::DateTime::fromUnixSeconds(engine::wallClock().utcNow().toUnixSeconds());
        const std::optional<std::int64_t> left = SecondsUntilClose(battle.closeDate, now);
        // A battle without a valid close date gets a blank time and a log line, but its row is
        // still drawn and can be chosen.
        if (!left)
            engine::logf(engine::LogLevel::Warning, "UI_TeamFightStage", "battle {} has no valid close date",
                         connectID);
        l->setText(left ? GFunction::SwitchTimeFormat(*left) : u"");
    }
    if (auto* banner = FindUnder<engine::TextureWidget>(entry, "Banner"))
        FrameTaskManager::StartFrameTaskEx(
            GTextureSys::SetTexture(banner, UI_TeamFightInfo::BannerName(battle.bannerID)), nullptr, this, 0.0f, false);
    BindClick(entry, &UI_TeamFightStage::ClickedStageObj);
    entry->setActive(true);
}

// Marks the row whose index equals mStageChoiceIdx and unmarks the others, so -1 leaves no row
// marked.
void UI_TeamFightStage::ShowChoice() {
    for (std::size_t i = 0; i < mStageObjList.size(); ++i)
        if (auto* select = FindUnder(mStageObjList[i].get(), "Select"))
            select->setActive(static_cast<int>(i) == mStageChoiceIdx);
    if (engine::PopupList* list = mRequirePopupList.get())
        list->setValue(GFunction::GetCommStr(TeamFightTexts::RequirementBase + static_cast<int>(mRequire)));
}

// Brings the tick, the field's text and its collider into line with mIsSetPw, which callers must
// settle first. Switched off, the field is blank and its collider disabled.
void UI_TeamFightStage::ShowPassword() {
    if (engine::SceneObject* tick = mPasswordIcon.get()) tick->setActive(mIsSetPw);
    if (engine::InputField* input = mPasswordInput.get()) {
        input->setValue(mIsSetPw ? mPwValue : u"");
        EnableCollider(&input->object(), mIsSetPw);
    }
}

void UI_TeamFightStage::ClickedStageObj(engine::SceneObject* entry) {
    mStageChoiceIdx = UI_TeamFightStage_cpp::EntryIndex(entry);
    ShowChoice();
    // CreateSetUp keeps the button off while no stage is chosen; a click on a row supplies the
    // choice.
    EnableBtn(mRoomOkBtn.get(), true);
}

void UI_TeamFightStage::ClickedRequire() {
    const engine::PopupList* list = mRequirePopupList.get();
    if (!list) return;
    // The popup gives the chosen text, so its position is searched for: the text of item 3 gives
    // value 3, and a text that is not found gives 0. The clamp keeps the cast within 0 to 7.
    const auto it = std::find(list->items.begin(), list->items.end(), list->value());
    const int idx = it == list->items.end() ? 0 : static_cast<int>(it - list->items.begin());
    mRequire = static_cast<EConnBattRequire>(std::clamp(idx, 0, kRequireCount - 1));
}

void UI_TeamFightStage::ClickedPwSet(engine::SceneObject*) {
    mIsSetPw = !mIsSetPw;
    // Switching off drops the typed password, so switching on again starts from an empty field.
    if (!mIsSetPw) mPwValue.clear();
    ShowPassword();
}

void UI_TeamFightStage::ClickedPwInput() {
    // Text counts only while the password is switched on; a change event that comes while it is
    // off leaves the value empty.
    if (const engine::InputField* input = mPasswordInput.get()) mPwValue = mIsSetPw ? input->value() : u"";
}

void UI_TeamFightStage::ClickedMessage() {
    if (const engine::InputField* input = mMessageInput.get()) mMessage = input->value();
}

// Starts a new room from defaults. The rows are built first because ShowChoice marks them, and the
// members are set before the two Show calls that draw from them.
void UI_TeamFightStage::CreateSetUp() {
    BuildStageList();
    mStageChoiceIdx = -1;
    mRequire = EConnBattRequire::All;
    mIsSetPw = false;
    mPwValue.clear();
    mMessage = GFunction::GetCommStr(TeamFightTexts::DefaultMessage);
    ShowChoice();
    ShowPassword();
    if (engine::InputField* input = mMessageInput.get()) input->setValue(mMessage);
    EnableBtn(mRoomOkBtn.get(), false);
    if (engine::Label* l = mRoomOkBtnLabel.get()) l->setText(GFunction::GetCommStr(TeamFightTexts::CreateOk));
}

// Opens with the room's present settings read back from GData. A room password that is not empty
// is what counts as switched on.
void UI_TeamFightStage::ModifySetUp() {
    BuildStageList();
    const auto& list = GData::mConnBattStageList;
    const auto it = std::find(list.begin(), list.end(), GData::mConnStageID);
    // If the room's stage is not in the list, no row is marked and ClickedRoomOk returns early
    // until the host picks one.
    mStageChoiceIdx = it == list.end() ? -1 : static_cast<int>(it - list.begin());
    mRequire = GData::mConnRequire;
    mIsSetPw = !GData::mConnRoomPw.empty();
    mPwValue = GData::mConnRoomPw;
    mMessage = GData::mConnRoomMsg;
    ShowChoice();
    ShowPassword();
    if (engine::InputField* input = mMessageInput.get()) input->setValue(mMessage);
    EnableBtn(mRoomOkBtn.get(), true);
    if (engine::Label* l = mRoomOkBtnLabel.get()) l->setText(GFunction::GetCommStr(TeamFightTexts::ModifyOk));
}

void UI_TeamFightStage::ClickedRoomOk(engine::SceneObject*) {
    const auto& list = GData::mConnBattStageList;
    if (mStageChoiceIdx < 0 || static_cast<std::size_t>(mStageChoiceIdx) >= list.size()) return;
    // An empty text means no password when ModifySetUp reads the room back, so a switched-on
    // password has to contain something.
    if (mIsSetPw && mPwValue.empty()) {
        UI_MsgBox::ShowOk(TeamFightTexts::EmptyPassword);
        return;
    }
    const std::uint16_t connectID = list[static_cast<std::size_t>(mStageChoiceIdx)];
    if (mOpenMode == EOpenMode::Modify) {
        // When all four settings equal the room's, the page closes without a request. A change to
        // the message alone is enough to send one.
        if (connectID == GData::mConnStageID && mRequire == GData::mConnRequire && mPwValue == GData::mConnRoomPw &&
            mMessage == GData::mConnRoomMsg) {
            UI_MainBottom::Inst()->closeLvBPage();
            return;
        }
        SendModifyRoom(connectID);
        return;
    }
    if (mOpenMode != EOpenMode::Create) return;
    // The stage is not stored here; its id goes to OpenConnectBattleSetting through the callback
    // below.
    GData::mConnRequire = mRequire;
    GData::mConnRoomPw = mPwValue;
    GData::mConnRoomMsg = mMessage;
    BattleCalls::ClearExploreSetting();
    // The callback captures these copies instead of the page, so it uses the values as they were
    // at the click, whenever it runs.
    const EConnBattRequire require = mRequire;
    const std::u16string message = mMessage;
    const std::u16string password = mPwValue;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::EXPLORE_INFO,
        [connectID, require, message, password] {
            BattleCalls::OpenConnectBattleSetting(true, connectID, 0, require, message, password);
        },
        [] { BattleCalls::CloseExploreSetting(); }, GFunction::GetConnectBattleTitleStr(connectID), true, 1, true,
        true);
}

// Pushes the stage, requirement, message and password in the order the packet carries them. A
// click made while a reply is awaited sends nothing.
void UI_TeamFightStage::SendModifyRoom(std::uint16_t connectID) {
    if (GFunction::IsWaitServer()) return;
    auto request = std::make_shared<PacketData>(true);
    request->Push(connectID);
    request->Push(static_cast<std::uint16_t>(mRequire));
    request->Push(mMessage);
    request->Push(mPwValue);
    GFunction::SendLURAndWait(request, UI_TeamFightStage_cpp::kMain, UI_TeamFightStage_cpp::kModifyRoom, true);
}

// Called through mChangeFollow when the change is accepted. The reply's content is not read: the
// page's own members are what goes into GData. That happens before UpdateRoom, so whatever the
// redraw reads there is already new.
void UI_TeamFightStage::GetModifyRoomSuccess() {
    const auto& list = GData::mConnBattStageList;
    if (mStageChoiceIdx >= 0 && static_cast<std::size_t>(mStageChoiceIdx) < list.size())
        GData::mConnStageID = list[static_cast<std::size_t>(mStageChoiceIdx)];
    GData::mConnRequire = mRequire;
    GData::mConnRoomPw = mPwValue;
    GData::mConnRoomMsg = mMessage;
    if (UI_TeamFightRoom::ExistAndVisible()) UI_TeamFightRoom::Inst()->UpdateRoom();
    UI_MainBottom::Inst()->closeLvBPage();
}
