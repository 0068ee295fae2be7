// The helper choice before a story stage, a defence battle or a crusade battle: the battle handed in by the calling
// screen, the stage's own NPC helpers, whether each helper reaches the enemy from the team's helper slot, and the
// choice handed on to the team setting.

#include "app/BattleCalls.h"
#include "app/SceneObjectUtil.h"
#include "app/StringUtil.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/widgets/Panel.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "ui/common/CardSkills.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/social/UI_FriendList.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <algorithm>

namespace UI_FriendList_Helper_cpp {

// The effect that lets a back-row helper reach, and on a weapon makes the shown range 3.
constexpr std::uint16_t kReachEffect = 60;
// Positions 3 to 5 form the back row here, and subtracting 3 gives the position in front: a helper
// in slot 4 stands behind position 1. ChkRange uses that sum as an array index, so this value and
// kLastPosition have to move together.
constexpr std::uint8_t kBackRowFirst = 3;
constexpr std::uint8_t kLastPosition = 5;

// An empty effect list gives false, so a weapon without effects never extends the reach.
bool WeaponReaches(const TWeapon& weapon) {
    return std::any_of(weapon.equipEft.begin(), weapon.equipEft.end(),
                       [](const TEquipEft& e) { return e.skillEftID == kReachEffect; });
}

// The helper's weapon: the one it carries, else its card's own.
TWeapon WeaponOf(const TBattleCharData& card, std::uint16_t wpID) {
    return GFunction::GetWeaponData(wpID != 0 ? wpID : card.wpID);
}

}  // namespace UI_FriendList_Helper_cpp

// ---- the battle to choose for ----

void UI_FriendList::SetStageData(std::int32_t stageId, std::u16string stageName) {
    mStageName = std::move(stageName);
    mStageId = stageId;
}

void UI_FriendList::SetDefendData(std::uint16_t defendID) {
    // The defence id shares mStageId with story stages, so what the number means depends on mPage.
    mStageId = defendID;
    mStageName = GFunction::GetDefenceStageTitle(defendID);
}

void UI_FriendList::SetCrusadeData(std::uint64_t crusadeSN, std::uint8_t kind, std::u16string crusadeName) {
    // A crusade is identified by its serial number and kind; clearing the stage id keeps one from
    // an earlier battle from lingering.
    mStageId = 0;
    mCrusadeSN = crusadeSN;
    mStageName = std::move(crusadeName);
    mCrusadeKind = kind;
}

void UI_FriendList::OpenPartnerList() { Inst()->OpenHelperPage(EFriendListTpye::PARTNER_LIST); }

void UI_FriendList::OpenDefendPartnerList() { Inst()->OpenHelperPage(EFriendListTpye::DEFEND_PARTNET); }

void UI_FriendList::OpenCrusadePartnerList() { Inst()->OpenHelperPage(EFriendListTpye::CRUSAGE_PARTNER); }

// Whichever of the Set...Data methods fits the battle has to run before this, because the id and
// name it stores are read later without a check. The page is set ahead of Show because the list
// code branches on mPage.
void UI_FriendList::OpenHelperPage(EFriendListTpye page) {
    LogAction("helper page " + std::to_string(static_cast<int>(page)));
    mPage = page;
    // Stays false until ReceiveChooseFriend has a helper's card in hand.
    mIsNeedChangeLeaderId = false;
    Show(true);
}

// ---- the stage's NPC helpers ----

bool UI_FriendList::ChkStageHasParPartner() const {
    // Without this test a defence id that equals a story stage's number would bring up that
    // stage's NPCs.
    if (mPage != EFriendListTpye::PARTNER_LIST) return false;
    const std::vector<TStagePartner> npcs = GFunction::GetStagePartners(mStageId);
    // Only the first entry decides: a card id of 0 there means no NPC helpers, even if later
    // entries are filled.
    return !npcs.empty() && npcs.front().partnerCharID != 0;
}

