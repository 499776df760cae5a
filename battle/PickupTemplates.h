#pragma once

// The object templates of the in-battle pickups, built from their JSON data:
// - "InGameLootbox": the box; its first child carries the trigger, the InGameLootbox component and
//   the box's sound.
// - "DamageDoubler": the doubler; its first child carries the trigger and the shells' DamageDoubler.
// - "PickupEffect": the opening burst (particles and a sound).
// Both triggers sit on the pickup layer.
class PickupTemplates {
public:
    static constexpr int pickupLayer = 11;

    static void registerBuilders();
};
