// The search-team screen's view: the layout's objects, the five team panels with their cards, duration lists,
// buttons and running preview lines, the map list, the information panel, and the report with its reward rows,
// their recycling and the members' experience.

#include "app/ComponentUtil.h"
#include "app/GConst.h"
#include "app/SceneObjectUtil.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/PopupList.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "present/AudioSys.h"
#include "res/GTextureSys.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/StageTexts.h"
#include "ui/explore/UI_SearchTeam.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/kit/WidgetSet.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace UI_SearchTeam_View_cpp {

constexpr std::int32_t kFirstTeachStep = 213;
constexpr std::int32_t kGetSound = 8;
constexpr std::int32_t kLevelUpSound = 22;
constexpr int kOpenFont = 25;
constexpr int kClosedFont = 21;
// Extra distance a running preview line travels beyond its own width, so its tail is 20 units past
// END_POS_X when the pass ends.
constexpr float kRunGap = 20.0f;
constexpr float kIconPopSecs = 0.25f;
constexpr float kExpCountSecs = 1.0f;
// Place of the first map button. Button k hangs k times mMapObjSpacing lower, so for k = 2 the y
// is 335 - 2 * 160 = 15.
const engine::Vec3 MAP_DEFAULT_POS{-13.0f, 335.0f, 0.0f};
constexpr float mMapObjSpacing = 160.0f;
// A preview line rests here, and its first pass starts here. Later passes start at RESTART_POS,
// 422 units further right.
const engine::Vec3 START_POS{-290.0f, 0.0f, 0.0f};
const engine::Vec3 RESTART_POS{132.0f, 0.0f, 0.0f};
// Despite its name this is a duration: it is passed where the other tweens in this code pass their
// seconds. A pass takes the same time whatever its distance, so a wider line moves faster.
constexpr float TWEEN_SPEED = 10.0f;
// A preview line at least this wide runs; a narrower one stands.
constexpr float RUN_TEXT_MIN_WIDTH = 420.0f;
const engine::Color BTN_LABEL_OPEN_COLOR{0.003f, 0.109f, 0.298f, 1.0f};
const engine::Color BTN_LABEL_OPEN_COLOR_1{0.411f, 0.184f, 0.0f, 1.0f};
const engine::Color BTN_LABEL_CLOSE_COLOR{0.227f, 0.149f, 0.105f, 1.0f};
// Number of row objects that serve the reward list, however long it is. UpdateObjList uses it as
// the modulus of its ring, so the row objects and this number must agree.
constexpr int VERTICAL_COUNT = 3;
constexpr float BOX_SPACING_X = 140.0f;
constexpr float LIST_ORI_POSITION_X = -223.0f;
constexpr float BOX_SPACING_Y = 160.0f;
constexpr float LIST_ORI_POSITION_Y = 192.0f;
constexpr std::string_view SEARCH_PIC_STR = "SF";
// Picture ids run from 1 to this number and become uint8 keys in mCachePicDic, so it must stay at
// or below 255.
constexpr int kMapPicCount = 98;

// Finds a named object below a parent, or a component on that object. A null parent, an unknown
// name and a missing component all give nullptr, so the bind methods can pass one result on as the
// next parent without testing it.
template <class C = engine::SceneObject>
C* Under(engine::SceneObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    engine::SceneObject* found =
        SceneObjectUtil::FindChildSceneObjectByName(engine::Ref<engine::SceneObject>(parent), name);
    if constexpr (std::is_same_v<C, engine::SceneObject>)
        return found;
    else
        return found ? found->getComponent<C>() : nullptr;
}

// Sets the click handler by assignment, not by adding to a list, so binding the same object again
// replaces its handler. A null object is skipped, which lets a layout lack a button.
void Click(engine::SceneObject* obj, std::function<void()> f) {
    if (!obj) return;
    engine::EventListener::get(*obj).onClick = [f = std::move(f)](engine::SceneObject*) { f(); };
}

std::u16string Num(std::int64_t v) { return engine::text::format(u"{0}", v); }

}  // namespace UI_SearchTeam_View_cpp

// ---- records bound to their objects ----

void UI_SearchTeam::TCard::bind(engine::SceneObject* card) {
    // Used for the cards in the team panels and for their clones in the report. A clone brings
    // along the texts and effect of its source, so the mask, the labels and the level-up effect
    // are put back to a blank start here.
    cardObj = card;
    cardMask = UI_SearchTeam_View_cpp::Under(card, "CardMask");
    // The mask's label is looked up below the mask, not below the card, so cardMask has to be
    // found first.
    maskLabel = UI_SearchTeam_View_cpp::Under<engine::Label>(cardMask.get(), "Label");
    cardTexture = UI_SearchTeam_View_cpp::Under<engine::TextureWidget>(card, "MainPicture");
    cardRarity = UI_SearchTeam_View_cpp::Under<engine::Sprite>(card, "RaritySprite");
    cardProfession = UI_SearchTeam_View_cpp::Under<engine::Sprite>(card, "Profession");
    getExpLabel = UI_SearchTeam_View_cpp::Under<engine::Label>(card, "CharExpLabel");
    charLvLabel = UI_SearchTeam_View_cpp::Under<engine::Label>(card, "CharLvLabel");
    lvUpEff = UI_SearchTeam_View_cpp::Under<engine::ParticleSystem>(card, "EF_LevelUp");
    kit::SetShown(cardMask, false);
    kit::SetText(maskLabel, u"");
    kit::SetText(getExpLabel, u"");
    kit::SetText(charLvLabel, u"");
    if (engine::ParticleSystem* eff = lvUpEff.get()) eff->stop(true, true);
}

// Takes over the member's look only: rarity, profession and picture. Level and experience are left
// alone because the report writes them through SetExp. A part missing on either side keeps what it
// showed.
void UI_SearchTeam::TCard::DataCopy(const TCard& from) {
    if (engine::Sprite* to = cardRarity.get(); to && from.cardRarity) to->setSpriteName(from.cardRarity->spriteName());
    if (engine::Sprite* to = cardProfession.get(); to && from.cardProfession)
        to->setSpriteName(from.cardProfession->spriteName());
    if (engine::TextureWidget* to = cardTexture.get(); to && from.cardTexture)
        to->mainTexture = from.cardTexture->mainTexture;
}

// Writes the level at once and the experience either at once or as a count from 0. PlayExp starts
// the count; WaitPlayExp calls again without it to put the final numbers in place.
void UI_SearchTeam::TCard::SetExp(std::int32_t exp, std::uint8_t lv, bool isEXPPlayTween) {
    // A count still running would go on overwriting the label after the final value was written,
    // so it is stopped before any text changes.
    expTween.kill();
    const std::u16string prefix = GFunction::GetCommStr(StageTexts::SearchExp);
    kit::SetText(charLvLabel, GFunction::GetCommStr(CommonTexts::Level) + UI_SearchTeam_View_cpp::Num(lv));
    engine::Label* label = getExpLabel.get();
    if (!label) return;
    if (!isEXPPlayTween) {
        label->setText(prefix + UI_SearchTeam_View_cpp::Num(exp));
        return;
    }
    label->setText(prefix + u"0");
    const engine::Ref<engine::Label> ref(label);
    // The getter and the setter are separate closures, so the running value lives in shared
    // storage that both keep alive for as long as the tween exists.
    auto shown = std::make_shared<float>(0.0f);
    expTween = engine::tween::to([shown] { return *shown; },
                                 [shown, ref, prefix](float v) {
                                     *shown = v;
                                     // The label can be destroyed while the count runs, so it is
                                     // looked up again at each step. The cast drops the fraction:
                                     // for 250 experience the label reads 124 at a value of 124.9
                                     // and reaches 250 at the end.
                                     if (engine::Label* l = ref.get())
                                         l->setText(prefix + UI_SearchTeam_View_cpp::Num(static_cast<std::int64_t>(v)));
                                 },
                                 static_cast<float>(exp), UI_SearchTeam_View_cpp::kExpCountSecs)
                   .from(0.0f)
                   .ease(engine::tween::Ease::Linear)
                   .target(ref);
}

