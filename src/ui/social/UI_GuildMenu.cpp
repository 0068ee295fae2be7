// The guild menu of a player without a guild: its sub-pages and back stack, the recommended and applied-to lists
// with their pooled rows, the search by id, one guild's page with applying and withdrawing, and the founding of a
// guild; with the answers of the guild messages to all of them.

#include "ui/social/UI_GuildMenu.h"

#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "data/GGuildStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"
#include "packet/PacketData.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/GuildTexts.h"
#include "rules/texts/SystemTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_Home.h"
#include "ui/kit/StaticsReset.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"
#include "ui/social/UI_Guild.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// Back to the values at start: tests start each engine anew.
namespace UI_GuildMenu_cpp {
// Works by request and answer: a button sends a message, and the matching Recive method stores the
// data and calls ShowUI. ShowUI keeps the back stack and hands the bottom bar a callback that
// switches the page with SetUI and fills it with SetList, SetApply or SetBuild. Each filled row
// carries its guild id as object name, which clicks, row recycling and the emblem loader read
// back. Applying and withdrawing act on mApplyPage.mBoxGuildId. Emblems load in a task beside all
// this, so pages can be drawn before their pictures exist.
const StaticsReset kStaticsReset(&UI_GuildMenu::ResetStatics);
}

namespace UI_GuildMenu_cpp {

using EShowPage = UI_GuildMenu::EShowPage;
using engine::SceneObject;

constexpr std::int32_t kSecondsPerDay = 86400;
constexpr std::int32_t kSecondsPerHour = 3600;
// Only the opening of the colour markup; nothing closes it, so it suits text that ends its label.
constexpr const char16_t* kRed = u"[c][FF0000]";
// The clip regions (centre x, centre y, width, height) of the two lists.
constexpr engine::Vec4 kSearchListPanel{0.0f, -160.0f, 720.0f, 680.0f};
constexpr engine::Vec4 kCheckListPanel{0.0f, -5.0f, 720.0f, 960.0f};

// A row's or the input's guild id: a whole positive decimal number, else 0.
std::int32_t ParseGuildId(std::u16string_view text) {
    // Ten digits are enough for 2147483647, and the largest ten-digit number fits the 64-bit sum,
    // so the loop cannot overflow. Leading zeros count towards the ten.
    if (text.empty() || text.size() > 10) return 0;
    std::int64_t id = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return 0;
        id = id * 10 + (c - u'0');
    }
    // Zero doubles as the failure value, so a typed "0" is refused like a letter; "2147483648" is
    // one above the limit and gives 0 too.
    return id > 0 && id <= INT32_MAX ? static_cast<std::int32_t>(id) : 0;
}

// The name of a guild of the applied-to list; empty when the list does not hold it.
std::u16string AppliedName(std::int32_t guildId) {
    for (const auto& g : GData::mCheckGuildDataList)
        if (g && g->guildID == guildId) return g->guildName;
    return {};
}

// The callbacks capture nothing of the guild menu, so they still work after it has been destroyed.
void OpenHome() {
    UI_MainBottom::Inst()->openLvAPage(
        EPage::HOME, [] { UI_Home::Inst()->Show(true); }, [] { UISingleton<UI_Home>::CloseAndDestroy(); },
        GFunction::GetHometownNameByStageClear(), true, 1, true, true);
}

}  // namespace UI_GuildMenu_cpp

// ---- rows ----

UI_GuildMenu::TGuildBox::TGuildBox(engine::SceneObject* aBox) : guildBox(aBox) {
    // The widgets are looked up by name once, when the row is wrapped; the setters then work on
    // the kept references. The same lookup serves list rows and the single row of the apply page.
    guildIdL = FindUnder<engine::Label>(aBox, "L_Id");
    guildNameL = FindUnder<engine::Label>(aBox, "L_Name");
    guildRankL = FindUnder<engine::Label>(aBox, "L_Rank");
    guildMemberL = FindUnder<engine::Label>(aBox, "L_Member");
    guildPointL = FindUnder<engine::Label>(aBox, "L_Point");
    guildBaseLvL = FindUnder<engine::Label>(aBox, "L_Base");
    guildAtkBaseLvL = FindUnder<engine::Label>(aBox, "L_AtkBase");
    guildDefBaseLvL = FindUnder<engine::Label>(aBox, "L_DefBase");
    guildEnergyBaseLvL = FindUnder<engine::Label>(aBox, "L_EnergyBase");
    guildPic = FindUnder<engine::TextureWidget>(aBox, "MainPicture");
    guildBak = FindUnder(aBox, "Bak");
}

void UI_GuildMenu::TGuildBox::SetGuildBox(const TGuildData& gData) {
    // The object name is the row's key: B_GuildBox parses it for the clicked guild,
    // ListOnDragEvent compares it to see whether a refill is needed, and PreLoadGuildPic matches
    // it to a record. It must stay the bare decimal id.
    if (engine::SceneObject* box = guildBox.get()) box->setName(std::to_string(gData.guildID));
    kit::SetText(guildIdL, GFunction::GetCommStr(GuildTexts::GuildId) + engine::text::toString(gData.guildID));
    kit::SetText(guildNameL, gData.guildName);
    // Rank and points are blanked, so that no text from the sample row stays visible.
    kit::SetText(guildRankL, u"");
    kit::SetText(guildMemberL, GFunction::GetCommStr(GuildTexts::MemberCount) +
                                   engine::text::toString(gData.guildMemberCount) + u"/" +
                                   engine::text::toString(gData.guildMemberMaxCount));
    kit::SetText(guildPointL, u"");
    SetFacilityData(gData);
}

