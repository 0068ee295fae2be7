/*
 * Runs the team-setting screen, where one layout serves several kinds of team choice and a rule
 * table row says what each kind allows. An opener picks the kind and shows the screen; loading
 * binds the widgets and button events, and each showing loads the teams into mTeamData before
 * painting the page of the current team. A tap on a card can lead away to the bag or to character
 * information. Before such a trip the edited teams and choices go into static fields, and the next
 * showing resumes from them instead of from GData. SetUI clears the trip fields at its end, so
 * they serve a single return.
 */
#include "ui/battle/UI_BattleSetting.h"

#include "app/BattleCalls.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "rules/GFunction.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_ItemSetting.h"
#include "ui/battle/UI_BattleAuto.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/WidgetSet.h"
#include "ui/kit/WidgetUtil.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <charconv>
#include <string>
#include <utility>

namespace UI_BattleSetting_cpp {

using Type = UI_BattleSetting::SettingType;
using Rule = UI_BattleSetting::TTypeRule;

// clang-format off
// offered pages benchLocked friendLocked main atkDef refuge frontFromOne fightSlots sendsAtkDef sendsRefuge sendsConnect
// The explore type is not offered: no store field holds an explore team, and the reply that would end its wait
// reads another layout. Its opener shows the normal teams instead.
constexpr std::array<Rule, 6> kRules{{
    {true,  5, false, false, true,  false, false, false, 10, false, false, false},  // NORMAL_TEAM
    {false, 1, true,  false, false, false, false, false, 10, false, false, false},  // EXPLORE_TEAM
    {true,  5, true,  true,  true,  true,  false, true,   6, true,  false, false},  // RANK_TEAM
    {true,  5, true,  true,  true,  true,  false, true,  10, true,  false, false},  // FIGHT_TEAM
    {true,  5, false, true,  true,  false, true,  true,  10, false, true,  false},  // REFUGE_TEAM
    {true,  5, false, false, true,  false, false, false, 10, false, false, true},   // CONNECT_TEAM
}};
// clang-format on

bool ValidTeam(std::int32_t t) { return t >= 0 && t < UI_BattleSetting::TEAM_COUNT; }

// Matches the single callback type that BattleCalls holds and passes each kind on to its own
// opener. A kind without a case here opens nothing, so a new kind needs a case as well as a rule
// row.
void OpenOfKind(BattleCalls::BattleSettingKind kind) {
    using Kind = BattleCalls::BattleSettingKind;
    switch (kind) {
        case Kind::Battle: UI_BattleSetting::OpenBattleSetting(); break;
        case Kind::Explore: UI_BattleSetting::OpenExploreBattleSetting(); break;
        case Kind::Rank: UI_BattleSetting::OpenRankBattleSetting(); break;
        case Kind::Fight: UI_BattleSetting::OpenFightBattleSetting(); break;
        case Kind::Refuge: UI_BattleSetting::OpenRefugeBattleSetting(); break;
        case Kind::Connect: UI_BattleSetting::OpenConnectBattleSetting(); break;
    }
}

// The screens below the battle open this one through the calls set here.
[[maybe_unused]] const bool kBattleCallsSet =
    (BattleCalls::sClearBattleSetting = &UI_BattleSetting::ClearStaticData,
     BattleCalls::sOpenBattleSetting = &OpenOfKind,
     BattleCalls::sCloseBattleSetting = &UI_BattleSetting::CloseBattleSetting, true);

}  // namespace UI_BattleSetting_cpp

// Reads the constant whose initialiser fills in the three BattleCalls pointers. It gives true once
// that initialiser has run.
bool UI_BattleSetting::BattleCallsSet() { return UI_BattleSetting_cpp::kBattleCallsSet; }

// The row is picked by the numeric value of the type, so the order of kRules must follow the enum.
// A value outside the table falls back to row 0, the normal teams; a negative one turns into a
// huge size_t and lands there too.
const UI_BattleSetting::TTypeRule& UI_BattleSetting::RuleOf(SettingType type) {
    const auto at = static_cast<std::size_t>(type);
    return UI_BattleSetting_cpp::kRules[at < UI_BattleSetting_cpp::kRules.size() ? at : 0];
}

// ---- records ----

