/*
 * Fills the story rows of the character page, answers presses on them and replays the chosen
 * stories. UpdateStoryInfo decides for each shown row whether it is open or locked and binds the
 * matching click handler by name. The handlers map the pressed object back to its row and from
 * there to an unlock entry, so they depend on mIsMeet still being what the last refresh stored. A
 * replay gathers story ids into mAvgList, hides the page and the bars, and plays the ids one after
 * another through OnAvgEnd, which brings everything back after the last one.
 */
#include "app/SceneObjectUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/ScrollView.h"
#include "rules/GFunction.h"
#include "rules/texts/CharacterTexts.h"
#include "rules/texts/StageTexts.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_AvgMode.h"

namespace UI_CharacterInfomation_Story_cpp {

// The story player's kind for a replay from the collection; the player ends it by calling OnAvgEnd.
constexpr EAvgType kCollectReplay = static_cast<EAvgType>(2);

// A meetAVG of this value counts as no meet story, just as 0 does.
constexpr std::uint32_t kNoMeetStory = 30000;

void ShowBars(bool isShow) {
    UI_MainTop::Inst()->Show(isShow);
    UI_MainBottom::Inst()->Show(isShow);
}

bool HasMeetStory(const TCardCollectInfo& info) { return info.meetAVG != 0 && info.meetAVG != kNoMeetStory; }

std::u16string CityOfStage(std::int32_t stageId) {
    return GFunction::GetCityNameStr(GFunction::GetCityIdForStageId(stageId));
}

}  // namespace UI_CharacterInfomation_Story_cpp

// ---- story rows ----

void UI_CharacterInfomation::StoryPanel::bind(UI_CharacterInfomation& screen) {
    using namespace std::string_literals;
    // The colours further down are sampled from the layout, so bind has to run before SetStoryRow
    // repaints a row; otherwise the active and inactive colours would be taken from an already
    // changed state.
    mStoryRoot = screen.FindInLayout("Info_Story");
    for (std::size_t i = 0; i < kStoryRowCount; ++i) {
        // Layout names count from 1 while the arrays count from 0, so index 0 is StoryButton1.
        const std::string base = "Info_Story/ScrollView/Rows/StoryButton"s + std::to_string(i + 1);
        mStoryBtnAy[i] = screen.FindInLayout<engine::BoxCollider>(base);
        mStoryBtnSpriteAy[i] = screen.FindInLayout<engine::Sprite>(base + "/Background");
        mStoryBtnLabelAy[i] = screen.FindInLayout<engine::Label>(base + "/Label");
        mStoryBtnArrowAy[i] = screen.FindInLayout<engine::BoxCollider>(base + "/Sprite");
        // An arrow keeps one handler for good, so it is bound here once; the row buttons get
        // theirs in SetStoryRow, because it changes with the row's state.
        if (engine::BoxCollider* arrow = mStoryBtnArrowAy[i].get())
            screen.AddBtnEvent(&arrow->object(), "OnClickArrowBtn", 0);
    }
    // The first row is laid out as an available row and the second as a locked one.
    if (engine::Sprite* s = mStoryBtnSpriteAy[0].get()) mActiveSpriteColor = s->color();
    if (engine::Label* l = mStoryBtnLabelAy[0].get()) mActiveStoryLabelColor = l->color();
    if (engine::Sprite* s = mStoryBtnSpriteAy[1].get()) mInactiveSpriteColor = s->color();
    if (engine::Label* l = mStoryBtnLabelAy[1].get()) mInactiveStoryLabelColor = l->color();
    mStoryScrollView = screen.FindInLayout<engine::ScrollView>("Info_Story/ScrollView");
}

// The colours follow available, but whether the row can be pressed follows handler alone. A locked
// row with a handler therefore stays clickable and can tell the player why it is locked, while a
// null handler disables the collider. Each widget is tested separately, so a row lacking one of
// them still gets the rest.
void UI_CharacterInfomation::SetStoryRow(std::size_t row, bool available, bool arrow, const char* handler) {
    engine::BoxCollider* box = mStory.mStoryBtnAy[row].get();
    if (box) {
        // An earlier refresh may have hidden this row for a character with fewer stories.
        box->object().setActive(true);
        box->setEnabled(handler != nullptr);
        if (handler) AddBtnEvent(&box->object(), handler, 0);
    }
    if (engine::Sprite* s = mStory.mStoryBtnSpriteAy[row].get())
        s->setColor(available ? mStory.mActiveSpriteColor : mStory.mInactiveSpriteColor);
    if (engine::Label* l = mStory.mStoryBtnLabelAy[row].get())
        l->setColor(available ? mStory.mActiveStoryLabelColor : mStory.mInactiveStoryLabelColor);
    if (engine::BoxCollider* a = mStory.mStoryBtnArrowAy[row].get()) a->object().setActive(arrow);
}

