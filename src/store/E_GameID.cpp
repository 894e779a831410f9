/*
 * Gives the configured id text for the two named games, and the number's own digits for other
 * values.
 */
#include "store/E_GameID.h"

#include "platform/settings/SettingsFile.h"

std::string StoreIdText(E_GameID id) {
    const platform::StoreSettings& store = platform::SettingsFile::Current().store;
    switch (id) {
        case ThisGame: return store.ThisGameId;
        case OtherGame: return store.OtherGameId;
    }
    return std::to_string(static_cast<std::int32_t>(id));
}
