// The bonus tools in the assembled game: the power target's power by how much of it is left,
// the word that banks a life, the turret's bullets against square pieces, and a field so
// crowded that a tool finds no place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PlayField.h"
#include "RunStats.h"
#include "core/ScoreCalculate.h"
#include "core/ToolObjectData.h"
#include "engine/base/Log.h"
#include "engine/scene/physics/Collider2D.h"
#include "flow/ReStartLogic.h"
#include "platform/adsdk/VideoOverlay.h"
#include "level/SquareObstacle.h"
#include "play/CameraMoveLogic.h"
#include "powerups/BuffLogic.h"
#include "powerups/BulletToolsObject.h"
#include "powerups/PowerbarLogic.h"
#include "powerups/PowerToolsObject.h"
#include "powerups/WordToolObject.h"
#include "support/GameDriver.h"
#include "ui/UILookAD.h"

using support::GameDriver;

namespace {

struct ToolProbe {
    std::vector<float> powers;
    int newLives = 0;
    ToolProbe() {
        EC::AddListener(MSG_HIT_TOOLS, ECListener::Bind<&ToolProbe::OnTool>(this), E_Multi);
        EC::AddListener(MSG_HAS_A_NEW_LIFE, ECListener::Bind<&ToolProbe::OnLife>(this), E_Multi);
    }
    ~ToolProbe() {
        EC::RemoveListener(MSG_HIT_TOOLS, ECListener::Bind<&ToolProbe::OnTool>(this));
        EC::RemoveListener(MSG_HAS_A_NEW_LIFE, ECListener::Bind<&ToolProbe::OnLife>(this));
    }
    ToolProbe(const ToolProbe&) = delete;
    ToolProbe& operator=(const ToolProbe&) = delete;
    void OnTool(const ECPayload& o) {
        if (const auto* p = o.As<PowerToolData>()) powers.push_back(p->PowerValue());
    }
    void OnLife(const ECPayload&) { ++newLives; }
};

// Lines of that level holding `part`, as the engine's log capture kept them.
int Count(const engine::LogCapture& log, engine::LogLevel level, const std::string& part) {
    const std::vector<std::string> texts = log.Texts(level);
    return static_cast<int>(
        std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; }));
}


engine::Collider2D& BallCollider(GameDriver& game) { return *game.Find<Ball>()->gameObject().GetComponent<engine::Collider2D>(); }

bool StartOnEmptyField(GameDriver& game) {
    game.Frames(5);
    if (!game.StartRun()) return false;
    game.Frames(30);
    e2e::ClearField();
    return true;
}

// Every process state sent, in order.
struct StateLog {
    std::vector<EnumClass::E_Game_Processs> seen;
    StateLog() { EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&StateLog::On>(this), E_Multi); }
    ~StateLog() { EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&StateLog::On>(this)); }
    StateLog(const StateLog&) = delete;
    StateLog& operator=(const StateLog&) = delete;
    void On(const ECPayload& o) {
        if (o.IsProcess()) seen.push_back(o.Process());
    }
    int Count(EnumClass::E_Game_Processs s) const { return int(std::count(seen.begin(), seen.end(), s)); }
};

// What a tool's show decision sees: the score, a running buff or not, the bar's fill.
struct Conditions {
    std::int32_t score = 0;
    bool buff = false;
    float bar = 0;
};

void Apply(const Conditions& c) {
    ScoreCalculate::Instance().score = c.score;
    auto& buffs = BuffLogic::Instance().listRunTimeBuff;
    buffs.clear();
    if (c.buff) buffs.push_back(std::make_shared<BuffBase>(E_Buff_Type::E_Rocket));
    PowerbarLogic::Instance().pData.progressValue = c.bar;
}

