#include "engine/math/Random.h"

#include <cmath>
#include <utility>

#include "engine/base/Installed.h"

namespace engine {

// Products and sums below are exact in double (24-bit floats, 24-bit unit values), so a
// compiler that fuses multiply-add gets the same bits as one that does not.

float RandomStream::ToUnit(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }

float RandomStream::ToRange(float min, float max, uint32_t bits) {
    if (min > max) std::swap(min, max);
    double r = static_cast<double>(min) + (static_cast<double>(max) - min) * ToUnit(bits);
    auto f = static_cast<float>(r);
    return f < min ? min : f > max ? max : f;
}

int RandomStream::ToRange(int min, int max, uint32_t bits) {
    if (min == max) return min;
    // Span is at most 2^32 - 1, so it and the scaled offset fit their unsigned types.
    const bool upward = min < max;
    const auto span = static_cast<uint64_t>(upward ? int64_t{max} - min : int64_t{min} - max);
    const auto offset = static_cast<int64_t>((uint64_t{bits} * span) >> 32);
    return static_cast<int>(upward ? int64_t{min} + offset : int64_t{min} - offset);
}

Vector2 RandomStream::insideUnitCircle() {
    // Rejection keeps the disc exactly uniform with no trigonometry, whose last bits vary
    // between maths libraries. About 1.27 tries on average.
    for (;;) {
        float x = Range(-1.0f, 1.0f);
        float y = Range(-1.0f, 1.0f);
        if (double{x} * x + double{y} * y <= 1.0) return {x, y};
    }
}

Vector2 RandomStream::onUnitCircle() {
    for (;;) {
        Vector2 p = insideUnitCircle();
        double sqrRadius = double{p.x} * p.x + double{p.y} * p.y;
        // Points near the centre have a direction too coarse to trust.
        if (sqrRadius < 1e-4) continue;
        double radius = std::sqrt(sqrRadius);
        return {static_cast<float>(p.x / radius), static_cast<float>(p.y / radius)};
    }
}

namespace {
RandomStream& Engine() { return Installed<RandomStream>::Get(); }
}  // namespace

void Random::InitState(uint64_t seed) { Engine().InitState(seed); }
float Random::value() { return Engine().value(); }
float Random::Range(float min, float max) { return Engine().Range(min, max); }
int Random::Range(int min, int max) { return Engine().Range(min, max); }
Vector2 Random::insideUnitCircle() { return Engine().insideUnitCircle(); }
Vector2 Random::onUnitCircle() { return Engine().onUnitCircle(); }

}  // namespace engine
