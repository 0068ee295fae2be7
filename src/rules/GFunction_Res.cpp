// Resource and picture names built from ids. The way back after a failed preload leaves a battle, the stage or
// a screen above this layer (stage/GFunction_LoadErrorBack.cpp); this file hooks it in, so that whatever links the
// names links the way back.

#include "app/GConst.h"

#include "app/ScreenCalls.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "rules/GFunction.h"

#include <string>

namespace GFunction_Res_ScreenCalls {

// A failed preload leads back to a safe screen this way (taking its address also links its file).
[[maybe_unused]] const bool kScreenCallsSet = (ScreenCalls::sPreLoadErrorBack = &GFunction::PreLoadErrorBack, true);

}  // namespace GFunction_Res_ScreenCalls

namespace {

std::string Named(std::string_view format, std::int32_t id) { return engine::text::format8(format, id); }

// The figure files have no name for "none".
std::string NamedFromOne(std::string_view format, std::int32_t id) {
    return id < 1 ? std::string() : Named(format, id);
}

}  // namespace

std::string GFunction::GetBGMFileName(std::int32_t bgmID) { return Named(GConst::BGM_NAME, bgmID); }

std::string GFunction::GetAvgItemName(std::int32_t picID) { return Named(GConst::AVG_ITEM_NAME, picID); }

std::string GFunction::GetBgPicFileName(std::int32_t picID) { return Named(GConst::BGPIC_NAME, picID < 1 ? 1 : picID); }

std::string GFunction::GetL2DIdleMtnName(std::int32_t idleID) { return NamedFromOne(GConst::IDLE_ANI_NAME, idleID); }
std::string GFunction::GetL2DActMtnName(std::int32_t actID) { return NamedFromOne(GConst::ACT_ANI_NAME, actID); }
std::string GFunction::GetL2DFaceExpName(std::int32_t emoID) { return NamedFromOne(GConst::FACE_ANI_NAME, emoID); }

std::string GFunction::GetMapBlockGrpName(std::int32_t grpID) { return Named(GConst::BLOCK_GRP_NAME, grpID); }
std::string GFunction::GetMapBlockPic(std::int32_t picID) { return Named(GConst::BLOCK_PIC_NAME, picID); }
std::string GFunction::GetMapCompFileName(std::int32_t compID) { return Named(GConst::MAP_COMP_NAME, compID); }

std::string GFunction::GetBattleBackgroundStr(std::uint16_t idA) {
    return engine::text::format8("battle{0:0000}", idA);
}

// Reward parameters name 16-bit ids here; a wider value is cut to its low 16 bits.
std::string GFunction::GetCommonItemPicName(std::uint8_t itemKind, std::int32_t param1, std::int32_t param2) {
    (void)param2;
    const auto id = static_cast<std::uint16_t>(param1);
    switch (itemKind) {
        case 1:
        case 2:
        case 8:
        case 12: return Named(GConst::REWARD_PIC_STR, itemKind);
        case 5: return engine::text::toUtf8(GetCharHeadPicName(id));
        case 6: return GetItemHeadPicName(param1);
        case 14: return GetWeaponHeadPicName(id);
        case 15: return GetArmorHeadPicName(id);
        case 32: return std::string(GConst::KEY_SPRITE) + std::to_string(param1);
        default: return {};
    }
}

THometownTalkData GFunction::GetHometownTalkDataById(std::uint16_t id) { return FindOr(GData::mHometownTalkData, id); }

TL2DActionSet GFunction::GetL2DActionSetById(std::uint16_t id) { return FindOr(GData::mL2DActionSetData, id); }

TAssistantData GFunction::GetAssistantData(std::uint16_t id) { return FindOr(GData::mAssistantDic, id); }
