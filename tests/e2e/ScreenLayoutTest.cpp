#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "RunStats.h"
#include "support/GameDriver.h"
#include "core/EC.h"
#include "core/EnumClass.h"
#include "core/HitType.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/physics/Collider2D.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/CanvasRect.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"
#include "play/AimOperate.h"
#include "play/Ball.h"
#include "support/GameDriver.h"
#include "ui/BannerLayout.h"
#include "ui/NotificationView.h"
#include "ui/UIAbout.h"
#include "ui/UIEventListener.h"
#include "ui/UILookAD.h"
#include "ui/UIPause.h"
#include "ui/UIRestart.h"
#include "ui/UIStart.h"

using namespace engine;

namespace {

using support::GameDriver;

const CanvasRect kView{{0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}};

std::string Describe(const CanvasRect& r) {
    std::ostringstream s;
    s << "(" << std::lround(r.min.x) << "," << std::lround(r.min.y) << ")-(" << std::lround(r.max.x) << ","
      << std::lround(r.max.y) << ")";
    return s.str();
}

struct Item {
    std::string what;
    CanvasRect box;
    // The panel or button the text is written on, when it has one: the text must fit it.
    bool framed = false;
    CanvasRect frame;
};

// The graphics of the canvases in the order they are drawn (later on top), with the alpha of
// the groups above them.
struct Drawn {
    const Graphic* graphic;
    float alpha;
};

void DrawOrder(GameObject& o, float alpha, std::vector<Drawn>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
    for (Graphic* g : o.GetComponents<Graphic>())
        if (g->enabled()) out.push_back({g, alpha});
    for (int i = 0; i < o.transform().childCount(); ++i) DrawOrder(o.transform().GetChild(i).gameObject(), alpha, out);
}

std::vector<Drawn> DrawOrder() {
    std::vector<Canvas*> canvases = Canvas::All();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Drawn> out;
    for (Canvas* c : canvases) DrawOrder(c->gameObject(), 1, out);
    return out;
}

// A flat, whole, opaque panel hides what it covers.
bool Opaque(const Drawn& d) {
    const auto* img = dynamic_cast<const Image*>(d.graphic);
    return img && (img->shape == ImageShape::Rect || img->shape == ImageShape::RoundedRect) && img->texture == 0 &&
           img->fillMethod == FillMethod::None && img->color.a * d.alpha >= 0.95f;
}

// The box of the nearest panel or button above the text's own element.
bool FrameOf(const Text& t, CanvasRect& frame) {
    for (const Transform* p = t.transform().parent(); p; p = p->parent()) {
        const auto* img = p->gameObject().GetComponent<Image>();
        const auto* rect = p->gameObject().GetComponent<RectTransform>();
        if (img && img->enabled() && rect && img->shape != ImageShape::Circle) {
            frame = rect->CanvasBox();
            return true;
        }
    }
    return false;
}

// What a player sees on the canvas right now, as boxes: every text that shows and is not parked
// off-screen, the buttons, the toasts, and the ball's body.
struct Seen {
    std::vector<Item> texts, buttons, toasts;
    bool ballShown = false;
    CanvasRect ball;
};

Seen Look() {
    Seen s;
    const std::vector<Drawn> drawn = DrawOrder();
    for (size_t i = 0; i < drawn.size(); ++i) {
        const auto* t = dynamic_cast<const Text*>(drawn[i].graphic);
        if (!t || t->text.empty() || t->VisibleAlpha() <= 0.02f) continue;
        const CanvasRect box = t->CoveredBox();
        if (!box.Overlaps(kView)) continue;  // parked away, as the result card between runs
        bool hidden = false;
        for (size_t j = i + 1; j < drawn.size() && !hidden; ++j)
            hidden = Opaque(drawn[j]) && drawn[j].graphic->rect() && box.Inside(drawn[j].graphic->rect()->CanvasBox());
        if (hidden) continue;  // under a page or card drawn over it
        Item item{"\"" + t->text + "\"", box};
        if (FrameOf(*t, item.frame)) {
            // The box holds a line's spacing above and below the glyphs: a label may reach over
            // a thin bar by that much.
            const float spacing = t->fontSize * std::abs(t->transform().lossyScale().x) * 0.1f;
            item.frame.min.y -= spacing;
            item.frame.max.y += spacing;
            item.framed = true;
        }
        s.texts.push_back(item);
    }
    for (UIEventListener* b : SceneRuntime::Current().FindObjectsOfType<UIEventListener>()) {
        CanvasRect box;
        auto* rect = b->gameObject().GetComponent<RectTransform>();
        if (rect && BannerLayout::ShownBox(*rect, box) && box.Overlaps(kView))
            s.buttons.push_back({b->gameObject().name(), box});
    }
    for (NotificationView* v : SceneRuntime::Current().FindObjectsOfType<NotificationView>()) {
        CanvasRect box;
        auto* rect = v->gameObject().GetComponent<RectTransform>();
        if (rect && BannerLayout::ShownBox(*rect, box))
            s.toasts.push_back({"toast " + (v->mTextContent ? v->mTextContent->text : std::string()), box});
    }
    if (Ball* ball = SceneRuntime::Current().FindObjectOfType<Ball>())
        if (GameObject* body = ball->GSelf.Get()) s.ballShown = BannerLayout::BallBox(*body, 0.25f, s.ball);
    return s;
}

// Everything wrong with the screen: texts leaving the view, spilling out of the panel they are
// written on or overlapping one another (or the ball, where the ball is part of the picture),
// and toasts covering buttons.
std::vector<std::string> Faults(const Seen& s, bool ballCounts) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.texts.size(); ++i) {
        const Item& a = s.texts[i];
        if (!a.box.Inside(kView)) out.push_back(a.what + " leaves the view at " + Describe(a.box));
        if (a.framed && !a.box.Inside(a.frame))
            out.push_back(a.what + " " + Describe(a.box) + " spills out of its panel " + Describe(a.frame));
        for (size_t j = i + 1; j < s.texts.size(); ++j)
            if (a.box.Overlaps(s.texts[j].box))
                out.push_back(a.what + " " + Describe(a.box) + " overlaps " + s.texts[j].what + " " + Describe(s.texts[j].box));
        if (ballCounts && s.ballShown && a.box.Overlaps(s.ball))
            out.push_back(a.what + " " + Describe(a.box) + " lies on the ball " + Describe(s.ball));
    }
    for (const Item& t : s.toasts)
        for (const Item& b : s.buttons)
            if (t.box.Overlaps(b.box)) out.push_back(t.what + " " + Describe(t.box) + " covers button " + b.what);
    return out;
}

