#include "battle/ModelAnimController.h"
#include "battle/TFatalSkillObject.h"

void TFatalSkillObject::DoDisplayWeapon(const TFatalSkillEvent& e) {
    for (ModelAnimController* m : Controllers(e.mainChar)) m->ShowWeapon(e.visible, e.action);
}

void TFatalSkillObject::DoWeaponDepth(const TFatalSkillEvent& e) {
    for (ModelAnimController* m : Controllers(e.mainChar)) m->SetWeaponDepth(e.action, e.layerOffset);
}

void TFatalSkillObject::DoDisplayWeaponEffect(const TFatalSkillEvent& e) {
    for (ModelAnimController* m : Controllers(e.mainChar)) m->ShowWeaponEffect(e.visible, e.action);
}

void TFatalSkillObject::DoSetWeaponAlpha(const TFatalSkillEvent& e) {
    for (ModelAnimController* m : Controllers(e.mainChar)) m->SetWeaponAlpha(e.zPos, e.action);
}
