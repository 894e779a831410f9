// The store services over the store SDK stand-in: the web fall-back of an update and the ids
// that may reach the browser, the age check's start, its result codes and their log lines, and
// the login flow with its failures. The SDK's answers are given by hand, a turn at a time, as
// its pump gives them once a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/SaveFile.h"
#include "engine/base/Log.h"
#include "engine/scene/PlayerPrefs.h"
#include "engine/scene/SceneRuntime.h"
#include "platform/settings/SettingsFile.h"
#include "platform/storesdk/StoreSdk.h"
#include "store/E_GameID.h"
#include "store/TapManager.h"

using engine::LogLevel;
using engine::LogTag;
using engine::PlayerPrefs;
using storesdk::StoreSdk;

namespace {

// Both keys must match the ones TapManager uses, since the tests plant values under them and read
// back what it stored.
constexpr const char* kPassedKey = "HasPassedAntiAddition";
constexpr const char* kOpenIdKey = "AntiOpenId";

// Every test gets fresh singletons and an empty preference store. A test sets the SDK's answers
// with Answer, calls the manager, then lets the answers arrive with Turns and checks the recorded
// calls, the opened pages and the preferences.
class TapManagerTest : public ::testing::Test {
protected:
    TapManagerTest() {
        Reset();
        // Returning true reports the page as opened while the address is only recorded. The lambda
        // holds this, so it must not be called once the fixture is gone.
        sdk().SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~TapManagerTest() override { Reset(); }

    // The SDK first: dropping its answers ends the flows that wait on the manager.
    static void Reset() {
        StoreSdk::ResetForTests();
        TapManager::ResetForTests();
        platform::SettingsFile::ResetForTests();
    }

    static StoreSdk& sdk() { return StoreSdk::Shared(); }
    static TapManager& tap() { return TapManager::Instance(); }
    // An answer can lead to a further request that is answered in a later turn, so n has to cover
    // the whole chain: a login needs two, one for the login and one for the profile.
    static void Turns(int n) {
        for (int i = 0; i < n; ++i) sdk().DeliverPending();
    }
    static void Answer(storesdk::StoreSdkConfig config) { sdk().Configure(config); }

    // "what arg" of every SDK call so far.
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        // A call without an argument is listed by its name alone, with no trailing space, so
        // expected lists can use the plain name.
        for (const StoreSdk::Call& c : sdk().calls()) out.push_back(c.arg.empty() ? c.what : c.what + " " + c.arg);
        return out;
    }

    engine::SceneRuntime rt;  // its preference store is in memory and starts empty
    std::vector<std::string> opened;
};

bool IsGuidText(const std::string& s) {
    // The form of a random (version 4) GUID in lower case: the third group starts with 4 and the
    // fourth with 8, 9, a or b. The regex is static so that it is compiled once.
    static const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    return std::regex_match(s, form);
}

}  // namespace

TEST_F(TapManagerTest, AStoreAppThatFailsFallsBackOnceToTheGamesWebPage) {
    tap().OpenTapProcess(StoreIdText(ThisGame));
    EXPECT_TRUE(opened.empty()) << "nothing opens inside the call";
    Turns(1);  // the store app's answer: no store app
    EXPECT_TRUE(opened.empty());
    Turns(5);
    // Comparing the whole list also proves that the page opened once, although five turns were
    // run.
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.taptap.cn/app/236913"});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Update.InStoreApp 236913", "Update.InStoreAppOrWeb 236913"}));

    // Another template, and the other game's id.
    storesdk::StoreSdkConfig config;
    // The id takes the place of {id} even in the middle of the address, and the query after it is
    // kept.
    config.pageUrl = "https://store.example/games/{id}?from=facet";
    Answer(config);
    opened.clear();
    tap().OpenTapProcess(StoreIdText(OtherGame));
    Turns(5);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/games/198547?from=facet"});
}

