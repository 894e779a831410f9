#include "AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/EC.h"
#include "core/SceneObjectBase.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/draw/Camera.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/RectTransform.h"
#include "engine/scene/ui/Text.h"
#include "level/DiamondNeedEat.h"
#include "level/Obstacle.h"
#include "platform/adsdk/VideoOverlay.h"
#include "play/AimOperate.h"
#include "ui/UIEventListener.h"
#include "ui/UILookAD.h"
#include "ui/UIRestart.h"
#include "ui/UIStart.h"

using namespace engine;

namespace {

constexpr float kDiamondRadius = 0.25f;
constexpr float kBallRadius = 0.25f;
constexpr float kObstacleClearance = 0.55f;  // how close to a piece a line may pass

// Where a UI element is on screen, if it is shown and inside the view.
bool ScreenPoint(const GameObject* o, Vector2& out) {
    if (!o || !o->activeInHierarchy()) return false;
    const RectTransform* r = o->GetComponent<RectTransform>();
    if (!r) return false;
    Vector2 p = Canvas::CanvasToScreen(r->CanvasCenter());
    if (p.x < 0 || p.y < 0 || p.x > Screen::width() || p.y > Screen::height()) return false;
    out = p;
    return true;
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
    return Vector2::Distance(p, a + ab * t);
}

bool InView(const Camera& cam, Vector3 p) {
    Vector3 v = cam.WorldToViewportPoint(p);
    return v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f;
}

template <class T>
void Keep(SceneRuntime& rt, std::vector<Ref<T>>& out) {
    out.clear();
    for (T* t : rt.FindObjectsOfType<T>(/*includeInactive*/ true)) out.emplace_back(t);
}

// The first one that is shown (its object active), as a look at the screen finds it.
template <class T>
T* Shown(const std::vector<Ref<T>>& kept) {
    for (const Ref<T>& r : kept)
        if (T* t = r.Get(); t && t->gameObject().activeInHierarchy()) return t;
    return nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(uint64_t seed) : random_(seed ^ 0xA070A070ull) {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&AutoPlayer::OnProcess>(this), E_Multi);
    EC::AddListener(MSG_START_A_NEW_DIAMOND_PIC, ECListener::Bind<&AutoPlayer::OnNewPicture>(this), E_Multi);
}

AutoPlayer::~AutoPlayer() {
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&AutoPlayer::OnProcess>(this));
    EC::RemoveListener(MSG_START_A_NEW_DIAMOND_PIC, ECListener::Bind<&AutoPlayer::OnNewPicture>(this));
}

// A run starts with a new field of diamonds and tools; a new picture may bring obstacles.
void AutoPlayer::OnProcess(const ECPayload& o) {
    if (o.IsProcess() && o.Process() == EnumClass::e_After_Start) fieldChanged_ = true;
}
void AutoPlayer::OnNewPicture(const ECPayload&) { fieldChanged_ = true; }

void AutoPlayer::Look(SceneRuntime& rt) {
    // A new scene, or the old one's objects gone (its successor may sit at the same address).
    bool aimGone = !aims_.empty() && std::none_of(aims_.begin(), aims_.end(), [](const Ref<AimOperate>& a) { return bool(a); });
    if (scene_ != &rt.activeScene() || aimGone) {
        scene_ = &rt.activeScene();
        Keep(rt, videos_);
        Keep(rt, offers_);
        Keep(rt, results_);
        Keep(rt, titles_);
        Keep(rt, aims_);
        fieldChanged_ = true;
    }
    if (fieldChanged_) {
        fieldChanged_ = false;
        Keep(rt, diamonds_);
        Keep(rt, obstacles_);
    }
}

void AutoPlayer::Press(Vector2 screen, int holdFrames) {
    out_.pointerPosition = screen;
    out_.pointerPressed = true;
    out_.pointerHeld = true;
    hand_ = Hand::Holding;
    holdLeft_ = holdFrames;
}

bool AutoPlayer::ClickButton(const GameObject* button) {
    Vector2 at;
    if (!ScreenPoint(button, at)) return false;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return true;
    }
    Press(at, 2);
    waitFrames_ = random_.Range(20, 50);
    return true;
}

