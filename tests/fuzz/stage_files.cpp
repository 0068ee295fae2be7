// Hostile stage map and story script files: both readers take the same bytes, and neither may hang, read past
// the end, keep a cell outside its map or a list past its limit.

#include "data/GData.h"
#include "data/TAvgData.h"
#include "data/TStageMap.h"
#include "packet/PacketData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A trap ends the process in optimised builds too, where an assert may be compiled out, so the
// fuzzer records the input as a crash.
void check(bool ok) {
    if (!ok) __builtin_trap();
}

// Dropping the lines keeps the log cheap over many inputs.
class QuietLog : public engine::LogSink {
public:
    void write(const engine::LogLine&) override {}
};

template <class Obj>
void checkCells(const TStageMap& map, const engine::OrderedMap<std::u16string, Obj>& dic) {
    for (const auto& [key, obj] : dic) check(map.Contains(obj.posX, obj.posY));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietLog quiet;
    // The sink is static, so it outlives the run that installs it, and it is taken out again at
    // the end.
    engine::setLogSink(&quiet);
    const std::vector<std::uint8_t> bytes(data, data + size);
    PacketData pd;

    pd.PushBytes(bytes);
    TStageMap map;
    GData::LoadStageMapData(pd, &map);
    check(pd.Index() >= 0 && pd.Index() <= pd.Size());
    checkCells(map, map.customBlockDic);
    checkCells(map, map.customCompDic);
    checkCells(map, map.obstacleDic);
    for (const auto& [key, obs] : map.obstacleDic) check(obs.relateCmpX == -1 && obs.relateCmpY == -1);

    // The story reader must start from the first byte, so the packet is emptied before the same
    // bytes go in again.
    pd.Clear();
    pd.PushBytes(bytes);
    TAvgData story;
    GData::LoadAvgData(pd, &story);
    check(pd.Index() >= 0 && pd.Index() <= pd.Size());
    check(story.actorAy.size() <= TAvgData::kMaxActor && story.avgEventAy.size() <= TAvgData::kMaxEvent);
    std::size_t params = 0;
    for (const TAvgEvent& evt : story.avgEventAy) params += evt.praAy.size();
    // Bounds what a hostile count can make the reader allocate.
    check(params <= size);
    TAvgData copy;
    // With 5 events the copy starts at index 2 and holds 3; with none it starts at 0 and stays
    // empty.
    copy.CopyFrom(story, static_cast<std::int32_t>(story.avgEventAy.size() / 2));
    check(copy.avgEventAy.size() == story.avgEventAy.size() - story.avgEventAy.size() / 2);
    engine::setLogSink(nullptr);
    return 0;
}