TEST_F(TapManagerTest, AnIdThatIsNotMadeOfDigitsNeverReachesTheBrowser) {
    engine::LogCapture quiet;
    // Digits alone are not enough: the eleven-digit number is refused too. The full-width digits
    // look like numbers but are not ASCII, and an id with a space or line break around it is
    // refused, not trimmed.
    const char* ids[] = {"",           "ThisGame",    "12a",        " 236913",   "236913 ",   "236913\n",
                         "-236913",    "+236913",     "2.5",        "1e5",       "0x1f",      "%32%33",
                         "236913;ls",  "$(reboot)",   "../236913",  "236913/..", "２３６",    "12345678901",
                         "https://x",  "{id}"};
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        tap().OpenTapProcess(id);
        Turns(3);
    }
    // The explicit length of 4 keeps the zero byte and the 3 after it, which a plain C string
    // would cut off. The literal is split because \03 in one piece would be read as a single octal
    // escape.
    const std::string withNul("12\0" "3", 4);
    tap().OpenTapProcess(withNul);
    Turns(3);
    EXPECT_TRUE(opened.empty()) << opened.front();
    // Nothing may stay queued either, as a waiting request could still open a page in a later
    // turn.
    EXPECT_EQ(sdk().PendingCount(), 0u);
}

TEST_F(TapManagerTest, APassedAgeCheckMakesNoSdkCall) {
    // Any value other than 0 counts as passed, including a negative one.
    for (int passed : {1, 7, -1}) {
        PlayerPrefs::SetInt(kPassedKey, passed);
        sdk().ClearCalls();
        tap().InitTapAntiAddition();
        Turns(2);
        EXPECT_TRUE(sdk().calls().empty()) << "passed = " << passed;
    }
}

TEST_F(TapManagerTest, Code500LetsThePlayerInAndStoresThePassedFlag) {
    engine::LogCapture log;
    tap().InitTapAntiAddition();
    ASSERT_TRUE(sdk().ageCheckConfig());
    EXPECT_EQ(sdk().ageCheckConfig()->clientId, "fct7kq2m9x4v8w3p6d");
    EXPECT_FALSE(sdk().ageCheckConfig()->showSwitchAccount);
    // The first call is AgeCheck.Init and the second the start, both made before any answer is
    // delivered.
    ASSERT_EQ(sdk().calls().size(), 2u);
    EXPECT_EQ(sdk().calls()[1].what, "AgeCheck.Startup");
    const std::string arg = sdk().calls()[1].arg;
    ASSERT_TRUE(arg.ends_with(" false")) << arg << ": not a TapTap account";
    // The argument is the user id followed by " false"; cutting those 6 characters leaves the
    // GUID.
    EXPECT_TRUE(IsGuidText(arg.substr(0, arg.size() - 6))) << arg;
    EXPECT_EQ(PlayerPrefs::GetInt(kPassedKey), 0) << "not before the answer";

    // No codes were configured, so this turn delivers the SDK's default answer, which is 500.
    Turns(1);
    EXPECT_EQ(PlayerPrefs::GetInt(kPassedKey), 1);
    EXPECT_TRUE(sdk().inGame());
    EXPECT_EQ(sdk().calls().back().what, "AgeCheck.EnterGame");

    // The next launch starts nothing.
    sdk().ClearCalls();
    tap().InitTapAntiAddition();
    EXPECT_TRUE(sdk().calls().empty());
}

TEST_F(TapManagerTest, Code9002StartsAgainForANewRandomUser) {
    storesdk::StoreSdkConfig config;
    // The codes are used up one per start: the first two 9002 answers each cause another start,
    // and 500 ends the chain. That makes three starts and three answers, so the four turns below
    // leave one to spare.
    config.ageCheckCodes = {9002, 9002, 500};
    Answer(config);
    tap().InitTapAntiAddition();
    Turns(4);
    std::vector<std::string> users;
    for (const StoreSdk::Call& c : sdk().calls())
        if (c.what == "AgeCheck.Startup") users.push_back(c.arg.substr(0, c.arg.size() - 6));
    ASSERT_EQ(users.size(), 3u);
    for (const std::string& u : users) EXPECT_TRUE(IsGuidText(u)) << u;
    // All three pairs are compared, so an id that came back after a gap would be noticed as well.
    EXPECT_NE(users[0], users[1]);
    EXPECT_NE(users[1], users[2]);
    EXPECT_NE(users[0], users[2]);
    EXPECT_EQ(sdk().calls().front().what, "AgeCheck.Init") << "once";
    EXPECT_EQ(std::count_if(sdk().calls().begin(), sdk().calls().end(),
                            [](const StoreSdk::Call& c) { return c.what == "AgeCheck.Init"; }),
              1);
    EXPECT_EQ(PlayerPrefs::GetInt(kPassedKey), 1);
}

