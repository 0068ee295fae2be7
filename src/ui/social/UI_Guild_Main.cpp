// The guild screen's frame: its controls, its pages and back stack, the main page with the buttons each job may
// use, the guild message editor, the application switch, leaving and disbanding, and the ways to the guild mail,
// the defence map and the guild exchange.

#include "ui/social/UI_Guild.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/tasks/Wait.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/texts/DefenceTexts.h"
#include "rules/texts/FriendTexts.h"
#include "rules/texts/GuildTexts.h"
#include "ui/common/Com_LongClick.h"
#include "ui/explore/UI_WorldMap.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/shop/UI_Store.h"
#include "ui/social/UI_Mail.h"

#include <memory>

namespace UI_Guild_Main_cpp {

// Counted in UTF-16 units, so a character outside the basic plane counts as two. 119 units pass
// and 120 bring up the box.
constexpr std::size_t GUILD_MESSAGE_MAX = 119;
// Seconds for which WaitApplyBtnState keeps the application switch disabled after a press.
constexpr float APPLY_BTN_LOCK_TIME = 3.0f;
// The mask dims the page to half under the message editor and the contribution box, fading either way.
constexpr float MASK_ALPHA = 0.5f;
constexpr float MASK_FADE_SECS = 0.2f;
constexpr float EDITOR_SCALE_SECS = 0.1f;
constexpr float APPLY_SWITCH_FADE_SECS = 0.08f;

using EShowPage = UI_Guild::EShowPage;

// The title of each page, by page number.
constexpr std::int32_t kPageTitles[] = {0,
                                        GuildTexts::MenuTitle,
                                        GuildTexts::JobsTitle,
                                        GuildTexts::ApplyListTitle,
                                        GuildTexts::BaseTitle,
                                        GuildTexts::MembersTitle,
                                        0,
                                        GuildTexts::JobsTitle};
// SetMain passes this as both the open and the closed colour, so a disabled button there differs
// in its label's effect colour, not in its text colour.
const engine::Color kBtnLabelOpenColor{0.003f, 0.109f, 0.298f, 1.0f};

// Opens the home page through the bottom bar, handing over one action that shows it and one that
// closes and destroys it. B_QuitGuild uses it to leave the guild screen.
void OpenHome() {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::HOME, [] { UI_Home::Inst()->Show(true); }, [] { UISingleton<UI_Home>::CloseAndDestroy(); },
        GFunction::GetHometownNameByStageClear(), true, 1, true, true);
}

// A box whose OK cuts the message input to the longest message the server takes.
void ShowMessageTooLong(const engine::Ref<engine::InputField>& input) {
    UI_MsgBox::Inst()->ShowOneBtnMsg(GuildTexts::MessageTooLong,
                                     [input](const std::vector<std::int32_t>&) {
                                         // The box can outlast the input field, so the callback
                                         // holds a reference and asks it again when OK is pressed.
                                         // Text within the limit passes through substr unchanged.
                                         if (engine::InputField* f = input.get())
                                             f->setValue(f->value().substr(0, UI_Guild_Main_cpp::GUILD_MESSAGE_MAX));
                                     },
                                     {});
}

}  // namespace UI_Guild_Main_cpp

// ---- action buttons ----

UI_Guild::TButton::TButton(engine::SceneObject* parent, std::string_view name) {
    // Looks up the button by name under its parent, then its label under the button itself, so
    // each button finds its own "Label".
    engine::SceneObject* obj = FindUnder(parent, name);
    mBtnObj = obj;
    mBtn = ComponentOf<engine::Button>(obj);
    mBtnLabel = FindUnder<engine::Label>(obj, "Label");
}

// Enabling and showing are separate: this decides whether the button reacts, IsShowBtn whether it
// is there at all.
void UI_Guild::TButton::SetBtnState(bool isOpen) {
    if (engine::Button* b = mBtn.get()) b->setIsEnabled(isOpen);
}

// A missing button counts as disabled.
bool UI_Guild::TButton::BtnState() const { return mBtn && mBtn->isEnabled(); }

void UI_Guild::TButton::IsShowBtn(bool isShow) { SceneObjectUtil::SetGobjActive(mBtnObj, isShow); }

