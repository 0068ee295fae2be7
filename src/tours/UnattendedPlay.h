#pragma once

#include "data/GData.h"

namespace client {

// How an unattended run ended, for the program's exit code and the tests.
struct UnattendedPlay {
    // A player found a widget it needed never became pressable.
    inline static bool mStoppedBefore = false;
    // The first-stage player came home again after the stage.
    inline static bool mPlayedFirstStage = false;
    // The series played after the first stage ended with its summary, every round played.
    inline static bool mPlayedRounds = false;
    // The day's bulletin is still to come or to be closed: it comes over the home of a player past the tutorial once
    // the home's menu is in, and whoever plays on waits for the guest player to close it.
    static bool BulletinDue() { return !GData::mIsNovice && GData::NeedShowBulletin; }

    static void Reset() {
        mStoppedBefore = false;
        mPlayedFirstStage = false;
        mPlayedRounds = false;
    }
};

}  // namespace client
