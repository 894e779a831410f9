/*
 * Folds both start-up outcomes into one bool callback; an empty mOverCall is skipped.
 */
#include "ads/InitListener.h"

#include "engine/base/Log.h"

void InitListener::initSuccess() {
    engine::Log::Info("Developer Develop callback SDK initSuccess");
    if (mOverCall) mOverCall(true);
}

// msg reaches only the log.
void InitListener::initFail(const std::string& msg) {
    engine::Log::Info("Developer callback SDK initFail:" + msg);
    if (mOverCall) mOverCall(false);
}
