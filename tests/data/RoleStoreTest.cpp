// The role's setters: each stores what the server sent at once and then publishes one change, which its observers
// read with the store already holding the value.

#include "app/DesignPattern/Observable.h"
#include "data/GData.h"
#include "data/GRoleStore.h"
#include "data/TPlayerCrusadeData.h"
#include "data/TRoleData.h"
#include "data/TShopSaveData.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Quillmoss::DesignPattern::Observer;

// Listens to the published changes of the role store and records each one in order. If a test has
// set check, it is run inside the notice, so heldWhenTold shows what the store held at the moment
// observers were told, not after the setter returned.
class RoleStoreTest : public ::testing::Test {
protected:
    RoleStoreTest() {
        GData::ResetStore();
        watch.Subscribe(&GRoleStore::Published(), [this](TRoleChange change) {
            seen.push_back(change);
            if (check) heldWhenTold.push_back(check());
        });
    }
    ~RoleStoreTest() override {
        // Must come first: the callback uses seen, check and heldWhenTold, which are declared
        // after watch and so are destroyed before it. It also keeps the reset from being recorded.
        watch.Unsubscribe();
        GData::ResetStore();
    }

    // The screens that follow the changes look for themselves in the running engine.
    engine::testkit::TestEngine t;
    Observer<TRoleChange> watch;
    std::vector<TRoleChange> seen;
    std::function<bool()> check;
    std::vector<bool> heldWhenTold;
};

TEST_F(RoleStoreTest, EachSetterStoresThenPublishesItsFieldOnce) {
    // One setter, a test that reads the stored value back, and the change expected. The kind stays
    // 0 for setters that take no selector.
    struct Case {
        std::string name;
        std::function<void()> set;
        std::function<bool()> stored;
        ERoleField field;
        std::uint32_t kind = 0;
    };
    // References into the static store, so the lambdas below read the live values and not a copy
    // taken before the setters run.
    const TRoleData& role = GData::mRoleData;
    const TPvpData& pvp = GData::mPvpData;
    // Setters with a selector pass it on as the change's kind, and it picks the field too:
    // SetHeraldic with 4 writes StarDust, and SetStageKey with 2 writes the second key. Kind 9
    // matches no medal, so Medal1 stays 0, but the change is published all the same with kind 9.
    // The cases share one store, which is not reset between them.
    const std::vector<Case> cases = {
        {"action points", [] { GRoleStore::SetNowAct(7); }, [&] { return role.nowAct == 7; }, ERoleField::NowAct},
        {"coins", [] { GRoleStore::SetCoin(900); }, [&] { return role.gameCoin == 900; }, ERoleField::Coin},
        {"crystals", [] { GRoleStore::SetCrystals(3, 4); }, [&] { return role.freeMoney == 3 && role.payMoney == 4; },
         ERoleField::Crystals},
        {"max act", [] { GRoleStore::SetMaxAct(120); }, [&] { return role.maxAct == 120; }, ERoleField::MaxAct},
        {"exp", [] { GRoleStore::SetRoleExp(5000); }, [&] { return role.roleExp == 5000; }, ERoleField::RoleExp},
        {"star dust", [] { GRoleStore::SetHeraldic(4, 77); }, [&] { return role.StarDust == 77; }, ERoleField::Heraldic,
         4},
        {"unknown medal", [] { GRoleStore::SetHeraldic(9, 77); }, [&] { return role.Medal1 == 0; },
         ERoleField::Heraldic, 9},
        {"rare recruit", [] { GRoleStore::SetRareRecruitTicket(3); }, [&] { return role.RareOrderTicket == 3; },
         ERoleField::RareRecruitTicket},
        {"invites", [] { GRoleStore::SetUnreadFriendInvite(2); }, [] { return GData::mUnreadFriendInviteCount == 2; },
         ERoleField::UnreadFriendInvite},
        {"class energy", [] { GRoleStore::SetPvpClassAP(4); }, [&] { return pvp.classAP == 4; },
         ERoleField::PvpClassAP},
        {"rob water most", [] { GRoleStore::SetRobWater(2, 9); }, [&] { return pvp.robWaterMax == 9; },
         ERoleField::RobWater, 2},
        {"24-hour shields", [] { GRoleStore::SetRobStopItem(2, 6); }, [&] { return pvp.robStop24hr == 6; },
         ERoleField::RobStopItem, 2},
        {"defence energy", [] { GRoleStore::SetDefenceAP(8); }, [] { return GData::mGuildBattleData.defenceAP == 8; },
         ERoleField::DefenceAP},
        {"crusade energy", [] { GRoleStore::SetCrusadeEnergy(11); },
         [] { return GData::mPlayerCrusadeData.crusadeEnergy() == 11; }, ERoleField::CrusadeEnergy},
        {"second drink", [] { GRoleStore::SetCrusadeEnergyDrink(2, 5); },
         [] { return GData::mPlayerCrusadeData.crusadeEnergyDrink2 == 5; }, ERoleField::CrusadeEnergyDrink, 2},
        {"second key", [] { GRoleStore::SetStageKey(2, 13); }, [&] { return role.stageKey2 == 13; },
         ERoleField::StageKey, 2},
        {"reborn water", [] { GRoleStore::SetRebornWater(40); }, [&] { return role.rebornWater == 40; },
         ERoleField::RebornWater},
        {"roulette", [] { GRoleStore::SetRotaryRoulette(5, 2, 0); },
         [&] { return role.RotaryCountTotal == 5 && role.RotaryCountCurrent == 2 && role.RotaryNextSeconds == 0; },
         ERoleField::RotaryRoulette},
    };
    for (const Case& c : cases) {
        // The records are cleared and check is set before the setter runs, because the notice
        // comes during the call.
        seen.clear();
        heldWhenTold.clear();
        check = c.stored;
        c.set();
        EXPECT_TRUE(c.stored()) << c.name;
        ASSERT_EQ(seen.size(), 1u) << c.name;
        EXPECT_EQ(seen[0].field, c.field) << c.name;
        EXPECT_EQ(seen[0].kind, c.kind) << c.name;
        // Exactly one true: the observer was told once, and the value was already in place then.
        EXPECT_EQ(heldWhenTold, std::vector<bool>{true}) << c.name << ": told before the store held it";
    }
}

