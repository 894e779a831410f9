#include "core/PointsOf.h"

int PointsOf(Hit_Type e) {
    switch (e) {
        case Hit_Type::E_CRILTICAL: return 2;
        case Hit_Type::E_LONG_HIT: return 1;
        case Hit_Type::E_NORMAL: return 1;
        case Hit_Type::E_CONTINOUS: return 10;
    }
    // A number that names no kind is worth nothing.
    return 0;
}

int PointsOf(const HitType& h) {
    int sum = 0;
    for (Hit_Type e : h.GetHitData()) sum += PointsOf(e);
    return sum;
}
