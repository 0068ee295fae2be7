#pragma once

#include "data/TCommRecords.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/TableMemory.h"
#include "packet/RecordFields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The home rooms and what their Live2D characters do and say, memories, assistants and the collection.

// One home: the stage whose full clearing unlocks it, then a Live2D group and a background per room.
struct THometownData {
    std::uint16_t homeId = 0;
    std::uint32_t unlockStage = 0;
    std::uint16_t mainMenuL2DGroup = 0;
    std::uint16_t mainMenuBg = 0;
    std::uint16_t loungeL2DGroup = 0;
    std::uint16_t loungeBg = 0;
    std::uint16_t biotechnologyL2DGroup = 0;
    std::uint16_t biotechnologyBg = 0;
    std::uint16_t laboratoryL2DGroup = 0;
    std::uint16_t laboratoryBg = 0;
    std::uint16_t infoCenterL2DGroup = 0;
    std::uint16_t infoCenterBg = 0;
    std::uint16_t inStoreL2DGroup = 0;
    std::uint16_t inStoreBg = 0;
};
RECORD_FIELDS(THometownData, homeId, unlockStage, mainMenuL2DGroup, mainMenuBg, loungeL2DGroup, loungeBg,
              biotechnologyL2DGroup, biotechnologyBg, laboratoryL2DGroup, laboratoryBg, infoCenterL2DGroup,
              infoCenterBg, inStoreL2DGroup, inStoreBg);

// One line a character says at home.
struct TTalkMessage {
    // Bit i: answers a touch of sensor slot i.
    std::uint32_t sensorArea = 0;
    // Bit k: answers greeting occasion k.
    std::uint16_t sensorGreet = 0;
    // Text id of the Live2D words.
    std::int32_t messageId = 0;
    std::uint16_t actionSetId = 0;
    std::uint32_t voiceId = 0;
    std::uint32_t voiceId2 = 0;
    // Seconds.
    float forcePlayTime = 0;
};
RECORD_FIELDS(TTalkMessage, sensorArea, sensorGreet, messageId, actionSetId, voiceId, voiceId2, forcePlayTime);

// What one character says at home: the touch-area id of each sensor slot, and its lines.
struct THometownTalkData {
    std::uint16_t groupId = 0;
    std::uint16_t charId = 0;
    std::array<std::uint8_t, 32> sensorAreaIdAy{};
    engine::TableVec<TTalkMessage> messageList{};

    static bool FindBySensor(const TTalkMessage& iMessage, std::uint32_t iCheckDWord) {
        return (iMessage.sensorArea & iCheckDWord) != 0;
    }
    static bool FindBySensor2(const TTalkMessage& iMessage, std::uint16_t iCheckWord) {
        return (iMessage.sensorGreet & iCheckWord) != 0;
    }
    bool FindBySensorArea(std::uint32_t sensorArea, std::uint32_t iCheckDWord) const {
        return (sensorArea & iCheckDWord) != 0;
    }

    // A random line answering the mask: sensorIdx 2 tests the greeting bits, any other the touch bits. An
    // all-zero line when the record is empty or nothing answers. Drawn from the presentation generator.
    TTalkMessage GetSensorRndMsg(std::uint16_t sensorIdx, std::uint32_t chkWord) const {
        return GetSensorRndMsg(sensorIdx, chkWord, engine::random());
    }
    TTalkMessage GetSensorRndMsg(std::uint16_t sensorIdx, std::uint32_t chkWord, engine::RandomSource& rnd) const {
        if (charId == 0 || groupId == 0 || messageList.empty()) return {};
        std::vector<std::size_t> hits;
        for (std::size_t i = 0; i < messageList.size(); ++i) {
            const bool match = sensorIdx == 2
                                   ? FindBySensor2(messageList[i], static_cast<std::uint16_t>(chkWord & 0xFFFFu))
                                   : FindBySensor(messageList[i], chkWord);
            if (match) hits.push_back(i);
        }
        if (hits.empty()) return {};
        const int r = rnd.next(0, static_cast<int>(hits.size()));
        const std::size_t pick = static_cast<std::size_t>(r) < hits.size() ? static_cast<std::size_t>(r) : 0;
        return messageList[hits[pick]];
    }
    THometownTalkData Clone() const { return *this; }
};
RECORD_FIELDS(THometownTalkData, groupId, charId, sensorAreaIdAy, messageList);

// A motion set: motion and expression, those that follow, and face parameters.
struct TL2DActionSet {
    std::uint16_t id = 0;
    std::int32_t act = 0;
    std::int32_t emotion = 0;
    std::int32_t actAfter = 0;
    std::int32_t emotionAfter = 0;
    float blush = 0;
    float eyeReflect = 0;
    float yandere = 0;
};
RECORD_FIELDS(TL2DActionSet, id, act, emotion, actAfter, emotionAfter, blush, eyeReflect, yandere);

