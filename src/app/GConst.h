/*
 * Gathers compile-time facts only: there is no state to set up, no order of calls, and no object
 * of the class is needed. Being static constexpr, each member is implicitly inline, so many
 * sources can include the header and still link, and a change to a value reaches a source only
 * when it is recompiled. The string views point at literals, which live as long as the program, so
 * a view can be kept without copying. Several values depend on each other by arithmetic or by
 * position, such as counts, paired arrays and adjoining id ranges, but most of these are separate
 * literals that have to be changed together.
 */
#pragma once

#include "engine/core/Math.h"
#include "rules/texts/RewardTexts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The game's fixed facts. Names of resources, files, scene objects, web keys and addresses are UTF-8, as the
// engine takes them; texts that reach a label (markup, display formats) are UTF-16. Name formats go through the
// composite formatter ("BG{0:D4}"). The password cipher's key and IV are not here: they are secrets, read from
// Secrets (app/Secrets.h) only.
class GConst {
public:
    // ---- application and account ----
    static constexpr std::string_view BUNDLE_VERSION = "1.0.51";
    static constexpr std::string_view PROJECT_NAME = "ZUN";
    // The trailing slash is part of the value, so a path put behind it brings none of its own.
    // There is no scheme in front.
    static constexpr std::string_view URL_CACHING_DOMAIN = "localhost/";
    // Carries its extension, unlike the data table names below, which take theirs from
    // DATA_SAVE_EXT.
    static constexpr std::string_view GAME_SERVER_IP_FILE = "ServerIP.txt";
    static constexpr std::string_view RELEASE_DATA_SERVER_STR = "Release";
    // Suffixes of account names bound to outside sign-in.
    static constexpr std::string_view FB_ACCOUNT_STR = "@fb";
    // One character longer than FB_ACCOUNT_STR (4 against 3), so code that cuts a suffix off has
    // to use the size of the one that matched, not a fixed length.
    static constexpr std::string_view GOOGLE_ACCOUNT_STR = "@goo";

    // ---- connection and restart ----
    static constexpr std::int32_t MINUTES_TO_RESTART = 60;
    // Minutes, while the heart-beat values below are seconds: this is 60 seconds, and the 60 of
    // its neighbours is 3600.
    static constexpr std::int32_t MINUTES_TO_RECONNECT = 1;
    static constexpr std::int32_t MINUTES_TO_POSTACH = 60;
    // The same limit as the socket's own RESEND_MAX_COUNT, which is the one the error handling reads.
    static constexpr std::int32_t TRY_CONNECT_COUNT = 3;
    // Heart-beat interval and time-out in seconds, game server and second server.
    static constexpr std::int32_t SEC_QEV_SEND = 30;
    // Ten seconds longer than SEC_QEV_SEND. A time-out no longer than the interval could run out
    // before the next beat is even due, so raise the two together.
    static constexpr std::int32_t SEC_QEV_TIMEOUT = 40;
    static constexpr std::int32_t SEC_LUR_SEND = 30;
    // The same ten-second margin over SEC_LUR_SEND. Each server has its own pair, so tuning one
    // leaves the other as it was.
    static constexpr std::int32_t SEC_LUR_TIMEOUT = 40;
    // Lies 200 below CONNECT_ERROR_STRID_SHIFT: codes 0 to 199 added to it give 100 to 299 and
    // stay clear of the connection-error texts.
    static constexpr std::int32_t DISCONN_RESULT_STRID_SHIFT = 100;
    // A connection error with code n is reported with common text CONNECT_ERROR_STRID_SHIFT + n.
    static constexpr std::int32_t CONNECT_ERROR_STRID_SHIFT = 300;
    // Equals CONNECT_ERROR_STRID_SHIFT + 1, the text that error code 1 gets by the rule above. It
    // is a literal, so moving the shift does not move it.
    static constexpr std::int32_t CONNECT_ERROR_CODE2_STRID = 301;

    // ---- recovery times and spacings (seconds unless the name says hours) ----
    static constexpr std::int32_t SEC_ONE_ENERGY_RECOVER = 180;
    // Four hours: 4 x 3600.
    static constexpr std::int32_t SEC_ONE_DATE_RECOVER = 14400;
    static constexpr std::int32_t SEC_ONE_CLASS_RECOVERY = 3600;
    static constexpr std::int32_t SEC_ONE_ROB_RECOVERY = 3600;
    static constexpr std::int32_t SEC_ONE_CONNECT_RECOVERY = 3600;
    // Half an hour, against the full hour of the three recoveries above it.
    static constexpr std::int32_t SEC_ONE_CRUSADE_RECOVERY = 1800;
    static constexpr std::int32_t SEC_TO_NOTIFY = 14400;
    // The one value of this group in hours. Multiply by 3600 before comparing it with the others:
    // 24 becomes 86400 seconds.
    static constexpr std::int32_t CHANGE_NAME_HOUR = 24;
    static constexpr std::int32_t CHK_PARTNER_SPACING_TIME = 60;
    static constexpr std::int32_t GET_FRIENDCHECK_SPACING_TIME = 5;
    static constexpr std::int32_t GET_FRIEND_SPACING_TIME = 60;
    static constexpr std::int32_t CHK_INFIRMARY_SPACING_TIME = 10;
    // 60 days: 60 x 86400 seconds.
    static constexpr std::int32_t TIME_HIDE_LIMIT = 5184000;

    // ---- data tables (file names without extension, in load order) ----
    static constexpr std::string_view DATA_FILE_PATH = "Resources/data/";
    // The dot is included here and the closing slash in DATA_FILE_PATH, so plain joining works:
    // path, "Skill" and extension give Resources/data/Skill.bytes.
    static constexpr std::string_view DATA_SAVE_EXT = ".bytes";
    // The number of names from FILE_NAME_AI_DATA to FILE_NAME_LEGAL_STR_DATA, both included. It is
    // written by hand and no assertion here compares it with the list, so adding or removing a
    // table there means changing it too.
    static constexpr std::int32_t DATA_LOAD_NUM = 107;

