/*
 * Turns settings text into an AppSettings that starts with the built-in values and has a value
 * overwritten only once its replacement passes a check, so a bad entry costs nothing but itself.
 * Load reads the file and passes the text to Parse, which opens one SectionReader per section; the
 * reader finds a key, tests its type and form, then writes the target or logs an error. Use puts
 * the result into the single shared instance that Current returns and passes the two SDK parts on
 * to their singletons.
 */
#include "platform/settings/SettingsFile.h"

#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/base/FileRead.h"
#include "engine/base/Log.h"
#include "platform/adsdk/AdSdk.h"
#include "platform/json/BoundedJson.h"
#include "platform/storesdk/StoreSdk.h"

namespace platform {

namespace {

using nlohmann::json;

// Built with the default values on the first call, so Current has an answer before Use has run.
// Callers get a reference to this one object, which Use and ResetForTests assign to in place.
AppSettings& CurrentSettings() {
    static AppSettings current;
    return current;
}

// Capital digits fail: 'a' passes, 'A' does not.
bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// A settings file is a few hundred bytes; anything near this is not one.
constexpr std::size_t kLargestFile = std::size_t{1} << 20;

// A key as it can go in a log line: short printable ones as they are, others quoted with
// their control characters escaped and cut short, so a stray key cannot flood the log or
// send escape sequences to the terminal.
std::string KeyText(const std::string& key) {
    constexpr std::size_t kLongest = 40;
    bool plain = !key.empty() && key.size() <= kLongest;
    // Bytes of 0x80 and above fail whether char is signed (they are negative, so not above a
    // space) or unsigned (not below 0x7f). Non-ASCII keys are therefore quoted.
    for (char c : key) plain = plain && c > ' ' && c < 0x7f && c != '"';
    if (plain) return key;
    // The limit counts bytes: a 50-byte key shows its first 40, with "..." after the closing
    // quote.
    const std::string shown = key.size() > kLongest ? key.substr(0, kLongest) : key;
    // Replace, not throw: the cut may split a UTF-8 sequence.
    return json(shown).dump(-1, ' ', false, json::error_handler_t::replace) + (shown.size() < key.size() ? "..." : "");
}

// Reads one section of the file and reports each bad value once, by its key.
class SectionReader {
public:
    // The reader keeps a pointer into document and a view of origin, so both must outlive it and
    // document must not change meanwhile. A section that is absent is no error: object_ stays null
    // and each later read leaves its target alone.
    SectionReader(const json& document, const char* section, std::string_view origin)
        : section_(section), origin_(origin) {
        auto it = document.find(section);
        if (it == document.end()) return;
        // A section given as null, a list or a number lands here too. It is reported once for the
        // whole section; with object_ still null, its keys add no further lines.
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
        // The type test has to come first, since get_ref throws on a value that is not a string.
        if (!v->is_string() || !check(v->get_ref<const std::string&>())) {
            Bad(key, must);
            return;
        }
        target = v->get<std::string>();
    }

    // Both bounds are themselves allowed, and 1 is as good as 1.0.
    void Number(const char* key, double& target, double min, double max) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_number() || v->get<double>() < min || v->get<double>() > max) {
            // The limits in the message come from the call: 0.1 and 3600 give "must be a number
            // from 0.1 to 3600".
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
        // 3.0 is stored as a float and refused, as are -1 and 2147483648. An unsigned value too
        // large for int64 turns negative in the conversion, so the test against 0 catches it.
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
        // The parser stores a whole number without a minus sign as unsigned, so the full 64-bit
        // range is accepted. A negative number, 1.0, or a number too big for 64 bits has another
        // type and is refused.
        if (!v->is_number_unsigned()) {
            Bad(key, "must be a whole number, 0 or more");
            return;
        }
        target = v->get<std::uint64_t>();
    }

    void Flag(const char* key, bool& target) {
        const json* v = Find(key);
        if (!v) return;
        // There is no conversion: 0, 1 and "true" are all refused.
        if (!v->is_boolean()) {
            Bad(key, "must be true or false");
            return;
        }
        target = v->get<bool>();
    }