// Makes one fixed row per NPC, without the scrolling ring. Rows are appended, so the pool must be
// empty on entry: index i has to be at once the pool slot, the row's name and the place in the
// stage's partner list, since RestartRunText and ChooseHelper look rows up that way.
void UI_FriendList::SetNpc() {
    const std::vector<TStagePartner> npcs = GFunction::GetStagePartners(mStageId);
    // Row i sits at -i * BOX_SPACING, so with 3 NPCs the rows end at -2 spacings and the bottom
    // marker goes to -3, one step below the last.
    if (engine::SceneObject* bottom = mBottomObj.get())
        bottom->transform().setLocalPosition({0.0f, -static_cast<float>(npcs.size()) * BOX_SPACING, 0.0f});
    // Step stays 0 for a stage that is unknown or not yet cleared, which asks for message step 1;
    // a cleared stage asks for its state plus 1.
    std::int32_t step = 0;
    const auto stage = GData::mStageDic.find(mStageId);
    if (stage != GData::mStageDic.end() && stage->second.clearTimes != 0) step = GFunction::GetStageState(mStageId);
    engine::SceneObject* parent = mFriendPanel ? &mFriendPanel->object() : nullptr;
    // Reserved whole: a row's running text holds on to its slot in the pool.
    mFriendObjList.reserve(npcs.size());
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        const TStagePartner& npc = npcs[i];
        const int idx = static_cast<int>(i);
        engine::SceneObject* row = CreateObject(mFriendSample.get(), parent, idx, BOX_SPACING, 0.0f);
        if (!row) break;
        TFriendObject& rec = mFriendObjList.emplace_back(row);
        const TNpcMessageData line = GFunction::GetNpcMessageStr(mStageId, step + 1, idx);
        // The line found is used only if it really belongs to the step asked for; otherwise the
        // stock text for no message is shown.
        const std::u16string message = line.stepId == static_cast<std::uint8_t>(step + 1)
                                           ? std::u16string(line.textStr.str())
                                           : GFunction::GetCommStr(FriendTexts::NpcNoMessage);
        const std::uint16_t weapon = GFunction::GetAIData(npc.partnerAI).wpEquip;
        // The order of these calls matters. SetNpcData marks the row as an NPC, which SetFriendBox
        // reads to hide the level and last-online labels. SetFriendBox also hides the state bar
        // and SetRange may show it again, so SetRange comes last.
        rec.SetNpcData(GFunction::GetCharName(npc.partnerCharID, false), message, npc.partnerLevel, npc.partnerCharID,
                       GFunction::GetSkillIntroTextStr(0), GFunction::GetSkillIntroNameStr(0));
        rec.SetFriendBox(EFriendShowType::TypeA, mPage, 1, false, [this, idx] { RestartRunText(idx); });
        mSetRangeValue = GetRangeValue(npc.partnerCharID, weapon);
        rec.SetRange(ChkFriendRange(npc.partnerCharID, weapon), mSetRangeValue, true);
        // Row and card get the same handler; ChooseHelper turns a tap on the card back into its
        // row.
        BindClick(row, &UI_FriendList::B_FriendBox);
        BindClick(rec.friendCardObj.get(), &UI_FriendList::B_FriendBox);
    }
    mSortBtn.IsShowBtn(false);
    mChangeSort.IsShowBtn(false);
    SceneObjectUtil::SetGobjActive(mCountBak, false);
    // The friend list's expansion belongs to the friends page alone.
    SceneObjectUtil::SetGobjActive(mAddfriendcount, false);
    if (!mIsListMoving) {
        engine::Ref<UI_FriendList> self(this);
        ListMoveTween(LIST_ORI_POSITION_Y, true, [self] {
            if (self) self->EndSlide();
        });
    }
}

// ---- reach ----

bool UI_FriendList::ChkFriendRange(const TFriendData& friendData) {
    // A player's helper is judged with the skills that player has opened; the overload for NPCs
    // passes 0 instead.
    return ChkRange(friendData.friendLeaderId, friendData.wpID, friendData.isOpenSkill);
}

bool UI_FriendList::ChkFriendRange(std::uint16_t cardID, std::uint16_t wpID) { return ChkRange(cardID, wpID, 0); }