    // First in load order. The values keep the exact capitals of the files, which are not uniform
    // (compare "vip", "facility" and "Mission"): on a case-sensitive file system, as on Android,
    // another spelling finds nothing.
    static constexpr std::string_view FILE_NAME_AI_DATA = "AIChart_C";
    static constexpr std::string_view FILE_NAME_MAP_DATA = "MapData_C";
    static constexpr std::string_view FILE_NAME_ITEM_DATA = "Item_C";
    static constexpr std::string_view FILE_NAME_SKILL_DATA = "Skill";
    static constexpr std::string_view FILE_NAME_STAGE_DATA = "StageData_C";
    static constexpr std::string_view FILE_NAME_LV_EXP_DATA = "LvUp";
    static constexpr std::string_view FILE_NAME_MAKERDATA = "Manufacture_C";
    static constexpr std::string_view FILE_NAME_GACHA_DATA = "Gacha_C";
    static constexpr std::string_view FILE_NAME_GACHA_PROP_DATA = "GachaProp";
    static constexpr std::string_view FILE_NAME_STORE_DATA = "Store_C";
    static constexpr std::string_view FILE_NAME_EQUIP_DATA = "Equipment_C";
    static constexpr std::string_view FILE_NAME_GUILD_DATA = "Guild_C";
    static constexpr std::string_view FILE_NAME_BATTLE_DATA = "Battle_C";
    static constexpr std::string_view FILE_NAME_BANNER_DATA = "Banner";
    static constexpr std::string_view FILE_NAME_MEMORY_DATA = "Memory";
    static constexpr std::string_view FILE_NAME_ROBBERY_DATA = "Robber";
    static constexpr std::string_view FILE_NAME_FORGING_DATA = "WeaponForging";
    static constexpr std::string_view FILE_NAME_EQUIPPRICE_DATA = "EquipmentPrice";
    static constexpr std::string_view FILE_NAME_PACKAGE_DATA = "package_C";
    static constexpr std::string_view FILE_NAME_HELPSTR_DATA = "HelpStr";
    static constexpr std::string_view FILE_NAME_EVENT = "Event_C";
    static constexpr std::string_view FILE_NAME_LUCKYBAG_DATA = "LuckyBag_C";
    static constexpr std::string_view FILE_NAME_HOMETOWN_DATA = "Hometown";
    static constexpr std::string_view FILE_NAME_L2D_ACTION_SET_DATA = "L2DActionSet";
    static constexpr std::string_view FILE_NAME_EXCHANGE_DATA = "Exchange_C";
    static constexpr std::string_view FILE_NAME_STOYRCITY_DATA = "Story_C";
    // Constant and file share no word here, and the same goes for FILE_NAME_NOVICETEACH ("Guide"),
    // FILE_NAME_ROTARY_DATA ("FortuneWheel_C") and FILE_NAME_TOWER_DATA ("Challenge_C"). Look for
    // the code by the constant and for the table by the value.
    static constexpr std::string_view FILE_NAME_SYSTEMSAY_DATA = "LoginNews";
    static constexpr std::string_view FILE_NAME_EXCEED_DATA = "Exceed_C";
    static constexpr std::string_view FILE_NAME_CHAR_DATA = "Character_C";
    static constexpr std::string_view FILE_NAME_NOVICETEACH = "Guide";
    static constexpr std::string_view FILE_NAME_CLASS_REWARD_DATA = "RankPvP_Prize";
    static constexpr std::string_view FILE_NAME_CARD_COLLECT_DATA = "collect_C";
    // Starts with a capital, while the neighbouring "collect_C" does not, so neither name can be
    // built from the other.
    static constexpr std::string_view FILE_NAME_CARD_COLLECT_DISPLAY_DATA = "CollectList_C";
    static constexpr std::string_view FILE_NAME_LOGIN_REWARD_DATA = "LoginReward_C";
    static constexpr std::string_view FILE_NAME_HOMETOWN_TALK_DATA = "HometownTalk";
    static constexpr std::string_view FILE_NAME_MORALE_ROUTINE_DATA = "moraleData";
    static constexpr std::string_view FILE_NAME_FACILITY_LEVEL_DATA = "facility";
    static constexpr std::string_view FILE_NAME_KEYWORD_CONTROL = "KeywordControl";
    static constexpr std::string_view FILE_NAME_TOUCHCOORD_DATA = "SkinshipAreaCoord";
    static constexpr std::string_view FILE_NAME_WEAPON_SKELETON_DATA = "WeaponSkeleton";
    static constexpr std::string_view FILE_NAME_EQUIPABLEGROW = "EquipLvUp_C";
    static constexpr std::string_view FILE_NAME_DEFENCE_REWARD_DATA = "DefenceReward";
    static constexpr std::string_view FILE_NAME_FRONTIER_REWARD_DATA = "FrontierReward_C";
    static constexpr std::string_view FILE_NAME_DEFENCE_DATA = "Defence_C";
    static constexpr std::string_view FILE_NAME_EVENT_REWARD_DATA = "ActLoginReward_C";
    static constexpr std::string_view FILE_NAME_CONNECT_BATTLE_DATA = "TeamFight_C";
    static constexpr std::string_view FILE_NAME_LOADING_CHAR_DATA = "LoadingChar";
    static constexpr std::string_view FILE_NAME_DAILY_AP_DATA = "DailyAP";
    static constexpr std::string_view FILE_NAME_WEAPONEFFECT_DATA = "AttackEffect";
    static constexpr std::string_view FILE_NAME_FIRSTWEEK_BONUS_DATA = "SevenDaysLogin";
    static constexpr std::string_view FILE_NAME_MISSION_DATA = "Mission";
    static constexpr std::string_view FILE_NAME_STAGE_BONUS_DATA = "StageBonus_C";
    static constexpr std::string_view FILE_NAME_LV_PRESENT_DATA = "LvPresent_C";
    static constexpr std::string_view FILE_NAME_ROTARY_DATA = "FortuneWheel_C";
    static constexpr std::string_view FILE_NAME_PAYBAG_DATA = "PayBag_C";
    static constexpr std::string_view FILE_NAME_L2DSELL_DATA = "L2Dsell_C";
    static constexpr std::string_view FILE_NAME_CRUSADE_DATA = "Crusade_C";
    static constexpr std::string_view FILE_NAME_SANCTUARY_DATA = "SanctuaryBattle_C";
    static constexpr std::string_view FILE_NAME_SUIT_DATA = "Suit";
    static constexpr std::string_view FILE_NAME_SUIT_EFFECT_DATA = "SuitEffect";
    static constexpr std::string_view FILE_NAME_BATTLE_TALK_DATA = "BattleTalk";
    static constexpr std::string_view FILE_NAME_VIP_DATA = "vip";
    static constexpr std::string_view FILE_NAME_CASHFLOW_DATA = "CashFlowData_C";
    static constexpr std::string_view FILE_NAME_KIZUNA_DATA = "KizunaReward_C";
    static constexpr std::string_view FILE_NAME_SEARCHTEAM_DATA = "SpecialEvtGroup_C";
    // Not "New" in front of FILE_NAME_PAYBAG_DATA: that one is "PayBag_C" with a capital B, this
    // one has a small b.
    static constexpr std::string_view FILE_NAME_NEWPAYBAG_DATA = "NewPaybag_C";
    static constexpr std::string_view FILE_NAME_GENE_UNLOCK_DATA = "Geneunlock_C";
    static constexpr std::string_view FILE_NAME_POTENTIAL_TABLE_DATA = "Potential_C";
    static constexpr std::string_view FILE_NAME_TOWER_DATA = "Challenge_C";
    // The 70th of the 107. Names ending in Str gather from here to the end of the list, with
    // HelpStr as the early one in 20th place. A name inserted before this point shifts the place
    // of all that follow.
    static constexpr std::string_view FILE_NAME_CHARSTR_DATA = "CharacterStr";
    // Ends in the whole of FILE_NAME_STAGE_NPCTALK_DATA ("NpcTalkStr"), so the two can be told
    // apart only by comparing full names, not endings.
    static constexpr std::string_view FILE_NAME_STEP_NPCTALK_DATA = "StepNpcTalkStr";
    static constexpr std::string_view FILE_NAME_EXCHANGESTR_DATA = "ExchangeStr";
    static constexpr std::string_view FILE_NAME_CRUSADE_STR_DATA = "CrusadeStr";
    static constexpr std::string_view FILE_NAME_TEXT_DATA = "TextData";
    static constexpr std::string_view FILE_NAME_TIP_STR_DATA = "TipStr";
    static constexpr std::string_view FILE_NAME_ITEMSTR_DATA = "ItemStr";
    static constexpr std::string_view FILE_NAME_MAIL_STR_DATA = "MailboxStr";
    static constexpr std::string_view FILE_NAME_GACHASTR_DATA = "GachaStr";
    static constexpr std::string_view FILE_NAME_SKILLSTR_DATA = "SkillStr";
    static constexpr std::string_view FILE_NAME_COMMSTR_DATA = "CommonStr";
    static constexpr std::string_view FILE_NAME_STORE_STR_DATA = "StoreStr";
    static constexpr std::string_view FILE_NAME_EFFECTSTR_DATA = "EffectStr";
    static constexpr std::string_view FILE_NAME_CITYNAMESTR_DATA = "CityNameStr";
    static constexpr std::string_view FILE_NAME_MEMORY_STR_DATA = "MemoryStr";
    static constexpr std::string_view FILE_NAME_NPCTEAMSTR_DATA = "NpcTeamStr";
    static constexpr std::string_view FILE_NAME_PACKAGE_STR_DATA = "packageword";
    static constexpr std::string_view FILE_NAME_DIRTYWORD_STR_DATA = "DirtyStr";
    static constexpr std::string_view FILE_NAME_CHANCEEVTSTR_DATA = "ChanceEvtStr";
    static constexpr std::string_view FILE_NAME_STAGENAMESTR_DATA = "StageNameStr";
    static constexpr std::string_view FILE_NAME_LUCKYBAG_STR_DATA = "LuckyBagStr";
    static constexpr std::string_view FILE_NAME_STRENGTHENSTR_DATA = "StrengthenStr";
    static constexpr std::string_view FILE_NAME_RANDOMNAME_STR_DATA = "RandomNameStr";
    static constexpr std::string_view FILE_NAME_LIVE2D_TALK_STR_DATA = "Live2Dword";
    static constexpr std::string_view FILE_NAME_STAGE_NPCTALK_DATA = "NpcTalkStr";
    static constexpr std::string_view FILE_NAME_SYSTEMSAY_STR_DATA = "LoginNewsStr";
    static constexpr std::string_view FILE_NAME_CONNECT_BATTLE_STR_DATA = "TeamFightStr";
    static constexpr std::string_view FILE_NAME_EQUIPSTR_DATA = "EquipmentStr";
    static constexpr std::string_view FILE_NAME_DEFENCE_STR_DATA = "DefenceStr";
    static constexpr std::string_view FILE_NAME_EVENT_STR_DATA = "EventStr";
    static constexpr std::string_view FILE_NAME_MISSION_STR_DATA = "MissionStr";
    static constexpr std::string_view FILE_NAME_BATTLE_TALK_STR_DATA = "BattleTalkStr";
    static constexpr std::string_view FILE_NAME_SUIT_STR_DATA = "SuitStr";
    static constexpr std::string_view FILE_NAME_SUITEFF_STR_DATA = "SuitEffectStr";
    static constexpr std::string_view FILE_NAME_UISTR_DATA = "UIStr";
    static constexpr std::string_view FILE_NAME_CONSTRACT_STR_DATA = "ConstractStr";
    static constexpr std::string_view FILE_NAME_TOWERSTR_DATA = "ChallengeStr";
    static constexpr std::string_view FILE_NAME_LEGAL_STR_DATA = "LegalStr";
    // Loaded by the model preloading, not among the 107.
    static constexpr std::string_view FILE_NAME_MOTION_DATA = "MotionData";
    // This name and the next stand outside DATA_LOAD_NUM as well: the count is used up at
    // FILE_NAME_LEGAL_STR_DATA, and with these three it would be 110.
    static constexpr std::string_view FILE_NAME_CHAR_SKILL_DATA = "CharSkill";
    static constexpr std::string_view FILE_NAME_FATALSKILL_DATA = "FatalSkill";

