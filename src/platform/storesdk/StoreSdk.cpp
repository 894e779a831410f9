#include "platform/storesdk/StoreSdk.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "platform/storesdk/StorePump.h"

namespace storesdk {

namespace {

constexpr const char* kPumpName = "StoreSdkPump";
constexpr std::string_view kIdPlaceholder = "{id}";
constexpr std::size_t kLongestStoreId = 10;

bool OpenInBrowser(const std::string& url) {
    const engine::Engine* engine = engine::Engine::Current();
    if (!engine || engine->headless()) {
        engine::Log::Info("TapTap: a headless run opens no browser; the page is " + url);
        return false;
    }
    engine::Log::Info("TapTap: opening " + url + " in the browser");
    // Runs xdg-open with the URL as its one argument; no shell sees it.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::Log::Warning(std::string("TapTap: could not open the browser: ") + SDL_GetError());
    return false;
}

const char* MessageOf(std::int32_t code) {
    switch (code) {
        case 500: return "the player may play";
        case 1000: return "the account left";
        case 1001: return "the switch-account button was pressed";
        case 1030: return "a minor may not play now";
        case 1095: return "a minor may play for now";
        case 9002: return "the real-name window was closed";
        default: return "";
    }
}

std::unique_ptr<StoreSdk>& SharedSlot() {
    static std::unique_ptr<StoreSdk> sdk;
    return sdk;
}

}  // namespace

StoreSdk::StoreSdk() : opener_(OpenInBrowser) {}

StoreSdk::~StoreSdk() = default;

StoreSdk& StoreSdk::Shared() {
    std::unique_ptr<StoreSdk>& slot = SharedSlot();
    if (!slot) slot = std::make_unique<StoreSdk>();
    return *slot;
}

void StoreSdk::ResetForTests() {
    // Move it out first: dropping its answers destroys the flows waiting on them, and those must
    // not find a half-destroyed SDK.
    std::unique_ptr<StoreSdk> old = std::move(SharedSlot());
    old.reset();
}

void StoreSdk::Configure(const StoreSdkConfig& config) { config_ = config; }

void StoreSdk::SetUrlOpener(UrlOpener opener) { opener_ = opener ? std::move(opener) : UrlOpener(OpenInBrowser); }

bool StoreSdk::IsStoreId(std::string_view id) {
    if (id.empty() || id.size() > kLongestStoreId) return false;
    for (char c : id)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string StoreSdk::PageUrlFor(std::string_view id) const {
    std::string url = config_.pageUrl;
    const std::size_t at = url.find(kIdPlaceholder);
    if (at == std::string::npos) return url;
    return url.replace(at, kIdPlaceholder.size(), id);
}

void StoreSdk::UpdateGameInStoreApp(const std::string& appId, std::function<void(bool)> done) {
    Record("Update.InStoreApp", appId);
    Post([done = std::move(done)] {
        if (done) done(false);
    });
}

Async<bool> StoreSdk::UpdateGameInStoreAppOrWeb(const std::string& appId) {
    Record("Update.InStoreAppOrWeb", appId);
    auto state = std::make_shared<AsyncState<bool>>();
    Post([this, state, appId] {
        if (!IsStoreId(appId)) {
            engine::Log::Warning("TapTap: no store page for a game id that is not a number");
            state->Complete(false);
            return;
        }
        // A copy: the opener may replace itself.
        const UrlOpener open = opener_;
        state->Complete(open(PageUrlFor(appId)));
    });
    return Async<bool>(std::move(state));
}

void StoreSdk::AgeCheckInit(const AgeCheckConfig& config, AgeCheckCallback callback) {
    Record("AgeCheck.Init", config.clientId);
    ageConfig_ = config;
    ageCallback_ = std::move(callback);
}

void StoreSdk::AgeCheckStartup(const std::string& userId, bool isTapUser) {
    Record("AgeCheck.Startup", userId + (isTapUser ? " true" : " false"));
    AnswerStartup();
}

void StoreSdk::AgeCheckStartup(const std::string& userId) {
    Record("AgeCheck.Startup", userId);
    AnswerStartup();
}

void StoreSdk::AnswerStartup() {
    if (!ageCallback_ || config_.ageCheckCodes.empty()) return;
    const std::size_t i = std::min(startups_, config_.ageCheckCodes.size() - 1);
    ++startups_;
    const std::int32_t code = config_.ageCheckCodes[i];
    // The callback as it is now: a later Init does not redirect this answer.
    Post([callback = ageCallback_, code] { callback(code, MessageOf(code)); });
}

void StoreSdk::AgeCheckEnterGame() {
    Record("AgeCheck.EnterGame");
    inGame_ = true;
}

void StoreSdk::AgeCheckExit() {
    Record("AgeCheck.Exit");
    inGame_ = false;
}

void StoreSdk::AgeCheckLeaveGame() {
    Record("AgeCheck.LeaveGame");
    inGame_ = false;
}

std::exception_ptr StoreSdk::LoginFailure() const {
    if (config_.loginFaultIsStoreError)
        return std::make_exception_ptr(StoreException(config_.loginErrorCode, config_.loginErrorMessage));
    return std::make_exception_ptr(std::runtime_error(config_.loginErrorMessage));
}

Async<std::optional<AccessToken>> StoreSdk::LogIn() {
    Record("Login.LogIn");
    auto state = std::make_shared<AsyncState<std::optional<AccessToken>>>();
    Post([this, state] {
        if (config_.loginFault == LoginFault::AtLogin) return state->Fail(LoginFailure());
        if (!config_.accessToken) return state->Complete(std::nullopt);
        state->Complete(AccessToken{"facet-desktop", *config_.accessToken});
    });
    return Async<std::optional<AccessToken>>(std::move(state));
}

Async<Profile> StoreSdk::FetchProfile() {
    Record("Login.FetchProfile");
    auto state = std::make_shared<AsyncState<Profile>>();
    Post([this, state] {
        if (config_.loginFault == LoginFault::AtProfile) return state->Fail(LoginFailure());
        state->Complete(Profile{config_.openId, "Facet player"});
    });
    return Async<Profile>(std::move(state));
}

void StoreSdk::DeliverPending() {
    if (pending_.empty()) return;
    // Answers asked for meanwhile go to the next turn.
    std::vector<std::function<void()>> due = std::move(pending_);
    pending_.clear();
    for (std::function<void()>& answer : due) answer();
}

void StoreSdk::Post(std::function<void()> answer) {
    EnsurePump();
    pending_.push_back(std::move(answer));
}

void StoreSdk::Record(std::string what, std::string arg) { calls_.push_back({std::move(what), std::move(arg)}); }

void StoreSdk::EnsurePump() {
    // Only with a running engine; without one (tests of the SDK alone) the caller delivers.
    if (!engine::SceneRuntime::Exists()) return;
    if (engine::GameObject::Find(kPumpName)) return;
    engine::GameObject& holder = engine::GameObject::Create(kPumpName);
    holder.AddComponent<StorePump>();
    engine::GameObject::DontDestroyOnLoad(holder);
}

}  // namespace storesdk