void UI_Guild::TButton::SetLabelColor(const engine::Color& openColor, const engine::Color& closeColor) {
    engine::Label* label = mBtnLabel.get();
    if (!label) return;
    // The colours follow the state at the time of the call, so SetBtnState has to come first, as
    // it does in SetMain.
    if (BtnState()) {
        label->setColor(openColor);
        label->setEffectColor(engine::Color::white);
    } else {
        label->setColor(closeColor);
        // The closed state greys the effect colour but keeps its alpha, so the strength of an
        // outline or shadow set in the layout is preserved.
        label->setEffectColor({0.5f, 0.5f, 0.5f, label->effectColor().a});
    }
}

void UI_Guild::TButton::SetBtnLabel(std::u16string btnStr) {
    if (engine::Label* label = mBtnLabel.get()) label->setText(std::move(btnStr));
}

// ---- screen cycle ----

void UI_Guild::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    // The four page objects must be found before the binds below: the message and main panels
    // search under mMain, the member list under mMember, and the facility and contribution panels
    // under mBase.
    mMain = FindUnder(root, "Main");
    mMember = FindUnder(root, "Member");
    mBase = FindUnder(root, "Base");
    mSetJob = FindUnder(root, "SetJob");
    mMask = FindUnder<engine::Sprite>(root, "Mask");
    mMessage.bind(*this, mMain.get());
    mMainPage.bind(*this, mMain.get());
    mMembers.bind(*this);
    mFacilities.bind(*this);
    mContribution.bind(*this);
    mJobs.bind(*this);
}

void UI_Guild::MessagePanel::bind(UI_Guild& screen, engine::SceneObject* main) {
    mMessageEditUI = FindUnder(main, "AnnouncementEdit");
    mGuildMessageOKBtn = FindUnder(mMessageEditUI.get(), "B_Right");
    screen.BindClick(mGuildMessageOKBtn.get(), &UI_Guild::B_MessageEditOK);
    mEditMessageInput = FindUnder<engine::InputField>(mMessageEditUI.get(), "Input");
    if (engine::InputField* field = mEditMessageInput.get()) {
        // The field keeps this callback, so it holds a reference to the screen instead of a bare
        // pointer and does nothing once the screen has gone. The slider and long press callbacks
        // below follow the same pattern.
        engine::Ref<UI_Guild> self(&screen);
        field->onSubmit.add([self] {
            if (UI_Guild* me = self.get()) me->I_GuildMessageInput();
        });
    }
    mEditGuildMessageBtn = FindUnder(main, "B_Edit");
    screen.BindClick(mEditGuildMessageBtn.get(), &UI_Guild::B_MessageEdit);
    mSendGuildMailBtn = FindUnder(main, "B_SendMail");
    screen.BindClick(mSendGuildMailBtn.get(), &UI_Guild::B_SendGuildMail);
}

void UI_Guild::MainPagePanel::bind(UI_Guild& screen, engine::SceneObject* main) {
    engine::SceneObject* openApply = FindUnder(main, "OpenApplication");
    mOpenApply = ComponentOf<engine::Button>(openApply);
    mOpenApplyS = FindUnder<engine::Sprite>(openApply, "Sprite");
    screen.BindClick(openApply, &UI_Guild::B_OpenApply);

    // Each row ties an object name to the member that stores the button and to its click handler.
    // A new main page button needs just one more row here.
    const struct {
        const char* name;
        TButton MainPagePanel::*field;
        void (UI_Guild::*handler)(engine::SceneObject*);
    } buttons[] = {{"B_1", &MainPagePanel::mMemberApplyBtn, &UI_Guild::B_MemberApply},
                   {"B_2", &MainPagePanel::mDisbandBtn, &UI_Guild::B_Disband},
                   {"B_3", &MainPagePanel::mJobSetBtn, &UI_Guild::B_JobSet},
                   {"B_4", &MainPagePanel::mExchangeBtn, &UI_Guild::B_GuildExchange},
                   {"B_5", &MainPagePanel::mQuitGuildBtn, &UI_Guild::B_QuitGuild},
                   {"B_6", &MainPagePanel::mMemberListBtn, &UI_Guild::B_MemberList},
                   {"B_7", &MainPagePanel::mContributionBtn, &UI_Guild::B_Contribution},
                   {"B_8", &MainPagePanel::mDefendBattleBtn, &UI_Guild::B_Defend}};
    for (const auto& b : buttons) {
        this->*b.field = TButton(main, b.name);
        screen.BindClick((this->*b.field).mBtnObj.get(), b.handler);
    }
    mGuildNameL = FindUnder<engine::Label>(main, "L_Name");
    mGuildRankL = FindUnder<engine::Label>(main, "L_Rank");
    mGuildPointL = FindUnder<engine::Label>(main, "L_Point");
    mGuildMemberCountL = FindUnder<engine::Label>(main, "L_Member");
    mGuildIDL = FindUnder<engine::Label>(main, "L_Id");
    mGuildBaseL = FindUnder<engine::Label>(main, "L_Building1");
    mGuildAtkBaseL = FindUnder<engine::Label>(main, "L_Building2");
    mGuildDefBaseL = FindUnder<engine::Label>(main, "L_Building3");
    mGuildEnergyBaseL = FindUnder<engine::Label>(main, "L_Building4");
    mGuildMessageL = FindUnder<engine::Label>(main, "InfoText");
    mGuildPic = FindUnder<engine::TextureWidget>(main, "MainPicture");
}