void UI_GuildMenu::TGuildBox::SetGuildPic(const engine::AssetRef<engine::render::Texture2D>& pic) {
    if (engine::TextureWidget* w = guildPic.get()) w->mainTexture = pic;
}

void UI_GuildMenu::TGuildBox::SetFacilityData(const TGuildData& gData) {
    const std::uint16_t levels[] = {gData.guildBaseLv, gData.guildAtkBaseLv, gData.guildDefBaseLv,
                                    gData.guildEnergyBaseLv};
    const engine::Ref<engine::Label>* labels[] = {&guildBaseLvL, &guildAtkBaseLvL, &guildDefBaseLvL,
                                                  &guildEnergyBaseLvL};
    for (std::uint8_t k = 0; k < 4; ++k) {
        // Facilities are numbered from 1 in the check but from 0 in the arrays: k = 1 asks about
        // facility 2 and writes guildAtkBaseLv to L_AtkBase. At the top level a text replaces the
        // number.
        const std::u16string level = GFunction::ChkIsFacilityLvMax(static_cast<std::uint8_t>(k + 1), gData)
                                         ? GFunction::GetCommStr(GuildTexts::TopLevel)
                                         : engine::text::toString(levels[k]);
        kit::SetText(*labels[k], GFunction::GetCommStr(GuildTexts::FacilityNames[k]) + level);
    }
}

// ---- screen cycle ----

FrameTask UI_GuildMenu::WaitListSpacingTime() {
    // The flag passed here is the one B_MenuEvt tests to choose between asking the server and
    // opening the stored search list. The applied-to list has its own flag, so the two lists wait
    // independently.
    return GGuildStore::WaitListSpacing(mIsNeedGetServerSearchData, GET_FRIENDCHECK_SPACING_TIME);
}
FrameTask UI_GuildMenu::WaitApplyListSpacingTime() {
    return GGuildStore::WaitListSpacing(mIsNeedGetServerCheckData, GET_FRIENDCHECK_SPACING_TIME);
}

// The page roots are found first because the three bind calls search below them. The emblem task
// starts last, as it ends by writing to the widgets bound here.
void UI_GuildMenu::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    mMenu = FindUnder(root, "Menu");
    mBuild = FindUnder(root, "Build");
    mApply = FindUnder(root, "Apply");
    mSearch = FindUnder(root, "Search");
    // The three buttons share one handler, which tells them apart by object name; renaming one in
    // the layout means changing B_MenuEvt as well.
    for (const char* name : {"B_Create", "B_Search", "B_Check"})
        BindClick(FindUnder(mMenu.get(), name), &UI_GuildMenu::B_MenuEvt);
    mGuilds.bind(*this, root, mSearch.get());
    mApplyPage.bind(*this, mApply.get());
    mCreate.bind(*this, mBuild.get());
    mPreLoadPicTask = FrameTaskManager::StartFrameTaskEx(PreLoadGuildPic(), FrameTaskManager::FrameTaskResNotify(),
                                                         this, 0.0f, false);
}

void UI_GuildMenu::GuildListPanel::bind(UI_GuildMenu& screen, engine::SceneObject* root, engine::SceneObject* search) {
    if (engine::SceneObject* input = FindUnder(search, "InputId"))
        mSearchInput = input->getComponent<engine::InputField>();
    mSearchBtn = FindUnder(search, "B_Yes");
    screen.BindClick(mSearchBtn.get(), &UI_GuildMenu::B_Search);
    // The list panel and the drag box are searched from the root, not from the search page,
    // because the search and applied-to pages share them.
    mListPanel = FindUnder<engine::Panel>(root, "RecommendList");
    mSampleGuildBox = mListPanel ? FindUnder(&mListPanel->object(), "GuildSample") : nullptr;
    mTopObj = mListPanel ? FindUnder(&mListPanel->object(), "TopObject") : nullptr;
    mBottomObj = mListPanel ? FindUnder(&mListPanel->object(), "BottomObject") : nullptr;
    mDragBox = FindUnder(root, "DragBox");
    screen.BindDrag(mDragBox.get(), &UI_GuildMenu::ListOnDragEvent);
}

void UI_GuildMenu::ApplyPanel::bind(UI_GuildMenu& screen, engine::SceneObject* apply) {
    mCancelBtn = FindUnder(apply, "B_Left");
    mApplyBtn = FindUnder(apply, "B_Right");
    mGuildApplyInfo = FindUnder<engine::Label>(apply, "InfoText2");
    mGuildMessage = FindUnder<engine::Label>(apply, "IntroductionLabel");
    // The left button withdraws and the right one applies; SetApply shows just one of them at a
    // time.
    screen.BindClick(mCancelBtn.get(), &UI_GuildMenu::B_Canel);
    screen.BindClick(mApplyBtn.get(), &UI_GuildMenu::B_Apply);
}

