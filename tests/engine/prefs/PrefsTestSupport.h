#pragma once
// Helpers for the preference store tests: a private temporary folder per test and a
// type-generic view of a stored value, so tables can hold values of all three kinds.
#include <stdlib.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"

namespace engine::prefs_test {

using Value = std::variant<std::int32_t, float, std::string>;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "facet-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
        EXPECT_FALSE(path_.empty()) << "cannot make a temporary folder";
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void Store(PreferenceStore& store, const std::string& key, const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    else store.SetString(key, std::get<std::string>(value));
}

// Reads key as the kind of like (its value is the default).
inline Value Read(const PreferenceStore& store, const std::string& key, const Value& like) {
    if (const auto* i = std::get_if<std::int32_t>(&like)) return store.GetInt(key, *i);
    if (const auto* f = std::get_if<float>(&like)) return store.GetFloat(key, *f);
    return store.GetString(key, std::get<std::string>(like));
}

// Floats compare by their bits, so NaN and -0 count as kept only when kept exactly.
inline bool Same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

inline std::string Show(const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return "int " + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return "float " + std::to_string(*f);
    return "text \"" + std::get<std::string>(value) + "\"";
}

}  // namespace engine::prefs_test
