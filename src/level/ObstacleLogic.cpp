/*
 * Recycles a fixed set of obstacle groups along the run. Start wraps each group in an entry marked
 * hidden; a new picture takes hidden entries for its anchors, and Update or a restart gives them
 * back through Hide. The search for a group looks at obState alone, so Show and Hide change it
 * together with the object's active flag.
 */
#include "level/ObstacleLogic.h"

#include <cmath>

#include "core/EC.h"
#include "core/ScoreCalculate.h"
#include "engine/math/Random.h"
#include "engine/scene/draw/Camera.h"
#include "level/ConfigData.h"
#include "level/SquareObstacle.h"

namespace {
// Placement chance per anchor: ln(score) times this.
constexpr float kChancePerLogScore = 0.25f;
}  // namespace

void ObstacleLogic::obstacleShowData::Show() {
    engine::GameObject* group = ShowOb.Get();
    // Set even when the group is gone: a dead entry left at hide could be picked again for each
    // later anchor.
    obState = show;
    if (!group) return;
    group->SetActive(true);
    std::vector<SquareObstacle*> squares;
    // Squares switched off one by one stay inactive when their parent is shown, so the search must
    // include inactive ones.
    group->GetComponentsInChildren(squares, /*includeInactive*/ true);
    for (SquareObstacle* square : squares) square->gameObject().SetActive(true);
}

void ObstacleLogic::obstacleShowData::Hide() {
    if (engine::GameObject* group = ShowOb.Get()) group->SetActive(false);
    obState = hide;
}

void ObstacleLogic::obstacleShowData::SetPosition(engine::Vector3 v) {
    if (engine::GameObject* group = ShowOb.Get()) group->transform().SetPosition(v);
}

float ObstacleLogic::obstacleShowData::GetPositionY() const {
    const engine::GameObject* group = ShowOb.Get();
    return group ? group->transform().position().y : 0.0f;
}

engine::Vector3 ObstacleLogic::obstacleShowData::GetPositionOnShow() const {
    const engine::GameObject* group = ShowOb.Get();
    return group && group->activeSelf() ? group->transform().position() : engine::Vector3{};
}

void ObstacleLogic::Start() {
    EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&ObstacleLogic::GameProcessChange>(this), E_Multi);
    EC::AddListener(MSG_START_A_NEW_DIAMOND_PIC, ECListener::Bind<&ObstacleLogic::OnStartANewDiamondPic>(this), E_Multi);
    listening_ = true;
    ListAllWillShowObstacleData.clear();
    for (const engine::Ref<engine::GameObject>& group : ListAllWillShowObstacle) {
        obstacleShowData& entry = ListAllWillShowObstacleData.emplace_back();
        // Marks the entry only; the group's own active flag is left as it is.
        entry.obState = hide;
        entry.ShowOb = group;
    }
}

// Start may never have run, in which case listening_ is still false and there is nothing to
// remove.
void ObstacleLogic::OnDestroy() {
    // It lives with the game, but when it does go the bus must not keep calling it.
    if (!listening_) return;
    listening_ = false;
    EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&ObstacleLogic::GameProcessChange>(this));
    EC::RemoveListener(MSG_START_A_NEW_DIAMOND_PIC, ECListener::Bind<&ObstacleLogic::OnStartANewDiamondPic>(this));
}

void ObstacleLogic::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // With the camera at y 20 the line is 12, so a group at 11.9 is taken back.
    const float line = camera->transform().position().y - kRecycleDepth;
    for (obstacleShowData& entry : ListAllWillShowObstacleData)
        if (entry.ShowOb && entry.GetPositionY() < line) entry.Hide();
}

void ObstacleLogic::GameProcessChange(const ECPayload& o) {
    if (!o.IsProcess()) return;
    eGameState = o.Process();
    if (eGameState == EnumClass::E_AfterRestart)
        for (obstacleShowData& entry : ListAllWillShowObstacleData) entry.Hide();
}

void ObstacleLogic::OnStartANewDiamondPic(const ECPayload& o) {
    const ObstaclePosData* picture = o.As<ObstaclePosData>();
    if (!picture) return;
    const std::vector<engine::Vector3>* anchors = ConfigData::Instance().GetObstacleAncher(picture->E_type);
    if (!anchors) return;
    for (const engine::Vector3& anchor : *anchors) {
        obstacleShowData* free = nullptr;
        for (obstacleShowData& entry : ListAllWillShowObstacleData)
            if (entry.obState == hide) {
                free = &entry;
                break;
            }
        if (!free) continue;
        // At score 10 the chance is 2.303 x 0.25, about 0.58; from score 55 it passes 1, so a free
        // group is always placed.
        const std::int32_t score = ScoreCalculate::Instance().Score();
        const float r = engine::Random::value();
        // ln 0 is -inf and ln 1 is 0: nothing is placed before the score reaches 2.
        if (r < std::log(static_cast<float>(score)) * kChancePerLogScore) {
            free->Show();
            // Anchors are relative to their picture: picture 0 uses them as they are, picture 2
            // shifts them by two picture heights.
            free->SetPosition({anchor.x, anchor.y + ConfigData::kPictureHeight * static_cast<float>(picture->BigIndex), 0});
        }
    }
}
