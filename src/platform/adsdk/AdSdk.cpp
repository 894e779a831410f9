/*
 * Holds the ad SDK's settings and takes it from start request to started or failed. InitSdk checks
 * the account values at once, but the outcome is set and reported by a task on worker_, after the
 * configured delay. The fields are shared between the calling thread and that task under lock_.
 * The mutex is not recursive, so it is released before DebugLog or a listener is called. Configure
 * must come before InitSdk, which copies the configuration when called.
 */
#include "platform/adsdk/AdSdk.h"

#include <atomic>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "platform/adsdk/SdkTicker.h"

namespace adsdk {

namespace {

std::atomic<AdSdk*>& SharedSlot() {
    static std::atomic<AdSdk*> slot{nullptr};
    return slot;
}

std::mutex& SharedLock() {
    static std::mutex lock;
    return lock;
}

// The start-up accepts what a real SDK would: an id and a key of hexadecimal-looking text. The
// game checks the exact forms itself when it reads its settings.
bool LooksLikeAccountValue(const std::string& text) {
    // Any letter or digit passes, not just hexadecimal ones: "xyz9" is accepted, "ab-1" and an
    // empty text are not.
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// splitmix64: the stand-in's own stream, so the game's random numbers are never drawn here.
std::uint64_t NextState(std::uint64_t& state) {
    // Only this addition advances the stream; the lines below mix a copy, so a seed of 0 works as
    // well.
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

AdSdk::AdSdk() = default;

// video_ is declared after worker_ and would be destroyed first, hence the explicit stop.
AdSdk::~AdSdk() {
    // The tasks point at the rewarded video: the thread must end before the members do.
    worker_.Stop();
}

AdSdk& AdSdk::Shared() {
    // The acquire load pairs with the release store below, so a thread that sees the pointer also
    // sees the finished object.
    if (AdSdk* sdk = SharedSlot().load(std::memory_order_acquire)) return *sdk;
    std::lock_guard<std::mutex> hold(SharedLock());
    // Checked again under the lock, since another thread may have created the object in the
    // meantime.
    AdSdk* sdk = SharedSlot().load(std::memory_order_relaxed);
    if (!sdk) {
        sdk = new AdSdk();
        SharedSlot().store(sdk, std::memory_order_release);
    }
    return *sdk;
}

void AdSdk::ResetForTests() {
    std::lock_guard<std::mutex> hold(SharedLock());
    // The slot is emptied here and the next Shared call makes the new object; deleting null does
    // nothing.
    delete SharedSlot().exchange(nullptr, std::memory_order_acq_rel);
}

void AdSdk::Configure(const SdkConfig& config) {
    // Also restarts the random stream from the seed and replaces any consent level set by
    // ShowGdprAuth.
    std::lock_guard<std::mutex> hold(lock_);
    config_ = config;
    gdprLevel_ = config.gdprLevel;
    randomState_ = config.seed;
}

SdkConfig AdSdk::config() const {
    std::lock_guard<std::mutex> hold(lock_);
    return config_;
}

void AdSdk::SetChannel(const std::string& channel) {
    std::lock_guard<std::mutex> hold(lock_);
    channel_ = channel;
}

void AdSdk::SetSubChannel(const std::string& subChannel) {
    std::lock_guard<std::mutex> hold(lock_);
    subChannel_ = subChannel;
}

void AdSdk::SetLogDebug(bool on) {
    std::lock_guard<std::mutex> hold(lock_);
    logDebug_ = on;
}

void AdSdk::GetUserLocation(std::shared_ptr<IGetLocationListener> listener) {
    if (!listener) return;
    // Read now, so a later Configure does not change the answer to this request.
    std::int32_t location = config().location;
    worker_.Post(0, [listener = std::move(listener), location] { listener->didGetUserLocation(location); });
}

std::int32_t AdSdk::GetGdprLevel() const {
    std::lock_guard<std::mutex> hold(lock_);
    return gdprLevel_;
}

void AdSdk::ShowGdprAuth() {
    {
        // The inner scope ends the lock before DebugLog, which takes lock_ again through logDebug.
        std::lock_guard<std::mutex> hold(lock_);
        ++consentShown_;
        gdprLevel_ = kGdprPersonalized;
    }
    DebugLog("consent dialog shown; the viewer agreed to personalised ads");
}

void AdSdk::SetDownloadListener(std::shared_ptr<IDownloadListener> listener) {
    std::lock_guard<std::mutex> hold(lock_);
    download_ = std::move(listener);
}

void AdSdk::InitSdk(const std::string& appId, const std::string& appKey, std::shared_ptr<IInitListener> listener) {
    SdkConfig config;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Both flags are tested and set under one lock, so two callers cannot both start. A failed
        // start leaves both false, which allows another try.
        if (starting_ || started_) {
            if (logDebug_) engine::Log::Info("adsdk: start-up already under way; the second request is ignored");
            return;
        }
        starting_ = true;
        config = config_;
    }
    // The key is a secret of the account: the debug log names the id only.
    DebugLog("starting with app id " + appId);
    EnsureTicker();

    std::string failure;
    // An injected failure takes precedence over bad account values; either is reported only by the
    // delayed task.
    if (config.initFails) failure = "the SDK could not reach its server (injected failure)";
    else if (!LooksLikeAccountValue(appId) || !LooksLikeAccountValue(appKey)) failure = "invalid app id or app key";

    worker_.Post(config.initDelaySeconds, [this, listener = std::move(listener), failure] {
        {
            // The flags change before the listener is called, so it sees the outcome through
            // started() and may call InitSdk again after a failure.
            std::lock_guard<std::mutex> hold(lock_);
            starting_ = false;
            started_ = failure.empty();
        }
        if (failure.empty()) {
            video_.OnSdkStarted();
            DebugLog("started");
            if (listener) listener->initSuccess();
        } else {
            DebugLog("start-up failed: " + failure);
            if (listener) listener->initFail(failure);
        }
    });
}

bool AdSdk::started() const {
    std::lock_guard<std::mutex> hold(lock_);
    return started_;
}

std::string AdSdk::channel() const {
    std::lock_guard<std::mutex> hold(lock_);
    return channel_;
}

std::string AdSdk::subChannel() const {
    std::lock_guard<std::mutex> hold(lock_);
    return subChannel_;
}

bool AdSdk::logDebug() const {
    std::lock_guard<std::mutex> hold(lock_);
    return logDebug_;
}

int AdSdk::consentDialogsShown() const {
    std::lock_guard<std::mutex> hold(lock_);
    return consentShown_;
}

std::shared_ptr<IDownloadListener> AdSdk::downloadListener() const {
    std::lock_guard<std::mutex> hold(lock_);
    // The returned copy shares ownership, so the listener outlives a replacement while the caller
    // holds it.
    return download_;
}

double AdSdk::NextRandom() {
    std::lock_guard<std::mutex> hold(lock_);
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53: 2^52 gives
    // 0.5, and the largest value stays below 1.
    return double(NextState(randomState_) >> 11) * (1.0 / double(1ull << 53));
}

void AdSdk::DebugLog(const std::string& text) const {
    if (logDebug()) engine::Log::Info("adsdk: " + text);
}

void AdSdk::EnsureTicker() {
    // Only the main thread with a running engine may add objects; without one (tests of the
    // SDK alone) the caller moves the clock itself.
    if (!engine::SceneRuntime::Exists()) return;
    // The lookup by name keeps one ticker when a start is repeated after a failure.
    if (engine::GameObject::Find("AdSdkTicker")) return;
    engine::GameObject& holder = engine::GameObject::Create("AdSdkTicker");
    holder.AddComponent<SdkTicker>();
    engine::GameObject::DontDestroyOnLoad(holder);
}

}  // namespace adsdk