void UI_SearchTeam::TButton::bind(engine::SceneObject* button) {
    mBtnObj = button;
    mBtnBak = UI_SearchTeam_View_cpp::Under<engine::Sprite>(button, "Background");
    mBtnLabel = UI_SearchTeam_View_cpp::Under<engine::Label>(button, "Label");
}

// The collider's enabled flag is the button's whole state: it decides whether clicks arrive, and
// BtnState reads it back. The background is dimmed to half brightness to match. A button without a
// background is left untouched.
void UI_SearchTeam::TButton::SetBtnState(bool enabled) {
    engine::SceneObject* obj = mBtnObj.get();
    if (!obj || !mBtnBak) return;
    if (auto* collider = obj->getComponent<engine::BoxCollider>()) collider->setEnabled(enabled);
    mBtnBak->setColor(enabled ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1});
}

// A button with no object or no collider counts as closed.
bool UI_SearchTeam::TButton::BtnState() const {
    const engine::SceneObject* obj = mBtnObj.get();
    const auto* collider = obj ? obj->getComponent<engine::BoxCollider>() : nullptr;
    return collider && collider->enabled();
}

// The text is compared first, so repeated calls with the same words don't touch the label.
void UI_SearchTeam::TButton::SetBtnLabel(const std::u16string& text) {
    if (engine::Label* label = mBtnLabel.get(); label && label->text() != text) label->setText(text);
}

// Picks the colours from BtnState, so SetBtnState has to run before this or the label shows the
// previous state. When closed, the effect colour is greyed but keeps its alpha; when open, it
// becomes opaque white.
void UI_SearchTeam::TButton::SetLabelColor(const engine::Color& open, const engine::Color& close) {
    engine::Label* label = mBtnLabel.get();
    if (!label) return;
    if (BtnState()) {
        label->setColor(open);
        label->setEffectColor(engine::Color{1, 1, 1, 1});
    } else {
        label->setColor(close);
        label->setEffectColor(engine::Color{0.5f, 0.5f, 0.5f, label->effectColor().a});
    }
}

void UI_SearchTeam::TButton::IsShowBtn(bool show) { kit::SetShown(mBtnObj, show); }

// Serves two kinds of button: the entries of the map list and the target button in a team panel.
// SetTarget copies from the first kind to the second.
void UI_SearchTeam::TSearchMap::bind(engine::SceneObject* button) {
    targetBtn = button;
    rewardBtn = UI_SearchTeam_View_cpp::Under(button, "Info");
    targetTex = UI_SearchTeam_View_cpp::Under<engine::TextureWidget>(button, "Texture");
    targetName = UI_SearchTeam_View_cpp::Under<engine::Label>(button, "Label");
}

// Copies the picture and name out of the source's widgets, so the map list must already be built
// and filled when a panel is given its target.
void UI_SearchTeam::TSearchMap::SetTarget(const TSearchMap& from) {
    mapId = from.mapId;
    // A map with no record (a team made on this screen has map 0) shows no picture and no name.
    if (engine::TextureWidget* tex = targetTex.get())
        tex->mainTexture = from.targetTex ? from.targetTex->mainTexture : engine::AssetRef<engine::render::Texture2D>();
    kit::SetText(targetName, from.targetName ? from.targetName->text() : std::u16string());
}

// Collects one team panel's widgets. A null panel or a missing child leaves the matching
// references empty, and the methods below test them before use.
void UI_SearchTeam::TSearchInfo::bind(engine::SceneObject* panel, std::int32_t t) {
    searchObj = panel;
    teamIdx = t;
    infoObj = UI_SearchTeam_View_cpp::Under(panel, "G1");
    lvLimit = UI_SearchTeam_View_cpp::Under<engine::Label>(panel, "L_LvLimit");
    // The cards are searched below the member object, whose children are named Card_0, Card_1 and
    // so on, one for each slot of memberdAy.
    engine::SceneObject* members = UI_SearchTeam_View_cpp::Under(panel, "TeamMember");
    memberBtn = members;
    for (std::size_t i = 0; i < memberdAy.size(); ++i)
        memberdAy[i].bind(UI_SearchTeam_View_cpp::Under(members, "Card_" + std::to_string(i)));
    searchBtn.bind(UI_SearchTeam_View_cpp::Under(panel, "B_SearchBtn"));
    quickSearchBtn.bind(UI_SearchTeam_View_cpp::Under(panel, "B_QuickSearchBtn"));
    infoBtn = UI_SearchTeam_View_cpp::Under(panel, "B_Info");
    searchTarget.bind(UI_SearchTeam_View_cpp::Under(panel, "SeachTarget"));
    FightPointL = UI_SearchTeam_View_cpp::Under<engine::Label>(panel, "L_Fight");
    preViewSearchInfoL = UI_SearchTeam_View_cpp::Under<engine::Label>(panel, "L_Info");
    overageTimeL = UI_SearchTeam_View_cpp::Under<engine::Label>(panel, "L_TimeLeft");
    engine::SceneObject* list = UI_SearchTeam_View_cpp::Under(panel, "SearchTime");
    searchTime = list ? list->getComponent<engine::PopupList>() : nullptr;
    selectTimeL = UI_SearchTeam_View_cpp::Under<engine::Label>(list, "L_Time");
}

// Does three jobs: shows the duration list or hides it, keeps the remaining-time label current,
// and fills the list on the first call that finds it empty. A negative remaining time means that
// no search is counting.
void UI_SearchTeam::TSearchInfo::SetSearchTime(double remaining, const std::function<void()>& onSelect) {
    engine::PopupList* list = searchTime.get();
    // Zero still counts as a search here, so the list stays hidden at 0 and comes back only when
    // the value drops below it.
    if (list) list->object().setActive(remaining < 0);
    // The page runs this every frame for each started team: the time is formatted only when its whole second changes.
    const std::int64_t second = remaining >= 0 ? static_cast<std::int64_t>(std::floor(remaining)) : -1;
    // 3599.9 and 3599.1 both floor to 3599, so the second call leaves the label alone. A negative
    // time is held as -1 and gives an empty text.
    if (engine::Label* left = overageTimeL.get(); left && second != shownSecond) {
        shownSecond = second;
        std::u16string text;
        if (second >= 0) text = GFunction::GetFullTime(static_cast<std::uint32_t>(second));
        if (left->text() != text) left->setText(std::move(text));
    }
    // popupTimeList doubles as the mark that the list has been filled. Later calls stop here, so
    // the player's choice is not thrown back to the first item by the frame updates.
    if (!popupTimeList.empty() || !list) return;
    list->clear();
    const std::uint8_t vip = GData::mRoleData.vipRank;
    // Open durations go in first and locked ones after them, and both passes push the hours in
    // step with the items. Item i therefore belongs to popupTimeList[i]. With levels and hours (0,
    // 4), (5, 12), (2, 8) and a rank of 2, the items read 4, 8, locked and the hours are 4, 8, 12.
    for (const auto& [level, hours] : GData::mAllSearchTime)
        if (vip >= level) {
            list->addItem(UI_SearchTeam_View_cpp::Num(hours) + GFunction::GetCommStr(CommonTexts::Hours));
            popupTimeList.push_back(hours);
        }
    for (const auto& [level, hours] : GData::mAllSearchTime)
        if (vip < level) {
            list->addItem(GFunction::GetCommStr(CommonTexts::Locked));
            popupTimeList.push_back(hours);
        }
    // The handler is added to the list's event, so a second add would make one choice run it
    // twice. evtDelegate keeps it to one.
    if (onSelect && !evtDelegate) {
        list->onChange.add(onSelect);
        evtDelegate = true;
    }
    if (engine::Label* time = selectTimeL.get())
        time->setFontSize(list->value() != GFunction::GetCommStr(CommonTexts::Locked)
                              ? UI_SearchTeam_View_cpp::kOpenFont
                              : UI_SearchTeam_View_cpp::kClosedFont);
    if (!list->items.empty()) list->setValue(list->items.front());
}

