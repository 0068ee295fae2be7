#pragma once

#include "ui/frame/UISingleton.h"

#include <string>
#include <utility>

// The account binding screen. For now it keeps what the server answered; the screen fills it in later. The
// account and the password are secrets: kept for the binding only, never logged.
class UI_Binding : public UISingleton<UI_Binding> {
    ENGINE_COMPONENT(UI_Binding, engine::Component)

public:
    // The outside account being bound: "@fb", "@goo" or empty.
    std::u16string BindStr;
    void BindAccountCallBack(std::u16string account, std::u16string password) {
        mAccount = std::move(account);
        mPassword = std::move(password);
        LogAction("BindAccountCallBack");
    }
    const std::u16string& Account() const { return mAccount; }
    const std::u16string& Password() const { return mPassword; }

private:
    std::u16string mAccount;
    std::u16string mPassword;
};
