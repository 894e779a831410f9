#include "content/SoundContent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/audio/AudioSource.h"
#include "fx/AndroidVibrationManager.h"
#include "fx/SoundLogic.h"

namespace content {
namespace {

// ---- Tuning: every number of the game's sounds ---------------------------------------------

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

// Hit: a bright bell, two sine partials with a fast decay (callers lower the pitch).
constexpr double kHitSeconds = 0.15;
constexpr double kHitFreq = 1568.0;          // G6
constexpr double kHitPartialRatio = 2.76;    // a bell's inharmonic upper partial
constexpr double kHitPartialGain = 0.35;
constexpr double kHitDecay = 28.0;           // 1/s
constexpr double kHitPartialDecay = 45.0;

// Clicks: short soft blips of different pitch.
constexpr double kClickSeconds = 0.07;
constexpr double kClick0Freq = 880.0;
constexpr double kClick1Freq = 587.33;
constexpr double kClickDecay = 60.0;

// Failure: a falling buzz.
constexpr double kFailSeconds = 0.5;
constexpr double kFailFromFreq = 320.0;
constexpr double kFailToFreq = 70.0;
constexpr int kFailHarmonics = 6;

// Music: a calm pentatonic arpeggio over a soft pad, 8 bars at 120 beats a minute = 16 s.
constexpr double kBeatsPerMinute = 120.0;
constexpr int kBars = 8;
constexpr double kNoteSeconds = 0.55;   // each arpeggio note rings past the next one
constexpr double kNoteGain = 0.22;
constexpr double kPadGain = 0.07;
constexpr double kPadAttack = 0.8;
constexpr double kPadRelease = 1.2;
constexpr double kMusicPeak = 0.7;

// Source volumes.
constexpr float kMusicVolume = 0.35f;
constexpr float kClickVolume = 0.6f;
constexpr float kFailVolume = 0.8f;

// Peak of the one-shot clips before conversion.
constexpr double kClipPeak = 0.85;

// --------------------------------------------------------------------------------------------

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Mixes are kept in float: the 16-second music loop would otherwise hold 5 MB of doubles.
std::vector<std::int16_t> ToPcm(const std::vector<float>& mix, double peak) {
    double top = 0;
    for (double v : mix) top = std::max(top, std::abs(v));
    const double gain = top > 0 ? peak / top : 0;
    std::vector<std::int16_t> pcm(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i] * gain, -1.0, 1.0) * 32767.0));
    return pcm;
}

std::size_t Samples(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// A few milliseconds of fade in and out so no clip starts or ends with a click.
double EdgeFade(std::size_t i, std::size_t n) {
    const double fade = 0.003 * kRate;
    const double in = std::min(1.0, static_cast<double>(i) / fade);
    const double out = std::min(1.0, static_cast<double>(n - 1 - i) / fade);
    return in * out;
}

engine::AudioClipPtr MakeHit() {
    const std::size_t n = Samples(kHitSeconds);
    std::vector<float> mix(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        mix[i] = (std::sin(kTwoPi * kHitFreq * t) * std::exp(-kHitDecay * t) +
                  kHitPartialGain * std::sin(kTwoPi * kHitFreq * kHitPartialRatio * t) * std::exp(-kHitPartialDecay * t)) *
                 EdgeFade(i, n);
    }
    return std::make_shared<engine::AudioClip>("Hit", ToPcm(mix, kClipPeak), 1, kRate);
}

engine::AudioClipPtr MakeClick(const char* name, double freq) {
    const std::size_t n = Samples(kClickSeconds);
    std::vector<float> mix(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A softened sine (a little second harmonic) that dies away quickly.
        const double tone = std::sin(kTwoPi * freq * t) + 0.2 * std::sin(kTwoPi * 2 * freq * t);
        mix[i] = tone * std::exp(-kClickDecay * t) * EdgeFade(i, n);
    }
    return std::make_shared<engine::AudioClip>(name, ToPcm(mix, kClipPeak * 0.8), 1, kRate);
}

engine::AudioClipPtr MakeFailed() {
    const std::size_t n = Samples(kFailSeconds);
    std::vector<float> mix(n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(n);
        // Exponential glide down: the same musical interval every moment.
        const double freq = kFailFromFreq * std::pow(kFailToFreq / kFailFromFreq, u);
        phase += kTwoPi * freq / kRate;
        double buzz = 0;
        for (int h = 1; h <= kFailHarmonics; ++h) buzz += std::sin(phase * h) / h;  // a soft sawtooth
        const double envelope = (1.0 - u) * (1.0 - u) * std::min(1.0, u * 40.0);
        mix[i] = buzz * envelope * EdgeFade(i, n);
    }
    return std::make_shared<engine::AudioClip>("Failed", ToPcm(mix, kClipPeak), 1, kRate);
}

// Adds a tone into the loop; what runs past the end wraps to the start, so the loop has no seam.
void AddTone(std::vector<float>& loop, double start, double seconds, double freq, double gain, double attack,
             double release) {
    const std::size_t n = Samples(seconds);
    const std::size_t first = Samples(start);
    // The oscillator turns a unit phasor by one sample's angle instead of calling sin for
    // every sample: the whole score is synthesised at start-up, and sin made that slow.
    const double step = kTwoPi * freq / kRate;
    const double stepCos = std::cos(step), stepSin = std::sin(step);
    double c = 1, s = 0;  // cos and sin of the phase
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = 1.0;
        if (t < attack) env = t / attack;
        if (seconds - t < release) env = std::min(env, (seconds - t) / release);
        const double tone = s + 0.15 * 2 * s * c;  // sin(x) + 0.15 sin(2x)
        loop[(first + i) % loop.size()] += gain * env * tone;
        const double nc = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = nc;
        if ((i & 1023) == 1023) {  // keep the phasor on the unit circle
            const double len = std::sqrt(c * c + s * s);
            c /= len;
            s /= len;
        }
    }
}