// Returns true as soon as one reason to reach is found, so false needs every test to fail.
// Example: helper slot 4, attack range 1, effect 60 on neither weapon nor skills, and a character
// in position 1 gives false; with position 1 empty it gives true.
bool UI_FriendList::ChkRange(std::uint16_t cardID, std::uint16_t wpID, std::uint8_t skillOpen) {
    if (cardID == 0) return true;
    // The team number is an index into BattleTeam, so it is checked before use. A bad team or slot
    // is logged and counts as reaching, which leaves the row without its out-of-range mark.
    const std::uint8_t use = GData::mRoleData.BattleTeamUse;
    if (use >= GData::BattleTeam.size()) {
        engine::logf(engine::LogLevel::Warning, "UI_FriendList", "team in use {} is not a team: the helper reaches",
                     int(use));
        return true;
    }
    const TBattleTeam& team = GData::BattleTeam[use];
    // Slots 0 to 2 are the front row, where the card's range does not matter.
    if (team.friendIdx < UI_FriendList_Helper_cpp::kBackRowFirst) return true;
    if (team.friendIdx > UI_FriendList_Helper_cpp::kLastPosition) {
        engine::logf(engine::LogLevel::Warning, "UI_FriendList", "helper slot {} is not a team position: it reaches",
                     int(team.friendIdx));
        return true;
    }
    const TBattleCharData card = GFunction::GetBattleCharData(cardID);
    if (card.atkRange >= 2) return true;
    if (UI_FriendList_Helper_cpp::WeaponReaches(UI_FriendList_Helper_cpp::WeaponOf(card, wpID))) return true;
    if (CheckCharSkill(cardID, UI_FriendList_Helper_cpp::kReachEffect, skillOpen)) return true;
    // The two slot checks above keep this index within 0 to 2. The value -1 marks an empty
    // position, and with nobody in front the helper reaches.
    return team.charIdx[team.friendIdx - UI_FriendList_Helper_cpp::kBackRowFirst] == -1;
}

std::int32_t UI_FriendList::GetRangeValue(const TFriendData& friendData) {
    return GetRangeValue(friendData.friendLeaderId, friendData.wpID);
}

// This is the number shown on the row, not the verdict. Skills are left out of it, so a back-row
// helper whose skill carries effect 60 can show range 1 and still pass ChkRange.
std::int32_t UI_FriendList::GetRangeValue(std::uint16_t cardID, std::uint16_t wpID) {
    if (cardID == 0) return 0;
    const TBattleCharData card = GFunction::GetBattleCharData(cardID);
    if (UI_FriendList_Helper_cpp::WeaponReaches(UI_FriendList_Helper_cpp::WeaponOf(card, wpID))) return 3;
    return card.atkRange;
}

bool UI_FriendList::CheckCharSkill(std::uint16_t cardId, std::uint16_t eftID, std::uint8_t skillOpen) {
    return CardSkills::OpenSkillHasEffect(cardId, eftID, skillOpen);
}

std::vector<std::int32_t> UI_FriendList::GetSkillList(std::int32_t skillID) { return CardSkills::SkillList(skillID); }

std::vector<TEquipEft> UI_FriendList::GetSkillEftList(std::int32_t skillID) {
    return CardSkills::SkillEftList(skillID);
}

// ---- the choice ----

void UI_FriendList::ChooseHelper(engine::SceneObject* aObj) {
    // The list remembers a single choice at a time. A tap accepted during a wait would overwrite
    // the player and card that ReceiveChooseFriend is going to compare with the answer.
    if (!aObj || GFunction::IsWaitServer()) return;
    std::uint16_t card = 0;
    std::uint32_t playerId = 0;
    // The two kinds of helper part here. An NPC is complete from local data, so the team setting
    // opens at the end of this method; a player's helper is requested first, and
    // ReceiveChooseFriend opens the setting.
    const bool isNpc = ChkStageHasParPartner();
    if (isNpc) {
        // A tap on the card counts for its row, whose name is the helper's index.
        const engine::SceneObject* rowObj = aObj;
        for (const TFriendObject& row : mFriendObjList)
            if (row.friendCardObj.get() == aObj) rowObj = row.friendObj.get();
        const std::vector<TStagePartner> npcs = GFunction::GetStagePartners(mStageId);
        // CreateObject named the row with its index. A missing row becomes -1, which the range
        // test below turns away.
        const std::int32_t idx = rowObj ? StringUtil::ToInt(rowObj->name()) : -1;
        if (idx < 0 || idx >= static_cast<std::int32_t>(npcs.size())) {
            engine::logf(engine::LogLevel::Warning, "UI_FriendList", "NPC helper {} is not the stage's", idx);
            return;
        }
        const TStagePartner& npc = npcs[static_cast<std::size_t>(idx)];
        mChooseNpcIdx = idx;
        card = npc.partnerCharID;
        // Cleared so that the battle value of a player's helper tapped earlier is not handed on
        // with the NPC.
        mChooseFriendBattleVal = 0;
        SendBattleSysNpcData(npc.partnerCharID, npc.partnerAI, npc.partnerLevel);
    } else {
        const TFriendData record = FindFriendDataForList(aObj);
        // The lookup returns an all-zero record when it finds nothing, so id 0 is the sign of
        // failure.
        if (record.friendId == 0) {
            engine::log(engine::LogLevel::Warning, "UI_FriendList", "tap on a helper row whose record is gone");
            return;
        }
        mChooseFriendBattleVal = record.BattleVal();
        playerId = record.friendId;
        card = record.friendLeaderId;
    }
    UI_NoviceTeaching::CheckNovice(206, 604);
    // Stored before the request goes out, so the answer finds the choice it belongs to.
    mChooseFriendID = playerId;
    mChooseFriendCardID = card;
    LogAction("helper chosen: player " + std::to_string(playerId) + ", card " + std::to_string(card));
    if (isNpc)
        OpenExploreSetting(0, card, true);
    else
        BattleCalls::sendToGetFriend(playerId);
}

