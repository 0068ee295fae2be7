/*
 * Carries out the overlay's test commands. The usual path reads the parameter texts as numbers,
 * stops if a required one is 0, pushes the fields into a packet in the order the receiver reads
 * them, and sends it under main kind 99 with a sub-kind for the command. Stage and class battle
 * starts use other kinds and put the platform's check string first. A few commands also change
 * local data or screens, and the battle buttons drive the running battle without building a packet
 * here.
 */
#include "app/BattleConst.h"
#include "app/PhoneInfo.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf.h"
#include "packet/PacketData.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/ClassTexts.h"
#include "tools/DebugGUI.h"
#include "ui/battle/UI_Battle.h"
#include "ui/explore/UI_ExploreList.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_Home.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>
#include <cmath>

namespace debug_gui_commands {

// A text read at its field's width: empty, not a number or out of range reads as 0.
template <class T>
T Read(const std::u16string& text) {
    // Parsing at the target width avoids wrap-around: "300" read as a byte gives 0, not 44. The
    // handlers' checks against 0 therefore catch missing and oversized input alike.
    return engine::text::parseInt<T>(text).value_or(T{0});
}

void Send(PacketData& msg, std::uint8_t main, std::uint8_t sub) { msg.SendMsg(main, sub, false); }

// The value fields of (99,3) by property id.
enum class Fields : std::uint8_t { None, UShort, Int, ByteInt, Byte, Three, UInt };
// An id that is not listed gives None, and SetProperty then sends the id without a value: 7 goes
// out as the bare 16-bit number 7.
Fields PropertyFields(std::int32_t id) {
    switch (id) {
        case 1:
        case 2:
        case 4:
        case 69:
        case 70:
        case 72:
        case 73:
        case 100:
        case 102:
        case 103:
        case 107: return Fields::UShort;
        case 3:
        case 5:
        case 6:
        case 8:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 19:
        case 47: return Fields::Int;
        case 9:
        case 10:
        case 25:
        case 27:
        case 30:
        case 31: return Fields::ByteInt;
        case 33: return Fields::Byte;
        case 71: return Fields::Three;
        case 101:
        case 105:
        case 106:
        case 108:
        case 109:
        case 110: return Fields::UInt;
        default: return Fields::None;
    }
}

// Fills msg for "Set Property" and gives its sub-kind of main 99, or 0 when nothing is to be sent.
std::uint8_t SetProperty(PacketData& msg, std::int32_t p, std::int32_t a, std::int32_t b, std::int32_t c) {
    // Numbers from 9900 up are not property ids: the last two digits name another sub-kind of main
    // 99, whose packet does not carry p. 9914 becomes sub-kind 14.
    switch (p) {
        case 9914:
            msg.Push<std::int32_t>(a);
            msg.Push<std::uint8_t>(static_cast<std::uint8_t>(b));
            msg.Push<std::uint8_t>(static_cast<std::uint8_t>(b));
            return 14;
        case 9920:
        case 9921:
            msg.Push<std::int32_t>(a);
            msg.Push<std::uint8_t>(static_cast<std::uint8_t>(b));
            // 9920 gives 20 and 9921 gives 21; both share one layout.
            return static_cast<std::uint8_t>(p - 9900);
        case 9922: msg.Push<std::uint8_t>(static_cast<std::uint8_t>(a)); return 22;
        case 9927: return 27;
        case 9935: msg.Push<std::int32_t>(a); return 35;
        case 9937: msg.Push<std::uint16_t>(static_cast<std::uint16_t>(a)); return 37;
        default: break;
    }
    // Reached by numbers without a case of their own above. Past 110 nothing is pushed, and the 0
    // tells the caller to drop the packet.
    if (p > 110) return 0;
    msg.Push<std::uint16_t>(static_cast<std::uint16_t>(p));
    switch (PropertyFields(p)) {
        case Fields::None: break;
        case Fields::UShort: msg.Push<std::uint16_t>(static_cast<std::uint16_t>(a)); break;
        case Fields::Int: msg.Push<std::int32_t>(a); break;
        // Here the first value is a byte and the second text holds the number, unlike the
        // single-value kinds, which read just the first.
        case Fields::ByteInt:
            msg.Push<std::uint8_t>(static_cast<std::uint8_t>(a));
            msg.Push<std::int32_t>(b);
            break;
        case Fields::Byte: msg.Push<std::uint8_t>(static_cast<std::uint8_t>(a)); break;
        // The one layout that uses the third value. It closes with a zero byte.
        case Fields::Three:
            msg.Push<std::uint16_t>(static_cast<std::uint16_t>(a));
            msg.Push<std::uint16_t>(static_cast<std::uint16_t>(b));
            msg.Push<std::uint16_t>(static_cast<std::uint16_t>(c));
            msg.Push<std::uint8_t>(0);
            break;
        case Fields::UInt: msg.Push<std::uint32_t>(static_cast<std::uint32_t>(a)); break;
    }
    return 3;
}

// One layout for the single delete and for clearing the bags. BtnClearBagClick shows the kinds: 1
// for characters, 2 for weapons, 3 for equipment.
void DelCard(PacketData& msg, std::uint8_t order, std::uint8_t index, std::uint16_t id, std::uint8_t kind) {
    msg.Push<std::uint8_t>(order);
    msg.Push<std::uint8_t>(index);
    msg.Push<std::uint16_t>(id);
    msg.Push<std::uint8_t>(kind);
}

// 1-based position of the mission in its kind's array; 0 for a kind without one or an id not there.
template <std::size_t N>
std::uint8_t PositionIn(const std::array<TMission, N>& missions, std::uint16_t id) {
    for (std::size_t i = 0; i < N; ++i) {
        // Adding 1 keeps 0 free to mean "not found": a match at index 0 returns 1.
        if (missions[i].mID == id) return static_cast<std::uint8_t>(i + 1);
    }
    return 0;
}
// The position counts within the array of the mission's own kind, so it says nothing without the
// id, which BtnSetMission sends next to it.
std::uint8_t MissionPosition(std::uint16_t id) {
    switch (GMissionMgr::GetMissionKind(id)) {
        case 1: return PositionIn(GData::mMissionAy, id);
        case 2: return PositionIn(GData::mTimeMissionAy, id);
        case 3: return PositionIn(GData::mDailyMissionAy, id);
        case 4: return PositionIn(GData::mWeeklyMissionAy, id);
        default: return 0;
    }
}

void ReloadVisibleMap(std::int32_t mapId) {
    if (UI_Map_M::ExistAndVisible()) UI_Map_M::Inst()->ReLoadMap(static_cast<std::uint8_t>(mapId));
}
void RefreshVisibleList() {
    if (UI_ExploreList::ExistAndVisible()) UI_ExploreList::Inst()->UpdateList();
}

// After (99,20) the maps show the new progress before the server answers.
void StoryProgressLocally(std::int32_t a, std::uint8_t b) {
    // Ids from 100001 up keep their progress per stage and skip the story look-up below.
    if (a >= 100001) {
        GData::ReNewStageStat(a, b);
        ReloadVisibleMap(GFunction::GetMapID(a));
        RefreshVisibleList();
        return;
    }
    std::int32_t map = 0;
    const auto stage = GData::mStageDic.find(a);
    // The end check must come first, since the iterator is read right after it. A true result also
    // guarantees that stage is valid for the clearTimes reads below.
    const bool story = stage != GData::mStageDic.end() && (stage->second.stageKind == 3 || GFunction::ChkStoryStage(a));
    if (story) {
        map = GFunction::GetMapID(GFunction::GetCityIdForStageId(a));
        // Progress equal to the stage's clearTimes is not stored here. With clearTimes 3, a b of 3
        // logs the warning and leaves the local data as it was, while 2 is taken over. The packet
        // has already gone out in both cases.
        if (b == stage->second.clearTimes) {
            engine::log(engine::LogLevel::Warning, "DebugGUI",
                        engine::text::toUtf8(u"這關主線最多進度為" + engine::text::toString(b) +
                                             u"，如果要打這關請填小於" + engine::text::toString(b) + u"的數字"));
            return;
        }
        GData::mNowStoryStageStat = b;
        GData::mNowStoryStageID = a;
        RefreshVisibleList();
    } else {
        GData::ReNewMapStat(static_cast<std::uint16_t>(a), b);
    }
    // A story stage reaches its map by way of its city; other ids are passed to GetMapID directly.
    ReloadVisibleMap(story ? map : GFunction::GetMapID(a));
}

}  // namespace debug_gui_commands