TEST_F(TapManagerTest, EachResultCodeWritesItsLineAndMakesItsCalls) {
    struct Row {
        std::int32_t code;
        const char* line;  // at error level, not counted as an error; "" for none
        std::vector<std::string> calls;
    };
    const Row rows[] = {
        {500, "AntiAddiction： 玩家登录后判断当前玩家可以进行游戏", {"AgeCheck.EnterGame"}},
        {1000, "AntiAddiction： 退出账号   ", {"AgeCheck.Exit", "AgeCheck.LeaveGame"}},
        {1001, "AntiAddiction： 点击切换账号按钮", {}},
        {1030, "AntiAddiction： 未成年玩家当前无法进行游戏", {}},
        {1095, "AntiAddiction： 未成年允许游戏弹窗  ", {}},
        {9002, "AntiAddiction： 实名过程中点击了关闭实名窗", {"AgeCheck.Startup"}},
        {0, "", {}},
        {501, "", {}},
        {9001, "", {}},
        {-1, "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        // The row for 500 sets the flag, so it is cleared for each row; otherwise the later rows
        // would find 1 where they expect 0.
        PlayerPrefs::DeleteKey(kPassedKey);
        sdk().ClearCalls();
        engine::LogCapture log;
        // The callback is run directly, without a turn, so the lines and calls checked below are
        // those made inside it and not the answers to them.
        TapManager::AntiAdditionCallback()(row.code, "a message the game does not use");
        std::vector<std::string> lines;
        if (*row.line) lines.push_back(row.line);
        EXPECT_EQ(log.Texts(LogLevel::Error, LogTag::NotAnError), lines);
        // The check above sees only error-level lines with the NotAnError tag. The total count
        // catches a line written at another level or with another tag.
        EXPECT_EQ(log.Lines().size(), lines.size()) << "no other line";
        std::vector<std::string> calls;
        for (const StoreSdk::Call& c : sdk().calls()) calls.push_back(c.what);
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(PlayerPrefs::GetInt(kPassedKey), row.code == 500 ? 1 : 0);
    }

    // Quitting leaves the age check the way code 1000 does.
    sdk().ClearCalls();
    tap().OnTapApplicationQuit();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"AgeCheck.Exit", "AgeCheck.LeaveGame"}));
}

TEST_F(TapManagerTest, ALoginRestartsTheAgeCheckOnlyForAnotherAccount) {
    struct Row {
        const char* stored;  // nullptr: never stored
        bool restarts;
    };
    // A missing id and an empty one both differ from player-7, so they restart the check just as
    // another account does.
    for (const Row& row : {Row{"player-7", false}, Row{"someone-else", true}, Row{nullptr, true}, Row{"", true}}) {
        SCOPED_TRACE(row.stored ? row.stored : "(none)");
        // The loop runs within one test, so the fixture's reset does not separate the rows.
        // Without this, calls and the profile from the previous row would carry over.
        StoreSdk::ResetForTests();
        TapManager::ResetForTests();
        PlayerPrefs::DeleteKey(kOpenIdKey);
        if (row.stored) PlayerPrefs::SetString(kOpenIdKey, row.stored);
        storesdk::StoreSdkConfig config;
        config.openId = "player-7";
        Answer(config);

        const storesdk::Task login = tap().LoginAsync();
        EXPECT_FALSE(login.IsCompleted());
        Turns(1);
        EXPECT_FALSE(login.IsCompleted()) << "the profile is still to come";
        Turns(1);
        EXPECT_TRUE(login.IsCompleted());
        EXPECT_FALSE(login.IsFaulted());
        ASSERT_TRUE(tap().mLasetOperatedProfile);
        EXPECT_EQ(tap().mLasetOperatedProfile->openid, "player-7");
        std::vector<std::string> calls{"Login.LogIn", "Login.FetchProfile"};
        // A login passes the account's openid as the user, with no " false" after it, unlike the
        // start for a random user.
        if (row.restarts) calls.push_back("AgeCheck.Startup player-7");  // the user id alone
        EXPECT_EQ(Calls(), calls);
        // Whatever was stored before, the id of the account that logged in is there afterwards.
        EXPECT_EQ(PlayerPrefs::GetString(kOpenIdKey), "player-7");
    }
}

