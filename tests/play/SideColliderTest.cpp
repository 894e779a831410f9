// The screen-edge borders: sized once from the view when the side collider is created, then
// kept just outside the edges of whatever the camera shows.
#include <gtest/gtest.h>

#include "core/EC.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/physics/Collider2D.h"
#include "play/SideCollider.h"

using namespace EnumClass;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr double kFrame = 1.0 / 60;
// 540 / 960 is 0.5625, width over height, so an orthographic size of 4 gives a half width of 2.25.
constexpr float kRatio = 540.0f / 960.0f;

// Members are built in the order they are declared, so the scene runtime exists before any object,
// and sideObj before the borders that Border() parents to it.
class SideColliderTest : public ::testing::Test {
protected:
    SideColliderTest() {
        EC::ResetForTests();
        // The ratio is static and outlives a test, so it is zeroed before each test and again in
        // the destructor.
        SideCollider::whRatio = 0;
        camera.orthographicSize = 4;
        cameraObj.transform().SetPosition({0, 10, -10});
        // Each border needs its box collider before sideObj is switched on below, because that is
        // when the sizes are written.
        for (GameObject* b : {&left, &right, &up, &down}) b->AddComponent<engine::BoxCollider2D>();
        // Wired before it is created, as a template is: creation takes the ratio and sizes.
        sideObj.SetActive(false);
        side = &sideObj.AddComponent<SideCollider>();
        side->leftBorderCollider = left;
        side->rightBorderCollider = right;
        side->upBorderCollider = up;
        side->downBorderCollider = down;
        // Creation happens here, with the camera size and all four borders already in place.
        sideObj.SetActive(true);
    }
    ~SideColliderTest() override { SideCollider::whRatio = 0; }

    GameObject& Border(const char* name) { return GameObject::Create(name, &sideObj.transform()); }
    static Vector2 Size(GameObject& b) { return b.GetComponent<engine::BoxCollider2D>()->size; }

    engine::SceneRuntime rt;
    GameObject& cameraObj = GameObject::Create("Main Camera");
    engine::Camera& camera = cameraObj.AddComponent<engine::Camera>();
    GameObject& sideObj = GameObject::Create("SideCollider", &cameraObj.transform());
    GameObject& left = Border("Left");
    GameObject& right = Border("Right");
    GameObject& up = Border("Up");
    GameObject& down = Border("Down");
    SideCollider* side = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(SideColliderTest, BordersAreSizedAtCreationAndFollowTheViewAfterwards) {
    EXPECT_FLOAT_EQ(SideCollider::whRatio, kRatio);
    // Side borders are 1 thick and 2.5 times the orthographic size long: 4 × 2.5 = 10.
    EXPECT_EQ(Size(left), (Vector2{1, 4 * 2.5f}));
    EXPECT_EQ(Size(right), (Vector2{1, 4 * 2.5f}));
    // The top border's length comes from the half width instead: 2.25 × 2.5 = 5.625.
    EXPECT_NEAR(Size(up).x, 4 * kRatio * 2.5f, 1e-4f);
    EXPECT_NEAR(Size(down).y, 1, 1e-6f);

    rt.Frame(kFrame);
    const float hw = kRatio * 4;
    EXPECT_FLOAT_EQ(side->halfScreenWidth, hw);
    // The centre lies half the border's thickness plus a gap of 0.2 beyond the edge: -2.25 - 0.5 -
    // 0.2 = -2.95. Depth is 0 although the camera stands at -10.
    ExpectNear(left.transform().position(), {-hw - 0.5f - 0.2f, 10, 0});
    ExpectNear(right.transform().position(), {hw + 0.5f + 0.2f, 10, 0});
    ExpectNear(up.transform().position(), {0, 10 + 4 + 0.5f + 0.2f, 0});
    ExpectNear(down.transform().position(), {0, 10 - 4 - 0.5f - 0.2f, 0});

    // The camera climbs and zooms out: positions follow, lengths stay as created.
    const Vector2 before = Size(left);
    cameraObj.transform().SetPosition({0, 13, -10});
    camera.orthographicSize = 6;
    rt.Frame(kFrame);
    // At size 6 the half width is 3.375, so the left centre moves to -4.075.
    ExpectNear(left.transform().position(), {-kRatio * 6 - 0.7f, 13, 0});
    ExpectNear(down.transform().position(), {0, 13 - 6 - 0.7f, 0});
    EXPECT_EQ(Size(left), before);
}

TEST_F(SideColliderTest, PlacesAtOnceWhenARunStartsAndIgnoresOtherPayloads) {
    cameraObj.transform().SetPosition({0, 20, -10});
    // The borders hang under the camera, so their world positions move with it. Only the local
    // position tells whether the collider has placed them.
    const Vector3 unplaced = up.transform().localPosition();
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, std::int32_t{e_After_Start});  // a number, not a state
    EXPECT_EQ(side->eGameState, e_Before_Start);
    EXPECT_EQ(up.transform().localPosition(), unplaced);

    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, e_After_Start);
    EXPECT_EQ(side->eGameState, e_After_Start);
    // No frame has run, so the state message alone must have placed the border: 20 + 4 + 0.5 + 0.2
    // = 24.7.
    EXPECT_NEAR(up.transform().position().y, 20 + 4.7f, 1e-4f);

    GameObject::Destroy(sideObj);
    rt.Frame(kFrame);
    // The destroyed collider must leave no listener behind, or a later state message would call
    // into a dead object.
    EXPECT_EQ(EC::ListenerCount(MSG_GAME_PROCESS_CHANGE), 0u);
}
