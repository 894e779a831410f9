#pragma once
// The kinds of buff a record can be. The *_Over members are carried by no record; they are
// kept so every kind the game names has a value.
#include <cstdint>

enum class E_Buff_Type : std::int32_t {
    E_NONE = 0,
    E_Rocket = 1,
    E_Aim = 2,
    E_Bigger = 3,
    E_Rocket_Over = 4,
    E_Aim_Over = 5,
    E_Bigger_Over = 6,
};
