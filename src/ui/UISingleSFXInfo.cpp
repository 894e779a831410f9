/*
 * Loads the saved sound-effects switch into the marker and saves each flip.
 */
#include "ui/UISingleSFXInfo.h"

#include "core/Settings.h"

void UISingleSFXInfo::Start() { StartToggle(*this, Settings::Instance().GetSFX()); }

void UISingleSFXInfo::onClick(SingleUIChooseBase&) { Settings::Instance().SetSFX(FlipHighLight()); }
