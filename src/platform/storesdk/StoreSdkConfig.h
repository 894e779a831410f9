#pragma once
// How the store SDK stand-in answers, from the settings file's "storesdk" section.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace storesdk {

// Where an injected login failure happens.
enum class LoginFault { None, AtLogin, AtProfile };

struct StoreSdkConfig {
    // The store's web page of a game: https, with "{id}" once, replaced by the game's digits.
    std::string pageUrl = "https://www.taptap.cn/app/{id}";
    // The result code of each age-check start in turn; the last one answers every later start.
    std::vector<std::int32_t> ageCheckCodes{500};
    // The account that logs in: its token (none: the player cancelled the login) and open id.
    std::optional<std::string> accessToken = "facet-desktop-token";
    std::string openId = "facet-desktop-player";
    // A failure injected into the login: an SDK exception with this code and message, or, when
    // loginFaultIsStoreError is false, a failure of another kind.
    LoginFault loginFault = LoginFault::None;
    bool loginFaultIsStoreError = true;
    std::int32_t loginErrorCode = 0;
    std::string loginErrorMessage;
};

}  // namespace storesdk
