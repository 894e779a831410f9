// The level as content builds it: enough diamonds and groups, every piece kind, hidden groups,
// self-ending hit effects, the start button reaching the creator, and anchored groups that never
// cover a diamond slot of the pictures whose slots leave them room.
#include <algorithm>
#include <cmath>

#include "LevelFixture.h"
#include "content/LevelContent.h"
#include "core/GameMain.h"
#include "level/DoorObstacle.h"
#include "level/HalfCircleObstacle.h"
#include "level/LeftRightMove.h"
#include "level/ObjectPoolManager.h"
#include "level/ObstacleSaw.h"
#include "level/SawMove.h"
#include "level/SideBorderObstacle.h"
#include "level/SquareObstacle.h"
#include "level/TriangleObstacleMove.h"

using namespace EnumClass;
using engine::GameObject;
using engine::Vector3;
using level_test::LevelTest;

namespace {

// Each test starts from a level that content::BuildLevel has just assembled inside a loaded scene,
// next to a ball, a camera and a GameMain. The constructor keeps the builder's result in level,
// and the first three tests read its pools, groups and colliders. Two of them check the parts and
// the reaction to the start message; the third lets the groups move and measures their distance to
// the slots with Centre and Extent. The last builds bare borders instead. The base fixture must be
// constructed first, since it resets the singletons, seeds the random stream and fills the
// pictures.
class LevelContentTest : public LevelTest {
protected:
    // refs.ball is set before BuildLevel because the diamond template has to point at it, which
    // the first test compares. One frame then runs before any test body looks at the level.
    LevelContentTest() {
        GameMain::ResetForTests();
        rt.LoadScene("Game", [this] {
            GameObject& ball = MakeBall();
            refs.ball = engine::Ref<GameObject>(&ball);
            GameObject::Create("Main Camera").AddComponent<engine::Camera>().orthographicSize = 4.44f;
            GameObject::Create("GameMain").AddComponent<GameMain>();
            level = content::BuildLevel(refs);
        });
        Frames(1);
    }
    // This runs before the base destructor. The creator callback is static and would outlive the
    // scene, so it is cleared to keep it from reaching the next test.
    ~LevelContentTest() override {
        GameMain::CreatorCreateThingsFirst = nullptr;
        GameMain::ResetForTests();
    }

    // Passing true includes inactive objects. The groups are built hidden, so a search of active
    // objects alone would find nothing to count.
    template <class T>
    int CountInGroups() {
        int n = 0;
        for (auto& g : level.groups) {
            std::vector<T*> found;
            g->GetComponentsInChildren(found, true);
            n += static_cast<int>(found.size());
        }
        return n;
    }

    content::GameSceneRefs refs;
    content::LevelRefs level;
};

// A collider's world centre and the radius of a circle around everything it covers.
Vector3 Centre(const engine::Collider2D& c) { return c.transform().TransformPoint({c.offset.x, c.offset.y, 0}); }

// A box counts as half its diagonal, so a 3 by 4 box at scale 1 gives 2.5 whatever its rotation. A
// polygon gives the distance of its farthest point from the local origin. Another kind of collider
// gives 0 and is treated as a bare point.
float Extent(const engine::Collider2D& c) {
    // fabs keeps a mirrored piece with negative scale from giving a negative radius, and taking
    // the larger axis makes the circle too big rather than too small under uneven scale.
    const float scale = std::max(std::fabs(c.transform().lossyScale().x), std::fabs(c.transform().lossyScale().y));
    if (auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&c)) return circle->radius * scale;
    if (auto* box = dynamic_cast<const engine::BoxCollider2D*>(&c)) return 0.5f * box->size.Magnitude() * scale;
    float r = 0;
    if (auto* poly = dynamic_cast<const engine::PolygonCollider2D*>(&c))
        for (engine::Vector2 p : poly->points) r = std::max(r, p.Magnitude());
    return r * scale;
}

}  // namespace

TEST_F(LevelContentTest, BuildsEnoughDiamondsAndHiddenGroupsOfEveryPieceKind) {
    // Fatal on failure, because the lines below dereference these refs.
    ASSERT_TRUE(level.pool && level.obstacles && level.effects && level.diamondTemplate);
    const auto& couples = level.pool->GetObject();
    ASSERT_FALSE(couples.empty());
    EXPECT_EQ(couples.front().E_SceneObjectType, E_Normal_Diamond_NeedEat);
    EXPECT_GE(couples.front().InitNumber, 12);
    EXPECT_FALSE(level.diamondTemplate->activeSelf());
    EXPECT_EQ(level.diamondTemplate->GetComponent<DiamondNeedEat>()->Ball, refs.ball);

    ASSERT_GE(level.groups.size(), 8u);
    for (auto& g : level.groups) EXPECT_FALSE(g->activeSelf()) << g->name();
    EXPECT_GT(CountInGroups<SquareObstacle>(), 0);
    EXPECT_GT(CountInGroups<HalfCircleObstacle>(), 0);
    EXPECT_GT(CountInGroups<DoorObstacle>(), 0);
    EXPECT_GT(CountInGroups<ObstacleSaw>(), 0);
    EXPECT_GT(CountInGroups<SawMove>(), 0);
    // An exact count, unlike its neighbours, so adding or dropping a triangle in the content means
    // changing this number too.
    EXPECT_EQ(CountInGroups<TriangleObstacleMove>(), 3);
    EXPECT_GT(CountInGroups<LeftRightMove>(), 0);
    // Every piece can be touched.
    for (auto& g : level.groups) {
        std::vector<Obstacle*> pieces;
        g->GetComponentsInChildren(pieces, true);
        EXPECT_FALSE(pieces.empty()) << g->name();
        // The collider has to sit on the same object as the Obstacle; one on a parent or child
        // does not satisfy this lookup.
        for (Obstacle* p : pieces) EXPECT_NE(p->GetComponent<engine::Collider2D>(), nullptr) << g->name();
    }
    EXPECT_EQ(level.obstacles->GetAllObstacle().size(), level.groups.size());
}

