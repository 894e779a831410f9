#pragma once
// A listener of the event center: a receiver pointer plus a trampoline made for one handler, 16
// bytes, copied freely. Two listeners are equal when they point at the same receiver and were
// built for the same handler, so a component removes a listener by building it again:
//
//     EC::AddListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&Ball::GameProcessChange>(this), E_Multi);
//     EC::RemoveListener(MSG_GAME_PROCESS_CHANGE, ECListener::Bind<&Ball::GameProcessChange>(this));
//
// The receiver is not owned: whoever registers must remove before the receiver dies.
// The receiver is kept as a pointer to the class that declares the handler, so binding a base
// class handler through a derived `this` gives the same listener wherever it is built.
#include <type_traits>

#include "core/ECPayload.h"

namespace ec_detail {

// The class that declares a member function; const for const handlers.
template <typename>
struct MemberOf;
template <typename C, typename R, typename... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};
template <typename C, typename R, typename... A>
struct MemberOf<R (C::*)(A...) noexcept> {
    using Class = C;
};
template <typename C, typename R, typename... A>
struct MemberOf<R (C::*)(A...) const> {
    using Class = const C;
};
template <typename C, typename R, typename... A>
struct MemberOf<R (C::*)(A...) const noexcept> {
    using Class = const C;
};

}  // namespace ec_detail

template <typename Signature>
class ECDelegate;

template <typename... Args>
class ECDelegate<void(Args...)> {
public:
    using Trampoline = void (*)(void* receiver, Args... args);

    // An empty listener: equal only to other empty ones, refused by EC, and not callable.
    constexpr ECDelegate() noexcept = default;

    // Member function form: Bind<&Class::Handler>(object).
    template <auto Handler>
        requires std::is_member_function_pointer_v<decltype(Handler)>
    [[nodiscard]] static ECDelegate Bind(typename ec_detail::MemberOf<decltype(Handler)>::Class* receiver) noexcept {
        using Class = typename ec_detail::MemberOf<decltype(Handler)>::Class;
        return ECDelegate(const_cast<void*>(static_cast<const void*>(receiver)), &CallMember<Class, Handler>);
    }

    // Plain function form: Bind<&Function>(), for listeners that belong to no object.
    template <auto Function>
        requires std::is_invocable_r_v<void, decltype(Function), Args...>
    [[nodiscard]] static ECDelegate Bind() noexcept {
        return ECDelegate(nullptr, &CallFunction<Function>);
    }

    [[nodiscard]] explicit constexpr operator bool() const noexcept { return trampoline_ != nullptr; }

    void operator()(Args... args) const { trampoline_(receiver_, args...); }

    friend constexpr bool operator==(const ECDelegate&, const ECDelegate&) noexcept = default;

private:
    constexpr ECDelegate(void* receiver, Trampoline trampoline) noexcept
        : receiver_(receiver), trampoline_(trampoline) {}

    template <typename Class, auto Handler>
    static void CallMember(void* receiver, Args... args) {
        (static_cast<Class*>(receiver)->*Handler)(args...);
    }

    template <auto Function>
    static void CallFunction(void*, Args... args) {
        Function(args...);
    }

    void* receiver_ = nullptr;
    Trampoline trampoline_ = nullptr;
};

// Listeners that take the payload (the payload map) and listeners that take nothing (the plain map).
using ECListener = ECDelegate<void(const ECPayload&)>;
using ECPlainListener = ECDelegate<void()>;

static_assert(sizeof(ECListener) == 16 && std::is_trivially_copyable_v<ECListener>);
