#include "ui/home/UI_Home.h"

#include "rules/GFunction.h"

std::u16string UI_Home::GetFacilityName(EHomeScene iScene) {
    switch (iScene) {
        case EHomeScene::Main: return GFunction::GetHometownNameByStageClear();
        case EHomeScene::Lounge: return GFunction::GetCommStr(31100);
        case EHomeScene::Laboratory: return GFunction::GetCommStr(31300);
        case EHomeScene::Interact: return GFunction::GetCommStr(31105);
        case EHomeScene::Biotechnology: return GFunction::GetCommStr(31833);
        default: return {};
    }
}
