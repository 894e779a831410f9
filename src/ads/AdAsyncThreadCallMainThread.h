#pragma once
// Carries ad results from whatever thread the SDK reports on to the game's main thread. A
// result is parked under its purpose (from any thread) and delivered on the next frame to the
// listener registered for that purpose, at most one result a frame; every parked result that
// was not delivered is then dropped.
//
// A ComponentSingleton. The listeners are touched on the main thread only. The parked results
// belong to the class, not to the component, behind one lock: the SDK's thread parks them
// without going near the engine (reaching the component through Instance would), and the
// frame's hand-over picks one under the lock and calls its listener after releasing it.
#include <any>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "ads/E_AD_PlaceType.h"
#include "core/ComponentSingleton.h"

class AdAsyncThreadCallMainThread : public ComponentSingleton<AdAsyncThreadCallMainThread> {
public:
    using AdCall = std::function<void(const std::any& o)>;

    // The main-thread listener waiting for each purpose; at most one per purpose.
    std::map<E_AD_PlaceType, AdCall> mDictAdListener;

    // Registers act for type unless a listener for type is already there. Main thread.
    void AddADListener(E_AD_PlaceType type, AdCall act);
    // Forgets the listener for type, for a caller that stopped waiting. Main thread.
    void RemoveADListener(E_AD_PlaceType type);
    // Parks o for type unless a value is already parked for type. Any thread.
    static void DispachADAsyncCall(E_AD_PlaceType type, std::any o);

    // The hand-over, once a frame.
    void Update() override;

    // Tests only: forgets the instance and every parked result.
    static void ResetForTests();

private:
    static inline std::mutex mLock;
    // In the order they were parked; at most one per purpose.
    static inline std::vector<std::pair<E_AD_PlaceType, std::any>> mDictCallByAsyncThread;
};
