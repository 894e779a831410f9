// The settings file: where it lives, what a good file sets, how each bad value is reported
// (once, by its key, with the built-in value kept), and that the account key is never logged.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "platform/adsdk/AdSdk.h"
#include "platform/storesdk/StoreSdk.h"
#include "platform/settings/SettingsFile.h"

using platform::AppSettings;
using platform::SettingsFile;

namespace {

// A well-formed key: 32 lowercase hexadecimal digits. AGoodFileSetsEveryValue spells the same
// digits out inside its raw JSON text, so the two must change together.
constexpr const char* kSecretKey = "0123456789abcdef0123456789abcdef";

// Sets an environment variable for the scope of a test and puts the old value back.
class EnvVar {
public:
    // A null value removes the variable for the scope, which is a different case from setting it
    // to an empty string; the config folder test needs both.
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied before anything changes, because a pointer from getenv may no
        // longer hold once setenv or unsetenv has run.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // Restoring runs on scope exit, also when a failed ASSERT returns early. Objects in nested
    // scopes unwind in reverse order, so each puts back what it found.
    ~EnvVar() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is held, so the name must outlive the object; the callers here pass string
    // literals.
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one that was set but empty, since old_ is empty in both
    // cases.
    bool had_ = false;
};

// Parses `json` as the file "settings.json" and expects one error line naming the file and `key`.
AppSettings ParseWithOneErrorNaming(const char* json, const char* key) {
    // The capture has to be in place before Parse runs, or the lines it writes would not be
    // counted.
    engine::LogCapture log;
    const AppSettings s = SettingsFile::Parse(json, "settings.json");
    // EXPECT is needed here rather than ASSERT: a fatal assertion returns without a value, which
    // does not compile in a function that returns the settings. The loop below is empty when
    // nothing was logged, so this count is what catches a silent parser.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) {
        EXPECT_NE(line.find(key), std::string::npos) << line;
        EXPECT_NE(line.find("settings.json"), std::string::npos) << line;
    }
    return s;
}

}  // namespace

TEST(SettingsFile, LivesInTheUsersConfigFolder) {
    {
        // The inner block ends this override before the fallback cases begin, so each half of the
        // test sees just its own XDG_CONFIG_HOME.
        EnvVar xdg("XDG_CONFIG_HOME", "/tmp/cfg");
        EXPECT_EQ(SettingsFile::DefaultPath(), "/tmp/cfg/facet/settings.json");
    }
    EnvVar home("HOME", "/home/player");
    // Unset, empty and relative values are all passed over in favour of .config under HOME. The
    // cast gives the list one element type, as a bare nullptr would not deduce to the same type as
    // the string literals.
    for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/cfg"}) {
        EnvVar xdg("XDG_CONFIG_HOME", xdgValue);
        EXPECT_EQ(SettingsFile::DefaultPath(), "/home/player/.config/facet/settings.json");
    }
}

