/*
 * A process change to e_OnAfterHitDiamond_Normal may show the turret: the gates and a
 * score-weighted draw come first, then setPos must find a free spot. From there bulletToolState
 * drives everything: Update runs the timer of the current state and hides the turret when it ends,
 * and the ball's touch moves it from waiting to firing. Bullets move themselves once DoShoot sets
 * canShoot, and report each knocked-out square through the callback that Init installs, which
 * answers with a burst and a shake. Init must run before the first showing, since ResetPos puts
 * bullets back where Init found them.
 */
#include "powerups/BulletToolsObject.h"

#include <algorithm>

#include "core/EC.h"
#include "core/ScoreCalculate.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "fx/AndroidVibrationManager.h"
#include "fx/SoundLogic.h"
#include "level/ObstacleLogic.h"
#include "level/SquareObstacle.h"
#include "play/Ball.h"
#include "play/CameraMoveLogic.h"
#include "powerups/BuffLogic.h"
#include "powerups/PowerbarLogic.h"
#include "powerups/ToolPlace.h"

namespace {
constexpr float kBarTooFull = 0.95f;
constexpr float kScoreFloor = 28;
constexpr float kShowBelow = 29.5f;
constexpr float kHighScore = 35;
constexpr std::int32_t kHighScoreFrom = 30;
constexpr float kClearOfDiamonds = 0.5f;
constexpr float kClearOfObstacles = 1.5f;
constexpr float kBulletSpeed = 2;
constexpr float kHitAhead = 0.25f;
constexpr float kShakeDivisor = 15;
constexpr float kShakeTime = 0.12f;
constexpr tool_place::Band kBand{-2, 2, 4.5f, 10.5f};
}  // namespace

// Records the bullet's home, so it has to run while the bullet still sits in its resting place.
void SingleBullet::Init() { oriLocalPos = transform().localPosition(); }

void SingleBullet::ResetPos() {
    canShoot = false;
    transform().SetLocalPosition(oriLocalPos);
    t = 0;
    gameObject().SetActive(false);
}

void SingleBullet::DoShoot() {
    canShoot = true;
    gameObject().SetActive(true);
}

void SingleBullet::Update() {
    if (!canShoot) return;
    const float dt = engine::Time::deltaTime();
    t += dt;
    // The curve scales the base speed of 2: a factor of 1.5 over a 0.02 s frame moves the bullet
    // 0.06 units.
    transform().Translate(transform().up() * (kBulletSpeed * dt * AniSpeedCurve.Evaluate(t)));
}

void SingleBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!canShoot) return;
    // Only square pieces are knocked out; anything else the bullet passes through.
    if (!other.gameObject().GetComponent<SquareObstacle>()) return;
    // The piece goes even when no callback is set; only the report depends on one.
    other.gameObject().SetActive(false);
    if (!actCol) return;
    // Set before the call because the turret reads it to place the burst, a quarter unit ahead of
    // the bullet.
    posHitted = transform().position() + transform().up() * kHitAhead;
    actCol(*this);
}

void BulletToolsObject::Init() {
    for (auto& b : ListAllBullets) {
        SingleBullet* bullet = b.Get();
        if (!bullet) continue;
        bullet->Init();
        bullet->AddCollisionListiner([this](SingleBullet& sb) { onHitObstacle(sb); });
    }
    // A repeated Init renews the bullet callbacks but does not register the listener twice.
    if (!listening_) {
        EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&BulletToolsObject::GameProcessChange>(this), E_Multi);
        listening_ = true;
    }
}

void BulletToolsObject::CustomsDestroy() { stopListening(); }
void BulletToolsObject::OnDestroy() { stopListening(); }

// Reached from CustomsDestroy, OnDestroy and the destructor; the flag lets whichever comes first
// unregister and turns the others into no-ops.
void BulletToolsObject::stopListening() {
    if (!listening_) return;
    listening_ = false;
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&BulletToolsObject::GameProcessChange>(this));
}