// The share of `trials` diamond hits after which the hidden tool showed; `hide` puts it back
// between the trials. The engine's random stream is seeded, so the share is the same every run.
template <class T>
double ShowShare(T& tool, int trials, bool (*shown)(const T&), void (*hide)(T&)) {
    int shows = 0;
    for (int i = 0; i < trials; ++i) {
        hide(tool);
        tool.GameProcessChange(EnumClass::e_OnAfterHitDiamond_Normal);
        shows += shown(tool);
    }
    hide(tool);
    return double(shows) / trials;
}

bool PowerShown(const PowerToolsObject& t) { return t.showState == PowerToolsObject::e_show; }
void PowerHide(PowerToolsObject& t) {
    t.showState = PowerToolsObject::e_hide;
    t.gameObject().SetActive(false);
}
bool TurretShown(const BulletToolsObject& t) { return t.bulletToolState != BulletToolsObject::e_hide; }
void TurretHide(BulletToolsObject& t) {
    t.bulletToolState = BulletToolsObject::e_hide;
    t.gameObject().SetActive(false);
}
bool WordShown(const WordToolObject& t) { return t.showState == WordToolObject::e_show; }
void WordHide(WordToolObject& t) {
    t.showState = WordToolObject::e_hide;
    t.gameObject().SetActive(false);
}

// Shows letter w and lets the ball take it once it may be taken.
void Collect(GameDriver& game, WordToolObject& word, Word_Type w) {
    word.rad = w;
    word.Show();
    ASSERT_EQ(word.showState, WordToolObject::e_show);
    game.Frames(10);
    word.listAllSingleWords[static_cast<std::size_t>(w)]->OnTriggerEnter2D(BallCollider(game));
    ASSERT_EQ(word.showState, WordToolObject::e_hide);
}

}  // namespace

// Each run holds copies of all three tools, hidden until their own logic shows them.
TEST(ToolsRoad, ARunHoldsHiddenCopiesOfEveryTool) {
    GameDriver game;
    ASSERT_TRUE(StartOnEmptyField(game));
    const auto powers = e2e::RunCopies<PowerToolsObject>();
    const auto words = e2e::RunCopies<WordToolObject>();
    const auto turrets = e2e::RunCopies<BulletToolsObject>();
    EXPECT_GE(powers.size(), 2u);
    EXPECT_EQ(words.size(), 1u);
    EXPECT_GE(turrets.size(), 1u);
    for (auto* t : powers) EXPECT_FALSE(t->gameObject().activeSelf());
    for (auto* t : turrets) EXPECT_FALSE(t->gameObject().activeSelf());
}

// A hit with half the target left gives 0.5; a contact in the first 0.2 s is ignored.
TEST(ToolsRoad, PowerTargetGivesWhatIsLeftOfIt) {
    GameDriver game;
    ASSERT_TRUE(StartOnEmptyField(game));
    ToolProbe probe;
    PowerToolsObject* tool = e2e::RunCopies<PowerToolsObject>().front();
    Ball* ball = game.Find<Ball>();
    tool->Show();
    ASSERT_EQ(tool->showState, PowerToolsObject::e_show);
    const float ballY = ball->transform().position().y;
    EXPECT_GE(tool->thisTimePos.y, ballY + 1.5f);
    EXPECT_LE(tool->thisTimePos.y, ballY + 4.5f);
    game.Frames(3);
    tool->OnTriggerEnter2D(BallCollider(game));
    EXPECT_TRUE(probe.powers.empty()) << "taken in its first 0.2 seconds";
    ASSERT_TRUE(game.Until([&] { return tool->spr->size.y <= PowerToolsObject::SIZE_Y * 0.5f; }, 400));
    tool->OnTriggerEnter2D(BallCollider(game));
    ASSERT_EQ(probe.powers.size(), 1u);
    EXPECT_NEAR(probe.powers[0], 0.5f, 0.01f);
    EXPECT_EQ(tool->showState, PowerToolsObject::e_hide);
    EXPECT_FALSE(tool->gameObject().activeSelf());
}

