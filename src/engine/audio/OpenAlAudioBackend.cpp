/*
 * Plays an open-ended number of sources through a fixed pool of OpenAL voices. A source is only a
 * settings record until Play binds it to a voice; setters store the value first and pass it on
 * only while a voice is bound. Source and voice point at each other through voice and owner, and
 * ReleaseVoice clears both links together. A voice whose clip ran out stays bound until
 * AcquireVoice needs it. Opening falls back to the null back end, so Create and Take return a
 * usable object even without a device.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// OpenAL Soft writes a line for every back end that fails to open, and its ALSA back end lets
// ALSA print half a dozen more: a machine without sound would greet the player with a screen
// of noise where one line says what matters. A log level the user set is kept. It must be set
// before OpenAL's first call, which reads it once.
void QuietenOpenAl() {
    // A static initialiser runs once even when two threads arrive together, so the environment is
    // written a single time.
    static const bool quiet = [] { return ::setenv("ALSOFT_LOGLEVEL", "0", /*overwrite*/ 0) == 0; }();
    (void)quiet;
}

// ALSA's own messages go through a handler that ALSA lets us replace. OpenAL loads ALSA, not
// us, so the handler is looked up at run time and nothing happens where ALSA is not there.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA stays quiet while it lives; the default handler comes back afterwards, so a device that
// fails later is still reported.
class QuietAlsa {
public:
    QuietAlsa() : set_(reinterpret_cast<SetAlsaErrorHandler>(::dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))) {
        if (set_) set_(IgnoreAlsaError);
    }
    ~QuietAlsa() {
        if (set_) set_(nullptr);
    }
    // A copy's destructor would bring the default handler back while the first object still
    // expects silence.
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    SetAlsaErrorHandler set_;
};

// Reading the error also clears it, and the device must still be open. Callers therefore build
// their message before they close the device.
std::string AlcErrorText(ALCdevice* device) {
    const ALCenum error = alcGetError(device);
    const ALCchar* text = alcGetString(device, error);
    return text ? text : "unknown error";
}

ALint SourceState(ALuint voice) {
    // If the query fails, this value stays and the voice counts as finished. The caller must have
    // made the context current.
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

// Does not log: it may run on a worker thread, so the message travels in the result and Create or
// Take writes it on the calling thread. Each failure returns a null back end marked as muted.
OpenAlAudioBackend::Opening::Result OpenAlAudioBackend::Open(const std::string& deviceName) {
    const std::string which = deviceName.empty() ? "the default device" : "\"" + deviceName + "\"";
    auto muted = [&](const std::string& why) {
        return Opening::Result{std::make_unique<NullAudioBackend>(), true,
                               "audio: no output device, sounds are muted (OpenAL " + why + ")"};
    };

    QuietenOpenAl();
    ALCdevice* device = nullptr;
    {
        // The block ends right after the open, so ALSA's default handler is back before the
        // context is made.
        const QuietAlsa quiet;
        // A null name asks OpenAL for its default device.
        device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    }
    // OpenAL's error code says nothing here (it answers "Out of Memory" for a missing device).
    if (!device) return muted(deviceName.empty() ? "found no device to play through" : "could not open " + which);
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        const std::string why = "could not make a context on " + which + ": " + AlcErrorText(device);
        alcCloseDevice(device);
        return muted(why);
    }
    // From here the back end owns device and context, so the early return below closes both
    // through its destructor.
    std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend(device, context, 0));
    if (!backend->MakeVoices()) return muted("gave no sources on " + which);

    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return {std::move(backend), false, std::string("audio: playing through ") + (name ? name : "OpenAL")};
}

std::unique_ptr<AudioBackend> OpenAlAudioBackend::Create(const std::string& deviceName) {
    Opening::Result r = Open(deviceName);
    r.muted ? Log::Warning(r.line) : Log::Info(r.line);
    return std::move(r.backend);
}

