#pragma once
// EC, the game's one message bus. A component announces a message id with one optional payload;
// every listener registered for that id runs at once, synchronously, in the order it was added.
// Components never hold each other: they register member-function listeners (ECDelegate.h) and
// remove the same ones when destroyed.
//
// Static state only, never instantiated, and not the engine runtime's: the lists belong to the
// process, outlive scenes (and runtimes), and the dispatch loop reaches them without a lookup.
// Main thread only: no locks, and debug builds assert the calling thread. EC owns its listener lists, not the receivers behind the listeners: a receiver
// must remove its listeners before it dies.
//
// During a dispatch everything may be called again: a handler may dispatch (dispatches nest, the
// inner one finishes first), add listeners (an added listener runs in the dispatch that is under
// way) and remove them (a removed listener is not called again, and nobody else is skipped).
// An exception thrown by a listener leaves Dispatch; the listeners after it are not called.
#include <cstddef>
#include <cstdint>

#include "core/ECDelegate.h"
#include "core/ECPayload.h"

// Message ids, kept as unsigned 32-bit keys. 0 and 14 to 999 are no members; 1000 starts the
// module range that Clear drops.
enum enECType : std::int32_t {
    MSG_PRESS_START_GAME = 1,
    MSG_GAME_PROCESS_CHANGE = 2,
    MSG_GAME_SCORE_CHANGE = 3,
    MSG_GAME_METER_CHANGE = 4,
    MSG_GAME_SETTINGS_CHANGE = 5,
    MSG_GAME_CHANGE_LEVEL = 6,
    MSG_GAME_BUFF_ON = 7,
    MSG_GAME_BUFF_OFF = 8,
    MSG_AFTER_SIDE_OBSTACLE_RAT_DIAMOND = 9,
    MSG_HIT_DATA = 10,
    MSG_HIT_TOOLS = 11,
    MSG_HAS_A_NEW_LIFE = 12,
    MSG_START_A_NEW_DIAMOND_PIC = 13,
    MSG_MODULE = 1000,
};

// E_Once registers only when the id has no list yet (not even an emptied one); it does not make a
// listener run once. Every listener of the game uses E_Multi.
enum enCallBackType : std::int32_t {
    E_Once = 0,
    E_Multi = 1,
};

class EC {
public:
    EC() = delete;

    // Payload form: the listener receives the dispatched payload, possibly empty.
    static void AddListener(enECType _ecType, ECListener _callBack, enCallBackType callBackType);
    // Plain form: the listener takes nothing and only hears payload-less dispatches.
    static void AddListener(enECType _ecType, ECPlainListener _callBack, enCallBackType callBackType);

    // Removes the first registration equal to the listener; later duplicates stay, and the list
    // stays even when it becomes empty. Unknown ids and listeners are ignored.
    static void RemoveListener(enECType _ecType, ECListener _callBack);
    static void RemoveListener(enECType _ecType, ECPlainListener _callBack);

    // Drops the id's lists from both maps.
    static void RemoveAllListeners(enECType _ecType);

    // A payload-less dispatch goes to the plain list if the id has one; otherwise the payload
    // list hears it. One lookup, one call per listener, no copy of the list.
    static void Dispatch(enECType _ecType, ECPayload param = {});

    // Drops every id of 1000 or more; the game's messages keep their lists.
    static void Clear();

    // Live registrations of the id (a listener added twice counts twice).
    [[nodiscard]] static std::size_t ListenerCount(enECType _ecType);
    [[nodiscard]] static std::size_t PlainListenerCount(enECType _ecType);
    // Over every id and both forms: what a leak check compares before and after.
    [[nodiscard]] static std::size_t TotalListenerCount();

    // Tests only: forgets every list, as if the program had just started. The game never calls
    // it; not allowed during a dispatch.
    static void ResetForTests();

private:
    static bool HasPDictDefined(std::uint32_t _key);
    static bool HasDictDefined(std::uint32_t _key);
    static bool IsDontDestroy(enECType _type);
};