TEST_F(RoleStoreTest, TheChangeCarriesWhatTheLevelAndPrestigeHeldBefore) {
    // The first call only sets a known level. The second change then carries 7 as the old value
    // while the store moves on to 8.
    GRoleStore::SetRoleLV(7);
    GRoleStore::SetRoleLV(8);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].oldValue, 7u);
    // The points come first and the rank second, so the next change carries 300 as oldValue and 2
    // as oldExtra. The list of changes is not cleared in between, which is why these are entries 2
    // and 3.
    GRoleStore::SetVipRankPoint(300, 2);
    GRoleStore::SetVipRankPoint(450, 3);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].oldValue, 300u);
    EXPECT_EQ(seen[3].oldExtra, 2u);
    EXPECT_EQ(GData::mRoleData.vipPoint, 450u);
    EXPECT_EQ(GData::mRoleData.vipRank, 3);
}

TEST_F(RoleStoreTest, TheCurrenciesCarryWhatTheyHeldAndARetellingChangesNothing) {
    GRoleStore::SetNowAct(30);
    GRoleStore::SetNowAct(25);
    GRoleStore::SetCoin(500);
    GRoleStore::SetCrystals(11, 22);
    GRoleStore::SetCrystals(12, 23);
    // In order: two action point changes, one coin change and two crystal changes. Entry 1 carries
    // the earlier 30, entry 2 the untouched 0 coins, and entry 4 the free and paid crystals 11 and
    // 22.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[1].oldValue, 30u);
    EXPECT_EQ(seen[2].oldValue, 0u);
    EXPECT_EQ(seen[4].oldValue, 11u);
    EXPECT_EQ(seen[4].oldExtra, 22u);
    EXPECT_FALSE(seen[4].retold);
    // A copy, not a reference, so it still holds the coins from before the retelling.
    const TRoleData before = GData::mRoleData;
    // Publishes a coin change without storing anything. The old value 450 is the caller's own
    // number, while the store held 500 before and still does, and the retold flag lets an observer
    // tell such a change from a real one.
    GRoleStore::Retell(ERoleField::Coin, 450);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_TRUE(seen[5].retold);
    EXPECT_EQ(seen[5].field, ERoleField::Coin);
    EXPECT_EQ(seen[5].oldValue, 450u);
    EXPECT_EQ(GData::mRoleData.gameCoin, before.gameCoin);
}

