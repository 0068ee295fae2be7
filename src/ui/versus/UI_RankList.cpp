/*
 * Shows a ranking through a small pool of row objects used as a ring. Open stores a pointer to the
 * caller's list, and OnShow has SetList clone and fill the rows. From then on update watches the
 * panel's clip offset, and when the top index changes UpdateObjList carries rows from one end to
 * the other and refills them. mObjListIdx is the pool slot of the topmost row and mNowDataIdx the
 * entry it shows. ReadTexts must run before a row is filled, and the row records must not move in
 * memory while their message tweens run.
 */
#include "ui/versus/UI_RankList.h"

#include "app/SceneObjectUtil.h"
#include "engine/scene/World.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "present/TweenUtil.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/ClassTexts.h"
#include "rules/texts/FriendTexts.h"
#include "ui/kit/WidgetFind.h"
#include "ui/kit/WidgetSet.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace UI_RankList_cpp {

const engine::Vec3 kStartPos{-130.0f, -36.0f, 0.0f};
// Repeated passes enter from here, further right than the resting position where the first pass
// begins.
const engine::Vec3 kRestartPos{300.0f, -36.0f, 0.0f};

// Into the label's own storage: a row refilled as the list scrolls allocates nothing once its labels have held
// texts as long.

// The words the rows are filled with, read once each time the list is laid out, not once a row.
struct RowTexts {
    std::u16string pointLine;  // the class board's points, wins and losses as one format
    std::u16string rank;
    std::u16string noMessage;
};
// The one set of words shared by the rows; its strings are empty until ReadTexts has run.
RowTexts& Texts() {
    static RowTexts texts;
    return texts;
}
void ReadTexts() {
    RowTexts& t = Texts();
    // With 1200 points, 30 wins and 4 losses the numbers land after their words in that order. The
    // words become part of the format, so a brace in one of them would send the line through the
    // composite formatter.
    t.pointLine = GFunction::GetCommStr(ClassTexts::Points) + u" {0}    " + GFunction::GetCommStr(ClassTexts::Wins) +
                  u" {1}    " + GFunction::GetCommStr(ClassTexts::Losses) + u" {2}";
    t.rank = GFunction::GetCommStr(ClassTexts::ListRank);
    t.noMessage = GFunction::GetCommStr(FriendTexts::NoComment);
}

// The one buffer the rows' changing texts are put together in.
std::u16string& Scratch() {
    // The content lasts only until the next use, so each text must be assigned to its label before
    // another is built.
    static std::u16string text;
    return text;
}

// fmt with its plain "{n}" placeholders replaced by the numbers, into out. A format with anything more (an
// alignment, a format string, escaped braces) goes through the composite formatter, which reads those.
void FormatNumbers(std::u16string& out, std::u16string_view fmt, std::initializer_list<std::int64_t> numbers) {
    // out is emptied first, so fmt must not be a view of it.
    out.clear();
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        const char16_t c = fmt[i];
        if (c != u'{' && c != u'}') {
            out.push_back(c);
            continue;
        }
        // Plain means one digit between braces that names an existing number. "{0} / {1}" with 12
        // and 7 gives "12 / 7", while "{0:N0}" fails at the colon. The length test comes first, so
        // the two characters looked at ahead exist.
        const bool plain = c == u'{' && i + 2 < fmt.size() && fmt[i + 1] >= u'0' && fmt[i + 1] <= u'9' &&
                           fmt[i + 2] == u'}' && static_cast<std::size_t>(fmt[i + 1] - u'0') < numbers.size();
        if (!plain) {
            // The formatter starts again from the whole format, and its result replaces what was
            // already appended.
            std::vector<engine::text::FormatArg> args(numbers.begin(), numbers.end());
            out = engine::text::formatArgs(fmt, args);
            return;
        }
        engine::text::appendDecimal(out, numbers.begin()[fmt[i + 1] - u'0']);
        // Together with the loop's own step this passes the three characters of the placeholder.
        i += 2;
    }
}

