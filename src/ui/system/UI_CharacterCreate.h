#pragma once

#include "app/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/kit/UISingleton.h"

#include <string>
#include <string_view>

// The new player names the player character: at most 8 characters and no forbidden word, sent as typed with
// (2,2); the confirm button holds while the server is awaited. The login data that follows leads to
// UI_Login::openHome, which destroys the screen.
class UI_CharacterCreate : public UISingleton<UI_CharacterCreate> {
    ENGINE_COMPONENT(UI_CharacterCreate, engine::Component)

public:
    static constexpr std::size_t kNameMax = 8;

    void OnClickOkBtn(engine::SceneObject* obj);
    void OnClickRandomBtn(engine::SceneObject* obj);
    void sendCreateCharacter();

    // True when the name may not be sent; the reasons' texts are appended in the box's order.
    static bool NameRefused(std::u16string_view name, std::u16string& reasons);

    engine::InputField* NameInput() const { return mNameInput.get(); }
    engine::BoxCollider* OkCollider() const { return mOkBtn.get(); }

protected:
    void OnLoadComplete() override;

private:
    static FrameTask WaitProtocol(engine::Ref<UI_CharacterCreate> self);

    engine::Ref<engine::InputField> mNameInput;
    engine::Ref<engine::BoxCollider> mOkBtn;
    engine::Ref<engine::BoxCollider> mRandomBtn;
    engine::Ref<engine::TextureWidget> mBackground;
};
