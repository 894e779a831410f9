#include "engine/physics/ContactRecorder.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace engine {

namespace {

std::uint32_t SlotOf(b2Fixture* fixture) {
    return static_cast<std::uint32_t>(fixture->GetBody()->GetUserData().pointer);
}

// While b2Body::DestroyFixture ends a fixture's contacts, that fixture is already off the
// body's list, which may then be empty.
bool IsCompound(const b2Fixture* fixture) {
    const b2Fixture* first = fixture->GetBody()->GetFixtureList();
    return first && first->GetNext();
}

SlotPair Ordered(std::uint32_t a, std::uint32_t b) { return a < b ? SlotPair{a, b} : SlotPair{b, a}; }

}  // namespace

void ContactRecorder::BeginStep() {
    begins_.clear();
    ++stepStamp_;
    inStep_ = true;
}

void ContactRecorder::EndStep() {
    inStep_ = false;
    for (const CompoundPair& pair : compound_) {
        if (pair.stepStamp == stepStamp_ && pair.touchingBefore == 0 && pair.touching > 0) begins_.push_back(pair.slots);
    }
    std::erase_if(compound_, [](const CompoundPair& pair) { return pair.touching <= 0; });
}

void ContactRecorder::ForgetSlot(std::uint32_t slot) {
    std::erase_if(compound_, [slot](const CompoundPair& pair) { return pair.slots.a == slot || pair.slots.b == slot; });
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (IsCompound(fa) || IsCompound(fb)) {
        Count(contact, +1);
    } else {
        begins_.push_back({SlotOf(fa), SlotOf(fb)});
    }
}

void ContactRecorder::EndContact(b2Contact* contact) {
    if (IsCompound(contact->GetFixtureA()) || IsCompound(contact->GetFixtureB())) Count(contact, -1);
}

void ContactRecorder::Count(b2Contact* contact, int delta) {
    const SlotPair key = Ordered(SlotOf(contact->GetFixtureA()), SlotOf(contact->GetFixtureB()));
    auto it = std::find_if(compound_.begin(), compound_.end(),
                           [key](const CompoundPair& p) { return p.slots.a == key.a && p.slots.b == key.b; });
    if (it == compound_.end()) {
        // An end without a counted begin: the body gained its extra fixtures while touching.
        if (delta < 0) return;
        it = compound_.insert(compound_.end(), CompoundPair{key});
    }
    if (inStep_ && it->stepStamp != stepStamp_) {
        it->touchingBefore = it->touching;
        it->stepStamp = stepStamp_;
    }
    it->touching += delta;
    // Outside a step (a destroy or disable) nothing is pending, so an ended pair can go now.
    if (!inStep_ && it->touching <= 0) compound_.erase(it);
}

}  // namespace engine