// Selects the item for a duration kind, which is an index into the rules' table and not a position
// in the popup. An index outside the list counts as 0, and a kind above the player's rank falls
// back to the first item.
void UI_SearchTeam::TSearchInfo::SetPoplistValue(std::int32_t val) {
    engine::PopupList* list = searchTime.get();
    if (!list || list->items.empty()) return;
    if (val < 0 || static_cast<std::size_t>(val) >= list->items.size()) val = 0;
    const auto kind = static_cast<std::uint8_t>(val);
    if (GData::mRoleData.vipRank < GFunction::GetSearchTimeViplv(kind)) {
        list->setValue(list->items.front());
        return;
    }
    const std::uint8_t hours = GFunction::GetSearchTime(kind);
    // The popup puts open durations before locked ones, so its order can differ from the order of
    // kinds. The item is therefore found by its hours. If no hours match, the selection stays as
    // it was.
    for (std::size_t i = 0; i < popupTimeList.size() && i < list->items.size(); ++i)
        if (popupTimeList[i] == hours) {
            list->setValue(list->items[i]);
            return;
        }
}

// Finds the selection by comparing texts, so among items with equal text the first one's index is
// returned. A missing list or an unmatched value also gives 0, which a caller can't tell from the
// first item.
std::int32_t UI_SearchTeam::TSearchInfo::GetSelectSearchTimeIndex() const {
    const engine::PopupList* list = searchTime.get();
    if (!list) return 0;
    for (std::size_t i = 0; i < list->items.size(); ++i)
        if (list->items[i] == list->value()) return static_cast<std::int32_t>(i);
    return 0;
}

// Turns the selected position into hours through popupTimeList. Before SetSearchTime has filled
// that list the answer is 0.
std::uint8_t UI_SearchTeam::TSearchInfo::SearchTime() const {
    const auto i = static_cast<std::size_t>(GetSelectSearchTimeIndex());
    return i < popupTimeList.size() ? popupTimeList[i] : 0;
}

// Goes from the hours back to the kind and from the kind to the rank it needs. Hours that lead to
// a kind beyond the table count as closed, which keeps the start button off.
bool UI_SearchTeam::TSearchInfo::ChkSelectTimeIsOpen() const {
    const std::uint8_t kind = GFunction::GetSearchTimeVipLvFromTime(SearchTime());
    if (kind >= GData::mAllSearchTime.size()) return false;
    return GData::mRoleData.vipRank >= GFunction::GetSearchTimeViplv(kind);
}

// Puts the line back at its start and drops the action with the tween, so nothing is left to begin
// another pass.
void UI_SearchTeam::TSearchInfo::ResetPreviewLabel() {
    if (engine::Label* label = preViewSearchInfoL.get())
        label->transform().setLocalPosition(UI_SearchTeam_View_cpp::START_POS);
    mMoveTween.kill();
    mMoveTween = {};
    action = nullptr;
}

// The text has to be set before SetRunText, which measures the printed width to decide whether the
// line runs and how far.
void UI_SearchTeam::TSearchInfo::SetPreviewSearchInfo(const std::u16string& text, std::function<void()> callback) {
    if (engine::Label* label = preViewSearchInfoL.get()) label->setText(text);
    SetRunText(std::move(callback));
}

void UI_SearchTeam::TSearchInfo::SetRunText(std::function<void()> callback) {
    mMoveTween.kill();
    engine::Label* label = preViewSearchInfoL.get();
    if (!label) return;
    label->transform().setLocalPosition(UI_SearchTeam_View_cpp::START_POS);
    mEndPos = {END_POS_X, 0.0f, 0.0f};
    const float width = label->printedSize().x;
    if (width < UI_SearchTeam_View_cpp::RUN_TEXT_MIN_WIDTH) return;
    action = std::move(callback);
    mEndPos.x = END_POS_X - width - UI_SearchTeam_View_cpp::kRunGap;
    // The first pass waits one second so the beginning can be read. OnSearchInfoRunText starts the
    // later passes without a wait.
    MoveSkillText(1.0f);
}

// Runs one pass from wherever the label stands to mEndPos, so the caller must place the label
// first. When the pass is over, the stored action decides whether another follows.
void UI_SearchTeam::TSearchInfo::MoveSkillText(float delaySecs) {
    engine::Label* label = preViewSearchInfoL.get();
    if (!label) return;
    const engine::Ref<engine::Label> ref(label);
    // The line loops every pass: the finished tween runs the panel's own action rather than a copy of it made for each
    // pass. The panel lives in its page beside the label, and the tween ends without callbacks once the label is gone.
    TSearchInfo* const info = this;
    mMoveTween = engine::tween::to([ref] { return ref ? ref->transform().localPosition() : engine::Vec3{}; },
                                   [ref](const engine::Vec3& p) {
                                       if (engine::Label* l = ref.get()) l->transform().setLocalPosition(p);
                                   },
                                   mEndPos, UI_SearchTeam_View_cpp::TWEEN_SPEED)
                     .delay(delaySecs)
                     .ease(engine::tween::Ease::Linear)
                     .target(ref)
                     .onComplete([info] {
                         // The action may have been cleared since the tween was made, so it is
                         // tested before the call.
                         if (info->action) info->action();
                     });
}

// The tween's completion holds a plain pointer to this panel, so the tween must be ended before
// the panel's data goes away. Unlike ResetPreviewLabel this leaves the label's position alone.
void UI_SearchTeam::TSearchInfo::ClearReference() {
    mMoveTween.kill();
    mMoveTween = {};
    action = nullptr;
}

// ---- the layout ----

void UI_SearchTeam::MapPanel::bind(UI_SearchTeam& screen) {
    mSearchMap = UI_SearchTeam_View_cpp::Under(screen.LayoutRoot(), "G1_Map");
    mMapObject = UI_SearchTeam_View_cpp::Under(mSearchMap.get(), "MapSample");
    mMapPanel = UI_SearchTeam_View_cpp::Under<engine::Panel>(mSearchMap.get(), "ButtonPanel");
}

void UI_SearchTeam::InfoPanel::bind(UI_SearchTeam& screen) {
    mSearchInfomation = UI_SearchTeam_View_cpp::Under(screen.LayoutRoot(), "G3_Infomation");
    mSearchInfoTitleL = UI_SearchTeam_View_cpp::Under<engine::Label>(mSearchInfomation.get(), "L_Title");
    mSearchInfoL = UI_SearchTeam_View_cpp::Under<engine::Label>(mSearchInfomation.get(), "L_Text");
    mCourseScrollView = UI_SearchTeam_View_cpp::Under<engine::ScrollView>(mSearchInfomation.get(), "StringPanel");
}

void UI_SearchTeam::ReportPanel::bind(UI_SearchTeam& screen) {
    mSearchReport = UI_SearchTeam_View_cpp::Under(screen.LayoutRoot(), "G2_Report");
    engine::SceneObject* report = mSearchReport.get();
    mSearchFinishTimeL = UI_SearchTeam_View_cpp::Under<engine::Label>(report, "L_Time");
    engine::SceneObject* reportPanel = UI_SearchTeam_View_cpp::Under(report, "ReportPanel");
    mReportScrollView = reportPanel ? reportPanel->getComponent<engine::ScrollView>() : nullptr;
    mSearchCourseL = UI_SearchTeam_View_cpp::Under<engine::Label>(reportPanel, "L_Text");
    mTeamParent = UI_SearchTeam_View_cpp::Under(report, "Team");
    mGetEff = UI_SearchTeam_View_cpp::Under<engine::ParticleSystem>(report, "EF_GET");
}

