#include "engine/math/Mathf.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::Mathf {

namespace {

// d is already a whole number here, so the cast is exact whenever it is in range.
int SaturateToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2147483648.0) return INT_MAX;
    if (d < -2147483648.0) return INT_MIN;
    return static_cast<int>(d);
}

// The default rounding mode rounds halves to even; nothing in the game changes it.
double RoundHalfEven(float f) { return std::nearbyint(static_cast<double>(f)); }

}  // namespace

float Round(float f) { return static_cast<float>(RoundHalfEven(f)); }
int RoundToInt(float f) { return SaturateToInt(RoundHalfEven(f)); }
int FloorToInt(float f) { return SaturateToInt(std::floor(static_cast<double>(f))); }
int CeilToInt(float f) { return SaturateToInt(std::ceil(static_cast<double>(f))); }
int TruncToInt(float f) { return SaturateToInt(std::trunc(static_cast<double>(f))); }

bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    return length - std::fabs(t - length);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 toTarget = target - current;
    float sqrDist = toTarget.SqrMagnitude();
    if (sqrDist == 0 || (maxDistanceDelta >= 0 && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + toTarget / std::sqrt(sqrDist) * maxDistanceDelta;
}

float Angle(Vector2 from, Vector2 to) {
    // The product is formed in float as the reference engine does, then the root in double.
    float sqrProduct = from.SqrMagnitude() * to.SqrMagnitude();
    if (sqrProduct < 1e-30f) return 0;
    float denominator = static_cast<float>(std::sqrt(static_cast<double>(sqrProduct)));
    float cos = Clamp(Vector2::Dot(from, to) / denominator, -1.0f, 1.0f);
    return static_cast<float>(std::acos(static_cast<double>(cos))) * Rad2Deg;
}

float Angle(Vector3 from, Vector3 to) {
    float denominator = static_cast<float>(std::sqrt(static_cast<double>(from.SqrMagnitude() * to.SqrMagnitude())));
    if (denominator < 1e-15f) return 0;
    float cos = Clamp(Vector3::Dot(from, to) / denominator, -1.0f, 1.0f);
    return static_cast<float>(std::acos(static_cast<double>(cos))) * Rad2Deg;
}

float SignedAngle(Vector2 from, Vector2 to) { return Angle(from, to) * Sign(from.x * to.y - from.y * to.x); }

Vector2 SlerpUnclamped(Vector2 a, Vector2 b, float t) {
    float lengthA = a.Magnitude();
    float lengthB = b.Magnitude();
    // Below this a direction is noise (the same cut-off as Normalized()).
    constexpr float kMinLength = 1e-5f;
    if (lengthA <= kMinLength || lengthB <= kMinLength) return LerpUnclamped(a, b, t);
    // Opposite vectors come out at +180, so they turn counter-clockwise like any other
    // positive angle; parallel ones at 0, where turning is a no-op and the lerp is exact.
    float angle = SignedAngle(a, b);
    if (angle == 0) return LerpUnclamped(a, b, t);
    Vector2 direction = RotateZ(a / lengthA, angle * t);
    return direction * LerpUnclamped(lengthA, lengthB, t);
}

Vector2 Slerp(Vector2 a, Vector2 b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0) return v;  // keeps unrotated cameras and sprites bit-exact
    float radians = degrees * Deg2Rad;
    float s = std::sin(radians);
    float c = std::cos(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

float FromToRotationZ(Vector2 from, Vector2 to) { return SignedAngle(from, to); }

}  // namespace engine::Mathf