// The class and frontier boards' point line, from the words read for the list; the crusade's time line is
// `UI_RankList::PointLine`'s own.
void WritePointLine(std::u16string& out, UI_RankList::ERankType type, const TPlayerRank& p) {
    if (type == UI_RankList::ERankType::PVP_RANK) {
        FormatNumbers(out, Texts().pointLine, {p.playerPoint, p.winVal, p.loseVal});
        return;
    }
    out.clear();
    engine::text::appendDecimal(out, p.playerPoint);
    out.append(UI_RankList::POINT_STR);
}

}  // namespace UI_RankList_cpp

// ---- a pooled row ----

UI_RankList::TPlayerBox::TPlayerBox(engine::SceneObject* obj, ERankType type)
    : mObj(obj),
      playerNameL(FindUnder<engine::Label>(obj, "L_Name")),
      playerLvL(FindUnder<engine::Label>(obj, "L_Lv")),
      playerPtL(FindUnder<engine::Label>(obj, "L_Point")),
      playerRank(FindUnder<engine::Label>(obj, "L_Rank")),
      playerMessagePanel(FindUnder<engine::Panel>(obj, "LabelPanel")),
      cardRarityS(FindUnder<engine::Sprite>(obj, "RaritySprite")),
      cardLvL(FindUnder<engine::Label>(obj, "L_CardLv")),
      cardProfessionS(FindUnder<engine::Sprite>(obj, "Profession")),
      cardT(FindUnder<engine::TextureWidget>(obj, "MainPicture")),
      rankType(type) {
    // The pictures are numbered from 1 in the layout, so slot 0 holds "RankPicture1".
    for (std::size_t i = 0; i < mRank.size(); ++i) mRank[i] = FindUnder(obj, "RankPicture" + std::to_string(i + 1));
    // Without the panel the message label stays unset, and the message methods then leave the
    // row's text alone.
    if (engine::Panel* panel = playerMessagePanel.get())
        playerMessageL = FindUnder<engine::Label>(&panel->object(), "L_Message");
}

void UI_RankList::TPlayerBox::SetRank(std::int32_t rank) {
    for (const engine::Ref<engine::SceneObject>& pic : mRank) SceneObjectUtil::SetGobjActive(pic, false);
    // A rank below 1 (not ranked yet) shows no picture.
    if (rank < 1) return;
    // Ranks 1 to 3 have a picture each and all later ones share the fourth: rank 57 is cut to 4
    // and takes slot 3.
    SceneObjectUtil::SetGobjActive(mRank[static_cast<std::size_t>(std::min(rank, 4) - 1)], true);
}

std::u16string UI_RankList::PointLine(ERankType type, const TPlayerRank& p) {
    if (type == ERankType::CRUSADE_RANK) {
        const engine::DateTime local = GFunction::UtcTimeToLocalTime(GFunction::UnixTimeToSystemDateTime(p.recordTime));
        // The localized date pattern is spliced into a placeholder, so a pattern "MM/dd" makes the
        // format "{0:MM/dd}".
        const std::u16string when =
            engine::text::format(u"{0:" + GFunction::GetCommStr(ClassTexts::CrusadeDateFormat) + u"}", local);
        return when + u" " + engine::text::format(GFunction::GetCommStr(ClassTexts::CrusadePoints), p.playerPoint);
    }
    // This can be called with no list laid out, so it reads the words itself instead of relying on
    // SetList.
    UI_RankList_cpp::ReadTexts();
    std::u16string text;
    UI_RankList_cpp::WritePointLine(text, type, p);
    return text;
}

void UI_RankList::TPlayerBox::SetPointText(const TPlayerRank& playerData) {
    std::u16string& text = UI_RankList_cpp::Scratch();
    if (rankType == ERankType::CRUSADE_RANK)
        text = PointLine(rankType, playerData);
    else
        UI_RankList_cpp::WritePointLine(text, rankType, playerData);
    kit::AssignText(playerPtL, text);
}

bool UI_RankList::TPlayerBox::MessageRuns() const {
    const engine::Label* label = playerMessageL.get();
    // The width must exceed the field: 430 rests, 431 runs. It measures the text the label holds
    // now, so the message has to be assigned first.
    return label && label->printedSize().x > kMessageField;
}