OpenAlAudioBackend::Opening OpenAlAudioBackend::CreateAsync(std::string deviceName) {
    // Done before the worker exists, so setenv does not run beside other threads' work on its
    // account; the worker's own call then finds the static already set.
    QuietenOpenAl();
    Opening opening;
    // The name is moved into the lambda because the worker may outlive this call. A future from
    // std::async waits in its destructor, so dropping an Opening without Take still blocks until
    // the device attempt ends.
    opening.result_ = std::async(std::launch::async, [name = std::move(deviceName)] { return Open(name); });
    return opening;
}

std::unique_ptr<AudioBackend> OpenAlAudioBackend::Opening::Take() {
    // Blocks until the worker is done and rethrows what it threw. get() empties the future, so
    // Take works once per Opening.
    Result r = result_.get();
    r.muted ? Log::Warning(r.line) : Log::Info(r.line);
    return std::move(r.backend);
}

// Makes a back end whose mix is pulled by RenderSamples instead of going to a sound card. Unlike
// Open it returns null on failure, since a null back end could not render anything to measure.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::CreateLoopback(int sampleRate) {
    auto fail = [](const std::string& why) -> std::unique_ptr<OpenAlAudioBackend> {
        Log::Warning("audio: no loopback device (" + why + ")");
        return nullptr;
    };
    QuietenOpenAl();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("ALC_SOFT_loopback is missing");
    // Extension functions are not linked but looked up by name, and all three must be found before
    // a device is opened.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) return fail("ALC_SOFT_loopback functions are missing");

    ALCdevice* device = open(nullptr);
    if (!device) return fail(AlcErrorText(nullptr));
    if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return fail("float stereo at " + std::to_string(sampleRate) + " Hz is not supported");
    }
    // HRTF off: measurements need plain left/right panning whatever the user's config says.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    // Channel layout, sample type and rate are fixed here, and RenderSamples relies on them: its
    // output is interleaved float stereo.
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        const std::string why = AlcErrorText(device);
        alcCloseDevice(device);
        return fail(why);
    }
    std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend(device, context, sampleRate));
    // Set only for loopback devices; RenderSamples takes a null pointer to mean there is nothing
    // to pull.
    backend->renderSamples_ = render;
    if (!backend->MakeVoices()) return fail("no sources");
    return backend;
}

OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* device, ALCcontext* context, int sampleRate)
    : device_(device), context_(context), sampleRate_(sampleRate) {
    Bind();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Looking down -z with +y up puts +x on the right.
    const ALfloat orientation[] = {0, 0, -1, 0, 1, 0};
    alListenerfv(AL_ORIENTATION, orientation);
    // The ear sits kEarDistance in front of the plane it listens to, the same offset
    // SetListenerPosition adds. A sound straight ahead is thus never at distance 0, where its
    // direction would be undefined.
    alListener3f(AL_POSITION, 0, 0, kEarDistance);
}

// The order matters: AL will not delete a buffer that a source still holds, a context should not
// be current when destroyed, and a device cannot be closed while it has contexts.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    Bind();
    for (int i = 0; i < voiceCount_; ++i) {
        alSourceStop(voices_[i].name);
        alSourcei(voices_[i].name, AL_BUFFER, 0);
        alDeleteSources(1, &voices_[i].name);
    }
    buffers_.ForEach([](BufferId, Buffer& b) { alDeleteBuffers(1, &b.name); });
    // Another back end's context may be the current one by now, and that one is left alone.
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

bool OpenAlAudioBackend::MakeVoices() {
    // AL keeps the first error until it is read, so an old one would look like a failure of the
    // first voice.
    alGetError();
    // Stops at the first refusal, so a device with fewer sources simply gives a smaller pool.
    // voiceCount_ is the length of the usable front part of voices_, and the other loops stay
    // within it.
    for (Voice& v : voices_) {
        alGenSources(1, &v.name);
        if (alGetError() != AL_NO_ERROR) break;
        // With inverse distance the gain is reference / distance: a sound straight ahead in the
        // listener's plane is at full gain, one twice as far from the ear at half. Nearer sounds
        // get no louder, and beyond kMaxDistance the gain stops falling.
        alSourcef(v.name, AL_REFERENCE_DISTANCE, kEarDistance);
        alSourcef(v.name, AL_MAX_DISTANCE, kMaxDistance);
        alSourcef(v.name, AL_ROLLOFF_FACTOR, 1.0f);
        ++voiceCount_;
    }
    return voiceCount_ > 0;
}

