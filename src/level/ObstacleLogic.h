#pragma once
// ObstacleLogic: owns the list of prepared obstacle groups and places them. For each new diamond
// picture it may show the first hidden group at each of the picture's anchors, with a chance of
// ln(score) / 4 (never at a score of 0 or 1); groups that fall 8 units below the camera are hidden
// and become available again, and E_AfterRestart hides all of them.
//
// Points at the groups (scene objects); the entries are its own. Listens from Start to
// MSG_GAME_PROCESS_CHANGE and MSG_START_A_NEW_DIAMOND_PIC until it is destroyed. A
// ComponentSingleton; main thread only.
#include <cstdint>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/ECPayload.h"
#include "core/EnumClass.h"
#include "engine/base/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "level/ObstaclePosData.h"

class ObstacleLogic : public ComponentSingleton<ObstacleLogic> {
public:
    using ObstaclePosData = ::ObstaclePosData;

    enum obstacleShowState : std::int32_t { show = 0, hide = 1 };

    // One group and whether it is in use.
    class obstacleShowData {
    public:
        obstacleShowState obState = hide;
        engine::Ref<engine::GameObject> ShowOb;

        // Activates the group and every square piece in it (the bullet tool may have knocked some
        // out).
        void Show();
        void Hide();
        [[nodiscard]] obstacleShowState GetState() const { return obState; }
        void SetPosition(engine::Vector3 v);
        [[nodiscard]] float GetPositionY() const;
        // The group's world position while it is active, else zero.
        [[nodiscard]] engine::Vector3 GetPositionOnShow() const;
    };

    std::vector<engine::Ref<engine::GameObject>> ListAllWillShowObstacle;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;
    std::vector<obstacleShowData> ListAllWillShowObstacleData;

    // Groups farther than this below the camera are taken back.
    static constexpr float kRecycleDepth = 8;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    [[nodiscard]] std::vector<obstacleShowData>& GetAllObstacle() { return ListAllWillShowObstacleData; }

    void GameProcessChange(const ECPayload& o);
    void OnStartANewDiamondPic(const ECPayload& o);

private:
    bool listening_ = false;
};