TEST(SettingsFile, AGoodFileSetsEveryValue) {
    engine::LogCapture log;
    // Numbers are given both as integers and as fractions, to show that a field such as
    // initDelaySeconds takes either. The section named elsewhere is unknown to the reader and must
    // pass without a word, unlike an unknown key inside a known section, which draws a warning.
    const AppSettings s = SettingsFile::Parse(R"({
        "ads": {"AppId": "z00000000000ab", "AppKey": "0123456789abcdef0123456789abcdef",
                "PlacementAllId": "c1234567890abc", "ScenarioRebornId": "d1234567890abc"},
        "adsdk": {"initDelaySeconds": 0, "initFails": true, "loadDelaySeconds": 2.5, "fill": 0.25,
                  "loadFailures": 3, "retryDelaySeconds": 4, "playFails": true, "silentShow": true,
                  "videoSeconds": 15, "autoClose": "after_reward", "autoCloseSeconds": 0.5,
                  "userInEU": true, "consent": "nonpersonalized", "seed": 99},
        "powerbar": {"aimShare": 0.25},
        "elsewhere": {"ClientId": "a section of someone else's"}})",
                                              "test");
    // Counts lines of every level, so a warning about a good value fails the test as well as an
    // error.
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(s.ads.AppId, "z00000000000ab");
    EXPECT_EQ(s.ads.AppKey, kSecretKey);
    EXPECT_EQ(s.ads.PlacementAllId, "c1234567890abc");
    EXPECT_EQ(s.ads.ScenarioRebornId, "d1234567890abc");
    EXPECT_EQ(s.adsdk.initDelaySeconds, 0);
    EXPECT_TRUE(s.adsdk.initFails);
    // The fractions in this file (2.5, 0.25, 0.5) are exact in binary, which is why plain equality
    // works for the double fields and for the float aimShare.
    EXPECT_EQ(s.adsdk.loadDelaySeconds, 2.5);
    EXPECT_EQ(s.adsdk.fill, 0.25);
    EXPECT_EQ(s.adsdk.loadFailures, 3);
    EXPECT_EQ(s.adsdk.retryDelaySeconds, 4);
    EXPECT_TRUE(s.adsdk.playFails);
    EXPECT_TRUE(s.adsdk.silentShow);
    EXPECT_EQ(s.adsdk.videoSeconds, 15);
    EXPECT_EQ(s.adsdk.autoClose, adsdk::AutoClose::AfterReward);
    EXPECT_EQ(s.adsdk.autoCloseSeconds, 0.5);
    // Two values change form on the way in: the boolean userInEU becomes a location constant, and
    // the consent word becomes a GDPR level.
    EXPECT_EQ(s.adsdk.location, adsdk::kLocationInEU);
    EXPECT_EQ(s.adsdk.gdprLevel, adsdk::kGdprNonpersonalized);
    EXPECT_EQ(s.adsdk.seed, 99u);
    EXPECT_EQ(s.powerbar.aimShare, 0.25f);
}