// Looks below the report object that ReportPanel::bind has stored, so the report must be bound
// first. Otherwise the references here stay empty.
void UI_SearchTeam::RewardListPanel::bind(UI_SearchTeam& screen) {
    engine::SceneObject* report = screen.mReport.mSearchReport.get();
    engine::SceneObject* rewardPanel = UI_SearchTeam_View_cpp::Under(report, "RewardPanel");
    mRewardScrollView = rewardPanel ? rewardPanel->getComponent<engine::ScrollView>() : nullptr;
    mRewardPanel = rewardPanel ? rewardPanel->getComponent<engine::Panel>() : nullptr;
    mSearchRewaedL = UI_SearchTeam_View_cpp::Under<engine::Label>(rewardPanel, "L_Text");
    mRewardSample = UI_SearchTeam_View_cpp::Under(report, "RewardObject");
}

// Binds the layout's objects and gives the buttons their handlers. The list contents and the team
// data are not filled here but in SetUI, when the screen is shown.
void UI_SearchTeam::OnLoadComplete() {
    mIsLoadCompleted = false;
    mMap.bind(*this);
    mReport.bind(*this);
    mInfo.bind(*this);
    mRewards.bind(*this);
    mSearchPanel = UI_SearchTeam_View_cpp::Under(LayoutRoot(), "SearchPanel");
    engine::Ref<UI_SearchTeam> self(this);
    for (int t = 0; t < kTeamCount; ++t) {
        TSearchInfo& info = mSearchList[static_cast<std::size_t>(t)];
        info.bind(UI_SearchTeam_View_cpp::Under(mSearchPanel.get(), "SearchInfo_" + std::to_string(t)), t);
        // Builds a click handler for one team from a member function. The team number is captured
        // by value, since the loop variable moves on, and the screen is held by a reference that
        // is tested when the click comes.
        const auto call = [self, t](void (UI_SearchTeam::*f)(std::int32_t)) {
            return [self, t, f] {
                if (UI_SearchTeam* s = self.get()) (s->*f)(t);
            };
        };
        UI_SearchTeam_View_cpp::Click(info.memberBtn.get(), call(&UI_SearchTeam::B_ClickTeamSetting));
        UI_SearchTeam_View_cpp::Click(info.searchTarget.targetBtn.get(), call(&UI_SearchTeam::B_ClickSearchTarget));
        UI_SearchTeam_View_cpp::Click(info.searchBtn.mBtnObj.get(), call(&UI_SearchTeam::B_ClickSearch));
        UI_SearchTeam_View_cpp::Click(info.quickSearchBtn.mBtnObj.get(), call(&UI_SearchTeam::B_ClickQuickSearch));
        UI_SearchTeam_View_cpp::Click(info.infoBtn.get(), call(&UI_SearchTeam::B_ClickSearchInfo));
    }
    BindClick(UI_SearchTeam_View_cpp::Under(mInfo.mSearchInfomation.get(), "B_Ok"), &UI_SearchTeam::B_CloseInfomation);
    BindClick(UI_SearchTeam_View_cpp::Under(mReport.mSearchReport.get(), "B_Ok"), &UI_SearchTeam::B_CloseReport);
}

// Loads the pictures behind a loading cover and then shows the screen. The order matters because
// SetSearchMap takes the pictures from the cache while it builds the buttons.
FrameTask UI_SearchTeam::WaitPreLoadMap() {
    QuickLoadingEff::LoadingStart(u"");
    // The inner task is stepped by hand and what it yields is passed on, so the load stays spread
    // over frames instead of blocking here.
    for (FrameTask load = PreLoadMapPic(); load.MoveNext();) co_yield load.TakeYielded();
    Show(true);
    QuickLoadingEff::LoadingEnd();
}

// Fills the picture cache by id and stops at the first picture that is not there, so the numbering
// must have no gaps. If the picture for id 51 were missing, ids 1 to 50 would stay cached and the
// rest would have none.
FrameTask UI_SearchTeam::PreLoadMapPic() {
    mMap.mCachePicDic.clear();
    for (int id = 1; id <= UI_SearchTeam_View_cpp::kMapPicCount; ++id) {
        // The id is padded to three digits, so 7 gives SF007.
        const std::string name = std::string(UI_SearchTeam_View_cpp::SEARCH_PIC_STR) + fmt::format("{:03}", id);
        for (FrameTask load = RMSPreLoadMgr::PreLoadObj(name); load.MoveNext();) co_yield load.TakeYielded();
        if (!RMSPreLoadMgr::ChkResObj(name)) co_return;
        mMap.mCachePicDic[static_cast<std::uint8_t>(id)] =
            RMSPreLoadMgr::GetResObj(name).as<engine::render::Texture2D>();
    }
}

// Showing rebuilds the screen's contents from the current data; hiding gives them up. Hiding also
// empties the picture cache, so the pictures need loading again before the next show if the map
// buttons are to have them.
void UI_SearchTeam::OnShow(bool isShow) {
    if (!isShow) {
        mIsLoadCompleted = false;
        ClearReference();
        return;
    }
    SetUI();
    // Set only after SetUI, so code that tests the flag doesn't see the screen as ready while its
    // panels are still being filled.
    mIsLoadCompleted = true;
    UI_NoviceTeaching::CheckFirstTimeTeachCompletion(UI_SearchTeam_View_cpp::kFirstTeachStep);
}

// Stops the panels' running lines, then destroys the map buttons and reward rows, which were
// created at run time. The objects go before the lists are cleared because the lists hold the
// references needed to reach them.
void UI_SearchTeam::ClearReference() {
    for (TSearchInfo& info : mSearchList) info.ClearReference();
    for (TSearchMap& map : mMap.mSearchMapList)
        if (engine::SceneObject* obj = map.targetBtn.get()) engine::scene::destroy(obj);
    mMap.mSearchMapList.clear();
    mMap.mCachePicDic.clear();
    for (THorizontalObect& row : mRewards.mHorizontalObjList)
        if (engine::SceneObject* obj = row.groupObj.get()) engine::scene::destroy(obj);
    mRewards.mHorizontalObjList.clear();
}

void UI_SearchTeam::SetUI() {
    kit::SetShown(mMap.mSearchMap, false);
    kit::SetShown(mReport.mSearchReport, false);
    kit::SetShown(mInfo.mSearchInfomation, false);
    // The map list comes before the team panels: FillPanel takes a team's target picture and name
    // from the list entries through GetSearchMap.
    SetSearchMap();
    SetSearchInfo();
}

void UI_SearchTeam::OpenSearchTarget() { kit::SetShown(mMap.mSearchMap, true); }

// ---- map list ----

void UI_SearchTeam::SetSearchMap() {
    // The list is rebuilt from nothing, so the earlier buttons are destroyed first and a second
    // call does not stack new ones over them.
    for (TSearchMap& map : mMap.mSearchMapList)
        if (engine::SceneObject* obj = map.targetBtn.get()) engine::scene::destroy(obj);
    mMap.mSearchMapList.clear();
    engine::SceneObject* sample = mMap.mMapObject.get();
    engine::SceneObject* panel = mMap.mMapPanel ? &mMap.mMapPanel->object() : nullptr;
    if (!sample || !panel) return;
    // The sample is switched on while it is cloned and off again after the loop, so the copies
    // come out visible and the sample itself stays hidden.
    sample->setActive(true);
    engine::Ref<UI_SearchTeam> self(this);
    for (std::size_t k = 0; k < GData::mSearchTeamDataList.size(); ++k) {
        const std::uint8_t mapId = GData::mSearchTeamDataList[k].mapId;
        engine::SceneObject* obj = engine::scene::instantiate(*sample, panel, false);
        obj->setName(std::string(MAP_NAME_STR) + std::to_string(k));
        obj->transform().setLocalPosition(
            {UI_SearchTeam_View_cpp::MAP_DEFAULT_POS.x,
             UI_SearchTeam_View_cpp::MAP_DEFAULT_POS.y - UI_SearchTeam_View_cpp::mMapObjSpacing * static_cast<float>(k),
             UI_SearchTeam_View_cpp::MAP_DEFAULT_POS.z});
        TSearchMap map;
        map.bind(obj);
        map.mapId = mapId;
        kit::SetText(map.targetName, GFunction::GetSearchMapName(mapId));
        // A map whose picture was not preloaded keeps an empty picture; its name still tells it apart.
        if (engine::TextureWidget* tex = map.targetTex.get()) {
            const auto pic = mMap.mCachePicDic.find(mapId);
            tex->mainTexture =
                pic != mMap.mCachePicDic.end() ? pic->second : engine::AssetRef<engine::render::Texture2D>();
        }
        // The handler hands on the clicked object itself, whose name ends in its index k. The
        // reward button below uses the captured map id instead.
        engine::EventListener::get(*obj).onClick = [self](engine::SceneObject* o) {
            if (UI_SearchTeam* s = self.get()) s->B_ChooseMap(o);
        };
        UI_SearchTeam_View_cpp::Click(map.rewardBtn.get(), [self, mapId] {
            if (UI_SearchTeam* s = self.get()) s->OpenSearchEvtInfomation(mapId);
        });
        // The record is copied into the list, so it is added only when its references, id and
        // widgets are complete.
        mMap.mSearchMapList.push_back(map);
    }
    sample->setActive(false);
}