void UI_Guild::MemberListPanel::bind(UI_Guild& screen) {
    engine::SceneObject* member = screen.mMember.get();
    mBottomObj = FindUnder(member, "BottomObject");
    // Searched from the layout root, not under the member page. It is a template for rows, and
    // OnShow hides it.
    mGuildmemberSample = FindUnder(screen.LayoutRoot(), "GuildMemberSample");
    mListPanel = FindUnder<engine::Panel>(member, "List");
    mGuildMemberListCountL = FindUnder<engine::Label>(member, "Quantity");
    mDragBox = FindUnder(member, "DragBox");
    // The drag box and update feed the same handler; update passes no object and no movement.
    screen.BindDrag(mDragBox.get(), &UI_Guild::ListOnDragEvent);
}

void UI_Guild::FacilitiesPanel::bind(UI_Guild& screen) {
    // The template for the facility boxes. SetBase clones it into mList and does nothing for a box
    // it has yet to make if either of the two is missing.
    mBuildSample = FindUnder(screen.LayoutRoot(), "BuildingSample");
    mList = FindUnder(screen.mBase.get(), "List");
}

void UI_Guild::ContributionPanel::bind(UI_Guild& screen) {
    mContributionUI = FindUnder(screen.mBase.get(), "Info");
    engine::SceneObject* info = mContributionUI.get();
    mOkBtn = FindUnder(info, "B_OK");
    mCanelBtn = FindUnder(info, "B_CANCEL");
    screen.BindClick(mOkBtn.get(), &UI_Guild::B_ContributionOK);
    screen.BindClick(mCanelBtn.get(), &UI_Guild::B_ContributionCanel);
    mAddValueBtn = FindUnder(info, "AddButton");
    mReduceValueBtn = FindUnder(info, "ReduceButton");
    // Both buttons get the same two handlers: a click changes the amount by one unit, a hold
    // changes it by a growing step. The handlers recognise the button by its name.
    for (engine::SceneObject* step : {mAddValueBtn.get(), mReduceValueBtn.get()}) {
        if (!step) continue;
        screen.BindClick(step, &UI_Guild::B_ContributionValue);
        Com_LongClick* hold = G_EventLongClick::Get(*step);
        hold->SetErrorValue(80);
        engine::Ref<UI_Guild> self(&screen);
        hold->onLongClick_Continued = [self](engine::SceneObject* obj, int count) {
            if (UI_Guild* me = self.get()) me->Long_ContributionValue(obj, count);
        };
    }
    mContributionValueL = FindUnder<engine::Label>(info, "ContributionCount");
    // The label has the same name as the panel that holds it, so it is searched from the panel and
    // not from the page.
    mInfoL = FindUnder<engine::Label>(info, "Info");
    mSelfMoneyL = FindUnder<engine::Label>(info, "Info2");
    mMoneySlider = FindUnder<engine::Slider>(info, "MoneySlider");
    if (engine::Slider* slider = mMoneySlider.get()) {
        // Kept apart from the slider so that SetContribution can switch touches off while the
        // player has less than one unit of coins.
        mMoneySliderCollider = slider->object().getComponent<engine::BoxCollider>();
        engine::Ref<UI_Guild> self(&screen);
        // Moving the slider rewrites the amount label, and it is the label that B_ContributionOK
        // reads when it sends.
        slider->onChange.add([self] {
            if (UI_Guild* me = self.get()) me->OnMoneySliderChange();
        });
    }
}

