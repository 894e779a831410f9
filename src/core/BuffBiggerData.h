#pragma once
// The bigger-ball buff: a larger ball for ShowTime seconds of game time (counted down by
// BuffLogic every frame). Nothing in the game grants it yet.
#include "core/BuffBase.h"

class BuffBiggerData : public BuffBase {
public:
    BuffBiggerData() : BuffBase(E_Buff_Type::E_Bigger) {}

    float ShowTime = 10;  // seconds left
};
