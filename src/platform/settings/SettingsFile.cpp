#include "platform/settings/SettingsFile.h"

#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/FileRead.h"
#include "engine/base/Log.h"
#include "platform/adsdk/AdSdk.h"
#include "platform/json/BoundedJson.h"

namespace platform {

namespace {

using nlohmann::json;

AppSettings& CurrentSettings() {
    static AppSettings current;
    return current;
}

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// A settings file is a few hundred bytes; anything near this is not one.
constexpr std::size_t kLargestFile = std::size_t{1} << 20;

// A key as it can go in a log line: short printable ones as they are, others quoted with
// their control characters escaped and cut short, so a stray key cannot flood the log or
// send escape sequences to the terminal.
std::string KeyText(const std::string& key) {
    constexpr std::size_t kLongest = 40;
    bool plain = !key.empty() && key.size() <= kLongest;
    for (char c : key) plain = plain && c > ' ' && c < 0x7f && c != '"';
    if (plain) return key;
    const std::string shown = key.size() > kLongest ? key.substr(0, kLongest) : key;
    // Replace, not throw: the cut may split a UTF-8 sequence.
    return json(shown).dump(-1, ' ', false, json::error_handler_t::replace) + (shown.size() < key.size() ? "..." : "");
}

// Reads one section of the file and reports each bad value once, by its key.
class SectionReader {
public:
    SectionReader(const json& document, const char* section, std::string_view origin)
        : section_(section), origin_(origin) {
        auto it = document.find(section);
        if (it == document.end()) return;
        if (!it->is_object()) {
            Bad(nullptr, "must be an object; using the built-in values for all of it");
            return;
        }
        object_ = &*it;
    }

    // A text value that passes check; what must describes the form in the error line.
    void Text(const char* key, std::string& target, bool (*check)(std::string_view), const char* must) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_string() || !check(v->get_ref<const std::string&>())) {
            Bad(key, must);
            return;
        }
        target = v->get<std::string>();
    }

    void Number(const char* key, double& target, double min, double max) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_number() || v->get<double>() < min || v->get<double>() > max) {
            std::ostringstream must;
            must << "must be a number from " << min << " to " << max;
            Bad(key, must.str().c_str());
            return;
        }
        target = v->get<double>();
    }

    void Count(const char* key, std::int32_t& target) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_number_integer() || v->get<std::int64_t>() < 0 ||
            v->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            Bad(key, "must be a whole number, 0 or more");
            return;
        }
        target = v->get<std::int32_t>();
    }

    void Seed(const char* key, std::uint64_t& target) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_number_unsigned()) {
            Bad(key, "must be a whole number, 0 or more");
            return;
        }
        target = v->get<std::uint64_t>();
    }

    void Flag(const char* key, bool& target) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_boolean()) {
            Bad(key, "must be true or false");
            return;
        }
        target = v->get<bool>();
    }

    // One of the named choices; returns the index chosen, or -1 when absent or bad.
    int Choice(const char* key, std::initializer_list<const char*> names) {
        const json* v = Find(key);
        if (!v) return -1;
        if (v->is_string()) {
            int i = 0;
            for (const char* name : names) {
                if (v->get_ref<const std::string&>() == name) return i;
                ++i;
            }
        }
        std::string must = "must be one of";
        const char* sep = " ";
        for (const char* name : names) {
            must += sep;
            must += '"';
            must += name;
            must += '"';
            sep = ", ";
        }
        Bad(key, must.c_str());
        return -1;
    }

    // Keys nobody reads are most likely typos: say so, once each.
    void WarnUnknown(std::initializer_list<const char*> known) const {
        if (!object_) return;
        for (auto it = object_->begin(); it != object_->end(); ++it) {
            bool isKnown = false;
            for (const char* k : known) isKnown = isKnown || it.key() == k;
            if (!isKnown)
                engine::Log::Warning("settings: " + std::string(origin_) + ": unknown key " + section_ + "." +
                                     KeyText(it.key()) + " is ignored");
        }
    }

private:
    const json* Find(const char* key) const {
        if (!object_) return nullptr;
        auto it = object_->find(key);
        return it == object_->end() ? nullptr : &*it;
    }

    // Names the key and the form it needs; never the value, which may be the account's secret.
    void Bad(const char* key, const char* must) const {
        std::string name = key ? section_ + "." + key : section_;
        engine::Log::Error("settings: " + std::string(origin_) + ": " + name + " " + must +
                           (key ? "; using the built-in value" : ""));
    }

    std::string section_;
    std::string_view origin_;
    const json* object_ = nullptr;
};

bool IsAccountIdCheck(std::string_view t) { return SettingsFile::IsAccountId(t); }
bool IsAccountKeyCheck(std::string_view t) { return SettingsFile::IsAccountKey(t); }

constexpr const char* kIdForm = "must be a lowercase letter followed by 13 lowercase hexadecimal digits";
constexpr const char* kKeyForm = "must be 32 lowercase hexadecimal digits";
constexpr double kLongestDelay = 3600;

}  // namespace

