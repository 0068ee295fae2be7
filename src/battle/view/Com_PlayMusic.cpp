#include "battle/view/Com_PlayMusic.h"

#include "battle/view/AudioSys.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

void Com_PlayMusic::onEnable() { RePlay(); }

void Com_PlayMusic::RePlay() { AudioSys::Inst()->PlayMusic(mBgmId); }

ENGINE_FIELDS(Com_PlayMusic, mBgmId)
ENGINE_METHODS(Com_PlayMusic, RePlay)