void UI_GuildMenu::CreatePanel::bind(UI_GuildMenu& screen, engine::SceneObject* build) {
    if (engine::SceneObject* input = FindUnder(build, "InputName")) {
        mGuildNameInput = input->getComponent<engine::InputField>();
        if (engine::InputField* field = mGuildNameInput.get()) {
            // The handler is held by the input field, so it keeps a reference that can be tested
            // rather than a bare pointer to the screen.
            engine::Ref<UI_GuildMenu> self(&screen);
            field->onSubmit.add([self] {
                if (UI_GuildMenu* me = self.get()) me->I_GuildNameInput();
            });
        }
    }
    mGuildPic = FindUnder<engine::TextureWidget>(build, "MainPicture");
    mLeftBtn = FindUnder(build, "L");
    mRightBtn = FindUnder(build, "R");
    mCreateGuildBtn = FindUnder(build, "B_Right");
    mCostMoneyL = FindUnder<engine::Label>(build, "InfoText2");
    screen.BindClick(mLeftBtn.get(), &UI_GuildMenu::B_SwitchGuildPic);
    screen.BindClick(mRightBtn.get(), &UI_GuildMenu::B_SwitchGuildPic);
    screen.BindClick(mCreateGuildBtn.get(), &UI_GuildMenu::B_CreateGuild);
}

void UI_GuildMenu::onDestroy() {
    // The preload task writes to this screen's cache and widgets, so it is stopped before the base
    // class finishes the teardown.
    if (mPreLoadPicTask) FrameTaskManager::StopCustomFrameTaskEx(mPreLoadPicTask);
    mPreLoadPicTask.reset();
    UISingleton<UI_GuildMenu>::onDestroy();
}

// ---- emblems ----

std::u16string UI_GuildMenu::GetGuildResName(std::uint16_t picId) { return GFunction::GetGuildResName(picId); }

// Loads the emblems one after another, yielding for each, then hands them to whatever was drawn in
// the meantime. Until then GetGuildPic returns an empty reference and the pictures stay blank.
FrameTask UI_GuildMenu::PreLoadGuildPic() {
    mCachePicDic.clear();
    for (std::uint16_t id = 1; id <= GUILD_PIC_MAX; ++id) {
        const std::string name = engine::text::toUtf8(GetGuildResName(id));
        co_yield RMSPreLoadMgr::PreLoadObj(name);
        // Stopping at the first missing emblem keeps the cached ids without gaps from 1, so their
        // count is also the highest id that can be chosen. If 1 to 8 load and 9 is missing, a
        // later 10 is not tried.
        if (!RMSPreLoadMgr::ChkResObj(name)) break;
        mCachePicDic[id] = RMSPreLoadMgr::GetResObj(name).as<engine::render::Texture2D>();
    }
    // Rows and the creation page drawn while the emblems were still loading get theirs now.
    for (std::size_t i = 0; i < mGuilds.mGuildBoxDic.size(); ++i) {
        TGuildBox& box = mGuilds.mGuildBoxDic[i];
        // A row may already be gone while its entry remains, so each one is tested before use.
        const engine::SceneObject* row = box.guildBox.get();
        if (!row) continue;
        for (const TGuildData& guild : mGuilds.mCacheGuildData)
            if (row->name() == std::to_string(guild.guildID)) box.SetGuildPic(GetGuildPic(guild.guildPicId));
    }
    if (engine::SceneObject* row = mApplyPage.mApplyGuildBoxObj.get())
        TGuildBox(row).SetGuildPic(GetGuildPic(mApplyPage.mChosenGuild.guildPicId));
    // The picture and the arrows both depend on the cache, so the creation page is refreshed once
    // loading ends.
    ShowBuildPic();
    SetPicBtn();
}

engine::AssetRef<engine::render::Texture2D> UI_GuildMenu::GetGuildPic(std::uint16_t picId) const {
    const auto it = mCachePicDic.find(picId);
    // An id that is not cached gives an empty reference; callers assign it as it is, which clears
    // the picture instead of leaving another guild's emblem on a reused row.
    return it != mCachePicDic.end() ? it->second : engine::AssetRef<engine::render::Texture2D>{};
}

void UI_GuildMenu::SetGuildRow(TGuildBox& box, const TGuildData& gData) const {
    box.SetGuildBox(gData);
    box.SetGuildPic(GetGuildPic(gData.guildPicId));
}

void UI_GuildMenu::ShowBuildPic() {
    if (engine::TextureWidget* w = mCreate.mGuildPic.get()) w->mainTexture = GetGuildPic(mCreate.mGuildPicID);
}

void UI_GuildMenu::OnShow(bool isShow) {
    if (isShow) {
        // Switches the visible page only; the back stack and the bar's title are left to ShowUI.
        SetUI(EShowPage::MENU);
        return;
    }
    // The rows are the layout's children and go with it; only the references are dropped.
    mGuilds.mGuildBoxDic.clear();
}

void UI_GuildMenu::update() {
    // The rows follow the list also while it coasts after the finger lifted.
    if (mShowPage != EShowPage::CHECK || !mGuilds.mListPanel) return;
    // Both arguments are placeholders: the handler ignores them and reads the panel's clip offset.
    ListOnDragEvent(nullptr, engine::Vec2{});
}

// ---- sub-pages ----