// Starts one pass towards mEndPos. At its end the row's action runs, which Fill sets to
// LoopMessage, and that calls this again: this is the whole loop. The tween holds the record's
// address, so it must be killed before the record goes away.
void UI_RankList::TPlayerBox::MoveSkillText(float delaySecs) {
    engine::Label* label = playerMessageL.get();
    if (!label) return;
    TPlayerBox* self = this;
    mMoveTween = TweenUtil::LocalMove(label->object().transform(), mEndPos, TWEEN_SPEED, delaySecs,
                                      TweenUtil::Ease::Linear, [self] {
                                          if (self->action) self->action();
                                      });
}

void UI_RankList::TPlayerBox::SetRunText(std::function<void()> callBack) {
    // A pass still under way would go on moving the label after the reset below.
    mMoveTween.kill();
    engine::Label* label = playerMessageL.get();
    if (!label) return;
    label->object().transform().setLocalPosition(UI_RankList_cpp::kStartPos);
    mEndPos = {END_POS_X, UI_RankList_cpp::kStartPos.y, 0.0f};
    label->setRunning(MessageRuns());
    if (!MessageRuns()) return;
    action = std::move(callBack);
    // The target moves left by the printed width plus 20, so a message 500 wide ends at END_POS_X
    // - 520.
    mEndPos.x = END_POS_X - label->printedSize().x - 20.0f;
    // Only the first pass is delayed; LoopMessage starts the later ones with no delay.
    MoveSkillText(1.0f);
}

void UI_RankList::TPlayerBox::LoopMessage() {
    engine::Label* label = playerMessageL.get();
    if (!label) return;
    // The width is measured again after each pass, but mEndPos stays as SetRunText computed it, so
    // a new message must go through SetRunText.
    if (MessageRuns()) {
        label->object().transform().setLocalPosition(UI_RankList_cpp::kRestartPos);
        MoveSkillText(0.0f);
    } else {
        label->object().transform().setLocalPosition(UI_RankList_cpp::kStartPos);
    }
}

void UI_RankList::TPlayerBox::SetPlayerRankData(const TPlayerRank& p, std::function<void()> callBack) {
    // A recycled row may still be running its former message. With the action empty, a pass that
    // completes now cannot start another.
    action = nullptr;
    mMoveTween.kill();
    if (engine::Label* label = playerMessageL.get()) engine::tween::killAll(label->object().transform());
    kit::AssignText(playerNameL, p.playerName);
    std::u16string& text = UI_RankList_cpp::Scratch();
    text.assign(LV_STR);
    engine::text::appendDecimal(text, p.playerLv);
    kit::AssignText(playerLvL, text);
    // Crusade rows carry no rank text, though SetRank below still picks their rank picture.
    if (rankType == ERankType::CRUSADE_RANK)
        text.clear();
    else
        UI_RankList_cpp::FormatNumbers(text, UI_RankList_cpp::Texts().rank, {p.playerRank});
    kit::AssignText(playerRank, text);
    if (engine::Label* label = playerMessageL.get()) {
        // Both arms are views, so choosing between the message and the stock text copies no
        // string.
        label->assignText(p.playerMessage.empty() ? std::u16string_view(UI_RankList_cpp::Texts().noMessage)
                                                  : std::u16string_view(p.playerMessage));
        label->object().transform().setLocalPosition(UI_RankList_cpp::kStartPos);
    }
    if (engine::Sprite* rare = cardRarityS.get()) rare->setSpriteName(GFunction::GetCharacterRarityPic(p.cardId));
    if (engine::Sprite* prof = cardProfessionS.get())
        prof->setSpriteName(GFunction::GetCharacterProfessionPic(p.cardId));
    kit::AssignText(cardLvL, u"");
    GTextureSys::SetCharHeadTexEX(cardT.get(), p.cardId);
    SetRank(p.playerRank);
    SetPointText(p);
    // Comes after the message is assigned, since it measures the label to decide whether to run
    // it.
    SetRunText(std::move(callBack));
}

// ---- the screen ----

void UI_RankList::Open(ERankType type, const std::vector<TPlayerRank>& listData) {
    mRankType = type;
    // Fill reads through this pointer whenever a row is recycled, so the list must stay alive
    // while shown. Its size is taken once in SetList, so a changed list has to be laid out again.
    mPlayerListData = &listData;
    Show(true);
}

