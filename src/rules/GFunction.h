#pragma once

#include "app/FrameTask.h"
#include "app/GBits.h"
#include "data/GData.h"
#include "data/GTimes.h"
#include "engine/core/Math.h"
#include "engine/text/Format.h"
#include "engine/time/FrameClock.h"
#include "res/GResNames.h"
#include "rules/EProductType.h"
#include "rules/EQuestKind.h"
#include "rules/texts/StageTexts.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The shared game functions: texts, formulas and the look-ups of the tables. Longer ones are defined in
// rules/GFunction_*.cpp by family; the families that drive screens (dialogs, windows to open and refresh) are
// defined beside those screens (ui/<group>/GFunction_<Topic>.cpp), since the rules sit below the screens.
// What the layers below the rules use too is declared there, and this class takes it over, so that a screen still
// writes GFunction::GetCommStr: GBits (app/GBits.h: bit flags, flag words, index guards), GLookups
// (data/GLookups.h: the static tables' rows by id and the formulas on one row), GTexts (data/GTexts.h: texts by
// id), GTimes (data/GTimes.h: the running clocks and duration texts) and GResNames (res/GResNames.h: resource,
// picture and effect names). A function that a lower layer needs goes there; every other one goes here.
// The class is in sections by topic: first the helpers defined in this header, then one section per source file,
// in file-name order (GFunction_<Topic>.cpp). A new function goes into the section of the file that defines it.
//   Bits          the first-time hints
//   AfterLogin    after login: co-op and crusade state, the saved class battle
//   App           the store page, the login chain, accounts
//   Bag           the four card bags by card index, the readers of owned cards
//   BagFull       the full-bag dialog
//   CharValue     character values: stat curves, equipment bonuses, battle values, levels, affection and morale
//   Character     character, skill and potential look-ups and formulas
//   Chat          the chat log
//   Checks        checks on materials, first purchases, offers, reward kinds and typed names
//   CoopRoom      the co-op room
//   Crusade       crusade and endless-tower requests
//   Equipment     equipment, item and crafting look-ups and formulas
//   Friend        player ids, friends and the name cache
//   Guild         guild, frontier and player resources
//   Login         login rewards, the window chain after login, collection flags, class requests
//   Markup        story tags, dirty words and random names
//   Offer         offers and the lucky-bag notice
//   Page          page titles and effect texts
//   PayBag        pay bags and level presents
//   Potential     potential tables
//   Purchase      spending coins and crystals, the product purchase flow
//   QuickStage    a stage's action-point check, a stage battle's reply, the quick stage
//   Records       purchase and exchange counters, mail texts
//   Res           resource names and the way back after a failed preload
//   Reward        reward kinds: pictures, names, frames, costs and what the player owns
//   RewardWidget  reward and card widgets
//   SearchTeam    search teams, infinity requests, tower stars
//   Server        server waits, heart-beats and load-error callbacks
//   Shop          gacha, store and VIP tables
//   Social        mail, friend, guild and team-view records
//   Stage         stage and map look-ups, stories and stage progress
//   StageIds      stage and map ids, grid keys, the stage, team and collection checks
//   StageRules    stage bonuses, activity keys, stage costs and bag room
//   Suit          equipment suits and weapon look-ups by owned card
//   Team          battle teams and the entry limits of stages
//   Text          texts by id; an unknown id gives the empty text unless said
//   Time          clocks and times
enum class EPage : std::int32_t;
struct TRobTargets;
namespace engine {
class SceneObject;
}

class GFunction : public GBits, public GTimes, public GResNames {
public:
    // The types and constants that the sections' declarations share.
    using Action = std::function<void()>;
    // The header of another player's team view: player id, then the leader and friend slots (wire value minus 1).
    // False, with an error line, when a slot lies outside the slots of a team of memberCount members and a friend.
    struct TTeamViewHeader {
        std::uint32_t playerId = 0;
        std::uint8_t leaderIdx = 255;
        std::uint8_t friendIdx = 255;
    };
    // The chat log (ui/social/GFunction_Chat.cpp): GData::mChatDataListAy, one list per room kind - 1 (lobby,
    // private, guild, co-op room). A message is a group of rows: itself, then blank read rows, 2 after a text and
    // 4 after a sticker. Each channel keeps its CHAT_MSG_MAX newest messages.
    static constexpr std::uint8_t CHAT_MSG_MAX = 200;
    enum class EFilterType : std::uint8_t { None = 0, Lobby = 1, Guild = 2 };

private:
    // The heart-beat check of one connection, run by the game clock's per-frame step.
    static void CheckClientHeart(bool isLUR);

public:
    // ======== Bits (defined here; the bit helpers themselves are GBits's) ========
    static bool GetNoviceFlagAtIdx(std::uint8_t idx) { return GetFlagAtIdx(GData::mFirstTimeHintFlag, idx); }

    // ======== AfterLogin (rules/GFunction_AfterLogin.cpp) ========
    // A frame task: once the home screen is up (at once after a re-login) and no reply is awaited, asks for the
    // co-op stage state, then for the crusade state, each after the previous reply.
    static FrameTask GetQuestStatusAfterLogin();
    // (120,0) on the second connection, waiting for its reply with the request kept for a resend.
    static void AskConnBattStage();
    // (20,0), waiting for its reply without keeping the request.
    static void AskCrusadeInfo();
    // Resumes the class battle saved before the client stopped (a message-box action; the argument is not used).
    static void EnterSavedPvpClass(const std::vector<std::int32_t>& unUsed);

    // ======== App (rules/GFunction_App.cpp) ========
    // Message-box callback: opens the store page (web key "GOOGLEPLAY"); a missing address opens nothing.
    static void GoToAppStore(const std::vector<std::int32_t>& unUsed);
    // Signs out of the platform account the saved account name belongs to.
    static void LogOutAccount();
    // Logs in again with the saved account (1,1) and waits for the result (1,0); nothing while the login screen
    // shows or without a complete saved account.
    static void AutoLogin();
    // 1 for an account bound to Facebook ("@fb" in its name), 2 for Google ("@goo"), else 0.
    static std::uint8_t GetLoginKind();
    // The saved account name holds bindstr; with an empty bindstr, either mark.
    static bool ChkIsBindAccount(std::u16string_view bindstr);
    // SHA-256 of the UTF-8 bytes as 64 lower-case hex digits.
    static std::u16string SHAEncrypt(std::u16string_view encryptStr);
    // The login hash of an account name that the login request carries.
    static std::u16string GetHash(std::u16string_view accountName);
    // The address stored under the key in the web-address list, in its escaped form; "" when missing.
    static std::string GetWebUrl(std::string_view key);
    // Opens the address outside the game; isAppOpen is not used.
    static void OpenURL(std::string_view urlStr, bool isAppOpen);
    // Common text 120000 + sortKind, with the direction's text after it for the kinds 2 to 12.
    static std::u16string GetSortName(std::uint16_t sortKind, bool isHighToLow);
    static void PlayBoxOpenSound();
    // Fills a character head: its children "RaritySprite" (frame), "Profession" (icon) and "MainPicture" (head
    // texture), each when present; charID 0 shows the empty frame without icon or picture.
    static void SetCharHead(engine::SceneObject* obj, std::uint16_t charID, bool showStar, bool ignoreRarity);
    // A button drawn usable (white sprites and label outlines, tint components on) or grey (GConst::CLR_GRAY, tint
    // components off); the colours only: its click handler stays.
    static void UI_SetButtonMask(engine::SceneObject* buttonObject, bool activeA);
    static void UI_SetButtonMask(engine::SceneObject* buttonObject, bool activeA, const engine::Color& sColor,
                                 const engine::Color& lColor);

    // ======== Bag (rules/GFunction_Bag.cpp) ========
    // One owned card as the game server sends it (30 bytes), placed at (Order, Index).
    static TCharacterData SocketGet_CharacterCard(PacketData& aMsg, std::uint8_t Order, std::uint8_t Index);

    // The first owned weapon with that card index; a fresh record when none has it.
    static TWeaponData FindWeaponByIndex(std::int32_t Index);

    static std::uint8_t GetCardBagOrder(std::int32_t CardIndex) { return static_cast<std::uint8_t>(CardIndex / 1000); }
    static std::uint8_t GetCardBagIndex(std::int32_t CardIndex) { return static_cast<std::uint8_t>(CardIndex % 1000); }
    // List positions of the first entry with the card index; -1 when none.
    static std::int32_t FindCharacterIndexByIndex(std::int32_t Index);
    static std::int32_t FindWeaponIndeByIndex(std::int32_t Index);
    static std::int32_t FindEquipmentIndexByIndex(std::int32_t Index);
    static std::int32_t FindItemIndexByIndex(std::int32_t Index);
    // Copies of the first entry with the card index; a fresh record when none.
    static TCharacterData FindCharacterByIndex(std::int32_t Index);
    static TArmorData FindEquipmentByIndex(std::int32_t Index);
    static TItemData FindItemByIndex(std::int32_t Index);
    static TItemData SearchItemInBagByItemID(std::uint16_t itemID);
    // Replace the entry at the record's own bag position (its Index recomputed from it); nothing when none.
    static void SetCharacterData(TCharacterData _Data);
    static void SetWeaponData(TWeaponData _Data);
    static void SetEquipmentData(TArmorData _Data);
    static void SetItemData(TItemData _Data);
    // Append at the end unless the bag position is taken (false then, the bag unchanged).
    static bool Bag_AddCharacterData(TCharacterData _Data);
    static bool Bag_AddWeaponData(TWeaponData _Data);
    static bool Bag_AddDefData(TArmorData _Data);
    static bool Bag_AddItemData(TItemData _Data);
    // Remove the entry with the card index; false when none.
    static bool Bag_RemoveCharacterData(std::int32_t DataIndex);
    static bool Bag_RemoveWeaponData(std::int32_t DataIndex);
    static bool Bag_RemoveEquipmentData(std::int32_t DataIndex);
    static bool Bag_RemoveItemData(std::int32_t DataIndex);
    // Sets the local lock flag of a character, weapon or armour card; other kinds and missing cards: nothing.
    static void LockCard(std::int32_t cardIndex, EBagType kind, bool lockSwi);
    // Owned cards as the game server sends them (30, 30 and 15 bytes), placed at (Order, Index).
    static TWeaponData SocketGet_WeaponCard(PacketData& aMsg, std::uint8_t Order, std::uint8_t Index);
    static TArmorData SocketGet_ArmorCard(PacketData& aMsg, std::uint8_t Order, std::uint8_t Index);
    static TItemData SocketGet_ItemCard(PacketData& aMsg, std::uint8_t Order, std::uint8_t Index);

