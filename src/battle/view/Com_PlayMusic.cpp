/*
 * onEnable goes through RePlay, which is registered by name and can also start the music again
 * without a re-enable.
 */
#include "battle/view/Com_PlayMusic.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "present/AudioSys.h"

void Com_PlayMusic::onEnable() { RePlay(); }

void Com_PlayMusic::RePlay() { AudioSys::Inst()->PlayMusic(mBgmId); }

ENGINE_FIELDS(Com_PlayMusic, mBgmId)
ENGINE_METHODS(Com_PlayMusic, RePlay)
