// The settings reader on any text: it must not crash, and whatever it keeps must be in the
// form and range the reader promises, and survive the copy the program makes of it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "platform/settings/SettingsFile.h"

namespace {

bool Within(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::SettingsFile;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::AppSettings read = SettingsFile::Parse(text, "fuzz.json");
    const platform::AppSettings s = read;
    const adsdk::SdkConfig& sdk = s.adsdk;
    if (!SettingsFile::IsAccountId(s.ads.AppId) || !SettingsFile::IsAccountKey(s.ads.AppKey) ||
        !SettingsFile::IsAccountId(s.ads.PlacementAllId) || !SettingsFile::IsAccountId(s.ads.ScenarioRebornId))
        __builtin_trap();
    if (!Within(sdk.initDelaySeconds, 0, 3600) || !Within(sdk.loadDelaySeconds, 0, 3600) || !Within(sdk.fill, 0, 1) ||
        !Within(sdk.retryDelaySeconds, 0.1, 3600) || !Within(sdk.videoSeconds, 0, 3600) ||
        !Within(sdk.autoCloseSeconds, 0, 3600) || sdk.loadFailures < 0)
        __builtin_trap();
    return 0;
}