// Returns a copy whose references still point at the list entry's widgets. An id that is not
// listed gives an empty record, and SetTarget then clears the picture and name.
UI_SearchTeam::TSearchMap UI_SearchTeam::GetSearchMap(std::uint16_t mapId) const {
    for (const TSearchMap& map : mMap.mSearchMapList)
        if (map.mapId == mapId) return map;
    return TSearchMap{};
}

// ---- panels ----

bool UI_SearchTeam::CheckIsUnlockTeam(std::uint8_t t) {
    const std::int32_t limit = GConst::SEARCHTEAM_LIMIT_LV[t];
    const bool unlocked = GData::mRoleData.roleLV >= limit;
    TSearchInfo& info = mSearchList[t];
    kit::SetShown(info.infoObj, unlocked);
    kit::SetText(info.lvLimit,
                 unlocked ? std::u16string() : GFunction::GetFormatCommStr(StageTexts::SearchLevelLocked, limit));
    // An unlocked panel's limit line is empty; hidden too, it keeps clear of the content above it.
    if (engine::Label* limitLine = info.lvLimit.get()) limitLine->object().setActive(!unlocked);
    return unlocked;
}

// Fills the cards from the team's member indices. A CardID of 0 marks an empty slot, and its
// picture and sprite names are cleared so that a removed member's look does not stay behind.
void UI_SearchTeam::SetTeam(TSearchInfo& info, const TSearchTeam& team) {
    for (std::size_t i = 0; i < info.memberdAy.size(); ++i) {
        TCard& card = info.memberdAy[i];
        const TCharacterData member = GFunction::FindCharacterByIndex(team.charIdx[i]);
        // The card is named after its slot, and CopyTeamMember gives the same name to the clone in
        // the report.
        if (engine::SceneObject* obj = card.cardObj.get()) obj->setName(std::to_string(i));
        if (engine::TextureWidget* tex = card.cardTexture.get()) {
            if (member.CardID != 0)
                GTextureSys::SetCharHeadTexEX(tex, member.CardID);
            else
                tex->mainTexture = nullptr;
        }
        if (engine::Sprite* s = card.cardProfession.get())
            s->setSpriteName(member.CardID != 0 ? GFunction::GetCharacterProfessionPic(member.CardID) : "");
        if (engine::Sprite* s = card.cardRarity.get())
            s->setSpriteName(member.CardID != 0 ? GFunction::GetCharacterRarityPic(member.CardID) : "");
    }
}

// Refreshes one unlocked team's panel. The flag decides when selectTime is read: before the list
// is moved to the team's statekind, or after. If the player has item 2 selected and statekind
// leads to item 0, true stores 2 and false stores 0. OpenSearchReport later takes the duration
// text from this index.
void UI_SearchTeam::FillPanel(std::uint8_t t, bool selectFirst) {
    TSearchInfo& info = mSearchList[t];
    TSearchTeam& team = mSearchTeamAy[t];
    if (selectFirst) team.selectTime = info.GetSelectSearchTimeIndex();
    std::int64_t power = 0;
    // Indices below 1 stand for empty slots and add nothing to the power. The sum is 64 bits wide,
    // so the members' values have room.
    for (std::int32_t c : team.charIdx)
        if (c >= 1) power += GFunction::GetCharBattleVal(GFunction::FindCharacterByIndex(c));
    kit::SetText(info.FightPointL, UI_SearchTeam_View_cpp::Num(power));
    SetTeam(info, team);
    info.searchTarget.SetTarget(GetSearchMap(team.mapId));
    engine::Ref<UI_SearchTeam> self(this);
    // This comes before SetPoplistValue, which can select nothing until the list has items. The
    // handler passed here is attached only on the call that first fills the list.
    info.SetSearchTime(GData::mNowSearchTime[t], [self, t] {
        if (UI_SearchTeam* s = self.get()) s->OnSearchTimeSelect(t);
    });
    info.SetPoplistValue(team.statekind);
    // Checked after the list has its value, because the start button depends on the selected
    // duration.
    ChkSearchBtnState(t);
    ChkQuickSearchBtnState(t);
    kit::SetShown(info.infoBtn, GFunction::ChkIsStartSearch(t));
    if (!selectFirst) team.selectTime = info.GetSelectSearchTimeIndex();
}

// Locked teams keep their limit line and are not filled. The preview lines are updated in a second
// loop for every team, locked or not.
void UI_SearchTeam::SetSearchInfo() {
    for (std::uint8_t t = 0; t < kTeamCount; ++t)
        if (CheckIsUnlockTeam(t)) FillPanel(t, false);
    for (std::uint8_t t = 0; t < kTeamCount; ++t) UpdateSearchEvtInfo(t);
}

void UI_SearchTeam::UpdateSearchTeamUI() { SetSearchInfo(); }

// Refreshes one team but the preview lines of all five. A call with a bad index or before the
// screen is loaded changes no panel. The current selection is kept in selectTime, hence the true.
void UI_SearchTeam::UpdateSearchTeamUI(std::uint8_t t) {
    Note("UpdateSearchTeamUI", t);
    if (t >= kTeamCount || !IsLoaded()) return;
    if (CheckIsUnlockTeam(t)) FillPanel(t, true);
    for (std::uint8_t i = 0; i < kTeamCount; ++i) UpdateSearchEvtInfo(i);
}

// Runs when a team's duration changes. A locked duration can be selected, so the choice is
// answered with the smaller font and a closed start button instead of being refused.
void UI_SearchTeam::OnSearchTimeSelect(std::int32_t t) {
    if (t < 0 || t >= kTeamCount) return;
    TSearchInfo& info = mSearchList[static_cast<std::size_t>(t)];
    if (engine::Label* time = info.selectTimeL.get())
        time->setFontSize(info.ChkSelectTimeIsOpen() ? UI_SearchTeam_View_cpp::kOpenFont
                                                     : UI_SearchTeam_View_cpp::kClosedFont);
    ChkSearchBtnState(static_cast<std::uint8_t>(t));
}

// A search can start only with an open duration and a member in each slot, so a single index below
// 1 closes the button.
void UI_SearchTeam::ChkSearchBtnState(std::uint8_t t) {
    TSearchInfo& info = mSearchList[t];
    bool ready = info.ChkSelectTimeIsOpen();
    for (std::int32_t c : mSearchTeamAy[t].charIdx) ready = ready && c >= 1;
    info.searchBtn.SetBtnState(ready);
    // The same colour is given for both states: a closed start button differs only in its label's
    // effect colour and its dimmed background.
    info.searchBtn.SetLabelColor(UI_SearchTeam_View_cpp::BTN_LABEL_OPEN_COLOR,
                                 UI_SearchTeam_View_cpp::BTN_LABEL_OPEN_COLOR);
}

