#pragma once

#include "battle/TBuffInfo.h"
#include "data/GData.h"
#include "data/TSkill.h"

#include <cstdint>
#include <string>
#include <vector>

// What the hit-rule tests share: buff entries and skill rows from a few numbers, and a buff list as text.
namespace hitrules {

inline TBuffInfo buff(std::uint16_t id, std::uint16_t v1, std::int16_t turn = 3, std::uint16_t v2 = 0,
                      std::int32_t src = 0) {
    TBuffInfo b;
    b.buffID = id;
    b.buffVal1 = v1;
    b.buffVal2 = v2;
    b.buffTurn = turn;
    b.srcVal = src;
    return b;
}

// "id/v1/v2/turn/src " per entry, so a failing row shows the whole list.
inline std::string show(const std::vector<TBuffInfo>& list) {
    std::string s;
    for (const TBuffInfo& b : list)
        s += std::to_string(b.buffID) + "/" + std::to_string(b.buffVal1) + "/" + std::to_string(b.buffVal2) + "/" +
             std::to_string(b.buffTurn) + "/" + std::to_string(b.srcVal) + " ";
    return s;
}

inline void skill(std::uint16_t id, std::uint16_t effID, const std::vector<std::uint16_t>& par,
                  std::uint8_t hitCount = 1, std::uint16_t crysDrop = 0) {
    TSkill s;
    s.skillID = id;
    s.skillEffID = effID;
    s.hitCount = hitCount;
    s.crysDrop = crysDrop;
    for (std::size_t i = 0; i < par.size() && i < s.skillPar.size(); ++i) s.skillPar[i] = par[i];
    GData::mSkillDic.insert_or_assign(id, s);
}

}  // namespace hitrules
