#pragma once
// TimeManager: one-time countdown timers on game time. Each timer counts down by the scaled
// frame time (so a pause stops it and slow motion slows it) and calls its callback once when it
// reaches 0. A SingleTime carries a symbol: while one is pending, a new timer with the same
// symbol is dropped, and RemoveTimerBySymbol cancels them by name. The ball's invincibility
// ("Inv") is the one user.
//
// Owns the timer records from StartASingleTimer until they fire or are removed. More than 1000
// running timers is taken for a runaway caller: further timers are parked, without counting
// down, until a later start finds the running list back at 1000 or fewer.
//
// Callbacks may use the service while it steps. A fired timer leaves the list before its
// callback runs, so it is no longer pending and its own callback may start its symbol again.
// A timer started during the step joins the end of the list and counts down from the next step.
// A timer removed or cleared during the step is neither stepped nor fired afterwards. Nothing
// fires twice and no pending timer is skipped. If a callback throws, the exception leaves the
// step; the timers not yet stepped keep their time.
//
// A ComponentSingleton: the first read of Instance makes it; it survives scene loads. Main
// thread only.
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"

class TimeManager : public ComponentSingleton<TimeManager> {
public:
    // A timer without symbol; it never blocks another timer and is never cancelled by name.
    class SingleTimeBase {
    public:
        // The callback's argument list: whatever the starter wants handed back, boxed.
        using ObjectArray = std::vector<std::any>;
        using TimeCallBack = std::function<void(ObjectArray& obj)>;

        SingleTimeBase(float t, TimeCallBack callb, ObjectArray obj);
        virtual ~SingleTimeBase() = default;

        float TimeCount;           // seconds of game time left
        TimeCallBack CallBack;     // called once when TimeCount reaches 0 or less; may be empty
        ObjectArray callObject;    // handed to CallBack
    };

    // A named timer; its argument list is empty.
    class SingleTime : public SingleTimeBase {
    public:
        // An absent symbol equals only another absent one; it differs from the empty text.
        SingleTime(float t, TimeCallBack callb, std::optional<std::string> symbol);

        [[nodiscard]] const std::optional<std::string>& StrSymbol() const { return strSymbol; }

        std::optional<std::string> strSymbol;
    };

    TimeManager() = default;
    // A copy is a new, idle service: timers belong to the service they were handed to.
    TimeManager(const TimeManager& other) : ComponentSingleton<TimeManager>(other) {}

    // Takes the record over. Dropped (with an information line) when a pending SingleTime has
    // the same symbol; parked (with an error line of the running count) while over the limit.
    void StartASingleTimer(std::unique_ptr<SingleTimeBase> s);
    // Cancels every running SingleTime with this symbol; their callbacks are not called.
    // Parked timers are kept.
    void RemoveTimerBySymbol(const std::optional<std::string>& strSymbol);
    // Drops every running timer without calling it. Parked timers are kept.
    void Clear();

    [[nodiscard]] std::size_t RunningTimerCount() const;
    [[nodiscard]] std::size_t ParkedTimerCount() const { return cacheSingleTimer__.size(); }

    void Update() override;

    static constexpr std::size_t kRunningLimit = 1000;

private:
    bool isHasSameSymbol(const SingleTimeBase& s) const;
    // Drops the slots emptied while a step was walking the list.
    void Compact();

    // Started order. While a step walks it, fired and removed timers leave empty slots that
    // are dropped when the step ends, so indices stay put for the walk.
    std::vector<std::unique_ptr<SingleTimeBase>> listSingleTimer;
    std::vector<std::unique_ptr<SingleTimeBase>> cacheSingleTimer__;
    int stepDepth_ = 0;
};