void UI_GuildMenu::ShowUI(EShowPage showPage) {
    // With no page shown yet the menu counts as the current one, so NONE never gets on the back
    // stack.
    if (mShowPage == EShowPage::NONE) mShowPage = EShowPage::MENU;
    bool stacked = false;
    // A std::stack cannot be iterated, so a copy is emptied to see whether the page is already on
    // it.
    for (std::stack<EShowPage> copy = mBeforePage; !copy.empty(); copy.pop())
        stacked = stacked || copy.top() == showPage;
    // The page being left is pushed, except on the way back or when the target is already stacked.
    // From the menu with an empty stack, SEARCH pushes MENU and APPLY then pushes SEARCH; BackUI
    // takes SEARCH off again and nothing is added.
    if (showPage != mBackPage && !stacked) mBeforePage.push(mShowPage);
    mShowPage = showPage;
    LogAction("ShowUI " + std::to_string(static_cast<int>(showPage)));
    engine::Ref<UI_GuildMenu> self(this);
    // Builds the callback for the bar: it switches the page first and fills it second. The fill
    // methods run later than ShowUI's assignment of mShowPage, which SetList needs to know which
    // list to draw.
    const auto open = [self](EShowPage page, void (UI_GuildMenu::*then)()) {
        return [self, page, then] {
            UI_GuildMenu* me = self.get();
            if (!me) return;
            me->SetUI(page);
            if (then) (me->*then)();
        };
    };
    const auto back = [self] {
        if (UI_GuildMenu* me = self.get()) me->BackUI();
    };
    UI_MainBottom* bar = UI_MainBottom::Inst();
    switch (showPage) {
        // The menu is the root of the sub-pages, so its back action closes the whole page instead
        // of calling BackUI.
        case EShowPage::MENU:
            bar->changePageTitle(
                GFunction::GetCommStr(GuildTexts::MenuTitle), true, open(EShowPage::MENU, nullptr),
                [] { UI_MainBottom::Inst()->closeLvAPage(1); }, true);
            return;
        case EShowPage::CREATE:
            bar->changePageTitle(GFunction::GetCommStr(GuildTexts::CreateTitle), true,
                                 open(EShowPage::CREATE, &UI_GuildMenu::SetBuild), back, true);
            return;
        case EShowPage::SEARCH:
            bar->changePageTitle(GFunction::GetCommStr(GuildTexts::SearchTitle), true,
                                 open(EShowPage::SEARCH, &UI_GuildMenu::SetList), back, true);
            return;
        case EShowPage::CHECK:
            bar->changePageTitle(GFunction::GetCommStr(GuildTexts::CheckTitle), true,
                                 open(EShowPage::CHECK, &UI_GuildMenu::SetList), back, true);
            return;
        case EShowPage::APPLY:
            bar->changePageTitle(GFunction::GetCommStr(GuildTexts::ApplyTitle), true,
                                 open(EShowPage::APPLY, &UI_GuildMenu::SetApply), back, true);
            return;
        default: return;
    }
}

void UI_GuildMenu::BackUI() {
    // An empty stack falls back to the menu, since top and pop on an empty std::stack are
    // undefined.
    if (mBeforePage.empty()) {
        mBackPage = EShowPage::MENU;
    } else {
        mBackPage = mBeforePage.top();
        mBeforePage.pop();
    }
    // mBackPage is set before this call, so ShowUI recognises the step back and does not push the
    // page being left; otherwise going back twice would return to it.
    ShowUI(mBackPage);
}

void UI_GuildMenu::SetUI(EShowPage showPage) {
    SceneObjectUtil::SetGobjActive(mMenu, showPage == EShowPage::MENU);
    SceneObjectUtil::SetGobjActive(mBuild, showPage == EShowPage::CREATE);
    SceneObjectUtil::SetGobjActive(mApply, showPage == EShowPage::APPLY);
    SceneObjectUtil::SetGobjActive(mSearch, showPage == EShowPage::SEARCH);
    // The panel lies outside the page objects and serves two of them, so it has to be switched
    // separately.
    if (engine::Panel* panel = mGuilds.mListPanel.get())
        panel->object().setActive(showPage == EShowPage::SEARCH || showPage == EShowPage::CHECK);
}

// ---- the menu and the lists ----

void UI_GuildMenu::B_MenuEvt(engine::SceneObject* aBtn) {
    if (!aBtn) return;
    const std::string& name = aBtn->name();
    if (name == "B_Create") {
        ShowUI(EShowPage::CREATE);
    } else if (name == "B_Search") {
        // While the flag is set, the list is requested and its Recive method opens the page;
        // otherwise the page opens at once with the list kept in GData.
        if (mIsNeedGetServerSearchData)
            SendServerGetList(EShowPage::SEARCH);
        else
            ShowUI(EShowPage::SEARCH);
    } else if (name == "B_Check") {
        if (mIsNeedGetServerCheckData)
            SendServerGetList(EShowPage::CHECK);
        else
            ShowUI(EShowPage::CHECK);
    }
}

void UI_GuildMenu::SendServerGetList(EShowPage showPage) {
    auto request = std::make_shared<PacketData>();
    // The request carries no fields; the second number alone selects the list, 30 for the
    // recommended guilds and 0 for those applied to.
    GFunction::SendAndWait(request, 18, showPage == EShowPage::SEARCH ? 30 : 0, false);
}

