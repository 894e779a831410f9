// What a handler can tell from a payload before it reads it.
#include <gtest/gtest.h>

#include "core/ECPayload.h"

namespace {

using namespace EnumClass;

// Stand-ins for records: payloads only carry their address, never look inside.
alignas(8) const char gRecords[4][8] = {};
const auto* gBuff = reinterpret_cast<const BuffBase*>(gRecords[0]);
const auto* gHit = reinterpret_cast<const HitType*>(gRecords[1]);

// Each payload is read through every accessor, so it must also give the neutral answer for the
// kinds it doesn't hold: false, e_Before_Start, 0 or null.
TEST(ECPayloadTest, KindDecidesWhatReadsBack) {
    struct Row {
        const char* name;
        ECPayload payload;
        bool isProcess;
        bool isInt;
        // e_Before_Start is both a real state and what Process() gives when there is none, and 0
        // plays the same double part for Int(). Only IsProcess() and IsInt() tell such payloads
        // apart: "empty" and "state 0" differ in isProcess alone.
        E_Game_Processs process;
        std::int32_t value;
        const BuffBase* buff;
        const HitType* hit;
    };
    const Row rows[] = {
        {"empty", {}, false, false, e_Before_Start, 0, nullptr, nullptr},
        {"state", e_Failed, true, false, e_Failed, 0, nullptr, nullptr},
        {"state 0 is still a state", e_Before_Start, true, false, e_Before_Start, 0, nullptr, nullptr},
        {"integer with a state's value", 20, false, true, e_Before_Start, 20, nullptr, nullptr},
        {"score 0 is an integer, not nothing", 0, false, true, e_Before_Start, 0, nullptr, nullptr},
        {"buff record", gBuff, false, false, e_Before_Start, 0, gBuff, nullptr},
        {"hit record", gHit, false, false, e_Before_Start, 0, nullptr, gHit},
        {"null record is empty", static_cast<const HitType*>(nullptr), false, false, e_Before_Start, 0, nullptr,
         nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.payload.IsProcess(), row.isProcess);
        EXPECT_EQ(row.payload.IsInt(), row.isInt);
        EXPECT_EQ(row.payload.Process(), row.process);
        EXPECT_EQ(row.payload.Int(), row.value);
        EXPECT_EQ(row.payload.As<BuffBase>(), row.buff);
        EXPECT_EQ(row.payload.As<HitType>(), row.hit);
        // No row holds a PowerToolData, so even the buff and hit rows must give null. As goes by
        // the kind of record stored and doesn't just recast the address.
        EXPECT_EQ(row.payload.As<PowerToolData>(), nullptr);
    }
}

}  // namespace
