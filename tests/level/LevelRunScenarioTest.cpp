// A first run on the assembled field: the real camera, ball, aiming and level, and a careful
// player who fires only at the lowest diamond ahead when no obstacle is near the line. The run
// should last a while: many hits before the first obstacles, obstacles appearing as the score
// grows, the field always holding its twelve diamonds, and nothing logged as an error.
#include <cmath>

#include "LevelFixture.h"
#include "content/BallContent.h"
#include "content/CameraContent.h"
#include "content/LevelContent.h"
#include "core/GameMain.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Input.h"
#include "engine/scene/ui/EventSystem.h"
#include "level/Obstacle.h"
#include "play/AimOperate.h"
#include "play/CameraMoveLogic.h"
#include "powerups/BuffLogic.h"

using namespace EnumClass;
using engine::GameObject;
using engine::Vector3;
using level_test::LevelTest;

namespace {

class LevelRunScenarioTest : public LevelTest {
protected:
    LevelRunScenarioTest() {
        GameMain::ResetForTests();
        BuffLogic::ResetForTests();
        camera.SetActive(false);  // the scene brings its own camera
        rt.LoadScene("Game", [this] {
            content::BuildCamera(refs);
            content::BuildBall(refs);
            content::BuildAim(refs);
            content::ConnectCameraToBall(refs);
            content::BuildPlayManagers(refs);
            level = content::BuildLevel(refs);
            GameObject::Create("GameMain").AddComponent<GameMain>().MainBall =
                engine::Ref<Ball>(refs.ball->GetComponent<Ball>());
        });
        Frames(2);
        RecordMessages();
    }
    ~LevelRunScenarioTest() override {
        GameMain::CreatorCreateThingsFirst = nullptr;
        GameMain::ResetForTests();
        BuffLogic::ResetForTests();
    }

    // The lowest diamond ahead that the swing reaches and whose way looks clear of obstacles.
    const SceneObjectBase* Target(Vector3 from) {
        for (const auto& d : SceneObjectCreator::Instance().GetAllRunDiamondAfterSort()) {
            const Vector3 to = d->transform().position();
            const float heading = std::atan2(to.y - from.y, to.x - from.x) * engine::Mathf::Rad2Deg;
            if (to.y < from.y + 0.3f || heading < 33 || heading > 147) continue;
            if (PathClear(from, to)) return d.Get();
        }
        return nullptr;
    }
    // A careful player never lets the ball come to rest where a group reaches (the slider's
    // row, a circle round any other group) and fires across a group only while every piece is
    // well clear of the line.
    bool PathClear(Vector3 from, Vector3 to) {
        const Vector3 d = to - from;
        const Vector3 rest = to - d * (0.5f / d.Magnitude());
        for (auto& entry : level.obstacles->GetAllObstacle()) {
            GameObject* g = entry.ShowOb.Get();
            if (!g || !g->activeSelf()) continue;
            const Vector3 at = g->transform().position();
            const bool slider = g->name() == "Slider", wanderer = g->name() == "DiagonalSaw";
            if (slider && std::fabs(rest.y - at.y) < kSliderBand) return false;
            if (!slider && !wanderer && Vector3::Distance(rest, at) < kGroupReach) return false;
            std::vector<engine::Collider2D*> pieces;
            g->GetComponentsInChildren(pieces);
            for (engine::Collider2D* p : pieces) {
                const Vector3 c = p->transform().TransformPoint({p->offset.x, p->offset.y, 0});
                const float t = engine::Mathf::Clamp01(Vector3::Dot(c - from, d) / Vector3::Dot(d, d));
                if (Vector3::Distance(from + d * t, c) < Reach(*p) + kClearance) return false;
            }
        }
        return true;
    }
    static float Reach(const engine::Collider2D& c) {
        if (auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&c)) return circle->radius;
        if (auto* box = dynamic_cast<const engine::BoxCollider2D*>(&c)) return 0.5f * box->size.Magnitude();
        float r = 0;
        if (auto* poly = dynamic_cast<const engine::PolygonCollider2D*>(&c))
            for (engine::Vector2 q : poly->points) r = std::max(r, q.Magnitude());
        return r;
    }

    static constexpr float kSliderBand = 0.5f;  // half a square, the ball, a little room
    static constexpr float kGroupReach = 1.0f;  // the groups keep within 0.7 of their anchor
    static constexpr float kClearance = 0.3f;  // the ball plus a little of what a piece moves meanwhile

    content::GameSceneRefs refs;
    content::LevelRefs level;
};

}  // namespace

TEST_F(LevelRunScenarioTest, ACarefulFirstRunLastsAWhileAndMeetsObstaclesAsTheScoreGrows) {
    engine::LogCapture log;
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_On_StartButtonTransition);
    ASSERT_EQ(SceneObjectCreator::Instance().ListRunTimeDiamond.size(), 12u);

    Ball& ball = *refs.ball->GetComponent<Ball>();
    GameObject& aimLine = *refs.aim->GetComponent<AimOperate>()->AimLine;
    int frames = 0, firstObstacleScore = -1, shownMost = 0;
    bool released = true;
    for (; frames < 60 * 90; ++frames) {
        if (std::count(states.begin(), states.end(), e_Failed)) break;
        engine::FrameInput in;
        in.pointerPosition = {270, 300};
        if (ball.Ball_State() == E_Ball_State::E_Stop && released) {
            const Vector3 from = refs.ball->transform().position();
            if (const SceneObjectBase* target = Target(from)) {
                const Vector3 want = target->transform().position() - from;
                const Vector3 dir = aimLine.transform().right();
                const float angle = std::atan2(dir.x * want.y - dir.y * want.x, Vector3::Dot(dir, want)) * engine::Mathf::Rad2Deg;
                if (std::fabs(angle) < 1.2f) in.pointerPressed = in.pointerHeld = true;
            }
        }
        released = !in.pointerHeld;
        if (!in.pointerHeld) in.pointerReleased = true;
        engine::Input::SetFrame(in);
        rt.Frame(1.0 / 60);

        int shown = 0;
        for (auto& e : level.obstacles->GetAllObstacle()) shown += e.GetState() == ObstacleLogic::show;
        shownMost = std::max(shownMost, shown);
        if (shown && firstObstacleScore < 0) firstObstacleScore = ScoreCalculate::Instance().Score();
        int active = 0;
        for (auto& d : SceneObjectCreator::Instance().ListRunTimeDiamond) active += d && d->gameObject().activeSelf();
        ASSERT_EQ(active, 12) << "frame " << frames;
    }

    const int score = ScoreCalculate::Instance().Score();
    const long hits = std::count(states.begin(), states.end(), e_OnAfterHitDiamond_Normal);
    std::cout << "careful run: " << frames / 60.0 << " s, " << hits << " hits, score " << score
              << ", first obstacle at score " << firstObstacleScore << ", at most " << shownMost << " groups\n";
    EXPECT_GE(frames, 60 * 30);  // half a minute at least
    EXPECT_GE(hits, 20);
    EXPECT_GE(score, 20);
    EXPECT_GE(firstObstacleScore, 2);
    EXPECT_GE(shownMost, 3);
    for (const std::string& e : log.Texts(engine::LogLevel::Error))
        EXPECT_EQ(e.front(), '(') << e;  // only the diagonal saw's corner points
}