using debug_gui_commands::DelCard;
using debug_gui_commands::Read;
using debug_gui_commands::Send;

// SetProperty both fills the packet and picks the sub-kind, so it has to run before Send. Example:
// id 9920 with 100001 and 2 sends (99,20) holding the 32-bit 100001 and the byte 2, then updates
// that stage locally.
void DebugGUI::BtnSetPropertyClick() {
    PacketData msg(false);
    const std::int32_t a = Read<std::int32_t>(mPra1Str);
    const std::int32_t b = Read<std::int32_t>(mPra2Str);
    const std::uint8_t sub =
        debug_gui_commands::SetProperty(msg, Read<std::int32_t>(mPraIdStr), a, b, Read<std::int32_t>(mPra3Str));
    // An unknown command leaves msg unsent.
    if (sub == 0) return;
    Send(msg, 99, sub);
    if (sub == 20) debug_gui_commands::StoryProgressLocally(a, static_cast<std::uint8_t>(b));
}

// All three values are required. "addcard 12 300 1" sends nothing, because 300 does not fit a byte
// and reads as 0.
void DebugGUI::BtnAddCardClick() {
    const auto id = Read<std::uint16_t>(mPraIdStr);
    const auto a = Read<std::uint8_t>(mPra1Str);
    const auto b = Read<std::uint8_t>(mPra2Str);
    if (id == 0 || a == 0 || b == 0) return;
    PacketData msg(false);
    msg.Push<std::uint16_t>(id);
    msg.Push<std::uint8_t>(a);
    msg.Push<std::uint8_t>(b);
    Send(msg, 99, 5);
}

