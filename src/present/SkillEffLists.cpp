/*
 * Recycles target lists through one function-local static vector used as a stack: giveBack pushes
 * an emptied list with its buffer, and takeTargets pops the newest one. clear and assign hand
 * lists back through giveBack, and assign draws on takeTargets when it has to grow. The stack has
 * no lock, so its users must share a thread.
 */
#include "present/SkillEffLists.h"

#include "app/BattleConst.h"

#include <utility>

namespace SkillEffLists_cpp {

std::vector<engine::TableVec<std::uint8_t>>& kept() {
    static std::vector<engine::TableVec<std::uint8_t>> lists;
    return lists;
}

}  // namespace SkillEffLists_cpp

void SkillEffLists::reserve(std::size_t lists) {
    auto& kept = SkillEffLists_cpp::kept();
    // Counts only lists lying here, not those taken out. With lists = 8 the stack gets slots for
    // 16 and is filled up to 8 lists.
    if (kept.capacity() < 2 * lists) kept.reserve(2 * lists);
    while (kept.size() < lists) {
        engine::TableVec<std::uint8_t> fresh;
        fresh.reserve(BattleConst::ENEMY_MAX_PEOPLE);
        kept.push_back(std::move(fresh));
    }
}

engine::TableVec<std::uint8_t> SkillEffLists::takeTargets() {
    auto& kept = SkillEffLists_cpp::kept();
    if (kept.empty()) {
        // Room for every stand, so that the list never grows.
        engine::TableVec<std::uint8_t> fresh;
        fresh.reserve(BattleConst::ENEMY_MAX_PEOPLE);
        return fresh;
    }
    engine::TableVec<std::uint8_t> targets = std::move(kept.back());
    kept.pop_back();
    targets.clear();
    return targets;
}

void SkillEffLists::giveBack(engine::TableVec<std::uint8_t>&& targets) {
    if (targets.capacity() == 0) return;
    targets.clear();
    SkillEffLists_cpp::kept().push_back(std::move(targets));
}

void SkillEffLists::clear(std::vector<TSkillEffInfo>& list) {
    for (TSkillEffInfo& e : list) giveBack(std::move(e.target));
    list.clear();
}

void SkillEffLists::assign(std::vector<TSkillEffInfo>& list, const std::vector<TSkillEffInfo>& from) {
    if (&list == &from) return;
    while (list.size() > from.size()) {
        giveBack(std::move(list.back().target));
        list.pop_back();
    }
    // Surplus entries are gone by now. With 3 entries here and 5 in from, entries 0 to 2 refill
    // their own buffers and 3 and 4 are appended.
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (i == list.size()) list.push_back(TSkillEffInfo{from[i].skillID, takeTargets()});
        TSkillEffInfo& e = list[i];
        e.skillID = from[i].skillID;
        e.target.assign(from[i].target.begin(), from[i].target.end());
    }
}
