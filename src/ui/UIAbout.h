#pragma once
// UIAbout: the title's how-to-play guide and its sliding about panel. The guide page is shown
// and hidden by its buttons; the about panel is flipped in or out by OnClickAboutBtn and glides
// to its side every frame, pulled harder as the progress since the last flip grows, so a second
// flip mid-way turns it round from wherever it is. Starting a run hides the panel and sends it
// out. At start both the about button and the guide button open the guide; which control
// flips the about panel is the scene's choice.
//
// Points at its buttons, the guide page and the about panel through Refs; owns nothing.
// Listens to MSG_GAME_PROCESS_CHANGE from Start until destroyed. Main thread only.
#include <cstdint>

#include "core/ECPayload.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "ui/UIEventListener.h"

class UIAbout : public engine::Cloneable<UIAbout> {
public:
    enum eAboutState : std::int32_t { e_on = 0, e_off = 1 };

    // Where the about panel's x goes, in canvas units, and how fast the pull grows (per second).
    static constexpr float kOnX = 1100;
    static constexpr float kOffX = 5000;
    static constexpr float kSlideSpeed = 2;

    engine::Ref<UIEventListener> BtnUIAboutListener;
    engine::Ref<UIEventListener> BtnUIGuide;
    engine::Ref<UIEventListener> BtnUIGuideClose;
    engine::Ref<engine::GameObject> UIGuide;
    engine::Ref<engine::GameObject> UIAboutDetail;
    std::int32_t eGameState = 0;
    eAboutState eAboutShowState = e_off;
    float t_ = 0;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void OnClickGuideBtn();
    void OnClickGuideBtnClose();
    // Clicks, shows the panel and flips it in or out, taking the first step of the glide now.
    void OnClickAboutBtn();
    void GameProcessChange(const ECPayload& o);

private:
    void Slide();
};
