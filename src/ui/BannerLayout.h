#pragma once
// BannerLayout: keeps the floating banners readable. Each banner's own component places the
// banner (on the ball, risen by its curve); its text sits on a child element, the label, which
// this layout moves off whatever is in the way: the texts and buttons it is told to keep clear,
// the ball, and the banners before it in its list. Every label also stays inside the view, and
// one wider than the view is shrunk to fit. A label keeps the place it was given for as long
// as that place stays free, and starts from its own offset each time it shows again.
//
// Runs in LateUpdate, after every banner has moved for the frame. Points at the labels, the
// elements to keep clear and the ball's body through Refs; owns nothing. Main thread only.
#include <vector>

#include "engine/base/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ui/CanvasRect.h"
#include "engine/scene/ui/RectTransform.h"

class BannerLayout : public engine::Cloneable<BannerLayout> {
public:
    struct Banner {
        engine::Ref<engine::RectTransform> label;  // a Text element, child of the banner
        engine::Vector2 offset;                    // its place from the banner when nothing is in the way
        bool shown = false;                        // seen in the last frame
    };

    std::vector<Banner> banners;  // the first ones keep their place, later ones make way
    std::vector<engine::Ref<engine::RectTransform>> keepClear;  // shown texts and images
    engine::Ref<engine::GameObject> ball;  // the ball's visible body, kept clear while active
    float ballRadius = 0.3f;               // world units
    float gap = 12;                        // canvas units between boxes and from the view's edges

    void LateUpdate() override;

    // What an element covers on the canvas when it shows: its text's glyphs or, for an
    // image, its rectangle, with the images under it. False when nothing of it is seen.
    static bool ShownBox(const engine::RectTransform& element, engine::CanvasRect& box);
    // The ball's body on the canvas; false when it does not show.
    static bool BallBox(const engine::GameObject& body, float radius, engine::CanvasRect& box);

private:
    void Place(Banner& banner, std::vector<engine::CanvasRect>& taken);
};
