/*
 * Adds scaled frame time to a progress value and stops it at exactly 1.
 */
#include "scoring/AddNumber.h"

#include <algorithm>

#include "engine/scene/Time.h"

float AddNumber::NumByUpdate() {
    MUpdate();
    return numByUpdate;
}

void AddNumber::MUpdate() {
    if (numByUpdate < 1) numByUpdate = std::min(1.0f, numByUpdate + engine::Time::deltaTime() * speed);
}
