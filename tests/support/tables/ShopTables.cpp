/*
 * Turns lists of game records into table bytes for tests, one stateless builder per table, each
 * returning a fresh TableWriter. Nothing names the fields in the output, so the order and width of
 * the write calls are the format: moving, dropping or widening one shifts whatever follows. Simple
 * blocks go through counted(), which puts the row count first, and tables with several such blocks
 * join them with append() in a set order. Grouped tables are written by hand, mostly as a zero
 * word, a key and a count for each group, with no total of groups. The small helpers above the
 * builders handle narrowing, scaling and fixed-length lists.
 */
#include "support/tables/ShopTables.h"

#include <cmath>
#include <span>

namespace support::tables {

namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using i32 = std::int32_t;

// Keeps the low 16 bits of an integer argument, so 70000 becomes 4464 and -1 becomes 65535.
// Spelled as a call to make each narrowing visible where it happens.
template <class T>
u16 u16of(T v) {
    return static_cast<u16>(v);
}
// A float in its file units, rounded.
i32 units(float v, float unit) { return static_cast<i32>(std::lround(static_cast<double>(v) * unit)); }
// Tenths shifted up by 100 so that negative coordinates fit an unsigned byte: -10.0 gives 0, 0
// gives 100, 2.5 gives 125 and 15.5 gives 255. Values outside -10.0 to 15.5 wrap, so 15.6 comes
// out as 0.
u8 coordByte(float v) { return static_cast<u8>(units(v, 10.0f) + 100); }

namespace ShopTables_cpp {
// Writes the row count, then hands each row in order to writeOne together with the new writer. The
// callback must write to the writer it is given: in callers that already have a `w`, the lambda
// parameter hides it. An empty list still yields a block, holding just the count 0.
template <class Row, class F>
TableWriter counted(const std::vector<Row>& rows, F&& writeOne) {
    TableWriter w;
    w.i32(static_cast<i32>(rows.size()));
    for (const Row& r : rows) writeOne(w, r);
    return w;
}
}  // namespace ShopTables_cpp

// Writes no count; the number of items is N, fixed by the record's array type, so unused entries
// are written too and keep the row width constant.
template <std::size_t N>
void fixedItems(TableWriter& w, const std::array<TCommItemData, N>& items) {
    for (const TCommItemData& it : items) w.fixedItem(it);
}

// Always writes exactly n values. With n = 10, three values are followed by seven zeros, while
// twelve values lose the last two.
void slots(TableWriter& w, std::span<const u16> values, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) w.u16(i < values.size() ? values[i] : 0);
}

// Carries its own count because callers place several of these lists back to back, and the count
// is the one thing that marks where a list ends.
void rewardLines(TableWriter& w, const std::vector<TClassReward>& lines) {
    w.i32(static_cast<i32>(lines.size()));
    for (const TClassReward& r : lines) w.i32(r.parms).item(r.commItem);
}

}  // namespace

// Three counted blocks in the order machines, buttons, steps, with nothing between them. An empty
// list must still be appended, since its zero count holds the block's place.
TableWriter Gacha_C(const std::vector<TGachaMachine>& machines, const std::vector<TTextUshortIdData>& buttons,
                    const std::vector<TGachaStep>& steps) {
    TableWriter w = ShopTables_cpp::counted(machines, [](TableWriter& w, const TGachaMachine& m) {
        w.u16(m.GachaID).u8(m.GachaOrder).u16(m.GachaNameID).str(m.GachaBtnIconName).str(m.BannerName);
        w.u8(m.TargetNum).u8(m.HireKind).u16(m.ConsumeType).u16(m.OneGachaPrice).u16(m.TenGachaPrice);
        for (u16 p : m.TenTimesPrice) w.u16(p);
        w.str(m.TicketIcon).u16(m.TicketNameID).u16(m.TickePrice).u8(m.OrderTicketUsable).u8(m.SaleType);
        w.u16(m.RewardID).u8(m.Chance).u8(m.StepNum).u32(m.StageFin).date(m.OpenDate).date(m.CloseDate);
        slots(w, m.CardAry, 100);
    });
    w.append(ShopTables_cpp::counted(
        buttons, [](TableWriter& w, const TTextUshortIdData& b) { w.u16(b.textID).str(b.textStr); }));
    w.append(ShopTables_cpp::counted(
        steps, [](TableWriter& w, const TGachaStep& s) { w.u32(s.StepID).u8(s.GachaNum).u16(s.Price); }));
    return w;
}