UI_BattleSetting::TMember::TMember(engine::SceneObject* cardObj) {
    // A null card leaves every reference empty. Clear relies on such an empty member as its blank
    // source.
    if (!cardObj) return;
    MemberObj = cardObj;
    engine::Transform& t = cardObj->transform();
    // Looks a child up by its path below the card and gives null when the layout lacks it, so a
    // card with fewer parts still binds the ones it has.
    auto child = [&t](std::string_view path) -> engine::SceneObject* {
        engine::Transform* found = t.find(path);
        return found ? &found->object() : nullptr;
    };
    Mask = child("MemberMask");
    Lock = child("MemberMask/Lock");
    if (engine::SceneObject* pic = child("MainPicture")) CardTexture = pic->getComponent<engine::TextureWidget>();
    StateBar = child("StateBar");
    if (engine::SceneObject* prof = child("Profession")) ProfSprite = prof->getComponent<engine::Sprite>();
    if (engine::SceneObject* rare = child("RaritySprite")) RareSprite = rare->getComponent<engine::Sprite>();
    if (engine::SceneObject* text = child("StateBar/StateBarText")) StateBarLabel = text->getComponent<engine::Label>();
    // A new card starts unmasked and with its state bar hidden. The lock flag has no effect here,
    // because the lock needs an open mask.
    SetMask(false, true);
    SetRange(true);
}

// The lock sits inside the mask, so it shows just when both flags are true: (true, false) gives a
// mask without a lock, (false, true) gives neither.
void UI_BattleSetting::TMember::SetMask(bool isOpen, bool isLock) {
    kit::SetShown(Mask.get(), isOpen);
    kit::SetShown(Lock.get(), isOpen && isLock);
}

// The bar is a notice of too little range, hence the inverted flag. The text is written just when
// the bar is shown; hiding it leaves the old text in place.
void UI_BattleSetting::TMember::SetRange(bool isEnough) {
    kit::SetShown(StateBar.get(), !isEnough);
    if (!isEnough) SetStateStr(50066);
}

void UI_BattleSetting::TMember::SetStateStr(std::int32_t commStrId) {
    if (engine::Label* label = StateBarLabel.get()) label->setText(GFunction::GetCommStr(commStrId));
}

// Any one of name, texture or material counts as a picture. A card with a wantedName alone
// therefore counts even while its texture and material are null.
bool UI_BattleSetting::TMember::HasPicture() const {
    const engine::TextureWidget* pic = CardTexture.get();
    return pic && (!pic->wantedName.empty() || pic->mainTexture || pic->material);
}

// Copies what the source's picture shows, not the widget itself. A source without a picture widget
// blanks the target and leaves its alpha alone; otherwise alpha goes to 1, so a target that had
// been faded shows fully again.
void UI_BattleSetting::TMember::CopyPicture(const TMember& from) {
    engine::TextureWidget* to = CardTexture.get();
    const engine::TextureWidget* src = from.CardTexture.get();
    if (!to) return;
    if (!src) {
        to->mainTexture = nullptr;
        to->material = nullptr;
        to->wantedName.clear();
        return;
    }
    to->mainTexture = src->mainTexture;
    to->material = src->material;
    to->wantedName = src->wantedName;
    to->setAlpha(1.0f);
}

void UI_BattleSetting::TMember::Clear() {
    // An empty member has no CardTexture, so this takes the blanking branch of CopyPicture.
    CopyPicture(TMember{});
    if (engine::Sprite* prof = ProfSprite.get()) {
        prof->setSpriteName("");
        // The profession sprite is switched off as well as emptied, while the rarity sprite stays
        // on with its default picture. SetMemberObj sets names but does not switch the profession
        // sprite back on; SetDragObj does.
        prof->object().setActive(false);
    }
    if (engine::Sprite* rare = RareSprite.get()) rare->setSpriteName(DEFAULT_RARE_STR);
}

// A sprite name is copied when both cards have that sprite; if either lacks it, the target keeps
// its old name. The card object is shown at the end, after its contents have changed.
void UI_BattleSetting::TMember::SetMemberObj(const TMember& teamMember) {
    CopyPicture(teamMember);
    if (ProfSprite && teamMember.ProfSprite) ProfSprite->setSpriteName(teamMember.ProfSprite->spriteName());
    if (RareSprite && teamMember.RareSprite) RareSprite->setSpriteName(teamMember.RareSprite->spriteName());
    kit::SetShown(MemberObj.get(), true);
}

// Dresses this member as the floating copy of the dragged card: sprites on, local position zero,
// enlarged, then filled from the source.
void UI_BattleSetting::TMember::SetDragObj(const TMember& dragMember) {
    if (ProfSprite) ProfSprite->object().setActive(true);
    if (RareSprite) RareSprite->object().setActive(true);
    if (engine::SceneObject* obj = MemberObj.get()) {
        obj->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        obj->transform().setLocalScale({1.2f, 1.2f, 1.0f});
    }
    SetMemberObj(dragMember);
    // Sizes are computed from the source card and not from the current size, so repeated drags do
    // not add up. A source 100 wide gives 107 each time, which the 1.2 scale above draws at 128.4.
    auto grow = [](engine::Widget* to, const engine::Widget* from) {
        if (to && from) to->setSize(from->width() + 7, from->height() + 7);
    };
    grow(CardTexture.get(), dragMember.CardTexture.get());
    grow(ProfSprite.get(), dragMember.ProfSprite.get());
    grow(RareSprite.get(), dragMember.RareSprite.get());
}

