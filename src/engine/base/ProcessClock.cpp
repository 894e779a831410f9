#include "engine/base/ProcessClock.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

double BootSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_BOOTTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The earliest moment our own code runs: the executable's pre-initialisers run once the
// loader has mapped and linked every library and before any constructor. The process was
// started before it.
double gFirstCode = 0;
void NoteFirstCode(int, char**, char**) { gFirstCode = BootSeconds(); }
[[gnu::used, gnu::section(".preinit_array")]] void (*noteFirstCode)(int, char**, char**) = NoteFirstCode;

// The kernel keeps the start time in clock ticks (10 ms on most systems), rounded down. Half
// a tick later is the best guess, but never later than our own first code.
double StartSeconds() {
    std::ifstream in("/proc/self/stat");
    const std::string line{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const long hz = ::sysconf(_SC_CLK_TCK);
    const double first = gFirstCode > 0 ? gFirstCode : BootSeconds();
    const auto ticks = ProcessClock::StartTicks(line);
    if (!ticks || hz <= 0) return first;
    const double start = (double(*ticks) + 0.5) / double(hz);
    return start < first ? start : first;
}

}  // namespace

std::optional<std::uint64_t> ProcessClock::StartTicks(std::string_view statLine) {
    const std::size_t close = statLine.rfind(')');
    if (close == std::string_view::npos) return std::nullopt;
    // After the name: state (field 3), then fields 4 to 21, then the start time (22).
    std::string_view rest = statLine.substr(close + 1);
    constexpr int kFieldsBeforeStart = 19;
    for (int field = 0;; ++field) {
        const std::size_t begin = rest.find_first_not_of(' ');
        if (begin == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(begin);
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (field == kFieldsBeforeStart) {
            std::uint64_t ticks = 0;
            const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + end, ticks);
            if (ec != std::errc{} || ptr != rest.data() + end) return std::nullopt;
            return ticks;
        }
        rest.remove_prefix(end);
    }
}

double ProcessClock::SecondsSinceStart() {
    static const double start = StartSeconds();
    return BootSeconds() - start;
}

}  // namespace engine
