/*
 * Passes preference reads and writes on to the store installed for the running scene runtime and
 * keeps no state of its own. SceneRuntime installs that store when it is built and removes it when
 * it ends.
 */
#include "engine/scene/PlayerPrefs.h"

#include <utility>

#include "engine/base/Installed.h"

#include "engine/prefs/PreferenceStore.h"

namespace engine {

PreferenceStore& PlayerPrefs::Store() { return Installed<PreferenceStore>::Get(); }
// Moves the new contents into the installed store, which stays the same object, so later calls
// through Store() see them.
void PlayerPrefs::SetStore(PreferenceStore store) { Store() = std::move(store); }

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t def) { return Store().GetInt(key, def); }
void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float def) { return Store().GetFloat(key, def); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) { return Store().GetString(key, def); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::Save() { Store().Save(); }

}  // namespace engine
