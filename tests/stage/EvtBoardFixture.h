/*
 * Builds a playable board by hand for tests of the event engine and reads back what the engine
 * queued or logged. Play comes first, because it creates the manager and the board that the other
 * helpers add to. Basic events and components are then appended to the shared step data, while the
 * matching live objects are handed to the manager; the two sides are tied together by the index in
 * the step. Server block events skip the step data and go straight to the manager.
 */
#pragma once

// A bare board with the event engine's parts placed by hand: the player, step components with their states and
// the step's basic events, server block events as components or monsters, and a reader of the step list as text.

#include "engine/scene/World.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "stage/BoardFixture.h"
#include "stage/Com_StageEvtChar.h"
#include "stage/Com_StageEvtComp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace stage_test {

// A short form of a component state. evtIdx holds the indexes that AddEvent returned, so the
// events are added before the states that use them.
struct StateSketch {
    EStageEvtStateType type = EStageEvtStateType::SeePlayer;
    bool enabled = true;
    std::vector<std::uint16_t> evtIdx;
    std::vector<std::uint16_t> params;
};

// The using lines make the protected members of the base public, so helpers outside the class can
// reach the board, the manager and the engine.
class EvtBoardTest : public BareBoardTest {
public:
    using BareBoardTest::board;
    using BareBoardTest::mgr;
    using BareBoardTest::t;

    // These lists and values are static and outlive the board, so they would leak into the next
    // test. The base comes last and drops the manager instance, the step data and the store.
    void TearDown() override {
        GStageAdvMgr::mBuffList.clear();
        GStageAdvMgr::mDebuffList.clear();
        GStageAdvMgr::mItemGotList.clear();
        GStageAdvMgr::mResNow = {0, 0};
        GStageAdvMgr::mMoveCost = {0, 0};
        GStageAdvMgr::mTempBuff = {};
        GStageMgr::mBattleWinLose = 0;
        BareBoardTest::TearDown();
    }

    // The board, its main events (start first), and the player on the start cell with the given move range.
    GStageAdvMgr& Play(const std::vector<std::string>& rows,
                       const std::vector<std::pair<std::uint8_t, std::uint8_t>>& mains, std::int32_t range = 1,
                       bool withModel = false) {
        // The board has to exist before the figure, since a figure with a model asks the manager
        // for its position.
        Board(rows, mains);
        board->Visible(true);
        // Entry 0 of the main events is the start cell, so the first one to reach is entry 1.
        // mains[0] is read without a check, so mains must not be empty.
        mgr->mNowMainEvtIdx = 1;
        mgr->mPlayer = Figure(0, EStageNpcType::Normal, range, mains[0].first, mains[0].second, withModel);
        return *mgr;
    }

    std::unique_ptr<Com_StageEvtChar> Figure(std::uint8_t charType, EStageNpcType type, std::int32_t range,
                                             std::int32_t x, std::int32_t y, bool withModel) {
        auto c = std::make_unique<Com_StageEvtChar>();
        c->SetMoveData(type, range, charType);
        // Present, target and last position are the same cell, so the figure starts at rest with
        // no step pending.
        c->SetNowPos(x, y);
        c->SetTargetPos(x, y);
        c->SetLastPos(x, y);
        c->Visible(true);
        if (withModel) {
            engine::SceneObject* body = engine::scene::createObject("body");
            auto* ctrl = body->addComponent<ModelAnimController>();
            ctrl->PositionLocal(mgr->GetLocalPosFromXY(x, y, 0, -18));
            c->AttachModel(ctrl);
        }
        return c;
    }

    // A step component of the given kind; its index in the step (id 100 + index) is returned.
    std::int32_t AddComp(EStageEvtCmpType type, std::uint8_t x, std::uint8_t y, bool visible,
                         const std::vector<StateSketch>& states = {}, std::vector<std::uint16_t> params = {}) {
        TStageEvtComp data;
        data.compType = static_cast<std::uint8_t>(type);
        data.posX = x;
        data.posY = y;
        // Bit 0 is the visibility and bit 1 is always set, so the flag is 3 for a visible
        // component and 2 for a hidden one.
        data.blockFlag = static_cast<std::uint8_t>(2 | (visible ? 1 : 0));
        data.praValAy.assign(params.begin(), params.end());
        for (const StateSketch& s : states) {
            TStageEvtState state;
            state.stateType = static_cast<std::uint8_t>(s.type);
            state.stateFlag = s.enabled ? 1 : 0;
            state.praValAy.assign(s.params.begin(), s.params.end());
            for (std::uint16_t i : s.evtIdx) state.blockEvtIdxAy.push_back({i});
            data.compStateAy.push_back(state);
        }
        auto& comps = GStageMgr::mStageStepData.stageEvtCompAy;
        // The index is taken before the push, while the size still equals the place the new entry
        // will get.
        const auto index = static_cast<std::int32_t>(comps.size());
        comps.push_back(data);
        if (type == EStageEvtCmpType::Npc) {
            auto npc = Figure(1, EStageNpcType::Normal, 1, x, y, false);
            // The qualified call picks the Init of the component base class. An NPC gets no cell,
            // and its move range is set afterwards from the third parameter, or 1 if there are
            // fewer than three.
            npc->Com_StageEvtComp::Init(100 + index, data, std::nullopt);
            npc->SetMoveData(EStageNpcType::Normal, params.size() > 2 ? params[2] : 1, 1);
            mgr->AddEvtNpc(std::move(npc));
        } else {
            // The global component sits on its own key off the board.
            if (type == EStageEvtCmpType::Global) {
                // The step data already holds its own copy with the cell passed in; only the live
                // component moves to 255/0.
                data.posX = 255;
                data.posY = 0;
            }
            auto comp = std::make_unique<Com_StageEvtComp>();
            comp->Init(100 + index, data, CellOf(data.posX, data.posY));
            mgr->AddEvtComp(std::move(comp));
        }
        return index;
    }

