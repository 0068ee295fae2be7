/*
 * Looks up one card object's child widgets once, at construction, and lets SetCharCard refill them
 * as often as needed, with each call overwriting or hiding what the card before it left behind.
 */
#include "ui/common/TCardItemObj.h"

#include "app/ComponentUtil.h"
#include "app/FrameTaskManager.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"

#include <string>

namespace {

constexpr const char* kEmptyFrame = "00_Ns";
constexpr const char* kEmptyHead = "CS10000";

}  // namespace

TCardItemObj::TCardItemObj(const engine::Ref<engine::SceneObject>& parentObj)
    : gObj(parentObj),
      imgCard(ComponentUtil::GetChildComponentByName<engine::TextureWidget>(parentObj, "T_Card")),
      imgClass(ComponentUtil::GetChildComponentByName<engine::Sprite>(parentObj, "S_Class")),
      imgRarity(ComponentUtil::GetChildComponentByName<engine::Sprite>(parentObj, "S_Rarity")),
      lblLv(ComponentUtil::GetChildComponentByName<engine::Label>(parentObj, "L_CardLv")) {
    // objTrans stays empty when parentObj refers to no object.
    if (engine::SceneObject* object = parentObj.get()) objTrans = &object->transform();
}

void TCardItemObj::SetCharCard(std::uint16_t cardID, std::uint16_t cardLV) {
    if (engine::Label* label = lblLv.get()) {
        const std::string level = std::to_string(cardLV);
        // The level is independent of the card: 0 blanks the label even for a real card, and 12
        // gives "LV.12". Copying char by char into UTF-16 works because to_string yields only
        // ASCII digits here.
        label->setText(cardLV == 0 ? std::u16string() : u"LV." + std::u16string(level.begin(), level.end()));
    }
    engine::Sprite* classMark = imgClass.get();
    engine::Sprite* frame = imgRarity.get();
    if (cardID != 0) {
        if (classMark) {
            // Needed on a reused item, since the empty card leaves this sprite at alpha 0.
            classMark->setAlpha(1.0f);
            classMark->setSpriteName(GFunction::GetCharacterProfessionPic(cardID));
        }
        if (frame) frame->setSpriteName(GFunction::GetCharacterRarityPic(cardID));
        GTextureSys::SetCharHeadTexEX(imgCard.get(), cardID);
        return;
    }
    if (classMark) classMark->setAlpha(0.0f);
    if (frame) frame->setSpriteName(kEmptyFrame);
    // The blank picture is loaded through a frame task, unlike the direct call for a real card.
    if (engine::TextureWidget* picture = imgCard.get())
        FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(picture, kEmptyHead));
}