// Rows are filled from the top, with d as the index of the last filled row and -1 for none. With a
// meet story and two stages, the meet story takes row 0, the stages take rows 1 and 2, d ends at
// 2, and the rows from 3 on are hidden. Without a current character the rows stay as they were.
void UI_CharacterInfomation::UpdateStoryInfo() {
    const TCharacterData* current = Current();
    if (!current) return;
    const std::uint16_t npc = current->BattleData().npcID;
    const TCardCollectInfo info = GFunction::GetCardCollectInfo(npc);
    std::int32_t d = -1;
    mStory.mIsMeet = UI_CharacterInfomation_Story_cpp::HasMeetStory(info);
    if (mStory.mIsMeet) {
        if (engine::Label* l = mStory.mStoryBtnLabelAy[0].get())
            l->setText(GFunction::GetCommStr(CharacterTexts::MeetStory));
        // The meet story has no stage or bond condition: a collected character can replay it, and
        // otherwise the row is shown locked and cannot be pressed.
        if (GFunction::IsNPCCollected(npc))
            SetStoryRow(0, true, false, "OnClickReplayBtn");
        else
            SetStoryRow(0, false, false, nullptr);
        d = 0;
    }
    // Set once a stage row turns out locked and never reset within the loop, so later rows that
    // are not open point to the preceding stage instead of giving their own reason.
    bool earlierLocked = false;
    for (const TCardCollectUnlockNeed& need : info.unlockInfo) {
        // A zero stage id ends the list; entries after it are not looked at.
        if (need.stageId == 0) break;
        if (d + 1 >= static_cast<std::int32_t>(kStoryRowCount)) break;
        const TCardCollectData record = GFunction::GetCardCollectData(npc);
        // The record depends on the character and not on the entry, so this skips all the stages
        // or none. That keeps rows and entries in step, which StoryEntryOf and OnClickReplayBtn
        // rely on when they turn a row into an entry index.
        if (record.npcId == 0) continue;
        ++d;
        const auto row = static_cast<std::size_t>(d);
        const auto stage = static_cast<std::int32_t>(need.stageId);
        if (engine::Label* l = mStory.mStoryBtnLabelAy[row].get()) l->setText(GFunction::GetStageName(stage));
        // The order of these tests matters. Bond comes first, so a cleared stage stays locked
        // while kizuna is below the need; having exactly the needed amount is enough. A cleared
        // stage is then open even after a locked one. Of the rest, just the first locked row can
        // offer the way to its stage or name the closed city.
        if (record.kizuna < need.kizunaNeed) {
            SetStoryRow(row, false, false, earlierLocked ? "OnClickPreStageNotClearBtn" : "OnClickKizunaNoEnough");
            earlierLocked = true;
        } else if (GFunction::ChkStageAllClear(stage)) {
            SetStoryRow(row, true, false, "OnClickReplayBtn");
        } else if (earlierLocked) {
            SetStoryRow(row, false, false, "OnClickPreStageNotClearBtn");
        } else if (GFunction::ChkIsOpenPointId(GFunction::GetCityIdForStageId(stage))) {
            // The stage can be reached but is not cleared: the row looks locked, yet both the row
            // and its arrow lead to the stage map.
            SetStoryRow(row, false, true, "OnClickRedirectBtn");
            earlierLocked = true;
        } else {
            SetStoryRow(row, false, false, "OnClickPointNotArriveBtn");
            earlierLocked = true;
        }
        // Rows are 90 units apart starting at -260: row 0 sits at -260, row 1 at -350 and row 2 at
        // -440. A meet story in row 0 is not moved and keeps its place from the layout.
        if (engine::BoxCollider* box = mStory.mStoryBtnAy[row].get())
            box->transform().setLocalPosition({0.0f, -90.0f * static_cast<float>(d) - 260.0f, 0.0f});
    }
    // With nothing filled d is -1, so the loop starts at 0 and hides all rows.
    for (std::size_t row = static_cast<std::size_t>(d + 1); row < kStoryRowCount; ++row)
        if (engine::BoxCollider* box = mStory.mStoryBtnAy[row].get()) box->object().setActive(false);
    ResetStoryScroll();
}

