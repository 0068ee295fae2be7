#pragma once

#include "app/GDefine.h"
#include "data/GData.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/PooledText.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace tower_test {

// A common text the screens read by id.
inline void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(std::move(text))});
}

// A tower screen over a game connection that has logged in: the store empty, the screens' statics reset, what the
// test's screens read set before the connection opens, and the game clock at second 100. The bottom bar asks for
// its gacha hint when a screen opens; nobody answers it here, so a screen's wait is let go while it loads.
class TowerFixture : public login_test::LoginBench {
protected:
    // The screens' own statics, reset before each test and after it.
    virtual void ResetScreens() = 0;
    // The texts and tables the screens read.
    virtual void Prepare() {}
    // The screens a test may leave open.
    virtual void CloseScreens() = 0;

    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        ResetScreens();
        Prepare();
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
        GData::mGameSec = 100.0;
    }
    void TearDown() override {
        CloseScreens();
        t.step(2);
        ResetScreens();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    template <class S>
    bool Loaded() {
        return t.stepUntil(
            [this] {
                game->ForceStopWaitServer();
                return S::IsExist() && S::Inst()->IsLoaded();
            },
            300);
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
};

}  // namespace tower_test