void UI_Guild::JobSetPanel::bind(UI_Guild& screen) {
    engine::SceneObject* root = screen.LayoutRoot();
    mMasterBtn = FindUnder(root, "B_Master");
    mSubMasterBtn = FindUnder(root, "B_SubMaster");
    screen.BindClick(mMasterBtn.get(), &UI_Guild::B_Master);
    screen.BindClick(mSubMasterBtn.get(), &UI_Guild::B_SubMaster);
}

void UI_Guild::OnShow(bool isShow) {
    // Hiding needs no work here. On showing, the templates are put away first, then the main page
    // is brought up and filled.
    if (!isShow) return;
    SceneObjectUtil::SetGobjActive(mMembers.mGuildmemberSample, false);
    SceneObjectUtil::SetGobjActive(mFacilities.mBuildSample, false);
    SetUI(EShowPage::MAIN);
    SetMain();
}

void UI_Guild::update() {
    // The rows follow the list also while it coasts after the finger lifted.
    if (mMember && mMember->activeSelf() && mMembers.mListPanel) ListOnDragEvent(nullptr, engine::Vec2{});
}

// ---- pages ----

void UI_Guild::ShowUI(EShowPage showPage) {
    // Before the first page is set the screen counts as being on the main page, so there is a page
    // to return to.
    if (mShowPage == EShowPage::NONE) mShowPage = EShowPage::MAIN;
    bool stacked = false;
    // A std::stack cannot be walked through, so a copy is emptied to look for the page.
    for (std::stack<EShowPage> copy = mBeforePage; !copy.empty(); copy.pop())
        stacked = stacked || copy.top() == showPage;
    // The page being left is remembered, except when going back or when the target is already on
    // the stack. Starting from MAIN with MAIN as the last back page, opening JOB_SET and then
    // SETJOB_LIST leaves MAIN and JOB_SET stacked, so two steps back lead through JOB_SET to MAIN.
    if (showPage != mBackPage && !stacked) mBeforePage.push(mShowPage);
    mShowPage = showPage;
    const int page = static_cast<int>(showPage);
    // Keeps the index inside kPageTitles, which has entries 0 to 7. The history above has already
    // changed by then.
    if (page < 1 || page > 7) return;
    engine::Ref<UI_Guild> self(this);
    // The switch is handed to the title change as an action instead of being run here. It captures
    // the page by value and the screen by reference object, so it can run later and copes with a
    // closed screen.
    UI_MainBottom::Action action = [self, showPage] {
        UI_Guild* me = self.get();
        if (!me) return;
        switch (showPage) {
            // The main page checks and fetches guild data here and does not call SetUI itself,
            // unlike the other cases.
            case EShowPage::MAIN:
                ChkSelfGuildDataTime();
                FrameTaskManager::StartFrameTaskEx(GetGuildData(true));
                return;
            case EShowPage::APPLYLIST:
            case EShowPage::MEMBERLIST:
            case EShowPage::SETJOB_LIST:
                // The panel is switched on before its list is filled. All three list pages share
                // this path, and SetList works on whichever page is now in mShowPage.
                me->SetUI(showPage);
                me->SetList();
                return;
            case EShowPage::BASE:
                me->SetUI(showPage);
                me->SetBase();
                return;
            // Pages without data of their own, such as JOB_SET, just switch panels.
            default: me->SetUI(showPage); return;
        }
    };
    using Action = UI_MainBottom::Action;
    // From the main page, back closes the whole guild screen; from any other page it goes one step
    // down the stack.
    Action back = showPage == EShowPage::MAIN ? Action([] { UI_MainBottom::Inst()->closeLvAPage(1); }) : Action([self] {
        if (UI_Guild* me = self.get()) me->BackUI();
    });
    // A title number of 0 stands for no title and gives an empty text.
    const std::int32_t title = UI_Guild_Main_cpp::kPageTitles[page];
    UI_MainBottom::Inst()->changePageTitle(title ? GFunction::GetCommStr(title) : u"", true, std::move(action),
                                           std::move(back), true);
}

