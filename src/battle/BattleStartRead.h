#pragma once

#include "battle/BattleStartLayout.h"
#include "packet/PacketData.h"

#include <string_view>

namespace BattleStartRead {

// Reads a start layout from a received payload.
struct PacketIn {
    static constexpr bool kReading = true;
    PacketData& pd;
    template <class T>
    void operator()(T& v) {
        v = pd.Get<T>();
    }
    bool ok() const { return !pd.HasReadError(); }
};

// The whole payload into record; false, with one error line naming what, when it was cut short. Nothing else
// is changed, so a reader that stops here leaves the battle state and the saved battle as they were.
template <class R>
bool Whole(PacketData& pd, R& record, std::string_view what) {
    PacketIn in{pd};
    BattleStartLayout::Layout(in, record);
    return !pd.CutShort("BattleSys", what);
}

}  // namespace BattleStartRead
