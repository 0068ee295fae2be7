/*
 * Prepares and drives the Live2D touch test. awake() launches DoStart, which initializes the
 * Live2D runtime, reads two text tables into GData and then shows the test screen, while update()
 * advances the clocks each frame independently of that loading.
 */
#include "tools/Live2DSensorEditScene.h"

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "data/GData.h"
#include "engine/assets/TextAsset.h"
#include "engine/l2d/Runtime.h"
#include "engine/time/FrameClock.h"
#include "packet/PacketData.h"
#include "res/RMS.h"
#include "res/RMSData.h"
#include "rules/GFunction.h"
#include "tools/UI_Live2DSensorEdit.h"

#include <memory>

void Live2DSensorEditScene::awake() { FrameTaskManager::StartFrameTaskEx(DoStart(), false); }

void Live2DSensorEditScene::update() {
    // The game clock moves first, so the figures are given this frame's mGameMSec rather than the
    // previous one's.
    GFunction::UpdateGameSec(engine::clock().delta());
    engine::l2d::setUserTimeMSec(GData::mGameMSec);
}

FrameTask Live2DSensorEditScene::DoStart() {
    engine::l2d::initialize();
    {
        PacketData packet;
        auto holder = std::make_shared<ResObj>();
        // The task waits here until the load is done; the text is then parsed before DelObj lets
        // the asset go.
        co_yield RMS::Inst()->LoadEx(std::string(GConst::FILE_NAME_CHARSTR_DATA), holder, nullptr, nullptr);
        packet.ReadInPlace(holder->loadedObj.as<engine::assets::TextAsset>().get());
        // Through the store's one table entry, which reads it into the character texts.
        if (holder->loadedObj) GData::LoadDataFile(GConst::FILE_NAME_CHARSTR_DATA, packet);
        packet.Clear();
        holder->DelObj();
    }
    {
        PacketData packet;
        auto holder = std::make_shared<ResObj>();
        co_yield RMS::Inst()->LoadEx(std::string(GConst::FILE_NAME_HOMETOWN_TALK_DATA), holder, nullptr, nullptr);
        packet.ReadInPlace(holder->loadedObj.as<engine::assets::TextAsset>().get());
        if (holder->loadedObj) GData::LoadHomeTownTalkData(packet);
        packet.Release();
        holder->DelObj();
    }
    // The tables are in by now, so the screen can use them from its first showing. An existing
    // screen is shown again without another load.
    if (!UI_Live2DSensorEdit::IsExist()) co_yield UI_Live2DSensorEdit::Inst()->LoadUI();
    UI_Live2DSensorEdit::Inst()->Show(true);
}
