#include <gtest/gtest.h>

#include "content/Scenes.h"

// The run summary counts real errors only: the game writes a few of its own texts at error
// level that are not errors.
TEST(RunErrors, TheGamesOwnTextsAtErrorLevelAreNotCounted) {
    struct Row {
        const char* line;
        bool real;
    } rows[] = {
        {"has failede_On_Ball_Move", false},
        {"new life!", false},
        {"!!!", false},
        {"UIEventListener: a click listener was replaced!!!", false},
        {"1001", false},
        {"(1.25, -3.50, 0.00)", false},
        {"hit effect not in the pool: Sparkle", true},
        {"settings: settings.json: AppId must be 'a' and 13 hex digits", true},
        {"(not a point)", true},
        {"", true},
    };
    for (const Row& r : rows) EXPECT_EQ(content::IsRealError(r.line), r.real) << '"' << r.line << '"';
}
