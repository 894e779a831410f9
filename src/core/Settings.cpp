/*
 * Forwards each switch to the SaveFile singleton, so a getter called after a setter reads the
 * value back through the same store key.
 */
#include "core/Settings.h"

#include "core/SaveFile.h"

bool Settings::GetBGM() const { return SaveFile::Instance().BGM(); }
bool Settings::GetSFX() const { return SaveFile::Instance().SFX(); }
bool Settings::GetVirabriation() const { return SaveFile::Instance().VIRABRATION(); }

void Settings::SetBGM(bool b) { SaveFile::Instance().SaveBGM(b); }
void Settings::SetSFX(bool b) { SaveFile::Instance().SaveSFX(b); }
void Settings::SetVirabriation(bool b) { SaveFile::Instance().SaveVirabriation(b); }