    // A basic event of the step; its index is returned.
    std::uint16_t AddEvent(EStageBasicEvtType type, std::vector<std::int32_t> params) {
        TBasicMapEvt e;
        e.evtType = static_cast<std::uint8_t>(type);
        e.praValAy.assign(params.begin(), params.end());
        auto& events = GStageMgr::mStageStepData.stageEventAy;
        events.push_back(e);
        // The index has the type that evtIdx takes, so it can be put into a StateSketch directly.
        return static_cast<std::uint16_t>(events.size() - 1);
    }

    // A server block event: a component on the cell, or for a monster an NPC.
    Com_StageEvtComp* AddBlockEvt(std::int32_t x, std::int32_t y, TClientBlockEvt evt, EStageNpcType npcType = {},
                                  std::int32_t range = 1, bool withModel = false) {
        // Every block event gets id 200, apart from the step components, which count up from 100
        // and would reach 200 with the 101st. For anything but a monster, npcType, range and
        // withModel have no effect.
        if (static_cast<EStageEvtKind>(evt.evtType) == EStageEvtKind::Monster) {
            auto npc = Figure(1, npcType, range, x, y, withModel);
            npc->Com_StageEvtComp::Init(200, x, y, evt, std::nullopt);
            npc->SetMoveData(npcType, range, 1);
            npc->Visible(true);
            // The pointer is taken before the move, because the manager owns the object
            // afterwards. It stays usable only as long as the manager keeps the object.
            Com_StageEvtComp* raw = npc.get();
            mgr->AddEvtNpc(std::move(npc));
            return raw;
        }
        auto comp = std::make_unique<Com_StageEvtComp>();
        comp->Init(200, x, y, evt, CellOf(x, y));
        Com_StageEvtComp* raw = comp.get();
        mgr->AddEvtComp(std::move(comp));
        return raw;
    }

    // Gives a copy of the cell, or nothing where the board has none, so callers need no check for
    // null.
    std::optional<BlockItem> CellOf(std::int32_t x, std::int32_t y) const {
        const BlockItem* cell = board->GetBlockEvtImg(x, y);
        return cell ? std::optional<BlockItem>(*cell) : std::nullopt;
    }

    static TClientBlockEvt Monster(std::uint16_t battleID) {
        TClientBlockEvt e;
        e.evtType = static_cast<std::uint8_t>(EStageEvtKind::Monster);
        e.battleData.battleID = battleID;
        return e;
    }
    static TClientBlockEvt Box(std::int32_t kind, std::int32_t id, std::int32_t count) {
        TClientBlockEvt e;
        e.evtType = static_cast<std::uint8_t>(EStageEvtKind::RewardBox);
        // One entry is set up before entry 0 is filled. Its two parameters are the item id and the
        // count.
        e.SetItemDataAy(1);
        e.itemDataAy[0].rewardItem.itemKind = static_cast<std::uint8_t>(kind);
        e.itemDataAy[0].rewardItem.itemPraAy = {id, count};
        return e;
    }

    // The list as "type(p1,p2)" entries, from the given index.
    std::vector<std::string> Steps(std::size_t from = 0) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < mgr->mProcEvtList.size(); ++i) {
            const TProcEvt& e = mgr->mProcEvtList[i];
            out.push_back(std::to_string(e.procType) + "(" + std::to_string(e.procPra1) + "," +
                          std::to_string(e.procPra2) + ")");
        }
        return out;
    }

    // How many log lines hold the text.
    std::size_t Logged(const std::string& text) {
        std::size_t n = 0;
        for (const auto& line : t.log().lines())
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace stage_test