// Finds the leader and friend markers of one page, each with its own label L1 looked up below the
// marker. A missing marker leaves both of its references empty.
UI_BattleSetting::TTeam::TTeam(engine::SceneObject* pageObj) {
    if (!pageObj) return;
    teamObj = pageObj;
    engine::Transform& t = pageObj->transform();
    if (engine::Transform* leader = t.find("Leader")) {
        teamLeader = &leader->object();
        if (engine::Transform* label = leader->find("L1")) leaderL = label->object().getComponent<engine::Label>();
    }
    if (engine::Transform* fr = t.find("Friend")) {
        teamFriend = &fr->object();
        if (engine::Transform* label = fr->find("L1")) friendL = label->object().getComponent<engine::Label>();
    }
}

// The marker's sprite and its label are separate widgets with separate depths, so both have to be
// set together to keep their order.
void UI_BattleSetting::TTeam::SetLeaderObjLayer(std::int32_t setLayer, std::int32_t setLabelLayer) {
    if (engine::SceneObject* leader = teamLeader.get())
        if (auto* sprite = leader->getComponent<engine::Sprite>()) sprite->setDepth(setLayer);
    if (engine::Label* label = leaderL.get()) label->setDepth(setLabelLayer);
}

UI_BattleSetting::TButton::TButton(engine::SceneObject* btnObj) {
    if (!btnObj) return;
    mBtnObj = btnObj;
    if (engine::Transform* label = btnObj->transform().find("Label"))
        mBtnLabel = label->object().getComponent<engine::Label>();
}

// Switches the button by its collider. With isSetColor false the label colour stays as it was, so
// the look and the state can then differ.
void UI_BattleSetting::TButton::SetBtnState(bool isOpen, bool isSetColor) {
    engine::SceneObject* obj = mBtnObj.get();
    if (!obj) return;
    UIWidgetOps::EnableCollider(obj, isOpen);
    if (!isSetColor) return;
    if (engine::Label* label = mBtnLabel.get()) {
        const engine::Color old = label->effectColor();
        // Opening writes white with full alpha, while closing writes grey and keeps the alpha the
        // label had.
        label->setEffectColor(isOpen ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : engine::Color{0.5f, 0.5f, 0.5f, old.a});
    }
}

// The collider is the one record of the state; no flag is kept beside it. A button without an
// object or a collider counts as closed.
bool UI_BattleSetting::TButton::IsOpen() const {
    const engine::SceneObject* obj = mBtnObj.get();
    const auto* collider = obj ? obj->getComponent<engine::Collider>() : nullptr;
    return collider && collider->enabled();
}

void UI_BattleSetting::TButton::IsShowBtn(bool isShow) { kit::SetShown(mBtnObj.get(), isShow); }

void UI_BattleSetting::TButton::SetBtnLabel(const std::u16string& text) {
    if (engine::Label* label = mBtnLabel.get()) label->setText(text);
}

// Turns the 1-based number after the first underscore of an object's name into a 0-based slot, or
// -1 when there is none. "Card_3" gives 2; "Card_0", "Card_3x" and "Card_" give -1, as does any
// number above SLOT_COUNT. Renaming card objects in the layout therefore breaks the slot lookup.
std::int32_t UI_BattleSetting::SlotOfName(const engine::SceneObject* obj) {
    if (!obj) return -1;
    const std::string& name = obj->name();
    const std::size_t cut = name.find('_');
    if (cut == std::string::npos) return -1;
    int n = 0;
    const char* first = name.data() + cut + 1;
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last || n < 1 || n > SLOT_COUNT) return -1;
    return n - 1;
}

// ---- remembered state and openers ----

void UI_BattleSetting::ClearStaticData() {
    // Forgets a trip. mStaticGoToPage at -1 is what later marks a showing as fresh. The main team
    // number, the saved teams and the change marks are left alone on purpose of the split with
    // ResetStatics, which drops those too.
    mStaticMemberLineUp = -1;
    mStaticNowTeamNumber = -1;
    mStaticGoToPage = -1;
    mstaticChallengeNumber = -1;
    mstaticDefendNumber = -1;
    mstaticRefugeNumber = -1;
}

// The full reset: besides the trip fields it drops the main team number, the saved teams, the
// change marks and the records of sent teams, so nothing of them carries over an engine reset.
void UI_BattleSetting::ResetStatics() {
    ClearStaticData();
    mstaticMainTeamNumber = -1;
    mStaticSaveTeam = {};
    mRecordChangeTeamSetting = {};
    mSentMainTeam.clear();
    mSentRefugeTeam.clear();
    mSentConnectTeam.clear();
}

