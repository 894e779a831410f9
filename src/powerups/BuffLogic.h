#pragma once
// BuffLogic: the running buffs. Announces each record going on (MSG_GAME_BUFF_ON, from
// AddBuff only) and off (MSG_GAME_BUFF_OFF), counts the rocket down by diamond hits and the
// aim and bigger buffs by game time, and ends every buff when the run fails.
//
// Owns the running records (listRunTimeBuff, shared pointers): a record stays alive until its
// off message has been dispatched, so listeners may read it during that dispatch. Listeners of
// the two messages must not add or remove records from inside their handlers (the list may be
// being walked). Points at the two pick-ups (wired in the scene, may be unset).
//
// A ComponentSingleton: reached through Instance(). Listens to MSG_GAME_PROCESS_CHANGE from
// Start until destroyed. Main thread only.
#include <memory>
#include <vector>

#include "core/BuffBase.h"
#include "core/ComponentSingleton.h"
#include "core/ECPayload.h"
#include "core/E_Buff_Type.h"
#include "core/EnumClass.h"
#include "engine/scene/Ref.h"

class BuffRocket;
class BuffAim;

class BuffLogic : public ComponentSingleton<BuffLogic> {
public:
    // Adds a record while the ball flies (e_On_Ball_Move) or rests after a hit
    // (e_OnAfterHitDiamond_Normal); at any other moment the record is dropped with the error
    // line "has failed" + the state's name. An aim record is not announced while a rocket runs
    // (it still runs and comes off). A null record does nothing.
    void AddBuff(std::shared_ptr<BuffBase> b);
    // Removes the first occurrence of that instance; sends nothing.
    void RemoveBuff(const BuffBase* b);
    // One diamond hit off the first running rocket record; off when it reaches 0.
    void MinusBuffDataRoundType();
    // The running records of that kind, in running order; a new list on every call.
    [[nodiscard]] std::vector<std::shared_ptr<BuffBase>> GetBuff(E_Buff_Type type) const;
    [[nodiscard]] bool HasNoBuff() const { return listRunTimeBuff.empty(); }

    // MSG_GAME_PROCESS_CHANGE. Other payloads: ignored.
    void GameProcessChange(const ECPayload& o);

    void Start() override;
    // Counts the aim and bigger records down by the frame's game time.
    void Update() override;
    void OnDestroy() override;

    // The rocket and aim pick-ups, hidden when a run starts. Unset until the pick-ups exist
    // in the scene; unset references are skipped.
    engine::Ref<BuffRocket> RocketBuff;
    engine::Ref<BuffAim> AimtBuff;
    EnumClass::E_Game_Processs eGameState = EnumClass::e_Before_Start;
    std::vector<std::shared_ptr<BuffBase>> listRunTimeBuff;

private:
    // Sends the off message for every aim and bigger record whose time is up, in list order,
    // then removes them.
    void checkBuffShowTime();
};