void OpenAlAudioBackend::Bind() const {
    // The current context belongs to the whole process, not to this object, so a second back end
    // can have replaced it. Methods call this before they touch AL.
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

ALuint OpenAlAudioBackend::BufferName(BufferId buffer) const {
    const Buffer* b = buffers_.Find(buffer);
    // AL takes buffer name 0 as no buffer, so a stale id detaches instead of failing.
    return b ? b->name : 0;
}

BufferId OpenAlAudioBackend::CreateBuffer(std::span<const std::int16_t> samples, int channels, int sampleRate) {
    if (!CheckClip(samples, channels, sampleRate)) return BufferId::None;
    Bind();
    // Clears old errors, so the single check below speaks only for the two calls before it.
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    alBufferData(name, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), sampleRate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        // If no name was generated this deletes name 0, which AL accepts and ignores.
        alDeleteBuffers(1, &name);
        const ALchar* text = alGetString(error);
        Log::Warning(std::string("audio: clip refused (OpenAL: ") + (text ? text : "unknown error") + ")");
        return BufferId::None;
    }
    return buffers_.Add(Buffer{name});
}

void OpenAlAudioBackend::DestroyBuffer(BufferId buffer) {
    const Buffer* b = buffers_.Find(buffer);
    if (!b) return;
    Bind();
    sources_.ForEach([&](SourceId id, Source& s) {
        if (s.settings.buffer != buffer) return;
        // Stop changes the entry but adds and removes none, as ForEach demands. It needs the voice
        // link, and it halts the voice before the loop below detaches its buffer.
        Stop(id);
        s.settings.buffer = BufferId::None;
    });
    // AL refuses to delete a buffer still attached to any source, bound or idle.
    for (int i = 0; i < voiceCount_; ++i) {
        if (voices_[i].attached != buffer) continue;
        alSourcei(voices_[i].name, AL_BUFFER, 0);
        voices_[i].attached = BufferId::None;
    }
    alDeleteBuffers(1, &b->name);
    // Last, because b points into this table and its name is needed just above.
    buffers_.Remove(buffer);
}

SourceId OpenAlAudioBackend::CreateSource() { return sources_.Add(Source{}); }

void OpenAlAudioBackend::DestroySource(SourceId source) {
    // Must come before the removal: Stop finds the voice through the source's entry, and without
    // it the voice would play on with no id left to stop it.
    Stop(source);
    sources_.Remove(source);
}

void OpenAlAudioBackend::SetBuffer(SourceId source, BufferId buffer) {
    Source* s = sources_.Find(source);
    if (!s || (buffer != BufferId::None && !buffers_.Find(buffer))) return;
    // Gives the voice back, so the new clip is attached at the next Play. A bound voice therefore
    // always holds its source's present clip, which lets Play restart it without checking.
    Stop(source);
    s->settings.buffer = buffer;
}

