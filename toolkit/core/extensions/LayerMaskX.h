#pragma once
// Layer masks: one bit per layer 0 to 31.
#include <cstdint>

namespace VorplexTools {

class LayerMaskX {
public:
    // Bit `layer` of the mask is set; the layer is taken mod 32 (its low five bits).
    static bool Contains(std::int32_t layerMask, int layer) {
        return ((static_cast<std::uint32_t>(layerMask) >> (static_cast<std::uint32_t>(layer) & 31u)) & 1u) !=
               0;
    }
};

} // namespace VorplexTools
