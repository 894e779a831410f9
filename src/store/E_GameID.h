#pragma once
// E_GameID: games in the TapTap store, each member's value being that game's numeric store id.
// The values here are the built-in ids; the settings file may give others (store.ThisGameId,
// store.OtherGameId), and StoreIdText answers with the ids the game runs with.
#include <cstdint>
#include <string>

enum E_GameID : std::int32_t {
    ThisGame = 236913,   // this game
    OtherGame = 198547,  // the maker's other game
};

// The decimal number text of id's store id: the configured one for ThisGame and OtherGame, the
// value itself for any other value.
[[nodiscard]] std::string StoreIdText(E_GameID id);
