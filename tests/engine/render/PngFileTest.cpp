/*
 * Writes small pictures through WritePng and checks both outcomes. On success the file is read
 * back with SDL_image and compared pixel by pixel with the input. On failure there must be an
 * error text, and neither a new picture nor a ".partial" file may remain.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test processes that run at the same time from writing to the
// same file.
fs::path TempPath(const std::string& name) {
    return fs::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()) + ".png");
}

TEST(PngFile, ReplacesAnOldPictureWithTheExactPixels) {
    const fs::path path = TempPath("png-roundtrip");
    std::ofstream(path) << "an older, longer file that must not show through";
    // Channels told apart, alpha included, and a width that is not a multiple of four.
    const std::vector<std::uint32_t> argb = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                             0x80FFFFFFu, 0xFF123456u, 0x00000000u};
    std::string error;
    ASSERT_TRUE(WritePng(path.string(), 3, 2, argb, error)) << error;
    EXPECT_FALSE(fs::exists(path.string() + ".partial"));

    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // ARGB8888 puts alpha in the top byte of a 32-bit value, which is the layout of the input, so
    // pixels compare as plain integers.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(pixels, nullptr) << SDL_GetError();
    ASSERT_EQ(pixels->w, 3);
    ASSERT_EQ(pixels->h, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Rows are found by pitch, in bytes, since a surface may pad them beyond 3 × 4 bytes.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(pixels->pixels) +
                                                                     y * pixels->pitch);
            EXPECT_EQ(row[x], argb[static_cast<std::size_t>(y * 3 + x)]) << "pixel " << x << "," << y;
        }
    SDL_FreeSurface(pixels);
    fs::remove(path);
}

TEST(PngFile, AFailedWriteSaysWhyAndLeavesNothingBehind) {
    // Two pixels fill the 2 × 1 cases, so those fail on the path alone; the 3 × 1 case is one
    // pixel short.
    const std::vector<std::uint32_t> two(2, 0xFF000000u);
    const fs::path folder = fs::path(testing::TempDir()) / ("png-folder-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    struct Case {
        const char* what;
        fs::path path;
        int width, height;
    } cases[] = {
        {"folder missing", TempPath("png-none") / "shot.png", 2, 1},
        {"a folder in the way", folder, 2, 1},
        {"pixels not matching the size", TempPath("png-size"), 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(WritePng(c.path.string(), c.width, c.height, two, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(fs::exists(c.path.string() + ".partial"));
        // The folder existed before the call and must survive it, so only the other targets have
        // to be absent.
        if (c.path != folder) {
            EXPECT_FALSE(fs::exists(c.path));
        }
    }
    EXPECT_TRUE(fs::is_directory(folder));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
