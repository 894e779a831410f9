/*
 * Drives the result panel by process state: at e_WillShowRestart it announces e_BeforeRestart,
 * hearing that state back lets Update glide the panel in, and the restart button's E_AfterRestart
 * ends the glide. Score and meter messages keep the labels current while the panel is still
 * parked.
 */
#include "ui/UIRestart.h"

#include <string>

#include "core/EC.h"
#include "core/SaveFile.h"
#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "fx/SoundLogic.h"
#include "ui/ScreenSlide.h"

void UIRestart::Awake() {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&UIRestart::GameProcessChange>(this), E_Multi);
    EC::AddListener(MSG_GAME_SCORE_CHANGE, ECListener::Bind<&UIRestart::GameScoreChange>(this), E_Multi);
    EC::AddListener(MSG_GAME_METER_CHANGE, ECListener::Bind<&UIRestart::GameMeterChange>(this), E_Multi);
    if (BtnReStartListener)
        BtnReStartListener->SetOnClickListener(UIEventListener::Bind<&UIRestart::OnClickReStartBtn>(this));
    // Read before the panel is parked, or Update would glide it towards the off-screen point.
    oriV = transform().position();
    transform().SetPosition(ScreenSlide::kOffScreen);
    bestBeforeRun = SaveFile::Instance().BESTSCORE();
}

void UIRestart::OnDestroy() {
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&UIRestart::GameProcessChange>(this));
    EC::RemoveListener(MSG_GAME_SCORE_CHANGE, ECListener::Bind<&UIRestart::GameScoreChange>(this));
    EC::RemoveListener(MSG_GAME_METER_CHANGE, ECListener::Bind<&UIRestart::GameMeterChange>(this));
}

void UIRestart::Update() {
    if (eGameState != EnumClass::e_BeforeRestart) return;
    engine::Transform& t = transform();
    // At 60 frames a second the factor is about 0.83.
    t.SetPosition(ScreenSlide::Slerp(t.position(), oriV, engine::Time::deltaTime() * kGlideSpeed));
}

void UIRestart::OnClickReStartBtn() {
    engine::Log::Info("Restart");
    transform().SetPosition(ScreenSlide::kOffScreen);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::E_AfterRestart);
    SoundLogic::Instance().PlayButtonSound(SoundLogic::kButtonRestart);
}

void UIRestart::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    // The run's score starts here (it is reset to 0 with this state).
    if (eGameState == EnumClass::e_After_Start) bestBeforeRun = SaveFile::Instance().BESTSCORE();
    if (eGameState != EnumClass::e_WillShowRestart) return;
    gameObject().SetActive(true);
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_BeforeRestart);
}

void UIRestart::GameScoreChange(const ECPayload& o) {
    // A repeated score is skipped and leaves both label and marker as they are.
    if (!o.IsInt() || o.Int() == Score) return;
    Score = o.Int();
    if (TextCore) TextCore->text = "分数:" + std::to_string(Score);
    // Strictly above: with a saved best of 120, a score of 120 keeps the marker hidden and 121
    // shows it.
    if (NewHigh) NewHigh->SetActive(bestBeforeRun < Score);
}

void UIRestart::GameMeterChange(const ECPayload& o) {
    if (!o.IsInt()) return;
    Meter = o.Int();
    if (TextMexter) TextMexter->text = std::to_string(Meter) + "M";
}
