/*
 * Tests fonts and the cache of text textures built on them. The Font tests need no renderer: they
 * open files and render to surfaces. The fixture adds a software renderer, over which two tests
 * build a TextCache with limits chosen so that either idle time or the byte budget does the
 * dropping, never both. Expected sizes come from Font::Measure rather than fixed numbers, so they
 * follow the installed font.
 */
#include "engine/render/TextCache.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

TEST(Font, MissingOrBrokenFileIsAClearErrorNamingThePackage) {
    const std::string broken = testing::TempDir() + "not-a-font.ttc";
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // reads it.
    std::ofstream(broken) << "this is no font";
    for (const std::string& path : {std::string("/nonexistent/wqy-microhei.ttc"), broken}) {
        SCOPED_TRACE(path);
        // A new capture for each path, so the comparison below sees one failure's messages:
        // exactly one error, with the same text the caller gets.
        LogCapture log;
        std::string error;
        EXPECT_EQ(Font::Open(path, error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find("fonts-wqy-microhei"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{error});
    }
    std::remove(broken.c_str());
}

TEST(Font, KeepsDrawingNewSizesAfterItsFileIsReplaced) {
    // A package upgrade puts a new file in the old one's place while the game runs.
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time off each other's copy.
    const fs::path copy = fs::path(testing::TempDir()) / ("font-copy-" + std::to_string(::getpid()) + ".ttc");
    fs::copy_file(Font::kDefaultPath, copy, fs::copy_options::overwrite_existing);
    std::string error;
    auto font = Font::Open(copy.string(), error);
    ASSERT_TRUE(font) << error;
    // Removing first matters: the new text goes into a new file, while a handle still open on the
    // old one keeps its data. Writing over the old file would change the data under that handle.
    fs::remove(copy);
    std::ofstream(copy) << "no font any more";
    // These sizes are first asked for after the swap, so a font that went back to the path for a
    // new size would find plain text there.
    for (int size : {12, 40, 90}) {
        SDL_Surface* s = font->Render("Facet 开始", size, TextAlign::Left);
        ASSERT_NE(s, nullptr) << "size " << size;
        EXPECT_GT(s->w, size) << "size " << size;
        SDL_FreeSurface(s);
    }
    fs::remove(copy);
}

// A software renderer drawing into a plain surface: textures without any display.
class TextCacheTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        font = Font::Open(Font::kDefaultPath, error);
        ASSERT_TRUE(font) << error;
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_TRUE(renderer) << SDL_GetError();
    }
    // The test body has returned by now, so its local TextCache is gone before the renderer. The
    // renderer goes before the surface it draws into. This also runs when SetUp fails, hence the
    // null defaults and the check.
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    std::unique_ptr<Font> font;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(TextCacheTest, KeepsTextInUseAndDropsTextLeftIdle) {
    TextCache cache(renderer, *font, {.maxIdleFrames = 3, .maxBytes = 64u << 20});
    const TextCache::Entry* score = cache.Get("最好成绩: 0", 32, TextAlign::Center);
    ASSERT_TRUE(score);
    EXPECT_EQ(cache.Get("最好成绩: 0", 32, TextAlign::Center), score) << "same text, size and alignment";
    // Size is part of the key, so this is a second entry beside the one at 32.
    cache.Get("最好成绩: 0", 48, TextAlign::Center);
    cache.Get("toast", 32, TextAlign::Left);
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.Get("", 32, TextAlign::Left), nullptr);
    EXPECT_EQ(cache.Get("\n", 32, TextAlign::Left), nullptr);

    // Ten frames are well past the limit of 3. The text fetched in every frame stays, and the two
    // left alone go.
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_TRUE(cache.Get("最好成绩: 0", 32, TextAlign::Center));
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_TRUE(cache.Has("最好成绩: 0", 32, TextAlign::Center));
    const Vector2 box = font->Measure("最好成绩: 0", 32);
    EXPECT_EQ(cache.Bytes(), static_cast<std::size_t>(box.x * box.y * 4));
}

TEST_F(TextCacheTest, ByteBudgetDropsLeastRecentlyUsedFirst) {
    const std::size_t one = static_cast<std::size_t>(font->Measure("0", 40).x * font->Measure("0", 40).y * 4);
    // The idle limit is out of reach here, so only the budget can drop entries. Room for exactly
    // three relies on the digits measuring the same.
    TextCache cache(renderer, *font, {.maxIdleFrames = 1000, .maxBytes = 3 * one});
    for (const char* digit : {"0", "1", "2"}) {
        cache.Get(digit, 40, TextAlign::Left);
        // Ending the frame after each digit gives the three different last uses, so their order is
        // clear.
        cache.EndFrame();
    }
    cache.Get("0", 40, TextAlign::Left);  // "1" is now the least recently used
    cache.Get("3", 40, TextAlign::Left);
    // No EndFrame since the last Get: the fourth entry had to make room at once.
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_LE(cache.Bytes(), 3 * one);
    EXPECT_FALSE(cache.Has("1", 40, TextAlign::Left));
    for (const char* kept : {"0", "2", "3"}) EXPECT_TRUE(cache.Has(kept, 40, TextAlign::Left)) << kept;
}

TEST_F(TextCacheTest, LinesOfMultiLineTextFollowTheAlignment) {
    const Vector2 wide = font->Measure("最好成绩", 24);
    const Vector2 narrow = font->Measure("0", 24);
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        SDL_Surface* s = font->Render("最好成绩\n0", 24, align);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->w, static_cast<int>(wide.x));
        // Columns of the second line that hold any coverage.
        int first = s->w, last = -1;
        // The second line fills the bottom rows of the surface, as high as one measured line.
        const int top = s->h - static_cast<int>(narrow.y);
        for (int y = top; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                // The pitch is in bytes and may include padding, so it is divided by 4 to step in
                // 32-bit pixels. The top byte is read as coverage, and the threshold ignores faint
                // edges.
                const auto p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
                if ((p >> 24) > 128) first = std::min(first, x), last = std::max(last, x);
            }
        SDL_FreeSurface(s);
        ASSERT_GE(last, 0);
        const float mid = (first + last) / 2.0f;
        // With a wide line of 100 and a digit of 12, the centres would be 6, 50 and 94. Half a
        // digit of tolerance allows for the blank space beside the glyph.
        const float expected = align == TextAlign::Left ? narrow.x / 2 : align == TextAlign::Center ? wide.x / 2 : wide.x - narrow.x / 2;
        EXPECT_NEAR(mid, expected, narrow.x / 2) << "alignment " << static_cast<int>(align);
    }
}

}  // namespace
}  // namespace engine