TEST(SettingsFile, EachBadValueIsOneErrorLineNamingItsKeyAndKeepsTheBuiltInValue) {
    struct Row {
        const char* json;
        const char* key;  // named in the one error line
    };
    // The rows sit close to the edges of each rule: an account id is a lowercase letter followed
    // by 13 hexadecimal digits, so 13 characters in all is one too few, and a key of 31 digits
    // misses by one. A wrong JSON type is reported under the same key as a wrong form, and a
    // section that is no object is reported under the section's own name.
    const Row rows[] = {
        {R"({"ads": {"AppId": "A00000000000ab"}})", "ads.AppId"},          // uppercase first letter
        {R"({"ads": {"AppId": "a00000000000aG"}})", "ads.AppId"},          // not hexadecimal
        {R"({"ads": {"AppId": "a00000000000a"}})", "ads.AppId"},           // 13 characters
        {R"({"ads": {"AppId": 12345678901234}})", "ads.AppId"},            // not text
        {R"({"ads": {"PlacementAllId": "1234567890abcd"}})", "ads.PlacementAllId"},  // no letter first
        {R"({"ads": {"ScenarioRebornId": ""}})", "ads.ScenarioRebornId"},
        {R"({"ads": {"AppKey": "0123456789ABCDEF0123456789abcdef"}})", "ads.AppKey"},  // uppercase
        {R"({"ads": {"AppKey": "0123456789abcdef0123456789abcde"}})", "ads.AppKey"},   // 31 digits
        {R"({"ads": "a64f1c9e2b7d03"})", "ads"},
        {R"({"adsdk": {"fill": 1.5}})", "adsdk.fill"},
        {R"({"adsdk": {"initDelaySeconds": -1}})", "adsdk.initDelaySeconds"},
        {R"({"adsdk": {"loadFailures": 1.5}})", "adsdk.loadFailures"},
        {R"({"adsdk": {"loadFailures": -2}})", "adsdk.loadFailures"},
        {R"({"adsdk": {"playFails": "yes"}})", "adsdk.playFails"},
        {R"({"adsdk": {"autoClose": "sometimes"}})", "adsdk.autoClose"},
        {R"({"adsdk": {"consent": 1}})", "adsdk.consent"},
        {R"({"adsdk": {"seed": -5}})", "adsdk.seed"},
        {R"({"powerbar": {"aimShare": 1.5}})", "powerbar.aimShare"},
        {R"({"powerbar": {"aimShare": -0.1}})", "powerbar.aimShare"},
        {R"({"powerbar": {"aimShare": "half"}})", "powerbar.aimShare"},
    };
    // Default construction gives the built-in values, the same ones Parse must fall back to.
    const AppSettings builtIn;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        const AppSettings s = ParseWithOneErrorNaming(row.json, row.key);
        // The same fields are compared for every row, not just the one the row spoils, so a bad
        // value that disturbs a neighbour shows up too.
        EXPECT_EQ(s.ads.AppId, builtIn.ads.AppId);
        EXPECT_EQ(s.ads.AppKey, builtIn.ads.AppKey);
        EXPECT_EQ(s.ads.PlacementAllId, builtIn.ads.PlacementAllId);
        EXPECT_EQ(s.ads.ScenarioRebornId, builtIn.ads.ScenarioRebornId);
        EXPECT_EQ(s.adsdk.fill, builtIn.adsdk.fill);
        EXPECT_EQ(s.adsdk.initDelaySeconds, builtIn.adsdk.initDelaySeconds);
        EXPECT_EQ(s.adsdk.loadFailures, builtIn.adsdk.loadFailures);
        EXPECT_EQ(s.adsdk.autoClose, builtIn.adsdk.autoClose);
        EXPECT_EQ(s.adsdk.gdprLevel, builtIn.adsdk.gdprLevel);
        // Compared with a literal instead of builtIn, so this also fixes the built-in aimShare at
        // zero.
        EXPECT_EQ(s.powerbar.aimShare, 0.0f);
    }
}

// A refused value falls back to the built-in one without passing through the file's checks, so the
// built-in ones are put to the same checks here.
TEST(SettingsFile, TheBuiltInAccountValuesHaveTheRequiredForms) {
    const AppSettings builtIn;
    EXPECT_TRUE(SettingsFile::IsAccountId(builtIn.ads.AppId));
    EXPECT_TRUE(SettingsFile::IsAccountKey(builtIn.ads.AppKey));
    EXPECT_TRUE(SettingsFile::IsAccountId(builtIn.ads.PlacementAllId));
    EXPECT_TRUE(SettingsFile::IsAccountId(builtIn.ads.ScenarioRebornId));
}