void DebugGUI::BtnAddItemClick() {
    const auto id = Read<std::uint16_t>(mPraIdStr);
    const auto count = Read<std::uint16_t>(mPra1Str);
    if (id == 0 || count == 0) return;
    PacketData msg(false);
    msg.Push<std::uint16_t>(id);
    msg.Push<std::uint16_t>(count);
    Send(msg, 99, 6);
}

// The first text is the bag order here, not an id; the card id is the third. A zero in any of the
// four stops the delete.
void DebugGUI::BtnDelCardClick() {
    const auto order = Read<std::uint8_t>(mPraIdStr);
    const auto index = Read<std::uint8_t>(mPra1Str);
    const auto id = Read<std::uint16_t>(mPra2Str);
    const auto kind = Read<std::uint8_t>(mPra3Str);
    if (order == 0 || index == 0 || id == 0 || kind == 0) return;
    PacketData msg(false);
    DelCard(msg, order, index, id, kind);
    Send(msg, 99, 7);
}

// The stage start as the game sends it: the platform's check string first. (Sending the stage id first, as a
// plain test command might, would be read by the server as a string and the start refused.)
void DebugGUI::BtnEnterStageClick() {
    // Parsed directly and not through Read, which would turn bad text into stage 0 and still send
    // a start. A typed 0 does go out.
    const std::optional<std::int32_t> stage = engine::text::parseInt<std::int32_t>(mPraIdStr);
    if (!stage) return;
    PacketData msg(false);
    msg.Push(PhoneInfo::GetStageCheckStr());
    msg.Push<std::int32_t>(*stage);
    msg.Push<std::uint32_t>(0);
    msg.Push<std::uint8_t>(1);
    Send(msg, 7, 6);
}

// Sends one delete packet for each filled entry. The bags are only read here; their entries are
// not removed locally.
void DebugGUI::BtnClearBagClick() {
    auto one = [](std::uint8_t order, std::uint8_t index, std::uint16_t id, std::uint8_t kind) {
        // Entries with a zero order, index or id are skipped. The kind needs no check, as the
        // calls below pass constants.
        if (order == 0 || index == 0 || id == 0) return;
        PacketData msg(false);
        DelCard(msg, order, index, id, kind);
        Send(msg, 99, 7);
    };
    for (const TCharacterData& c : GData::PlayerCharacterBag) one(c.BagOrder, c.BagIndex, c.CardID, 1);
    for (const TWeaponData& w : GData::PlayerWeaponBag) one(w.BagOrder, w.BagIndex, w.EquipmentID, 2);
    for (const TArmorData& a : GData::PlayerEquipmentBag) one(a.BagOrder, a.BagIndex, a.EquipmentID, 3);
}

// Only the id is required: an empty second text goes out as 0.
void DebugGUI::BtnAddPackageClick() {
    const auto id = Read<std::uint16_t>(mPraIdStr);
    if (id == 0) return;
    PacketData msg(false);
    msg.Push<std::uint16_t>(id);
    msg.Push<std::uint32_t>(Read<std::uint32_t>(mPra1Str));
    Send(msg, 99, 30);
}

// Same fields as the package command; the sub-kind alone tells them apart.
void DebugGUI::BtnAddMailClick() {
    const auto id = Read<std::uint16_t>(mPraIdStr);
    if (id == 0) return;
    PacketData msg(false);
    msg.Push<std::uint16_t>(id);
    msg.Push<std::uint32_t>(Read<std::uint32_t>(mPra1Str));
    Send(msg, 99, 33);
}

