#pragma once
// Ref<T>: a handle to an engine object that reads as absent once the object is destroyed
// (at the end of the frame of the Destroy call). Components keep Refs, never raw pointers.
// While a template is being copied, Refs copied along are redirected to the copies of
// their targets, so a copy's inner references point into the copy.
#include <type_traits>
#include <unordered_map>

#include "engine/scene/Object.h"

namespace engine {

class CloneRemap {
public:
    // Active only on the thread doing the copy, for the duration of the copy.
    static const std::unordered_map<ObjectId, ObjectId>*& Current() {
        thread_local const std::unordered_map<ObjectId, ObjectId>* map = nullptr;
        return map;
    }
    static ObjectId Apply(ObjectId id) {
        const auto* map = Current();
        if (!map || !id) return id;
        auto it = map->find(id);
        return it == map->end() ? id : it->second;
    }
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->GetInstanceId() : ObjectId{}) {}
    Ref(T& target) : id_(static_cast<const Object&>(target).GetInstanceId()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : id_(CloneRemap::Apply(other.Id())) {}
    Ref(const Ref& other) : id_(CloneRemap::Apply(other.id_)) {}
    Ref& operator=(const Ref& other) {
        id_ = CloneRemap::Apply(other.id_);
        return *this;
    }

    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return Get() == p; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

private:
    ObjectId id_{};
};

}  // namespace engine
