// The run summary counts every error line but the game's own texts at error level, which are
// tagged where they are written: what a line looks like does not decide it, so a real error
// that happens to end in "!!!" or to be a number counts like any other.
#include <gtest/gtest.h>

#include "RunStats.h"

using engine::LogLevel;
using engine::LogLine;
using engine::LogTag;

TEST(RunErrors, EveryErrorLineCountsButTheGamesOwnTaggedTexts) {
    struct Row {
        LogLine line;
        bool counts;
    } rows[] = {
        // Real errors, whatever their shape.
        {{LogLevel::Error, "hit effect not in the pool: Sparkle"}, true},
        {{LogLevel::Error, "settings: settings.json: AppId must be 'a' and 13 hex digits"}, true},
        {{LogLevel::Error, "the store refused to open the page!!!"}, true},
        {{LogLevel::Error, "!!!"}, true},
        {{LogLevel::Error, "404"}, true},
        {{LogLevel::Error, "(1.25, -3.50, 0.00)"}, true},
        {{LogLevel::Error, "has failed to load the font"}, true},
        {{LogLevel::Error, "new life! could not be shown"}, true},
        {{LogLevel::Error, ""}, true},
        // The game's own texts: tagged where the game writes them.
        {{LogLevel::Error, "has failede_On_Ball_Move", LogTag::NotAnError}, false},
        {{LogLevel::Error, "new life!", LogTag::NotAnError}, false},
        {{LogLevel::Error, "!!!", LogTag::NotAnError}, false},
        {{LogLevel::Error, "1001", LogTag::NotAnError}, false},
        {{LogLevel::Error, "(1.25, -3.50, 0.00)", LogTag::NotAnError}, false},
        // Lower levels are never errors.
        {{LogLevel::Warning, "no sound device; playing muted"}, false},
        {{LogLevel::Info, "cannot open the store page"}, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CountsAsRunError(r.line), r.counts) << '"' << r.line.text << "\" tag " << int(r.line.tag);
}