engine::AudioClipPtr MakeMusic() {
    const double beat = 60.0 / kBeatsPerMinute;
    const double barSeconds = 4 * beat;
    std::vector<float> loop(Samples(kBars * barSeconds));

    // Chords of the C major pentatonic (C D E G A), two bars each, as MIDI notes.
    constexpr std::array<std::array<int, 4>, 4> kChords{{
        {48, 55, 64, 69},  // C6
        {45, 52, 60, 67},  // Am7
        {50, 57, 62, 67},  // D sus
        {43, 50, 62, 64},  // G6 sus
    }};
    // The arpeggio steps through the pentatonic notes of each chord in eighths.
    constexpr std::array<std::array<int, 8>, 4> kArps{{
        {72, 76, 79, 81, 79, 76, 74, 76},
        {69, 72, 76, 79, 76, 72, 74, 72},
        {74, 76, 81, 79, 76, 74, 72, 74},
        {67, 74, 76, 79, 81, 79, 76, 74},
    }};

    const double chordSeconds = 2 * barSeconds;
    for (std::size_t c = 0; c < kChords.size(); ++c) {
        const double start = static_cast<double>(c) * chordSeconds;
        // The pad overlaps the next chord by its release, wrapping the last into the first.
        for (int note : kChords[c])
            AddTone(loop, start, chordSeconds + kPadRelease, Midi(note), kPadGain, kPadAttack, kPadRelease);
        for (int step = 0; step < 16; ++step) {
            const int note = kArps[c][static_cast<std::size_t>(step % 8)] + (step >= 8 && step % 4 == 3 ? 12 : 0);
            AddTone(loop, start + step * beat / 2, kNoteSeconds, Midi(note), kNoteGain, 0.01, kNoteSeconds * 0.9);
        }
    }
    return std::make_shared<engine::AudioClip>("Music", ToPcm(loop, kMusicPeak), 1, kRate);
}

engine::AudioSource& Source(engine::GameObject& parent, const char* name, engine::AudioClipPtr clip, float volume,
                            bool loop) {
    engine::GameObject& o = engine::GameObject::Create(name, &parent.transform());
    auto& s = o.AddComponent<engine::AudioSource>();
    s.clip = std::move(clip);
    s.volume = volume;
    s.loop = loop;
    return s;
}

}  // namespace

namespace {

SoundClips Synthesise() {
    return SoundClips{MakeHit(), MakeClick("Click0", kClick0Freq), MakeClick("Click1", kClick1Freq), MakeFailed(),
                      MakeMusic()};
}

// The one synthesis of the process: started early on a thread of its own, or run by the
// first one to need it. The shared state lives until exit, so the clips it holds do too.
std::mutex gClipsLock;
std::shared_future<SoundClips> gClips;

std::shared_future<SoundClips> Clips(std::launch how) {
    std::lock_guard lock(gClipsLock);
    if (!gClips.valid()) gClips = std::async(how, Synthesise).share();
    return gClips;
}

}  // namespace

void PrepareGameSoundClips() { Clips(std::launch::async); }

const SoundClips& GameSoundClips() { return Clips(std::launch::deferred).get(); }

engine::Ref<SoundLogic> BuildSound(GameSceneRefs& refs) {
    const SoundClips& clips = GameSoundClips();
    // A root of its own: a ComponentSingleton keeps itself across scene loads, which only a
    // root object can.
    engine::GameObject& root = engine::GameObject::Create("SoundLogic");
    SoundLogic& sound = root.AddComponent<SoundLogic>();
    sound.MainBgm = Source(root, "MainBgm", clips.music, kMusicVolume, true);
    sound.ButtonClick = Source(root, "ButtonClick", clips.click0, kClickVolume, false);
    sound.SoundFailed = Source(root, "SoundFailed", clips.failed, kFailVolume, false);
    sound.HitAudioClip = clips.hit;
    sound.listButtonClick = {clips.click0, clips.click1};
    sound.BallMain = refs.ball;
    return engine::Ref<SoundLogic>(sound);
}

engine::Ref<AndroidVibrationManager> BuildVibration(GameSceneRefs&) {
    engine::GameObject& root = engine::GameObject::Create("AndroidVibrationManager");
    return engine::Ref<AndroidVibrationManager>(root.AddComponent<AndroidVibrationManager>());
}

}  // namespace content
