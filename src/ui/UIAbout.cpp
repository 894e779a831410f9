/*
 * Opens and closes the guide page by button and glides the about panel sideways. A flip changes
 * the target side and restarts the progress t_; Update then calls Slide, which moves the panel
 * from its current x towards that side. The process message that starts a run hides the panel and
 * sets the outer side as target.
 */
#include "ui/UIAbout.h"

#include "core/EC.h"
#include "engine/scene/Time.h"
#include "fx/SoundLogic.h"
#include "ui/ScreenSlide.h"

void UIAbout::Start() {
    // The about button opens the guide as well: the panel has its own control in the scene.
    if (BtnUIAboutListener)
        BtnUIAboutListener->SetOnClickListener(UIEventListener::Bind<&UIAbout::OnClickGuideBtn>(this));
    if (BtnUIGuide) BtnUIGuide->SetOnClickListener(UIEventListener::Bind<&UIAbout::OnClickGuideBtn>(this));
    if (BtnUIGuideClose)
        BtnUIGuideClose->SetOnClickListener(UIEventListener::Bind<&UIAbout::OnClickGuideBtnClose>(this));
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&UIAbout::GameProcessChange>(this), E_Multi);
}

void UIAbout::OnDestroy() {
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&UIAbout::GameProcessChange>(this));
}

void UIAbout::Update() { Slide(); }

void UIAbout::OnClickGuideBtn() {
    if (UIGuide) UIGuide->SetActive(true);
}

void UIAbout::OnClickGuideBtnClose() {
    if (UIGuide) UIGuide->SetActive(false);
}

void UIAbout::OnClickAboutBtn() {
    SoundLogic::Instance().PlayButtonSound(SoundLogic::kButtonStart);  // the start button's click, 0
    // The start of a run may have left the panel inactive, so it is shown before it glides.
    if (UIAboutDetail) UIAboutDetail->SetActive(true);
    t_ = 0;
    eAboutShowState = eAboutShowState == e_on ? e_off : e_on;
    Slide();
}

void UIAbout::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState != EnumClass::e_On_StartButtonTransition) return;
    if (UIAboutDetail) UIAboutDetail->SetActive(false);
    // t_ is not reset here: if it has already reached 1, the next Slide puts the panel at kOffX in
    // one step.
    eAboutShowState = e_off;
}

void UIAbout::Slide() {
    // With frames of 0.02 s after a flip, t_ is 0.04, then 0.08; from 1 on, half a second in, the
    // panel sits on its target.
    t_ += kSlideSpeed * engine::Time::deltaTime();
    engine::GameObject* detail = UIAboutDetail.Get();
    if (!detail) return;
    const float targetX = eAboutShowState == e_on ? kOnX : kOffX;
    engine::Transform& t = detail->transform();
    const engine::Vector3 p = t.position();
    // The pull applies to the distance still left: from 5000 towards 1100, a t_ of 0.04 gives
    // 4844.
    t.SetPosition(ScreenSlide::Approach(p, {targetX, p.y, p.z}, t_));
}
