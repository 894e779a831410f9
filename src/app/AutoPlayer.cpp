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
#include "powerups/BuffAim.h"
#include "powerups/BuffLogic.h"
#include "powerups/BuffRocket.h"
#include "powerups/BulletToolsObject.h"
#include "powerups/PowerToolsObject.h"
#include "powerups/WordToolObject.h"
#include "ui/UIEventListener.h"
#include "ui/UILookAD.h"
#include "ui/UIRestart.h"
#include "ui/UIStart.h"

using namespace engine;

namespace {

constexpr float kDiamondRadius = 0.25f;
constexpr float kBallRadius = 0.25f;
constexpr float kObstacleClearance = 0.55f;  // how close to a piece a line may pass
// Half the drawn size of each pick-up and tool, as the eye judges whether the line meets it.
constexpr float kRocketRadius = 0.4f;
constexpr float kAimPickupRadius = 0.45f;
constexpr float kPowerToolRadius = 0.4f;
constexpr float kLetterRadius = 0.4f;
constexpr float kTurretRadius = 0.4f;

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
        Keep(rt, rockets_);
        Keep(rt, aimPickups_);
        fieldChanged_ = true;
    }
    if (fieldChanged_) {
        fieldChanged_ = false;
        Keep(rt, diamonds_);
        Keep(rt, obstacles_);
        Keep(rt, powerTools_);
        Keep(rt, letters_);
        Keep(rt, turrets_);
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

    pieces_.clear();
    for (const Ref<Obstacle>& kept : obstacles_) {
        Obstacle* o = kept.Get();
        if (!o || !o->gameObject().activeInHierarchy()) continue;
        if (o->ObjectType != EnumClass::E_NULL && o->ObjectType >= EnumClass::E_Up_Border &&
            o->ObjectType <= EnumClass::E_Down_Border)
            continue;
        if (SceneObjectBase::IsKind(o->gameObject(), EnumClass::E_Side_Obstacle)) continue;
        Vector3 p = o->transform().position();
        if (InView(*cam, p)) pieces_.push_back({p.x, p.y});
    }
    auto lineClear = [&](Vector2 target) {
        for (Vector2 p : pieces_)
            if (DistanceToSegment(p, b, target) < kObstacleClearance) return false;
        return true;
    };
    // How far along the line a thing of this size at `p` is met, if the line meets it.
    auto meets = [&](Vector2 p, float radius, float& along) {
        Vector2 v = p - b;
        if (v.Magnitude() < 0.3f) return false;
        along = Vector2::Dot(v, d);
        if (along <= 0) return false;
        float miss = std::fabs(v.x * d.y - v.y * d.x);  // distance of the thing from the line
        return miss < (radius + kBallRadius) * 0.6f;
    };

    // A reward in line goes first, whatever diamond the line also meets.
    SeeRewards(*cam);
    bool rewardInLine = false, rewardClear = false;
    float rewardDistance = 1e9f;
    for (const Target& t : targets_) {
        float along = 0;
        if (meets(t.at, t.radius, along) && along < rewardDistance) {
            rewardDistance = along;
            rewardInLine = true;
        }
    }
    if (rewardInLine) rewardClear = lineClear(b + d * rewardDistance);

    bool wouldHit = false, clear = true;
    float bestDistance = 1e9f;
    for (const Ref<DiamondNeedEat>& kept : diamonds_) {
        DiamondNeedEat* dm = kept.Get();
        if (!dm || !dm->gameObject().activeInHierarchy()) continue;
        Vector3 p3 = dm->transform().position();
        if (!InView(*cam, p3)) continue;
        float along = 0;
        if (meets({p3.x, p3.y}, kDiamondRadius, along) && along < bestDistance) {
            bestDistance = along;
            wouldHit = true;
        }
    }
    if (wouldHit) clear = lineClear(b + d * bestDistance);
    if (rewardInLine) {
        wouldHit = true;
        clear = rewardClear;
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

void AutoPlayer::SeeRewards(const Camera& cam) {
    targets_.clear();
    auto see = [&](const SceneObjectBase* o, float radius) {
        if (!o || !o->gameObject().activeInHierarchy()) return;
        Vector3 p = o->transform().position();
        if (InView(cam, p)) targets_.push_back({{p.x, p.y}, radius});
    };
    // The pick-ups can be taken only while they fly in (a drifting aim pick-up is leaving).
    for (const Ref<BuffRocket>& r : rockets_)
        if (const BuffRocket* rocket = r.Get(); rocket && rocket->GetRocketState() == E_Buff_Rocket_State::E_Move_Normal)
            see(rocket, kRocketRadius);
    for (const Ref<BuffAim>& r : aimPickups_)
        if (const BuffAim* pickup = r.Get(); pickup && pickup->GetAimState() == E_Buff_Aim_State::E_Move_Normal)
            see(pickup, kAimPickupRadius);
    // The tools do nothing while a buff runs, which the power bar shows.
    if (!BuffLogic::Instance().HasNoBuff()) return;
    for (const Ref<PowerToolsObject>& r : powerTools_)
        if (const PowerToolsObject* tool = r.Get(); tool && tool->showState == PowerToolsObject::e_show)
            see(tool, kPowerToolRadius);
    for (const Ref<BulletToolsObject>& r : turrets_)
        if (const BulletToolsObject* tool = r.Get(); tool && tool->bulletToolState == BulletToolsObject::e_show_but_not_shoot)
            see(tool, kTurretRadius);
    for (const Ref<WordSingle>& r : letters_) {
        const WordSingle* letter = r.Get();
        if (!letter || !letter->gameObject().activeInHierarchy()) continue;
        Vector3 p = letter->transform().position();
        if (InView(cam, p)) targets_.push_back({{p.x, p.y}, kLetterRadius});
    }
}
