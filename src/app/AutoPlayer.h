#pragma once
// Plays the game by itself through the same input a player gives: it looks at what is on
// screen (the aim line, the diamonds and obstacles in view, the screens and their buttons)
// and presses the pointer. It is a fair player: it aims by eye with a seeded hand, so it
// misses now and then, and it loses. A pick-up or a tool in line (the rocket, the aim
// pick-up, the power target, a letter, the turret) it takes before any diamond. It answers the rebirth offer by a seeded choice and
// restarts after each result panel.
//
// It takes its references once per scene (the screens, the video overlay, the aim, the two
// pick-ups) and looks for the diamonds, tools and obstacles again only when the bus says the
// field was laid anew; every frame it reads from those what is shown and where. Main thread only; the bus
// listeners live as long as it does.
#include <cstdint>
#include <vector>

#include "core/ECPayload.h"
#include "engine/base/Vector.h"
#include "engine/math/Random.h"
#include "engine/scene/Input.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Camera;
class Scene;
class SceneRuntime;
}  // namespace engine
namespace adsdk {
class VideoOverlay;
}
class AimOperate;
class BuffAim;
class BuffRocket;
class BulletToolsObject;
class PowerToolsObject;
class WordSingle;
class DiamondNeedEat;
class Obstacle;
class UILookAD;
class UIRestart;
class UIStart;

class AutoPlayer {
public:
    explicit AutoPlayer(uint64_t seed);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;
    // The input of the frame that is starting; `window` is the real input (quit and focus
    // are kept from it).
    engine::FrameInput Next(const engine::FrameInput& window);

private:
    enum class Hand { Idle, Holding, Releasing };
    bool ClickButton(const engine::GameObject* button);
    bool PlayField();
    void Press(engine::Vector2 screen, int holdFrames);
    // Takes the references again where the scene or the field changed.
    void Look(engine::SceneRuntime& rt);
    void OnProcess(const ECPayload& o);
    void OnNewPicture(const ECPayload& o);
    // The shown pick-ups and tools that can be taken now, where they are drawn, into targets_.
    void SeeRewards(const engine::Camera& cam);

    // Every one of a kind in the scene, shown or not, in scene order.
    template <class T>
    using Kept = std::vector<engine::Ref<T>>;
    const engine::Scene* scene_ = nullptr;
    Kept<adsdk::VideoOverlay> videos_;
    Kept<UILookAD> offers_;
    Kept<UIRestart> results_;
    Kept<UIStart> titles_;
    Kept<AimOperate> aims_;
    Kept<DiamondNeedEat> diamonds_;
    Kept<Obstacle> obstacles_;
    Kept<BuffRocket> rockets_;
    Kept<BuffAim> aimPickups_;
    Kept<PowerToolsObject> powerTools_;
    Kept<WordSingle> letters_;
    Kept<BulletToolsObject> turrets_;
    // Kept across frames so that looking allocates nothing once they have grown.
    struct Target {
        engine::Vector2 at;
        float radius;
    };
    std::vector<Target> targets_;
    std::vector<engine::Vector2> pieces_;
    bool fieldChanged_ = true;

    engine::RandomStream random_;
    engine::FrameInput out_;
    Hand hand_ = Hand::Idle;
    int holdLeft_ = 0;
    int waitFrames_ = 0;      // reaction time before acting on what it sees
    int restingFrames_ = 0;   // how long the ball has been ready to fire
    float skill_ = 0.8f;      // chance that a shot waits for a clear line
    bool decided_ = false;    // this shot's manner has been chosen
    bool careful_ = true;     // this shot waits for a clear line
    bool offerDecision_ = false;
    bool offerDecided_ = false;
};
