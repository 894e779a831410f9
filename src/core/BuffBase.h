#pragma once
// BuffBase: the record of one running buff, base of BuffRocketData, BuffAimData and
// BuffBiggerData. A record is identified by its instance: MSG_GAME_BUFF_ON and
// MSG_GAME_BUFF_OFF carry the same pointer, and listeners keep that pointer (for identity)
// between the two. BuffLogic owns the running records through shared pointers and keeps each
// alive until its off message has been dispatched.
#include "core/E_Buff_Type.h"

class BuffBase {
public:
    BuffBase() = default;
    explicit BuffBase(E_Buff_Type kind) : E_BuffState(kind) {}
    virtual ~BuffBase() = default;

    E_Buff_Type E_BuffState = E_Buff_Type::E_NONE;
};
