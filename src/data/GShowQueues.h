#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// What a strip or banner shows one after another, queued by the handlers before the screen stands and drained by
// the screen as it shows each entry. The screen marks while it is showing, so that an entry queued meanwhile waits
// for its turn instead of opening the screen again; an adder is told whether the screen is to be opened.

// The announcement texts for the strip across the top.
class GMarqueeTexts {
public:
    GMarqueeTexts() = delete;
    // Queues a text (an empty one is ignored); true when the strip is not showing and is to be opened.
    static bool Add(const std::u16string& text) {
        if (text.empty()) return false;
        mTextList.push_back(text);
        return !mIsShow;
    }
    static void Reset() {
        mTextList.clear();
        mIsShow = false;
    }

    inline static std::deque<std::u16string> mTextList;
    inline static bool mIsShow = false;
};

// The finished missions whose titles the mission banner announces.
class GMissionHints {
public:
    GMissionHints() = delete;
    // Queues the mission; true when no title is being shown and the banner is to be opened.
    static bool Add(std::uint16_t missionID) {
        mMissionHintList.push_back(missionID);
        return !mIsShowMissionHint;
    }
    static void Reset() {
        mMissionHintList.clear();
        mIsShowMissionHint = false;
    }

    inline static std::vector<std::uint16_t> mMissionHintList;
    inline static bool mIsShowMissionHint = false;
};