void UI_BattleSetting::Open(SettingType type) {
    // The function-local static registers the reset hook on the first opening and not again on
    // later ones.
    static const bool hooked = (engine::addResetHook([] { ResetStatics(); }), true);
    (void)hooked;
    if (!RuleOf(type).offered) {
        engine::logf(engine::LogLevel::Warning, "UI_BattleSetting", "setting type {} is not offered; normal teams",
                     static_cast<int>(type));
        type = SettingType::NORMAL_TEAM;
    }
    UI_BattleSetting* screen = Inst();
    // The type has to be set before Show, because both loading and showing read it to choose the
    // rule and the branch of SetUI.
    screen->mSettingType = type;
    screen->Show(true);
}

void UI_BattleSetting::OpenBattleSetting() { Open(SettingType::NORMAL_TEAM); }
void UI_BattleSetting::OpenExploreBattleSetting() { Open(SettingType::EXPLORE_TEAM); }
void UI_BattleSetting::OpenRankBattleSetting() { Open(SettingType::RANK_TEAM); }
void UI_BattleSetting::OpenFightBattleSetting() { Open(SettingType::FIGHT_TEAM); }
void UI_BattleSetting::OpenRefugeBattleSetting() { Open(SettingType::REFUGE_TEAM); }
void UI_BattleSetting::OpenConnectBattleSetting() { Open(SettingType::CONNECT_TEAM); }

// ---- the layout ----

void UI_BattleSetting::DragPanel::bind(UI_BattleSetting& screen) {
    // The listeners capture this reference and test it before each call, so an event that arrives
    // after the screen is gone does nothing.
    engine::Ref<UI_BattleSetting> self(&screen);
    // Without a 2D camera the panel keeps whatever camera it already had.
    if (engine::Camera* camera = WidgetUtil::CameraFor2DUI()) mMainCamera = camera;
    mOutHintObj = screen.FindInLayout("OutHint");
    if (engine::SceneObject* hint = mOutHintObj.get()) {
        engine::EventListener& listener = engine::EventListener::get(*hint);
        listener.onDragOut = [self](engine::SceneObject*, engine::SceneObject*) {
            if (self) self->DragOutHint();
        };
        listener.onDragOver = [self](engine::SceneObject*, engine::SceneObject*) {
            if (self) self->DragOverHint();
        };
        hint->setActive(false);
    }
    mDragObj = screen.FindInLayout("CardDragObj");
    mDragBox = screen.FindInLayout<engine::BoxCollider>("DragBox");
}

void UI_BattleSetting::PagesPanel::bind(const UI_BattleSetting& screen) {
    mSwitchTeamLBtn = screen.FindInLayout("L");
    mSwitchTeamRBtn = screen.FindInLayout("R");
    mNowTeamNumL = screen.FindInLayout<engine::Label>("TNumber");
    mTeamList = screen.FindInLayout("TeamList");
    mTeamSampleObj = screen.FindInLayout("Member");
}

void UI_BattleSetting::ChoicesPanel::bind(const UI_BattleSetting& screen) { mLeaderBg = screen.FindInLayout("Alpha"); }

// Buttons missing from the layout become TButton values with empty references, and SetBtnState and
// SetBtnLabel pass over those.
void UI_BattleSetting::ButtonsPanel::bind(const UI_BattleSetting& screen) {
    mOKBtn = screen.FindInLayout("B_Ok");
    mOtherBtn = screen.FindInLayout("OtherBtn");
    mSetLeader = TButton(screen.FindInLayout("OtherBtn/SetLeader"));
    mSetMain = TButton(screen.FindInLayout("OtherBtn/SetMain"));
    mChallengBtn = TButton(screen.FindInLayout("OtherBtn/B_Challenge"));
    mDefendBtn = TButton(screen.FindInLayout("OtherBtn/B_Defend"));
    mRefugeBtn = TButton(screen.FindInLayout("OtherBtn/B_Refuge"));
    mClassAIBtn = TButton(screen.FindInLayout("OtherBtn/B_Ai"));
    mNormalAIBtn = TButton(screen.FindInLayout("OtherBtn/B_AiConfig"));
    mItemSettingBtn = TButton(screen.FindInLayout("OtherBtn/B_ItemSetting"));
    mChallengAIBtn = TButton(screen.FindInLayout("OtherBtn/B_ChallengeAi"));
    mFightNum = screen.FindInLayout<engine::Label>("OtherBtn/FightPoint/L_Num");
    mChallengeL = screen.FindInLayout<engine::Label>("L_Challenge");
    mDefendL = screen.FindInLayout<engine::Label>("L_Defend");
    mRefugeL = screen.FindInLayout<engine::Label>("L_Refuge");
    // Same object as the SetLeader button above, but its Panel component, so this is empty if the
    // object carries none.
    mLeaderDepth = screen.FindInLayout<engine::Panel>("OtherBtn/SetLeader");
    mPvpSetting = screen.FindInLayout("PvpSetting");
}

