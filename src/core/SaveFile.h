#pragma once
// SaveFile: the only component that touches the game's saved values in the preference store:
// the best score, the best meter and the three switches music, sound effects and vibration.
// It keeps no copy: every read asks the store, every write goes to the store at once (the store
// writes through), and nothing is announced; readers ask when they need a value.
//
// The switches are stored inverted, 0 = on, so a fresh installation has everything on; any
// other stored number reads as off. A ComponentSingleton with no fields. Main thread only.
#include <cstdint>
#include <string_view>

#include "core/ComponentSingleton.h"

class SaveFile : public ComponentSingleton<SaveFile> {
public:
    // Keys of the preference store, spelled as stored ("Virabriation" included).
    static constexpr std::string_view kBestScoreKey = "BestScore";
    static constexpr std::string_view kBestMeterKey = "BestMeter";
    static constexpr std::string_view kBGMKey = "BGM";
    static constexpr std::string_view kSFXKey = "SFX";
    static constexpr std::string_view kVirabriationKey = "Virabriation";
    // Kept by the store services (age check), in the same store; SaveFile never touches them.
    static constexpr std::string_view kHasPassedAntiAdditionKey = "HasPassedAntiAddition";  // int, 0 = not passed
    static constexpr std::string_view kAntiOpenIdKey = "AntiOpenId";                        // text, "" when absent

    [[nodiscard]] std::int32_t BESTSCORE() const;  // 0 when absent
    [[nodiscard]] std::int32_t HEIGHEST() const;   // best meter, 0 when absent
    [[nodiscard]] bool BGM() const;                // music on
    [[nodiscard]] bool SFX() const;                // sound effects on
    [[nodiscard]] bool VIRABRATION() const;        // vibration on

    void SaveBestScore(std::int32_t s);
    void SaveHeighest(std::int32_t h);
    void SaveBGM(bool v);
    void SaveSFX(bool v);
    void SaveVirabriation(bool v);
};
