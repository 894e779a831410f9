// The synthesised clips: format and lengths, a music loop without a seam, a failure buzz that
// falls, and two clicks that differ.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "content/SoundContent.h"

namespace {

// Zero crossings per second over a stretch of the clip: a rough pitch.
double CrossingRate(const engine::AudioClip& clip, double from, double to) {
    const auto& s = clip.samples();
    const auto a = static_cast<std::size_t>(from * clip.sampleRate());
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * clip.sampleRate()));
    int crossings = 0;
    for (std::size_t i = a + 1; i < b; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings / (to - from);
}

}  // namespace

TEST(SoundContentTest, ClipsAreMono44kHzWithTheirLengths) {
    const content::SoundClips& c = content::GameSoundClips();
    struct Row {
        const char* name;
        const engine::AudioClip* clip;
        float minSeconds, maxSeconds;
    } rows[] = {{"hit", c.hit.get(), 0.12f, 0.18f},     {"click 0", c.click0.get(), 0.03f, 0.12f},
                {"click 1", c.click1.get(), 0.03f, 0.12f}, {"failed", c.failed.get(), 0.45f, 0.55f},
                {"music", c.music.get(), 15.0f, 17.0f}};
    for (const Row& row : rows) {
        ASSERT_NE(row.clip, nullptr) << row.name;
        EXPECT_EQ(row.clip->sampleRate(), 44100) << row.name;
        EXPECT_EQ(row.clip->channels(), 1) << row.name;  // mono, so the hit sound can be positioned
        EXPECT_GE(row.clip->length(), row.minSeconds) << row.name;
        EXPECT_LE(row.clip->length(), row.maxSeconds) << row.name;
        int peak = 0;
        for (std::int16_t v : row.clip->samples()) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 8000) << row.name << " is audible";
        EXPECT_LT(peak, 32767) << row.name << " does not clip";
    }
    EXPECT_NE(c.click0->samples(), c.click1->samples());
}

TEST(SoundContentTest, TheMusicLoopsWithoutASeamAndTheFailureBuzzFalls) {
    const content::SoundClips& c = content::GameSoundClips();
    const auto& m = c.music->samples();
    // The step across the loop point is no larger than the music's own steps.
    int largestStep = 0;
    for (std::size_t i = 1; i < m.size(); ++i) largestStep = std::max(largestStep, std::abs(m[i] - m[i - 1]));
    EXPECT_LE(std::abs(m.front() - m.back()), largestStep);

    EXPECT_GT(CrossingRate(*c.failed, 0.02, 0.15), 1.5 * CrossingRate(*c.failed, 0.3, 0.45));
}
