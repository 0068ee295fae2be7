/*
 * start plays the sound once; enabling the object again does not repeat it, but a call of RePlay
 * does.
 */
#include "battle/view/Com_PlaySound.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "present/AudioSys.h"

void Com_PlaySound::start() { RePlay(); }

void Com_PlaySound::RePlay() { AudioSys::Inst()->PlaySound(mSoundEffId); }

ENGINE_FIELDS(Com_PlaySound, mSoundEffId)
ENGINE_METHODS(Com_PlaySound, RePlay)