    // A whole number that fits 32 bits.
    void Int32(const char* key, std::int32_t& target) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_number_integer() || v->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            v->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            Bad(key, "must be a whole number that fits 32 bits");
            return;
        }
        target = v->get<std::int32_t>();
    }

    // A list of at least one whole number that fits 32 bits.
    void Int32List(const char* key, std::vector<std::int32_t>& target) {
        const json* v = Find(key);
        if (!v) return;
        // Collected aside so that the list is taken whole or not at all: with [9002, "x"], 9002 is
        // read first, yet the target keeps its old list.
        std::vector<std::int32_t> read;
        bool good = v->is_array() && !v->empty();
        if (good)
            for (const json& item : *v) {
                good = item.is_number_integer() && item.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                       item.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
                // Without this stop a good item after a bad one would set good back to true.
                if (!good) break;
                read.push_back(item.get<std::int32_t>());
            }
        if (!good) {
            Bad(key, "must be a list of one or more whole numbers that fit 32 bits");
            return;
        }
        // Replaces the built-in list; nothing is appended to it.
        target = std::move(read);
    }

    // A text value that passes check, or null for none.
    void TextOrNull(const char* key, std::optional<std::string>& target, bool (*check)(std::string_view),
                    const char* must) {
        const json* v = Find(key);
        if (!v) return;
        // Null is a real choice here and clears the target, whereas an absent key keeps the
        // built-in value.
        if (v->is_null()) {
            target.reset();
            return;
        }
        if (!v->is_string() || !check(v->get_ref<const std::string&>())) {
            Bad(key, must);
            return;
        }
        target = v->get<std::string>();
    }

    // One of the named choices; returns the index chosen, or -1 when absent or bad.
    int Choice(const char* key, std::initializer_list<const char*> names) {
        // The index follows the order of names, so the caller's switch must list its cases in that
        // same order. Absent and bad values both give -1, but only a bad one is logged.
        const json* v = Find(key);
        if (!v) return -1;
        if (v->is_string()) {
            int i = 0;
            for (const char* name : names) {
                if (v->get_ref<const std::string&>() == name) return i;
                ++i;
            }
        }
        // Both a string that matches no name and a value that is no string arrive here. For
        // "store" and "other" the text becomes: must be one of "store", "other".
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
            // The list must repeat each key read from the section; one left out would take effect
            // and still be reported as ignored.
            for (const char* k : known) isKnown = isKnown || it.key() == k;
            if (!isKnown)
                engine::Log::Warning("settings: " + std::string(origin_) + ": unknown key " + section_ + "." +
                                     KeyText(it.key()) + " is ignored");
        }
    }

private:
    // Null stands for an absent key as well as for an absent or malformed section, so the readers
    // treat these alike and keep the target. The pointer leads into the document and is not a
    // copy.
    const json* Find(const char* key) const {
        if (!object_) return nullptr;
        auto it = object_->find(key);
        return it == object_->end() ? nullptr : &*it;
    }

    // Names the key and the form it needs; never the value, which may be the account's secret.
    void Bad(const char* key, const char* must) const {
        // A null key means the section itself is wrong; the caller's text then says what is used
        // instead, so the usual ending is left off.
        std::string name = key ? section_ + "." + key : section_;
        engine::Log::Error("settings: " + std::string(origin_) + ": " + name + " " + must +
                           (key ? "; using the built-in value" : ""));
    }

    std::string section_;
    // Only a view: the text passed as origin must live as long as the reader.
    std::string_view origin_;
    const json* object_ = nullptr;
};

// These match the function pointer that SectionReader takes as its check.
bool IsAccountIdCheck(std::string_view t) { return SettingsFile::IsAccountId(t); }
bool IsAccountKeyCheck(std::string_view t) { return SettingsFile::IsAccountKey(t); }
bool IsStoreClientIdCheck(std::string_view t) { return SettingsFile::IsStoreClientId(t); }
bool IsStoreGameIdCheck(std::string_view t) { return SettingsFile::IsStoreGameId(t); }
bool IsStorePageUrlCheck(std::string_view t) { return SettingsFile::IsStorePageUrl(t); }
// An account's name or token as the stand-in hands it out: short printable ASCII.
bool IsPlainText(std::string_view t) {
    // The length counts bytes, and a space is allowed. Bytes outside ASCII fail the loop below
    // with either signedness of char.
    if (t.empty() || t.size() > 128) return false;
    for (char c : t)
        if (c < ' ' || c > '~') return false;
    return true;
}
// Empty text passes, unlike in IsPlainText.
bool IsAnyText(std::string_view t) { return t.size() <= 1024; }