// Rebuilds the list from GData every time its page opens, so a guild removed by ReciveCancelApply
// is gone when the player comes back. Old rows are destroyed before their references are dropped,
// or they would stay on the panel.
void UI_GuildMenu::SetList() {
    for (TGuildBox& box : mGuilds.mGuildBoxDic)
        if (engine::SceneObject* row = box.guildBox.get()) engine::scene::destroy(row);
    mGuilds.mGuildBoxDic.clear();
    mGuilds.mCacheGuildData.clear();
    SceneObjectUtil::SetGobjActive(mGuilds.mSampleGuildBox, false);
    engine::Panel* panel = mGuilds.mListPanel.get();
    engine::SceneObject* sample = mGuilds.mSampleGuildBox.get();
    if (!panel || !sample) return;
    // Position and clip offset are reset together, so the new list starts at its top and agrees
    // with mBoxIdx = 0.
    panel->object().transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    panel->setClipOffset({0.0f, 0.0f});
    const bool check = mShowPage == EShowPage::CHECK;
    panel->setClipRegion(check ? UI_GuildMenu_cpp::kCheckListPanel : UI_GuildMenu_cpp::kSearchListPanel);
    mGuilds.mBoxIdx = 0;
    // Null entries are left out, so row and record indexes refer to the copied list, not to the
    // one in GData.
    for (const auto& guild : check ? GData::mCheckGuildDataList : GData::mSearchGuildDataList)
        if (guild) mGuilds.mCacheGuildData.push_back(*guild);
    const int n = static_cast<int>(mGuilds.mCacheGuildData.size());
    // The applied-to list gets at most SHOW_BOX_COUNT rows, which ListOnDragEvent reuses; the
    // recommended list gets one row for each guild.
    const int rows = check ? std::min(n, SHOW_BOX_COUNT) : n;
    const float startY = check ? CHECK_BOX_START_Y : SEARCH_BOX_START_Y;
    for (int i = 0; i < rows; ++i) {
        engine::SceneObject* row = engine::scene::instantiate(*sample, &panel->object());
        // Copied from the sample, which was switched off above, so each row has to be switched on.
        row->setActive(true);
        row->transform().setLocalPosition({0.0f, startY - BOX_SPACING * static_cast<float>(i), 0.0f});
        BindClick(row, &UI_GuildMenu::B_GuildBox);
        if (check) BindDrag(row, &UI_GuildMenu::ListOnDragEvent);
        mGuilds.mGuildBoxDic.emplace_back(row);
    }
    // With 10 applied-to guilds and a pool of 7 this is 3, the records beyond the pool; a shorter
    // list, or the recommended one, keeps its full count.
    mGuilds.mBoxCount = check && n >= SHOW_BOX_COUNT ? n - SHOW_BOX_COUNT : n;
    const float bottomY =
        check ? (n >= SHOW_BOX_COUNT ? 560.0f - BOX_SPACING * static_cast<float>(n) : CHECK_BOX_START_Y) : startY;
    // The top and bottom objects are moved to match the number of records, because the pooled rows
    // alone do not span the whole list.
    if (engine::SceneObject* top = mGuilds.mTopObj.get()) top->transform().setLocalPosition({0.0f, startY, 0.0f});
    if (engine::SceneObject* bottom = mGuilds.mBottomObj.get())
        bottom->transform().setLocalPosition({0.0f, bottomY, 0.0f});
    // Row i starts with record i, which is the r mod 7 mapping that ListOnDragEvent relies on
    // later.
    for (int i = 0; i < rows; ++i)
        SetGuildRow(mGuilds.mGuildBoxDic[static_cast<std::size_t>(i)],
                    mGuilds.mCacheGuildData[static_cast<std::size_t>(i)]);
}

// Turns a scroll distance into the first record to draw. With pitch 200 and 20 records, offset 450
// gives 2, offset -30 gives 0, and a far scroll stops at 13, so the 7 records from there always
// exist.
int UI_GuildMenu::FirstRecordAt(float offset, float pitch, int count) {
    if (count <= SHOW_BOX_COUNT || pitch <= 0.0f) return 0;
    const float steps = std::floor(offset / pitch);
    // Raising the value to at least -1 while it is still a float keeps a far negative offset out
    // of the integer conversion; the clamp then makes it 0.
    return std::clamp(static_cast<int>(std::max(steps, -1.0f)), 0, count - SHOW_BOX_COUNT);
}

