#pragma once

#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

#include <nlohmann/json.hpp>

#include <string>

namespace platform {
class GameObject;
}

// The object templates of the maps' scenery, built from their JSON data:
// - "SceneryEffect": a particle system and an audio source (wind and dust, sparks, birds, breaks).
// - "SceneryProps": a row of props, each a child: "Tree", "StreetLamp", "Tower" or plain "Static".
// - "PolesAndCables": poles with their two attachment points and a cable between each pair.
// - "Train": a sprite with its animator and three audio sources (the run and two bells).
// - "Helicopter": a sprite that flies across the sky once and goes.
// Props that fall (poles, lamps) sit on their own layer, which touches only the ground, so the
// scenery never stops a shell or a tank.
class SceneryTemplates {
public:
    static constexpr int sceneryLayer = 14;

    static void registerBuilders();
    // Plays an effect's particles (with its children) and its audio source.
    static void playEffect(platform::GameObject* effect);
    // An explosion reaches a prop at most `radius` away.
    static bool inRange(platform::Vector2 explosion, platform::Vector2 prop, int radius);
    // An instance of the template at `position`; null for an empty path.
    static platform::GameObject* place(const std::string& templatePath, platform::Vector2 position = {});
    // Runs a scenery routine on the battle manager, so it ends with the battle scene; without a
    // manager the routine goes no further than its first step.
    static void run(platform::Routine routine);
    // A random whole number of seconds from `min` to `max`.
    static double randomWait(int min, int max);
    // The template path stored under `key` in a map asset.
    static std::string templateOf(const nlohmann::json& asset, const char* key);
};
