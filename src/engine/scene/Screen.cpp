/*
 * Reads and writes the view size held in the installed ScreenState, so nothing is cached here.
 */
#include "engine/scene/Screen.h"

#include "engine/base/Installed.h"

namespace engine {

float Screen::width() { return Installed<ScreenState>::Get().size.x; }
float Screen::height() { return Installed<ScreenState>::Get().size.y; }
void Screen::SetSize(Vector2 size) { Installed<ScreenState>::Get().size = size; }

}  // namespace engine