void UI_GuildMenu::ListOnDragEvent(engine::SceneObject*, engine::Vec2) {
    // Only the applied-to list pools its rows; its counters mean nothing to the recommended list.
    engine::Panel* panel = mGuilds.mListPanel.get();
    const int count = static_cast<int>(mGuilds.mCacheGuildData.size());
    // The size checks also protect the indexing below: fewer than SHOW_BOX_COUNT rows would put r
    // mod 7 outside the pool.
    if (mShowPage != EShowPage::CHECK || !panel || count <= SHOW_BOX_COUNT ||
        mGuilds.mGuildBoxDic.size() < SHOW_BOX_COUNT)
        return;
    // The clip offset's y falls as the list scrolls down, so it is negated to get a growing
    // distance.
    const int first = FirstRecordAt(-panel->clipOffset().y, mGuilds.mMoveSpacing, count);
    // This runs on every update, so it ends early unless a different record has become the first.
    if (first == mGuilds.mBoxIdx) return;
    mGuilds.mBoxIdx = first;
    // Record r is drawn by pool row r mod 7, refilled only when it showed another record.
    for (int r = first; r < first + SHOW_BOX_COUNT; ++r) {
        // With first = 2, records 2 to 8 use rows 2, 3, 4, 5, 6, 0 and 1. Going from 1 to 2
        // therefore refills only row 1, which changes from record 1 to record 8.
        TGuildBox& box = mGuilds.mGuildBoxDic[static_cast<std::size_t>(r % SHOW_BOX_COUNT)];
        engine::SceneObject* row = box.guildBox.get();
        if (!row) continue;
        const TGuildData& guild = mGuilds.mCacheGuildData[static_cast<std::size_t>(r)];
        row->transform().setLocalPosition({0.0f, CHECK_BOX_START_Y - BOX_SPACING * static_cast<float>(r), 0.0f});
        if (row->name() != std::to_string(guild.guildID)) SetGuildRow(box, guild);
    }
}

// ---- one guild ----

void UI_GuildMenu::B_GuildBox(engine::SceneObject* aObj) {
    if (!aObj) return;
    const std::int32_t id = UI_GuildMenu_cpp::ParseGuildId(engine::text::toUtf16(aObj->name()));
    if (id == 0) return;
    // The page the click came from decides what the guild page offers: withdrawing for a row of
    // the applied-to list, applying otherwise. It is stored now because mShowPage will be APPLY
    // once the answer is in.
    mApplyPage.mIsApply = mShowPage == EShowPage::CHECK;
    mApplyPage.mBoxGuildId = id;
    GetGuildData(id);
}

void UI_GuildMenu::B_Search(engine::SceneObject*) {
    const std::u16string typed = mGuilds.mSearchInput ? mGuilds.mSearchInput->value() : std::u16string();
    if (typed.size() < SEARCH_MIN) {
        UI_MsgBox::ShowOk(GuildTexts::SearchTooShort);
        return;
    }
    const std::int32_t id = UI_GuildMenu_cpp::ParseGuildId(typed);
    // Text that is long enough but not a valid id ends here, without a request.
    if (id == 0) return;
    mApplyPage.mIsApply = false;
    mApplyPage.mBoxGuildId = id;
    GetGuildData(id);
}

// Only asks; ReciveGuildData stores the answer and opens the guild page, for clicked rows and
// searched ids alike.
void UI_GuildMenu::GetGuildData(std::int32_t guildID) {
    auto request = std::make_shared<PacketData>();
    request->Push(guildID);
    GFunction::SendAndWait(request, 18, 31, false);
}

void UI_GuildMenu::SetApply() {
    // The row is created once and reused for every guild shown afterwards; SetGuildRow replaces
    // its contents.
    if (!mApplyPage.mApplyGuildBoxObj && mGuilds.mSampleGuildBox && mApply) {
        engine::SceneObject* row = engine::scene::instantiate(*mGuilds.mSampleGuildBox, mApply.get());
        row->transform().setLocalPosition({0.0f, APPLY_BOX_Y, 0.0f});
        mApplyPage.mApplyGuildBoxObj = row;
    }
    if (engine::SceneObject* row = mApplyPage.mApplyGuildBoxObj.get()) {
        row->setActive(true);
        TGuildBox box(row);
        SetGuildRow(box, mApplyPage.mChosenGuild);
        SceneObjectUtil::SetGobjActive(box.guildBak, false);
    }
    kit::SetText(mApplyPage.mGuildMessage, mApplyPage.mChosenGuild.guildMessage.empty()
                                               ? GFunction::GetCommStr(GuildTexts::NoMessage)
                                               : mApplyPage.mChosenGuild.guildMessage);
    kit::SetText(mApplyPage.mGuildApplyInfo,
                 GFunction::GetFormatCommStr(GuildTexts::ApplyAsk, mApplyPage.mChosenGuild.guildName));
    // Exactly one of the two buttons is active, depending on mIsApply.
    SceneObjectUtil::SetGobjActive(mApplyPage.mApplyBtn, !mApplyPage.mIsApply);
    SceneObjectUtil::SetGobjActive(mApplyPage.mCancelBtn, mApplyPage.mIsApply);
}

void UI_GuildMenu::B_Apply(engine::SceneObject*) {
    // Zero means that no guild has been chosen, as ParseGuildId never returns it for a valid id.
    if (mApplyPage.mBoxGuildId == 0) return;
    engine::Ref<UI_GuildMenu> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        GFunction::GetFormatCommStr(GuildTexts::ApplyAsk, mApplyPage.mChosenGuild.guildName),
        [self](const std::vector<std::int32_t>&) {
            UI_GuildMenu* me = self.get();
            if (!me) return;
            auto request = std::make_shared<PacketData>();
            // The id is read when the player confirms, not when the question is opened.
            request->Push(me->mApplyPage.mBoxGuildId);
            GFunction::SendAndWait(request, 18, 33, false);
        },
        nullptr, true, {});
}

