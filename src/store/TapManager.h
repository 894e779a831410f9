#pragma once
// TapManager: the game's one access point to the TapTap store SDK. It opens a game's store
// page (in the store app, else on the web), runs the age check that the store applies to
// players in China, logs the player in to the store, and leaves the age check when the
// application quits. The game itself only opens store pages (the title's store panel); the age
// check, the login and the quit call are there for whoever needs them, and nothing calls them.
//
// A plain Singleton. It keeps the profile of the last login and the TapTap client id it was made
// with (from the settings file). The SDK's answers arrive on the main thread in a later frame
// (see StoreSdk); in them it only logs, writes its two preference keys ("HasPassedAntiAddition",
// "AntiOpenId") and makes the SDK calls below. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "platform/storesdk/StoreAsync.h"
#include "platform/storesdk/StoreTypes.h"

class TapManager : public Singleton<TapManager> {
public:
    // The profile of the last successful login; only its open id is used.
    std::shared_ptr<const storesdk::Profile> mLasetOperatedProfile;

    // appId: the decimal text of a game's store id. Opens the game in the store app; when that
    // fails, falls back to the store's web page. Returns at once.
    void OpenTapProcess(const std::string& appId);
    // Starts the age check for a new random user id, unless it was passed before.
    void InitTapAntiAddition();
    // Logs in, fetches the profile and starts the age check for a new account. Completes when
    // the flow is over, never with the SDK's error: that is logged as "code:{0} message:{1}".
    storesdk::Task LoginAsync();
    // Leaves the age check: exit, then leave the game.
    void OnTapApplicationQuit();

    // The age check's result callback, made on first use and shared by every start.
    [[nodiscard]] static const storesdk::AgeCheckCallback& AntiAdditionCallback();
    // What the game does with one age-check result (the callback above calls it).
    static void OnAntiAdditionResult(std::int32_t code, const std::string& message);

    [[nodiscard]] const std::string& ClientId() const { return mClientId; }

protected:
    friend class Singleton<TapManager>;
    TapManager();

private:
    // The web fall-back of OpenTapProcess: fire and forget, its result and its errors unused.
    storesdk::Task CheckWillUpdateAppInWeb(std::string appId);
    // Starts the age check for a fresh random user id, not a TapTap account.
    static void StartAntiAdditionForNewUser();

    std::string mClientId;
};
