#pragma once
// Id -> value table for a back end's buffers and sources. Ids count up from 1 and are never
// handed out twice, so a stale id finds nothing instead of somebody else's object. Lookups do
// not allocate; Add allocates one node.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace engine {

template <typename Id, typename T>
class AudioHandleTable {
public:
    Id Add(T value) {
        const std::uint32_t id = next_++;
        items_.emplace(id, std::move(value));
        return static_cast<Id>(id);
    }
    bool Remove(Id id) { return items_.erase(static_cast<std::uint32_t>(id)) > 0; }

    T* Find(Id id) {
        auto it = items_.find(static_cast<std::uint32_t>(id));
        return it == items_.end() ? nullptr : &it->second;
    }
    const T* Find(Id id) const {
        auto it = items_.find(static_cast<std::uint32_t>(id));
        return it == items_.end() ? nullptr : &it->second;
    }

    std::size_t Size() const { return items_.size(); }

    // fn(Id, T&) for every entry, in no particular order. fn must not add or remove.
    template <typename Fn>
    void ForEach(Fn&& fn) {
        for (auto& [id, value] : items_) fn(static_cast<Id>(id), value);
    }

private:
    std::uint32_t next_ = 1;  // 0 is None
    std::unordered_map<std::uint32_t, T> items_;
};

}  // namespace engine
