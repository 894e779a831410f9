#pragma once
// Singleton<T>: the one instance of a plain manager (no scene presence, no per-frame call),
// made on first use and kept until the process ends. A class X derives from Singleton<X>; X
// must be constructible without arguments. If X keeps its constructor private, it befriends
// Singleton<X> so that Instance can make it.
//
// Instance is safe from any thread: the first readers race for the lock, the winner constructs,
// and everyone returns the same object. A constructor that throws leaves no instance behind; the
// exception reaches the caller and the next read tries again.
//
// The instance is never destroyed, so a manager used while the program shuts down is still
// there. ResetForTests (tests only, never the game) deletes it so each test starts fresh.
#include <atomic>
#include <mutex>

template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    [[nodiscard]] static T& Instance() {
        // Acquire pairs with the release below: a reader that sees the pointer also sees the
        // finished object.
        if (T* existing = _instance.load(std::memory_order_acquire)) return *existing;
        std::lock_guard<std::mutex> hold(_lock);
        T* instance = _instance.load(std::memory_order_relaxed);
        if (!instance) {
            instance = new T();
            _instance.store(instance, std::memory_order_release);
        }
        return *instance;
    }

    // Tests only: deletes the instance, as if T had never been used. No other thread may be
    // reading Instance, and nobody may still hold the old object.
    static void ResetForTests() {
        std::lock_guard<std::mutex> hold(_lock);
        delete _instance.exchange(nullptr, std::memory_order_acq_rel);
    }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;

private:
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _lock;
};
