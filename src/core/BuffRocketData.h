#pragma once
// The rocket buff: the ball flies by itself from diamond to diamond, invincible, for EatRound
// diamond hits (counted down by BuffLogic at each hit).
#include <cstdint>

#include "core/BuffBase.h"

class BuffRocketData : public BuffBase {
public:
    BuffRocketData() : BuffBase(E_Buff_Type::E_Rocket) {}

    std::int32_t EatRound = 20;  // diamond hits left
};