// No row count is written, so an empty list produces no output at all. Each row instead carries
// the length of its own rates list.
TableWriter GachaProp(const std::vector<GachaPropRow>& rows) {
    TableWriter w;
    for (const GachaPropRow& r : rows) {
        // lead opens the row although it is the last member of the struct.
        w.i32(r.lead).u16(r.gachaID).i32(r.strID).i32(static_cast<i32>(r.rates.size()));
        for (const auto& [key, rate] : r.rates) w.u16(key).i32(rate);
    }
    return w;
}

TableWriter Store_C(const std::vector<TStoreData>& products, const std::vector<TInstructData>& instructs,
                    const std::vector<TPrestigeData>& prestiges) {
    TableWriter w = ShopTables_cpp::counted(products, [](TableWriter& w, const TStoreData& p) {
        w.u16(p.ProductID).u8(p.TypeID).u8(p.PosID).item(p.RewardItem).u16(p.Price).u16(p.Discount);
        w.u8(p.LimitNum).u16(p.Condition).u16(p.ConditionPra).u16(p.PrestigeID).date(p.OpenDate).date(p.CloseDate);
    });
    // A filler word sits between the product rows and the instruct count. The prestige block
    // further down follows the instruct rows directly, without one.
    w.u32(0);
    w.append(ShopTables_cpp::counted(instructs, [](TableWriter& w, const TInstructData& d) {
        w.u16(d.ProductID).u16(d.TicketNum);
        for (const TInstructPriceData& s : d.InstructPriceAy) w.u8(s.BuyTimes).u16(s.CrystalPrice);
    }));
    w.append(ShopTables_cpp::counted(prestiges, [](TableWriter& w, const TPrestigeData& d) {
        w.u16(d.PrestigeID).str(d.PrestigeName);
        for (u16 q : d.QuantityAy) w.u16(q);
    }));
    return w;
}

TableWriter Exchange_C(const std::vector<TExchangeData>& rows) {
    return ShopTables_cpp::counted(rows, [](TableWriter& w, const TExchangeData& e) {
        w.u16(e.ExchangeID).u8(e.GroupID).u8(e.GuildLv).u8(e.SortPosition).item(e.ExchangeItem).u8(e.LimitNum);
        w.u16(e.LastExchange).u16(e.NextExchange);
        // The required items use the fixedItem form, unlike ExchangeItem above, which uses item().
        // OpenYear comes after them, at the end of the row.
        fixedItems(w, e.RequireItemAy);
        w.u8(e.OpenYear);
    });
}

TableWriter package_C(const std::vector<TPackage>& rows) {
    return ShopTables_cpp::counted(
        rows, [](TableWriter& w, const TPackage& p) { w.u16(p.packageID).u16(p.packageStrID).item(p.item); });
}

TableWriter LuckyBag_C(const std::vector<TLuckyBagData>& rows) {
    return ShopTables_cpp::counted(rows, [](TableWriter& w, const TLuckyBagData& b) {
        w.u16(b.luckyBagId).u16(b.luckyBagType).u16(b.luckyBagPicId);
        fixedItems(w, b.luckyBagContentAy);
    });
}

TableWriter PayBag_C(const std::vector<TPayBag>& rows) {
    return ShopTables_cpp::counted(rows, [](TableWriter& w, const TPayBag& b) {
        // A buyCount of 300 is written as 44, so a test that compares it after reading should stay
        // within 0 to 255.
        w.u8(b.paybagId).u8(b.paybagKind).u8(static_cast<u8>(b.buyCount)).u16(b.crystalProduct).u16(b.packId);
        w.str(b.bannerStr).str(b.productId);
    });
}

// Three sections, each opened by a zero int, a zero byte and a count. These openings are written
// even for empty lists, so the later sections keep their place.
TableWriter vip(const std::vector<TVip>& levels, const std::vector<TVipLogin>& logins, int searchRows) {
    TableWriter w;
    w.i32(0).u8(0).i32(static_cast<i32>(levels.size()));
    for (const TVip& v : levels) {
        w.u8(v.vipID).u32(v.upVal).u16(v.loopTime).u8(v.rotaryCount).u16(v.rotaryTime).u8(v.searchTime);
        fixedItems(w, v.itemData);
    }
    w.i32(0).u8(0).i32(static_cast<i32>(logins.size()));
    for (const TVipLogin& v : logins) {
        w.u8(v.vipID);
        fixedItems(w, v.itemData);
    }
    w.i32(0).u8(0).i32(searchRows);
    // The search rows are generated rather than passed in: three rows give the pairs (0, 0), (1,
    // 2), (2, 4). The first value is a byte and repeats from row 256 on.
    for (int i = 0; i < searchRows; ++i) w.u8(static_cast<u8>(i)).u16(static_cast<u16>(i * 2));
    return w;
}