void DebugGUI::BtnSetKizunaClick() {
    PacketData msg(false);
    msg.Push<std::uint16_t>(Read<std::uint16_t>(mPraIdStr));
    msg.Push<std::uint16_t>(Read<std::uint16_t>(mPra2Str));
    Send(msg, 99, 8);
}

// Nothing is required here, so empty texts are sent as zeros.
void DebugGUI::BtnPrepaid() {
    PacketData msg(false);
    msg.Push<std::uint8_t>(Read<std::uint8_t>(mPraIdStr));
    msg.Push<std::uint32_t>(Read<std::uint32_t>(mPra1Str));
    Send(msg, 99, 26);
}

// Shares sub-kind 9 with the clear command below: the byte 1 sets, 0 clears.
void DebugGUI::BtnRegisterAccount() {
    PacketData msg(false);
    msg.Push<std::uint8_t>(1);
    Send(msg, 99, 9);
}

void DebugGUI::BtnClearRegisterAccount() {
    PacketData msg(false);
    msg.Push<std::uint8_t>(0);
    Send(msg, 99, 9);
}

// Only the kind is required. The rarity and both parameters may be 0.
void DebugGUI::BtnAddCommonItemClick() {
    TCommItemData item;
    item.itemKind = Read<std::uint8_t>(mPraIdStr);
    if (item.itemKind == 0) return;
    item.itemRarity = Read<std::uint8_t>(mPra1Str);
    item.itemPraAy = {Read<std::int32_t>(mPra2Str), Read<std::int32_t>(mPra3Str)};
    PacketData msg(false);
    msg.Push(item);
    Send(msg, 99, 1);
}

void DebugGUI::BtnSetMission() {
    const auto id = Read<std::uint16_t>(mPraIdStr);
    const std::uint8_t position = debug_gui_commands::MissionPosition(id);
    // Covers an unknown id as well as a kind without an array, so the packet always names a real
    // array position.
    if (position == 0) return;
    PacketData msg(false);
    msg.Push<std::uint8_t>(position);
    msg.Push<std::uint16_t>(id);
    msg.Push<std::int32_t>(Read<std::int32_t>(mPra1Str));
    Send(msg, 99, 10);
}

void DebugGUI::BtnClassBattle() {
    // The checks run from the general to the particular: class battles closed, no attempts left, a
    // battle or loading in the way, a request still pending. The first that applies ends the
    // command.
    if (GData::mIsPvPClassOpen != 1) {
        UI_MsgBox::ShowOk(GFunction::GetCommStr(ClassTexts::Closed));
        return;
    }
    if (GData::mPvpData.classAP == 0) {
        // Checked before the shop question, so that no purchase is started while an answer is
        // outstanding.
        if (GFunction::IsWaitServer()) return;
        // The price is looked up inside the callback, so the text shows the one in force when the
        // callback runs, not when the button was pressed.
        GFunction::CheckAskProduct(EProductType::PvPAP, [] {
            GFunction::BuyStoreProduct(EProductType::PvPAP,
                                       engine::text::format(GFunction::GetCommStr(ClassTexts::BuyAp),
                                                            GFunction::GetStoreSave(EProductType::PvPAP).Price),
                                       nullptr, nullptr);
        });
        return;
    }
    // A battle under way or a screen still loading is not to be cut across by a second battle's start.
    if (UI_Battle::IsExist() || QuickLoadingEff::NowIsLoading()) return;
    // The earlier wait check sits in the branch that returns, so the battle start needs its own.
    if (GFunction::IsWaitServer()) return;
    // The platform's check string heads the request as on the class screen; the debug marker takes the place of
    // the class battle id, as in the battle-end reports after a forced outcome.
    auto msg = std::make_shared<PacketData>(false);
    msg->Push(PhoneInfo::GetStageCheckStr());
    msg->Push<std::int32_t>(BattleConst::GOLDEN_FINGER);
    msg->Push<std::uint32_t>(Read<std::uint32_t>(mPraIdStr));
    msg->Push<std::uint8_t>(Read<std::uint8_t>(mPra1Str));
    GFunction::SendAndWait(msg, 8, 5, true);
}

// Changes the local value only; no packet is sent.
void DebugGUI::BtnClearHintFlag() { GData::mFirstTimeHintFlag = 0; }

void DebugGUI::BtnGodLike() {
    PacketData msg(false);
    Send(msg, 99, 24);
}