void UI_BattleSetting::OnLoadComplete() {
    engine::Ref<UI_BattleSetting> self(this);
    // The panels are bound first, since the code below reads their references to hide the sample
    // page and attach the button events.
    mDrag.bind(*this);
    mPages.bind(*this);
    mChoices.bind(*this);
    mButtons.bind(*this);

    if (mSettingType != SettingType::EXPLORE_TEAM) {
        if (engine::SceneObject* box = FindInLayout("DragBox")) {
            engine::EventListener& listener = engine::EventListener::get(*box);
            listener.onDrag = [self](engine::SceneObject* obj, engine::Vec2 delta) {
                if (self) self->OnDragTeam(obj, delta);
            };
            listener.onDragEnd = [self](engine::SceneObject*) {
                if (self) self->DragTeamEnd();
            };
        }
    }
    // The sample page stays hidden; SetupShownPage still reads the leader text from it.
    kit::SetShown(mPages.mTeamSampleObj.get(), false);
    mPages.mTeamObjNumber = Rule().pages;
    // Starts with one empty entry per team, whatever page count the rule gives.
    mPages.mTeam.assign(static_cast<std::size_t>(TEAM_COUNT), TTeam{});

    // Handlers are given by name, and these strings have to match the methods in the
    // ENGINE_METHODS list at the end. Renaming a handler means changing both places.
    AddBtnEvent(mPages.mSwitchTeamLBtn.get(), "SwitchTeam", 0);
    AddBtnEvent(mPages.mSwitchTeamRBtn.get(), "SwitchTeam", 0);
    AddBtnEvent(mButtons.mSetLeader.mBtnObj.get(), "SetLeader", 0);
    AddBtnEvent(mButtons.mSetMain.mBtnObj.get(), "SetMain", 0);
    AddBtnEvent(mButtons.mOKBtn.get(), "TeamOK", 0);
    AddBtnEvent(mButtons.mChallengBtn.mBtnObj.get(), "SetChallengeTeam", 0);
    AddBtnEvent(mButtons.mDefendBtn.mBtnObj.get(), "SetDefend", 0);
    AddBtnEvent(mButtons.mRefugeBtn.mBtnObj.get(), "SetRefuge", 0);
    AddBtnEvent(mButtons.mClassAIBtn.mBtnObj.get(), "SetClassAI", 0);
    AddBtnEvent(mButtons.mChallengAIBtn.mBtnObj.get(), "SetChallengeAI", 0);
    AddBtnEvent(mButtons.mNormalAIBtn.mBtnObj.get(), "SetNormalAI", 0);
    AddBtnEvent(mButtons.mItemSettingBtn.mBtnObj.get(), "SetItem", 0);
}

void UI_BattleSetting::OnShow(bool isShow) {
    if (isShow) {
        // Loading must come before SetUI: SetUI indexes mTeamData, and it ends by clearing the
        // static fields that LoadTeamData reads.
        LoadTeamData();
        SetUI();
        // The second novice check runs just when the first one returns false.
        if (GData::mIsNovice && !UI_NoviceTeaching::CheckNovice(203, 306)) UI_NoviceTeaching::CheckNovice(203, 203011);
        return;
    }
    // The pages go with their references, so that a later showing builds the page it shows again.
    for (TTeam& page : mPages.mTeam) {
        if (engine::SceneObject* obj = page.teamObj.get()) engine::scene::destroy(obj);
        page.ClearReference();
    }
    mPages.mCreateMemberCount = 0;
    // The auto-battle and item windows opened over this screen are closed with it, so they do not
    // stay up alone.
    if (UI_BattleAuto::ExistAndVisible()) UI_BattleAuto::CloseAndDestroy();
    if (UI_ItemSetting::ExistAndVisible()) UI_ItemSetting::CloseAndDestroy();
}

void UI_BattleSetting::onDestroy() {
    // Page and drag references are dropped before the base class finishes the destruction.
    mPages.mTeam.clear();
    mDrag.mDragMember = TMember{};
    UISingleton<UI_BattleSetting>::onDestroy();
}

// ---- loading ----

void UI_BattleSetting::LoadTeamData() {
    // No trip recorded means a fresh showing, which starts from GData::BattleTeam. After a trip
    // the saved teams are used, so edits not yet sent are kept.
    const bool fresh = mStaticGoToPage == -1;
    mTeamData = fresh ? GData::BattleTeam : mStaticSaveTeam;
    if (!fresh) {
        // The team number has to be restored before MergeBagChoice runs, which writes into the
        // team it names.
        if (UI_BattleSetting_cpp::ValidTeam(mStaticNowTeamNumber)) mNowTeamNumber = mStaticNowTeamNumber;
        if (mSettingType == SettingType::REFUGE_TEAM) mChoices.mRefugeNumber = mstaticRefugeNumber;
        if (Rule().atkDefChoice) {
            mChoices.mChallengeNumber = mstaticChallengeNumber;
            mChoices.mDefendNumber = mstaticDefendNumber;
        }
    }
    // Just the bag brings back a card to place; a return from character information leaves the
    // teams as they were saved.
    if (mStaticGoToPage == CHARACTER_BAG) MergeBagChoice();
}

