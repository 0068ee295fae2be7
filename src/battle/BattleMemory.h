#pragma once

// The saved battle a stopped client resumes from. For now only what the stage messages need.
class BattleMemory {
public:
    // Drops the saved battle.
    static void deleteBattle() { ++mDeleteCount; }
    inline static int mDeleteCount = 0;
};