    // ---- local save files ----
    static constexpr std::string_view NEWPAYBAG_ID_SAVE_FILE = "data0049.sav";
    // The save names are complete, extension included. Renaming one means that data already stored
    // on a device under the old name is no longer found.
    static constexpr std::string_view STAGE_SAVE_FILE = "stage.sav";
    static constexpr std::string_view STAGEMAP_SAVE_FILE = "stagemap.sav";
    static constexpr std::string_view BATTLE_FRIEND_SAVE_FILE = "battleFriend.sav";
    static constexpr std::string_view BATTLE_START_SAVE_FILE = "battleStart.sav";
    static constexpr std::string_view BATTLE_TURN_SAVE_FILE = "battleTurn.sav";
    // The placeholder has no width, so the argument goes in unpadded: 7 gives dat0048_7.sav. Each
    // argument value thus has a file of its own, and the pattern has to be formatted before it is
    // used as a name.
    static constexpr std::string_view SORT_SAVE_FILE = "dat0048_{0}.sav";  // one argument
    static constexpr std::string_view NEWCHAR_SAVE_FILE = "newchar.sav";

    // ---- resource names and name formats (formats take the numeric id) ----
    static constexpr std::string_view LOCK_PIC = "UI_032";
    // The lower number is the open state: 031 is unlocked and 032 is locked.
    static constexpr std::string_view UNLOCK_PIC = "UI_031";
    // D4 sets a least width, not a greatest: 7 becomes BG0007, and 12345 becomes BG12345 with no
    // digit lost. The other D formats below behave the same way with their own widths.
    static constexpr std::string_view BGPIC_NAME = "BG{0:D4}";
    // Three digits: MAIN_BGM_ID, which is 2, becomes BGM002.
    static constexpr std::string_view BGM_NAME = "BGM{0:D3}";
    // Only a prefix, unlike BGM_NAME. It has no placeholder, so formatting it with an id would
    // return plain "SE" and lose the id; the rest of the name has to be appended.
    static constexpr std::string_view SE_NAME = "SE";
    // Five digits: 17 becomes EF00017, the same name that TOUCH_EFT_FILENAME spells out.
    static constexpr std::string_view EFF_NAME = "EF{0:D5}";
    // The same prefix without a placeholder, for names whose remainder is appended as text instead
    // of being formatted from a number.
    static constexpr std::string_view EFF_NAME2 = "EF";
    static constexpr std::string_view AVG_CHAR_NAME = "CBPNG";
    static constexpr std::string_view AVG_LIVE2D_NAME = "L2D";
    static constexpr std::string_view AVG_TOUCH2D_NAME = "T2D";
    static constexpr std::string_view AVG_FILE_NAME = "SAVG{0:D5}";
    static constexpr std::string_view AVG_ITEM_NAME = "AITEM{0:D3}";
    static constexpr std::string_view BLOCK_GRP_NAME = "BLK{0:D3}";
    static constexpr std::string_view BLOCK_PIC_NAME = "p{0:D5}";
    static constexpr std::string_view MAP_COMP_NAME = "CMP{0:D5}";
    static constexpr std::string_view EVT_ICON_NAME = "EICO{0:D3}";
    static constexpr std::string_view STAGE_MAP_FILE_NAME = "SMAP{0:D5}";
    // No padding: 1 gives controller1, not controller01.
    static constexpr std::string_view CONTROLLER_NAME = "controller{0}";
    static constexpr std::string_view SMALL_CHAR_MODEL = "CM";
    static constexpr std::string_view CHAR_PICS_NAME = "CS";
    static constexpr std::string_view WEAPON_PICS_NAME = "WS";
    static constexpr std::string_view ARMOR_PICS_NAME = "AS";
    static constexpr std::string_view ITEM_PICS_NAME = "IS";
    static constexpr std::string_view SYSTEMSAY_PICS = "BANNER{0:D3}";
    static constexpr std::string_view GUILD_PIC_STR = "G";
    static constexpr std::string_view PU_CHAR_BANNER = "GC{0:D5}";
    // Shares its name space with the lock pictures: the argument 31 gives UI_031, which is
    // UNLOCK_PIC, and 32 gives LOCK_PIC.
    static constexpr std::string_view VIP_SPRITE_NAME = "UI_{0:D3}";
    static constexpr std::string_view CONNECT_STAGE_PIC = "TF{0:D3}";
    static constexpr std::string_view FSTCHARGE_DEMO_VIDEO = "Video/evtvideo_{0}.mp4";
    static constexpr std::string_view TARVO_LOGO_VIDEO = "video/tarvo.mp4";
    // Two digits and the extension come with the pattern: 3 becomes I03.mtn, so nothing is to be
    // appended.
    static constexpr std::string_view IDLE_ANI_NAME = "I{0:D2}.mtn";
    static constexpr std::string_view ACT_ANI_NAME = "A{0:D2}.mtn";
    // Faces end in .exp, while the idle and action patterns above end in .mtn, so the three are
    // not interchangeable by swapping the letter alone.
    static constexpr std::string_view FACE_ANI_NAME = "F{0:D2}.exp";
    static constexpr std::string_view WEAPON_HEAD_LETTER = "WP";
    // Four entries, indices 0 to 3. The letters skip c (index 2 is d and index 3 is e), so take
    // the name from the array and don't compute the letter from the index.
    static constexpr std::array<std::string_view, 4> REWARD_SMALLPIC_AY = {"UIp_002a", "UIp_002b", "UIp_002d",
                                                                           "UIp_002e"};
    static constexpr std::string_view REWARD_PIC_STR = "UIr_{0:D3}";
    // CHAR_PICS_NAME followed by 10000, written out as one literal; a change of that prefix does
    // not reach it.
    static constexpr std::string_view EMPTY_CARD_ICON = "CS10000";
    static constexpr std::string_view DEFAULT_RARE_STR = "00_Ns";
    // What REWARD_PIC_STR gives for 32 (UIr_032) plus an underscore, so it is a prefix that still
    // needs an ending.
    static constexpr std::string_view KEY_SPRITE = "UIr_032_";
    // The form EFF_NAME gives for 18, one above the touch effect's 17.
    static constexpr std::string_view DRAG_EFT_FILENAME = "EF00018";
    static constexpr std::string_view TOUCH_EFT_FILENAME = "EF00017";
    // Ends with its slash: joined to TOUCH_EFT_FILENAME it reads TouchEffect/EF00017.
    static constexpr std::string_view EFFECT_PATH = "TouchEffect/";
    static constexpr std::int32_t TOUCH_EFT_NUM = 4;
    static constexpr std::string_view SPRITE_NAME_CRYSTAL = "UIp_065";
    static constexpr std::string_view SPRITE_NAME_COIN = "UIp_066";

