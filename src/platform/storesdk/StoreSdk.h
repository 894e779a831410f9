#pragma once
// The TapTap store SDK as the game sees it on a desktop: a stand-in with the SDK's calls for
// updating a game, the age check and the login. A desktop has no store app, so opening a game
// in the store app always reports failure, and the call that falls back to the web opens the
// game's store page in the user's browser (SDL_OpenURL, which starts xdg-open without a shell).
// Only an id made of digits ever becomes a URL; any other id is refused before the browser.
// The age check and the login answer from StoreSdkConfig (the settings file).
//
// Where answers arrive: every callback and every Async answer is delivered on the main thread
// by the SDK's pump (StorePump, a component the SDK puts into the persistent scene), once a
// frame, never inside the call that asked for it; an answer asked for while answers are being
// delivered waits for the next turn. So a flow of two SDK steps takes two frames, and a run
// sees every answer at the same frame each time (headless replays stay exact).
//
// One shared instance for the program (Shared). It owns the answers it still has to give and
// the callbacks handed to it; the browser opener can be replaced (tests see what would be
// opened). Every call is recorded in calls(), for tests. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storesdk/StoreAsync.h"
#include "platform/storesdk/StoreSdkConfig.h"
#include "platform/storesdk/StoreTypes.h"

namespace storesdk {

class StoreSdk {
public:
    // Opens url in the user's browser; true when the browser was asked to.
    using UrlOpener = std::function<bool(const std::string& url)>;
    // One call the game made, e.g. {"AgeCheck.Startup", "<user id> false"}.
    struct Call {
        std::string what;
        std::string arg;
    };

    StoreSdk();
    ~StoreSdk();
    StoreSdk(const StoreSdk&) = delete;
    StoreSdk& operator=(const StoreSdk&) = delete;

    static StoreSdk& Shared();
    // Tests only: replaces the shared SDK with a fresh one; answers not given are dropped
    // (and the flows waiting on them with them).
    static void ResetForTests();

    void Configure(const StoreSdkConfig& config);
    [[nodiscard]] const StoreSdkConfig& config() const { return config_; }
    // The built-in opener asks SDL to open the URL; in a headless run it opens nothing and
    // answers false. An empty opener puts the built-in one back.
    void SetUrlOpener(UrlOpener opener);

    // A store id as the web page takes it: 1 to 10 ASCII digits, nothing else.
    [[nodiscard]] static bool IsStoreId(std::string_view id);
    // The store page of id, from the configured template; id must be a store id.
    [[nodiscard]] std::string PageUrlFor(std::string_view id) const;

    // Update. done(false) in a later frame: there is no store app to open.
    void UpdateGameInStoreApp(const std::string& appId, std::function<void(bool)> done);
    // No store app, so the web page: true when the browser was asked to open it; false for an
    // id that is not a store id (nothing is opened) or when the opener failed.
    Async<bool> UpdateGameInStoreAppOrWeb(const std::string& appId);

    // Age check. Init keeps the configuration and the result callback; each start answers
    // through that callback with the next configured code (a start before Init is not answered).
    void AgeCheckInit(const AgeCheckConfig& config, AgeCheckCallback callback);
    void AgeCheckStartup(const std::string& userId, bool isTapUser);
    void AgeCheckStartup(const std::string& userId);
    void AgeCheckEnterGame();
    void AgeCheckExit();
    void AgeCheckLeaveGame();

    // Login: the configured token, or none; the configured account's profile. An injected
    // failure arrives as the Async's exception.
    Async<std::optional<AccessToken>> LogIn();
    Async<Profile> FetchProfile();

    // Gives every answer asked for before this call, in the order asked. The pump calls it once
    // a frame; tests without a running engine call it themselves.
    void DeliverPending();
    [[nodiscard]] std::size_t PendingCount() const { return pending_.size(); }

    [[nodiscard]] const std::vector<Call>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // What the last AgeCheckInit was given.
    [[nodiscard]] const std::optional<AgeCheckConfig>& ageCheckConfig() const { return ageConfig_; }
    [[nodiscard]] bool inGame() const { return inGame_; }

private:
    void Post(std::function<void()> answer);
    void Record(std::string what, std::string arg = {});
    void AnswerStartup();
    [[nodiscard]] std::exception_ptr LoginFailure() const;
    void EnsurePump();

    StoreSdkConfig config_;
    UrlOpener opener_;
    std::vector<std::function<void()>> pending_;
    std::vector<Call> calls_;
    std::optional<AgeCheckConfig> ageConfig_;
    AgeCheckCallback ageCallback_;
    std::size_t startups_ = 0;
    bool inGame_ = false;
};

}  // namespace storesdk
