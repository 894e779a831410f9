/*
 * Builds and reads a piecewise cubic Hermite curve. Keys go in through AddKey(Keyframe), which
 * keeps keys_ sorted with distinct times; the divisions by a time difference in SmoothTangents and
 * WrapTime rely on that. Evaluate folds an outside time into the key range, finds the segment by
 * binary search and blends its end values and inner tangents.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool EarlierThan(float time, const Keyframe& key) { return time < key.time; }

}  // namespace

Curve::Curve(std::initializer_list<Keyframe> keys, WrapMode preWrap, WrapMode postWrap)
    : preWrapMode(preWrap), postWrapMode(postWrap) {
    keys_.reserve(keys.size());
    for (const Keyframe& key : keys) {
        [[maybe_unused]] int index = AddKey(key);
        assert(index >= 0 && "two keys at the same time");
    }
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return Curve{{t0, v0}};
    return Curve{{t0, v0}, {t1, v1}};
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return Curve{{t0, v0}};
    // The secant must sit on the inner sides, so order the ends before placing it.
    if (t0 > t1) {
        std::swap(t0, t1);
        std::swap(v0, v1);
    }
    // Linear(2, 10, 0, 0) is swapped to (0, 0) and (2, 10), giving slope 5. With both inner
    // tangents equal to the secant, the cubic reduces to a line.
    float slope = (v1 - v0) / (t1 - t0);
    return Curve{{t0, v0, 0, slope}, {t1, v1, slope, 0}};
}

Curve Curve::Constant(float t0, float t1, float v) { return Linear(t0, v, t1, v); }

int Curve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time, EarlierThan);
    // Only the key just before `at` can share the time: with keys at 0, 1 and 2, adding 1 puts
    // `at` on 2 and the match before it.
    if (at != keys_.begin() && std::prev(at)->time == key.time) return -1;
    const auto index = at - keys_.begin();  // before the insert, which may reallocate
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int Curve::AddKey(float time, float value) {
    int index = AddKey(Keyframe{time, value});
    if (index >= 0) SmoothTangents(index);
    return index;
}

void Curve::SmoothTangents(int index) {
    assert(index >= 0 && index < length());
    const int last = length() - 1;
    auto secant = [this](int left) {
        const Keyframe& a = keys_[left];
        const Keyframe& b = keys_[left + 1];
        return (b.value - a.value) / (b.time - a.time);
    };
    float slope = 0;
    if (last == 0) {
        slope = 0;
    } else if (index == 0) {
        slope = secant(0);
    } else if (index == last) {
        slope = secant(last - 1);
    } else {
        // A plain mean, not weighted by segment length: keys (0, 0), (1, 2), (3, 2) have secants 2
        // and 0, so the middle slope is 1.
        slope = (secant(index - 1) + secant(index)) * 0.5f;
    }
    keys_[index].inTangent = slope;
    keys_[index].outTangent = slope;
}

// Needs at least two keys, so that the range is not zero. With keys at 1 and 3, time 3.5 becomes
// 1.5 under Loop and 2.5 under PingPong.
float Curve::WrapTime(float time, WrapMode mode) const {
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    switch (mode) {
        case WrapMode::Loop: time = Mathf::Repeat(time - first, last - first) + first; break;
        case WrapMode::PingPong: time = Mathf::PingPong(time - first, last - first) + first; break;
        case WrapMode::Clamp: break;
    }
    // Adding `first` back can round a hair past either end; the ends must read exactly.
    return Mathf::Clamp(time, first, last);
}

float Curve::Evaluate(float time) const {
    const size_t count = keys_.size();
    if (count == 0) return 0;
    if (count == 1) return keys_.front().value;

    // A time exactly on an end key is not wrapped: with Loop and keys at 0 and 2, time 2 reads the
    // last key but 4 reads the first.
    if (time < keys_.front().time) {
        time = WrapTime(time, preWrapMode);
    } else if (time > keys_.back().time) {
        time = WrapTime(time, postWrapMode);
    }

    // The segment starts at the last key with key.time <= time. Past the last key (or for a
    // NaN time, which compares false everywhere) that is the final segment.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time, EarlierThan);
    size_t left = after == keys_.begin() ? 0 : static_cast<size_t>(after - keys_.begin()) - 1;
    left = std::min(left, count - 2);
    const Keyframe& k0 = keys_[left];
    const Keyframe& k1 = keys_[left + 1];

    // Must come before the infinite-tangent test, so that a held segment switches to k1.value at
    // k1's own time.
    if (time == k1.time) return k1.value;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    const float dx = k1.time - k0.time;
    float s = 0, m0 = 0, m1 = 0;
    if (dx != 0) {
        s = (time - k0.time) / dx;
        // Tangents are per unit time but s runs from 0 to 1 over the segment, so they are scaled
        // by its length.
        m0 = k0.outTangent * dx;
        m1 = k1.inTangent * dx;
    }
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * m0 + h11 * m1 + h01 * k1.value;
}

}  // namespace engine
