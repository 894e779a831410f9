/*
 * Hands out ids from a table of slots and turns an id back into its object, or into null once the
 * object is gone. An id is reserved first and bound to an object afterwards, either in one go by
 * Register or as two separate calls, and the destructor gives the slot back. The table is shared
 * by the whole process and takes no lock.
 */
#include "engine/scene/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool reserved = false;
};

struct Registry {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used: id 0 means none
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

Object::~Object() { ObjectRegistry::Unregister(*this); }

ObjectId ObjectRegistry::Reserve() {
    Registry& r = R();
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[index].reserved = true;
    return {index, r.slots[index].generation};
}

void ObjectRegistry::Bind(ObjectId id, Object& object) {
    Registry& r = R();
    assert(id.index < r.slots.size() && r.slots[id.index].reserved);
    Slot& s = r.slots[id.index];
    s.object = &object;
    s.reserved = false;
    object.id_ = id;
    ++r.live;
}

ObjectId ObjectRegistry::Register(Object& object) {
    ObjectId id = Reserve();
    Bind(id, object);
    return id;
}

void ObjectRegistry::Unregister(Object& object) {
    Registry& r = R();
    ObjectId id = object.id_;
    if (!id || id.index >= r.slots.size()) return;
    Slot& s = r.slots[id.index];
    if (s.generation != id.generation || s.object != &object) return;
    s.object = nullptr;
    // Ids given out earlier stop matching here: after slot 3 is freed at generation 1, its next id
    // is {3, 2}, and {3, 1} resolves to null.
    ++s.generation;
    r.freeSlots.push_back(id.index);
    object.id_ = {};
    --r.live;
}

Object* ObjectRegistry::Resolve(ObjectId id) {
    Registry& r = R();
    if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t ObjectRegistry::LiveCount() { return R().live; }

}  // namespace engine