// Takes the last page off the stack and shows it. mBackPage must be set before ShowUI runs: it
// stops the page being left from being pushed, or going back from BASE to MAIN would stack BASE
// and the next back would return there.
void UI_Guild::BackUI() {
    if (mBeforePage.empty()) {
        mBackPage = EShowPage::MAIN;
    } else {
        mBackPage = mBeforePage.top();
        mBeforePage.pop();
    }
    // All four panels go off right away, because the next one comes on in the action that ShowUI
    // hands over.
    for (const auto* panel : {&mMain, &mMember, &mBase, &mSetJob}) SceneObjectUtil::SetGobjActive(*panel, false);
    ShowUI(mBackPage);
}

// Exactly one panel matches each page with a case here; the application, member and job choice
// lists share mMember. The mask is cleared first, so no dimming from an editor or contribution box
// carries over to the next page.
void UI_Guild::SetUI(EShowPage showPage) {
    ShowMask(false, nullptr);
    SceneObjectUtil::SetGobjActive(mMain, showPage == EShowPage::MAIN);
    SceneObjectUtil::SetGobjActive(mMember, showPage == EShowPage::APPLYLIST || showPage == EShowPage::MEMBERLIST ||
                                                showPage == EShowPage::SETJOB_LIST);
    SceneObjectUtil::SetGobjActive(mBase, showPage == EShowPage::BASE);
    SceneObjectUtil::SetGobjActive(mSetJob, showPage == EShowPage::JOB_SET);
}

void UI_Guild::ShowMask(bool isShow, engine::SceneObject*) {
    // The mask lies in the screen's own panel, below every pop-up panel of the page, so it needs no new parent.
    engine::Sprite* mask = mMask.get();
    if (!mask) return;
    // A fade still running is stopped first, otherwise two fades would work on the same alpha in
    // opposite directions.
    if (mMaskTween.isActive()) mMaskTween.kill();
    if (isShow) {
        // Switched on before the fade, so the rise in alpha can be seen.
        mask->object().setActive(true);
        mMaskTween = TweenUtil::FadeAlpha(*mask, UI_Guild_Main_cpp::MASK_ALPHA, UI_Guild_Main_cpp::MASK_FADE_SECS, 0.0f,
                                          TweenUtil::Ease::Linear, nullptr);
        return;
    }
    // A mask that is already off needs no fade. Its alpha is set to 0 so that the next show starts
    // from clear.
    if (!mask->object().activeSelf()) {
        mask->setAlpha(0.0f);
        return;
    }
    // Put away once faded out; a mask shown again meanwhile kills this fade and stays.
    mMaskTween = TweenUtil::FadeAlpha(*mask, 0.0f, UI_Guild_Main_cpp::MASK_FADE_SECS, 0.0f, TweenUtil::Ease::Linear,
                                      [held = mMask] {
                                          if (engine::Sprite* m = held.get()) m->object().setActive(false);
                                      });
}

// ---- the main page ----

