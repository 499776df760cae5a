/*
 * Translates between layer names and numbers through a fixed table whose index is the layer.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace platform {

namespace {
constexpr std::array<std::string_view, 32> Names = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Tank", "Ground", "Shell", "Pickup", "TankHitBox", "DeadTank", "", "",
};
} // namespace

int LayerMask::nameToLayer(std::string_view name) {
    // Entries left out of the table are empty, so an empty name would otherwise match an unnamed
    // layer.
    if (name.empty()) return -1;
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::layerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return std::string(Names[static_cast<size_t>(layer)]);
}

int LayerMask::getMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // "Ground" and "TankHitBox" are layers 9 and 12, giving 512 | 4096 = 4608.
    for (std::string_view n : names) mask |= maskOf(nameToLayer(n));
    return mask;
}

} // namespace platform
