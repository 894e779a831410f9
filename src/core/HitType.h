#pragma once
// HitType: the record of one diamond hit, the list of Hit_Type values the aiming code found
// for it, in the order they were added. The aiming code makes one per hit and sends it with
// MSG_HIT_DATA; listeners only read it during that dispatch and must not keep the pointer.
#include <algorithm>
#include <vector>

#include "core/Hit_Type.h"

class HitType {
public:
    // Duplicates are kept; each one counts.
    void AddHitData(Hit_Type e) { list_e_HitType.push_back(e); }
    [[nodiscard]] const std::vector<Hit_Type>& GetHitData() const { return list_e_HitType; }
    // Whether the hit is of this kind (a hit may be of several).
    [[nodiscard]] bool Has(Hit_Type e) const { return std::ranges::find(list_e_HitType, e) != list_e_HitType.end(); }

    std::vector<Hit_Type> list_e_HitType;
};
