/*
 * Feeds points with known answers through an orthographic camera's conversions between world,
 * viewport and screen space and compares the results. Viewport x and y run from 0 to 1 across the
 * visible rectangle, screen x and y are pixels, and z in both is the distance from the camera
 * along world z. The cases share one portrait camera and then change its position, roll or pixel
 * rectangle before converting. The last one collapses the rectangle to nothing and asks for finite
 * results.
 */
#include "engine/math/OrthoCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Portrait 9:16 at 1080 x 1920: 10 units high, 5.625 wide.
OrthoCamera PortraitCamera() {
    OrthoCamera camera;
    camera.position = {1, 2, -10};
    // This is half the visible height, so 5 gives 10 units; the width follows from the aspect of
    // pixelRect.
    camera.orthographicSize = 5;
    camera.pixelRect = {0, 0, 1080, 1920};
    return camera;
}

TEST(OrthoCamera, ViewportCornersAreTheVisibleRectangle) {
    const OrthoCamera camera = PortraitCamera();
    EXPECT_FLOAT_EQ(0.5625f, camera.aspect());
    EXPECT_FLOAT_EQ(10.0f, camera.VisibleHeight());
    EXPECT_FLOAT_EQ(5.625f, camera.VisibleWidth());
    struct Row {
        Vector3 viewport, world, screen;
    };
    // The last row traced: x is 1 + (0.25 - 0.5) * 5.625 = 1 - 1.40625, y is 2 + (0.75 - 0.5) * 10
    // = 4.5, and z is -10 + 3 = -7.
    const Row rows[] = {
        {{0, 0, 10}, {1 - 2.8125f, -3, 0}, {0, 0, 10}},
        {{1, 1, 10}, {1 + 2.8125f, 7, 0}, {1080, 1920, 10}},
        {{0, 1, 10}, {1 - 2.8125f, 7, 0}, {0, 1920, 10}},
        {{0.5f, 0.5f, 10}, {1, 2, 0}, {540, 960, 10}},
        {{0.25f, 0.75f, 3}, {1 - 1.40625f, 4.5f, -7}, {270, 1440, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "viewport " << row.viewport.x << "," << row.viewport.y);
        ExpectNear(row.world, camera.ViewportToWorldPoint(row.viewport));
        ExpectNear(row.viewport, camera.WorldToViewportPoint(row.world));
        ExpectNear(row.screen, camera.WorldToScreenPoint(row.world));
        ExpectNear(row.viewport, camera.ScreenToViewportPoint(row.screen));
    }
}

TEST(OrthoCamera, RolledCameraSeesTheWorldTurnedBack) {
    OrthoCamera camera = PortraitCamera();
    camera.position = {0, 0, -10};
    camera.rotation = 90;  // the camera's right now points along world +y
    const float halfWidth = 2.8125f;
    // One unit along each of the camera's own axes lands on the matching viewport axis.
    ExpectNear({0.5f + 1 / (2 * halfWidth), 0.5f, 10}, camera.WorldToViewportPoint({0, 1, 0}));
    // World -x is the camera's up after the quarter turn, and one unit of the 10 visible is 0.1 of
    // the viewport.
    ExpectNear({0.5f, 0.5f + 0.1f, 10}, camera.WorldToViewportPoint({-1, 0, 0}));
    // The top-right corner of the view sits up-left in the world.
    ExpectNear({-5, halfWidth, 0}, camera.ViewportToWorldPoint({1, 1, 10}));
}

TEST(OrthoCamera, WorldToScreenToWorldRoundTrips) {
    struct Row {
        const char* name;
        float rotation;
        PixelRect rect;
    };
    const Row rows[] = {
        {"full window", 0, {0, 0, 1080, 1920}},
        {"letterboxed", 0, {100, 40, 540, 960}},
        {"rolled a few degrees", -3.5f, {0, 0, 720, 1280}},
        {"rolled and offset", 12, {33, 7, 600, 900}},
    };
    // The point at y = 100 lies far outside the view, so the conversions must not clamp to the
    // visible rectangle.
    const Vector3 points[] = {{0, 0, 0}, {2.4f, -4.9f, 0}, {-7, 3, 1.5f}, {0.01f, 100, -2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OrthoCamera camera = PortraitCamera();
        camera.rotation = row.rotation;
        camera.pixelRect = row.rect;
        for (Vector3 p : points) {
            SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
            Vector3 screen = camera.WorldToScreenPoint(p);
            EXPECT_NEAR(p.z - camera.position.z, screen.z, 1e-5f);
            ExpectNear(p, camera.ScreenToWorldPoint(screen), 1e-3f);
        }
    }
}

TEST(OrthoCamera, CollapsedRectStaysFinite) {
    OrthoCamera camera = PortraitCamera();
    // With no width and no height, both the aspect and the pixel-to-viewport step would divide
    // zero or ten by zero.
    camera.pixelRect = {0, 0, 0, 0};
    Vector3 viewport = camera.ScreenToViewportPoint({10, 10, 0});
    EXPECT_EQ(0.0f, viewport.x);
    EXPECT_EQ(0.0f, viewport.y);
    Vector3 world = camera.ScreenToWorldPoint({10, 10, 0});
    EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y));
}

}  // namespace
}  // namespace engine