// L, I, F and E in any order bank one life, with "new life!" in the log.
TEST(ToolsRoad, TheFourLettersBankOneLife) {
    GameDriver game;
    ASSERT_TRUE(StartOnEmptyField(game));
    ToolProbe probe;
    engine::LogCapture log;
    WordToolObject* word = e2e::RunCopies<WordToolObject>().front();
    for (Word_Type w : {Word_Type::E, Word_Type::I, Word_Type::L, Word_Type::F}) {
        word->rad = w;
        word->Show();
        ASSERT_EQ(word->showState, WordToolObject::e_show);
        WordSingle* letter = word->listAllSingleWords[static_cast<std::size_t>(w)].Get();
        letter->OnTriggerEnter2D(BallCollider(game));  // at once: too soon, ignored
        EXPECT_EQ(word->showState, WordToolObject::e_show);
        game.Frames(10);
        ASSERT_TRUE(letter->gameObject().activeInHierarchy());
        letter->OnTriggerEnter2D(BallCollider(game));
        EXPECT_EQ(word->showState, WordToolObject::e_hide);
    }
    EXPECT_EQ(probe.newLives, 1);
    EXPECT_EQ(Count(log, engine::LogLevel::Error, "new life!"), 1);
    // The game's own line at error level: the run summary must not count it as an error.
    for (const engine::LogLine& l : log.Lines()) {
        if (l.text == "new life!") {
            EXPECT_EQ(l.tag, engine::LogTag::NotAnError);
        }
    }
    EXPECT_TRUE(word->mListNotGetWord.empty());
}

// A bullet through two square pieces knocks out both with two bursts and two shakes; with every
// burst busy a third still knocks out and shakes.
TEST(ToolsRoad, BulletsKnockOutSquarePieces) {
    GameDriver game;
    ASSERT_TRUE(StartOnEmptyField(game));
    BulletToolsObject* turret = e2e::RunCopies<BulletToolsObject>().front();
    SingleBullet* bullet = turret->ListAllBullets.front().Get();
    bullet->DoShoot();
    std::vector<SquareObstacle*> squares = engine::SceneRuntime::Current().FindObjectsOfType<SquareObstacle>(true);
    ASSERT_GE(squares.size(), 2u);
    auto* cam = turret->CamMoveLogic.Get();
    ASSERT_NE(cam, nullptr);
    int shakes = 0;
    for (int i = 0; i < 2; ++i) {
        squares[i]->gameObject().SetActive(true);
        cam->shakeTime = 0;
        bullet->OnTriggerEnter2D(*squares[i]->gameObject().GetComponent<engine::Collider2D>());
        EXPECT_FALSE(squares[i]->gameObject().activeSelf());
        shakes += cam->shakeTime > 0;
    }
    EXPECT_EQ(shakes, 2);
    int playing = 0;
    for (auto& b : turret->ListAllPatricleOnHitObstacle) playing += b->isPlaying();
    EXPECT_EQ(playing, 2);

    for (auto& b : turret->ListAllPatricleOnHitObstacle) b->Play();
    squares[0]->gameObject().SetActive(true);
    cam->shakeTime = 0;
    bullet->OnTriggerEnter2D(*squares[0]->gameObject().GetComponent<engine::Collider2D>());
    EXPECT_FALSE(squares[0]->gameObject().activeSelf());
    EXPECT_GT(cam->shakeTime, 0);
}

