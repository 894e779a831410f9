#include "core/EC.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// What a removed listener's slot holds until its list closes up: a handler that does nothing, so
// the dispatch loop calls every slot without testing it. Nobody outside this file can bind these,
// so no registered listener equals a dead slot.
void Ignore(const ECPayload&) {}
void Ignore() {}

template <typename Listener>
Listener Dead() {
    if constexpr (std::is_same_v<Listener, ECListener>) {
        return ECListener::Bind<static_cast<void (*)(const ECPayload&)>(&Ignore)>();
    } else {
        return ECPlainListener::Bind<static_cast<void (*)()>(&Ignore)>();
    }
}

// One id's listeners of one form. A removal during a dispatch only kills the slot: the running
// loops keep their indices, so nobody after the removed listener is skipped, and the dead slots
// are squeezed out when the outermost dispatch of this list returns.
template <typename Listener>
struct ListenerList {
    std::vector<Listener> items;
    std::uint32_t depth = 0;  // dispatches of this list now running (nested ones included)
    std::uint32_t dead = 0;   // killed slots waiting for depth to reach 0
    bool defined = false;     // the id is in this map, even with no listener left

    [[nodiscard]] std::size_t Live() const { return items.size() - dead; }

    void Remove(std::size_t index) {
        if (depth == 0) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            items[index] = Dead<Listener>();
            ++dead;
        }
    }

    void Undefine() {
        defined = false;
        if (depth == 0) {
            items.clear();
            dead = 0;
            return;
        }
        for (auto& item : items) {
            if (item != Dead<Listener>()) {
                item = Dead<Listener>();
                ++dead;
            }
        }
    }

    [[nodiscard]] bool Busy() const { return depth != 0; }
};

// Both maps share the key, so one lookup finds the plain and the payload list of an id.
struct Entry {
    ListenerList<ECListener> param;
    ListenerList<ECPlainListener> plain;

    [[nodiscard]] bool Busy() const { return param.Busy() || plain.Busy(); }
};

// The game's ids are 1 to 13: they index an array. The few others (the module range) sit in a
// short list scanned in order. Entries never move while they exist, so a handler that adds to
// another id cannot pull a list from under a running dispatch.
constexpr std::uint32_t kDirectIds = 32;

struct Maps {
    std::array<Entry, kDirectIds> direct;
    std::vector<std::pair<std::uint32_t, std::unique_ptr<Entry>>> others;
};

constinit Maps gMaps;

#ifndef NDEBUG
std::thread::id gOwner;

void AssertMainThread() {
    const auto self = std::this_thread::get_id();
    if (gOwner == std::thread::id{}) gOwner = self;
    assert(gOwner == self && "EC is used from the main thread only");
}
#else
void AssertMainThread() {}
#endif

std::uint32_t Key(enECType type) { return static_cast<std::uint32_t>(type); }

Entry* Find(std::uint32_t key) {
    if (key < kDirectIds) return &gMaps.direct[key];
    for (auto& [id, entry] : gMaps.others) {
        if (id == key) return entry.get();
    }
    return nullptr;
}

Entry& FindOrCreate(std::uint32_t key) {
    if (Entry* entry = Find(key)) return *entry;
    return *gMaps.others.emplace_back(key, std::make_unique<Entry>()).second;
}

template <typename Listener>
void Add(ListenerList<Listener>& list, Listener listener, enCallBackType callBackType) {
    if (!list.defined) {
        // A fresh list holding just this listener, whatever the call-back type.
        if (!list.Busy()) list.items.clear();
        list.items.push_back(listener);
        list.defined = true;
    } else if (callBackType == E_Multi) {
        list.items.push_back(listener);
    }
}

template <typename Listener>
void Remove(ListenerList<Listener>& list, Listener listener) {
    const auto it = std::find(list.items.begin(), list.items.end(), listener);
    if (it != list.items.end()) list.Remove(static_cast<std::size_t>(it - list.items.begin()));
}

// Keeps the depth right however the dispatch ends, exceptions included.
template <typename Listener>
class DispatchScope {
public:
    explicit DispatchScope(ListenerList<Listener>& list) : list_(list) { ++list_.depth; }
    ~DispatchScope() {
        if (--list_.depth == 0 && list_.dead != 0) {
            std::erase_if(list_.items, [](const Listener& item) { return item == Dead<Listener>(); });
            list_.dead = 0;
        }
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    ListenerList<Listener>& list_;
};

// The hot loop of the game's busiest message. Kept out of line (inlined into Dispatch, next to the
// compaction code, it measured about 1.5 times slower), and its head starts a cache line (this
// file is built with -falign-loops=64): one that straddles two lines cost about 10% per
// listener, depending only on where the linker put it (bench/bus.cpp).
template <typename Listener, typename... Args>
[[gnu::noinline]] void Run(ListenerList<Listener>& list, const Args&... args) {
    DispatchScope scope(list);
    // The length is read again before every call: listeners added by a handler run in this
    // dispatch. The slot is copied first because an addition may move the storage.
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const Listener listener = list.items[i];
        listener(args...);
    }
}