FrameInput AutoPlayer::Next(const FrameInput& window) {
    out_.pointerPressed = false;
    out_.pointerReleased = false;
    out_.keysPressed = 0;
    out_.quit = window.quit;
    out_.focusLost = false;

    if (hand_ == Hand::Holding) {
        if (--holdLeft_ <= 0) hand_ = Hand::Releasing;
        return out_;
    }
    if (hand_ == Hand::Releasing) {
        out_.pointerReleased = true;
        out_.pointerHeld = false;
        hand_ = Hand::Idle;
        return out_;
    }

    Look(SceneRuntime::Current());
    // A video plays: watch it to the end, then close it.
    if (auto* video = Shown(videos_)) {
        if (video->Cover && video->Cover->activeInHierarchy()) {
            bool over = video->CloseLabel && video->CloseLabel->text == "关闭";
            if (over) ClickButton(video->CloseButton.Get());
            return out_;
        }
    }
    // The rebirth offer: a seeded answer, kept for the whole showing.
    if (auto* offer = Shown(offers_)) {
        if (!offerDecided_) {
            offerDecision_ = random_.value() < 0.6f;
            offerDecided_ = true;
        }
        UIEventListener* b = (offerDecision_ ? offer->Yes : offer->No).Get();
        ClickButton(b ? &b->gameObject() : nullptr);
        return out_;
    }
    offerDecided_ = false;
    if (auto* result = Shown(results_)) {
        if (result->eGameState == EnumClass::e_BeforeRestart && result->BtnReStartListener &&
            ClickButton(&result->BtnReStartListener->gameObject()))
            return out_;
    }
    if (auto* start = Shown(titles_)) {
        if ((start->eGameState == EnumClass::e_Before_Start || start->eGameState == EnumClass::E_AfterRestart) &&
            start->BtnStartListener && ClickButton(&start->BtnStartListener->gameObject()))
            return out_;
    }
    PlayField();
    return out_;
}

bool AutoPlayer::PlayField() {
    AimOperate* aim = Shown(aims_);
    Camera* cam = Camera::main();
    if (!aim || !cam || !aim->AimLine || !aim->Ball) return false;
    auto s = aim->eGameState;
    bool ready = s == EnumClass::e_After_Start || s == EnumClass::e_OnAfterHitDiamond_Normal ||
                 s == EnumClass::e_Ball_Force_Stop;
    if (!ready) {
        restingFrames_ = 0;
        decided_ = false;
        return false;
    }
    ++restingFrames_;
    if (!decided_) {
        decided_ = true;
        careful_ = random_.value() < skill_;
        waitFrames_ = random_.Range(6, 20);  // a moment to look before aiming
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return true;
    }

    Vector3 ball = aim->Ball->transform().position();
    Vector3 dir = aim->AimLine->transform().right();
    Vector2 b{ball.x, ball.y}, d = Vector2{dir.x, dir.y}.Normalized();

    std::vector<Vector2> pieces;
    for (const Ref<Obstacle>& kept : obstacles_) {
        Obstacle* o = kept.Get();
        if (!o || !o->gameObject().activeInHierarchy()) continue;
        if (o->ObjectType != EnumClass::E_NULL && o->ObjectType >= EnumClass::E_Up_Border &&
            o->ObjectType <= EnumClass::E_Down_Border)
            continue;
        if (SceneObjectBase::IsKind(o->gameObject(), EnumClass::E_Side_Obstacle)) continue;
        Vector3 p = o->transform().position();
        if (InView(*cam, p)) pieces.push_back({p.x, p.y});
    }
    bool wouldHit = false, clear = true;
    float bestDistance = 1e9f;
    for (const Ref<DiamondNeedEat>& kept : diamonds_) {
        DiamondNeedEat* dm = kept.Get();
        if (!dm || !dm->gameObject().activeInHierarchy()) continue;
        Vector3 p3 = dm->transform().position();
        if (!InView(*cam, p3)) continue;
        Vector2 v = Vector2{p3.x, p3.y} - b;
        float dist = v.Magnitude();
        if (dist < 0.3f) continue;
        float along = Vector2::Dot(v, d);
        if (along <= 0) continue;
        float miss = std::fabs(v.x * d.y - v.y * d.x);  // distance of the diamond from the line
        if (miss < (kDiamondRadius + kBallRadius) * 0.6f && along < bestDistance) {
            bestDistance = along;
            wouldHit = true;
        }
    }
    if (wouldHit) {
        Vector2 target = b + d * bestDistance;
        for (Vector2 p : pieces)
            if (DistanceToSegment(p, b, target) < kObstacleClearance) clear = false;
    }
    // A careful shot waits for a clear line; a hasty one (or one under the creeping dead
    // line) goes as soon as a diamond is in line; now and then the hand slips.
    bool careful = careful_;
    bool hurry = restingFrames_ > 200;
    bool slip = random_.value() < 0.002f;
    if ((wouldHit && (clear || !careful || hurry)) || slip || restingFrames_ > 270) {
        Press({Screen::width() * 0.5f, Screen::height() * 0.42f}, random_.Range(2, 6));
        decided_ = false;
        restingFrames_ = 0;
    }
    return true;
}
