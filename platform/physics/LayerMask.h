#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The 32 object layers by name and the bit masks built from them (layer n is bit 1 << n).
class LayerMask {
public:
    static constexpr int Default = 0;
    static constexpr int Ground = 9;     // mask 512: the battle ground and its indestructible part
    static constexpr int TankHitBox = 12; // mask 4096: the tanks' hit boxes
    static constexpr int DeadTank = 13;  // a destroyed tank; touches only the ground
    static constexpr int Everything = -1;

    // -1 for a name no layer has.
    static int nameToLayer(std::string_view name);
    // Empty for an unnamed layer or one out of range.
    static std::string layerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int getMask(std::initializer_list<std::string_view> names);
    static constexpr int maskOf(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0; }
};

} // namespace platform
