/*
 * Checks and tidies outlines, and splits them into convex pieces by clipping ears and then
 * greedily merging the triangles. PartitionConvex works on indices into the caller's outline, so
 * shared edges are matched by exact integers and points are copied out only at the end. It needs a
 * simple counter-clockwise outline: SignedArea tells the winding, Clean removes near-duplicates
 * and straight points, and IsSimple finds crossings. No state is kept between calls.
 */
#include "engine/physics/PolygonPartition.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::polygon {

namespace {

// Doubles throughout: the turn tests decide which triangles exist, and float rounding on
// nearly straight outlines would flip them.
struct P {
    double x, y;
};

P ToP(Vector2 v) { return {v.x, v.y}; }

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// With o = (0,0), a = (2,0), b = (0,1) it is 2 * 1 - 0 * 0 = 2.
double Cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double Dot(P o, P a, P b) { return (a.x - o.x) * (b.x - o.x) + (a.y - o.y) * (b.y - o.y); }

double Length(P a, P b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A turn counts as straight when its sine is below this.
constexpr double kStraightSine = 1e-6;

bool IsStraight(P prev, P cur, P next) {
    // The cross product is the sine times both edge lengths, so multiplying the limit by them
    // avoids a division. A zero-length edge gives 0 <= 0 and counts as straight, and so does a
    // spike that doubles back.
    return std::abs(Cross(cur, prev, next)) <= kStraightSine * Length(cur, prev) * Length(cur, next);
}

int Sign(double v) { return (v > 0) - (v < 0); }

// Only a bounding-box test: p must already be known to lie on the line through a and b.
bool OnSegment(P a, P b, P p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(P a, P b, P c, P d) {
    int d1 = Sign(Cross(a, b, c)), d2 = Sign(Cross(a, b, d));
    int d3 = Sign(Cross(c, d, a)), d4 = Sign(Cross(c, d, b));
    // Opposite signs on both sides mean a proper crossing. Touching ends and overlapping collinear
    // segments give a zero sign instead and are caught below.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && OnSegment(a, b, c)) || (d2 == 0 && OnSegment(a, b, d)) ||
           (d3 == 0 && OnSegment(c, d, a)) || (d4 == 0 && OnSegment(c, d, b));
}

// Scale of the outline, so that "flat" means the same for a bead and for a wall.
double AreaTolerance(std::span<const Vector2> pts) {
    // Reads the first point unconditionally, so the list must not be empty.
    double minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
    for (Vector2 v : pts) {
        minX = std::min<double>(minX, v.x), maxX = std::max<double>(maxX, v.x);
        minY = std::min<double>(minY, v.y), maxY = std::max<double>(maxY, v.y);
    }
    double extent = std::max(maxX - minX, maxY - minY);
    // Squared because it is compared with cross products, which are areas: an extent of 10 gives
    // 1e-10.
    return 1e-12 * extent * extent;
}

using Piece = std::vector<int>;

bool ConvexIndices(const Piece& piece, std::span<const Vector2> pts, double eps) {
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
        P a = ToP(pts[piece[(i + n - 1) % n]]), b = ToP(pts[piece[i]]), c = ToP(pts[piece[(i + 1) % n]]);
        // Slightly negative turns pass, so a join that leaves a straight corner still counts as
        // convex and the corner can be dropped afterwards.
        if (Cross(a, b, c) < -eps) return false;
    }
    return true;
}

// The two pieces joined along an edge they share, or empty if they share none.
Piece JoinAlongSharedEdge(const Piece& p, const Piece& q) {
    const size_t m = p.size(), k = q.size();
    for (size_t i = 0; i < m; ++i) {
        int u = p[i], v = p[(i + 1) % m];
        for (size_t j = 0; j < k; ++j) {
            // Both pieces wind the same way, so an edge they share runs u to v in one and v to u
            // in the other.
            if (q[j] != v || q[(j + 1) % k] != u) continue;
            Piece joined;
            joined.reserve(m + k - 2);
            // Example: p = {0,1,2} and q = {0,2,3} share u = 2, v = 0. This loop gives 0,1,2 and
            // the next adds 3, so the winding is kept and neither end of the edge appears twice.
            for (size_t s = 0; s < m; ++s) joined.push_back(p[(i + 1 + s) % m]);  // v ... u
            for (size_t s = 2; s < k; ++s) joined.push_back(q[(j + s) % k]);      // after u, before v
            return joined;
        }
    }
    return {};
}

// Straight points inside a merged piece only cost vertices.
void DropStraightPoints(Piece& piece, std::span<const Vector2> pts) {
    for (size_t i = 0; piece.size() > 3 && i < piece.size();) {
        const size_t n = piece.size();
        if (IsStraight(ToP(pts[piece[(i + n - 1) % n]]), ToP(pts[piece[i]]), ToP(pts[piece[(i + 1) % n]]))) {
            // The index stays put, because the next point has just moved into this slot.
            piece.erase(piece.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace

double SignedArea(std::span<const Vector2> outline) {
    double twice = 0;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        P a = ToP(outline[i]), b = ToP(outline[(i + 1) % n]);
        // Shoelace sum: the parts outside the outline cancel, and a counter-clockwise unit square
        // adds up to 2, hence an area of 1.
        twice += a.x * b.y - a.y * b.x;
    }
    return twice / 2;
}

std::vector<Vector2> Clean(std::span<const Vector2> outline, float weldDistance) {
    std::vector<Vector2> out;
    out.reserve(outline.size());
    for (Vector2 v : outline) {
        // Measured from the last point kept, not the last one read, so a run of tiny steps cannot
        // vanish whole: with a weld distance of 1, points at 0, 0.6 and 1.2 keep 0 and 1.2.
        if (out.empty() || Vector2::Distance(out.back(), v) > weldDistance) out.push_back(v);
    }
    while (out.size() > 1 && Vector2::Distance(out.back(), out.front()) <= weldDistance) out.pop_back();
    // Removing one straight point can straighten its neighbour, so repeat until none is left.
    for (bool dropped = true; dropped && out.size() >= 3;) {
        dropped = false;
        for (size_t i = 0; out.size() >= 3 && i < out.size();) {
            const size_t n = out.size();
            if (IsStraight(ToP(out[(i + n - 1) % n]), ToP(out[i]), ToP(out[(i + 1) % n]))) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
            } else {
                ++i;
            }
        }
    }
    // Fewer than three points may remain, for example when all lie on one line; IsSimple and
    // PartitionConvex both return false for those.
    return out;
}

bool IsSimple(std::span<const Vector2> outline) {
    const size_t n = outline.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        P a = ToP(outline[i]), b = ToP(outline[(i + 1) % n]);
        // A neighbour that doubles back along this edge overlaps it.
        P c = ToP(outline[(i + 2) % n]);
        // A positive dot product puts a and c on the same side of b: a = (0,0), b = (2,0), c =
        // (1,0) gives 2. A straight continuation gives a negative value and is allowed.
        if (Sign(Cross(a, b, c)) == 0 && Dot(b, a, c) > 0) return false;
        // Starts two edges on, since the next edge always shares point b, and looks only forward
        // so that each pair is tested once.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsMeet(a, b, ToP(outline[j]), ToP(outline[(j + 1) % n]))) return false;
        }
    }
    return true;
}

bool IsConvex(std::span<const Vector2> ccwOutline) {
    const size_t n = ccwOutline.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        // Looks at local turns only. A five-pointed star drawn in one stroke also turns left
        // everywhere, so ruling out crossings is left to IsSimple.
        if (Cross(ToP(ccwOutline[i]), ToP(ccwOutline[(i + 1) % n]), ToP(ccwOutline[(i + 2) % n])) <= 0) return false;
    }
    return true;
}

std::vector<Vector2> ConvexHull(std::span<const Vector2> points) {
    std::vector<Vector2> pts(points.begin(), points.end());
    // The chains below need this left-to-right order, and it puts equal points side by side for
    // unique.
    std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return pts;
    std::vector<Vector2> hull(2 * pts.size());
    size_t k = 0;
    // Pops points that don't make a left turn with the new one. The floor is the smallest count at
    // which popping is allowed: 2 for the lower chain, and k + 1 for the upper so that it cannot
    // eat into the finished lower one.
    auto build = [&](auto begin, auto end, size_t floor) {
        for (auto it = begin; it != end; ++it) {
            while (k >= floor && Cross(ToP(hull[k - 2]), ToP(hull[k - 1]), ToP(*it)) <= 0) --k;
            hull[k++] = *it;
        }
    };
    build(pts.begin(), pts.end(), 2);
    // Walks back from the second-rightmost point and ends on the first point again; the resize
    // removes that repeat.
    build(pts.rbegin() + 1, pts.rend(), k + 1);
    hull.resize(k - 1);
    return hull;
}

bool PartitionConvex(std::span<const Vector2> ccwOutline, int maxVertices,
                     std::vector<std::vector<Vector2>>& pieces) {
    pieces.clear();
    const size_t n = ccwOutline.size();
    if (n < 3 || maxVertices < 3) return false;
    const double eps = AreaTolerance(ccwOutline);
    auto at = [&](int i) { return ToP(ccwOutline[static_cast<size_t>(i)]); };

    std::vector<Piece> parts;
    std::vector<int> ring(n);
    std::iota(ring.begin(), ring.end(), 0);
    // Every pass removes exactly one index or gives up, so the loop ends after at most n - 3
    // passes.
    while (ring.size() > 3) {
        bool progressed = false;
        const size_t m = ring.size();
        for (size_t k = 0; k < m && !progressed; ++k) {
            int a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
            double turn = Cross(at(a), at(b), at(c));
            if (std::abs(turn) <= eps) {
                // A straight point left behind by an earlier ear: nothing to cut, just drop it.
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
                progressed = true;
                break;
            }
            // A right turn is a notch in the outline; its triangle would lie outside.
            if (turn < 0) continue;
            bool blocked = false;
            for (int other : ring) {
                if (other == a || other == b || other == c) continue;
                P p = at(other);
                // Points on the triangle's border block it too, because cutting there would leave
                // the remaining ring touching its own new edge.
                if (Cross(at(a), at(b), p) >= -eps && Cross(at(b), at(c), p) >= -eps &&
                    Cross(at(c), at(a), p) >= -eps) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            parts.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            progressed = true;
        }
        if (!progressed) return false;
    }
    // An outline of three points comes straight here; a flat remainder covers no area and is left
    // out.
    if (std::abs(Cross(at(ring[0]), at(ring[1]), at(ring[2]))) > eps) parts.push_back(ring);

    // Fewer, larger pieces mean fewer fixtures in the broad phase.
    for (bool merged = true; merged;) {
        merged = false;
        // The search restarts after each merge, because the grown piece may now fit with one it
        // was tried against before.
        for (size_t i = 0; i < parts.size() && !merged; ++i) {
            for (size_t j = i + 1; j < parts.size() && !merged; ++j) {
                Piece joined = JoinAlongSharedEdge(parts[i], parts[j]);
                if (joined.empty() || !ConvexIndices(joined, ccwOutline, eps)) continue;
                DropStraightPoints(joined, ccwOutline);
                // Checked after straight points are gone, so a join slightly over the limit can
                // still fit.
                if (joined.size() > static_cast<size_t>(maxVertices)) continue;
                parts[i] = std::move(joined);
                // j is greater than i, so erasing it leaves the merged piece where it is.
                parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }

    for (const Piece& part : parts) {
        std::vector<Vector2>& piece = pieces.emplace_back();
        for (int i : part) piece.push_back(ccwOutline[static_cast<size_t>(i)]);
    }
    return !pieces.empty();
}

}  // namespace engine::polygon
