// The class ladder's rank list of 100 players drawn at 720x1280, each frame stepped whole:
//  - scrolled a row a frame, down to the last row and back, every third message wide enough to run sideways: frame
//    time against filling the same frame once (target ratio <= 8) and heap allocations per frame (target 0);
//  - standing still, no message running: frame time against the fill (target <= 0.05 of a full redraw) and heap
//    allocations per frame (target 0).
// Both warm up first: the scroll runs its whole road once, so every row has been filled and every message measured.

#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "StillFrames.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "data/TTextData.h"
#include "engine/scene/SceneObject.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Format.h"
#include "engine/widgets/ScrollView.h"
#include "ui/kit/WidgetFind.h"
#include "ui/versus/UI_RankList.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kPlayers = 100;

void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(std::move(text))});
}

std::vector<TPlayerRank> Players(bool running) {
    std::vector<TPlayerRank> list;
    for (int i = 0; i < kPlayers; ++i) {
        TPlayerRank p;
        p.playerId = static_cast<std::uint32_t>(20001 + i);
        p.playerName = u"Player " + engine::text::format(u"{0}", i + 1);
        p.cardId = static_cast<std::uint16_t>(1 + i % 6);
        p.playerLv = static_cast<std::uint16_t>(10 + i % 60);
        p.playerMessage = running && i % 3 == 0
                              ? u"Climbing the ladder one careful battle at a time, see you at the top of the board!"
                              : (i % 3 == 1 ? u"" : u"Good luck!");
        p.playerPoint = 5000 - 20 * i;
        p.winVal = static_cast<std::uint16_t>(90 - i % 50);
        p.loseVal = static_cast<std::uint16_t>(5 + i % 30);
        p.playerRank = i + 1;
        list.push_back(p);
    }
    return list;
}

struct RankListRig {
    explicit RankListRig(benchmark::State& state, bool running) : rig(true), t(rig.t) {
        GData::ResetStore();
        Text(80004, u"Points");
        Text(80005, u"Wins");
        Text(80006, u"Losses");
        Text(50184, u"No. {0}");
        Text(50028, u"No comment yet.");
        data = Players(running);
        UI_RankList* list = UI_RankList::Inst();
        list->OpenPvpRankList(data);
        if (!t.stepUntil([list] { return list->IsLoaded(); }, 200)) {
            state.SkipWithError("the rank list did not load");
            return;
        }
        t.step(3);
        view = FindUnder<engine::ScrollView>(&list->object(), "List");
        if (!view) state.SkipWithError("no rank list view");
    }
    ~RankListRig() {
        UI_RankList::CloseAndDestroy();
        t.step();
    }
    // The whole road once, down and back; whether the rows followed it to the end.
    bool WarmUp() {
        int deepest = 0;
        for (int i = 0; i < 2 * (kPlayers - UI_RankList::PLAYER_OBJ_COUNT); ++i) {
            ScrollOneRow();
            deepest = std::max(deepest, UI_RankList::Inst()->TopIndex());
        }
        return deepest == kPlayers - UI_RankList::PLAYER_OBJ_COUNT;
    }
    // One row further, turning at either end of the list.
    void ScrollOneRow() {
        const int last = kPlayers - UI_RankList::PLAYER_OBJ_COUNT;
        if (row + direction < 0 || row + direction > last) direction = -direction;
        row += direction;
        view->moveRelative({0.0f, UI_RankList::BOX_SPACING * static_cast<float>(direction), 0.0f});
        t.step();
    }

    bench::ScreenEngine rig;
    engine::testkit::TestEngine& t;
    std::vector<TPlayerRank> data;
    engine::ScrollView* view = nullptr;
    int row = 0, direction = 1;
};

void BM_RankListScrolled(benchmark::State& state) {
    RankListRig list(state, true);
    if (!list.view) return;
    if (!list.WarmUp()) return state.SkipWithError("the rows did not follow the scroll");
    bench::measureFramesAgainstFill(state, [&] { list.ScrollOneRow(); });
}
BENCHMARK(BM_RankListScrolled)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

void BM_RankListStill(benchmark::State& state) {
    RankListRig list(state, false);
    if (!list.view) return;
    if (!list.WarmUp()) return state.SkipWithError("the rows did not follow the scroll");
    list.t.step(30);
    bench::measureStillFrames(state, list.rig, [&] { list.t.step(); });
}
BENCHMARK(BM_RankListStill)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        if (run.run_name.function_name == "BM_RankListStill") return bench::stillLine(run, "rank list");
        return bench::ratioAndAllocationsLine(run, 8.0);
    });
}