// A touch area of a Live2D model: four points, a base value per point. Read field by field (it holds vectors).
struct TTouchAreaCoordInfo {
    float brushFactor = 0;
    float touchFactor = 0;
    std::array<engine::Vec2, 4> coord{};
    std::array<float, 4> baseValue{};
    std::int32_t areaId = 0;
};

// Read field by field (it holds a vector).
struct TChatCharCoordData {
    std::uint8_t phaseLimit = 0;
    engine::Vec2 coord{};
    std::uint8_t defaultExp = 0;
};

// One routine step.
struct TActionRoutineItem {
    std::int32_t textId = 0;
    std::uint8_t itemType = 0;
    std::int32_t act = 0;
    std::int32_t emo = 0;
    std::int32_t actA = 0;
    std::int32_t emoA = 0;
    float blush = 0;
    float eyeReflect = 0;
    float yandere = 0;
    std::int32_t voice = 0;
    float voiceStart = 0;
    float voiceVol = 1.0f;
    float voicePitch = 1.0f;
    // Seconds.
    float time = 0;
    bool isInteruptible = true;
    // Run-time state, never in the file.
    bool isPlaying = false;

    TActionRoutineItem Clone() const { return *this; }
};
RECORD_FIELDS(TActionRoutineItem, textId, itemType, act, emo, actA, emoA, blush, eyeReflect, yandere, voice, voiceStart,
              voiceVol, voicePitch, time, isInteruptible, isPlaying);

// A group of routine steps.
struct TActionRoutineData {
    std::int32_t subGroupId = 0;
    std::uint16_t sensorArea = 0;
    std::uint16_t sensorArea2 = 0;
    engine::TableVec<TActionRoutineItem> routineItems{};
};
RECORD_FIELDS(TActionRoutineData, subGroupId, sensorArea, sensorArea2, routineItems);

// A character's routine of moods and lines.
struct TChatRoutineData {
    std::int32_t id = 0;
    std::uint16_t charId = 0;
    engine::TableVec<TChatCharCoordData> coordList{};
    engine::TableVec<TActionRoutineData> actionList{};
};

struct TEpisodeData {
    std::uint8_t EpisodeID = 0;
    // A text of the memory texts.
    std::uint16_t NameID = 0;
    std::uint16_t AVGBytes = 0;
};
RECORD_FIELDS(TEpisodeData, EpisodeID, NameID, AVGBytes);

// A memories chapter; chapters below 32 carry no date.
struct TMemoryData {
    std::uint8_t ChapterID = 0;
    TDate OffDate{};
    std::uint8_t EpisodeNum = 0;
    engine::TableVec<TEpisodeData> EpisodeDataAy{};
};
RECORD_FIELDS(TMemoryData, ChapterID, OffDate, EpisodeNum, EpisodeDataAy);

struct TAssistantData {
    std::uint16_t NpcID = 0;
    std::uint16_t GroupID = 0;
    std::uint8_t SavePosition = 0;
    std::uint8_t SortPosition = 0;
    std::uint8_t CollectionRequire = 0;
};
RECORD_FIELDS(TAssistantData, NpcID, GroupID, SavePosition, SortPosition, CollectionRequire);

struct TCardCollectUnlockNeed {
    std::uint32_t stageId = 0;
    std::uint16_t kizunaNeed = 0;
    std::uint8_t rankNeed = 0;
};
RECORD_FIELDS(TCardCollectUnlockNeed, stageId, kizunaNeed, rankNeed);

// A character of the collection, keyed by its npcId.
struct TCardCollectInfo {
    std::uint16_t charId = 0;
    std::uint16_t npcId = 0;
    std::uint16_t idx = 0;
    // The bond reward group.
    std::uint8_t kizunaGrp = 0;
    std::uint8_t originRare = 0;
    // The birth place.
    std::uint16_t birth = 0;
    std::uint8_t bgIdx = 0;
    // The story that introduces the character.
    std::uint32_t meetAVG = 0;
    std::array<TCardCollectUnlockNeed, 5> unlockInfo{};
};
RECORD_FIELDS(TCardCollectInfo, charId, npcId, idx, kizunaGrp, originRare, birth, bgIdx, meetAVG, unlockInfo);

struct TCardCollectDisplayInfo {
    std::uint16_t charId = 0;
    std::uint16_t flagIdx = 0;
    std::uint8_t isInvisible = 0;

    TCardCollectDisplayInfo Clone() const { return *this; }
    bool IsInvisible() const { return isInvisible != 0; }
};
RECORD_FIELDS(TCardCollectDisplayInfo, charId, flagIdx, isInvisible);

// The player's bond with a character, from the server.
struct TCardCollectData {
    std::uint16_t npcId = 0;
    std::uint16_t kizuna = 0;

    TCardCollectData Clone() const { return *this; }
};
RECORD_FIELDS(TCardCollectData, npcId, kizuna);

// A story hint line and who speaks it.
struct StoryHintContent {
    std::uint16_t charId = 0;
    std::u16string content{};
};
RECORD_FIELDS(StoryHintContent, charId, content);