    // ======== BagFull (ui/frame/GFunction_BagFull.cpp) ========
    // Whether the bag is full for itemCount more (None: any card bag, for one card); when it is and showMsg, the
    // dialog that offers an expansion while the store sells one, selling, and cancel.
    static bool CheckBagIsFull(EBagType bagType, Action callbackEvent, Action cancelEvent, std::uint16_t itemID,
                               std::int32_t itemCount, bool showMsg);
    // The bag page in selling mode for that bag.
    static void GuideToSell(EBagType bagType);

    // ======== CharValue (rules/GFunction_CharValue.cpp) ========
    // GetKind 0 hp, 1 attack, 2 defence on the record's curve; 0 for any other kind.
    static std::int32_t GetCharData(std::uint8_t GetKind, const TBattleCharData& CharData, std::int32_t Level,
                                    std::uint8_t breakCount);
    static std::uint32_t GetCharHpRankBonus(const TCharAbility& hp, std::uint8_t breakCount) {
        return static_cast<std::uint32_t>(hp.breakBonus * breakCount);
    }
    static std::uint32_t GetCharAtkRankBonus(const TCharAbility& atk, std::uint8_t breakCount) {
        return GetCharHpRankBonus(atk, breakCount);
    }
    static std::uint32_t GetCharDefRankBonus(const TCharAbility& def, std::uint8_t breakCount) {
        return GetCharHpRankBonus(def, breakCount);
    }
    static std::int32_t GetCharDataRankBonus(std::uint8_t GetKind, const TBattleCharData& CharData,
                                             std::uint8_t breakCount);
    // The level cap of a rarity; the cap of rarity 1 for a rarity outside 1..11. breakLv is not used.
    static std::uint8_t GetCharLevelMax(std::int32_t rare, std::int32_t breakLv);

    // floor(baseVal x (growth - 1)) in single precision.
    static std::int32_t GetEquipLevelUpAddVal(std::uint8_t growKind, std::uint16_t baseVal, std::uint8_t enLevel);
    static std::int32_t GetCharEquipAtk(const TWeaponData& data) { return data.NowAtk(); }
    static std::int32_t GetCharEquipDef(std::span<const TArmorData> data);
    // The character's own weapon (slot 0) and armour (slots 1 to 5), found in the bags.
    static std::int32_t GetCharEquipAtk(const TCharacterData& data);
    static std::int32_t GetCharEquipDef(const TCharacterData& data);
    // The given equipment and all four skills; no potential.
    static void GetCharCollectBonus(const TCharacterData& data, const TWeaponData& weapon,
                                    std::span<const TArmorData> armor, TBonusStats& stats);
    // A preview: the given equipment, skill state and potential skills.
    static void GetCharEquipBonus(const TCharacterData& data, std::uint8_t skillState, const TWeaponData& weapon,
                                  std::span<const TArmorData> armor, std::span<const std::uint16_t> potential,
                                  TBonusStats& stats);
    // The character's own equipment, skill state and potential table.
    static void GetCharEquipBonus(const TCharacterData& data, TBonusStats& stats);
    // With the formula over the six values (GLookups).
    using GLookups::GetCharBattleVal;
    static std::int32_t GetCharBattleVal(const TCharacterData& cData);
    static std::int32_t GetCharBattleVal(const TCharacterData& cData, std::uint8_t skillState,
                                         const TWeaponData& weapon, std::span<const TArmorData> armor,
                                         std::span<const std::uint16_t> potential);
    // The player's own cards of slots 0 to 9, the friend's slot left out.
    static std::int32_t GetTeamBattleVal(std::int32_t teamIdx);

    static std::uint32_t GetRoleLvMax() { return static_cast<std::uint32_t>(GData::mPlayerLvDic.size()); }
    static std::uint32_t GetRoleLvUpExp(std::uint16_t roleLV);
    static float GetRoleExpPercentage();
    // Two decimals, cut: 1234 of 10000 is "12.34%".
    static std::u16string GetRoleExpPercentStr();
    static float GetResOilPercent() { return 1.0f; }
    static std::u16string GetResOilPercentStr();
    // "" while the action points are full.
    static std::u16string GetPlayerApTime();
    static std::uint16_t GetLeaderCardID(std::uint8_t teamIdx);
    static std::u16string GetVipSpriteName(std::uint8_t vip);
    static std::uint32_t GetCharLevelExp(std::uint16_t roleLV);

    // 2147483647 for a level without a row.
    static std::uint32_t GetCharStrengthenCost(std::int32_t CardIndex, std::uint8_t Count);
    static TCharacterData GenerateVirtualCharacterData(std::uint16_t cardId, std::uint8_t level,
                                                       std::uint32_t experience, std::uint8_t rank);
    // 0 for caps up to 100 and caps not in the table, 1 to 5 for 120 to 200.
    static std::uint8_t GetGeneRank(std::uint16_t cardMaxLv);
    // Rarities 6 to 11 give 0 to 5; lower rarities give 0 rather than a wrapped byte.
    static std::uint8_t GetGeneRankByRarity(std::uint8_t cardRarity) {
        return cardRarity > 6 ? static_cast<std::uint8_t>(cardRarity - 6) : 0;
    }
    // -- affection (kizuna) and morale --
    static bool ChkCharKizunaShow(std::uint16_t npcID);
    static std::uint16_t GetCharKizunaMin(std::uint16_t npcID, std::uint8_t kizunaLv);
    static std::uint16_t GetCharKizunaMax(std::uint16_t npcID, std::uint8_t kizunaLv);
    static TCommItemData GetCharKizunaReward(std::uint16_t npcID, std::uint16_t kizunaVal);
    static std::u16string GetCharKizunaStoryName(std::uint16_t npcID, std::uint16_t kizunaVal);
    static std::string GetKizunaSpriteName(std::int32_t level);
    static std::u16string GetKizunaName(std::int32_t level);
    static std::int32_t GetMoraleLevel(std::uint8_t value);
    static std::string GetMoraleSpriteName(std::int32_t level) { return "UIp_08" + std::to_string(level + 6); }
    static std::u16string GetMoraleName(std::int32_t level);

    // ======== Character (rules/GFunction_Character.cpp) ========
    // -- static look-ups by id: a copy of the row, or a fresh record (arrays at their sizes) --
    // The stored object itself; a shared empty one for an unknown id.
    static const TCharAniData& GetAnimationData(std::int32_t charID);
    // The battle record of the last form of the character's exceed chain, followed at most six steps.
    static TBattleCharData GetMaxExceedBattleCharData(std::uint16_t charId);
    // "CBPNG" / "skill_" + the battle record's character id (0 for an unknown one).
    static std::u16string GetBigAttackPicture(std::uint16_t cardID);
    static std::u16string GetBigAttackText(std::uint16_t cardID);
    // Skill types 1 to 5; "" for any other.
    static std::string GetSkillTypePic1(std::uint8_t skilltype);
    // "EF" + the id in five digits; "condition" + the id in three.
    static std::u16string GetEftName(std::uint16_t effID);
    static std::u16string GetBuffPicName(std::uint16_t buffID);

    static TPlayerLvData GetPlayerUpperLimitData(std::int32_t Level);
    static std::uint16_t GetCharPicID(std::uint16_t charID) { return GetBattleCharData(charID).picID; }
    static std::uint8_t GetCharModelIdx(std::uint16_t charID) { return GetBattleCharData(charID).modelIdx; }
    // "class_00" to "class_06"; "" for any other profession.
    static std::string GetProfessionPic(std::int32_t Profession);
    // The frame of a rarity, with or without its stars.
    static std::string GetRarityFrame(std::int32_t rarityVal, bool showStar);
    static std::string GetCharacterProfessionPic(std::uint16_t charID) {
        return GetProfessionPic(GetBattleCharData(charID).occuType);
    }
    static std::string GetCharacterRarityPic(std::uint16_t charID) {
        return GetRarityFrame(GetBattleCharData(charID).rareVal, true);
    }
    static TSkill GetSkillData(std::int32_t skillID);
    // A stage buff's effect id, and its number of moves (the skill's third parameter); 0 for an unknown skill.
    static std::int32_t GetStageBuffEffID(std::uint16_t skillID) { return GetSkillData(skillID).skillEffID; }
    static std::int32_t GetStageBuffTurn(std::uint16_t skillID) { return GetSkillData(skillID).skillPar[2]; }
    // A stage buff's description with its turns left; -1 turns stands for its full duration.
    static std::u16string GetStageBuffIntroStr(std::uint16_t skillID, std::int32_t nowTurn);
    static TGeneUnlockData GetGeneUnlockData(std::uint16_t cardID);
    static TPotentialTableData GetTableData(std::uint8_t groupID);

    // ======== Chat (ui/social/GFunction_Chat.cpp) ========
    // Files the row under its room kind (other kinds are dropped with a log line) and refreshes the windows.
    static void AddChatData(TChatData chatData);
    static void UpdateChat(std::int32_t channelKind);
    // Unread message rows of the private, guild and co-op room channels; the lobby never counts.
    static std::int32_t GetMsgNum();
    static void AddMyMessage();
    static void AddNotOnlineMessage();
    static void AddFailMessage();
    static void UpdateFilter();
    // "SI" and the index, at least two digits.
    static std::string GetStickerName(std::int32_t keyIdx);
    // (110,2) with both filters as stored, then the chosen one flipped in the settings.
    static void SendChatFilter(EFilterType filterType);
    // A frame task after the second server's login: the lobby log, then the guild log, once per login.
    static FrameTask GetChatLog();
    // Empties the four channels and their counts; the logs are asked for again at the next login.
    static void ClearChatLog();