    // ---- colours (alpha 1) ----
    static constexpr engine::Color CLR_BAKER_MILLER_PINK{1.0f, 0.57f, 0.69f};
    // Softer than pure cyan. The pure form, 0, 1, 1, appears below as SYSTEM_MSG_COLOR and
    // CLR_RESFULL.
    static constexpr engine::Color CLR_CYAN{0.5f, 0.9f, 0.9f};
    static constexpr engine::Color CLR_GRAY{0.5f, 0.5f, 0.5f};
    static constexpr engine::Color CLR_DARK{0.18f, 0.18f, 0.18f};
    static constexpr engine::Color CLR_BASIC_CONTENT{0.82f, 0.99f, 0.99f};
    // Goes with CLR_BASIC_CONTENT: a dark outline around a light text. CLR_SP_CONTENT and its
    // outline are the second such pair, so changing one half affects the contrast with the other.
    static constexpr engine::Color CLR_BASIC_CONTENT_OUTLINE{0.0f, 0.16f, 0.22f};
    static constexpr engine::Color CLR_SP_CONTENT{1.0f, 1.0f, 0.57f};
    static constexpr engine::Color CLR_SP_CONTENT_OUTLINE{0.59f, 0.29f, 0.13f};
    static constexpr engine::Color DISABLE_COLOR_1{0.7f, 0.7f, 0.7f};
    static constexpr engine::Color DISABLE_COLOR_2{0.33f, 0.4f, 0.4f};
    static constexpr engine::Color SYSTEM_MSG_COLOR{0.0f, 1.0f, 1.0f};
    // White. Where a colour is multiplied into a picture, this leaves the picture as drawn, while
    // DISABLE_COLOR_1 takes it down to 70 percent.
    static constexpr engine::Color ENABLE_COLOR{1.0f, 1.0f, 1.0f};
    static constexpr engine::Color PLAYER_MSG_COLOR{1.0f, 0.73f, 0.8f};
    static constexpr engine::Color TO_PLAYER_MSG_COLOR{1.0f, 0.95f, 0.36f};
    static constexpr engine::Color LIFE_1_CLR{1.0f, 0.08f, 0.11f};
    // The darker partner of LIFE_1_CLR. The NOTFULL and FULL colours have one each too, so the
    // three states take colours in pairs and a new state needs both.
    static constexpr engine::Color LIFE_1_EFFCLR{0.36f, 0.0f, 0.0f};
    static constexpr engine::Color LIFE_NOTFULL_CLR{1.0f, 0.71f, 0.34f};
    static constexpr engine::Color LIFE_NOTFULL_EFFCLR{0.62f, 0.25f, 0.05f};
    static constexpr engine::Color LIFE_FULL_CLR{0.53f, 1.0f, 0.53f};
    static constexpr engine::Color LIFE_FULL_EFFCLR{0.0f, 0.44f, 0.21f};
    static constexpr engine::Color CLR_RUNOUT{1.0f, 0.1f, 0.1f};
    static constexpr engine::Color CLR_INUSE{1.0f, 0.96f, 0.36f};
    static constexpr engine::Color CLR_RESFULL{0.0f, 1.0f, 1.0f};
    static constexpr engine::Color CLR_SELTAB{0.58f, 0.94f, 0.99f};
    // Components are fractions of 1, not bytes. Times 255 these are about 1, 38 and 76; writing
    // such byte values here directly would be far out of range.
    static constexpr engine::Color CLR_STORE_SEL_TEXT{0.004f, 0.149f, 0.298f};
    static constexpr engine::Color CLR_STORE_NONSEL_TEXT{0.31f, 0.31f, 0.31f};
    static constexpr engine::Color CLR_STORE_DISCOUNT_TEXT{0.498f, 0.176f, 0.0f};
    static constexpr engine::Color CLR_RANK_SELFNORMAL{1.0f, 0.98f, 0.53f};
    static constexpr engine::Color CLR_RANK_SELFS2{1.0f, 0.92f, 0.32f};

