#pragma once

#include "support/net/ServerPeer.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The player data a game server sends after a login, as plain values, and its run of (2,3) sections written with
// the servers' own wire codec. Every value differs from its neighbours, so that a field read into the wrong place
// shows. Tests compare the client's store with these values.
namespace peers {

struct LoginData {
    struct Role {
        std::u16string name = u"Ada\nLovelace";
        std::uint16_t nowScene = 3;
        std::uint32_t exp = 70001;
        std::uint16_t lv = 42;
        std::uint16_t recTime = 95;
        std::uint16_t nowAct = 61;
        std::uint16_t maxAct = 120;
        std::uint32_t coin = 123456;
        std::uint32_t freeGem = 700;
        std::uint32_t payGem = 300;
        std::uint8_t mainTeam = 2;
        std::uint8_t teamUse = 0;  // none: stored as 255
        std::uint8_t unreadInvites = 4;
        std::uint8_t packageCount = 5;
        std::uint8_t mailCount = 6;
        std::uint8_t unreadMail = 2;
        std::uint32_t friendPoint = 888;
        std::array<std::uint16_t, 4> tickets{11, 12, 13, 14};
        std::array<std::uint32_t, 5> medals{21, 22, 23, 24, 25};  // three medals, star dust, guild points
        std::uint8_t friendExpand = 3;
        std::uint32_t totalPrepaid = 9900;
        std::uint16_t classResTime = 30;
        std::uint16_t classAP = 7;
        std::uint16_t classAPMax = 10;
        std::uint8_t atkTeam = 3;
        std::uint8_t defTeam = 0;
        std::uint8_t noviceStep = 9;
        std::array<std::uint8_t, 6> defAi{1, 2, 0, 1, 2, 0};
        std::uint8_t defRush = 1;
        std::uint16_t robResTime = 40;
        std::uint16_t robAP = 2;
        std::uint16_t robAPMax = 5;
        std::u16string intro = u"hello there";
        std::u16string invite = u"INV42";
        std::uint16_t hintFlag = 0x0205;
        std::uint32_t rebornWater = 77;
        std::uint32_t guildId = 5001;
        std::uint16_t defenceAP = 8;
        std::uint8_t firstWeekStep = 2;
        std::uint32_t firstWeekNext = 1700000000;
        std::uint8_t loginRewardDayGet = 12;
        std::uint8_t resignCount = 1;
        std::uint32_t serverTime = 1700003600;
        std::uint8_t dailyApIdx = 2;
        std::array<std::uint8_t, 3> bagBuys{1, 2, 3};
        std::uint8_t moneyEvtOpen = 5;
        std::uint8_t flag2 = 0x11;
        std::uint32_t guildPointAll = 4321;
        std::uint8_t pvpClassOpen = 1;
        std::uint16_t assistant = 10012;
        std::uint32_t blessTickets = 15;
        std::uint32_t reorderTickets = 16;
        std::uint8_t firstChargeRank = 2;
        std::uint16_t crusadeEnergy = 33;
        std::uint16_t crusadeRecTime = 60;
        std::array<std::uint32_t, 2> robWater{101, 102};
        std::array<std::uint32_t, 2> robStop{103, 104};
        std::uint16_t loginDay = 250;
        std::array<std::uint32_t, 2> drinks{105, 106};
        std::uint8_t refugeTeams = 0;
        std::array<std::pair<std::uint8_t, std::uint8_t>, 2> lvPresents{{{1, 3}, {0, 4}}};  // bought, present
        std::uint32_t vipPoint = 5000;
        std::uint8_t vipRank = 4;
        std::array<std::uint16_t, 2> stageKeys{6, 7};
        std::array<std::uint32_t, 3> stones{31, 32, 33};
        std::uint32_t defendWater = 44;
        std::uint8_t rotaryTotal = 5;
        std::uint8_t rotaryCurrent = 2;
        std::uint32_t rotaryNext = 600;
        std::uint32_t nameChanged = 1700000000;
        std::uint16_t interact = 3;
        std::uint16_t interactBought = 1;
        std::uint8_t newApply = 1;
        std::int32_t novicePayBagTime = 3600;
        std::array<std::pair<std::uint8_t, std::uint8_t>, 4> moneyEvts{{{1, 2}, {3, 4}, {5, 6}, {7, 8}}};
        std::uint8_t towerAct = 9;
    } role;

    struct Member {
        std::uint8_t order = 0;
        std::uint8_t index = 0;
        std::uint16_t cardId = 0;
    };
    struct Team {
        std::uint8_t friendSlot = 0;  // from 1; 0 none
        std::uint8_t leaderSlot = 0;
        std::array<Member, 10> members{};  // the friend's slot is not sent
    };
    std::array<Team, 5> teams{};
    struct BattleItem {
        std::uint8_t order = 0;
        std::uint8_t index = 0;
        std::uint16_t itemId = 0;
        std::uint8_t count = 0;
    };
    std::array<BattleItem, 6> battleItems{};

