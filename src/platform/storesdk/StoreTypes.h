#pragma once
// The values the store SDK's calls take and give: the age-check configuration and its result
// callback, the login's access token and account profile, and the SDK's exception type.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace storesdk {

struct AgeCheckConfig {
    std::string clientId;          // the game's TapTap client id
    bool showSwitchAccount = true;  // the switch-account button in the SDK's windows
};

// (result code, message); the codes are the SDK's (500 passed, 1000 exited, 9002 closed, ...).
using AgeCheckCallback = std::function<void(std::int32_t code, const std::string& message)>;

struct AccessToken {
    std::string kid;
    std::string accessToken;
};

struct Profile {
    std::string openid;
    std::string name;
};

// What the SDK's failures arrive as.
class StoreException : public std::exception {
public:
    StoreException(std::int32_t code, std::string message) : code(code), message(std::move(message)) {}
    const char* what() const noexcept override { return message.c_str(); }

    std::int32_t code;
    std::string message;
};

}  // namespace storesdk