engine::Panel* UI_RankList::ListPanel() const { return mListPanel.get(); }

void UI_RankList::OnLoadComplete() {
    // Keeps update idle until SetList has built the rows.
    mIsLoadOk = false;
    mListPanel = FindInLayout<engine::Panel>("List");
    mPlayerSample = FindInLayout("PlayerSample");
    mBottomObj = FindInLayout("List/BottomObject");
    mTopObj = FindInLayout("List/TopObject");
}

void UI_RankList::OnShow(bool isShow) {
    if (!isShow) {
        ClearRows();
        return;
    }
    if (engine::Panel* panel = mListPanel.get()) panel->setClipOffset({0.0f, 0.0f});
    SetList();
    // The sample is only the template; SetList switches each clone on by itself.
    SceneObjectUtil::SetGobjActive(mPlayerSample, false);
}

void UI_RankList::ClearRows() {
    for (TPlayerBox& box : mPlayerObjList) box.mMoveTween.kill();
    mPlayerObjList.clear();
}

void UI_RankList::Fill(TPlayerBox& box, std::int32_t idx) {
    box.dataIdx = idx;
    // An index outside the list is still recorded in the row, but its shown content stays as it
    // was.
    if (!mPlayerListData || idx < 0 || idx >= static_cast<std::int32_t>(mPlayerListData->size())) return;
    TPlayerBox* row = &box;
    // The callback keeps the address of the pool record, not a copy of it.
    box.SetPlayerRankData((*mPlayerListData)[static_cast<std::size_t>(idx)], [row] { row->LoopMessage(); });
}

void UI_RankList::SetList() {
    UI_RankList_cpp::ReadTexts();
    for (TPlayerBox& box : mPlayerObjList) {
        // The tween is stopped before its target object is destroyed and its record cleared.
        box.mMoveTween.kill();
        if (engine::SceneObject* obj = box.mObj.get()) engine::scene::destroy(obj);
    }
    mPlayerObjList.clear();
    engine::Panel* panel = mListPanel.get();
    engine::SceneObject* sample = mPlayerSample.get();
    if (!panel || !sample) return;
    panel->setClipRegion(PLAYER_RANK_PANEL_VALUE);
    panel->object().transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    panel->setClipOffset({0.0f, 0.0f});
    mOriClipOffset = panel->clipOffset().y;
    mChkDragClipOffset = mOriClipOffset;
    mListIdx = 0;
    mLastListIdx = 0;
    mNowDataIdx = 0;
    mObjListIdx = 0;
    mDataCount = mPlayerListData ? static_cast<int>(mPlayerListData->size()) : 0;
    // Three entries make three rows, and update then has nothing to recycle.
    mObjCount = std::min(mDataCount, PLAYER_OBJ_COUNT);
    // The rows hold pointers to their own records for the message loop: the pool never grows past its size.
    mPlayerObjList.reserve(PLAYER_OBJ_COUNT);
    for (int idx = 0; idx < mObjCount; ++idx) {
        engine::SceneObject* row = engine::scene::instantiate(*sample, &panel->object());
        row->setName(std::to_string(idx));
        row->transform().setLocalPosition({0.0f, PLAYER_BOX_INIT_POS_Y - static_cast<float>(idx) * BOX_SPACING, 0.0f});
        row->setActive(true);
        mPlayerObjList.emplace_back(row, mRankType);
    }
    // The bottom marker follows the full data count rather than the pool: ten entries put it ten
    // spacings below the first row's position, plus 85. Lists shorter than the pool use a fixed
    // height.
    const float bottom = mDataCount < PLAYER_OBJ_COUNT
                             ? 465.0f
                             : PLAYER_BOX_INIT_POS_Y - BOX_SPACING * static_cast<float>(mDataCount) + 95.0f - 10.0f;
    if (engine::SceneObject* b = mBottomObj.get()) {
        engine::Vec3 p = b->transform().localPosition();
        p.y = bottom;
        b->transform().setLocalPosition(p);
    }
    if (engine::SceneObject* top = mTopObj.get()) {
        engine::Vec3 p = top->transform().localPosition();
        p.y = 455.0f;
        top->transform().setLocalPosition(p);
    }
    // Measured from the placed rows; with fewer than two the former spacing stays.
    if (mObjCount >= 2)
        mMoveSpacing = mPlayerObjList[0].mObj->transform().localPosition().y -
                       mPlayerObjList[1].mObj->transform().localPosition().y;
    for (int i = 0; i < mObjCount; ++i) Fill(mPlayerObjList[static_cast<std::size_t>(i)], i);
    if (engine::ScrollView* scroll = panel->object().getComponent<engine::ScrollView>()) scroll->resetPosition();
    mIsLoadOk = true;
}