    // ---- text markup (colour tags indexed by colour number) ----
    static constexpr std::u16string_view COLOR_ORIGIN = u"[c]";
    // Closes a colour opened by a tag from COLOR_AY or NICO_COLOR_AY. The order is tag, text, end
    // mark; without the end mark the colour would run on into whatever text follows.
    static constexpr std::u16string_view COLOR_END = u"[-]";
    // The position is the colour number: 0 is white, 1 red, 2 blue, 3 green, 4 yellow. Add new
    // colours at the end, as inserting one renumbers the rest. Valid numbers are 0 to 14, and
    // operator[] does not check, so a number from outside should first pass
    // GBits::ChkIdxInAyRange.
    static constexpr std::array<std::u16string_view, 15> COLOR_AY = {
        u"[FFFFFF]", u"[FF0000]", u"[0000FF]", u"[00FF00]", u"[FFFF00]", u"[505050]", u"[FF7C00]", u"[0A5A0A]",
        u"[0142FD]", u"[FFC015]", u"[1BA31D]", u"[85FF85]", u"[FFF568]", u"[D2FEFE]", u"[FF5858]"};
    // A separate numbering with five entries, 0 to 4: number 0 is pink here but white in COLOR_AY,
    // so an index belongs to one array only.
    static constexpr std::array<std::u16string_view, 5> NICO_COLOR_AY = {u"[FF91AF]", u"[F5B330]", u"[00FFFF]",
                                                                         u"[FF00FF]", u"[000000]"};
    // A self-closing tag.
    static constexpr std::u16string_view TAG_MATCH_PATTERN = u"<[^/>]+/>";
    // One UTF-16 code unit, not a string view like its neighbours, so it suits a split by
    // character: "3_4" falls into "3" and "4".
    static constexpr char16_t POS_SPLIT_STR = u'_';
    static constexpr std::u16string_view ENDL = u"\n";
    // Takes two arguments, lower end first: 1 and 5 give "1 ~ 5".
    static constexpr std::u16string_view SKEFT_RANGE_STR = u"{0} ~ {1}";
    // Opening and closing tags are both in the pattern, so the text passed in needs neither.
    static constexpr std::u16string_view UNDRELINE_SYMBOL = u"[u]{0}[/u]";

    // ---- bit masks: bit n at index n ----
    static constexpr std::array<std::uint16_t, 16> WORD_CHECK = [] {
        // The lambda is called on the spot, and as the member is constexpr the loop runs at
        // compile time; at run time the table is plain constant data. The braces set all elements
        // to zero first, so none is ever left without a value.
        std::array<std::uint16_t, 16> masks{};
        // The shift is done in unsigned int, so the cast is needed to bring the result back to 16
        // bits. Nothing is lost, as the last index, 15, gives 0x8000. To test bit 5, combine the
        // word with element 5, which is 32, and compare with zero.
        for (std::size_t i = 0; i < masks.size(); ++i) masks[i] = static_cast<std::uint16_t>(1u << i);
        return masks;
    }();
    static constexpr std::array<std::uint32_t, 32> DWORD_CHECK = [] {
        std::array<std::uint32_t, 32> masks{};
        // The unsigned 1u matters at index 31: the mask 0x80000000 is above the largest signed
        // 32-bit value. The loop ends there because shifting a 32-bit value by 32 is undefined.
        // Test a masked value with != 0, since > 0 fails for bit 31 once the result is held as
        // signed.
        for (std::size_t i = 0; i < masks.size(); ++i) masks[i] = 1u << i;
        return masks;
    }();

    // ---- characters, items and currencies ----
    // Level cap and floor of a character, indexed by rarity minus 1.
    static constexpr std::array<std::int32_t, 11> LV_MAX = {50, 60, 70, 80, 100, 100, 120, 140, 160, 180, 200};
    // Read with the same index as LV_MAX. Rarity 7 is index 6: levels 100 to 120. From there on
    // the floor equals the cap of the rarity below (rarity 8 starts at 120, the cap of rarity 7),
    // so changing a cap from rarity 6 to 10 means changing the next floor. Rarity 0 would give
    // index -1, outside the array.
    static constexpr std::array<std::int32_t, 11> LV_MIN = {1, 1, 1, 1, 1, 1, 100, 120, 140, 160, 180};
    // This and COMM_RANK_UP_5 are numerically the two highest values of the PLUSITEM range, so
    // lowering PLUSITEM_MAX_ID would leave them outside it.
    static constexpr std::int32_t COMM_RANK_UP_4 = 29998;
    static constexpr std::int32_t COMM_RANK_UP_5 = 29999;
    static constexpr std::int32_t POTENTIAL_TABLE_COUNT = 3;
    // Also the first rarity whose floor in LV_MIN is above 1: index 6 holds 100.
    static constexpr std::int32_t POTENTIAL_NEED_RARITY = 7;
    static constexpr std::int32_t WeaponBaseAble_Max = 3;
    static constexpr std::int32_t WeaponAddAble_Max = 2;
    static constexpr std::int32_t DefBaseAble_Max = 3;
    static constexpr std::int32_t DefAddAble_Max = 2;
    // No valid index, as indices start at 0. GBits::ChkIdxInAyRange refuses it like any negative
    // number, but a cast to an unsigned type before the check would turn it into a huge index.
    static constexpr std::int32_t BAG_INDEX_NULL = -1;
    static constexpr std::int32_t BAG_COUNT = 5;
    static constexpr std::int32_t MAX_BAG_NUM = 20;
    // Item-id ranges, both ends included.
    static constexpr std::int32_t SPITEM_MIN_ID = 20000;
    // The next range begins directly above: 24999 still belongs here and 25000 to PLUSITEM. The
    // two neither overlap nor leave a gap, so a moved border has to be changed in both constants.
    static constexpr std::int32_t SPITEM_MAX_ID = 24999;
    static constexpr std::int32_t PLUSITEM_MIN_ID = 25000;
    static constexpr std::int32_t PLUSITEM_MAX_ID = 29999;
    static constexpr std::int32_t STRENGTH_EAT_MAX = 99;
    static constexpr std::int32_t MAIN_BGM_ID = 2;
    static constexpr std::int32_t MAX_RANK = 5;
    static constexpr std::int32_t MAX_ITEMCOUNT = 9999;
    // Two full amounts still fit into 32 bits (1999999998), but three do not, so limit the sum
    // after each addition and not once at the end.
    static constexpr std::int32_t MAX_COIN = 999999999;
    // Only 147483647 below the largest signed 32-bit value. Adding more than that to a full
    // balance overflows before a limit can be applied, so add in 64 bits or compare the amount
    // with the room left first.
    static constexpr std::int32_t MAX_REALMONEY = 2000000000;
    // The largest value of an unsigned 16-bit number; in such a field one more would wrap round to
    // 0.
    static constexpr std::int32_t AP_MAX = 65535;
    // Not the length of the level tables, which reach rarity 11, and lower than
    // POTENTIAL_NEED_RARITY. Guard an index into LV_MAX or LV_MIN with the array's own size.
    static constexpr std::int32_t MAX_RARITY = 6;
    // This and the next two take their ids from RewardTexts, so a change there arrives here by
    // itself; do not replace them with numbers.
    static constexpr std::int32_t EVENT_POINT_REWARD_STR_ID = RewardTexts::EventPoint;
    static constexpr std::int32_t ROTARY_PASS_REWARD_STR_ID = RewardTexts::RotaryPass;
    static constexpr std::int32_t INSTRUCT_TICKET_REWARD_STR_ID = RewardTexts::InstructTicket;
    // Room for 400 flags, as a byte holds eight. Flag 399 is bit 7 of byte 49; over an array of
    // this size GBits::GetBit0_n returns -1 from 400 on.
    static constexpr std::int32_t COLLECTION_FLAG_BYTES = 50;
    // Room for 200 flags, numbered 0 to 199.
    static constexpr std::int32_t L2D_ASSISTANT_FLAG_BYTES = 25;
    static constexpr std::int32_t MAX_VIP_RANK = 15;
    // The largest value of one unsigned byte, far below MAX_ITEMCOUNT, so the two limits cannot
    // stand in for each other.
    static constexpr std::int32_t MAX_QUANTITY = 255;
    static constexpr std::int32_t GENE_EXCHANGE_GROUP_ID = 201;
    static constexpr std::int32_t INIT_MEMORY_ACT_ID = 31;

