#pragma once

#include "data/TBattleData.h"
#include "data/TTextData.h"

#include <cstdint>
#include <vector>

// The scripted dialogues of PvE battles at a round start: each wave names up to eight talk groups, each speaks
// at most once in the wave when its condition holds. All state is static.
class BattleTalk {
public:
    // Set from a round start until its talks are over; while it is set the screen's cool-downs and round timer
    // stand still and nobody acts.
    inline static bool talkPhase = false;

    // The flag; setting it plays the talk at speed 1.0, clearing it gives fast auto play its speed back.
    static void SetTalkPhase(bool isOn);
    // The talk check of a round start: every group whose condition holds is used up and the last of them speaks.
    // Whether one fired: the caller goes on to TurnStartTalk (countdown 0) when it did, else to TurnStartTalkEnd.
    static bool CheckTalkPhase();
    // The next line of the talk once the last one's time is up; waits while the screen is not ready.
    static void PlayTalk();
    // The end of the round start's talks: the battle goes on to the acting phase.
    static void TalkEnd();
    // The wave's talk groups (none for 0); every group may speak again.
    static void SetBattleTalk(std::uint16_t talkID);
    static bool CheckTalkCondition(int idx);
    // The enemy on the server's cell byte: its share of HP or SP left; -1 when the byte names no enemy, or its
    // SP maximum is 0.
    static float GetCharHpPercent(std::uint8_t standByte);
    static float GetCharSpPercent(std::uint8_t standByte);

    inline static std::vector<TBattleTalkGrp> mTalkGrp;
    // Bit i: group i has fired or is used up in this wave.
    inline static std::uint8_t mConditionCheck = 0;
    inline static int mTalkDataIdx = 0;
    inline static std::vector<TBattleTalkStr> mTalkData;

private:
    // Bit i: group i's condition could not be tested and has said so in this wave.
    inline static std::uint8_t mReported = 0;
    static void reportOnce(int idx, const char* why);
};
