#pragma once

// The test game server on loopback for the mail, friend, guild and prestige messages: the shared mode-messages
// connection, greeted first so that the connection waits for nothing.

#include "net/ModeMessagesFixture.h"

#include <string>

namespace social_test {

class SocialServerTest : public mode_test::ModeMessagesBase {
protected:
    SocialServerTest() { Send(1, 1, wire::Writer()); }

    static bool PressOk() { return UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok); }
    // An error line naming `what` was logged since the last call, which forgets the lines.
    bool ErrorLogged(const std::string& what) {
        const bool found = LoggedError(what);
        t.log().clear();
        return found;
    }
};

}  // namespace social_test
