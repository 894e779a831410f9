/*
 * Runs countdown timers that call back once and are then dropped. StartASingleTimer puts a timer
 * in the running list or, when that is too full, in a waiting cache; Update counts the list down
 * and fires what has expired. Callbacks may start or remove timers during a step, so removal only
 * empties a slot, and Compact erases empty slots once no step is running.
 */
#include "core/TimeManager.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/scene/Time.h"

namespace {

// Shortest text that reads back as the same float: "4", "3.5", "0.1".
std::string DecimalText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}

// Null for an emptied slot as well as for a timer without a symbol field, so callers need one test
// for both.
const TimeManager::SingleTime* AsNamed(const TimeManager::SingleTimeBase* timer) {
    return dynamic_cast<const TimeManager::SingleTime*>(timer);
}

}  // namespace

TimeManager::SingleTimeBase::SingleTimeBase(float t, TimeCallBack callb, ObjectArray obj)
    : TimeCount(t), CallBack(std::move(callb)), callObject(std::move(obj)) {}

TimeManager::SingleTime::SingleTime(float t, TimeCallBack callb, std::optional<std::string> symbol)
    : SingleTimeBase(t, std::move(callb), {}), strSymbol(std::move(symbol)) {}

// Two named timers whose symbols are both absent also match, because empty optionals compare
// equal.
bool TimeManager::isHasSameSymbol(const SingleTimeBase& s) const {
    const SingleTime* named = AsNamed(&s);
    if (!named) return false;
    for (const auto& running : listSingleTimer) {
        const SingleTime* other = AsNamed(running.get());
        if (other && other->strSymbol == named->strSymbol) {
            engine::Log::Info("顶替了一个计时器  " + named->strSymbol.value_or("") + "  " + DecimalText(s.TimeCount));
            return true;
        }
    }
    return false;
}

std::size_t TimeManager::RunningTimerCount() const {
    return static_cast<std::size_t>(std::count_if(listSingleTimer.begin(), listSingleTimer.end(),
                                                  [](const auto& timer) { return timer != nullptr; }));
}

void TimeManager::StartASingleTimer(std::unique_ptr<SingleTimeBase> s) {
    // On a symbol match the running timer keeps its remaining time and the new one is discarded.
    if (!s || isHasSameSymbol(*s)) return;
    std::size_t running = RunningTimerCount();
    // A count equal to the limit still lets the timer start; only a higher one parks it.
    if (running > kRunningLimit) {
        engine::Log::Error(std::to_string(running), engine::LogTag::NotAnError);
        cacheSingleTimer__.push_back(std::move(s));
        return;
    }
    // Parked timers enter ahead of the new one, in the order they were parked.
    listSingleTimer.insert(listSingleTimer.end(), std::make_move_iterator(cacheSingleTimer__.begin()),
                           std::make_move_iterator(cacheSingleTimer__.end()));
    cacheSingleTimer__.clear();
    listSingleTimer.push_back(std::move(s));
}

void TimeManager::RemoveTimerBySymbol(const std::optional<std::string>& strSymbol) {
    for (auto& timer : listSingleTimer) {
        const SingleTime* named = AsNamed(timer.get());
        if (named && named->strSymbol == strSymbol) timer.reset();
    }
    Compact();
}

void TimeManager::Clear() {
    for (auto& timer : listSingleTimer) timer.reset();
    Compact();
}

void TimeManager::Compact() {
    // Erasing during a step would shift the slots that Update is still indexing.
    if (stepDepth_ == 0) std::erase(listSingleTimer, nullptr);
}

void TimeManager::Update() {
    const float step = engine::Time::deltaTime();
    // Timers started by callbacks are appended past this count and wait for the next step.
    const std::size_t count = listSingleTimer.size();
    ++stepDepth_;
    // A destructor does this so that a callback that throws still lowers the depth and lets the
    // list be compacted.
    struct EndStep {
        TimeManager& self;
        ~EndStep() {
            --self.stepDepth_;
            self.Compact();
        }
    } endStep{*this};
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched by index on each pass, because a callback that starts a timer may reallocate the
        // list.
        SingleTimeBase* timer = listSingleTimer[i].get();
        if (!timer) continue;
        timer->TimeCount -= step;
        // Reaching exactly zero fires: 0.5 with steps of 0.25 goes off on the second step.
        if (timer->TimeCount > 0) continue;
        // Out of the list first: the callback sees it as no longer pending.
        std::unique_ptr<SingleTimeBase> fired = std::move(listSingleTimer[i]);
        // A record without callback simply expires; calling it would throw out of every step.
        if (fired->CallBack) fired->CallBack(fired->callObject);
    }
}
