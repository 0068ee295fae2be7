#pragma once

#include "data/THomeData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Label.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The pop-up that tells, one message a tap, which stories the bond with a character has just unlocked.
class UI_StoryHint : public UISingleton<UI_StoryHint> {
    ENGINE_COMPONENT(UI_StoryHint, engine::Component)

public:
    struct CharHead {
        engine::Ref<engine::SceneObject> RootObject;
        engine::Ref<engine::TextureWidget> CharHeadTexture;
        engine::Ref<engine::Sprite> RarityFrame;
    };

    // Takes over the pending hints (the store's list is emptied) and shows them; backFunction runs after the
    // last one is closed.
    static void Value_OpenMsg(std::function<void()> backFunction);
    // Kind 1 shows the next message, or closes the pop-up after the last.
    void OpenStoryMsg(std::uint8_t MsgKind);
    void PrintStoryMsg(const CharHead& rootObject, std::uint16_t CharId, const std::u16string& Content);

    // The messages still to show.
    inline static std::vector<StoryHintContent> MsgA;
    inline static int mOpenCount = 0;
    inline static std::size_t mLastHintCount = 0;
    static void ResetState() {
        MsgA.clear();
        mOpenCount = 0;
        mLastHintCount = 0;
    }

    engine::Label* ContentLabel() const { return mStory_Content.get(); }
    const CharHead& HeadBox() const { return mStory_CharHeadBox; }

    void TouchMaskClick();

protected:
    void OnShow(bool isShow) override;
    void OnLoadComplete() override;

private:
    std::function<void()> mBackFunction;
    engine::Ref<engine::SceneObject> mTouchMask;
    CharHead mStory_CharHeadBox;
    engine::Ref<engine::Label> mStory_Content;
    std::uint8_t mTouchKind = 0;
};
