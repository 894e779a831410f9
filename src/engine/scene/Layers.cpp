/*
 * Converts between layer names and indices through one fixed table, in which a name's position is
 * its layer number.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace engine {
namespace {
constexpr std::array<std::string_view, 8> kNames{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    // Negative or too large indices give an empty view, with no read outside the table.
    return layer >= 0 && layer < static_cast<int>(kNames.size()) ? kNames[static_cast<size_t>(layer)] : std::string_view{};
}

}  // namespace engine
