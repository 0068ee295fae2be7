/*
 * Lets a new player type or draw a name, checks it and asks the server to create the character. A
 * confirm press runs NameRefused first; a refused name ends in a message box, an accepted one
 * starts WaitProtocol, which disables the confirm button, sends the request and enables the button
 * again when the wait is over. The name lives only in the input field, and each step reads it from
 * there.
 */
#include "ui/system/UI_CharacterCreate.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Utf.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/TextureWidget.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "rules/texts/SystemTexts.h"
#include "ui/frame/UI_MsgBox.h"

#include <memory>

void UI_CharacterCreate::OnLoadComplete() {
    mNameInput = FindInLayout<engine::InputField>("InputUserName/InputUserName");
    if (engine::InputField* field = mNameInput.get()) field->setValue(u"");
    engine::SceneObject* ok = FindInLayout("B_Right");
    engine::SceneObject* random = FindInLayout("B_Refresh");
    // The collider is kept, not just the object, because WaitProtocol switches it off to block
    // further presses.
    if (ok) mOkBtn = ok->getComponent<engine::BoxCollider>();
    if (random) mRandomBtn = random->getComponent<engine::BoxCollider>();
    AddBtnEvent(ok, "OnClickOkBtn", 0);
    AddBtnEvent(random, "OnClickRandomBtn", 0);
    mBackground = FindInLayout<engine::TextureWidget>("Background");
    if (engine::TextureWidget* texture = mBackground.get())
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(texture, GFunction::GetBgPicFileName(3)));
    engine::log(engine::LogLevel::Info, "UI_CharacterCreate", "name field ready");
}

// Both tests run every time, so a name that fails both gets both reasons, length first. Length
// counts UTF-16 units: 8 pass and 9 are refused, and a character outside the basic plane takes
// two. The reasons are appended, so the caller passes in an empty string.
bool UI_CharacterCreate::NameRefused(std::u16string_view name, std::u16string& reasons) {
    const bool tooLong = name.size() > kNameMax;
    // An empty name counts as one with a forbidden word.
    const bool dirty = GFunction::ContainsDirtyWord(name, true);
    if (tooLong) reasons += GFunction::GetCommStr(SystemTexts::NameTooLong);
    if (dirty) reasons += GFunction::GetCommStr(SystemTexts::NameDirty);
    return tooLong || dirty;
}

void UI_CharacterCreate::OnClickOkBtn(engine::SceneObject*) {
    const engine::InputField* input = mNameInput.get();
    // A missing field reads as an empty name, which NameRefused turns down, so nothing is sent.
    const std::u16string name = input ? input->value() : std::u16string();
    std::u16string reasons;
    if (!NameRefused(name, reasons)) {
        FrameTaskManager::StartFrameTaskEx(WaitProtocol(engine::Ref<UI_CharacterCreate>(this)));
        return;
    }
    UI_MsgBox::ShowOk(GFunction::GetCommStr(SystemTexts::NameRejected) + reasons);
}

void UI_CharacterCreate::OnClickRandomBtn(engine::SceneObject*) {
    // Replaces whatever was typed. The drawn name gets no check here; it goes through NameRefused
    // like a typed one when confirmed.
    if (engine::InputField* input = mNameInput.get()) input->setValue(GFunction::GetRandomName());
}

// Reads the field afresh and does not check the name, so NameRefused has to come first.
void UI_CharacterCreate::sendCreateCharacter() {
    const engine::InputField* input = mNameInput.get();
    const std::u16string name = input ? input->value() : std::u16string();
    engine::logf(engine::LogLevel::Info, "UI_CharacterCreate", "creating the character \"{}\"",
                 engine::text::toUtf8(name));
    auto request = std::make_shared<PacketData>();
    request->Push(name);
    GFunction::SendAndWait(request, 2, 2, true);
}

// Takes a reference by value because the task outlives the call that starts it: the copy lives in
// the task, and a screen already gone ends it before anything is sent.
FrameTask UI_CharacterCreate::WaitProtocol(engine::Ref<UI_CharacterCreate> self) {
    UI_CharacterCreate* screen = self.get();
    if (!screen) co_return;
    // Copied out of the screen, so that after the wait the task touches only this reference and
    // not a screen that may have been destroyed.
    engine::Ref<engine::BoxCollider> ok = screen->mOkBtn;
    // Switched off before sending, so a second press cannot send a second request during the wait.
    if (engine::BoxCollider* collider = ok.get()) collider->setEnabled(false);
    screen->sendCreateCharacter();
    while (GFunction::IsWaitServer()) co_yield nullptr;
    if (engine::BoxCollider* collider = ok.get()) collider->setEnabled(true);
}

ENGINE_METHODS(UI_CharacterCreate, OnClickOkBtn, OnClickRandomBtn)