HitType Hit(std::initializer_list<Hit_Type> kinds) {
    HitType h;
    for (Hit_Type k : kinds) h.AddHitData(k);
    return h;
}

float AimDegrees(AimOperate& aim) {
    Vector3 r = aim.AimLine->transform().right();
    return std::atan2(r.y, r.x) * 57.29578f;
}

class ScreenLayout : public ::testing::Test {
protected:
    // Runs frames, checking the screen as drawn in each; the first faults are kept with where
    // they came.
    void Watch(const std::string& where, int frames, bool ballCounts = true) {
        for (int i = 1; i <= frames; ++i) {
            game.Frames(1);
            ++checked;
            for (const std::string& f : Faults(Look(), ballCounts))
                if (faults.size() < 12) faults.push_back(where + ", frame " + std::to_string(i) + ": " + f);
        }
    }
    void ExpectNoFaults() {
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << all;
    }
    // A world point at this canvas point, on the ball's plane.
    static Vector3 WorldAt(Vector2 canvas) {
        Vector2 screen = Canvas::CanvasToScreen(canvas);
        Vector3 w = Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y, 0};
    }
    void FireIntoTheRightBorder() {
        ASSERT_TRUE(game.Until([&] { return aim->eGameState == EnumClass::e_After_Start ||
                                            aim->eGameState == EnumClass::e_OnAfterHitDiamond_Normal ||
                                            aim->eGameState == EnumClass::e_Ball_Force_Stop; }));
        ASSERT_TRUE(game.Until([&] { return AimDegrees(*aim) < 34; }));
        game.Tap({270, 400});
    }

    LogCapture quiet;
    // No video is ever ready: watching for a rebirth ends the run with a notice.
    static support::GameSetup NoVideo() {
        support::GameSetup setup;
        setup.sdk.fill = 0;
        return setup;
    }
    GameDriver game{NoVideo()};
    UIStart* start = nullptr;
    AimOperate* aim = nullptr;
    Ball* ball = nullptr;
    std::vector<std::string> faults;
    int checked = 0;
};

}  // namespace