void UI_SearchTeam::ChkQuickSearchBtnState(std::uint8_t t) {
    TSearchInfo& info = mSearchList[t];
    // Quick finishing needs time left on the clock, so the button is closed at exactly 0 as well
    // as for teams without a search.
    info.quickSearchBtn.SetBtnState(GData::mNowSearchTime[t] > 0);
    info.quickSearchBtn.SetLabelColor(UI_SearchTeam_View_cpp::BTN_LABEL_OPEN_COLOR_1,
                                      UI_SearchTeam_View_cpp::BTN_LABEL_CLOSE_COLOR);
}

// Begins a repeat pass from RESTART_POS, to the right of where the first one began. mEndPos is
// still the one SetRunText worked out. The way is 132 + 290 = 422 units longer in the same time,
// so repeats move faster than the first pass.
void UI_SearchTeam::OnSearchInfoRunText(std::int32_t t) {
    if (t < 0 || t >= kTeamCount) return;
    TSearchInfo& info = mSearchList[static_cast<std::size_t>(t)];
    if (engine::Label* label = info.preViewSearchInfoL.get())
        label->transform().setLocalPosition(UI_SearchTeam_View_cpp::RESTART_POS);
    info.MoveSkillText(0.0f);
}

// ---- information panel ----

void UI_SearchTeam::OpenSearchEvtInfomation(std::uint8_t mapId) {
    mInfoKind = EInfoKind::MapReward;
    kit::SetShown(mInfo.mSearchInfomation, true);
    kit::SetText(mInfo.mSearchInfoTitleL,
                 GFunction::GetSearchMapName(mapId) + GFunction::GetCommStr(StageTexts::SearchRewardTitle));
    // A plain list with a search keeps the names in the order they first appear. Duplicates are
    // judged by name, so an item found in several reward groups is listed once, and so are two
    // items that share a name.
    std::vector<std::u16string> names;
    const TSearchTeamData data = GFunction::GetSearchTeamData(mapId);
    for (const TSearchTeamReward& group : data.rewardData)
        for (const TSearchEvtData& evt : group.evtData) {
            std::u16string name = GFunction::GetCommItemName(evt.commItem);
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
        }
    std::u16string body;
    for (const std::u16string& name : names) body += name + u"\n";
    kit::SetText(mInfo.mSearchInfoL, body);
    // Done after the text is set, so the view is reset against the new content and not the length
    // of the old one.
    ResetScroll(mInfo.mCourseScrollView.get());
}

void UI_SearchTeam::OpenSearchMapInfomation(std::uint8_t t) {
    if (t >= kTeamCount) return;
    mInfoKind = EInfoKind::Search;
    if (GFunction::ChkIsStartSearch(t)) {
        // UpdateInfoTime reads this to find the team, so it is set before the call below.
        mNowViewInfoTeam = t;
        kit::SetShown(mInfo.mSearchInfomation, true);
        UpdateInfoTime();
        kit::SetText(mInfo.mSearchInfoL, GetSearchCourse(t, mSearchTeamAy[t].startTimeStamp, false));
    } else {
        kit::SetText(mInfo.mSearchInfoTitleL, GFunction::GetCommStr(StageTexts::NoSearch));
        kit::SetText(mInfo.mSearchInfoL, u"");
    }
    ResetScroll(mInfo.mCourseScrollView.get());
}

// Keeps the title's remaining time current while the panel shows a search; for a map's rewards it
// leaves at once. It copies the text of the team's own clock label, so that label must be
// refreshed first for the two to agree.
void UI_SearchTeam::UpdateInfoTime() {
    if (mInfoKind != EInfoKind::Search || mNowViewInfoTeam < 0 || mNowViewInfoTeam >= kTeamCount) return;
    const auto t = static_cast<std::uint8_t>(mNowViewInfoTeam);
    engine::Label* label = mInfo.mSearchInfoTitleL.get();
    if (!label) return;
    // Once the clock is at 0 or the search has ended, the title becomes empty instead of keeping
    // the last time.
    const bool running = GFunction::ChkIsStartSearch(t) && GData::mNowSearchTime[t] > 0;
    const engine::Label* left = mSearchList[t].overageTimeL.get();
    const std::u16string_view leftText = running && left ? std::u16string_view(left->text()) : std::u16string_view();
    // The title follows the team's clock label, which changes once a second: it is rebuilt only when that label,
    // the team or the title's own text (set by the other panels) has moved on since it was last written.
    if (mInfo.mInfoTitleTeam == mNowViewInfoTeam && mInfo.mInfoTitleRunning == running &&
        mInfo.mInfoTitleLeft == leftText && label->text() == mInfo.mInfoTitle)
        return;
    mInfo.mInfoTitleTeam = mNowViewInfoTeam;
    mInfo.mInfoTitleRunning = running;
    // leftText only views the clock label's own string, which changes with its next update, so a
    // copy is kept for the comparison.
    mInfo.mInfoTitleLeft.assign(leftText);
    mInfo.mInfoTitle.clear();
    if (running) {
        mInfo.mInfoTitle = GFunction::GetCommStr(StageTexts::SearchCourseTitle);
        mInfo.mInfoTitle += leftText;
    }
    if (label->text() != mInfo.mInfoTitle) label->setText(mInfo.mInfoTitle);
}

void UI_SearchTeam::ResetScroll(engine::ScrollView* view) {
    if (!view) return;
    view->resetPosition();
    view->updateScrollbars(true);
}

// ---- report ----

void UI_SearchTeam::OpenSearchReport(std::uint8_t t, std::int32_t startTime) {
    // The cards stay hidden while the rewards appear one by one. PlayExp shows them afterwards
    // with the right team's members.
    for (TCard& card : mReport.mReportCardAy) kit::SetShown(card.cardObj, false);
    kit::SetShown(mReport.mSearchReport, true);
    TSearchTeam& team = mSearchTeamAy[t];
    const engine::PopupList* list = mSearchList[t].searchTime.get();
    std::u16string duration;
    // selectTime was stored earlier by FillPanel, so it is checked against the list's present
    // length. Outside it the duration stays empty.
    if (list && team.selectTime >= 0 && static_cast<std::size_t>(team.selectTime) < list->items.size())
        duration = list->items[static_cast<std::size_t>(team.selectTime)];
    kit::SetText(mReport.mSearchFinishTimeL, duration);
    kit::SetText(mReport.mSearchCourseL, GetSearchCourse(t, startTime, true));
    kit::SetText(mRewards.mSearchRewaedL, u"");
    // The items must be in place before SetRewardObj, which sizes the rows and fills the icons
    // from them.
    mCommItemList = GetRewardList(t);
    SetRewardObj();
    // The icons start at scale 0 so they are invisible until PlayItem grows them in turn.
    for (THorizontalObect& row : mRewards.mHorizontalObjList)
        for (TReward& icon : row.cardAy)
            if (engine::SceneObject* obj = icon.rewardObj.get()) obj->transform().setLocalScale({0, 0, 0});
    FrameTaskManager::StartFrameTaskEx(PlayItem(t), FrameTaskManager::FrameTaskResNotify(), this);
    ResetScroll(mReport.mReportScrollView.get());
    ResetScroll(mRewards.mRewardScrollView.get());
    // Cleared after the duration text has been taken from it, so it no longer points at the
    // finished search's duration.
    team.selectTime = 0;
}

