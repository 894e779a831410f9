// The process's age: read from the kernel's start time of the process, so start-up figures
// include everything before main().
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/ProcessClock.h"

using engine::ProcessClock;

TEST(ProcessClock, ReadsTheStartTimeFieldOfAStatLine) {
    // Fields after the name: state, then 18 numbers, then the start time.
    const std::string after = " 1 0 0 0 -1 4194560 100 0 0 0 3 1 0 0 20 0 1 0 ";
    struct Row {
        const char* what;
        std::string line;
        std::optional<std::uint64_t> ticks;
    };
    const Row rows[] = {
        {"a plain name", "4242 (facet) S" + after + "987654 25000000 300\n", 987654},
        {"a name with spaces and parentheses", "4242 (a) b (c)) R" + after + "55 1 2\n", 55},
        {"the last field of a short line", "7 (x) S" + after + "12", 12},
        {"no name", "4242 facet S" + after + "987654 1", std::nullopt},
        {"too few fields", "4242 (facet) S 1 0 0", std::nullopt},
        {"a start time that is not a number", "4242 (facet) S" + after + "98x7 1", std::nullopt},
        {"a negative start time", "4242 (facet) S" + after + "-5 1", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(ProcessClock::StartTicks(r.line), r.ticks) << r.what;

    // And this system writes its own line in that form.
    std::ifstream in("/proc/self/stat");
    const std::string own{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(ProcessClock::StartTicks(own).has_value()) << own;
}

TEST(ProcessClock, AgeGrowsWithTheWallClock) {
    const double a = ProcessClock::SecondsSinceStart();
    EXPECT_GT(a, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double b = ProcessClock::SecondsSinceStart();
    EXPECT_GE(b - a, 0.019);
    EXPECT_LT(b - a, 5.0);
}