TableWriter FortuneWheel_C(const std::vector<TRotaryData>& events, const std::vector<RotaryGroup>& groups) {
    TableWriter w;
    w.u32(static_cast<std::uint32_t>(events.size()));
    // eventName and eventStr are numbers here, not text, hence u32 rather than str.
    for (const TRotaryData& e : events)
        w.u16(e.eventId).u32(e.eventName).u32(e.eventStr).u16(e.changeContentPrice).u8(e.rolletPrice);
    // The number of groups is not written; each group has a zero word, its id and its own slot
    // count.
    for (const RotaryGroup& g : groups) {
        w.u32(0).u8(g.groupId).u32(static_cast<std::uint32_t>(g.slots.size()));
        for (const TRotaryItemData& s : g.slots) w.u8(s.itemId).u16(s.eventId).fixedItem(s.itemData);
    }
    return w;
}

TableWriter LoginReward_C(const std::vector<u16>& prices, const std::vector<LoginMonth>& months) {
    TableWriter w;
    w.i32(static_cast<i32>(prices.size()));
    for (u16 p : prices) w.u16(p);
    for (const LoginMonth& m : months) {
        w.i32(0).u8(m.month).i32(static_cast<i32>(m.days.size()));
        // No day number is written, so a day is known only by its position in the list.
        for (const TLoginReward& d : m.days) w.u16(d.packageID).u8(d.isRare ? 1 : 0);
    }
    return w;
}

TableWriter ActLoginReward_C(const std::vector<TLoginEventData>& campaigns, const std::vector<EventDayList>& days) {
    TableWriter w = ShopTables_cpp::counted(campaigns, [](TableWriter& w, const TLoginEventData& e) {
        // front() on an empty container is undefined, hence the check. Further entries of packList
        // are not written here; the full lists come from the days argument.
        w.u16(e.eventID).u16(e.packList.empty() ? 0 : e.packList.front()).str(e.titleName).u8(e.getKind);
        w.str(e.bgPicID).date(e.startDate).date(e.endDate);
    });
    for (const EventDayList& d : days) {
        w.i32(0).u16(d.eventID).i32(static_cast<i32>(d.packs.size()));
        // Day numbers are written out and start at 1: packs {7, 9} give (1, 7), (2, 9).
        for (std::size_t i = 0; i < d.packs.size(); ++i) w.u8(static_cast<u8>(i + 1)).u16(d.packs[i]);
    }
    return w;
}

TableWriter RankPvP_Prize(const std::vector<ClassRewardLine>& lines, const std::vector<TClassLuckyBag>& wins,
                          const std::vector<TClassLuckyBag>& loses, const std::vector<TClassReward>& ranking) {
    TableWriter w = ShopTables_cpp::counted(lines, [](TableWriter& w, const ClassRewardLine& l) {
        // A zero short separates a from selector, and parms is cut to its low 16 bits.
        w.u16(l.a).u16(0).u16(l.selector).u16(u16of(l.reward.parms)).item(l.reward.commItem);
    });
    // Shared by the win and lose blocks so that their layouts cannot drift apart. Nothing in the
    // output tells the two blocks apart except their order.
    const auto bags = [](TableWriter& w, const TClassLuckyBag& b) {
        w.i32(b.rank);
        slots(w, b.luckyBag, 10);
    };
    w.append(ShopTables_cpp::counted(wins, bags));
    w.append(ShopTables_cpp::counted(loses, bags));
    // Here parms keeps its full int width and a zero short precedes the item, so rewardLines,
    // which has no such short, cannot be used for this block.
    w.append(ShopTables_cpp::counted(
        ranking, [](TableWriter& w, const TClassReward& r) { w.i32(r.parms).u16(0).item(r.commItem); }));
    return w;
}

