/*
 * Moves a value between threads in two halves: DispachADAsyncCall appends it to the parked list
 * under mLock, and Update takes it out under that lock on a later frame.
 */
#include "ads/AdAsyncThreadCallMainThread.h"

void AdAsyncThreadCallMainThread::AddADListener(E_AD_PlaceType type, AdCall act) {
    // The first listener of a purpose stays until it has had its result.
    mDictAdListener.emplace(type, std::move(act));
}

void AdAsyncThreadCallMainThread::RemoveADListener(E_AD_PlaceType type) { mDictAdListener.erase(type); }

void AdAsyncThreadCallMainThread::DispachADAsyncCall(E_AD_PlaceType type, std::any o) {
    std::lock_guard<std::mutex> hold(mLock);
    // The first value parked for a purpose wins; a second one before the next hand-over is
    // discarded.
    for (const auto& parked : mDictCallByAsyncThread)
        if (parked.first == type) return;
    mDictCallByAsyncThread.emplace_back(type, std::move(o));
}

void AdAsyncThreadCallMainThread::Update() {
    AdCall deliver;
    std::any value;
    {
        std::lock_guard<std::mutex> hold(mLock);
        if (mDictCallByAsyncThread.empty()) return;
        // With E_BattleGift then E_Reborn parked and only E_Reborn listened for, the first is
        // skipped, the second delivered, and the clear below drops both.
        for (auto& parked : mDictCallByAsyncThread) {
            auto listener = mDictAdListener.find(parked.first);
            if (listener == mDictAdListener.end()) continue;
            deliver = std::move(listener->second);
            // Erased before the call, because emplace in AddADListener would ignore a new
            // registration while the old entry remained.
            mDictAdListener.erase(listener);
            value = std::move(parked.second);
            break;
        }
        mDictCallByAsyncThread.clear();
    }
    // Unlocked: the listener may park or register again.
    if (deliver) deliver(value);
}

void AdAsyncThreadCallMainThread::ResetForTests() {
    ComponentSingleton<AdAsyncThreadCallMainThread>::ResetForTests();
    std::lock_guard<std::mutex> hold(mLock);
    mDictCallByAsyncThread.clear();
}
