#include "engine/scene/Input.h"

#include "engine/scene/SceneRuntime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

FrameInput Pointer(bool held, bool pressed, bool released) {
    FrameInput in;
    in.pointerHeld = held;
    in.pointerPressed = pressed;
    in.pointerReleased = released;
    return in;
}

struct Reads {
    bool held, down, up;
};

Reads Read() { return {Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)}; }

void Expect(Reads r, Reads e, const char* what) {
    EXPECT_EQ(r.held, e.held) << what;
    EXPECT_EQ(r.down, e.down) << what;
    EXPECT_EQ(r.up, e.up) << what;
}

}  // namespace

// A press claimed by whoever used it reads as up until it ends, its release included; the
// next press is the player's again.
TEST(Input, AClaimedPressStaysHiddenUntilItIsLetGo) {
    SceneRuntime rt;  // the input lives in the running runtime
    Input::SetFrame(Pointer(true, true, false));
    Input::ClaimPointerUntilRelease();
    Expect(Read(), {false, false, false}, "the frame of the claim");
    Input::SetFrame(Pointer(true, false, false));
    Expect(Read(), {false, false, false}, "still held");
    Input::SetFrame(Pointer(false, false, true));
    Expect(Read(), {false, false, false}, "its release");
    Input::SetFrame(Pointer(true, true, false));
    Expect(Read(), {true, true, false}, "a new press");
    Input::SetFrame(Pointer(false, false, true));
    Expect(Read(), {false, false, true}, "the new press's release");
}

TEST(Input, ClaimingAOneFramePressOrNoPressLeavesLaterFramesAlone) {
    SceneRuntime rt;  // the input lives in the running runtime
    Input::SetFrame(Pointer(false, true, true));  // down and up within the frame
    Input::ClaimPointerUntilRelease();
    Expect(Read(), {false, false, false}, "the quick press");
    Input::SetFrame(Pointer(true, true, false));
    Expect(Read(), {true, true, false}, "the next press");

    Input::SetFrame(Pointer(false, false, false));
    Input::ClaimPointerUntilRelease();  // nothing to claim
    Input::SetFrame(Pointer(true, true, false));
    Expect(Read(), {true, true, false}, "a press after claiming nothing");
    Input::SetFrame(FrameInput{});
}