void UI_GuildMenu::B_Canel(engine::SceneObject*) {
    if (mApplyPage.mBoxGuildId == 0) return;
    engine::Ref<UI_GuildMenu> self(this);
    // The name comes from the applied-to list rather than from mChosenGuild, and is empty if the
    // list does not hold the id.
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        GFunction::GetFormatCommStr(GuildTexts::WithdrawAsk, UI_GuildMenu_cpp::AppliedName(mApplyPage.mBoxGuildId)),
        [self](const std::vector<std::int32_t>&) {
            UI_GuildMenu* me = self.get();
            if (!me) return;
            auto request = std::make_shared<PacketData>();
            request->Push(me->mApplyPage.mBoxGuildId);
            GFunction::SendAndWait(request, 18, 1, false);
        },
        nullptr, true, {});
}

// ---- creation ----

std::u16string UI_GuildMenu::CostLabelText(std::int32_t cost, std::uint32_t coins) {
    const std::u16string amount = engine::text::toString(cost);
    // The sign is tested first, so the cast only sees values of 0 or more. With cost 500, 500
    // coins give "500" and 499 coins give the same number with the red prefix.
    if (cost < 0 || coins >= static_cast<std::uint32_t>(cost)) return amount;
    return UI_GuildMenu_cpp::kRed + amount;
}

// Returns an amount and the text id of its unit. Both limits are exclusive: 90000 seconds give 2
// days, 86400 give 24 hours, 7200 give 2 hours and 3600 give 60 minutes. Negative input becomes 0
// minutes.
std::pair<std::int32_t, std::int32_t> UI_GuildMenu::WaitingTime(std::int32_t seconds) {
    if (seconds > UI_GuildMenu_cpp::kSecondsPerDay)
        return {seconds / UI_GuildMenu_cpp::kSecondsPerDay + 1, CommonTexts::Days};
    if (seconds > UI_GuildMenu_cpp::kSecondsPerHour)
        return {seconds / UI_GuildMenu_cpp::kSecondsPerHour, CommonTexts::Hours};
    return {std::max(seconds, 0) / 60, CommonTexts::Minutes};
}

// Clears the name on each opening but keeps the chosen emblem id. The cost is compared with the
// coins held at this moment.
void UI_GuildMenu::SetBuild() {
    if (engine::InputField* input = mCreate.mGuildNameInput.get()) input->setValue(u"");
    kit::SetText(mCreate.mCostMoneyL, CostLabelText(GData::mGuildCreateMoney, GData::mRoleData.gameCoin));
    SetPicBtn();
    ShowBuildPic();
}

void UI_GuildMenu::SetPicBtn() {
    SceneObjectUtil::SetGobjActive(mCreate.mLeftBtn, mCreate.mGuildPicID != 1);
    SceneObjectUtil::SetGobjActive(mCreate.mRightBtn,
                                   mCreate.mGuildPicID == 1 || mCreate.mGuildPicID != CachedPicCount());
}

void UI_GuildMenu::B_SwitchGuildPic(engine::SceneObject* aBtn) {
    if (!aBtn) return;
    // The id stays between 1 and the cached count, whatever the arrows show.
    if (aBtn->name() == "L" && mCreate.mGuildPicID > 1) --mCreate.mGuildPicID;
    if (aBtn->name() == "R" && mCreate.mGuildPicID < CachedPicCount()) ++mCreate.mGuildPicID;
    ShowBuildPic();
    SetPicBtn();
}

void UI_GuildMenu::I_GuildNameInput() {
    engine::InputField* input = mCreate.mGuildNameInput.get();
    // Runs on submit and acts only on the creation page. The length counts UTF-16 units, as in
    // B_CreateGuild.
    if (mShowPage != EShowPage::CREATE || !input || input->value().size() <= GUILD_NAME_MAX) return;
    engine::Ref<engine::InputField> field(input);
    UI_MsgBox::Inst()->ShowOneBtnMsg(GuildTexts::NameTooLong,
                                     [field](const std::vector<std::int32_t>&) {
                                         // The text is read again on confirmation, since the field
                                         // may have changed; substr leaves a name that is already
                                         // short enough as it is.
                                         if (engine::InputField* f = field.get())
                                             f->setValue(f->value().substr(0, GUILD_NAME_MAX));
                                     },
                                     {});
}

// The checks run from the name to the level to the coins, and the first one that fails ends the
// attempt before any question is asked.
void UI_GuildMenu::B_CreateGuild(engine::SceneObject*) {
    const std::u16string name = mCreate.mGuildNameInput ? mCreate.mGuildNameInput->value() : std::u16string();
    if (name.size() < GUILD_NAME_MIN) return UI_MsgBox::ShowOk(GuildTexts::NameTooShort);
    if (name.size() > GUILD_NAME_MAX) return UI_MsgBox::ShowOk(GuildTexts::NameTooLong);
    if (GFunction::ContainsDirtyWord(name, true)) return UI_MsgBox::ShowOk(SystemTexts::NameDirty);
    if (GData::mRoleData.roleLV < GData::mGuildCreateLv) return;
    // The table's cost is the one the label shows; the confirmation and the coin check use it too, so that what
    // the player is asked to pay is what the page says.
    const std::int32_t cost = std::max(GData::mGuildCreateMoney, 0);
    // The player's name is escaped so that markup typed into it is not interpreted by the message
    // box.
    const std::u16string confirm =
        GFunction::GetFormatCommStr(GuildTexts::CreateAsk, cost, GFunction::EscapeMarkup(name));
    // The cost was raised to at least 0 above; a negative one would become a huge unsigned amount
    // here.
    if (!GFunction::IsCoinEnough(static_cast<std::uint32_t>(cost), nullptr)) return;
    engine::Ref<UI_GuildMenu> self(this);
    UI_MsgBox::Inst()->ShowTwoBtnMsg(confirm,
                                     [self](const std::vector<std::int32_t>&) {
                                         if (UI_GuildMenu* me = self.get()) me->SendCreateGuild();
                                     },
                                     nullptr, true, {});
}

