/*
 * Gives each live object a slot and generation, which weak references store instead of a pointer.
 * Construction acquires the slot and destruction releases it; a lookup succeeds only while both
 * numbers still match. Copying a reference also reports it to the active remap, if one is set.
 */
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
namespace detail {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// Slot 0 is never handed out, so a default reference (slot 0, generation 0) is null.
std::vector<Slot>& slots() {
    static std::vector<Slot> table(1);
    return table;
}
std::vector<std::uint32_t>& freeSlots() {
    static std::vector<std::uint32_t> list;
    return list;
}
// Not owned here; while null, copies go unrecorded.
RefRemap* g_remap = nullptr;
}  // namespace

std::uint32_t SlotTable::acquire(Object* object, std::uint32_t& generation) {
    auto& table = slots();
    std::uint32_t index;
    if (!freeSlots().empty()) {
        index = freeSlots().back();
        freeSlots().pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.size());
        table.emplace_back();
    }
    table[index].object = object;
    // A reused slot keeps the generation that release advanced, so a reference holding (5, 1)
    // stays null once slot 5 is handed out again as (5, 2).
    generation = table[index].generation;
    return index;
}

void SlotTable::release(std::uint32_t slot) {
    auto& table = slots();
    if (slot == 0 || slot >= table.size()) return;
    table[slot].object = nullptr;
    // Zero is skipped on wrap-around because it belongs to null references.
    if (++table[slot].generation == 0) table[slot].generation = 1;
    freeSlots().push_back(slot);
}

Object* SlotTable::lookup(std::uint32_t slot, std::uint32_t generation) {
    const auto& table = slots();
    if (slot >= table.size()) return nullptr;
    const Slot& s = table[slot];
    return s.generation == generation ? s.object : nullptr;
}

RefBase::RefBase(const RefBase& other) : slot_(other.slot_), gen_(other.gen_) {
    if (g_remap) g_remap->recordCopy(this);
}

RefBase& RefBase::operator=(const RefBase& other) {
    slot_ = other.slot_;
    gen_ = other.gen_;
    // Recorded last, so the remap sees the new target.
    if (g_remap) g_remap->recordCopy(this);
    return *this;
}

void RefBase::assign(const Object* object) {
    if (object) {
        slot_ = object->slotIndex();
        gen_ = object->generation();
    } else {
        slot_ = 0;
        gen_ = 0;
    }
}

RefRemap* RefRemap::active() { return g_remap; }
void RefRemap::setActive(RefRemap* remap) { g_remap = remap; }

}  // namespace detail

Object::Object() { slot_ = detail::SlotTable::acquire(this, gen_); }
// Delegating acquires a fresh slot; sharing the original's would release it twice.
Object::Object(const Object&) : Object() {}
Object::~Object() { detail::SlotTable::release(slot_); }

}  // namespace engine