    // ======== Checks (rules/GFunction_Checks.cpp) ========
    static bool ChkWPForgingItem(std::int32_t wpID);
    static bool ChkBaseWPForgingItem(std::int32_t baseWpID);
    static bool ChkWPForgingLV(std::int32_t wpID) {
        return GData::LaboratoryLevel >= GetForgingData(static_cast<std::uint16_t>(wpID)).labLv;
    }
    static bool ChkBaseWPForgingLV(std::int32_t baseWpID);
    static bool ChkCharEvoItem(std::int32_t charID);
    static bool ChkCardIsGeneUnlock(std::uint16_t cardID, std::uint16_t cardLv);
    static bool ChkCanGetFirstChargeBonus() { return (GData::mRoleData.playerFlag2 & (32 | 64)) == 0; }
    static bool ChkShowFirstChargeBtn() {
        return (GData::mRoleData.playerFlag2 & 64) == 0 && !GData::mIsNovice && GData::mPlayerLoginInfo.NotInReview;
    }
    static bool ChkShowFirstChargeHint() { return (GData::mRoleData.playerFlag2 & 32) == 0; }
    static bool ChkHasFirstCharge(std::uint8_t bitIndex) { return GetBit0_n(GData::mFirstChargeSaveAy, bitIndex) == 0; }
    static bool HasFirstCharge();
    static bool ChkIsPayBagStart(const TPayBag& paybag);
    static bool ChkIsPointInNewPayBagData(std::uint32_t point);
    // False for an event kind outside 1 to the number of money events.
    static bool ChkMoneyEvtOver(std::int32_t evtKind);
    static bool ChkCommItemKindStack(std::int32_t itemKind);
    static bool ChkCommItemIDStack(std::int32_t itemKind);
    static bool ChkExpCard(std::int32_t cardID) { return cardID >= 29901 && cardID <= 29956; }
    static bool ChkCharacterID(std::int32_t charID) { return charID != 0; }
    static bool CheckFatalSkillId(std::int32_t skillId) { return skillId != 0; }
    static bool CheckWeaponData(std::int32_t wpID);
    static bool ChkSEVoice(std::int32_t seID) { return seID > 1000000; }
    static bool ChkAlphaNumeric(std::u16string_view chkStr, std::uint16_t lenMin, std::uint16_t lenMax);
    static void CheckInfirmaryState() {}

    // ======== CoopRoom (rules/GFunction_CoopRoom.cpp) ========
    // Co-op rooms (rules/GFunction_CoopRoom.cpp). Every request goes to the second server and waits there.
    // (110,x) and (120,x) requests on the second connection, waiting for (main, sub) with the request kept for a
    // resend when keep is set.
    static void SendLURAndWait(const std::shared_ptr<PacketData>& msg, std::uint8_t main, std::uint8_t sub, bool keep);
    // Nothing while a reply is awaited; a room id asks for that room, 0 for the list after the last serial.
    static void AskConnSearch(std::uint32_t roomID);
    static void AskConnOpenRoom(std::uint8_t teamIdx, std::uint16_t connectID, EConnBattRequire require,
                                std::u16string_view message, std::u16string_view password);
    static void AskConnAddRoom(std::int32_t roomID, std::u16string_view password, std::uint8_t teamIdx);
    // Leaves at once (the room is cleared and the heart-beats stop before any reply), then tells the server.
    static void SendLeaveRoom();
    static void AskRoomFlag();
    // Drops every invitation to the room and tells the server.
    static void DeleteConnInvite(std::uint32_t roomID);
    static void AskConnInviList();
    static void ClearConnMemAry();
    // No room; the invitations received stay.
    static void ClearConnAllInfo();
    // The slot's copy; the empty record when the player is not in the room.
    static TConnBattMemInfo GetConnMemData(std::uint32_t playerID);
    // The first empty slot; -1 when the room is full.
    static std::int32_t GetConnMemUnusedIdx();
    static void AddSelfInConnMemAry(bool isHost);
    // Every member is ready or the host; an empty room counts as ready.
    static bool IsConnMemAllReady();
    // 0 when the player is not in the room.
    static std::int32_t getColorKind(std::uint32_t playerID);
    static std::int32_t ConnectApCost(std::int32_t costAp);
    static std::u16string ConnectApCostStr(std::int32_t costAp);
    static std::int32_t ConnectIdSortFunc(std::uint16_t id1, std::uint16_t id2);
    // Starts the game connection's and the second connection's heart-beats that are off.
    static void OpenConnHearts();
    // Stops the heart-beats that run.
    static void CloseConnHearts();

    // ======== Crusade (ui/versus/crusade/GFunction_Crusade.cpp) ========
    // (20,1), waiting without keeping the request; not again within 35 s of real running time after a boss list
    // arrived.
    static void AskCrusadeBossInfo();
    // (16,24), waiting with the request kept for a resend.
    static void AskInfinityInfo();
    // The first crusade of the table with the act id; a zero record when none.
    static TCrusadeData GetCrusadeData(std::uint16_t actId);
    // Another player's boss leaves the list; the player's own stays in its place as an empty slot. An index
    // outside the list changes nothing.
    static void RemoveCrusadeBossInfoList(std::int32_t idx);
    // Back to the crusade screen after a crusade battle: states 2 and 3 on the boss, 1 the plain screen with its
    // first-open check; other states nothing.
    static void CrusadeBattleReturn(std::uint8_t openState, std::uint64_t bossSerial);
    // Resumes the saved endless-tower battle (a message-box action; the argument is not used).
    static void EnterSavedSanctuary(const std::vector<std::int32_t>& unUsed);
    static std::u16string GetSearchMapName(std::uint8_t mapId) { return GetCommStr(StageTexts::SearchMapBase + mapId); }

    // ======== Equipment (rules/GFunction_Equipment.cpp) ========
    // rareVal of the row in the table of the id's kind; 0 for kinds 0 and 6.
    static std::uint8_t GetItemRarity(std::int32_t itemID);
    static std::uint8_t GetCharacterRarity(std::uint16_t charID) { return GetBattleCharData(charID).rareVal; }
    // The bead row's set kind; -1 for an id outside the beads.
    static std::int32_t GetBeadSetKind(std::int32_t beadID);
    // A fresh owned-item record holding only the item id.
    static TItemData GetItemDatabyCardID(std::uint16_t itemID) {
        TItemData item;
        item.ItemId = itemID;
        return item;
    }
    // "" for an item without a rarity.
    static std::string GetItemRarityPic(std::int32_t itemID, bool showStar);
    static std::string GetWeaponRarityPic(std::int32_t weaponID) {
        return GetRarityFrame(GetWeaponData(weaponID).rareVal, true);
    }
    static std::string GetArmorRarityPic(std::int32_t armorID) {
        return GetRarityFrame(GetArmorData(armorID).rareVal, true);
    }
    // "" for profession 0, else "UIpjb_" and two digits.
    static std::string GetProfessionPic2(std::uint8_t profession);
    // picKind 1: the class sprite; any other the profession badge.
    static std::string GetWeaponProfecionSpriteByID(std::uint16_t wpID, std::int32_t picKind);
    // Levels 1 to 10; "" for any other.
    static std::string GetEquipmentLevelSp(std::uint8_t EqLevel);
    // Orders 1 to 3; "" for any other.
    static std::string GetWeaponAtkOrder(std::uint8_t Order);
    // The kind in two digits, "a" after it for the first atlas.
    static std::string GetWeaponSpriteNameByKind(std::uint8_t ObjectKind, bool isAT01);
    static std::string GetDefSpriteNameByKind(std::uint8_t ObjectKind, bool isAT01);
    static std::string GetOtherSpriteNameByKind(std::uint8_t ObjectKind, bool isAT01);
    // The sprite of the first atlas for the weapon's large kind, the armour's kind, the item's kind.
    static std::string GetWeaponSpriteNameByID(std::uint16_t WeaponID) {
        return GetWeaponSpriteNameByKind(GetWeaponData(WeaponID).WeaponKind_L(), true);
    }
    static std::string GetDefSpriteNameByID(std::uint16_t EquipID) {
        return GetDefSpriteNameByKind(GetArmorData(EquipID).armorKind, true);
    }
    static std::string GetOtherSpriteNameByID(std::uint16_t itemID) {
        return GetOtherSpriteNameByKind(GetKindItem(itemID), true);
    }
    // Ranks 1 to 3 have their own sprite; every other rank the fourth.
    static std::string GetRankSpriteName(std::int32_t rank);

    static std::uint16_t GetWeaponModelID(std::int32_t weaponID) { return GetWeaponData(weaponID).modelID; }
    static std::uint16_t GetInitialEquipID(std::uint16_t charID) { return GetBattleCharData(charID).wpID; }
    static std::uint8_t GetCharWeaponType(std::uint16_t charID) { return GetBattleCharData(charID).wpType; }

    // ======== Friend (ui/social/GFunction_Friend.cpp) ========
    // The nine-digit public id: the group (two digits at least), zeros, then the player id.
    static std::u16string GetLongId();
    static std::u16string GetLongId(std::uint32_t playerId, std::uint32_t gsgroupId);
    // The player id inside a public id (with or without its separators); 0 for anything else.
    static std::uint32_t GetShortId(std::u16string_view idStr);
    // "030012345" -> "030,012,345".
    static std::u16string SwitchLongIdFormat(std::u16string_view idStr);
    static std::int32_t GetFriendMaxCountForLevel(std::int32_t Level);
    // fCount when it is not 0, else the friend slots at the player's own level.
    static std::int32_t GetFriendMaxCount(std::int32_t fCount);
    static bool ChkIsFriend(std::uint32_t friendId);
    // The last entry with the id; a record with every field zero or empty when none.
    static TFriendData GetFriendDataFromId(std::uint32_t friendId);
    static TFriendData GetChkFriendDataFromId(std::uint32_t friendId);
    static TFriendData GetParnterDataFromId(std::uint32_t friendId);
    // From the friend list, else the partner list, escaped for markup labels; "" when neither has the id.
    static std::u16string GetFriendName(std::uint32_t friendId);
    static void SetPlayerNameToCache(std::uint32_t playerID, std::u16string_view playerName);
    static bool IsMe(std::uint32_t playerID) { return playerID == GData::mPlayerLoginInfo.playerID; }
    // No partner list is held, or the last one is more than 60 s old (the stamp is then cleared).
    static bool ChkIsNeedGetPartnerList();
    // The stamp of a partner list just received, on the clock ChkIsNeedGetPartnerList reads.
    static void StampPartnerList();
    static void GetParnterList();
    static void GetFriendList();
    // While the friend list screen shows: the request of friendId is dropped from the list and the screen redrawn.
    static void AgreeOrRefuse(std::uint32_t friendId);
    // A frame task: the friend screen may fetch the request list again 5 s from now.
    static FrameTask WaitCheckListSpacingTime();