// A field with no free place: each tool gives up after its capped draws and stays hidden, with
// one information line and no error line (it used to draw for ever).
TEST(ToolsRoad, ACrowdedFieldLeavesTheToolsHidden) {
    GameDriver game;
    ASSERT_TRUE(StartOnEmptyField(game));
    Ball* ball = game.Find<Ball>();
    const float y = ball->transform().position().y;
    // Twelve diamonds every 1 by 1.1 over the band the power target uses: no point of it is
    // 0.8 from all of them.
    auto diamonds = engine::SceneRuntime::Current().FindObjectsOfType<DiamondNeedEat>();
    ASSERT_GE(diamonds.size(), 12u);
    for (int i = 0; i < 12; ++i)
        diamonds[static_cast<std::size_t>(i)]->transform().SetPosition(
            {-1.5f + static_cast<float>(i % 4), y + 1.9f + 1.1f * static_cast<float>(i / 4), 0});
    engine::LogCapture log;
    PowerToolsObject* tool = e2e::RunCopies<PowerToolsObject>().front();
    tool->Show();
    EXPECT_EQ(tool->showState, PowerToolsObject::e_hide);
    EXPECT_FALSE(tool->gameObject().activeSelf());
    EXPECT_EQ(Count(log, engine::LogLevel::Info, "no free place"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The power target shows after a diamond hit with chance 10 / (10 + score), the score counted
// up to 50; never while a buff runs or with the bar above 0.9.
TEST(ToolsRoad, PowerTargetShowsLessOftenAsTheScoreRises) {
    GameDriver game;
    ASSERT_TRUE(StartOnEmptyField(game));
    PowerToolsObject* tool = e2e::RunCopies<PowerToolsObject>().front();
    struct Row {
        Conditions when;
        double share;
    };
    const Row rows[] = {
        {{0}, 1.0},          {{10}, 0.5},         {{40}, 0.2},        {{50}, 1.0 / 6},
        {{400}, 1.0 / 6},    {{0, true}, 0},      {{0, false, 0.9f}, 1.0},
        {{0, false, 0.91f}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "score " << row.when.score << " buff " << row.when.buff << " bar "
                                        << row.when.bar);
        Apply(row.when);
        EXPECT_NEAR(ShowShare(*tool, 3000, PowerShown, PowerHide), row.share, 0.05);
    }
    Apply({});
}

// Its place lies 1.5 to 4.5 above the ball, -2 to 2 across, and never within 0.8 of a diamond,
// even with diamonds in the middle of the band.
TEST(ToolsRoad, PowerTargetKeepsClearOfEveryDiamond) {
    GameDriver game;
    ASSERT_TRUE(StartOnEmptyField(game));
    PowerToolsObject* tool = e2e::RunCopies<PowerToolsObject>().front();
    const float ballY = game.Find<Ball>()->transform().position().y;
    auto diamonds = engine::SceneRuntime::Current().FindObjectsOfType<DiamondNeedEat>();
    ASSERT_GE(diamonds.size(), 3u);
    const engine::Vector3 at[] = {{0, ballY + 3, 0}, {-1.2f, ballY + 2, 0}, {1.2f, ballY + 4, 0}};
    for (std::size_t i = 0; i < 3; ++i) diamonds[i]->transform().SetPosition(at[i]);
    for (int i = 0; i < 500; ++i) {
        PowerHide(*tool);
        tool->Show();
        ASSERT_EQ(tool->showState, PowerToolsObject::e_show);
        const engine::Vector3 p = tool->thisTimePos;
        ASSERT_GE(p.y, ballY + 1.5f);
        ASSERT_LE(p.y, ballY + 4.5f);
        ASSERT_LE(std::abs(p.x), 2.0f);
        for (const engine::Vector3& d : at) ASSERT_GE(std::hypot(p.x - d.x, p.y - d.y), 0.8f) << p.x << ", " << p.y;
    }
}

// Taken in its very last frame the target still gives 0.01; once the run has failed the ball
// takes nothing from it.
TEST(ToolsRoad, PowerTargetsLastMomentAndAFailedRun) {
    GameDriver game;
    ASSERT_TRUE(StartOnEmptyField(game));
    ToolProbe probe;
    PowerToolsObject* tool = e2e::RunCopies<PowerToolsObject>().front();
    tool->Show();
    ASSERT_TRUE(game.Until([&] { return tool->showTime <= 0; }, 400));
    ASSERT_EQ(tool->showState, PowerToolsObject::e_show);
    tool->OnTriggerEnter2D(BallCollider(game));
    ASSERT_EQ(probe.powers.size(), 1u);
    EXPECT_EQ(probe.powers[0], 0.01f);

    ASSERT_TRUE(e2e::FailRun(game));
    const float bar = PowerbarLogic::Instance().CurrentPowerProgress();
    tool->Show();
    ASSERT_TRUE(game.Until([&] { return tool->showTime < 3.5f; }, 2000));
    tool->OnTriggerEnter2D(BallCollider(game));
    EXPECT_EQ(probe.powers.size(), 1u) << "a hit after the failure";
    EXPECT_EQ(tool->showState, PowerToolsObject::e_show);
    EXPECT_EQ(PowerbarLogic::Instance().CurrentPowerProgress(), bar);
}

// Three letters, then a failure: all four are uncollected and dim again, and any of the four
// may be the next one shown.
TEST(ToolsRoad, AFailureForgetsTheLettersCollected) {
    GameDriver game;
    ASSERT_TRUE(StartOnEmptyField(game));
    ToolProbe probe;
    WordToolObject* word = e2e::RunCopies<WordToolObject>().front();
    for (Word_Type w : {Word_Type::F, Word_Type::L, Word_Type::E}) ASSERT_NO_FATAL_FAILURE(Collect(game, *word, w));
    EXPECT_EQ(word->listTextWord[2]->color.a, word->ColorNewLife.a);
    ASSERT_TRUE(e2e::FailRun(game));
    EXPECT_EQ(probe.newLives, 0);
    for (bool got : word->listNewLife) EXPECT_FALSE(got);
    EXPECT_EQ(word->mListNotGetWord, (std::vector<Word_Type>{Word_Type::L, Word_Type::I, Word_Type::F, Word_Type::E}));
    for (auto& letter : word->listTextWord) EXPECT_FLOAT_EQ(letter->color.a, 0.2f);
    std::set<Word_Type> drawn;
    for (int i = 0; i < 200; ++i) {
        WordHide(*word);
        word->GameProcessChange(EnumClass::e_OnAfterHitDiamond_Normal);
        ASSERT_TRUE(WordShown(*word));
        drawn.insert(word->rad);
    }
    EXPECT_EQ(drawn.size(), 4u);
}

// A collected letter is not drawn again in that run; the others still are.
TEST(ToolsRoad, ACollectedLetterNeverShowsAgainThatRun) {
    GameDriver game;
    ASSERT_TRUE(StartOnEmptyField(game));
    WordToolObject* word = e2e::RunCopies<WordToolObject>().front();
    ASSERT_NO_FATAL_FAILURE(Collect(game, *word, Word_Type::I));
    std::set<Word_Type> drawn;
    for (int i = 0; i < 300; ++i) {
        WordHide(*word);
        word->GameProcessChange(EnumClass::e_OnAfterHitDiamond_Normal);
        ASSERT_TRUE(WordShown(*word));
        drawn.insert(word->rad);
    }
    EXPECT_EQ(drawn, (std::set<Word_Type>{Word_Type::L, Word_Type::F, Word_Type::E}));
}

// The life the word banks brings the ball back at the next failure at once: no offer, no
// video, even with a score that would earn the offer, and it is counted as the life's.
TEST(ToolsRoad, TheBankedLifeRebirthsTheBallAtTheNextFailure) {
    engine::LogCapture quiet;
    GameDriver game;
    ASSERT_TRUE(StartOnEmptyField(game));
    RunStats stats;
    stats.Attach();
    struct Detach {
        RunStats& stats;
        ~Detach() { stats.Detach(); }
    } detach{stats};
    StateLog states;
    WordToolObject* word = e2e::RunCopies<WordToolObject>().front();
    for (Word_Type w : {Word_Type::L, Word_Type::I, Word_Type::F, Word_Type::E})
        ASSERT_NO_FATAL_FAILURE(Collect(game, *word, w));
    ScoreCalculate::Instance().score = ReStartLogic::kRebornScoreNeed;
    ASSERT_TRUE(e2e::FailRun(game));
    UILookAD* offer = game.Find<UILookAD>(true);
    adsdk::VideoOverlay* video = game.Find<adsdk::VideoOverlay>();
    bool offered = false, played = false;
    ASSERT_TRUE(game.Until(
        [&] {
            offered = offered || (offer && offer->gameObject().activeSelf());
            played = played || (video && video->Cover->activeInHierarchy());
            return states.Count(EnumClass::e_WillReborn) > 0;
        },
        600));
    EXPECT_FALSE(offered);
    EXPECT_FALSE(played);
    EXPECT_EQ(states.Count(EnumClass::e_WillShowRestart), 0);
    EXPECT_EQ(stats.rebirthsByLife, 1);
    EXPECT_EQ(stats.rebirthsByVideo, 0);
    EXPECT_EQ(stats.Summary(0)["lives"], 1);
    EXPECT_TRUE(game.Until([&] { return states.Count(EnumClass::e_Ball_Force_Stop) > 0; }, 600))
        << "the ball is back in play";
}

// The turret never shows up to a score of 28, always after the first diamond hit at 29, and
// with chance 3 in 14 from 30 on; never while a buff runs or with the bar above 0.95.
TEST(ToolsRoad, TurretShowsFromAScoreOf29) {
    GameDriver game;
    ASSERT_TRUE(StartOnEmptyField(game));
    BulletToolsObject* turret = e2e::RunCopies<BulletToolsObject>().front();
    struct Row {
        Conditions when;
        double share;
    };
    const Row rows[] = {
        {{0}, 0},  {{27}, 0},   {{28}, 0},      {{29}, 1.0},      {{30}, 3.0 / 14}, {{300}, 3.0 / 14},
        {{29, true}, 0}, {{29, false, 0.95f}, 1.0}, {{29, false, 0.96f}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "score " << row.when.score << " buff " << row.when.buff << " bar "
                                        << row.when.bar);
        Apply(row.when);
        const double share = ShowShare(*turret, 3000, TurretShown, TurretHide);
        if (row.share == 0 || row.share == 1) EXPECT_EQ(share, row.share);
        else EXPECT_NEAR(share, row.share, 0.05);
    }
    Apply({});
}

// The ball sets the turret firing; from then on its trigger is off and a second contact does
// nothing.
TEST(ToolsRoad, TurretsTriggerIsOffWhileItFires) {
    GameDriver game;
    ASSERT_TRUE(StartOnEmptyField(game));
    BulletToolsObject* turret = e2e::RunCopies<BulletToolsObject>().front();
    Apply({29});
    turret->GameProcessChange(EnumClass::e_OnAfterHitDiamond_Normal);
    Apply({});
    ASSERT_EQ(turret->bulletToolState, BulletToolsObject::e_show_but_not_shoot);
    engine::Collider2D* trigger = turret->MainCollider.Get();
    ASSERT_NE(trigger, nullptr);
    game.Frames(2);
    EXPECT_TRUE(trigger->enabled());
    StateLog states;
    turret->OnTriggerEnter2D(BallCollider(game));
    ASSERT_EQ(turret->bulletToolState, BulletToolsObject::e_show_but_shootting);
    game.Frames(1);
    EXPECT_FALSE(trigger->enabled());
    turret->OnTriggerEnter2D(BallCollider(game));
    EXPECT_EQ(states.Count(EnumClass::e_Ball_Force_Stop), 1);
    game.Frames(60);
    EXPECT_FALSE(trigger->enabled()) << "still firing";
    EXPECT_EQ(turret->bulletToolState, BulletToolsObject::e_show_but_shootting);
}
