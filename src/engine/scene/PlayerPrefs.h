#pragma once
// The game's view of the engine's preference store: the running scene runtime's (the file
// the engine opened at start; an in-memory store until then).
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;

class PlayerPrefs {
public:
    static int32_t GetInt(std::string_view key, int32_t def = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float def = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void Save();

    static PreferenceStore& Store();
    // Replaces the running runtime's store (the engine opens its file with this).
    static void SetStore(PreferenceStore store);
};

}  // namespace engine