    // ======== Guild (rules/GFunction_Guild.cpp) ========
    static bool ChkIsInGuild() { return GData::mRoleData.guildId != 0; }
    static bool ChkIsFacilityLvMax(std::uint8_t idx, const TGuildData& gData);
    // 0 for a kind without a record and for a level the facility does not have.
    static std::uint16_t GetGuildFacilityValue(std::uint8_t fkind, std::uint16_t fLv);
    static std::u16string GetGuildResName(std::int32_t picId);
    static bool ChkSearchGuildData(std::int32_t gId);
    static bool ChkCheckGuildData(std::int32_t gId);
    static TGuildData GetSearchGuildData(std::int32_t gId);
    static TGuildData GetCheckGuildData(std::int32_t gId);
    static TGuildMemberData GetGuildMemberData(std::uint32_t playerId);
    static TGuildMemberData GetGuildApplyMemberData(std::uint32_t playerId);
    static std::uint8_t GetMemberRank(std::uint32_t playerId);
    static void AskFrontierInfo();
    // (16,23): the open frontier's period, waiting for its reply.
    static void AskFrontierCloseDateTime();
    // Some home town with an information centre has its unlock stage fully cleared.
    static bool IsInfoCenterUnlock();
    // Every mode of the mode menu is unlocked; the mode's own entry decides whether it is open.
    static bool CheckQuestUnlock(EQuestKind) { return true; }
    static bool ChkFrontierBeforeData() { return GData::mFrontierNowPoint >= 1 && GData::mFrontierNowRank > 0; }
    static bool ChkIsFrontierStage(std::int32_t stageId) { return GetMapID(stageId) == 1; }
    static bool ChkFrontierPoint(const TCommItemData& data) { return data.itemKind == 25 && data.Param(0) == 1; }
    static void AddSaveFrontierPoint(const TCommItemData& ptReward);
    static void ClearSaveFrontierPoint() { GData::mSaveFrontierPoint = 0; }
    static TFrontierReward GetFrontierNextPointReward(std::int32_t nowPoint);
    static std::int32_t GetNextPoint() { return GetFrontierNextPointReward(GData::mFrontierNowPoint).rewardPoint; }
    static bool ChkFrontierFinalPointReward(std::int32_t nowPoint);
    static TFirstWeekBonusInfo GetFirstWeekBonusInfo(std::uint8_t id);
    // (3,0) for one property, waiting for its reply with the request kept for a resend.
    static void AskProperty(std::uint16_t propertyIdx);
    static float GetClassAPFillAmount();
    static float GetRobberyAPFillAmount();
    static std::u16string GetClassAPString();
    static std::u16string GetClassApTimeString();
    static std::u16string GetRobberyAPTimeString(bool withTitle);

    // ======== Login (ui/system/GFunction_Login.cpp) ========
    // After login: the login reward chain, ending with the system announcement when one is due.
    static void CheckLoginReward();

    static TLoginReward GetLoginRewardData(std::uint8_t getDay, std::uint8_t getMonth);
    static TPackage GetLoginRewardDay(std::uint8_t getDay, std::uint8_t getMonth);
    static TLoginEventData GetEventRewardData(std::uint16_t eventID);
    static TCardCollectDisplayInfo GetCardCollectDisplayInfo(std::uint16_t charId);
    static bool IsNPCCollected(std::uint16_t npcID);
    // Collection flags 1 to 399; any other index reads false and writes nothing.
    static bool IsCardCollected(std::uint16_t flagIdx);
    static void SetCardCollected(std::uint16_t flagIdx, bool state);
    static bool IsCollectStageUnlocked(std::uint16_t npcId, std::uint32_t stageId);
    static TFacilityLevel GetFacilityLevelData(std::uint8_t kind, std::uint8_t level) {
        return GetFacilityLevel(kind, level);
    }
    // (8,1) and (8,2), each waiting for its reply with the request kept for a resend.
    static void AskClassInfo();
    static void AskClassRank();
    static bool isMaterialExist(std::uint16_t robID);
    static bool isAllMaterialExist(std::uint16_t robID);

    // ======== Markup (rules/GFunction_Markup.cpp) ========
    // Expands the tags "<n/>" (the role name) and "<s=id/>" (plays the sound, then vanishes); other tags stay.
    static std::u16string GetParseText(std::u16string_view oriText, std::int32_t aPra1);
    static std::u16string GetAndClearParseText(std::u16string_view oriText);
    // Split at "<p/>", empty pages dropped.
    static std::vector<std::u16string> GetPageText(std::u16string_view oriText);
    // Seconds a story line stays up: its own talk time, else a tenth of its length; 0 for an unknown line.
    static float GetTalkTimeDemo(std::int32_t textID);
    static float GetTalkTime(std::int32_t strLength) { return static_cast<float>(strLength / 10); }
    // Display width: 1 per character up to U+0080 and for U+00FF, 2 for every other.
    static std::int32_t GetStrLength(std::u16string_view tempStr);
    // Under the culture comparison ignoring case, kana type and width; words from id 10000 on apply to names only.
    static bool ContainsDirtyWord(std::u16string_view sourceStr, bool isName);
    static std::u16string ReplaceDirtyWord(std::u16string_view sourceStr, bool isName);
    static std::u16string GetRandomName();
    // len characters of a-z and 0-9 drawn from the rules' generator.
    static std::u16string GetRandomAlphaNumericStr(std::int32_t len);

    // ======== Offer (ui/shop/GFunction_Offer.cpp) ========
    // The lucky-bag notice, once, when a lucky bag is among the items.
    static void CheckLuckyBagHint(const TCommItemData& item);
    static void CheckLuckyBagHint(const std::vector<TCommItemData>& items);
    // A roulette event's row and one of its prizes by item and group; empty records for ids the tables lack.
    static TRotaryData GetRotaryData(std::uint16_t eventId);
    static TRotaryItemData GetRotaryItemData(std::uint8_t itemID, std::uint8_t groupID);

    // ======== Page (rules/GFunction_Page.cpp) ========
    // The page's title text; for a page without one, the member's name (the number for a value without a member).
    static std::u16string getPageTitle(EPage page);
    static TCrusadeTextData GetCrusadeTextData(std::uint16_t actId);
    // The name of one of the six counted debuffs; "" for any other effect.
    static std::u16string GetSixDeBuffStr(std::int32_t effID);
    static std::u16string GetSkillIntroNameStr(std::uint16_t skillId);
    static std::u16string GetSkillIntroTextStr(std::uint16_t skillId);
    // One effect with its first three parameters (missing ones 0); "" without parameters.
    static std::u16string GetEffectParseStr(std::uint16_t effID, std::span<const std::uint16_t> praAy);
    // A composite skill (effect 254) gives the texts of the skills it names, one per line.
    static std::u16string GetSkillEffectStr(std::uint16_t skillID);
    // One text per effect, each after the text of its target.
    static std::vector<std::u16string> GetItemEffectStr(std::uint16_t itemID);
    static std::vector<std::u16string> GetBeadEffectStr(std::uint16_t itemID);
    // The two groups joined by splitStr; rolled values (two or more) replace each group's range.
    static std::u16string GetDecorationEffectStr(std::uint16_t itemID, std::u16string_view splitStr,
                                                 std::span<const std::uint16_t> praAy);
    // The group of an activity stage.
    static std::uint8_t GetActStageGroupId(std::int32_t stageId);

    // ======== PayBag (ui/shop/GFunction_PayBag.cpp) ========
    // One active pay bag from the server: the table's row with the purchases left.
    static void RecievePayBag(std::uint8_t paybagId, std::uint8_t buyCount, std::int32_t paybagTime);
    // By kind; equal kinds keep their order.
    static void SortPayBagList();
    static TPayBag GetNowPayBagData(std::uint8_t id);
    // Opens the next active pay bag with purchases left, once per run of offers.
    static void AutoOpenPayBag();
    static void CheckPayBag(std::uint8_t paybagId);
    // A credited purchase of that price point; true when it was the active pay bag's own product.
    static bool UpdateNowPayBuyCount(std::uint32_t crystalPoint);
    static void AskServerNewPaybagData();
    static void AskServerNovicePayBag();
    static bool UpdateLvPresent(std::uint32_t point);
    static bool ChkIsLvPresent(std::u16string_view pid, std::uint8_t& rSN);
    static bool ChkBuyLvPresent(std::uint8_t sn);
    // 0 for a level present not bought.
    static std::uint8_t GetNowPresentLv(std::uint8_t sn);
    // Some bought level present has a step the role level reaches.
    static bool ChkIsGetLvPresent();

    // ======== Potential (rules/GFunction_Potential.cpp) ========
    // The skills of the unlocked nodes of the potential table in use of the card at charIndex.
    static std::vector<std::uint16_t> GetPotentialSkillIDList(std::int32_t charIndex);
    // A potential record (90 bytes), kept at (bagIdx, itemIdx).
    static TCharPotentialData ReceivePotentialData(PacketData& aMsg, std::uint8_t bagIdx, std::uint8_t itemIdx);
    // Another player's table: a name, then three node-state words.
    static TPotentialInfo ReceivePlayerPotentialData(PacketData& aMsg, std::uint16_t cardID);
    // An unlocked table named tableName; word g gives bit i to node i of the card's group g.
    static TPotentialInfo ReceivePlayerPotentialData(std::uint16_t cardID, std::span<const std::uint16_t> aMsg,
                                                     std::u16string tableName);