// These texts follow the key's name in an error line. Nothing ties them to the checks they
// describe, so change the two together.
constexpr const char* kIdForm = "must be a lowercase letter followed by 13 lowercase hexadecimal digits";
constexpr const char* kKeyForm = "must be 32 lowercase hexadecimal digits";
constexpr const char* kClientIdForm = "must be 18 characters, lowercase letters and digits";
constexpr const char* kGameIdForm = "must be the game's store id: 1 to 10 digits, no leading zero, at most 2147483647";
constexpr const char* kPageUrlForm = "must be an https:// URL with \"{id}\" exactly once and no spaces or quotes";
constexpr const char* kPlainForm = "must be 1 to 128 printable ASCII characters";
// One hour, the upper limit for the values below that are given in seconds.
constexpr double kLongestDelay = 3600;

}  // namespace

bool SettingsFile::IsAccountId(std::string_view text) {
    // The length is tested first, so text[0] is not read from an empty view. The first letter may
    // lie beyond f; the other 13 characters may not.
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

bool SettingsFile::IsStoreClientId(std::string_view text) {
    if (text.size() != 18) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool SettingsFile::IsStoreGameId(std::string_view text) {
    // Ten digits make at most 9999999999, so the sum below cannot overflow 64 bits. Refusing a
    // leading zero also rules out "0" itself.
    if (text.empty() || text.size() > 10 || text[0] == '0') return false;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Ten digits can still be too many for 32 bits: 2147483647 passes, 2147483648 does not.
    return value <= std::numeric_limits<std::int32_t>::max();
}

bool SettingsFile::IsStorePageUrl(std::string_view text) {
    constexpr std::string_view scheme = "https://";
    constexpr std::string_view placeholder = "{id}";
    if (!text.starts_with(scheme)) return false;
    const std::size_t at = text.find(placeholder);
    // The second search starts one past the first match, so a template with two placeholders is
    // refused like one with none.
    if (at == std::string_view::npos || text.find(placeholder, at + 1) != std::string_view::npos) return false;
    // A host comes first: the id cannot stand in for it.
    const std::string_view rest = text.substr(scheme.size());
    if (rest.empty() || rest[0] == '/' || rest[0] == '{') return false;
    // What a URL may hold once the placeholder is taken out (RFC 3986's characters and '%').
    constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == at) {
            i += placeholder.size() - 1;
            continue;
        }
        const char c = text[i];
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // Braces are not in the allowed set, so a stray one outside the placeholder fails here.
        if (!alnum && allowed.find(c) == std::string_view::npos) return false;
    }
    return true;
}

std::filesystem::path SettingsFile::DefaultPath() {
    namespace fs = std::filesystem;
    // The XDG rules: a relative XDG_CONFIG_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "facet" / "settings.json";
    // Reached as well when XDG_CONFIG_HOME is set but empty or relative.
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "facet" / "settings.json";
    // Load takes an empty path as having no file and returns the built-in settings without
    // logging.
    return {};
}

