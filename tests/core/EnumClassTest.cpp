/*
 * Checks the text ProcessName gives for a state: the enumerator's own spelling where the number
 * has one, and the plain decimal number, minus sign included, where it has none.
 */
#include <gtest/gtest.h>

#include "core/EnumClass.h"

namespace {

using namespace EnumClass;

TEST(EnumClassTest, ProcessNameGivesMemberOrNumber) {
    struct Row {
        std::int32_t value;
        const char* text;
    };
    const Row rows[] = {
        {e_Before_Start, "e_Before_Start"},
        {e_On_Aim, "e_On_Aim"},
        {e_OnHitIng_Diamond_Normal, "e_OnHitIng_Diamond_Normal"},
        {e_Ball_Force_Stop, "e_Ball_Force_Stop"},
        {e_Failed, "e_Failed"},
        {E_AfterRestart, "E_AfterRestart"},
        // Gaps and values outside the enumeration.
        {5, "5"},
        {16, "16"},
        {19, "19"},
        {26, "26"},
        {-1, "-1"},
    };
    for (const Row& row : rows) {
        // The cast lets a row carry a number without an enumerator.
        EXPECT_EQ(ProcessName(static_cast<E_Game_Processs>(row.value)), row.text) << "value " << row.value;
    }
}

}  // namespace