void UI_BattleSetting::MergeBagChoice() {
    const std::int32_t c = UI_Bag2::Get_SaveCharData().Index;
    const std::int32_t l = mStaticMemberLineUp;
    // An index of -1 means that the bag was left without a choice.
    if (c == -1) return;
    if (!UI_BattleSetting_cpp::ValidTeam(mNowTeamNumber) || l < 0 || l >= SLOT_COUNT) {
        engine::logf(engine::LogLevel::Warning, typeName(), "bag choice for team {} slot {}: no such slot",
                     mNowTeamNumber, l);
        return;
    }
    // A found card with CardID 0 is treated as no card, and the team stays unchanged and unmarked.
    if (GFunction::FindCharacterByIndex(c).CardID == 0) {
        engine::logf(engine::LogLevel::Warning, typeName(), "bag choice {}: no such card", c);
        return;
    }
    // Marks the team as changed before the slots are touched, which covers all three outcomes
    // below.
    mRecordChangeTeamSetting[static_cast<std::size_t>(mNowTeamNumber)] = 1;
    auto& slots = mTeamData[static_cast<std::size_t>(mNowTeamNumber)].charIdx;
    const auto at = static_cast<std::size_t>(l);
    std::int32_t p = -1;
    // Looks for the chosen card in another slot of the same team, so it can be swapped and not
    // doubled. With slots 7, 9, -1 and slot 0 open for choice: picking 9 finds p = 1 and gives 9,
    // 7, -1; picking 5 gives 5, 9, -1.
    for (std::int32_t s = 0; s < SLOT_COUNT; ++s)
        if (s != l && slots[static_cast<std::size_t>(s)] == c) p = s;
    // Choosing the card that already holds the slot takes it out: 7 picked again for slot 0 leaves
    // -1 there.
    if (slots[at] == c) {
        slots[at] = -1;
    } else if (p >= 0) {
        slots[static_cast<std::size_t>(p)] = slots[at];
        slots[at] = c;
    } else {
        slots[at] = c;
    }
}

void UI_BattleSetting::SetUI() {
    // Everything that belongs to some types alone is hidden first; the branch for the current type
    // then shows its own parts. Without this, marks from an earlier type could stay visible.
    kit::SetShown(mButtons.mPvpSetting.get(), false);
    kit::SetShown(mChoices.mLeaderBg.get(), false);
    kit::SetShown(mDrag.mDragObj.get(), false);
    for (engine::Label* mark : {mButtons.mChallengeL.get(), mButtons.mDefendL.get(), mButtons.mRefugeL.get()})
        if (mark) mark->object().setActive(false);
    mButtons.mChallengBtn.IsShowBtn(false);
    mButtons.mDefendBtn.IsShowBtn(false);
    mButtons.mRefugeBtn.IsShowBtn(false);
    kit::SetShown(mButtons.mOKBtn.get(), false);
    mDrag.mIsMemberMove = false;

    // The team remembered from a trip wins, then the team in use, then index 0, which the log text
    // calls team 1. After this mNowTeamNumber is a valid index, which the code below depends on.
    if (UI_BattleSetting_cpp::ValidTeam(mStaticNowTeamNumber)) {
        mNowTeamNumber = mStaticNowTeamNumber;
    } else if (UI_BattleSetting_cpp::ValidTeam(GData::mRoleData.BattleTeamUse)) {
        mNowTeamNumber = GData::mRoleData.BattleTeamUse;
    } else {
        engine::logf(engine::LogLevel::Warning, typeName(), "team in use {} is no team; team 1 shown",
                     GData::mRoleData.BattleTeamUse);
        mNowTeamNumber = 0;
    }
    switch (mSettingType) {
        case SettingType::RANK_TEAM:
        case SettingType::FIGHT_TEAM: SetRankAndFightTeam(); break;
        case SettingType::REFUGE_TEAM: SetRefugeTeam(); break;
        default: SetNormalTeam(); break;
    }
    const TBattleTeam& team = mTeamData[static_cast<std::size_t>(mNowTeamNumber)];
    // The bound on leaderIdx is tested before it is used as an index. A leaderIdx that points at
    // an empty slot, for instance 2 with charIdx[2] at -1, counts as no leader and closes the
    // button.
    const bool hasLeader = team.leaderIdx < SLOT_COUNT && team.charIdx[team.leaderIdx] != -1;
    mButtons.mSetLeader.SetBtnState(hasLeader, true);
    // Has to stay last, because the branches above still read mStaticGoToPage to tell a fresh
    // showing from a return.
    ClearStaticData();
}

