/*
 * Wraps the store SDK's callbacks and awaitable calls in a few entry points. Opening a store page
 * tries the app first and starts a coroutine for the web when that fails. The age check reports
 * through one static callback, which may start the check again, and a passed check is remembered
 * in the preferences. Login runs as a coroutine that keeps the fetched profile and starts the age
 * check when the account differs from the remembered one.
 */
#include "store/TapManager.h"

#include <optional>
#include <utility>

#include "core/SaveFile.h"
#include "engine/base/Log.h"
#include "engine/scene/PlayerPrefs.h"
#include "platform/guid/Guid.h"
#include "platform/settings/SettingsFile.h"
#include "platform/storesdk/StoreSdk.h"

namespace {

using engine::PlayerPrefs;
using storesdk::StoreSdk;

// The game's own texts, written at error level though they are no errors.
void LogResult(const char* text) { engine::Log::Error(text, engine::LogTag::NotAnError); }

}  // namespace

TapManager::TapManager() : mClientId(platform::SettingsFile::Current().store.ClientId) {}

void TapManager::OpenTapProcess(const std::string& appId) {
    // The id is captured by copy, because the answer comes after this call has returned and the
    // caller's string may be gone.
    StoreSdk::Shared().UpdateGameInStoreApp(appId, [appId](bool success) {
        if (success) return;
        (void)TapManager::Instance().CheckWillUpdateAppInWeb(appId);
    });
}

// Taken by value so that the coroutine frame owns the text, not a reference to the callback's
// capture.
storesdk::Task TapManager::CheckWillUpdateAppInWeb(std::string appId) {
    storesdk::Async<bool> opened = StoreSdk::Shared().UpdateGameInStoreAppOrWeb(appId);
    (void)co_await opened;
}

const storesdk::AgeCheckCallback& TapManager::AntiAdditionCallback() {
    static const storesdk::AgeCheckCallback callback = &TapManager::OnAntiAdditionResult;
    return callback;
}

void TapManager::OnAntiAdditionResult(std::int32_t code, const std::string& /*message*/) {
    StoreSdk& sdk = StoreSdk::Shared();
    switch (code) {
        case 500:
            LogResult("AntiAddiction： 玩家登录后判断当前玩家可以进行游戏");
            sdk.AgeCheckEnterGame();
            // InitTapAntiAddition reads this key and skips the check from then on.
            PlayerPrefs::SetInt(SaveFile::kHasPassedAntiAdditionKey, 1);
            break;
        case 1000:
            LogResult("AntiAddiction： 退出账号   ");
            sdk.AgeCheckExit();
            sdk.AgeCheckLeaveGame();
            break;
        case 1001: LogResult("AntiAddiction： 点击切换账号按钮"); break;
        case 1030: LogResult("AntiAddiction： 未成年玩家当前无法进行游戏"); break;
        case 1095: LogResult("AntiAddiction： 未成年允许游戏弹窗  "); break;
        case 9002:
            LogResult("AntiAddiction： 实名过程中点击了关闭实名窗");
            // Closing the window starts the check again under a new id, so it comes back each time
            // the player closes it.
            StartAntiAdditionForNewUser();
            break;
        default: break;
    }
}

void TapManager::InitTapAntiAddition() {
    storesdk::AgeCheckConfig config;
    config.clientId = mClientId;
    config.showSwitchAccount = false;
    const storesdk::AgeCheckCallback& callback = AntiAdditionCallback();
    // Leaves before any SDK call, so after a passed check neither the init nor the startup is
    // made.
    if (PlayerPrefs::GetInt(SaveFile::kHasPassedAntiAdditionKey, 0) != 0) return;
    StoreSdk::Shared().AgeCheckInit(config, callback);
    StartAntiAdditionForNewUser();
}

void TapManager::StartAntiAdditionForNewUser() {
    // A new id every time: it is not kept.
    StoreSdk::Shared().AgeCheckStartup(platform::NewGuidText(), false);
}

storesdk::Task TapManager::LoginAsync() {
    // The try spans each co_await, so a failure of the login or of the profile fetch ends here and
    // not in the awaiting caller.
    try {
        storesdk::Async<std::optional<storesdk::AccessToken>> login = StoreSdk::Shared().LogIn();
        const std::optional<storesdk::AccessToken> token = co_await login;
        // No token ends the flow early and leaves the profile of an earlier login in place.
        if (!token) co_return;
        storesdk::Async<storesdk::Profile> fetch = StoreSdk::Shared().FetchProfile();
        storesdk::Profile profile = co_await fetch;
        mLasetOperatedProfile = std::make_shared<const storesdk::Profile>(std::move(profile));
        const std::string& openId = mLasetOperatedProfile->openid;
        if (PlayerPrefs::GetString(SaveFile::kAntiOpenIdKey, "") != openId) {
            StoreSdk::Shared().AgeCheckStartup(openId);
            // Stored after the startup call: if that throws, the id stays unsaved and the next
            // login tries again.
            PlayerPrefs::SetString(SaveFile::kAntiOpenIdKey, openId);
        }
    } catch (const storesdk::StoreException& e) {
        engine::Log::Info("code:" + std::to_string(e.code) + " message:" + e.message);
    } catch (...) {
        // Any other failure ends the login quietly.
    }
}

void TapManager::OnTapApplicationQuit() {
    StoreSdk& sdk = StoreSdk::Shared();
    sdk.AgeCheckExit();
    sdk.AgeCheckLeaveGame();
}
