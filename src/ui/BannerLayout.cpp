/*
 * Moves banner labels each frame so that, where there is room, they cover neither one another nor
 * the ball nor the elements to keep clear. LateUpdate gathers the obstacles' canvas boxes in one
 * list, then places the banners in order; each placed label adds its own box, so earlier banners
 * have first choice. Place tries the label's current position, then candidates around its own
 * offset, and at last that offset itself, moved inside the view. ShownBox decides what counts as
 * visible and measures it.
 */
#include "ui/BannerLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

using engine::CanvasRect;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kSeen = 0.01f;  // alpha below this shows nothing
// How many half-boxes a label may move from its own place, up and down and to the sides.
constexpr int kRowsEachWay = 12;
constexpr int kColumnsEachWay = 3;

// Multiplies the enabled groups from the element up to the root: 0.5 inside 0.5 gives 0.25.
// Disabled groups count as 1.
float GroupAlpha(const engine::Transform& t) {
    float a = 1;
    for (const engine::Transform* p = &t; p; p = p->parent())
        if (const auto* g = p->gameObject().GetComponent<engine::CanvasGroup>(); g && g->enabled()) a *= g->alpha;
    return a;
}

// The images under an element that show, as one box (a banner's icon).
CanvasRect ShownImages(const engine::GameObject& o, float groupAlpha) {
    CanvasRect box;
    if (!o.activeInHierarchy()) return box;
    const auto* image = o.GetComponent<engine::Image>();
    const auto* rect = o.GetComponent<engine::RectTransform>();
    if (image && image->enabled() && rect && image->color.a * groupAlpha > kSeen) box = rect->CanvasBox();
    for (int i = 0; i < o.transform().childCount(); ++i)
        box = box.Union(ShownImages(o.transform().GetChild(i).gameObject(), groupAlpha));
    return box;
}

const CanvasRect& View() {
    static const CanvasRect view{{0, 0}, {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight}};
    return view;
}

// The smallest move that brings the box inside the area (centred when it cannot fit).
Vector2 IntoArea(const CanvasRect& box, const CanvasRect& area) {
    Vector2 d{};
    // At most one of the two terms is above 0 for a box that fits. With an area from 10 to 90, a
    // box from 85 to 105 gives 0 - 15 = -15 and lands at 70 to 90.
    if (box.Size().x > area.Size().x) d.x = area.Centre().x - box.Centre().x;
    else d.x = std::max(0.0f, area.min.x - box.min.x) - std::max(0.0f, box.max.x - area.max.x);
    if (box.Size().y > area.Size().y) d.y = area.Centre().y - box.Centre().y;
    else d.y = std::max(0.0f, area.min.y - box.min.y) - std::max(0.0f, box.max.y - area.max.y);
    return d;
}

bool Free(const CanvasRect& box, const std::vector<CanvasRect>& taken, float gap) {
    // Only the tested box is grown, so the gap between two boxes is asked for once, not twice.
    const CanvasRect padded = box.Grown(gap);
    return std::none_of(taken.begin(), taken.end(), [&](const CanvasRect& t) { return padded.Overlaps(t); });
}

}  // namespace

bool BannerLayout::ShownBox(const engine::RectTransform& element, CanvasRect& box) {
    const engine::GameObject& o = element.gameObject();
    if (!o.activeInHierarchy()) return false;
    const float groupAlpha = GroupAlpha(element.transform());
    if (groupAlpha <= kSeen) return false;
    // Cleared first, so an element with no visible text or image ends with an empty box and
    // returns false.
    box = {};
    if (const auto* text = o.GetComponent<engine::Text>()) {
        if (!text->text.empty() && text->VisibleAlpha() > kSeen) box = text->CoveredBox();
    }
    box = box.Union(ShownImages(o, groupAlpha));
    return !box.Empty();
}

bool BannerLayout::BallBox(const engine::GameObject& body, float radius, CanvasRect& box) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !body.activeInHierarchy()) return false;
    const Vector3 centre = body.transform().position();
    const Vector3 c = cam->WorldToScreenPoint(centre);
    // Projects a second point one radius away along world x; its screen distance from the centre
    // is the ball's radius on screen at this depth.
    const Vector3 edge = cam->WorldToScreenPoint(centre + Vector3{radius, 0, 0});
    const Vector2 canvas = engine::Canvas::ScreenToCanvas({c.x, c.y});
    // Converts a length as if it were a point, which holds only while screen x 0 maps to canvas x
    // 0.
    const float r = engine::Canvas::ScreenToCanvas({std::abs(edge.x - c.x), 0}).x;
    box = CanvasRect::Around(canvas, {2 * r, 2 * r});
    return true;
}