    static void AddPlayerPotentialBag(const TCharPotentialData& data);
    static void SetPlayerPotentialBag(const TCharPotentialData& data);
    // A copy that shares the stored record's node maps.
    static TCharPotentialData GetCharPotential(std::int32_t potentialIndex);
    static TPotentialInfo GetCharPotentialInfo(std::int32_t potentialIndex, std::uint8_t tableIdx);
    static bool CheckCharPotential(std::int32_t charIndex) {
        return FindCharacterByIndex(charIndex).potentialTableIndex > 0;
    }
    static std::uint8_t GetCharUseTableNum(std::int32_t charIndex);
    static bool CheckPotentialData(std::span<const std::uint8_t> grpID);
    static bool GetPotentialData(std::span<const std::uint8_t> grpID, std::vector<TPotentialTableData>& potentialData);
    static bool CheckPotentialNode(std::uint8_t groupID, std::uint8_t nodeID);
    static std::uint8_t GetNodeState(const TPotentialInfo& potentialInfo, std::uint8_t groupID, std::uint8_t nodeID);
    static bool CheckNodeIsUnlocked(const TPotentialInfo& potentialData, std::uint8_t groupID, std::uint8_t nodeID);
    static bool CheckNodeIsCanUnlock(const TPotentialInfo& potentialData, std::uint8_t groupID, std::uint8_t nodeID,
                                     std::int32_t usePoint);
    // Decodes the word of group dataIdx of grpID into the table state.
    static void GetAllNodeState(TPotentialInfo& potentialInfo, std::span<const std::uint8_t> grpID,
                                std::uint8_t dataIdx, std::uint16_t nodeState);
    static std::array<std::uint16_t, 3> GetPotentialNodeState(std::int32_t charIndex);
    // The words of one table state over the card's groups (the inverse of the decoding).
    static std::array<std::uint16_t, 3> GetPotentialNodeState(std::uint16_t cardID, const TPotentialInfo& info);
    static bool SetNodeState(TCharPotentialData& charPotential, std::uint8_t tableIdx, std::uint8_t groupID,
                             std::uint8_t nodeID, std::uint8_t state);
    static bool SetNodeState(std::int32_t charIndex, std::uint8_t tableIdx, std::uint8_t groupID, std::uint8_t nodeID,
                             std::uint8_t state);
    static std::vector<std::uint16_t> GetPotentialSkillIDList(std::uint16_t cardID,
                                                              const TPotentialInfo& potentialInfo);

    // ======== Purchase (ui/shop/GFunction_Purchase.cpp) ========
    // Coins held cover needNum; else the shortage box, and cancelEvt at once.
    static bool IsCoinEnough(std::uint32_t needNum, Action cancelEvt);
    // Crystals held cover needNum: the purchase of productType goes on (nothing for All); else the store offer.
    static bool IsCrystalEnough(std::uint32_t needNum, Action callBack, Action cancelEvt, Action okEvt,
                                EProductType productType, std::u16string confirmMsg);
    // As IsCrystalEnough, against the paid crystals only.
    static bool IsCrystalPayEnough(std::uint32_t needNum, Action callBack, Action cancelEvt, Action okEvt,
                                   EProductType productType, std::u16string confirmMsg);
    static bool CheckCrystalEnough(std::uint32_t needNum) { return CrystalsHeld() >= needNum; }
    static bool IsEquipBlessPotionEnough();
    static void ShowOpenStoreMessage(std::u16string msgStr, EEntryType entryType, Action callBack, Action cancelEvt,
                                     Action okEvt);
    static void CheckBuyProduct(std::uint32_t needNum, Action callBack, Action cancelEvt, EProductType productType,
                                std::u16string confirmMsg);
    // At the price the server states for the product.
    static void BuyStoreProduct(EProductType productType, std::u16string confirmMsg, Action callBack, Action cancelEvt);
    // Fetches the product's state unless it is held, then callBack.
    static void CheckAskProduct(EProductType productType, Action callBack);
    static void AskProduct(EProductType productType, Action callBack);
    // productPrice 0: the price of the product's state. A price that never arrived buys nothing: the purchase
    // fails with the usual message and cancelEvt.
    static void ConfirmBuyProduct(EProductType productType, Action callBack, Action cancelEvt,
                                  std::u16string confirmMsg, std::uint32_t productPrice);
    // Sends the purchase; callBack once its wait has ended, whatever the answer (the caller reads the state the
    // answer left); cancelEvt only when the crystals held fall short of the price and the store is declined.
    static void BuyProduct(EProductType productType, std::uint32_t productPrice, Action callBack, Action cancelEvt);
    static std::u16string GetEntryTitle(EEntryType entryType);
    static TStoreData GetStoreData(std::uint16_t productID);
    // The store product's name; "" when the table lacks it.
    static std::u16string GetProductName(std::uint16_t productID);
    // A prestige good's quantity at a rank (the last rank's from rank 16 on); 0 for an unknown good or rank 0.
    static std::int32_t GetPrestigeAvailableNum(std::uint16_t prestigeID, std::int32_t vipRank);
    static bool HasStoreSave(EProductType type);
    static TStoreSave GetStoreSave(EProductType type);
    // Free and paid crystals together, without the 32-bit wrap of their sum.
    static std::uint64_t CrystalsHeld() {
        return std::uint64_t{GData::mRoleData.freeMoney} + GData::mRoleData.payMoney;
    }

    // ======== QuickStage (ui/battle/GFunction_QuickStage.cpp) ========
    // The full check: isAPEnough tells whether the points suffice; when they do not, the player is told (the stage
    // out of reach, the tutorial's text, or the refill pop-up that runs callbackEvt after a refill).
    static void ChkStageCost(std::int32_t stageId, bool& isAPEnough, std::function<void()> callbackEvt,
                             std::function<void()> cancelBack);
    // The rest of a quick-stage reply after its result and stage id: team cards, experience and rewards, handed to
    // the battle-result screen; only a reply read whole marks the stage as played (GData::mIsNowStage).
    static void ReciveQuickStage(PacketData& aMsg, std::int32_t stageId);
    // A member count, then per member its slot of the stage team in use (1 to 10) and its card record read at that
    // slot's bag position. False, with a log line, for a record cut short or a slot the team does not have.
    static bool ReadStageTeamMembers(PacketData& aMsg, std::vector<TCharacterData>& members);
    // A reward count, then per reward kind, rarity and its two parameters.
    static std::vector<TCommItemData> ReadStageRewards(PacketData& aMsg);

    // ======== Records (rules/GFunction_Records.cpp) ========
    // Bought counts of the products 1001 to 2000 back to 0; their times stay.
    static void ClearProductBought() {
        for (auto it = GData::mProductSaveDic.begin(); it != GData::mProductSaveDic.end(); ++it)
            if (it->first > 1000 && it->first <= 2000) it.value().Bought = 0;
    }
    // Exchange counts of the offers 10001 to 20000 back to 0; their times stay.
    static void ClearExchangedNum() {
        for (auto it = GData::mExchangeSaveDic.begin(); it != GData::mExchangeSaveDic.end(); ++it)
            if (it->first > 10000 && it->first <= 20000) it.value().ExchangeNum = 0;
    }

    // (rules/GFunction_Records.cpp)
    // The product's save; a save of that id with nothing bought when there is none.
    static TProductSave GetProductSave(std::uint16_t productID);
    static bool HasProductSave(std::uint16_t productID);
    // One field of the save replaced; a missing save is added with the other field 0.
    static void UpdateProductBought(std::uint16_t productID, std::uint8_t boughtNum);
    static void UpdateProductSecs(std::uint16_t productID, std::uint32_t timeSecs);
    static TExchangeSave GetExchangeSave(std::uint16_t exchangeID);
    static bool HasExchangeSave(std::uint16_t exchangeID);
    static void UpdateExchangedNum(std::uint16_t exchangeID, std::uint8_t exchangedNum);
    static void UpdateExchangeSecs(std::uint16_t exchangeID, std::uint32_t timeSecs);
    static std::u16string GetMailTitleStr(std::uint16_t strID);
    static std::u16string GetMailContentStr(std::uint16_t strID);
    static std::uint16_t GetMailSourceCharId(std::uint16_t strID);

    // ======== Res (rules/GFunction_Res.cpp) ========
    // -- resource names: a fixed prefix and the id, zero-padded where the name asks --
    static std::string GetBGMFileName(std::int32_t bgmID);
    static std::string GetAvgItemName(std::int32_t picID);
    // Ids below 1 name the first background.
    static std::string GetBgPicFileName(std::int32_t picID);
    static std::u16string GetSystemSayBanner(std::u16string_view picID) { return std::u16string(picID); }
    // "" for ids below 1.
    static std::string GetL2DIdleMtnName(std::int32_t idleID);
    static std::string GetL2DActMtnName(std::int32_t actID);
    static std::string GetL2DFaceExpName(std::int32_t emoID);
    // The talk lines of a figure's talk group and a motion set; empty records for unknown ids.
    static THometownTalkData GetHometownTalkDataById(std::uint16_t id);
    static TL2DActionSet GetL2DActionSetById(std::uint16_t id);
    static TAssistantData GetAssistantData(std::uint16_t id);
    static std::string GetMapBlockGrpName(std::int32_t grpID);
    static std::string GetMapBlockPic(std::int32_t picID);
    static std::string GetMapCompFileName(std::int32_t compID);
    static std::string GetBattleBackgroundStr(std::uint16_t idA);
    static std::string GetCharHeadPicNameByNpcId(std::uint16_t npcId) { return "CS" + std::to_string(npcId); }
    // The picture of a reward by its kind; "" for a kind without one. param2 is not used.
    static std::string GetCommonItemPicName(std::uint8_t itemKind, std::int32_t param1, std::int32_t param2);
    static std::string GetCommonItemPicName(const TCommItemData& commItem) {
        return GetCommonItemPicName(commItem.itemKind, commItem.Param(0), commItem.Param(1));
    }
    // -- resources: preload error --
    // The way back to a safe screen after a failed preload.
    static void PreLoadErrorBack();
    // The way back after a battle failed to load: the stage list from a story stage, else the home page.
    static void BattleLoadErrorBack();
    // The home page through the bottom bar's page stack, titled with the home town; closing it destroys the screen.
    static void OpenHomePage();

