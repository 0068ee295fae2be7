#pragma once

#include "data/TCommItemData.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <cstdint>
#include <string>

// Both are read field by field by their handlers: they hold dates.

// A gift-box entry: its text, the serial that claims it, when it was sent, how long it stays and the gift.
struct TPackageMail {
    std::int32_t idx = -1;
    std::u16string titleText;
    std::u16string descText;
    std::uint32_t serialNum = 0;
    engine::DateTime time{engine::DateTime::UnixEpochTicks};
    engine::TimeSpan expireTime;
    TCommItemData commonData;
};

// A mail from a player or the system.
struct TTextMail {
    std::int32_t idx = -1;
    std::int32_t sourceId = -1;
    std::u16string sourceName;
    std::int32_t sourceCharId = -1;
    std::int32_t sourceCharLv = -1;
    std::u16string titleText;
    std::u16string descText;
    std::uint32_t serialNum = 0;
    engine::DateTime time{engine::DateTime::UnixEpochTicks};
    std::u16string contentText;
    bool isUnread = true;
    // The full text has been fetched.
    bool isReceivedContent = false;
};