// The steps shared by all types. The team number must be settled before this, as the label and the
// page are made for it.
void UI_BattleSetting::SetupShownPage() {
    UpdateLeaderAndFriend();
    SetTeamNumLebal(mNowTeamNumber);
    EnsurePage(mNowTeamNumber);
    InitTeamPos();
    // The leader caption is taken from the sample page, so it follows the layout's own text. If
    // any part is missing, mLeaderStr keeps its value.
    if (engine::SceneObject* sample = mPages.mTeamSampleObj.get())
        if (engine::Transform* label = sample->transform().find("Leader/L1"))
            if (auto* text = label->object().getComponent<engine::Label>()) mChoices.mLeaderStr = text->text();
    ChkMainBtnState();
    SetFightPoint();
}

// Brings the item window back when its own IsSetting flag is still set. The normal and refuge
// branches call it, the two that show the item button.
void UI_BattleSetting::ReopenItemSetting() {
    if (UI_ItemSetting::IsSetting) UI_ItemSetting::Inst()->Show(true);
}

void UI_BattleSetting::SetNormalTeam() {
    // -1 means not taken yet. ClearStaticData does not touch this field, so a value once set
    // outlives trips and later openings.
    if (mstaticMainTeamNumber == -1) mstaticMainTeamNumber = GData::mRoleData.BattleMainTeam;
    SetupShownPage();
    mButtons.mClassAIBtn.IsShowBtn(false);
    mButtons.mChallengAIBtn.IsShowBtn(false);
    mButtons.mNormalAIBtn.IsShowBtn(true);
    mButtons.mItemSettingBtn.IsShowBtn(true);
    ReopenItemSetting();
}

void UI_BattleSetting::SetRankAndFightTeam() {
    // On a fresh showing the attack and defence choices come from mPvpData. After a trip
    // LoadTeamData has already restored them, and reading them again here would lose a choice made
    // before the trip.
    if (mStaticGoToPage == -1) {
        if (mstaticMainTeamNumber == -1) mstaticMainTeamNumber = GData::mRoleData.BattleMainTeam;
        mChoices.mChallengeNumber = GData::mPvpData.atkTeamIdx;
        mChoices.mDefendNumber = GData::mPvpData.defTeamIdx;
    }
    if (mButtons.mChallengeL) mButtons.mChallengeL->object().setActive(true);
    if (mButtons.mDefendL) mButtons.mDefendL->object().setActive(true);
    mButtons.mChallengBtn.IsShowBtn(true);
    mButtons.mDefendBtn.IsShowBtn(true);
    mButtons.mClassAIBtn.IsShowBtn(true);
    mButtons.mChallengAIBtn.IsShowBtn(true);
    mButtons.mNormalAIBtn.IsShowBtn(false);
    SetChallengeDefendTeamLabel();
    ChkAtkDefBtnState();
    SetupShownPage();
    mButtons.mItemSettingBtn.IsShowBtn(false);
}

void UI_BattleSetting::SetRefugeTeam() {
    // As with attack and defence, the refuge number is taken from the role data on a fresh
    // showing, and a restored one is kept.
    if (mStaticGoToPage == -1) {
        if (mstaticMainTeamNumber == -1) mstaticMainTeamNumber = GData::mRoleData.BattleMainTeam;
        mChoices.mRefugeNumber = GData::mRoleData.refugeTeamNum;
    }
    if (mButtons.mRefugeL) mButtons.mRefugeL->object().setActive(true);
    mButtons.mRefugeBtn.IsShowBtn(true);
    mButtons.mChallengAIBtn.IsShowBtn(false);
    mButtons.mClassAIBtn.IsShowBtn(false);
    SetRefugeTeamLabel();
    ChkRefugeBtnState();
    SetupShownPage();
    mButtons.mNormalAIBtn.IsShowBtn(true);
    mButtons.mItemSettingBtn.IsShowBtn(true);
    ReopenItemSetting();
}

// ---- trips to the bag and to character information ----

void UI_BattleSetting::MarkShownChanged() {
    // The check guards the array index; a team number out of range marks nothing.
    if (UI_BattleSetting_cpp::ValidTeam(mNowTeamNumber))
        mRecordChangeTeamSetting[static_cast<std::size_t>(mNowTeamNumber)] = 1;
}

// Stores the place and the choices but neither the teams nor mStaticGoToPage, which the callers
// set once the trip is certain. Until then LoadTeamData still treats the next showing as fresh,
// although SetUI does use the remembered team number.
void UI_BattleSetting::RememberTrip(std::int32_t slot) {
    mStaticNowTeamNumber = mNowTeamNumber;
    mstaticChallengeNumber = mChoices.mChallengeNumber;
    mstaticDefendNumber = mChoices.mDefendNumber;
    mstaticRefugeNumber = mChoices.mRefugeNumber;
    mStaticMemberLineUp = slot;
}