// One player's road through every screen: the title with its guide and about card, a run with banners of every kind (at the
// rest, by both edges and under the counter), a rebirth from a banked life with the word over
// the ball, the pause panel, the rebirth offer, the result card with the "no video" toast, and
// the title again. On each frame the texts stay inside the view and apart, and no toast covers
// a button.
TEST_F(ScreenLayout, TextsBannersAndToastsStayApartAndInsideOnEveryScreen) {
    game.Frames(5);
    start = game.Find<UIStart>();
    aim = game.Find<AimOperate>();
    ball = game.Find<Ball>();
    ASSERT_TRUE(start && aim && ball);
    Watch("title", 30);

    // The guide over the title, and the about card once it has glided in: the title's texts
    // under them are hidden, theirs show and fit.
    UIAbout* about = game.Find<UIAbout>();
    ASSERT_TRUE(about && about->BtnUIGuide && about->BtnUIGuideClose);
    auto shows = [](const char* text) {
        for (const Item& t : Look().texts)
            if (t.what == std::string("\"") + text + "\"") return true;
        return false;
    };
    game.TapButton(about->BtnUIGuide.Get());
    ASSERT_TRUE(shows("瞄准发射") && shows("关闭"));
    EXPECT_FALSE(shows("开始游戏")) << "the title shows through the guide";
    Watch("title with the guide open", 10, /*ballCounts*/ false);
    game.TapButton(about->BtnUIGuideClose.Get());
    ASSERT_TRUE(shows("开始游戏"));
    UIEventListener* aboutButton = nullptr;
    for (UIEventListener* c : SceneRuntime::Current().FindObjectsOfType<UIEventListener>())
        if (c->gameObject().name() == "BtnAbout") aboutButton = c;
    game.TapButton(aboutButton);
    game.Frames(30);  // the card glides in
    ASSERT_TRUE(shows("关于 FACET") && shows("暂停: Esc / P / 手柄 B"));
    Watch("title with the about card in", 20);
    about->OnClickAboutBtn();
    game.Frames(40);
    ASSERT_FALSE(shows("关于 FACET"));

    game.TapButton(start->BtnStartListener.Get());
    ASSERT_TRUE(game.Until([&] { return aim->eGameState == EnumClass::e_After_Start; }));
    game.Frames(90);  // the title slides away
    Watch("run start", 10);

    // Hits of every kind in quick turns, with the ball held still at places that crowd the banners.
    auto* collider = ball->gameObject().GetComponentInChildren<CircleCollider2D>(true);
    ASSERT_NE(collider, nullptr);
    collider->SetEnabled(false);  // the moves below touch nothing
    const Vector3 rest = ball->transform().position();
    const Vector2 places[] = {{540, 0}, {1050, 0}, {30, 0}, {900, 1500}, {150, 1560}};
    for (Vector2 place : places) {
        Vector3 p = rest;
        if (place.y > 0) p = WorldAt(place);
        else p.x = WorldAt(place).x;
        ball->transform().SetPosition(p);
        const std::string where = "banners at canvas x " + std::to_string(int(place.x));
        HitType hits[] = {Hit({Hit_Type::E_NORMAL}), Hit({Hit_Type::E_CRILTICAL}),
                          Hit({Hit_Type::E_CONTINOUS, Hit_Type::E_CRILTICAL, Hit_Type::E_LONG_HIT}),
                          Hit({Hit_Type::E_CONTINOUS, Hit_Type::E_NORMAL}), Hit({Hit_Type::E_LONG_HIT})};
        for (HitType& h : hits) {
            EC::Dispatch(MSG_HIT_DATA, &h);
            Watch(where, 4);
        }
        Watch(where, 100);
    }
    ball->transform().SetPosition(rest);
    if (auto* body = ball->GetComponent<Rigidbody2D>()) body->Warp();
    game.Frames(2);
    collider->SetEnabled(true);

    // Paused with banners up.
    HitType crit = Hit({Hit_Type::E_CRILTICAL, Hit_Type::E_LONG_HIT});
    EC::Dispatch(MSG_HIT_DATA, &crit);
    game.Frames(10);
    game.KeyTap(KeyCode::Escape);
    ASSERT_TRUE(start->PauseUI->gameObject().activeSelf());
    game.Frames(30);  // the card flies in
    Watch("pause", 40, /*ballCounts*/ false);
    game.KeyTap(KeyCode::Escape);
    game.Frames(5);

    // A banked life: the ball bursts and comes back with its word while the last banners rise.
    RunStats stats;
    stats.Attach();
    struct Detach {
        RunStats& stats;
        ~Detach() { stats.Detach(); }
    } detach{stats};
    EC::Dispatch(MSG_HAS_A_NEW_LIFE, nullptr);
    HitType last = Hit({Hit_Type::E_NORMAL});
    EC::Dispatch(MSG_HIT_DATA, &last);
    FireIntoTheRightBorder();
    ASSERT_TRUE(game.Until([&] { return stats.failures >= 1; }, 600));
    // 0.4 s of slowed time to the rebirth, then the word's second.
    Watch("rebirth", 240);
    ASSERT_EQ(aim->eGameState, EnumClass::e_Ball_Force_Stop);
    ASSERT_EQ(stats.rebirthsByLife, 1) << "the banked life paid for it";
    ASSERT_EQ(stats.rebirthsByVideo, 0);

    // No life left and a score of 8 or more: the offer; watching finds no video.
    FireIntoTheRightBorder();
    UILookAD* offer = game.Find<UILookAD>(true);
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(game.Until([&] { return offer->gameObject().activeSelf(); }, 600));
    game.Frames(30);
    EXPECT_EQ(aim->lineSpriteRenderer->size, Vector2(0, 0)) << "the aim line is drawn with no ball";
    Watch("rebirth offer", 20, false);
    game.TapButton(offer->Yes.Get());
    UIRestart* result = game.Find<UIRestart>();
    ASSERT_TRUE(game.Until([&] { return result->eGameState == EnumClass::e_BeforeRestart; }));
    game.Frames(60);  // the card glides in
    ASSERT_FALSE(Look().toasts.empty()) << "the notice that no video was ready";
    Watch("result card with a toast", 60, false);

    // Back to the title: nothing of the run is left on it.
    game.TapButton(result->BtnReStartListener.Get());
    ASSERT_TRUE(game.Until([&] { return start->eGameState == EnumClass::E_AfterRestart; }));
    game.Frames(3);
    const Seen title = Look();
    EXPECT_TRUE(title.toasts.empty()) << "a toast lasted into the title";
    for (const Item& t : title.texts) {
        EXPECT_EQ(t.what.find('+'), std::string::npos) << t.what << " lingers on the title";
        EXPECT_EQ(t.what.find("完美"), std::string::npos) << t.what << " lingers on the title";
    }
    EXPECT_EQ(aim->lineSpriteRenderer->size, Vector2(0, 0)) << "the aim line crosses the title";
    Watch("title again", 30);
    EXPECT_GT(checked, 700);
    ExpectNoFaults();
}
