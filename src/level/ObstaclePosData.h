#pragma once
// The record announced with MSG_START_A_NEW_DIAMOND_PIC: which picture of the run starts and of
// which type. Made by the scene object creator for each new picture, read by the obstacle logic
// during the dispatch only. (ObstacleLogic names it ObstacleLogic::ObstaclePosData as well.)
#include <cstdint>

#include "level/ConfigData.h"

class ObstaclePosData {
public:
    std::int32_t BigIndex = 0;                       // the picture's number within the run, from 0
    EnumClass::E_Pic_Type E_type = EnumClass::NONE;  // the picture type
};