void UI_BattleSetting::GoToCharacterBag(engine::SceneObject* card) {
    if (GData::mIsNovice && UI_NoviceTeaching::CheckStep(203, 308) == 1) return;
    if (IsBusy()) return;
    MarkShownChanged();
    const std::int32_t slot = SlotOfName(card);
    if (slot < 0) {
        engine::logf(engine::LogLevel::Warning, typeName(), "bag trip from {}: no slot", card ? card->name() : "");
        return;
    }
    RememberTrip(slot);
    mStaticSaveTeam = mTeamData;
    // Held by value and copied into the opening callback below, so the bag gets the team as it
    // stood at the tap and the callback needs nothing from this screen.
    const TBattleTeam team = mTeamData[static_cast<std::size_t>(mNowTeamNumber)];
    bool frontRow = false;
    // Slots 3 to 5 each look at the slot three places before: slot 4 checks slot 1. The rule
    // decides about a front value of 0: with frontBlocksFromOne it does not count as filled,
    // without it anything but -1 does. Other slots leave the flag false.
    if (slot >= 3 && slot <= 5) {
        const std::int32_t front = team.charIdx[static_cast<std::size_t>(slot - 3)];
        frontRow = Rule().frontBlocksFromOne ? front >= 1 : front != -1;
    }
    // The friend's slot and a locked bench slot cannot be filled from the bag. Clearing here
    // undoes RememberTrip, so the next showing starts fresh; the saved teams are then not read.
    if (slot == mChoices.mFriend || (Rule().benchLocked && slot >= TEAM_SUP_NUMBER)) {
        ClearStaticData();
        return;
    }
    // From here on the next showing counts as a return from the bag and merges the choice made
    // there.
    mStaticGoToPage = CHARACTER_BAG;
    UI_Bag2::Static_BagHighReset(E_BagKind::CharacterBag);
    UI_NoviceTeaching::CheckNovice(203, 308);
    const auto lineUp = static_cast<std::uint8_t>(slot);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::BAG_CHARACTER,
        [team, lineUp, frontRow] { UI_Bag2::Inst()->Value_BattleSettingBag(team, lineUp, frontRow, nullptr); },
        [] { UI_Bag2::CloseAndDestroy(); }, u"", true, 1, true, true);
}

void UI_BattleSetting::GoToCharacterInfo(engine::SceneObject* card) {
    // Taps are ignored while a page is moving or a card is being dragged, and during the novice
    // guide.
    if (GData::mIsNovice || mPages.mIsTeamMoving || mDrag.mIsDragMember) return;
    const std::int32_t slot = SlotOfName(card);
    if (slot < 0) return;
    RememberTrip(slot);
    const TBattleTeam& team = mTeamData[static_cast<std::size_t>(mNowTeamNumber)];
    // Values below 1 count as empty here, so both 0 and -1 stop the trip, as does the friend's
    // slot.
    if (team.charIdx[static_cast<std::size_t>(slot)] < 1 || slot == mChoices.mFriend) return;
    mStaticSaveTeam = mTeamData;
    mStaticGoToPage = CHARACTER_INFO;
    std::vector<TCharacterData> cards;
    std::int32_t start = 0;
    for (std::int32_t s = 0; s < SLOT_COUNT; ++s) {
        const std::int32_t v = team.charIdx[static_cast<std::size_t>(s)];
        if (v < 1) continue;
        // Empty slots are skipped, so the start position is counted in the packed list and must be
        // read before the push. Slots 7, -1, 9 with a tap on slot 2 give two cards and start 1.
        if (s == slot) start = static_cast<std::int32_t>(cards.size());
        cards.push_back(GFunction::FindCharacterByIndex(v));
    }
    UI_CharacterInfomation::ResetPageState();
    // The cards are handed over before the page is opened, because the opening callback does no
    // more than show it.
    UI_CharacterInfomation::SetData(std::move(cards), start);
    UI_MainBottom::Inst()->openLvAPage(
        EPage::CHARACTER_INFO, [] { UI_CharacterInfomation::Inst()->Show(true); },
        [] { UI_CharacterInfomation::CloseAndDestroy(); }, u"", true, 1, false, false);
}

// Holds the handler names that OnLoadComplete passes as strings, together with GoToCharacterBag
// and SetLeaderData, which it does not attach.
ENGINE_METHODS(UI_BattleSetting, SwitchTeam, SetLeader, SetMain, TeamOK, SetChallengeTeam, SetDefend, SetRefuge,
               SetClassAI, SetChallengeAI, SetNormalAI, SetItem, GoToCharacterBag, SetLeaderData)