// Rebuilds the reward rows from mCommItemList. At most VERTICAL_COUNT row objects are made;
// UpdateObjList moves and refills them while the list is scrolled.
void UI_SearchTeam::SetRewardObj() {
    for (THorizontalObect& row : mRewards.mHorizontalObjList)
        if (engine::SceneObject* obj = row.groupObj.get()) engine::scene::destroy(obj);
    mRewards.mHorizontalObjList.clear();
    for (engine::Ref<engine::SceneObject>& marker : mRewards.mRewardMarkers)
        if (engine::SceneObject* obj = marker.get()) engine::scene::destroy(obj);
    mRewards.mRewardMarkers.clear();
    engine::SceneObject* panel = mRewards.mRewardPanel ? &mRewards.mRewardPanel->object() : nullptr;
    engine::SceneObject* sample = mRewards.mRewardSample.get();
    const auto count = static_cast<std::int32_t>(mCommItemList.size());
    // Rounds up so that a part-filled last row counts. If HORIZONTAL_COUNT were 4, 8 items would
    // give 11 / 4 = 2 rows and 9 items 12 / 4 = 3.
    const std::int32_t rows = (count + HORIZONTAL_COUNT - 1) / HORIZONTAL_COUNT;
    mRewards.mVerticalCount = rows;
    mRewards.mMoveSpacing = UI_SearchTeam_View_cpp::BOX_SPACING_Y;
    if (!panel || !sample) return;
    engine::Ref<UI_SearchTeam> self(this);
    for (std::int32_t b = 0; b < std::min(rows, UI_SearchTeam_View_cpp::VERTICAL_COUNT); ++b) {
        engine::SceneObject* group = engine::scene::createObject(
            fmt::format("group_{}_{}", HORIZONTAL_COUNT * b, HORIZONTAL_COUNT * b + HORIZONTAL_COUNT - 1), panel);
        group->setLayer(panel->layer());
        // The three rows start at y = 192, 32 and -128.
        group->transform().setLocalPosition({0.0f,
                                             UI_SearchTeam_View_cpp::LIST_ORI_POSITION_Y -
                                                 UI_SearchTeam_View_cpp::BOX_SPACING_Y * static_cast<float>(b),
                                             0.0f});
        THorizontalObect row;
        row.groupObj = group;
        for (int c = 0; c < HORIZONTAL_COUNT; ++c) {
            engine::SceneObject* icon = engine::scene::instantiate(*sample, group, false);
            icon->setActive(true);
            icon->setName(std::to_string(HORIZONTAL_COUNT * b + c));
            // The first three columns stand at x = -223, -83 and 57. The icon's y is 0 because its
            // row object carries the height, which lets a whole row be moved by one position.
            icon->transform().setLocalPosition({UI_SearchTeam_View_cpp::LIST_ORI_POSITION_X +
                                                    UI_SearchTeam_View_cpp::BOX_SPACING_X * static_cast<float>(c),
                                                0.0f, 0.0f});
            const auto place = static_cast<std::size_t>(b);
            const auto column = static_cast<std::size_t>(c);
            // The handler keeps the row's place and column, not the item. Recycling puts other
            // data into the same place, so the item is looked up at the click. The place is
            // checked because the rows may have been cleared since.
            engine::EventListener::get(*icon).onClick = [self, place, column](engine::SceneObject*) {
                UI_SearchTeam* s = self.get();
                if (s && place < s->mRewards.mHorizontalObjList.size())
                    s->B_Reward(s->mRewards.mHorizontalObjList[place].cardAy[column]);
            };
            row.cardAy[column].rewardObj = icon;
        }
        mRewards.mHorizontalObjList.push_back(row);
    }
    // At the start the data row and the place are the same. They part once scrolling reuses the
    // row objects.
    for (std::int32_t b = 0; b < static_cast<std::int32_t>(mRewards.mHorizontalObjList.size()); ++b)
        SetRewardListData(b, b);
    engine::SceneObject* bottom = engine::scene::createObject("Bottom", panel);
    bottom->transform().setLocalPosition(
        {0.0f, -UI_SearchTeam_View_cpp::BOX_SPACING_Y * static_cast<float>(count), 0.0f});
    engine::SceneObject* top = engine::scene::createObject("top", panel);
    top->transform().setLocalPosition({0.0f, UI_SearchTeam_View_cpp::LIST_ORI_POSITION_Y, 0.0f});
    // Kept so that the next call can destroy both markers along with the rows.
    mRewards.mRewardMarkers = {bottom, top};
}

// Puts one row of data into the row object at a place. The two numbers differ once rows are
// recycled: with a HORIZONTAL_COUNT of 4, data row 5 holds items 20 to 23 and may sit in place 2.
void UI_SearchTeam::SetRewardListData(std::int32_t dataRow, std::int32_t place) {
    if (place < 0 || static_cast<std::size_t>(place) >= mRewards.mHorizontalObjList.size()) return;
    THorizontalObect& row = mRewards.mHorizontalObjList[static_cast<std::size_t>(place)];
    if (engine::SceneObject* group = row.groupObj.get())
        group->setName(
            fmt::format("group_{}_{}", HORIZONTAL_COUNT * dataRow, HORIZONTAL_COUNT * dataRow + HORIZONTAL_COUNT - 1));
    for (int c = 0; c < HORIZONTAL_COUNT; ++c) {
        const std::int32_t at = HORIZONTAL_COUNT * dataRow + c;
        TReward& icon = row.cardAy[static_cast<std::size_t>(c)];
        row.dataIdx[static_cast<std::size_t>(c)] = at;
        engine::SceneObject* obj = icon.rewardObj.get();
        if (!obj) continue;
        // The last row can be part empty. Its spare icons may still hold an item from an earlier
        // use, so their data is cleared and they are hidden.
        if (at < 0 || static_cast<std::size_t>(at) >= mCommItemList.size()) {
            icon.itemData = TCommItemData{};
            obj->setActive(false);
            continue;
        }
        icon.itemData = mCommItemList[static_cast<std::size_t>(at)];
        obj->setName(std::to_string(at));
        GFunction::SetReward(obj, icon.itemData, false, true, false, false, false);
        // The icon may have been hidden as a spare of a short row, so it is switched on again when
        // it gets an item.
        obj->setActive(true);
    }
}

// Works out from the scroll position which data row should be on top. Lists of three rows or fewer
// fit the row objects and need no recycling, and an unmoved clip offset ends the work early.
void UI_SearchTeam::UpdateRewardList() {
    if (mRewards.mVerticalCount <= UI_SearchTeam_View_cpp::VERTICAL_COUNT || !mRewards.mRewardPanel) return;
    const float y = mRewards.mRewardPanel->clipOffset().y;
    if (y == mRewards.mLastClipY) return;
    mRewards.mLastClipY = y;
    // The offset goes negative as the list scrolls down. At y = -330 the index is 330 / 160 = 2.
    // With 5 rows the limit is 5 - 3 = 2, so the last three rows stay filled at the end, and a
    // pull past the top gives 0.
    const std::int32_t idx = std::clamp(static_cast<std::int32_t>((0.0f - y) / UI_SearchTeam_View_cpp::BOX_SPACING_Y),
                                        0, mRewards.mVerticalCount - UI_SearchTeam_View_cpp::VERTICAL_COUNT);
    if (idx != mRewards.mLastListIdx) UpdateObjList(idx);
}

