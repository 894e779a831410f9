#pragma once
// How long this process has been alive: from the moment the system started it (fork and
// exec, the dynamic loader mapping every library) to now. Start-up is measured from there,
// so the cost of loading libraries counts as start-up too; a clock read in main() or at the
// engine's creation would miss it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

class ProcessClock {
public:
    // Seconds since the process started, on the system's boot-time clock.
    [[nodiscard]] static double SecondsSinceStart();
    // The start time field of a /proc/<pid>/stat line, in clock ticks since boot; nothing
    // when the line is not of that form. The command name in it may hold spaces and
    // parentheses, so the fields are counted from its last closing parenthesis.
    [[nodiscard]] static std::optional<std::uint64_t> StartTicks(std::string_view statLine);
};

}  // namespace engine
