#pragma once
// The one optional value a message carries through EC: nothing, a process state, a 32-bit
// integer, or a pointer to one of the records senders build. It is a 16-byte tagged value so a
// handler's "is this the kind I expect?" test is one compare, done before every read.
//
// Records are owned by their sender and only read by listeners; the payload never owns them.
// Pointers read back as const for that reason. Buff records are also kept by identity until their
// buff-off message, which a const pointer serves as well.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/EnumClass.h"

// The records live with their subsystems; only their identity travels here.
class BuffBase;
class HitType;
class PowerToolData;
class ObstaclePosData;

class ECPayload {
public:
    enum class Kind : std::uint8_t { Empty, Process, Int, Buff, Hit, PowerTool, ObstaclePos };

    constexpr ECPayload() noexcept = default;
    constexpr ECPayload(std::nullptr_t) noexcept {}
    constexpr ECPayload(EnumClass::E_Game_Processs state) noexcept : kind_(Kind::Process) { value_.i = state; }
    constexpr ECPayload(std::int32_t value) noexcept : kind_(Kind::Int) { value_.i = value; }
    // A null record is no record: the handler sees an empty payload rather than a null pointer.
    ECPayload(const BuffBase* record) noexcept : ECPayload(Kind::Buff, record) {}
    ECPayload(const HitType* record) noexcept : ECPayload(Kind::Hit, record) {}
    ECPayload(const PowerToolData* record) noexcept : ECPayload(Kind::PowerTool, record) {}
    ECPayload(const ObstaclePosData* record) noexcept : ECPayload(Kind::ObstaclePos, record) {}

    [[nodiscard]] constexpr Kind GetKind() const noexcept { return kind_; }
    [[nodiscard]] constexpr bool IsEmpty() const noexcept { return kind_ == Kind::Empty; }
    [[nodiscard]] constexpr bool IsProcess() const noexcept { return kind_ == Kind::Process; }
    [[nodiscard]] constexpr bool IsInt() const noexcept { return kind_ == Kind::Int; }

    // Only meaningful after IsProcess() / IsInt(); otherwise e_Before_Start / 0.
    [[nodiscard]] constexpr EnumClass::E_Game_Processs Process() const noexcept {
        return IsProcess() ? static_cast<EnumClass::E_Game_Processs>(value_.i) : EnumClass::e_Before_Start;
    }
    [[nodiscard]] constexpr std::int32_t Int() const noexcept { return IsInt() ? value_.i : 0; }

    // The record if the payload holds one of type T (BuffBase, HitType, PowerToolData,
    // ObstaclePosData), else null: `if (auto* hit = o.As<HitType>()) ...`.
    template <typename T>
    [[nodiscard]] const T* As() const noexcept {
        return kind_ == KindOf<T>() ? static_cast<const T*>(value_.p) : nullptr;
    }

    friend constexpr bool operator==(const ECPayload& a, const ECPayload& b) noexcept {
        if (a.kind_ != b.kind_) return false;
        switch (a.kind_) {
            case Kind::Empty: return true;
            case Kind::Process:
            case Kind::Int: return a.value_.i == b.value_.i;
            default: return a.value_.p == b.value_.p;
        }
    }

private:
    ECPayload(Kind kind, const void* record) noexcept : kind_(record ? kind : Kind::Empty) { value_.p = record; }

    template <typename T>
    static constexpr bool kNotARecord = false;

    template <typename T>
    static constexpr Kind KindOf() noexcept {
        if constexpr (std::is_same_v<T, BuffBase>) return Kind::Buff;
        else if constexpr (std::is_same_v<T, HitType>) return Kind::Hit;
        else if constexpr (std::is_same_v<T, PowerToolData>) return Kind::PowerTool;
        else if constexpr (std::is_same_v<T, ObstaclePosData>) return Kind::ObstaclePos;
        else static_assert(kNotARecord<T>, "As<T>: a payload carries BuffBase, HitType, PowerToolData or ObstaclePosData");
    }

    Kind kind_ = Kind::Empty;
    union Value {
        std::int32_t i;
        const void* p = nullptr;
    } value_;
};

static_assert(sizeof(ECPayload) == 16);
