#pragma once

#include "data/TAccountReplies.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/ReplyFollow.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>
#include <string_view>

// The gift code page of the bottom bar's menu: the player types a code, the server judges it and its answer
// becomes the page's message.
class UI_SerialCode : public UISingleton<UI_SerialCode> {
    ENGINE_COMPONENT(UI_SerialCode, engine::Component)

public:
    static constexpr std::size_t MAX_CODE_LENGTH = 15;
    static constexpr float MASK_ALPHA = 0.85f;
    static constexpr float FADE_SECS = 0.1f;

    static void OpenSerialCode();
    // Fades the mask out, then closes and destroys the page.
    static void CloseSerialCode();
    // The code as sent: the input without the white space around it; empty when it is not 1 to 15 UTF-16 units.
    static std::u16string CodeToSend(std::u16string_view input);
    // The common text of a result (0 to 4); 0 for any other result, which leaves the message as it is.
    static std::int32_t ResultText(std::uint8_t res);

    void SendCode(engine::SceneObject* = nullptr);
    // The server's answer (2,7): the input emptied, the result's message shown.
    void UpdateMessageState(std::uint8_t res);

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void InitUI();

    engine::Ref<engine::Label> mMessageL;
    engine::Ref<engine::InputField> mInputContent;
    engine::Ref<engine::Sprite> mMask;
    engine::Ref<engine::SceneObject> mSendBtn;
    ReplyFollow<UI_SerialCode, TGiftCodeAnswer> mAnswerFollow{
        this, [](UI_SerialCode& s, const TGiftCodeAnswer& answer) { s.UpdateMessageState(answer.result); },
        EFollowWhen::Shown};
};
