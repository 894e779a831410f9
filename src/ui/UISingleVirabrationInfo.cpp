/*
 * Ties the marker to the saved vibration switch: read at start, written on each click.
 */
#include "ui/UISingleVirabrationInfo.h"

#include "core/Settings.h"

void UISingleVirabrationInfo::Start() { StartToggle(*this, Settings::Instance().GetVirabriation()); }

void UISingleVirabrationInfo::onClick(SingleUIChooseBase&) { Settings::Instance().SetVirabriation(FlipHighLight()); }