void DebugGUI::BtnOverDay() {
    PacketData msg(false);
    Send(msg, 99, 2);
}

// Acts at once, without asking for confirmation.
void DebugGUI::BtnClearPlayerPrefs() { engine::ctx().settings().deleteAll(); }

void DebugGUI::BtnForceEndNewbieClick() {
    // These two flags are set even for a player who is no longer a novice; the rest of the command
    // is not run for one.
    GFunction::SetNoviceFlagAtIdx(7, true);
    GFunction::SetNoviceFlagAtIdx(8, true);
    if (!GData::mIsNovice) return;
    // Read before the tutorial state is reset below, because the last part depends on where the
    // tutorial stood.
    const std::int32_t step = UI_NoviceTeaching::CheckStep(0, -1);
    // Local progress and the (99,20) packet must agree: stage 3 with progress 0 in both. The
    // fields are those of property command 9920.
    GData::mNowStoryStageID = 3;
    GData::mNowStoryStageStat = 0;
    PacketData msg(false);
    msg.Push<std::int32_t>(3);
    msg.Push<std::uint8_t>(0);
    Send(msg, 99, 20);
    GData::mIsNovice = false;
    for (std::uint8_t flag : {6, 7, 8}) UI_NoviceTeaching::SendNoviceFlag(flag, 255);
    UI_NoviceTeaching::mCurrentData = {};
    UI_NoviceTeaching::mCurrentStep = 0;
    UI_NoviceTeaching::CloseAndDestroy();
    // With no tutorial step under way the screens stay as they are. Otherwise a running story
    // scene is stopped and the home page is opened afresh.
    if (step < 1) return;
    if (UI_AvgMode::IsExist()) UI_AvgMode::Inst()->StopAvg();
    UI_Home::ResetState();
    UI_MainBottom::Inst()->openLvAPage(
        EPage::HOME, [] { UI_Home::Inst()->Show(true); }, [] { UI_Home::CloseAndDestroy(); },
        GFunction::GetHometownNameByStageClear(), true, 1, true, true);
}

// The battle buttons act only in a loaded battle; win, lose and next wave never in a co-op battle, whose outcome
// the room decides.
namespace debug_gui_commands {
// The load flag is static, so it counts only together with an existing battle screen.
bool BattleLoaded() { return UI_Battle::IsExist() && UI_Battle::isLoadComplete; }
bool OutcomeButtonsAllowed() {
    return BattleLoaded() && BattleSys::battleMode() != EBattle::Connect &&
           UI_Battle::BattleState != BattleControlState::StartPrepare;
}
}  // namespace debug_gui_commands

void DebugGUI::BtnBattleAbility() {
    // Stricter than the other battle buttons: a skill can be triggered in this one battle state
    // only.
    if (!debug_gui_commands::BattleLoaded() || UI_Battle::BattleState != BattleControlState::Rire_Time) return;
    BattleCharCtrl::clickSpeciallSkill(Read<std::uint8_t>(mPraIdStr), Read<std::int32_t>(mPra1Str));
}

void DebugGUI::BtnBattleWin() {
    if (!debug_gui_commands::OutcomeButtonsAllowed()) return;
    // Set before the phase changes, so that whatever the change runs already sees the outcome as
    // forced. Lose and next wave keep the same order.
    BattleSys::mGoldenFinger = true;
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::BattleWin, 0);
}

void DebugGUI::BtnBattleLose() {
    if (!debug_gui_commands::OutcomeButtonsAllowed()) return;
    BattleSys::mGoldenFinger = true;
    BattlePhaseCtrl::SetBattlePhaseLose(false, false);
}

void DebugGUI::BtnBattleNextWave() {
    if (!debug_gui_commands::OutcomeButtonsAllowed()) return;
    BattleSys::mGoldenFinger = true;
    BattlePhaseCtrl::WaveEnd();
}

// Unlike the outcome buttons this one is not barred in a co-op battle; it needs just a loaded
// battle that is past its preparation.
void DebugGUI::BtnBattleFullSp() {
    if (!debug_gui_commands::BattleLoaded() || UI_Battle::BattleState == BattleControlState::StartPrepare) return;
    // Walks every team position from 0 to MAX_PEOPLE_NUM - 1, since filled ones need not be
    // adjacent, and skips those without a character.
    for (std::uint8_t i = 0; i < BattleConst::MAX_PEOPLE_NUM; ++i) {
        if (BattleSys::isCharExist(i)) BattleSys::SetMyTeamSkillMax(i);
    }
}