void OpenAlAudioBackend::SetLooping(SourceId source, bool looping) {
    Source* s = sources_.Find(source);
    if (!s) return;
    s->settings.looping = looping;
    // Without a voice the stored value is enough, as ApplyAll sends it at the next Play. The other
    // setters work the same way.
    if (s->voice < 0) return;
    Bind();
    alSourcei(voices_[s->voice].name, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::SetGain(SourceId source, float gain) {
    Source* s = sources_.Find(source);
    if (!s) return;
    s->settings.gain = ClampUnit(gain);
    if (s->voice < 0) return;
    Bind();
    alSourcef(voices_[s->voice].name, AL_GAIN, s->settings.gain);
}

void OpenAlAudioBackend::SetPitch(SourceId source, float pitch) {
    Source* s = sources_.Find(source);
    if (!s) return;
    s->settings.pitch = ClampPitch(pitch);
    if (s->voice < 0) return;
    Bind();
    alSourcef(voices_[s->voice].name, AL_PITCH, s->settings.pitch);
}

void OpenAlAudioBackend::SetPosition(SourceId source, Vector3 position) {
    Source* s = sources_.Find(source);
    if (!s) return;
    s->settings.position = position;
    if (s->voice < 0) return;
    Bind();
    // Position and blend are sent together because a partly blended source turns its position into
    // an offset that depends on both.
    ApplySpatial(voices_[s->voice].name, s->settings);
}

void OpenAlAudioBackend::SetSpatialBlend(SourceId source, float blend) {
    Source* s = sources_.Find(source);
    if (!s) return;
    s->settings.spatialBlend = ClampUnit(blend);
    if (s->voice < 0) return;
    Bind();
    ApplySpatial(voices_[s->voice].name, s->settings);
}

void OpenAlAudioBackend::ApplySpatial(ALuint voice, const AudioSourceSettings& settings) const {
    const Vector3 p = settings.position;
    if (settings.spatialBlend >= 1.0f) {
        alSourcei(voice, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(voice, AL_POSITION, p.x, p.y, p.z);
        return;
    }
    // Partly positioned: the offset from the ear, shrunk toward the ear itself (centred, full
    // loudness) as the blend goes to 0. Relative to the listener, so it must be redone when the
    // listener moves.
    const Vector3 ear = listener_ + Vector3{0, 0, kEarDistance};
    // With the listener at x 2, a source at x 6 and blend 0.5, the x offset is 4 * 0.5 = 2. At
    // blend 0 the offset is zero whatever the position.
    const Vector3 offset = (p - ear) * settings.spatialBlend;
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice, AL_POSITION, offset.x, offset.y, offset.z);
}

// A pooled voice still carries its last owner's settings, so every one of them is overwritten
// before it plays.
void OpenAlAudioBackend::ApplyAll(const Voice& voice, const AudioSourceSettings& settings) {
    alSourcei(voice.name, AL_LOOPING, settings.looping ? AL_TRUE : AL_FALSE);
    alSourcef(voice.name, AL_GAIN, settings.gain);
    alSourcef(voice.name, AL_PITCH, settings.pitch);
    ApplySpatial(voice.name, settings);
}

// Returns a voice that is stopped and has no owner, or -1 when every voice is held by an
// unfinished loop. Tries unowned voices first, then finished ones, then cuts off a one-shot. The
// context must be current.
int OpenAlAudioBackend::AcquireVoice() {
    for (int i = 0; i < voiceCount_; ++i) {
        if (voices_[i].owner == SourceId::None) return i;
    }
    // Voices whose clip ran out still belong to their source until somebody needs them.
    for (int i = 0; i < voiceCount_; ++i) {
        const ALint state = SourceState(voices_[i].name);
        if (state == AL_STOPPED || state == AL_INITIAL) {
            ReleaseVoice(i);
            return i;
        }
    }
    // A cut-off one-shot is less noticeable than a loop (music, a hum) going silent.
    int oldest = -1;
    for (int i = 0; i < voiceCount_; ++i) {
        const Source* owner = sources_.Find(voices_[i].owner);
        if (owner && owner->settings.looping) continue;
        // Start numbers 7, 3 and 5 with the 3 looping give the voice with 5. A paused one-shot can
        // be chosen too; its source then has no voice, and Resume does nothing.
        if (oldest < 0 || voices_[i].startedAt < voices_[oldest].startedAt) oldest = i;
    }
    if (oldest >= 0) {
        alSourceStop(voices_[oldest].name);
        ReleaseVoice(oldest);
    }
    return oldest;
}

// Only breaks the link: the caller must have stopped the voice or found it finished. The clip
// stays attached, so playing it again on this voice skips the attach.
void OpenAlAudioBackend::ReleaseVoice(int voice) {
    if (Source* owner = sources_.Find(voices_[voice].owner)) owner->voice = -1;
    voices_[voice].owner = SourceId::None;
}

void OpenAlAudioBackend::Play(SourceId source) {
    Source* s = sources_.Find(source);
    if (!s || s->settings.buffer == BufferId::None) return;
    Bind();
    if (s->voice >= 0) {
        // Play on a paused AL source would resume it; the engine's Play always starts over.
        alSourceRewind(voices_[s->voice].name);
    } else {
        const int v = AcquireVoice();
        if (v < 0) {
            // Warned once per back end, since a full pool could otherwise log at every sound.
            if (!warnedNoVoice_) {
                Log::Warning("audio: all " + std::to_string(voiceCount_) + " voices hold loops, a sound was dropped");
                warnedNoVoice_ = true;
            }
            return;
        }
        Voice& voice = voices_[v];
        voice.owner = source;
        s->voice = v;
        // AL allows a change of buffer only on a stopped or fresh source, which AcquireVoice
        // guarantees.
        if (voice.attached != s->settings.buffer) {
            alSourcei(voice.name, AL_BUFFER, static_cast<ALint>(BufferName(s->settings.buffer)));
            voice.attached = s->settings.buffer;
        }
        ApplyAll(voice, s->settings);
    }
    // Also renewed on a restart, so a sound just replayed counts as the youngest when voices are
    // taken away.
    voices_[s->voice].startedAt = ++playSerial_;
    alSourcePlay(voices_[s->voice].name);
}

void OpenAlAudioBackend::Stop(SourceId source) {
    Source* s = sources_.Find(source);
    if (!s || s->voice < 0) return;
    Bind();
    alSourceStop(voices_[s->voice].name);
    // A paused source also loses its voice here, so a later Resume finds nothing to continue.
    ReleaseVoice(s->voice);
}

void OpenAlAudioBackend::Pause(SourceId source) {
    const Source* s = sources_.Find(source);
    if (!s || s->voice < 0) return;
    Bind();
    const ALuint name = voices_[s->voice].name;
    // The source keeps its voice while paused, because AL stores the play position there.
    if (SourceState(name) == AL_PLAYING) alSourcePause(name);
}

void OpenAlAudioBackend::Resume(SourceId source) {
    const Source* s = sources_.Find(source);
    if (!s || s->voice < 0) return;
    Bind();
    const ALuint name = voices_[s->voice].name;
    if (SourceState(name) == AL_PAUSED) alSourcePlay(name);
}

bool OpenAlAudioBackend::IsPlaying(SourceId source) const {
    const Source* s = sources_.Find(source);
    if (!s || s->voice < 0) return false;
    Bind();
    // AL has to be asked, since a clip that ran out leaves its source bound to the voice.
    return SourceState(voices_[s->voice].name) == AL_PLAYING;
}

void OpenAlAudioBackend::SetListenerPosition(Vector3 position) {
    // Stored before the loop, because ApplySpatial works out the ear position from it.
    listener_ = position;
    Bind();
    alListener3f(AL_POSITION, position.x, position.y, position.z + kEarDistance);
    for (int i = 0; i < voiceCount_; ++i) {
        const Source* owner = sources_.Find(voices_[i].owner);
        // Blend 0 sits on the ear and blend 1 is placed by AL itself; only the ones between move.
        if (owner && owner->settings.spatialBlend > 0.0f && owner->settings.spatialBlend < 1.0f) {
            ApplySpatial(voices_[i].name, owner->settings);
        }
    }
}

void OpenAlAudioBackend::SetMasterGain(float gain) {
    Bind();
    // Listener gain scales the whole mix, so the sources' own gains need no update.
    alListenerf(AL_GAIN, ClampUnit(gain));
}

void OpenAlAudioBackend::RenderSamples(std::span<float> out) {
    // Leaves silence when there is no renderer, and in the last value if the length is odd.
    std::fill(out.begin(), out.end(), 0.0f);
    if (!renderSamples_) return;
    // The count is in stereo frames: 960 floats ask for 480.
    renderSamples_(device_, out.data(), static_cast<ALCsizei>(out.size() / 2));
}

}  // namespace engine
