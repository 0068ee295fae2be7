/*
 * Trims and checks a typed code, sends it as a request and turns the numbered answer into a
 * message. OnLoadComplete finds the widgets and binds the button to SendCode, and a showing starts
 * in InitUI with an empty input. SendCode leaves the message alone; it changes when the answer
 * reaches UpdateMessageState through the reply follower declared in the class.
 */
#include "ui/system/UI_SerialCode.h"

#include "engine/core/Log.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "packet/PacketData.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"
#include "rules/texts/SystemTexts.h"

namespace UI_SerialCode_cpp {

// White space as the server's own trimming counts it: the ASCII controls and spaces and the Unicode spaces, the
// ideographic one of a Japanese or Chinese keyboard included.
bool IsWhiteSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace UI_SerialCode_cpp

void UI_SerialCode::OpenSerialCode() { Inst()->Show(true); }

// The page has to outlive the fade of its own mask, so the destruction sits in the tween's
// callback. Without a mask there is no fade to wait for and the page goes at once.
void UI_SerialCode::CloseSerialCode() {
    if (!IsExist()) return;
    engine::Sprite* mask = Inst()->mMask.get();
    if (!mask) {
        CloseAndDestroy();
        return;
    }
    TweenUtil::FadeAlpha(*mask, MASK_ALPHA, 0.0f, FADE_SECS, 0.0f, TweenUtil::Ease::Linear, [] { CloseAndDestroy(); });
}

// The length is checked after trimming, so surrounding blanks do not count, while inner ones stay:
// "  AB 12 " gives from = 2 and to = 7, hence "AB 12".
std::u16string UI_SerialCode::CodeToSend(std::u16string_view input) {
    std::size_t from = 0, to = input.size();
    while (from < to && UI_SerialCode_cpp::IsWhiteSpace(input[from])) ++from;
    while (to > from && UI_SerialCode_cpp::IsWhiteSpace(input[to - 1])) --to;
    const std::u16string_view code = input.substr(from, to - from);
    if (code.empty() || code.size() > MAX_CODE_LENGTH) return {};
    return std::u16string(code);
}

// The ids do not follow the order of the results (1 gives 50082, 2 gives 50081), so no offset can
// replace the table.
std::int32_t UI_SerialCode::ResultText(std::uint8_t res) {
    switch (res) {
        case 0: return 50080;
        case 1: return 50082;
        case 2: return 50081;
        case 3: return 50085;
        case 4: return 50083;
        default: return 0;
    }
}

void UI_SerialCode::OnLoadComplete() {
    mMessageL = FindInLayout<engine::Label>("L_Message");
    mInputContent = FindInLayout<engine::InputField>("InputSerialCode");
    mMask = FindInLayout<engine::Sprite>("Mask");
    mSendBtn = FindInLayout("EnterButton");
    BindClick(mSendBtn.get(), &UI_SerialCode::SendCode);
}

void UI_SerialCode::OnShow(bool isShow) {
    if (isShow) InitUI();
}

void UI_SerialCode::InitUI() {
    if (engine::InputField* input = mInputContent.get()) input->setValue(u"");
    if (engine::Label* message = mMessageL.get()) message->setText(GFunction::GetCommStr(SystemTexts::SerialEnter));
    if (engine::Sprite* mask = mMask.get())
        TweenUtil::FadeAlpha(*mask, 0.0f, MASK_ALPHA, FADE_SECS, 0.0f, TweenUtil::Ease::Linear, nullptr);
}

void UI_SerialCode::SendCode(engine::SceneObject*) {
    const engine::InputField* input = mInputContent.get();
    if (!input) return;
    const std::u16string code = CodeToSend(input->value());
    // Blank and overlong input both end here, with no request sent and the message unchanged.
    if (code.empty()) return;
    PacketData request;
    request.Push(code);
    GFunction::SendAndWait(request, 2, 7);
}

void UI_SerialCode::UpdateMessageState(std::uint8_t res) {
    // The result only: a code is the player's own and stays out of the log.
    engine::logf(engine::LogLevel::Info, typeName(), "gift code answered {}", res);
    // Emptied before the result is looked up, so an unlisted result clears the input too.
    if (engine::InputField* input = mInputContent.get()) input->setValue(u"");
    const std::int32_t text = ResultText(res);
    if (text == 0) return;
    if (engine::Label* message = mMessageL.get()) message->setText(GFunction::GetCommStr(text));
}