void Drop(std::uint32_t key) {
    if (key < kDirectIds) {
        Entry& entry = gMaps.direct[key];
        entry.param.Undefine();
        entry.plain.Undefine();
        return;
    }
    auto& others = gMaps.others;
    const auto it = std::find_if(others.begin(), others.end(), [key](const auto& slot) { return slot.first == key; });
    if (it == others.end()) return;
    if (it->second->Busy()) {
        // A dispatch of this id is still walking the lists: empty them, keep the memory.
        it->second->param.Undefine();
        it->second->plain.Undefine();
    } else {
        others.erase(it);
    }
}

}  // namespace

void EC::AddListener(enECType _ecType, ECListener _callBack, enCallBackType callBackType) {
    AssertMainThread();
    assert(_callBack && "an empty listener cannot be called");
    if (!_callBack) return;
    Add(FindOrCreate(Key(_ecType)).param, _callBack, callBackType);
}

void EC::AddListener(enECType _ecType, ECPlainListener _callBack, enCallBackType callBackType) {
    AssertMainThread();
    assert(_callBack && "an empty listener cannot be called");
    if (!_callBack) return;
    Add(FindOrCreate(Key(_ecType)).plain, _callBack, callBackType);
}

void EC::RemoveListener(enECType _ecType, ECListener _callBack) {
    AssertMainThread();
    if (!HasPDictDefined(Key(_ecType))) return;
    Remove(Find(Key(_ecType))->param, _callBack);
}

void EC::RemoveListener(enECType _ecType, ECPlainListener _callBack) {
    AssertMainThread();
    if (!HasDictDefined(Key(_ecType))) return;
    Remove(Find(Key(_ecType))->plain, _callBack);
}

void EC::RemoveAllListeners(enECType _ecType) {
    AssertMainThread();
    Drop(Key(_ecType));
}

void EC::Dispatch(enECType _ecType, ECPayload param) {
    AssertMainThread();
    Entry* entry = Find(Key(_ecType));
    if (entry == nullptr) return;
    if (param.IsEmpty() && entry->plain.defined) {
        Run(entry->plain);
    } else if (entry->param.defined) {
        Run(entry->param, param);
    }
}

void EC::Clear() {
    AssertMainThread();
    // Ids below kDirectIds are all kept; only the short list can hold module ids.
    std::vector<std::uint32_t> keys;
    keys.reserve(gMaps.others.size());
    for (const auto& [id, entry] : gMaps.others) keys.push_back(id);
    for (const std::uint32_t key : keys) {
        if (!IsDontDestroy(static_cast<enECType>(key))) Drop(key);
    }
}

std::size_t EC::ListenerCount(enECType _ecType) {
    const Entry* entry = Find(Key(_ecType));
    return entry ? entry->param.Live() : 0;
}

std::size_t EC::PlainListenerCount(enECType _ecType) {
    const Entry* entry = Find(Key(_ecType));
    return entry ? entry->plain.Live() : 0;
}

std::size_t EC::TotalListenerCount() {
    std::size_t total = 0;
    for (const Entry& entry : gMaps.direct) total += entry.param.Live() + entry.plain.Live();
    for (const auto& [id, entry] : gMaps.others) total += entry->param.Live() + entry->plain.Live();
    return total;
}

void EC::ResetForTests() {
    for ([[maybe_unused]] const Entry& entry : gMaps.direct) assert(!entry.Busy() && "reset during a dispatch");
    for ([[maybe_unused]] const auto& [id, entry] : gMaps.others) assert(!entry->Busy() && "reset during a dispatch");
    gMaps.direct = {};
    gMaps.others.clear();
#ifndef NDEBUG
    gOwner = std::thread::id{};
#endif
}

bool EC::HasPDictDefined(std::uint32_t _key) {
    const Entry* entry = Find(_key);
    return entry != nullptr && entry->param.defined;
}

bool EC::HasDictDefined(std::uint32_t _key) {
    const Entry* entry = Find(_key);
    return entry != nullptr && entry->plain.defined;
}

bool EC::IsDontDestroy(enECType _type) { return static_cast<std::int32_t>(_type) < 1000; }