    // The bags (sections 3 to 6): per bag order from 1, the cards of that order, each at its bag index. The
    // bytes a card record carries without use are sent as 0xEE, so that a reader that keeps one shows.
    using BagPos = std::pair<std::uint8_t, std::uint8_t>;  // bag order, bag index
    struct CharCard {
        std::uint8_t index = 0;
        std::uint16_t cardId = 0;
        std::uint32_t sn = 0;
        std::uint16_t level = 0;
        std::uint32_t exp = 0;
        std::uint8_t rank = 0;
        std::uint8_t flags = 0;  // bit 0: locked
        std::array<BagPos, 6> equips{};
        BagPos potential{};
    };
    struct EquipCard {
        std::uint8_t index = 0;
        std::uint16_t id = 0;
        std::uint32_t sn = 0;
        std::uint8_t level = 0;
        BagPos wearer{};
        std::uint8_t flags = 0;
        std::array<std::uint16_t, 6> abilities{};  // two groups of three
        std::uint8_t atkOrder = 0;                 // weapons only
    };
    struct ItemCard {
        std::uint8_t index = 0;
        std::uint16_t id = 0;
        std::uint32_t sn = 0;
        std::uint16_t count = 0;
    };
    template <class Card>
    struct Bag {
        std::uint8_t capacity = 0;  // not sent for the item bag
        std::vector<std::vector<Card>> orders;
    };
    Bag<CharCard> charBag;
    Bag<EquipCard> weaponBag;
    Bag<ItemCard> itemBag;
    Bag<EquipCard> armorBag;

    struct Map {
        std::uint16_t mapId = 0;
        std::vector<std::pair<std::uint16_t, std::uint8_t>> points;  // point id, state
    };
    std::vector<Map> maps;
    struct Chapter {
        std::uint16_t chapter = 0;
        std::array<std::uint8_t, 30> states{};
    };
    std::vector<Chapter> chapters;
    std::uint16_t nowStoryStage = 0;
    std::uint8_t nowStoryStat = 0;

    std::vector<std::pair<std::uint16_t, std::uint8_t>> products;    // id, bought
    std::vector<std::pair<std::uint16_t, std::uint16_t>> collected;  // character id, affection

    struct SearchTeam {
        std::uint8_t number = 1;
        std::int32_t startStamp = 0;
        std::uint32_t searchSecs = 0;
        std::array<Member, 5> members{};
    };
    std::vector<SearchTeam> searchTeams;
    std::vector<std::pair<std::uint16_t, std::uint8_t>> exchanges;  // id, count
    std::array<std::uint8_t, 50> collectDisplay{};

    struct MissionEntry {
        std::uint8_t slot = 0;
        std::uint16_t id = 0;
        std::uint32_t value = 0;
        std::uint32_t endTime = 0;  // timed list only
    };
    std::array<std::uint8_t, 100> missionMark{};
    std::uint32_t dailyEnd = 0;
    std::uint32_t timeDailyEnd = 0;
    std::uint8_t dailyClear = 0;
    std::uint32_t weeklyEnd = 0;
    std::uint8_t weeklyClear = 0;
    std::uint8_t dailyClearWeek = 0;
    std::vector<MissionEntry> normalMissions, timedMissions, dailyMissions, weeklyMissions;

    std::array<std::uint32_t, 18> roleAccu{};  // in wire order; the widths are the record's
    std::array<std::uint32_t, 4> moneyAccu{};

    struct Gift {
        std::uint8_t idx = 0;
        std::uint32_t time = 0;
        std::uint16_t expireHours = 0;
        std::uint32_t serial = 0;
        std::uint8_t kind = 0;
        std::uint8_t rarity = 0;
        std::int32_t p0 = 0;
        std::int32_t p1 = 0;
        std::u16string text;  // sent as the gift's own text
    };
    std::vector<Gift> gifts;

    struct Mail {
        std::uint8_t idx = 0;
        std::uint8_t flags = 0;
        std::uint32_t time = 0;
        std::uint32_t serial = 0;
        // A player's mail (flags bit 1).
        std::u16string title;
        std::uint32_t sourceId = 0;
        std::u16string sourceName;
        std::uint16_t sourceCharId = 0;
        std::uint16_t sourceCharLv = 0;
        // A system mail.
        std::uint16_t textId = 0;
        std::uint16_t charId = 0;  // text ids from 40001
    };
    std::vector<Mail> mails;

    // Potential records (90 bytes each).
    struct Potential {
        std::uint8_t order = 1;
        std::uint8_t index = 0;
        std::int32_t playerSN = 0;
        std::uint16_t cardId = 0;
        // Where the card sits, the open tables (bit t - 1 opens table t; table 0 is always open), the table in use
        // (from 1), the tables' names (nine units on the wire, cut or padded with zeros) and each table's node
        // words, one per potential group of the card.
        BagPos card{};
        std::uint8_t unlockBits = 0;
        std::uint8_t tableInUse = 1;
        std::array<std::u16string, 3> names{u"aaaaaaaaa", u"aaaaaaaaa", u"aaaaaaaaa"};
        std::array<std::array<std::uint16_t, 3>, 3> words{};
    };
    std::vector<Potential> potentials;

    // The laboratory's level, sent by (2,17) after the sections; 0 sends none.
    std::uint8_t laboratoryLevel = 0;

    // A login data with something in every section.
    static LoginData Sample();

    // The card that leads the team in use, as the client reads it from these sections: the leader's place of team
    // `role.teamUse` (from 1) names a bag card by order and index. 0 when no team is in use, the place is empty or
    // no card of the bag stands there.
    std::uint16_t LeaderCardId() const;
};

// A potential record's 90 bytes: serial, card, card position, unlock bits, table in use, three tables of a
// nine-unit name and three words, two ints.
void WritePotentialRecord(wire::Writer& w, const LoginData::Potential& p);

// The sections 1 to 19 (no 14) in order, then section 0, then the laboratory's level when it is set.
std::vector<ServerPeer::Reply> LoginSections(const LoginData& d);
// One section's payload, section byte first.
std::vector<std::uint8_t> LoginSection(const LoginData& d, std::uint8_t section);

}  // namespace peers