void UI_Guild::SetMain() {
    // The rank is read first because SetGuildPermissions, further down, decides by it which
    // buttons appear.
    mSelfRank = GFunction::GetMemberRank(GData::mPlayerLoginInfo.playerID);
    for (TButton* b :
         {&mMainPage.mQuitGuildBtn, &mMainPage.mMemberApplyBtn, &mMainPage.mDisbandBtn, &mMainPage.mJobSetBtn,
          &mMainPage.mExchangeBtn, &mMainPage.mMemberListBtn, &mMainPage.mContributionBtn})
        b->SetBtnState(true);
    // The editor is put away at once, without the shrinking that OpenOrCloseEditUI uses, and the
    // flag is reset along with it.
    SceneObjectUtil::SetGobjActive(mMessage.mMessageEditUI, false);
    mMessage.mIsMessageEditorOpen = false;
    // A copy, with a default record when there is no guild data, so the labels below need no
    // further checks.
    const TGuildData guild = GData::mSelfGuildData ? *GData::mSelfGuildData : TGuildData{};
    kit::SetText(mMainPage.mGuildNameL, guild.guildName);
    kit::SetText(mMainPage.mGuildRankL, u"");
    kit::SetText(mMainPage.mGuildPointL, u"");
    kit::SetText(mMainPage.mGuildMemberCountL, GFunction::GetCommStr(GuildTexts::MemberCount) +
                                                   engine::text::toString(guild.guildMemberCount) + u"/" +
                                                   engine::text::toString(guild.guildMemberMaxCount));
    kit::SetText(mMainPage.mGuildIDL,
                 GFunction::GetCommStr(FriendTexts::IdPrefix) + engine::text::toString(guild.guildID));
    ResetGuildMessage();
    // Just the value 1 counts as open. SetApplyStateBtn updates the record and the sprite but not
    // mIsOpenApply, so the next line sets that for B_OpenApply.
    SetApplyStateBtn(guild.isOpenApply == 1);
    mMainPage.mIsOpenApply = guild.isOpenApply == 1;
    for (TButton* b :
         {&mMainPage.mQuitGuildBtn, &mMainPage.mMemberApplyBtn, &mMainPage.mDisbandBtn, &mMainPage.mJobSetBtn,
          &mMainPage.mMemberListBtn, &mMainPage.mContributionBtn, &mMainPage.mDefendBattleBtn})
        b->SetLabelColor(UI_Guild_Main_cpp::kBtnLabelOpenColor, UI_Guild_Main_cpp::kBtnLabelOpenColor);
    SetGuildPermissions();
    SetFacilityData();
    if (engine::TextureWidget* pic = mMainPage.mGuildPic.get())
        FrameTaskManager::StartFrameTaskEx(
            GTextureSys::SetTexture(pic, engine::text::toUtf8(GFunction::GetGuildResName(guild.guildPicId))));
}

void UI_Guild::SetGuildPermissions() {
    // What each job may press; the server checks every request again.
    const bool master = mSelfRank == 1;
    const bool officer = mSelfRank != 0;
    if (mMainPage.mOpenApply) mMainPage.mOpenApply->object().setActive(master);
    SceneObjectUtil::SetGobjActive(mMessage.mSendGuildMailBtn, officer);
    SceneObjectUtil::SetGobjActive(mMessage.mEditGuildMessageBtn, officer);
    mMainPage.mMemberApplyBtn.IsShowBtn(officer);
    // Quitting and disbanding exclude each other: the master sees Disband, all others see Quit.
    mMainPage.mQuitGuildBtn.IsShowBtn(!master);
    mMainPage.mDisbandBtn.IsShowBtn(master);
    mMainPage.mJobSetBtn.IsShowBtn(master);
    for (TButton* b : {&mMainPage.mExchangeBtn, &mMainPage.mMemberListBtn, &mMainPage.mContributionBtn})
        b->IsShowBtn(true);
}

void UI_Guild::SetApplyStateBtn(bool isOpen) {
    // The shared record is changed too, so a later SetMain shows the same state again.
    if (GData::mSelfGuildData) GData::mSelfGuildData->isOpenApply = isOpen ? 1 : 0;
    if (engine::Sprite* s = mMainPage.mOpenApplyS.get()) {
        // Quick changes could leave an older fade running towards the opposite state, so it is
        // stopped first.
        if (mMainPage.mApplySwitchTween.isActive()) mMainPage.mApplySwitchTween.kill();
        mMainPage.mApplySwitchTween =
            TweenUtil::FadeAlpha(*s, isOpen ? 1.0f : 0.0f, UI_Guild_Main_cpp::APPLY_SWITCH_FADE_SECS, 0.0f,
                                 TweenUtil::Ease::Linear, nullptr);
    }
}

// Drops each zero-width space that directly follows a "[" in the stored text: "[", U+200B, "b]"
// becomes "[b]" in the editor. One anywhere else stays, as does the second of two in a row,
// because the character before it is then not a bracket.
std::u16string UI_Guild::EditableMessage(std::u16string_view stored) {
    std::u16string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (!(stored[i] == u'\u200B' && i > 0 && stored[i - 1] == u'[')) out.push_back(stored[i]);
    return out;
}