void UI_GuildMenu::SendCreateGuild() {
    // The sent name is kept because the answer carries only a result and seconds, and the input
    // may have changed by then.
    mCreate.mCreateName = mCreate.mGuildNameInput ? mCreate.mGuildNameInput->value() : std::u16string();
    auto request = std::make_shared<PacketData>();
    request->Push(mCreate.mCreateName);
    request->Push(mCreate.mGuildPicID);
    GFunction::SendAndWait(request, 18, 34, false);
}

// ---- replies ----

void UI_GuildMenu::ReciveCheckList(std::vector<std::shared_ptr<TGuildData>> list) {
    // The list is stored before ShowUI, because SetList reads it from GData when the page opens.
    GData::mCheckGuildDataList = std::move(list);
    FrameTaskManager::StartFrameTaskEx(WaitApplyListSpacingTime(), false);
    ShowUI(EShowPage::CHECK);
}

void UI_GuildMenu::ReciveSearchList(std::vector<std::shared_ptr<TGuildData>> list) {
    GData::mSearchGuildDataList = std::move(list);
    FrameTaskManager::StartFrameTaskEx(WaitListSpacingTime(), false);
    ShowUI(EShowPage::SEARCH);
}

void UI_GuildMenu::ReciveCancelApply(std::uint8_t result) {
    if (result == 1) UI_MsgBox::ShowOk(GuildTexts::Busy);
    if (result != 0) return;
    const std::int32_t id = mApplyPage.mBoxGuildId;
    // Looked up before the erase, since AppliedName searches the very list the guild is removed
    // from.
    const std::u16string name = UI_GuildMenu_cpp::AppliedName(id);
    std::erase_if(GData::mCheckGuildDataList, [id](const auto& g) { return g && g->guildID == id; });
    ShowThenBack(GFunction::GetFormatCommStr(GuildTexts::ApplyCancelled, name));
}

void UI_GuildMenu::ReciveApply(std::uint8_t result) {
    if (result == 0)
        ShowThenBack(GFunction::GetFormatCommStr(GuildTexts::ApplySent, mApplyPage.mChosenGuild.guildName));
    else if (result < std::size(GuildTexts::ApplyAnswers))
        UI_MsgBox::ShowOk(GuildTexts::ApplyAnswers[result]);
}

// Goes back only once the player has closed the message, so the text is read over the page it
// concerns.
void UI_GuildMenu::ShowThenBack(const std::u16string& text) {
    engine::Ref<UI_GuildMenu> self(this);
    UI_MsgBox::Inst()->ShowOneBtnMsg(text,
                                     [self](const std::vector<std::int32_t>&) {
                                         if (UI_GuildMenu* me = self.get()) me->BackUI();
                                     },
                                     {});
}

void UI_GuildMenu::ReciveCreateGuild(const TGuildCreateAnswer& answer) {
    const std::uint8_t result = answer.result;
    const std::int32_t seconds = answer.seconds;
    const std::u16string name = GFunction::EscapeMarkup(mCreate.mCreateName);
    switch (result) {
        case 0:
            // A success leads to the home page rather than back to this menu, and only after the
            // message is confirmed.
            UI_MsgBox::Inst()->ShowOneBtnMsg(GFunction::GetFormatCommStr(GuildTexts::GuildCreated, name),
                                             [](const std::vector<std::int32_t>&) { UI_GuildMenu_cpp::OpenHome(); },
                                             {});
            return;
        case 1: UI_MsgBox::ShowOk(GuildTexts::Busy); return;
        case 2: UI_MsgBox::ShowOk(GuildTexts::CreateResult2); return;
        case 3: UI_MsgBox::ShowOk(CommonTexts::NameRefused); return;
        case 4: UI_MsgBox::ShowOk(GuildTexts::CreateResult4); return;
        case 5: UI_MsgBox::ShowOk(GFunction::GetFormatCommStr(GuildTexts::CreateResult5, name)); return;
        case 6: {
            // Only this result uses the seconds; the unit comes back as a text id and is turned
            // into a word before formatting.
            const auto [amount, unit] = WaitingTime(seconds);
            UI_MsgBox::ShowOk(GFunction::GetFormatCommStr(GuildTexts::CreateWait, amount, GFunction::GetCommStr(unit)));
            return;
        }
        case 7: UI_MsgBox::ShowOk(GuildTexts::CreateResult7); return;
        default: return;
    }
}

void UI_GuildMenu::ReciveGuildData(TGuildData guild) {
    // The id is taken before the move, so nothing is read from the moved-from record.
    const std::int32_t guildId = guild.guildID;
    mApplyPage.mChosenGuild = std::move(guild);
    // The guild page acts on the guild it shows.
    mApplyPage.mBoxGuildId = guildId;
    ShowUI(EShowPage::APPLY);
}
