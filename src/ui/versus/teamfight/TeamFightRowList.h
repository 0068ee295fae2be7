#pragma once

#include "engine/Forward.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A long list drawn through a fixed pool of row objects that are moved and refilled as the panel scrolls, so that no
// more rows exist than the pool holds, however long the list. A row object's name is the decimal data index it
// shows; handlers read the index back from it. Each row may carry a message label that scrolls from right to left
// in a loop when it is wider than the visible width. The co-op lobby's rooms and the invitation window's friends
// are two of these lists with their own sizes.
class TeamFightRowList {
public:
    struct TConfig {
        int poolSize = 5;
        float step = 230.0f;
        float endAdd = 120.0f;
        engine::Vec3 msgOrigin;
        float msgSize = 418.0f;
        // The message label's path below a row ("LabelPanel/L_Message"); empty for rows without one.
        std::string msgPath;
    };
    static constexpr float MSG_END_PLUS = 20.0f;
    static constexpr float MSG_RESTART_PLUS = 525.0f;
    static constexpr float MSG_TWEEN_SPEED = 10.0f;
    static constexpr float MSG_TWEEN_DELAY = 1.0f;

    // One pooled row.
    struct TRowObj {
        engine::Ref<engine::SceneObject> mObj;
        engine::Ref<engine::Label> mMsgLabel;
        engine::Vec3 mMsgEndPos;
        engine::Vec3 mMsgRestartPos;
        engine::tween::Tween mMsgTween;
    };
    // Fills a row object with data index d.
    using Fill = std::function<void(engine::SceneObject* row, int dataIdx)>;

    explicit TeamFightRowList(TConfig config) : mConfig(std::move(config)) {}
    ~TeamFightRowList() { Clear(); }
    // A copy is a new list of the same sizes: rows belong to the list that made them.
    TeamFightRowList(const TeamFightRowList& other) : mConfig(other.mConfig) {}
    TeamFightRowList& operator=(const TeamFightRowList& other) {
        if (this != &other) {
            Clear();
            mConfig = other.mConfig;
        }
        return *this;
    }

    // The hidden row template (copied under `panel`'s object), the panel whose clip offset is followed, its end
    // marker and its scroll bar (either may be null).
    void Bind(engine::SceneObject* rowTemplate, engine::Panel* panel, engine::SceneObject* endMarker,
              engine::ScrollBar* scrollBar);
    // Stops every row's message and destroys the rows.
    void Clear();
    // Builds the first rows of a list of `count` items from index 0 and places the end marker.
    void Rebuild(int count, Fill fill);
    // Each frame: follows the panel's clip offset, moving and refilling rows when the top index changed.
    void Follow();
    // (Re)starts the message check of the row at pool position i: a message wider than the visible width scrolls.
    void CheckMsgTween(std::size_t i);

    // Back to the top: the panel's scroll offset is folded back into its position, so that rows built from index 0
    // stand at the panel's rest offset.
    static void BackToTop(engine::Panel* panel);
    // The top data index for a clip offset: trunc(origin - y) / step, clamped to [0, count - pool].
    static int TopIndex(float originClip, float clipY, float step, int count, int pool);

    int Count() const { return mCount; }
    int TopDataIdx() const { return mLastDataIdx; }
    int ObjListIdx() const { return mObjListIdx; }
    const std::vector<TRowObj>& Rows() const { return mRowObjList; }
    const TConfig& Config() const { return mConfig; }

private:
    void Place(std::size_t i, int dataIdx);
    void StartMsgTween(std::size_t i);
    static void StopMsgTween(TRowObj& row);
    void MoveRows(int from, int to);

    TConfig mConfig;
    engine::Ref<engine::SceneObject> mTemplate;
    engine::Ref<engine::Panel> mPanel;
    engine::Ref<engine::SceneObject> mEndMarker;
    engine::Ref<engine::ScrollBar> mScrollBar;
    std::vector<TRowObj> mRowObjList;
    Fill mFill;
    int mCount = 0;
    int mNewDataIdx = 0;
    int mLastDataIdx = 0;
    int mObjListIdx = 0;
    float mOriClipOffset = 0.0f;
    float mLastClipOffset = 0.0f;
};