bool SettingsFile::IsAccountId(std::string_view text) {
    if (text.size() != 14 || text[0] < 'a' || text[0] > 'z') return false;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!IsLowerHex(text[i])) return false;
    return true;
}

bool SettingsFile::IsAccountKey(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!IsLowerHex(c)) return false;
    return true;
}

std::filesystem::path SettingsFile::DefaultPath() {
    namespace fs = std::filesystem;
    // The XDG rules: a relative XDG_CONFIG_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "facet" / "settings.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "facet" / "settings.json";
    return {};
}

AppSettings SettingsFile::Parse(std::string_view text, std::string_view origin) {
    AppSettings out;
    json document;
    std::string reason;
    if (!ParseBoundedJson(text, document, reason) || !document.is_object()) {
        engine::Log::Error("settings: " + std::string(origin) + " is not a JSON object" +
                           (reason.empty() ? "" : ": " + reason) + "; using the built-in settings");
        return out;
    }

    SectionReader ads(document, "ads", origin);
    ads.Text("AppId", out.ads.AppId, IsAccountIdCheck, kIdForm);
    ads.Text("AppKey", out.ads.AppKey, IsAccountKeyCheck, kKeyForm);
    ads.Text("PlacementAllId", out.ads.PlacementAllId, IsAccountIdCheck, kIdForm);
    ads.Text("ScenarioRebornId", out.ads.ScenarioRebornId, IsAccountIdCheck, kIdForm);
    ads.WarnUnknown({"AppId", "AppKey", "PlacementAllId", "ScenarioRebornId"});

    adsdk::SdkConfig& sdk = out.adsdk;
    SectionReader stand(document, "adsdk", origin);
    stand.Number("initDelaySeconds", sdk.initDelaySeconds, 0, kLongestDelay);
    stand.Flag("initFails", sdk.initFails);
    stand.Number("loadDelaySeconds", sdk.loadDelaySeconds, 0, kLongestDelay);
    stand.Number("fill", sdk.fill, 0, 1);
    stand.Count("loadFailures", sdk.loadFailures);
    stand.Number("retryDelaySeconds", sdk.retryDelaySeconds, 0.1, kLongestDelay);
    stand.Flag("playFails", sdk.playFails);
    stand.Flag("silentShow", sdk.silentShow);
    stand.Number("videoSeconds", sdk.videoSeconds, 0, kLongestDelay);
    switch (stand.Choice("autoClose", {"off", "after_reward", "early"})) {
        case 0: sdk.autoClose = adsdk::AutoClose::Off; break;
        case 1: sdk.autoClose = adsdk::AutoClose::AfterReward; break;
        case 2: sdk.autoClose = adsdk::AutoClose::Early; break;
        default: break;
    }
    stand.Number("autoCloseSeconds", sdk.autoCloseSeconds, 0, kLongestDelay);
    bool inEU = sdk.location == adsdk::kLocationInEU;
    stand.Flag("userInEU", inEU);
    sdk.location = inEU ? adsdk::kLocationInEU : adsdk::kLocationOutOfEU;
    switch (stand.Choice("consent", {"unknown", "personalized", "nonpersonalized"})) {
        case 0: sdk.gdprLevel = adsdk::kGdprUnknown; break;
        case 1: sdk.gdprLevel = adsdk::kGdprPersonalized; break;
        case 2: sdk.gdprLevel = adsdk::kGdprNonpersonalized; break;
        default: break;
    }
    stand.Seed("seed", sdk.seed);
    stand.WarnUnknown({"initDelaySeconds", "initFails", "loadDelaySeconds", "fill", "loadFailures",
                       "retryDelaySeconds", "playFails", "silentShow", "videoSeconds", "autoClose",
                       "autoCloseSeconds", "userInEU", "consent", "seed"});

    SectionReader bar(document, "powerbar", origin);
    bar.Number("aimShare", out.powerbar.aimShare, 0, 1);
    bar.WarnUnknown({"aimShare"});
    return out;
}

AppSettings SettingsFile::Load(const std::filesystem::path& path) {
    if (path.empty()) return {};
    std::string text, reason;
    switch (engine::ReadWholeFile(path, kLargestFile, text, reason)) {
        case engine::FileReadResult::Ok: return Parse(text, path.string());
        case engine::FileReadResult::Missing: return {};
        default:
            engine::Log::Error("settings: cannot read " + path.string() + " (" + reason +
                               "); using the built-in settings");
            return {};
    }
}

void SettingsFile::Use(const AppSettings& settings) {
    CurrentSettings() = settings;
    adsdk::AdSdk::Shared().Configure(settings.adsdk);
}

void SettingsFile::LoadAndUse(const std::filesystem::path& path) { Use(Load(path)); }

const AppSettings& SettingsFile::Current() { return CurrentSettings(); }

void SettingsFile::ResetForTests() { CurrentSettings() = AppSettings{}; }

}  // namespace platform