void UI_CharacterInfomation::ResetStoryScroll() {
    engine::ScrollView* view = mStory.mStoryScrollView.get();
    if (!view) return;
    // The refresh has just shown, hidden and moved rows, so the old bounds are dropped before the
    // list is put back to its start.
    view->invalidateBounds();
    view->setDragAmount(0.0f, 0.0f, false);
    view->setDragAmount(0.0f, 0.0f, true);
}

// Finds the row by object identity in either the arrow list or the button list, as the two are
// separate objects. Returns -1 for null or an object that is in neither.
std::int32_t UI_CharacterInfomation::StoryRowOf(engine::SceneObject* obj, bool arrow) const {
    if (!obj) return -1;
    const auto& list = arrow ? mStory.mStoryBtnArrowAy : mStory.mStoryBtnAy;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (const engine::BoxCollider* box = list[i].get(); box && &box->object() == obj)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Returns the unlock entry behind a pressed row, or null if there is none, as for the meet story.
// The pointer leads into GData::mCardCollectInfoDic, so use it at once and do not keep it. Despite
// its name, rowOut receives the entry index: with a meet story, row 2 gives entry 1.
const TCardCollectUnlockNeed* UI_CharacterInfomation::StoryEntryOf(engine::SceneObject* obj, bool arrow,
                                                                   std::int32_t* rowOut) {
    const std::int32_t row = StoryRowOf(obj, arrow);
    const TCharacterData* current = Current();
    if (row < 0 || !current) return nullptr;
    const auto it = GData::mCardCollectInfoDic.find(current->BattleData().npcID);
    if (it == GData::mCardCollectInfoDic.end() || it->second.npcId == 0) return nullptr;
    if (mStory.mIsMeet && row == 0) return nullptr;
    const std::int32_t entry = mStory.mIsMeet ? row - 1 : row;
    if (entry < 0 || entry >= static_cast<std::int32_t>(it->second.unlockInfo.size())) return nullptr;
    if (rowOut) *rowOut = entry;
    return &it->second.unlockInfo[static_cast<std::size_t>(entry)];
}

void UI_CharacterInfomation::OnClickReplayBtn(engine::SceneObject* obj) {
    const std::int32_t row = StoryRowOf(obj, false);
    const TCharacterData* current = Current();
    if (row < 0 || !current) return;
    const TCardCollectInfo info = GFunction::GetCardCollectInfo(current->BattleData().npcID);
    if (info.npcId == 0) return;
    // The meet story is a single story id, while the other rows stand for a stage whose steps have
    // to be searched for ids.
    if (mStory.mIsMeet && row == 0) {
        PlayMeetAvg(static_cast<std::uint16_t>(info.meetAVG));
        return;
    }
    const std::int32_t entry = mStory.mIsMeet ? row - 1 : row;
    if (entry < 0 || entry >= static_cast<std::int32_t>(info.unlockInfo.size())) return;
    AnalyizeAvg(static_cast<std::int32_t>(info.unlockInfo[static_cast<std::size_t>(entry)].stageId));
}

void UI_CharacterInfomation::OnClickPointNotArriveBtn(engine::SceneObject* obj) {
    if (const TCardCollectUnlockNeed* need = StoryEntryOf(obj, false))
        UI_MsgBox::ShowOk(GFunction::GetFormatCommStr(
            StageTexts::CityClosed,
            UI_CharacterInfomation_Story_cpp::CityOfStage(static_cast<std::int32_t>(need->stageId))));
}

void UI_CharacterInfomation::OnClickPreStageNotClearBtn(engine::SceneObject* obj) {
    std::int32_t entry = -1;
    const TCardCollectUnlockNeed* need = StoryEntryOf(obj, false, &entry);
    // The first entry has no predecessor; this test keeps need - 1 inside the list.
    if (!need || entry < 1) return;
    const auto before = static_cast<std::int32_t>((need - 1)->stageId);
    UI_MsgBox::ShowOk(GFunction::GetFormatCommStr(StageTexts::LockedByStage, GFunction::GetStageName(before),
                                                  UI_CharacterInfomation_Story_cpp::CityOfStage(before)));
}

void UI_CharacterInfomation::OnClickLvNoEnough(engine::SceneObject* obj) {
    // Shown before any lookup, so the player gets this message even if no entry is found; the
    // level needed follows when one is.
    UI_MsgBox::ShowOk(GFunction::GetCommStr(CharacterTexts::BondTooLowFirst));
    const TCharacterData* current = Current();
    const TCardCollectUnlockNeed* need = StoryEntryOf(obj, false);
    if (!need || !current) return;
    UI_MsgBox::ShowOk(GFunction::GetFormatCommStr(
        CharacterTexts::BondLevelNeeded, GFunction::GetCharKizunaLv(current->BattleData().npcID, need->kizunaNeed)));
}

void UI_CharacterInfomation::OnClickKizunaNoEnough(engine::SceneObject* obj) { OnClickLvNoEnough(obj); }
void UI_CharacterInfomation::OnClickBothNoEnough(engine::SceneObject* obj) { OnClickLvNoEnough(obj); }

void UI_CharacterInfomation::OnClickRedirectBtn(engine::SceneObject* obj) {
    if (const TCardCollectUnlockNeed* need = StoryEntryOf(obj, false))
        OpenStageMap(static_cast<std::int32_t>(need->stageId));
}

// Does the same as OnClickRedirectBtn, but the pressed object is an arrow and has to be looked up
// in the arrow list.
void UI_CharacterInfomation::OnClickArrowBtn(engine::SceneObject* obj) {
    if (const TCardCollectUnlockNeed* need = StoryEntryOf(obj, true))
        OpenStageMap(static_cast<std::int32_t>(need->stageId));
}

void UI_CharacterInfomation::PlayMeetAvg(std::uint16_t avgId) {
    mStory.mAvgList.assign(1, avgId);
    StartReplay();
}

// Collects the stage's story ids in step order from values 0 and 2 of each main event component,
// leaving out zeros. Values of 120, 7 and 130 add 120 and then 130. An invalid stage returns
// before the list is touched.
void UI_CharacterInfomation::AnalyizeAvg(std::int32_t stageId) {
    if (!GFunction::ChkStageID(stageId)) return;
    mStory.mAvgList.clear();
    for (const TStageStepData& step : GFunction::GetStageData(stageId).stageStepDataAy)
        for (const TStageEvtComp& comp : step.mainEvtCompAy) {
            if (comp.praValAy.size() > 0 && comp.praValAy[0] != 0) mStory.mAvgList.push_back(comp.praValAy[0]);
            if (comp.praValAy.size() > 2 && comp.praValAy[2] != 0) mStory.mAvgList.push_back(comp.praValAy[2]);
        }
    StartReplay();
}

void UI_CharacterInfomation::StartReplay() {
    mStory.mCurrentAvgListIdx = 0;
    // A stage without story ids has nothing to replay: hiding the page and the bars here would leave them hidden
    // for good, since no story would ever end and bring them back.
    if (mStory.mAvgList.empty() || mStory.mAvgList.front() == 0) {
        engine::log(engine::LogLevel::Info, "UI_CharacterInfomation", "no story to replay");
        mStory.mAvgList.clear();
        return;
    }
    Show(false);
    UI_CharacterInfomation_Story_cpp::ShowBars(false);
    PlayCurrentAvg();
}

// Does no range check of its own: StartReplay and OnAvgEnd make sure that the index lies inside
// the list before calling it.
void UI_CharacterInfomation::PlayCurrentAvg() {
    FrameTaskManager::StartFrameTaskEx(
        UI_AvgMode::PlayAvg(mStory.mAvgList[static_cast<std::size_t>(mStory.mCurrentAvgListIdx)],
                            UI_CharacterInfomation_Story_cpp::kCollectReplay, false),
        false);
}

// Moves on to the next story or finishes the replay. With two ids the first call raises the index
// to 1 and plays the second story; the next call raises it to 2, clears the list and shows the
// page and the bars again.
void UI_CharacterInfomation::OnAvgEnd() {
    ++mStory.mCurrentAvgListIdx;
    if (mStory.mCurrentAvgListIdx >= 0 &&
        static_cast<std::size_t>(mStory.mCurrentAvgListIdx) < mStory.mAvgList.size()) {
        PlayCurrentAvg();
        return;
    }
    mStory.mAvgList.clear();
    mStory.mCurrentAvgListIdx = 0;
    Show(true);
    UI_CharacterInfomation_Story_cpp::ShowBars(true);
}
