#pragma once
// The game's shared enumerations. They are plain enums with a fixed underlying type because
// handlers compare them as integers ("copy lies in 2 to 19") and they ride in message payloads.
// EnumClass is a namespace so that each subsystem can add its own enumeration next to its code;
// both EnumClass::E_Game_Processs::e_Failed and EnumClass::e_Failed name the same value.
#include <cstdint>
#include <string>

namespace EnumClass {

// The run's process state, announced with MSG_GAME_PROCESS_CHANGE. 5 and 16 to 19 are gaps on
// purpose; the states nobody sends keep their values so stored numbers never shift.
enum E_Game_Processs : std::int32_t {
    e_Before_Start = 0,
    e_On_StartButtonTransition = 1,
    e_After_Start = 2,
    e_Before_Fist_Move = 3,
    e_After_Fist_Move = 4,
    e_On_Aim = 6,
    e_On_Ball_Move = 7,
    e_OnJustHitDiamond_Normal = 8,
    e_OnHitIng_Diamond_Normal = 9,
    e_OnHitDiamond_Normal = 10,
    e_OnAfterHitDiamond_Normal = 11,
    e_OnSuccess = 12,
    e_OnChangeLevel = 13,
    e_On_Ball_Auto_Move = 14,
    e_Ball_Force_Stop = 15,
    e_Failed = 20,
    e_WillShowRestart = 21,
    e_WillReborn = 22,
    e_BeforeRestart = 23,
    E_OnRestartTransation = 24,
    E_AfterRestart = 25,
};

// The member's name as written above ("e_Failed"); a value that is no member gives its number
// ("5"), so a log line never lies about what arrived.
[[nodiscard]] std::string ProcessName(E_Game_Processs state);

}  // namespace EnumClass