AppSettings SettingsFile::Parse(std::string_view text, std::string_view origin) {
    AppSettings out;
    json document;
    std::string reason;
    // Valid JSON of another kind, such as [1, 2], leaves reason empty, and the error line then
    // ends without a detail. After a failed parse the document is discarded and must not be read.
    if (!ParseBoundedJson(text, document, reason) || !document.is_object()) {
        engine::Log::Error("settings: " + std::string(origin) + " is not a JSON object" +
                           (reason.empty() ? "" : ": " + reason) + "; using the built-in settings");
        return out;
    }

    // The readers point into document, so they must not outlive this call. Error lines come out in
    // the order of the reads below.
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
    // The lower limit is 0.1, not 0 as for the other times: a 0 here is an error and keeps the
    // built-in delay.
    stand.Number("retryDelaySeconds", sdk.retryDelaySeconds, 0.1, kLongestDelay);
    stand.Flag("playFails", sdk.playFails);
    stand.Flag("silentShow", sdk.silentShow);
    stand.Number("videoSeconds", sdk.videoSeconds, 0, kLongestDelay);
    // The case numbers are positions in this list, so reordering the names means reordering the
    // cases. The default case covers -1 and keeps the built-in value.
    switch (stand.Choice("autoClose", {"off", "after_reward", "early"})) {
        case 0: sdk.autoClose = adsdk::AutoClose::Off; break;
        case 1: sdk.autoClose = adsdk::AutoClose::AfterReward; break;
        case 2: sdk.autoClose = adsdk::AutoClose::Early; break;
        default: break;
    }
    stand.Number("autoCloseSeconds", sdk.autoCloseSeconds, 0, kLongestDelay);
    // Flag needs a bool, so the location is turned into one and back. If userInEU is absent or
    // bad, a built-in location inside the EU stays inside; anything else ends up as
    // kLocationOutOfEU.
    bool inEU = sdk.location == adsdk::kLocationInEU;
    stand.Flag("userInEU", inEU);
    sdk.location = inEU ? adsdk::kLocationInEU : adsdk::kLocationOutOfEU;
    switch (stand.Choice("consent", {"unknown", "personalized", "nonpersonalized"})) {
        // Writing "unknown" sets this level outright, while leaving the key out keeps the built-in
        // one.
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

    SectionReader store(document, "store", origin);
    store.Text("ClientId", out.store.ClientId, IsStoreClientIdCheck, kClientIdForm);
    store.Text("ThisGameId", out.store.ThisGameId, IsStoreGameIdCheck, kGameIdForm);
    store.Text("OtherGameId", out.store.OtherGameId, IsStoreGameIdCheck, kGameIdForm);
    store.WarnUnknown({"ClientId", "ThisGameId", "OtherGameId"});

    storesdk::StoreSdkConfig& tap = out.storesdk;
    SectionReader tapStand(document, "storesdk", origin);
    tapStand.Text("pageUrl", tap.pageUrl, IsStorePageUrlCheck, kPageUrlForm);
    tapStand.Int32List("ageCheckCodes", tap.ageCheckCodes);
    tapStand.TextOrNull("accessToken", tap.accessToken, IsPlainText, "must be null or 1 to 128 printable ASCII characters");
    tapStand.Text("openId", tap.openId, IsPlainText, kPlainForm);
    switch (tapStand.Choice("loginFails", {"no", "login", "profile"})) {
        case 0: tap.loginFault = storesdk::LoginFault::None; break;
        case 1: tap.loginFault = storesdk::LoginFault::AtLogin; break;
        case 2: tap.loginFault = storesdk::LoginFault::AtProfile; break;
        default: break;
    }
    switch (tapStand.Choice("loginErrorKind", {"store", "other"})) {
        case 0: tap.loginFaultIsStoreError = true; break;
        case 1: tap.loginFaultIsStoreError = false; break;
        default: break;
    }
    tapStand.Int32("loginErrorCode", tap.loginErrorCode);
    tapStand.Text("loginErrorMessage", tap.loginErrorMessage, IsAnyText, "must be text of at most 1024 bytes");
    tapStand.WarnUnknown({"pageUrl", "ageCheckCodes", "accessToken", "openId", "loginFails", "loginErrorKind",
                          "loginErrorCode", "loginErrorMessage"});
    // There is no failure result: the caller gets a complete AppSettings, whatever was wrong with
    // the text.
    return out;
}

AppSettings SettingsFile::Load(const std::filesystem::path& path) {
    if (path.empty()) return {};
    std::string text, reason;
    switch (engine::ReadWholeFile(path, kLargestFile, text, reason)) {
        // The temporary path string lives until Parse returns, which is as long as its view is
        // used.
        case engine::FileReadResult::Ok: return Parse(text, path.string());
        case engine::FileReadResult::Missing: return {};
        // Any outcome but a good read or a missing file costs one error line.
        default:
            engine::Log::Error("settings: cannot read " + path.string() + " (" + reason +
                               "); using the built-in settings");
            return {};
    }
}

void SettingsFile::Use(const AppSettings& settings) {
    // Assigned in place, so references obtained earlier from Current show the new values.
    CurrentSettings() = settings;
    adsdk::AdSdk::Shared().Configure(settings.adsdk);
    storesdk::StoreSdk::Shared().Configure(settings.storesdk);
}

// A file that cannot be used still yields the built-in settings, and Use then puts those in place
// of whatever was current.
void SettingsFile::LoadAndUse(const std::filesystem::path& path) { Use(Load(path)); }

// Don't hold on to views or pointers into its strings: a later Use may replace their contents.
const AppSettings& SettingsFile::Current() { return CurrentSettings(); }

// Resets the stored settings only; the SDK singletons are not configured again here.
void SettingsFile::ResetForTests() { CurrentSettings() = AppSettings{}; }

}  // namespace platform