    // ======== Reward (rules/GFunction_Reward.cpp) ========
    // One table holds every kind's rules; kinds past it count as kinds without a picture or a name of their own.
    static std::string GetRewardPicName(std::uint8_t rwdKind, std::int32_t rwdPra1, bool isSmall);
    static std::u16string GetRewardName(std::uint8_t rwdKind, std::int32_t rwdPra1, std::int32_t rwdPra2);
    static std::uint8_t GetRarityValue(std::uint8_t rewardKind, std::uint8_t rarityVal, std::int32_t rewardPra1);
    // The frame without stars.
    static std::string GetRarityFrame(std::uint8_t rewardKind, std::uint8_t rarityVal, std::int32_t rewardPra1);
    static std::u16string GetMinusRewardStr(std::uint8_t rewardKind, std::int32_t rewardPra1, std::int32_t rewardPra2);
    // 1 totalRefill, 2 refillDays, 3 totalUseGamePt, 4 newRefillDays; 0 for any other kind.
    static std::uint32_t GetMoneyEvtNowValByKind(std::int32_t evtKind);
    // 0, with a log line, for a kind the player cannot hold.
    static std::uint32_t GetCommItemPossessValue(const TCommItemData& commItemData);
    static std::uint32_t GetCommItemPossessValue(std::uint8_t rwdKind, std::int32_t rwdPra1, std::int32_t rwdPra2) {
        TCommItemData item;
        item.itemKind = rwdKind;
        item.itemPraAy = {rwdPra1, rwdPra2};
        return GetCommItemPossessValue(item);
    }
    // Owns num times the reference's count; a negative need always holds.
    static bool CheckCommItemPossessEnough(const TCommItemData& commItemData, std::int32_t num);
    static std::u16string GetCommItemName(const TCommItemData& commItemData);

    // ======== RewardWidget (ui/common/GFunction_RewardWidget.cpp) ========
    // A widget is a small layout whose children are found by name anywhere below its root ("G_Reward", "S_Reward",
    // "G_Card", "T_Card", "S_Rarity", "S_Class", "S_Type", "S_Lock", "L_Num", "L_Name", "L_Info"); a child the
    // layout lacks is skipped. Head pictures load through one small shared queue, so a long list of widgets never
    // fills the frame-task cap.
    static void SetReward(engine::SceneObject* widget, std::uint8_t rewardKind, std::int32_t rewardPra1,
                          std::int32_t rewardPra2, std::uint8_t rarityVal, bool isShowName, bool isStrCatNameNum,
                          bool isClick, bool isPress, bool isShowNumOnSingleItem);
    static void SetReward(engine::SceneObject* widget, const TCommItemData& rewardItem, bool isShowName,
                          bool isStrCatNameNum, bool isOnClick, bool isOnLongClick, bool isShowNumOnSingleItem);
    // showKind 0 plain, 1 bracketed, 2 detailed.
    static std::u16string GetRewardNameNum(std::uint8_t rewardKind, std::int32_t rewardPra1, std::int32_t rewardPra2,
                                           std::uint8_t showKind, bool isStrCatNameNum);
    static std::u16string GetRewardNameNum(const TCommItemData& rewardItem, std::uint8_t showKind);
    static void OpenRewardDetail(std::uint8_t rewardKind, std::int32_t rewardPra1, std::int32_t rewardPra2,
                                 std::uint8_t rarityVal, std::int32_t uiDepth);
    static void OpenRewardDetail(const TCommItemData& rewardData, std::int32_t uiDepth);
    static void SetExchangeItem(engine::SceneObject* widget, const TCommItemData& rewardItem,
                                const std::u16string& colorSymbol);
    static void SetStoreItem(engine::SceneObject* widget, const TCommItemData& rewardItem, std::uint16_t productID);
    static void SetRewardIcon(engine::SceneObject* widget, std::uint8_t rewardKind, std::int32_t rewardPra1);
    static void SetRewardFrame(engine::SceneObject* widget, std::uint8_t rewardKind, std::uint8_t rarityVal,
                               std::int32_t rewardPra1);
    static void SetRewardAppearance(engine::SceneObject* widget, std::uint8_t rewardKind, std::int32_t rewardPra1);
    static void SetRewardNameNum(engine::SceneObject* widget, std::uint8_t rewardKind, std::int32_t rewardPra1,
                                 std::int32_t rewardPra2, const std::u16string& colorSymbol, bool isSeprate,
                                 bool isOnClick);
    static void SetCard(engine::SceneObject* widget, const TEquipData& roleEquip);
    static void SetCard(engine::SceneObject* widget, const TWeaponData& wpData);
    static void SetCard(engine::SceneObject* widget, std::int32_t itemID, std::int32_t itemNum);
    static void SetCardEmpty(engine::SceneObject* widget);
    // Head pictures waiting for the shared queue, and the queue's running loaders (at most a few).
    static std::size_t PendingRewardPics();
    static int RewardPicLoaders();

private:
    static void SetRewardClickEvent(engine::SceneObject* widget, bool isClick, bool isPress, std::uint8_t rewardKind,
                                    std::int32_t rewardPra1, std::int32_t rewardPra2, std::uint8_t rarityVal);
    static void SetRewardClickEvent(engine::SceneObject* widget, const TCommItemData& rewardItem,
                                    std::uint16_t productID);

public:
    // ======== SearchTeam (rules/GFunction_SearchTeam.cpp) ========
    // Search teams (rules/GFunction_SearchTeam.cpp). A team's remaining time is counted on the game's fixed
    // server calendar (UTC+8): its start stamp is read as a date on that calendar and compared with the server's
    // local time, so a changed device clock or zone moves no team's end.
    static std::uint8_t GetSearchTime(std::uint8_t idx);
    static std::uint8_t GetSearchTimeViplv(std::uint8_t idx);
    // The position of the first duration of that many hours; 255 when none.
    static std::uint8_t GetSearchTimeVipLvFromTime(std::uint8_t time);
    static bool CheckSearchTime(std::uint8_t time);
    // The (8,11) payload: every team record the server lists. A payload cut short, or one that names a team
    // outside 1 to 5, stores nothing and gives false, with a log line.
    static bool RecieveSearchTeamState(PacketData& aMsg);
    static void ResetSearchTime(std::uint8_t teamIdx);
    static double UpdateSearchTime(std::uint8_t teamIdx);
    static double GetSecondsLeftBySearchTeamIndex(std::int32_t teamIdx);
    static void ClearSearchTeamTime(std::uint8_t teamIdx);
    static void ClearSearchTeamEvtData(std::uint8_t teamIdx);
    static std::int32_t CheckAllStartSearch();
    static std::int32_t GetMaxiumFinishedSearchTeamIndex();
    static TSearchTeamData GetSearchTeamData(std::uint16_t mapId);
    static TSearchEvtData GetSearchEvtData(std::uint16_t groupId, std::uint16_t evtId);
    static TSearchEvtData GetSearchTeamEvtData(std::uint8_t teamIdx, std::uint16_t evtId);
    // (8,11) and (8,12), each waiting for its reply without keeping the request.
    static void AskServerSeachTeamState(std::uint8_t teamIdx);
    static void AskServerSeachTime();
    // (8,20)'s targets of a material: kept in GRobTargets (a material the table does not hold is dropped there),
    // the players' names cached, and told to the robbery page; none found, an empty list kept and told.
    static void KeepRobTargets(const TRobTargets& found);
    static void KeepNoRobTargets(std::uint16_t matID);
    // (8,23) with one byte 0, waiting for its reply without keeping the request: the robbery materials held.
    static void AskRobMaterials();
    // A group id and, unless it is 0, 24 event ids: the events of the ids that are not 0, in order. Empty for
    // group 0 (no ids follow).
    static std::vector<TSearchEvtData> ReadSearchEvtList(PacketData& aMsg, std::uint16_t& groupId);

    // ======== Server (rules/GFunction_Server.cpp) ========
    // -- first-time hints: bit i of GData::mFirstTimeHintFlag --
    // A flag that changes to set is reported to the game server (7,1), except flags 9 and 15.
    static void SetNoviceFlagAtIdx(std::uint8_t idx, bool state);

    // The one way to send a game-server request that waits for its reply: sends msg as (main, sub) on the game
    // connection and starts that connection's wait for the reply of the same numbers, keeping the request to send
    // again after a reconnection when keep is set; leaveEvt runs when the player leaves the wait. Without a game
    // connection nothing is sent and nothing waits.
    static void SendAndWait(const std::shared_ptr<PacketData>& msg, std::uint8_t main, std::uint8_t sub, bool keep,
                            Action leaveEvt = nullptr);
    // The same for a request that is not kept.
    static void SendAndWait(PacketData& msg, std::uint8_t main, std::uint8_t sub, Action leaveEvt = nullptr);

    // Some connection that exists waits for a reply or keeps a request for a resend.
    static bool IsWaitServer();
    // A frame task: runs onResponse in the first frame in which no connection waits. It never times out itself.
    static FrameTask WaitForServerResponse(Action onResponse);
    static bool IsQEVClientHeartOn() { return GData::mQEVCounter > 0; }
    static bool IsLURClientHeartOn() { return GData::mLURCounter > 0; }
    static void OpenQEVClientHeart();
    static void OpenLURClientHeart();
    static void CloseQEVClientHeart();
    static void CloseLURClientHeart();
    static void SendQEVClientHeart();
    static void SendLURClientHeart();
    // The beat is due: re-arm and send.
    static void QEVClientHeartTimeOut();
    static void LURClientHeartTimeOut();
    // The reply is overdue: re-arm and reconnect, unless that connection waits for another reply.
    static void QEVGetTimeOut();
    static void LURGetTimeOut();

