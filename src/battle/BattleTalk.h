#pragma once

#include <cstdint>

// The battle's dialogues at a round start. Until they land no talk ever fires: the round goes straight on.
class BattleTalk {
public:
    // Set from a round start until its talks are over; while it is set the screen's cool-downs and round timer
    // stand still and nobody acts.
    inline static bool talkPhase = false;

    static void SetTalkPhase(bool isOn) { talkPhase = isOn; }
    // The talk check of a round start: whether a talk fired (none does yet). It sets no phase: the caller goes on
    // to TurnStartTalk when it answers true and to TurnStartTalkEnd otherwise.
    static bool CheckTalkPhase();
    // The next line of a running talk: there is none, so the talk's end.
    static void PlayTalk();
    // The end of the round start's talks: the battle goes on to the acting phase.
    static void TalkEnd();
    // Loads the talk groups of the wave's talk row (none fire yet).
    static void SetBattleTalk(std::uint16_t talkID);
};
