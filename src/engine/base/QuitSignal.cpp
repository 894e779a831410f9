#include "engine/base/QuitSignal.h"

#include <signal.h>

#include <atomic>

namespace engine {
namespace {

// Written by the handler: a lock-free atomic is the one kind of object it may touch.
std::atomic<int> gSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnQuitSignal(int signalNumber) {
    int none = 0;
    gSignal.compare_exchange_strong(none, signalNumber);
}

}  // namespace

void QuitSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // One polite request; the handler resets itself, so a second signal ends the process at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignal::Requested() { return gSignal.load(std::memory_order_relaxed) != 0; }

int QuitSignal::Which() { return gSignal.load(); }

const char* QuitSignal::Name() {
    switch (Which()) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "";
    }
}

void QuitSignal::EndProcessAsAsked() {
    const int signalNumber = Which();
    if (signalNumber == 0) return;
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

}  // namespace engine
