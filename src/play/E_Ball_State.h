#pragma once
// The ball's motion state. Its numbers are part of the game's vocabulary and never shift.
#include <cstdint>

enum class E_Ball_State : std::int32_t {
    E_Move = 0,       // flying along the direction it was given
    E_Stop = 1,       // resting
    E_Auto_Move = 2,  // steered by the rocket's auto-move
};