TEST_F(TapManagerTest, LoginFailuresEndTheFlowWithOneLineForTheSdksOwnErrorsOnly) {
    struct Row {
        storesdk::LoginFault where;
        // True makes the fault the SDK's own error type, which carries a code and a message for
        // the log line; false makes it another kind of failure, which ends the flow without a
        // line.
        bool storeError;
        const char* line;  // the one information line, or "" for none
    };
    const Row rows[] = {
        {storesdk::LoginFault::AtLogin, true, "code:40102 message:token expired: 登录失效"},
        {storesdk::LoginFault::AtProfile, true, "code:40102 message:token expired: 登录失效"},
        {storesdk::LoginFault::AtLogin, false, ""},
        {storesdk::LoginFault::AtProfile, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        StoreSdk::ResetForTests();
        // A value no login would give, so that any write by the failed flow shows up.
        PlayerPrefs::SetString(kOpenIdKey, "before");
        storesdk::StoreSdkConfig config;
        config.loginFault = row.where;
        config.loginFaultIsStoreError = row.storeError;
        config.loginErrorCode = 40102;
        config.loginErrorMessage = "token expired: 登录失效";
        Answer(config);
        // The manager is not reset between rows, so the profile is compared with what it held
        // before this login. Comparing the pointers checks that it is the same object, not merely
        // an equal one.
        const std::shared_ptr<const storesdk::Profile> before = tap().mLasetOperatedProfile;

        engine::LogCapture log;
        const storesdk::Task login = tap().LoginAsync();
        // A complete login takes two turns, so three are enough for a fault at either step to
        // arrive.
        Turns(3);
        EXPECT_TRUE(login.IsCompleted());
        EXPECT_FALSE(login.IsFaulted()) << "the flow ends normally";
        std::vector<std::string> lines;
        if (*row.line) lines.push_back(row.line);
        EXPECT_EQ(log.Texts(LogLevel::Info), lines);
        EXPECT_EQ(log.Lines().size(), lines.size());
        EXPECT_EQ(tap().mLasetOperatedProfile, before);
        EXPECT_EQ(PlayerPrefs::GetString(kOpenIdKey), "before");
        for (const StoreSdk::Call& c : sdk().calls()) EXPECT_NE(c.what, "AgeCheck.Startup");
    }
}

TEST_F(TapManagerTest, NoTokenEndsTheLoginThere) {
    storesdk::StoreSdkConfig config;
    // The login itself is answered, but without a token, so the flow ends before
    // Login.FetchProfile and stores neither a profile nor an openid.
    config.accessToken.reset();
    Answer(config);
    const storesdk::Task login = tap().LoginAsync();
    Turns(3);
    EXPECT_TRUE(login.IsCompleted());
    EXPECT_EQ(Calls(), std::vector<std::string>{"Login.LogIn"});
    EXPECT_FALSE(tap().mLasetOperatedProfile);
    EXPECT_FALSE(PlayerPrefs::HasKey(kOpenIdKey));

    // A login the SDK never answers (it shuts down first) is dropped whole; the leak checker
    // would see a flow left waiting.
    const storesdk::Task abandoned = tap().LoginAsync();
    StoreSdk::ResetForTests();
    // The task handle can still be asked after the SDK's reset. It stays incomplete, because
    // dropping an answer does not count as finishing the login.
    EXPECT_FALSE(abandoned.IsCompleted());
}