TableWriter LvPresent_C(const std::vector<LvPresentGroup>& groups) {
    TableWriter w;
    for (const LvPresentGroup& g : groups) {
        w.i32(0).u8(g.group).str(g.productID).i32(static_cast<i32>(g.presents.size()));
        for (const TLvPresent& p : g.presents) w.u8(p.playerLv).fixedItem(p.rewardData);
    }
    return w;
}

TableWriter DailyAP(const std::vector<TDailyApInfo>& rows) {
    return ShopTables_cpp::counted(rows, [](TableWriter& w, const TDailyApInfo& d) {
        w.u8(d.id).u8(d.startHour).u8(d.endHour).u8(d.apVal).u8(d.apType);
    });
}

TableWriter SevenDaysLogin(const std::vector<TFirstWeekBonusInfo>& rows) {
    return ShopTables_cpp::counted(rows,
                                   [](TableWriter& w, const TFirstWeekBonusInfo& d) { w.u8(d.id).u16(d.packageId); });
}

TableWriter Mission(const std::vector<TMissionData>& rows) {
    return ShopTables_cpp::counted(rows, [](TableWriter& w, const TMissionData& m) {
        // The nested Condition is flattened into the row: its kind, then its parameters without a
        // count.
        w.u16(m.ID).u8(m.Lv).u16(m.NextID).u16(m.PreID).u8(m.Condition.kind);
        for (std::uint32_t p : m.Condition.Pras) w.u32(p);
        fixedItems(w, m.PrizeAy);
    });
}

TableWriter Banner(const std::vector<TBannerData>& rows) {
    return ShopTables_cpp::counted(rows, [](TableWriter& w, const TBannerData& b) {
        w.u16(b.id).str(b.bannerName).u8(b.sortOrder).u8(b.functionType).u16(b.parameter).str(b.url);
        w.hourDate(b.startTime).hourDate(b.endTime);
    });
}

// Each group holds three reward lists in the order guildRank, guildPoint, selfPoint. An empty list
// still writes its zero count, which keeps the next list from being taken for it.
TableWriter DefenceReward(const std::vector<DefenceRewardGroup>& groups) {
    TableWriter w;
    for (const DefenceRewardGroup& g : groups) {
        w.i32(0).u16(g.rewardID);
        rewardLines(w, g.guildRank);
        rewardLines(w, g.guildPoint);
        rewardLines(w, g.selfPoint);
    }
    return w;
}

// The row's length depends on rewardKind. Kinds 1 and 2 write two ints and an item id; any other
// kind writes the kind byte alone.
TableWriter FrontierReward_C(const std::vector<TFrontierReward>& rows) {
    return ShopTables_cpp::counted(rows, [](TableWriter& w, const TFrontierReward& r) {
        w.u8(r.rewardKind);
        if (r.rewardKind == 1) w.i32(r.rewardRankParm1).i32(r.rewardRankParm2).u16(r.itemId);
        // The zero fills the place of the second rank parameter, so kind 2 rows are as long as
        // kind 1 rows.
        if (r.rewardKind == 2) w.i32(r.rewardPoint).i32(0).u16(r.itemId);
    });
}

TableWriter Guild_C(const GuildHeader& h, const std::vector<std::vector<u16>>& facilities) {
    TableWriter w;
    w.i32(0).u16(h.openLv).u16(h.createLv).i32(h.createMoney).i32(h.contribution);
    // A facility's kind is not written, only implied by position, so one without parameters needs
    // an empty list to hold its place: {{5, 6}, {}, {7}} gives 2, 5, 6, 0, 1, 7.
    for (const auto& parms : facilities) {
        w.i32(static_cast<i32>(parms.size()));
        for (u16 p : parms) w.u16(p);
    }
    return w;
}

TableWriter facility(const std::vector<TFacilityLevelData>& kinds) {
    TableWriter w;
    for (const TFacilityLevelData& k : kinds) {
        // Unlike Guild_C, the kind is written with each list, so it does not depend on position.
        w.u32(0).u8(k.facilityKind).u32(static_cast<std::uint32_t>(k.levelData.size()));
        for (const TFacilityLevel& l : k.levelData) w.u8(l.level).u32(l.unlockCondition).u8(l.param1).u8(l.param2);
    }
    return w;
}

TableWriter Robber(const std::vector<TRobbery>& rows) {
    return ShopTables_cpp::counted(rows, [](TableWriter& w, const TRobbery& r) {
        w.u16(r.id).item(r.item);
        for (u16 m : r.material) w.u16(m);
    });
}