void UI_FriendList::SendBattleSysNpcData(std::uint16_t charId, std::uint16_t charAI, std::uint8_t charLv) {
    // Order and integer types form the layout the receiver has to read back: a zero byte, the
    // 16-bit character id, the 16-bit AI id and the 8-bit level. Changing one value's type would
    // shift those after it.
    PacketData local;
    local.Push(std::uint8_t{0});
    local.Push(charId);
    local.Push(charAI);
    local.Push(charLv);
    BattleCalls::getFriend(local);
}

void UI_FriendList::ReceiveChooseFriend() {
    // A helper card asked for by another screen (a round series between its battles) is none of this list's.
    if (!ChkPartnerList()) {
        engine::log(engine::LogLevel::Info, "UI_FriendList", "helper card not asked for by a helper page");
        return;
    }
    // The stamp comes before the leader comparison, because stamping afterwards could overwrite
    // the -1 that asks for a fresh list.
    if (GData::mStaticChkPantnerTicks < 0) GFunction::StampPartnerList();
    const std::uint16_t card = BattleCalls::FriendCardID();
    // The list showed an older leader: fetch the candidates again next time.
    if (mChooseFriendCardID != card) GData::mStaticChkPantnerTicks = -1;
    mIsNeedChangeLeaderId = true;
    // Opens with the card from the answer, not the one tapped: if the list showed card 101 and the
    // answer holds 205, the setting gets 205.
    OpenExploreSetting(mChooseFriendID, card, false);
}

void UI_FriendList::OpenExploreSetting(std::uint32_t friendId, std::uint16_t cardId, bool isNpc) {
    BattleCalls::ClearExploreSetting();
    // Taken now: the helper page closes as the team setting opens.
    const EFriendListTpye page = mPage;
    // The page callback uses only these local copies, so it does not hold on to the list object.
    // Naming a member inside it would capture this as well.
    const std::int32_t stageId = mStageId;
    const std::int32_t npcIdx = mChooseNpcIdx;
    const std::int32_t battleVal = mChooseFriendBattleVal;
    const std::uint64_t crusadeSN = mCrusadeSN;
    const std::uint8_t crusadeKind = mCrusadeKind;
    UI_MainBottom::Inst()->openLvAPage(
        EPage::EXPLORE_INFO,
        [=] {
            switch (page) {
                case EFriendListTpye::PARTNER_LIST:
                    if (isNpc)
                        BattleCalls::OpenNpcExploreSetting(stageId, npcIdx, cardId, battleVal);
                    else
                        BattleCalls::OpenExploreSetting(stageId, friendId, cardId, battleVal);
                    break;
                case EFriendListTpye::DEFEND_PARTNET:
                    // On this page stageId holds the defence id that SetDefendData stored.
                    BattleCalls::OpenDefendBattleSetting(stageId, friendId, cardId);
                    break;
                case EFriendListTpye::CRUSAGE_PARTNER:
                    BattleCalls::OpenCrusadeSetting(crusadeSN, crusadeKind, friendId, cardId);
                    break;
                default: break;
            }
        },
        [] { BattleCalls::CloseExploreSetting(); }, mStageName, true, 1, true, true);
}

// For callers that already know stage and helper: it reads none of the list's stored choice, so
// the title comes from the stage id, the NPC index is fixed at 0 and the battle value is 0.
void UI_FriendList::OpenExploreSetting(std::int32_t stageId, std::uint32_t friendId, std::uint16_t cardId, bool isNpc) {
    BattleCalls::ClearExploreSetting();
    UI_MainBottom::Inst()->openLvAPage(
        EPage::EXPLORE_INFO,
        [stageId, friendId, cardId, isNpc] {
            if (isNpc)
                BattleCalls::OpenNpcExploreSetting(stageId, 0, cardId, 0);
            else
                BattleCalls::OpenExploreSetting(stageId, friendId, cardId, 0);
        },
        [] { BattleCalls::CloseExploreSetting(); }, GFunction::GetStageName(stageId), true, 1, true, true);
}
