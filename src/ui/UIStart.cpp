#include "ui/UIStart.h"

#include <functional>
#include <string>

#include "core/EC.h"
#include "core/SaveFile.h"
#include "engine/base/Log.h"
#include "engine/scene/Input.h"
#include "engine/scene/Time.h"
#include "fx/SoundLogic.h"
#include "store/E_GameID.h"
#include "store/TapManager.h"
#include "ui/ScreenSlide.h"
#include "ui/UIJumpTapTap.h"
#include "ui/UIPause.h"

namespace {

// The run is on and the ball in play: the title stays away, and the keys and a lost focus
// pause. The failure states are left out: the failure logic owns the time scale there.
bool InPlay(std::int32_t state) {
    return state >= EnumClass::e_On_StartButtonTransition && state <= EnumClass::e_Ball_Force_Stop;
}

// The title slides away from the start transition until a rebirth; 0, 23, 24 and 25 leave it.
bool TitleAway(std::int32_t state) {
    return state >= EnumClass::e_On_StartButtonTransition && state <= EnumClass::e_WillReborn;
}

// Made once and handed to the store panel of every title screen: the chosen game's store id,
// as decimal text, to the store services.
const std::function<void(E_GameID)>& OpenStorePageCall() {
    static const std::function<void(E_GameID)> call = [](E_GameID id) {
        TapManager::Instance().OpenTapProcess(StoreIdText(id));
    };
    return call;
}

}  // namespace

void UIStart::Start() {
    if (BtnStartListener) BtnStartListener->SetOnClickListener(UIEventListener::Bind<&UIStart::OnClickStartBtn>(this));
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&UIStart::GameProcessChange>(this), E_Multi);
    RefreshBest();
    if (BtnStartListener) posTextStart = BtnStartListener->transform().position();
    if (Background) posImgStart = Background->transform().position();
    if (BtnPause) BtnPause->SetOnClickListener(UIEventListener::Bind<&UIStart::OnPause>(this));
    if (BtnTapTapUI) BtnTapTapUI->SetOnClickListener(UIEventListener::Bind<&UIStart::OnOpenTap>(this));
    if (UIJumpTap) UIJumpTap->mActCall = OpenStorePageCall();
}

void UIStart::OnDestroy() {
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&UIStart::GameProcessChange>(this));
}

void UIStart::Update() {
    using engine::Input;
    using engine::KeyCode;
    const bool backKey = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::P);
    if (UIPause* pause = PauseUI.Get(); pause && pause->gameObject().activeSelf()) {
        // Esc and P toggle; Return and Space press the resume button (Space's press of the
        // pointer goes to the resume, see UIPause).
        if (backKey || Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) pause->OnClickStartBtn();
    } else if (InPlay(eGameState) && (backKey || Input::focusLostThisFrame())) {
        // Leaving the window pauses as the pause button does (a phone pauses when the app goes
        // to the background).
        OnPause();
    }

    if (!TitleAway(eGameState)) return;
    const float dt = engine::Time::deltaTime();
    if (BtnStartListener) {
        engine::Transform& t = BtnStartListener->transform();
        const engine::Vector3 p = t.position();
        t.SetPosition(ScreenSlide::Approach(p, {kStartButtonTargetX, p.y, p.z}, dt * kStartButtonSpeed));
    }
    if (Background) {
        engine::Transform& t = Background->transform();
        const engine::Vector3 p = t.position();
        t.SetPosition(ScreenSlide::Approach(p, {p.x, kBackgroundTargetY, p.z}, dt * kBackgroundSpeed));
    }
}

void UIStart::OnClickStartBtn() {
    engine::Log::Info("CLICK START GAME!!!");
    OnClickStartBtnSuccess();
    if (BackgroundMask) BackgroundMask->SetActive(false);
    SoundLogic::Instance().PlayButtonSound(SoundLogic::kButtonStart);
}

void UIStart::OnClickStartBtnSuccess() {
    if (eGameState != EnumClass::e_Before_Start && eGameState != EnumClass::E_AfterRestart) return;
    EC::Dispatch(MSG_GAME_PROCESS_CHANGE, EnumClass::e_On_StartButtonTransition);
}

void UIStart::OnPause() {
    if (PauseUI) PauseUI->gameObject().SetActive(true);
    engine::Time::SetTimeScale(0);
}

void UIStart::OnOpenTap() {
    if (UIJumpTap) UIJumpTap->gameObject().SetActive(true);
}

void UIStart::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState != EnumClass::E_AfterRestart) return;
    if (BackgroundMask) BackgroundMask->SetActive(true);
    if (BtnStartListener) BtnStartListener->transform().SetPosition(posTextStart);
    if (Background) Background->transform().SetPosition(posImgStart);
    RefreshBest();
}

void UIStart::RefreshBest() {
    if (TextBest) TextBest->text = "最好成绩: " + std::to_string(SaveFile::Instance().BESTSCORE());
}
