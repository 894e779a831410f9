/*
 * Shows one missing letter at a time and keeps the tally that leads to a new life. A hit diamond
 * makes GameProcessChange draw a letter into rad and call Show; step flies it in and counts down,
 * and a touch runs from WordSingle through its callback to onCollisionWord, which records the
 * letter and hides the tool. Two records must agree: listNewLife flags the letters taken and
 * mListNotGetWord holds those still to draw. Init sets both and wires the callbacks, so it comes
 * first.
 */
#include "powerups/WordToolObject.h"

#include <algorithm>

#include "core/EC.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/physics/Collider2D.h"
#include "fx/AndroidVibrationManager.h"
#include "fx/SoundLogic.h"
#include "play/Ball.h"
#include "powerups/BuffLogic.h"
#include "powerups/PowerbarLogic.h"
#include "powerups/ToolPlace.h"

namespace {
constexpr float kFlyInSpeed = 2.5f;
constexpr float kBarTooFull = 0.9f;
constexpr float kNoHitWindow = 0.1f;
constexpr float kClearOfDiamonds = 0.5f;
constexpr float kSpinDegrees = 350;
constexpr tool_place::Band kBand{-2, 2, 2, 5.5f};
constexpr engine::Color kDim{1, 1, 1, 0.2f};
constexpr engine::Color kWordComplete{0, 1, 0, 1};
}  // namespace

void WordSingle::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!tool_place::IsTheBall(other, MainBall.Get())) return;
    if (actCol) actCol(*this);
}

void WordToolObject::Init() {
    if (!listening_) {
        EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&WordToolObject::GameProcessChange>(this), E_Multi);
        listening_ = true;
    }
    aNuimber.speed = kFlyInSpeed;
    // AddCollisionListiner replaces the callback, so a second Init does not stack them. The lambda
    // holds this, so a letter must not report a touch after its tool is gone.
    for (auto& w : listAllSingleWords)
        if (WordSingle* single = w.Get()) single->AddCollisionListiner([this](WordSingle& ws) { onCollisionWord(ws); });
    resetWordData();
}

void WordToolObject::CustomsDestroy() { stopListening(); }
void WordToolObject::OnDestroy() { stopListening(); }

void WordToolObject::stopListening() {
    if (!listening_) return;
    listening_ = false;
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&WordToolObject::GameProcessChange>(this));
}

void WordToolObject::resetWordData() {
    // Flags, letters to draw and the dimmed display go back together; a letter missing from the
    // list but not flagged could never be shown, and the word never completed.
    listNewLife.fill(false);
    mListNotGetWord = {Word_Type::L, Word_Type::I, Word_Type::F, Word_Type::E};
    for (std::size_t i = 0; i < 4 && i < listTextWord.size(); ++i)
        if (engine::Graphic* g = listTextWord[i].Get()) g->color = kDim;
}

void WordToolObject::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState == EnumClass::e_OnAfterHitDiamond_Normal && BuffLogic::Instance().HasNoBuff() &&
        PowerbarLogic::Instance().CurrentPowerProgress() <= kBarTooFull && showState != e_show &&
        !mListNotGetWord.empty()) {
        // The empty test above keeps this index valid, and Range must exclude its upper bound:
        // with three letters left it may give 0, 1 or 2. The showState test matters too, since
        // step reads rad on every frame and would swap a letter in flight.
        rad = mListNotGetWord[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(mListNotGetWord.size())))];
        Show();
    }
    if (eGameState == EnumClass::e_Failed) resetWordData();
}

void WordToolObject::Show() {
    if (showState == e_show) return;
    if (!setPos()) return;
    showState = e_show;
    showTime = SHOW_TIME;
    step();
}

bool WordToolObject::setPos() {
    const auto v = tool_place::DrawClearOfDiamonds(MainBall.Get(), kBand, kClearOfDiamonds, "word tool");
    if (v) thisTimePos = *v;
    return v.has_value();
}

void WordToolObject::Update() { step(); }

void WordToolObject::step() {
    if (showState != e_show) return;
    if (showTime <= 0) {
        reset();
        return;
    }
    const float dt = engine::Time::deltaTime();
    showTime -= dt;
    gameObject().SetActive(true);
    // The position in the list decides, not wordType: with rad F (2) just the third entry is
    // active.
    for (std::size_t i = 0; i < listAllSingleWords.size(); ++i)
        if (WordSingle* w = listAllSingleWords[i].Get())
            w->gameObject().SetActive(static_cast<std::int32_t>(i) == static_cast<std::int32_t>(rad));
    if (aNuimber.numByUpdate < 1) aNuimber.numByUpdate = std::min(1.0f, aNuimber.numByUpdate + dt * aNuimber.speed);
    const float k = std::clamp(aNuimber.numByUpdate, 0.0f, 1.0f);
    const engine::Vector3 from = MainBall ? MainBall->JustHitDiamondPos() : thisTimePos;
    transform().SetPosition(from + (thisTimePos - from) * k);
    if (aNuimber.numByUpdate < 1) transform().SetEulerZ(kSpinDegrees * aNuimber.numByUpdate);
}

void WordToolObject::reset() {
    showState = e_hide;
    aNuimber.numByUpdate = 0;
    gameObject().SetActive(false);
}

void WordToolObject::onCollisionWord(WordSingle& ws) {
    if (eGameState == EnumClass::e_Failed || !BuffLogic::Instance().HasNoBuff()) return;
    if (showTime > SHOW_TIME - kNoHitWindow) return;
    const auto index = static_cast<std::size_t>(ws.wordType);
    // Turns away NONE (4), as checkIfHasNewLife indexes its four flags without a check.
    if (index >= 4) return;
    checkIfHasNewLife(ws);
    if (index < listTextWord.size())
        if (engine::Graphic* g = listTextWord[index].Get()) g->color = ColorNewLife;
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_Ball_Force_Stop);
    if (Ball* ball = MainBall.Get()) ball->SetBallState(E_Ball_State::E_Stop);
    AndroidVibrationManager::Instance().CVibrateOneShot(5, 150);
    SoundLogic::Instance().PlaySoundHit(0.7f);
    const engine::Vector3 at = transform().position();
    reset();
    if (engine::ParticleSystem* fx = Effect.Get()) {
        fx->transform().SetPosition(at);
        fx->Play();
    }
    // ws can still be read here because reset deactivates the tool without destroying it. With the
    // letter gone from the list, it is not drawn again until resetWordData.
    std::erase(mListNotGetWord, ws.wordType);
}

void WordToolObject::checkIfHasNewLife(const WordSingle& ws) {
    listNewLife[static_cast<std::size_t>(ws.wordType)] = true;
    if (!std::all_of(listNewLife.begin(), listNewLife.end(), [](bool b) { return b; })) return;
    engine::Log::Error("new life!", engine::LogTag::NotAnError);  // the game's own line, not a failure
    if (engine::Graphic* g = HighLightEffect.Get()) g->color = kWordComplete;
    EC::Dispatch(MSG_HAS_A_NEW_LIFE);
}
