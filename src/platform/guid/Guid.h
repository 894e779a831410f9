#pragma once
// A new random 128-bit identifier (version 4) in its standard text form: 36 characters,
// lowercase hexadecimal digits in groups of 8-4-4-4-12 joined by '-'. Any thread.
#include <string>

namespace platform {

[[nodiscard]] std::string NewGuidText();

}  // namespace platform
