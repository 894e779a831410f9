#pragma once
// The purpose of a rewarded video. Only E_Reborn is served. Scoped so that its members do not
// clash with the other enumerations of the game that share names such as E_Unknow.
#include <cstdint>

enum class E_AD_PlaceType : std::int32_t {
    E_AddMoney = 0,
    E_Reborn = 1,
    E_DoubleRewrds = 2,
    E_BattleGift = 3,
    E_Unknow = 99,
};