    // ======== Shop (rules/GFunction_Shop.cpp) ========
    // The level of a facility kind; an all-zero level for an unknown kind or a level outside its list.
    static TFacilityLevel GetFacilityLevel(std::uint8_t facilityKind, std::int32_t level);

    // ======== Social (rules/GFunction_Social.cpp) ========
    // Wire readers of the social records (rules/GFunction_Social.cpp). Each reads its record whole; a record cut
    // short leaves the packet's read error set for the caller to drop the message.
    // One mailbox entry as the mail list and the login data carry it.
    static TTextMail ReadTextMail(PacketData& aMsg);
    // One friend entry; the fields the wire does not carry keep TFriendData's own values.
    static TFriendData ReadFriendEntry(PacketData& aMsg);
    // A guild entry: the list form (id first) or, with withId false, the block without the id. withMessage adds the
    // message; withNeeds the four contribution values. The member limit comes from the base facility's level.
    static void ReadGuildEntry(PacketData& aMsg, TGuildData& guild, bool withId, bool withMessage, bool withNeeds);
    // A guild member (withRank: the member list's rank and points) or an applicant.
    static TGuildMemberData ReadGuildMemberEntry(PacketData& aMsg, bool withRank);
    static bool ReadTeamViewHeader(PacketData& aMsg, std::int32_t memberCount, TTeamViewHeader& header);
    // The slot check of ReadTeamViewHeader, for a view whose member count follows its header.
    static bool ChkTeamViewSlots(const TTeamViewHeader& header, std::int32_t memberCount);

    // ======== Stage (rules/GFunction_Stage.cpp) ========
    // The row for the id; an empty record (not stored) when the table lacks it.
    static const TStageData& GetStageData(std::int32_t stageID);
    // Resource names of the on-demand files: the id in five digits.
    static std::u16string GetStageMapFileName(std::int32_t mapID) { return engine::text::format(u"SMAP{0:D5}", mapID); }
    static std::u16string GetAvgFileName(std::int32_t avgID) { return engine::text::format(u"SAVG{0:D5}", avgID); }
    static bool ChkStoryStage(std::int32_t stageID) { return stageID >= 1 && stageID <= 9999; }
    // Story stages below the current one are cleared.
    static bool ChkStoryStageIsClear(std::int32_t stageID) {
        return ChkStoryStage(stageID) && stageID < GData::mNowStoryStageID;
    }
    // The stage's recorded state, -1 when none is stored; map points and other ids read mMapPointState.
    static std::int32_t GetStageState(std::int32_t stageID);
    static bool ChkStageAllClear(std::int32_t stageID);

    // ======== StageIds (rules/GFunction_StageIds.cpp) ========
    static bool ChkRoadStage(std::int32_t stageID) { return stageID >= 10000 && stageID <= 99999; }
    static bool ChkFreeStage(std::int32_t stageID) { return stageID >= 100000 && stageID <= 999999; }
    static bool ChkActivityStage(std::int32_t stageID) { return stageID > 1000000; }
    static bool ChkIsCity(std::int32_t pointID) { return pointID >= 1000 && pointID <= 9999; }
    static bool ChkStageID(std::int32_t stageID) { return stageID != 0; }
    // The map a stage or point lies on; 0 for ids of no kind.
    static std::uint8_t GetMapID(std::int32_t pId);
    static std::uint16_t GetCityIdForStageId(std::int32_t stageId);
    static std::uint16_t GetActCityId(std::uint8_t mapId) { return static_cast<std::uint16_t>(1000 + 10 * mapId); }
    static std::u16string GetMapName(std::uint8_t mapId);
    static std::u16string GetEventIconName(std::int32_t evtType) {
        return engine::text::format(u"EICO{0:D3}", evtType);
    }
    // "x_y" and "x_y_d" (empty pieces dropped); false when a piece is missing or not a number.
    static bool GetPosFromStr(std::u16string_view objName, std::int32_t& posX, std::int32_t& posY);
    static bool GetPosFromStr(std::u16string_view objName, std::int32_t& posX, std::int32_t& posY,
                              std::int32_t& posDistance);
    static std::int32_t GetKeyNum(std::int32_t posX, std::int32_t posY) { return posX * 100 + posY; }
    static bool GetPosFromNum(std::int32_t posNum, std::int32_t& posX, std::int32_t& posY) {
        posX = posNum / 100;
        posY = posNum % 100;
        return true;
    }
    static std::int32_t GetActivityType(std::int32_t stageId) { return stageId / 1000000; }
    static bool ChkAvgID(std::int32_t avgID) { return avgID != 0; }
    static bool ChkMapId(std::uint8_t mapId);
    static bool HasGachaData(std::uint16_t gachaId);
    static TGachaMachine GetGachaMachine(std::uint16_t gachaID);
    static TGachaSave GetGachaSave(std::uint16_t gachaID);
    static TGachaStep GetGachaStep(std::uint32_t stepID);
    static TGachaProb GetGachaProb(std::uint16_t gachaID);
    // The sprite of a gacha tab by its kind; "" for a kind without one.
    static std::string GetGachaBtnSpriteName(std::uint16_t btnID);
    // The profile text a machine's pick-up shows for an npc; "" when missing.
    static std::u16string GetGachaNpcStr(std::uint16_t npcID);
    // Rarity and class of a machine's card by what the machine gives; 0 for a kind outside EHireKind (and the class
    // of an item).
    static std::uint8_t GetCardRare(std::uint16_t cardID, EHireKind hireKind);
    static std::uint8_t GetCardOccuType(std::uint16_t cardID, EHireKind hireKind);
    static bool ChkIsActCity(std::int32_t pointId) { return pointId == 1000 + 10 * GetMapID(pointId); }
    static bool ChkIsOpenPointId(std::uint16_t pointId);
    static bool ChkStageHasMap(std::int32_t stageID);
    // A stage missing from the table counts as one that can be revived in.
    static bool ChkStageIsReborn(std::int32_t stageID);
    // The all-clear bit is set by newStat and was clear before.
    static bool ChkGetAllClearRrward(std::int32_t stageID, std::int32_t newStat);
    static bool ChkIsStartSearch(std::uint8_t teamIdx);
    static bool ChkIsInMemberTeam(std::int32_t charIndex);
    static bool ChkIsInSearchTeam(std::int32_t teamNum, std::int32_t charIndex);
    static bool ChkDefendOpen();
    static TCardCollectData GetCardCollectData(std::uint16_t npcId);
    static TCardCollectInfo GetCardCollectInfo(std::uint16_t npcId);
    // -1 bad data, 0 nothing to show, 1 city closed, 2 an earlier stage open, 3 character not met, 4 bond too low,
    // 5 stage not cleared.
    static std::int32_t ChkCharSkillLearn(std::int32_t stageId, std::uint16_t npcId);
    // Queues a hint for each stage that a bond change from before to after opened.
    static void ChkForNewStageAppear(const TCardCollectData& before, const TCardCollectData& after);
    // The partners of the stage's current step (the first step before its first clear); none for an unknown stage
    // or a step out of range.
    static std::vector<TStagePartner> GetStagePartners(std::int32_t stageID);
    // The first partner of the stage's current step; all 0 when it has none.
    static void GetStagePartner(std::int32_t stageID, std::uint16_t& charID, std::uint8_t& charLevel,
                                std::uint16_t& charAI);
    // The skills that cleared stages have unlocked, composite skills spread into their parts.
    static std::vector<std::uint16_t> GetCharSkillList(std::uint16_t charID);
    // 1021 during the tutorial; else the last home town whose unlock stage is cleared, 0 for none.
    static std::uint16_t GetHometownIdByStageClear();
    // The home-town row of that id; an unknown id gives an empty row.
    static THometownData GetHometownDataById(std::uint16_t homeId);
    static std::u16string GetHometownNameByStageClear() { return GetCityNameStr(GetHometownIdByStageClear()); }

    static TActStageData GetActStageData(std::int32_t stageId);
    static std::u16string GetActIconResName(std::int32_t stageId);
    // The first group with that id in banner order; the first group when none has it, an empty one when there
    // are no groups.
    static TActStageGroupData GetActStageGroupData(std::uint8_t groupId);
    // 0 when no group has that id.
    static std::int32_t GetActStageGroupDataIdx(std::uint8_t groupId);
    // The angle at vecA between the horizontal and the line to vecB, 0 to 90 degrees from whole-unit distances;
    // 0 for two points that lie closer than one unit in both directions.
    static float GetDegreeForTwoVector(engine::Vec2 vecA, engine::Vec2 vecB);
    // Red in bits 0-7, green 8-15, blue 16-23; alpha 1 one way, ignored the other.
    static engine::Color GetColorFromRGB(std::int32_t rgbVal);
    static std::int32_t GetRGBFromColor(engine::Color clrVal);

    // ======== StageRules (rules/GFunction_StageRules.cpp) ========
    // (2,36), waiting for its reply without keeping the request.
    static void AskStageBouns();
    static void ChkStageBounsIsEnd();
    // 1 with no bonus in force.
    static std::int32_t GetExploreBonus();
    static std::int32_t GetMoneyBonus(std::int32_t aMoney);
    static std::uint16_t GetApBouns(std::uint16_t oriAp);
    // (16,0), waiting for its reply with the request kept for a resend.
    static void AskServerActStageList();
    static void ReciveActGroupKey(PacketData& aMsg, std::uint8_t groupId);
    static void ReciveActGroupKeys(PacketData& aMsg);
    static bool ChkGroupKeyCount(std::uint8_t groupId);
    // The stage's action points, the bonus in force applied.
    static std::uint16_t GetStageCost(std::int32_t stageId);
    // False for a stage not in the table.
    static bool ChkStageCost(std::int32_t stageId);
    static bool ChkBouns();
    static bool ChkApBouns(std::int32_t stageId);
    static bool ChkStageKindApBouns(std::uint8_t stageKind);
    static bool ChkQuickStageCost() { return GData::mRoleData.InstructionTicket != 0; }
    // The bonus period in force is over (true when no end is set).
    static bool CheckTimeSendStageBouns();
    // aCount more would overflow the bag; an item only overflows a stack it already has.
    static bool ChkBagFullEX(EBagType bagType, std::uint16_t itemID, std::int32_t aCount);
    static EBagType GetFullBagType(std::int32_t aID, std::int32_t aCount);
    static bool ChkRewardBagFull(const TCommItemData& chkReward);
    static void AnalyzeLukcyBagQuantity(const TLuckyBagData& data, std::int32_t& card, std::int32_t& weapon,
                                        std::int32_t& armor, std::unordered_map<std::int32_t, std::int32_t>& otherDic);