// Treats the row objects as a ring: mObjListIdx is the place of the top one and mNowDataIdx the
// data row it shows. A step down moves the top object below the bottom one; a step up does the
// reverse. Positions are taken from the neighbour, so they stay evenly spaced.
void UI_SearchTeam::UpdateObjList(std::int32_t newIdx) {
    mRewards.mListIdx = newIdx;
    const bool down = newIdx > mRewards.mLastListIdx;
    const std::int32_t steps = std::abs(newIdx - mRewards.mLastListIdx);
    const auto rowCount = static_cast<std::int32_t>(mRewards.mHorizontalObjList.size());
    // The ring arithmetic assumes exactly VERTICAL_COUNT row objects, so with fewer nothing is
    // moved.
    for (std::int32_t step = 0; step < steps && rowCount == UI_SearchTeam_View_cpp::VERTICAL_COUNT; ++step) {
        // In a long jump a row filled early would be moved and filled again, so only the last
        // three steps load data. Going from row 0 to 5 takes five steps: the first two only move
        // objects, and the last three fill data rows 5, 6 and 7.
        const bool refill = steps - step <= UI_SearchTeam_View_cpp::VERTICAL_COUNT;
        if (down) {
            if (mRewards.mNowDataIdx >= mRewards.mVerticalCount - UI_SearchTeam_View_cpp::VERTICAL_COUNT) break;
            const std::int32_t last = (mRewards.mObjListIdx + UI_SearchTeam_View_cpp::VERTICAL_COUNT - 1) %
                                      UI_SearchTeam_View_cpp::VERTICAL_COUNT;
            engine::SceneObject* moved =
                mRewards.mHorizontalObjList[static_cast<std::size_t>(mRewards.mObjListIdx)].groupObj.get();
            const engine::SceneObject* bottom =
                mRewards.mHorizontalObjList[static_cast<std::size_t>(last)].groupObj.get();
            if (moved && bottom)
                moved->transform().setLocalPosition(
                    {0.0f, bottom->transform().localPosition().y - UI_SearchTeam_View_cpp::BOX_SPACING_Y, 0.0f});
            // The moved object's place is saved before the ring advances, because the refill below
            // must go to that object and not to the new top.
            const std::int32_t place = mRewards.mObjListIdx;
            mRewards.mObjListIdx = (mRewards.mObjListIdx + 1) % UI_SearchTeam_View_cpp::VERTICAL_COUNT;
            ++mRewards.mNowDataIdx;
            if (refill) SetRewardListData(mRewards.mNowDataIdx + UI_SearchTeam_View_cpp::VERTICAL_COUNT - 1, place);
        } else {
            // The top data row is already 0, so there is nothing above to bring in.
            if (mRewards.mNowDataIdx <= 0) break;
            const std::int32_t above = (mRewards.mObjListIdx + UI_SearchTeam_View_cpp::VERTICAL_COUNT - 1) %
                                       UI_SearchTeam_View_cpp::VERTICAL_COUNT;
            engine::SceneObject* moved = mRewards.mHorizontalObjList[static_cast<std::size_t>(above)].groupObj.get();
            const engine::SceneObject* top =
                mRewards.mHorizontalObjList[static_cast<std::size_t>(mRewards.mObjListIdx)].groupObj.get();
            if (moved && top)
                moved->transform().setLocalPosition(
                    {0.0f, top->transform().localPosition().y + UI_SearchTeam_View_cpp::BOX_SPACING_Y, 0.0f});
            // The object that was at the bottom is now the top of the ring. The data index drops
            // before the refill, so the row loaded is the new top one.
            mRewards.mObjListIdx = above;
            --mRewards.mNowDataIdx;
            if (refill) SetRewardListData(mRewards.mNowDataIdx, above);
        }
    }
    mRewards.mLastListIdx = newIdx;
}

// Reveals the rewards one at a time, moving the effect to an icon, growing it and waiting for the
// effect to end before the next. When the last is done it starts the experience display.
FrameTask UI_SearchTeam::PlayItem(std::uint8_t t) {
    engine::ParticleSystem* eff = mReport.mGetEff.get();
    if (eff) eff->stop(true, true);
    for (std::size_t r = 0; r < mRewards.mHorizontalObjList.size(); ++r)
        for (std::size_t c = 0; c < HORIZONTAL_COUNT; ++c) {
            // Hiding the screen during a wait clears the rows, so the index is tested again before
            // the row is used. Ending here also skips PlayExp.
            if (r >= mRewards.mHorizontalObjList.size()) co_return;
            THorizontalObect& row = mRewards.mHorizontalObjList[r];
            TReward& icon = row.cardAy[c];
            engine::SceneObject* obj = icon.rewardObj.get();
            // Spare places have no item, so they are passed over without an effect, a sound or a
            // wait.
            if (!obj || icon.itemData.itemKind == 0) continue;
            const engine::SceneObject* group = row.groupObj.get();
            eff = mReport.mGetEff.get();
            // The position is put together from two objects: x from the icon within its row, y
            // from the row, since the icons themselves sit at height 0.
            if (eff && group)
                eff->transform().setLocalPosition(
                    {obj->transform().localPosition().x, group->transform().localPosition().y, 0.0f});
            if (eff) eff->play(true);
            // The growing can outlast the icon if the rows are destroyed meanwhile, so the tween
            // works through a reference it can test.
            const engine::Ref<engine::SceneObject> ref(obj);
            engine::tween::to([ref] { return ref ? ref->transform().localScale() : engine::Vec3{}; },
                              [ref](const engine::Vec3& s) {
                                  if (engine::SceneObject* o = ref.get()) o->transform().setLocalScale(s);
                              },
                              engine::Vec3{1, 1, 1}, UI_SearchTeam_View_cpp::kIconPopSecs)
                .from(engine::Vec3{0, 0, 0})
                .ease(engine::tween::Ease::Linear)
                .target(ref);
            AudioSys::Inst()->PlaySound(UI_SearchTeam_View_cpp::kGetSound);
            while ((eff = mReport.mGetEff.get()) && eff->isPlaying()) co_yield nullptr;
            if (eff) eff->stop(true, true);
        }
    PlayExp(t);
}

// Gives the report its member cards. The first report clones them from the team's panel; later
// ones reuse those clones and only copy the new team's pictures and sprites.
void UI_SearchTeam::CopyTeamMember(std::uint8_t t) {
    engine::SceneObject* parent = mReport.mTeamParent.get();
    if (!parent) return;
    // Read once before the loop: the first clone already gives the parent a child, and testing
    // again would stop the remaining cards from being cloned.
    const bool empty = parent->children().empty();
    for (std::size_t i = 0; i < mReport.mReportCardAy.size(); ++i) {
        const TCard& from = mSearchList[t].memberdAy[i];
        engine::SceneObject* card = nullptr;
        if (empty) {
            const engine::SceneObject* source = from.cardObj.get();
            if (!source) continue;
            card = engine::scene::instantiate(*source, parent, false);
            card->setName(source->name());
            card->transform().setLocalScale({0.9f, 0.9f, 1.0f});
            card->transform().setLocalPosition({source->transform().localPosition().x, 0.0f, 0.0f});
            mReport.mReportCardAy[i].bind(card);
        } else if (i < parent->children().size()) {
            card = parent->children()[i];
            // Binding resets the labels and the effect, so a reused card is bound only when its
            // record has lost its object.
            if (!mReport.mReportCardAy[i].cardObj) mReport.mReportCardAy[i].bind(card);
        }
        mReport.mReportCardAy[i].DataCopy(from);
    }
}

// Shows the members with the experience they gained. The cards are copied first because the loop
// writes to them.
void UI_SearchTeam::PlayExp(std::uint8_t t) {
    CopyTeamMember(t);
    bool anyUp = false;
    for (std::size_t i = 0; i < mReport.mReportCardAy.size(); ++i) {
        TCard& card = mReport.mReportCardAy[i];
        kit::SetShown(card.cardObj, true);
        // The level from before the search is shown while the experience counts up. A member who
        // gained a level gets the new one from WaitPlayExp, once the effect has played.
        card.SetExp(mReportExp, mOldMemberLv[i].charLv, true);
        if (!MemberLevelledUp(i)) continue;
        anyUp = true;
        if (engine::ParticleSystem* eff = card.lvUpEff.get()) eff->play(true);
        FrameTaskManager::StartFrameTaskEx(WaitPlayExp(t, i), FrameTaskManager::FrameTaskResNotify(), this);
    }
    // Played once after the loop, however many members gained a level.
    if (anyUp) AudioSys::Inst()->PlaySound(UI_SearchTeam_View_cpp::kLevelUpSound);
}

// Waits for one member's level-up effect and then writes the final numbers. The effect is looked
// up again after each frame because the card can be destroyed during the wait. Without an effect
// the new level appears at once.
FrameTask UI_SearchTeam::WaitPlayExp(std::uint8_t t, std::size_t i) {
    while (true) {
        engine::ParticleSystem* eff = mReport.mReportCardAy[i].lvUpEff.get();
        if (!eff || !eff->isPlaying()) break;
        co_yield nullptr;
    }
    const TCharacterData member = GFunction::FindCharacterByIndex(mSearchTeamAy[t].charIdx[i]);
    // Passing false ends a count that is still running and puts the full experience in its place,
    // together with the member's current level.
    mReport.mReportCardAy[i].SetExp(mReportExp, static_cast<std::uint8_t>(member.Level), false);
}
