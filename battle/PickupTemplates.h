#pragma once

#include <functional>

namespace platform {
class GameObject;
}

// The object templates of the in-battle pickups, built from their JSON data:
// - "InGameLootbox": the box; its first child carries the trigger, the InGameLootbox component and
//   the box's sound.
// - "DamageDoubler": the doubler; its first child carries the trigger.
// - "PickupEffect": the opening burst (particles and a sound).
// Both triggers sit on the pickup layer. The doubler's behaviour belongs to the shells: they attach
// it when a doubler is placed and take it away when the battle removes an expired one.
class PickupTemplates {
public:
    static constexpr int pickupLayer = 11;

    static void registerBuilders();

    using DoublerHook = std::function<void(platform::GameObject& firstChild)>;
    // Called when a doubler is placed (the shells attach their component here).
    static DoublerHook doublerPlaced;
    // Removes an expired doubler; without a hook the doubler object is destroyed.
    static DoublerHook doublerRemoved;
};
