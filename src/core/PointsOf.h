#pragma once
// The points of a hit: critical 2, long 1, normal 1, continuous 10, anything else 0; a
// record is worth the sum over its list. Used by the score and by the "+N" banners.
#include "core/HitType.h"
#include "core/Hit_Type.h"

[[nodiscard]] int PointsOf(Hit_Type e);
[[nodiscard]] int PointsOf(const HitType& h);
