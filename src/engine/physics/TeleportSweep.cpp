/*
 * Collects the bodies that a mover's shapes passed over between an earlier pose and its current
 * one. Run puts one box around both poses, asks the world for fixtures in it, and gives each
 * remaining body an exact distance test against the swept shapes. Filters and last-step contacts
 * are checked first, so the costly test runs on few bodies. The mover must already stand at its
 * new pose, since its transform is the end of the sweep.
 */
#include "engine/physics/TeleportSweep.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

namespace engine {

namespace {

bool FiltersMeet(const b2Filter& a, const b2Filter& b) {
    // Both sides must accept: category 1 with mask 2 meets category 2 with mask 1, but not
    // category 2 with mask 4.
    return (a.categoryBits & b.maskBits) != 0 && (b.categoryBits & a.maskBits) != 0;
}

class CandidateQuery final : public b2QueryCallback {
public:
    CandidateQuery(const b2Body& mover, std::vector<const b2Body*>& out) : mover_(mover), out_(out) {}

    bool ReportFixture(b2Fixture* fixture) override {
        const b2Body* body = fixture->GetBody();
        if (body == &mover_) return true;
        // The mover's first fixture speaks for all of them. It exists, because Run returns early
        // for a body without fixtures.
        if (!FiltersMeet(mover_.GetFixtureList()->GetFilterData(), fixture->GetFilterData())) return true;
        // A body is reported once per fixture in the box, but must be listed once. Returning true
        // keeps the query going; false would end it.
        if (std::find(out_.begin(), out_.end(), body) == out_.end()) out_.push_back(body);
        return true;
    }

private:
    const b2Body& mover_;
    std::vector<const b2Body*>& out_;
};

bool TouchingAtLastStep(const b2Body& mover, const b2Body* other) {
    for (const b2ContactEdge* edge = mover.GetContactList(); edge; edge = edge->next) {
        if (edge->other == other && edge->contact->IsTouching()) return true;
    }
    return false;
}

// The piece at both ends of the move, as one point cloud in world space: GJK only needs
// support points, so the hull never has to be built.
struct SweptPiece {
    b2Vec2 points[2 * b2_maxPolygonVertices];
    b2DistanceProxy proxy;

    SweptPiece(const b2Shape& shape, const b2Transform& from, const b2Transform& to) {
        int n = 0;
        if (shape.GetType() == b2Shape::e_circle) {
            const auto& circle = static_cast<const b2CircleShape&>(shape);
            // Two centres with the circle's radius around them form a capsule, which is exactly
            // the area a circle sweeps on a straight move.
            points[n++] = b2Mul(from, circle.m_p);
            points[n++] = b2Mul(to, circle.m_p);
        } else {
            // Anything but a circle is read as a polygon, so the mover may carry only these two
            // kinds of shape.
            const auto& poly = static_cast<const b2PolygonShape&>(shape);
            for (int k = 0; k < poly.m_count; ++k) {
                points[n++] = b2Mul(from, poly.m_vertices[k]);
                points[n++] = b2Mul(to, poly.m_vertices[k]);
            }
        }
        // The proxy points into this object's own array. A copy would still refer to the
        // original's points, which is why copying is deleted below.
        proxy.m_vertices = points;
        proxy.m_count = n;
        proxy.m_radius = shape.m_radius;
    }
    SweptPiece(const SweptPiece&) = delete;
    SweptPiece& operator=(const SweptPiece&) = delete;
};

bool SweptOverlaps(const b2Body& mover, const b2Transform& from, const b2Body& other) {
    for (const b2Fixture* f = mover.GetFixtureList(); f; f = f->GetNext()) {
        const SweptPiece swept(*f->GetShape(), from, mover.GetTransform());
        for (const b2Fixture* g = other.GetFixtureList(); g; g = g->GetNext()) {
            b2DistanceInput input;
            input.proxyA = swept.proxy;
            input.proxyB.Set(g->GetShape(), 0);
            // The swept points are in world space already; a second transform would move them
            // twice.
            input.transformA.SetIdentity();
            input.transformB = other.GetTransform();
            input.useRadii = true;
            b2SimplexCache cache;
            // Zero tells GJK there is no earlier simplex to start from.
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            // The same test b2TestOverlap applies to a single pose.
            if (output.distance < 10.0f * b2_epsilon) return true;
        }
    }
    return false;
}

}  // namespace

void TeleportSweep::Run(const b2World& world, const b2Body& mover, const b2Transform& from,
                        std::vector<const b2Body*>& crossed) {
    b2AABB box;
    bool first = true;
    for (const b2Fixture* f = mover.GetFixtureList(); f; f = f->GetNext()) {
        b2AABB a, b;
        f->GetShape()->ComputeAABB(&a, from, 0);
        f->GetShape()->ComputeAABB(&b, mover.GetTransform(), 0);
        // A box holding both ends also holds the straight path between them.
        a.Combine(b);
        if (first) {
            box = a;
            first = false;
        } else {
            box.Combine(a);
        }
    }
    // Without fixtures the box was never filled in, and there is nothing to sweep.
    if (first) return;
    candidates_.clear();
    CandidateQuery query(mover, candidates_);
    world.QueryAABB(&query, box);
    for (const b2Body* other : candidates_) {
        if (TouchingAtLastStep(mover, other)) continue;
        if (SweptOverlaps(mover, from, *other)) crossed.push_back(other);
    }
}

}  // namespace engine
