#pragma once
// Named layers. "UI" is layer 5, as in the reference engine.
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    // The layer's index, or -1 for a name that is not a layer.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    static constexpr unsigned GetMask(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
};

}  // namespace engine
