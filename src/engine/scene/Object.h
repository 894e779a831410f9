#pragma once
// Every engine object (game objects and components) has an id in one registry, so that
// handles can ask whether their target still lives. Ids are (slot, generation): a slot is
// reused after its object is destroyed, with a new generation, so old handles read absent.
// Main thread only.
#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
    constexpr uint64_t Packed() const { return (uint64_t(generation) << 32) | index; }
    static constexpr ObjectId FromPacked(uint64_t v) { return {uint32_t(v), uint32_t(v >> 32)}; }
};

class Object {
public:
    Object() = default;
    // A copy is a new object: it gets its id when the engine registers it.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();  // frees the id: handles to it read absent from now on

    ObjectId GetInstanceId() const { return id_; }

private:
    friend class ObjectRegistry;
    ObjectId id_{};
};

class ObjectRegistry {
public:
    static ObjectId Register(Object& object);
    // Reserves an id whose slot is bound later (copies of a template get their ids before
    // they exist, so references inside the copy can be remapped while copying).
    static ObjectId Reserve();
    static void Bind(ObjectId id, Object& object);
    static void Unregister(Object& object);
    static Object* Resolve(ObjectId id);
    static size_t LiveCount();
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    size_t operator()(const engine::ObjectId& id) const noexcept { return std::hash<uint64_t>{}(id.Packed()); }
};
