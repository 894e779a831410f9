#pragma once
// The word tool: the letters L, I, F, E, one at a time. After a diamond hit it shows a letter
// not collected yet, flying and spinning out of the hit diamond to a free place above the ball,
// for 4 seconds. The ball that touches the letter stops there and collects it: the letter lights
// up in the letter display, and the fourth letter banks a new life (MSG_HAS_A_NEW_LIFE, "new
// life!" in the log, the display's highlight green). A failure forgets every letter. No letter
// shows while a buff runs or with the bar above 0.9; one cannot be taken in its first 0.1 s.
//
// WordSingle is one letter pick-up (a child of the tool); it tells its tool when the ball
// touches it. The tool keeps the collected letters of the run; the letter display and its
// highlight are wired in the scene, outside the tool, so one tool spells the word.
//
// Made, initialised and hidden by the scene object creator, which calls CustomsDestroy at a
// run reset. Listens to MSG_GAME_PROCESS_CHANGE from Init until CustomsDestroy (or its
// destruction). Owns nothing. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/draw/ParticleSystem.h"
#include "engine/scene/ui/Graphic.h"
#include "level/ToolObject.h"

class Ball;

enum class Word_Type : std::int32_t { L = 0, I = 1, F = 2, E = 3, NONE = 4 };

class WordSingle : public engine::Cloneable<WordSingle> {
public:
    using Callback = std::function<void(WordSingle&)>;

    Word_Type wordType = Word_Type::NONE;
    engine::Ref<Ball> MainBall;
    Callback actCol;

    // Replaces any earlier callback.
    void AddCollisionListiner(Callback act) { actCol = std::move(act); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class WordToolObject : public engine::Cloneable<WordToolObject, ToolObject> {
public:
    enum e_WordToolShowStete : std::int32_t { e_hide = 0, e_show = 1 };
    struct Ramp {
        float speed = 1;
        float numByUpdate = 0;
    };

    static constexpr float SHOW_TIME = 4.0f;

    std::vector<engine::Ref<engine::Graphic>> listTextWord;  // the letter display, L I F E
    e_WordToolShowStete showState = e_hide;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;
    float showTime = SHOW_TIME;
    Ramp aNuimber;
    engine::Ref<Ball> MainBall;
    engine::Ref<engine::ParticleSystem> Effect;
    std::vector<engine::Ref<WordSingle>> listAllSingleWords;  // the pick-ups, L I F E
    Word_Type rad = Word_Type::L;
    std::array<bool, 4> listNewLife{};
    engine::Color ColorNewLife{1, 1, 1, 1};
    engine::Ref<engine::Graphic> HighLightEffect;
    std::vector<Word_Type> mListNotGetWord;
    engine::Vector3 thisTimePos{};

    // A copy that was never shown is never woken, so its OnDestroy may not run.
    ~WordToolObject() override { stopListening(); }
    WordToolObject() { ObjectType = EnumClass::E_Word_Tools; }

    void Init() override;
    void CustomsDestroy() override;
    void OnDestroy() override;
    void Update() override;

    // Shows the letter `rad` (once; a shown tool ignores it). Stays hidden when the field has
    // no free place.
    void Show();
    void GameProcessChange(const ECPayload& o);
    void onCollisionWord(WordSingle& ws);

private:
    void resetWordData();
    bool setPos();
    void step();
    void reset();
    void checkIfHasNewLife(const WordSingle& ws);
    void stopListening();

    bool listening_ = false;
};