TableWriter Guide(const std::vector<TNoviceTeachData>& sequences) {
    TableWriter w;
    for (const TNoviceTeachData& d : sequences) {
        w.u32(0).u16(d.id).u32(static_cast<std::uint32_t>(d.stepData.size()));
        for (const TNoviceTeachStep& s : d.stepData) {
            w.u8(s.stepType).u8(s.arrowType);
            // The cast drops the fraction toward zero instead of rounding as units() does: -12.7
            // becomes -12. Values must fit a signed short, since converting a float outside that
            // range is undefined.
            for (float v : {s.arrowDirection, s.arrowPosX, s.arrowPosY, s.tifaPos}) w.i16(static_cast<std::int16_t>(v));
            w.u8(s.tifaType).u32(s.talkStartIdx).u32(s.talkEndIdx);
            for (const engine::text::PooledText& name : s.targetName) w.str(name);
        }
    }
    return w;
}

TableWriter Hometown(const std::vector<THometownData>& rows) {
    TableWriter w;
    w.u32(static_cast<std::uint32_t>(rows.size()));
    for (const THometownData& h : rows) {
        // Six zeros fill the gap between unlockStage and the menu ids.
        w.u16(h.homeId).u32(h.unlockStage).raw({0, 0, 0, 0, 0, 0});
        // Six places, each as its Live2D group followed by its background.
        for (u16 v : {h.mainMenuL2DGroup, h.mainMenuBg, h.loungeL2DGroup, h.loungeBg, h.infoCenterL2DGroup,
                      h.infoCenterBg, h.laboratoryL2DGroup, h.laboratoryBg, h.biotechnologyL2DGroup, h.biotechnologyBg,
                      h.inStoreL2DGroup, h.inStoreBg})
            w.u16(v);
    }
    return w;
}

TableWriter HometownTalk(const std::vector<THometownTalkData>& rows) {
    TableWriter w;
    for (const THometownTalkData& t : rows) {
        w.u32(0).u16(t.groupId).u16(t.charId);
        for (u8 a : t.sensorAreaIdAy) w.u8(a);
        w.u32(static_cast<std::uint32_t>(t.messageList.size()));
        for (const TTalkMessage& m : t.messageList) {
            // The 32-bit area is split into two shorts, low half first: 0x00020005 is written as
            // 5, then 2.
            w.u16(static_cast<u16>(m.sensorArea & 0xFFFF)).u16(static_cast<u16>(m.sensorArea >> 16));
            w.u16(m.sensorGreet).i32(m.messageId).u16(m.actionSetId).u32(m.voiceId).u32(m.voiceId2);
            // Thousandths, so 1.5 is written as 1500.
            w.u32(static_cast<std::uint32_t>(units(m.forcePlayTime, 1000.0f)));
        }
    }
    return w;
}

TableWriter L2DActionSet(const std::vector<TL2DActionSet>& rows) {
    return ShopTables_cpp::counted(rows, [](TableWriter& w, const TL2DActionSet& a) {
        w.u16(a.id).u8(static_cast<u8>(a.act)).u8(static_cast<u8>(a.emotion)).u8(static_cast<u8>(a.actAfter));
        w.u8(static_cast<u8>(a.emotionAfter)).u16(u16of(units(a.blush, 10000.0f)));
        // Adding 1 before scaling keeps eyeReflect values down to -1 non-negative: -1 gives 0,
        // -0.5 gives 5000 and 0 gives 10000.
        w.u16(u16of(units(a.eyeReflect + 1.0f, 10000.0f))).u16(u16of(units(a.yandere, 10000.0f)));
    });
}

TableWriter SkinshipAreaCoord(const std::vector<TTouchAreaCoordInfo>& rows) {
    TableWriter w;
    w.u32(static_cast<std::uint32_t>(rows.size()));
    for (const TTouchAreaCoordInfo& a : rows) {
        w.u16(u16of(a.areaId)).u16(u16of(units(a.brushFactor, 100.0f))).u16(u16of(units(a.touchFactor, 100.0f)));
        // coord and baseValue are walked with one index, so baseValue needs an entry for each
        // point. The number of points is not written.
        for (std::size_t p = 0; p < a.coord.size(); ++p)
            w.u8(coordByte(a.coord[p].x)).u8(coordByte(a.coord[p].y)).u16(u16of(units(a.baseValue[p], 100.0f)));
    }
    return w;
}

