/*
 * Turns a process state into text for logs by using its number as an index into a table of names.
 * Blank table entries mark numbers that belong to no state, and these fall back to the number
 * itself.
 */
#include "core/EnumClass.h"

#include <string_view>

namespace EnumClass {

namespace {

// Indexed by value; empty entries are the gaps of the enumeration.
constexpr std::string_view kProcessNames[] = {
    "e_Before_Start",
    "e_On_StartButtonTransition",
    "e_After_Start",
    "e_Before_Fist_Move",
    "e_After_Fist_Move",
    "",
    "e_On_Aim",
    "e_On_Ball_Move",
    "e_OnJustHitDiamond_Normal",
    "e_OnHitIng_Diamond_Normal",
    "e_OnHitDiamond_Normal",
    "e_OnAfterHitDiamond_Normal",
    "e_OnSuccess",
    "e_OnChangeLevel",
    "e_On_Ball_Auto_Move",
    "e_Ball_Force_Stop",
    "",
    "",
    "",
    "",
    "e_Failed",
    "e_WillShowRestart",
    "e_WillReborn",
    "e_BeforeRestart",
    "E_OnRestartTransation",
    "E_AfterRestart",
};

}  // namespace

std::string ProcessName(E_Game_Processs state) {
    const auto value = static_cast<std::int32_t>(state);
    constexpr auto count = static_cast<std::int32_t>(std::size(kProcessNames));
    // The range test must come first, since it guards the index: 20 gives "e_Failed", while 5
    // (blank), 26 (past the end) and -1 give their digits.
    if (value >= 0 && value < count && !kProcessNames[value].empty()) {
        return std::string(kProcessNames[value]);
    }
    return std::to_string(value);
}

}  // namespace EnumClass
