#include "ui/UIPause.h"

#include "engine/scene/Input.h"
#include "engine/scene/Time.h"
#include "fx/SoundLogic.h"
#include "ui/ScreenSlide.h"

void UIPause::Start() {
    if (BtnStartListener) BtnStartListener->SetOnClickListener(UIEventListener::Bind<&UIPause::OnClickStartBtn>(this));
    if (!Background) return;
    oriV = Background->transform().position();
    Background->transform().SetPosition(ScreenSlide::kOffScreen);
}

void UIPause::OnEnable() {
    if (BackgroundMask) BackgroundMask->SetActive(true);
}

void UIPause::Update() {
    if (!Background) return;
    // Unscaled: the game stands at time scale 0 while this panel is up.
    engine::Transform& t = Background->transform();
    t.SetPosition(ScreenSlide::Slerp(t.position(), oriV, engine::Time::unscaledDeltaTime() * kFlyInSpeed));
}

void UIPause::OnClickStartBtn() {
    // The game goes on within this frame: the press that resumed it (a click on the button,
    // Space) belongs to the resume and must not fire the ball as well.
    engine::Input::ClaimPointerUntilRelease();
    OnClickStartBtnSuccess();
    if (BackgroundMask) BackgroundMask->SetActive(false);
    SoundLogic::Instance().PlayButtonSound(SoundLogic::kButtonStart);
    gameObject().SetActive(false);
}

void UIPause::OnClickStartBtnSuccess() {
    engine::Time::SetTimeScale(1);
    if (Background) Background->transform().SetPosition(ScreenSlide::kOffScreen);
}