// A screen that an observer shows subscribes while the change is told, and one it closes leaves: the notice goes
// on, the newcomer hears from the next change, the leaver hears nothing more.
TEST_F(RoleStoreTest, ObserversMayComeAndGoWhileAChangeIsTold) {
    // Declared before the observers because their callbacks write to it, so it outlives them when
    // the test ends.
    std::vector<std::string> heard;
    Observer<TRoleChange> opener, leaver, newcomer;
    opener.Subscribe(&GRoleStore::Published(), [&](TRoleChange) {
        heard.push_back("opener");
        // The opener hears both coin changes, so this check keeps the newcomer from being
        // subscribed a second time.
        if (!newcomer.Unsubscriber())
            newcomer.Subscribe(&GRoleStore::Published(), [&](TRoleChange) { heard.push_back("newcomer"); });
        // The opener subscribed first and is told first, so the leaver goes before its own turn
        // and must be passed over in the notice already under way.
        leaver.Unsubscribe();
    });
    leaver.Subscribe(&GRoleStore::Published(), [&](TRoleChange) { heard.push_back("leaver"); });
    EXPECT_NO_THROW(GRoleStore::SetCoin(1));
    // The newcomer joined during this notice and is not told of it, so the first coin change is
    // heard by the opener alone.
    EXPECT_EQ(heard, std::vector<std::string>{"opener"});
    EXPECT_EQ(GData::mRoleData.gameCoin, 1u);
    heard.clear();
    GRoleStore::SetCoin(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"opener", "newcomer"}));
}

TEST_F(RoleStoreTest, AGachaWithoutASavedRecordKeepsNoneButIsStillPublished) {
    // There is no saved record for gacha 31 yet. The ticket count is dropped and no record is made
    // for it, but the change is still published.
    GRoleStore::SetGachaTicket(31, 4);
    EXPECT_FALSE(GData::mGachaSaveDic.contains(31));
    TGachaSave save;
    save.Step = 2;
    // Puts the record in directly, past the setters, so it publishes nothing and the three changes
    // counted below come from the three setter calls.
    GData::mGachaSaveDic.insert_or_assign(31, save);
    GRoleStore::SetGachaSave(31, 1, 2, 3);
    // With a record in place the same call now stores the 4 tickets and leaves the two order
    // tickets and the step, raised from 2 to 3 just before, as they are.
    GRoleStore::SetGachaTicket(31, 4);
    const TGachaSave& kept = GData::mGachaSaveDic.at(31);
    EXPECT_EQ(kept.NormalOrderTicket, 1);
    EXPECT_EQ(kept.RareOrderTicket, 2);
    EXPECT_EQ(kept.Step, 3);
    EXPECT_EQ(kept.Ticket, 4);
    ASSERT_EQ(seen.size(), 3u);
    // The kind of a gacha change is the gacha's id, carried even by the change that stored
    // nothing.
    EXPECT_EQ(seen[0].kind, 31u);
}

}  // namespace
