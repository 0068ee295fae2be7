#pragma once

#include "data/TCommItemData.h"
#include "data/TCommRecords.h"
#include "engine/core/TableMemory.h"
#include "engine/text/PooledText.h"
#include "packet/RecordFields.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The rows of the text tables. Every text is shown as it is; ids are the keys of their tables. The texts are
// pooled: a table's texts share a few blocks instead of taking an allocation each.

struct TTextData {
    std::int32_t textID = 0;
    engine::text::PooledText textStr;
};
RECORD_FIELDS(TTextData, textID, textStr);

struct TTextUshortIdData {
    std::uint16_t textID = 0;
    engine::text::PooledText textStr;
};
RECORD_FIELDS(TTextUshortIdData, textID, textStr);

struct TTextByteIdData {
    std::uint8_t textID = 0;
    engine::text::PooledText textStr;
};
RECORD_FIELDS(TTextByteIdData, textID, textStr);

// A name or title and its explanation (or content, or picture).
struct TTwoTextData {
    std::uint16_t textID = 0;
    engine::text::PooledText textStr1;
    engine::text::PooledText textStr2;
};
RECORD_FIELDS(TTwoTextData, textID, textStr1, textStr2);

struct TTriStrData {
    std::uint16_t textID = 0;
    engine::text::PooledText textStr1;
    engine::text::PooledText textStr2;
    engine::text::PooledText textStr3;
};
RECORD_FIELDS(TTriStrData, textID, textStr1, textStr2, textStr3);

// A story line; talkTime in milliseconds, 0 letting the story player derive it from the length.
struct TDemoTextData {
    std::int32_t textID = 0;
    engine::text::PooledText textStr;
    std::uint16_t talkTime = 0;
};
RECORD_FIELDS(TDemoTextData, textID, textStr, talkTime);

// A system mail: title, content and the character who sends it.
struct TMailTextData {
    std::uint16_t mailID = 0;
    engine::text::PooledText textStr1;
    engine::text::PooledText textStr2;
    std::uint16_t charId = 0;
};
RECORD_FIELDS(TMailTextData, mailID, textStr1, textStr2, charId);

struct TCharStrData {
    std::uint16_t charID = 0;
    engine::text::PooledText charName;
    engine::text::PooledText charInfo;
    engine::text::PooledText illustName;
    engine::text::PooledText vocalName;
};
RECORD_FIELDS(TCharStrData, charID, charName, charInfo, illustName, vocalName);

// A content block of an announcement: a paragraph id of LoginNewsStr, or a picture as "name/width/height".
struct TStringUshortData {
    engine::text::PooledText textStr;
    std::uint16_t textID = 0;
};
RECORD_FIELDS(TStringUshortData, textStr, textID);

// A system announcement with its five content blocks, top to bottom.
struct AnnounceData {
    std::uint16_t ID = 0;
    engine::text::PooledText PicID;
    std::uint8_t Type = 0;
    TDateCustom StartDate;
    TDateCustom EndDate;
    std::array<TStringUshortData, 5> TexStrAy{};
};
RECORD_FIELDS(AnnounceData, ID, PicID, Type, StartDate, EndDate, TexStrAy);

// One help page with its two optional pictures and their sizes.
struct THelpChildData {
    std::uint16_t childId = 0;
    engine::text::PooledText titleStr;
    engine::text::PooledText contentStr;
    engine::text::PooledText topPicName;
    std::uint16_t topPicX = 0;
    std::uint16_t topPicY = 0;
    engine::text::PooledText bottomPicName;
    std::uint16_t bottomPicX = 0;
    std::uint16_t bottomPicY = 0;
};
RECORD_FIELDS(THelpChildData, childId, titleStr, contentStr, topPicName, topPicX, topPicY, bottomPicName, bottomPicX,
              bottomPicY);

// A help group: its title and its pages.
struct THelp {
    std::uint16_t groupId = 0;
    engine::text::PooledText groupStr;
    engine::TableVec<THelpChildData> childDataAy;
};
RECORD_FIELDS(THelp, groupId, groupStr, childDataAy);

// An NPC line of a stage step; npcIdx numbers the lines of one step from 0.
struct TNpcMessageData {
    std::int32_t stageId = 0;
    std::uint8_t stepId = 0;
    std::uint8_t npcIdx = 0;
    engine::text::PooledText textStr;
};
RECORD_FIELDS(TNpcMessageData, stageId, stepId, npcIdx, textStr);

// One battle talk line: who says it and for how long.
struct TBattleTalkStr {
    std::uint16_t charID = 0;
    engine::text::PooledText talkStr;
    std::uint16_t showSec = 0;
};
RECORD_FIELDS(TBattleTalkStr, charID, talkStr, showSec);

struct TCrusadeTextData {
    std::uint16_t id = 0;
    engine::text::PooledText actName;
    engine::text::PooledText actInfo;
    engine::text::PooledText actHint;
    engine::text::PooledText bannerName;
};
RECORD_FIELDS(TCrusadeTextData, id, actName, actInfo, actHint, bannerName);

// A row of the long loading screen's pictures: a model on each side (0 none) with its face code, whose tens and
// units digits are the two arguments of the face setting.
struct TLoadingCharData {
    std::uint8_t ID = 0;
    std::uint16_t CharOneID = 0;
    std::uint8_t ExperssOneID = 0;
    std::uint16_t CharTwoID = 0;
    std::uint8_t ExperssTwoID = 0;
};
RECORD_FIELDS(TLoadingCharData, ID, CharOneID, ExperssOneID, CharTwoID, ExperssTwoID);

// A defence stage.
struct TDefence {
    std::uint16_t id = 0;
    std::uint16_t battleID = 0;
    std::uint16_t wordID = 0;
    std::uint16_t picID = 0;
    std::uint16_t rewardID = 0;
    std::uint8_t cityID = 0;
    std::uint8_t isOn = 0;
};
RECORD_FIELDS(TDefence, id, battleID, wordID, picID, rewardID, cityID, isOn);
