#pragma once
// Plain values the rewarded-video SDK stand-in hands to its callers: callback information,
// extra maps, errors and the codes of its location and consent answers.
#include <cstdint>
#include <map>
#include <string>

namespace adsdk {

// What the SDK reports about an ad event (network, placement, revenue ...): text keys and texts.
using CallbackInfo = std::map<std::string, std::string>;
// Extra values a caller passes with a request (scenario, user data, custom keys).
using ExtraMap = std::map<std::string, std::string>;

struct ErrorInfo {
    std::string code;
    std::string message;
};

// The user's region as didGetUserLocation reports it.
inline constexpr std::int32_t kLocationUnknown = 0;
inline constexpr std::int32_t kLocationInEU = 1;
inline constexpr std::int32_t kLocationOutOfEU = 2;

// The data-protection consent level.
inline constexpr std::int32_t kGdprPersonalized = 0;
inline constexpr std::int32_t kGdprNonpersonalized = 1;
inline constexpr std::int32_t kGdprUnknown = 2;

// Error codes of the stand-in.
inline constexpr const char* kErrorNoFill = "4001";
inline constexpr const char* kErrorNotReady = "4002";
inline constexpr const char* kErrorPlayback = "4003";
inline constexpr const char* kErrorNoView = "4004";

}  // namespace adsdk