int UI_RankList::IndexForOffset(float offsetY) const {
    // Guards the division below.
    if (mMoveSpacing == 0.0f) return 0;
    // The clip offset falls as the list moves on, and the cast drops the fraction: with a start of
    // 0 and a spacing of 100, an offset of -250 gives index 2.
    const int idx = static_cast<int>((mOriClipOffset - offsetY) / mMoveSpacing);
    // The last top index still fills the pool: ten entries allow 0 to 3, so scrolling past either
    // end asks for no missing entry.
    return std::clamp(idx, 0, std::max(0, mDataCount - PLAYER_OBJ_COUNT));
}

void UI_RankList::update() {
    engine::Panel* panel = mListPanel.get();
    if (!mIsLoadOk || !panel || mDataCount <= mObjCount) return;
    mNowClipOffset = panel->clipOffset().y;
    // Frames in which the list has not moved end here.
    if (mNowClipOffset == mChkDragClipOffset) return;
    mChkDragClipOffset = mNowClipOffset;
    mListIdx = IndexForOffset(mNowClipOffset);
    if (mListIdx != mLastListIdx) UpdateObjList();
}

void UI_RankList::UpdateObjList() {
    mIsDragUp = mListIdx > mLastListIdx;
    // A fast scroll can skip several rows in one frame; going from index 2 to 5 makes three single
    // moves, so the ring order stays intact.
    const int steps = std::abs(mListIdx - mLastListIdx);
    const auto yOf = [this](int pool) {
        return mPlayerObjList[static_cast<std::size_t>(pool)].mObj->transform().localPosition().y;
    };
    for (int s = 0; s < steps; ++s) {
        if (mIsDragUp) {
            // With ten entries and seven rows this stops at 3, where the bottom row already shows
            // the last entry.
            if (mNowDataIdx >= mDataCount - mObjCount) break;
            TPlayerBox& box = mPlayerObjList[static_cast<std::size_t>(mObjListIdx)];
            // The slot before the topmost one in the ring is the bottom row: top slot 0 means
            // bottom slot 6 in a pool of seven.
            const int last = mObjListIdx == 0 ? mObjCount - 1 : mObjListIdx - 1;
            engine::Vec3 p = box.mObj->transform().localPosition();
            p.y = yOf(last) - BOX_SPACING;
            box.mObj->transform().setLocalPosition(p);
            mObjListIdx = mObjListIdx == mObjCount - 1 ? 0 : mObjListIdx + 1;
            // Uses the index before it is raised: at 0 the row that showed entry 0 takes entry 7.
            Fill(box, mNowDataIdx + mObjCount);
            ++mNowDataIdx;
        } else {
            if (mNowDataIdx < 1) break;
            const int take = mObjListIdx == 0 ? mObjCount - 1 : mObjListIdx - 1;
            TPlayerBox& box = mPlayerObjList[static_cast<std::size_t>(take)];
            engine::Vec3 p = box.mObj->transform().localPosition();
            // The bottom row goes above the present top row, so this must read mObjListIdx before
            // the next lines change it.
            p.y = yOf(mObjListIdx) + BOX_SPACING;
            box.mObj->transform().setLocalPosition(p);
            mObjListIdx = take;
            // Lowered before the fill, since the row takes the entry just above the old top: from
            // 3 it shows entry 2.
            --mNowDataIdx;
            Fill(box, mNowDataIdx);
        }
    }
    // The next scroll counts its steps from here.
    mLastListIdx = mListIdx;
}