TEST(SettingsFile, TheStoreValuesAreReadAndEachBadOneIsOneErrorLineNamingItsKey) {
    {
        engine::LogCapture log;
        // These values sit at the edge of what is accepted: a client id of 18 characters that
        // starts with a digit, a game id of one digit, and 2147483647, the largest signed 32-bit
        // number. One more, 2147483648, is among the refused rows below.
        const AppSettings s = SettingsFile::Parse(R"({
            "store": {"ClientId": "0abcdefghijklmn9yz", "ThisGameId": "7", "OtherGameId": "2147483647"},
            "storesdk": {"pageUrl": "https://store.example/app/{id}?ref=facet&x=%20", "ageCheckCodes": [9002, 1030, 500],
                         "accessToken": null, "openId": "player 7", "loginFails": "profile",
                         "loginErrorKind": "other", "loginErrorCode": -3, "loginErrorMessage": "网络错误"}})",
                                                  "test");
        EXPECT_EQ(log.Lines().size(), 0u);
        EXPECT_EQ(s.store.ClientId, "0abcdefghijklmn9yz");
        EXPECT_EQ(s.store.ThisGameId, "7");
        EXPECT_EQ(s.store.OtherGameId, "2147483647");
        EXPECT_EQ(s.storesdk.pageUrl, "https://store.example/app/{id}?ref=facet&x=%20");
        // The codes are kept in the order of the file, not sorted.
        EXPECT_EQ(s.storesdk.ageCheckCodes, (std::vector<std::int32_t>{9002, 1030, 500}));
        // An explicit null means no token and is accepted in silence, while an empty string is
        // refused in the table below.
        EXPECT_FALSE(s.storesdk.accessToken);
        EXPECT_EQ(s.storesdk.openId, "player 7");
        EXPECT_EQ(s.storesdk.loginFault, storesdk::LoginFault::AtProfile);
        // The word given for loginErrorKind ends up as a boolean: "other" makes it false.
        EXPECT_FALSE(s.storesdk.loginFaultIsStoreError);
        EXPECT_EQ(s.storesdk.loginErrorCode, -3);
        EXPECT_EQ(s.storesdk.loginErrorMessage, "网络错误");
    }
    struct Row {
        const char* json;
        const char* key;
    };
    // A page address must start with https, have a host, and hold {id} exactly once, in lowercase
    // and after the host; spaces and quotes are refused. Among the age check codes, 4294967296 is
    // 2 to the 32nd, which would turn into 0 if it were merely cut to 32 bits. One bad entry in
    // that list rejects the whole list, so [500, "9002"] does not leave 500 behind.
    const Row rows[] = {
        {R"({"store": {"ClientId": "fct7kq2m9x4v8w3p6"}})", "store.ClientId"},     // 17 characters
        {R"({"store": {"ClientId": "fct7kq2m9x4v8w3p6dd"}})", "store.ClientId"},   // 19
        {R"({"store": {"ClientId": "Fct7kq2m9x4v8w3p6d"}})", "store.ClientId"},    // uppercase
        {R"({"store": {"ClientId": "fct7kq2m9x4v8w3p-d"}})", "store.ClientId"},
        {R"({"store": {"ClientId": 123456789012345678}})", "store.ClientId"},      // not text
        {R"({"store": {"ThisGameId": "23691a"}})", "store.ThisGameId"},
        {R"({"store": {"ThisGameId": ""}})", "store.ThisGameId"},
        {R"({"store": {"ThisGameId": "0236913"}})", "store.ThisGameId"},           // leading zero
        {R"({"store": {"ThisGameId": "-236913"}})", "store.ThisGameId"},
        {R"({"store": {"ThisGameId": " 236913"}})", "store.ThisGameId"},
        {R"({"store": {"OtherGameId": "2147483648"}})", "store.OtherGameId"},      // past 32 bits
        {R"({"store": {"OtherGameId": "12345678901"}})", "store.OtherGameId"},
        {R"({"store": {"OtherGameId": 198547}})", "store.OtherGameId"},            // a number, not text
        {R"({"storesdk": {"pageUrl": "http://www.taptap.cn/app/{id}"}})", "storesdk.pageUrl"},
        {R"({"storesdk": {"pageUrl": "https://www.taptap.cn/app/"}})", "storesdk.pageUrl"},
        {R"({"storesdk": {"pageUrl": "https://www.taptap.cn/{id}/{id}"}})", "storesdk.pageUrl"},
        {R"({"storesdk": {"pageUrl": "https://{id}.example/app"}})", "storesdk.pageUrl"},
        {R"({"storesdk": {"pageUrl": "https:///app/{id}"}})", "storesdk.pageUrl"},
        {R"({"storesdk": {"pageUrl": "https://www.taptap.cn/app/{id} --new-window"}})", "storesdk.pageUrl"},
        {R"({"storesdk": {"pageUrl": "https://www.taptap.cn/app/{id}\"x"}})", "storesdk.pageUrl"},
        {R"({"storesdk": {"pageUrl": "https://www.taptap.cn/app/{ID}"}})", "storesdk.pageUrl"},
        {R"({"storesdk": {"pageUrl": "javascript:alert(1)//https://{id}"}})", "storesdk.pageUrl"},
        {R"({"storesdk": {"ageCheckCodes": []}})", "storesdk.ageCheckCodes"},
        {R"({"storesdk": {"ageCheckCodes": [500, "9002"]}})", "storesdk.ageCheckCodes"},
        {R"({"storesdk": {"ageCheckCodes": 500}})", "storesdk.ageCheckCodes"},
        {R"({"storesdk": {"ageCheckCodes": [4294967296]}})", "storesdk.ageCheckCodes"},
        {R"({"storesdk": {"accessToken": ""}})", "storesdk.accessToken"},
        {R"({"storesdk": {"openId": 7}})", "storesdk.openId"},
        {R"({"storesdk": {"loginFails": "sometimes"}})", "storesdk.loginFails"},
        {R"({"storesdk": {"loginErrorKind": "sdk"}})", "storesdk.loginErrorKind"},
        {R"({"storesdk": {"loginErrorCode": 1.5}})", "storesdk.loginErrorCode"},
        {R"({"store": "236913"})", "store"},
    };
    const AppSettings builtIn;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        const AppSettings s = ParseWithOneErrorNaming(row.json, row.key);
        EXPECT_EQ(s.store.ClientId, builtIn.store.ClientId);
        EXPECT_EQ(s.store.ThisGameId, builtIn.store.ThisGameId);
        EXPECT_EQ(s.store.OtherGameId, builtIn.store.OtherGameId);
        EXPECT_EQ(s.storesdk.pageUrl, builtIn.storesdk.pageUrl);
        EXPECT_EQ(s.storesdk.ageCheckCodes, builtIn.storesdk.ageCheckCodes);
        EXPECT_EQ(s.storesdk.accessToken, builtIn.storesdk.accessToken);
        EXPECT_EQ(s.storesdk.loginFault, builtIn.storesdk.loginFault);
    }
    // The built-in store values are held to the same checks as values from a file, since they are
    // what remains after a refusal.
    EXPECT_TRUE(SettingsFile::IsStoreClientId(builtIn.store.ClientId));
    EXPECT_TRUE(SettingsFile::IsStoreGameId(builtIn.store.ThisGameId));
    EXPECT_TRUE(SettingsFile::IsStoreGameId(builtIn.store.OtherGameId));
    EXPECT_TRUE(SettingsFile::IsStorePageUrl(builtIn.storesdk.pageUrl));
}

TEST(SettingsFile, TheKeyIsNeverLoggedWhetherGoodOrBad) {
    const std::string good = kSecretKey;
    // Right in length and in its first 31 digits, so it is refused for its last character alone,
    // and nearly all of a real key would be exposed if the message quoted it.
    const std::string bad = "0123456789abcdef0123456789abcdeX";  // wrong in its last digit
    for (const std::string& key : {good, bad}) {
        // The key is also given under the misspelt name Apkey. The warning about an unknown key
        // may name the key but must not show its value, which here is the account key itself.
        engine::LogCapture log;
        // A bad neighbour and an unknown key make the reader speak about the section.
        (void)SettingsFile::Parse(R"({"ads": {"AppKey": ")" + key + R"(", "AppId": 7, "Apkey": ")" + key + R"("}})",
                                  "settings.json");
        // At least two, for the AppId of the wrong type and the unknown Apkey. The bad key may add
        // a line of its own, so the count is not exact. Without this check, a silent reader would
        // pass the loop below with nothing to look at.
        EXPECT_GE(log.Lines().size(), 2u);
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
            // The first half is searched for on its own, because a message that cuts the key short
            // would slip past the search for the whole key.
            EXPECT_EQ(line.text.find(key.substr(0, 16)), std::string::npos) << line.text;
        }
    }
}

TEST(SettingsFile, AMissingFileIsSilentAndAMalformedOneIsOneErrorLine) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("facet-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Row {
        const char* name;
        const char* content;  // null: no file at all
        int errors;
    };
    // A missing file and an empty one differ: the first is a normal state and says nothing, while
    // the second exists but is not valid JSON, so it is an error.
    const Row rows[] = {
        {"no file", nullptr, 0},
        {"an empty object", "{}", 0},
        {"broken JSON", "{\"ads\": {\"AppId\": ", 1},
        {"an empty file", "", 1},
        {"JSON that is no object", "[1, 2, 3]", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path file = dir / "settings.json";
        // Clears the previous row's file, so that the row with null content really finds none.
        // Removing a file that does not exist is no error here.
        fs::remove(file);
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before Load opens the file.
        if (row.content) std::ofstream(file) << row.content;
        engine::LogCapture log;
        const AppSettings s = SettingsFile::Load(file);
        // With the total equal to the number of errors, no row may add a warning either.
        EXPECT_EQ(log.Lines().size(), static_cast<std::size_t>(row.errors));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), row.errors);
        EXPECT_EQ(s.ads.AppId, AppSettings{}.ads.AppId);
    }
    fs::remove_all(dir);
}

// Whatever the path names, Load returns at once with one line: it neither waits for a FIFO's
// writer nor reads an endless device, and a huge file is not taken into memory.
TEST(SettingsFile, APathThatIsNoSmallRegularFileIsOneErrorLineWithoutBlocking) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("facet-settings-odd-" + std::to_string(::getpid()));
    // A FIFO left behind under the same name would make mkfifo fail, so the folder is emptied
    // first.
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    {
        // Valid JSON just over the cap: only its size is wrong.
        std::ofstream big(dir / "big.json");
        // One mebibyte of spaces and two braces come to 1048578 bytes, two over the cap. The block
        // around the stream closes it, so the full size is on disk before Load looks.
        big << "{" << std::string(std::size_t{1} << 20, ' ') << "}";
    }
    {
        std::ofstream fits(dir / "fits.json");
        // 35 characters of JSON, 1048512 spaces and the closing brace come to 1048548 bytes, 28
        // under the cap. The padding stands before the last brace, so the file parses only if it
        // is read to its end.
        fits << R"({"ads": {"AppId": "e00000000000ab"})" << std::string((std::size_t{1} << 20) - 64, ' ') << "}";
    }
    struct Row {
        fs::path path;
        const char* says;  // in the one error line; null: no line, the file is used
    };
    const Row rows[] = {
        {dir / "folder", "folder"},
        {dir / "fifo", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir / "big.json", "larger than 1 MiB"},
        {dir / "fits.json", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        engine::LogCapture log;
        const AppSettings s = SettingsFile::Load(row.path);
        // The file that fits must be used, not just tolerated: its AppId differs from the built-in
        // one and has to arrive.
        if (!row.says) {
            EXPECT_EQ(log.Lines().size(), 0u);
            EXPECT_EQ(s.ads.AppId, "e00000000000ab");
            continue;
        }
        // Fatal, since the next line takes the first error. If the single line were of another
        // level, at(0) would throw and the test would fail there.
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string line = log.Texts(engine::LogLevel::Error).at(0);
        EXPECT_NE(line.find(row.path.string()), std::string::npos) << line;
        EXPECT_NE(line.find(row.says), std::string::npos) << line;
        EXPECT_EQ(s.ads.AppId, AppSettings{}.ads.AppId);
    }
    fs::remove_all(dir);
}

// Nesting is refused past a depth no settings file needs, before anything copies or walks
// the document: five thousand nested arrays in ten kilobytes once overflowed the stack.
TEST(SettingsFile, DeepNestingIsOneErrorLineAndTheBuiltInValues) {
    // The valid AppId comes before the deep part, so the result shows whether the whole document
    // was refused or only its nested value.
    auto nested = [](int depth) {
        return R"({"ads": {"AppId": "e00000000000ab"}, "deep": )" + std::string(std::size_t(depth), '[') +
               std::string(std::size_t(depth), ']') + "}";
    };
    {
        // The object around them is a level of its own: 63 arrays inside it are 64 levels.
        engine::LogCapture log;
        const AppSettings s = SettingsFile::Parse(nested(63), "settings.json");
        EXPECT_EQ(log.Lines().size(), 0u);
        EXPECT_EQ(s.ads.AppId, "e00000000000ab");
    }
    // 64 arrays and the object around them make 65 levels, the first depth refused. The larger
    // depths check that the refusal itself does not use stack in proportion to the nesting.
    for (int depth : {64, 5000, 200000}) {
        SCOPED_TRACE(depth);
        engine::LogCapture log;
        const AppSettings s = SettingsFile::Parse(nested(depth), "settings.json");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Texts(engine::LogLevel::Error).at(0).find("deeper than 64"), std::string::npos);
        // The AppId in the text is good, yet it is not taken: too much depth anywhere discards the
        // whole document.
        EXPECT_EQ(s.ads.AppId, AppSettings{}.ads.AppId);
        const AppSettings copy = s;  // what Use does
        EXPECT_EQ(copy.ads.AppId, AppSettings{}.ads.AppId);
    }
}

// A typo'd key is named in its warning, but a key made of control characters or pages of
// text is escaped and cut short: it cannot flood the log or steer the terminal.
TEST(SettingsFile, AnUnknownKeyIsNamedShortAndEscaped) {
    // The keys are JSON source text, so the second holds the six characters of an escape that the
    // parser turns into one control character; the warning must turn it back into visible text. A
    // plain short key is shown bare, while an escaped or shortened one is quoted, and 5000 letters
    // are cut to 40 with dots after the quote.
    const struct {
        std::string key;
        std::string shown;  // what the warning holds
    } rows[] = {
        {"videoSecs", "adsdk.videoSecs is ignored"},
        {"\\u001b[2Jwiped", "adsdk.\"\\u001b[2Jwiped\""},
        {std::string(5000, 'k'), "adsdk.\"" + std::string(40, 'k') + "\"..."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        engine::LogCapture log;
        (void)SettingsFile::Parse(R"({"adsdk": {")" + row.key + R"(": 1}})", "settings.json");
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string line = log.Lines()[0].text;
        EXPECT_NE(line.find(row.shown), std::string::npos) << line;
        // Looks for the raw control byte, which could still be present somewhere else in a line
        // that also holds the escaped form.
        EXPECT_EQ(line.find('\x1b'), std::string::npos);
        EXPECT_LT(line.size(), 200u);
    }
}

TEST(SettingsFile, UseMakesTheSettingsCurrentAndConfiguresTheStandIn) {
    // Settings and SDK configuration are shared by the whole process, so this test starts from a
    // reset and ends with one to keep its values from other tests.
    adsdk::AdSdk::ResetForTests();
    AppSettings s;
    s.ads.AppId = "e00000000000ab";
    s.adsdk.videoSeconds = 42;
    s.storesdk.pageUrl = "https://store.example/{id}";
    // One call has to reach three places: the current settings, the ad SDK's configuration and the
    // store SDK's. Each is checked below with a value from its own section.
    SettingsFile::Use(s);
    EXPECT_EQ(SettingsFile::Current().ads.AppId, "e00000000000ab");
    EXPECT_EQ(adsdk::AdSdk::Shared().config().videoSeconds, 42);
    EXPECT_EQ(storesdk::StoreSdk::Shared().config().pageUrl, "https://store.example/{id}");
    SettingsFile::ResetForTests();
    adsdk::AdSdk::ResetForTests();
    // After the reset, Current gives the built-in values again, not the last ones used.
    EXPECT_EQ(SettingsFile::Current().ads.AppId, AppSettings{}.ads.AppId);
}
