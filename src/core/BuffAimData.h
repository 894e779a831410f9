#pragma once
// The aim buff: a long, slow aim line for ShowTime seconds of game time (counted down by
// BuffLogic every frame).
#include "core/BuffBase.h"

class BuffAimData : public BuffBase {
public:
    BuffAimData() : BuffBase(E_Buff_Type::E_Aim) {}

    float ShowTime = 10;  // seconds left
};
