/*
 * Maps each saved value to one key of the preference store, with numbers passed through as they
 * are and switches going through one shared pair of helpers.
 */
#include "core/SaveFile.h"

#include "engine/scene/PlayerPrefs.h"

namespace {

// A missing key takes the default 0 and so reads as true, without a separate check for a first
// start.
bool ReadSwitch(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 0) == 0; }
// Must stay the mirror of ReadSwitch: true writes 0, which reads back as true.
void WriteSwitch(std::string_view key, bool on) { engine::PlayerPrefs::SetInt(key, on ? 0 : 1); }

}  // namespace

std::int32_t SaveFile::BESTSCORE() const { return engine::PlayerPrefs::GetInt(kBestScoreKey, 0); }
std::int32_t SaveFile::HEIGHEST() const { return engine::PlayerPrefs::GetInt(kBestMeterKey, 0); }
bool SaveFile::BGM() const { return ReadSwitch(kBGMKey); }
bool SaveFile::SFX() const { return ReadSwitch(kSFXKey); }
bool SaveFile::VIRABRATION() const { return ReadSwitch(kVirabriationKey); }

void SaveFile::SaveBestScore(std::int32_t s) { engine::PlayerPrefs::SetInt(kBestScoreKey, s); }
void SaveFile::SaveHeighest(std::int32_t h) { engine::PlayerPrefs::SetInt(kBestMeterKey, h); }
void SaveFile::SaveBGM(bool v) { WriteSwitch(kBGMKey, v); }
void SaveFile::SaveSFX(bool v) { WriteSwitch(kSFXKey, v); }
void SaveFile::SaveVirabriation(bool v) { WriteSwitch(kVirabriationKey, v); }