void BannerLayout::LateUpdate() {
    std::vector<CanvasRect> taken;
    taken.reserve(keepClear.size() + banners.size() + 1);
    for (const auto& ref : keepClear) {
        CanvasRect box;
        if (const engine::RectTransform* r = ref.Get(); r && ShownBox(*r, box)) taken.push_back(box);
    }
    if (const engine::GameObject* body = ball.Get()) {
        CanvasRect box;
        if (BallBox(*body, ballRadius, box)) taken.push_back(box);
    }
    // List order is priority: a later banner must avoid the boxes of those before it.
    for (Banner& b : banners) Place(b, taken);
}

void BannerLayout::Place(Banner& banner, std::vector<CanvasRect>& taken) {
    engine::RectTransform* label = banner.label.Get();
    if (!label) return;
    engine::Transform& t = label->transform();
    const bool wasShown = banner.shown;
    CanvasRect box;
    // Recorded before the early return, so a hidden label counts as new when it next shows.
    banner.shown = ShownBox(*label, box);
    if (!banner.shown) return;

    const CanvasRect area{{View().min.x + gap, View().min.y + gap}, {View().max.x - gap, View().max.y - gap}};
    // A label wider than the view is shrunk to fit; measured at its own size first.
    t.SetLocalScale(Vector3::One());
    // A newly shown label starts from its own offset; one already on screen keeps last frame's
    // place and so does not jump about.
    if (!wasShown) t.SetLocalPosition({banner.offset.x, banner.offset.y, 0});
    ShownBox(*label, box);
    if (box.Size().x > area.Size().x) {
        // With 700 units of room, a label 1000 wide gets scale 0.7. It is measured again because
        // the steps below need the shrunk box.
        t.SetLocalScale(Vector3::One() * (area.Size().x / box.Size().x));
        ShownBox(*label, box);
    }

    // Canvas moves become local ones through the banner's own scale (banners pop).
    const Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3::One();
    auto toLocal = [&](Vector2 d) {
        // Under a parent scaled by 2, a canvas move of 10 is a local move of 5. A parent scale of
        // 0, as at the start of a pop, would divide by zero, so the move is then used as it is.
        return Vector2{parentScale.x != 0 ? d.x / parentScale.x : d.x, parentScale.y != 0 ? d.y / parentScale.y : d.y};
    };
    auto moveBy = [&](Vector2 canvasMove) {
        const Vector3 p = t.localPosition();
        const Vector2 d = toLocal(canvasMove);
        t.SetLocalPosition({p.x + d.x, p.y + d.y, p.z});
    };

    // Where it stood last frame, if that is still free.
    const CanvasRect kept = box.Moved(IntoArea(box, area));
    if (Free(kept, taken, gap)) {
        moveBy(IntoArea(box, area));
        taken.push_back(kept);
        return;
    }
    // Otherwise the free place nearest its own: half-box steps, up and down before sideways.
    const Vector3 now = t.localPosition();
    // Put back before measuring: the candidate moves are relative to this place, and moveBy adds
    // them to the current local position.
    t.SetLocalPosition({banner.offset.x, banner.offset.y, now.z});
    ShownBox(*label, box);
    // A box 100 wide with a gap of 10 steps by 55, so two steps clear a box of the same width plus
    // the gap.
    const Vector2 step{(box.Size().x + gap) * 0.5f, (box.Size().y + gap) * 0.5f};
    struct Candidate {
        Vector2 move;
        float cost;
    };
    std::vector<Candidate> candidates;
    for (int col = -kColumnsEachWay; col <= kColumnsEachWay; ++col)
        for (int row = -kRowsEachWay; row <= kRowsEachWay; ++row) {
            const Vector2 m{step.x * float(col), step.y * float(row)};
            // Sideways distance weighs half as much again: 60 to the side costs 90, the same as 90
            // up. The zero move costs 0 and is tried first.
            candidates.push_back({m, std::hypot(m.x * 1.5f, m.y)});
        }
    // Stable, so equal costs keep the loop order and the choice does not flip between frames: the
    // negative side is tried before the positive.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    for (const Candidate& c : candidates) {
        CanvasRect moved = box.Moved(c.move);
        // A candidate past the edge is pulled back into view before the test, so the box tested is
        // the one that will be used.
        const Vector2 in = IntoArea(moved, area);
        moved = moved.Moved(in);
        if (!Free(moved, taken, gap)) continue;
        moveBy({c.move.x + in.x, c.move.y + in.y});
        taken.push_back(moved);
        return;
    }
    // Nowhere is free: its own place, inside the view.
    const Vector2 in = IntoArea(box, area);
    moveBy(in);
    // Recorded even though it overlaps, so that later banners still keep away from it.
    taken.push_back(box.Moved(in));
}
