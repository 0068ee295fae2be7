#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

// A settled class battle as the finish screen shows it.
struct TPvpClassFinish {
    std::int32_t rank = 0;
    std::int32_t point = 0;
    std::uint8_t mode = 0;
    std::u16string enemyName;
    std::uint16_t enemyPic = 0;
    std::uint16_t luckyBagID = 0;
};

// The class battle finish screen. For now only what its callers need.
class UI_PvpFinish : public UISingleton<UI_PvpFinish> {
    ENGINE_COMPONENT(UI_PvpFinish, engine::Component)

public:
    // The outcome of the class battle just fought: won, its turns and the members left standing. The battle sets
    // them when it ends, before it reports the end.
    inline static bool mIsWin = false;
    inline static std::int32_t mTurn = 0;
    inline static std::int32_t mLife = 0;

    static void setPvpClassWin(bool isWin, std::int32_t life, std::int32_t turn) {
        mIsWin = isWin;
        mLife = life;
        mTurn = turn;
    }

    // The settled class battle, kept for the screen, which is then shown.
    inline static TPvpClassFinish mClassFinish;

    static void setPvpClassFinish(std::int32_t rank, std::int32_t point, std::uint8_t mode, std::u16string enemyName,
                                  std::uint16_t enemyPic, std::uint16_t luckyBagID) {
        mClassFinish = {rank, point, mode, std::move(enemyName), enemyPic, luckyBagID};
        Inst()->Show(true);
    }
    // Back to the ladder page (a message-box action; the argument is not used).
    static void returnClassPage(const std::vector<std::int32_t>& unUsed) {
        (void)unUsed;
        engine::log(engine::LogLevel::Info, "UI_PvpFinish", "returnClassPage");
    }
};
