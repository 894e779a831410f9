#pragma once
// What one diamond hit was. A hit carries several of these (HitType); each is worth points
// (PointsOf.h). The values are stored and compared as numbers, so they never shift.
#include <cstdint>

enum class Hit_Type : std::int32_t {
    E_CRILTICAL = 0,  // aimed at the diamond's centre, or any hit while the rocket flies
    E_LONG_HIT = 1,   // the ball travelled 4 units or more
    E_NORMAL = 2,     // aimed off the centre
    E_CONTINOUS = 3,  // fired less than 0.3 s after the previous hit
};