void UI_Guild::OpenOrCloseEditUI(bool isOpen, bool isClearStr) {
    if (engine::InputField* input = mMessage.mEditMessageInput.get()) {
        std::u16string text =
            isClearStr || !GData::mSelfGuildData ? u"" : EditableMessage(GData::mSelfGuildData->guildMessage);
        // With nothing stored, the field holds the "no message" text as its real value, not as a
        // hint.
        if (text.empty()) text = GFunction::GetCommStr(GuildTexts::NoMessage);
        input->setValue(std::move(text));
    }
    mMessage.mIsMessageEditorOpen = isOpen;
    if (engine::SceneObject* editor = mMessage.mMessageEditUI.get()) {
        // A close still in progress would switch the editor off when it ends, even if it had been
        // opened again meanwhile, so the running tween is stopped first.
        if (mMessage.mEditorTween.isActive()) mMessage.mEditorTween.kill();
        if (isOpen) {
            // Switched on before it grows, since an inactive editor would not show the scaling.
            editor->setActive(true);
            mMessage.mEditorTween =
                TweenUtil::LocalSize(editor->transform(), 1.0f, UI_Guild_Main_cpp::EDITOR_SCALE_SECS,
                                     TweenUtil::Ease::Linear, nullptr, 0.0f);
        } else if (editor->activeSelf()) {
            // The editor goes off when the shrinking ends, not before, so that the movement is
            // seen. An editor that is already off is left alone.
            mMessage.mEditorTween = TweenUtil::LocalSize(
                editor->transform(), 0.0f, UI_Guild_Main_cpp::EDITOR_SCALE_SECS, TweenUtil::Ease::Linear,
                [held = mMessage.mMessageEditUI] { SceneObjectUtil::SetGobjActive(held, false); }, 0.0f);
        }
    }
    ShowMask(isOpen, mMessage.mMessageEditUI.get());
}

void UI_Guild::ResetGuildMessage() {
    const std::u16string message = GData::mSelfGuildData ? GData::mSelfGuildData->guildMessage : u"";
    // Shows the stored text as it is, without the removal that EditableMessage does for the
    // editor.
    kit::SetText(mMainPage.mGuildMessageL, message.empty() ? GFunction::GetCommStr(GuildTexts::NoMessage) : message);
}

void UI_Guild::B_MessageEdit(engine::SceneObject*) { OpenOrCloseEditUI(true, false); }

void UI_Guild::I_GuildMessageInput() {
    engine::InputField* input = mMessage.mEditMessageInput.get();
    // Submitting here just warns about length; sending is left to the OK button. Submits on pages
    // other than the main one are ignored.
    if (mShowPage != EShowPage::MAIN || !input || input->value().size() <= UI_Guild_Main_cpp::GUILD_MESSAGE_MAX) return;
    UI_Guild_Main_cpp::ShowMessageTooLong(mMessage.mEditMessageInput);
}

void UI_Guild::B_MessageEditOK(engine::SceneObject*) {
    engine::InputField* input = mMessage.mEditMessageInput.get();
    if (!input) return;
    // The length rule counts what the player typed; line breaks go after it.
    if (input->value().size() > UI_Guild_Main_cpp::GUILD_MESSAGE_MAX)
        return UI_Guild_Main_cpp::ShowMessageTooLong(mMessage.mEditMessageInput);
    std::u16string typed = input->value();
    std::erase(typed, u'\n');
    std::u16string message = GFunction::ReplaceDirtyWord(typed, false);
    // The filtered text goes back into the field, so the player sees exactly what is sent. This
    // happens even when the next line stops the request because another one is waiting.
    input->setValue(message);
    if (GFunction::IsWaitServer()) return;
    // The sent text is kept in the panel, and it is this copy that goes into the packet.
    mMessage.mEditMessage = std::move(message);
    auto request = std::make_shared<PacketData>();
    request->Push(mMessage.mEditMessage);
    GFunction::SendAndWait(request, 18, 35, false);
}