TableWriter moraleData(const std::vector<TChatRoutineData>& rows) {
    TableWriter w;
    for (const TChatRoutineData& r : rows) {
        w.u32(0).u16(u16of(r.id)).u16(r.charId).u32(static_cast<std::uint32_t>(r.coordList.size()));
        for (const TChatCharCoordData& c : r.coordList)
            w.u8(c.phaseLimit).u8(coordByte(c.coord.x)).u8(coordByte(c.coord.y)).u8(c.defaultExp);
        // The steps of all groups form one flat list whose count comes first, so the total has to
        // be summed before any step is written.
        std::uint32_t steps = 0;
        for (const TActionRoutineData& g : r.actionList) steps += static_cast<std::uint32_t>(g.routineItems.size());
        w.u32(steps);
        for (const TActionRoutineData& g : r.actionList) {
            for (std::size_t i = 0; i < g.routineItems.size(); ++i) {
                const TActionRoutineItem& s = g.routineItems[i];
                // The non-zero id is what marks where a group begins, as group lengths are not
                // written. Group 3 with two steps and group 4 with one give a total of 3 and the
                // ids 3, 0, 4. A group without steps leaves no trace.
                w.i32(i == 0 ? g.subGroupId : 0);
                w.i32(s.textId).u8(s.itemType).i32(s.act).i32(s.emo).i32(s.actA).i32(s.emoA);
                // Hundredths here, with eyeReflect negated: 0.25 is written as -25. L2DActionSet
                // stores the same three face values in another scale and with an offset, so the
                // two conversions are not interchangeable.
                w.i32(units(s.blush, 100.0f)).i32(units(-s.eyeReflect, 100.0f)).i32(units(s.yandere, 100.0f));
                w.i32(s.voice).i32(units(s.voiceStart, 1000.0f)).i32(units(s.voiceVol, 1000.0f));
                w.i32(units(s.voicePitch, 1000.0f)).i32(units(s.time, 1000.0f)).u8(s.isInteruptible ? 1 : 0);
            }
        }
    }
    return w;
}

TableWriter Memory(const std::vector<TMemoryData>& rows) {
    TableWriter w;
    for (const TMemoryData& m : rows) {
        w.i32(0).u8(m.ChapterID);
        // The date is present only from chapter 32 up, so chapter 31 goes straight from its id to
        // the episode count. The id chosen in a test therefore decides the layout of the row.
        if (m.ChapterID >= 32) w.date(m.OffDate);
        w.i32(static_cast<i32>(m.EpisodeDataAy.size()));
        for (const TEpisodeData& e : m.EpisodeDataAy) w.u8(e.EpisodeID).u16(e.NameID).u16(e.AVGBytes);
    }
    return w;
}

TableWriter L2Dsell_C(const std::vector<TAssistantData>& full, const std::vector<TAssistantData>& shortRows) {
    TableWriter w = ShopTables_cpp::counted(full, [](TableWriter& w, const TAssistantData& a) {
        w.u16(a.NpcID).u16(a.GroupID).u8(a.SavePosition).u8(a.SortPosition).u8(a.CollectionRequire);
    });
    // The second block takes the same record type but leaves out SavePosition and
    // CollectionRequire, so values set there in shortRows do not reach the output.
    w.append(ShopTables_cpp::counted(
        shortRows, [](TableWriter& w, const TAssistantData& a) { w.u16(a.NpcID).u16(a.GroupID).u8(a.SortPosition); }));
    return w;
}

TableWriter collect_C(const std::vector<TCardCollectInfo>& rows) {
    return ShopTables_cpp::counted(rows, [](TableWriter& w, const TCardCollectInfo& c) {
        w.u16(c.charId).u16(c.npcId).u8(static_cast<u8>(c.idx)).u8(c.kizunaGrp).u8(c.originRare).u16(c.birth);
        w.u8(c.bgIdx).u32(c.meetAVG);
        // The unlock needs close the row without a count, so a reader has to know how many there
        // are.
        for (const TCardCollectUnlockNeed& n : c.unlockInfo) w.u32(n.stageId).u16(n.kizunaNeed).u8(n.rankNeed);
    });
}

TableWriter CollectList_C(const std::vector<TCardCollectDisplayInfo>& rows) {
    return ShopTables_cpp::counted(rows, [](TableWriter& w, const TCardCollectDisplayInfo& d) {
        w.u16(d.charId).u16(d.flagIdx).u8(d.isInvisible);
    });
}

}  // namespace support::tables
