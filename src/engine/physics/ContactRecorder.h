#pragma once
// The world's Box2D contact listener. It only records: Box2D aborts if the world is changed
// from inside a callback, so begin contacts are queued as pairs of body slots and handed out
// after the step. A body made of several fixtures (a concave polygon) touches another body
// through several Box2D contacts; the recorder counts those so that the pair begins once,
// when the first of them starts and none was touching before the step.
// Bodies carry their slot index in b2Body user data.
#include <cstdint>
#include <vector>

#include <box2d/b2_world_callbacks.h>

namespace engine {

struct SlotPair {
    std::uint32_t a, b;
};

class ContactRecorder final : public b2ContactListener {
public:
    // Clears the queue; the begins recorded until EndStep belong to the coming step.
    void BeginStep();
    // Adds the pairs of several-fixture bodies that started touching during the step.
    void EndStep();
    // The pairs that began touching during the last step, in Box2D's order.
    const std::vector<SlotPair>& begins() const { return begins_; }
    // Drops every count that names this slot: its contacts are gone (body destroyed, disabled
    // or given new fixtures) and the slot may be reused.
    void ForgetSlot(std::uint32_t slot);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    struct CompoundPair {
        SlotPair slots;
        int touching = 0;        // Box2D contacts between the two bodies that touch now
        int touchingBefore = 0;  // the same before the current step
        std::uint32_t stepStamp = 0;
    };
    void Count(b2Contact* contact, int delta);

    std::vector<SlotPair> begins_;
    std::vector<CompoundPair> compound_;
    std::uint32_t stepStamp_ = 0;
    bool inStep_ = false;
};

}  // namespace engine