void UI_Guild::B_SendGuildMail(engine::SceneObject*) {
    // The first action opens the mail screen straight on its page for writing to the guild, and
    // the second destroys that screen when the page is left.
    UI_MainBottom::Inst()->openLvAPage(
        EPage::GUILD_MAIL, [] { UI_Mail::Inst()->OpenWithMailWriteGuildPage(); },
        [] { UISingleton<UI_Mail>::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_Guild::B_OpenApply(engine::SceneObject*) {
    if (GFunction::IsWaitServer()) return;
    auto request = std::make_shared<PacketData>();
    // Asks for the opposite of the state shown. Nothing is flipped here: the switch and
    // mIsOpenApply stay as they are until SetApplyStateBtn or SetMain sets them.
    request->Push(static_cast<std::uint8_t>(mMainPage.mIsOpenApply ? 0 : 1));
    GFunction::SendAndWait(request, 18, 51, false);
    // Locks the switch for 3 seconds, so repeated taps cannot send a row of opposite requests.
    FrameTaskManager::StartFrameTaskEx(WaitApplyBtnState());
}

FrameTask UI_Guild::WaitApplyBtnState() {
    // The button reference is copied into the coroutine frame. After the wait just this copy is
    // used, so the task does not touch the screen's members, and it checks whether the button
    // still exists.
    engine::Ref<engine::Button> btn = mMainPage.mOpenApply;
    if (engine::Button* b = btn.get()) b->setIsEnabled(false);
    co_yield engine::seconds(UI_Guild_Main_cpp::APPLY_BTN_LOCK_TIME);
    if (engine::Button* b = btn.get()) b->setIsEnabled(true);
}

void UI_Guild::B_MemberApply(engine::SceneObject*) {
    // If the application list is already here, its page opens at once. Otherwise the list is
    // requested and the page is not opened by this method.
    if (!mIsNeedGetApplyListData) return ShowUI(EShowPage::APPLYLIST);
    auto request = std::make_shared<PacketData>();
    GFunction::SendAndWait(request, 18, 36, false);
}

void UI_Guild::B_MemberList(engine::SceneObject*) { ShowUI(EShowPage::MEMBERLIST); }
void UI_Guild::B_JobSet(engine::SceneObject*) { ShowUI(EShowPage::JOB_SET); }
void UI_Guild::B_Contribution(engine::SceneObject*) { ShowUI(EShowPage::BASE); }

void UI_Guild::B_QuitGuild(engine::SceneObject*) {
    UI_MsgBox::Inst()->ShowTwoBtnMsg(GuildTexts::QuitAsk,
                                     [](const std::vector<std::int32_t>&) {
                                         // Checked when OK is pressed, not when the box opens,
                                         // because a request may have started in between.
                                         if (GFunction::IsWaitServer()) return;
                                         // No answer comes: the server's own pushes bring the player's new state.
                                         PacketData request;
                                         // Sent without waiting, unlike the other requests on this
                                         // screen, and the home page opens straight after it.
                                         request.SendMsg(18, 39, false);
                                         UI_Guild_Main_cpp::OpenHome();
                                     },
                                     nullptr, true, {});
}

void UI_Guild::B_Disband(engine::SceneObject*) {
    UI_MsgBox::Inst()->ShowTwoBtnMsg(GuildTexts::DisbandAsk,
                                     [](const std::vector<std::int32_t>&) {
                                         if (GFunction::IsWaitServer()) return;
                                         // The packet is empty: the message numbers alone say what
                                         // is asked. The screen stays where it is after sending.
                                         auto request = std::make_shared<PacketData>();
                                         GFunction::SendAndWait(request, 18, 50, false);
                                     },
                                     nullptr, true, {});
}

void UI_Guild::B_Defend(engine::SceneObject*) {
    // Outside the opening time the player gets a message and no page is opened.
    if (!GFunction::ChkDefendOpen()) {
        UI_MsgBox::ShowOk(DefenceTexts::Closed);
        return;
    }
    // The opening action just sends the request for the defence icons; it does not show the map
    // itself. Leaving the page destroys the map screen.
    UI_MainBottom::Inst()->openLvAPage(
        EPage::DEFENCE_MAP, [] { UI_WorldMap::sendToGetDefenceIcon(); },
        [] { ComponentSingleton<UI_WorldMap>::DestroyInst(); }, u"", true, 1, true, true);
}

void UI_Guild::B_GuildExchange(engine::SceneObject*) { UI_Store::OpenStore(EEntryType::GuildExchange, nullptr); }