    // ---- equipment enhancement and forging (effect ids, sound ids, music id) ----
    static constexpr std::int32_t MAX_EQENHANCE_LV = 10;
    static constexpr std::int32_t EQENHANCE_LV_HOLE_1 = 6;
    // The same number as MAX_EQENHANCE_LV. Lowering that cap alone would put this level out of
    // reach.
    static constexpr std::int32_t EQENHANCE_LV_HOLE_2 = 10;
    // In these four constants the rarity is the stone's number plus 2: stone 1 has rarity 3 and
    // stone 4 has rarity 6, which is MAX_RARITY.
    static constexpr std::int32_t ENSTONE_1_RARITY = 3;
    static constexpr std::int32_t ENSTONE_2_RARITY = 4;
    static constexpr std::int32_t ENSTONE_3_RARITY = 5;
    static constexpr std::int32_t ENSTONE_4_RARITY = 6;
    static constexpr std::int32_t BLESS_POTION_CAN_USE_LV = 7;
    static constexpr std::int32_t INLAY_MIN_RARITY = 3;
    // Agrees with the two EQENHANCE_LV_HOLE levels above; a third hole would need a level of its
    // own as well.
    static constexpr std::int32_t HOLE_MAX_NUM = 2;
    static constexpr std::int32_t MAX_FORGING_MAT_NUM = 6;
    static constexpr std::int32_t WPREORDER_COST_MONEY = 50;
    static constexpr std::int32_t EQ_EFFID_SUCCESS = 4001;
    static constexpr std::int32_t EQ_EFFID_BIGSUCCESS = 4002;
    static constexpr std::int32_t EQ_EFFID_SUPERSUCCESS = 4003;
    static constexpr std::int32_t EQ_EFFID_ENICON = 4004;
    static constexpr std::int32_t EQ_EFFID_RECAST = 4005;
    // In the recast, reform and confirm pairs the SUPER effect is the plain one plus 1, here 4005
    // and 4006. The sound ids below do not follow this.
    static constexpr std::int32_t EQ_EFFID_RECASTSUPER = 4006;
    static constexpr std::int32_t EQ_EFFID_REFORM = 4007;
    static constexpr std::int32_t EQ_EFFID_REFORMSUPER = 4008;
    static constexpr std::int32_t EQ_EFFID_ENPROGRESS = 4009;
    // The run skips 4010, so take the ids by name and don't count up from EQ_EFFID_SUCCESS.
    static constexpr std::int32_t EQ_EFFID_CONFIRMREFORM = 4011;
    static constexpr std::int32_t EQ_EFFID_CONFIRMREFORMSUPER = 4012;
    static constexpr std::int32_t EQ_SEID_RECAST = 119;
    // Not next to EQ_SEID_RECAST: the pairs are 119 with 8 and 121 with 17, so the sound has to be
    // chosen by constant, not by adding 1.
    static constexpr std::int32_t EQ_SEID_RECASTSUPER = 8;
    static constexpr std::int32_t EQ_SEID_REFORM = 121;
    static constexpr std::int32_t EQ_SEID_REFORMSUPER = 17;
    static constexpr std::int32_t EQ_SEID_ENHANCE = 401;
    static constexpr std::int32_t EQ_SEID_ENHANCE_SUCCESS = 407;
    static constexpr std::int32_t EQ_SEID_FORG1 = 415;
    static constexpr std::int32_t EQ_SEID_FORG2_LOOP = 416;
    // A music number, not a sound number: through BGM_NAME it becomes BGM025.
    static constexpr std::int32_t EQ_BGMID_FORGANI = 25;

    // ---- story scenes ----
    static constexpr std::int32_t MAX_ACTOR_NUM = 20;
    static constexpr std::int32_t MAX_EVT_NUM = 2000;
    static constexpr std::int32_t PLAYER_NPCID = 10001;
    // Zero is a real value among these ids, so a test for non-zero does not tell whether an id has
    // been set.
    static constexpr std::int32_t ASIDE_NAME_ID = 0;
    static constexpr std::int32_t ROLE_NAME_ID = 1;
    static constexpr std::int32_t SELECT_NAME_ID = 2;
    static constexpr std::int32_t UNKNOWN_PEOPLE_ID = 3;
    static constexpr std::int32_t MAX_SELECT_NUM = 3;
    static constexpr std::int32_t ACTOR_IDX_SHIFT = 10;
    // Divide in floating point when turning a length into a time: 45 characters take 4.5 seconds,
    // while integer division gives 4 and makes a text under 10 characters take 0.
    static constexpr std::int32_t TALK_STR_PER_SECOND = 10;
    static constexpr std::int32_t BEGIN_VOICE_ID = 1000000;