    // ======== Suit (rules/GFunction_Suit.cpp) ========
    // -- equipment suits (slot order weapon, head, body, pants, hand, other; id 0 an empty slot) --
    static std::vector<TSuitUnit> getSuitEffByEquip(std::uint16_t weaponID, std::uint16_t headID, std::uint16_t bodyID,
                                                    std::uint16_t pantsID, std::uint16_t handID, std::uint16_t otherID);
    static std::vector<TSuitUnit> getSuitEffByEquipIdx(std::int32_t weaponIdx, std::int32_t headIdx,
                                                       std::int32_t bodyIdx, std::int32_t pantsIdx,
                                                       std::int32_t handIdx, std::int32_t otherIdx);
    static std::vector<std::uint16_t> getSuitByAllEquip(std::uint16_t weaponID, std::uint16_t headID,
                                                        std::uint16_t bodyID, std::uint16_t pantsID,
                                                        std::uint16_t handID, std::uint16_t otherID);
    static std::vector<std::uint16_t> getSuitByOneEquip(std::uint16_t weaponID, std::uint16_t headID,
                                                        std::uint16_t bodyID, std::uint16_t pantsID,
                                                        std::uint16_t handID, std::uint16_t otherID);
    // Empty for a slot above 5.
    static std::vector<std::uint16_t> getSuitIdByEquipID(std::uint8_t equipKind, std::uint16_t equipId);
    static std::u16string getSuitName(std::uint16_t suitID);
    static std::u16string getSuitEffName(std::uint16_t suitEffID);

    // The owned weapon's id for wpIndex 0 or more (0 when none), else the character's own weapon.
    static std::uint16_t GetCharWeaponID(std::uint16_t charID, std::int32_t wpIndex);

    // ======== Team (rules/GFunction_Team.cpp) ========
    static void GetLeaderInfo(std::uint16_t& charID, std::uint16_t& wpID);
    // 0 for a team without a counted member.
    static std::int32_t GetTeamLv(std::uint8_t teamIdx, bool isSup);
    static bool IsSameChar(std::int32_t charIndex, const TBattleCharData& charData2);
    static std::vector<TTeamInfoData> GetTeamInfoList(std::uint8_t teamIdx);
    // memberCount records of 21 bytes; the records skip the friend's slot.
    static std::vector<TTeamInfoData> GetTeamInfoList(std::uint8_t friendIdx, PacketData& pData,
                                                      std::int32_t memberCount);
    static std::int32_t GetTeamTotalBattleValue(std::int32_t teamNum);
    static std::int32_t GetFowardTeamTotalBattleValue(std::int32_t teamNum);
    static std::int32_t GetTeamMemberNum(std::int32_t teamNum);
    // 10003 for a team without cards.
    static std::int32_t GetTeamRndCharID();
    // The co-op room slot of the player; -1 when none.
    static std::int32_t GetConnMemIdx(std::uint32_t playerID) {
        for (std::size_t i = 0; i < GData::mConnMemAry.size(); ++i)
            if (GData::mConnMemAry[i].playerID == playerID) return static_cast<std::int32_t>(i);
        return -1;
    }

    static bool HasStageLimit(std::int32_t stageID);
    // limitState: the six result bytes (occupations, team value, single value, members, sex, repeat mode).
    static bool CheckStageLimit(std::int32_t stageID, std::int32_t teamNum, bool hasFriend,
                                const TFriendData& friendData, std::array<std::uint8_t, 6>& limitState);
    static std::uint8_t CheckBattlVal(std::int32_t valLimit, std::int32_t teamNum);
    static std::uint8_t CheckMemberBattleVal(std::int32_t valLimit, std::int32_t battleVal);
    static std::uint8_t CheckMemberBattleVal(std::int32_t valLimit, const TCharacterData& characterData) {
        return CheckMemberBattleVal(valLimit, GetCharBattleVal(characterData));
    }
    static std::uint8_t CheckCharSex(std::int32_t valLimit, const TBattleCharData& battleChar);
    static bool ChkMemberClass(std::int32_t limitVal, const TBattleCharData& cData);

    // ======== Text (rules/GFunction_Text.cpp) ========
    // A story line; "……" for an unknown id.
    static std::u16string GetText(std::int32_t idKey);
    // The name before the first "@"; "Stage-" and the id for an unknown id.
    static std::u16string GetStageName(std::int32_t stageID);
    // The title with the co-op difficulty (connectID / 10000: 1 to 3) in front.
    static std::u16string GetConnectBattleTitleStrWithLevel(std::uint16_t connectID);
    static std::u16string GetGachaName(std::uint16_t gachaID);
    // The first line of the list for the stage, step and line number; an all-zero record without text when none.
    static TNpcMessageData GetNpcMessageStr(std::int32_t stageId, std::int32_t stepId, std::int32_t npcIdx);
    // The name of a character owned by the given player: for the avatar (npc 10001) that player's name when it is
    // known (asking the server for it otherwise), else the character's own name.
    static std::u16string GetCharNameOfPlayer(std::uint16_t charID, std::uint32_t playerID);
    // The player's own role name, or another player's cached name escaped for markup labels; "" when not cached,
    // in which case needAsk sends (15,20) for it.
    static std::u16string GetPlayerNameFromCache(std::uint32_t playerID, bool needAsk);
    // The text of one effect of an equipment skill with up to three numbers (hundredths or tenths for the effects
    // counted so).
    static std::u16string GetEquipmentSkill(std::uint16_t skillEffID, std::uint16_t num1, std::uint16_t num2,
                                            std::uint16_t num3);
    // The title of the help page titleID in the help group; with several such pages the last one.
    static std::u16string GetHelpChildTitleStr(std::uint16_t groupId, std::uint16_t titleID);
    // The same from "group_page".
    static std::u16string GetHelpChildTitleStr(std::u16string_view keywordsID);
    static std::vector<THelpChildData> GetHelpChildData(std::uint16_t groupId);
    // Names of enumerations, as common texts.
    static std::u16string GetCharacterProfessionStr(std::int32_t Profession);
    static std::u16string GetCharacterGenderStr(std::int32_t charGender);
    static std::u16string GetEnergyStr(std::int32_t energyKind);
    static std::u16string GetBagKindStr(std::int32_t bagKind);
    static std::u16string GetWeaponKindString_L(std::uint8_t weaponkind);
    static std::u16string GetWeaponKindString_S(std::uint8_t weaponkind);
    static std::u16string GetDefKindString(std::uint8_t kind);
    static std::u16string GetOtherKindString(std::uint8_t kind);
    // Other players' texts go into labels that read colour markup: every "[" is followed by a zero-width space, so
    // no tag can form while the text looks and measures the same. Escaping an escaped text changes nothing.
    // Decided once for the whole game: such a text is escaped where it enters the client, by the message handler
    // or the shared reader that takes it off the wire (or the store's own setter, as the name cache's), and is
    // stored escaped; look-ups and screens hand it on as it stands, so no screen has to remember.
    static std::u16string EscapeMarkup(std::u16string_view text);

    // ======== Time (rules/GFunction_Time.cpp) ========
    // The per-frame step of the game clock: GData::mGameSec += deltaTime, GData::mGameMSec from it (truncated),
    // then the heart-beat checks of the game connection and of the second connection.
    static void UpdateGameSec(float deltaTime);
    // The same with this frame's delta as the game clock counts it; the app frame and every scene without it call
    // this one, so that all of them advance the clock alike.
    static void UpdateGameSec();
    // Device UTC now + GData::mServerClientTimeGap; GetFixedServerLocalTime on the game's UTC+8 calendar.
    static engine::DateTime GetFixedServerUtcTime();
    static engine::DateTime GetFixedServerLocalTime();
    static double GetUtcNowFixedServerUnix();
    static double GetUtcNowTimeUnix();
    // Re-measures the gap from a server message's current time in Unix seconds.
    static void SetServerClientTimeGap(double serverUnixSecs);
    // 1970-01-01 + secondsPassed, unmarked; the UTC form converted to the device's own zone; + 28800 s.
    static engine::DateTime UnixTimeToSystemDateTime(double secondsPassed);
    static engine::DateTime UtcUnixTimeToLocalDateTime(double secondsPassed);
    static engine::DateTime UtcTimeToLocalTime(engine::DateTime time);
    static double GetDateTimeUnix(engine::DateTime dateTime);
    // The device's local clock has reached the hour (the minute) of the date.
    static bool ChkTimeOver(const TDate& dTime);
    static bool ChkTimeOver(const TDateCustom& cusTime);
    // Day of month of weekday `week` (1 Monday .. 7 Sunday) in the week of now; the date-time of a weekly time
    // (day 1..7 of year 1, month 1, with its time of day) in the week of now.
    static std::int32_t GetDayFromWeek(std::int32_t week, engine::DateTime now);
    static engine::DateTime GetDayTimeFromWeek(engine::DateTime weekTime, engine::DateTime now);
    // Two units with their names; one unit from a text with a place for the number; prefix, number and unit.
    static std::u16string GetExtraTime(std::uint32_t timeSec);
    // The names of days, hours, minutes and seconds as GetExtraTime sets them between its numbers, and its text
    // appended in place with them: a timer that rewrites its label every second takes them once.
    using TimeUnitNames = std::array<std::u16string, 4>;
    static TimeUnitNames GetExtraTimeUnits();
    static void AppendExtraTime(std::u16string& out, std::uint32_t timeSec, const TimeUnitNames& units);
    static std::u16string GetExpireTimeString(std::uint32_t timeSec);
    static void WriteExpireTimeString(std::u16string& out, std::uint32_t timeSec);
    static std::u16string SwitchTimeFormat(std::int64_t aTime);
};
