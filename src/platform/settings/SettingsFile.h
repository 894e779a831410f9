#pragma once
// Reads the game's settings file, a JSON object in the user's config folder
// ($XDG_CONFIG_HOME/facet/settings.json, else ~/.config/facet/settings.json; the app's
// --settings FILE names another):
//
//   { "ads":   { "AppId": "a64f1c9e2b7d03", "AppKey": "<32 hex digits>",
//                "PlacementAllId": "b64f1c9e3a8d15", "ScenarioRebornId": "f64f1ca07c2e49" },
//     "adsdk": { "initDelaySeconds": 0.5, "initFails": false, "loadDelaySeconds": 1.0,
//                "fill": 1.0, "loadFailures": 0, "retryDelaySeconds": 3.0,
//                "playFails": false, "silentShow": false, "videoSeconds": 5.0,
//                "autoClose": "off" | "after_reward" | "early", "autoCloseSeconds": 1.0,
//                "userInEU": false, "consent": "unknown" | "personalized" | "nonpersonalized",
//                "seed": 1 },
//     "powerbar": { "aimShare": 0.0 },
//     "store": { "ClientId": "<18 lowercase letters and digits>", "ThisGameId": "236913",
//                "OtherGameId": "198547" },
//     "storesdk": { "pageUrl": "https://www.taptap.cn/app/{id}", "ageCheckCodes": [9002, 500],
//                   "accessToken": "<text>" | null, "openId": "<text>",
//                   "loginFails": "no" | "login" | "profile", "loginErrorKind": "store" | "other",
//                   "loginErrorCode": 0, "loginErrorMessage": "<text>" } }
//
// Every key is optional. A missing file gives the built-in values without a word. A file that
// is not a JSON object, nests deeper than 64 levels, is larger than 1 MiB or is no regular file
// at all (a folder, a FIFO, a device) gives one error line and the built-in values, without
// blocking or reading further. A value of the wrong type or form gives one error line naming
// the key and keeps that value's built-in default. The application key's value is never
// written, not even when it is wrong. Only the values are kept, not the document.
//
// Current holds the settings the program runs with (the built-in ones until Use is called).
// Load and Parse may run on any thread; Use and Current on the main thread, before the ad SDK
// starts.
#include <filesystem>
#include <string_view>

#include "platform/settings/AppSettings.h"

namespace platform {

class SettingsFile {
public:
    SettingsFile() = delete;

    // The file in the user's config folder, from XDG_CONFIG_HOME or HOME; empty if neither is set.
    [[nodiscard]] static std::filesystem::path DefaultPath();
    [[nodiscard]] static AppSettings Load(const std::filesystem::path& path);
    // origin names the text in error lines (the file's path).
    [[nodiscard]] static AppSettings Parse(std::string_view text, std::string_view origin);

    // Makes the settings current and hands the stand-ins their behaviour.
    static void Use(const AppSettings& settings);
    // Load(path) then Use: what the app calls once at start-up.
    static void LoadAndUse(const std::filesystem::path& path);
    [[nodiscard]] static const AppSettings& Current();

    // The forms of the account values.
    [[nodiscard]] static bool IsAccountId(std::string_view text);
    [[nodiscard]] static bool IsAccountKey(std::string_view text);
    // The forms of the store values: the client id, a game's store id, the store page template.
    [[nodiscard]] static bool IsStoreClientId(std::string_view text);
    [[nodiscard]] static bool IsStoreGameId(std::string_view text);
    [[nodiscard]] static bool IsStorePageUrl(std::string_view text);

    static void ResetForTests();
};

}  // namespace platform
