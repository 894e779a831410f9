#pragma once
// Random numbers that repeat exactly for a seed on every machine and compiler, so a
// headless run or a replay with the same --seed plays the same game. The generator is
// PCG32 (XSH RR) and the mapping to floats and ranges is our own integer and IEEE
// arithmetic: no std distributions, whose output differs between standard libraries.
//
// RandomStream is one independent sequence, owned by whoever needs its own (the
// autoplayer, tests). Random is the engine-wide stream the game draws from: the one the
// running scene runtime owns (a fresh runtime starts it as if seeded with 0). Neither is
// thread-safe: Random is for the main thread only.
#include <cstdint>

#include "engine/base/Vector.h"

namespace engine {

class RandomStream {
public:
    // Any seed is fine, 0 included; the sequence selector picks one of 2^63 distinct streams.
    explicit constexpr RandomStream(uint64_t seed = 0, uint64_t sequence = kDefaultSequence) { InitState(seed, sequence); }

    constexpr void InitState(uint64_t seed, uint64_t sequence = kDefaultSequence) {
        state_ = 0;
        increment_ = (sequence << 1u) | 1u;
        NextUInt();
        state_ += seed;
        NextUInt();
    }

    // The raw 32-bit output; everything else is built on it.
    constexpr uint32_t NextUInt() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ull + increment_;
        auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rotation = static_cast<uint32_t>(old >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
    }

    // In [0, 1], both ends included.
    float value() { return ToUnit(NextUInt()); }
    // In [min, max], both ends included; the ends are swapped if min > max.
    float Range(float min, float max) { return ToRange(min, max, NextUInt()); }
    // In [min, max) (Range(0, 10) is 0..9); min if min == max; in (max, min] if min > max.
    int Range(int min, int max) { return ToRange(min, max, NextUInt()); }
    // A point uniform over the disc of radius 1, edge included.
    Vector2 insideUnitCircle();
    // A point uniform on the circle of radius 1.
    Vector2 onUnitCircle();

    // The mappings from one raw draw, public so their ends can be checked directly.
    // ToUnit takes the top 24 bits, so every result is k / (2^24 - 1), exact at 0 and 1.
    static float ToUnit(uint32_t bits);
    // min + (max - min) * ToUnit(bits), worked in double and clamped, so the ends are exact.
    static float ToRange(float min, float max, uint32_t bits);
    // Scales bits onto the span with a 64-bit multiply: one draw per call, bias below
    // span / 2^32. Spans up to the whole int range do not overflow.
    static int ToRange(int min, int max, uint32_t bits);

    static constexpr uint64_t kDefaultSequence = 0xda3e39cb94b95bdbull;

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

// The engine-wide stream: the installed one (see engine/base/Installed.h), which the
// running scene runtime owns. Before InitState it runs as if seeded with 0.
class Random {
public:
    static void InitState(uint64_t seed);
    static float value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static Vector2 insideUnitCircle();
    static Vector2 onUnitCircle();
};

}  // namespace engine