    // ---- stage and adventure map (geometry in UI units; the _SHIFT values combine ids into state keys) ----
    static constexpr std::int32_t MAX_STAGE_CLEAR_COND_CNT = 5;
    static constexpr std::int32_t MAX_REWARDLIST_CNT = 8;
    static constexpr std::int32_t MAX_MAINEVT_CNT = 12;
    static constexpr std::int32_t MAX_RNDEVT_CNT = 10;
    static constexpr std::int32_t MAX_STATE_CNT = 10;
    static constexpr std::int32_t MAP_START_X = -288;
    static constexpr std::int32_t MAP_START_Y = 396;
    static constexpr std::int32_t MAP_BLOCK_WIDTH = 144;
    // Half of MAP_BLOCK_WIDTH as its own literal. The same 72 is in MAP_BOTTOM_OFFSET_X and
    // CMP_POS_OFFSET, so a new block size has to be carried into all of them.
    static constexpr std::int32_t MAP_BLOCK_HALF_WIDTH = 72;
    // One unit less than the block width: blocks set at this step overlap by one unit, the first
    // covering 0 to 144 and the next starting at 143.
    static constexpr std::int32_t MAP_GAP = 143;
    static constexpr std::int32_t MAP_BOTTOM_OFFSET_X = 72;
    static constexpr std::int32_t MAP_BOTTOM_OFFSET_Y = -157;
    // Half the view's width: the full 720 is exactly five blocks of 144. MAP_START_X, two block
    // widths left of 0, fits that layout as the centre of the first of five columns.
    static constexpr std::int32_t MAP_CAM_VIEW_HW = 360;
    static constexpr std::int32_t MAP_CAM_VIEW_HH = 640;
    static constexpr std::int32_t CHAR_POS_OFFSET_X = 0;
    static constexpr std::int32_t CHAR_POS_OFFSET_Y = -18;
    static constexpr std::int32_t TALK_POS_OFFSET_X = 132;
    static constexpr std::int32_t TALK_POS_OFFSET_Y = 240;
    // Half a block left and half a block up where y grows upwards: measured from a block's centre,
    // its upper left corner.
    static constexpr engine::Vec3 CMP_POS_OFFSET{-72.0f, 72.0f, 0.0f};
    static constexpr std::int32_t STAGE_EVT_COMP_SHIFT = 100;
    // Added to an index, this and STAGE_EVT_COMP_SHIFT keep two groups apart: 12 main events take
    // 100 to 111 and 10 random ones 200 to 209. A group of more than 100 main events would run
    // into the second one.
    static constexpr std::int32_t STAGE_RND_COMP_SHIFT = 200;
    // These shifts are decimal amounts, not bit counts; using them with the << operator would be
    // undefined. Ids combined with them must stay small enough not to reach into the next decimal
    // place.
    static constexpr std::int32_t MAINSTAGE_STATE_SHIFT = 10000;
    static constexpr std::int32_t SUBSTAGE_STATE_SHIFT = 100000;
    static constexpr std::int32_t ACTSTAGE_STATE_SHIFT = 1000000;
    static constexpr std::int32_t CITY_STATE_SHIFT = 1000;
    static constexpr std::int32_t EVTTYPE_PROCTYPE_SHIFT = 1000;
    static constexpr std::int32_t MIN_ADVMAP_SKILLEFF_ID = 1000;
    static constexpr std::int32_t MAX_STAGE_PARTNER = 5;
    static constexpr std::string_view STAGE_MAP_SCENEOBJ = "StageMap";
    static constexpr std::string_view MAP_CAMERA_NAME = "mapCamera";
    static constexpr std::string_view BLOCK_OBJ = "blockObj";
    static constexpr std::string_view TALK_OBJ = "talkObj";
    static constexpr std::string_view MAP_ANCHOR_TOP = "anchorTop";
    static constexpr std::string_view MAP_ANCHOR_BOTTOM = "anchorBottom";
    static constexpr std::string_view MAP_BG = "backGround";
    static constexpr std::array<std::int32_t, 8> STAGEMAP_EFF_ID_AY = {0, 0, 11, 10, 4, 9, 0, 6};
    // Has the same eight places as STAGEMAP_EFF_ID_AY: index 2 holds 11 there and 15 here, index 5
    // holds 9 and 1. The zeros keep the later entries in their places, so don't remove them, and
    // extend both arrays together.
    static constexpr std::array<std::int32_t, 8> STAGEMAP_EFFEX_ID_AY = {0, 0, 15, 12, 0, 1, 0, 0};
    static constexpr std::int32_t VISIBLE_RWDBOX_EFFID = 5;
    static constexpr std::int32_t FLIP_BLOCK_EFFID = 8;
    static constexpr std::int32_t STAGE_START_EFFID = 13;
    static constexpr std::int32_t STAGE_CLEAR_EFFID = 14;
    static constexpr std::int32_t PREVIEW_EFFID = 19;
    static constexpr std::int32_t STAGE_FAIL_EFFID = 22;
    static constexpr std::int32_t STAGE_MAINEVT_EFFID = 21;
    static constexpr std::int32_t STAGE_MIDDLE_GROUND = 23;
    static constexpr std::int32_t STAGE_GOAL_GROUND = 24;
    // Text, unlike the numeric effect ids above, so it cannot fill the D5 placeholder of EFF_NAME.
    static constexpr std::string_view OBS_BACK_EFFID = "07_11_03_000";
    static constexpr std::string_view STAGE_PAUSEMOVE_EFFID = "10_03_05_000";
    static constexpr std::string_view STAGE_PAUSEMOVE_OVER_EFFID = "09_06_03_000";
    static constexpr std::int32_t BGM_EXPLORE = 21;
    static constexpr std::int32_t BGM_STAGE_CLEAR = 23;
    // Sound, music and effect numbers are separate families with the same integer type: 21 is
    // BGM_EXPLORE, SE_OBS and STAGE_MAINEVT_EFFID. The compiler will not notice a mix-up, so keep
    // to the prefix.
    static constexpr std::int32_t SE_MOVE = 6;
    static constexpr std::int32_t SE_REWARDBOX = 7;
    static constexpr std::int32_t SE_NPC_COME = 12;
    static constexpr std::int32_t SE_MONSTER = 10;
    // The same sound as SE_NPC_COME. The number therefore doesn't tell which event it was played
    // for, and a switch with both as cases would not compile.
    static constexpr std::int32_t SE_MIDDLE = 12;
    static constexpr std::int32_t SE_MAINEVT = 13;
    static constexpr std::int32_t SE_BUFF = 17;
    static constexpr std::int32_t SE_DEBUFF = 19;
    static constexpr std::int32_t SE_START = 5;
    static constexpr std::int32_t SE_OBS = 21;
    static constexpr std::int32_t SE_CLEAR = 22;
    static constexpr std::int32_t SE_FAIL = 23;
    static constexpr std::int32_t QUICK_STAGE_COST = 1;
    static constexpr std::int32_t FRONTIER_MAP_ID = 1;
    static constexpr std::string_view FRONTIER_MAP_OBJNAME = "FrontierMap";
    static constexpr std::int32_t FRONTIER_TITLE_STR_ID = 400;
    static constexpr std::int32_t FRONTIER_INFO1_STR_ID = 401;
    static constexpr std::int32_t FRONTIER_INFO2_STR_ID = 402;
    static constexpr std::int32_t FRONTIER_MAPNAME_STR_ID = 403;

    // ---- battle and teams ----
    static constexpr std::int32_t SE_HIT = 165;
    static constexpr std::int32_t BATTLE_ITEM_NUM = 6;
    static constexpr std::int32_t MAX_BASIC_RES_NUM = 2;
    static constexpr std::int32_t CONTROLLER_RES_NUM = 4;
    static constexpr std::int32_t SE_REWARDBOX_OPEN = 8;
    static constexpr std::int32_t TEAM_TOTAL = 5;
    static constexpr std::int32_t TEAM_ON_STAGE = 5;
    static constexpr std::int32_t TEAM_BACK = 4;
    // The 5 of TEAM_ON_STAGE plus the 4 of TEAM_BACK, written as a literal. TEAM_TOTAL is 5, not
    // this sum, so size arrays that hold both groups with TEAM_NUM.
    static constexpr std::int32_t TEAM_NUM = 9;
    static constexpr std::int32_t LAYER_DEFAULT = 10000;
    static constexpr std::int32_t LAYER_RANGE = 40;
    static constexpr std::int32_t LAYER_RANGE_TOP = 1700;
    static constexpr std::int32_t DEFENCE_AP_MAX = 1;
    static constexpr std::int32_t DEFENCE_AP_BONUS = 2;
    // DEFENCE_AP_MAX plus DEFENCE_AP_BONUS, 1 + 2; change it along with either.
    static constexpr std::int32_t DEFENCE_AP_TOTAL = 3;
    static constexpr std::int32_t CRUSADE_ENERGY_MAX = 5;
    static constexpr std::int32_t CRUSADE_BOSS_LV_MAX = 200;
    static constexpr std::int32_t CONN_BATT_PLAY_MAX = 4;
    static constexpr std::int32_t TOWER_STAR_MAX = 3;
    // Room for 600 flags. With one flag for each star and TOWER_STAR_MAX at 3, that covers 200
    // stages.
    static constexpr std::int32_t TOWER_STAR_FLAG_BYTES = 75;

