#pragma once

#include <cstdint>

// What the game asks of the start-up, which sits above every layer (start/Main.cpp). Main's file sets the calls
// when the program starts; each does nothing while no start-up runs, as before, and in a program without the
// start-up (a test program, a tool) they stay unset and do nothing either.
class StartUp {
public:
    // Back through the whole start-up to the title (a box's action after the server sent the player away).
    static void Restart() {
        if (sRestart) sRestart();
    }
    // Back to the title screen without the start-up's checks (the account reset).
    static void BackToTitle() {
        if (sBackToTitle) sBackToTitle();
    }
    // The entry into the game once the server holds the player: kind 1 a known player, 0 a new one.
    static void EnterGame(std::int32_t kind) {
        if (sEnterGame) sEnterGame(kind);
    }
    // The sound package's check and download; false when no start-up runs to do it.
    static bool DownloadSound() { return sDownloadSound && sDownloadSound(); }

    inline static void (*sRestart)() = nullptr;
    inline static void (*sBackToTitle)() = nullptr;
    inline static void (*sEnterGame)(std::int32_t kind) = nullptr;
    inline static bool (*sDownloadSound)() = nullptr;
};
