// The friend list's row ring: the rows' places and records as the list scrolls.

#include "engine/text/Format.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "ui/social/UI_FriendList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Lays at most seven rows downward from startY, slot k holding record k; a negative count gives an
// empty ring.
float UI_FriendList::TRowRing::Build(int count, float pitch, float startY) {
    Clear();
    mMoveSpacing = pitch;
    mFriendCount = std::max(count, 0);
    const int rows = std::min(mFriendCount, SHOW_BOX_COUNT);
    for (int idx = 0; idx < rows; ++idx) {
        rowY.push_back(startY - static_cast<float>(idx) * pitch);
        rowData.push_back(idx);
    }
    // Only a list that fills the ring gets a length: 10 friends at pitch 100 give -1000, 6 friends
    // give 0.
    return mFriendCount >= SHOW_BOX_COUNT ? -(pitch * static_cast<float>(mFriendCount)) : 0.0f;
}

// Scrolling down makes clipY negative: at pitch 100, -250 gives record 2. The clamp keeps seven
// records from the top one on, so 10 friends allow at most 3.
int UI_FriendList::TRowRing::TopIndex(float clipY, float pitch, int count) {
    if (pitch <= 0.0f) return 0;
    const int top = static_cast<int>(std::trunc((0.0f - clipY) / pitch));
    return std::clamp(top, 0, std::max(count - SHOW_BOX_COUNT, 0));
}

void UI_FriendList::TRowRing::UpdateObjList(const std::function<void(int, int)>& fill) {
    // A ring needs all seven rows; a shorter list never scrolls past its rows.
    if (static_cast<int>(rowY.size()) == SHOW_BOX_COUNT) {
        mIsDragUp = mLastListIdx < mFriendidx;
        // The moves are counted to the end of the list first, so that a top index past it still refills the
        // last rows moved: those are the rows in view.
        const int room = mIsDragUp ? mFriendCount - SHOW_BOX_COUNT - mNowDataIdx : mNowDataIdx;
        // With 10 friends, top record 2 and a jump from index 2 to 9, the room is 1, so one row
        // moves instead of seven.
        const int d = std::clamp(std::abs(mFriendidx - mLastListIdx), 0, std::max(room, 0));
        const int last = SHOW_BOX_COUNT - 1;
        for (int n = d; n >= 1; --n) {
            if (mIsDragUp) {
                const int moved = mObjListIdx;
                // The slots before the top one already lie below the last slot, hence the offset:
                // slot 0 goes one pitch below it, slot 1 two.
                rowY[moved] = rowY[last] - mMoveSpacing * static_cast<float>(mObjListIdx + 1);
                mObjListIdx = mObjListIdx == last ? 0 : mObjListIdx + 1;
                const int data = mNowDataIdx + SHOW_BOX_COUNT;
                ++mNowDataIdx;
                // A slot passed more than once needs only its final record: of 10 moves the first
                // three shift places only, and the last seven fill each slot once.
                if (n <= SHOW_BOX_COUNT) {
                    rowData[moved] = data;
                    if (fill) fill(moved, data);
                }
            } else {
                const int moved = mObjListIdx == 0 ? last : mObjListIdx - 1;
                // The slot before the top one in the ring is the lowest in view; it goes one pitch
                // above the top and becomes the new top.
                rowY[moved] = rowY[mObjListIdx] + mMoveSpacing;
                mObjListIdx = moved;
                --mNowDataIdx;
                if (n <= SHOW_BOX_COUNT) {
                    rowData[moved] = mNowDataIdx;
                    if (fill) fill(moved, mNowDataIdx);
                }
            }
        }
    }
    // Noted for short lists too, so the next call measures from this index.
    mLastListIdx = mFriendidx;
}

std::u16string UI_FriendList::LeaderValueStr(const TFriendData& f, std::uint8_t kind) {
    std::u16string out;
    WriteLeaderValue(out, f, kind);
    return out;
}

void UI_FriendList::WriteLeaderValue(std::u16string& out, const TFriendData& f, std::uint8_t kind) {
    const auto number = [&out](auto v) { engine::text::formatInto(out, u"{0}", v); };
    switch (static_cast<EFriendSortType>(kind)) {
        case EFriendSortType::ATK: return number(f.friendLeaderAtk);
        case EFriendSortType::DEF: return number(f.friendLeaderDef);
        case EFriendSortType::HP: return number(f.friendLeaderHp);
        case EFriendSortType::BATTLEVAL: return number(f.BattleVal());
        case EFriendSortType::BREAK: return number(f.breakCount);
        // Kinds without a case here, an unknown byte included, show the level text and the
        // leader's level.
        default:
            engine::text::formatInto(out, u"{0}{1}", GFunction::CommStrView(CommonTexts::Level), f.friendLeaderLv);
            return;
    }
}