    // ---- friends, chat and guild ----
    static constexpr std::int32_t FRIEND_LONGID_LEN = 9;
    static constexpr std::int32_t FRIEND_MAX_COUNT = 100;
    static constexpr std::int32_t FRIEND_ADD_COUNT = 5;
    static constexpr std::int32_t FRIEND_MAX_ADD = 10;
    static constexpr std::int32_t INFIRMARY_ID = 3;
    static constexpr std::int32_t MAX_MSG_COUNT = 200;
    static constexpr std::int32_t MAX_CHANNEL_COUNT = 100;
    static constexpr std::int32_t MAX_DIRTY_CHECK_ID = 10000;
    // The kinds run from 1 to 4, so 0 is none of them, and an array with one entry per kind is
    // indexed with the kind minus 1.
    static constexpr std::int32_t GUILD_FACILITY_BASE_KIND = 1;
    static constexpr std::int32_t GUILD_FACILITY_ATKBASE_KIND = 2;
    static constexpr std::int32_t GUILD_FACILITY_DEFBASE_KIND = 3;
    static constexpr std::int32_t GUILD_FACILITY_ENERGYBASE_KIND = 4;

    // ---- missions, money events and search teams ----
    static constexpr std::int32_t MAX_MISSION_ID = 800;
    // With MAX_MISSION_ID as the upper end this leaves exactly 100 ids, 701 to 800.
    static constexpr std::int32_t MIN_TIMEMISSION_ID = 701;
    // 800 flags, bit numbers 0 to 799. A bit number of 800 falls into byte 100, just past the end,
    // where GBits::GetBit0_n returns -1 and SetBit0_n changes nothing.
    static constexpr std::int32_t MAX_MISSION_MARK_BYTE = 100;
    static constexpr std::int32_t MAX_MISSION_NUM = 15;
    static constexpr std::int32_t MAX_TIMEMISSION_NUM = 15;
    static constexpr std::int32_t MAX_DMISSION_NUM = 20;
    // Counted from 0, this splits the 20 places of MAX_DMISSION_NUM in half: 0 to 9 and 10 to 19.
    static constexpr std::int32_t MIN_ROLE_DAILY_IDX = 10;
    // One letter away from MAX_TIMEMISSION_NUM, which is 15. The two are different limits, and a
    // mistyped name still compiles.
    static constexpr std::int32_t MAX_TIMEDMISSION_NUM = 10;
    static constexpr std::int32_t DAILYBONUS_NEED = 4;
    static constexpr std::int32_t MAX_WMISSION_NUM = 10;
    static constexpr std::int32_t WEEKLYBONUS_NEED = 4;
    static constexpr std::int32_t MISSION_KIND_NORMAL = 1;
    static constexpr std::int32_t MISSION_KIND_TIME = 2;
    static constexpr std::int32_t MISSION_KIND_DAILY = 3;
    static constexpr std::int32_t MISSION_KIND_WEEKLY = 4;
    // The bonus kinds, 99 and 100, stand far from the run of 1 to 4. Choose by comparison or
    // switch, as a table indexed by kind would need 101 entries.
    static constexpr std::int32_t MISSION_KIND_DAILYBONUS = 99;
    static constexpr std::int32_t MISSION_KIND_WEEKLYBONUS = 100;
    // Equals the highest kind below, not one past it: a loop over the kinds runs from 1 up to and
    // including this value, and a fifth kind raises it.
    static constexpr std::int32_t MAX_MONEYEVT_KIND = 4;
    static constexpr std::int32_t MONEYEVTKIND_TOTALREFILL = 1;
    static constexpr std::int32_t MONEYEVTKIND_REFILLDAYS = 2;
    static constexpr std::int32_t MONEYEVTKIND_TOTALUSEDPT = 3;
    static constexpr std::int32_t MONEYEVTKIND_NEWREFILLDAYS = 4;
    // One level for each of the MAX_SEARCHTEAM_NUM teams, in rising order: level 45 reaches the
    // first three entries (15, 20, 40). Keep the order, and let the length follow the team count.
    static constexpr std::array<std::int32_t, 5> SEARCHTEAM_LIMIT_LV = {15, 20, 40, 60, 80};
    static constexpr std::array<std::int32_t, 4> SEARCH_TIME = {1, 3, 6, 12};
    // Read with the same index as SEARCH_TIME: time 12 at index 3 goes with VIP level 9. At VIP
    // level 4 the first three entries are reached, times 1, 3 and 6. The two arrays have to keep
    // equal length, and no level may exceed MAX_VIP_RANK.
    static constexpr std::array<std::int32_t, 4> SEARCH_TIME_VIP_LV = {1, 2, 4, 9};
    static constexpr std::int32_t MAX_SEARCHTEAM_NUM = 5;
    static constexpr std::int32_t MAX_SEARCHTEAM_MEMBER_NUM = 5;
    static constexpr std::int32_t MAX_SPECAL_EVT_COUNT = 24;

    // ---- web-page keys (GFunction::GetWebUrl) ----
    static constexpr std::string_view WEB_NEWS_IOS = "NEWS_IOS";
    // The news page has one key for each platform, as the LAW pages do, so the caller has to pick
    // the key that suits the device.
    static constexpr std::string_view WEB_NEWS_ANDROID = "NEWS_ANDROID";
    static constexpr std::string_view WEB_OFFICIAL = "OFFICIAL";
    static constexpr std::string_view WEB_BUG_REPORT = "BUG_REPORT";
    static constexpr std::string_view WEB_REWARDINFO = "REWARDINFO";
    static constexpr std::string_view WEB_FANS = "FANS";
    static constexpr std::string_view WEB_HELP = "HELP";
    static constexpr std::string_view WEB_APPSTORE = "APPSTORE";
    static constexpr std::string_view WEB_GOOGLEPLAY = "GOOGLEPLAY";
    static constexpr std::string_view WEB_APKDOWNLOAD = "APKDOWNLOAD";
    static constexpr std::string_view WEB_RANKING = "RANKING";
    static constexpr std::string_view WEB_INVITE = "INVITE";
    static constexpr std::string_view WEB_APK_REFILL = "APK_REFILL";
    // The key is data and keeps this spelling: the same word spelled differently would be a
    // different key.
    static constexpr std::string_view WEB_CONTARCT = "CONTARCT";
    static constexpr std::string_view WEB_PRIVACY = "PRIVACY";
    static constexpr std::string_view WEB_LAW_ANDROID = "LAW_ANDROID";
    static constexpr std::string_view WEB_LAW_IOS = "LAW_IOS";
    static constexpr std::string_view WEB_FUND = "FUND";
    static constexpr std::string_view WEB_SUPPORT = "SUPPORT";
    // The value has no underscore although the constant's name has one, so a key cannot be derived
    // from the constant by dropping the WEB prefix.
    static constexpr std::string_view WEB_GAME_RULE = "GAMERULE";
};