void BulletToolsObject::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState != EnumClass::e_OnAfterHitDiamond_Normal || !BuffLogic::Instance().HasNoBuff() ||
        bulletToolState != e_hide || PowerbarLogic::Instance().CurrentPowerProgress() > kBarTooFull)
        return;
    const std::int32_t score = ScoreCalculate::Instance().Score();
    // From 30 on the draw spans 28 to 35, and the 1.5 wide window gives 1.5 / 7 = 3/14. A score of
    // 29 draws from 28 to 29, so only exactly 28 fails. At 28 or below r cannot exceed 28, so the
    // turret stays hidden.
    const float m = score >= kHighScoreFrom ? kHighScore : static_cast<float>(score);
    const float r = engine::Random::Range(std::min(kScoreFloor, m), std::max(kScoreFloor, m));
    if (!(r > kScoreFloor && r < kShowBelow)) return;
    // Placed before any state changes, so a failed placement leaves the turret hidden and a later
    // hit can try again.
    if (!setPos()) return;

    shootPeriod = kShootPeriod;
    showPeriod = kShowPeriod;
    // Firing switched the trigger and backdrop off last time, so both are turned back on here.
    if (engine::Collider2D* c = MainCollider.Get()) c->SetEnabled(true);
    if (engine::GameObject* bg = GaBg.Get()) bg->SetActive(true);
    gameObject().SetActive(true);
    bulletToolState = e_show_but_not_shoot;
    if (engine::Component* pulse = ScalePulse.Get()) pulse->SetEnabled(true);
    transform().SetPosition(thisTimePos);
    for (auto& b : ListAllBullets)
        if (SingleBullet* bullet = b.Get()) bullet->ResetPos();
}

bool BulletToolsObject::setPos() {
    const Ball* ball = MainBall.Get();
    if (!ball) return false;
    // A spot is refused within 0.5 of a diamond or 1.5 of an obstacle group; groups not in the
    // show state don't count.
    const auto crowded = [](engine::Vector3 p) {
        if (tool_place::NearADiamond(p, kClearOfDiamonds)) return true;
        for (const auto& group : ObstacleLogic::Instance().GetAllObstacle())
            if (group.GetState() == ObstacleLogic::show &&
                tool_place::FlatDistance(group.GetPositionOnShow(), p) < kClearOfObstacles)
                return true;
        return false;
    };
    const auto v = tool_place::Draw(ball->transform().position().y, kBand, crowded, "bullet tool");
    if (!v) return false;
    thisTimePos = *v;
    return true;
}

void BulletToolsObject::Update() {
    // Each visible state overwrites this with its own remaining time; the hidden state returns
    // before it is tested.
    float left = 1;
    if (bulletToolState == e_show_but_not_shoot) {
        showPeriod -= engine::Time::deltaTime();
        left = showPeriod;
    } else if (bulletToolState == e_show_but_shootting) {
        if (engine::GameObject* bg = GaBg.Get()) bg->SetActive(false);
        if (engine::Collider2D* c = MainCollider.Get()) c->SetEnabled(false);
        shootPeriod -= engine::Time::deltaTime();
        left = shootPeriod;
    } else {
        return;
    }
    if (left <= 0) {
        gameObject().SetActive(false);
        bulletToolState = e_hide;
    }
}

void BulletToolsObject::OnTriggerEnter2D(engine::Collider2D& other) {
    // The state test also blocks a second hit before Update has switched the trigger off.
    if (eGameState == EnumClass::e_Failed || !BuffLogic::Instance().HasNoBuff() ||
        bulletToolState != e_show_but_not_shoot)
        return;
    Ball* ball = MainBall.Get();
    if (!tool_place::IsTheBall(other, ball)) return;
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_Ball_Force_Stop);
    ball->SetBallState(E_Ball_State::E_Stop);
    for (auto& b : ListAllBullets)
        if (SingleBullet* bullet = b.Get()) bullet->DoShoot();
    shakeCamera();
    if (engine::GameObject* bg = GaBg.Get()) bg->SetActive(false);
    bulletToolState = e_show_but_shootting;
    if (engine::Component* pulse = ScalePulse.Get()) pulse->SetEnabled(false);
    AndroidVibrationManager::Instance().CVibrateOneShot(5, 150);
    SoundLogic::Instance().PlaySoundHit(0.7f);
}

void BulletToolsObject::onHitObstacle(SingleBullet& sb) {
    // Takes the first burst not already playing. With all of them busy the hit shows no burst, but
    // the camera still shakes.
    for (auto& e : ListAllPatricleOnHitObstacle) {
        engine::ParticleSystem* burst = e.Get();
        if (!burst || burst->isPlaying()) continue;
        burst->transform().SetPosition(sb.PosHitted());
        burst->Play();
        break;
    }
    shakeCamera();
}

void BulletToolsObject::shakeCamera() {
    if (CameraMoveLogic* cam = CamMoveLogic.Get()) {
        // Plain assignment, so a hit during a running shake sets the time back to 0.12 instead of
        // adding to it.
        cam->shakeBydisParms = kShakeDivisor;
        cam->shakeTime = kShakeTime;
    }
}
