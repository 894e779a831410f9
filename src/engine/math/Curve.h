#pragma once
// A keyframed curve of one float over time, as content uses for easing, scaling and
// colour ramps. The curve owns its keys and keeps them sorted by time, no two at the same
// time. Evaluate is const, allocation-free and safe to call from any thread while nobody
// edits the curve.
#include <initializer_list>
#include <limits>
#include <span>
#include <vector>

namespace engine {

// A key at `time` with slopes (value per unit time) on either side. Keyframe{t, v} is a
// flat key; an infinite tangent makes the segment on that side hold the earlier key's value.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    constexpr bool operator==(const Keyframe&) const = default;
};

// How a curve reads outside its keys. Clamp holds the end key's value; Loop repeats the
// key range (jumping if the ends differ); PingPong mirrors it back and forth.
enum class WrapMode { Clamp, Loop, PingPong };

class Curve {
public:
    static constexpr float kStepped = std::numeric_limits<float>::infinity();

    Curve() = default;
    // Keys in any order; a repeated time is a content error (asserted; the later key is dropped).
    Curve(std::initializer_list<Keyframe> keys, WrapMode preWrap = WrapMode::Clamp, WrapMode postWrap = WrapMode::Clamp);

    // Two flat keys: smoothstep from v0 to v1. One key (t0, v0) when t0 == t1.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);
    // A straight line between the two keys (in either order). One key (t0, v0) when t0 == t1.
    static Curve Linear(float t0, float v0, float t1, float v1);
    // The value v from t0 to t1.
    static Curve Constant(float t0, float t1, float v);

    // Inserts the key with its own tangents. Returns its index, or -1 (nothing added) if a
    // key already sits at that time.
    int AddKey(Keyframe key);
    // Inserts a key with smooth tangents (see SmoothTangents). Only the new key's tangents
    // are computed: neighbours keep theirs, so keys added earlier are not reshaped. Call
    // SmoothTangents on a neighbour to re-smooth it. Returns the index or -1 as above.
    int AddKey(float time, float value);
    // Sets both tangents of key `index` to its smooth slope: the secant to the right
    // neighbour for the first key, the secant from the left for the last, the mean of the
    // two secant slopes for an inner key, 0 for a lone key.
    void SmoothTangents(int index);

    // The value at `time`: Hermite between the two keys around it, the key's value exactly at
    // a key's time, 0 without keys, the single key's value at every time if there is one.
    [[nodiscard]] float Evaluate(float time) const;

    [[nodiscard]] std::span<const Keyframe> keys() const { return keys_; }
    [[nodiscard]] int length() const { return static_cast<int>(keys_.size()); }

    WrapMode preWrapMode = WrapMode::Clamp;   // before the first key
    WrapMode postWrapMode = WrapMode::Clamp;  // after the last key

private:
    float WrapTime(float time, WrapMode mode) const;

    std::vector<Keyframe> keys_;
};

}  // namespace engine
