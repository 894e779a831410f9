// The bonus tools in the assembled game: the power target's power by how much of it is left,
// the word that banks a life, the turret's bullets against square pieces, and a field so
// crowded that a tool finds no place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayField.h"
#include "core/ToolObjectData.h"
#include "engine/base/Log.h"
#include "engine/scene/physics/Collider2D.h"
#include "level/SquareObstacle.h"
#include "play/CameraMoveLogic.h"
#include "powerups/BulletToolsObject.h"
#include "powerups/PowerToolsObject.h"
#include "powerups/WordToolObject.h"
#include "support/GameDriver.h"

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

struct LogProbe {
    std::vector<engine::LogLine> lines;
    LogProbe() {
        engine::Log::SetObserver([this](const engine::LogLine& l) { lines.push_back(l); });
    }
    ~LogProbe() { engine::Log::SetObserver({}); }
    LogProbe(const LogProbe&) = delete;
    LogProbe& operator=(const LogProbe&) = delete;
    int Count(engine::LogLevel level, const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.level == level && l.text.find(part) != std::string::npos;
        return n;
    }
};

template <class T>
std::vector<T*> Tools(GameDriver& game) {
    std::vector<T*> out;
    for (T* t : engine::SceneRuntime::Current().FindObjectsOfType<T>(true))
        if (t->gameObject().name().find("Template") == std::string::npos) out.push_back(t);
    (void)game;
    return out;
}

engine::Collider2D& BallCollider(GameDriver& game) { return *game.Find<Ball>()->gameObject().GetComponent<engine::Collider2D>(); }

bool StartOnEmptyField(GameDriver& game) {
    game.Frames(5);
    if (!game.StartRun()) return false;
    game.Frames(30);
    e2e::ClearField();
    return true;
}

}  // namespace

// Each run holds copies of all three tools, hidden until their own logic shows them.
TEST(ToolsRoad, ARunHoldsHiddenCopiesOfEveryTool) {
    GameDriver game;
    ASSERT_TRUE(StartOnEmptyField(game));
    const auto powers = Tools<PowerToolsObject>(game);
    const auto words = Tools<WordToolObject>(game);
    const auto turrets = Tools<BulletToolsObject>(game);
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
    PowerToolsObject* tool = Tools<PowerToolsObject>(game).front();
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
    LogProbe log;
    WordToolObject* word = Tools<WordToolObject>(game).front();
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
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "new life!"), 1);
    // The game's own line at error level: the run summary must not count it as an error.
    for (const engine::LogLine& l : log.lines) {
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
    BulletToolsObject* turret = Tools<BulletToolsObject>(game).front();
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
    LogProbe log;
    PowerToolsObject* tool = Tools<PowerToolsObject>(game).front();
    tool->Show();
    EXPECT_EQ(tool->showState, PowerToolsObject::e_hide);
    EXPECT_FALSE(tool->gameObject().activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "no free place"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
}
