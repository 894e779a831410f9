// --frame-stats in a window: the time to the first frame is given for any run that drew one,
// a run of a single frame included, and it is a time within the run: from the launch, not
// more than the whole process took.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

#include "support/RunFacet.h"

TEST(FrameStats, FirstFrameTimeIsPrintedForEveryRunThatDrewOne) {
    auto dir = support::TempFolder("framestats");
    for (int frames : {1, 3}) {
        SCOPED_TRACE(frames);
        const auto start = std::chrono::steady_clock::now();
        auto r = support::RunFacet("--frame-stats --frames " + std::to_string(frames) + " --window-size 270x480 --data-dir " +
                                       dir.string(),
                                   dir / "err.txt", {}, 120);
        const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const std::string err = support::Slurp(dir / "err.txt");
        ASSERT_EQ(r.status, 0) << err;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(err, m, std::regex("first frame after ([0-9]+) ms"))) << err;
        const double firstMs = std::stod(m[1].str());
        EXPECT_GT(firstMs, 0) << err;
        EXPECT_LE(firstMs, wallMs) << err;
    }
    std::filesystem::remove_all(dir);
}