TEST_F(LevelContentTest, StartButtonLaysTheDiamondsAndHitEffectsEndByThemselves) {
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_On_StartButtonTransition);
    EXPECT_EQ(SceneObjectCreator::Instance().ListRunTimeDiamond.size(), 12u);
    for (const char* name : {"HitDiamondEffect", "CriticalHitDiamondEffect"}) {
        SCOPED_TRACE(name);
        GameObject* effect = ObjectPool::Instance().GetPooledObject(name, 1);
        ASSERT_NE(effect, nullptr);
        // Sixty frames are one second of game time. The test never switches the copy off itself,
        // so it must have ended on its own within that second.
        Frames(60);
        EXPECT_FALSE(effect->activeSelf());
    }
}

TEST_F(LevelContentTest, AnchoredGroupsNeverCoverADiamondSlotWhereTheyFit) {
    std::vector<GameObject*> anchored;
    for (auto& g : level.groups)
        if (g->name() != "Slider" && g->name() != "DiagonalSaw") anchored.push_back(g.Get());
    ConfigData& config = ConfigData::Instance();
    // E_TYPE_3 is not listed, so a pass says nothing about groups placed on that picture.
    for (E_Pic_Type type : {E_TYPE_0, E_TYPE_1, E_TYPE_2, E_TYPE_4, E_TYPE_5}) {
        for (const Vector3& anchor : *config.GetObstacleAncher(type)) {
            SCOPED_TRACE(testing::Message() << "picture " << type << " anchor " << anchor.x << "," << anchor.y);
            // The groups share one anchor and run together. They may overlap, because each is
            // measured against the slots and not against the others.
            for (GameObject* g : anchored) {
                g->SetActive(true);
                g->transform().SetPosition(anchor);
            }
            for (int frame = 0; frame < 600; ++frame) {
                Frames(1);
                // Sampling every fifth frame turns the 600 frames, ten seconds of movement, into
                // 120 measurements per anchor.
                if (frame % 5) continue;
                for (GameObject* g : anchored) {
                    std::vector<engine::Collider2D*> colliders;
                    g->GetComponentsInChildren(colliders);
                    for (engine::Collider2D* c : colliders)
                        for (const auto& slot : *config.GetDiamondPosList(type)) {
                            // The gap runs from the slot's centre to the edge of the piece's
                            // circle. A piece of extent 0.7 centred 1.2 away leaves 0.5 and
                            // passes; at 0.9 it leaves 0.2 and fails.
                            const float gap = Vector3::Distance(Centre(*c), slot.Pos) - Extent(*c);
                            ASSERT_GE(gap, 0.25f) << g->name() << " covers slot " << slot.Index;
                        }
                }
            }
            for (GameObject* g : anchored) g->SetActive(false);
        }
    }
}

TEST_F(LevelContentTest, BorderObstaclesFailTheBallAndOnlyTheSideAndBottomOnesRecycle) {
    struct Row {
        Scene_Object_Type side;
        bool recycles;
    };
    const Row rows[] = {{E_Left_Border, true}, {E_Right_Border, true}, {E_Down_Border, true}, {E_Up_Border, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.side);
        GameObject& border = GameObject::Create("Border");
        content::AddBorderObstacle(border, row.side);
        const Obstacle* piece = border.GetComponent<Obstacle>();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->ObjectType, row.side);
        // Comparing the cast with the flag checks both directions: the upper border must be an
        // Obstacle of some other class, not merely lack recycling.
        EXPECT_EQ(dynamic_cast<const SideBorderObstacle*>(piece) != nullptr, row.recycles);
        EXPECT_NE(border.GetComponent<engine::Rigidbody2D>(), nullptr);
    }
    // A type that is no border must leave the object without an Obstacle.
    GameObject& other = GameObject::Create("NotABorder");
    content::AddBorderObstacle(other, E_Square_Obstacle);
    EXPECT_EQ(other.GetComponent<Obstacle>(), nullptr);
}
